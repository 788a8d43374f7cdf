// The membership card: its checks, "Tessera.ini" kept between uses, the card as drawn and as it
// comes out of a PDF, and the travelers window's commands that open the card and the export.
#include "DocumentReaders.h"
#include "TestDoubles.h"
#include "media/Resources.h"
#include "office/TfrmImminenti.h"
#include "travelers/TfrmClienti.h"
#include "travelers/TfrmTessera.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sys/stat.h>

namespace {

// The exact question the window asks before it prints; answeringNoPrintsNothing compares the one
// recorded question against it.
const QString kConfirm = QStringLiteral("Si vuole stampare la tessera del viaggiatore?");

// The traveler each card opens with unless a test passes its own. Its values reappear on the drawn
// card; for example, "A-42" becomes "Tessera n. A-42" and the enrolment text follows "Data
// iscrizione: ".
const TfrmTessera::Traveler kTraveler = {
    QStringLiteral("Rossi Mario"), QStringLiteral("Via Garibaldi 12"),
    QStringLiteral("20100"),       QStringLiteral("Milano"),
    QStringLiteral("MI"),          QStringLiteral("A-42"),
    QStringLiteral("07/03/2024")};

// Fixture for one card test: a TestApp on a fixed day, with output recorded or sent to a PDF, plus
// the card window under test. Call open() before field(), click() or show(), because these use the
// window.
struct Card {
    TestApp app;
    // Held by unique_ptr, so a second open() destroys the old window and builds a new one.
    // closingStoresTheLines uses this to check that a fresh card reads back the stored lines.
    std::unique_ptr<TfrmTessera> window;

    // Recorded captures each drawing call for inspection. cardOnPaper passes Pdf to get a real
    // file.
    explicit Card(TestApp::Printing printing = TestApp::Printing::Recorded)
        : app(QDate(2024, 3, 7), printing) {}

    // Builds a new window with no parent and hands it the traveler. The organisation lines are not
    // set here; they come from Tessera.ini, if it exists, or from organisation().
    TfrmTessera& open(const TfrmTessera::Traveler& traveler = kTraveler) {
        window = std::make_unique<TfrmTessera>(app.context(), nullptr);
        window->setTraveler(traveler);
        return *window;
    }
    // Fills the three organisation lines, txtLogo01 to txtLogo03, in that order.
    void organisation(const QString& a, const QString& b, const QString& c) {
        field("txtLogo01")->setText(a);
        field("txtLogo02")->setText(b);
        field("txtLogo03")->setText(c);
    }
    // Tests that send Return or Escape, or that check focus, need the window active first. The
    // wait's result is ignored, so a slow activation does not fail the test here.
    void show() {
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
    }
    // Looks up a line edit by its object name with the test doubles' control helper.
    QLineEdit* field(const char* name) const { return control<QLineEdit>(*window, name); }
    void click(const char* name) { control<QPushButton>(*window, name)->click(); }
    QString settingsPath() const { return app.path(QStringLiteral("Tessera.ini")); }
    // A missing or unreadable file gives an empty array. That keeps it apart from kThreeLines in
    // the comparisons.
    QByteArray settings() const {
        QFile f(settingsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // QVERIFY returns only from this helper, so a failed open records the failure and skips the
    // write.
    void writeSettings(const QByteArray& bytes) {
        QFile f(settingsPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// What closing stores for three organisation lines: the section header, then keys "Rigo 1" to
// "Rigo 3" with CRLF endings. The values are trimmed; closingStoresTheLines types them with
// leading and trailing blanks and a tab.
const QByteArray kThreeLines = "[Dati Azienda]\r\n"
                               "Rigo 1=Viaggi Aurora srl\r\n"
                               "Rigo 2=Via Roma 1, Milano\r\n"
                               "Rigo 3=Tel. 02 123456\r\n";

// The mean difference of grey levels between the picture and the page at `at`, pixel for pixel.
double difference(const QImage& page, QPoint at, const QImage& picture) {
    // The picture must fit inside the page from `at`, because each page pixel read is offset by
    // the picture's coordinates. The result runs from 0 for identical grey levels to 255. For
    // example, two pixels that differ by 10 and 30 give 20.
    double sum = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            sum += std::abs(qGray(picture.pixel(x, y)) - qGray(page.pixel(at.x() + x, at.y() + y)));
    return sum / (picture.width() * picture.height());
}

// The share of the segment's pixels that have a dark pixel within `slack` across the segment.
double darkAlong(const QImage& page, QPoint from, QPoint to, int slack) {
    // The segment counts as vertical only when both x coordinates match. Otherwise it runs
    // horizontally and the y of `to` is ignored. `from` must not lie after `to`.
    const bool vertical = from.x() == to.x();
    const int length = vertical ? to.y() - from.y() : to.x() - from.x();
    int dark = 0;
    for (int i = 0; i <= length; ++i) {
        // Scans across the segment from -slack to +slack and stops at the first dark pixel, so
        // each position along the segment counts once at most. Dark means a grey level below 128.
        for (int d = -slack; d <= slack; ++d) {
            const QPoint p =
                vertical ? QPoint(from.x() + d, from.y() + i) : QPoint(from.x() + i, from.y() + d);
            if (qGray(page.pixel(p)) < 128) {
                ++dark;
                break;
            }
        }
    }
    // Both ends are included, hence length + 1. For example, 981 dark positions on a 1001-pixel
    // edge give 0.98, just short of passing the > 0.98 checks.
    return double(dark) / (length + 1);
}

} // namespace

class TestMembershipCard : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests, so res::kCardLogo can be loaded in cardOnPaper.
    void initTestCase() { res::init(); }

    // Each row gives the first field left blank and the end of the warning that must name it. The
    // rows follow the order in which the window checks the fields.
    void checksInOrder_data() {
        QTest::addColumn<QString>("blank");
        QTest::addColumn<QString>("message");
        QTest::newRow("organisation") << "txtLogo01"
                                      << "il primo campo relativo ai dati dell'azienda.";
        QTest::newRow("name") << "txtNome"
                              << "il campo Cognome e nome o ragione sociale.";
        QTest::newRow("card number") << "txtTessera"
                                     << "il campo Numero Tessera.";
        QTest::newRow("enrolment date") << "txtIscrizione"
                                        << "il campo Data iscrizione.";
    }
    void checksInOrder() {
        QFETCH(QString, blank);
        QFETCH(QString, message);
        // kTraveler fills name, card number and date, and only the first organisation line is set.
        // So every field before `blank` passes its check.
        Card c;
        c.open();
        c.organisation(QStringLiteral("Viaggi Aurora srl"), QString(), QString());
        c.show();
        // Blanks only count as empty; the fields after the blank one are empty too, and the
        // first failing check is the one told.
        const QStringList order = {QStringLiteral("txtLogo01"), QStringLiteral("txtNome"),
                                   QStringLiteral("txtTessera"), QStringLiteral("txtIscrizione")};
        // Blanks the chosen field and each one after it. For the "card number" row, i starts at 2,
        // so txtTessera and txtIscrizione get spaces and a tab while txtNome keeps "Rossi Mario";
        // only the Numero Tessera warning may appear.
        for (qsizetype i = order.indexOf(blank); i < order.size(); ++i)
            c.field(order[i].toLatin1().constData())->setText(QStringLiteral("  \t "));
        // Moves focus away first, so the check on focus proves that the failed check moved it to
        // the blank field.
        c.field("txtIndirizzo")->setFocus();
        c.click("cmdStampa");
        // Exactly one message: the checks stop at the first failure instead of listing every blank
        // field.
        QCOMPARE(c.app.messages().texts(),
                 QStringList{QStringLiteral("Attenzione: per stampare la tessera del viaggiatore "
                                            "è necessario compilare ") +
                             message});
        QCOMPARE(QApplication::focusWidget(), c.field(blank.toLatin1().constData()));
        // A failed check prints nothing, keeps the window open and does not store the lines.
        QCOMPARE(c.app.printer().documents(), 0);
        QVERIFY(c.window->isVisible());
        QVERIFY(!QFile::exists(c.settingsPath()));
    }

    void enterGoesRoundTheFields() {
        Card c;
        c.open();
        c.show();
        // The Return chain ends back on the first field, so the last step checks the wrap from
        // txtIscrizione to txtLogo01.
        const char* chain[] = {"txtLogo01",    "txtLogo02",     "txtLogo03", "txtNome",
                               "txtIndirizzo", "txtCap",        "txtCitta",  "txtProv",
                               "txtTessera",   "txtIscrizione", "txtLogo01"};
        c.field("txtLogo01")->setFocus();
        // Starts at 1 because chain[0] is where focus is placed by hand.
        for (size_t i = 1; i < std::size(chain); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(chain[i]));
        }
        // Return only moves focus. No check, confirmation or print is triggered along the way.
        QCOMPARE(c.app.messages().all().size(), size_t(0));
        QVERIFY(c.window->isVisible());
    }

    // With no Tessera.ini, the three lines start empty. The window is never shown here, yet Stampa
    // still runs its checks.
    void firstUseOffersEmptyLinesAndAsksForTheFirst() {
        Card c;
        c.open();
        for (const char* line : {"txtLogo01", "txtLogo02", "txtLogo03"})
            QCOMPARE(c.field(line)->text(), QString());
        c.click("cmdStampa");
        QVERIFY(c.app.messages().last().endsWith(
            QStringLiteral("il primo campo relativo ai dati dell'azienda.")));
        QVERIFY(!QFile::exists(c.settingsPath()));
    }

    void closingStoresTheLines_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Annulla") << "Annulla";
        QTest::newRow("close box") << "close box";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("after printing") << "Stampa";
    }
    // Each row closes the card a different way. Every way must write the same trimmed lines to
    // Tessera.ini.
    void closingStoresTheLines() {
        QFETCH(QString, how);
        Card c;
        c.open();
        c.show();
        c.organisation(QStringLiteral("  Viaggi Aurora srl "), QStringLiteral("Via Roma 1, Milano"),
                       QStringLiteral("Tel. 02 123456\t"));
        if (how == QLatin1String("Annulla")) {
            c.click("cmdAnnulla");
        } else if (how == QLatin1String("close box")) {
            c.window->close();
        } else if (how == QLatin1String("Escape")) {
            QTest::keyClick(c.window.get(), Qt::Key_Escape);
        } else {
            // Queues a yes for the print confirmation. After a successful print the window closes
            // by itself, which counts as the fourth way of closing.
            c.app.messages().answer(true);
            c.click("cmdStampa");
            QCOMPARE(c.app.printer().documents(), 1);
        }
        QVERIFY(!c.window->isVisible());
        QCOMPARE(c.settings(), kThreeLines);

        // The next card shows them.
        TfrmTessera& next = c.open();
        QCOMPARE(control<QLineEdit>(next, "txtLogo01")->text(),
                 QStringLiteral("Viaggi Aurora srl"));
        QCOMPARE(control<QLineEdit>(next, "txtLogo03")->text(), QStringLiteral("Tel. 02 123456"));
    }

    // The stored file is matched without regard to case, for both the section and the keys. Rigo 1
    // and Rigo 2 are read back even though their order is reversed and there is no Rigo 3.
    void anExistingFileKeepsItsOtherLinesAndMode() {
        Card c;
        c.writeSettings("; impostazioni della tessera\r\n"
                        "[Stampa]\r\nCopie=2\r\n"
                        "[dati azienda]\r\nrigo 2=Corso Italia 3\r\nRIGO 1=Agenzia Sole\r\n");
        // Restricts the file to its owner, so the check at the end shows that rewriting keeps the
        // mode.
        QVERIFY(::chmod(QFile::encodeName(c.settingsPath()).constData(), 0600) == 0);
        c.open();
        QCOMPARE(c.field("txtLogo01")->text(), QStringLiteral("Agenzia Sole"));
        QCOMPARE(c.field("txtLogo02")->text(), QStringLiteral("Corso Italia 3"));
        QCOMPARE(c.field("txtLogo03")->text(), QString());
        c.field("txtLogo01")->setText(QStringLiteral("Agenzia Sole & Mare"));
        c.click("cmdAnnulla");
        // Rewriting keeps the comment, the other section and the section header's own case.
        // Matched keys are written back as "Rigo N" where they stood, and the missing Rigo 3 is
        // added at the end of the section with an empty value.
        QCOMPARE(c.settings(), QByteArray("; impostazioni della tessera\r\n"
                                          "[Stampa]\r\nCopie=2\r\n"
                                          "[dati azienda]\r\nRigo 2=Corso Italia 3\r\n"
                                          "Rigo 1=Agenzia Sole & Mare\r\nRigo 3=\r\n"));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(c.settingsPath()).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
    }

    // A line the settings file cannot encode blocks closing. A warning names "Dati dell'azienda,
    // rigo 1", the window stays open and nothing is written.
    void linesOutsideTheCodePageKeepTheWindowOpen() {
        Card c;
        c.open();
        c.show();
        c.organisation(QStringLiteral("Viaggi Łódź"), QString(), QString());
        c.click("cmdAnnulla");
        QVERIFY(c.window->isVisible());
        QVERIFY(c.app.messages().last().contains(QStringLiteral("Dati dell'azienda, rigo 1")));
        QVERIFY(!QFile::exists(c.settingsPath()));
        // Nor is a card printed that could not be closed afterwards.
        c.app.messages().clear();
        // Printing would close the window, so it is refused too: one message and no document. The
        // recorder is cleared first so that only this message is counted.
        c.click("cmdStampa");
        QCOMPARE(c.app.messages().all().size(), size_t(1));
        QCOMPARE(c.app.printer().documents(), 0);
        // Once the text can be encoded, Annulla closes the window.
        c.field("txtLogo01")->setText(QStringLiteral("Viaggi Lodz"));
        c.click("cmdAnnulla");
        QVERIFY(!c.window->isVisible());
    }

    void answeringNoPrintsNothing() {
        Card c;
        c.open();
        c.show();
        c.organisation(QStringLiteral("Viaggi Aurora srl"), QString(), QString());
        // Queues a no for the confirmation. The one recorded message must then be that question,
        // with its title and kConfirm.
        c.app.messages().answer(false);
        c.click("cmdStampa");
        QCOMPARE(c.app.messages().all().size(), size_t(1));
        QCOMPARE(c.app.messages().all()[0].kind, RecordedMessage::Question);
        QCOMPARE(c.app.messages().all()[0].title, QStringLiteral("Conferma operazione di stampa"));
        QCOMPARE(c.app.messages().all()[0].text, kConfirm);
        QCOMPARE(c.app.printer().documents(), 0);
        QVERIFY(c.window->isVisible());
    }

    // Drawing is in tenths of a millimetre with y running downwards into negative values. The
    // border, (50,-50) to (1050,-720), is 100 mm by 67 mm. The photo box inside it runs from
    // (70,-310) to (420,-700).
    void drawing() {
        Card c;
        TfrmTessera::Traveler t = kTraveler;
        // With the province empty, the city line keeps its separators: "20100" + two blanks +
        // "Milano" + two blanks.
        t.prov.clear(); // the blanks around the province stay
        c.open(t);
        c.organisation(QStringLiteral("Viaggi Aurora srl"), QStringLiteral(" Via Roma 1 "),
                       QString());
        c.field("txtNome")->setText(QStringLiteral(" Rossi Mario "));
        c.app.messages().answer(true);
        c.click("cmdStampa");

        const RecordingPrinter& p = c.app.printer();
        QCOMPARE(p.documents(), 1);
        QVERIFY(p.colour());
        QCOMPARE(p.orientation(), Printer::Orientation::Portrait);
        QVERIFY(p.metric());
        QCOMPARE(p.pages(), 1);
        QCOMPARE(p.rectangles().size(), size_t(2));
        QCOMPARE(p.rectangles()[0].from, QPoint(50, -50));
        QCOMPARE(p.rectangles()[0].to, QPoint(1050, -720));
        QCOMPARE(p.rectangles()[1].from, QPoint(70, -310));
        QCOMPARE(p.rectangles()[1].to, QPoint(420, -700));
        // The organisation lines are drawn at x 350, 50 units apart, and their blanks are trimmed.
        // An empty third line is still drawn. The traveler's lines are drawn in bold at x 440, and
        // the name is trimmed as well.
        const struct {
            int x, y, height;
            bool bold;
            QString text;
        } expected[] = {
            {350, -100, 40, false, QStringLiteral("Viaggi Aurora srl")},
            {350, -150, 40, false, QStringLiteral("Via Roma 1")},
            {350, -200, 40, false, QString()},
            {440, -310, 40, true, QStringLiteral("Rossi Mario")},
            {440, -390, 35, true, QStringLiteral("Via Garibaldi 12")},
            {440, -440, 35, true, QStringLiteral("20100  Milano  ")},
            {440, -500, 35, true, QString(26, u'_')},
            {440, -600, 40, true, QStringLiteral("Tessera n. A-42")},
            {440, -650, 40, true, QStringLiteral("Data iscrizione: 07/03/2024")},
        };
        QCOMPARE(p.texts().size(), std::size(expected));
        for (size_t i = 0; i < std::size(expected); ++i) {
            const auto& got = p.texts()[i];
            QCOMPARE(got.text, expected[i].text);
            QCOMPARE(QPoint(got.x, got.y), QPoint(expected[i].x, expected[i].y));
            QCOMPARE(got.font.height, expected[i].height);
            QCOMPARE(got.font.bold, expected[i].bold);
            QCOMPARE(got.font.family, QStringLiteral("Verdana"));
            QCOMPARE(got.font.colour, QColor(Qt::black));
        }
        // The logo is drawn 239 by 217 units, the same as its image in pixels (299-60 and 290-73).
        // So the image is drawn at one pixel per unit.
        QCOMPARE(p.pictures().size(), size_t(1));
        QCOMPARE(p.pictures()[0].from, QPoint(60, -73));
        QCOMPARE(p.pictures()[0].to, QPoint(299, -290));
        QCOMPARE(p.pictures()[0].image.size(), QSize(239, 217));
        // A confirmed print closes the card.
        QVERIFY(!c.window->isVisible());
    }

    // The card as it comes out on paper: a PDF read word by word and looked at as a picture.
    void cardOnPaper() {
        // In PDF mode the printed file is opened through the shell exactly once. The call's target
        // is the PDF's path.
        Card c(TestApp::Printing::Pdf);
        c.open();
        c.organisation(QStringLiteral("Viaggi Aurora srl"), QStringLiteral("Via Roma 1"),
                       QStringLiteral("Tel. 02 123456"));
        c.app.messages().answer(true);
        c.click("cmdStampa");
        QCOMPARE(c.app.shell().calls().size(), size_t(1));
        const QString pdf = c.app.shell().calls()[0].target;
        QVERIFY(QFile::exists(pdf));

        // The printable area of the PDF starts 5 mm from the page's corner.
        constexpr qreal kMargin = 5;
        const std::vector<PdfWord> words = readPdfWords(pdf);
        QVERIFY(!words.empty());
        const struct {
            QString word;
            int x, y, height;
        } placed[] = {
            {QStringLiteral("Viaggi"), 350, -100, 40},
            {QStringLiteral("Via"), 350, -150, 40},
            {QStringLiteral("Tel."), 350, -200, 40},
            {QStringLiteral("Rossi"), 440, -310, 40},
            {QStringLiteral("Garibaldi"), -1, -390, 35},
            {QStringLiteral("20100"), 440, -440, 35},
            {QString(26, u'_'), 440, -500, 35},
            {QStringLiteral("Tessera"), 440, -600, 40},
            {QStringLiteral("iscrizione:"), -1, -650, 40},
        };
        for (const auto& p : placed) {
            // Converts drawing units to PDF millimetres: divide by 10, flip y, and add the margin.
            // For example, "Rossi" at (440,-310) must start near (49, 36) mm. A word is matched by
            // its top within 1 mm and, unless x is -1, by its left edge too.
            const QPointF at(kMargin + p.x / 10.0, kMargin - p.y / 10.0);
            auto found = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) {
                return w.text == p.word && std::abs(w.box.top() - at.y()) <= 1 &&
                       (p.x < 0 || std::abs(w.box.left() - at.x()) <= 1);
            });
            QVERIFY2(found != words.end(), qPrintable(p.word));
            // The box height stands for the font height: 40 units must measure 4 mm, give or take
            // 0.5 mm.
            QVERIFY2(std::abs(found->box.height() - p.height / 10.0) <= 0.5, qPrintable(p.word));
        }

        // At 254 dots per inch one pixel is one page unit (0.1 mm).
        const QImage page = renderPdfPage(pdf, 254);
        QVERIFY(!page.isNull());
        const int m = int(kMargin * 10);
        // The card's border: 100 mm x 67 mm, every side within a millimetre of its place.
        QVERIFY(darkAlong(page, {m + 50, m + 50}, {m + 1050, m + 50}, 10) > 0.98);
        QVERIFY(darkAlong(page, {m + 50, m + 720}, {m + 1050, m + 720}, 10) > 0.98);
        QVERIFY(darkAlong(page, {m + 50, m + 50}, {m + 50, m + 720}, 10) > 0.98);
        QVERIFY(darkAlong(page, {m + 1050, m + 50}, {m + 1050, m + 720}, 10) > 0.98);
        // The photo box.
        QVERIFY(darkAlong(page, {m + 70, m + 310}, {m + 420, m + 310}, 10) > 0.98);
        QVERIFY(darkAlong(page, {m + 70, m + 310}, {m + 70, m + 700}, 10) > 0.98);
        // Nothing drawn outside the card.
        QVERIFY(darkAlong(page, {m + 1100, m}, {m + 1100, m + 800}, 20) == 0);
        QVERIFY(darkAlong(page, {m, m + 780}, {m + 1100, m + 780}, 20) == 0);

        // The logo fills its area upright. Its name, along the bottom, tells: it matches the
        // picture as it is, far better than the picture mirrored or upside down.
        const QImage logo = QImage(QString::fromLatin1(res::kCardLogo));
        const QPoint area(m + 60, m + 73);
        QVERIFY(difference(page, area, logo) < 12);
        // The bottom 52 rows of the 239 by 217 logo hold its name. Unlike the whole picture, that
        // strip looks different when mirrored, so comparing it shows which way up the logo was
        // drawn.
        const QRect name(0, 165, 239, 52);
        const double upright = difference(page, area + name.topLeft(), logo.copy(name));
        QVERIFY2(upright < 12, qPrintable(QString::number(upright)));
        QVERIFY(difference(page, area + name.topLeft(), logo.mirrored(true, false).copy(name)) >
                3 * upright);
        QVERIFY(difference(page, area + name.topLeft(), logo.mirrored(false, true).copy(name)) >
                3 * upright);
    }

    // ---- the travelers window's commands

    void cardCommandOpensTheCardFilled() {
        // The travelers window shows a visible "Stampa tessera" command.
        TestApp app;
        TfrmClienti window(app.context());
        QCOMPARE(control<QPushButton>(window, "cmdTessera")->text(),
                 QStringLiteral("Stampa tessera"));
        QVERIFY(!control(window, "cmdTessera")->isHidden());
        const struct {
            const char* name;
            const char* value;
        } card[] = {{"txtNome", " Rossi Mario "},
                    {"txtIndirizzo", "Via Garibaldi 12"},
                    {"txtCap", "20100"},
                    {"txtCitta", "Milano "},
                    {"txtTessera", "A-42"},
                    {"txtIscrizione", "07/03/2024"},
                    {"txtCodFisc", "RSSMRA80A01H501U"}};
        // The traveler fields are given blanks on purpose. The codice fiscale is set but is not
        // among the values the card reports.
        for (const auto& f : card)
            control<QLineEdit>(window, f.name)->setText(QString::fromUtf8(f.value));
        control<QComboBox>(window, "txtProv")->setEditText(QStringLiteral("MI"));
        QStringList seen;
        // Runs inside the modal card. It records what the card was filled with and then rejects,
        // so nothing is printed. The card's values must come back trimmed, with the province taken
        // from the combo box's edit text.
        app.modal().script([&seen](QDialog& d) {
            for (const char* name :
                 {"txtNome", "txtIndirizzo", "txtCap", "txtCitta", "txtTessera", "txtIscrizione"})
                seen << control<QLineEdit>(d, name)->text();
            seen << control<QComboBox>(d, "txtProv")->currentText();
            return int(QDialog::Rejected);
        });
        control<QPushButton>(window, "cmdTessera")->click();
        QCOMPARE(app.modal().shown(), QStringList{QStringLiteral("TfrmTessera")});
        QCOMPARE(seen, (QStringList{"Rossi Mario", "Via Garibaldi 12", "20100", "Milano", "A-42",
                                    "07/03/2024", "MI"}));
        // No TfrmTessera child may remain after the dialog ends.
        QVERIFY(window.findChildren<TfrmTessera*>().isEmpty()); // freed when closed
    }

    void exportCommandOpensTheExportWindow() {
        TestApp app;
        WindowRegistry& w = app.context().windows();
        // A TfrmImminenti is registered before the travelers window. The click on imgExcel must
        // show that window modally.
        w.add(std::make_unique<TfrmImminenti>(app.context()));
        auto& window = w.add(std::make_unique<TfrmClienti>(app.context()));
        QCOMPARE(control<QLabel>(window, "lblExcel")->text(), QStringLiteral("Esporta archivio"));
        // A synthetic Enter event on the label must put its hint text into panInfo.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(control(window, "lblExcel"), &enter);
        QCOMPARE(control<QLabel>(window, "panInfo")->text(),
                 QStringLiteral(" Esporta l'archivio corrente in un foglio di Microsoft Excel."));
        QTest::mouseClick(control(window, "imgExcel"), Qt::LeftButton);
        QCOMPARE(app.modal().shown(), QStringList{QStringLiteral("TfrmImminenti")});
    }
};

// QTEST_MAIN builds the application object the windows need. The included moc file supplies the
// Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(TestMembershipCard)
#include "test_membership_card.moc"
