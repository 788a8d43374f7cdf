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

} // namespace fields
