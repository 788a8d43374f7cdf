#pragma once
// The password cipher: a 16-bit running key advanced with each cipher byte.
#include <stdexcept>
#include <string>
#include <string_view>

namespace Crypt {

class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plain bytes to upper-case hexadecimal, two digits per byte.
std::string Encrypt(std::string_view plain);
// Hexadecimal (either case) to plain bytes; a trailing odd digit is ignored.
// Throws ConversionError when a pair is not hexadecimal.
std::string Decrypt(std::string_view hex);

} // namespace Crypt
