/*
 * Reads a departure record's date and warning fields strictly, raising ArchiveError for values
 * that are not a date or a number.
 */
#include "calendar/TPartenza.h"

#include "platform/Text.h"
#include "storage/ArchiveError.h"

Date departureDate(const TPartenza& record) {
    const auto date = parseDateText(record.DataPartenza);
    if (!date)
        throw ArchiveError("departure date \"" + record.DataPartenza + "\" is not a date");
    return *date;
}

int warningDays(const TPartenza& record) {
    const std::string days = text::trimmed(record.Avviso);
    // The field holds at most three digits, so the value cannot overflow.
    if (days.empty() || days.size() > 3 ||
        days.find_first_not_of("0123456789") != std::string::npos)
        throw ArchiveError("days of warning \"" + record.Avviso + "\" is not a number");
    return std::stoi(days);
}

bool isImminent(const TPartenza& record, const Date& today) {
    // Both fields are parsed before the comparison, so either one being unreadable makes the call
    // throw.
    return isImminent(departureDate(record), warningDays(record), today);
}
