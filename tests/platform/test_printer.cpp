// The printing service itself: with no printer, a printout becomes a PDF in the test's own
// document folder, read back with pdftotext.
#include "DocumentReaders.h"
#include "TestDoubles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// Opening of the notice shown when a printout falls back to PDF; the tests append the file's path
// to it.
const QString kPdfWritten = QStringLiteral(
    "Nessuna stampante è configurata: la stampa è stata salvata nel file PDF\r\n\r\n");

// Width and height of the first page, in points, as pdfinfo reports them.
QSizeF pageSize(const QString& pdf) {
    // Waits up to 60 seconds for pdfinfo, and returns an invalid size when pdfinfo cannot run or
    // prints no page-size line.
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    const auto m = QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+))"))
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// Drops lines that hold only blanks, so each entry is one printed line. Leading blanks are kept so
// that column positions can be compared.
QStringList nonEmptyLines(const QString& page) {
    QStringList out;
    for (const QString& l : page.split(u'\n'))
        if (!l.trimmed().isEmpty())
            out << l;
    return out;
}

} // namespace

class TestPrinter : public QObject {
    Q_OBJECT
private slots:
    void printsToPdf_data() {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("portrait") << false;
        QTest::newRow("landscape") << true;
    }
    void printsToPdf() {
        QFETCH(bool, landscape);
        TestApp app(QDate(2024, 3, 7), TestApp::Printing::Pdf);
        Printer& printer = app.context().printer();
        printer.setColour(true);
        printer.setOrientation(landscape ? Printer::Orientation::Landscape
                                         : Printer::Orientation::Portrait);
        QVERIFY(printer.beginDocument(QStringLiteral("Partenze dell'anno 2024")));
        printer.setFont({QStringLiteral("Courier New"), 8});
        // 8 points at 600 per inch is 8 / 72 × 600 ≈ 66.7, which rounds to 67.
        QCOMPARE(printer.fontHeight(), 67); // 8 points at 600 pixels per inch
        // Coordinates are printer pixels, so 3000 at 600 per inch is 5 inches, and a usual page is
        // taller than that.
        QVERIFY(printer.pageHeight() > 3000);
        // Lines drawn out of order on the page come back in the order of their places.
        printer.text(150, 700, QStringLiteral("Milano    Scopo: Fiera"));
        printer.text(150, 300, QStringLiteral("Prima riga"));
        printer.text(150, 500, QStringLiteral("Roma      Scopo: Congresso"));
        printer.newPage();
        printer.setFont({QStringLiteral("Courier New"), 12, Qt::black, true});
        printer.text(150, 134, QStringLiteral("Seconda pagina"));
        printer.endDocument();

        const QString pdf =
            QDir(app.documentFolder()).filePath(QStringLiteral("Partenze dell'anno 2024.pdf"));
        // The finished PDF is handed to the shell exactly once, to be opened.
        QCOMPARE(app.shell().calls().size(), size_t(1));
        QCOMPARE(app.shell().calls()[0].target, pdf);
        // Opening succeeded, so the only message is the notice followed by the file's path.
        QCOMPARE(app.messages().texts(), QStringList{kPdfWritten + pdf});
        const QSizeF size = pageSize(pdf);
        QVERIFY(size.isValid());
        // A landscape page has to come out wider than it is tall.
        QCOMPARE(size.width() > size.height(), landscape);

        // pdftotext ends each page with a form feed, and skipping empty parts drops the empty
        // piece after the last one.
        const QStringList pages = readPdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        const QStringList first = nonEmptyLines(pages[0]);
        QCOMPARE(first.size(), 3);
        // simplified collapses the blanks that pad the columns, so only the words are compared.
        QCOMPARE(first[0].simplified(), QStringLiteral("Prima riga"));
        QCOMPARE(first[1].simplified(), QStringLiteral("Roma Scopo: Congresso"));
        QCOMPARE(first[2].simplified(), QStringLiteral("Milano Scopo: Fiera"));
        // A fixed-pitch font: the columns padded with blanks line up.
        QCOMPARE(first[1].indexOf(QStringLiteral("Scopo")),
                 first[2].indexOf(QStringLiteral("Scopo")));
        // Joining with "|" means any extra line on the second page would show up in the
        // comparison.
        QCOMPARE(nonEmptyLines(pages[1]).join(u'|').simplified(), QStringLiteral("Seconda pagina"));
    }

    void shellCannotOpenThePdf() {
        TestApp app(QDate(2024, 3, 7), TestApp::Printing::Pdf);
        // The shell double now reports that it could not open the file.
        app.shell().setResult(false);
        Printer& printer = app.context().printer();
        QVERIFY(printer.beginDocument(QStringLiteral("Elenco")));
        printer.text(150, 150, QStringLiteral("riga"));
        printer.endDocument();
        const QString pdf = QDir(app.documentFolder()).filePath(QStringLiteral("Elenco.pdf"));
        // The PDF is written even though it cannot be opened.
        QVERIFY(QFile::exists(pdf));
        // One message: what could not be opened and where the printout is.
        QCOMPARE(app.messages().texts(),
                 QStringList{QStringLiteral("Impossibile aprire la stampa, salvata in PDF perché "
                                            "nessuna stampante è configurata.\r\nIl file si trova "
                                            "in \"%1\".")
                                 .arg(pdf)});
    }

    void pdfFolderCannotBeMade() {
        TestApp app;
        QFile plain(app.path(QStringLiteral("un file")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // The folder for PDFs would sit below a plain file, so it can never be created.
        QtPrinter printer(app.messages(), app.shell(), plain.fileName() + QStringLiteral("/stampe"),
                          QtPrinter::Target::Pdf);
        // beginDocument reports the failure by returning false.
        QVERIFY(!printer.beginDocument(QStringLiteral("Elenco")));
        printer.text(150, 150, QStringLiteral("riga")); // nothing to draw on: ignored
        printer.endDocument();
        // Exactly one message is shown, and nothing is handed to the shell.
        QCOMPARE(app.messages().all().size(), size_t(1));
        QVERIFY(app.messages().last().startsWith(QStringLiteral(
            "Attenzione: il sistema non permette di creare il file PDF della stampa.\r\n\r\n")));
        QVERIFY(app.shell().calls().empty());
    }

    void anUnfinishedDocumentIsAbandoned() {
        TestApp app(QDate(2024, 3, 7), TestApp::Printing::Pdf);
        Printer& printer = app.context().printer();
        QVERIFY(printer.beginDocument(QStringLiteral("Elenco")));
        printer.text(150, 150, QStringLiteral("interrotta"));
        // A second beginDocument before endDocument drops the first document.
        QVERIFY(printer.beginDocument(QStringLiteral("Elenco")));
        printer.text(150, 150, QStringLiteral("completa"));
        printer.endDocument();
        // Only one file exists, and its text is the second document's, so nothing of the abandoned
        // one was saved.
        QCOMPARE(QDir(app.documentFolder()).entryList(QDir::Files),
                 QStringList{QStringLiteral("Elenco.pdf")});
        QCOMPARE(readPdfText(app.shell().calls().at(0).target).trimmed(),
                 QStringLiteral("completa"));
    }
};

QTEST_MAIN(TestPrinter)
#include "test_printer.moc"
