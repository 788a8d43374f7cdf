/*
 * Holds one year's departures as a RecordArchive of TPartenza, naming the file after the year.
 * Every operation passes straight to the archive, and the four navigation calls map to the four
 * Move values. countImminent builds a fresh DepartureFile for today's year and tallies matching
 * records through scan.
 */
#include "calendar/DepartureFile.h"

#include "storage/ArchiveError.h"

#include <cstdio>

std::string DepartureFile::yearFileName(int year) {
    // Refusing years outside 0..9999 keeps %04d at four digits, giving "0007.par" for 7 and
    // "2026.par" for 2026.
    if (year < 0 || year > 9999)
        throw ArchiveError("year " + std::to_string(year) + " has no departures file");
    char name[16];
    std::snprintf(name, sizeof name, "%04d.par", year);
    return name;
}

DepartureFile::DepartureFile(const std::string& programFolder, int year, FileSystem& fs)
    : year_(year), archive_(pathInFolder(programFolder, yearFileName(year)),
                            pathInFolder(programFolder, tempFileName), partenzaFields, fs) {}

void DepartureFile::ApriAnno() {
    archive_.open();
}
int DepartureFile::ContaPartenze() {
    return archive_.count();
}
TPartenza DepartureFile::LeggiPartenza(int number) {
    return archive_.read(number);
}
void DepartureFile::ScriviPartenza(int number, const TPartenza& record) {
    archive_.write(number, record);
}
int DepartureFile::AggiungiPartenza(const TPartenza& record) {
    return archive_.append(record);
}
void DepartureFile::EliminaPartenza(int number) {
    archive_.remove(number);
}
void DepartureFile::scan(const std::function<void(int, const TPartenza&)>& visit) {
    archive_.scan(visit);
}

Navigation<TPartenza> DepartureFile::PrimaPartenza(RecordNumber p) {
    return archive_.navigate(Move::First, p);
}
Navigation<TPartenza> DepartureFile::PartenzaPrecedente(RecordNumber p) {
    return archive_.navigate(Move::Previous, p);
}
Navigation<TPartenza> DepartureFile::PartenzaSuccessiva(RecordNumber p) {
    return archive_.navigate(Move::Next, p);
}
Navigation<TPartenza> DepartureFile::UltimaPartenza(RecordNumber p) {
    return archive_.navigate(Move::Last, p);
}

int countImminent(const std::string& programFolder, const Date& today, FileSystem& fs) {
    // The year comes from today, so records in other years' files are never read.
    DepartureFile file(programFolder, today.year, fs);
    int count = 0;
    file.scan([&](int, const TPartenza& record) {
        // An exception thrown during scan leaves this function, so a partial count is never
        // returned.
        if (isImminent(record, today))
            ++count;
    });
    return count;
}
