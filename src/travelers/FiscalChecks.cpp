/*
 * Computes the check character of a sixteen-character fiscal code and of an eleven-digit VAT
 * number, and turns three digits of a VAT number into an office name through a constant table.
 * Fiscal-code characters are weighted by their offset from '0' in one of two tables, the choice
 * alternating with position, and the sum taken modulo 26 gives a letter. VAT digits are summed
 * with every second one doubled and its digits added, and the sum modulo 10 gives the digit. The
 * computing functions return nullopt on short or out-of-range text, and the two *Correct functions
 * compare their result with the last character. Nothing is shared between calls.
 */
#include "travelers/FiscalChecks.h"

#include <algorithm>
#include <array>

namespace fiscal {
namespace {

// Weights of the characters '0'..'Z' (codes 48 to 90); ':' to '@' weigh nothing.
constexpr std::array<unsigned char, 43> kOdd = {1,  0,  5,  7,  9,  13, 15, 17, 19, 21, // 0..9
                                                0,  0,  0,  0,  0,  0,  0, // : ; < = > ? @
                                                1,  0,  5,  7,  9,  13, 15, 17, 19, 21,
                                                2,  4,  18, 20, 11, 3,  6,  8,         // A..R
                                                12, 14, 16, 10, 22, 25, 24, 23};       // S..Z
// Used for the 2nd, 4th, … characters, with the same indexing as kOdd.
constexpr std::array<unsigned char, 43> kEven = {0,  1,  2,  3,  4,  5,  6,  7,  8, 9, // 0..9
                                                 0,  0,  0,  0,  0,  0,  0, // : ; < = > ? @
                                                 0,  1,  2,  3,  4,  5,  6,  7,  8, 9,
                                                 10, 11, 12, 13, 14, 15, 16, 17,  // A..R
                                                 18, 19, 20, 21, 22, 23, 24, 25}; // S..Z

// A plain function rather than a lambda, so vatOffice can pass it straight to std::all_of.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

struct Office {
    int code;
    std::string_view name;
};

// Searched in order by vatOffice; the first entry with a matching code wins.
constexpr Office kOffices[] = {
    {1, "Torino"},
    {2, "Vercelli"},
    {3, "Novara"},
    {4, "Cuneo"},
    {5, "Asti"},
    {6, "Alessandria"},
    {7, "Aosta"},
    {8, "Imperia"},
    {9, "Savona"},
    {10, "Genova 1"},
    {11, "La Spezia"},
    {12, "Varese"},
    {13, "Como"},
    {14, "Sondrio"},
    {15, "Milano 1"},
    {16, "Bergamo"},
    {17, "Brescia 1"},
    {18, "Pavia"},
    {19, "Cremona"},
    {20, "Mantova"},
    {21, "Bolzano"},
    {22, "Trento"},
    {23, "Verona"},
    {24, "Vicenza"},
    {25, "Belluno"},
    {26, "Treviso"},
    {27, "Venezia"},
    {28, "Padova"},
    {29, "Rovigo"},
    {30, "Udine"},
    {31, "Gorizia"},
    {32, "Trieste"},
    {33, "Piacenza"},
    {34, "Parma"},
    {35, "Reggio Emilia"},
    {36, "Modena"},
    {37, "Bologna 1"},
    {38, "Ferrara"},
    {39, "Ravenna"},
    {40, "Forl\xEC"},
    {41, "Pesaro"},
    {42, "Ancona"},
    {43, "Macerata"},
    {44, "Ascoli Piceno"},
    {45, "Massa Carrara"},
    {46, "Lucca"},
    {47, "Pistoia"},
    {48, "Firenze 1"},
    {49, "Livorno"},
    {50, "Pisa"},
    {51, "Arezzo"},
    {52, "Siena"},
    {53, "Grosseto"},
    {54, "Perugia"},
    {55, "Terni"},
    {56, "Viterbo"},
    {57, "Rieti"},
    {58, "Roma 1"},
    {59, "Latina"},
    {60, "Frosinone"},
    {61, "Caserta"},
    {62, "Benevento"},
    {63, "Napoli 1"},
    {64, "Avellino"},
    {65, "Salerno"},
    {66, "Aquila"},
    {67, "Teramo"},
    {68, "Pescara"},
    {69, "Chieti"},
    {70, "Campobasso"},
    {71, "Foggia"},
    {72, "Bari"},
    {73, "Taranto"},
    {74, "Brindisi"},
    {75, "Lecce"},
    {76, "Potenza"},
    {77, "Matera"},
    {78, "Cosenza"},
    {79, "Catanzaro"},
    {80, "Reggio Calabria"},
    {81, "Trapani"},
    {82, "Palermo"},
    {83, "Messina"},
    {84, "Agrigento"},
    {85, "Caltanissetta"},
    {86, "Enna"},
    {87, "Catania"},
    {88, "Ragusa"},
    {89, "Siracusa"},
    {90, "Sassari"},
    {91, "Nuoro"},
    {92, "Cagliari"},
    {93, "Pordenone"},
    {94, "Isernia"},
    {95, "Oristano"},
    {96, "Monza (Milano 2)"},
    {97, "Prato (Firenze 2)"},
    {98, "Brescia 2"},
    {99, "Chiavari (Genova 2)"},
    {100, "Roma 2"},
    {101, "Bologna 2"},
    {102, "Napoli 2"},
    {120, "Bologna 2"},
    {121, "Napoli 2"},
};
// Fails the build if an entry is added or dropped without updating this count.
static_assert(std::size(kOffices) == 104);

} // namespace

// Text longer than fifteen characters is accepted; only the first fifteen are read.
std::optional<char> checkLetter(std::string_view code) {
    if (code.size() < 15)
        return std::nullopt;
    int sum = 0;
    for (size_t i = 0; i < 15; ++i) {
        // Read as unsigned, so a byte above 127 compares as 128..255 and fails the range test
        // instead of going negative.
        const auto c = static_cast<unsigned char>(code[i]);
        // Lower-case letters lie above 'Z' and are refused, so callers must upper-case first.
        if (c < '0' || c > 'Z')
            return std::nullopt;
        // Positions count from 1: the odd ones are at even indexes.
        sum += (i % 2 == 0 ? kOdd : kEven)[c - '0'];
    }
    // The sum modulo 26 picks the letter: a sum of 53 leaves 1 and gives 'B'.
    return char('A' + sum % 26);
}

bool fiscalCodeCorrect(std::string_view code) {
    if (code.size() != 16)
        return false;
    const std::optional<char> letter = checkLetter(code);
    return letter && code[15] == *letter;
}

std::optional<char> vatCheckDigit(std::string_view number) {
    if (number.size() < 10)
        return std::nullopt;
    int sum = 0;
    for (size_t i = 0; i < 10; ++i) {
        if (!isDigit(number[i]))
            return std::nullopt;
        const int digit = number[i] - '0';
        // Even indexes are added as they are; odd indexes are doubled and their two digits added,
        // 8 giving 16 and then 7.
        if (i % 2 == 0) {
            sum += digit;
        } else {
            const int doubled = 2 * digit;
            sum += doubled / 10 + doubled % 10;
        }
    }
    const int r = sum % 10;
    // For "1234567890" the sum is 47, r is 7 and the check digit is '3'; a sum ending in 0 gives
    // '0', not 10.
    return char('0' + (r == 0 ? 0 : 10 - r));
}

bool vatNumberCorrect(std::string_view number) {
    // The last character is tested here because vatCheckDigit only reads the first ten.
    if (number.size() != 11 || !isDigit(number[10]))
        return false;
    const std::optional<char> digit = vatCheckDigit(number);
    return digit && number[10] == *digit;
}

std::string_view vatOffice(std::string_view number) {
    // Only indexes 7 to 9 must be digits; the first seven are not looked at.
    if (number.size() < 10 || !std::all_of(number.begin() + 7, number.begin() + 10, isDigit))
        return {};
    // "058" at those indexes gives 58 and "Roma 1"; a code the table lacks, such as 0, gives an
    // empty view.
    const int code = (number[7] - '0') * 100 + (number[8] - '0') * 10 + (number[9] - '0');
    for (const Office& o : kOffices)
        if (o.code == code)
            return o.name;
    return {};
}

} // namespace fiscal
