#pragma once
#include "calendar/DatePickerDialog.h"

class QLabel;

// The return-date picker. It writes only for the caller named by its hidden tag lblMemory.
class TfrmImportaData : public DatePickerDialog {
    Q_OBJECT
public:
    static constexpr const char* kReturnTag = "rientro";

    TfrmImportaData(AppContext& ctx, TfrmCalendario& card);
    void setCallerTag(const QString& tag);

protected:
    void importDate(const QDate& date) override;

private:
    QLabel* lblMemory_;
};
