#pragma once
// What the tests of the record archives expect, written out once: the one archive message and
// the reading of a stored text field from a file's bytes.
#include <QByteArray>
#include <QString>

inline const QString kArchiveFailure =
    QStringLiteral("Attenzione: il sistema non permette di accedere "
                   "all'archivio.\n\r\n\rAccertarsi di possedere i privilegi di "
                   "scrittura nella cartella di installazione del programma.");

// One text field of record `number` (1-based) in the bytes of a file of `recordSize`-byte
// records: its length byte at `offset`, then the text.
inline QByteArray storedField(const QByteArray& file, int recordSize, int number, int offset) {
    const qsizetype at = qsizetype(number - 1) * recordSize + offset;
    return file.mid(at + 1, quint8(file.at(at)));
}
