// The exports are read back with independent readers (python-docx, openpyxl).
#include "DocumentReaders.h"
#include "TestDoubles.h"
#include "office/OfficeExport.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

// Expected for every failed card export, whether the folder cannot be made or the picture bytes do
// not decode; failures() compares it only as a prefix of the last recorded message.
const QString kCardFailed = QStringLiteral(
    "Si è verificato un errore imprevisto durante l'esportazione della scheda in Microsoft Word.");
// Expected when gridToWord cannot write into its folder; like the other messages it is matched as
// a prefix, so any detail appended after it does not break the check.
const QString kWordNotCreated =
    QStringLiteral("Attenzione: il sistema non consente di creare il file di Microsoft "
                   "Word.\n\r\n\rEsportazione dati non riuscita.");
// Written, then opened by nothing: no export failure, the message says what did not open.
const QString kWordNotOpened = QStringLiteral("Impossibile aprire il documento di Word esportato.");
// The counterpart of kWordNotOpened for gridToExcel; failures() also checks that the full message
// ends with the sentence naming the file's location.
const QString kExcelNotOpened = QStringLiteral("Impossibile aprire il foglio di Excel esportato.");

// Serialises the image into memory through a QBuffer over the returned array; if the format cannot
// be written the array stays empty, which cardToWord would then treat as a card with no picture.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A solid-colour image of exactly width by height pixels, so the expected EMU sizes in
// cardToWord_data follow directly from these pixel counts.
QByteArray picture(int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    return encoded(image, format);
}

// Lower-case hex SHA-1, the form in which the document reader reports each embedded picture, so
// equal digests mean the bytes were embedded unchanged.
QString sha1(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

// Turns a JSON array into strings; a null entry becomes a null QString, and a value that is not an
// array gives an empty list, so a missing key fails a comparison instead of crashing.
QStringList strings(const QJsonValue& array) {
    QStringList out;
    for (const QJsonValue& v : array.toArray())
        out << (v.isNull() ? QString() : v.toString());
    return out;
}

// A travelers grid as the export window holds it: titles, numbered rows, empty rows.
Grid travelersGrid() {
    // Column 0 has an empty title, followed by 18 titles each with a leading space, giving 19
    // columns; the Word export keeps that space and the Excel export trims it.
    QStringList titles{QString()};
    for (int c = 1; c < 19; ++c)
        titles << QStringLiteral(" Titolo %1").arg(c);
    // The first data row starts with its row number, and its postal code has a leading zero that
    // the Excel checks must see survive.
    QStringList first{QStringLiteral("1"), QStringLiteral("Rossi Mario"),
                      QStringLiteral("Via Roma 1"), QStringLiteral("00184")};
    // Pads to 19 cells using the current size as the suffix, so the fillers are "x4" to "x18" and
    // every cell is distinct.
    while (first.size() < 19)
        first << QStringLiteral("x%1").arg(first.size());
    // Four rows: titles, one data row, and two rows of 19 empty strings, as the window leaves
    // unused rows.
    return {titles, first, QStringList(19, QString()), QStringList(19, QString())};
}

// English Metric Units per pixel at 96 dpi: 914400 EMU per inch divided by 96; a 239-pixel-wide
// picture should therefore be 2276475 EMU wide.
constexpr qint64 kEmuPerPixel = 9525;

} // namespace

// Every slot builds its own TestApp and QTemporaryDir, so shell calls and messages never carry
// over from one test or data row to the next.
class TestOffice : public QObject {
    Q_OBJECT

private slots:
    void cardToWord_data();
    void cardToWord();
    void cardKeepsTextAsTyped();
    void gridToWord();
    void gridToExcel_data();
    void gridToExcel();
    void sheetName_data();
    void sheetName();
    void failures_data();
    void failures();

private:
    // The one document the shell was asked to open.
    static QString openedFile(TestApp& app) {
        // Returns empty when the shell was asked zero times or more than once, so the path
        // comparison that follows fails visibly rather than picking one of several calls.
        if (app.shell().calls().size() != 1)
            return {};
        return app.shell().calls().front().target;
    }
};

// The width and height columns are the picture extents the reader must report, in EMU.
void TestOffice::cardToWord_data() {
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");

    // An empty byte array means no picture; the zero sizes are never read, because that branch
    // checks only the block order.
    QTest::newRow("no picture") << QByteArray() << QString() << qint64(0) << qint64(0);
    // 239 × 9525 = 2276475 EMU by 217 × 9525 = 2066925 EMU: a picture that fits is embedded at its
    // natural size.
    QTest::newRow("jpeg at its size") << picture(239, 217, "JPG") << QStringLiteral("image/jpeg")
                                      << 239 * kEmuPerPixel << 217 * kEmuPerPixel;
    QTest::newRow("png at its size") << picture(120, 80, "PNG") << QStringLiteral("image/png")
                                     << 120 * kEmuPerPixel << 80 * kEmuPerPixel;
    // A4 less two 2 cm margins: 9638 twips of text.
    QTest::newRow("wide picture fits the page")
        << picture(2000, 1000, "PNG") << QStringLiteral("image/png") << qint64(9638) * 635
        << qint64(9638) * 635 / 2;
}

// The card has three label/value rows, the last with an empty value, to show that empty cells
// still produce table cells.
void TestOffice::cardToWord() {
    QFETCH(QByteArray, picture);
    TestApp app;
    QTemporaryDir exports;
    // Fields in order: title, picture bytes, a string left empty here, and the label/value rows.
    WordCard card{QStringLiteral("SCHEDA DESTINAZIONE"),
                  picture,
                  QString(),
                  {{QStringLiteral("Destinazione:"), QStringLiteral("Roma")},
                   {QStringLiteral("Distanza in km:"), QStringLiteral("600")},
                   {QStringLiteral("File allegato 1: "), QString()}}};
    // The export completes within this call; everything after it inspects the file and the
    // recorded shell calls and messages.
    OfficeExport(app.context(), exports.path()).cardToWord(card);

    // Any failure would have recorded a message, so an empty list means the export and the open
    // both succeeded.
    QVERIFY(app.messages().all().empty());
    const QString path = openedFile(app);
    // The name is the title in sentence case plus the value of the first row, with a template
    // extension.
    QCOMPARE(path, exports.filePath(QStringLiteral("Scheda destinazione - Roma.dotx")));
    // An empty object means the external reader could not parse the file, which the next line
    // rejects.
    const QJsonObject doc = readWith(QStringLiteral("read_docx.py"), path);
    QVERIFY(!doc.isEmpty());
    // A template: the office suite opens it untitled, so the user's save asks where.
    QCOMPARE(
        doc[u"contentType"].toString(),
        QStringLiteral(
            "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"));

    const QJsonArray blocks = doc[u"blocks"].toArray();
    const QJsonObject heading = blocks[0].toObject();
    QCOMPARE(heading[u"text"].toString(), card.title);
    QCOMPARE(heading[u"align"].toString(), QStringLiteral("center"));
    QVERIFY(heading[u"bold"].toBool());
    // Collects the kind of each top-level block so the whole layout can be compared in one step.
    QStringList kinds;
    for (const QJsonValue& b : blocks)
        kinds << b[u"kind"].toString();
    if (picture.isEmpty()) {
        // Heading, the empty line after it, the table, the closing paragraph.
        QCOMPARE(kinds, QStringList({"paragraph", "paragraph", "table", "paragraph"}));
        QVERIFY(doc[u"pictures"].toArray().isEmpty());
    } else {
        // Heading, empty line, picture, the second centred line (empty), the table, the
        // closing paragraph.
        QCOMPARE(kinds, QStringList({"paragraph", "paragraph", "picture", "paragraph", "table",
                                     "paragraph"}));
        // The paragraph just after the picture is empty but centred, like the heading.
        QCOMPARE(blocks[3][u"align"].toString(), QStringLiteral("center"));
        const QJsonArray pictures = doc[u"pictures"].toArray();
        QCOMPARE(pictures.size(), 1);
        QTEST(pictures[0][u"content_type"].toString(), "contentType");
        QCOMPARE(pictures[0][u"sha1"].toString(), sha1(picture)); // embedded as its own bytes
        // JSON numbers arrive as doubles and are truncated back to qint64. For the 2000 × 1000
        // row, the natural width of 19050000 EMU exceeds the text width of 9638 × 635 = 6120130
        // EMU, so it is scaled to that width and its height is halved to 3060065, keeping the 2:1
        // ratio.
        QTEST(qint64(pictures[0][u"width"].toDouble()), "width");
        QTEST(qint64(pictures[0][u"height"].toDouble()), "height");
    }
    const QJsonObject table = doc[u"tables"][0].toObject();
    QCOMPARE(table[u"rows"].toInt(), 3);
    QCOMPARE(table[u"columns"].toInt(), 2);
    QCOMPARE(strings(table[u"cells"][0]), QStringList({"Destinazione:", "Roma"}));
    QCOMPARE(strings(table[u"cells"][2]), QStringList({"File allegato 1: ", ""}));
    // The reader reports a single alignment, justify, for the table's cells.
    QCOMPARE(strings(table[u"aligns"]), QStringList{"justify"});
    // The export sets a wait cursor; this checks that it was restored on the success path, and
    // failures() checks the same on each failure path.
    QVERIFY(!QApplication::overrideCursor());
}

// The cell text keeps characters that are forbidden in file names, as well as XML-special
// characters and quotes, while the file name derived from the same value replaces them.
void TestOffice::cardKeepsTextAsTyped() {
    TestApp app;
    QTemporaryDir exports;
    // Accented letters, a currency sign and <&> must survive the XML escaping in the document
    // without change.
    const QString accented = QStringLiteral("Città à è ì ò ù € <&> \"citato\"");
    WordCard card{
        QStringLiteral("SCHEDA VIAGGIATORE"),
        {},
        {},
        {{QStringLiteral("Cognome, nome o ragione sociale:"), QStringLiteral("Perù/Niccolò: A*B?")},
         {QStringLiteral("Note:"),
          accented + QStringLiteral("\r\nseconda riga\nterza\tcolonna\x01")}}};
    OfficeExport(app.context(), exports.path()).cardToWord(card);

    QVERIFY(app.messages().all().empty());
    const QString path = openedFile(app);
    // "/", ":", "*" and "?" in the value each become "_" in the name, so "Perù/Niccolò: A*B?"
    // gives "Perù_Niccolò_ A_B_".
    QCOMPARE(QFileInfo(path).fileName(),
             QStringLiteral("Scheda viaggiatore - Perù_Niccolò_ A_B_.dotx"));
    const QJsonObject doc = readWith(QStringLiteral("read_docx.py"), path);
    const QJsonArray cells = doc[u"tables"][0][u"cells"].toArray();
    QCOMPARE(strings(cells[0]),
             QStringList({"Cognome, nome o ragione sociale:", "Perù/Niccolò: A*B?"}));
    // Line breaks kept, the tab kept, the control character dropped.
    QCOMPARE(strings(cells[1])[1], accented + QStringLiteral("\nseconda riga\nterza\tcolonna"));
}

// The same OfficeExport exports the same grid twice under the same title, to check how a name
// collision in one folder is handled.
void TestOffice::gridToWord() {
    TestApp app;
    QTemporaryDir exports;
    const Grid grid = travelersGrid();
    OfficeExport office(app.context(), exports.path());
    office.gridToWord(grid, QStringLiteral("Viaggiatori"));
    office.gridToWord(grid, QStringLiteral("Viaggiatori"));

    QVERIFY(app.messages().all().empty());
    // One shell open per export; the calls are kept in order.
    QCOMPARE(app.shell().calls().size(), size_t(2));
    QCOMPARE(app.shell().calls()[0].target, exports.filePath(QStringLiteral("Viaggiatori.dotx")));
    // The first document may still be open: the second gets a name of its own.
    QCOMPARE(app.shell().calls()[1].target,
             exports.filePath(QStringLiteral("Viaggiatori (2).dotx")));
    // Only the second file is read back; its name was the one that had to change.
    const QJsonObject doc = readWith(QStringLiteral("read_docx.py"), app.shell().calls()[1].target);
    const QJsonObject table = doc[u"tables"][0].toObject();
    QCOMPARE(table[u"rows"].toInt(), 4);
    QCOMPARE(table[u"columns"].toInt(), 19);
    // Each row round-trips exactly, including the titles' leading spaces and the two empty rows.
    for (int r = 0; r < 4; ++r)
        QCOMPARE(strings(table[u"cells"][r]), grid[r]);
}

// lastBold is the last title column the caller asks to bold; corner is the bottom-right cell the
// sheet's dimension must reach.
void TestOffice::gridToExcel_data() {
    QTest::addColumn<Grid>("grid");
    QTest::addColumn<int>("lastBold");
    QTest::addColumn<QString>("corner");

    // 19 columns end at S and 4 rows end at row 4.
    QTest::newRow("travelers, 19 columns") << travelersGrid() << 19 << QStringLiteral("S4");
    Grid listing = travelersGrid();
    // Keeps the first ten columns, so the dimension ends at column J.
    for (QStringList& row : listing)
        row = row.mid(0, 10);
    // The listings ask for bold up to column 11, past their last column.
    QTest::newRow("listing, 10 columns") << listing << 11 << QStringLiteral("J4");
    // 4 + 1200 = 1204 rows; the zero-padded fillers, "00000" to "01199", must also stay text.
    Grid large = travelersGrid();
    for (int r = 0; r < 1200; ++r)
        large.append(QStringList(19, QStringLiteral("%1").arg(r, 5, 10, QLatin1Char('0'))));
    QTest::newRow("large, in constant memory") << large << 19 << QStringLiteral("S1204");
}

void TestOffice::gridToExcel() {
    QFETCH(Grid, grid);
    QFETCH(int, lastBold);
    QFETCH(QString, corner);
    // Both overrides go into the fetched copy for every data row, so the comparison loop below
    // skips exactly these two cells.
    grid[1][3] = QStringLiteral("  00184 \t");           // trimmed, zeros kept
    grid[1][2] = QStringLiteral("riga uno\r\nriga due"); // wrapped, its lines one under the other
    TestApp app;
    QTemporaryDir exports;
    OfficeExport(app.context(), exports.path())
        .gridToExcel(grid, QStringLiteral("Viaggiatori"), lastBold);

    QVERIFY(app.messages().all().empty());
    const QString path = openedFile(app);
    QCOMPARE(path, exports.filePath(QStringLiteral("Viaggiatori.xltx")));
    const QJsonObject book = readWith(QStringLiteral("read_xlsx.py"), path);
    QCOMPARE(book[u"contentType"].toString(),
             QStringLiteral(
                 "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml"));
    QCOMPARE(strings(book[u"sheets"]), QStringList{"Viaggiatori"});
    QCOMPARE(book[u"dimension"].toString(), QStringLiteral("A1:") + corner);
    // Only the text number format "@" is used, which is why zero-led values such as "00184" are
    // not turned into numbers.
    QCOMPARE(strings(book[u"formats"]), QStringList{"@"});
    const QJsonArray values = book[u"values"].toArray();
    QCOMPARE(values.size(), grid.size());
    QCOMPARE(strings(values[1])[3], QStringLiteral("00184"));
    QCOMPARE(strings(values[1])[2], QStringLiteral("riga uno\nriga due"));
    // Only C2, the cell holding the line break (row 1, column 2 of the grid), is set to wrap.
    QCOMPARE(strings(book[u"wrapped"]), QStringList{"C2"});
    QCOMPARE(book[u"heights"].toObject(), QJsonObject({{"2", 30}})); // two lines of 15 points
    // Every other cell must equal its grid value trimmed, which also strips the titles' leading
    // spaces.
    for (qsizetype r = 0; r < grid.size(); ++r) {
        const QStringList row = strings(values[r]);
        for (qsizetype c = 0; c < grid[r].size(); ++c)
            if (r != 1 || (c != 2 && c != 3))
                QCOMPARE(row[c], grid[r][c].trimmed());
    }
    QStringList bold;
    // Bold stops at the last real column: the listing row asks for 11 but has 10 columns, so its
    // titles are bold from B1 to J1; the travelers row gives B1 to S1.
    const int boldEnd = std::min<int>(lastBold, int(grid[0].size()));
    // Starts at 2 because column A's title is empty and is not bolded.
    for (int c = 2; c <= boldEnd; ++c)
        bold << QString(QChar(u'A' + c - 1)) + u'1';
    QCOMPARE(strings(book[u"bold"]), bold);
    QCOMPARE(book[u"selection"].toString(), QStringLiteral("A1"));
    // Fitted: "Rossi Mario" needs more room than "1"; the empty column A fits its numbers.
    const QJsonObject widths = book[u"widths"].toObject();
    QVERIFY(widths[u"B"].toDouble() > widths[u"A"].toDouble());
    QVERIFY(widths[u"A"].toDouble() > 0);
    QVERIFY(!QApplication::overrideCursor());
}

// wanted is the title passed in; sheet and file are the resulting sheet name and file name.
void TestOffice::sheetName_data() {
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("file");

    QTest::newRow("plain") << QStringLiteral("Partenze di marzo 2024")
                           << QStringLiteral("Partenze di marzo 2024")
                           << QStringLiteral("Partenze di marzo 2024.xltx");
    QTest::newRow("forbidden characters")
        << QStringLiteral("a[b]c:d*e?f/g\\h") << QStringLiteral("a_b_c_d_e_f_g_h")
        << QStringLiteral("a_b_c_d_e_f_g_h.xltx");
    // A leading and a trailing apostrophe are each replaced with "_" in both names.
    QTest::newRow("apostrophes at the ends")
        << QStringLiteral("'Città'") << QStringLiteral("_Città_") << QStringLiteral("_Città_.xltx");
    // The sheet name is cut to 31 characters and keeps its trailing space, "Partenze del mese di
    // settembre "; the file name drops that space.
    QTest::newRow("cut to 31") << QStringLiteral("Partenze del mese di settembre dell'anno 2024")
                               << QStringLiteral("Partenze del mese di settembre ")
                               << QStringLiteral("Partenze del mese di settembre.xltx");
    // An empty title falls back to "Foglio1" for both the sheet and the file.
    QTest::newRow("empty") << QString() << QStringLiteral("Foglio1")
                           << QStringLiteral("Foglio1.xltx");
}

void TestOffice::sheetName() {
    QFETCH(QString, wanted);
    TestApp app;
    QTemporaryDir exports;
    // A one-cell grid is enough, because only the names are checked.
    OfficeExport(app.context(), exports.path()).gridToExcel({{QStringLiteral("a")}}, wanted, 11);

    const QString path = openedFile(app);
    QTEST(QFileInfo(path).fileName(), "file");
    // value(0) gives an empty string if the workbook has no sheets, so that case shows up as a
    // mismatch rather than an out-of-range access.
    QTEST(strings(readWith(QStringLiteral("read_xlsx.py"), path)[u"sheets"]).value(0), "sheet");
}

// kind is the RecordedMessage kind as an int; message is the expected prefix.
void TestOffice::failures_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<bool>("shellOpens");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");

    const int plain = RecordedMessage::Plain, error = RecordedMessage::Error;
    // Only the Excel folder failure is recorded as an Error rather than a Plain message, and its
    // expected prefix is different.
    const QString excelNotCreated = QStringLiteral("Impossibile creare la cartella");
    QTest::newRow("card, no folder") << "card" << false << true << plain << kCardFailed;
    // The bytes begin like a bitmap header but cannot be decoded, so the card fails after its
    // folder is known to be writable.
    QTest::newRow("card, not a picture") << "bad picture" << true << true << plain << kCardFailed;
    QTest::newRow("card, nothing opens it") << "card" << true << false << plain << kWordNotOpened;
    QTest::newRow("grid to Word, no folder") << "word" << false << true << plain << kWordNotCreated;
    QTest::newRow("grid to Word, nothing opens it")
        << "word" << true << false << plain << kWordNotOpened;
    QTest::newRow("grid to Excel, no folder")
        << "excel" << false << true << error << excelNotCreated;
    QTest::newRow("grid to Excel, nothing opens it")
        << "excel" << true << false << plain << kExcelNotOpened;
}

void TestOffice::failures() {
    QFETCH(QString, operation);
    QFETCH(bool, folderWritable);
    QFETCH(bool, shellOpens);
    TestApp app;
    // Makes the shell double report whether opening succeeded, so the "nothing opens it" rows fail
    // only after the file has been written.
    app.shell().setResult(shellOpens);
    QTemporaryDir exports;
    // A folder under a plain file cannot be made, whoever runs the test.
    QFile blocker(exports.filePath(QStringLiteral("file")));
    // Creates a plain file in the temporary folder; a folder path beneath it cannot be created,
    // whatever the permissions.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    const QString folder =
        folderWritable ? exports.path() : blocker.fileName() + QStringLiteral("/sotto");

    OfficeExport office(app.context(), folder);
    const Grid grid{{QStringLiteral("a"), QStringLiteral("b")}};
    // The export runs inside runCommand; the assertions below read whatever that run recorded.
    app.context().runCommand([&] {
        if (operation == u"card")
            office.cardToWord({QStringLiteral("SCHEDA PARTENZA"),
                               {},
                               {},
                               {{QStringLiteral("Destinazione:"), QStringLiteral("Roma")}}});
        else if (operation == u"bad picture")
            office.cardToWord(
                {QStringLiteral("SCHEDA DESTINAZIONE"), QByteArray("BM not a picture"), {}, {}});
        else if (operation == u"word")
            office.gridToWord(grid, QStringLiteral("Tutte le partenze"));
        else
            office.gridToExcel(grid, QStringLiteral("Tutte le partenze"), 11);
    });

    // Exactly one message per failure: a failing step must not also trigger a second report.
    QCOMPARE(app.messages().all().size(), size_t(1));
    QTEST(int(app.messages().all().front().kind), "kind");
    QFETCH(QString, message);
    // The full text is printed on failure to show what was actually said.
    QVERIFY2(app.messages().last().startsWith(message), qPrintable(app.messages().last()));
    QVERIFY(!QApplication::overrideCursor());
    // Only the Plain shell failures produce a file; the no-folder rows have shellOpens set to
    // true.
    if (!shellOpens && app.messages().all().front().kind == RecordedMessage::Plain) {
        // Written, opened by nothing: the message says where the file is.
        const QString file = app.shell().calls().front().target;
        QCOMPARE(app.messages().last(),
                 message + QStringLiteral("\r\nIl file si trova in \"%1\".").arg(file));
        // The file stays on disk after the open fails, so the path in the message is usable.
        QVERIFY(QFile::exists(file));
    }
    // After the bad picture, the folder holds only the blocker file.
    if (operation == u"bad picture") // nothing half-written left behind
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"file"});
}

QTEST_MAIN(TestOffice)
#include "test_office.moc"
