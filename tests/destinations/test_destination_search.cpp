// The destinations search of the destinations window and the destinations picker of the
// travelers and calendar windows, on a small archive written by the test.
#include "DocumentReaders.h"
#include "TestDoubles.h"
#include "WindowDriver.h"
#include "calendar/TfrmCalendario.h"
#include "destinations/DestinationStore.h"
#include "destinations/TfrmDestinazioni.h"
#include "destinations/TfrmImportaDest.h"
#include "destinations/TfrmRicerca.h"
#include "media/Resources.h"
#include "travelers/TfrmClienti.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Message shown when a find is run on an empty result list.
const QString kEmptyFind =
    QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

// One destination card. The arrival and news texts default to empty.
DestinationCard card(const std::string& name, const std::string& distance, const std::string& time,
                     const std::string& arrival = {}, const std::string& news = {}) {
    DestinationCard c;
    c.varDestinazione = name;
    c.varDistanza = distance;
    c.varTempo = time;
    c.varArrivarci = arrival;
    c.varNotizie = news;
    return c;
}

// The archive of every test, in card-number order.
std::vector<DestinationCard> archive() {
    // Card numbers follow this order from 1. "Caffè" is stored as a Windows-1252 byte, and "Dove?"
    // holds a literal question mark that the search rows depend on.
    return {
        card("Roma", "30", "1 ora", "in TRENO"), card("ancona", "250", "3 ore", "in auto"),
        card("ROMA centro", "32", "1 ora"),      card("Caff\xE8 Roma", "5", "10 minuti", "a piedi"),
        card("Dove?", "1", "2 minuti"),
    };
}

// One list line. For example, item("Roma", "30", "1 ora") gives "Roma - Distanza: km 30 - Tempo: 1
// ora".
QString item(const char* name, const char* distance, const char* time) {
    return QString::fromUtf8(name) + QStringLiteral(" - Distanza: km ") +
           QString::fromUtf8(distance) + QStringLiteral(" - Tempo: ") + QString::fromUtf8(time);
}

struct Search {
    TestApp app;
    TfrmDestinazioni* destinations;
    TfrmClienti* travelers;
    TfrmCalendario* calendar;
    TfrmRicerca* search;
    TfrmImportaDest* picker;

    // The app date is fixed at 7 March 2024. The store is filled and closed before any window is
    // created, so windows only ever open the finished archive.
    explicit Search(const std::vector<DestinationCard>& cards = archive(),
                    TestApp::Printing printing = TestApp::Printing::Recorded)
        : app(QDate(2024, 3, 7), printing) {
        DestinationStore store(app.context().nativePath(QStringLiteral("Destinazioni.db")));
        store.OpenStore();
        for (const DestinationCard& c : cards)
            store.InsertCard(c);
        store.CloseStore();
        WindowRegistry& w = app.context().windows();
        // The registry owns the windows. The pointers kept here stay valid only as long as app
        // does.
        destinations = &w.add(std::make_unique<TfrmDestinazioni>(app.context()));
        travelers = &w.add(std::make_unique<TfrmClienti>(app.context()));
        search = &w.add(std::make_unique<TfrmRicerca>(app.context()));
        picker = &w.add(std::make_unique<TfrmImportaDest>(app.context()));
        calendar = &w.add(std::make_unique<TfrmCalendario>(app.context()));
    }
    ~Search() {
        // Hides the two dialogs that tests show without closing them.
        for (QWidget* window : {static_cast<QWidget*>(search), static_cast<QWidget*>(picker)})
            window->hide();
    }

    static void open(QDialog& dialog) { WindowDriver::showDialog(dialog); }
    // Selects the criterion by its visible text, sets the key and runs the search with btnPopola.
    static void find(QDialog& dialog, const QString& criterion, const QString& key) {
        auto* list = control<QComboBox>(dialog, "cboCriterio");
        list->setCurrentIndex(list->findText(criterion));
        control<QLineEdit>(dialog, "txtCriterio")->setText(key);
        QTest::mouseClick(control<QPushButton>(dialog, "btnPopola"), Qt::LeftButton);
    }
    static QStringList items(const QDialog& dialog) {
        return listLines(*control<QListWidget>(dialog, "lstRecords"));
    }
    static void doubleClick(QDialog& dialog, int row) {
        WindowDriver::doubleClickRow(control<QListWidget>(dialog, "lstRecords"), row);
    }
};

} // namespace

class TestDestinationSearch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { res::init(); }

    void startsReady() {
        Search s;
        for (QDialog* dialog : {static_cast<QDialog*>(s.search), static_cast<QDialog*>(s.picker)}) {
            Search::open(*dialog);
            auto* criterion = control<QComboBox>(*dialog, "cboCriterio");
            QVERIFY(!criterion->isEditable());
            QCOMPARE(criterion->currentText(), QStringLiteral("Destinazione"));
            // The criterion list is not editable and offers 8 choices, starting on "Destinazione".
            QCOMPARE(criterion->count(), 8);
            QCOMPARE(control<QLabel>(*dialog, "LabelCount")->text(),
                     QStringLiteral("Totale schede : 0"));
            auto* popola = control<QPushButton>(*dialog, "btnPopola");
            auto* key = control<QLineEdit>(*dialog, "txtCriterio");
            // With an empty key the search stays disabled.
            QVERIFY(!popola->isEnabled());
            key->setText(QStringLiteral("  "));
            QVERIFY(popola->isEnabled()); // blanks are a key
            key->clear();
            QVERIFY(!popola->isEnabled());
            dialog->hide();
        }
        QCOMPARE(s.search->windowTitle(), QStringLiteral(" Cerca scheda in archivio"));
        QCOMPARE(s.picker->windowTitle(), QStringLiteral(" Importa dati destinazione"));
        // The picker's caller tag label is never shown.
        QVERIFY(!control<QLabel>(*s.picker, "lblMemory")->isVisible());
    }

    void search_data() {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("found");
        const QString all = QStringLiteral("Destinazione");
        const QString roma = item("Roma", "30", "1 ora");
        const QString centro = item("ROMA centro", "32", "1 ora");
        const QString caffe = item("Caffè Roma", "5", "10 minuti");
        const QString ancona = item("ancona", "250", "3 ore");
        const QString dove = item("Dove?", "1", "2 minuti");
        // ASCII letters match regardless of case. Results sort by name regardless of case: Caffè
        // Roma, Roma, ROMA centro.
        QTest::newRow("ASCII letters folded, sorted by name without regard to case")
            << all << "roma" << QStringList{caffe, roma, centro};
        // A key of blanks matches every card, sorted as ancona, Caffè Roma, Dove?, Roma, ROMA
        // centro.
        QTest::newRow("a key of blanks lists every card")
            << all << "   " << QStringList{ancona, caffe, dove, roma, centro};
        QTest::newRow("the key is trimmed") << all << "  centro " << QStringList{centro};
        // No accent folding: "caffe" does not find "Caffè".
        QTest::newRow("an accented letter stands only for itself")
            << all << "caffe" << QStringList{};
        // Upper-case È is not folded to è, so nothing is found.
        QTest::newRow("an accented letter finds itself") << all << "CAFFÈ" << QStringList{};
        QTest::newRow("the accented letter as stored") << all << "Caffè" << QStringList{caffe};
        // The criterion picks the column: "treno" matches Roma's "in TRENO".
        QTest::newRow("another column") << "Come arrivarci"
                                        << "treno" << QStringList{roma};
        // Distance is matched as text, so "25" finds 250 but not 5 or 32.
        QTest::newRow("distance") << "Distanza in km"
                                  << "25" << QStringList{ancona};
        QTest::newRow("nothing found") << all << "Parigi" << QStringList{};
        // Ł cannot be stored in the archive's encoding. Turned into "?", it would wrongly match
        // "Dove?", and the empty result shows that no such substitution happens.
        QTest::newRow("a character the archive cannot hold is never a question mark")
            << all << "Dove\u0141" << QStringList{};
    }
    void search() {
        QFETCH(QString, criterion);
        QFETCH(QString, key);
        QFETCH(QStringList, found);
        Search s;
        Search::open(*s.search);
        Search::find(*s.search, criterion, key);
        QCOMPARE(Search::items(*s.search), found);
        // The count label follows the number of list lines.
        QCOMPARE(control<QLabel>(*s.search, "LabelCount")->text(),
                 QStringLiteral("Totale schede : %1").arg(found.size()));
        QVERIFY(s.app.messages().all().empty());
    }

    void aMissingArchiveIsCreatedEmpty() {
        // Starts from no cards and then removes the database file altogether.
        Search s(std::vector<DestinationCard>{});
        QFile::remove(s.app.path(QStringLiteral("Destinazioni.db")));
        Search::open(*s.search);
        // Opening the search creates the missing file.
        QVERIFY(QFile::exists(s.app.path(QStringLiteral("Destinazioni.db"))));
        Search::find(*s.search, QStringLiteral("Destinazione"), QStringLiteral(" "));
        QCOMPARE(Search::items(*s.search), QStringList{});
    }

    void findWalksAndWraps() {
        Search s;
        Search::open(*s.search);
        // The list is now ancona(0), Caffè Roma(1), Dove?(2), Roma(3), ROMA centro(4).
        Search::find(*s.search, QStringLiteral("Destinazione"), QStringLiteral(" "));
        auto* list = control<QListWidget>(*s.search, "lstRecords");
        auto* key = control<QLineEdit>(*s.search, "txtTrova");
        QList<int> rows;
        key->setText(QStringLiteral("ROMA"));
        for (int i = 0; i < 4; ++i) {
            s.search->btnTrovaClick();
            rows << list->currentRow();
        }
        // "ROMA" finds rows 1, 3 and 4, then wraps to row 1.
        QCOMPARE(rows, (QList<int>{1, 3, 4, 1})); // past the end back to the first match
        key->setText(QStringLiteral("ancona"));   // a new key starts from the top
        // Return in the key field runs find as well, starting over because the key changed.
        QTest::keyClick(key, Qt::Key_Return);
        QCOMPARE(list->currentRow(), 0);
        key->setText(QStringLiteral("parigi"));
        s.search->btnTrovaClick();
        // A key found nowhere leaves the selection where it was and shows no message.
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(s.app.messages().all().empty());

        // A search that finds nothing leaves the list empty, so the next find warns with
        // kEmptyFind.
        Search::find(*s.search, QStringLiteral("Destinazione"), QStringLiteral("Parigi"));
        s.search->btnTrovaClick();
        QCOMPARE(s.app.messages().texts(), QStringList{kEmptyFind});
    }

    void cercaLoadsTheCard() {
        Search s;
        QLabel* image = control<QLabel>(*s.destinations, "imgTrova");
        QCOMPARE(control<QLabel>(*s.destinations, "lblTrova")->text(), QStringLiteral("Cerca"));
        s.destinations->show();
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(image, &enter);
        QCOMPARE(control<QLabel>(*s.destinations, "panInfo")->text(),
                 QStringLiteral(" Cerca una scheda in archivio."));
        // The script runs when the search is shown modally. Arrival "auto" finds only ancona, and
        // the double-click accepts the dialog.
        s.app.modal().script([](QDialog& dialog) {
            Search::open(dialog);
            Search::find(dialog, QStringLiteral("Come arrivarci"), QStringLiteral("auto"));
            Search::doubleClick(dialog, 0);
            return dialog.result();
        });
        QTest::mouseClick(image, Qt::LeftButton);
        // Exactly one modal window was shown, the search, and it is closed afterwards.
        QCOMPARE(s.app.modal().shown(), QStringList{QStringLiteral("TfrmRicerca")});
        QVERIFY(!s.search->isVisible());
        // ancona is card number 2, so the destinations window moves to position 2.
        QCOMPARE(control<QLabel>(*s.destinations, "lblPosizione")->text(), QStringLiteral("2"));
        QCOMPARE(control<QLineEdit>(*s.destinations, "txtDestinazione")->text(),
                 QStringLiteral("ancona"));
        QCOMPARE(control<QPlainTextEdit>(*s.destinations, "txtArrivarci")->toPlainText(),
                 QStringLiteral("in auto"));
        // Closing reset the list: the next showing starts empty.
        Search::open(*s.search);
        QCOMPARE(Search::items(*s.search), QStringList{});
        s.destinations->hide();
    }

    void equalItemsGiveTheFirstCard() {
        // Two cards give identical list lines and differ only in their news.
        Search s({card("Napoli", "200", "2 ore", {}, "prima"),
                  card("Napoli", "200", "2 ore", {}, "seconda")});
        Search::open(*s.search);
        Search::find(*s.search, QStringLiteral("Destinazione"), QStringLiteral("napoli"));
        QCOMPARE(Search::items(*s.search).size(), 2);
        // Row 1 reads the same as row 0, and the card loaded is card 1, "prima".
        Search::doubleClick(*s.search, 1);
        QCOMPARE(control<QLabel>(*s.destinations, "lblPosizione")->text(), QStringLiteral("1"));
        QCOMPARE(control<QPlainTextEdit>(*s.destinations, "txtNotizie")->toPlainText(),
                 QStringLiteral("prima"));

        QPlainTextEdit* preferred = control<QPlainTextEdit>(*s.travelers, "txtNoleggio");
        // The caller tag tells the picker which window's field to fill.
        s.picker->setCallerTag(QStringLiteral("clienti"));
        Search::open(*s.picker);
        Search::find(*s.picker, QStringLiteral("Destinazione"), QStringLiteral("napoli"));
        Search::doubleClick(*s.picker, 1);
        // The name is written into the field only once.
        QCOMPARE(preferred->toPlainText(), QStringLiteral("Napoli")); // once
    }

    void aDoubleClickWithoutSelectionKeepsTheWindow() {
        Search s;
        Search::open(*s.search);
        Search::find(*s.search, QStringLiteral("Destinazione"), QStringLiteral("roma"));
        // Clears the selection, so the double-click has no row to act on.
        control<QListWidget>(*s.search, "lstRecords")->setCurrentRow(-1);
        s.search->lstRecordsDblClick();
        // The window stays open and no card is loaded, so the position label stays empty.
        QVERIFY(s.search->isVisible());
        QCOMPARE(control<QLabel>(*s.destinations, "lblPosizione")->text(), QString());
    }

    void pickerFillsItsCallersField_data() {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // A field holding only blanks and line breaks counts as empty and is replaced.
        QTest::newRow("travelers, empty field") << "clienti"
                                                << " \n "
                                                << "ancona";
        // Otherwise the old text is trimmed and the name is appended after ", ": "Milano " becomes
        // "Milano, ancona".
        QTest::newRow("travelers, appended") << "clienti"
                                             << "Milano "
                                             << "Milano, ancona";
        QTest::newRow("calendar, empty field") << "calendario"
                                               << ""
                                               << "ancona";
        QTest::newRow("calendar, appended") << "calendario"
                                            << " Torino"
                                            << "Torino, ancona";
    }
    void pickerFillsItsCallersField() {
        QFETCH(QString, caller);
        QFETCH(QString, before);
        QFETCH(QString, after);
        Search s;
        QPlainTextEdit* preferred = control<QPlainTextEdit>(*s.travelers, "txtNoleggio");
        QLineEdit* destination = control<QLineEdit>(*s.calendar, "txtDestinazione");
        const bool travelers = caller == QLatin1String("clienti");
        QLabel* icon;
        QString hint;
        if (travelers) {
            preferred->setPlainText(before);
            icon = control<QLabel>(*s.travelers, "imgImporta");
            hint = QStringLiteral(" Importa dati dall'archivio delle destinazioni.");
            s.travelers->show();
        } else {
            destination->setText(before);
            // The calendar's import icon is impDestinazione. Its hint wording differs from the
            // travelers' hint.
            icon = control<QLabel>(*s.calendar, "impDestinazione");
            hint = QStringLiteral(" Importa dati dall'archivio destinazioni.");
            s.calendar->show();
        }
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(icon, &enter);
        QCOMPARE(control<QLabel>(*icon->window(), "panInfo")->text(), hint);
        QString tag;
        s.app.modal().script([&tag](QDialog& dialog) {
            // Read before the dialog opens: the calling window has already put its tag in
            // lblMemory.
            tag = control<QLabel>(dialog, "lblMemory")->text();
            Search::open(dialog);
            Search::find(dialog, QStringLiteral("Destinazione"), QStringLiteral("anc"));
            Search::doubleClick(dialog, 0);
            return dialog.result();
        });
        QTest::mouseClick(icon, Qt::LeftButton);
        QCOMPARE(s.app.modal().shown(), QStringList{QStringLiteral("TfrmImportaDest")});
        QCOMPARE(tag, caller);
        QVERIFY(!s.picker->isVisible());
        if (travelers) {
            QCOMPARE(preferred->toPlainText(), after);
            // Only the caller's field changes. The other window's field stays empty.
            QCOMPARE(destination->text(), QString());
        } else {
            QCOMPARE(destination->text(), after);
            QCOMPARE(preferred->toPlainText(), QString());
        }
        icon->window()->hide();
    }

    void aNameTheFieldCannotHoldIsNotCut() {
        Search s;
        QLineEdit* destination = control<QLineEdit>(*s.calendar, "txtDestinazione");
        // 245 characters: too long for the field to also take ", ancona".
        const QString full(245, u'x');
        destination->setText(full);
        s.picker->setCallerTag(QStringLiteral("calendario"));
        Search::open(*s.picker);
        Search::find(*s.picker, QStringLiteral("Destinazione"), QStringLiteral("ancona"));
        Search::doubleClick(*s.picker, 0);
        // The field keeps its text whole instead of being cut, and a warning names the field and
        // the value that was refused.
        QCOMPARE(destination->text(), full);
        QCOMPARE(s.app.messages().texts(),
                 QStringList{QStringLiteral(
                     "Attenzione: il campo \"Destinazione\" non può contenere anche \"ancona\".")});
    }

    void printsWithItsPageBreak() {
        std::vector<DestinationCard> cards;
        for (int i = 1; i <= 12; ++i)
            cards.push_back(card("Meta " + std::to_string(100 + i), "10", "1 ora"));
        Search s(cards);
        RecordingPrinter& printer = s.app.printer();
        // With pages 2000 pixels high, the twelve lines cannot fit on one page.
        printer.setPageHeight(2000);
        Search::open(*s.search);
        Search::find(*s.search, QStringLiteral("Destinazione"), QStringLiteral("meta"));
        // Answers yes to the print question, which is the first message recorded.
        s.app.messages().answer(true);
        QTest::mouseClick(control<QPushButton>(*s.search, "btnStampa"), Qt::LeftButton);
        const RecordedMessage& question = s.app.messages().all().at(0);
        QCOMPARE(question.title, QStringLiteral("Conferma operazione di stampa"));
        QCOMPARE(question.text,
                 QStringLiteral("Si vuole stampare l'elenco corrente delle schede?"));
        QVERIFY(printer.colour());
        QCOMPARE(printer.orientation(), Printer::Orientation::Portrait);
        QCOMPARE(printer.lines().mid(0, 3),
                 (QStringList{QString(24, u'-'), QStringLiteral("Archivio destinazioni"),
                              QString(24, u'-')}));
        // Courier 8 at 600 dpi is 67 pixels high: lines from y = 635 every 134; a line that
        // would start at or below 2000 - 3 * 67 opens a new page at 2 * 67.
        std::vector<RecordingPrinter::Text> lines;
        for (const auto& t : printer.texts())
            if (t.text.startsWith(QStringLiteral("Meta ")))
                lines.push_back(t);
        QCOMPARE(lines.size(), size_t(12));
        // The ninth line, lines[8], is at 635 + 8 * 134 = 1707. The next line would be at 1841,
        // past 1799 (2000 - 3 * 67), so "Meta 110" opens page 2 at y = 134.
        QCOMPARE(lines[0].y, 635);
        QCOMPARE(lines[8].page, 1);
        QCOMPARE(lines[8].y, 635 + 8 * 134);
        QCOMPARE(lines[9].page, 2);
        QCOMPARE(lines[9].y, 134);
        QCOMPARE(lines[9].text, item("Meta 110", "10", "1 ora"));
        for (const auto& t : lines) {
            QCOMPARE(t.x, 150);
            QCOMPARE(t.font.family, QStringLiteral("Courier New"));
            QCOMPARE(t.font.pointSize, 8);
        }
        // The closing line carries the app's fixed date and clock time.
        QCOMPARE(printer.lines().last(),
                 QStringLiteral("Stampa eseguita in data 07/03/2024 alle ore 10:30:15"));
    }

    void printedListReadBackFromItsPdf() {
        std::vector<DestinationCard> cards;
        for (int i = 1; i <= 70; ++i)
            cards.push_back(card("Meta " + std::to_string(100 + i), std::to_string(i), "1 ora"));
        // Prints to a real PDF. The shell is then asked once to open that file.
        Search s(cards, TestApp::Printing::Pdf);
        Search::open(*s.search);
        Search::find(*s.search, QStringLiteral("Destinazione"), QStringLiteral("meta"));
        s.app.messages().answer(true);
        s.search->btnStampaClick();
        QCOMPARE(s.app.shell().calls().size(), size_t(1));
        const QStringList pages =
            readPdfText(s.app.shell().calls()[0].target).split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        QStringList printed;
        for (const QString& page : pages)
            for (const QString& l : page.split(u'\n'))
                if (!l.trimmed().isEmpty())
                    printed << l.trimmed();
        // Blank lines and indentation are dropped before comparing, so only the printed text is
        // checked.
        QCOMPARE(printed.mid(0, 3),
                 (QStringList{QString(24, u'-'), QStringLiteral("Archivio destinazioni"),
                              QString(24, u'-')}));
        // The 70 printed lines match the list in content and order.
        QCOMPARE(printed.mid(3, 70), Search::items(*s.search));
        // The 70 lines fill more than one page, and the last of them lands on the second page
        // only.
        QVERIFY(pages[1].contains(QStringLiteral("Meta 170 ")));
        QVERIFY(!pages[0].contains(QStringLiteral("Meta 170 ")));
    }
};

QTEST_MAIN(TestDestinationSearch)
#include "test_destination_search.moc"
