#pragma once
// The search of the travelers window: a chosen traveler becomes the window's current card.
#include "travelers/TravelerSearchDialog.h"

class TfrmClienti;

class TfrmCercaClienti : public TravelerSearchDialog {
    Q_OBJECT
public:
    TfrmCercaClienti(AppContext& ctx, TfrmClienti& card);

protected:
    void chooseRecord(int number, const TViaggiatore& record) override;

private:
    TfrmClienti& card_;
};
