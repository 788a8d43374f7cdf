// A year file the user may read but not write: what only reads still works, what writes is
// refused with the archive message and leaves the file as it was.
#include "ArchiveBytes.h"
#include "TestDoubles.h"
#include "calendar/DepartureFile.h"
#include "calendar/DepartureListing.h"
#include "calendar/TfrmCalendario.h"
#include "media/Resources.h"
#include "support/ReadOnlyFileSystem.h"
#include "widgets/ListingGrid.h"

#include <QFile>
#include <QTest>

namespace {

// Every departure is in March 2024. A two-digit day such as "08" gives DataPartenza "08/03/2024".
TPartenza departure(const std::string& destination, const std::string& day) {
    TPartenza r;
    r.Destinazione = destination;
    r.Giorno = day;
    r.Mese = "Marzo";
    r.Anno = "2024";
    r.DataPartenza = day + "/03/2024";
    r.Avviso = "3";
    return r;
}

// Whole file contents, so a check can prove that the file was left byte for byte unchanged.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each row runs one operation against a 2024.par that the app may read but not write.
class TestReadOnlyArchive : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { res::init(); }

    void cannotBeWritten_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("listing reads") << "list" << QStringList();
        QTest::newRow("alert reads") << "alert" << QStringList();
        QTest::newRow("saving is refused") << "save" << QStringList{kArchiveFailure};
        // Deletion first asks for confirmation and only then hits the write refusal. Both texts
        // are expected, in that order.
        QTest::newRow("deletion is refused")
            << "delete"
            << QStringList{QStringLiteral("Si vuole proprio eliminare la scheda corrente?"),
                           kArchiveFailure};
    }
    void cannotBeWritten() {
        QFETCH(QString, operation);
        QFETCH(QStringList, messages);
        // The app's file system refuses writes to 2024.par only. Reads still reach the real file.
        TestApp app(QDate(2024, 3, 7), std::make_unique<ReadOnlyFileSystem>("2024.par"));
        // Written directly through DepartureFile rather than the app's read-only file system, so
        // the setup itself succeeds.
        DepartureFile writable(app.context().nativePath(QString()), 2024);
        writable.AggiungiPartenza(departure("Parigi", "08")); // imminent on 7 March
        writable.AggiungiPartenza(departure("Oslo", "20"));
        // Snapshot taken before any window opens. It is compared at the end.
        const QByteArray before = bytesOf(app.path("2024.par"));

        WindowRegistry& w = app.context().windows();
        // Both windows are registered with the app so they can reach each other, and the registry
        // owns them.
        auto& calendar = w.add(std::make_unique<TfrmCalendario>(app.context()));
        auto& listing = w.add(std::make_unique<TfrmPartenzeImm>(app.context()));
        calendar.setWindowState(Qt::WindowNoState);
        calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        auto click = [&](const char* name) {
            QWidget* target = calendar.findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(target, name);
            QTest::mouseClick(target, Qt::LeftButton);
        };

        if (operation == "list") {
            listing.show();
            // Three rows, with Parigi in the second row's second cell: reading the listing works
            // without write access.
            const Grid cells = listing.grid().cells();
            QCOMPARE(cells.size(), 3);
            QCOMPARE(cells.at(1).at(1), QStringLiteral("Parigi"));
            listing.hide();
        } else if (operation == "alert") {
            // Showing the calendar on 7 March, with Parigi due on the 8th and a warning of 3 days,
            // plays one sound and shows imgPartenze.
            QCOMPARE(app.sound().count(), 1);
            QVERIFY(calendar.findChild<QWidget*>(QStringLiteral("imgPartenze"))->isVisible());
        } else {
            click("cmdApri");
            click("imgPrimo"); // reading the first card works
            if (operation == "save") {
                click("imgSalva");
            } else {
                // Answers yes to the confirmation, so the deletion is actually attempted.
                app.messages().answer(true);
                click("imgElimina");
            }
        }
        calendar.hide();
        QCOMPARE(app.messages().texts(), messages);
        // The file is unchanged, and the refused write leaves no Calendario.tmp behind.
        QCOMPARE(bytesOf(app.path("2024.par")), before);
        QVERIFY(!QFile::exists(app.path("Calendario.tmp")));
    }
};

QTEST_MAIN(TestReadOnlyArchive)
#include "test_read_only_archive.moc"
