/*
 * Converts between UTF-16 text and Windows-1252 bytes using a table of the 32 codes 0x80..0x9F,
 * the only range where Windows-1252 departs from Latin-1; every other byte maps to the code point
 * of the same value. decode and encode handle one unit each, and fromQString and toQString apply
 * them to whole strings. unfit and refusal use encode's "?" result to find what a save would lose
 * before it happens.
 */
#include "platform/Cp1252.h"

#include <algorithm>
#include <array>

namespace cp1252 {
namespace {

// 0x80..0x9F; 0 marks the five codes Windows-1252 leaves undefined (kept as the C1 control).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t decode(unsigned char b) {
    // A byte whose slot is 0 decodes to the C1 control of the same value, so that decode then
    // encode gives back all 256 bytes.
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
        return kHigh[b - 0x80];
    return b;
}

char encode(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    // Linear search of the 32 entries; a code point such as 0x85, whose slot holds another value,
    // matches nothing here and falls through to "?".
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == u)
            return char(0x80 + i);
    if (u >= 0x80 && u <= 0x9F && kHigh[u - 0x80] == 0)
        return char(u);
    return '?';
}

} // namespace

std::string fromQString(const QString& s) {
    std::string out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // A lone surrogate is not paired here and goes on to encode, which also gives "?".
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            out.push_back('?'); // one "?" for a character outside the BMP
            ++i;
            continue;
        }
        out.push_back(encode(c.unicode()));
    }
    return out;
}

QString unfit(const QString& s) {
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        QString one(c);
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            one.append(s.at(++i));
        else if (encode(c.unicode()) != '?' || c == u'?')
            continue;
        // Each character is listed once however often it appears; a surrogate pair is compared as
        // its two-unit string.
        if (!out.contains(one))
            out.append(one);
    }
    return out;
}

QString refusal(const std::vector<LabelledText>& fields) {
    for (const LabelledText& f : fields) {
        const QString bad = unfit(f.text);
        // Only the first offending field is named, even when later fields hold unfit characters
        // too.
        if (!bad.isEmpty())
            return QStringLiteral("Attenzione: il campo \"%1\" contiene caratteri che l'archivio "
                                  "non può registrare: %2\r\n\r\nSostituirli prima di salvare la "
                                  "scheda.")
                .arg(f.label, bad);
    }
    return {};
}

QString toQString(std::string_view bytes) {
    // Only 0x80..0x9F differ from Latin-1, whose conversion is the library's fast one: listings
    // convert every field of every record.
    const bool latin1 = std::none_of(bytes.begin(), bytes.end(), [](char b) {
        const auto c = static_cast<unsigned char>(b);
        return c >= 0x80 && c <= 0x9F;
    });
    if (latin1)
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    // One QChar per byte: every decoded value lies in the BMP, so the result has exactly
    // bytes.size() units.
    QString out(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar* dst = out.data();
    for (char b : bytes)
        *dst++ = QChar(decode(static_cast<unsigned char>(b)));
    return out;
}

} // namespace cp1252
