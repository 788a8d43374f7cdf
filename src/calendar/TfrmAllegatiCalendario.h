#pragma once
#include "widgets/AttachmentsDialog.h"

class TfrmCalendario;

// The attachments of the departure card on screen; they reach the year file when the card is
// saved.
class TfrmAllegatiCalendario : public AttachmentsDialog {
    Q_OBJECT
public:
    TfrmAllegatiCalendario(AppContext& ctx, TfrmCalendario& card);

protected:
    void applyAttachments(const Attachments& values) override;

private:
    TfrmCalendario& card_;
};
