/*
 * Runs one query through the statement helpers and copies every row into memory, so the statement
 * is finalized before the constructor returns. values_ holds the cells row after row, and a cell's
 * place is currentRow_ * columns + column. Column names and kinds are fixed from the first row,
 * and every later value is converted by those kinds. currentRow_ then moves over the stored rows.
 * The typed accessors check the position, the column range and the kind before returning a cell.
 */
#include "storage/TSQLiteTable.h"

#include "platform/Text.h"
#include "storage/SQLiteStatement.h"
#include "storage/TSQLiteDatabase.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sqlite3.h>

namespace {

// The kind comes from the declared type, compared case-sensitively; an expression column
// (no declared type) takes the type of its value in the first row.
TSQLiteTable::ColumnKind kindOf(sqlite3_stmt* statement, int column) {
    using Kind = TSQLiteTable::ColumnKind;
    const char* declared = sqlite3_column_decltype(statement, column);
    if (!declared)
        return static_cast<Kind>(sqlite3_column_type(statement, column));
    // Exact, case-sensitive match: "integer", "INT" or "VARCHAR(20)" all fall through to Text.
    auto is = [declared](const char* name) { return std::strcmp(declared, name) == 0; };
    if (is("INTEGER") || is("BOOLEAN"))
        return Kind::Integer;
    if (is("NUMERIC") || is("FLOAT") || is("DOUBLE") || is("REAL"))
        return Kind::Numeric;
    if (is("BLOB"))
        return Kind::Blob;
    return Kind::Text;
}

std::int64_t truncated(double v) {
    // As a double this limit rounds up to 2^63, so any value that cannot fit is clamped rather
    // than cast: 1e19 gives the maximum, while -3.7 truncates to -3.
    constexpr double limit = 9223372036854775807.0;
    if (std::isnan(v))
        return 0;
    if (v >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (v <= -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

} // namespace

// NULL and a zero-length blob both become an empty entry.
TSQLiteTable::Value TSQLiteTable::valueOf(sqlite3_stmt* st, int c, ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Integer:
        // NULL is tested first because the integer read would return 0 for it.
        if (sqlite3_column_type(st, c) == SQLITE_NULL)
            return {};
        return std::int64_t(sqlite3_column_int64(st, c));
    case ColumnKind::Numeric:
        if (sqlite3_column_type(st, c) == SQLITE_NULL)
            return {};
        return sqlite3_column_double(st, c);
    case ColumnKind::Blob: {
        // No bytes: NULL or an empty blob.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, c));
        const int size = sqlite3_column_bytes(st, c);
        if (!bytes || size == 0)
            return {};
        // Copied because the library's pointer stays valid only until the next step.
        return Blob{std::string(bytes, size_t(size))};
    }
    default: {
        // No pointer: NULL; an empty text has one.
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        if (!chars)
            return {};
        // The length comes from the byte count, so text with embedded zero bytes is kept whole.
        return std::string(chars, size_t(sqlite3_column_bytes(st, c)));
    }
    }
}

TSQLiteTable::TSQLiteTable(TSQLiteDatabase& db, const std::string& sql) {
    read(db, sql, {});
}

TSQLiteTable::TSQLiteTable(TSQLiteDatabase& db, const std::string& sql,
                           const std::vector<std::string>& textParameters) {
    read(db, sql, textParameters);
}

void TSQLiteTable::read(TSQLiteDatabase& db, const std::string& sql,
                        const std::vector<std::string>& textParameters) {
    using namespace sqlite_statement;
    Statement statement = prepare(db, sql, "Error executing SQL");
    sqlite3_stmt* st = statement.get();
    bindTexts(db, st, sql, textParameters);
    // Names and kinds come from the first row only; a query with no rows leaves them empty, and an
    // expression column whose first value is NULL stays of kind Null for every row.
    while (nextRow(db, st, sql)) {
        const int columns = sqlite3_column_count(st);
        if (rowCount_ == 0) {
            for (int c = 0; c < columns; ++c) {
                // The library gives no name only when it runs out of memory.
                const char* name = sqlite3_column_name(st, c);
                // Stored upper-cased so that ColumnIndex can match a name given in any case.
                columnNames_.push_back(text::asciiUpper(name ? name : ""));
                kinds_.push_back(kindOf(st, c));
            }
        }
        ++rowCount_;
        for (int c = 0; c < columns; ++c)
            values_.push_back(valueOf(st, c, kinds_[size_t(c)]));
    }
    // With no rows the table is at its end at once.
    currentRow_ = 0;
}

bool TSQLiteTable::MoveNext() {
    // Stepping from the last row onto the end still returns true: with 3 rows, a move from row 2
    // returns true and leaves AtEnd set; the next move returns false.
    if (AtEnd())
        return false;
    ++currentRow_;
    return true;
}

bool TSQLiteTable::MoveFirst() {
    if (rowCount_ == 0)
        return false;
    currentRow_ = 0;
    return true;
}

bool TSQLiteTable::MoveLast() {
    if (rowCount_ == 0)
        return false;
    currentRow_ = rowCount_ - 1;
    return true;
}

bool TSQLiteTable::MoveTo(int row) {
    if (row < 0 || row >= rowCount_)
        return false;
    currentRow_ = row;
    return true;
}

int TSQLiteTable::ColumnIndex(const std::string& name) const {
    if (columnNames_.empty())
        throw ESQLiteException("Field " + name + " Not found. Empty dataset");
    const std::string wanted = text::asciiUpper(name);
    // A linear search, so of two columns both named "ID" the first wins.
    for (size_t c = 0; c < columnNames_.size(); ++c) {
        if (columnNames_[c] == wanted)
            return int(c);
    }
    throw ESQLiteException("Field not found in dataset: " + name);
}

TSQLiteTable::ColumnKind TSQLiteTable::Kind(int column) const {
    if (column < 0 || column >= ColumnCount())
        throw ESQLiteException("Column index out of range");
    return kinds_[size_t(column)];
}

const TSQLiteTable::Value& TSQLiteTable::field(int column) const {
    if (AtEnd())
        throw ESQLiteException("Table is at End of File");
    Kind(column); // range check
    // With 3 columns, row 2, column 1 is cell 7.
    return values_[size_t(currentRow_) * columnNames_.size() + size_t(column)];
}

std::int64_t TSQLiteTable::IntegerField(int column) const {
    const Value& v = field(column);
    switch (Kind(column)) {
    case ColumnKind::Integer:
        // A NULL cell reads as 0; IsNullField tells it apart from a stored zero.
        return std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : 0;
    case ColumnKind::Numeric:
        return std::holds_alternative<double>(v) ? truncated(std::get<double>(v)) : 0;
    default:
        throw ESQLiteException("Not an integer or numeric field");
    }
}

const std::string* TSQLiteTable::BlobField(int column) const {
    const Value& v = field(column);
    if (Kind(column) != ColumnKind::Blob)
        throw ESQLiteException("Not a Blob field");
    const Blob* blob = std::get_if<Blob>(&v);
    return blob ? &blob->bytes : nullptr;
}

std::string TSQLiteTable::BlobFieldText(int column) const {
    const std::string* bytes = BlobField(column);
    return bytes ? *bytes : std::string();
}

std::string TSQLiteTable::TextField(int column) const {
    const Value& v = field(column);
    const ColumnKind kind = Kind(column);
    // Values of a Null-kind column are stored through the text branch, so they read as strings
    // here.
    if (kind != ColumnKind::Text && kind != ColumnKind::Null)
        throw ESQLiteException("Not a text field");
    const std::string* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

bool TSQLiteTable::IsNullField(int column) const {
    // Also true for a zero-length blob, which is stored as empty.
    return std::holds_alternative<std::monostate>(field(column));
}
