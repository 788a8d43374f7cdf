// The travelers archive export window on a real archive; its exports read back with
// openpyxl and python-docx.
#include "DocumentReaders.h"
#include "TestDoubles.h"
#include "app/TfrmHelpForm.h"
#include "media/Resources.h"
#include "office/TfrmImminenti.h"
#include "travelers/TravelerFile.h"
#include "widgets/ListingGrid.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

namespace {

// Column 0 is the numbering column with no title; every other title starts with a space, which the
// Word export keeps and the Excel export trims.
const QStringList kTitles{QString(),
                          " Cognome, nome o ragione sociale",
                          " Indirizzo",
                          " CAP",
                          QStringLiteral(" Città di residenza"),
                          " Prov.",
                          " Data di nascita",
                          " Luogo di nascita",
                          " Codice fiscale",
                          " Partita IVA",
                          " Tessera n.",
                          " Data iscrizione",
                          " Destinazioni preferite",
                          " Tel. casa",
                          " Tel. ufficio",
                          " Tel. cellulare",
                          " Fax",
                          " E-mail",
                          " Note"};

// A traveler with every field told apart; the ones a selection looks at are left empty.
TViaggiatore traveler(const std::string& name) {
    // Gives each field a distinct "f<n>" string following the order of viaggiatoreFields, starting
    // at "f1", so a misplaced column shows up as a wrong number.
    TViaggiatore t;
    int i = 0;
    for (const auto& f : viaggiatoreFields)
        t.*f.member = "f" + std::to_string(++i);
    // Overrides the generated values: postal code and VAT number with leading zeros, and clears
    // the three fields the selections test.
    t.Nome = name;
    t.Cap = "00184";
    t.Prov = "RM";
    t.Iva = "01234567890";
    t.TelCasa.clear();
    t.Email.clear();
    t.Trama.clear();
    return t;
}

QStringList strings(const QJsonValue& array) {
    QStringList out;
    for (const QJsonValue& v : array.toArray())
        out << (v.isNull() ? QString() : v.toString());
    return out;
}

// Returns an empty array when the file cannot be opened; otherwise the SHA-1 of its bytes.
QByteArray digest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

// app is declared before window because window is built from app.context(); reordering the members
// would construct the window on an unconstructed context.
struct ExportWindow {
    TestApp app;
    TfrmImminenti window{app.context()};

    // Appends each traveler, in the order given, to the archive in the app's folder; the grid
    // lists them in that order.
    void store(const QList<TViaggiatore>& travelers) {
        TravelerFile file(app.context().nativePath(QString()));
        for (const TViaggiatore& t : travelers)
            file.AggiungiScheda(t);
    }
    // Three travelers, only the second with a home telephone.
    void storeThree() {
        TViaggiatore second = traveler("Bianchi Anna");
        second.TelCasa = "06 1234567";
        store({traveler("Rossi Mario"), second, traveler("Verdi Luigi")});
    }
    ListingGrid& grid() { return window.grid(); }
    // Column 1 of the data rows, the empty ones included.
    QStringList names() {
        QStringList list;
        for (int r = 1; r < grid().rowCount(); ++r)
            list << grid().cell(r, 1);
        return list;
    }
    QLabel* label(const QString& name) { return window.findChild<QLabel*>(name); }
    // A failed QVERIFY returns only from this helper, but the failure is still recorded against
    // the test.
    void open() {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    void click(const QString& name) {
        QWidget* w = window.findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // The document the last export handed to the office suite.
    QString exported() {
        const auto& calls = app.shell().calls();
        return calls.empty() ? QString() : calls.back().target;
    }
};

} // namespace

class TestTravelersExport : public QObject {
    Q_OBJECT
private slots:
    // Loads the shared resources once before any test; the captions test needs image pixmaps.
    void initTestCase() { res::init(); }

    void homeTelephoneOfTheSecondOnly() {
        ExportWindow w;
        w.storeThree();
        w.open();
        QCOMPARE(w.window.objectName(), QStringLiteral("TfrmImminenti"));
        // Showing the window lists every stored traveler, in archive order, before any command is
        // run.
        QCOMPARE(w.names(), (QStringList{"Rossi Mario", "Bianchi Anna", "Verdi Luigi"}));

        // Changes a width so that the reload below must restore it.
        w.grid().setColumnWidth(1, 90); // the user narrows a column
        w.click(QStringLiteral("imgAggiorna"));
        QCOMPARE(w.window.windowTitle(), QStringLiteral(" Esportazione archivio viaggiatori"));
        ListingGrid& g = w.grid();
        // After the command, only "Bianchi Anna" matches, but the grid still has one row per
        // stored traveler: titles, one data row and two empty rows.
        QCOMPARE(g.columnCount(), 19);
        QCOMPARE(g.rowCount(), 4);
        QCOMPARE(g.cells().at(0), kTitles);
        // Each "f<n>" value sits in column n, and the e-mail and notes columns are empty because
        // traveler() cleared them.
        const QStringList row{"1",   "Bianchi Anna", "f2",  "00184",       "f4",  "RM",
                              "f6",  "f7",           "f8",  "01234567890", "f10", "f11",
                              "f12", "06 1234567",   "f14", "f15",         "f16", "",
                              ""};
        QCOMPARE(g.cells().at(1), row);
        QCOMPARE(g.cells().at(2), QStringList(19));
        QCOMPARE(g.cells().at(3), QStringList(19));
        // Every load that lists travelers puts the widths back.
        const int widths[] = {50,  250, 250, 60,  180, 50,  120, 200, 150, 120,
                              150, 130, 220, 150, 150, 150, 150, 200, 400};
        // Every column is back at its design width, including column 1, which was narrowed to 90.
        for (int c = 0; c < 19; ++c)
            QCOMPARE(g.columnWidth(c), widths[c]);
    }

    // command is the object name of the widget clicked; the e-mail selection is clicked through
    // its caption label rather than its image.
    void selections_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("home telephone") << "imgAggiorna" << QStringList{"Casa"};
        QTest::newRow("e-mail, by its caption") << "lblPassate" << QStringList{"Posta", "Tutto"};
        QTest::newRow("notes") << "imgCSV" << QStringList{"Appunti", "Tutto"};
        QTest::newRow("all") << "lblTutte"
                             << QStringList{"Casa", "Posta", "Vuoto", "Appunti", "Tutto"};
    }
    // A field holding only blanks counts as empty; the grid keeps one row per traveler.
    void selections() {
        // Five travelers are stored; each selection must list the matching ones in archive order
        // and leave the remaining rows empty.
        QFETCH(QString, command);
        QFETCH(QStringList, expected);
        ExportWindow w;
        // "Tutto" has both an e-mail address and notes but no home telephone, so it appears under
        // e-mail, notes and all.
        TViaggiatore home = traveler("Casa"), mail = traveler("Posta"), blank = traveler("Vuoto"),
                     notes = traveler("Appunti"), every = traveler("Tutto");
        home.TelCasa = "0612345";
        mail.Email = "posta@example.it";
        notes.Trama = "Preferisce il treno";
        every.Email = "tutto@example.it";
        every.Trama = "Vegetariano";
        w.store({home, mail, blank, notes, every});
        // Blanks can only come from files written elsewhere: ours are stored trimmed.
        QFile archive(w.app.path(QStringLiteral("Viaggiatori.pro")));
        QVERIFY(archive.open(QIODevice::ReadWrite));
        // Records have a fixed size, so the third record, "Vuoto", starts at twice
        // viaggiatoreSize.
        const qint64 third = 2 * qint64(viaggiatoreSize);
        // Each of the three fields is overwritten as a length byte of 3, three blanks, and width -
        // 3 zero bytes, width + 1 bytes in all, so "Vuoto" holds fields of only blanks and only
        // the "all" command lists it.
        for (const auto& [offset, width] : {std::pair{931, 50}, {1135, 250}, {1386, 255}}) {
            QVERIFY(archive.seek(third + offset));
            archive.write(QByteArray(1, char(3)) + QByteArray(3, ' ') + QByteArray(width - 3, 0));
        }
        archive.close();

        w.open();
        w.click(command);
        QStringList names = w.names();
        // The row count stays at five, one per stored traveler, whatever the selection matches.
        QCOMPARE(names.size(), 5);
        QCOMPARE(names.mid(expected.size()), QStringList(5 - expected.size()));
        QCOMPARE(names.mid(0, expected.size()), expected);
        // Rows are numbered from 1, so the last matching row holds the count; for notes that is
        // row 2 holding "2".
        QCOMPARE(w.grid().cell(expected.size(), 0), QString::number(expected.size()));
        QCOMPARE(w.window.windowTitle(), QStringLiteral(" Esportazione archivio viaggiatori"));
    }

    // A filter does not survive closing: showing the window again reloads everything, including a
    // traveler stored while it was hidden.
    void everyShowingListsAllTravelers() {
        ExportWindow w;
        TViaggiatore notes = traveler("Appunti");
        notes.Trama = "Nota";
        w.store({traveler("Rossi"), notes});
        w.open();
        w.click(QStringLiteral("imgCSV"));
        // One match and one empty row, because two travelers are stored.
        QCOMPARE(w.names(), (QStringList{"Appunti", ""}));
        w.click(QStringLiteral("lblEsci"));
        QVERIFY(!w.window.isVisible());
        w.store({traveler("Nuovo")});
        w.open();
        QCOMPARE(w.names(), (QStringList{"Rossi", "Appunti", "Nuovo"}));
    }

    // Only the travelers window writes the archive: showing and listing it change nothing,
    // and a missing archive is not created.
    void theArchiveIsOnlyRead() {
        // With no archive, showing the window keeps the design layout and records no message.
        ExportWindow missing;
        missing.open();
        QVERIFY(!QFile::exists(missing.app.path(QStringLiteral("Viaggiatori.pro"))));
        QCOMPARE(missing.grid().rowCount(), ListingWindow::kDesignRows);
        QCOMPARE(missing.grid().cells().at(0), QStringList(19));
        QVERIFY(missing.app.messages().all().empty());

        ExportWindow stored;
        stored.store({traveler("Rossi"), traveler("Bianchi")});
        const QString path = stored.app.path(QStringLiteral("Viaggiatori.pro"));
        const QByteArray before = digest(path);
        stored.open();
        // Runs every selection once; the archive must come out byte for byte the same.
        for (const char* command : {"imgAggiorna", "imgPassate", "imgCSV", "imgTutte"})
            stored.click(QLatin1String(command));
        QCOMPARE(digest(path), before);
        // No other file, such as a lock or a backup, is left in the folder.
        QCOMPARE(QDir(stored.app.folder()).entryList(QDir::Files), QStringList{"Viaggiatori.pro"});
    }

    // An archive that cannot be read lists nothing and says nothing; the titles of the last
    // load stay, its rows go.
    void unreadableArchiveEndsTheLoadSilently() {
        // The archive is replaced by a folder of the same name, so the next load cannot read it as
        // a file.
        ExportWindow w;
        w.store({traveler("Rossi")});
        w.open();
        QCOMPARE(w.names(), QStringList{"Rossi"});
        QFile::remove(w.app.path(QStringLiteral("Viaggiatori.pro")));
        QVERIFY(QDir().mkpath(w.app.path(QStringLiteral("Viaggiatori.pro"))));
        w.click(QStringLiteral("imgTutte"));
        // Only one empty data row is left: the previous rows are cleared, but the titles are kept.
        QCOMPARE(w.names(), QStringList{""});
        QCOMPARE(w.grid().cells().at(0), kTitles);
        QVERIFY(w.app.messages().all().empty());
    }

    // Hovering over each command's image fills panInfo with its hint and turns its caption red.
    void captionsAndHints() {
        ExportWindow w;
        w.open();
        // over names the widget that receives the Enter event; its suffix after the first three
        // characters names both the caption label and the image label.
        const struct {
            const char* over;
            const char* caption;
            const char* text;
        } commands[] = {
            {"imgAggiorna", "Tel. casa",
             " Visualizza l'elenco delle schede contenenti il tel. casa."},
            {"lblPassate", "E-mail",
             " Visualizza l'elenco delle schede contenenti l'indirizzo e-mail."},
            {"imgCSV", "Note", " Visualizza l'elenco delle schede contenenti note."},
            {"imgTutte", "Tutti i viaggiatori",
             " Visualizza l'elenco di tutti i viaggiatori in archivio."},
            {"lblWord", "Esporta in Word", " Esporta i dati in un file di Microsoft Word."},
            {"imgExcel", "Esporta in Excel", " Esporta i dati in un file di Microsoft Excel."},
            {"imgGuida", "Guida", " Visualizza la guida in linea."},
            {"imgEsci", "Esci", " Esce dalla schermata di lavoro corrente."},
        };
        QLabel* panInfo = w.label(QStringLiteral("panInfo"));
        for (const auto& c : commands) {
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(w.window.findChild<QWidget*>(QLatin1String(c.over)),
                                        &enter);
            QCOMPARE(panInfo->text(), QString::fromUtf8(c.text));
            // c.over + 3 skips "img" or "lbl", so "imgAggiorna" gives "lblAggiorna", and
            // "lblPassate" gives "lblPassate" again.
            QLabel* caption = w.label(QLatin1String("lbl") + QLatin1String(c.over + 3));
            QCOMPARE(caption->text(), QString::fromUtf8(c.caption));
            QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(255, 0, 0));
            QVERIFY(!w.label(QLatin1String("img") + QLatin1String(c.over + 3))->pixmap().isNull());
        }
    }

    // Postal codes and VAT numbers keep their leading zeros; the titles are bold.
    void excelExport() {
        ExportWindow w;
        w.storeThree();
        w.open();
        w.click(QStringLiteral("imgAggiorna"));
        // The Excel export is started through its caption label, after selecting by home
        // telephone.
        w.click(QStringLiteral("lblExcel"));
        QVERIFY(w.app.messages().all().empty());
        // Only "Bianchi Anna" is listed, so data row 1 is that traveler and rows 2 and 3 are
        // empty.
        const QJsonObject book = readXlsx(w.exported());
        QVERIFY2(!book.isEmpty(), "unreadable workbook");
        QCOMPARE(strings(book[u"sheets"]), QStringList{"Viaggiatori"});
        QCOMPARE(book[u"dimension"].toString(), QStringLiteral("A1:S4"));
        QCOMPARE(strings(book[u"formats"]), QStringList{"@"});
        const QJsonArray values = book[u"values"].toArray();
        QCOMPARE(values.size(), 4);
        QStringList titles = kTitles;
        for (QString& t : titles)
            t = t.trimmed();
        QCOMPARE(strings(values[0]), titles);
        const QStringList first = strings(values[1]);
        QCOMPARE(first.value(0), QStringLiteral("1"));
        QCOMPARE(first.value(1), QStringLiteral("Bianchi Anna"));
        QCOMPARE(first.value(3), QStringLiteral("00184"));
        QCOMPARE(first.value(9), QStringLiteral("01234567890"));
        QCOMPARE(first.value(13), QStringLiteral("06 1234567"));
        QCOMPARE(strings(values[3]), QStringList(19));
        QStringList bold;
        // All 18 titled columns, B to S, are bold, since the window's bold limit reaches the last
        // column.
        for (char c = 'B'; c <= 'S'; ++c)
            bold << QString(QLatin1Char(c)) + u'1';
        QCOMPARE(strings(book[u"bold"]), bold);
        // The export is deleted after reading, because nothing else in this test removes it.
        QFile::remove(w.exported());
    }

    // Without a selection, all three travelers are exported, so row 2 is "Bianchi Anna" numbered
    // "2" and row 3 is "Verdi Luigi".
    void wordExport() {
        ExportWindow w;
        w.storeThree();
        w.open();
        w.click(QStringLiteral("imgWord"));
        QVERIFY(w.app.messages().all().empty());
        QVERIFY(w.exported().endsWith(QStringLiteral(".dotx")));
        const QJsonObject doc = readDocx(w.exported());
        QVERIFY2(!doc.isEmpty(), "unreadable document");
        const QJsonObject table = doc[u"tables"][0].toObject();
        QCOMPARE(table[u"rows"].toInt(), 4);
        QCOMPARE(table[u"columns"].toInt(), 19);
        const QJsonArray cells = table[u"cells"].toArray();
        // The titles keep their leading spaces in the Word table, unlike the Excel export.
        QCOMPARE(strings(cells[0]), kTitles);
        QCOMPARE(strings(cells[2]).value(0), QStringLiteral("2"));
        QCOMPARE(strings(cells[2]).value(3), QStringLiteral("00184"));
        QCOMPARE(strings(cells[3]).value(9), QStringLiteral("01234567890"));
        QFile::remove(w.exported());
    }

    void helpTopic() {
        ExportWindow w;
        // The help form is registered in the context's windows so that the click has a window to
        // show; modal() records the class names it showed.
        auto& help = w.app.context().windows().add(std::make_unique<TfrmHelpForm>(w.app.context()));
        w.open();
        w.click(QStringLiteral("lblGuida"));
        QCOMPARE(w.app.modal().shown(), QStringList{"TfrmHelpForm"});
        QCOMPARE(help.title(), QStringLiteral("Esportazione dell'archivio viaggiatori"));
        // Paragraphs are separated by a blank line written as two CRLF pairs.
        const QStringList paragraphs = TfrmImminenti::helpText().split(QStringLiteral("\r\n\r\n"));
        QCOMPARE(paragraphs.size(), 3);
        QCOMPARE(paragraphs[0],
                 QStringLiteral("L'archivio viaggiatori può essere convertito in foglio di "
                                "Microsoft Excel oppure in una tabella di Word utilizzando il "
                                "pulsante Esporta archivio."));
        QVERIFY(paragraphs[1].contains(
            QStringLiteral("applicativi della Microsoft. Apposite icone consentono")));
        QVERIFY(paragraphs[1].contains(QStringLiteral("l'indirizzo e-mail, (3) solo di quelli")));
        QVERIFY(paragraphs[2].endsWith(
            QStringLiteral("per dare avvio all'esportazione dell'archivio.")));
    }

    // What the travelers window's "Esporta archivio" calls: the run's window, modally.
    void openShowsTheRunsWindow() {
        TestApp app;
        // With no window of this class registered, showModal shows nothing and does not fail.
        TfrmImminenti::showModal(app.context()); // not created: nothing to show
        QVERIFY(app.modal().shown().isEmpty());
        // Once a window is registered, the same call shows it modally.
        app.context().windows().add(std::make_unique<TfrmImminenti>(app.context()));
        TfrmImminenti::showModal(app.context());
        QCOMPARE(app.modal().shown(), QStringList{"TfrmImminenti"});
    }
};

QTEST_MAIN(TestTravelersExport)
#include "test_travelers_export.moc"
