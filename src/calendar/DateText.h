#pragma once
// Dates as the archives hold them: text dd/mm/yyyy, months by their Italian names.
#include <optional>
#include <string>
#include <string_view>

// A calendar date (Gregorian, years 1..9999), compared and counted by day numbers.
struct Date {
    int year = 1;
    int month = 1;
    int day = 1;

    // Days since 1 January of year 1.
    long dayNumber() const;
    static Date fromDayNumber(long days);
    Date addDays(long days) const { return fromDayNumber(dayNumber() + days); }

    bool operator==(const Date&) const = default;
    auto operator<=>(const Date& other) const { return dayNumber() <=> other.dayNumber(); }
};

bool isLeapYear(int year);
bool dateExists(int year, int month, int day);

// "dd/mm/yyyy" (one or two digits for day and month, four for the year); nullopt when the
// text is not of that form or names a day that does not exist.
std::optional<Date> parseDateText(std::string_view text);
// Always "dd/mm/yyyy".
std::string dateText(const Date& date);

// "Gennaio" 1 ... "Dicembre" 12; nullopt for any other text (ASCII case ignored).
std::optional<int> monthFromName(std::string_view name);
// The month's name, empty when month is not 1..12.
std::string_view monthName(int month);
// "01" ... "12".
std::string monthNumberText(int month);

// A departure is imminent on today from warningDays before it up to its own day.
bool isImminent(const Date& departure, int warningDays, const Date& today);
