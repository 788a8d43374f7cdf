#pragma once
// The departures of one year: "<yyyy>.par" in the program folder. Every call opens and closes
// the file; failures throw ArchiveError.
#include "calendar/TPartenza.h"
#include "storage/RecordArchive.h"

#include <functional>
#include <string>

class DepartureFile {
public:
    static constexpr const char* tempFileName = "Calendario.tmp";
    // "2026.par": the year's four digits and ".par".
    static std::string yearFileName(int year);

    // year is 0..9999.
    DepartureFile(const std::string& programFolder, int year, FileSystem& fs = FileSystem::real());

    const std::string& path() const { return archive_.path(); }
    int year() const { return year_; }

    // Creates the year file empty when it is missing; never replaces an existing one.
    void ApriAnno();
    int ContaPartenze();
    TPartenza LeggiPartenza(int number);
    void ScriviPartenza(int number, const TPartenza& record);
    // Returns the new record's number.
    int AggiungiPartenza(const TPartenza& record);
    // The caller's current number becomes none.
    void EliminaPartenza(int number);
    // Every departure in file order; the record passed to visit lives during the call only.
    void scan(const std::function<void(int number, const TPartenza&)>& visit);

    Navigation<TPartenza> PrimaPartenza(RecordNumber current);
    Navigation<TPartenza> PartenzaPrecedente(RecordNumber current);
    Navigation<TPartenza> PartenzaSuccessiva(RecordNumber current);
    Navigation<TPartenza> UltimaPartenza(RecordNumber current);

private:
    int year_;
    RecordArchive<TPartenza> archive_;
};

// How many departures of today's year are imminent today (the alert when the calendar opens).
// Creates the year file when missing; ArchiveError at the first record whose Avviso or
// DataPartenza cannot be read. Next year's departures live in next year's file, so they are
// never counted before 1 January.
int countImminent(const std::string& programFolder, const Date& today,
                  FileSystem& fs = FileSystem::real());
