// The alert of the calendar window and the departure listings, on real year files with a
// fixed today.
#include "DocumentReaders.h"
#include "TestDoubles.h"
#include "app/TfrmHelpForm.h"
#include "calendar/DepartureAlert.h"
#include "calendar/DepartureFile.h"
#include "calendar/DepartureListing.h"
#include "media/AnimatedPicture.h"
#include "media/Resources.h"
#include "widgets/ListingGrid.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QTest>

namespace {

using Row = QStringList; // destination, departure date, days of warning

// A departure as the calendar window stores it: day, month name and year from the date.
TPartenza departure(const QString& destination, const QString& date, const QString& days) {
    // Scopo is fixed to "Lavoro" so every stored record has a purpose; the grid tests expect that
    // value in column 2 of each listed row.
    TPartenza p;
    p.Destinazione = destination.toStdString();
    p.Scopo = "Lavoro";
    p.DataPartenza = date.toStdString();
    p.Avviso = days.toStdString();
    // Day, month name and year are filled only when parseDateText returns a value. The substrings
    // assume the dd/mm/yyyy layout: "10/03/2024" gives Giorno "10" and Anno "2024". Otherwise
    // those fields stay empty.
    if (const auto d = parseDateText(p.DataPartenza)) {
        p.Giorno = p.DataPartenza.substr(0, 2);
        p.Mese = std::string(monthName(d->month));
        p.Anno = p.DataPartenza.substr(6, 4);
    }
    return p;
}

// Each call opens its own DepartureFile and appends, so later calls add to what earlier calls
// wrote. The reopening test depends on that when it stores "Domani" after "Ieri" and "Oggi". An
// empty list appends nothing.
void store(TestApp& app, int year, const QList<Row>& rows) {
    DepartureFile file(app.context().nativePath(QString()), year);
    for (const Row& r : rows)
        file.AggiungiPartenza(departure(r.value(0), r.value(1), r.value(2)));
}

// Stores a record that a test has edited after departure() built it, such as a changed month or an
// extra field.
void store(TestApp& app, int year, const TPartenza& p) {
    DepartureFile(app.context().nativePath(QString()), year).AggiungiPartenza(p);
}

// The year panel's indicators, as the calendar window holds them.
struct Indicators {
    // The panel owns the four indicators as their Qt parent, so they are deleted with the struct.
    // It must stay declared first, because the default initializers below run in declaration order
    // and pass &panel.
    QWidget panel;
    AnimatedPicture* gifAttesa = new AnimatedPicture(&panel);
    QLabel* imgAttesa = new QLabel(&panel);
    AnimatedPicture* gifPartenza = new AnimatedPicture(&panel);
    QLabel* imgPartenze = new QLabel(&panel);

    // "Waiting" and "departing" each need both the animation and the still image of their pair to
    // be visible. noneShown is the state before any check has run.
    bool waiting() const { return !gifAttesa->isHidden() && !imgAttesa->isHidden(); }
    bool departing() const { return !gifPartenza->isHidden() && !imgPartenze->isHidden(); }
    bool noneShown() const {
        return gifAttesa->isHidden() && imgAttesa->isHidden() && gifPartenza->isHidden() &&
               imgPartenze->isHidden();
    }
};

// Column 1 of the data rows, the empty ones included.
QStringList destinations(const ListingGrid& grid) {
    // Row 0 is the title row, so reading starts at 1. Padding rows give empty strings, which lets
    // tests see how many data rows the grid holds.
    QStringList list;
    for (int r = 1; r < grid.rowCount(); ++r)
        list << grid.cell(r, 1);
    return list;
}

QStringList listed(const ListingGrid& grid) {
    QStringList list = destinations(grid);
    // Dropping the empty strings leaves only the destinations actually listed, in grid order.
    list.removeAll(QString());
    return list;
}

// The window takes app.context(), so app must stay declared before window: members are built in
// declaration order, even though the constructor names only app.
template <class Window> struct Listing {
    TestApp app;
    Window window{app.context()};

    // The default today of 7 March 2024 is the date every listing scenario below is worked out
    // against.
    explicit Listing(QDate today = QDate(2024, 3, 7)) : app(today) {}
    ListingGrid& grid() { return window.grid(); }
    QLabel* label(const char* name) {
        // The template keyword is required because window's type depends on the Window parameter.
        return window.template findChild<QLabel*>(QLatin1String(name));
    }
    void open() {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    void click(const char* name) {
        QWidget* w = window.template findChild<QWidget*>(QLatin1String(name));
        // Naming the widget in the failure message shows which object name was not found.
        QVERIFY2(w, name);
        QTest::mouseClick(w, Qt::LeftButton);
    }
};

} // namespace

// QTest runs each private slot as one test. A slot with a matching _data slot runs once per row
// added there, reading the columns with QFETCH.
class TestDepartureListings : public QObject {
    Q_OBJECT
private slots:
    // Registers the resources once, before any test uses sounds or animations.
    void initTestCase() { res::init(); }

    // The imminence of one departure of 10 March 2024 (or of next year), seen by the alert
    // and by the imminent listing.
    void imminence_data() {
        // Worked numbers, departure 10 March with 5 days: the warning opens on 5 March (10 − 5)
        // and closes after the day itself. 4 March and 11 March fall outside. "007" reads as 7:
        // from 3 March, 3 + 7 reaches 10. The last row stores its record in the 2025 file while
        // today is in 2024, so its 999 days never count.
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("days");
        QTest::addColumn<bool>("imminent");
        const QDate march10(2024, 3, 10);
        QTest::newRow("day before the warning") << march10.addDays(-6) << 2024 << "10/03/2024"
                                                << "5" << false;
        QTest::newRow("first day of the warning") << march10.addDays(-5) << 2024 << "10/03/2024"
                                                  << "5" << true;
        QTest::newRow("the day itself") << march10 << 2024 << "10/03/2024"
                                        << "5" << true;
        QTest::newRow("day after") << march10.addDays(1) << 2024 << "10/03/2024"
                                   << "5" << false;
        QTest::newRow("no warning, on the day") << march10 << 2024 << "10/03/2024"
                                                << "0" << true;
        QTest::newRow("no warning, day before") << march10.addDays(-1) << 2024 << "10/03/2024"
                                                << "0" << false;
        QTest::newRow("leading zeros") << march10.addDays(-7) << 2024 << "10/03/2024"
                                       << "007" << true;
        QTest::newRow("next year's January in December")
            << QDate(2024, 12, 31) << 2025 << "02/01/2025"
            << "999" << false;
    }
    void imminence() {
        QFETCH(QDate, today);
        QFETCH(int, year);
        QFETCH(QString, date);
        QFETCH(QString, days);
        QFETCH(bool, imminent);

        // The alert and the listing each get a fresh TestApp, so sound counts and year files do
        // not carry over between the two halves.
        TestApp app(today);
        store(app, year, {{"Oslo", date, days}});
        Indicators ind;
        DepartureAlert alert(app.context(), ind.gifAttesa, ind.imgAttesa, ind.gifPartenza,
                             ind.imgPartenze);
        // check returns the number of imminent departures in today's year file: here 1 or 0.
        QCOMPARE(alert.check(), std::optional<int>(imminent ? 1 : 0));
        QCOMPARE(ind.departing(), imminent);
        QCOMPARE(ind.waiting(), !imminent);
        // The chime plays only when at least one departure is imminent.
        QCOMPARE(app.sound().played(), imminent ? QStringList{res::kChime} : QStringList{});

        // A second app with the same today and the same record, so the listing judges the same
        // case as the alert.
        Listing<TfrmPartenzeImm> l(today);
        store(l.app, year, {{"Oslo", date, days}});
        l.open();
        QCOMPARE(listed(l.grid()), imminent ? QStringList{"Oslo"} : QStringList{});
    }

    // TestApp's default today falls in 2024, as the expected file name shows.
    void alertCreatesAMissingYearFileAndWaits() {
        TestApp app;
        Indicators ind;
        DepartureAlert alert(app.context(), ind.gifAttesa, ind.imgAttesa, ind.gifPartenza,
                             ind.imgPartenze);
        // Constructing the alert shows nothing. The indicators only change once check runs.
        QVERIFY(ind.noneShown());
        QCOMPARE(alert.check(), std::optional<int>(0));
        QVERIFY(QFile::exists(app.path("2024.par")));
        // A missing year file is created empty rather than treated as an error, and the check
        // succeeds with 0.
        QCOMPARE(QFile(app.path("2024.par")).size(), 0);
        QVERIFY(ind.waiting());
        QVERIFY(!ind.departing());
        // Each animation is decoded when it is first shown.
        QVERIFY(ind.gifAttesa->frameCount() > 1);
        // The departing animation was never shown, so it holds no frames yet.
        QCOMPARE(ind.gifPartenza->frameCount(), 0);
        QCOMPARE(app.sound().count(), 0);
    }

    void alertPlaysOncePerCheck() {
        TestApp app;
        // On 7 March both records are imminent: Oslo is today with no warning, and Nizza is
        // tomorrow with 1 day.
        store(app, 2024, {{"Oslo", "07/03/2024", "0"}, {"Nizza", "08/03/2024", "1"}});
        Indicators ind;
        DepartureAlert alert(app.context(), ind.gifAttesa, ind.imgAttesa, ind.gifPartenza,
                             ind.imgPartenze);
        QCOMPARE(alert.check(), std::optional<int>(2));
        // One chime per check, not one per imminent departure: two departures still give a count
        // of 1.
        QCOMPARE(app.sound().count(), 1);
        QCOMPARE(alert.check(), std::optional<int>(2));
        // A second check plays again, so the sound is not remembered between checks.
        QCOMPARE(app.sound().count(), 2);
    }

    // An unreadable record ends the check: the indicators stay as they were, no sound, even
    // with an imminent departure counted before it.
    void alertFailureLeavesIndicatorsAsTheyWere() {
        TestApp app;
        Indicators ind;
        DepartureAlert alert(app.context(), ind.gifAttesa, ind.imgAttesa, ind.gifPartenza,
                             ind.imgPartenze);
        // Records are stored after the alert exists, so check reads the file at each call. The
        // empty days of warning on Nizza make the record unreadable after Oslo was already
        // counted.
        store(app, 2024, {{"Oslo", "07/03/2024", "0"}, {"Nizza", "08/03/2024", ""}});
        QCOMPARE(alert.check(), std::nullopt);
        QVERIFY(ind.noneShown());
        QCOMPARE(app.sound().count(), 0);

        // Second case: a successful first check shows "waiting", then a record with an impossible
        // date makes the next check fail.
        TestApp waiting;
        Indicators shown;
        DepartureAlert second(waiting.context(), shown.gifAttesa, shown.imgAttesa,
                              shown.gifPartenza, shown.imgPartenze);
        QCOMPARE(second.check(), std::optional<int>(0));
        store(waiting, 2024, {{"Oslo", "07/03/2024", "0"}, {"Nizza", "31/02/2024", "3"}});
        QCOMPARE(second.check(), std::nullopt);
        // Oslo is imminent in that file, yet the indicators keep the earlier "waiting" state
        // because the failed check changes nothing.
        QVERIFY(shown.waiting());
        QVERIFY(!shown.departing());
        QCOMPARE(waiting.sound().count(), 0);
    }

    // 12 records, 2 imminent: the title row, the 2 departures numbered 1 and 2, 10 empty rows.
    void imminentListingGrid() {
        Listing<TfrmPartenzeImm> l;
        QList<Row> rows;
        // Twelve April departures with 1 day of warning. None is imminent on 7 March.
        for (int i = 1; i <= 12; ++i)
            rows << Row{QStringLiteral("Meta %1").arg(i),
                        QStringLiteral("%1/04/2024").arg(i, 2, 10, QLatin1Char('0')), "1"};
        // Nizza on 9 March with 5 days is warned from 4 March. So both replacements are imminent
        // and are numbered in file order.
        rows[3] = {"Oslo", "07/03/2024", "0"};
        rows[8] = {"Nizza", "09/03/2024", "5"};
        store(l.app, 2024, rows);
        // A thirteenth record, stored through the other overload and also not imminent.
        TPartenza padded = departure("Meta", "01/05/2024", "1");
        store(l.app, 2024, padded);
        l.open();

        QCOMPARE(l.window.objectName(), QStringLiteral("TfrmPartenzeImm"));
        QCOMPARE(l.window.windowTitle(), QStringLiteral(" Partenze imminenti"));
        ListingGrid& g = l.grid();
        // One data row per record in the file, listed or not: 13 records give 1 title row + 13 =
        // 14 rows.
        QCOMPARE(g.rowCount(), 14);
        QCOMPARE(g.columnCount(), 10);
        // The row-number column has no title, and each title starts with a space.
        QCOMPARE(g.cells().at(0),
                 (QStringList{"", " Destinazione", " Scopo del viaggio", " Data partenza",
                              " Data rientro", " Viaggiatori", " Accompagnatori", " Trasporto",
                              " Spese", " Note"}));
        // Fields that departure() leaves unset come out as empty cells.
        QCOMPARE(g.cells().at(1),
                 (QStringList{"1", "Oslo", "Lavoro", "07/03/2024", "", "", "", "", "", ""}));
        QCOMPARE(g.cell(2, 0), QStringLiteral("2"));
        QCOMPARE(g.cell(2, 1), QStringLiteral("Nizza"));
        for (int r = 3; r < g.rowCount(); ++r)
            QCOMPARE(g.cells().at(r), QStringList(10));
        // The row-number column is 50 wide, the two date columns 100, and the text columns 300.
        const int widths[] = {50, 300, 300, 100, 100, 300, 300, 300, 300, 300};
        for (int c = 0; c < 10; ++c)
            QCOMPARE(g.columnWidth(c), widths[c]);
        // The title header is exactly one grid row high.
        QCOMPARE(g.horizontalHeader()->height(), ListingGrid::kRowHeight);
        QCOMPARE(g.rowHeight(0), ListingGrid::kRowHeight);
    }

    void fieldsAreListedTrimmedInTitleOrder() {
        Listing<TfrmPartenzeImm> l;
        // The destination carries leading spaces and a tab, which the listing must trim.
        TPartenza p = departure("  Oslo\t", "07/03/2024", "0");
        p.Scopo = " Fiera ";
        p.DataRientro = "09/03/2024";
        p.Viaggiatori = "Rossi, Bianchi";
        p.Accompagnatori = "Verdi";
        p.Trasporto = "Treno";
        // The expected grid text shows these bytes are read back as CP1252.
        p.Spese = "1.200 \x80"; // the euro sign in CP1252
        p.Note = "Passaporto ";
        store(l.app, 2024, p);
        l.open();
        // Cells follow the title order, not the field order of TPartenza, and every value is
        // trimmed ("Passaporto " becomes "Passaporto").
        QCOMPARE(l.grid().cells().at(1),
                 (QStringList{"1", "Oslo", "Fiera", "07/03/2024", "09/03/2024", "Rossi, Bianchi",
                              "Verdi", "Treno", QStringLiteral("1.200 €"), "Passaporto"}));
    }

    void firstOpeningOnAnEmptyYear() {
        Listing<TfrmPartenzeImm> l;
        // Opening creates the missing year file, just as the alert does.
        l.open();
        QVERIFY(QFile::exists(l.app.path("2024.par")));
        // With no records the grid still holds 11 rows, and even the title row stays blank.
        QCOMPARE(l.grid().rowCount(), 11);
        QCOMPARE(l.grid().cells().at(0), QStringList(10));
        QCOMPARE(listed(l.grid()), QStringList{});
    }

    // Today is 7 March 2024.
    void selections_data() {
        // Worked on 7 March. "Ieri" is past, even though its 9 days would cover today. "Presto",
        // on 9 March with 2 days, is warned from 7 March. "Tardi", on 20 March with 2 days, is
        // warned only from 18 March. "lblCSV" is the caption label of the today command, so
        // clicking the caption selects the same view as its image.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("imminent") << "imgAggiorna"
                                  << " Partenze imminenti" << QStringList{"Oggi", "Presto"};
        QTest::newRow("past") << "imgPassate"
                              << " Partenze passate" << QStringList{"Ieri"};
        QTest::newRow("today, by its caption") << "lblCSV"
                                               << " Partenze odierne" << QStringList{"Oggi"};
        QTest::newRow("all") << "imgTutte"
                             << " Tutte le partenze"
                             << QStringList{"Ieri", "Oggi", "Presto", "Tardi"};
    }
    void selections() {
        QFETCH(QString, command);
        QFETCH(QString, caption);
        QFETCH(QStringList, expected);
        Listing<TfrmPartenzeImm> l;
        store(l.app, 2024,
              {{"Ieri", "06/03/2024", "9"},
               {"Oggi", "07/03/2024", "0"},
               {"Presto", "09/03/2024", "2"},
               {"Tardi", "20/03/2024", "2"}});
        // The 2023 record never appears, not even under "all", because only today's year file is
        // read.
        store(l.app, 2023, {{"Vecchia", "01/01/2023", "0"}});
        l.open();
        l.click(command.toLatin1().constData());
        QCOMPARE(l.window.windowTitle(), caption);
        QCOMPARE(listed(l.grid()), expected);
        // The row count follows the four records of the 2024 file, whichever selection is shown.
        QCOMPARE(l.grid().rowCount(), 5);
        // The last listed row carries its own number: under "all", row 4 shows "4".
        QCOMPARE(l.grid().cell(expected.size(), 0), QString::number(expected.size()));
    }

    // A record whose days of warning is empty ends the imminent load after the rows before it;
    // "Tutte" does not look at the days and lists everything.
    void unreadableRecordStopsTheLoad() {
        Listing<TfrmPartenzeImm> l;
        // Rotto's empty days of warning stop the imminent load after Oslo. Nizza, imminent from 5
        // March, is never reached.
        store(l.app, 2024,
              {{"Oslo", "07/03/2024", "0"},
               {"Rotto", "08/03/2024", ""},
               {"Nizza", "08/03/2024", "3"}});
        l.open();
        // Three data rows remain, one per record, but only Oslo is filled.
        QCOMPARE(destinations(l.grid()), (QStringList{"Oslo", "", ""}));
        // The stopped load shows no message to the user.
        QVERIFY(l.app.messages().all().empty());
        l.click("imgTutte");
        QCOMPARE(listed(l.grid()), (QStringList{"Oslo", "Rotto", "Nizza"}));
    }

    // Ieri, with no warning, is past. Domani, added while the window is hidden, is warned from 7
    // March.
    void reopeningListsTheImminentAgain() {
        Listing<TfrmPartenzeImm> l;
        store(l.app, 2024, {{"Ieri", "06/03/2024", "0"}, {"Oggi", "07/03/2024", "0"}});
        l.open();
        l.click("imgPassate");
        QCOMPARE(listed(l.grid()), QStringList{"Ieri"});
        l.click("lblEsci");
        // The exit caption hides the window rather than keeping it shown.
        QVERIFY(!l.window.isVisible());
        store(l.app, 2024, {{"Domani", "08/03/2024", "1"}});
        l.open();
        // Showing the window again resets it to the imminent view and reloads the file, whichever
        // view was left open.
        QCOMPARE(l.window.windowTitle(), QStringLiteral(" Partenze imminenti"));
        QCOMPARE(listed(l.grid()), (QStringList{"Oggi", "Domani"}));
    }

    // Each entry names the widget to enter, the caption expected on its label, and the hint
    // expected in panInfo. Both images and labels trigger the hint.
    void hints() {
        Listing<TfrmPartenzeImm> l;
        store(l.app, 2024, {{"Oslo", "07/03/2024", "0"}});
        l.open();
        const struct {
            const char* over;
            const char* caption;
            const char* text;
        } commands[] = {
            {"imgAggiorna", "Imminenti", " Visualizza l'elenco delle partenze imminenti."},
            {"lblPassate", "Passate", " Visualizza l'elenco delle partenze passate."},
            {"imgCSV", "Odierne", " Visualizza l'elenco delle partenze odierne."},
            {"imgTutte", "Tutte", " Visualizza l'elenco di tutte le partenze in archivio."},
            {"imgWord", "Esporta in Word", " Esporta dati in un file di Microsoft Word."},
            {"lblExcel", "Esporta in Excel", " Esporta dati in un file di Microsoft Excel."},
            {"imgGuida", "Guida", " Visualizza la guida in linea."},
            {"imgEsci", "Esci", " Esce dalla schermata di lavoro corrente."},
        };
        QLabel* panInfo = l.label("panInfo");
        for (const auto& c : commands) {
            QWidget* w = l.window.findChild<QWidget*>(QLatin1String(c.over));
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(w, &enter);
            QCOMPARE(panInfo->text(), QString::fromUtf8(c.text));
            // Skipping the three-letter prefix maps "imgAggiorna" to "lblAggiorna", while
            // "lblPassate" maps to itself. Either way the caption label is checked.
            const QString name = QLatin1String("lbl") + QLatin1String(c.over + 3);
            QLabel* caption = l.label(name.toLatin1().constData());
            QCOMPARE(caption->text(), QString::fromUtf8(c.caption));
            // The hovered caption turns red and underlined.
            QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(255, 0, 0));
            QVERIFY(caption->font().underline());
        }
        // Over the grid, its titles and row numbers included: the current cell's text, every
        // caption black again.
        ListingGrid& g = l.grid();
        // A current index is set before the moves, so the panel has a cell to report.
        g.setCurrentIndex(g.model()->index(0, 0));
        const std::pair<QWidget*, QPoint> overGrid[] = {
            {g.viewport(), QPoint(40, 40)},
            {g.horizontalHeader()->viewport(), QPoint(150, 12)},
            {g.verticalHeader()->viewport(), QPoint(20, 30)}};
        // Before each move, lblEsci is entered so that it turns red. Moving over the grid part
        // must then set the hint and turn that caption black again.
        for (const auto& [part, at] : overGrid) {
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(l.label("lblEsci"), &enter);
            QTest::mouseMove(part, at);
            QCOMPARE(panInfo->text(), QStringLiteral(" Oslo"));
            QCOMPARE(l.label("lblEsci")->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        }
        // Over the commands' background: empty.
        QTest::mouseMove(l.window.findChild<QWidget*>("grpControlli"), QPoint(3, 3));
        QCOMPARE(panInfo->text(), QString());
    }

    void windowOpensAtItsSizeAndGrowsItsGrid() {
        Listing<TfrmPartenzeImm> l;
        l.open();
        // The window opens at 783 by 505 and can be maximized.
        QCOMPARE(l.window.size(), QSize(783, 505));
        QVERIFY(l.window.windowFlags() & Qt::WindowMaximizeButtonHint);
        const QSize grid = l.grid().size();
        l.window.resize(1200, 800);
        // A short wait lets the resize reach the layout before the grid is measured.
        QTest::qWait(20);
        // The grid absorbs the whole growth: 417 pixels wider and 295 taller.
        QCOMPARE(l.grid().width() - grid.width(), 1200 - 783);
        QCOMPARE(l.grid().height() - grid.height(), 800 - 505);
    }

    void painting() {
        Listing<TfrmPartenzeImm> l;
        store(l.app, 2024, {{"Oslo", "07/03/2024", "0"}, {"Nizza", "08/03/2024", "1"}});
        l.open();
        ListingGrid& g = l.grid();
        // With no selection and no current cell, the sampled pixels show the plain row
        // backgrounds, not a highlight.
        g.clearSelection();
        g.setCurrentIndex(QModelIndex());
        const QImage cells = g.viewport()->grab().toImage();
        // Far from the text: row 1 (odd) and row 2 (even).
        QCOMPARE(QColor(cells.pixel(280, 12)), QColor(223, 235, 255));
        QCOMPARE(QColor(cells.pixel(280, 36)), QColor(249, 255, 225));
        const QImage header = g.horizontalHeader()->grab().toImage();
        // The titles and the row numbers share one background colour.
        QCOMPARE(QColor(header.pixel(250, 12)), QColor(166, 202, 240));
        const QImage numbers = g.verticalHeader()->grab().toImage();
        QCOMPARE(QColor(numbers.pixel(40, 12)), QColor(166, 202, 240));
    }

    void helpTopic() {
        Listing<TfrmPartenzeImm> l;
        // The help form is registered with the context's windows so the listing can show it.
        // modal() records each window shown, in order.
        auto& help = l.app.context().windows().add(std::make_unique<TfrmHelpForm>(l.app.context()));
        l.open();
        l.click("lblGuida");
        QCOMPARE(l.app.modal().shown(), QStringList{"TfrmHelpForm"});
        QCOMPARE(help.title(), QStringLiteral("Visualizzazione elenco partenze"));
        // helpText separates paragraphs with a blank CRLF line, which gives five paragraphs.
        const QStringList paragraphs =
            DepartureListing::helpText().split(QStringLiteral("\r\n\r\n"));
        QCOMPARE(paragraphs.size(), 5);
        QVERIFY(paragraphs[1].contains(QStringLiteral("partenze non proprio prossime")));
        QVERIFY(paragraphs[2].contains(QStringLiteral("le partenze relative ad un unico giorno")));
        QCOMPARE(paragraphs[4].left(13), QStringLiteral("E' possibile "));
        // F1 shows the same topic.
        l.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&l.window));
        QTest::keyClick(&l.window, Qt::Key_F1);
        QCOMPARE(l.app.modal().shown(), (QStringList{"TfrmHelpForm", "TfrmHelpForm"}));
        // The topic text separates paragraphs with \n\n, unlike the \r\n\r\n of helpText.
        QVERIFY(help.topic().startsWith(QStringLiteral(
            "Per visualizzare l'elenco delle partenze imminenti è sufficiente fare clic sulla "
            "relativa "
            "scritta presente nella schermata del calendario viaggi.\n\nSi osservi")));
    }

    // Only the month and year of the chosen date matter; the day is ignored.
    void month_data() {
        QTest::addColumn<QDate>("chosen");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("March 2024") << QDate(2024, 3, 5) << " Partenze di marzo 2024"
                                    << QStringList{"Maiuscola", "Minuscola"};
        QTest::newRow("December 2024")
            << QDate(2024, 12, 31) << " Partenze di dicembre 2024" << QStringList{};
    }
    // The month and year fields decide, whatever the departure date says.
    void month() {
        QFETCH(QDate, chosen);
        QFETCH(QString, caption);
        QFETCH(QStringList, expected);
        Listing<TfrmPartenzeMese> l;
        // "Marzo " with a trailing space and "marzo" both match March, so the comparison ignores
        // case and surrounding spaces. "Minuscola" is dated April yet listed on its month field
        // alone.
        TPartenza upper = departure("Maiuscola", "05/03/2024", "1");
        upper.Mese = "Marzo ";
        TPartenza lower = departure("Minuscola", "20/04/2024", "1");
        lower.Mese = "marzo";
        // These two are excluded: one has no month field, and the other has a year field that
        // disagrees with the 2024 file holding it.
        TPartenza noMonth = departure("Senza mese", "06/03/2024", "1");
        noMonth.Mese.clear();
        TPartenza otherYear = departure("Altro anno", "06/03/2024", "1");
        otherYear.Anno = "2023";
        // Stored in this order, so the listing keeps file order while skipping the rejected
        // records.
        for (const TPartenza& p : {upper, noMonth, lower, otherYear})
            store(l.app, 2024, p);
        l.window.setDate(chosen);
        l.open();
        QCOMPARE(l.window.objectName(), QStringLiteral("TfrmPartenzeMese"));
        QCOMPARE(l.window.windowTitle(), caption);
        QCOMPARE(listed(l.grid()), expected);
        // The title row plus one row per stored record: 1 + 4 = 5.
        QCOMPARE(l.grid().rowCount(), 5);
    }

    void monthWindowCommandsReadTodaysYear() {
        Listing<TfrmPartenzeMese> l;
        store(l.app, 2023, {{"Vecchia", "05/03/2023", "1"}});
        store(l.app, 2024, {{"Nuova", "05/03/2024", "1"}});
        // The month window reads the year of its chosen date, here 2023.
        l.window.setDate(QDate(2023, 3, 5));
        l.open();
        QCOMPARE(listed(l.grid()), QStringList{"Vecchia"});
        l.click("imgTutte");
        QCOMPARE(l.window.windowTitle(), QStringLiteral(" Tutte le partenze"));
        // "Tutte" switches to today's year, 2024, so "Vecchia" disappears.
        QCOMPARE(listed(l.grid()), QStringList{"Nuova"});
    }

    void day() {
        Listing<TfrmPartenzeRandom> l;
        // Seconda has no warning but is still listed: the day view looks only at the date.
        store(l.app, 2024,
              {{"Prima", "05/03/2024", "1"},
               {"Altro giorno", "06/03/2024", "1"},
               {"Seconda", "05/03/2024", "0"}});
        l.window.setDate(QDate(2024, 3, 5));
        l.open();
        QCOMPARE(l.window.objectName(), QStringLiteral("TfrmPartenzeRandom"));
        // The day is written with two digits and the month name in lower case.
        QCOMPARE(l.window.windowTitle(), QStringLiteral(" Partenze del 05 marzo 2024"));
        // The third data row belongs to the record of another day and stays empty.
        QCOMPARE(destinations(l.grid()), (QStringList{"Prima", "Seconda", ""}));
        QCOMPARE(l.grid().cell(2, 0), QStringLiteral("2"));
    }

    void dayOfAYearWithoutFile() {
        Listing<TfrmPartenzeRandom> l;
        // A year far from any stored file.
        l.window.setDate(QDate(2031, 7, 14));
        l.open();
        QCOMPARE(l.window.windowTitle(), QStringLiteral(" Partenze del 14 luglio 2031"));
        // Opening the day view creates the missing year file.
        QVERIFY(QFile::exists(l.app.path("2031.par")));
        QCOMPARE(listed(l.grid()), QStringList{});
    }

    // A load that finds nothing must not leave the previous day's rows on screen.
    void reloadShowsNoRowsOfThePreviousLoad_data() {
        // The first load fills rows for 5 March 2024. The second load targets a year with no file,
        // with a folder in place of its file, or with an empty file.
        QTest::addColumn<QDate>("second");
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("year without file") << QDate(2031, 7, 14) << false;
        QTest::newRow("unreadable year file") << QDate(2025, 7, 14) << true;
        QTest::newRow("empty year file") << QDate(2026, 7, 14) << false;
    }
    void reloadShowsNoRowsOfThePreviousLoad() {
        QFETCH(QDate, second);
        QFETCH(bool, unreadable);
        Listing<TfrmPartenzeRandom> l;
        store(l.app, 2024, {{"Prima", "05/03/2024", "1"}, {"Seconda", "05/03/2024", "0"}});
        // Appends nothing to the 2026 file, for the "empty year file" case.
        store(l.app, 2026, QList<Row>{});
        if (unreadable) // a folder where the year file should be: every open of it fails
            QVERIFY(QDir().mkpath(l.app.path(QString::number(second.year()) + ".par")));
        l.window.setDate(QDate(2024, 3, 5));
        l.open();
        QCOMPARE(listed(l.grid()), (QStringList{"Prima", "Seconda"}));
        // Hiding before the second open makes show() reload for the new date.
        l.window.hide();
        l.window.setDate(second);
        l.open();
        QCOMPARE(listed(l.grid()), QStringList{});
        // The row-number column is cleared too, not just the destinations.
        QCOMPARE(l.grid().cell(1, 0), QString());
    }

    void excelSheetIsNamedAfterTheCaption_data() {
        QTest::addColumn<bool>("monthWindow");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("rows");
        // "all" reaches the caption through a click on the imminent window. "month" uses the month
        // window's own caption, with no click. The sheet name is the caption without its leading
        // space.
        QTest::newRow("all") << false << "imgTutte"
                             << "Tutte le partenze" << 4;
        QTest::newRow("month") << true << ""
                               << "Partenze di marzo 2024" << 4;
    }
    void excelSheetIsNamedAfterTheCaption() {
        QFETCH(bool, monthWindow);
        QFETCH(QString, command);
        QFETCH(QString, sheet);
        QFETCH(int, rows);
        TestApp app;
        // Three records give a title row plus three rows in the sheet.
        store(app, 2024,
              {{"Oslo", "05/03/2024", "1"},
               {"Nizza", "06/04/2024", "1"},
               {"Lione", "07/03/2024", "0"}});
        // Held through the DepartureListing base, so both windows go through the same export path.
        std::unique_ptr<DepartureListing> w;
        if (monthWindow) {
            auto m = std::make_unique<TfrmPartenzeMese>(app.context());
            m->setDate(QDate(2024, 3, 5));
            w = std::move(m);
        } else {
            w = std::make_unique<TfrmPartenzeImm>(app.context());
        }
        w->show();
        if (!command.isEmpty())
            QTest::mouseClick(w->findChild<QWidget*>(command), Qt::LeftButton);
        // The export ends with exactly one shell call, whose target is the saved workbook. The
        // Python reader then inspects that file.
        QTest::mouseClick(w->findChild<QWidget*>("imgExcel"), Qt::LeftButton);
        QCOMPARE(app.messages().texts(), QStringList{});
        QCOMPARE(app.shell().calls().size(), size_t(1));
        const QString path = app.shell().calls().back().target;
        const QJsonObject book = readWith(QStringLiteral("read_xlsx.py"), path);
        QCOMPARE(book[u"sheets"].toArray().at(0).toString(), sheet);
        const QJsonArray values = book[u"values"].toArray();
        QCOMPARE(values.size(), rows);
        // Titles in the sheet have no leading space, unlike the grid and the Word table.
        QCOMPARE(values.at(0).toArray().at(1).toString(), QStringLiteral("Destinazione"));
        QCOMPARE(values.at(1).toArray().at(1).toString(), QStringLiteral("Oslo"));
        // The titles are bold, the row-number column is not.
        QCOMPARE(book[u"bold"].toArray().toVariantList(),
                 (QVariantList{"B1", "C1", "D1", "E1", "F1", "G1", "H1", "I1", "J1"}));
        // The workbook is written outside the test app's folder handling, so it is deleted here.
        QFile::remove(path);
    }

    void wordTableCarriesEveryRow() {
        Listing<TfrmPartenzeImm> l;
        // On 7 March only Oslo is imminent. Nizza is warned from 5 April and Lione is due in May.
        store(l.app, 2024,
              {{"Oslo", "07/03/2024", "0"},
               {"Nizza", "06/04/2024", "1"},
               {"Lione", "07/05/2024", "0"}});
        l.open();
        // The caption label starts the Word export just as the image would.
        l.click("lblWord");
        QCOMPARE(l.app.messages().texts(), QStringList{});
        QCOMPARE(l.app.shell().calls().size(), size_t(1));
        const QString path = l.app.shell().calls().back().target;
        // The shell opens a .dotx file.
        QVERIFY(path.endsWith(QStringLiteral(".dotx")));
        const QJsonObject doc = readWith(QStringLiteral("read_docx.py"), path);
        QVERIFY2(!doc.isEmpty(), "unreadable document");
        // Only Oslo is imminent: the title row, its row and two empty rows.
        const QJsonObject table = doc[u"tables"].toArray().at(0).toObject();
        // The table mirrors the grid: 1 title row plus one row per record, giving 4.
        QCOMPARE(table[u"rows"].toInt(), 4);
        QCOMPARE(table[u"columns"].toInt(), 10);
        const QJsonArray cells = table[u"cells"].toArray();
        // Titles keep their leading space in the Word table.
        QCOMPARE(cells.at(0).toArray().at(2).toString(), QStringLiteral(" Scopo del viaggio"));
        QCOMPARE(cells.at(1).toArray().at(1).toString(), QStringLiteral("Oslo"));
        QCOMPARE(cells.at(3).toArray().at(1).toString(), QString());
        QFile::remove(path);
    }
};

// QTEST_MAIN builds the application and runs every test slot. The moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestDepartureListings)
#include "test_departure_listings.moc"
