/*
 * Traveler picker built on the shared travelers search. The caller stores a tag with setCallerTag,
 * kept as the text of a hidden label. Each chosen record's trimmed name is then passed with that
 * tag to pickers::addPicked.
 */
#include "travelers/TfrmImpViaggiatori.h"

#include "platform/Cp1252.h"
#include "widgets/FieldText.h"
#include "widgets/PickerCaller.h"

#include <QLabel>

TfrmImpViaggiatori::TfrmImpViaggiatori(AppContext& ctx, QWidget* owner)
    : TravelerSearchDialog(ctx, owner, QStringLiteral(" Importa dati viaggiatori "),
                           "TfrmImpViaggiatori"),
      lblMemory_(new QLabel(this)) {
    lblMemory_->setObjectName(QStringLiteral("lblMemory"));
    // The label is never shown; it only holds the tag until a record is chosen.
    lblMemory_->hide();
}

void TfrmImpViaggiatori::setCallerTag(const QString& tag) {
    lblMemory_->setText(tag);
}

void TfrmImpViaggiatori::chooseRecord(int, const TViaggiatore& record) {
    // Equal lines: each of their travelers adds its name.
    pickers::addPicked(context(), lblMemory_->text(),
                       fields::trimmed(cp1252::toQString(record.Nome)));
}
