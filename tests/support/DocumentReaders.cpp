/*
 * Runs outside tools as child processes and turns what they print into values the tests can check:
 * JSON from a Python script in the folder named by TRAMONDA_TEST_TOOLS, the layout text and the
 * word boxes that pdftotext prints, and the grey image that pdftoppm renders. Each function
 * follows the same steps. It starts the process, waits at most 120 seconds, and on a timeout or a
 * nonzero exit code prints the tool's standard error as a warning and returns an empty value.
 * Callers can tell a tool failure only by that empty result.
 */
#include "DocumentReaders.h"

#include <QDebug>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

QJsonObject readWith(const QString& script, const QString& path) {
    QProcess p;
    // Debian's interpreter: a python3 earlier on PATH may not see Debian's modules.
    p.start(QStringLiteral("/usr/bin/python3"),
            {qEnvironmentVariable("TRAMONDA_TEST_TOOLS") + u'/' + script, path});
    // waitForFinished also returns false when the process never started, so a missing interpreter
    // or script lands here too.
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        qWarning().noquote() << p.readAllStandardError();
        return {};
    }
    // Output that is not JSON, or a JSON array, yields an empty object, which reads the same as a
    // failed run.
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QString readPdfText(const QString& path) {
    QProcess p;
    // The output file "-" makes pdftotext write to standard output instead of a file.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        qWarning().noquote() << p.readAllStandardError();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

std::vector<PdfWord> readPdfWords(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        qWarning().noquote() << p.readAllStandardError();
        return {};
    }
    // pdftotext gives boxes in PDF points, 1/72 inch each. For example, 72 points times 25.4/72
    // gives 25.4 mm.
    constexpr qreal kMmPerPoint = 25.4 / 72;
    // The attributes must come in the order pdftotext writes them, or no word matches. The regex
    // is static, so it is compiled once for all calls.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    auto it = word.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext()) {
        const auto m = it.next();
        const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
        QString text = m.captured(5);
        // Turns the XML character escapes in the word's text back into the characters.
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        words.push_back({text, QRectF(from * kMmPerPoint, to * kMmPerPoint)});
    }
    return words;
}

QImage renderPdfPage(const QString& path, int dpi) {
    QTemporaryDir dir;
    // With -singlefile, pdftoppm adds only ".png" to this name and no page number, which is why
    // the image is loaded from out + ".png". The temporary folder is removed when the function
    // returns, after the image has been read into memory.
    const QString out = dir.filePath(QStringLiteral("page"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
             QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), path, out});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        qWarning().noquote() << p.readAllStandardError();
        return {};
    }
    // A missing file gives a null QImage, and converting a null image stays null.
    return QImage(out + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}
