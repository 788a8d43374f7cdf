#pragma once
// The travelers archive "Viaggiatori.pro" in the program folder. Every call opens and closes
// the file; failures throw ArchiveError.
#include "storage/RecordArchive.h"
#include "travelers/TViaggiatore.h"

#include <functional>
#include <string>

class TravelerFile {
public:
    static constexpr const char* fileName = "Viaggiatori.pro";
    static constexpr const char* tempFileName = "Viaggiatori.tmp";

    explicit TravelerFile(const std::string& programFolder, FileSystem& fs = FileSystem::real());

    const std::string& path() const { return archive_.path(); }

    // Creates the archive empty when it is missing; never replaces an existing one.
    void ApriArchivio();
    int ContaSchede();
    TViaggiatore LeggiScheda(int number);
    void ScriviScheda(int number, const TViaggiatore& record);
    // Returns the new record's number.
    int AggiungiScheda(const TViaggiatore& record);
    // The caller's current number becomes none.
    void EliminaScheda(int number);
    // Every traveler in file order; the record passed to visit lives during the call only.
    void scan(const std::function<void(int number, const TViaggiatore&)>& visit);
    // The same with only the wanted fields read, the others empty (the searches test eight).
    void scan(std::span<std::string TViaggiatore::*const> wanted,
              const std::function<void(int number, const TViaggiatore&)>& visit);

    Navigation<TViaggiatore> Primo(RecordNumber current);
    Navigation<TViaggiatore> Indietro(RecordNumber current);
    Navigation<TViaggiatore> Avanti(RecordNumber current);
    Navigation<TViaggiatore> Ultimo(RecordNumber current);

private:
    RecordArchive<TViaggiatore> archive_;
};
