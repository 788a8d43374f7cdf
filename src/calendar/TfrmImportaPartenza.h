#pragma once
#include "calendar/DatePickerDialog.h"

// The departure-date picker: the day and the month go into the card; the card keeps the year
// of its archive.
class TfrmImportaPartenza : public DatePickerDialog {
    Q_OBJECT
public:
    TfrmImportaPartenza(AppContext& ctx, TfrmCalendario& card);

protected:
    void importDate(const QDate& date) override;
};
