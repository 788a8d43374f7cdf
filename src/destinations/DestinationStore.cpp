#include "destinations/DestinationStore.h"

#include "platform/Text.h"
#include "storage/SQLiteStatement.h"
#include "storage/TSQLiteTable.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>

namespace {

// A column's bytes as text; NULL and an empty blob both give an empty text.
std::string blobText(sqlite3_stmt* statement, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return bytes && size > 0 ? std::string(bytes, size_t(size)) : std::string();
}

const char* const kCreateForCardWindow =
    "CREATE TABLE destinazioni (ID INTEGER PRIMARY KEY,varDestinazione BLOB,varDistanza "
    "BLOB,varTempo BLOB,varArrivarci BLOB,varSoggiornare BLOB,varContattare BLOB,varVisitare "
    "BLOB,varNotizie BLOB,varFile01 BLOB,varFile02 BLOB,varFile03 BLOB,varDesc01 "
    "BLOB,varDesc02 BLOB,varDesc03 BLOB,Picture BLOB COLLATE NOCASE,Ext TEXT)";
const char* const kCreateForSearchWindow =
    "CREATE TABLE destinazioni (ID INTEGER PRIMARY KEY,varDestinazione BLOB,varDistanza "
    "BLOB,varTempo BLOB,varArrivarci BLOB,varSoggiornare BLOB,varVisitare BLOB,varContattare "
    "BLOB,varNotizie BLOB,varFile01 BLOB,varFile02 BLOB,varFile03 BLOB,varDesc01 "
    "BLOB,varDesc02 BLOB,varDesc03 BLOB,Picture BLOB COLLATE NOCASE,Ext TEXT)";

struct TextColumn {
    const char* name;
    std::string DestinationCard::*field;
};

// The fourteen texts of a card, in the order the statements write them.
const std::array<TextColumn, 14> kTextColumns{{
    {"varDestinazione", &DestinationCard::varDestinazione},
    {"varDistanza", &DestinationCard::varDistanza},
    {"varTempo", &DestinationCard::varTempo},
    {"varArrivarci", &DestinationCard::varArrivarci},
    {"varSoggiornare", &DestinationCard::varSoggiornare},
    {"varVisitare", &DestinationCard::varVisitare},
    {"varContattare", &DestinationCard::varContattare},
    {"varNotizie", &DestinationCard::varNotizie},
    {"varFile01", &DestinationCard::varFile01},
    {"varFile02", &DestinationCard::varFile02},
    {"varFile03", &DestinationCard::varFile03},
    {"varDesc01", &DestinationCard::varDesc01},
    {"varDesc02", &DestinationCard::varDesc02},
    {"varDesc03", &DestinationCard::varDesc03},
}};

// Search columns in the order of SearchColumn, with the criteria that choose them.
struct SearchCriterion {
    const char* criterion;
    const char* column;
};
const std::array<SearchCriterion, 8> kSearchCriteria{{
    {"destinazione", "varDestinazione"},
    {"distanza in km", "varDistanza"},
    {"tempo occorrente", "varTempo"},
    {"come arrivarci", "varArrivarci"},
    {"dove soggiornare", "varSoggiornare"},
    {"cosa visitare", "varVisitare"},
    {"chi contattare", "varContattare"},
    {"notizie utili", "varNotizie"},
}};

// The card's texts as the statements bind them: cleaned, then trimmed. They are bound as
// text values, as the earlier program's literals were: LIKE may refuse to match blobs.
std::vector<std::string> storedTexts(const DestinationCard& card) {
    std::vector<std::string> values;
    values.reserve(kTextColumns.size() + 1);
    for (const TextColumn& c : kTextColumns)
        values.push_back(text::trimmed(DestinationStore::cleanedText(card.*c.field)));
    return values;
}

// The card on the current row of a result, read by column name so both layouts read alike.
DestinationCard currentCard(const TSQLiteTable& table) {
    DestinationCard card;
    card.ID = table.IntegerField(table.ColumnIndex("ID"));
    for (const TextColumn& c : kTextColumns)
        card.*c.field = table.BlobFieldText(table.ColumnIndex(c.name));
    if (const std::string* bytes = table.BlobField(table.ColumnIndex("Picture")))
        card.Picture = *bytes;
    return card;
}

// The photo file's bytes, read whole before anything is written, so that a photo that cannot
// be read leaves the archive as it was.
std::string readPhoto(const std::string& photoFile) {
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(photoFile.c_str(), "rb"),
                                                     &std::fclose);
    std::string bytes;
    if (file) {
        char buffer[1 << 16];
        while (const size_t n = std::fread(buffer, 1, sizeof buffer, file.get()))
            bytes.append(buffer, n);
    }
    // A folder opens, then fails to read.
    if (!file || std::ferror(file.get()))
        throw ESQLiteException("Impossibile leggere la foto \"" + photoFile + "\"");
    return bytes;
}

void storePhotoBytes(TSQLiteDatabase& db, std::int64_t id, std::string bytes) {
    std::istringstream stream(std::move(bytes));
    db.StoreBlob("UPDATE destinazioni SET picture = ? WHERE ID = " + std::to_string(id), stream);
}

} // namespace

std::optional<SearchColumn> searchColumnForCriterion(std::string_view criterion) {
    const std::string wanted = text::asciiLower(text::trimmed(criterion));
    for (size_t i = 0; i < kSearchCriteria.size(); ++i) {
        if (wanted == kSearchCriteria[i].criterion)
            return static_cast<SearchColumn>(i);
    }
    return std::nullopt;
}

DestinationStore::DestinationStore(std::string databasePath, DestinationTableLayout layout)
    : path_(std::move(databasePath)), layout_(layout) {}

bool DestinationStore::OpenStore() {
    db_.reset();
    db_ = std::make_unique<TSQLiteDatabase>(path_);
    if (db_->HasTable("destinazioni"))
        return true;
    db_->RunStatement(layout_ == DestinationTableLayout::CardWindow ? kCreateForCardWindow
                                                                    : kCreateForSearchWindow);
    return false;
}

void DestinationStore::CloseStore() {
    db_.reset();
}

TSQLiteDatabase& DestinationStore::connection() {
    if (!db_)
        OpenStore();
    return *db_;
}

std::optional<DestinationCard> DestinationStore::oneCard(const std::string& sql) {
    const auto table = connection().OpenQuery(sql);
    if (!table->MoveFirst())
        return std::nullopt;
    return currentCard(*table);
}

std::optional<DestinationCard> DestinationStore::FirstCard() {
    return oneCard("SELECT * FROM destinazioni ORDER BY ID LIMIT 1");
}

std::optional<DestinationCard> DestinationStore::PreviousCard(std::int64_t id) {
    // The card just below id, also when card id itself is gone.
    return oneCard("SELECT * FROM destinazioni WHERE ID < " + std::to_string(id) +
                   " ORDER BY ID DESC LIMIT 1");
}

std::optional<DestinationCard> DestinationStore::NextCard(std::int64_t id) {
    return oneCard("SELECT * FROM destinazioni WHERE ID > " + std::to_string(id) +
                   " ORDER BY ID LIMIT 1");
}

std::optional<DestinationCard> DestinationStore::LastCard() {
    return oneCard("SELECT * FROM destinazioni WHERE ID = (SELECT MAX(ID) FROM destinazioni)");
}

std::optional<DestinationCard> DestinationStore::CardById(std::int64_t id) {
    return oneCard("SELECT * FROM destinazioni WHERE ID=" + std::to_string(id));
}

void DestinationStore::runInTransaction(const std::function<void(TSQLiteDatabase&)>& work) {
    TSQLiteDatabase& db = connection();
    db.StartTransaction();
    try {
        work(db);
        db.CommitTransaction();
    } catch (...) {
        // Nothing half-written stays, and the connection is usable for the next command.
        try {
            db.RollbackTransaction();
        } catch (const ESQLiteException&) {
        }
        throw;
    }
}

std::int64_t DestinationStore::InsertCard(const DestinationCard& card,
                                          const std::string& photoFile) {
    std::string sql = "INSERT INTO destinazioni(ID";
    for (const TextColumn& c : kTextColumns)
        sql += std::string(",") + c.name;
    sql += ",Ext) VALUES (NULL";
    for (size_t i = 0; i <= kTextColumns.size(); ++i)
        sql += ",?";
    sql += ");";
    std::vector<std::string> values = storedTexts(card);
    values.push_back("JPG");

    std::optional<std::string> photo;
    if (!photoFile.empty())
        photo = readPhoto(photoFile);
    std::int64_t id = 0;
    runInTransaction([&](TSQLiteDatabase& db) {
        db.RunStatement(sql, values);
        id = db.LastRowId();
        if (photo)
            storePhotoBytes(db, id, std::move(*photo));
    });
    return id;
}

void DestinationStore::UpdateCard(std::int64_t id, const DestinationCard& card,
                                  const std::string& photoFile) {
    std::string sql = "UPDATE destinazioni SET ";
    for (size_t i = 0; i < kTextColumns.size(); ++i)
        sql += std::string(i ? "," : "") + kTextColumns[i].name + "=?";
    sql += " WHERE ID=" + std::to_string(id) + ";";
    std::optional<std::string> photo;
    if (!photoFile.empty())
        photo = readPhoto(photoFile);
    runInTransaction([&](TSQLiteDatabase& db) {
        db.RunStatement(sql, storedTexts(card));
        if (photo)
            storePhotoBytes(db, id, std::move(*photo));
    });
}

void DestinationStore::StorePicture(std::int64_t id, const std::string& photoFile) {
    storePhotoBytes(connection(), id, readPhoto(photoFile));
}

void DestinationStore::DeleteCard(std::int64_t id) {
    connection().RunStatement("DELETE FROM destinazioni WHERE ID=" + std::to_string(id));
}

std::vector<DestinationSummary> DestinationStore::SearchCards(SearchColumn column,
                                                              const std::string& key) {
    // Only the listed columns: a search may match thousands of cards, each with a photo.
    // The texts are Windows-1252 bytes, which LIKE would read as broken UTF-8 (every accented
    // letter the same): the key is matched byte for byte, ASCII letters folded by lower(), and
    // compared as blobs so that no byte is taken for part of a UTF-8 character.
    const std::string sql =
        std::string("SELECT ID,varDestinazione,varDistanza,varTempo FROM destinazioni WHERE "
                    "instr(CAST(lower(") +
        kSearchCriteria[size_t(column)].column +
        ") AS BLOB), CAST(lower(?) AS BLOB)) > 0 ORDER BY ID";
    using namespace sqlite_statement;
    TSQLiteDatabase& db = connection();
    // Bound without a copy: the key must outlive the statement.
    const std::vector<std::string> parameters{text::trimmed(key)};
    // Rows go straight from the statement into the summaries: no table of copies in between.
    Statement statement = prepare(db, sql, "Error executing SQL");
    sqlite3_stmt* st = statement.get();
    bindTexts(db, st, sql, parameters);

    std::vector<DestinationSummary> found;
    while (nextRow(db, st, sql)) {
        if (found.empty()) {
            // The listed texts are read as blobs, which an archive must declare them to be.
            for (int c = 1; c <= 3; ++c) {
                // A column without a declared type takes the type of its first value.
                const char* declared = sqlite3_column_decltype(st, c);
                if (declared ? std::strcmp(declared, "BLOB") != 0
                             : sqlite3_column_type(st, c) != SQLITE_BLOB)
                    throw ESQLiteException("Not a Blob field");
            }
        }
        found.push_back(
            {sqlite3_column_int64(st, 0), blobText(st, 1), blobText(st, 2), blobText(st, 3)});
    }
    return found;
}

void DestinationStore::CompactStore() {
    connection().RunStatement("VACUUM;");
}

std::string DestinationStore::cleanedText(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        if (ch == ';' || ch == '"')
            ch = ' ';
    }
    return out;
}

void DestinationStore::cleanTexts(DestinationCard& card) {
    for (const TextColumn& c : kTextColumns)
        card.*c.field = cleanedText(card.*c.field);
}
