/*
 * Converts between dd/mm/yyyy text and Date. Dates are counted as day numbers from 1 January of
 * year 1, and comparison, addDays and isImminent all work on those numbers. Parsing walks a single
 * position through the trimmed text, so every separator and the end of the text are checked one by
 * one.
 */
#include "calendar/DateText.h"

#include "platform/Text.h"

#include <array>
#include <cstdio>

namespace {

constexpr std::array<std::string_view, 12> monthNames{
    "Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
    "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads minDigits..maxDigits decimal digits at pos; nullopt otherwise.
std::optional<int> number(std::string_view s, std::size_t& pos, std::size_t minDigits,
                          std::size_t maxDigits) {
    std::size_t n = 0;
    int value = 0;
    while (pos < s.size() && isDigit(s[pos]) && n < maxDigits) {
        value = value * 10 + (s[pos] - '0');
        ++pos;
        ++n;
    }
    if (n < minDigits)
        return std::nullopt;
    return value;
}

long daysBeforeYear(long year) {
    const long y = year - 1;
    // For year 2024, y = 2023 gives 738395 + 505 - 20 + 5 = 738885 days; year 1 gives 0.
    return y * 365 + y / 4 - y / 100 + y / 400;
}

int monthLength(int year, int month) {
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1..12. dateExists tests the month range before calling this, because && stops
    // at the first false test.
    return lengths[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

} // namespace

long Date::dayNumber() const {
    long days = daysBeforeYear(year);
    for (int m = 1; m < month; ++m)
        days += monthLength(year, m);
    return days + day - 1;
}

Date Date::fromDayNumber(long days) {
    // No year is longer than 366 days, so days / 366 + 1 never passes the right year. For 738885
    // (1 January 2024) this starts at 2019, and the loop then climbs to 2024.
    int year = int(days / 366) + 1; // never past the right year
    while (daysBeforeYear(year + 1) <= days)
        ++year;
    days -= daysBeforeYear(year);
    int month = 1;
    // The days left are fewer than the year's length, so this loop stops by December.
    while (days >= monthLength(year, month))
        days -= monthLength(year, month++);
    return Date{year, month, int(days) + 1};
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool dateExists(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= monthLength(year, month);
}

std::optional<Date> parseDateText(std::string_view raw) {
    const std::string s = text::trimmed(raw);
    std::size_t pos = 0;
    const auto day = number(s, pos, 1, 2);
    // pos is checked against the size before s[pos++] reads and consumes the separator.
    if (!day || pos >= s.size() || s[pos++] != '/')
        return std::nullopt;
    const auto month = number(s, pos, 1, 2);
    if (!month || pos >= s.size() || s[pos++] != '/')
        return std::nullopt;
    const auto year = number(s, pos, 4, 4);
    // A trailing character or a two-digit year fails here. "7/3/24" is rejected, while "7/3/2024"
    // gives Date{2024, 3, 7}.
    if (!year || pos != s.size() || !dateExists(*year, *month, *day))
        return std::nullopt;
    return Date{*year, *month, *day};
}

std::string dateText(const Date& date) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", date.day, date.month, date.year);
    return buf;
}

std::optional<int> monthFromName(std::string_view name) {
    const std::string trimmed = text::trimmed(name);
    for (std::size_t i = 0; i < monthNames.size(); ++i)
        if (text::equalsIgnoreAsciiCase(trimmed, monthNames[i]))
            return int(i + 1);
    return std::nullopt;
}

std::string_view monthName(int month) {
    return month >= 1 && month <= 12 ? monthNames[std::size_t(month - 1)] : std::string_view();
}

std::string monthNumberText(int month) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", month);
    return buf;
}

bool isImminent(const Date& departure, int warningDays, const Date& today) {
    const long d = departure.dayNumber();
    const long t = today.dayNumber();
    // With departure on 10 March and 3 warning days, today counts from 7 to 10 March inclusive. A
    // negative warningDays never matches.
    return d - warningDays <= t && t <= d;
}
