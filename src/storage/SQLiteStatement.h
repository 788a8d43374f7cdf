#pragma once
// Prepared statements for the SQLite wrapper: finalized on every way out, failures included.
#include "storage/TSQLiteDatabase.h"

#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace sqlite_statement {

struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Prepares the first statement of `sql`. A library error raises `errorMessage`;
// a text with no statement in it raises "Could not prepare SQL statement".
Statement prepare(const TSQLiteDatabase& db, const std::string& sql, const char* errorMessage);

// Binds each text value, in order, to the statement's parameters 1, 2, ...
// The values must outlive the statement.
void bindTexts(const TSQLiteDatabase& db, sqlite3_stmt* statement, const std::string& sql,
               const std::vector<std::string>& values);

// Steps a query: true with a row ready, false at its end. A locked database raises
// "Could not prepare SQL statement" (the user may simply try again), any other failure
// "Could not retrieve data".
bool nextRow(const TSQLiteDatabase& db, sqlite3_stmt* statement, const std::string& sql);

} // namespace sqlite_statement
