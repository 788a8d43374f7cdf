#pragma once
// Departures for the user's own calendar (GNOME Calendar, Thunderbird, Evolution, KOrganizer, a
// phone): an iCalendar file (RFC 5545) written with libical, one all-day event per departure
// with its warning as a display alarm. No widgets here: the listings and the calendar window
// run the command.
#include "calendar/TPartenza.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <span>
#include <string>
#include <vector>

class AppContext;
class QWidget;

namespace ical {

struct Calendar {
    QByteArray bytes; // UTF-8, lines ending in CR LF; empty when no departure was written
    int written = 0;
    int skipped = 0; // departures whose departure date is not a date
};

// One VEVENT per departure, in the order given: from the departure date to the day after the
// return date (or after the departure date when there is no return, or it lies before the
// departure), the destination as summary, the other fields as labelled lines of the
// description, and an alarm Avviso days before (none for 0, empty or unreadable). stamp: when
// the export is made.
Calendar write(std::span<const TPartenza> departures, const QDateTime& stamp);

// The event's UID: a hash of what tells departures apart in a year file (departure date,
// destination, travelers), not of the record number, which a deletion changes. occurrence
// (1, 2, ...) counts identical departures in the same export.
std::string uidOf(const TPartenza& departure, int occurrence = 1);

// The command "Esporta in iCalendar": the departures of year's file, all of them or only the
// records numbered in `only` (ascending, as a listing shows them). Builds the calendar, asks
// where to save it ("Partenze <anno>.ics" in the home folder), saves it and offers to open it
// with the desktop's calendar. Nothing to export, or no departure with a valid date, is told
// and writes no file. A missing year file has nothing to export and is not created.
void exportYear(AppContext& ctx, QWidget* parent, int year,
                const std::optional<std::vector<int>>& only = std::nullopt);

} // namespace ical
