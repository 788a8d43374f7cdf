#pragma once
// Month views whose selected date follows the page: turning to another month moves the
// date to the same day of that month, so what is framed on screen is what a command takes.
#include <QDate>

class QCalendarWidget;

namespace monthcalendar {

// The same day in year/month, or that month's last day when it is shorter.
QDate sameDayIn(const QDate& date, int year, int month);

void followPage(QCalendarWidget* calendar);

} // namespace monthcalendar
