#pragma once
// Text taken from a field is trimmed of leading and trailing characters of code 0 to 32
// before it is stored, compared or exported (the archives' rule, on QString).
#include <QString>

namespace fields {

inline QString trimmed(const QString& s) {
    qsizetype first = 0, last = s.size();
    while (first < last && s[first].unicode() <= 32)
        ++first;
    while (last > first && s[last - 1].unicode() <= 32)
        --last;
    return s.mid(first, last - first);
}

// Lower case for the ASCII letters only, as every case-insensitive comparison folds them.
inline QString asciiLower(QString s) {
    for (QChar& c : s)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    return s;
}

// A column of a list line: the text trimmed, then padded with blanks or cut to width characters.
inline QString column(const QString& s, int width) {
    return trimmed(s).leftJustified(width, QLatin1Char(' '), true);
}

} // namespace fields
