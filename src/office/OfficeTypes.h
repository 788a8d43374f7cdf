#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A card as a Word document: a centred bold heading, optionally a picture followed by a
// second centred bold line, then a justified table of label/value rows.
struct WordCard {
    QString title;
    // JPEG or PNG bytes, embedded as they are. Empty: neither picture nor second line.
    QByteArray picture;
    // The centred bold line under the picture (may be empty: an empty paragraph).
    QString pictureCaption;
    // Label in the first column, value in the second. Line breaks in a value are kept.
    QList<QPair<QString, QString>> rows;
};

// A listing as the user sees it: row 0 holds the column titles. Rows may differ in
// length; missing cells count as empty.
using Grid = QList<QStringList>;
