// The departures of a year: the record's bytes, navigation, deletion and the file name.
#include "calendar/DepartureFile.h"
#include "storage/ArchiveError.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file that cannot be opened gives an empty array, so a missing file compares equal to an empty
// one.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A length byte, then the text; the rest of the field stays zero.
void put(QByteArray& bytes, int offset, const QByteArray& text) {
    // replace overwrites text.size() bytes in place, so the array keeps its length and the zero
    // padding after the text stays.
    bytes[offset] = char(text.size());
    bytes.replace(offset + 1, text.size(), text);
}

// Only the destination is set, which is enough to tell records apart in navigation and deletion
// checks.
TPartenza toward(const std::string& destination) {
    TPartenza p;
    p.Destinazione = destination;
    return p;
}

} // namespace

// All tests share one temporary folder; init removes the 2026 file and Calendario.tmp before each
// test so every test starts with no 2026 file.
class TestDepartureFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The folder is passed with a trailing slash; yearFileNames checks that path() is this folder
    // plus the year file name.
    std::string folder() const { return (dir_.path() + "/").toStdString(); }
    QString yearFile() const { return dir_.filePath("2026.par"); }

    // Each added record must get the next number starting at 1; the object goes out of scope
    // before the calling test opens its own.
    void fill(int count) {
        DepartureFile file(folder(), 2026);
        for (int i = 1; i <= count; ++i)
            QCOMPARE(file.AggiungiPartenza(toward("Meta " + std::to_string(i))), i);
    }

private slots:
    void init() {
        QFile::remove(yearFile());
        QFile::remove(dir_.filePath("Calendario.tmp"));
    }

    void recordBytes() {
        TPartenza p;
        p.Destinazione = "Parigi";
        p.Scopo = "Congresso";
        p.Giorno = "10";
        p.Mese = "Marzo";
        p.Anno = "2026";
        p.DataPartenza = "10/03/2026";
        p.DataRientro = "14/03/2026";
        p.Avviso = "5";
        p.Viaggiatori = "Rossi Mario, Bianchi Anna";
        p.Accompagnatori = "Verdi Luca";
        p.Trasporto = "Treno";
        p.Spese = "800 euro";
        // The fixture holds the same non-ASCII byte at the note's offset, so text is stored byte
        // for byte without conversion.
        p.Note = "Citt\xe0 da vedere";
        p.File1 = "/home/u/biglietto.pdf";
        p.File2 = "/home/u/hotel.pdf";
        p.File3 = "/home/u/mappa.jpg";
        p.Desc1 = "Biglietto";
        p.Desc2 = "Albergo";
        p.Desc3 = "Mappa";

        // A record is 3308 bytes: thirteen 251-byte fields (a length byte plus 250) and six short
        // ones, for example Giorno at 502 with 3 bytes and Avviso at 543 with 4; 13 × 251 + 45 =
        // 3308.
        QByteArray fixture(3308, '\0');
        put(fixture, 0, "Parigi");
        put(fixture, 251, "Congresso");
        put(fixture, 502, "10");
        put(fixture, 505, "Marzo");
        put(fixture, 516, "2026");
        put(fixture, 521, "10/03/2026");
        put(fixture, 532, "14/03/2026");
        put(fixture, 543, "5");
        put(fixture, 547, "Rossi Mario, Bianchi Anna");
        put(fixture, 798, "Verdi Luca");
        put(fixture, 1049, "Treno");
        put(fixture, 1300, "800 euro");
        put(fixture, 1551, "Citt\xe0 da vedere");
        put(fixture, 1802, "/home/u/biglietto.pdf");
        put(fixture, 2053, "/home/u/hotel.pdf");
        put(fixture, 2304, "/home/u/mappa.jpg");
        put(fixture, 2555, "Biglietto");
        put(fixture, 2806, "Albergo");
        put(fixture, 3057, "Mappa");

        DepartureFile file(folder(), 2026);
        QCOMPARE(file.AggiungiPartenza(p), 1);
        // The whole file equals one fixture, so there is no header and record 1 starts at offset
        // 0.
        QCOMPARE(readAll(yearFile()), fixture);
        // Reading record 1 back must restore every field unchanged.
        QVERIFY(file.LeggiPartenza(1) == p);
    }

    void noteIsCutToItsWidth() {
        TPartenza p;
        p.Note = std::string(300, 'n');
        DepartureFile file(folder(), 2026);
        file.AggiungiPartenza(p);
        // A 300-character note is cut to its 250-byte field, and the length byte records 250.
        QCOMPARE(int(uchar(readAll(yearFile()).at(1551))), 250);
        QCOMPARE(file.LeggiPartenza(1).Note, std::string(250, 'n'));
    }

    void openingAMissingYearCreatesItEmpty() {
        DepartureFile file(folder(), 2026);
        // ApriAnno creates the missing year file with size zero.
        file.ApriAnno();
        QVERIFY(QFile::exists(yearFile()));
        QCOMPARE(QFileInfo(yearFile()).size(), 0);
        QCOMPARE(file.ContaPartenze(), 0);
    }

    // count 0 leaves the year file missing, so every such row also checks that it gets created.
    void navigation_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("current"); // 0 = none
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("expected"); // 0 = none

        // Outcomes are stored as int because the data columns hold plain ints.
        const int rec = int(NavigationOutcome::Record), empty = int(NavigationOutcome::Empty),
                  same = int(NavigationOutcome::Unchanged);
        // From none, Prima, Successiva and Precedente all go to record 1; at either end the
        // outcome is Unchanged and the number stays.
        QTest::newRow("Prima, empty year") << 0 << "Prima" << 0 << empty << 0;
        QTest::newRow("Prima from none") << 3 << "Prima" << 0 << rec << 1;
        QTest::newRow("Prima from the last") << 3 << "Prima" << 3 << rec << 1;
        QTest::newRow("Ultima, empty year") << 0 << "Ultima" << 0 << empty << 0;
        QTest::newRow("Ultima from none") << 3 << "Ultima" << 0 << rec << 3;
        QTest::newRow("Ultima from 2") << 3 << "Ultima" << 2 << rec << 3;
        QTest::newRow("Successiva, empty year") << 0 << "Successiva" << 0 << empty << 0;
        QTest::newRow("Successiva, empty year, p becomes none")
            << 0 << "Successiva" << 3 << empty << 0;
        QTest::newRow("Successiva from none") << 3 << "Successiva" << 0 << rec << 1;
        QTest::newRow("Successiva from 1") << 3 << "Successiva" << 1 << rec << 2;
        QTest::newRow("Successiva from the last") << 3 << "Successiva" << 3 << same << 3;
        QTest::newRow("Precedente, empty year") << 0 << "Precedente" << 0 << empty << 0;
        // Precedente on record 1 reports Unchanged and keeps 1 even in an empty year, while
        // Successiva from 3 in an empty year reports Empty and clears the number.
        QTest::newRow("Precedente on 1, empty year") << 0 << "Precedente" << 1 << same << 1;
        QTest::newRow("Precedente on 1") << 3 << "Precedente" << 1 << same << 1;
        QTest::newRow("Precedente from none") << 3 << "Precedente" << 0 << rec << 1;
        QTest::newRow("Precedente from 2") << 3 << "Precedente" << 2 << rec << 1;
        QTest::newRow("Precedente from the last") << 3 << "Precedente" << 3 << rec << 2;
    }
    void navigation() {
        QFETCH(int, count);
        QFETCH(QString, command);
        QFETCH(int, current);
        QFETCH(int, outcome);
        QFETCH(int, expected);
        fill(count);
        DepartureFile file(folder(), 2026);
        // A current value of 0 stands for no current record and is passed as an empty
        // RecordNumber.
        const RecordNumber from = current ? RecordNumber(current) : std::nullopt;
        const auto n = command == "Prima"        ? file.PrimaPartenza(from)
                       : command == "Ultima"     ? file.UltimaPartenza(from)
                       : command == "Successiva" ? file.PartenzaSuccessiva(from)
                                                 : file.PartenzaPrecedente(from);
        QCOMPARE(int(n.outcome), outcome);
        QCOMPARE(n.number.value_or(0), expected);
        if (n.outcome == NavigationOutcome::Record)
            QCOMPARE(n.record.Destinazione, "Meta " + std::to_string(expected));
        // Every command, even on an empty year, leaves the year file in place at 3308 bytes per
        // record.
        QVERIFY(QFile::exists(yearFile()));
        QCOMPARE(QFileInfo(yearFile()).size(), 3308 * count);
    }

    void deletingTheMiddleRecord() {
        fill(3);
        DepartureFile file(folder(), 2026);
        // Later records shift down: record 3 becomes record 2 and the file shrinks by one record.
        file.EliminaPartenza(2);
        QCOMPARE(file.ContaPartenze(), 2);
        QCOMPARE(file.LeggiPartenza(1).Destinazione, std::string("Meta 1"));
        QCOMPARE(file.LeggiPartenza(2).Destinazione, std::string("Meta 3"));
        // The Calendario.tmp file must not be left behind once the deletion is finished.
        QVERIFY(!QFile::exists(dir_.filePath("Calendario.tmp")));
    }

    // countImminent reads only the file of today's year. On 30/12/2026, 02/01/2026 is past,
    // 31/12/2026 is 1 day ahead within 3, and 30/12/2026 is today with 0, giving 2; the 2027
    // record is not counted.
    void alertCountsTodaysYearOnly() {
        auto departure = [](const char* date, const char* warning) {
            TPartenza p = toward("Meta");
            p.DataPartenza = date;
            p.Avviso = warning;
            return p;
        };
        DepartureFile thisYear(folder(), 2026);
        thisYear.AggiungiPartenza(departure("02/01/2026", "5"));
        thisYear.AggiungiPartenza(departure("31/12/2026", "3"));
        thisYear.AggiungiPartenza(departure("30/12/2026", "0"));
        DepartureFile nextYear(folder(), 2027);
        nextYear.AggiungiPartenza(departure("02/01/2027", "40"));

        QCOMPARE(countImminent(folder(), Date{2026, 12, 30}), 2);
        // On 01/01/2027 only 2027.par is read, and 02/01/2027 lies within its 40 days, giving 1.
        QCOMPARE(countImminent(folder(), Date{2027, 1, 1}), 1);
        QVERIFY(QFile::remove(dir_.filePath("2027.par")));
        // With 2027.par removed the count is 0, and countImminent leaves an empty 2027.par behind.
        QCOMPARE(countImminent(folder(), Date{2027, 1, 1}), 0);
        QCOMPARE(QFileInfo(dir_.filePath("2027.par")).size(), 0);
    }

    void alertFailsOnUnreadableRecord() {
        TPartenza p = toward("Meta");
        p.DataPartenza = "10/03/2026";
        p.Avviso = "x";
        DepartureFile(folder(), 2026).AggiungiPartenza(p);
        // An unreadable warning makes the whole count throw instead of skipping that record.
        QVERIFY_THROWS_EXCEPTION(ArchiveError, countImminent(folder(), Date{2026, 3, 10}));
    }

    void yearFileNames_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("name");
        QTest::newRow("2026") << 2026 << "2026.par";
        // Years are padded to four digits: 999 gives 0999.par.
        QTest::newRow("four digits always") << 999 << "0999.par";
    }
    void yearFileNames() {
        QFETCH(int, year);
        QFETCH(QString, name);
        QCOMPARE(QString::fromStdString(DepartureFile(folder(), year).path()), dir_.filePath(name));
    }

    // The calendar window keeps one file object and replaces it when the user opens another year.
    void anotherYearReplacesTheFileObject() {
        DepartureFile file(folder(), 2026);
        // Assignment switches the object to 2027, so the record goes to 2027.par and no 2026 file
        // is created.
        file = DepartureFile(folder(), 2027);
        file.AggiungiPartenza(toward("Meta"));
        QVERIFY(QFile::exists(dir_.filePath("2027.par")));
        QVERIFY(!QFile::exists(yearFile()));
    }

    void yearsWithoutFourDigitsHaveNoFile() {
        // Neither 10000 nor -1 has a four-digit name, and construction throws ArchiveError.
        QVERIFY_THROWS_EXCEPTION(ArchiveError, DepartureFile(folder(), 10000));
        QVERIFY_THROWS_EXCEPTION(ArchiveError, DepartureFile(folder(), -1));
    }
};

QTEST_GUILESS_MAIN(TestDepartureFile)
#include "test_departure_file.moc"
