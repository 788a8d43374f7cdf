#pragma once
#include "widgets/AttachmentsDialog.h"

class TfrmDestinazioni;

// The attachments of the destination card on screen; they reach the archive when the card is
// saved.
class TfrmAllegatiDestinazioni : public AttachmentsDialog {
    Q_OBJECT
public:
    TfrmAllegatiDestinazioni(AppContext& ctx, TfrmDestinazioni& card);

protected:
    void applyAttachments(const Attachments& values) override;

private:
    TfrmDestinazioni& card_;
};
