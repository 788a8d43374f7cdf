// The calendar window's alert and the listings it opens: indicators, chime, listing windows.
#include "TestDoubles.h"
#include "calendar/DepartureFile.h"
#include "calendar/DepartureListing.h"
#include "calendar/TfrmCalendario.h"
#include "media/AnimatedPicture.h"
#include "media/Resources.h"
#include "widgets/ListingGrid.h"

#include <QCalendarWidget>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Builds one departure from a date in dd/mm/yyyy form by cutting it at fixed offsets 0, 3 and 6.
// For example, "09/03/2024" gives Giorno "09", Mese monthName(3) and Anno "2024". A date in any
// other layout gets its parts wrong, or makes std::stoi throw on the month. `days` goes into
// Avviso as text.
TPartenza departure(const std::string& destination, const std::string& date,
                    const std::string& days) {
    TPartenza p;
    p.Destinazione = destination;
    p.DataPartenza = date;
    p.Giorno = date.substr(0, 2);
    p.Mese = std::string(monthName(std::stoi(date.substr(3, 2))));
    p.Anno = date.substr(6, 4);
    p.Avviso = days;
    return p;
}

// The calendar window and the three listings, registered as the program creates them.
struct Calendar {
    TestApp app; // today: 7 March 2024
    TfrmCalendario* window;
    TfrmPartenzeImm* imminent;
    TfrmPartenzeMese* month;
    TfrmPartenzeRandom* day;

    // Each window is handed to the context's registry, which keeps the unique_ptr; the fields hold
    // the references that add returns. The calendar window is set to normal state and a fixed size
    // before any test shows it.
    Calendar() {
        WindowRegistry& w = app.context().windows();
        window = &w.add(std::make_unique<TfrmCalendario>(app.context()));
        imminent = &w.add(std::make_unique<TfrmPartenzeImm>(app.context()));
        month = &w.add(std::make_unique<TfrmPartenzeMese>(app.context()));
        day = &w.add(std::make_unique<TfrmPartenzeRandom>(app.context()));
        window->setWindowState(Qt::WindowNoState);
        window->resize(1000, 720);
    }
    ~Calendar() { window->hide(); }

    // Finds a child of the calendar window by object name and type. A missing control, or one of
    // another type, ends the whole run through qFatal, so callers never get null and can use the
    // result directly.
    template <class T = QWidget> T* get(const char* name) const {
        T* w = window->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // isVisibleTo(window) reports whether the control would be visible once the window is shown,
    // so indicators can be checked before showWindow as well as after.
    bool shown(const char* name) const { return get(name)->isVisibleTo(window); }
    void showWindow() {
        window->show();
        // Waits until the window is exposed, so everything done at showing has run before
        // indicators or sounds are checked.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    // Appends the records to the year file for `year` in the context's folder. Tests call it
    // before showing the window, because the checks expect the alert to read the files at showing.
    void store(int year, const std::vector<TPartenza>& records) {
        DepartureFile file(app.context().nativePath(QString()), year);
        for (const TPartenza& r : records)
            file.AggiungiPartenza(r);
    }
    // The next listings the calendar runs modally are shown as the real dialog would be.
    void showListings(int count) {
        // One script is queued per expected modal run, so `count` must equal the number of
        // listings the test opens.
        for (int i = 0; i < count; ++i)
            app.modal().script([](QDialog& d) {
                d.show();
                d.hide();
                return int(QDialog::Rejected);
            });
    }
};

} // namespace

class TestCalendarAlert : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { res::init(); }

    // Today is 7 March, so Oslo on 9 March is two days away and falls within its 2-day warning.
    // The 2025 record lies in another year's file. The check is that departure indicators replace
    // the waiting ones and that the chime sounds.
    void indicatorsAndChimeAtEveryShowing() {
        Calendar c;
        c.store(2024, {departure("Oslo", "09/03/2024", "2")});
        c.store(2025, {departure("Capodanno", "01/01/2025", "999")});
        QVERIFY(!c.shown("gifAttesa") && !c.shown("gifPartenza"));
        c.showWindow();
        QVERIFY(c.shown("gifPartenza") && c.shown("imgPartenze"));
        QVERIFY(!c.shown("gifAttesa") && !c.shown("imgAttesa"));
        QVERIFY(c.shown("picImminenti"));
        QVERIFY(c.get<AnimatedPicture>("gifPartenza")->frameCount() > 1);
        QVERIFY(c.get<AnimatedPicture>("imgAnimata")->frameCount() > 1);
        QCOMPARE(c.app.sound().played(), QStringList{QString::fromLatin1(res::kChime)});

        // Hiding and showing again counts as a new showing: the chime plays a second time.
        c.window->hide();
        c.window->show();
        QCOMPARE(c.app.sound().count(), 2);
    }

    // 20 March is 13 days from today, well beyond the 2-day warning, so the waiting indicators
    // show and no sound plays.
    void noImminentDepartureWaitsSilently() {
        Calendar c;
        c.store(2024, {departure("Oslo", "20/03/2024", "2")});
        c.showWindow();
        QVERIFY(c.shown("gifAttesa") && c.shown("imgAttesa"));
        QVERIFY(!c.shown("gifPartenza") && !c.shown("imgPartenze"));
        QCOMPARE(c.app.sound().count(), 0);
    }

    // No record is stored, so the year file for today's year does not exist before showing; the
    // showing creates it and finds nothing to announce.
    void missingYearFileIsCreated() {
        Calendar c;
        c.showWindow();
        QVERIFY(QFile::exists(c.app.path("2024.par")));
        QVERIFY(c.shown("gifAttesa"));
        QCOMPARE(c.app.sound().count(), 0);
    }

    // The first showing finds Oslo departing today with 0 days' warning. A record with an empty
    // Avviso is then appended. The second showing must still show the departure indicators and
    // must not chime again, so the count stays at 1.
    void unreadableRecordKeepsTheIndicators() {
        Calendar c;
        c.store(2024, {departure("Oslo", "07/03/2024", "0")});
        c.showWindow();
        QVERIFY(c.shown("gifPartenza"));
        c.window->hide();
        c.store(2024, {departure("Rotto", "08/03/2024", "")});
        c.window->show();
        QVERIFY(c.shown("gifPartenza") && !c.shown("gifAttesa"));
        QCOMPARE(c.app.sound().count(), 1);
    }

    // Each command shows its listing modally; the month and day listings take the date of
    // calPartenze at that moment.
    void listingsOpen() {
        // Four listings are expected. picImminenti and imgPartenze both open the imminent listing,
        // cmdMese opens the month listing and the activated signal opens the day listing.
        Calendar c;
        c.store(2024, {departure("Oslo", "07/03/2024", "0"), departure("Roma", "15/05/2024", "1")});
        c.showWindow();
        c.showListings(4);
        QTest::mouseClick(c.get("picImminenti"), Qt::LeftButton);
        QTest::mouseClick(c.get("imgPartenze"), Qt::LeftButton);
        QCOMPARE(c.imminent->windowTitle(), QStringLiteral(" Partenze imminenti"));

        // The month listing is expected to read its month and year from the date selected here, 15
        // May 2024, which gives "maggio 2024" and Roma in its first data cell.
        auto* calendar = c.get<QCalendarWidget>("calPartenze");
        calendar->setSelectedDate(QDate(2024, 5, 15));
        QTest::mouseClick(c.get<QPushButton>("cmdMese"), Qt::LeftButton);
        QCOMPARE(c.month->windowTitle(), QStringLiteral(" Partenze di maggio 2024"));
        QCOMPARE(c.month->grid().cell(1, 1), QStringLiteral("Roma"));

        calendar->setSelectedDate(QDate(2024, 3, 7));
        emit calendar->activated(calendar->selectedDate()); // a double click on the day
        QCOMPARE(c.day->windowTitle(), QStringLiteral(" Partenze del 07 marzo 2024"));
        QCOMPARE(c.day->grid().cell(1, 1), QStringLiteral("Oslo"));

        // The modal double records each dialog it ran by class name, in order, so this also proves
        // the two imminent runs came first.
        QCOMPARE(c.app.modal().shown(), (QStringList{"TfrmPartenzeImm", "TfrmPartenzeImm",
                                                     "TfrmPartenzeMese", "TfrmPartenzeRandom"}));
    }
};

QTEST_MAIN(TestCalendarAlert)
#include "test_calendar_alert.moc"
