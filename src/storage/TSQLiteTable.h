#pragma once
// The complete result of one query, read into memory at once and walked with a cursor.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

class TSQLiteDatabase;
struct sqlite3_stmt;

class TSQLiteTable {
public:
    // The library's fundamental type codes.
    enum class ColumnKind { Integer = 1, Numeric = 2, Text = 3, Blob = 4, Null = 5 };

    TSQLiteTable(TSQLiteDatabase& db, const std::string& sql);
    // Each "?" of `sql` is bound in order to a text value.
    TSQLiteTable(TSQLiteDatabase& db, const std::string& sql,
                 const std::vector<std::string>& textParameters);

    int RowCount() const { return rowCount_; }
    int ColumnCount() const { return static_cast<int>(columnNames_.size()); }
    int CurrentRow() const { return currentRow_; }
    bool AtEnd() const { return currentRow_ >= rowCount_; }

    bool MoveNext();
    bool MoveFirst();
    bool MoveLast();
    bool MoveTo(int row);

    // Column position by name, compared in upper case.
    int ColumnIndex(const std::string& name) const;
    const std::vector<std::string>& ColumnNames() const { return columnNames_; }
    ColumnKind Kind(int column) const;

    // Values of the current row.
    std::int64_t IntegerField(int column) const;
    // The blob's bytes (owned by the table); nullptr for NULL or a zero-length blob.
    const std::string* BlobField(int column) const;
    std::string BlobFieldText(int column) const;
    // The value of a text column (also a column of kind null); empty for NULL.
    std::string TextField(int column) const;
    bool IsNullField(int column) const;

private:
    struct Blob {
        std::string bytes;
    };
    using Value = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;

    static Value valueOf(sqlite3_stmt* statement, int column, ColumnKind kind);
    void read(TSQLiteDatabase& db, const std::string& sql,
              const std::vector<std::string>& textParameters);
    const Value& field(int column) const;

    int rowCount_ = 0;
    int currentRow_ = 0;
    std::vector<std::string> columnNames_;
    std::vector<ColumnKind> kinds_;
    std::vector<Value> values_;
};
