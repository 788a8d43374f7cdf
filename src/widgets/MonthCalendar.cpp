/*
 * sameDayIn keeps a date's day but clamps it to the length of the target month, and followPage
 * connects it to page turns, so that turning from 31 January to a February of 28 days selects the
 * 28th.
 */
#include "widgets/MonthCalendar.h"

#include <QCalendarWidget>
#include <algorithm>

namespace monthcalendar {

QDate sameDayIn(const QDate& date, int year, int month) {
    const int last = QDate(year, month, 1).daysInMonth();
    return QDate(year, month, std::min(date.day(), last));
}

void followPage(QCalendarWidget* calendar) {
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, calendar,
                     [calendar](int year, int month) {
                         const QDate moved = sameDayIn(calendar->selectedDate(), year, month);
                         // Setting the date emits the signal again; this test ends the repetition
                         // once the selection matches.
                         if (moved != calendar->selectedDate())
                             calendar->setSelectedDate(moved);
                     });
}

} // namespace monthcalendar
