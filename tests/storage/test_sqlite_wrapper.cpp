/*
 * Checks the SQLite wrapper against a real database file in a temporary folder: TSQLiteDatabase
 * opens the file and runs statements, and OpenQuery returns a TSQLiteTable cursor whose fields,
 * kinds and moves are compared with the literals that produced them. Most tests call
 * freshDatabase, which deletes the file and opens a new connection, so no table survives from an
 * earlier test. Failures are checked by their exact message through failureOf. After each failure,
 * sqlite3_next_stmt on the raw handle confirms that no prepared statement was left open. A second
 * raw connection plays another program holding a lock on the file.
 */
#include "storage/TSQLiteDatabase.h"
#include "storage/TSQLiteTable.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>
#include <sstream>

using Kind = TSQLiteTable::ColumnKind;
// Registers the kind type with Qt's meta-type system so it can be a QTest data column, fetched
// with QFETCH and compared with QCOMPARE.
Q_DECLARE_METATYPE(TSQLiteTable::ColumnKind)

namespace {

// The message of what `f` throws; empty when it throws nothing.
template <typename F> QString failureOf(F f) {
    // Only ESQLiteException is caught; any other exception propagates and fails the test.
    // Returning the message lets tests compare the text exactly, with empty meaning success.
    try {
        f();
    } catch (const ESQLiteException& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// A second connection, as another program holding the file would have.
class OtherConnection {
public:
    explicit OtherConnection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~OtherConnection() { sqlite3_close(db_); }
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

} // namespace

class TestSQLiteWrapper : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::string path_;

    // Deleting the file before opening gives each test an empty database. The unique_ptr lets a
    // test decide when the connection closes, as failedStatementInsideTransaction does with its
    // inner block.
    std::unique_ptr<TSQLiteDatabase> freshDatabase() {
        QFile::remove(QString::fromStdString(path_));
        return std::make_unique<TSQLiteDatabase>(path_);
    }

private slots:
    // Every test uses the same file name in dir_.
    void init() { path_ = dir_.filePath("test.db").toStdString(); }

    void openSetsPragmasAndCreatesTheFile() {
        auto db = freshDatabase();
        QVERIFY(QFile::exists(QString::fromStdString(path_)));
        // Expression columns have no declared type: their kind is the value's own.
        auto synchronous = db->OpenQuery("PRAGMA synchronous");
        QCOMPARE(synchronous->IntegerField(0), 1); // NORMAL
        auto tempStore = db->OpenQuery("PRAGMA temp_store");
        QCOMPARE(tempStore->IntegerField(0), 2); // MEMORY
    }

    // The parent folders do not exist, so the open fails. The message quotes the path and ends
    // with the library's own error text.
    void openFailureNamesTheFile() {
        const std::string bad = dir_.filePath("missing/folder/x.db").toStdString();
        QCOMPARE(failureOf([&] { TSQLiteDatabase db(bad); }),
                 QString::fromStdString("Failed to open database \"" + bad +
                                        "\" : unable to open database file"));
    }

    // A result without rows reports 0 columns even though the table has two, so ColumnIndex fails
    // with the "Empty dataset" message. AtEnd holds from the start, every move returns false, and
    // field access fails as at end of file.
    void emptyResult() {
        auto db = freshDatabase();
        db->RunStatement("CREATE TABLE t (ID INTEGER PRIMARY KEY, v BLOB)");
        auto table = db->OpenQuery("SELECT * FROM t");
        QCOMPARE(table->RowCount(), 0);
        QCOMPARE(table->ColumnCount(), 0);
        QVERIFY(table->AtEnd());
        QVERIFY(!table->MoveFirst());
        QVERIFY(!table->MoveLast());
        QVERIFY(!table->MoveNext());
        QCOMPARE(failureOf([&] { table->ColumnIndex("v"); }),
                 QString("Field v Not found. Empty dataset"));
        QCOMPARE(failureOf([&] { table->IsNullField(0); }), QString("Table is at End of File"));
    }

    void declaredTypeDecidesKind_data() {
        QTest::addColumn<QString>("declared"); // empty: an expression column
        QTest::addColumn<QString>("literal");
        QTest::addColumn<Kind>("kind");
        QTest::newRow("INTEGER") << "INTEGER"
                                 << "7" << Kind::Integer;
        QTest::newRow("BOOLEAN") << "BOOLEAN"
                                 << "7" << Kind::Integer;
        // The comparison is case-sensitive, but the library itself reports the standard
        // names (INTEGER, REAL, TEXT, BLOB) in upper case however they were declared.
        QTest::newRow("integer in lower case, reported as INTEGER") << "integer"
                                                                    << "7" << Kind::Integer;
        QTest::newRow("boolean in lower case is text") << "boolean"
                                                       << "7" << Kind::Text;
        QTest::newRow("numeric in lower case is text") << "numeric"
                                                       << "7" << Kind::Text;
        QTest::newRow("Double in mixed case is text") << "Double"
                                                      << "'abc'" << Kind::Text;
        QTest::newRow("NUMERIC") << "NUMERIC"
                                 << "2.5" << Kind::Numeric;
        QTest::newRow("FLOAT") << "FLOAT"
                               << "2.5" << Kind::Numeric;
        QTest::newRow("DOUBLE") << "DOUBLE"
                                << "2.5" << Kind::Numeric;
        QTest::newRow("REAL") << "REAL"
                              << "2.5" << Kind::Numeric;
        // A column declared BLOB holding text reads as Blob: the declaration decides the kind, not
        // the stored value.
        QTest::newRow("BLOB holding text") << "BLOB"
                                           << "'abc'" << Kind::Blob;
        QTest::newRow("TEXT") << "TEXT"
                              << "'abc'" << Kind::Text;
        QTest::newRow("VARCHAR(20)") << "VARCHAR(20)"
                                     << "'abc'" << Kind::Text;
        // Expression rows leave `declared` empty, and their kind follows the value itself, NULL
        // included.
        QTest::newRow("expression integer") << ""
                                            << "7" << Kind::Integer;
        QTest::newRow("expression real") << ""
                                         << "2.5" << Kind::Numeric;
        QTest::newRow("expression text") << ""
                                         << "'abc'" << Kind::Text;
        QTest::newRow("expression blob") << ""
                                         << "X'616263'" << Kind::Blob;
        QTest::newRow("expression null") << ""
                                         << "NULL" << Kind::Null;
    }

    void declaredTypeDecidesKind() {
        QFETCH(QString, declared);
        QFETCH(QString, literal);
        QFETCH(Kind, kind);
        auto db = freshDatabase();
        std::string query = "SELECT " + literal.toStdString() + " AS v";
        // With a declared type, the literal is stored in a one-column table so that the
        // declaration decides the kind; otherwise it is selected as a bare expression.
        if (!declared.isEmpty()) {
            db->RunStatement("CREATE TABLE t (v " + declared.toStdString() + ")");
            db->RunStatement("INSERT INTO t VALUES (" + literal.toStdString() + ")");
            query = "SELECT v FROM t";
        }
        auto table = db->OpenQuery(query);
        QCOMPARE(table->Kind(0), kind);
        switch (kind) {
        case Kind::Integer:
            QCOMPARE(table->IntegerField(0), 7);
            break;
        case Kind::Numeric:
            QCOMPARE(table->IntegerField(0), 2); // truncated toward zero
            break;
        case Kind::Blob:
            QCOMPARE(table->BlobFieldText(0), std::string("abc"));
            break;
        case Kind::Text:
            // For text, both the integer and blob accessors throw, and TextField gives the literal
            // without quotes: "'abc'" reads as "abc", and "7" in a lower-case boolean column reads
            // as "7".
            QCOMPARE(failureOf([&] { table->IntegerField(0); }),
                     QString("Not an integer or numeric field"));
            QCOMPARE(failureOf([&] { table->BlobField(0); }), QString("Not a Blob field"));
            QCOMPARE(table->TextField(0), literal.remove('\'').toStdString());
            break;
        case Kind::Null:
            // A NULL value reads as null and as an empty string.
            QVERIFY(table->IsNullField(0));
            QCOMPARE(table->TextField(0), std::string());
            break;
        }
    }

    void negativeRealTruncatesTowardZero() {
        auto db = freshDatabase();
        auto table = db->OpenQuery("SELECT CAST(-2.9 AS REAL) AS v");
        // -2.9 gives -2, not -3: the conversion truncates and does not round down.
        QCOMPARE(table->IntegerField(0), -2);
    }

    // ColumnNames reports the declared names in upper case, and ColumnIndex matches in any case.
    // The message for an unknown name repeats the name as it was asked.
    void columnNamesAreUpperCaseAndLookedUpIgnoringCase() {
        auto db = freshDatabase();
        db->RunStatement("CREATE TABLE t (ID INTEGER PRIMARY KEY, varDestinazione BLOB)");
        db->RunStatement("INSERT INTO t VALUES (1, 'x')");
        auto table = db->OpenQuery("SELECT * FROM t");
        QCOMPARE(table->ColumnNames(), (std::vector<std::string>{"ID", "VARDESTINAZIONE"}));
        QCOMPARE(table->ColumnIndex("vardestinazione"), 1);
        QCOMPARE(table->ColumnIndex("VarDestinazione"), 1);
        QCOMPARE(failureOf([&] { table->ColumnIndex("Picture"); }),
                 QString("Field not found in dataset: Picture"));
    }

    void hasTableIgnoresCase_data() {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("found");
        QTest::newRow("upper case") << "DESTINAZIONI" << true;
        QTest::newRow("same case") << "destinazioni" << true;
        QTest::newRow("mixed case") << "DeStInAzIoNi" << true;
        // A prefix of the real name is not found, so names are matched whole.
        QTest::newRow("another name") << "destinazion" << false;
        // A name carrying quotes and an OR clause is not found; it is matched as a plain name,
        // like any other.
        QTest::newRow("apostrophe") << "destinazioni' OR '1'='1" << false;
    }

    void hasTableIgnoresCase() {
        QFETCH(QString, asked);
        QFETCH(bool, found);
        auto db = freshDatabase();
        db->RunStatement("CREATE TABLE destinazioni (ID INTEGER PRIMARY KEY)");
        QCOMPARE(db->HasTable(asked.toStdString()), found);
    }

    void emptyValuesReadAsEmptyEntries_data() {
        QTest::addColumn<QString>("literal");
        // A zero-length blob, zeroblob(0) and NULL all read alike: null, a null BlobField pointer,
        // and empty text.
        QTest::newRow("zero-length blob") << "X''";
        QTest::newRow("zeroblob(0)") << "zeroblob(0)";
        QTest::newRow("NULL") << "NULL";
    }

    void emptyValuesReadAsEmptyEntries() {
        QFETCH(QString, literal);
        auto db = freshDatabase();
        db->RunStatement("CREATE TABLE t (v BLOB)");
        db->RunStatement("INSERT INTO t VALUES (" + literal.toStdString() + ")");
        auto table = db->OpenQuery("SELECT v FROM t");
        QVERIFY(table->IsNullField(0));
        QVERIFY(table->BlobField(0) == nullptr);
        QCOMPARE(table->BlobFieldText(0), std::string());
    }

    void cursorMoves() {
        auto db = freshDatabase();
        db->RunStatement("CREATE TABLE t (ID INTEGER PRIMARY KEY)");
        db->RunStatement("INSERT INTO t VALUES (10), (20), (30)");
        auto table = db->OpenQuery("SELECT ID FROM t ORDER BY ID");
        // The cursor starts on the first row, and rows are numbered from 0.
        QCOMPARE(table->RowCount(), 3);
        QCOMPARE(table->IntegerField(0), 10);
        QVERIFY(table->MoveNext());
        QVERIFY(table->MoveNext());
        QCOMPARE(table->IntegerField(0), 30);
        // Only the MoveNext from the last row returns true and lands at the end; every later
        // MoveNext returns false.
        QVERIFY(table->MoveNext()); // past the last row: at the end
        QVERIFY(table->AtEnd());
        QVERIFY(!table->MoveNext());
        QCOMPARE(failureOf([&] { table->IntegerField(0); }), QString("Table is at End of File"));
        QVERIFY(table->MoveFirst());
        QCOMPARE(table->IntegerField(0), 10);
        QVERIFY(table->MoveLast());
        QCOMPARE(table->IntegerField(0), 30);
        // With 3 rows, MoveTo(3) and MoveTo(-1) are out of range: they return false and leave the
        // cursor on row 2, where MoveLast put it.
        QVERIFY(!table->MoveTo(3));
        QVERIFY(!table->MoveTo(-1));
        QCOMPARE(table->CurrentRow(), 2);
        QVERIFY(table->MoveTo(1));
        QCOMPARE(table->IntegerField(0), 20);
    }

    void busyDatabaseFailsAtOnce() {
        auto db = freshDatabase();
        db->RunStatement("CREATE TABLE t (ID INTEGER PRIMARY KEY)");
        db->RunStatement("INSERT INTO t VALUES (1)");
        OtherConnection other(path_);
        // The other connection holds an exclusive lock inside an open transaction. OpenQuery fails
        // at once with the prepare message instead of waiting, and leaves no statement open.
        QCOMPARE(other.exec("BEGIN EXCLUSIVE; INSERT INTO t VALUES (2);"), SQLITE_OK);
        QCOMPARE(failureOf([&] { db->OpenQuery("SELECT * FROM t"); }),
                 QString("Could not prepare SQL statement"));
        QVERIFY(!sqlite3_next_stmt(db->handle(), nullptr));
        QCOMPARE(other.exec("ROLLBACK;"), SQLITE_OK);
        // After the rollback only the first row exists, so the uncommitted insert was never
        // visible.
        QCOMPARE(db->OpenQuery("SELECT * FROM t")->RowCount(), 1);
    }

    void errorsAreFormatted_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        // A prepare failure quotes the SQL and appends the library's text, while a failure during
        // execution uses the "SQL statement" wording.
        QTest::newRow("preparation error") << "INSERT INTO missing VALUES (1)"
                                           << "Error executing SQL \"INSERT INTO missing VALUES "
                                              "(1)\" : no such table: missing";
        // Blank SQL prepares to no statement at all and gets a message of its own, without the
        // SQL.
        QTest::newRow("no statement") << "  "
                                      << "Could not prepare SQL statement";
        QTest::newRow("step error") << "INSERT INTO t VALUES (1)"
                                    << "Error executing SQL statement \"INSERT INTO t VALUES "
                                       "(1)\" : UNIQUE constraint failed: t.ID";
    }

    void errorsAreFormatted() {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        auto db = freshDatabase();
        db->RunStatement("CREATE TABLE t (ID INTEGER PRIMARY KEY)");
        db->RunStatement("INSERT INTO t VALUES (1)");
        QCOMPARE(failureOf([&] { db->RunStatement(sql.toStdString()); }), message);
        QVERIFY(!sqlite3_next_stmt(db->handle(), nullptr)); // finalized on the way out
    }

    void storeBlobKeepsEveryByte_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The explicit length of 8 keeps the zero byte inside; the bytes also include quotes and a
        // semicolon that must come through as data.
        QTest::newRow("binary") << QByteArray("\xFF\xD8\x00\x01\xE0\"';", 8);
        QTest::newRow("empty stream") << QByteArray();
    }

    void storeBlobKeepsEveryByte() {
        QFETCH(QByteArray, bytes);
        auto db = freshDatabase();
        db->RunStatement("CREATE TABLE t (ID INTEGER PRIMARY KEY, Picture BLOB)");
        db->RunStatement("INSERT INTO t VALUES (1, NULL)");
        std::istringstream stream(bytes.toStdString());
        // The stream is moved to offset 3 (or left at 0 when there are 3 bytes or fewer) before
        // StoreBlob, and the stored value must still equal the whole content.
        stream.seekg(3 < bytes.size() ? 3 : 0); // the whole stream counts, wherever it stands
        db->StoreBlob("UPDATE t SET Picture = ? WHERE ID = 1", stream);
        auto table = db->OpenQuery("SELECT Picture FROM t");
        QCOMPARE(table->BlobFieldText(0), bytes.toStdString());
        // An empty stream stores a value that reads as null, as in emptyValuesReadAsEmptyEntries.
        QCOMPARE(table->IsNullField(0), bytes.isEmpty());
    }

    void storeBlobFailures_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        // Raised before preparing: even SQL that would not prepare gives this message.
        QTest::newRow("no parameter") << "UPDATE nowhere SET x = 1"
                                      << "SQL must include a ? parameter";
        QTest::newRow("preparation error")
            << "UPDATE nowhere SET x = ?"
            << "Could not prepare SQL statement \"UPDATE nowhere SET x = ?\" : no such table: "
               "nowhere";
        // The buffer handed to the library is freed by it, also when binding fails.
        QTest::newRow("? only inside a literal")
            << "UPDATE t SET Picture = '?'"
            << "Error binding blob to database \"UPDATE t SET Picture = '?'\" : column index "
               "out of range";
    }

    void storeBlobFailures() {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        auto db = freshDatabase();
        db->RunStatement("CREATE TABLE t (ID INTEGER PRIMARY KEY, Picture BLOB)");
        std::istringstream stream("photo");
        QCOMPARE(failureOf([&] { db->StoreBlob(sql.toStdString(), stream); }), message);
        // Each failure, including the one raised before preparing, leaves no statement open on the
        // connection.
        QVERIFY(!sqlite3_next_stmt(db->handle(), nullptr));
    }

    void boundTextIsTakenLiterally() {
        auto db = freshDatabase();
        db->RunStatement("CREATE TABLE t (ID INTEGER PRIMARY KEY, v BLOB)");
        // The value holds quotes, a semicolon, a DROP TABLE and a byte above 0x7F; bound as a
        // parameter, it is stored and matched byte for byte, and the table still answers.
        const std::string value = "a \"quoted\" 'word'; DROP TABLE t; \xE0";
        db->RunStatement("INSERT INTO t(v) VALUES (?)", {value});
        auto table = db->OpenQuery("SELECT v FROM t WHERE v = ?", {value});
        QCOMPARE(table->RowCount(), 1);
        QCOMPARE(table->BlobFieldText(0), value);
        // The first insert into an empty table with an integer primary key gets row id 1.
        QCOMPARE(db->LastRowId(), 1);
    }

    void failedStatementInsideTransaction() {
        {
            auto db = freshDatabase();
            db->RunStatement("CREATE TABLE t (ID INTEGER PRIMARY KEY)");
            db->StartTransaction();
            db->RunStatement("INSERT INTO t VALUES (1)");
            // The duplicate key throws, but the transaction stays open, and a second
            // StartTransaction is refused.
            QVERIFY(!failureOf([&] { db->RunStatement("INSERT INTO t VALUES (1)"); }).isEmpty());
            QVERIFY(db->InTransaction());
            QCOMPARE(failureOf([&] { db->StartTransaction(); }),
                     QString("Transaction already open"));
        } // destruction rolls the open transaction back
        // CREATE TABLE ran before the transaction, so the table survives the rollback on
        // destruction, while row 1 is gone and the count is 0.
        TSQLiteDatabase db(path_);
        QCOMPARE(db.OpenQuery("SELECT * FROM t")->RowCount(), 0);

        // Row 2 is rolled back and row 3 committed, so only 3 remains.
        db.StartTransaction();
        db.RunStatement("INSERT INTO t VALUES (2)");
        db.RollbackTransaction();
        QVERIFY(!db.InTransaction());
        db.StartTransaction();
        db.RunStatement("INSERT INTO t VALUES (3)");
        db.CommitTransaction();
        auto table = db.OpenQuery("SELECT ID FROM t");
        QCOMPARE(table->RowCount(), 1);
        QCOMPARE(table->IntegerField(0), 3);
    }
};

// Runs the tests without creating any Qt application object; only QTemporaryDir and QFile are
// used.
QTEST_APPLESS_MAIN(TestSQLiteWrapper)
#include "test_sqlite_wrapper.moc"
