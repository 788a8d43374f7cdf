// Turns the user guide's HTML source into the PDF that ships next to the program.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv) {
    // The GUI application object is created before the arguments are checked, because
    // QTextDocument and QPdfWriter need it for fonts and painting.
    QGuiApplication app(argc, argv);
    // Exit code 2 means a wrong argument count, 1 an unreadable source and 0 a written PDF.
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_guide <source.html> <output.pdf>\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument doc;
    // The source is always decoded as UTF-8.
    doc.setHtml(QString::fromUtf8(source.readAll()));
    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setTitle(QStringLiteral("Tramonda - Guida"));
    pdf.setCreator(QStringLiteral("Tramonda"));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                  QPageLayout::Millimeter));
    // print paginates the document onto the A4 pages with 20 mm margins set above.
    doc.print(&pdf);
    return 0;
}
