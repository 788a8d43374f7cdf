#pragma once
// The search of the destinations window: a chosen card is shown in that window.
#include "destinations/DestinationSearchDialog.h"

class TfrmRicerca : public DestinationSearchDialog {
    Q_OBJECT
public:
    explicit TfrmRicerca(AppContext& ctx);

protected:
    void chooseCard(const DestinationSummary& card) override;
};
