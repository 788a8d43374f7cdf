// The travelers archive: the record's bytes, navigation, saving and deletion.
#include "storage/ArchiveError.h"
#include "support/ReadOnlyFileSystem.h"
#include "travelers/TravelerFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A missing archive reads as empty.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A length byte, then the text; the rest of the field stays zero.
void put(QByteArray& bytes, int offset, const QByteArray& text) {
    bytes[offset] = char(text.size());
    bytes.replace(offset + 1, text.size(), text);
}

// A record with only Nome set. The other fields keep their defaults.
TViaggiatore named(const std::string& name) {
    TViaggiatore t;
    t.Nome = name;
    return t;
}

} // namespace

// One temporary folder serves every test. init() deletes the archive and Viaggiatori.tmp before
// each test, so each starts with no archive.
class TestTravelerFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString folder() const { return dir_.path() + "/"; }
    QString archive() const { return dir_.filePath("Viaggiatori.pro"); }

    // Appends records "Viaggiatore 1" to "Viaggiatore count" and checks that each append returns
    // its 1-based number. A count of 0 appends nothing.
    void fill(int count) {
        TravelerFile file(folder().toStdString());
        for (int i = 1; i <= count; ++i)
            QCOMPARE(file.AggiungiScheda(named("Viaggiatore " + std::to_string(i))), i);
    }

private slots:
    void init() {
        QFile::remove(archive());
        QFile::remove(dir_.filePath("Viaggiatori.tmp"));
    }

    // An archive the user may read but not write: readers work, writers and deletion refuse.
    void readOnlyArchive() {
        // Filled before the read-only view is made, so the records exist but can no longer be
        // changed.
        fill(2);
        const QByteArray before = readAll(archive());
        ReadOnlyFileSystem readOnly(TravelerFile::fileName);
        TravelerFile file(folder().toStdString(), readOnly);
        QStringList names;
        // The read-only file still reads: the scan yields both records in order, and Ultimo
        // reaches number 2.
        file.scan([&](int, const TViaggiatore& t) { names << QString::fromStdString(t.Nome); });
        QCOMPARE(names, (QStringList{"Viaggiatore 1", "Viaggiatore 2"}));
        QCOMPARE(file.Ultimo(std::nullopt).number, RecordNumber(2));
        QVERIFY_THROWS_EXCEPTION(ArchiveError, file.AggiungiScheda(named("Nuovo")));
        QVERIFY_THROWS_EXCEPTION(ArchiveError, file.ScriviScheda(1, named("Nuovo")));
        QVERIFY_THROWS_EXCEPTION(ArchiveError, file.EliminaScheda(1));
        // Each failed write leaves the bytes as they were and leaves no Viaggiatori.tmp behind.
        QCOMPARE(readAll(archive()), before);
        QVERIFY(!QFile::exists(dir_.filePath("Viaggiatori.tmp")));
    }

    void recordBytes() {
        TViaggiatore t;
        t.Nome = "Rossi Mario";
        t.Indirizzo = "Via Roma 1";
        t.Cap = "00100";
        t.Citta = "Roma";
        t.Prov = "RM";
        t.DataNasc = "01/02/1970";
        t.LuogoNasc = "Napoli";
        t.CodFisc = "RSSMRA70B01F839X";
        t.Iva = "01234567890";
        t.Tessera = "T-42";
        t.Iscrizione = "15/03/2020";
        t.Noleggio = "Parigi, Londra";
        t.TelCasa = "06 1234";
        t.TelUff = "06 5678";
        t.TelCel = "333 1234";
        t.Fax = "06 9999";
        t.Email = "mario@example.it";
        t.Trama = "Cliente dal \xe8 2020";

        // One record is 1642 bytes of fields stored back to back, each a length byte plus its
        // width. For example, Nome at 0 with width 120 puts Indirizzo at 121, and Trama at 1386
        // with width 255 ends at 1642.
        QByteArray fixture(1642, '\0');
        put(fixture, 0, "Rossi Mario");
        put(fixture, 121, "Via Roma 1");
        put(fixture, 372, "00100");
        put(fixture, 383, "Roma");
        put(fixture, 504, "RM");
        put(fixture, 507, "01/02/1970");
        put(fixture, 518, "Napoli");
        put(fixture, 639, "RSSMRA70B01F839X");
        put(fixture, 656, "01234567890");
        put(fixture, 668, "T-42");
        put(fixture, 719, "15/03/2020");
        put(fixture, 730, "Parigi, Londra");
        put(fixture, 931, "06 1234");
        put(fixture, 982, "06 5678");
        put(fixture, 1033, "333 1234");
        put(fixture, 1084, "06 9999");
        put(fixture, 1135, "mario@example.it");
        // The byte \xe8 is stored as a single byte, unconverted, so it takes one place in both the
        // length and the text.
        put(fixture, 1386, "Cliente dal \xe8 2020");

        TravelerFile file(folder().toStdString());
        QCOMPARE(file.AggiungiScheda(t), 1);
        QCOMPARE(readAll(archive()), fixture);
        QVERIFY(file.LeggiScheda(1) == t);
    }

    // An archive written on Windows leaves whatever was in memory after each text: only the
    // length bytes say where the texts end.
    void garbageAfterEachTextIsIgnored() {
        // Fills both records with 0xCD, then writes each field in viaggiatoreFields order, moving
        // on by width + 1. The first record gets the field's name plus " \xe0", cut to its width;
        // the second gets empty texts.
        QByteArray bytes(2 * 1642, '\xCD');
        TViaggiatore expected[2];
        for (int k = 0; k < 2; ++k) {
            int offset = k * 1642;
            for (const auto& f : viaggiatoreFields) {
                const std::string text = k == 0 ? std::string(f.name) + " \xe0" : std::string();
                expected[k].*f.member = text.substr(0, f.width);
                put(bytes, offset, QByteArray::fromStdString(expected[k].*f.member));
                offset += f.width + 1;
            }
        }
        QFile f(archive());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();

        TravelerFile file(folder().toStdString());
        QCOMPARE(file.ContaSchede(), 2);
        QVERIFY(file.LeggiScheda(1) == expected[0]);
        QVERIFY(file.LeggiScheda(2) == expected[1]);
        // "Prov" plus its suffix is cut to Prov's width of two when the expected record is built,
        // so the archive holds "Pr".
        QCOMPARE(file.LeggiScheda(1).Prov, std::string("Pr")); // cut to the width of two
        // Rewriting a record replaces its bytes and leaves its neighbour's as they were.
        file.ScriviScheda(1, expected[0]);
        // Only record 1 is rewritten. The second record's bytes, including its 0xCD filler, must
        // stay exactly as they were.
        QCOMPARE(readAll(archive()).mid(1642), bytes.mid(1642));
        QVERIFY(file.LeggiScheda(1) == expected[0]);
    }

    void fieldsFullToTheirWidthsRoundTrip() {
        TViaggiatore t;
        for (const auto& f : viaggiatoreFields)
            t.*f.member = std::string(f.width, 'x');
        // Trama's full width of 255 fills the length byte at offset 1386 to its largest value.
        t.Trama = std::string(255, 'y');
        TravelerFile file(folder().toStdString());
        file.AggiungiScheda(t);
        QCOMPARE(readAll(archive()).at(1386), char(255));
        QVERIFY(file.LeggiScheda(1) == t);
    }

    void nomeIsCutToItsWidth() {
        TravelerFile file(folder().toStdString());
        // 130 characters go in; the length byte says 120, Nome's width, and the read gives back
        // those 120.
        file.AggiungiScheda(named(std::string(130, 'n')));
        const QByteArray bytes = readAll(archive());
        QCOMPARE(int(uchar(bytes.at(0))), 120);
        QCOMPARE(file.LeggiScheda(1).Nome, std::string(120, 'n'));
    }

    void appendToEmptyThenReplace() {
        TravelerFile file(folder().toStdString());
        QCOMPARE(file.AggiungiScheda(named("Primo")), 1);
        // The first append creates the archive with exactly one record's 1642 bytes.
        QCOMPARE(QFileInfo(archive()).size(), 1642);
        QCOMPARE(file.AggiungiScheda(named("Secondo")), 2);
        // ScriviScheda replaces a record in place, so the count stays at 2.
        file.ScriviScheda(1, named("Primo corretto"));
        QCOMPARE(file.ContaSchede(), 2);
        QCOMPARE(file.LeggiScheda(1).Nome, std::string("Primo corretto"));
        QCOMPARE(file.LeggiScheda(2).Nome, std::string("Secondo"));
    }

    // count 0 leaves the archive missing, so every such row also checks that it gets created.
    void navigation_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("current"); // 0 = none
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("expected"); // 0 = none

        const int rec = int(NavigationOutcome::Record), empty = int(NavigationOutcome::Empty),
                  same = int(NavigationOutcome::Unchanged);
        QTest::newRow("Primo, missing archive") << 0 << "Primo" << 0 << empty << 0;
        QTest::newRow("Primo from none") << 3 << "Primo" << 0 << rec << 1;
        QTest::newRow("Primo from 2") << 3 << "Primo" << 2 << rec << 1;
        QTest::newRow("Ultimo, missing archive") << 0 << "Ultimo" << 0 << empty << 0;
        QTest::newRow("Ultimo from none") << 3 << "Ultimo" << 0 << rec << 3;
        QTest::newRow("Ultimo from 1") << 3 << "Ultimo" << 1 << rec << 3;
        QTest::newRow("Avanti, missing archive") << 0 << "Avanti" << 0 << empty << 0;
        QTest::newRow("Avanti on empty from 2 drops the number")
            << 0 << "Avanti" << 2 << empty << 0;
        QTest::newRow("Avanti from none") << 3 << "Avanti" << 0 << rec << 1;
        QTest::newRow("Avanti from 1") << 3 << "Avanti" << 1 << rec << 2;
        QTest::newRow("Avanti from 2") << 3 << "Avanti" << 2 << rec << 3;
        QTest::newRow("Avanti on the last") << 3 << "Avanti" << 3 << same << 3;
        QTest::newRow("Avanti beyond the last") << 3 << "Avanti" << 5 << same << 5;
        QTest::newRow("Indietro, missing archive") << 0 << "Indietro" << 0 << empty << 0;
        QTest::newRow("Indietro on 1, empty archive") << 0 << "Indietro" << 1 << same << 1;
        QTest::newRow("Indietro from none") << 3 << "Indietro" << 0 << rec << 1;
        QTest::newRow("Indietro on 1") << 3 << "Indietro" << 1 << same << 1;
        QTest::newRow("Indietro from 2") << 3 << "Indietro" << 2 << rec << 1;
        QTest::newRow("Indietro from the last") << 3 << "Indietro" << 3 << rec << 2;
        QTest::newRow("Indietro beyond the last lands on it") << 3 << "Indietro" << 7 << rec << 3;
    }
    void navigation() {
        QFETCH(int, count);
        QFETCH(QString, command);
        QFETCH(int, current);
        QFETCH(int, outcome);
        QFETCH(int, expected);
        fill(count);
        TravelerFile file(folder().toStdString());
        // A current of 0 stands for no starting record.
        const RecordNumber from = current ? RecordNumber(current) : std::nullopt;
        const auto n = command == "Primo"    ? file.Primo(from)
                       : command == "Ultimo" ? file.Ultimo(from)
                       : command == "Avanti" ? file.Avanti(from)
                                             : file.Indietro(from);
        QCOMPARE(int(n.outcome), outcome);
        // value_or(0) lets "no number" compare with 0 in the expected column.
        QCOMPARE(n.number.value_or(0), expected);
        // A record is returned only with the Record outcome, and its name tells which number was
        // read.
        if (n.outcome == NavigationOutcome::Record)
            QCOMPARE(n.record.Nome, "Viaggiatore " + std::to_string(expected));
        // Navigation must leave an archive in place even when count is 0, without adding any
        // record: the size stays 1642 × count.
        QVERIFY(QFile::exists(archive()));
        QCOMPARE(QFileInfo(archive()).size(), 1642 * count);
    }

    void deletion_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("first") << 1 << QStringList{"Viaggiatore 2", "Viaggiatore 3"};
        QTest::newRow("middle") << 2 << QStringList{"Viaggiatore 1", "Viaggiatore 3"};
        QTest::newRow("last") << 3 << QStringList{"Viaggiatore 1", "Viaggiatore 2"};
    }
    void deletion() {
        QFETCH(int, number);
        QFETCH(QStringList, left);
        fill(3);
        TravelerFile file(folder().toStdString());
        // Deletion shrinks the archive by one record and keeps the others in order.
        // Viaggiatori.tmp must be gone afterwards.
        file.EliminaScheda(number);
        QCOMPARE(QFileInfo(archive()).size(), 2 * 1642);
        QStringList names;
        file.scan([&](int, const TViaggiatore& t) { names << QString::fromStdString(t.Nome); });
        QCOMPARE(names, left);
        QVERIFY(!QFile::exists(dir_.filePath("Viaggiatori.tmp")));
    }

    // A search reads only its fields: those come trimmed as a full scan gives them, record after
    // record, and the others stay empty (no text of one record is left over in the next).
    void scanOfSomeFields() {
        TravelerFile file(folder().toStdString());
        TViaggiatore first = named("Rossi Mario");
        first.Citta = "Roma";
        first.Email = "rossi@example.it";
        file.AggiungiScheda(first);
        TViaggiatore second = named("Bianchi Anna");
        second.Tessera = "42";
        file.AggiungiScheda(second);
        // The second record's name is overwritten with padding around it. The new text is longer
        // than the old one but still fits within Nome's width.
        QByteArray bytes = readAll(archive()); // a foreign file: blanks around a stored name
        put(bytes, 1642, "  Bianchi Anna \t");
        QFile f(archive());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();

        // The wanted fields are listed out of record order. The result must not depend on that
        // order.
        constexpr std::string TViaggiatore::*wanted[] = {&TViaggiatore::Citta, &TViaggiatore::Nome};
        std::vector<TViaggiatore> seen;
        file.scan(wanted, [&](int, const TViaggiatore& t) { seen.push_back(t); });
        TViaggiatore firstSeen;
        firstSeen.Nome = "Rossi Mario";
        firstSeen.Citta = "Roma";
        QCOMPARE(seen.size(), std::size_t(2));
        QVERIFY(seen[0] == firstSeen);
        // The second record comes back with its trimmed name and an empty Tessera. A field that
        // was not asked for is never read, and nothing is carried over from the first record.
        QVERIFY(seen[1] == named("Bianchi Anna"));
    }

    void deletingFromMissingArchiveFails() {
        TravelerFile file(folder().toStdString());
        // Deleting from a missing archive throws and does not create the file.
        QVERIFY_THROWS_EXCEPTION(ArchiveError, file.EliminaScheda(1));
        QVERIFY(!QFile::exists(archive()));
    }

    void pathJoinsFolderAndName() {
        // The leading blank of the folder is dropped. A trailing slash is used as it is, and a
        // folder without one gets a slash added.
        QCOMPARE(TravelerFile(" /dati/").path(), std::string("/dati/Viaggiatori.pro"));
        QCOMPARE(TravelerFile("/dati").path(), std::string("/dati/Viaggiatori.pro"));
    }
};

// No widgets are needed, so the test runs without a GUI application; the moc file supplies the
// Q_OBJECT code.
QTEST_GUILESS_MAIN(TestTravelerFile)
#include "test_traveler_file.moc"
