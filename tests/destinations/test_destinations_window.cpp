// The destinations window driven as a user drives it: clicks, keys, dialogs answered by the
// doubles, and "Destinazioni.db" read back through the store.
#include "ArchiveWindowFixture.h"
#include "DocumentReaders.h"
#include "TestDoubles.h"
#include "WindowDriver.h"
#include "app/TfrmHelpForm.h"
#include "app/TfrmViaggi.h"
#include "destinations/DestinationStore.h"
#include "destinations/TfrmDestinazioni.h"
#include "media/Resources.h"
#include "widgets/Colours.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <sstream>

namespace {

// Failed insert, update and delete messages begin with one of these two prefixes; the database's
// own error text follows the blank line.
const QString kNotSaved =
    QStringLiteral("Attenzione: la scheda corrente non è stata salvata.\r\n\r\n");
const QString kNotDeleted =
    QStringLiteral("Attenzione: la scheda corrente non è stata cancellata.\r\n\r\n");

// A JPEG of the given size, as a camera or an editor would write it.
QByteArray jpeg(QSize size, Qt::GlobalColor colour = Qt::darkCyan) {
    // The image is encoded as JPEG into memory; the bytes are written to a file for the window and
    // later compared byte for byte with the stored Picture.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// The hex digest is compared with the "sha1" value that readDocx reports for each embedded
// picture.
QString sha1(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

// Only name, distance, time and how-to-get-there are filled in; the export test expects the
// remaining rows to be empty cells.
DestinationCard card(const std::string& name) {
    DestinationCard c;
    c.varDestinazione = name;
    c.varDistanza = "100";
    c.varTempo = "1 ora";
    c.varArrivarci = "in treno";
    return c;
}

// Each helper opens a new DestinationStore on the archive file, so what it checks is what is on
// disk, not what the window holds.
struct Destinations : ArchiveWindowFixture<TfrmDestinazioni> {
    std::string dbPath() { return app.context().nativePath(QStringLiteral("Destinazioni.db")); }
    DestinationStore store() { return DestinationStore(dbPath()); }
    // Stores the cards; with a photo for those given one.
    void storeCards(const std::vector<std::string>& names, const QByteArray& photo = {}) {
        DestinationStore s = store();
        for (const std::string& n : names)
            s.InsertCard(card(n), photo.isEmpty() ? std::string() : writeFile("p.jpg", photo));
    }
    std::string writeFile(const QString& name, const QByteArray& bytes) const {
        // Writes into the application's folder; QFile::encodeName gives the local 8-bit form of
        // the path, so names such as "Łódź.jpg" can reach std::string file APIs.
        QFile f(app.path(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return QFile::encodeName(app.path(name)).toStdString();
    }
    // The empty search key lists every stored card in number order.
    std::vector<std::string> storedNames() {
        std::vector<std::string> names;
        DestinationStore s = store();
        for (const auto& c : s.SearchCards(SearchColumn::Destinazione, ""))
            names.push_back(c.varDestinazione);
        return names;
    }
    bool showsPlaceholder() const {
        // Both sides are compared as QImage so that pixel content is checked rather than pixmap
        // identity.
        return get<QLabel>("imgFoto")->pixmap().toImage() ==
               QPixmap(res::kPhotoPlaceholder).toImage();
    }
    // "uno", the first of two stored cards, on the card.
    void showFirstOfTwo() {
        // From a new card, the forward arrow goes to the first stored card, so the window ends up
        // showing "uno" as card 1.
        storeCards({"uno", "due"});
        click("imgAvanti");
    }
    void choosePhoto(const QString& name, const QByteArray& bytes) {
        writeFile(name, bytes);
        // The scripted file dialog returns this path the next time cmdFoto asks for a file.
        app.fileDialogs().choose(app.path(name));
        click("cmdFoto");
    }
};

} // namespace

class TestDestinationsWindow : public QObject {
    Q_OBJECT
private slots:
    // Resources are set up once, before any test, so that the placeholder and the icons can load.
    void initTestCase() { res::init(); }

    // The main window's button hides the main window and opens this one on a blank card with the
    // default section showing and the name field focused; imgEsci reverses the swap.
    void opensFromTheMainWindowOnANewCard() {
        Destinations d;
        d.storeCards({"Roma", "Oslo"});
        d.window->hide();
        d.main->show();
        QTest::mouseClick(d.main->findChild<QWidget*>(QStringLiteral("btnDestinazioni")),
                          Qt::LeftButton);
        QVERIFY(d.window->isVisible());
        QVERIFY(!d.main->isVisible());
        QCOMPARE(d.window->windowTitle(), QStringLiteral("Tramonda - Destinazioni"));
        QCOMPARE(d.window->minimumSize(), QSize(800, 582));
        QCOMPARE(d.label("lblPosizione"), QString());
        QCOMPARE(d.field("txtDestinazione")->text(), QString());
        QVERIFY(d.showsPlaceholder());
        QVERIFY(d.get("grpArrivarci")->isVisible());
        QVERIFY(!d.get("grpNotizie")->isVisible());
        QCOMPARE(d.window->focusWidget(), d.get("txtDestinazione"));
        d.click("imgEsci");
        QVERIFY(!d.window->isVisible());
        QVERIFY(d.main->isVisible());
        d.main->hide();
    }

    void saveNeedsAName_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("new card") << false
                                  << "Per poter salvare la scheda corrente è necessario indicare "
                                     "la destinazione.";
        QTest::newRow("stored card") << true
                                     << "Per poter salvare le modifiche apportate alla scheda "
                                        "corrente è necessario indicare la destinazione.";
    }
    void saveNeedsAName() {
        QFETCH(bool, stored);
        QFETCH(QString, message);
        Destinations d;
        if (stored) {
            d.storeCards({"Roma"});
            d.click("imgAvanti");
        }
        // Blanks, a semicolon and a quote clean to blanks and trim to an empty name, so the save
        // is refused just as if the name were empty.
        d.field("txtDestinazione")->setText(QStringLiteral(" ;\" "));
        d.memo("txtArrivarci")->setFocus();
        d.click("imgSalva");
        // The wording depends on whether the card is already stored; the other assertions check
        // that focus goes back to the name field and the archive is unchanged.
        QCOMPARE(d.messages(), QStringList{message});
        QCOMPARE(d.window->focusWidget(), d.get("txtDestinazione"));
        QCOMPARE(d.storedNames(),
                 stored ? std::vector<std::string>{"Roma"} : std::vector<std::string>{});
    }

    void savedTextsAreCleaned() {
        Destinations d;
        d.field("txtDestinazione")->setText(QStringLiteral("Rome;\"centre\""));
        d.field("txtTempo")->setText(QStringLiteral("  2 ore "));
        // The memo gives "\n" line breaks, but the archive stores them as "\r\n".
        d.memo("txtNotizie")->setPlainText(QStringLiteral("a;b\nsecond line"));
        d.click("imgSalva");
        QCOMPARE(d.messages(),
                 QStringList{QStringLiteral("La scheda n. 1 è stata inserita in archivio.")});
        QCOMPARE(d.label("lblPosizione"), QStringLiteral("1"));
        // The window shows the cleaned and trimmed values after saving.
        QCOMPARE(d.field("txtDestinazione")->text(), QStringLiteral("Rome  centre"));
        QCOMPARE(d.field("txtTempo")->text(), QStringLiteral("2 ore"));
        QCOMPARE(d.memo("txtNotizie")->toPlainText(), QStringLiteral("a b\nsecond line"));
        const auto stored = d.store().CardById(1);
        QCOMPARE(stored->varDestinazione, std::string("Rome  centre"));
        QCOMPARE(stored->varNotizie, std::string("a b\r\nsecond line"));
        QVERIFY(!stored->Picture);

        // Saving again updates the same card; the cleaned text is put back into the field.
        d.app.messages().clear();
        // A second save on the same card is an update: the message changes, "12;5" comes back as
        // "12 5", and the archive still holds a single card.
        d.field("txtDistanza")->setText(QStringLiteral("12;5"));
        d.click("imgSalva");
        QCOMPARE(d.messages(), QStringList{QStringLiteral(
                                   "Le modifiche apportate alla scheda n. 1 sono state inserite "
                                   "in archivio.")});
        QCOMPARE(d.field("txtDistanza")->text(), QStringLiteral("12 5"));
        QCOMPARE(d.storedNames(), std::vector<std::string>{"Rome  centre"});
    }

    void navigation() {
        Destinations d;
        d.storeCards({"uno", "due", "tre", "quattro"});
        d.store().DeleteCard(3);
        // Each step clicks an arrow and checks the card number shown; the arrows stop at the
        // lowest and highest cards and skip the deleted card 3.
        const struct {
            const char* arrow;
            const char* position;
        } steps[] = {
            {"imgIndietro", "1"},                     // from a new card: the first
            {"imgIndietro", "1"},                     // the lowest stays
            {"imgAvanti", "2"},   {"imgAvanti", "4"}, // over the deleted card
            {"imgAvanti", "4"},                       // the highest stays
            {"imgIndietro", "2"}, {"imgPrimo", "1"},  {"imgUltimo", "4"},
        };
        for (const auto& s : steps) {
            d.click(s.arrow);
            QCOMPARE(d.label("lblPosizione"), QLatin1String(s.position));
        }
        QCOMPARE(d.field("txtDestinazione")->text(), QStringLiteral("quattro"));
        // After imgNuovo, the forward arrow starts from the beginning again, and no question is
        // asked because nothing was typed.
        d.click("imgNuovo");
        d.click("imgAvanti");
        QCOMPARE(d.label("lblPosizione"), QStringLiteral("1"));
        QCOMPARE(d.memo("txtArrivarci")->toPlainText(), QStringLiteral("in treno"));
        QCOMPARE(d.messages(), QStringList());
    }

    void navigationOnAMissingArchiveCreatesItEmpty() {
        Destinations d;
        // The archive file is removed while the window is open, and the typed name counts as an
        // unsaved change.
        QFile::remove(d.app.path(QStringLiteral("Destinazioni.db")));
        d.field("txtDestinazione")->setText(QStringLiteral("Roma"));
        d.app.messages().answer(Messages::Answer::No); // the typed name is let go
        // Navigation recreates the empty archive; with no card to move to, the window shows a
        // blank name after the typed one was let go.
        d.click("imgAvanti");
        QVERIFY(QFile::exists(d.app.path(QStringLiteral("Destinazioni.db"))));
        QCOMPARE(d.field("txtDestinazione")->text(), QString()); // no card to show instead
        QCOMPARE(d.messages(), QStringList{kUnsavedQuestion});
    }

    void deleteAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void deleteAsksFirst() {
        QFETCH(bool, yes);
        Destinations d;
        // Deleting a card not yet stored is refused with a message and asks nothing.
        d.click("imgElimina");
        QCOMPARE(d.messages(), QStringList{QStringLiteral(
                                   "L'operazione di cancellazione non è applicabile in quanto la "
                                   "scheda corrente non è ancora stata inserita in archivio.")});
        d.app.messages().clear();
        d.storeCards({"uno", "due", "tre"});
        d.click("imgAvanti");
        d.click("imgAvanti");
        d.app.messages().answer(yes);
        // On card 2, exactly one question is asked: Yes deletes it and shows a new blank card, No
        // keeps card 2 on screen.
        d.click("imgElimina");
        QCOMPARE(d.app.messages().all().size(), size_t(1));
        QCOMPARE(d.app.messages().all()[0].title, QStringLiteral("Conferma cancellazione scheda"));
        QCOMPARE(d.messages(),
                 QStringList{QStringLiteral("Si intende proprio cancellare la scheda corrente?")});
        if (yes) {
            QCOMPARE(d.storedNames(), (std::vector<std::string>{"uno", "tre"}));
            QCOMPARE(d.label("lblPosizione"), QString()); // a new card, not the next one
            QCOMPARE(d.field("txtDestinazione")->text(), QString());
        } else {
            QCOMPARE(d.storedNames(), (std::vector<std::string>{"uno", "due", "tre"}));
            QCOMPARE(d.label("lblPosizione"), QStringLiteral("2"));
        }
    }

    void pendingPhotoIsStoredOnSave() {
        Destinations d;
        // The 506x204 photo is shown at half size, 253x102, keeping its proportions; the file's
        // path stays in txtFoto until the save stores the bytes and clears the field.
        const QByteArray photo = jpeg(QSize(506, 204));
        d.field("txtDestinazione")->setText(QStringLiteral("Oslo"));
        d.choosePhoto(QStringLiteral("Łódź.jpg"), photo); // any name the file system takes
        QCOMPARE(d.field("txtFoto")->text(), d.app.path(QStringLiteral("Łódź.jpg")));
        QCOMPARE(d.get<QLabel>("imgFoto")->pixmap().size(), QSize(253, 102)); // scaled down
        d.click("imgSalva");
        QCOMPARE(d.messages(),
                 QStringList{QStringLiteral("La scheda n. 1 è stata inserita in archivio.")});
        QCOMPARE(d.field("txtFoto")->text(), QString());
        QCOMPARE(d.store().CardById(1)->Picture, std::optional<std::string>(photo.toStdString()));
        QVERIFY(!d.showsPlaceholder());
    }

    void pendingPhotoIsDiscardedByNavigation() {
        Destinations d;
        d.showFirstOfTwo();
        // A 40x30 photo fits and is shown unscaled.
        d.choosePhoto(QStringLiteral("a.jpg"), jpeg(QSize(40, 30)));
        QCOMPARE(d.get<QLabel>("imgFoto")->pixmap().size(), QSize(40, 30)); // smaller: as it is
        // Answering No on leaving the card throws the pending photo away, so card 2 shows the
        // placeholder and a later save of card 1 stores no picture.
        d.app.messages().answer(Messages::Answer::No);
        d.click("imgAvanti");
        QCOMPARE(d.field("txtFoto")->text(), QString());
        QVERIFY(d.showsPlaceholder());
        d.click("imgPrimo");
        d.click("imgSalva");
        QVERIFY(!d.store().CardById(1)->Picture);
    }

    // Saving edited text without choosing a photo keeps the stored picture bytes and keeps the
    // picture on screen.
    void updateKeepsThePicture() {
        Destinations d;
        const QByteArray photo = jpeg(QSize(100, 80));
        d.storeCards({"Roma"}, photo);
        d.click("imgUltimo");
        QCOMPARE(d.get<QLabel>("imgFoto")->pixmap().size(), QSize(100, 80));
        d.field("txtDestinazione")->setText(QStringLiteral("Roma centro"));
        d.click("imgSalva");
        const auto stored = d.store().CardById(1);
        QCOMPARE(stored->varDestinazione, std::string("Roma centro"));
        QCOMPARE(stored->Picture, std::optional<std::string>(photo.toStdString()));
        QCOMPARE(d.get<QLabel>("imgFoto")->pixmap().size(), QSize(100, 80));
    }

    void damagedPhotoShowsThePlaceholder() {
        Destinations d;
        // The bytes begin like a JPEG but cannot be decoded: the card's texts still show, the
        // placeholder replaces the picture, and zoom opens no dialog and shows no message.
        d.storeCards({"Roma"}, QByteArray("\xFF\xD8 not really a JPEG", 20));
        d.click("imgAvanti");
        QCOMPARE(d.field("txtDestinazione")->text(), QStringLiteral("Roma"));
        QVERIFY(d.showsPlaceholder());
        d.click("imgZoom"); // nothing to show
        QCOMPARE(d.app.modal().shown(), QStringList());
        QCOMPARE(d.messages(), QStringList());
    }

    void zoomShowsTheRealSize() {
        Destinations d;
        d.storeCards({"Roma"}, jpeg(QSize(600, 410)));
        d.click("imgAvanti");
        QSize shown;
        // The modal script runs inside the zoom dialog and records the size of its picture, which
        // must be the photo's full 600x410.
        d.app.modal().script([&shown](QDialog& z) {
            shown = z.findChild<QLabel*>(QStringLiteral("imgZoom"))->pixmap().size();
            return 0;
        });
        d.click("imgZoom");
        QCOMPARE(d.app.modal().shown(), QStringList{QStringLiteral("TfrmZoom")});
        QCOMPARE(shown, QSize(600, 410));
    }

    void failedCommandKeepsTheCard_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("insert") << "insert" << kNotSaved;
        QTest::newRow("update") << "update" << kNotSaved;
        QTest::newRow("delete") << "delete" << kNotDeleted;
    }
    void failedCommandKeepsTheCard() {
        QFETCH(QString, command);
        QFETCH(QString, message);
        Destinations d;
        d.storeCards({"Roma"});
        if (command != QLatin1String("insert"))
            d.click("imgAvanti");
        d.field("txtDestinazione")->setText(QStringLiteral("Parigi"));
        d.memo("txtVisitare")->setPlainText(QStringLiteral("il Louvre"));
        d.choosePhoto(QStringLiteral("p.jpg"), jpeg(QSize(30, 20)));
        {
            // Another program holds the archive for writing: nothing can be written.
            TSQLiteDatabase other(d.dbPath());
            // BEGIN IMMEDIATE takes the write lock on a separate connection, so the window's
            // insert, update or delete fails while reading is still possible.
            other.RunStatement("BEGIN IMMEDIATE;");
            // A delete first needs its own confirmation answered Yes, so that the failing write is
            // actually attempted.
            if (command == QLatin1String("delete"))
                d.app.messages().answer(true);
            d.click(command == QLatin1String("delete") ? "imgElimina" : "imgSalva");
            other.RunStatement("ROLLBACK;");
        }
        // The message must start with the matching prefix and include the database's "database is
        // locked" text.
        const QString said = d.messages().last();
        QVERIFY2(said.startsWith(message) && said.contains(QStringLiteral("database is locked")),
                 qPrintable(said));
        // On failure, the typed texts, the card number and the pending photo path all stay as they
        // were, and the archive keeps only "Roma" with no picture.
        QCOMPARE(d.field("txtDestinazione")->text(), QStringLiteral("Parigi"));
        QCOMPARE(d.memo("txtVisitare")->toPlainText(), QStringLiteral("il Louvre"));
        QCOMPARE(d.label("lblPosizione"), command == QLatin1String("insert") ? QString() : "1");
        QCOMPARE(d.field("txtFoto")->text(), d.app.path(QStringLiteral("p.jpg")));
        QCOMPARE(d.storedNames(), std::vector<std::string>{"Roma"});
        QVERIFY(!d.store().CardById(1)->Picture);
    }

    void textOutsideTheCodePageIsRefused() {
        Destinations d;
        // The name field's text is accepted; only the contact field's character that cannot be
        // stored is named in the refusal, and nothing is saved.
        d.field("txtDestinazione")->setText(QStringLiteral("Kraków"));
        d.memo("txtContattare")->setPlainText(QStringLiteral("Łukasz"));
        d.click("imgSalva");
        QCOMPARE(d.messages(),
                 QStringList{QStringLiteral(
                     "Attenzione: il campo \"Chi contattare\" contiene caratteri che l'archivio "
                     "non può registrare: Ł\r\n\r\nSostituirli prima di salvare la scheda.")});
        QCOMPARE(d.storedNames(), std::vector<std::string>{});
        QCOMPARE(d.memo("txtContattare")->toPlainText(), QStringLiteral("Łukasz"));
    }

    void exportCard_data() {
        QTest::addColumn<bool>("withPhoto");
        QTest::newRow("with a photo") << true;
        QTest::newRow("without a photo: the placeholder") << false;
    }
    void exportCard() {
        QFETCH(bool, withPhoto);
        Destinations d;
        // Export on a blank card is refused until the name is filled in.
        d.click("imgEsporta");
        QCOMPARE(d.messages(), QStringList{QStringLiteral(
                                   "Per poter esportare la scheda corrente in Microsoft Word è "
                                   "necessario compilare il campo Destinazione.")});
        d.app.messages().clear();
        const QByteArray photo = jpeg(QSize(300, 200));
        d.storeCards({"Citt\xE0 di Castello"}, withPhoto ? photo : QByteArray());
        d.click("imgAvanti");
        // The first of the three attachments gets a path and a description, and the other two stay
        // empty; the table below shows them as "File allegato n: " followed by the path.
        d.window->setAttachments(
            {{{QStringLiteral("/doc/orari.pdf"), QStringLiteral("Orari")}, {}, {}}});
        d.click("imgEsporta");
        QCOMPARE(d.messages(), QStringList());
        // The document is handed to the shell exactly once; its path is read back with readDocx
        // and then removed.
        QCOMPARE(d.app.shell().calls().size(), size_t(1));
        const QString path = d.app.shell().calls()[0].target;
        const QJsonObject doc = readDocx(path);
        QFile::remove(path);
        QCOMPARE(doc.value("blocks").toArray().first().toObject().value("text").toString(),
                 QStringLiteral("SCHEDA DESTINAZIONE"));
        const QJsonArray pictures = doc.value("pictures").toArray();
        QCOMPARE(pictures.size(), 1);
        QFile placeholder(QString::fromLatin1(res::kPhotoPlaceholder));
        placeholder.open(QIODevice::ReadOnly);
        // A card without a photo exports the placeholder image, so the document always holds one
        // picture.
        QCOMPARE(pictures[0].toObject().value("sha1").toString(),
                 sha1(withPhoto ? photo : placeholder.readAll()));
        const QJsonObject table = doc.value("tables").toArray().first().toObject();
        // Eleven rows of a label cell and a value cell give the 22 cells listed.
        QCOMPARE(table.value("rows").toInt(), 11);
        QStringList cells;
        for (const QJsonValue& row : table.value("cells").toArray())
            for (const QJsonValue& cell : row.toArray())
                cells << cell.toString();
        QCOMPARE(cells, (QStringList{"Destinazione:",
                                     "Città di Castello",
                                     "Distanza in km:",
                                     "100",
                                     "Tempo occorrente:",
                                     "1 ora",
                                     "Come arrivarci:",
                                     "in treno",
                                     "Dove soggiornare:",
                                     "",
                                     "Cosa visitare:",
                                     "",
                                     "Chi contattare:",
                                     "",
                                     "Notizie utili:",
                                     "",
                                     "File allegato 1: /doc/orari.pdf",
                                     "Orari",
                                     "File allegato 2: ",
                                     "",
                                     "File allegato 3: ",
                                     ""}));
        // No .bmp files may be left behind in the application folder after the export.
        QCOMPARE(QDir(d.app.folder()).entryList({QStringLiteral("*.bmp")}), QStringList());
    }

    void webSearch_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        // The name is trimmed and percent-encoded as UTF-8, with blanks as %20 and '&' as %26, so
        // the whole name stays a single query value.
        QTest::newRow("blanks, ampersand and accents")
            << "  Città di Castello & Umbria  "
            << "https://www.google.com/search?q=Citt%C3%A0%20di%20Castello%20%26%20Umbria";
        // The characters '+', '?', '=' and '#' are encoded as well, so they cannot split the query
        // or start a fragment.
        QTest::newRow("query characters") << "a+b?c=d#e"
                                          << "https://www.google.com/search?q=a%2Bb%3Fc%3Dd%23e";
    }
    void webSearch() {
        QFETCH(QString, name);
        QFETCH(QString, address);
        Destinations d;
        d.field("txtDestinazione")->setText(name);
        d.click("imgRiepilogo");
        QCOMPARE(d.app.shell().calls().size(), size_t(1));
        QCOMPARE(d.app.shell().calls()[0].target, address);
        QCOMPARE(d.app.shell().calls()[0].verb, QStringLiteral("open"));
    }

    void webSearchNeedsAName() {
        Destinations d;
        // A name made only of blanks is refused with a message, focus goes back to the name field,
        // and the shell is never called.
        d.field("txtDestinazione")->setText(QStringLiteral("   "));
        d.field("txtTempo")->setFocus();
        d.click("imgRiepilogo");
        QCOMPARE(d.messages(),
                 QStringList{QStringLiteral("Per poter effettuare una ricerca sul Web è necessario "
                                            "indicare la destinazione.")});
        QVERIFY(d.app.shell().calls().empty());
        QCOMPARE(d.window->focusWidget(), d.get("txtDestinazione"));
    }

    void compaction_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void compaction() {
        QFETCH(bool, yes);
        Destinations d;
        // A 400000-byte picture is stored and its card deleted, which leaves free space in the
        // file that compaction can give back.
        d.storeCards({"Roma"}, QByteArray(400000, 'x'));
        d.store().DeleteCard(1);
        const QString file = d.app.path(QStringLiteral("Destinazioni.db"));
        const qint64 before = QFileInfo(file).size();
        d.app.messages().answer(yes);
        d.click("imgVacuum");
        // The confirmation is always the first message; Yes adds a success message and shrinks the
        // file below a tenth, No leaves the question as the only message and the size unchanged.
        const RecordedMessage& question = d.app.messages().all()[0];
        QCOMPARE(question.title, QStringLiteral("Conferma ottimizzazione archivio"));
        QCOMPARE(question.text,
                 QStringLiteral("Questa funzione provvederà a rimuovere lo spazio inutilizzato "
                                "dall'archivio corrente per ottimizzare le sue dimensioni.\r\n\r\n"
                                "Si consiglia di effettuare una copia di sicurezza dell'archivio "
                                "prima di procedere.\r\n\r\nSi vuole ottimizzare l'archivio "
                                "corrente?"));
        if (yes) {
            QCOMPARE(d.messages().last(),
                     QStringLiteral("Ottimizzazione dell'archivio completata con successo."));
            QVERIFY(QFileInfo(file).size() < before / 10);
        } else {
            QCOMPARE(d.messages().size(), qsizetype(1));
            QCOMPARE(QFileInfo(file).size(), before);
        }
    }

    void archivesInTheOlderLayoutsReadBackTheSame_data() {
        QTest::addColumn<QString>("columns");
        QTest::newRow("card window's order") << "varContattare BLOB,varVisitare BLOB";
        QTest::newRow("search window's order") << "varVisitare BLOB,varContattare BLOB";
    }
    void archivesInTheOlderLayoutsReadBackTheSame() {
        QFETCH(QString, columns);
        Destinations d;
        QFile::remove(d.app.path(QStringLiteral("Destinazioni.db")));
        const QByteArray photo = jpeg(QSize(64, 48));
        {
            // The table is created by hand in either column order, and the values are bound as
            // parameters so their bytes go in unchanged.
            TSQLiteDatabase db(d.dbPath());
            db.RunStatement("CREATE TABLE destinazioni (ID INTEGER PRIMARY KEY,varDestinazione "
                            "BLOB,varDistanza BLOB,varTempo BLOB,varArrivarci BLOB,varSoggiornare "
                            "BLOB," +
                            columns.toStdString() +
                            ",varNotizie BLOB,varFile01 BLOB,varFile02 BLOB,varFile03 BLOB,"
                            "varDesc01 BLOB,varDesc02 BLOB,varDesc03 BLOB,Picture BLOB COLLATE "
                            "NOCASE,Ext TEXT)");
            db.RunStatement("INSERT INTO destinazioni(ID,varDestinazione,varDistanza,varTempo,"
                            "varArrivarci,varSoggiornare,varVisitare,varContattare,varNotizie,"
                            "varFile01,varFile02,varFile03,varDesc01,varDesc02,varDesc03,Ext) "
                            "VALUES (NULL,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                            {"Citt\xE0 di Castello", "250", "3 ore", "In auto\r\nA1 e E45", "Hotel",
                             "Il Duomo", "Pro loco", "Caff\xE8 \x80 2", "C:\\Doc\\a.pdf", "", "",
                             "Orari", "", "", "JPG"});
            std::istringstream picture(photo.toStdString());
            // The picture bytes are streamed into the row; SQLite matches "picture" to the Picture
            // column regardless of case.
            db.StoreBlob("UPDATE destinazioni SET picture = ? WHERE ID = 1", picture);
        }
        // The stored card is captured before the window touches it, so the later save can be
        // compared against it.
        const auto before = d.store().CardById(1);
        d.click("imgAvanti");
        QCOMPARE(d.field("txtDestinazione")->text(), QStringLiteral("Città di Castello"));
        // The stored CR LF is shown in the memo as a single line break.
        QCOMPARE(d.memo("txtArrivarci")->toPlainText(), QStringLiteral("In auto\nA1 e E45"));
        QCOMPARE(d.memo("txtVisitare")->toPlainText(), QStringLiteral("Il Duomo"));
        QCOMPARE(d.memo("txtContattare")->toPlainText(), QStringLiteral("Pro loco"));
        QCOMPARE(d.memo("txtNotizie")->toPlainText(), QStringLiteral("Caffè € 2"));
        QCOMPARE(d.window->attachments()[0], (Attachment{"C:\\Doc\\a.pdf", "Orari"}));
        QCOMPARE(d.get<QLabel>("imgFoto")->pixmap().size(), QSize(64, 48));
        // Saving without changes must write back exactly the same stored card.
        d.click("imgSalva"); // saved unchanged: the same bytes
        QCOMPARE(d.store().CardById(1), before);
    }

    void sectionsAndKeys() {
        Destinations d;
        // Choosing a section shows its group and its "off" control and hides its "act" control,
        // while the other sections show the opposite; focus moves to the section's text field.
        d.click("actVisitare");
        for (const char* s : {"Arrivarci", "Soggiornare", "Visitare", "Contattare", "Notizie"}) {
            const bool selected = QLatin1String(s) == QLatin1String("Visitare");
            QCOMPARE(d.get(qPrintable(QStringLiteral("grp") + s))->isVisible(), selected);
            QCOMPARE(d.get(qPrintable(QStringLiteral("off") + s))->isVisible(), selected);
            QCOMPARE(d.get(qPrintable(QStringLiteral("act") + s))->isVisible(), !selected);
        }
        QCOMPARE(d.window->focusWidget(), d.get("txtVisitare"));
        d.field("txtDestinazione")->setFocus();
        // Return moves focus from field to field, ending in the open section's memo.
        for (const char* next : {"txtDistanza", "txtTempo", "txtVisitare"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(d.window->focusWidget()->objectName(), QLatin1String(next));
        }
        // The focused field gets the focus colour, while the name and time fields keep their own
        // distinct colours.
        QCOMPARE(d.memo("txtVisitare")->palette().color(QPalette::Base), colours::kFocus);
        QCOMPARE(d.field("txtDestinazione")->palette().color(QPalette::Base), colours::kSkyBlue);
        QCOMPARE(d.field("txtTempo")->palette().color(QPalette::Base), colours::kMoneyGreen);
        // A new card goes back to the default section and to the name field.
        d.click("imgNuovo");
        QVERIFY(d.get("grpArrivarci")->isVisible());
        QCOMPARE(d.window->focusWidget(), d.get("txtDestinazione"));
    }

    void hints() {
        Destinations d;
        QEvent enter(QEvent::Enter);
        // Entering a control puts its hint in panInfo, and the button's label takes the hover
        // colour.
        QApplication::sendEvent(d.get("imgRiepilogo"), &enter);
        QCOMPARE(d.label("panInfo"), QStringLiteral(" Cerca sul Web, tramite Google, informazioni "
                                                    "relative alla destinazione corrente."));
        QCOMPARE(d.get<QLabel>("lblRiepilogo")->palette().color(QPalette::WindowText),
                 colours::kHover);
        QApplication::sendEvent(d.get("cmdFoto"), &enter);
        QCOMPARE(d.label("panInfo"), QStringLiteral(" Importa una foto in formato Jpeg da abbinare "
                                                    "alla scheda corrente."));
        QApplication::sendEvent(d.get("imgVacuum"), &enter);
        QCOMPARE(d.label("panInfo"), QStringLiteral(" Ottimizza le dimensioni dell'archivio "
                                                    "eliminando lo spazio inutilizzato."));
        QCOMPARE(d.get("imgVacuum")->toolTip(), QStringLiteral(" Ottimizza archivio "));
        QCOMPARE(d.get("imgHelp")->toolTip(), QStringLiteral(" Guida "));
        // Moving the mouse onto the card area clears the hint and gives the label back its normal
        // colour.
        QTest::mouseMove(d.get("grpScheda"), QPoint(2, 2));
        QCOMPARE(d.label("panInfo"), QString());
        QCOMPARE(d.get<QLabel>("lblRiepilogo")->palette().color(QPalette::WindowText),
                 colours::kNavy);

        // A hint left on screen when the window closes is gone when it opens again.
        QApplication::sendEvent(d.get("imgAvanti"), &enter);
        d.window->close();
        d.window->show();
        QCOMPARE(d.label("panInfo"), QString());
    }

    void helpTopic() {
        Destinations d;
        d.click("imgHelp");
        QCOMPARE(d.app.modal().shown(), QStringList{QStringLiteral("TfrmHelpForm")});
        QCOMPARE(d.help->title(), QStringLiteral("Gestione destinazioni"));
        QCOMPARE(d.help->topic().split(QStringLiteral("\n\n")).size(), 11);
    }

    void attachmentsReachTheArchiveOnSave() {
        Destinations d;
        d.storeCards({"Roma"});
        d.click("imgAvanti");
        // The file dialog is scripted to return this path for the second Browse button in the
        // attachments dialog.
        d.app.fileDialogs().choose(QStringLiteral("/doc/mappa.png"));
        d.app.modal().script([](QDialog& dialog) {
            // Any other modal dialog is answered with -1, so the script only acts on the
            // attachments dialog.
            if (dialog.windowTitle() != QStringLiteral(" File allegati"))
                return -1;
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdSfoglia02")),
                              Qt::LeftButton);
            // The description is typed with blanks around it and comes back trimmed.
            dialog.findChild<QLineEdit*>(QStringLiteral("txtDesc02"))
                ->setText(QStringLiteral(" Mappa "));
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdApplica")),
                              Qt::LeftButton);
            return dialog.result();
        });
        d.click("imgGuida");
        QCOMPARE(d.app.modal().shown(), QStringList{QStringLiteral("TfrmAllegatiDestinazioni")});
        QCOMPARE(d.window->attachments()[1], (Attachment{"/doc/mappa.png", "Mappa"}));
        // The dialog changes only the window's attachments; the archive gets them only when the
        // card is saved.
        QCOMPARE(d.store().CardById(1)->varFile02, std::string()); // stored only by Salva
        d.click("imgSalva");
        QCOMPARE(d.store().CardById(1)->varFile02, std::string("/doc/mappa.png"));
        QCOMPARE(d.store().CardById(1)->varDesc02, std::string("Mappa"));
    }
    // ---- unsaved edits: the card shows "uno" (1 of 2) and a distance typed on it

    void unsavedEditsAsk_data() {
        // Each row pairs a way of leaving the card with the position expected afterwards: "" means
        // a new card and "closed" means the window is gone.
        addLeaveRows({{"imgAvanti", "2"},
                      {"imgUltimo", "2"},
                      {"imgPrimo", "1"},
                      {"imgIndietro", "1"},
                      {"imgNuovo", ""},
                      {"imgTrova", ""},
                      {"imgEsci", "closed"},
                      {"close box", "closed"}});
    }
    void unsavedEditsAsk() {
        QFETCH(QString, action);
        QFETCH(Messages::Answer, answer);
        QFETCH(QString, position);
        Destinations d;
        d.showFirstOfTwo();
        // Typing "0" after the stored "100" makes the distance read "1000", which is the unsaved
        // change.
        d.type("txtDistanza", QStringLiteral("0"));
        d.leave(action, answer);
        d.checkLeft(
            answer, position, "txtDistanza", QStringLiteral("1000"), {"100", "100"},
            QStringLiteral(
                "Le modifiche apportate alla scheda n. 1 sono state inserite in archivio."));
        // Only a Yes answer saves the edit; any other answer leaves the stored distance at "100".
        QCOMPARE(d.store().CardById(1)->varDistanza,
                 answer == Messages::Answer::Yes ? "1000" : "100");
    }

    void failedSaveStays_data() { addRefusedSaveRows(); }
    void failedSaveStays() {
        QFETCH(QString, action);
        Destinations d;
        d.showFirstOfTwo();
        // The name field is passed in together with the refusal expected for a stored card, and
        // neither card may change in the archive.
        d.checkRefusedSaveStays(action, "txtDestinazione",
                                QStringLiteral("Per poter salvare le modifiche apportate alla "
                                               "scheda corrente è necessario indicare la "
                                               "destinazione."));
        QCOMPARE(d.storedNames(), (std::vector<std::string>{"uno", "due"}));
    }

    void noQuestionWithoutAChange_data() {
        // A typed text that is taken back, or a section memo's edit that is undone, must not count
        // as a change, so leaving the card asks nothing.
        addTakenBackRows("txtDistanza", QStringLiteral("0 circa"));
        QTest::newRow("section text typed and undone") << "txtArrivarci"
                                                       << ", anche in aereo"
                                                       << "undo";
    }
    void noQuestionWithoutAChange() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, then);
        Destinations d;
        d.showFirstOfTwo();
        d.checkTakenBack(qPrintable(field), typed, then);
    }

    // A photo chosen with "Importa foto" and what the attachments dialog writes are changes.
    void dialogsChangeTheCard_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Importa foto") << "cmdFoto";
        QTest::newRow("attachments dialog") << "imgGuida";
    }
    void dialogsChangeTheCard() {
        QFETCH(QString, command);
        Destinations d;
        d.showFirstOfTwo();
        if (command == QLatin1String("cmdFoto")) {
            d.choosePhoto(QStringLiteral("a.jpg"), jpeg(QSize(40, 30)));
        } else {
            d.app.modal().script([](QDialog& dialog) {
                control<QLineEdit>(dialog, "txtDesc01")->setText(QStringLiteral("Biglietto"));
                QTest::mouseClick(control<QPushButton>(dialog, "cmdApplica"), Qt::LeftButton);
                return dialog.result();
            });
            d.click("imgGuida");
        }
        // Both kinds of dialog change make leaving the card ask once; Cancel keeps card 1 with its
        // pending photo or attachment description.
        d.app.messages().answer(Messages::Answer::Cancel);
        d.click("imgAvanti");
        QCOMPARE(d.questions(), 1);
        QCOMPARE(d.label("lblPosizione"), QStringLiteral("1"));
        if (command == QLatin1String("cmdFoto")) {
            QCOMPARE(d.field("txtFoto")->text(), d.app.path(QStringLiteral("a.jpg")));
            QCOMPARE(d.get<QLabel>("imgFoto")->pixmap().size(), QSize(40, 30));
        } else {
            QCOMPARE(d.window->attachments()[0].description, QStringLiteral("Biglietto"));
        }
    }

    // The deletion has its own confirmation.
    void deleteDoesNotAskAboutEdits() {
        Destinations d;
        d.showFirstOfTwo();
        d.type("txtDistanza", QStringLiteral("0"));
        d.app.messages().answer(true);
        // Only the delete confirmation is asked, not the unsaved-edits question, and moving on
        // afterwards asks nothing because the edited card is gone.
        d.click("imgElimina");
        QCOMPARE(d.questions(), 0);
        QCOMPARE(d.storedNames(), std::vector<std::string>{"due"});
        d.click("imgAvanti");
        QCOMPARE(d.field("txtDestinazione")->text(), QStringLiteral("due"));
        QCOMPARE(d.questions(), 0);
    }
};

// QTEST_MAIN creates the application object that the widgets need.
QTEST_MAIN(TestDestinationsWindow)
#include "test_destinations_window.moc"
