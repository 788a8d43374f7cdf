/*
 * Edits the on-screen card's attachments, starting from its current list and giving the result
 * back through setAttachments.
 */
#include "calendar/TfrmAllegatiCalendario.h"

#include "calendar/TfrmCalendario.h"

TfrmAllegatiCalendario::TfrmAllegatiCalendario(AppContext& ctx, TfrmCalendario& card)
    : AttachmentsDialog(ctx, card.attachments(), &card), card_(card) {
    setObjectName(QStringLiteral("TfrmAllegatiCalendario"));
}

void TfrmAllegatiCalendario::applyAttachments(const Attachments& values) {
    card_.setAttachments(values);
}
