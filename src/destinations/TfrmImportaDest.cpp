/*
 * Destination picker: the constructor makes a hidden label, setCallerTag stores the caller's tag
 * in it, and chooseCard passes that tag and the chosen card's trimmed destination name to
 * pickers::addPicked.
 */
#include "destinations/TfrmImportaDest.h"

#include "platform/Cp1252.h"
#include "widgets/FieldText.h"
#include "widgets/PickerCaller.h"

#include <QLabel>

TfrmImportaDest::TfrmImportaDest(AppContext& ctx)
    : DestinationSearchDialog(ctx, QStringLiteral(" Importa dati destinazione"), "TfrmImportaDest"),
      lblMemory_(new QLabel(this)) {
    lblMemory_->setObjectName(QStringLiteral("lblMemory"));
    lblMemory_->hide();
}

void TfrmImportaDest::setCallerTag(const QString& tag) {
    lblMemory_->setText(tag);
}

void TfrmImportaDest::chooseCard(const DestinationSummary& card) {
    pickers::addPicked(context(), lblMemory_->text(),
                       fields::trimmed(cp1252::toQString(card.varDestinazione)));
}
