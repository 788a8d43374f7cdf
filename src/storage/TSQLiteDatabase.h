#pragma once
// One open connection to an SQLite database file. Text goes to and from the library as the
// caller's bytes (CP1252 in this program), unconverted. Every failure is an ESQLiteException.
#include <cstdint>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
class TSQLiteTable;

class ESQLiteException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TSQLiteDatabase {
public:
    // Opens (or creates) the file and sets the connection's PRAGMAs.
    explicit TSQLiteDatabase(const std::string& fileName);
    // Rolls back a transaction left open, then closes the connection.
    ~TSQLiteDatabase();
    TSQLiteDatabase(const TSQLiteDatabase&) = delete;
    TSQLiteDatabase& operator=(const TSQLiteDatabase&) = delete;

    // Runs the first statement of `sql`, which must return no rows.
    void RunStatement(const std::string& sql);
    // The same, with each "?" of `sql` bound in order to a text value (no quoting needed).
    void RunStatement(const std::string& sql, const std::vector<std::string>& textParameters);

    // Runs a query and reads its whole result.
    std::unique_ptr<TSQLiteTable> OpenQuery(const std::string& sql);
    std::unique_ptr<TSQLiteTable> OpenQuery(const std::string& sql,
                                            const std::vector<std::string>& textParameters);

    // Runs `sql`, whose one "?" takes the whole content of `stream` as a blob.
    void StoreBlob(const std::string& sql, std::istream& stream);

    // True when a table of that name exists, compared without regard to ASCII case.
    bool HasTable(const std::string& tableName);
    std::int64_t LastRowId() const;

    void StartTransaction();
    void CommitTransaction();
    // Undoes an open transaction, so a failed statement does not leave it hanging.
    void RollbackTransaction();
    bool InTransaction() const { return inTransaction_; }

    // Throws `message`, followed by the SQL and the library's message when it has one.
    [[noreturn]] void RaiseDatabaseError(const std::string& message, const std::string& sql) const;

    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    bool inTransaction_ = false;
};
