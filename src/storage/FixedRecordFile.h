#pragma once
// A file of equal-size records with no header, addressed by 1-based record numbers. Every
// operation opens the file and closes it again; failures throw ArchiveError.
#include "storage/FileSystem.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// program folder + file name with one separator between them, the whole path trimmed.
std::string pathInFolder(std::string_view folder, std::string_view name);

// The current record number of a window; nullopt is a card not (yet) in the archive.
using RecordNumber = std::optional<int>;

enum class Move { First, Previous, Next, Last };
enum class NavigationOutcome { Record, Empty, Unchanged };

// Where a move leads, before any record is read.
struct NavigationStep {
    NavigationOutcome outcome;
    RecordNumber number; // the new current number
};
NavigationStep planMove(Move move, RecordNumber current, int count);

class FixedRecordFile {
public:
    // Bytes read and written per call by the scan and the deletion.
    static constexpr std::size_t blockBytes = 1 << 20;

    FixedRecordFile(std::string path, std::string tempPath, std::size_t recordSize,
                    FileSystem& fs = FileSystem::real());

    const std::string& path() const { return path_; }
    std::size_t recordSize() const { return recordSize_; }

    // Creates the file empty when missing; an existing file is never truncated.
    void open();
    // Whole records only: a trailing partial record is not counted.
    int count();
    std::string read(int number);
    void write(int number, std::string_view bytes);
    // Written right after the last whole record; returns its number.
    int append(std::string_view bytes);
    // Copies every other record to the temporary file, flushes it and renames it over the
    // archive, so one complete archive exists at every moment.
    void remove(int number);
    // Visits every record in order, reading large blocks.
    void scan(const std::function<void(int number, std::string_view bytes)>& visit);

    struct Navigation {
        NavigationOutcome outcome;
        RecordNumber number;
        std::string bytes; // the record, when outcome is Record
    };
    Navigation navigate(Move move, RecordNumber current);

private:
    class Handle;
    Handle openForReading();
    Handle openForWriting();
    int countOf(Handle& h);
    void checkNumber(int number, int count) const;
    [[noreturn]] void fail(const std::string& what, const std::string& path) const;

    std::string path_;
    std::string tempPath_;
    std::size_t recordSize_;
    FileSystem* fs_;
};
