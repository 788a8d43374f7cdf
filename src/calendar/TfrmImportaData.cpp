/*
 * Picks the return date for a card: setCallerTag stores the caller's tag in the hidden label
 * lblMemory, and a chosen date reaches the card as dd/MM/yyyy only when that tag, trimmed, equals
 * kReturnTag.
 */
#include "calendar/TfrmImportaData.h"

#include "calendar/TfrmCalendario.h"
#include "widgets/FieldText.h"

#include <QLabel>

TfrmImportaData::TfrmImportaData(AppContext& ctx, TfrmCalendario& card)
    : DatePickerDialog(ctx, card, QStringLiteral(" Seleziona data rientro")),
      lblMemory_(new QLabel(this)) {
    setObjectName(QStringLiteral("TfrmImportaData"));
    lblMemory_->setObjectName(QStringLiteral("lblMemory"));
    // The label only holds the tag; it starts empty, so nothing is written until setCallerTag is
    // called.
    lblMemory_->hide();
}

void TfrmImportaData::setCallerTag(const QString& tag) {
    lblMemory_->setText(tag);
}

void TfrmImportaData::importDate(const QDate& date) {
    // Any other tag, or none, writes nothing.
    if (fields::trimmed(lblMemory_->text()) == QLatin1String(kReturnTag))
        card().setReturnDate(date.toString(QStringLiteral("dd/MM/yyyy")));
}
