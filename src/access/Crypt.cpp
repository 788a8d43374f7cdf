/*
 * Enciphers a string as hexadecimal using a 16-bit running key. Each byte is XORed with the key's
 * high byte, then the key advances from the resulting cipher byte, so Decrypt, which sees the same
 * cipher bytes, replays the same key sequence.
 */
#include "access/Crypt.h"

#include <cstdint>

namespace Crypt {
namespace {

constexpr uint16_t kStart = 47713;
constexpr uint16_t kMultiplier = 61259;
constexpr uint16_t kAddend = 50929;

uint16_t advance(uint16_t key, uint8_t cipherByte) {
    // The sum is cut to 16 bits before the multiply; the product is formed in 32 bits and masked
    // back to 16.
    return uint16_t((uint32_t(uint16_t(cipherByte + key)) * kMultiplier + kAddend) & 0xFFFF);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // -1 marks a non-hexadecimal character, which Decrypt turns into a ConversionError.
    return -1;
}

} // namespace

std::string Encrypt(std::string_view plain) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(plain.size() * 2);
    uint16_t key = kStart;
    for (char p : plain) {
        const uint8_t c = uint8_t(p) ^ uint8_t(key >> 8);
        out.push_back(kDigits[c >> 4]);
        out.push_back(kDigits[c & 0xF]);
        key = advance(key, c);
    }
    return out;
}

std::string Decrypt(std::string_view hex) {
    std::string out;
    out.reserve(hex.size() / 2);
    uint16_t key = kStart;
    // The i + 1 bound drops a trailing odd digit; empty input gives empty output.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = hexValue(hex[i]), lo = hexValue(hex[i + 1]);
        if (hi < 0 || lo < 0)
            throw ConversionError("'" + std::string(hex.substr(i, 2)) + "' is not a valid hexadecimal value");
        const uint8_t b = uint8_t(hi << 4 | lo);
        out.push_back(char(b ^ uint8_t(key >> 8)));
        // The key advances from the cipher byte b, not the plain one, mirroring Encrypt.
        key = advance(key, b);
    }
    return out;
}

} // namespace Crypt
