/*
 * Picks the departure date for a card and hands the card the chosen day and the month's name
 * through setDepartureDay.
 */
#include "calendar/TfrmImportaPartenza.h"

#include "calendar/DateText.h"
#include "calendar/TfrmCalendario.h"

TfrmImportaPartenza::TfrmImportaPartenza(AppContext& ctx, TfrmCalendario& card)
    : DatePickerDialog(ctx, card, QStringLiteral(" Seleziona data partenza")) {
    setObjectName(QStringLiteral("TfrmImportaPartenza"));
}

void TfrmImportaPartenza::importDate(const QDate& date) {
    // Day 5 gives "05"; the month name is read as Latin-1 with its explicit size, so it needs no
    // terminator.
    card().setDepartureDay(QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')),
                           QString::fromLatin1(monthName(date.month()).data(),
                                               qsizetype(monthName(date.month()).size())));
}
