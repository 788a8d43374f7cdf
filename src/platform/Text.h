#pragma once
// Text rules shared by every archive: bytes are CP1252, folding touches ASCII letters only.
#include <string>
#include <string_view>

namespace text {

// Removes leading and trailing characters of code 0 to 32.
std::string trimmed(std::string_view s);
// The same, without copying: a view into s. Inline: the scans trim millions of fields.
inline std::string_view trimmedView(std::string_view s) {
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && static_cast<unsigned char>(*b) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(e[-1]) <= 32)
        --e;
    return {b, std::size_t(e - b)};
}
// Upper-cases "a".."z" only; every other byte is left as it is.
std::string asciiUpper(std::string_view s);
std::string asciiLower(std::string_view s);
bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b);

} // namespace text
