// The travelers search of the travelers window and the travelers picker of the calendar window,
// on a small "Viaggiatori.pro" written by the test.
#include "ArchiveBytes.h"
#include "DocumentReaders.h"
#include "TestDoubles.h"
#include "WindowDriver.h"
#include "calendar/TfrmCalendario.h"
#include "media/Resources.h"
#include "travelers/TfrmCercaClienti.h"
#include "travelers/TfrmClienti.h"
#include "travelers/TfrmImpViaggiatori.h"
#include "travelers/TravelerFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Expected text when Find (cmdTrova02) is pressed on an empty result list;
// anEmptyListTellsFindAndPrint expects it before kEmptyPrint.
const QString kEmptyFind =
    QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
const QString kEmptyPrint =
    QStringLiteral("Operazione di stampa non applicabile: la lista non contiene nessuna voce.");
// 44 characters, longer than the 30-character name column: the list and the printout show only
// "Compagnia Generale dei Viaggia", its first 30 characters, while the card gets the whole name.
const std::string kLongName = "Compagnia Generale dei Viaggiatori Associati";

// Fills only the fields the search reads or the list shows. The phone defaults to empty, so most
// records list an empty home telephone.
TViaggiatore traveler(const std::string& name, const std::string& address, const std::string& town,
                      const std::string& province, const std::string& card,
                      const std::string& phone = {}) {
    TViaggiatore r;
    r.Nome = name;
    r.Indirizzo = address;
    r.Citta = town;
    r.Prov = province;
    r.Tessera = card;
    r.TelCasa = phone;
    return r;
}

// The archive of every test, in file order.
std::vector<TViaggiatore> archive() {
    // File order sets positions: Rossi 1, ROSSINI 2, Bianchi 3, the long name 4, Verdi 5, as
    // cercaLoadsTheTraveler checks through lblPosizione. Only Rossi has destinations and a fiscal
    // code, and only ROSSINI a VAT number, so each of those search rows finds exactly one
    // traveler.
    TViaggiatore rossi = traveler("Rossi Mario", "Via Roma 1", "Milano", "MI", "T1", "02 123");
    rossi.Noleggio = "Parigi, Londra";
    rossi.CodFisc = "RSSMRA80A01F205X";
    TViaggiatore rossini = traveler("ROSSINI Anna", "Piazza Duomo 3", "Torino", "TO", "T2");
    rossini.Iva = "01234567890";
    // Verdi's town holds the byte \xE0. The accented-letter rows of search_data match it only when
    // typed as a lower-case "à".
    return {
        rossi,
        rossini,
        traveler("Bianchi Srl", "Via Milano 5", "Roma", "RM", "T3"),
        traveler(kLongName, "Corso Italia 9", "Napoli", "NA", "T4"),
        traveler("Verdi Giuseppe", "Via Po 2", "Citt\xE0 di Castello", "PG", "T5"),
    };
}

// Fixture that writes the given records to the archive in the test folder, then adds a travelers
// window and a calendar window to the context's window registry, which takes them as unique_ptr.
// The static helpers drive any dialog through its controls' object names.
struct Search {
    TestApp app;
    TfrmClienti* travelers;
    TfrmCalendario* calendar;

    // With an empty vector ApriArchivio still runs and no record is added. The printing argument
    // chooses between the recording printer and real PDF output, which
    // printedColumnsLineUpInThePdf selects.
    explicit Search(const std::vector<TViaggiatore>& records = archive(),
                    TestApp::Printing printing = TestApp::Printing::Recorded)
        : app(QDate(2024, 3, 7), printing) {
        TravelerFile file(app.context().nativePath(QString()));
        file.ApriArchivio();
        for (const TViaggiatore& r : records)
            file.AggiungiScheda(r);
        WindowRegistry& w = app.context().windows();
        travelers = &w.add(std::make_unique<TfrmClienti>(app.context()));
        calendar = &w.add(std::make_unique<TfrmCalendario>(app.context()));
    }

    static void open(QDialog& dialog) { WindowDriver::showDialog(dialog); }
    // A combo box of that name gets edit text, and any other name is taken as a line edit.
    // cboMese, which the limits table reads as a QLineEdit, takes the second branch.
    static void set(QDialog& dialog, const char* name, const QString& text) {
        if (auto* list = dialog.findChild<QComboBox*>(QLatin1String(name)))
            list->setEditText(text);
        else
            control<QLineEdit>(dialog, name)->setText(text);
    }
    static void click(QDialog& dialog, const char* name) {
        QTest::mouseClick(control<QPushButton>(dialog, name), Qt::LeftButton);
    }
    static QListWidget* results(const QDialog& dialog) {
        return control<QListWidget>(dialog, "lstRecords");
    }
    // The names of the listed lines, as their first column shows them.
    static QStringList names(const QDialog& dialog) {
        QStringList out;
        for (const QString& line : listLines(*results(dialog)))
            out << line.left(30).trimmed();
        return out;
    }
    static void doubleClick(QDialog& dialog, int row) {
        WindowDriver::doubleClickRow(control<QListWidget>(dialog, "lstRecords"), row);
    }
    // Reads a line edit of the travelers window, where the traveler chosen in the search is
    // loaded.
    QString card(const char* name) const { return control<QLineEdit>(*travelers, name)->text(); }
};

} // namespace

class TestTravelerSearch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { res::init(); }

    void startsWithTheCriteria() {
        Search s;
        // Both dialogs are built on the stack over the fixture's windows; the picker is given the
        // calendar window.
        TfrmCercaClienti search(s.app.context(), *s.travelers);
        TfrmImpViaggiatori picker(s.app.context(), s.calendar);
        QCOMPARE(search.windowTitle(), QStringLiteral(" Ricerca viaggiatori in archivio"));
        QCOMPARE(picker.windowTitle(), QStringLiteral(" Importa dati viaggiatori "));
        // The dialog opens on the criteria group with Back and Print disabled. lblConta, the
        // number of criteria in use, reads 0.
        Search::open(search);
        QVERIFY(control(search, "grpCriteri")->isVisible());
        QVERIFY(!control(search, "grpElenco")->isVisible());
        QVERIFY(!control(search, "cmdIndietro")->isEnabled());
        QVERIFY(!control(search, "cmdStampa")->isEnabled());
        QCOMPARE(control<QLabel>(search, "lblConta")->text(), QStringLiteral("0"));
        // These limits match the travelers window's fields that search_data pairs them with: 120
        // for name and town, 250 for address, 200 for destinations, 16 for fiscal code, 11 for VAT
        // number and 50 for card.
        const struct {
            const char* name;
            int limit;
        } limits[] = {{"txtCognome", 120},  {"cboMese", 250},   {"txtNome", 120},
                      {"txtDettagli", 200}, {"txtAzienda", 16}, {"txtAnno", 11},
                      {"txtTipologia", 50}};
        for (const auto& l : limits)
            QCOMPARE(control<QLineEdit>(search, l.name)->maxLength(), l.limit);
        // cboGiorno is the province filter. Its list starts at AG, the first code of the travelers
        // window's own list, and it opens with no choice, so no province criterion applies.
        auto* province = control<QComboBox>(search, "cboGiorno");
        QCOMPARE(province->itemText(0), QStringLiteral("AG"));
        QCOMPARE(province->currentText(), QString());
        QVERIFY(control<QLabel>(picker, "lblMemory")->isHidden());
    }

    // Each row types key into one criterion control and may pick a province. found lists names as
    // the first column shows them, in the list's sorted order. inUse is the expected lblConta, the
    // number of criteria that are not blank.
    void search_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("province");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<int>("inUse");
        const QString none;
        // kLongName as the list shows it: its first 30 characters, "Compagnia Generale dei
        // Viaggia".
        const QString cut = QString::fromStdString(kLongName).left(30).trimmed();
        // Rossi Mario comes before ROSSINI Anna, so the sort does not compare raw code points,
        // where upper-case 'O' (0x4F) would put ROSSINI first. Comparing without case, "ROSSI" and
        // "Rossi" tie, and then the blank sorts before 'N'.
        const QStringList all{"Bianchi Srl", cut, "Rossi Mario", "ROSSINI Anna", "Verdi Giuseppe"};
        QTest::newRow("no criterion: every traveler, sorted")
            << "txtCognome" << none << none << all << 0;
        // "ossi" occurs in both "Rossi" and "ROSSINI" once case is ignored; one criterion makes
        // lblConta 1.
        QTest::newRow("four letters anywhere in the name, in any case")
            << "txtCognome"
            << "ossi" << none << QStringList{"Rossi Mario", "ROSSINI Anna"} << 1;
        // Criteria combine: of the two "ossi" names only ROSSINI Anna has province TO, and the
        // name plus the province count as 2.
        QTest::newRow("name and province") << "txtCognome"
                                           << "ossi"
                                           << "TO" << QStringList{"ROSSINI Anna"} << 2;
        // A key of blanks alone is no criterion, so all five travelers are listed and the count is
        // 0.
        QTest::newRow("blanks are not a criterion") << "txtCognome"
                                                    << "   " << none << all << 0;
        // The blank is kept: "rossi " matches "Rossi Mario", where a blank follows Rossi, but not
        // "ROSSINI Anna", where N follows.
        QTest::newRow("a trailing blank is typed text")
            << "txtCognome"
            << "rossi " << none << QStringList{"Rossi Mario"} << 1;
        // "VIA " matches Via Roma 1, Via Milano 5 and Via Po 2, but not Piazza Duomo 3 or Corso
        // Italia 9.
        QTest::newRow("address") << "cboMese"
                                 << "VIA " << none
                                 << QStringList{"Bianchi Srl", "Rossi Mario", "Verdi Giuseppe"}
                                 << 1;
        // Case is ignored only for plain letters. "citta" misses the stored à, and so does
        // "CITTÀ"; only "CITTà" finds it. Each row still counts one criterion.
        QTest::newRow("an accented letter stands only for itself")
            << "txtNome"
            << "citta" << none << QStringList{} << 1;
        QTest::newRow("an accented letter keeps its case") << "txtNome"
                                                           << "CITTÀ" << none << QStringList{} << 1;
        QTest::newRow("an accented letter finds itself")
            << "txtNome"
            << "CITTà" << none << QStringList{"Verdi Giuseppe"} << 1;
        // The destinations field is searched: "londra" is found in Rossi's "Parigi, Londra".
        QTest::newRow("preferred destinations")
            << "txtDettagli"
            << "londra" << none << QStringList{"Rossi Mario"} << 1;
        QTest::newRow("fiscal code") << "txtAzienda"
                                     << "rssmra" << none << QStringList{"Rossi Mario"} << 1;
        QTest::newRow("VAT number") << "txtAnno"
                                    << "4567" << none << QStringList{"ROSSINI Anna"} << 1;
        // The card criterion finds T4, whose name is listed cut to 30 characters.
        QTest::newRow("card number") << "txtTipologia"
                                     << "t4" << none << QStringList{cut} << 1;
        // With no match the list is empty, yet search() still expects the list group shown and
        // Print enabled, as for every row.
        QTest::newRow("nothing found") << "txtCognome"
                                       << "Gialli" << none << QStringList{} << 1;
    }
    void search() {
        QFETCH(QString, field);
        QFETCH(QString, key);
        QFETCH(QString, province);
        QFETCH(QStringList, found);
        QFETCH(int, inUse);
        Search s;
        TfrmCercaClienti search(s.app.context(), *s.travelers);
        Search::open(search);
        // The criterion control is named by the row. set() with an empty province leaves cboGiorno
        // blank, so only key counts.
        Search::set(search, field.toLatin1().constData(), key);
        Search::set(search, "cboGiorno", province);
        Search::click(search, "cmdTrova");
        // After Trova the list group replaces the criteria. Print is enabled even for an empty
        // list, and no message is shown.
        QCOMPARE(Search::names(search), found);
        QCOMPARE(control<QLabel>(search, "lblConta")->text(), QString::number(inUse));
        QVERIFY(!control(search, "grpCriteri")->isVisible());
        QVERIFY(control(search, "grpElenco")->isVisible());
        QVERIFY(control(search, "cmdStampa")->isEnabled());
        QVERIFY(s.app.messages().all().empty());
    }

    void lineLayout() {
        Search s;
        TfrmCercaClienti search(s.app.context(), *s.travelers);
        Search::open(search);
        Search::set(search, "txtTipologia", QStringLiteral("T1"));
        Search::click(search, "cmdTrova");
        // Each line is padded columns joined by two blanks: the name padded to 30 (11 + 19), the
        // address to 30 (10 + 20), the town to 20 (6 + 14), the two-letter province, then "Tessera
        // n. " with the card padded to 20 (2 + 18), then "Tel. casa " and the phone.
        QCOMPARE(listLines(*Search::results(search)),
                 QStringList{QStringLiteral("Rossi Mario") + QString(19, u' ') +
                             QStringLiteral("  Via Roma 1") + QString(20, u' ') +
                             QStringLiteral("  Milano") + QString(14, u' ') +
                             QStringLiteral("  MI  Tessera n. T1") + QString(18, u' ') +
                             QStringLiteral("  Tel. casa 02 123")});
    }

    void findWalksAndWraps() {
        Search s;
        TfrmCercaClienti search(s.app.context(), *s.travelers);
        Search::open(search);
        // Trova with no criterion lists all five sorted: Bianchi 0, the long name 1, Rossi Mario
        // 2, ROSSINI Anna 3, Verdi 4. Focus then moves to the find key txtTrova.
        Search::click(search, "cmdTrova");
        auto* key = control<QLineEdit>(search, "txtTrova");
        QVERIFY(key->hasFocus());
        key->setText(QStringLiteral("ROSS"));
        QList<int> rows;
        // Each Find Next searches on from the current row. "ROSS" is found at 2, then at 3, then
        // wraps past the end back to 2.
        for (int i = 0; i < 3; ++i) {
            Search::click(search, "cmdTrova02");
            rows << Search::results(search)->currentRow();
        }
        QCOMPARE(rows, (QList<int>{2, 3, 2}));
        key->setText(QStringLiteral("via")); // a new key starts at the first line
        // Return in the key acts as Find: "via" first matches row 0, Bianchi's "Via Milano 5".
        QTest::keyClick(key, Qt::Key_Return);
        QCOMPARE(Search::results(search)->currentRow(), 0);
        // "parigi" is only in Rossi's destinations, which no list line shows. The expected row
        // stays 0 and no message is recorded.
        key->setText(QStringLiteral("parigi"));
        Search::click(search, "cmdTrova02");
        QCOMPARE(Search::results(search)->currentRow(), 0);
        QVERIFY(s.app.messages().all().empty());
    }

    void anEmptyListTellsFindAndPrint() {
        Search s;
        TfrmCercaClienti search(s.app.context(), *s.travelers);
        Search::open(search);
        Search::set(search, "txtCognome", QStringLiteral("Gialli"));
        // This search finds nothing. Find and Print then each show their message instead of
        // acting, and no document reaches the printer.
        Search::click(search, "cmdTrova");
        Search::click(search, "cmdTrova02");
        Search::click(search, "cmdStampa");
        QCOMPARE(s.app.messages().texts(), (QStringList{kEmptyFind, kEmptyPrint}));
        QCOMPARE(s.app.printer().documents(), 0);
    }

    void backAndCloseReset() {
        Search s;
        TfrmCercaClienti search(s.app.context(), *s.travelers);
        Search::open(search);
        Search::set(search, "txtCognome", QStringLiteral("rossi"));
        Search::set(search, "cboGiorno", QStringLiteral("MI"));
        Search::click(search, "cmdTrova");
        // Back returns to the criteria and keeps their text, empties the list, and focuses
        // txtTipologia.
        Search::click(search, "cmdIndietro");
        QVERIFY(control(search, "grpCriteri")->isVisible());
        QVERIFY(control<QLineEdit>(search, "txtTipologia")->hasFocus());
        QCOMPARE(control<QLineEdit>(search, "txtCognome")->text(), QStringLiteral("rossi"));
        QCOMPARE(Search::results(search)->count(), 0);
        Search::click(search, "cmdTrova");
        // Cancel hides the dialog and clears the criteria, the province and the count, and hides
        // the list group.
        Search::click(search, "cmdAnnulla");
        QVERIFY(!search.isVisible());
        QCOMPARE(control<QLineEdit>(search, "txtCognome")->text(), QString());
        QCOMPARE(control<QComboBox>(search, "cboGiorno")->currentText(), QString());
        QCOMPARE(control<QLabel>(search, "lblConta")->text(), QStringLiteral("0"));
        QVERIFY(control(search, "grpElenco")->isHidden());
    }

    void anUnreadableArchiveStaysOnTheCriteria() {
        Search s(std::vector<TViaggiatore>{});
        // The archive file is replaced by a directory of the same name, so reading it fails. Trova
        // then shows kArchiveFailure and stays on the criteria with Trova still enabled.
        QFile::remove(s.app.path(QStringLiteral("Viaggiatori.pro")));
        QVERIFY(QDir(s.app.folder()).mkdir(QStringLiteral("Viaggiatori.pro")));
        TfrmCercaClienti search(s.app.context(), *s.travelers);
        Search::open(search);
        Search::click(search, "cmdTrova");
        QCOMPARE(s.app.messages().texts(), QStringList{kArchiveFailure});
        QVERIFY(control(search, "grpCriteri")->isVisible());
        QVERIFY(control<QPushButton>(search, "cmdTrova")->isEnabled());
    }

    void cercaLoadsTheTraveler_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("position");
        // position is the record number in file order: Bianchi is third and the long name fourth
        // in archive().
        QTest::newRow("a short name") << "bianchi"
                                      << "Bianchi Srl"
                                      << "3";
        // The list shows this name cut to 30 characters, but the card receives the whole stored
        // name.
        QTest::newRow("a name longer than its column")
            << "compagnia" << QString::fromStdString(kLongName) << "4";
    }
    void cercaLoadsTheTraveler() {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, position);
        Search s;
        // The window is shown so that imgTrova is visible and can take the Enter event and the
        // click.
        s.travelers->show();
        QLabel* image = control<QLabel>(*s.travelers, "imgTrova");
        QVERIFY(image->isVisible());
        QCOMPARE(control<QLabel>(*s.travelers, "lblTrova")->text(), QStringLiteral("Cerca"));
        // An Enter event on the icon puts its hint in panInfo.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(image, &enter);
        QCOMPARE(control<QLabel>(*s.travelers, "panInfo")->text(),
                 QStringLiteral(" Cerca una scheda in archivio."));
        // The scripted double runs in place of the modal loop. It finds the key, double-clicks the
        // first row and returns the dialog's result; shown() then lists each dialog it ran by
        // class name.
        s.app.modal().script([key](QDialog& dialog) {
            Search::open(dialog);
            Search::set(dialog, "txtCognome", key);
            Search::click(dialog, "cmdTrova");
            Search::doubleClick(dialog, 0);
            return dialog.result();
        });
        QTest::mouseClick(image, Qt::LeftButton);
        QCOMPARE(s.app.modal().shown(), QStringList{QStringLiteral("TfrmCercaClienti")});
        QCOMPARE(s.card("txtNome"), name);
        QCOMPARE(control<QLabel>(*s.travelers, "lblPosizione")->text(), position);
        s.travelers->hide();
    }

    void equalLines() {
        TViaggiatore first = traveler("Neri Luca", "Via Po 1", "Asti", "AT", "T9");
        // second is a copy of first, so the two differ only in Trama, which the list does not
        // show, and their lines are identical.
        TViaggiatore second = first;
        first.Trama = "prima";
        second.Trama = "seconda";
        Search s({first, second});
        {
            // The dialog is scoped so that it is destroyed before the card is checked.
            TfrmCercaClienti search(s.app.context(), *s.travelers);
            Search::open(search);
            Search::click(search, "cmdTrova");
            QCOMPARE(Search::results(search)->item(0)->text(),
                     Search::results(search)->item(1)->text());
            Search::doubleClick(search, 0);
            QVERIFY(!search.isVisible());
        }
        // The last of the equal travelers stays on the card.
        QCOMPARE(control<QLabel>(*s.travelers, "lblPosizione")->text(), QStringLiteral("2"));
        QCOMPARE(control<QPlainTextEdit>(*s.travelers, "txtTrama")->toPlainText(),
                 QStringLiteral("seconda"));

        // The tag "viaggiatori" sends the picker's choice to txtViaggiatori, as
        // pickerFillsTheCalendarField checks for each tag.
        TfrmImpViaggiatori picker(s.app.context(), s.calendar);
        picker.setCallerTag(QStringLiteral("viaggiatori"));
        Search::open(picker);
        Search::click(picker, "cmdTrova");
        Search::doubleClick(picker, 0);
        // Each equal traveler adds its name.
        QCOMPARE(control<QLineEdit>(*s.calendar, "txtViaggiatori")->text(),
                 QStringLiteral("Neri Luca, Neri Luca"));
    }

    void aDoubleClickWithoutSelectionJustCloses() {
        Search s;
        TfrmCercaClienti search(s.app.context(), *s.travelers);
        Search::open(search);
        Search::click(search, "cmdTrova");
        // With no current row, a direct call of the double-click slot only closes the dialog. No
        // traveler is loaded, so lblPosizione stays empty.
        Search::results(search)->setCurrentRow(-1);
        search.lstRecordsDblClick();
        QVERIFY(!search.isVisible());
        QCOMPARE(control<QLabel>(*s.travelers, "lblPosizione")->text(), QString());
    }

    void pickerFillsTheCalendarField_data() {
        // Each row names the calendar icon, the tag lblMemory shows, the field that receives the
        // name and the other field, which must stay empty. before and after are the target's text
        // before and after the pick.
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // A field of one blank counts as empty, so the name replaces it with no separator.
        QTest::newRow("travelers, empty") << "impViaggiatori"
                                          << "viaggiatori"
                                          << "txtViaggiatori"
                                          << "txtAccompagnatori"
                                          << " "
                                          << "Bianchi Srl";
        // The trailing blank of "Verdi Giuseppe " is dropped before ", " and the picked name are
        // appended.
        QTest::newRow("travelers, appended") << "impViaggiatori"
                                             << "viaggiatori"
                                             << "txtViaggiatori"
                                             << "txtAccompagnatori"
                                             << "Verdi Giuseppe "
                                             << "Verdi Giuseppe, Bianchi Srl";
        QTest::newRow("companions, appended") << "impAccompagnatori"
                                              << "accompagnatori"
                                              << "txtAccompagnatori"
                                              << "txtViaggiatori"
                                              << "Rossi Mario"
                                              << "Rossi Mario, Bianchi Srl";
    }
    void pickerFillsTheCalendarField() {
        QFETCH(QString, icon);
        QFETCH(QString, tag);
        QFETCH(QString, field);
        QFETCH(QString, other);
        QFETCH(QString, before);
        QFETCH(QString, after);
        Search s;
        s.calendar->show();
        // A year is entered and cmdApriClick runs before the import icons are checked as visible.
        control<QLineEdit>(*s.calendar, "txtAnno")->setText(QStringLiteral("2024"));
        s.calendar->cmdApriClick();
        auto* target = control<QLineEdit>(*s.calendar, field.toLatin1().constData());
        target->setText(before);
        QLabel* image = control<QLabel>(*s.calendar, icon.toLatin1().constData());
        QVERIFY(image->isVisible());
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(image, &enter);
        QCOMPARE(control<QLabel>(*s.calendar, "panInfo")->text(),
                 QStringLiteral(" Importa dati dall'archivio viaggiatori."));
        QString memory;
        // memory is read before the dialog is shown, so it holds the tag the calendar passed in.
        s.app.modal().script([&memory](QDialog& dialog) {
            memory = control<QLabel>(dialog, "lblMemory")->text();
            Search::open(dialog);
            Search::set(dialog, "txtCognome", QStringLiteral("bianchi"));
            Search::click(dialog, "cmdTrova");
            Search::doubleClick(dialog, 0);
            return dialog.result();
        });
        QTest::mouseClick(image, Qt::LeftButton);
        QCOMPARE(s.app.modal().shown(), QStringList{QStringLiteral("TfrmImpViaggiatori")});
        QCOMPARE(memory, tag);
        QCOMPARE(target->text(), after);
        // Only the field named by the tag changes; the other stays empty.
        QCOMPARE(control<QLineEdit>(*s.calendar, other.toLatin1().constData())->text(), QString());
        QVERIFY(s.calendar->findChildren<TfrmImpViaggiatori*>().isEmpty()); // freed after use
        s.calendar->hide();
    }

    void printsWithItsPageBreak() {
        std::vector<TViaggiatore> records;
        // The twelve names sort by their numbers 101 to 112, so list index i is "Viaggiatore "
        // followed by 101 + i.
        for (int i = 1; i <= 12; ++i)
            records.push_back(traveler("Viaggiatore " + std::to_string(100 + i), "Via Po", "Asti",
                                       "AT", std::to_string(i)));
        Search s(records);
        RecordingPrinter& printer = s.app.printer();
        // With a page height of 2000, nine lines fit on the first page.
        printer.setPageHeight(2000);
        TfrmCercaClienti search(s.app.context(), *s.travelers);
        Search::open(search);
        Search::click(search, "cmdTrova");
        // answer(true) accepts the print question in advance, before cmdStampa asks it.
        s.app.messages().answer(true);
        Search::click(search, "cmdStampa");
        const RecordedMessage& question = s.app.messages().all().at(0);
        QCOMPARE(question.title, QStringLiteral("Conferma operazione di stampa"));
        QCOMPARE(question.text,
                 QStringLiteral("Si vuole stampare il presente elenco di viaggiatori?"));
        QCOMPARE(printer.orientation(), Printer::Orientation::Landscape);
        QCOMPARE(printer.lines().at(1), QStringLiteral("Elenco viaggiatori"));
        // Courier 8 at 600 dpi is 67 pixels high: lines from y = 635 every 134; a line that
        // would start at or below 2000 - 3 * 67 opens a new page at 2 * 67.
        std::vector<RecordingPrinter::Text> lines;
        // Only traveler lines are kept; titles and headings are skipped.
        for (const auto& t : printer.texts())
            if (t.text.startsWith(QStringLiteral("Viaggiatore ")))
                lines.push_back(t);
        QCOMPARE(lines.size(), size_t(12));
        QCOMPARE(lines[8].page, 1);
        QCOMPARE(lines[8].y, 635 + 8 * 134);
        QCOMPARE(lines[9].page, 2);
        QCOMPARE(lines[9].y, 134);
        QVERIFY(lines[9].text.startsWith(QStringLiteral("Viaggiatore 110 ")));
    }

    void printedColumnsLineUpInThePdf() {
        std::vector<TViaggiatore> records;
        // Names carry i % 7 letters x, addresses i % 5 letters y, and cards i × 37, so widths vary
        // from line to line. The 40 lines plus the long name run past a page break.
        for (int i = 1; i <= 40; ++i)
            records.push_back(
                traveler("Viaggiatore " + std::string(size_t(i % 7), 'x') + std::to_string(i),
                         "Via " + std::string(size_t(i % 5), 'y'), "Asti", "AT",
                         std::to_string(i * 37), "011 " + std::to_string(i)));
        // Its province is also AT, so each of the 41 lines holds the word AT.
        records.push_back(traveler(kLongName, "Corso Italia 9", "Napoli", "AT", "T4"));
        Search s(records, TestApp::Printing::Pdf);
        TfrmCercaClienti search(s.app.context(), *s.travelers);
        Search::open(search);
        Search::click(search, "cmdTrova");
        s.app.messages().answer(true);
        // Print is called directly. In Pdf mode the finished file is handed once to the shell, and
        // its path ends with the list's title.
        search.cmdStampaClick();
        QCOMPARE(s.app.shell().calls().size(), size_t(1));
        const QString pdf = s.app.shell().calls()[0].target;
        QVERIFY(pdf.endsWith(QStringLiteral("Elenco viaggiatori.pdf")));
        // The extracted text is split at form feeds into pages; two or more pages mean the
        // alignment check crosses a break.
        const QStringList pages = readPdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
        QVERIFY(pages.size() >= 2);
        QStringList printed;
        for (const QString& page : pages)
            for (const QString& l : page.split(u'\n'))
                if (l.contains(QStringLiteral("Tessera n.")))
                    printed << l;
        // Every traveler line on every page carries "Tessera n.", so 41 such lines means none was
        // lost or split.
        QCOMPARE(printed.size(), 41);
        // Every column starts at the same place on every line and page: the words' boxes.
        QProcess boxes;
        // pdftotext with -bbox writes each word as an element carrying its box; "-" sends that
        // output to standard output.
        boxes.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        // Waits for the process for up to 30 seconds.
        QVERIFY(boxes.waitForFinished(30000));
        const QString html = QString::fromUtf8(boxes.readAllStandardOutput());
        // Each word must appear in exactly 41 boxes, one per line, all sharing one xMin. The card,
        // phone and province columns therefore start at the same x whatever the widths before
        // them.
        for (const char* word : {"Tessera", "casa", "AT"}) {
            const QRegularExpression box(
                QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>%1</word>").arg(QLatin1String(word)));
            QSet<QString> starts;
            int count = 0;
            for (const QRegularExpressionMatch& m : box.globalMatch(html)) {
                starts << m.captured(1);
                ++count;
            }
            QCOMPARE(count, 41);
            QVERIFY2(starts.size() == 1, word);
        }
        // The name longer than its column is cut to it and the columns after it stay in place.
        QVERIFY(html.contains(QStringLiteral(">Viaggia</word>")));
    }
};

// QTEST_MAIN builds main, which creates the application and runs each private slot in order, with
// each _data slot feeding its test; the moc include supplies the Q_OBJECT code for a class defined
// in a .cpp file.
QTEST_MAIN(TestTravelerSearch)
#include "test_traveler_search.moc"
