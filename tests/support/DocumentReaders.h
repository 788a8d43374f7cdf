#pragma once
// Exports are checked with independent readers: python-docx and openpyxl scripts in tests/tools,
// printouts with pdftotext.
#include <QJsonObject>
#include <QString>

// What tests/tools/<script> prints (JSON) about the file at path; empty when it fails.
QJsonObject readWith(const QString& script, const QString& path);
inline QJsonObject readDocx(const QString& path) {
    return readWith(QStringLiteral("read_docx.py"), path);
}
inline QJsonObject readXlsx(const QString& path) {
    return readWith(QStringLiteral("read_xlsx.py"), path);
}

// The text of a PDF as `pdftotext -layout` lays it out: pages end with a form feed. Empty when
// it fails.
QString readPdfText(const QString& path);
