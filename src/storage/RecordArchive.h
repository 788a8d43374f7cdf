#pragma once
// A fixed-record file of one record type: the bytes of FixedRecordFile, encoded and decoded by
// the record's field table.
#include "storage/FixedRecordFile.h"
#include "storage/RecordLayout.h"

#include <functional>
#include <span>
#include <string>

template <class Record> struct Navigation {
    NavigationOutcome outcome;
    RecordNumber number; // the new current number
    Record record;       // meaningful when outcome is Record
};

template <class Record> class RecordArchive {
public:
    RecordArchive(std::string path, std::string tempPath, std::span<const TextField<Record>> fields,
                  FileSystem& fs = FileSystem::real())
        : fields_(fields),
          file_(std::move(path), std::move(tempPath), record_layout::recordSize(fields), fs) {}

    const std::string& path() const { return file_.path(); }
    void open() { file_.open(); }
    int count() { return file_.count(); }
    Record read(int number) { return decode(file_.read(number)); }
    void write(int number, const Record& r) { file_.write(number, encode(r)); }
    int append(const Record& r) { return file_.append(encode(r)); }
    void remove(int number) { file_.remove(number); }
    // The record handed to visit is valid during the call only.
    void scan(const std::function<void(int number, const Record&)>& visit) {
        Record record{};
        file_.scan([&](int number, std::string_view bytes) {
            record_layout::decodeInto(fields_, bytes, record);
            visit(number, record);
        });
    }
    // The same with only the wanted fields decoded, the others empty: a search that tests a few
    // fields of every record does not pay for the rest.
    void scan(std::span<std::string Record::*const> wanted,
              const std::function<void(int number, const Record&)>& visit) {
        const auto placed = record_layout::place(fields_, wanted);
        Record record{};
        file_.scan([&](int number, std::string_view bytes) {
            record_layout::decodePlaced<Record>(placed, bytes, record);
            visit(number, record);
        });
    }
    Navigation<Record> navigate(Move move, RecordNumber current) {
        auto n = file_.navigate(move, current);
        return {n.outcome, n.number,
                n.outcome == NavigationOutcome::Record ? decode(n.bytes) : Record{}};
    }

    std::string encode(const Record& r) const { return record_layout::encode(fields_, r); }
    Record decode(std::string_view bytes) const { return record_layout::decode(fields_, bytes); }

private:
    std::span<const TextField<Record>> fields_;
    FixedRecordFile file_;
};
