/*
 * Attachments dialog bound to one destination card: it opens on that card's current attachments
 * and writes the accepted values back onto the card.
 */
#include "destinations/TfrmAllegatiDestinazioni.h"

#include "destinations/TfrmDestinazioni.h"

TfrmAllegatiDestinazioni::TfrmAllegatiDestinazioni(AppContext& ctx, TfrmDestinazioni& card)
    : AttachmentsDialog(ctx, card.attachments(), &card), card_(card) {
    setObjectName(QStringLiteral("TfrmAllegatiDestinazioni"));
}

void TfrmAllegatiDestinazioni::applyAttachments(const Attachments& values) {
    card_.setAttachments(values);
}
