// The calendar window driven as a user drives it: keys, clicks, dialogs answered by the
// doubles, and the year files checked byte by byte.
#include "ArchiveBytes.h"
#include "ArchiveWindowFixture.h"
#include "DocumentReaders.h"
#include "TestDoubles.h"
#include "app/TfrmHelpForm.h"
#include "app/TfrmViaggi.h"
#include "calendar/DepartureFile.h"
#include "calendar/TfrmAllegatiCalendario.h"
#include "calendar/TfrmCalendario.h"
#include "calendar/TfrmImportaData.h"
#include "media/Resources.h"
#include "widgets/Colours.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Message texts are compared whole, including the \r\n separators, so a change in spacing or line
// ends fails the tests that use them.
const QString kSaved = QStringLiteral("La scheda corrente è stata salvata in archivio.");
const QString kUpdated =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kNoCard = QStringLiteral("Non esiste nessuna scheda in archivio.");
// %1 is filled with the refused character: "a" for a letter, or "\r" when Enter is pressed with
// fewer than four digits.
const QString kYearRefused = QStringLiteral("Attenzione: carattere non valido: %1\r\n\r\nIndicare "
                                            "l'anno solare utilizzando quattro cifre.");
// Byte length of one record in a year file; a file of n records is n * kRecord bytes long, which
// is how tests count records.
constexpr int kRecord = 3308;

// One text field of record `number` (1-based) in the archive's bytes.
QByteArray storedField(const QByteArray& file, int number, int offset) {
    // Passes the calendar's record length to the general field reader, so the tests only name a
    // record and an offset.
    return storedField(file, kRecord, number, offset);
}
// Byte offsets of each field inside a record. The text fields take 251 bytes each, so Scopo starts
// where Destinazione's 251 bytes end. The three attachment files start at File1 + k*251 for k =
// 0..2, that is 1802, 2053 and 2304, and their descriptions at 2555, 2806 and 3057.
enum Offset {
    Destinazione = 0,
    Scopo = 251,
    Giorno = 502,
    Mese = 505,
    Anno = 516,
    DataPartenza = 521,
    DataRientro = 532,
    Avviso = 543,
    Note = 1551,
    File1 = 1802,
    Desc1 = 2555
};

// Builds a 2024 departure from a day and an Italian month name. DataPartenza joins the day, the
// month's number text and the year. The result of monthFromName is dereferenced without a check,
// so only month names it knows can be passed. Avviso is always "3".
TPartenza departure(const std::string& destination, const std::string& day,
                    const std::string& month) {
    TPartenza r;
    r.Destinazione = destination;
    r.Giorno = day;
    r.Mese = month;
    r.Anno = "2024";
    r.DataPartenza = day + "/" + monthNumberText(*monthFromName(month)) + "/2024";
    r.Avviso = "3";
    return r;
}

struct Calendar : ArchiveWindowFixture<TfrmCalendario> {

    // The year file is "<year>.par" in the app's folder, for example "2031.par".
    QString yearPath(const QString& year = QStringLiteral("2024")) const {
        return app.path(year + ".par");
    }
    // Returns an empty array when the file cannot be opened. A missing file and an empty one
    // therefore compare the same, which is why tests use yearBytes() == QByteArray() to mean
    // "nothing saved".
    QByteArray yearBytes(const QString& year = QStringLiteral("2024")) const {
        QFile f(yearPath(year));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Records always go to the 2024 file, whatever Anno they carry.
    void store(const std::vector<TPartenza>& records) {
        DepartureFile file(app.context().nativePath(QString()), 2024);
        for (const TPartenza& r : records)
            file.AggiungiPartenza(r);
    }
    // Types the year and clicks cmdApri. Opening alone does not create the file, as
    // openingAYearLeavesItsFileAlone checks.
    void openYear(const QString& year = QStringLiteral("2024")) {
        field("txtAnno")->setText(year);
        QTest::mouseClick(get("cmdApri"), Qt::LeftButton);
    }
    // Parigi, the first of two stored departures, on the card.
    void showParigiOfTwo() {
        store({departure("Parigi", "05", "Marzo"), departure("Oslo", "10", "Aprile")});
        openYear();
        // One step forward from the freshly opened, empty card shows record 1, as in
        // navigationOnThreeRecords.
        click("imgAvanti");
    }
    // A card that passes every check: departing on 05 Marzo.
    void fillCard() {
        // The blanks around the destination let later tests check that saving trims them while the
        // field keeps them.
        field("txtDestinazione")->setText(QStringLiteral("  Parigi  "));
        field("txtScopo")->setText(QStringLiteral("Fiera del libro"));
        list("txtGiornoPart")->setCurrentText(QStringLiteral("05"));
        list("txtMesePart")->setCurrentText(QStringLiteral("Marzo"));
        field("txtAvviso")->setText(QStringLiteral("3"));
        field("txtNote")->setText(QStringLiteral("Prenotare l'albergo"));
    }
};

} // namespace

class TestCalendarWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { res::init(); }

    // Today's date drives the initial state: the year field holds 2024 and the year panel's
    // calendar selects 7 March 2024. Only the year panel is visible, and cmdApri starts enabled.
    void startsAtTheYearPanelWithTodaysYear() {
        Calendar c;
        QCOMPARE(c.window->windowTitle(), QStringLiteral("Tramonda - Calendario"));
        QCOMPARE(c.window->minimumSize(), QSize(800, 582));
        QCOMPARE(c.field("txtAnno")->text(), QStringLiteral("2024"));
        QCOMPARE(c.get<QCalendarWidget>("calPartenze")->selectedDate(), QDate(2024, 3, 7));
        QVERIFY(c.get("grpContainer")->isVisible());
        QVERIFY(!c.get("grpPartenze")->isVisible());
        QVERIFY(c.get("cmdApri")->isEnabled());
    }

    // The window is hidden with the card panel in front. Reopening it from the main window's
    // button must bring back the year panel. Closing with imgChiudi must hide the calendar and
    // show the main window again.
    void mainWindowShowsTheYearPanelAndComesBack() {
        Calendar c;
        c.openYear(); // the card panel is in front when the calendar was left
        c.window->hide();
        c.main->show();
        QTest::mouseClick(c.main->findChild<QWidget*>(QStringLiteral("btnCalendario")),
                          Qt::LeftButton);
        QVERIFY(c.window->isVisible());
        QVERIFY(!c.main->isVisible());
        QVERIFY(c.get("grpContainer")->isVisible());
        QVERIFY(!c.get("grpPartenze")->isVisible());
        c.click("imgChiudi");
        QVERIFY(!c.window->isVisible());
        QVERIFY(c.main->isVisible());
        c.main->hide();
    }

    // Each row gives the text before, one key, the expected text after, the expected message (or
    // none), and whether the card panel opened. Enter is checked like any other character: with
    // three digits it is refused, and the message names "\r".
    void yearKeys_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("opened");
        QTest::newRow("a letter is refused")
            << "202" << int(Qt::Key_A) << "202" << kYearRefused.arg(QStringLiteral("a")) << false;
        QTest::newRow("a digit passes") << "202" << int(Qt::Key_5) << "2025" << QString() << false;
        QTest::newRow("backspace passes")
            << "202" << int(Qt::Key_Backspace) << "20" << QString() << false;
        QTest::newRow("Enter with three digits is refused")
            << "202" << int(Qt::Key_Return) << "202" << kYearRefused.arg(QStringLiteral("\r"))
            << false;
        QTest::newRow("Enter with four digits opens the year")
            << "2031" << int(Qt::Key_Return) << "2031" << QString() << true;
    }
    void yearKeys() {
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(QString, after);
        QFETCH(QString, message);
        QFETCH(bool, opened);
        Calendar c;
        QLineEdit* year = c.field("txtAnno");
        year->setText(before);
        QTest::keyClick(year, Qt::Key(key));
        QCOMPARE(year->text(), after);
        QCOMPARE(c.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(c.get("grpPartenze")->isVisible(), opened);
        // cmdApri is expected to be enabled only once the field holds at least four characters.
        QCOMPARE(c.get("cmdApri")->isEnabled(), after.size() >= 4);
    }

    // The day and month lists refuse typing but open from the keyboard like any drop-down.
    void dayAndMonthListsOpenWithAltDown() {
        Calendar c;
        c.openYear();
        for (const char* name : {"txtGiornoPart", "txtMesePart"}) {
            QComboBox* list = c.list(name);
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
            QVERIFY2(list->view()->isVisible(), name);
            list->hidePopup();
            // Typing a letter into the list must leave its text empty, while Alt+Down still opens
            // the popup.
            QTest::keyClick(list, Qt::Key_X);
            QVERIFY2(list->currentText().isEmpty(), name);
        }
    }

    // Focus moves away and back, and qWait lets the focus-in handling finish before typing. The
    // check is that the typed year replaces 2024 rather than being added to it.
    void typingAYearReplacesTheShownOne() {
        Calendar c; // shows today's year, 2024
        QLineEdit* year = c.field("txtAnno");
        c.field("txtDestinazione")->setFocus();
        year->setFocus();
        QTest::qWait(1);
        QTest::keyClicks(year, QStringLiteral("2027"));
        QCOMPARE(year->text(), QStringLiteral("2027"));
    }

    // Opening 2031 fills the archive labels and focuses the destination. Leaving at once with
    // imgEsci must not create 2031.par.
    void openingAYearLeavesItsFileAlone() {
        Calendar c;
        c.openYear(QStringLiteral("2031"));
        QVERIFY(!c.get("grpContainer")->isVisible());
        QVERIFY(c.get("grpPartenze")->isVisible());
        QCOMPARE(c.label("lblArchivio"), QStringLiteral("Archivio partenze anno 2031"));
        QCOMPARE(c.label("lblAnno"), QStringLiteral("2031"));
        QCOMPARE(c.label("lblFile"), c.yearPath(QStringLiteral("2031")));
        QCOMPARE(c.label("lblPosizione"), QString());
        QCOMPARE(c.window->focusWidget(), c.get("txtDestinazione"));
        c.click("imgEsci");
        QVERIFY(!QFile::exists(c.yearPath(QStringLiteral("2031"))));
    }

    // Moving through a year with no file creates that file with zero bytes and reports that the
    // archive holds no card.
    void navigationOnAMissingYearCreatesItEmpty() {
        Calendar c;
        c.openYear(QStringLiteral("2031"));
        c.click("imgAvanti");
        QCOMPARE(c.messages(), QStringList{kNoCard});
        QVERIFY(QFile::exists(c.yearPath(QStringLiteral("2031"))));
        QCOMPARE(c.yearBytes(QStringLiteral("2031")).size(), 0);
    }

    // The steps include clicks past each end: Avanti on record 3 stays on Lima, and Indietro on
    // record 1 stays on Parigi. Neither case shows a message.
    void navigationOnThreeRecords() {
        Calendar c;
        c.store({departure("Parigi", "05", "Marzo"), departure("Oslo", "10", "Aprile"),
                 departure("Lima", "28", "Dicembre")});
        c.openYear();
        const struct {
            const char* arrow;
            const char* position;
            const char* destination;
        } steps[] = {
            {"imgAvanti", "1", "Parigi"},   {"imgAvanti", "2", "Oslo"},
            {"imgUltimo", "3", "Lima"},     {"imgAvanti", "3", "Lima"},
            {"imgIndietro", "2", "Oslo"},   {"imgPrimo", "1", "Parigi"},
            {"imgIndietro", "1", "Parigi"},
        };
        for (const auto& s : steps) {
            c.click(s.arrow);
            QCOMPARE(c.label("lblPosizione"), QLatin1String(s.position));
            QCOMPARE(c.field("txtDestinazione")->text(), QLatin1String(s.destination));
        }
        QCOMPARE(c.messages(), QStringList()); // the ends of the archive say nothing
        c.click("imgUltimo");
        QCOMPARE(c.list("txtGiornoPart")->currentText(), QStringLiteral("28"));
        QCOMPARE(c.list("txtMesePart")->currentText(), QStringLiteral("Dicembre"));
        // lblData is built from the card as dd/mm/yyyy; Dicembre gives "28/12/2024".
        QCOMPARE(c.label("lblData"), QStringLiteral("28/12/2024"));
        QCOMPARE(c.field("txtAvviso")->text(), QStringLiteral("3"));
    }

    // The rows follow the order in which the checks run. Each row empties one field while the
    // others stay filled, so exactly one message is expected, naming that field.
    void saveChecksInOrder_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("message");
        const QString prefix =
            QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ");
        QTest::newRow("destination")
            << "txtDestinazione" << prefix + "la destinazione del viaggio.";
        QTest::newRow("day") << "txtGiornoPart" << prefix + "il giorno della partenza.";
        QTest::newRow("month") << "txtMesePart" << prefix + "il mese della partenza.";
        QTest::newRow("warning days")
            << "txtAvviso" << prefix + "il numero dei giorni di preavviso dalla partenza.";
    }
    // Text made of blanks counts as missing. A list can only be emptied with Backspace, because it
    // refuses typed text. Focus is first moved to txtNote, so the check also proves the refusal
    // moves focus back to the empty field.
    void saveChecksInOrder() {
        QFETCH(QString, missing);
        QFETCH(QString, message);
        Calendar c;
        c.openYear();
        c.fillCard();
        QWidget* emptied = c.get(qPrintable(missing));
        if (auto* list = qobject_cast<QComboBox*>(emptied)) {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Backspace); // the only way to empty a list field
        } else {
            static_cast<QLineEdit*>(emptied)->setText(QStringLiteral("   "));
        }
        c.get("txtNote")->setFocus();
        c.click("imgSalva");
        QCOMPARE(c.messages(), QStringList{message});
        QCOMPARE(c.window->focusWidget(), emptied);
        QCOMPARE(c.yearBytes(), QByteArray()); // nothing saved
    }

    // The refused value is the date as the message shows it, dd/mm/yyyy. 1900 is divisible by 100
    // but not by 400, so it is not a leap year; 2024 is.
    void departureDateMustExist_data() {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("refused");
        QTest::newRow("31 Aprile") << "2024"
                                   << "31"
                                   << "Aprile"
                                   << "31/04/2024";
        QTest::newRow("29 Febbraio in a leap year") << "2024"
                                                    << "29"
                                                    << "Febbraio" << QString();
        QTest::newRow("29 Febbraio in a common year") << "2023"
                                                      << "29"
                                                      << "Febbraio"
                                                      << "29/02/2023";
        QTest::newRow("29 Febbraio in 1900, not leap") << "1900"
                                                       << "29"
                                                       << "Febbraio"
                                                       << "29/02/1900";
        QTest::newRow("31 Dicembre") << "2023"
                                     << "31"
                                     << "Dicembre" << QString();
    }
    void departureDateMustExist() {
        QFETCH(QString, year);
        QFETCH(QString, day);
        QFETCH(QString, month);
        QFETCH(QString, refused);
        Calendar c;
        c.openYear(year);
        c.fillCard();
        c.list("txtGiornoPart")->setCurrentText(day);
        c.list("txtMesePart")->setCurrentText(month);
        c.click("imgSalva");
        if (refused.isEmpty()) {
            QCOMPARE(c.messages(), QStringList{kSaved});
            const QByteArray file = c.yearBytes(year);
            QCOMPARE(file.size(), kRecord);
            QCOMPARE(storedField(file, 1, DataPartenza),
                     (day + '/' + c.label("lblData").mid(3, 2) + '/' + year).toLatin1());
            QCOMPARE(storedField(file, 1, Mese), month.toLatin1());
        } else {
            QCOMPARE(
                c.messages(),
                QStringList{QStringLiteral("Attenzione: la data ") + refused +
                            QStringLiteral(" non esiste.\n\r\n\rPer poter salvare la scheda è "
                                           "necessario indicare una data di partenza valida.")});
            QCOMPARE(c.yearBytes(year), QByteArray()); // nothing saved
            QCOMPARE(c.label("lblPosizione"), QString());
        }
    }

    // The first save appends the card after Oslo as record 2. The second save rewrites record 2 in
    // place, so the file stays at two records and the message changes from kSaved to kUpdated.
    void savingTwiceUpdatesTheSameRecord() {
        Calendar c;
        c.store({departure("Oslo", "10", "Aprile")});
        c.openYear();
        c.fillCard();
        c.click("imgSalva");
        QCOMPARE(c.label("lblPosizione"), QStringLiteral("2"));
        c.field("txtNote")->setText(QStringLiteral("Albergo prenotato"));
        c.click("imgSalva");
        QCOMPARE(c.messages(), (QStringList{kSaved, kUpdated}));
        QCOMPARE(c.label("lblPosizione"), QStringLiteral("2"));
        const QByteArray file = c.yearBytes();
        QCOMPARE(file.size(), 2 * kRecord);
        QCOMPARE(storedField(file, 1, Destinazione), QByteArray("Oslo"));
        QCOMPARE(storedField(file, 2, Destinazione), QByteArray("Parigi")); // trimmed
        QCOMPARE(storedField(file, 2, Scopo), QByteArray("Fiera del libro"));
        QCOMPARE(storedField(file, 2, Giorno), QByteArray("05"));
        QCOMPARE(storedField(file, 2, Anno), QByteArray("2024"));
        QCOMPARE(storedField(file, 2, DataPartenza), QByteArray("05/03/2024"));
        QCOMPARE(storedField(file, 2, Avviso), QByteArray("3"));
        QCOMPARE(storedField(file, 2, Note), QByteArray("Albergo prenotato"));
    }

    // Duplicating before the card is stored is refused. After saving, the copy keeps the
    // destination as typed but clears the day, month, return date, lblData and position, and puts
    // focus on the day. Saving that copy is refused for the missing day, so the file keeps one
    // record.
    void duplicateThenSaveAsksForTheDay() {
        Calendar c;
        c.openYear();
        c.click("imgDuplica");
        QCOMPARE(c.messages(),
                 QStringList{QStringLiteral(
                     "Attenzione: operazione non applicabile.\n\r\n\rLa duplicazione di una "
                     "scheda può avvenire soltanto dopo che questa è stata inserita in "
                     "archivio.")});
        c.app.messages().clear();
        c.fillCard();
        c.field("txtRientro")->setText(QStringLiteral("09/03/2024"));
        c.click("imgSalva");
        c.click("imgDuplica");
        QCOMPARE(c.list("txtGiornoPart")->currentText(), QString());
        QCOMPARE(c.list("txtMesePart")->currentText(), QString());
        QCOMPARE(c.field("txtRientro")->text(), QString());
        QCOMPARE(c.label("lblData"), QString());
        QCOMPARE(c.label("lblPosizione"), QString());
        QCOMPARE(c.field("txtDestinazione")->text(), QStringLiteral("  Parigi  "));
        QCOMPARE(c.window->focusWidget(), c.get("txtGiornoPart"));
        c.click("imgSalva");
        QCOMPARE(c.messages().last(),
                 QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il giorno "
                                "della partenza."));
        QCOMPARE(c.yearBytes().size(), kRecord);
    }

    void deleteAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    // Record 2 (Oslo) of three is deleted. With Yes, Lima moves up to record 2, the card empties,
    // and no Calendario.tmp is left in the folder. With No, the file and the card are unchanged.
    void deleteAsksFirst() {
        QFETCH(bool, yes);
        Calendar c;
        c.store({departure("Parigi", "05", "Marzo"), departure("Oslo", "10", "Aprile"),
                 departure("Lima", "28", "Dicembre")});
        c.openYear();
        c.click("imgAvanti");
        c.click("imgAvanti");
        c.app.messages().answer(yes);
        c.click("imgElimina");
        const RecordedMessage& question = c.app.messages().all().back();
        QCOMPARE(question.title, QStringLiteral("Conferma cancellazione scadenza"));
        QCOMPARE(question.text, QStringLiteral("Si vuole proprio eliminare la scheda corrente?"));
        // The confirmation is the only message shown; a Yes brings no further notice.
        QCOMPARE(c.messages().size(), qsizetype(1));
        const QByteArray file = c.yearBytes();
        if (yes) {
            QCOMPARE(file.size(), 2 * kRecord);
            QCOMPARE(storedField(file, 2, Destinazione), QByteArray("Lima"));
            QCOMPARE(c.field("txtDestinazione")->text(), QString());
            QCOMPARE(c.label("lblPosizione"), QString());
            QVERIFY(!QFile::exists(c.app.path(QStringLiteral("Calendario.tmp"))));
        } else {
            QCOMPARE(file.size(), 3 * kRecord);
            QCOMPARE(c.field("txtDestinazione")->text(), QStringLiteral("Oslo"));
            QCOMPARE(c.label("lblPosizione"), QStringLiteral("2"));
        }
    }

    void deleteNeedsAStoredCard() {
        Calendar c;
        c.openYear();
        c.click("imgElimina");
        QCOMPARE(c.messages(),
                 QStringList{QStringLiteral(
                     "Attenzione: operazione non valida.\r\n\r\nLa cancellazione può essere "
                     "applicata soltanto ad una scheda già registrata in archivio.")});
    }

    void archiveFailureLeavesTheCardAsItWas() {
        Calendar c;
        // Tests run as root, whom permission bits do not stop: a directory where the year file
        // should be makes every open of it fail.
        QVERIFY(QFile::remove(c.yearPath())); // the empty file the alert made at showing
        QVERIFY(QDir().mkpath(c.yearPath()));
        c.openYear();
        c.click("imgAvanti");
        c.fillCard();
        c.click("imgSalva");
        // The messages, in order, are: the failure on the first Avanti, the failure on the save,
        // the unsaved-card question raised by the second Avanti, and the failure of the save that
        // the Yes answer asks for.
        c.app.messages().answer(Messages::Answer::Yes); // saving again fails: the card stays
        c.click("imgAvanti");
        QCOMPARE(c.messages(), (QStringList{kArchiveFailure, kArchiveFailure, kUnsavedQuestion,
                                            kArchiveFailure}));
        QCOMPARE(c.field("txtDestinazione")->text(), QStringLiteral("  Parigi  "));
        QCOMPARE(c.list("txtGiornoPart")->currentText(), QStringLiteral("05"));
        QCOMPARE(c.label("lblPosizione"), QString());
    }

    // Each row gives the text to store, the field name the message uses, and the characters it
    // lists. For "Łódź" only Ł and ź are listed, because ó can be stored.
    void textOutsideTheCodePageIsRefused_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("attachment");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("characters");
        QTest::newRow("destination") << "Łódź"
                                     << ""
                                     << "Destinazione"
                                     << "Łź";
        QTest::newRow("attached file") << "Parigi"
                                       << "/home/łukasz/orario.pdf"
                                       << "File allegato 1"
                                       << "ł";
    }
    void textOutsideTheCodePageIsRefused() {
        QFETCH(QString, destination);
        QFETCH(QString, attachment);
        QFETCH(QString, field);
        QFETCH(QString, characters);
        Calendar c;
        c.openYear();
        c.fillCard();
        c.field("txtDestinazione")->setText(destination);
        // The attachments are three slots. The row's path goes into the first slot with an empty
        // description, and the other two stay empty.
        c.window->setAttachments({{{attachment, QString()}, {}, {}}});
        c.click("imgSalva");
        QCOMPARE(c.messages(),
                 QStringList{
                     QStringLiteral("Attenzione: il campo \"") + field +
                     QStringLiteral("\" contiene caratteri che l'archivio non può registrare: ") +
                     characters +
                     QStringLiteral("\r\n\r\nSostituirli prima di salvare la scheda.")});
        QCOMPARE(c.yearBytes(), QByteArray());
        QCOMPARE(c.field("txtDestinazione")->text(), destination);
        QCOMPARE(c.window->attachments()[0].file, attachment);
    }

    // The stored card carries a return date and one attachment. "Nuovo" must empty every line edit
    // in grpScheda, the date and position labels and all attachments, while the archive's year
    // label stays.
    void newEmptiesTheWholeCard() {
        Calendar c;
        TPartenza full = departure("Parigi", "05", "Marzo");
        full.DataRientro = "09/03/2024";
        full.File1 = "/home/u/biglietto.pdf";
        full.Desc1 = "Biglietto";
        c.store({full});
        c.openYear();
        c.click("imgAvanti");
        QCOMPARE(c.window->attachments()[0], (Attachment{"/home/u/biglietto.pdf", "Biglietto"}));
        c.click("imgNuovo");
        for (auto* f : c.get("grpScheda")->findChildren<QLineEdit*>())
            QVERIFY2(f->text().isEmpty(), qPrintable(f->objectName()));
        QCOMPARE(c.label("lblData"), QString());
        QCOMPARE(c.label("lblPosizione"), QString());
        QCOMPARE(c.window->attachments(), Attachments{});
        QCOMPARE(c.label("lblAnno"), QStringLiteral("2024"));
        QCOMPARE(c.window->focusWidget(), c.get("txtDestinazione"));
    }

    // The warning field drops non-digits and shows one message. The day list keeps its text
    // against typing, but Backspace empties it. The return date field also refuses typing, and
    // Backspace clears the whole date at once. Only the first refusal shows a message, so the
    // total is one.
    void fieldRules() {
        Calendar c;
        c.openYear();
        QLineEdit* warning = c.field("txtAvviso");
        QTest::keyClicks(warning, QStringLiteral("1x2"));
        QCOMPARE(warning->text(), QStringLiteral("12"));
        QCOMPARE(c.messages(),
                 QStringList{QStringLiteral(
                     "Attenzione: carattere non valido. Digitare solo valori numerici.")});

        QComboBox* day = c.list("txtGiornoPart");
        day->setCurrentText(QStringLiteral("12"));
        QTest::keyClicks(day, QStringLiteral("3a"));
        QCOMPARE(day->currentText(), QStringLiteral("12"));
        QTest::keyClick(day, Qt::Key_Backspace);
        QCOMPARE(day->currentText(), QString());

        QLineEdit* back = c.field("txtRientro");
        back->setText(QStringLiteral("09/03/2024"));
        QTest::keyClicks(back, QStringLiteral("1"));
        QCOMPARE(back->text(), QStringLiteral("09/03/2024"));
        QTest::keyClick(back, Qt::Key_Backspace);
        QCOMPARE(back->text(), QString());
        QCOMPARE(c.messages().size(), qsizetype(1));
    }

    // Enter moves focus along two separate chains. The second chain ends by wrapping from txtNote
    // back to txtDestinazione.
    void enterChains() {
        Calendar c;
        c.openYear();
        const QStringList chain = {"txtDestinazione", "txtScopo", "txtGiornoPart"};
        const QStringList second = {"txtRientro",        "txtAvviso",      "txtViaggiatori",
                                    "txtAccompagnatori", "txtTrasporto",   "txtSpese",
                                    "txtNote",           "txtDestinazione"};
        for (const QStringList& names : {chain, second}) {
            c.get(qPrintable(names.first()))->setFocus();
            for (qsizetype i = 1; i < names.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCOMPARE(c.window->focusWidget()->objectName(), names[i]);
            }
        }
    }

    // The focused control takes kFocus. When focus leaves, the month list goes back to kSkyBlue
    // and the note goes back to kMoneyGreen.
    void focusColours() {
        Calendar c;
        c.openYear();
        QLineEdit* note = c.field("txtNote");
        QComboBox* month = c.list("txtMesePart");
        month->setFocus();
        QCOMPARE(month->palette().color(QPalette::Base), colours::kFocus);
        note->setFocus();
        QCOMPARE(note->palette().color(QPalette::Base), colours::kFocus);
        QCOMPARE(month->palette().color(QPalette::Base), colours::kSkyBlue);
        c.field("txtScopo")->setFocus();
        QCOMPARE(note->palette().color(QPalette::Base), colours::kMoneyGreen);
    }

    // An Enter event on a button writes its hint, with a leading space, into panInfo. lblSalva
    // stays kHover even while imgUltimo's hint is shown. Moving the mouse onto grpScheda clears
    // the hint and turns lblSalva back to kNavy.
    void hints() {
        Calendar c;
        c.openYear();
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(c.get("imgSalva"), &enter);
        QCOMPARE(
            c.label("panInfo"),
            QStringLiteral(
                " Salva in archivio i dati relativi alla scheda corrente oppure aggiorna la scheda "
                "esistente."));
        QCOMPARE(c.get<QLabel>("lblSalva")->palette().color(QPalette::WindowText), colours::kHover);
        QApplication::sendEvent(c.get("imgUltimo"), &enter);
        QCOMPARE(c.label("panInfo"), QStringLiteral(" Visualizza l'ultima scheda in archivio"));
        QCOMPARE(c.get<QLabel>("lblSalva")->palette().color(QPalette::WindowText), colours::kHover);
        QTest::mouseMove(c.get("grpScheda"), QPoint(2, 2));
        QCOMPARE(c.label("panInfo"), QString());
        QCOMPARE(c.get<QLabel>("lblSalva")->palette().color(QPalette::WindowText), colours::kNavy);

        // A hint left on screen when the card closes is gone when it opens again.
        QApplication::sendEvent(c.get("imgSalva"), &enter);
        c.window->close();
        c.window->show();
        c.openYear();
        QCOMPARE(c.label("panInfo"), QString());
    }

    // Each panel's expected position is the centre computed from the window frame's size and the
    // panel's size, clamped at zero on each axis, so a panel larger than the window sits at the
    // top-left corner.
    void bothPanelsCentredOnResize() {
        Calendar c;
        c.window->resize(1100, 760);
        QTest::qWait(20);
        for (const char* name : {"grpContainer", "grpPartenze"}) {
            QWidget* panel = c.get(name);
            const QPoint at =
                CentredWindow::centredPosition(c.window->frameGeometry().size(), panel->size());
            QCOMPARE(panel->pos(), QPoint(qMax(0, at.x()), qMax(0, at.y())));
        }
    }

    // The help topic must hold ten paragraphs separated by blank lines. F1 on the window opens the
    // same help dialog a second time.
    void helpTopic() {
        Calendar c;
        c.click("imgGuida");
        QCOMPARE(c.app.modal().shown(), QStringList{QStringLiteral("TfrmHelpForm")});
        QCOMPARE(c.help->title(), QStringLiteral("Gestione calendario viaggi"));
        QCOMPARE(c.help->topic().split(QStringLiteral("\n\n")).size(), 10);
        QTest::keyClick(c.window, Qt::Key_F1);
        QCOMPARE(c.app.modal().shown(), (QStringList{"TfrmHelpForm", "TfrmHelpForm"}));
    }

    // The script first checks the title, the starting date (05 Marzo 2024 from the card) and the
    // calendar's centring. It then picks 7 November 2019 and clicks cmdAnnulla, which imports the
    // date. Any failed check returns -1 in place of the dialog's result. The card takes day and
    // month from the picked date, but the saved date keeps the archive's year, 2024.
    void departurePickerKeepsTheArchiveYear() {
        Calendar c;
        c.openYear();
        c.fillCard();
        c.app.modal().script([](QDialog& d) {
            auto* calendar = d.findChild<QCalendarWidget*>(QStringLiteral("MonthCalendar"));
            if (d.windowTitle() != QStringLiteral(" Seleziona data partenza") ||
                calendar->selectedDate() != QDate(2024, 3, 5)) // the card's date
                return -1;
            d.show(); // the calendar is centred in its frame at every showing
            const QSize frame = d.findChild<QWidget*>(QStringLiteral("grpCalendario"))->size();
            if (calendar->pos() != QPoint(frame.width() / 2 - calendar->width() / 2,
                                          frame.height() / 2 - calendar->height() / 2))
                return -1;
            calendar->setSelectedDate(QDate(2019, 11, 7));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdAnnulla")),
                              Qt::LeftButton);
            return d.result();
        });
        c.click("impPartenza");
        QCOMPARE(c.app.modal().shown(), QStringList{QStringLiteral("TfrmImportaPartenza")});
        QCOMPARE(c.list("txtGiornoPart")->currentText(), QStringLiteral("07"));
        QCOMPARE(c.list("txtMesePart")->currentText(), QStringLiteral("Novembre"));
        c.click("imgSalva");
        QCOMPARE(storedField(c.yearBytes(), 1, DataPartenza), QByteArray("07/11/2024"));
    }

    // The pickers open where the card is, in the archive's year.
    void pickersStartAtTheCard_data() {
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("filled"); // 05 Marzo on the card
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QDate>("start");
        // Rows for the pickers' starting date. The departure picker starts at the card's day or,
        // for an empty card, today's day and month in the archive's year. The return picker
        // prefers its own date, then the departure day, then the same fallback.
        QTest::newRow("departure: the card's day") << "2024" << true << ""
                                                   << "impPartenza" << QDate(2024, 3, 5);
        QTest::newRow("departure: today's day in another year")
            << "2027" << false << ""
            << "impPartenza" << QDate(2027, 3, 7);
        QTest::newRow("return: its own date") << "2024" << true << "20/04/2024"
                                              << "impRientro" << QDate(2024, 4, 20);
        QTest::newRow("return: the departure day") << "2024" << true << ""
                                                   << "impRientro" << QDate(2024, 3, 5);
        QTest::newRow("return: neither") << "2027" << false << ""
                                         << "impRientro" << QDate(2027, 3, 7);
    }
    void pickersStartAtTheCard() {
        QFETCH(QString, year);
        QFETCH(bool, filled);
        QFETCH(QString, back);
        QFETCH(QString, picker);
        QFETCH(QDate, start);
        Calendar c;
        c.openYear(year);
        if (filled)
            c.fillCard();
        c.field("txtRientro")->setText(back);
        QDate shown;
        // The script only records the date the picker starts at, then rejects the dialog, so the
        // card is left unchanged.
        c.app.modal().script([&shown](QDialog& d) {
            shown = d.findChild<QCalendarWidget*>(QStringLiteral("MonthCalendar"))->selectedDate();
            d.reject();
            return d.result();
        });
        c.click(picker.toLatin1().constData());
        QCOMPARE(shown, start);
    }

    // Turning the page moves the date: what is framed is what "Importa" takes.
    void pickerDateFollowsItsPage() {
        Calendar c;
        c.openYear();
        c.fillCard(); // 05 Marzo 2024
        c.app.modal().script([](QDialog& d) {
            d.show();
            // Two clicks on next month move 05 Marzo to 05 Maggio, and cmdAnnulla imports that
            // date.
            auto* next = d.findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
            QTest::mouseClick(next, Qt::LeftButton);
            QTest::mouseClick(next, Qt::LeftButton);
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdAnnulla")),
                              Qt::LeftButton);
            return d.result();
        });
        c.click("impPartenza");
        QCOMPARE(c.list("txtGiornoPart")->currentText(), QStringLiteral("05"));
        QCOMPARE(c.list("txtMesePart")->currentText(), QStringLiteral("Maggio"));
    }

    // Turning the page keeps the day and clamps it to the month's length: 31 January 2024 becomes
    // 29 February, and 31 January 2025 becomes 28 February.
    void yearPanelDateFollowsItsPage_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("same day") << QDate(2024, 3, 7) << QDate(2024, 4, 7);
        QTest::newRow("31 January, leap year") << QDate(2024, 1, 31) << QDate(2024, 2, 29);
        QTest::newRow("31 January") << QDate(2025, 1, 31) << QDate(2025, 2, 28);
    }
    void yearPanelDateFollowsItsPage() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        Calendar c;
        auto* calendar = c.get<QCalendarWidget>("calPartenze");
        calendar->setSelectedDate(from);
        QTest::mouseClick(
            calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")),
            Qt::LeftButton);
        QCOMPARE(calendar->selectedDate(), to);
        QCOMPARE(c.window->calendarDate(), to); // what "Mostra partenze del mese" lists
    }

    // cmdAnnulla and a double click on a day both import 03/05/2024. Closing the dialog leaves the
    // earlier 01/01/2024 in place.
    void returnPicker_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Importa") << "button"
                                 << "03/05/2024";
        QTest::newRow("double click on the day") << "double click"
                                                 << "03/05/2024";
        QTest::newRow("close box writes nothing") << "close box"
                                                  << "01/01/2024";
    }
    void returnPicker() {
        QFETCH(QString, how);
        QFETCH(QString, expected);
        Calendar c;
        c.openYear();
        c.field("txtRientro")->setText(QStringLiteral("01/01/2024"));
        c.app.modal().script([how](QDialog& d) {
            // lblMemory holds the caller tag. The return picker must carry "rientro", which is the
            // tag whose date is written into txtRientro.
            if (d.findChild<QLabel*>(QStringLiteral("lblMemory"))->text() !=
                QStringLiteral("rientro"))
                return -1;
            auto* calendar = d.findChild<QCalendarWidget*>(QStringLiteral("MonthCalendar"));
            calendar->setSelectedDate(QDate(2024, 5, 3));
            if (how == QStringLiteral("button"))
                QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdAnnulla")),
                                  Qt::LeftButton);
            else if (how == QStringLiteral("double click"))
                emit calendar->activated(calendar->selectedDate());
            else
                d.reject();
            return d.result();
        });
        c.click("impRientro");
        QCOMPARE(c.app.modal().shown(), QStringList{QStringLiteral("TfrmImportaData")});
        QCOMPARE(c.field("txtRientro")->text(), expected);
    }

    // A picker tagged for another caller, "clienti", writes nothing into the calendar's return
    // field, even when it imports.
    void returnPickerWritesOnlyForItsTag() {
        Calendar c;
        c.openYear();
        TfrmImportaData picker(c.app.context(), *c.window);
        picker.setCallerTag(QStringLiteral("clienti"));
        picker.cmdAnnullaClick();
        QCOMPARE(c.field("txtRientro")->text(), QString());
    }

    // Starting slots: slot 1 holds orario.pdf, slot 2 is empty, and slot 3 holds visto.pdf. The
    // script checks that only a slot with a file can be opened. It then cancels one browse, opens
    // slot 1, empties slot 1, browses a file into slot 2, gives it a padded description and
    // applies.
    void attachmentsDialog() {
        Calendar c;
        c.openYear();
        const Attachment third{QStringLiteral("/doc/visto.pdf"), QStringLiteral("Visto")};
        c.window->setAttachments(
            {{{QStringLiteral("/doc/orario.pdf"), QStringLiteral("Orario")}, {}, third}});
        // The queued answers are used in order: the cancelled browse on slot 1 first, then
        // mappa.png for slot 2.
        c.app.fileDialogs().choose(QString()); // the first "Sfoglia..." is cancelled
        c.app.fileDialogs().choose(QStringLiteral("/doc/mappa.png"));
        c.app.modal().script([](QDialog& d) {
            auto edit = [&d](const char* n) { return d.findChild<QLineEdit*>(QLatin1String(n)); };
            auto button = [&d](const char* n) {
                return d.findChild<QPushButton*>(QLatin1String(n));
            };
            if (d.windowTitle() != QStringLiteral(" File allegati") ||
                edit("txtFile01")->text() != "/doc/orario.pdf" ||
                !button("cmdApri01")->isEnabled() || button("cmdApri02")->isEnabled())
                return -1;
            d.show(); // keys reach only a visible dialog
            QTest::mouseClick(button("cmdSfoglia01"), Qt::LeftButton);
            if (edit("txtFile01")->text() != "/doc/orario.pdf")
                return -1;
            QTest::mouseClick(button("cmdApri01"), Qt::LeftButton);
            // The path field refuses typed letters. Backspace empties it all at once and disables
            // its Apri button.
            QTest::keyClick(edit("txtFile01"), Qt::Key_X); // no typing in a path
            QTest::keyClick(edit("txtFile01"), Qt::Key_Backspace);
            if (!edit("txtFile01")->text().isEmpty() || button("cmdApri01")->isEnabled())
                return -1;
            QTest::mouseClick(button("cmdSfoglia02"), Qt::LeftButton);
            edit("txtDesc02")->setText(QStringLiteral("  Mappa del centro "));
            if (!button("cmdApri02")->isEnabled())
                return -1;
            QTest::mouseClick(button("cmdApplica"), Qt::LeftButton);
            return d.result();
        });
        c.click("imgAllega");
        QCOMPARE(c.app.modal().shown(), QStringList{QStringLiteral("TfrmAllegatiCalendario")});
        // Only the click on cmdApri01 reaches the shell: it opens orario.pdf with an empty verb.
        QCOMPARE(c.app.shell().calls().size(), size_t(1));
        QCOMPARE(c.app.shell().calls()[0].target, QStringLiteral("/doc/orario.pdf"));
        QCOMPARE(c.app.shell().calls()[0].verb, QString());
        const Attachments applied = c.window->attachments();
        // Slot 1 loses its file but keeps its description, and slot 2's description is stored
        // trimmed.
        QCOMPARE(applied[0], (Attachment{QString(), QStringLiteral("Orario")}));
        QCOMPARE(applied[1].file, QStringLiteral("/doc/mappa.png"));
        QCOMPARE(applied[1].description, QStringLiteral("Mappa del centro"));
        QCOMPARE(applied[2], third);
        // "Sfoglia..." opens beside the slot's file, or in the home folder for an empty slot.
        QCOMPARE(c.app.fileDialogs().folders(), (std::vector<QString>{"/doc", QString()}));

        // The close box changes nothing.
        c.app.modal().script([](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("txtDesc02"))->setText(QStringLiteral("Altro"));
            d.reject();
            return d.result();
        });
        c.click("imgAllega");
        QCOMPARE(c.window->attachments()[1].description, QStringLiteral("Mappa del centro"));

        c.fillCard();
        c.click("imgSalva");
        const QByteArray file = c.yearBytes();
        // The saved record keeps the three slots at their 251-byte steps, including slot 1's
        // description without a file.
        QCOMPARE(storedField(file, 1, File1), QByteArray());
        QCOMPARE(storedField(file, 1, Desc1), QByteArray("Orario"));
        QCOMPARE(storedField(file, 1, File1 + 251), QByteArray("/doc/mappa.png"));
        QCOMPARE(storedField(file, 1, Desc1 + 251), QByteArray("Mappa del centro"));
        QCOMPARE(storedField(file, 1, File1 + 2 * 251), QByteArray("/doc/visto.pdf"));
        QCOMPARE(storedField(file, 1, Desc1 + 2 * 251), QByteArray("Visto"));
    }

    // Without a destination, export shows its message, calls the shell for nothing and puts focus
    // back on the destination.
    void exportNeedsADestination() {
        Calendar c;
        c.openYear();
        c.click("imgEsporta");
        QCOMPARE(c.messages(), QStringList{QStringLiteral(
                                   "Per poter esportare la scheda corrente in Microsoft Word "
                                   "è necessario compilare il campo Destinazione.")});
        QVERIFY(c.app.shell().calls().empty());
        QCOMPARE(c.window->focusWidget(), c.get("txtDestinazione"));
    }

    // The attachment is applied but the card is never saved. Export must still carry it, and the
    // year file must stay empty.
    void exportShowsAttachmentsAppliedBeforeSaving() {
        Calendar c;
        c.openYear();
        c.fillCard();
        c.field("txtRientro")->setText(QStringLiteral("09/03/2024"));
        c.field("txtViaggiatori")->setText(QStringLiteral("Mario Rossi, Anna Bianchi"));
        c.app.fileDialogs().choose(QStringLiteral("/doc/biglietto.pdf"));
        c.app.modal().script([](QDialog& d) {
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdSfoglia01")),
                              Qt::LeftButton);
            d.findChild<QLineEdit*>(QStringLiteral("txtDesc01"))
                ->setText(QStringLiteral("Biglietto"));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdApplica")),
                              Qt::LeftButton);
            return d.result();
        });
        c.click("imgAllega");
        c.click("imgEsporta");
        QCOMPARE(c.messages(), QStringList());
        QCOMPARE(c.app.shell().calls().size(), size_t(1));
        const QString path = c.app.shell().calls()[0].target;
        const QJsonObject doc = readDocx(path);
        // The exported document is read back and then deleted, so no file is left behind in the
        // output folder.
        QFile::remove(path);
        QCOMPARE(doc.value("blocks").toArray().first().toObject().value("text").toString(),
                 QStringLiteral("SCHEDA PARTENZA"));
        const QJsonObject table = doc.value("tables").toArray().first().toObject();
        // The 12 rows hold two cells each: the 24 expected strings alternate between label and
        // value. The departure date is written with the month's name, while the return date
        // appears as typed.
        QCOMPARE(table.value("rows").toInt(), 12);
        const QStringList expected = {
            "Destinazione:",
            "Parigi",
            "Scopo del viaggio:",
            "Fiera del libro",
            "Data partenza:",
            "05 Marzo 2024",
            "Data rientro:",
            "09/03/2024",
            "Viaggiatori:",
            "Mario Rossi, Anna Bianchi",
            "Accompagnatori:",
            "",
            "Trasporto:",
            "",
            "Spese:",
            "",
            "Note:",
            "Prenotare l'albergo",
            "File allegato 1: /doc/biglietto.pdf",
            "Biglietto",
            "File allegato 2: ",
            "",
            "File allegato 3: ",
            "",
        };
        QStringList cells;
        for (const QJsonValue& row : table.value("cells").toArray())
            for (const QJsonValue& cell : row.toArray())
                cells << cell.toString();
        QCOMPARE(cells, expected);
        QCOMPARE(c.yearBytes(), QByteArray()); // nothing was saved
    }

    // ---- unsaved edits: the card shows Parigi (1 of 2) and a note typed on it

    void unsavedEditsAsk_data() {
        // Each pair names a way of leaving the edited card and the position expected once leaving
        // is allowed; "closed" stands for the two ways that close the window.
        addLeaveRows({{"imgAvanti", "2"},
                      {"imgUltimo", "2"},
                      {"imgPrimo", "1"},
                      {"imgIndietro", "1"},
                      {"imgNuovo", ""},
                      {"imgEsci", "closed"},
                      {"close box", "closed"}});
    }
    void unsavedEditsAsk() {
        QFETCH(QString, action);
        QFETCH(Messages::Answer, answer);
        QFETCH(QString, position);
        Calendar c;
        c.showParigiOfTwo();
        c.type("txtNote", QStringLiteral("Albergo"));
        c.leave(action, answer);
        c.checkLeft(answer, position, "txtNote", QStringLiteral("Albergo"), {"", ""}, kUpdated);
        // Only a Yes answer saves the note into record 1; the other answers leave the stored note
        // empty.
        QCOMPARE(storedField(c.yearBytes(), 1, Note),
                 answer == Messages::Answer::Yes ? QByteArray("Albergo") : QByteArray());
    }

    void failedSaveStays_data() { addRefusedSaveRows(); }
    void failedSaveStays() {
        QFETCH(QString, action);
        Calendar c;
        c.showParigiOfTwo();
        c.checkRefusedSaveStays(action, "txtDestinazione",
                                QStringLiteral("Attenzione: per salvare la scheda è necessario "
                                               "indicare la destinazione del viaggio."));
        // The refused save leaves record 1 as it was stored.
        QCOMPARE(storedField(c.yearBytes(), 1, Destinazione), QByteArray("Parigi"));
    }

    // The extra row types blanks into the destination; per this test's name, text that differs
    // only in blanks brings no question.
    void noQuestionWithoutAChange_data() {
        addTakenBackRows("txtDestinazione", QStringLiteral("Albergo"));
        QTest::newRow("blanks after the text") << "txtDestinazione"
                                               << "  "
                                               << "";
    }
    void noQuestionWithoutAChange() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, then);
        Calendar c;
        c.showParigiOfTwo();
        c.checkTakenBack(qPrintable(field), typed, then);
    }

    // What the pickers and the attachments dialog write is a change like typing.
    void dialogsChangeTheCard_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("return date picker") << "impRientro";
        QTest::newRow("attachments dialog") << "imgAllega";
    }
    // The edit comes only from the dialog. Answering Cancel to the one question keeps the card at
    // position 1 with the dialog's change still on it.
    void dialogsChangeTheCard() {
        QFETCH(QString, command);
        Calendar c;
        c.showParigiOfTwo();
        c.app.modal().script([](QDialog& d) {
            if (auto* calendar = d.findChild<QCalendarWidget*>(QStringLiteral("MonthCalendar"))) {
                calendar->setSelectedDate(QDate(2024, 3, 9));
                QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdAnnulla")),
                                  Qt::LeftButton); // "Importa"
            } else {
                d.findChild<QLineEdit*>(QStringLiteral("txtDesc01"))
                    ->setText(QStringLiteral("Biglietto"));
                QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdApplica")),
                                  Qt::LeftButton);
            }
            return d.result();
        });
        c.click(qPrintable(command));
        c.app.messages().answer(Messages::Answer::Cancel);
        c.click("imgAvanti");
        QCOMPARE(c.questions(), 1);
        QCOMPARE(c.label("lblPosizione"), QStringLiteral("1"));
        // Only one of the two parts is non-empty in each row: the picker fills the return date, or
        // the attachments dialog fills slot 1's description.
        QCOMPARE(c.field("txtRientro")->text() + c.window->attachments()[0].description,
                 command == QLatin1String("impRientro") ? QStringLiteral("09/03/2024")
                                                        : QStringLiteral("Biglietto"));
    }

    void searchChoiceAsks_data() {
        QTest::addColumn<Messages::Answer>("answer");
        QTest::newRow("No") << Messages::Answer::No;
        QTest::newRow("Annulla") << Messages::Answer::Cancel;
    }
    // The search dialog finds Oslo and its row is double-clicked. No discards the typed note and
    // shows Oslo at position 2. Cancel keeps Parigi with its note.
    void searchChoiceAsks() {
        QFETCH(Messages::Answer, answer);
        Calendar c;
        c.showParigiOfTwo();
        c.type("txtNote", QStringLiteral("Albergo"));
        c.app.modal().script([](QDialog& d) {
            WindowDriver::showDialog(d);
            d.findChild<QLineEdit*>(QStringLiteral("txtTipologia"))
                ->setText(QStringLiteral("Oslo"));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdTrova")),
                              Qt::LeftButton);
            WindowDriver::doubleClickRow(d.findChild<QListWidget*>(QStringLiteral("lstRecords")),
                                         0);
            return d.result();
        });
        c.app.messages().answer(answer);
        c.click("imgTrova");
        QCOMPARE(c.questions(), 1);
        const bool replaced = answer == Messages::Answer::No;
        QCOMPARE(c.label("lblPosizione"), replaced ? QStringLiteral("2") : QStringLiteral("1"));
        QCOMPARE(c.field("txtNote")->text(), replaced ? QString() : QStringLiteral("Albergo"));
    }

    // The deletion has its own confirmation.
    void deleteDoesNotAskAboutEdits() {
        // The deletion asks only its own confirmation, and the Yes answer leaves Oslo as the only
        // record. The card it empties counts as unchanged, so the next Avanti moves on to Oslo
        // without a question.
        Calendar c;
        c.showParigiOfTwo();
        c.type("txtNote", QStringLiteral("Albergo"));
        c.app.messages().answer(true);
        c.click("imgElimina");
        QCOMPARE(c.questions(), 0);
        QCOMPARE(c.yearBytes().size(), kRecord);
        c.click("imgAvanti"); // the emptied card is no change
        QCOMPARE(c.field("txtDestinazione")->text(), QStringLiteral("Oslo"));
        QCOMPARE(c.questions(), 0);
    }

    // "Duplica": a copy nobody typed in is left without a question; edits typed on the stored
    // card before copying are still unsaved in the copy.
    void duplicateAsksOnlyAboutEdits_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("questions");
        QTest::newRow("untouched copy") << "" << 0;
        QTest::newRow("edited before copying") << "Albergo" << 1;
    }
    // Copying a card with no edits leaves nothing to ask, and imgUltimo moves to Oslo. If a note
    // was typed before copying, one question is asked. Cancel then keeps the unsaved copy of
    // Parigi, with no position, and the note survives in both rows.
    void duplicateAsksOnlyAboutEdits() {
        QFETCH(QString, typed);
        QFETCH(int, questions);
        Calendar c;
        c.showParigiOfTwo();
        c.type("txtNote", typed);
        c.click("imgDuplica");
        if (questions > 0)
            c.app.messages().answer(Messages::Answer::Cancel);
        c.click("imgUltimo");
        QCOMPARE(c.questions(), questions);
        QCOMPARE(c.label("lblPosizione"), questions > 0 ? QString() : QStringLiteral("2"));
        QCOMPARE(c.field("txtDestinazione")->text(),
                 questions > 0 ? QStringLiteral("Parigi") : QStringLiteral("Oslo"));
        QCOMPARE(c.field("txtNote")->text(), typed);
    }
};

QTEST_MAIN(TestCalendarWindow)
#include "test_calendar_window.moc"
