// The travelers window and its check dialogs driven as a user drives them: keys, clicks,
// dialogs answered by the doubles, and "Viaggiatori.pro" checked byte by byte.
#include "ArchiveBytes.h"
#include "ArchiveWindowFixture.h"
#include "DocumentReaders.h"
#include "TestDoubles.h"
#include "app/TfrmHelpForm.h"
#include "app/TfrmViaggi.h"
#include "destinations/DestinationStore.h"
#include "destinations/TfrmImportaDest.h"
#include "media/Resources.h"
#include "travelers/TfrmClienti.h"
#include "travelers/TfrmCodFisc.h"
#include "travelers/TfrmIva.h"
#include "travelers/TravelerFile.h"
#include "widgets/Colours.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// kSaved follows a first save, which appends; kUpdated follows saving a card already in the
// archive.
const QString kSaved = QStringLiteral("Il viaggiatore corrente è stato salvato in archivio.");
const QString kUpdated = QStringLiteral(
    "Le modifiche apportate al viaggiatore corrente sono state salvate in archivio.");
const QString kNoName =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare "
                   "il cognome e il nome o la ragione sociale del viaggiatore.");
// Shown when an arrow is clicked and the file holds no record.
const QString kNoCard = QStringLiteral("Non esiste nessuna scheda in archivio.");
// Each record is 1642 bytes, so a file of n travelers is n × 1642 bytes; eight records make 13136.
constexpr int kRecord = 1642;

// Byte offsets of fields inside one record, read through storedField. Indirizzo starts at 121, one
// past the 120 characters txtNome accepts.
enum Offset {
    Nome = 0,
    Indirizzo = 121,
    Prov = 504,
    CodFisc = 639,
    Iva = 656,
    TelCasa = 931,
    Trama = 1386
};

// One text field of record `number` (1-based) in the archive's bytes.
QByteArray storedField(const QByteArray& file, int number, int offset) {
    // Forwards to the overload that takes the record size, so callers give only the record number
    // and the offset.
    return storedField(file, kRecord, number, offset);
}

// Every stored traveler shares Roma, RM and this fiscal code, so a loaded card shows RM and the
// code, and only the name tells travelers apart.
TViaggiatore traveler(const std::string& name) {
    TViaggiatore t;
    t.Nome = name;
    t.Citta = "Roma";
    t.Prov = "RM";
    t.CodFisc = "RSSMRA80A01H501U";
    return t;
}

struct Travelers : ArchiveWindowFixture<TfrmClienti> {
    Travelers() : ArchiveWindowFixture(QSize(1100, 720)) {}

    // Path of the archive in the test folder, which every byte check reads.
    QString archive() const { return app.path(QStringLiteral("Viaggiatori.pro")); }
    QByteArray bytes() const {
        QFile f(archive());
        // A missing or unopenable file reads as an empty array, so tests that expect nothing
        // written compare with QByteArray().
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void store(int count) {
        // Appends "Viaggiatore 1" to "Viaggiatore n" in that order, writing straight to the file
        // without going through the window.
        TravelerFile file(app.context().nativePath(QString()));
        for (int i = 1; i <= count; ++i)
            file.AggiungiScheda(traveler("Viaggiatore " + std::to_string(i)));
    }
    // The first of two stored travelers on the card.
    void showFirstOfTwo() {
        store(2);
        // From an empty card, imgAvanti loads record 1.
        click("imgAvanti");
    }
};

// What a dialog run by the travelers window showed.
struct SeenDialog {
    // name is the dialog's objectName, the same name that shown() lists; code is txtCodice's text
    // as the dialog received it.
    QString name, title, line1, line2, code;
};
// Returns a script that copies what the dialog shows and rejects it without running a check. seen
// is captured by reference, so it must outlive the click that runs the script.
RecordingModalDialogs::Script look(SeenDialog& seen) {
    return [&seen](QDialog& d) {
        seen = {d.objectName(), d.windowTitle(),
                d.findChild<QLabel*>(QStringLiteral("lblInfo1"))->text(),
                d.findChild<QLabel*>(QStringLiteral("lblInfo2"))->text(),
                d.findChild<QLineEdit*>(QStringLiteral("txtCodice"))->text()};
        return int(QDialog::Rejected);
    };
}

} // namespace

class TestTravelersWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { res::init(); }

    void captionLimitsAndAbsentCommands() {
        Travelers t;
        QCOMPARE(t.window->windowTitle(), QStringLiteral(" Tramonda © - Viaggiatori"));
        QCOMPARE(t.window->minimumSize(), QSize(800, 582));
        const struct {
            const char* name;
            int length;
        } limits[] = {{"txtNome", 120},      {"txtIndirizzo", 250}, {"txtCap", 10},
                      {"txtCitta", 120},     {"txtDataNasc", 10},   {"txtLuogoNasc", 120},
                      {"txtCodFisc", 16},    {"txtIva", 11},        {"txtTessera", 50},
                      {"txtIscrizione", 10}, {"txtTelCasa", 50},    {"txtTelUff", 50},
                      {"txtTelCel", 50},     {"txtFax", 50},        {"txtEmail", 250}};
        for (const auto& l : limits)
            QCOMPARE(t.field(l.name)->maxLength(), l.length);
        // The province combo limits its own line edit to two characters.
        QCOMPARE(t.get<QComboBox>("txtProv")->lineEdit()->maxLength(), 2);
        // These three buttons take no focus, which is why the Enter chain in enterChain passes
        // over them.
        for (const char* button : {"cmdCodFisc", "cmdIva", "cmdInvia"})
            QCOMPARE(t.get(button)->focusPolicy(), Qt::NoFocus);
        QCOMPARE(t.get<QPushButton>("cmdInvia")->text(), QStringLiteral("Invia"));
    }

    void provinceList() {
        Travelers t;
        auto* prov = t.get<QComboBox>("txtProv");
        QStringList codes;
        for (int i = 0; i < prov->count(); ++i)
            codes << prov->itemText(i);
        // Every code of the list as the office hands it out, in order.
        const QStringList listed =
            QStringLiteral(
                "AG AL AN AO AP AQ AR AT AV BA BG BI BL BN BO BR BS BT BZ CA CB CE CH CI CL CN CO "
                "CR CS CT CZ EE EN FC FE FG FI FM FO FR GE GO GR IM IS KR LC LE LI LO LT LU MB MC "
                "MD ME MI MN MO MS MT NA NO NU OG OR OT PA PC PD PE PG PI PN PO PR PT PU PV PZ RA "
                "RC RE RG RI RM RN RO SA SI SO SP SR SS SV TA TE TN TO TP TR TS TV UD VA VB VC VE "
                "VI VR VT VV")
                .split(u' ');
        QCOMPARE(codes, listed);
        QCOMPARE(prov->currentText(), QString());
        prov->setFocus();
        // Typing "R" opens the completer popup; Escape closes it without choosing an entry.
        QTest::keyClicks(prov, QStringLiteral("R"));
        QVERIFY(prov->completer()->popup()->isVisible()); // the list opens while typing
        QTest::keyClick(prov->completer()->popup(), Qt::Key_Escape);
        // "RX" is not in the list but is kept: the combo accepts any two characters.
        QTest::keyClicks(prov, QStringLiteral("X"));
        QCOMPARE(prov->currentText(), QStringLiteral("RX")); // any two characters
    }

    void saveNeedsAName_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
    }
    void saveNeedsAName() {
        QFETCH(QString, name);
        Travelers t;
        t.field("txtNome")->setText(name);
        t.field("txtCitta")->setText(QStringLiteral("Roma"));
        t.field("txtCitta")->setFocus();
        // A name that is empty or all blanks refuses the save. The tests expect the message, focus
        // on txtNome, no file created and no position.
        t.click("imgSalva");
        QCOMPARE(t.messages(), QStringList{kNoName});
        QCOMPARE(t.window->focusWidget(), t.get("txtNome"));
        QCOMPARE(t.bytes(), QByteArray());
        QCOMPARE(t.label("lblPosizione"), QString());
    }

    void saveAppendsThenUpdates() {
        Travelers t;
        // Seven stored travelers put the new card at position 8.
        t.store(7);
        t.field("txtNome")->setText(QStringLiteral("  Bianchi Anna "));
        t.get<QComboBox>("txtProv")->setEditText(QStringLiteral("MI"));
        t.field("txtCodFisc")->setText(QStringLiteral("BNCLCU85T45F205C"));
        t.get<QPlainTextEdit>("txtTrama")->setPlainText(QStringLiteral("Posto finestrino"));
        t.click("imgSalva");
        QCOMPARE(t.label("lblPosizione"), QStringLiteral("8"));
        // The field keeps its blanks as typed, while the archive stores the name trimmed, as
        // storedField of record 8 shows.
        QCOMPARE(t.field("txtNome")->text(), QStringLiteral("  Bianchi Anna ")); // as typed
        t.field("txtIndirizzo")->setText(QStringLiteral("Via Po 3"));
        // A second save on a stored card updates it in place: the message becomes kUpdated, the
        // position stays 8, and the file stays 8 × 1642 = 13136 bytes.
        t.click("imgSalva");
        QCOMPARE(t.messages(), (QStringList{kSaved, kUpdated}));
        QCOMPARE(t.label("lblPosizione"), QStringLiteral("8"));
        const QByteArray file = t.bytes();
        QCOMPARE(file.size(), 8 * kRecord);
        QCOMPARE(storedField(file, 7, Nome), QByteArray("Viaggiatore 7"));
        QCOMPARE(storedField(file, 8, Nome), QByteArray("Bianchi Anna"));
        QCOMPARE(storedField(file, 8, Indirizzo), QByteArray("Via Po 3"));
        QCOMPARE(storedField(file, 8, Prov), QByteArray("MI"));
        QCOMPARE(storedField(file, 8, CodFisc), QByteArray("BNCLCU85T45F205C"));
        QCOMPARE(storedField(file, 8, Trama), QByteArray("Posto finestrino"));
    }

    void deleteNeedsAStoredCard() {
        Travelers t;
        t.store(1);
        // No arrow was clicked, so no stored card is on screen even though the file holds one
        // record. Deletion is refused and the file keeps its 1642 bytes.
        t.click("imgElimina");
        QCOMPARE(t.messages(),
                 QStringList{QStringLiteral(
                     "Attenzione: operazione non valida.\r\n\r\nLa cancellazione può essere "
                     "applicata soltanto ad una scheda già registrata in archivio.")});
        QCOMPARE(t.bytes().size(), kRecord);
    }

    void deleteAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void deleteAsksFirst() {
        QFETCH(bool, yes);
        Travelers t;
        t.store(3);
        // Two arrows from an empty card load record 2 of 3.
        t.click("imgAvanti");
        t.click("imgAvanti");
        t.app.messages().answer(yes);
        t.click("imgElimina");
        const RecordedMessage& question = t.app.messages().all().back();
        QCOMPARE(question.kind, RecordedMessage::Question);
        QCOMPARE(question.title, QStringLiteral("Conferma cancellazione scadenza"));
        QCOMPARE(question.text, QStringLiteral("Si vuole proprio eliminare la scheda corrente?"));
        // The question is the only message; a Yes answer brings no further confirmation.
        QCOMPARE(t.messages().size(), qsizetype(1));
        const QByteArray file = t.bytes();
        // Yes removes record 2: the file shrinks to two records, Viaggiatore 3 moves up to slot 2,
        // and the card is emptied with focus on the name.
        if (yes) {
            QCOMPARE(file.size(), 2 * kRecord);
            QCOMPARE(storedField(file, 2, Nome), QByteArray("Viaggiatore 3"));
            QCOMPARE(t.field("txtNome")->text(), QString());
            QCOMPARE(t.field("txtCodFisc")->text(), QString());
            QCOMPARE(t.label("lblPosizione"), QString());
            QCOMPARE(t.window->focusWidget(), t.get("txtNome"));
        } else {
            QCOMPARE(file.size(), 3 * kRecord);
            QCOMPARE(t.field("txtNome")->text(), QStringLiteral("Viaggiatore 2"));
            QCOMPARE(t.label("lblPosizione"), QStringLiteral("2"));
        }
    }

    void navigationOnNoRecords_data() {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QString>("arrow");
        // Each of the four arrows is run with no archive and with an empty one, giving eight rows.
        for (const char* arrow : {"imgPrimo", "imgIndietro", "imgAvanti", "imgUltimo"}) {
            QTest::addRow("%s, missing file", arrow) << false << QString::fromLatin1(arrow);
            QTest::addRow("%s, empty file", arrow) << true << QString::fromLatin1(arrow);
        }
    }
    void navigationOnNoRecords() {
        QFETCH(bool, fileExists);
        QFETCH(QString, arrow);
        Travelers t;
        if (fileExists) {
            QFile f(t.archive());
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // In both cases the arrow shows kNoCard and leaves an empty archive file; a missing one is
        // created with no records.
        t.click(qPrintable(arrow));
        QCOMPARE(t.messages(), QStringList{kNoCard});
        QVERIFY(QFile::exists(t.archive()));
        QCOMPARE(t.bytes().size(), 0);
        QCOMPARE(t.label("lblPosizione"), QString());
    }

    void navigationThroughThreeRecords() {
        Travelers t;
        t.store(3);
        const struct {
            const char* arrow;
            const char* position;
        } steps[] = {{"imgIndietro", "1"}, {"imgAvanti", "2"}, {"imgUltimo", "3"},
                     {"imgAvanti", "3"},   {"imgPrimo", "1"},  {"imgIndietro", "1"}};
        for (const auto& s : steps) {
            t.click(s.arrow);
            QCOMPARE(t.label("lblPosizione"), QLatin1String(s.position));
            QCOMPARE(t.field("txtNome")->text(),
                     QStringLiteral("Viaggiatore ") + QLatin1String(s.position));
        }
        QCOMPARE(t.messages(), QStringList());
        QCOMPARE(t.get<QComboBox>("txtProv")->currentText(), QStringLiteral("RM"));
        // Nuovo clears the card, its position and the province.
        t.click("imgNuovo");
        QCOMPARE(t.label("lblPosizione"), QString());
        QCOMPARE(t.field("txtNome")->text(), QString());
        QCOMPARE(t.get<QComboBox>("txtProv")->currentText(), QString());
    }

    void closingAndReopeningKeepsTheCard() {
        Travelers t;
        t.store(2);
        t.click("imgUltimo");
        t.field("txtTelCasa")->setText(QStringLiteral("06 123"));
        // Reopening from main's btnViaggiatori hides main and shows the same card, unsaved
        // telephone included.
        t.window->hide();
        t.main->show();
        QTest::mouseClick(t.main->findChild<QWidget*>(QStringLiteral("btnViaggiatori")),
                          Qt::LeftButton);
        QVERIFY(t.window->isVisible());
        QVERIFY(!t.main->isVisible());
        QCOMPARE(t.label("lblPosizione"), QStringLiteral("2"));
        QCOMPARE(t.field("txtTelCasa")->text(), QStringLiteral("06 123"));
        // Esci asks about the unsaved edit; No closes the travelers window without saving and
        // shows main again.
        t.app.messages().answer(Messages::Answer::No);
        t.click("imgEsci");
        QVERIFY(!t.window->isVisible());
        QVERIFY(t.main->isVisible());
        t.main->hide();
    }

    void fiscalCodeUpperCaseAsTyped() {
        Travelers t;
        QLineEdit* code = t.field("txtCodFisc");
        code->setFocus();
        const QString typed = QStringLiteral("rssmra");
        // Each keystroke is upper-cased at once with the cursor left after it: "r" gives "R", "rs"
        // gives "RS".
        for (qsizetype i = 0; i < typed.size(); ++i) {
            QTest::keyClicks(code, typed.mid(i, 1));
            QCOMPARE(code->text(), typed.left(i + 1).toUpper());
            QCOMPARE(code->cursorPosition(), int(i + 1));
        }
        // Typing at position 2 inserts an upper-case letter there and leaves the cursor after it,
        // at 3.
        code->setCursorPosition(2);
        QTest::keyClicks(code, QStringLiteral("x"));
        QCOMPARE(code->text(), QStringLiteral("RSXSMRA"));
        QCOMPARE(code->cursorPosition(), 3);
    }

    void vatFieldTakesDigitsOnly() {
        Travelers t;
        QLineEdit* vat = t.field("txtIva");
        // The letter is refused with one message and the digits around it are kept; Backspace
        // passes without a message.
        QTest::keyClicks(vat, QStringLiteral("12a3"));
        QCOMPARE(vat->text(), QStringLiteral("123"));
        QTest::keyClick(vat, Qt::Key_Backspace);
        QCOMPARE(vat->text(), QStringLiteral("12"));
        QCOMPARE(t.messages(),
                 QStringList{QStringLiteral("Attenzione: carattere non valido. Indicare il numero "
                                            "di partita IVA digitando solo valori numerici.")});
    }

    void fiscalCodeCheckChoosesItsWindow_data() {
        // cmdCodFisc opens TfrmIva for eleven digits and TfrmCodFisc for anything else, an empty
        // field included. The title and first line tell the two apart.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line1");
        QTest::newRow("eleven digits")
            << "12345671015"
            << "TfrmIva"
            << " Controllo codice fiscale numerico / partita IVA"
            << "Immettere il codice fiscale numerico o la partita IVA nella casella";
        QTest::newRow("letters and digits")
            << "RSSMRA80A01H501U"
            << "TfrmCodFisc"
            << " Controllo codice fiscale"
            << "Immettere il codice fiscale nella casella sottostante e premere il";
        QTest::newRow("empty") << ""
                               << "TfrmCodFisc"
                               << " Controllo codice fiscale"
                               << "Immettere il codice fiscale nella casella sottostante e premere "
                                  "il";
    }
    void fiscalCodeCheckChoosesItsWindow() {
        QFETCH(QString, code);
        QFETCH(QString, dialog);
        QFETCH(QString, title);
        QFETCH(QString, line1);
        Travelers t;
        // Codes shorter than 16 are wrapped in blanks to show they reach the dialog trimmed. The
        // 16-character code cannot be wrapped, since txtCodFisc takes at most 16.
        t.field("txtCodFisc")->setText(code.size() < 16 ? u' ' + code + u' ' : code); // trimmed
        SeenDialog seen;
        t.app.modal().script(look(seen));
        t.click("cmdCodFisc");
        QCOMPARE(t.app.modal().shown(), QStringList{dialog});
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.line1, line1);
        QCOMPARE(seen.code, code);
        // After the check no QDialog child is left under the window.
        QCOMPARE(t.window->findChildren<QDialog*>().size(), qsizetype(0)); // freed
    }

    void vatCheckTakesTheVatNumber() {
        Travelers t;
        t.field("txtIva")->setText(QStringLiteral("01234567897"));
        SeenDialog seen;
        t.app.modal().script(look(seen));
        // cmdIva always opens TfrmIva, with its own title and text, and passes it txtIva's value.
        t.click("cmdIva");
        QCOMPARE(seen.name, QStringLiteral("TfrmIva"));
        QCOMPARE(seen.title, QStringLiteral(" Controllo partita IVA "));
        QCOMPARE(seen.line1,
                 QStringLiteral("Immettere la partita IVA nella casella sottostante e premere il"));
        QCOMPARE(seen.line2, QStringLiteral("pulsante di controllo."));
        QCOMPARE(seen.code, QStringLiteral("01234567897"));
    }

    void mailGoesToTheShell_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("target");
        // The address is trimmed into a mailto: target; an empty field still opens a bare
        // "mailto:".
        QTest::newRow("an address") << " anna@example.it "
                                    << "mailto:anna@example.it";
        QTest::newRow("none") << ""
                              << "mailto:";
    }
    void mailGoesToTheShell() {
        QFETCH(QString, address);
        QFETCH(QString, target);
        Travelers t;
        t.field("txtEmail")->setText(address);
        t.click("cmdInvia");
        QCOMPARE(t.app.shell().calls().size(), size_t(1));
        QCOMPARE(t.app.shell().calls()[0].target, target);
        QCOMPARE(t.app.shell().calls()[0].verb, QStringLiteral("open"));
        QCOMPARE(t.messages(), QStringList());
    }

    void exportNeedsAName() {
        Travelers t;
        // Export without a name shows a message and sends nothing to the shell.
        t.click("imgEsporta");
        QCOMPARE(t.messages(),
                 QStringList{QStringLiteral(
                     "Per poter esportare la scheda corrente in Microsoft Word è necessario "
                     "indicare il cognome e il nome o la ragione sociale del viaggiatore.")});
        QVERIFY(t.app.shell().calls().empty());
    }

    void exportShowsWhatIsOnScreen() {
        Travelers t;
        t.store(1);
        t.click("imgAvanti");
        // The telephone and destinations are typed but not saved. The export takes the card as
        // shown, with values trimmed, and the archive keeps its single record.
        t.field("txtTelCel")->setText(QStringLiteral(" 333 1234 ")); // not saved
        t.get<QPlainTextEdit>("txtNoleggio")->setPlainText(QStringLiteral("Parigi, Oslo"));
        t.click("imgEsporta");
        QCOMPARE(t.messages(), QStringList());
        QCOMPARE(t.app.shell().calls().size(), size_t(1));
        const QString path = t.app.shell().calls()[0].target;
        const QJsonObject doc = readDocx(path);
        QFile::remove(path);
        // The document opens with a heading block, then an 18-row table of label and value pairs;
        // read row by row, it gives the 36 cells listed below.
        QCOMPARE(doc.value("blocks").toArray().first().toObject().value("text").toString(),
                 QStringLiteral("SCHEDA VIAGGIATORE"));
        const QJsonObject table = doc.value("tables").toArray().first().toObject();
        QCOMPARE(table.value("rows").toInt(), 18);
        const QStringList expected = {"Cognome, nome o ragione sociale:",
                                      "Viaggiatore 1",
                                      "Indirizzo:",
                                      "",
                                      "CAP:",
                                      "",
                                      "Città:",
                                      "Roma",
                                      "Provincia:",
                                      "RM",
                                      "Data di nascita:",
                                      "",
                                      "Luogo di nascita:",
                                      "",
                                      "Codice fiscale:",
                                      "RSSMRA80A01H501U",
                                      "Partita IVA:",
                                      "",
                                      "Tessera numero:",
                                      "",
                                      "Data iscrizione:",
                                      "",
                                      "Destinazioni preferite:",
                                      "Parigi, Oslo",
                                      "Tel. casa:",
                                      "",
                                      "Tel. ufficio:",
                                      "",
                                      "Tel. cellulare:",
                                      "333 1234",
                                      "Fax:",
                                      "",
                                      "E-mail:",
                                      "",
                                      "Note:",
                                      ""};
        QStringList cells;
        for (const QJsonValue& row : table.value("cells").toArray())
            for (const QJsonValue& cell : row.toArray())
                cells << cell.toString();
        QCOMPARE(cells, expected);
        QCOMPARE(t.bytes().size(), kRecord); // nothing was saved
    }

    void archiveFailureLeavesTheCardAsItWas() {
        Travelers t;
        // Tests run as root, whom permission bits do not stop: a directory where the archive
        // should be makes every open of it fail.
        QVERIFY(QDir().mkpath(t.archive()));
        // The arrow cannot read the archive and shows the first kArchiveFailure; the save then
        // shows the second.
        t.click("imgAvanti");
        t.field("txtNome")->setText(QStringLiteral("Bianchi Anna"));
        t.click("imgSalva");
        t.app.messages().answer(Messages::Answer::Yes); // saving again fails: the card stays
        // Primo finds the typed name unsaved and asks kUnsavedQuestion. Yes retries the save,
        // which fails a third time, so the card keeps the typed name and has no position.
        t.click("imgPrimo");
        QCOMPARE(t.messages(), (QStringList{kArchiveFailure, kArchiveFailure, kUnsavedQuestion,
                                            kArchiveFailure}));
        QCOMPARE(t.field("txtNome")->text(), QStringLiteral("Bianchi Anna"));
        QCOMPARE(t.label("lblPosizione"), QString());
    }

    void deleteFailureKeepsTheCard() {
        Travelers t;
        t.store(2);
        t.click("imgUltimo");
        // The file is removed after the card is loaded, so the confirmed delete cannot reach it.
        // The card and position 2 stay.
        QVERIFY(QFile::remove(t.archive()));
        t.app.messages().answer(true);
        t.click("imgElimina");
        QCOMPARE(t.messages().last(), kArchiveFailure);
        QCOMPARE(t.label("lblPosizione"), QStringLiteral("2"));
        QCOMPARE(t.field("txtNome")->text(), QStringLiteral("Viaggiatore 2"));
    }

    void textOutsideTheCodePageIsRefused_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("characters");
        // Only characters the archive cannot store are listed: Ł is named, while ó passes.
        QTest::newRow("name") << "txtNome"
                              << "Łukasz Wójcik"
                              << "Cognome e nome o ragione sociale"
                              << "Ł";
        // Each refused character is listed once, in the order first met. ελληνικά has λ twice, so
        // the list reads εληνικά.
        QTest::newRow("notes") << "txtTrama"
                               << "Parla ελληνικά"
                               << "Note"
                               << "εληνικά";
    }
    void textOutsideTheCodePageIsRefused() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(QString, characters);
        Travelers t;
        // A valid name is set first so that the only refusal comes from the field under test.
        t.field("txtNome")->setText(QStringLiteral("Rossi"));
        QWidget* w = t.get(qPrintable(control));
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            memo->setPlainText(text);
        else
            static_cast<QLineEdit*>(w)->setText(text);
        // The save is refused before anything is written: no file and no position.
        t.click("imgSalva");
        QCOMPARE(t.messages(),
                 QStringList{QStringLiteral("Attenzione: il campo \"") + caption +
                             QStringLiteral("\" contiene caratteri che l'archivio non può "
                                            "registrare: ") +
                             characters +
                             QStringLiteral("\r\n\r\nSostituirli prima di salvare la scheda.")});
        QCOMPARE(t.bytes(), QByteArray());
        QCOMPARE(t.label("lblPosizione"), QString());
    }

    void memosHoldTheirWidths() {
        Travelers t;
        auto* wishes = t.get<QPlainTextEdit>("txtNoleggio");
        wishes->setPlainText(QString(199, u'a'));
        wishes->setFocus();
        wishes->moveCursor(QTextCursor::End);
        // Destinations hold 200 characters: after 199, "b" fits, and "c" and "d" are dropped.
        QTest::keyClicks(wishes, QStringLiteral("bcd"));
        QCOMPARE(wishes->toPlainText(), QString(199, u'a') + u'b');
        auto* notes = t.get<QPlainTextEdit>("txtTrama");
        // Notes hold 255 characters; text set by the program is cut too, 300 to 255.
        notes->setPlainText(QString(300, u'n'));
        QCOMPARE(notes->toPlainText().size(), qsizetype(255));
    }

    void enterChain() {
        Travelers t;
        const QStringList chain = {"txtNome",    "txtIndirizzo", "txtCap",        "txtCitta",
                                   "txtProv",    "txtDataNasc",  "txtLuogoNasc",  "txtCodFisc",
                                   "txtIva",     "txtTessera",   "txtIscrizione", "txtNoleggio",
                                   "txtTelCasa", "txtTelUff",    "txtTelCel",     "txtFax",
                                   "txtEmail",   "txtTrama",     "txtNome"};
        t.get("txtNome")->setFocus();
        // Each Return moves focus one step along the chain, and from txtTrama back to txtNome. The
        // province combo is in the chain; the three no-focus buttons are not.
        for (qsizetype i = 1; i < chain.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(t.window->focusWidget()->objectName(), chain[i]);
        }
        // Both memos take Return as a move rather than a new line, and no message appears.
        QCOMPARE(t.get<QPlainTextEdit>("txtNoleggio")->toPlainText(), QString()); // swallowed
        QCOMPARE(t.get<QPlainTextEdit>("txtTrama")->toPlainText(), QString());
        QCOMPARE(t.messages(), QStringList());
    }

    void focusColours() {
        Travelers t;
        QLineEdit* name = t.field("txtNome");
        QLineEdit* city = t.field("txtCitta");
        city->setFocus();
        // The focused field takes kFocus. txtNome is kSkyBlue while unfocused, and txtCitta
        // returns to kMoneyGreen once it loses focus.
        QCOMPARE(city->palette().color(QPalette::Base), colours::kFocus);
        QCOMPARE(name->palette().color(QPalette::Base), colours::kSkyBlue);
        name->setFocus();
        QCOMPARE(city->palette().color(QPalette::Base), colours::kMoneyGreen);
    }

    void hints() {
        Travelers t;
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(t.get("lblSalva"), &enter);
        QCOMPARE(t.label("panInfo"),
                 QStringLiteral(" Salva in archivio i dati relativi alla scheda corrente oppure "
                                "aggiorna la scheda esistente."));
        // Entering lblSalva shows its hint in panInfo and colours it kHover. Entering other
        // controls changes the hint but leaves lblSalva kHover. Only moving over grpPrezzo clears
        // the hint and restores kNavy.
        QCOMPARE(t.get<QLabel>("lblSalva")->palette().color(QPalette::WindowText), colours::kHover);
        QApplication::sendEvent(t.get("cmdCodFisc"), &enter);
        QCOMPARE(t.label("panInfo"), QStringLiteral(" Controlla codice fiscale."));
        QApplication::sendEvent(t.get("imgUltimo"), &enter);
        QCOMPARE(t.label("panInfo"), QStringLiteral(" Visualizza l'ultima scheda in archivio"));
        QCOMPARE(t.get<QLabel>("lblSalva")->palette().color(QPalette::WindowText), colours::kHover);
        QTest::mouseMove(t.get("grpPrezzo"), QPoint(2, 2));
        QCOMPARE(t.label("panInfo"), QString());
        QCOMPARE(t.get<QLabel>("lblSalva")->palette().color(QPalette::WindowText), colours::kNavy);

        // A hint left on screen when the window closes is gone when it opens again.
        QApplication::sendEvent(t.get("imgAvanti"), &enter);
        t.window->close();
        t.window->show();
        QCOMPARE(t.label("panInfo"), QString());
    }

    void helpTopic() {
        Travelers t;
        t.click("imgGuida");
        QCOMPARE(t.app.modal().shown(), QStringList{QStringLiteral("TfrmHelpForm")});
        QCOMPARE(t.help->title(), QStringLiteral("Gestione viaggiatori"));
        // The help topic has seven paragraphs separated by blank lines.
        QCOMPARE(t.help->topic().split(QStringLiteral("\n\n")).size(), 7);
    }

    // ---- the check dialogs

    void fiscalCodeDialog_data() {
        // enabled is the button's state after typing; it turns on only at 16 characters. Enter
        // then runs the check, shows the verdict and closes the dialog.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("message"); // after Enter; empty: Enter does nothing
        QTest::newRow("correct, typed in lower case")
            << "rssmra80a01h501u" << true << "Codice fiscale CORRETTO.";
        QTest::newRow("fifteen A then I")
            << "AAAAAAAAAAAAAAAI" << true << "Codice fiscale CORRETTO.";
        QTest::newRow("wrong letter")
            << "RSSMRA80A01H501V" << true << "Attenzione: codice fiscale ERRATO.";
        // An accented letter still fills 16 characters, so the code is checked and found ERRATO
        // rather than given the length message.
        QTest::newRow("an accented letter")
            << "RSSMRA80È01H501U" << true << "Attenzione: codice fiscale ERRATO.";
        // Fifteen characters leave the button disabled, and Enter does nothing.
        QTest::newRow("fifteen characters") << "RSSMRA80A01H501" << false << "";
    }
    void fiscalCodeDialog() {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        QFETCH(QString, message);
        Travelers t;
        // The dialog is built directly over the window, not through the modal double.
        TfrmCodFisc d(t.app.context(), t.window);
        d.show();
        auto* input = d.findChild<QLineEdit*>(QStringLiteral("txtCodice"));
        auto* button = d.findChild<QPushButton*>(QStringLiteral("cmdCodFisc"));
        QVERIFY(!button->isEnabled());
        QCOMPARE(input->maxLength(), 16);
        QTest::keyClicks(input, typed);
        // Typed letters come out upper case.
        QCOMPARE(input->text(), typed.toUpper());
        QCOMPARE(button->isEnabled(), enabled);
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(t.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(d.isVisible(), message.isEmpty());
    }

    void fiscalCodeDialogTellsTheLength() {
        Travelers t;
        TfrmCodFisc d(t.app.context(), t.window);
        d.setCode(QStringLiteral("RSSMRA"));
        d.show();
        // Calling the click slot directly gets past the disabled button. A short code gets the
        // length message, and the dialog stays open with focus back on txtCodice.
        d.cmdCodFiscClick();
        QCOMPARE(t.messages(), QStringList{QStringLiteral("Attenzione: il codice fiscale deve "
                                                          "essere composto da 16 caratteri "
                                                          "alfanumerici.")});
        QVERIFY(d.isVisible());
        QCOMPARE(d.focusWidget(), d.findChild<QWidget*>(QStringLiteral("txtCodice")));
    }

    void vatDialog_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closed");
        // A correct number's message ends with the office's town. Offices 101 and 120 give the
        // same town, and office 000 gives an empty one.
        const QString office =
            QStringLiteral("Il numero di Partita IVA è CORRETTO.\r\n\r\nE' stato "
                           "rilasciato dall'Ufficio IVA del Comune di %1.");
        QTest::newRow("eleven zeros, office 000") << "00000000000" << office.arg("") << true;
        QTest::newRow("office 101") << "12345671015" << office.arg("Bologna 2") << true;
        QTest::newRow("office 120") << "76543211205" << office.arg("Bologna 2") << true;
        QTest::newRow("office 040") << "00000000406" << office.arg("Forlì") << true;
        // Changing the last digit of the office 101 number makes it ERRATO.
        QTest::newRow("wrong digit") << "12345671016"
                                     << "Attenzione: il numero di partita IVA è ERRATO." << true;
        // Codes set from the card are not filtered by keys. A letter is checked and found ERRATO;
        // sixteen digits get the length message and leave the dialog open.
        QTest::newRow("a letter from the card")
            << "1234567101A"
            << "Attenzione: il numero di partita IVA è ERRATO." << true;
        QTest::newRow("sixteen digits from the card")
            << "1234567890123456"
            << "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici." << false;
    }
    void vatDialog() {
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(bool, closed);
        Travelers t;
        TfrmIva d(t.app.context(), t.window);
        // setCode puts the code in txtCodice as given, and the button is enabled for every row's
        // code.
        d.setCode(code);
        d.show();
        auto* input = d.findChild<QLineEdit*>(QStringLiteral("txtCodice"));
        auto* button = d.findChild<QPushButton*>(QStringLiteral("cmdPartitaIva"));
        QCOMPARE(input->text(), code);
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(t.messages(), QStringList{message});
        QCOMPARE(d.isVisible(), !closed);
    }

    void vatDialogKeys() {
        Travelers t;
        TfrmIva d(t.app.context(), t.window);
        d.show();
        auto* input = d.findChild<QLineEdit*>(QStringLiteral("txtCodice"));
        auto* button = d.findChild<QPushButton*>(QStringLiteral("cmdPartitaIva"));
        QVERIFY(!button->isEnabled());
        QTest::keyClicks(input, QStringLiteral("0123456789"));
        // The letter key is refused with a message, and the ten digits stay.
        QTest::keyClick(input, Qt::Key_A);
        QCOMPARE(input->text(), QStringLiteral("0123456789"));
        QCOMPARE(t.messages(),
                 QStringList{QStringLiteral(
                     "Attenzione: carattere non valido. Digitare solo valori numerici.")});
        QVERIFY(!button->isEnabled());
        QTest::keyClick(input, Qt::Key_Return); // ten digits: nothing
        QCOMPARE(t.messages().size(), qsizetype(1));
        QVERIFY(d.isVisible());
        // The eleventh digit enables the button; Return then runs the check, shows CORRETTO and
        // closes the dialog.
        QTest::keyClicks(input, QStringLiteral("7"));
        QVERIFY(button->isEnabled());
        QTest::keyClick(input, Qt::Key_Return);
        QVERIFY(
            t.messages().last().startsWith(QStringLiteral("Il numero di Partita IVA è CORRETTO.")));
        QVERIFY(!d.isVisible());
    }
    // ---- unsaved edits: the card shows traveler 1 of 2 and a telephone typed on it

    void unsavedEditsAsk_data() {
        // Each pair is an action and the position expected afterwards, where "closed" means the
        // window closes. The test fetches an answer for each row.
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
        Travelers t;
        t.showFirstOfTwo();
        // type changes the card's telephone, and leave then performs the action and answers the
        // question it raises.
        t.type("txtTelCasa", QStringLiteral("06 123"));
        t.leave(action, answer);
        t.checkLeft(answer, position, "txtTelCasa", QStringLiteral("06 123"), {"", ""}, kUpdated);
        // Only Yes writes the telephone into record 1; No and Cancel leave that field empty.
        QCOMPARE(storedField(t.bytes(), 1, TelCasa),
                 answer == Messages::Answer::Yes ? QByteArray("06 123") : QByteArray());
        // The window keeps its card while hidden: the one it had, as stored or saved.
        if (position == QLatin1String("closed") && answer != Messages::Answer::Cancel)
            QCOMPARE(t.label("lblPosizione"), QStringLiteral("1"));
    }

    void failedSaveStays_data() { addRefusedSaveRows(); }
    void failedSaveStays() {
        QFETCH(QString, action);
        Travelers t;
        t.showFirstOfTwo();
        t.checkRefusedSaveStays(action, "txtNome", kNoName);
        // The refused save leaves record 1's stored name as it was.
        QCOMPARE(storedField(t.bytes(), 1, Nome), QByteArray("Viaggiatore 1"));
    }

    void noQuestionWithoutAChange_data() {
        // Rows where the telephone is typed and taken back, plus one where the notes are typed and
        // undone, leave the card unchanged.
        addTakenBackRows("txtTelCasa", QStringLiteral("06 123"));
        QTest::newRow("notes typed and undone") << "txtTrama"
                                                << "Cliente abituale"
                                                << "undo";
    }
    void noQuestionWithoutAChange() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, then);
        Travelers t;
        t.showFirstOfTwo();
        t.checkTakenBack(qPrintable(field), typed, then);
    }

    // A destination taken from the destinations picker is a change like typing.
    void pickedDestinationIsAChange() {
        Travelers t;
        t.store(2);
        {
            DestinationStore store(t.app.context().nativePath(QStringLiteral("Destinazioni.db")));
            DestinationCard roma;
            roma.varDestinazione = "Roma";
            store.InsertCard(roma);
        }
        // The destinations picker is added to the window registry before imgImporta is clicked.
        auto& picker =
            t.app.context().windows().add(std::make_unique<TfrmImportaDest>(t.app.context()));
        t.click("imgAvanti");
        // The script types "Roma" as the criterion, fills the list with btnPopola and
        // double-clicks the first row.
        t.app.modal().script([](QDialog& d) {
            WindowDriver::showDialog(d);
            control<QLineEdit>(d, "txtCriterio")->setText(QStringLiteral("Roma"));
            QTest::mouseClick(control<QPushButton>(d, "btnPopola"), Qt::LeftButton);
            WindowDriver::doubleClickRow(control<QListWidget>(d, "lstRecords"), 0);
            return d.result();
        });
        t.click("imgImporta");
        picker.hide();
        QCOMPARE(t.memo("txtNoleggio")->toPlainText(), QStringLiteral("Roma"));
        // Cancel on the question keeps the card: one question, position 1, and the picked "Roma"
        // still in place.
        t.app.messages().answer(Messages::Answer::Cancel);
        t.click("imgAvanti");
        QCOMPARE(t.questions(), 1);
        QCOMPARE(t.label("lblPosizione"), QStringLiteral("1"));
        QCOMPARE(t.memo("txtNoleggio")->toPlainText(), QStringLiteral("Roma"));
    }

    void searchChoiceAsks_data() {
        QTest::addColumn<Messages::Answer>("answer");
        QTest::newRow("No") << Messages::Answer::No;
        QTest::newRow("Annulla") << Messages::Answer::Cancel;
    }
    void searchChoiceAsks() {
        QFETCH(Messages::Answer, answer);
        Travelers t;
        t.showFirstOfTwo();
        t.type("txtTelCasa", QStringLiteral("06 123"));
        // The search lists both travelers sorted, so row 1 is Viaggiatore 2.
        t.app.modal().script([](QDialog& d) {
            WindowDriver::showDialog(d);
            QTest::mouseClick(control<QPushButton>(d, "cmdTrova"), Qt::LeftButton);
            WindowDriver::doubleClickRow(control<QListWidget>(d, "lstRecords"), 1);
            return d.result();
        });
        t.app.messages().answer(answer);
        t.click("imgTrova");
        QCOMPARE(t.questions(), 1);
        // No drops the edit and loads record 2 with an empty telephone; Cancel keeps record 1 with
        // the typed telephone.
        const bool replaced = answer == Messages::Answer::No;
        QCOMPARE(t.label("lblPosizione"), replaced ? QStringLiteral("2") : QStringLiteral("1"));
        QCOMPARE(t.field("txtTelCasa")->text(), replaced ? QString() : QStringLiteral("06 123"));
    }

    // The deletion has its own confirmation.
    void deleteDoesNotAskAboutEdits() {
        Travelers t;
        t.showFirstOfTwo();
        t.type("txtTelCasa", QStringLiteral("06 123"));
        t.app.messages().answer(true);
        // Yes confirms the delete without any unsaved-edit question. Record 1 is removed and one
        // 1642-byte record remains.
        t.click("imgElimina");
        QCOMPARE(t.questions(), 0);
        QCOMPARE(t.bytes().size(), kRecord);
        // The remaining Viaggiatore 2 is now record 1, and Avanti loads it from the emptied card
        // without a question.
        t.click("imgAvanti");
        QCOMPARE(t.field("txtNome")->text(), QStringLiteral("Viaggiatore 2"));
        QCOMPARE(t.questions(), 0);
    }
};

// QTEST_MAIN builds main, which runs each private slot in order; the moc include supplies the
// Q_OBJECT code for this .cpp-defined class.
QTEST_MAIN(TestTravelersWindow)
#include "test_travelers_window.moc"
