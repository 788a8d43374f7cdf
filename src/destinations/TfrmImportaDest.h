#pragma once
// The destinations picker: the chosen destination's name is added to a field of the window
// that opened it, named by the tag the caller leaves in the hidden lblMemory.
#include "destinations/DestinationSearchDialog.h"

class QLabel;

class TfrmImportaDest : public DestinationSearchDialog {
    Q_OBJECT
public:
    static constexpr const char* kTravelersTag = "clienti";
    static constexpr const char* kCalendarTag = "calendario";

    explicit TfrmImportaDest(AppContext& ctx);
    void setCallerTag(const QString& tag);

protected:
    void chooseCard(const DestinationSummary& card) override;

private:
    QLabel* lblMemory_;
};
