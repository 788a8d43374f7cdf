#pragma once
// Exports are checked with independent readers: python-docx, openpyxl and python3-icalendar
// scripts in tests/tools, printouts with pdftotext.
#include <QImage>
#include <QJsonObject>
#include <QRectF>
#include <QString>
#include <vector>

// What tests/tools/<script> prints (JSON) about the file at path; empty when it fails.
QJsonObject readWith(const QString& script, const QString& path);
inline QJsonObject readDocx(const QString& path) {
    return readWith(QStringLiteral("read_docx.py"), path);
}
inline QJsonObject readXlsx(const QString& path) {
    return readWith(QStringLiteral("read_xlsx.py"), path);
}
inline QJsonObject readIcs(const QString& path) {
    return readWith(QStringLiteral("read_ics.py"), path);
}

// The text of a PDF as `pdftotext -layout` lays it out: pages end with a form feed. Empty when
// it fails.
QString readPdfText(const QString& path);

// The words of a PDF's first page as `pdftotext -bbox` places them, boxes in millimetres from
// the page's top-left corner. Empty when it fails.
struct PdfWord {
    QString text;
    QRectF box;
};
std::vector<PdfWord> readPdfWords(const QString& path);

// The PDF's first page rendered in grey by pdftoppm at dpi dots per inch; null when it fails.
QImage renderPdfPage(const QString& path, int dpi);
