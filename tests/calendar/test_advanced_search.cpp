// The advanced search of a year's departures, opened from the calendar window's card.
#include "ArchiveBytes.h"
#include "DocumentReaders.h"
#include "TestDoubles.h"
#include "calendar/DepartureFile.h"
#include "calendar/TfrmAvanzate.h"
#include "calendar/TfrmCalendario.h"
#include "media/Resources.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// The message expected when the key-word find runs over a result list that holds no lines.
const QString kEmptyFind =
    QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna partenza.");
// The confirmation asked before printing; printsInLandscape queues a yes answer ahead of the click
// and expects this question as the first message.
const QString kQuestion = QStringLiteral("Si vuole stampare il presente elenco di partenze?");
// Longer than thirty characters, so "kLong A" and "kLong B" share their first 30 characters and
// both list lines show the same cut destination; load uses this to check that such lines still
// load the right record.
const std::string kLong = "Una destinazione lunga oltre trenta caratteri";

// Builds a 2024 record with a fixed return date and notice, composing the departure date from the
// day and the month's number, e.g. "05", "Marzo" gives "05/03/2024", as lineColumns expects; the
// month must be a name monthFromName accepts, since its result is dereferenced.
TPartenza departure(const std::string& destination, const std::string& purpose,
                    const std::string& day, const std::string& month,
                    const std::string& travelers = {}) {
    TPartenza r;
    r.Destinazione = destination;
    r.Scopo = purpose;
    r.Giorno = day;
    r.Mese = month;
    r.Anno = "2024";
    r.DataPartenza = day + "/" + monthNumberText(*monthFromName(month)) + "/2024";
    r.DataRientro = "30/12/2024";
    r.Avviso = "3";
    r.Viaggiatori = travelers;
    return r;
}

// The year file of every test, in file order.
std::vector<TPartenza> yearFile() {
    // Order matters: tests use a record's index plus one as its position on the card. "Rom" does
    // not contain "roma", and three records fall on 05 Marzo.
    return {
        departure("Roma", "Congresso", "05", "Marzo", "Rossi Mario"),
        departure("ROMA centro", "Vacanza", "12", "Aprile"),
        departure("Viaggio a Roma", "Gita", "05", "Aprile"),
        departure("Rom", "Affari", "05", "Marzo"),
        departure(kLong + " A", "Primo", "20", "Giugno"),
        departure(kLong + " B", "Secondo", "20", "Giugno"),
        departure("Milano", "Fiera", "05", "Marzo"),
    };
}

// Writes the records into the 2024 year file, opens the calendar card on that year, then builds
// the search window over the card, which takes its year from the card, so the card must be opened
// first.
struct Search {
    TestApp app;
    // Owned by the app's window registry, not by the fixture.
    TfrmCalendario* card;
    std::unique_ptr<TfrmAvanzate> window;

    // Records default to yearFile(); the Pdf printing mode is used only by the long-list test.
    explicit Search(std::vector<TPartenza> records = yearFile(),
                    TestApp::Printing printing = TestApp::Printing::Recorded)
        : app(QDate(2024, 3, 7), printing) {
        DepartureFile file(app.context().nativePath(QString()), 2024);
        // Records are appended in vector order, so each one's file position is its index plus one.
        for (const TPartenza& r : records)
            file.AggiungiPartenza(r);
        card = &app.context().windows().add(std::make_unique<TfrmCalendario>(app.context()));
        card->findChild<QLineEdit*>(QStringLiteral("txtAnno"))->setText(QStringLiteral("2024"));
        // Loads the year typed into txtAnno.
        card->cmdApriClick();
        window = std::make_unique<TfrmAvanzate>(app.context(), *card);
        window->show();
        // The window is activated so that focus checks, such as txtTrova having focus after a
        // search, can hold.
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
    }
    // Hides the search window before destroying it, while the app it was built on still exists.
    ~Search() {
        window->hide();
        window.reset();
    }

    // Looks a control up by object name in the search window; the type defaults to QWidget for
    // checks that only need visibility or enabled state.
    template <class T = QWidget> T* get(const char* name) const {
        return control<T>(*window, name);
    }
    QLineEdit* field(const char* name) const { return get<QLineEdit>(name); }
    QComboBox* list(const char* name) const { return get<QComboBox>(name); }
    QListWidget* results() const { return get<QListWidget>("lstRecords"); }
    void click(const char* name) { QTest::mouseClick(get(name), Qt::LeftButton); }
    // findText returns -1 when the entry is not in the list, and setCurrentIndex(-1) clears the
    // selection, so an empty entry leaves that combo without a choice.
    void choose(const char* name, const QString& entry) {
        list(name)->setCurrentIndex(list(name)->findText(entry));
    }
    // The destinations of the listed lines, as their first column shows them.
    QStringList destinations() const {
        QStringList out;
        for (int i = 0; i < results()->count(); ++i)
            out << results()->item(i)->text().left(30).trimmed();
        return out;
    }
    // Reads the calendar card's controls, to see which record a double click loaded there.
    QString cardField(const char* name) const {
        return card->findChild<QLineEdit*>(QLatin1String(name))->text();
    }
    QString cardLabel(const char* name) const {
        return card->findChild<QLabel*>(QLatin1String(name))->text();
    }
};

} // namespace

class TestAdvancedSearch : public QObject {
    Q_OBJECT
private slots:
    // Resources are set up once, before any window of any test is built.
    void initTestCase() { res::init(); }

    // A fresh window shows the card's year read-only, the criteria group without the list, no
    // count, printing and going back disabled, and the listed length limits.
    void startsWithTheCalendarsYear() {
        Search s;
        QCOMPARE(s.window->windowTitle(), QStringLiteral(" Ricerca partenze in archivio"));
        QCOMPARE(s.field("txtAnno")->text(), QStringLiteral("2024"));
        QVERIFY(s.field("txtAnno")->isReadOnly());
        QVERIFY(s.get("grpCriteri")->isVisible());
        QVERIFY(!s.get("grpElenco")->isVisible());
        QVERIFY(!s.get("cmdIndietro")->isEnabled());
        QVERIFY(!s.get("cmdStampa")->isEnabled());
        QVERIFY(!s.get("lblConta")->isVisible());
        QCOMPARE(s.get<QLabel>("lblConta")->text(), QStringLiteral("0"));
        const struct {
            const char* name;
            int limit;
        } limits[] = {{"txtTipologia", 50}, {"txtDettagli", 220}, {"txtCognome", 50},
                      {"txtNome", 50},      {"txtAzienda", 50},   {"txtAnno", 4}};
        for (const auto& l : limits)
            QCOMPARE(s.field(l.name)->maxLength(), l.limit);
        QCOMPARE(s.list("cboGiorno")->count(), 31);
        QCOMPARE(s.list("cboMese")->itemText(11), QStringLiteral("Dicembre"));
    }

    // found holds the expected destinations in file order; inUse is the count shown in lblConta,
    // which includes the year: only the year gives 1, one more criterion gives 2, and day plus
    // month gives 3.
    void search_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("travelers");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<int>("inUse");
        const QString none;
        const QString a = QString::fromStdString(kLong).left(30);
        // a is the 30-character cut that both long destinations show.
        QTest::newRow("only the year: every departure in file order")
            << none << none << none << none
            << QStringList{"Roma", "ROMA centro", "Viaggio a Roma", "Rom", a, a, "Milano"} << 1;
        // "roma" matches Roma, ROMA centro and Viaggio a Roma but not Rom, which lacks the final
        // letter.
        QTest::newRow("contains, ASCII letters folded")
            << "roma" << none << none << none
            << QStringList{"Roma", "ROMA centro", "Viaggio a Roma"} << 2;
        // "roma " needs a blank after the word: "ROMA centro" has one, "Roma" ends there and so
        // does "Viaggio a Roma".
        QTest::newRow("a trailing blank is typed text")
            << "roma " << none << none << none << QStringList{"ROMA centro"} << 2;
        QTest::newRow("day and month")
            << none << "05"
            << "Marzo" << none << QStringList{"Roma", "Rom", "Milano"} << 3;
        QTest::newRow("several criteria at once")
            << "ROMA" << none << "Aprile" << none << QStringList{"ROMA centro", "Viaggio a Roma"}
            << 3;
        // Text made only of blanks counts as no criterion, so the count stays at 1 and every
        // record is listed.
        QTest::newRow("blanks are not a criterion")
            << "   " << none << none << none
            << QStringList{"Roma", "ROMA centro", "Viaggio a Roma", "Rom", a, a, "Milano"} << 1;
        // The traveler text typed in txtCognome matches "Rossi Mario" of the first record only.
        QTest::newRow("travelers") << none << none << none << "rossi" << QStringList{"Roma"} << 2;
        // Finding nothing still switches to the list view, shows an empty list and raises no
        // message.
        QTest::newRow("nothing found: an empty list")
            << "Parigi" << none << none << none << QStringList{} << 2;
    }
    // After cmdTrova the criteria group gives way to the list, Trova is disabled, going back and
    // printing are enabled, and no message appears, even for an empty list.
    void search() {
        QFETCH(QString, destination);
        QFETCH(QString, day);
        QFETCH(QString, month);
        QFETCH(QString, travelers);
        QFETCH(QStringList, found);
        QFETCH(int, inUse);
        Search s;
        s.field("txtTipologia")->setText(destination);
        s.choose("cboGiorno", day);
        s.choose("cboMese", month);
        s.field("txtCognome")->setText(travelers);
        s.click("cmdTrova");
        QCOMPARE(s.destinations(), found);
        QCOMPARE(s.get<QLabel>("lblConta")->text(), QString::number(inUse));
        QVERIFY(!s.get("grpCriteri")->isVisible());
        QVERIFY(s.get("grpElenco")->isVisible());
        QVERIFY(!s.get("cmdTrova")->isEnabled());
        QVERIFY(s.get("cmdIndietro")->isEnabled());
        QVERIFY(s.get("cmdStampa")->isEnabled());
        QVERIFY(s.app.messages().all().empty());
    }

    // Each line pads its fields to fixed widths: "Roma" plus 26 blanks makes 30, "Congresso" plus
    // 21 blanks makes 30 after "  Scopo: ", and "Rossi Mario" plus 109 blanks makes 120 after the
    // dates.
    void lineColumns() {
        Search s;
        s.field("txtCognome")->setText(QStringLiteral("Rossi"));
        s.click("cmdTrova");
        QCOMPARE(s.results()->count(), 1);
        const QString line = s.results()->item(0)->text();
        QCOMPARE(line,
                 QStringLiteral("Roma") + QString(26, u' ') + QStringLiteral("  Scopo: Congresso") +
                     QString(21, u' ') +
                     QStringLiteral("  Partenza: 05/03/2024  Rientro: 30/12/2024  Rossi Mario") +
                     QString(109, u' '));
    }

    // Going back clears the list and resets the count to 0 but keeps the typed criteria,
    // re-enables Trova and disables printing.
    void backKeepsTheCriteria() {
        Search s;
        s.field("txtTipologia")->setText(QStringLiteral("roma"));
        s.click("cmdTrova");
        s.click("cmdIndietro");
        QVERIFY(s.get("grpCriteri")->isVisible());
        QVERIFY(!s.get("grpElenco")->isVisible());
        QCOMPARE(s.results()->count(), 0);
        QCOMPARE(s.get<QLabel>("lblConta")->text(), QStringLiteral("0"));
        QCOMPARE(s.field("txtTipologia")->text(), QStringLiteral("roma"));
        QVERIFY(s.get("cmdTrova")->isEnabled());
        QVERIFY(!s.get("cmdStampa")->isEnabled());
    }

    // Closing with cmdAnnulla clears the criteria, the year and the list; showing the window again
    // refills the year from the card.
    void everyCloseResets() {
        Search s;
        s.field("txtTipologia")->setText(QStringLiteral("roma"));
        s.choose("cboMese", QStringLiteral("Aprile"));
        s.click("cmdTrova");
        s.click("cmdAnnulla");
        QVERIFY(!s.window->isVisible());
        QCOMPARE(s.field("txtTipologia")->text(), QString());
        QCOMPARE(s.list("cboMese")->currentText(), QString());
        QCOMPARE(s.field("txtAnno")->text(), QString());
        QCOMPARE(s.results()->count(), 0);
        QVERIFY(!s.get("grpElenco")->isVisible());
        s.window->show(); // the year comes again from the calendar
        QCOMPARE(s.field("txtAnno")->text(), QStringLiteral("2024"));
        QVERIFY(s.get("grpCriteri")->isVisible());
    }

    // Typing into the day list cannot produce an entry that is not in it, a letter leaves "05" as
    // it is, and Backspace clears it; the month list drops an edit text that matches no entry when
    // focus leaves it.
    void dayAndMonthListsRefuseTyping() {
        Search s;
        QComboBox* day = s.list("cboGiorno");
        day->setFocus();
        QTest::keyClick(day, Qt::Key_5);
        QCOMPARE(day->currentText(), QString()); // "5" cannot be entered
        s.choose("cboGiorno", QStringLiteral("05"));
        QTest::keyClick(day, Qt::Key_A);
        QCOMPARE(day->currentText(), QStringLiteral("05"));
        QTest::keyClick(day, Qt::Key_Backspace);
        QCOMPARE(day->currentText(), QString());
        QComboBox* month = s.list("cboMese");
        month->setEditText(QStringLiteral("Marz"));
        month->setFocus();
        s.field("txtTipologia")->setFocus();
        QCOMPARE(month->currentText(), QString()); // left with a text not in the list
    }

    // Each press of cmdTrova02 moves to the next line after the current one containing the key
    // without regard to case: "ROMA" gives rows 0, 1 and 2, then wraps to 0 because Rom on row 3
    // does not match.
    void keyWordWalksAndWraps() {
        Search s;
        s.click("cmdTrova");
        QLineEdit* key = s.field("txtTrova");
        QVERIFY(key->hasFocus());
        key->setText(QStringLiteral("ROMA"));
        QList<int> rows;
        for (int i = 0; i < 4; ++i) {
            s.click("cmdTrova02");
            rows << s.results()->currentRow();
        }
        QCOMPARE(rows, (QList<int>{0, 1, 2, 0}));
        key->setText(QStringLiteral("milano"));
        QTest::keyClick(key, Qt::Key_Return); // Enter finds too
        // Milano is the seventh record, row 6; Enter in txtTrova searches like the button.
        QCOMPARE(s.results()->currentRow(), 6);
        key->setText(QStringLiteral("parigi"));
        s.click("cmdTrova02");
        // A key found nowhere leaves the current row as it was and raises no message.
        QCOMPARE(s.results()->currentRow(), 6);
        QVERIFY(s.app.messages().all().empty());
    }

    void keyWordInAnEmptyList() {
        Search s;
        s.field("txtTipologia")->setText(QStringLiteral("Parigi"));
        s.click("cmdTrova");
        s.field("txtTrova")->setText(QStringLiteral("roma"));
        s.click("cmdTrova02");
        QCOMPARE(s.app.messages().texts(), QStringList{kEmptyFind});
    }

    // row is the list row picked after searching, number the record's expected position on the
    // card and purpose its Scopo.
    void load_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("purpose");
        QTest::newRow("a short destination") << "roma" << 1 << 2 << "Vacanza";
        // "lunga" lists only the two long records; row 1 must load record 6, "Secondo", although
        // both lines show the same cut destination, because the lines differ in their Scopo.
        QTest::newRow("a destination cut in its line") << "lunga" << 1 << 6 << "Secondo";
    }
    void load() {
        QFETCH(QString, destination);
        QFETCH(int, row);
        QFETCH(int, number);
        QFETCH(QString, purpose);
        Search s;
        s.field("txtTipologia")->setText(destination);
        s.click("cmdTrova");
        s.results()->setCurrentRow(row);
        // The double-click handler is called directly: it closes the window and loads the chosen
        // record into the card.
        s.window->lstRecordsDblClick();
        QVERIFY(!s.window->isVisible());
        QCOMPARE(s.cardLabel("lblPosizione"), QString::number(number));
        QCOMPARE(s.cardField("txtScopo"), purpose);
        // The expected record is taken from yearFile by position, so its full destination and
        // departure date can be checked on the card.
        const TPartenza stored = yearFile()[size_t(number - 1)];
        QCOMPARE(s.cardField("txtDestinazione"), QString::fromStdString(stored.Destinazione));
        QCOMPARE(s.cardLabel("lblData"), QString::fromStdString(stored.DataPartenza));
        QCOMPARE(s.cardLabel("lblAnno"), QStringLiteral("2024"));
    }

    // Two records differ only in Note, which the lines do not show, so their lines are equal;
    // picking row 0 loads position 2 with note "seconda", the last record whose line matches.
    void equalLinesLoadTheLastDeparture() {
        TPartenza first = departure("Napoli", "Lavoro", "01", "Luglio");
        TPartenza second = first;
        first.Note = "prima";
        second.Note = "seconda";
        Search s({first, second});
        s.click("cmdTrova");
        QCOMPARE(s.results()->item(0)->text(), s.results()->item(1)->text());
        s.results()->setCurrentRow(0);
        s.window->lstRecordsDblClick();
        QCOMPARE(s.cardLabel("lblPosizione"), QStringLiteral("2"));
        QCOMPARE(s.cardField("txtNote"), QStringLiteral("seconda"));
    }

    // With no row selected the double click still closes the window but loads nothing, so the
    // card's position label stays empty.
    void noSelectionJustCloses() {
        Search s;
        s.click("cmdTrova");
        s.results()->setCurrentRow(-1);
        s.window->lstRecordsDblClick();
        QVERIFY(!s.window->isVisible());
        QCOMPARE(s.cardLabel("lblPosizione"), QString());
    }

    void unreadableYearFile() {
        Search s(std::vector<TPartenza>{});
        // The year file is removed if present and a folder of the same name takes its place, so
        // reading the year fails when cmdTrova runs.
        QFile::remove(s.app.path(QStringLiteral("2024.par")));
        QVERIFY(QDir(s.app.folder()).mkdir(QStringLiteral("2024.par")));
        s.click("cmdTrova");
        // A failed read reports kArchiveFailure and keeps the criteria view with Trova enabled.
        QCOMPARE(s.app.messages().texts(), QStringList{kArchiveFailure});
        QVERIFY(s.get("grpCriteri")->isVisible());
        QVERIFY(!s.get("grpElenco")->isVisible());
        QVERIFY(s.get("cmdTrova")->isEnabled());
    }

    void printsInLandscape() {
        Search s;
        s.field("txtTipologia")->setText(QStringLiteral("roma"));
        s.click("cmdTrova");
        // The yes answer is queued before the click, because the question is asked during the
        // print command.
        s.app.messages().answer(true);
        s.click("cmdStampa");
        QCOMPARE(s.app.messages().all().at(0).text, kQuestion);
        const RecordingPrinter& printer = s.app.printer();
        QCOMPARE(printer.orientation(), Printer::Orientation::Landscape);
        QCOMPARE(printer.title(), QStringLiteral("Partenze dell'anno 2024"));
        QCOMPARE(printer.lines().mid(3, 3), listLines(*s.results()));
    }

    // An empty list gives only the refusal message, without the print question, and produces no
    // document.
    void printsAnEmptyList() {
        Search s;
        s.field("txtTipologia")->setText(QStringLiteral("Parigi"));
        s.click("cmdTrova");
        s.click("cmdStampa");
        QCOMPARE(s.app.messages().texts(),
                 QStringList{QStringLiteral("Operazione di stampa non applicabile: la lista non "
                                            "contiene nessuna voce.")});
        QCOMPARE(s.app.printer().documents(), 0);
    }

    // 45 lines overflow one page; printing to PDF opens the file once through the shell, saved in
    // the document folder and named after the title.
    void aLongListReadBackFromItsPdf() {
        std::vector<TPartenza> records;
        for (int i = 1; i <= 45; ++i)
            records.push_back(
                departure("Destinazione " + std::to_string(i), "Lavoro", "10", "Maggio"));
        Search s(records, TestApp::Printing::Pdf);
        s.click("cmdTrova");
        s.app.messages().answer(true);
        s.click("cmdStampa");
        QCOMPARE(s.app.shell().calls().size(), size_t(1));
        const QString pdf = s.app.shell().calls()[0].target;
        QVERIFY(pdf.startsWith(s.app.documentFolder()));
        QVERIFY(pdf.endsWith(QStringLiteral("Partenze dell'anno 2024.pdf")));

        // Pages are split on form feeds; simplified() collapses the padding blanks, so each line
        // reads "Destinazione N Scopo: Lavoro Partenza: 10/05/2024".
        const QStringList pages = readPdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        QStringList printed;
        for (const QString& page : pages)
            for (const QString& l : page.split(u'\n'))
                if (!l.trimmed().isEmpty())
                    printed << l.simplified();
        QCOMPARE(printed.mid(0, 3),
                 (QStringList{QString(24, u'-'), QStringLiteral("Partenze dell'anno 2024"),
                              QString(24, u'-')}));
        for (int i = 0; i < 45; ++i)
            QVERIFY2(printed[3 + i].startsWith(QStringLiteral("Destinazione %1 Scopo: Lavoro "
                                                              "Partenza: 10/05/2024")
                                                   .arg(i + 1)),
                     qPrintable(printed[3 + i]));
        // After the 3 heading lines and 45 record lines, from index 48, come a rule of underscores
        // and a stamp carrying the app's date.
        QCOMPARE(printed.mid(48), (QStringList{QString(20, u'_'),
                                               QStringLiteral("Stampa eseguita in data 07/03/2024 "
                                                              "alle ore 10:30:15")}));
        // The first page holds the heading and the lines that fit under it.
        QVERIFY(pages[0].contains(QStringLiteral("Destinazione 1 ")));
        // The trailing blank keeps "Destinazione 1 " from matching "Destinazione 10" and after;
        // the unsimplified page text still holds the padding blanks.
        QVERIFY(!pages[0].contains(QStringLiteral("Destinazione 45 ")));
        QVERIFY(pages[1].contains(QStringLiteral("Destinazione 45 ")));
    }

    // The fixture's window is hidden so the card can open the search itself; hovering imgTrova
    // shows its hint in panInfo, and clicking it runs the scripted modal dialog.
    void trovaFromTheCalendarCard() {
        Search s;
        s.window->hide();
        QLabel* image = s.card->findChild<QLabel*>(QStringLiteral("imgTrova"));
        QCOMPARE(s.card->findChild<QLabel*>(QStringLiteral("lblTrova"))->text(),
                 QStringLiteral("Trova"));
        s.card->show();
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(image, &enter);
        QCOMPARE(s.card->findChild<QLabel*>(QStringLiteral("panInfo"))->text(),
                 QStringLiteral(" Cerca una scheda in archivio."));
        // The script acts on the modal search dialog: it searches "milano", picks the first line
        // and double-clicks it, then returns the dialog's result.
        s.app.modal().script([](QDialog& dialog) {
            dialog.show();
            dialog.findChild<QLineEdit*>(QStringLiteral("txtTipologia"))
                ->setText(QStringLiteral("milano"));
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdTrova")),
                              Qt::LeftButton);
            auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstRecords"));
            const QRect item = list->visualItemRect(list->item(0));
            // The single click makes the item current before the double click loads it.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
            return dialog.result();
        });
        QTest::mouseClick(image, Qt::LeftButton);
        QCOMPARE(s.app.modal().shown(), QStringList{QStringLiteral("TfrmAvanzate")});
        // The card then shows Milano, the seventh record of the year file.
        QCOMPARE(s.cardField("txtDestinazione"), QStringLiteral("Milano"));
        QCOMPARE(s.cardLabel("lblPosizione"), QStringLiteral("7"));
        s.card->hide();
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot in declaration
// order.
QTEST_MAIN(TestAdvancedSearch)
#include "test_advanced_search.moc"
