// The departures as iCalendar: what the writer puts in the file, read back with
// python3-icalendar, and the command as the listings and the calendar's year panel run it.
#include "ArchiveBytes.h"
#include "ArchiveWindowFixture.h"
#include "DocumentReaders.h"
#include "TestDoubles.h"
#include "calendar/DepartureFile.h"
#include "calendar/DepartureListing.h"
#include "calendar/ICalendarExport.h"
#include "calendar/TfrmCalendario.h"
#include "media/Resources.h"
#include "office/TfrmImminenti.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTest>
#include <cerrno>

namespace {

// Fixed write stamp. The days test reads DTSTAMP back in UTC, where the reader gives the zone as
// "+00:00" rather than "Z".
const QDateTime kStamp(QDate(2024, 3, 7), QTime(10, 30, 15));
// Seconds in a day. The reader returns alarm triggers in seconds, so a warning of 5 days is
// expected as -5 * 86400 = -432000.
constexpr double kDay = 86400;

// Builds a departure from dd/mm/yyyy text. Avviso holds the days of warning (default "3"), and an
// empty back means no return date.
TPartenza departure(const std::string& destination, const std::string& date,
                    const std::string& days = "3", const std::string& back = "") {
    TPartenza p;
    p.Destinazione = destination;
    p.DataPartenza = date;
    p.DataRientro = back;
    p.Avviso = days;
    // Giorno and Anno are cut out only for a ten-character date, so "29/02/2024" gives "29" and
    // "2024". "1/3/2024" leaves both empty, and the writer must still parse DataPartenza on its
    // own.
    if (date.size() == 10) {
        p.Giorno = date.substr(0, 2);
        p.Anno = date.substr(6, 4);
    }
    return p;
}

// Summaries of the events in the order readIcs reports them, so comparisons check order as well as
// content.
QStringList summaries(const QJsonObject& read) {
    QStringList list;
    for (const auto& e : read.value(QLatin1String("events")).toArray())
        list << e.toObject().value(QLatin1String("summary")).toString();
    return list;
}

// UIDs of the events in file order. They are compared between exports to show that identities stay
// stable.
QStringList eventUids(const QJsonObject& read) {
    QStringList list;
    for (const auto& e : read.value(QLatin1String("events")).toArray())
        list << e.toObject().value(QLatin1String("uid")).toString();
    return list;
}

// The calendar written to a file of its own and read back.
struct Written {
    // Declared first, so the temporary folder exists before the constructor body writes into it
    // and is removed with the object.
    QTemporaryDir dir;
    ical::Calendar calendar;
    QJsonObject read;

    // Writes the exact bytes produced by ical::write to a real .ics file and parses that file, so
    // the checks see what a calendar would read.
    explicit Written(const std::vector<TPartenza>& departures, const QDateTime& stamp = kStamp)
        : calendar(ical::write(departures, stamp)) {
        const QString path = dir.filePath(QStringLiteral("p.ics"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(calendar.bytes);
        f.close();
        // The JSON from readIcs gives "VERSION" and "events". Each event holds summary, uid,
        // description, stamp, start and end as {date, allDay}, and alarms.
        read = readIcs(path);
    }
    QJsonArray events() const { return read.value(QLatin1String("events")).toArray(); }
    // Index i counts events in file order, which is the order of the departures that were written.
    QJsonObject event(int i) const { return events().at(i).toObject(); }
    QStringList uids() const { return eventUids(read); }
};

// Appends each departure, in the given order, to the year's file in the app's data folder.
// Listings show records in this stored order: "all" lists Bari, Nizza, Roma, Oslo as stored, not
// sorted by date.
void store(TestApp& app, int year, const std::vector<TPartenza>& departures) {
    DepartureFile file(app.context().nativePath(QString()), year);
    for (const TPartenza& p : departures)
        file.AggiungiPartenza(p);
}

// Expected final question. The skipped note, when given, sits between blank CR LF pairs, and the
// open question always closes the text.
QString savedQuestion(const QString& path, const QString& skipped = QString()) {
    return QStringLiteral("Il file \"%1\" è stato salvato.").arg(path) +
           (skipped.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + skipped) +
           QStringLiteral("\r\n\r\nAprirlo con il calendario del sistema?");
}

// Text shown when no departure can be exported. The year panel and the listing command show the
// same text.
const QString kNothing = QStringLiteral("Attenzione: non ci sono partenze da esportare.\r\n\r\n"
                                        "Nessun file iCalendar è stato creato.");

// A departure listing of the run, opened as the calendar opens it.
struct Listing {
    // The app is declared before the window, so it is built before the window takes its context.
    TestApp app;
    TfrmPartenzeImm window{app.context()};

    void open() {
        window.show();
        // QVERIFY inside a void helper only returns from the helper. Callers go on once the window
        // is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    void click(const char* name) { QTest::mouseClick(control(window, name), Qt::LeftButton); }
    // Runs the export to path and answers the question.
    void exportTo(const QString& path, bool open = false) {
        // Both doubles are primed before the click: the dialog returns path, and the open question
        // is answered yes only when open is true.
        app.fileDialogs().choose(path);
        app.messages().answer(open);
        click("imgICalendar");
    }
};

// Every year file fails to open: an archive that cannot be read.
class UnreadableFileSystem : public FileSystem {
public:
    // Every open through this file system fails with EACCES, so any attempt to read a year file
    // fails as well.
    int open(const char*, int, mode_t) override {
        errno = EACCES;
        return -1;
    }
};

} // namespace

// QtTest runs the private slots one after another. initTestCase runs first, once.
class TestICalendarExport : public QObject {
    Q_OBJECT
private slots:
    // Loads the application resources once. The command's image pixmap checked later depends on
    // it.
    void initTestCase() { res::init(); }

    // All-day events: from the departure to the day after the return.
    void days_data() {
        // Events are all-day and the end is exclusive, the day after the last day. Departure
        // 28/02/2024 returning 01/03/2024 gives start 2024-02-28 and end 2024-03-02.
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("29 February, no return") << "29/02/2024"
                                                << ""
                                                << "2024-02-29"
                                                << "2024-03-01";
        // Crosses the leap day, so the end is worked out by calendar arithmetic rather than by
        // adding to the day number.
        QTest::newRow("back on 1 March of a leap year") << "28/02/2024"
                                                        << "01/03/2024"
                                                        << "2024-02-28"
                                                        << "2024-03-02";
        QTest::newRow("31 December, back in January") << "31/12/2024"
                                                      << "02/01/2025"
                                                      << "2024-12-31"
                                                      << "2025-01-03";
        QTest::newRow("31 December, no return") << "31/12/2024"
                                                << ""
                                                << "2024-12-31"
                                                << "2025-01-01";
        QTest::newRow("back the same day") << "10/03/2024"
                                           << "10/03/2024"
                                           << "2024-03-10"
                                           << "2024-03-11";
        // A return before the departure is ignored, and the event then covers only the departure
        // day, as with no return.
        QTest::newRow("return before the departure") << "10/03/2024"
                                                     << "01/03/2024"
                                                     << "2024-03-10"
                                                     << "2024-03-11";
        // 31/02 is not a real date, so the return is ignored the same way.
        QTest::newRow("return that is no date") << "10/03/2024"
                                                << "31/02/2024"
                                                << "2024-03-10"
                                                << "2024-03-11";
        // Here the end equals the return, 3000-12-31, not the day after. invalidDatesAreSkipped
        // shows that a departure on 31/12/3000 itself is skipped.
        QTest::newRow("back on the last day libical writes") << "30/12/3000"
                                                             << "31/12/3000"
                                                             << "3000-12-30"
                                                             << "3000-12-31";
        // Days and months written with one digit are accepted, even though departure() leaves
        // Giorno and Anno empty for this shorter text.
        QTest::newRow("one-digit day and month") << "1/3/2024"
                                                 << ""
                                                 << "2024-03-01"
                                                 << "2024-03-02";
    }
    void days() {
        QFETCH(QString, date);
        QFETCH(QString, back);
        QFETCH(QString, start);
        QFETCH(QString, end);
        const Written w({departure("Oslo", date.toStdString(), "3", back.toStdString())});
        // written counts the departures that became events; skipped ones are not counted here.
        QCOMPARE(w.calendar.written, 1);
        QCOMPARE(w.read.value("VERSION").toString(), QStringLiteral("2.0"));
        const QJsonObject e = w.event(0);
        QCOMPARE(e["start"].toObject()["date"].toString(), start);
        QCOMPARE(e["end"].toObject()["date"].toString(), end);
        QVERIFY(e["start"].toObject()["allDay"].toBool());
        QVERIFY(e["end"].toObject()["allDay"].toBool());
        // The stamp is the value passed to ical::write, converted to UTC, not the time of the run.
        QCOMPARE(e["stamp"].toString(), kStamp.toUTC()
                                            .toString(Qt::ISODate)
                                            .replace(QLatin1String("Z"), QLatin1String("+00:00")));
    }

    // One display alarm Avviso days before the start; none without days of warning.
    void alarm_data() {
        QTest::addColumn<QString>("days");
        // A row with before = -1 expects the event to carry no alarm at all.
        QTest::addColumn<int>("before"); // -1: no alarm
        QTest::newRow("five days") << "5" << 5;
        // Leading zeros still read as the number: "007" means 7 days.
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("three digits") << "999" << 999;
        QTest::newRow("zero") << "0" << -1;
        QTest::newRow("empty") << "" << -1;
        // Text that does not start with a number gives no alarm, as zero and empty do.
        QTest::newRow("not a number") << "x1" << -1;
    }
    void alarm() {
        QFETCH(QString, days);
        QFETCH(int, before);
        const Written w({departure("Oslo", "10/03/2024", days.toStdString())});
        const QJsonArray alarms = w.event(0)["alarms"].toArray();
        if (before < 0) {
            QVERIFY(alarms.isEmpty());
            return;
        }
        QCOMPARE(alarms.size(), 1);
        const QJsonObject a = alarms.at(0).toObject();
        QCOMPARE(a["action"].toString(), QStringLiteral("DISPLAY"));
        // The trigger is negative and counted from the start. For "5" that is -432000 seconds.
        QCOMPARE(a["trigger"].toDouble(), -before * kDay);
        QCOMPARE(a["related"].toString(), QStringLiteral("START"));
        QCOMPARE(a["description"].toString(), QStringLiteral("Partenza: Oslo"));
    }

    // Windows-1252 text goes out as UTF-8, escaped and folded as the RFC says, and comes back
    // unchanged; empty fields leave no line.
    void text() {
        // As stored: Windows-1252 bytes.
        TPartenza p = departure(" Citt\xE0 del Messico; Per\xF9, Cile\\Bolivia ", "10/03/2024");
        // 120 two-byte UTF-8 characters make 240 octets on one content line, so folding has to
        // happen and has to fall between characters.
        p.Scopo = std::string(120, '\xE8'); // "è", long enough to be folded
        p.Viaggiatori = "Rossi, Bianchi";
        p.Trasporto = "Aereo";
        p.Spese = "1.200 \x80"; // the euro sign
        // The tab comes back as a space in the description.
        p.Note = "Passaporto\tvalido";
        p.File1 = "/home/utente/Biglietti/volo.pdf";
        // File2 is left empty, so the description below has no "File allegato 2" line.
        p.File3 = "/home/utente/H\xF4tel.pdf";
        const Written w({p});
        const QJsonObject e = w.event(0);
        // Spaces at the start and end of the destination are trimmed, and the text round-trips
        // through Windows-1252 to UTF-8.
        QCOMPARE(e["summary"].toString(), QStringLiteral("Città del Messico; Perù, Cile\\Bolivia"));
        // Description lines come in a fixed order, one field per line labelled in Italian. Empty
        // fields such as File2 produce no line.
        QCOMPARE(e["description"].toString(),
                 QStringLiteral("Scopo del viaggio: ") + QString(120, u'è') +
                     QStringLiteral("\nViaggiatori: Rossi, Bianchi\nTrasporto: Aereo\n"
                                    "Spese: 1.200 €\nNote: Passaporto valido\n"
                                    "File allegato 1: /home/utente/Biglietti/volo.pdf\n"
                                    "File allegato 3: /home/utente/Hôtel.pdf"));

        // Lines of at most 75 octets ending in CR LF, each of them whole UTF-8.
        const QByteArray bytes = w.calendar.bytes;
        QVERIFY(bytes.endsWith("\r\n"));
        // In the raw bytes, semicolon, comma and backslash are escaped with a backslash. The
        // parser removes the escapes again, as the summary check above shows.
        QVERIFY(bytes.contains("SUMMARY:Città del Messico\\; Perù\\, Cile\\\\Bolivia\r\n"));
        // chopped(1) drops the final LF so that split leaves no empty trailing piece. Each
        // remaining line must then end in CR.
        for (const QByteArray& line : bytes.chopped(1).split('\n')) {
            QVERIFY2(line.endsWith('\r'), line.constData());
            // The CR is not counted, so the content plus any leading fold space must fit in 75
            // octets.
            QVERIFY2(line.size() - 1 <= 75, line.constData());
            // A fresh stateless decoder for each line flags any multibyte character that a fold
            // split across two lines.
            QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            (void)QString(strict(line));
            QVERIFY2(!strict.hasError(), line.constData());
        }
    }

    // The UID follows the departure, not its place in the file nor the export: the same
    // departure keeps it; different departures, identical ones included, differ.
    void uidFollowsTheDeparture() {
        TPartenza oslo = departure("Oslo", "10/03/2024", "3");
        TPartenza nice = departure("Nizza", "10/03/2024", "3");
        TPartenza osloOthers = oslo;
        osloOthers.Viaggiatori = "Verdi";
        // oslo appears twice, at index 0 and index 3. Four distinct UIDs show that identical
        // departures still get different identities.
        const Written first({oslo, nice, osloOthers, oslo});
        const QStringList all = first.uids();
        QCOMPARE(all.size(), 4);
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 4);
        // Every UID ends with the same fixed domain suffix.
        for (const QString& uid : all)
            QVERIFY2(uid.endsWith(QLatin1String("@tramonda")), qPrintable(uid));

        // Again later, after the first record was deleted and the notes and warning of
        // another were changed.
        nice.Note = "Cambiato";
        nice.Avviso = "10";
        // The stamp is 30 days later, the first record is gone, and nice has new Note and Avviso
        // values. None of these may change a UID.
        const Written again({nice, osloOthers, oslo}, kStamp.addDays(30));
        // The expected list is all[1], all[2], all[0]. The single oslo takes the UID of the first
        // oslo, not the fourth, and osloOthers keeps its own, so Viaggiatori counts toward
        // identity while Note and Avviso do not.
        QCOMPARE(again.uids(), all.mid(1, 2) << all.at(0));
        // ical::uidOf gives the same UID for nice on its own, outside any export.
        QCOMPARE(QString::fromStdString(ical::uidOf(nice)), all.at(1));
    }

    // A departure whose date is not a date is left out and counted.
    void invalidDatesAreSkipped() {
        // 31/04 does not exist, "" is empty, and 31/12/3000 lies past the last writable end date.
        // Only Nizza remains.
        const Written w({departure("Oslo", "31/04/2024"), departure("Nizza", "10/03/2024"),
                         departure("Roma", ""), departure("Bari", "31/12/3000")});
        QCOMPARE(w.calendar.written, 1);
        QCOMPARE(w.calendar.skipped, 3);
        QCOMPARE(summaries(w.read), QStringList{"Nizza"});

        const ical::Calendar none = ical::write(std::vector{departure("Oslo", "xx")}, kStamp);
        QCOMPARE(none.written, 0);
        QCOMPARE(none.skipped, 1);
        // With every departure skipped, no bytes are produced at all, not even an empty calendar.
        QVERIFY(none.bytes.isEmpty());
    }

    // What the grid lists is what goes to the calendar, in the same order; the file is
    // proposed in the home folder, and a second export gives the same events.
    void listingExport_data() {
        QTest::addColumn<QByteArray>("selection");
        QTest::addColumn<QStringList>("listed");
        // No selection keeps the listing as it opens. Nizza comes before Oslo in storage order
        // even though Oslo departs earlier.
        QTest::newRow("imminent, at opening") << QByteArray() << QStringList{"Nizza", "Oslo"};
        QTest::newRow("past") << QByteArray("imgPassate") << QStringList{"Bari"};
        // All four departures are listed, in the order stored.
        QTest::newRow("all") << QByteArray("imgTutte")
                             << QStringList{"Bari", "Nizza", "Roma", "Oslo"};
    }
    void listingExport() {
        QFETCH(QByteArray, selection);
        QFETCH(QStringList, listed);
        Listing l;
        store(l.app, 2024,
              {departure("Bari", "01/02/2024", "0"), departure("Nizza", "09/03/2024", "5"),
               departure("Roma", "10/06/2024", "1"), departure("Oslo", "07/03/2024", "0")});
        l.open();
        // Clicking the filter image reloads the grid before the export, so the export follows what
        // is listed now.
        if (!selection.isEmpty())
            l.click(selection.constData());

        const QString path = l.app.documentFolder() + QStringLiteral("/Partenze.ics");
        l.exportTo(path);
        // The suggested file is "Partenze <year>.ics" in the home folder, whatever path is finally
        // chosen.
        QCOMPARE(l.app.fileDialogs().suggestions(),
                 std::vector<QString>{QDir::homePath() + QStringLiteral("/Partenze 2024.ics")});
        // One message box only: the saved question. It was answered no, so the shell is never
        // asked to open the file.
        QCOMPARE(l.app.messages().all().size(), size_t(1));
        QCOMPARE(l.app.messages().all().back().title, QStringLiteral("Esporta in iCalendar"));
        QCOMPARE(l.app.messages().last(), savedQuestion(path));
        QVERIFY(l.app.shell().calls().empty());
        const QJsonObject read = readIcs(path);
        QCOMPARE(summaries(read), listed);

        const QString second = l.app.documentFolder() + QStringLiteral("/Ancora.ics");
        // A second export of the same listing to another file must give the same UIDs in the same
        // order.
        l.exportTo(second);
        QCOMPARE(eventUids(readIcs(second)), eventUids(read));
    }

    // Yes opens the file with the desktop's calendar; when nothing opens it the user learns
    // where it is. No leaves it saved.
    void offeredToOpen_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("told");
        QTest::newRow("opened") << true << true << QString();
        // The %1 in told is filled in with the saved path when compared.
        QTest::newRow("nothing opens it")
            << true << false
            << QStringLiteral("Impossibile aprire il file con un calendario.\r\nIl file si trova "
                              "in \"%1\".");
        // The answer no means the shell is never called, whatever it would return.
        QTest::newRow("not opened") << false << true << QString();
    }
    void offeredToOpen() {
        QFETCH(bool, yes);
        QFETCH(bool, opens);
        QFETCH(QString, told);
        Listing l;
        store(l.app, 2024, {departure("Oslo", "07/03/2024", "0")});
        l.open();
        // Sets whether the shell double reports that the file could be opened.
        l.app.shell().setResult(opens);
        const QString path = l.app.documentFolder() + QStringLiteral("/Partenze 2024.ics");
        l.exportTo(path, yes);
        QVERIFY(QFile::exists(path));
        // Answering yes makes exactly one shell call, aimed at the saved file.
        QCOMPARE(int(l.app.shell().calls().size()), yes ? 1 : 0);
        if (yes)
            QCOMPARE(l.app.shell().calls().front().target, path);
        // A failed open adds a second message, telling the user where the file is.
        QCOMPARE(l.app.messages().all().size(), size_t(told.isEmpty() ? 1 : 2));
        if (!told.isEmpty())
            QCOMPARE(l.app.messages().last(), told.arg(path));
    }

    // Nothing listed, or nothing with a valid date: the user is told and no file is made;
    // skipped departures are counted in the question.
    void nothingToExport() {
        Listing l;
        l.open();
        // With an empty archive the warning comes before any file dialog. The empty list of
        // suggestions proves that no dialog was shown.
        l.click("imgICalendar");
        QCOMPARE(l.app.messages().texts(), QStringList{kNothing});
        QVERIFY(l.app.fileDialogs().suggestions().empty());

        // Both dates are impossible. imgTutte reloads the grid with them, and clearing the
        // messages afterwards leaves only the export's messages to check.
        store(l.app, 2024, {departure("Oslo", "31/02/2024"), departure("Nizza", "32/03/2024")});
        l.click("imgTutte");
        l.app.messages().clear();
        l.click("imgICalendar");
        QCOMPARE(l.app.messages().texts(),
                 QStringList{QStringLiteral(
                     "Attenzione: nessuna partenza può essere esportata: la data di partenza di "
                     "2 schede non è valida.\r\n\r\nNessun file iCalendar è stato creato.")});
        QVERIFY(l.app.fileDialogs().suggestions().empty());

        // Roma is added to the same 2024 file, so three records are listed and two of them are
        // skipped.
        store(l.app, 2024, {departure("Roma", "10/03/2024")});
        l.click("imgTutte");
        l.app.messages().clear();
        const QString path = l.app.documentFolder() + QStringLiteral("/p.ics");
        l.exportTo(path);
        QCOMPARE(l.app.messages().last(),
                 savedQuestion(path, QStringLiteral("2 schede non sono state esportate perché "
                                                    "la loro data di partenza non è valida.")));
        QCOMPARE(summaries(readIcs(path)), QStringList{"Roma"});
    }

    // A cancelled dialog writes nothing and says nothing.
    void cancelled() {
        Listing l;
        store(l.app, 2024, {departure("Oslo", "07/03/2024", "0")});
        l.open();
        // An empty chosen path stands for a cancelled dialog.
        l.app.fileDialogs().choose(QString());
        l.click("imgICalendar");
        QVERIFY(l.app.messages().all().empty());
        // The document folder stays empty: no file, not even a partial one, is created.
        QVERIFY(QDir(l.app.documentFolder()).isEmpty());
    }

    // A folder that cannot be written: told, with the reason.
    void unwritableTarget() {
        Listing l;
        store(l.app, 2024, {departure("Oslo", "07/03/2024", "0")});
        l.open();
        // The folder "missing" does not exist and the export does not create it, so the save
        // fails.
        const QString path = l.app.documentFolder() + QStringLiteral("/missing/p.ics");
        l.app.fileDialogs().choose(path);
        l.click("imgICalendar");
        QCOMPARE(l.app.messages().all().size(), size_t(1));
        // Only the start of the message is fixed, since the reason that follows depends on the
        // system. QVERIFY2 prints the real text when the check fails.
        QVERIFY2(l.app.messages().last().startsWith(
                     QStringLiteral("Attenzione: il file \"%1\" non può essere salvato.\r\n\r\n")
                         .arg(path)),
                 qPrintable(l.app.messages().last()));
    }

    // The command is one of the departure listings' own, with its hint; the travelers export
    // built on the same window has no dates and so no such command.
    void onlyInDepartureListings() {
        Listing l;
        l.open();
        auto* image = control<QLabel>(l.window, "imgICalendar");
        auto* caption = control<QLabel>(l.window, "lblICalendar");
        QVERIFY(image->isVisible());
        QVERIFY(!image->pixmap().isNull());
        QCOMPARE(caption->text(), QStringLiteral("Esporta in iCalendar"));
        QVERIFY(caption->font().underline());
        // Hovering the caption shows the hint in panInfo and turns the caption red, as the
        // comparison with 255,0,0 checks.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(caption, &enter);
        QCOMPARE(control<QLabel>(l.window, "panInfo")->text(),
                 QStringLiteral(
                     " Esporta le partenze elencate in un file iCalendar, con i loro avvisi."));
        QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(255, 0, 0));

        // A separate app and window: TfrmImminenti shares the form but must hide both export
        // controls.
        TestApp app;
        TfrmImminenti travelers(app.context());
        travelers.show();
        QVERIFY(QTest::qWaitForWindowExposed(&travelers));
        QVERIFY(control(travelers, "imgICalendar")->isHidden());
        QVERIFY(control(travelers, "lblICalendar")->isHidden());
    }

    // The year panel exports the whole year typed in txtAnno; a year without a file has
    // nothing to export and gets no file.
    void yearPanel() {
        ArchiveWindowFixture<TfrmCalendario> c;
        // The 2030 file holds one valid departure and one whose date is "xx".
        store(c.app, 2030, {departure("Oslo", "05/01/2030", "2"), departure("Nizza", "xx")});
        auto* year = c.field("txtAnno");
        auto* command = c.get<QPushButton>("cmdICalendar");
        QCOMPARE(command->text(), QStringLiteral("Esporta in iCalendar"));
        QVERIFY(!command->toolTip().isEmpty());
        // The three-character "203" leaves the command disabled, while "2030" enables it.
        year->setText(QStringLiteral("203"));
        QVERIFY(!command->isEnabled());
        year->setText(QStringLiteral("2030"));
        QVERIFY(command->isEnabled());

        const QString path = c.app.documentFolder() + QStringLiteral("/anno.ics");
        c.app.fileDialogs().choose(path);
        c.app.messages().answer(false);
        command->click();
        // The suggestion takes its year from txtAnno: 2030 here.
        QCOMPARE(c.app.fileDialogs().suggestions(),
                 std::vector<QString>{QDir::homePath() + QStringLiteral("/Partenze 2030.ics")});
        // One skipped record uses the singular wording, "Una scheda", where two used "2 schede"
        // above.
        QCOMPARE(c.messages(), QStringList{savedQuestion(
                                   path, QStringLiteral("Una scheda non è stata esportata perché "
                                                        "la sua data di partenza non è valida."))});
        QCOMPARE(summaries(readIcs(path)), QStringList{"Oslo"});

        c.app.messages().clear();
        // There is no 2031 file, so the export warns with kNothing, and checking the year does not
        // create 2031.par.
        year->setText(QStringLiteral("2031"));
        command->click();
        QCOMPARE(c.messages(), QStringList{kNothing});
        QVERIFY(!QFile::exists(c.app.path(QStringLiteral("2031.par"))));
    }

    void unreadableYearFile() {
        TestApp app(QDate(2024, 3, 7), std::make_unique<UnreadableFileSystem>());
        // The empty year file is made with QFile, outside the failing double, so the file exists
        // while every open through the app fails.
        QFile(app.path(QStringLiteral("2024.par"))).open(QIODevice::WriteOnly);
        // Called without a parent window. The only message expected is the archive failure, with
        // no dialog and no file.
        ical::exportYear(app.context(), nullptr, 2024);
        QCOMPARE(app.messages().texts(), QStringList{kArchiveFailure});
    }
};

// QTEST_MAIN builds the application object that the widgets need and runs the slots.
QTEST_MAIN(TestICalendarExport)
#include "test_icalendar_export.moc"
