// Everything the user asks the desktop to open, driven with clicks and keys while the desktop
// opens it or cannot: a failure is told in one message, saying what did not open and, for a
// file the program wrote, where that file is.
#include "ArchiveWindowFixture.h"
#include "TestDoubles.h"
#include "WindowDriver.h"
#include "app/TfrmSplash.h"
#include "calendar/DepartureListing.h"
#include "calendar/TfrmCalendario.h"
#include "destinations/TfrmDestinazioni.h"
#include "media/Resources.h"
#include "travelers/TfrmClienti.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A run whose printouts become PDF files, as with no printer configured.
struct Desktop {
    // The run is fixed to one day and sends printouts to PDF files, which is why the printout
    // place yields a file that the shell is asked to open.
    TestApp app{QDate(2024, 3, 7), TestApp::Printing::Pdf};
    std::vector<QWidget*> shown;

    // Both windows are registered before any drive function runs; helpGuide reaches the help form
    // only through the registry and never shows it.
    Desktop() {
        WindowRegistry& w = app.context().windows();
        w.add(std::make_unique<TfrmViaggi>(app.context()));
        w.add(std::make_unique<TfrmHelpForm>(app.context()));
    }
    ~Desktop() {
        for (QWidget* window : shown)
            window->hide();
    }
    // A long-lived window, shown as the run shows it.
    template <class Window> Window& show() {
        // add takes the unique_ptr and hands back a reference to the window it now holds, which is
        // what the drive functions click on.
        Window& window = app.context().windows().add(std::make_unique<Window>(app.context()));
        // The size is fixed, and the splash click in creditsWebPage lands at the fixed point (300,
        // 180) inside it.
        WindowDriver::showForTest(&window, QSize(1100, 720));
        shown.push_back(&window);
        return window;
    }
    // The attachments dialog the next command opens: a file chosen in slot 1, then "Apri".
    void openAttachment(const QString& path) {
        // The path is queued before anything opens the dialog, so the browse click inside the
        // script receives it.
        app.fileDialogs().choose(path);
        // The script runs when the next modal dialog starts: it shows the dialog, browses in slot
        // 1 (taking the queued path), then presses "Apri", which is the step that reaches the
        // shell.
        app.modal().script([](QDialog& d) {
            WindowDriver::showDialog(d);
            QTest::mouseClick(control(d, "cmdSfoglia01"), Qt::LeftButton);
            QTest::mouseClick(control(d, "cmdApri01"), Qt::LeftButton);
            // Rejecting ends the dialog and returns QDialog::Rejected as the modal result, so the
            // command that opened it can return.
            d.reject();
            return d.result();
        });
    }
};

void click(QWidget& window, const char* name) {
    QTest::mouseClick(WindowDriver(&window).get(name), Qt::LeftButton);
}
// Focus comes first so the keystrokes go to this field; the text arrives as key events rather than
// through setText, so the field reacts as it does to typing.
void type(QWidget& window, const char* name, const QString& text) {
    QLineEdit* field = WindowDriver(&window).get<QLineEdit>(name);
    field->setFocus();
    QTest::keyClicks(field, text);
}

void helpGuide(Desktop& d) {
    click(*d.app.context().windows().find<TfrmHelpForm>(), "lblPDF");
}
void creditsWebPage(Desktop& d) {
    TfrmSplash& splash = d.show<TfrmSplash>();
    QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(300, 180));
}
// A command of the destinations window on a card with a name.
void onDestination(Desktop& d, const char* command) {
    TfrmDestinazioni& w = d.show<TfrmDestinazioni>();
    // The typed name has spaces around it, while the web-search failure expects it without them,
    // so the row fails unless the name is trimmed before it is told.
    type(w, "txtDestinazione", QStringLiteral(" Lago di Garda "));
    click(w, command);
}
void webSearch(Desktop& d) {
    onDestination(d, "imgRiepilogo");
}
void destinationAttachment(Desktop& d) {
    TfrmDestinazioni& w = d.show<TfrmDestinazioni>();
    // The attachment script is queued first because clicking imgGuida is what opens the dialog it
    // drives.
    d.openAttachment(QStringLiteral("/doc/orari.pdf"));
    click(w, "imgGuida");
}
void departureAttachment(Desktop& d) {
    TfrmCalendario& w = d.show<TfrmCalendario>();
    click(w, "cmdApri"); // this year's archive
    d.openAttachment(QStringLiteral("/doc/biglietto.pdf"));
    click(w, "imgAllega");
}
void travelerMail(Desktop& d) {
    TfrmClienti& w = d.show<TfrmClienti>();
    type(w, "txtEmail", QStringLiteral("anna@example.it"));
    click(w, "cmdInvia");
}
void cardToWord(Desktop& d) {
    onDestination(d, "imgEsporta");
}
void listingToWord(Desktop& d) {
    click(d.show<TfrmPartenzeImm>(), "lblWord");
}
void listingToExcel(Desktop& d) {
    click(d.show<TfrmPartenzeImm>(), "lblExcel");
}
void printWithoutPrinter(Desktop& d) {
    TfrmCalendario& w = d.show<TfrmCalendario>();
    click(w, "cmdApri");
    type(w, "txtDestinazione", QStringLiteral("Oslo"));
    WindowDriver(&w).get<QComboBox>("txtGiornoPart")->setCurrentText(QStringLiteral("05"));
    WindowDriver(&w).get<QComboBox>("txtMesePart")->setCurrentText(QStringLiteral("Marzo"));
    type(w, "txtAvviso", QStringLiteral("3"));
    click(w, "imgSalva");
    d.app.messages().clear();      // saved
    d.app.messages().answer(true); // "Si vuole stampare …?"
    // This search dialog opens from imgTrova below; the script finds the saved departures and
    // prints them, and with PDF printing the printout becomes the file the shell is handed.
    d.app.modal().script([](QDialog& search) {
        WindowDriver::showDialog(search);
        QTest::mouseClick(control(search, "cmdTrova"), Qt::LeftButton);
        QTest::mouseClick(control(search, "cmdStampa"), Qt::LeftButton);
        search.reject();
        return search.result();
    });
    click(w, "imgTrova");
}

// One row of the table: drive performs the user's steps on a fresh Desktop, and the test compares
// what was told with failure or success.
struct Place {
    const char* name;
    void (*drive)(Desktop&);
    // What the user is told when nothing opens it, and when it opens; "%1" is what was
    // handed to the desktop.
    QString failure;
    QString success;
    bool written; // a file the program wrote
};

// Appended to the messages of written files; its "%1" is filled with the shell's target, so the
// message names the very file that did not open.
const QString kWhere = QStringLiteral("\r\nIl file si trova in \"%1\".");

// Built once, on the first call, and shared by the data function and the test, so the index stored
// in a row selects the same Place in both.
const std::vector<Place>& places() {
    static const std::vector<Place> all = {
        {"help: the guide",
         helpGuide,
         QStringLiteral("Impossibile aprire la guida \"%1\"."),
         {},
         false},
        {"credits: the web site",
         creditsWebPage,
         QStringLiteral("Impossibile aprire il sito \"%1\"."),
         {},
         false},
        {"destinations: web search",
         webSearch,
         QStringLiteral("Impossibile aprire la ricerca sul Web di \"Lago di Garda\"."),
         {},
         false},
        {"destinations: attachment",
         destinationAttachment,
         QStringLiteral("Impossibile aprire il file \"%1\"."),
         {},
         false},
        {"calendar: attachment",
         departureAttachment,
         QStringLiteral("Impossibile aprire il file \"%1\"."),
         {},
         false},
        {"travelers: e-mail",
         travelerMail,
         QStringLiteral("Invio e-mail non riuscito."),
         {},
         false},
        {"destinations: card to Word",
         cardToWord,
         QStringLiteral("Impossibile aprire il documento di Word esportato.") + kWhere,
         {},
         true},
        {"listing to Word",
         listingToWord,
         QStringLiteral("Impossibile aprire il documento di Word esportato.") + kWhere,
         {},
         true},
        {"listing to Excel",
         listingToExcel,
         QStringLiteral("Impossibile aprire il foglio di Excel esportato.") + kWhere,
         {},
         true},
        {"printout without a printer", printWithoutPrinter,
         QStringLiteral("Impossibile aprire la stampa, salvata in PDF perché nessuna stampante è "
                        "configurata.") +
             kWhere,
         QStringLiteral("Nessuna stampante è configurata: la stampa è stata salvata nel file "
                        "PDF\r\n\r\n%1"),
         true},
    };
    return all;
}

} // namespace

class TestOpenFailures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { res::init(); }

    // Two rows per place, one where the shell refuses and one where it opens; ten places give
    // twenty rows.
    void toldOnce_data() {
        QTest::addColumn<int>("place");
        QTest::addColumn<bool>("opens");
        for (int i = 0; i < int(places().size()); ++i) {
            QTest::newRow(places()[size_t(i)].name) << i << false;
            QTest::newRow(qPrintable(QString::fromLatin1(places()[size_t(i)].name) +
                                     QStringLiteral(", opened")))
                << i << true;
        }
    }
    void toldOnce() {
        QFETCH(int, place);
        QFETCH(bool, opens);
        const Place& p = places()[size_t(place)];
        Desktop d;
        d.app.shell().setResult(opens);
        p.drive(d);

        // Exactly one open per place: a failure is not retried and a success is not repeated.
        QCOMPARE(d.app.shell().calls().size(), size_t(1));
        const QString target = d.app.shell().calls().front().target;
        // success is empty for every place but the printout, so for the others an open that works
        // must tell the user nothing.
        const QString expected = opens ? p.success : p.failure;
        QStringList told; // the print question aside
        for (const RecordedMessage& m : d.app.messages().all()) {
            // The print question is left out; any other message must be a plain one, and it is
            // collected.
            if (m.kind != RecordedMessage::Question) {
                QCOMPARE(int(m.kind), int(RecordedMessage::Plain)); // the "Tramonda" box
                told << m.text;
            }
        }
        // An empty expectation means no message at all; otherwise there is exactly one, with "%1"
        // replaced by the target when present. The web-search failure has no "%1" and is compared
        // as written.
        QCOMPARE(told,
                 expected.isEmpty()
                     ? QStringList()
                     : QStringList{expected.contains(u"%1") ? expected.arg(target) : expected});
        // For files the program wrote, the target must exist and lie under the document folder,
        // whichever way the open went.
        if (p.written) {
            QVERIFY(QFile::exists(target)); // the work is kept where the message says
            QVERIFY(target.startsWith(d.app.documentFolder()));
        }
        // Any override cursor set while opening must be gone again, after a failure as after a
        // success.
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(TestOpenFailures)
#include "test_open_failures.moc"
