/*
 * Thin wrapper that binds the travelers record type to a RecordArchive in the program folder. The
 * constructor names the archive file and its temporary file and passes the field list
 * viaggiatoreFields. Each method forwards to one archive call; the four navigation methods differ
 * only in the Move they pass along with the caller's current number.
 */
#include "travelers/TravelerFile.h"

TravelerFile::TravelerFile(const std::string& programFolder, FileSystem& fs)
    : archive_(pathInFolder(programFolder, fileName), pathInFolder(programFolder, tempFileName),
               viaggiatoreFields, fs) {}

void TravelerFile::ApriArchivio() {
    archive_.open();
}
int TravelerFile::ContaSchede() {
    return archive_.count();
}
TViaggiatore TravelerFile::LeggiScheda(int number) {
    return archive_.read(number);
}
void TravelerFile::ScriviScheda(int number, const TViaggiatore& record) {
    archive_.write(number, record);
}
int TravelerFile::AggiungiScheda(const TViaggiatore& record) {
    return archive_.append(record);
}
void TravelerFile::EliminaScheda(int number) {
    archive_.remove(number);
}
void TravelerFile::scan(const std::function<void(int, const TViaggiatore&)>& visit) {
    archive_.scan(visit);
}
void TravelerFile::scan(std::span<std::string TViaggiatore::*const> wanted,
                        const std::function<void(int, const TViaggiatore&)>& visit) {
    archive_.scan(wanted, visit);
}

Navigation<TViaggiatore> TravelerFile::Primo(RecordNumber c) {
    return archive_.navigate(Move::First, c);
}
Navigation<TViaggiatore> TravelerFile::Indietro(RecordNumber c) {
    return archive_.navigate(Move::Previous, c);
}
Navigation<TViaggiatore> TravelerFile::Avanti(RecordNumber c) {
    return archive_.navigate(Move::Next, c);
}
Navigation<TViaggiatore> TravelerFile::Ultimo(RecordNumber c) {
    return archive_.navigate(Move::Last, c);
}
