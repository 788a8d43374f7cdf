/*
 * Measures changes against the snapshot mark() takes, and asks whether to save, restore or stay
 * before the card is left. acceptClose runs that question through the context's runCommand.
 */
#include "widgets/UnsavedCard.h"

#include "platform/AppContext.h"
#include "platform/Product.h"

#include <QCloseEvent>

UnsavedCard::UnsavedCard(AppContext& ctx, Card card) : ctx_(ctx), card_(std::move(card)) {}

void UnsavedCard::mark() {
    shown_ = card_.values();
}

bool UnsavedCard::changed() const {
    return card_.values() != shown_;
}

bool UnsavedCard::save() {
    if (!card_.save())
        return false;
    // The snapshot is taken only after a successful store, so after a failed save the card still
    // counts as changed.
    mark();
    return true;
}

bool UnsavedCard::mayLeave() {
    if (!changed())
        return true;
    switch (ctx_.messages().ask(QString::fromLatin1(product::kName),
                                QStringLiteral("Salvare le modifiche alla scheda corrente?"))) {
    case Messages::Answer::Yes:
        return save();
    case Messages::Answer::No: {
        const QStringList shown = shown_; // the restore may mark the card it shows
        card_.restore(shown);
        mark();
        return true;
    }
    case Messages::Answer::Cancel:
        break;
    }
    return false;
}

bool UnsavedCard::acceptClose(QCloseEvent* event) {
    bool leave = false;
    // leave starts false, so if the command fails before mayLeave returns, the event is ignored
    // and the window stays.
    ctx_.runCommand([this, &leave] { leave = mayLeave(); });
    event->setAccepted(leave);
    return leave;
}
