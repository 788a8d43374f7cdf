/*
 * Checks DestinationStore against a real SQLite file in a fresh temporary folder, with no window
 * involved. Each test builds cards with the local card() helper and saves them through the store.
 * It then reads them back by number, through navigation or by search, and compares whole cards or
 * lists of names. Some tests open their own RawConnection or TSQLiteDatabase on the same file.
 * They use it to lay out tables by hand, to read sqlite_master and typeof(), or to hold a lock so
 * that the store's writes fail.
 */
#include "destinations/DestinationStore.h"
#include "storage/TSQLiteTable.h"

#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <sqlite3.h>

// These declarations let QTest::addColumn and QFETCH carry the enum and the layout type as data
// columns; without them the data-driven tests do not compile.
Q_DECLARE_METATYPE(SearchColumn)
Q_DECLARE_METATYPE(DestinationTableLayout)

namespace {

DestinationCard card(const std::string& name, const std::string& distance = "10",
                     const std::string& time = "1 ora") {
    // Only these ten fields are set, so varFile02, varFile03, the other descriptions and Picture
    // keep their defaults; a card read back must match these defaults exactly to compare equal.
    DestinationCard c;
    c.varDestinazione = name;
    c.varDistanza = distance;
    c.varTempo = time;
    c.varArrivarci = "in treno";
    c.varSoggiornare = "albergo";
    c.varContattare = "ufficio turistico";
    c.varVisitare = "il centro";
    // The CR LF pair checks that a line break inside a text field survives a round trip byte for
    // byte.
    c.varNotizie = "notizie\r\nsu due righe";
    c.varFile01 = "/home/u/a.pdf";
    c.varDesc01 = "orari";
    return c;
}

// A connection outside the store, as the earlier program or another process would use.
class RawConnection {
public:
    explicit RawConnection(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        // The earlier program wrote its values as double-quoted literals.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 1, nullptr);
    }
    ~RawConnection() { sqlite3_close(db_); }
    // Returns the raw SQLite result code with no row callback and no error text, so callers can
    // compare it with SQLITE_OK.
    int exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }

private:
    sqlite3* db_ = nullptr;
};

// Keeps the store's result order, so comparing against an expected vector checks both which cards
// were found and their order.
std::vector<std::string> names(const std::vector<DestinationSummary>& cards) {
    std::vector<std::string> out;
    for (const auto& c : cards)
        out.push_back(c.varDestinazione);
    return out;
}

} // namespace

// A fresh QTemporaryDir per test row gives every store an empty folder; path_ names a database
// file that does not exist until a store creates it.
class TestDestinationStore : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    std::string path_;

    std::string writeFile(const char* name, const std::string& bytes) {
        // The ofstream is a temporary destroyed at the end of the statement, so the file is
        // flushed and closed before the path is returned; binary mode keeps embedded NUL bytes.
        const std::string p = dir_->filePath(name).toStdString();
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    // Card ids of a fresh store holding the given names, inserted in order.
    DestinationStore storeWith(const std::vector<std::string>& cardNames) {
        // The store is returned by value after its inserts, so the cards get numbers 1, 2, 3 and
        // so on in the order given.
        DestinationStore store(path_);
        store.OpenStore();
        for (const auto& n : cardNames)
            store.InsertCard(card(n));
        return store;
    }

private slots:
    void init() {
        // Qt Test calls init before every test function and every data row; replacing the
        // unique_ptr deletes the previous folder along with its database.
        dir_ = std::make_unique<QTemporaryDir>();
        path_ = dir_->filePath("Destinazioni.db").toStdString();
    }

    void missingFileIsCreatedWithTheEmptyTable_data() {
        QTest::addColumn<DestinationTableLayout>("layout");
        QTest::addColumn<QString>("statement");
        // The two layouts differ only in where varContattare and varVisitare sit; every other
        // column, and the COLLATE NOCASE on Picture, is the same in both.
        QTest::newRow("card window")
            << DestinationTableLayout::CardWindow
            << "CREATE TABLE destinazioni (ID INTEGER PRIMARY KEY,varDestinazione BLOB,varDistanza "
               "BLOB,varTempo BLOB,varArrivarci BLOB,varSoggiornare BLOB,varContattare "
               "BLOB,varVisitare BLOB,varNotizie BLOB,varFile01 BLOB,varFile02 BLOB,varFile03 "
               "BLOB,varDesc01 BLOB,varDesc02 BLOB,varDesc03 BLOB,Picture BLOB COLLATE NOCASE,Ext "
               "TEXT)";
        QTest::newRow("search window")
            << DestinationTableLayout::SearchWindow
            << "CREATE TABLE destinazioni (ID INTEGER PRIMARY KEY,varDestinazione BLOB,varDistanza "
               "BLOB,varTempo BLOB,varArrivarci BLOB,varSoggiornare BLOB,varVisitare "
               "BLOB,varContattare BLOB,varNotizie BLOB,varFile01 BLOB,varFile02 BLOB,varFile03 "
               "BLOB,varDesc01 BLOB,varDesc02 BLOB,varDesc03 BLOB,Picture BLOB COLLATE NOCASE,Ext "
               "TEXT)";
    }

    // On a missing file, OpenStore reports false but creates the file; FirstCard then finds no
    // card, and the next OpenStore reports true.
    void missingFileIsCreatedWithTheEmptyTable() {
        QFETCH(DestinationTableLayout, layout);
        QFETCH(QString, statement);
        DestinationStore store(path_, layout);
        QVERIFY(!store.OpenStore());
        QVERIFY(QFile::exists(QString::fromStdString(path_)));
        QVERIFY(!store.FirstCard());
        QVERIFY(store.OpenStore()); // the table is there now

        // A second connection reads the schema text directly, so the check covers the exact CREATE
        // statement and not just the presence of the table.
        TSQLiteDatabase db(path_);
        auto table = db.OpenQuery("SELECT sql FROM sqlite_master WHERE name = 'destinazioni'");
        // The library keeps the statement's text as it was run.
        QCOMPARE(QString::fromStdString(table->TextField(0)), statement);
    }

    // Cards written under one layout are read under the other, so column values must be matched by
    // name and not by position.
    void bothLayoutsReadAlike() {
        DestinationCard written = card("Roma");
        written.varContattare = "chi";
        written.varVisitare = "cosa";
        // The explicit length 7 keeps the NUL at index 2 inside the string; a plain char*
        // constructor would stop there and store only two bytes.
        const std::string photo = writeFile("p.jpg", std::string("\xFF\xD8\x00jpeg", 7));
        {
            DestinationStore searchWindow(path_, DestinationTableLayout::SearchWindow);
            searchWindow.OpenStore();
            // The returned number is copied into written.ID so that the later comparison covers
            // the whole card, ID included.
            written.ID = searchWindow.InsertCard(written, photo);
        }
        DestinationStore cardWindow(path_, DestinationTableLayout::CardWindow);
        QVERIFY(cardWindow.OpenStore());
        written.Picture = std::string("\xFF\xD8\x00jpeg", 7);
        QCOMPARE(cardWindow.FirstCard(), written);
        // "CHI" finds "chi" only in Contattare, so both a case-insensitive match and the correct
        // column are checked; the same key under Visitare must find nothing.
        const auto found = cardWindow.SearchCards(SearchColumn::Contattare, "CHI");
        QCOMPARE(names(found), std::vector<std::string>{"Roma"});
        QCOMPARE(cardWindow.SearchCards(SearchColumn::Visitare, "chi").size(), size_t(0));
    }

    // The navigation rows work on cards 1 to 4 after card 3 is deleted; an expected value of 0
    // stands for an empty optional.
    void navigation_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("expected"); // 0: no card
        QTest::newRow("first") << "first" << 0 << 1;
        QTest::newRow("last") << "last" << 0 << 4;
        QTest::newRow("next of 1") << "next" << 1 << 2;
        // Next of 2 returns 4 because card 3 is gone.
        QTest::newRow("next skips a deleted card") << "next" << 2 << 4;
        QTest::newRow("next of the highest") << "next" << 4 << 0;
        QTest::newRow("previous of 4") << "previous" << 4 << 2;
        // Previous of the deleted 3 still returns 2, so the starting number need not exist.
        QTest::newRow("previous of a deleted card") << "previous" << 3 << 2;
        QTest::newRow("previous of the lowest") << "previous" << 1 << 0;
        QTest::newRow("by id") << "byId" << 2 << 2;
        QTest::newRow("by deleted id") << "byId" << 3 << 0;
    }

    void navigation() {
        QFETCH(QString, operation);
        QFETCH(int, from);
        QFETCH(int, expected);
        DestinationStore store = storeWith({"uno", "due", "tre", "quattro"});
        store.DeleteCard(3);
        // The store is opened again after the delete, so navigation runs on an opened store whose
        // table already holds the gap.
        store.OpenStore();
        std::optional<DestinationCard> got;
        if (operation == "first")
            got = store.FirstCard();
        else if (operation == "last")
            got = store.LastCard();
        else if (operation == "next")
            got = store.NextCard(from);
        else if (operation == "previous")
            got = store.PreviousCard(from);
        else
            got = store.CardById(from);
        // An empty optional maps to 0, so one column covers both a found card's number and "no
        // card".
        QCOMPARE(got ? int(got->ID) : 0, expected);
    }

    // After the highest card, 3, is deleted, the next insert gets 3 again, which means numbers
    // come from the current maximum plus one.
    void deletedLastNumberIsGivenAgain() {
        DestinationStore store = storeWith({"uno", "due", "tre"});
        store.DeleteCard(3);
        QCOMPARE(store.InsertCard(card("nuova")), 3);
        QCOMPARE(store.CardById(3)->varDestinazione, std::string("nuova"));
    }

    // cleanTexts turns each ';' and '"' into one blank and does not trim: "Rome;\"centre\""
    // becomes "Rome  centre " with two inner blanks and a trailing one.
    void semicolonsAndQuotesBecomeBlanks() {
        DestinationCard typed = card("Rome;\"centre\"");
        typed.varNotizie = "a;b";
        DestinationCard shown = typed;
        DestinationStore::cleanTexts(shown);
        QCOMPARE(shown.varDestinazione, std::string("Rome  centre "));

        DestinationStore store(path_);
        // InsertCard runs on a store never opened, over a missing file; the stored copy is cleaned
        // and then trimmed, so the trailing blank from the closing quote is gone.
        const auto id = store.InsertCard(typed);
        QCOMPARE(store.CardById(id)->varDestinazione, std::string("Rome  centre"));
        QCOMPARE(store.CardById(id)->varNotizie, std::string("a b"));
        typed.varTempo = "\"2\" ore;";
        // UpdateCard cleans the same way: "\"2\" ore;" becomes " 2  ore " and is stored trimmed as
        // "2  ore".
        store.UpdateCard(id, typed);
        QCOMPARE(store.CardById(id)->varTempo, std::string("2  ore"));
    }

    void search_data() {
        QTest::addColumn<SearchColumn>("column");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArrayList>("expected");
        // Expected lists are always in card-number order; "ROMA" matches Roma and Romagna as a
        // substring with ASCII case folded.
        QTest::newRow("substring ignoring ASCII case")
            << SearchColumn::Destinazione << QByteArray("ROMA")
            << QByteArrayList{"Roma", "Romagna"};
        QTest::newRow("trimmed key")
            << SearchColumn::Destinazione << QByteArray("  milano \t") << QByteArrayList{"Milano"};
        // A key of blanks only trims to empty and lists every card.
        QTest::newRow("blanks list every card")
            << SearchColumn::Destinazione << QByteArray("   ")
            << QByteArrayList{"Roma", "Milano",   "Sant'Angelo", "Romagna",  "Sconto 50%",
                              "a_b",  "Citt\xE0", "CITT\xC0",    "Caff\xE9", "10\xB0 grado"};
        QTest::newRow("other column")
            << SearchColumn::Distanza << QByteArray("200") << QByteArrayList{"Milano"};
        // '%' and '_' match only themselves, never act as wildcards: "_" finds only "a_b" even
        // though every name has at least one character.
        QTest::newRow("percent is literal")
            << SearchColumn::Destinazione << QByteArray("%") << QByteArrayList{"Sconto 50%"};
        QTest::newRow("underscore is literal")
            << SearchColumn::Destinazione << QByteArray("_") << QByteArrayList{"a_b"};
        QTest::newRow("apostrophe")
            << SearchColumn::Destinazione << QByteArray("t'a") << QByteArrayList{"Sant'Angelo"};
        // No stored name holds '"' or '\', so these rows expect nothing; the second one checks
        // that quote characters in the key cannot turn the search into one that matches every
        // card.
        QTest::newRow("double quote")
            << SearchColumn::Destinazione << QByteArray("\"") << QByteArrayList{};
        QTest::newRow("quote trying to widen the search")
            << SearchColumn::Destinazione << QByteArray("x\" OR 1=1 OR \"") << QByteArrayList{};
        QTest::newRow("backslash")
            << SearchColumn::Destinazione << QByteArray("\\") << QByteArrayList{};
        // In the byte rows, accented bytes match only the identical byte, while ASCII letters
        // around them still fold case; a byte that is invalid as UTF-8 on its own is still matched
        // byte for byte.
        QTest::newRow("CP1252 byte")
            << SearchColumn::Destinazione << QByteArray("\xE0") << QByteArrayList{"Citt\xE0"};
        QTest::newRow("grave accent does not find acute")
            << SearchColumn::Destinazione << QByteArray("Caff\xE8") << QByteArrayList{};
        QTest::newRow("accented letters keep their case")
            << SearchColumn::Destinazione << QByteArray("citt\xE0") << QByteArrayList{"Citt\xE0"};
        QTest::newRow("ASCII letters beside an accented one fold")
            << SearchColumn::Destinazione << QByteArray("CAFF\xE9") << QByteArrayList{"Caff\xE9"};
        QTest::newRow("lone accented letter finds only itself")
            << SearchColumn::Destinazione << QByteArray("\xE8") << QByteArrayList{};
        QTest::newRow("byte that UTF-8 reads as a continuation")
            << SearchColumn::Destinazione << QByteArray("\xB0 g") << QByteArrayList{"10\xB0 grado"};
    }

    void search() {
        QFETCH(SearchColumn, column);
        QFETCH(QByteArray, key);
        QFETCH(QByteArrayList, expected);
        // Numbered out of alphabetical order: results come in card-number order.
        DestinationStore store(path_);
        // The names are inserted in this fixed order, so card numbers follow it; only Milano gets
        // distance "200", which the "other column" row relies on.
        for (const char* name : {"Roma", "Milano", "Sant'Angelo", "Romagna", "Sconto 50%", "a_b",
                                 "Citt\xE0", "CITT\xC0", "Caff\xE9", "10\xB0 grado"})
            store.InsertCard(card(name, std::string(name) == "Milano" ? "200" : "10"));
        std::vector<std::string> want;
        for (const auto& e : expected)
            want.push_back(e.toStdString());
        // The key's bytes go through toStdString unchanged, so the byte rows reach the store as
        // the single bytes written in the data.
        QCOMPARE(names(store.SearchCards(column, key.toStdString())), want);
    }

    // A search returns only number, name, distance and time; passing that number to CardById must
    // return the full card, including its 300000-byte picture.
    void searchListsWhatOpensTheWholeCard() {
        DestinationStore store(path_);
        const std::string photo = std::string(300000, '\x7F');
        DestinationCard stored = card("Roma", "12", "2 ore");
        stored.ID = store.InsertCard(stored, writeFile("p.jpg", photo));
        stored.Picture = photo;
        const auto found = store.SearchCards(SearchColumn::Destinazione, "roma");
        QCOMPARE(found, (std::vector<DestinationSummary>{{stored.ID, "Roma", "12", "2 ore"}}));
        QCOMPARE(store.CardById(found[0].ID), std::optional<DestinationCard>(stored));
    }

    // Picture stays an empty optional until a photo path is given; an update without a path leaves
    // the stored bytes alone, and an update with one replaces them.
    void pictureIsKeptUnlessANewOneIsGiven() {
        DestinationStore store(path_);
        const auto bare = store.InsertCard(card("senza foto"));
        QVERIFY(!store.CardById(bare)->Picture);
        store.UpdateCard(bare, card("ancora senza"));
        QVERIFY(!store.CardById(bare)->Picture);

        const auto id = store.InsertCard(card("con foto"), writeFile("a.jpg", "first"));
        store.UpdateCard(id, card("aggiornata"));
        QCOMPARE(store.CardById(id)->Picture, std::optional<std::string>("first"));
        QCOMPARE(store.CardById(id)->varDestinazione, std::string("aggiornata"));
        store.UpdateCard(id, card("aggiornata"), writeFile("b.jpg", "second"));
        QCOMPARE(store.CardById(id)->Picture, std::optional<std::string>("second"));
    }

    void missingPhotoFileLeavesThePicture() {
        DestinationStore store(path_);
        const auto id = store.InsertCard(card("Roma"), writeFile("a.jpg", "photo"));
        // A photo file that cannot be opened throws ESQLiteException, and the picture already
        // stored is still there afterwards.
        QVERIFY_THROWS_EXCEPTION(ESQLiteException, store.StorePicture(id, "/nonexistent/x.jpg"));
        QCOMPARE(store.CardById(id)->Picture, std::optional<std::string>("photo"));
    }

    // Another connection holds an exclusive lock, so inserts, updates and a fresh OpenStore all
    // throw; once the lock is released, the next insert gets number 2.
    void failedSaveLeavesNothingHalfDone() {
        DestinationStore store = storeWith({"uno"});
        {
            RawConnection other(path_);
            QCOMPARE(other.exec("BEGIN EXCLUSIVE;"), SQLITE_OK);
            QVERIFY_THROWS_EXCEPTION(ESQLiteException, store.InsertCard(card("bloccata")));
            QVERIFY_THROWS_EXCEPTION(ESQLiteException, store.UpdateCard(1, card("bloccata")));
            // A new connection meets the lock at once too.
            QVERIFY_THROWS_EXCEPTION(ESQLiteException, store.OpenStore());
            other.exec("ROLLBACK;");
        }
        // The same connection saves again: no transaction was left open.
        QCOMPARE(store.InsertCard(card("due")), 2);
        store.UpdateCard(1, card("uno bis"));
        // An empty key lists every card, here in number order: the updated card 1 and then the new
        // card 2.
        QCOMPARE(names(store.SearchCards(SearchColumn::Destinazione, "")),
                 (std::vector<std::string>{"uno bis", "due"}));
    }

    void unreadablePhotoLeavesTheArchiveAsItWas_data() {
        QTest::addColumn<QString>("photo");
        QTest::newRow("missing file") << "missing.jpg";
        QTest::newRow("folder") << "folder.jpg";
    }

    void unreadablePhotoLeavesTheArchiveAsItWas() {
        QFETCH(QString, photo);
        // Both rows create the folder; since init gives every row a new directory, the mkdir never
        // meets an existing one.
        QVERIFY(QDir(dir_->path()).mkdir("folder.jpg"));
        const std::string path = dir_->filePath(photo).toStdString();
        DestinationStore store = storeWith({"uno"});
        // A photo that cannot be read makes the whole insert or update fail: the texts are not
        // written on their own.
        QVERIFY_THROWS_EXCEPTION(ESQLiteException, store.InsertCard(card("due"), path));
        QVERIFY_THROWS_EXCEPTION(ESQLiteException, store.UpdateCard(1, card("uno bis"), path));
        QCOMPARE(names(store.SearchCards(SearchColumn::Destinazione, "")),
                 std::vector<std::string>{"uno"});
        // Saving again after choosing a readable photo makes one card, not a duplicate.
        QCOMPARE(store.InsertCard(card("due"), writeFile("ok.jpg", "photo")), 2);
        QCOMPARE(names(store.SearchCards(SearchColumn::Destinazione, "")),
                 (std::vector<std::string>{"uno", "due"}));
        QCOMPARE(store.CardById(2)->Picture, std::optional<std::string>("photo"));
    }

    void cardsOfTheEarlierProgramReadBackTheSameBytes() {
        {
            RawConnection old(path_);
            // The table is laid out by hand, and the row is written with double-quoted values in a
            // column order different from the table's; Picture is left NULL and Ext gets a value
            // the card does not expose.
            QCOMPARE(old.exec("CREATE TABLE destinazioni (ID INTEGER PRIMARY KEY,varDestinazione "
                              "BLOB,varDistanza BLOB,varTempo BLOB,varArrivarci "
                              "BLOB,varSoggiornare BLOB,varContattare BLOB,varVisitare "
                              "BLOB,varNotizie BLOB,varFile01 BLOB,varFile02 BLOB,varFile03 "
                              "BLOB,varDesc01 BLOB,varDesc02 BLOB,varDesc03 BLOB,Picture BLOB "
                              "COLLATE NOCASE,Ext TEXT)"),
                     SQLITE_OK);
            QCOMPARE(old.exec("INSERT INTO destinazioni(ID,varDestinazione,varDistanza,varTempo,"
                              "varArrivarci,varSoggiornare,varVisitare,varContattare,varNotizie,"
                              "varFile01,varFile02,varFile03,varDesc01,varDesc02,varDesc03,Ext)"
                              " VALUES (NULL,\"Citt\xE0 di Castello\",\"250\",\"3 ore\",\"In "
                              "auto\r\nA1\",\"Hotel\",\"Il Duomo\",\"Pro loco\",\"Caff\xE8\","
                              "\"C:\\Doc\\a.pdf\",\"\",\"\",\"Orari\",\"\",\"\",\"JPG\");"),
                     SQLITE_OK);
        }
        DestinationStore store(path_);
        QVERIFY(store.OpenStore());
        DestinationCard expected;
        expected.ID = 1;
        expected.varDestinazione = "Citt\xE0 di Castello";
        expected.varDistanza = "250";
        expected.varTempo = "3 ore";
        expected.varArrivarci = "In auto\r\nA1";
        expected.varSoggiornare = "Hotel";
        expected.varVisitare = "Il Duomo";
        expected.varContattare = "Pro loco";
        expected.varNotizie = "Caff\xE8";
        expected.varFile01 = "C:\\Doc\\a.pdf";
        expected.varDesc01 = "Orari";
        // The card read back through the store must hold the same bytes that the raw statement
        // wrote, CR LF included.
        QCOMPARE(store.FirstCard(), std::optional<DestinationCard>(expected));
        // "CITT" folds to match "Citt" while the accented byte must match exactly.
        QCOMPARE(store.SearchCards(SearchColumn::Destinazione, "CITT\xE0"),
                 (std::vector<DestinationSummary>{{1, expected.varDestinazione, "250", "3 ore"}}));

        // Our own writes store text values of the same kind.
        store.UpdateCard(1, expected);
        TSQLiteDatabase db(path_);
        auto types = db.OpenQuery("SELECT typeof(varDestinazione) AS t, typeof(Picture) AS p "
                                  "FROM destinazioni");
        // After the store rewrites the row, the name is still of type text and Picture is still
        // NULL, so saving does not change the kinds of the stored values.
        QCOMPARE(types->TextField(0), std::string("text"));
        QCOMPARE(types->TextField(1), std::string("null"));
        QCOMPARE(store.CardById(1), std::optional<DestinationCard>(expected));
    }

    // A 500000-byte picture is saved and then its card deleted; CompactStore must shrink the file
    // below a tenth of its size.
    void compactGivesSpaceBack() {
        DestinationStore store(path_);
        const auto id =
            store.InsertCard(card("Roma"), writeFile("a.jpg", std::string(500000, 'x')));
        store.DeleteCard(id);
        const auto before = QFileInfo(QString::fromStdString(path_)).size();
        store.CompactStore();
        QVERIFY(QFileInfo(QString::fromStdString(path_)).size() < before / 10);
    }

    void criterionChoosesTheColumn_data() {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<int>("column"); // -1: none
        QTest::newRow("Destinazione") << "Destinazione" << int(SearchColumn::Destinazione);
        QTest::newRow("Distanza in km") << "Distanza in km" << int(SearchColumn::Distanza);
        QTest::newRow("Tempo occorrente") << "Tempo occorrente" << int(SearchColumn::Tempo);
        QTest::newRow("Come arrivarci") << "Come arrivarci" << int(SearchColumn::Arrivarci);
        QTest::newRow("Dove soggiornare") << "Dove soggiornare" << int(SearchColumn::Soggiornare);
        QTest::newRow("Cosa visitare") << "Cosa visitare" << int(SearchColumn::Visitare);
        QTest::newRow("Chi contattare") << "Chi contattare" << int(SearchColumn::Contattare);
        // Criteria are matched after trimming and regardless of case; an unknown one gives an
        // empty optional, shown as -1.
        QTest::newRow("Notizie utili, blanks and case")
            << " NOTIZIE utili " << int(SearchColumn::Notizie);
        QTest::newRow("unknown") << "Foto" << -1;
    }

    void criterionChoosesTheColumn() {
        QFETCH(QString, criterion);
        QFETCH(int, column);
        const auto got = searchColumnForCriterion(criterion.toStdString());
        QCOMPARE(got ? int(*got) : -1, column);
    }
};

// The APPLESS variant creates no application object, which these store-only tests do not need.
QTEST_APPLESS_MAIN(TestDestinationStore)
#include "test_destination_store.moc"
