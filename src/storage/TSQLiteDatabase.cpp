/*
 * Implements the statement helpers and the connection built on them. prepare takes ownership of
 * each raw statement straight away, so it is finalized on every exit. bindTexts attaches the
 * caller's strings, and nextRow turns a step result into true, false or an exception. RunStatement
 * prepares, binds and steps once. OpenQuery hands the SQL to TSQLiteTable, which reads the whole
 * result, and StoreBlob loads a stream into the single parameter. inTransaction_ is shared by the
 * transaction methods and the destructor, which rolls back anything left open before closing.
 */
#include "storage/TSQLiteDatabase.h"

#include "platform/Text.h"
#include "storage/SQLiteStatement.h"
#include "storage/TSQLiteTable.h"

#include <sqlite3.h>

namespace sqlite_statement {

Statement prepare(const TSQLiteDatabase& db, const std::string& sql, const char* errorMessage) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &raw, nullptr);
    // Owned before any check, so every throw below still finalizes the statement.
    Statement statement(raw);
    if (rc != SQLITE_OK)
        db.RaiseDatabaseError(errorMessage, sql);
    if (!statement)
        db.RaiseDatabaseError("Could not prepare SQL statement", sql);
    return statement;
}

void bindTexts(const TSQLiteDatabase& db, sqlite3_stmt* statement, const std::string& sql,
               const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string& v = values[i];
        // SQLITE_STATIC makes the library read v's buffer in place rather than copy it; value i
        // goes to parameter i + 1, so {"a", "b"} binds ?1 and ?2.
        if (sqlite3_bind_text64(statement, int(i) + 1, v.data(), v.size(), SQLITE_STATIC,
                                SQLITE_UTF8) != SQLITE_OK)
            db.RaiseDatabaseError("Error binding parameter to database", sql);
    }
}

bool nextRow(const TSQLiteDatabase& db, sqlite3_stmt* statement, const std::string& sql) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE)
        return false;
    if (rc == SQLITE_BUSY)
        throw ESQLiteException("Could not prepare SQL statement");
    if (rc != SQLITE_ROW)
        db.RaiseDatabaseError("Could not retrieve data", sql);
    return true;
}

} // namespace sqlite_statement

using namespace sqlite_statement;

TSQLiteDatabase::TSQLiteDatabase(const std::string& fileName) {
    // One thread uses each connection: the library's own locking is not needed.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(fileName.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open can still return a handle that holds the error message; it must be read
        // before the handle is closed.
        if (!db_)
            throw ESQLiteException("Failed to open database \"" + fileName + "\" : unknown error");
        const std::string reason = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        throw ESQLiteException("Failed to open database \"" + fileName + "\" : " + reason);
    }
    // A constructor that throws runs no destructor, so the handle is closed here before the
    // exception goes on.
    try {
        RunStatement("PRAGMA SYNCHRONOUS=NORMAL;");
        RunStatement("PRAGMA temp_store = MEMORY;");
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

TSQLiteDatabase::~TSQLiteDatabase() {
    try {
        RollbackTransaction();
    } catch (...) {
        // Closing the connection undoes the transaction anyway; nothing may leave a destructor.
    }
    sqlite3_close_v2(db_);
}

void TSQLiteDatabase::RunStatement(const std::string& sql) {
    RunStatement(sql, {});
}

void TSQLiteDatabase::RunStatement(const std::string& sql,
                                   const std::vector<std::string>& textParameters) {
    Statement statement = prepare(*this, sql, "Error executing SQL");
    bindTexts(*this, statement.get(), sql, textParameters);
    // Stepped once only: a statement that yields a row returns SQLITE_ROW and is reported as a
    // failure, like any other result but SQLITE_DONE.
    if (sqlite3_step(statement.get()) != SQLITE_DONE)
        RaiseDatabaseError("Error executing SQL statement", sql);
}

std::unique_ptr<TSQLiteTable> TSQLiteDatabase::OpenQuery(const std::string& sql) {
    return std::make_unique<TSQLiteTable>(*this, sql);
}

std::unique_ptr<TSQLiteTable>
TSQLiteDatabase::OpenQuery(const std::string& sql, const std::vector<std::string>& textParameters) {
    return std::make_unique<TSQLiteTable>(*this, sql, textParameters);
}

void TSQLiteDatabase::StoreBlob(const std::string& sql, std::istream& stream) {
    if (sql.find('?') == std::string::npos)
        RaiseDatabaseError("SQL must include a ? parameter", sql);
    Statement statement = prepare(*this, sql, "Could not prepare SQL statement");

    // Clears eof or fail flags left by earlier reads so the seeks work; the size is the end
    // offset, so a 10-byte stream gives 10.
    stream.clear();
    stream.seekg(0, std::ios::end);
    const std::streamoff size = stream.tellg();
    stream.seekg(0, std::ios::beg);
    if (size < 0 || !stream)
        throw ESQLiteException("Error reading blob stream");
    // The library takes the buffer over and frees it, also when binding fails.
    auto* buffer = static_cast<char*>(sqlite3_malloc64(size > 0 ? sqlite3_uint64(size) : 1));
    if (!buffer)
        throw ESQLiteException("Error getting memory to save blob");
    if (!stream.read(buffer, size)) {
        // Until the bind below, the buffer is still owned here, so a short read must free it.
        sqlite3_free(buffer);
        throw ESQLiteException("Error reading blob stream");
    }
    // The blob always goes to parameter 1, wherever the '?' stands in the text.
    if (sqlite3_bind_blob64(statement.get(), 1, buffer, sqlite3_uint64(size), sqlite3_free) !=
        SQLITE_OK)
        RaiseDatabaseError("Error binding blob to database", sql);
    if (sqlite3_step(statement.get()) != SQLITE_DONE)
        RaiseDatabaseError("Error executing SQL statement", sql);
}

bool TSQLiteDatabase::HasTable(const std::string& tableName) {
    // Both sides are lower-cased and the name is bound, so "Users" finds a table named "USERS" and
    // needs no quoting.
    const auto table =
        OpenQuery("select [sql] from sqlite_master where [type] = 'table' and lower(name) = ? ",
                  {text::asciiLower(tableName)});
    return table->RowCount() > 0;
}

std::int64_t TSQLiteDatabase::LastRowId() const {
    return sqlite3_last_insert_rowid(db_);
}

void TSQLiteDatabase::StartTransaction() {
    if (inTransaction_)
        throw ESQLiteException("Transaction already open");
    // The flag is set only after BEGIN succeeds, so a failed BEGIN leaves no transaction recorded.
    RunStatement("BEGIN TRANSACTION;");
    inTransaction_ = true;
}

void TSQLiteDatabase::CommitTransaction() {
    // If COMMIT throws, the flag stays true and the destructor's rollback still runs.
    RunStatement("COMMIT;");
    inTransaction_ = false;
}

void TSQLiteDatabase::RollbackTransaction() {
    if (!inTransaction_)
        return;
    // Cleared before ROLLBACK, so a failing ROLLBACK is not tried again by the destructor.
    inTransaction_ = false;
    // Some failures make the library roll back by itself; then there is nothing left to undo.
    if (!sqlite3_get_autocommit(db_))
        RunStatement("ROLLBACK;");
}

void TSQLiteDatabase::RaiseDatabaseError(const std::string& message, const std::string& sql) const {
    // The error code belongs to the connection's most recent call; with SQLITE_OK there is no
    // useful reason, and the message is thrown alone.
    const int code = db_ ? sqlite3_errcode(db_) : SQLITE_OK;
    const char* reason = code != SQLITE_OK ? sqlite3_errmsg(db_) : nullptr;
    if (reason)
        throw ESQLiteException(message + " \"" + sql + "\" : " + reason);
    throw ESQLiteException(message);
}
