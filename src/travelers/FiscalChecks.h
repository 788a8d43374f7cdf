#pragma once
// The check characters of Italian fiscal codes and VAT numbers, and the VAT offices that
// issue the numbers. Texts are bytes as the windows hand them over.
#include <optional>
#include <string_view>

namespace fiscal {

// The check letter of a fiscal code from its first fifteen characters; none when the text is
// shorter or one of them lies outside '0'..'Z'.
std::optional<char> checkLetter(std::string_view code);
// A sixteen-character fiscal code in upper case whose last character is its check letter.
// Any other length, or a character outside '0'..'Z', makes it wrong.
bool fiscalCodeCorrect(std::string_view code);

// The check digit of a VAT number from its first ten digits; none when the text is shorter
// or one of them is not a decimal digit.
std::optional<char> vatCheckDigit(std::string_view number);
// Exactly eleven decimal digits, the last one being the check digit.
bool vatNumberCorrect(std::string_view number);

// The VAT office named by digits 8 to 10 of a number ("Torino", "Monza (Milano 2)"), in
// Windows-1252; empty for a code outside the table or a number shorter than ten characters.
std::string_view vatOffice(std::string_view number);

} // namespace fiscal
