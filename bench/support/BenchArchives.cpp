/*
 * Builds the benchmark archives straight on disk. Traveler and departure records come from sample
 * generators that derive every field from the record's index, so the same count always gives the
 * same archive, and their encoded bytes are appended to a raw file with stdio. The destinations go
 * into a fresh SQLite database through one prepared statement inside one transaction. Call
 * makeFolder first: the other writers append file names to a folder path that must already end
 * with "/".
 */
#include "BenchArchives.h"

#include "calendar/DateText.h"
#include "calendar/DepartureFile.h"
#include "storage/RecordArchive.h"
#include "travelers/TravelerFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sqlite3.h>
#include <stdexcept>

namespace bench {

namespace {

// ID is INTEGER PRIMARY KEY, so the NULL inserted for it below lets SQLite number the cards 1, 2,
// 3 and so on.
const char* const kCreate =
    "CREATE TABLE destinazioni (ID INTEGER PRIMARY KEY,varDestinazione BLOB,varDistanza "
    "BLOB,varTempo BLOB,varArrivarci BLOB,varSoggiornare BLOB,varContattare BLOB,varVisitare "
    "BLOB,varNotizie BLOB,varFile01 BLOB,varFile02 BLOB,varFile03 BLOB,varDesc01 "
    "BLOB,varDesc02 BLOB,varDesc03 BLOB,Picture BLOB COLLATE NOCASE,Ext TEXT)";
// Placeholders 1 to 14 are bound in this order, so the texts array below must follow it; the
// picture is placeholder 15 and Ext is the literal 'JPG'.
const char* const kTextColumns =
    "varDestinazione,varDistanza,varTempo,varArrivarci,varSoggiornare,varVisitare,"
    "varContattare,varNotizie,varFile01,varFile02,varFile03,varDesc01,varDesc02,varDesc03";
// Twenty names, picked by i % 20 for a card's name and by (i + 3) % 20 for its route; card 23, for
// example, gets kCities[3] "Torino" and a route to kCities[6] "Bologna".
const char* const kCities[] = {"Roma",    "Milano",  "Napoli",  "Torino", "Palermo",
                               "Genova",  "Bologna", "Firenze", "Bari",   "Catania",
                               "Venezia", "Verona",  "Messina", "Padova", "Trieste",
                               "Brescia", "Parma",   "Prato",   "Modena", "Reggio"};

// SQLITE_DONE is accepted because sqlite3_step returns it when an INSERT completes; any other code
// throws with the database's own message.
void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
}

} // namespace

std::string makeFolder() {
    // mkdtemp rewrites the six X's in place and creates the folder, so the template has to be a
    // writable array rather than a string literal.
    char name[] = "/tmp/tramonda-bench-XXXXXX";
    if (!::mkdtemp(name))
        throw std::runtime_error("cannot make a temporary folder");
    // The trailing "/" lets callers append a file name directly.
    return std::string(name) + "/";
}

// Only the name, the street number (i % 300, so numbers repeat every 300 travelers) and the email
// vary with i; every other field is the same for all travelers.
TViaggiatore sampleTraveler(int i) {
    TViaggiatore t;
    t.Nome = "Viaggiatore numero " + std::to_string(i);
    t.Indirizzo = "Via dei Mille " + std::to_string(i % 300);
    t.Cap = "00100";
    t.Citta = "Roma";
    t.Prov = "RM";
    t.DataNasc = "01/02/1970";
    t.CodFisc = "RSSMRA70B01H501X";
    t.Email = "viaggiatore" + std::to_string(i) + "@example.it";
    t.Trama = std::string(120, 'n');
    return t;
}

void writeTravelers(const std::string& folder, int count) {
    const std::string path = folder + TravelerFile::fileName;
    // Only encode is called on this object; the file itself is written below with stdio.
    RecordArchive<TViaggiatore> encoder(path, "", viaggiatoreFields);
    // "wb" truncates, so a second call replaces the archive instead of appending to it.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + path);
    // Travelers are numbered 1 to count inclusive, while departures below start at 0.
    for (int i = 1; i <= count; ++i) {
        const std::string bytes = encoder.encode(sampleTraveler(i));
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    }
    std::fclose(f);
}

TPartenza sampleDeparture(int year, int i) {
    // The day is i % 365 counted from January 1; i = 400 gives day 35, February 5, and 10,000
    // departures put 27 or 28 on each day.
    const Date d = Date{year, 1, 1}.addDays(i % 365);
    TPartenza p;
    p.Destinazione = "Destinazione numero " + std::to_string(i);
    p.Scopo = "Incontro con i clienti e visita allo stabilimento";
    p.DataPartenza = dateText(d);
    // The day is the first two characters of dateText's output, so it holds only the day when that
    // text starts with a two-digit day.
    p.Giorno = p.DataPartenza.substr(0, 2);
    p.Mese = std::string(monthName(d.month));
    p.Anno = std::to_string(year);
    // Each trip lasts three days.
    p.DataRientro = dateText(d.addDays(3));
    p.Avviso = "7";
    p.Viaggiatori = "Mario Rossi, Giulia Bianchi";
    p.Accompagnatori = "Luca Verdi";
    p.Trasporto = "Treno ad alta velocit\xe0";
    p.Spese = "1.200 \x80";
    p.Note = std::string(120, 'n');
    return p;
}

void writeDepartureYear(const std::string& folder, int year, int count) {
    DepartureFile file(folder, year);
    const std::string path = file.path();
    RecordArchive<TPartenza> encoder(path, "", partenzaFields);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + path);
    for (int i = 0; i < count; ++i) {
        const std::string bytes = encoder.encode(sampleDeparture(year, i));
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    }
    std::fclose(f);
}

std::string writeDestinations(const std::string& path, int count, const std::string& picture,
                              int pictureEvery) {
    // The file is removed first so that the CREATE TABLE below does not fail on a table left from
    // an earlier run.
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    check(sqlite3_open(path.c_str(), &db), db);
    check(sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr), db);
    // A single transaction wraps every insert, so the cards are committed once, at the end.
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* st = nullptr;
    // The statement is prepared once, then rebound and reset for each card.
    check(sqlite3_prepare_v2(db,
                             (std::string("INSERT INTO destinazioni(ID,") + kTextColumns +
                              ",Picture,Ext) VALUES (NULL,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'JPG')")
                                 .c_str(),
                             -1, &st, nullptr),
          db);
    const std::string longText(180, 'x');
    for (int i = 0; i < count; ++i) {
        // Distance is 10 + i % 900 and time is 1 + i % 12 hours; four fields are padded with the
        // 180-character text, and the unused file and description slots stay empty.
        const std::string texts[14] = {std::string(kCities[i % 20]) + " localit\xE0 " +
                                           std::to_string(i),
                                       std::to_string(10 + i % 900),
                                       std::to_string(1 + i % 12) + " ore",
                                       "In treno fino a " + std::string(kCities[(i + 3) % 20]) +
                                           ", poi in autobus. " + longText,
                                       "Albergo del centro, " + longText,
                                       "Il museo civico e il duomo. " + longText,
                                       "Ufficio turistico " + std::to_string(i),
                                       "Mercato il sabato.\r\n" + longText,
                                       "/home/utente/Documenti/orari" + std::to_string(i) + ".pdf",
                                       "",
                                       "",
                                       "Orari dei treni",
                                       "",
                                       ""};
        for (int c = 0; c < 14; ++c)
            sqlite3_bind_text(st, c + 1, texts[c].data(), int(texts[c].size()), SQLITE_TRANSIENT);
        // Cards 0, pictureEvery, 2 × pictureEvery and so on carry the picture (with 100,000 cards
        // and 20, that is 5,000); the rest get NULL. SQLITE_STATIC is enough here because picture
        // outlives the step.
        if (!picture.empty() && pictureEvery > 0 && i % pictureEvery == 0)
            sqlite3_bind_blob(st, 15, picture.data(), int(picture.size()), SQLITE_STATIC);
        else
            sqlite3_bind_null(st, 15);
        check(sqlite3_step(st), db);
        // Reset makes the statement ready for the next card's bindings.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
    return path;
}

std::string randomBytes(std::size_t size) {
    // A fixed seed, so the same size always gives the same bytes; each byte is the low 8 bits of
    // one generator output.
    std::mt19937 random(42);
    std::string bytes(size, '\0');
    for (char& b : bytes)
        b = char(random());
    return bytes;
}

} // namespace bench
