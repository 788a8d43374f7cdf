/*
 * Folds and trims byte strings using only ASCII rules. upper and lower change "a".."z" and
 * "A".."Z" alone, so CP1252 bytes above 127 pass through unchanged.
 */
#include "platform/Text.h"

#include <algorithm>

namespace text {
namespace {
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
} // namespace

std::string trimmed(std::string_view s) {
    // Copies the trimmed view into a string it owns.
    return std::string(trimmedView(s));
}

std::string asciiUpper(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), upper);
    return r;
}

std::string asciiLower(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), lower);
    return r;
}

bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    // Sizes are compared first, then each byte pair after upper-casing. So "Via" equals "VIA", but
    // accented letters are compared as raw bytes.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return upper(x) == upper(y); });
}

} // namespace text
