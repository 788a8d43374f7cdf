#pragma once
// The travelers picker: each chosen traveler's name is added to the field of the window that
// opened it, named by the tag the caller leaves in the hidden lblMemory.
#include "travelers/TravelerSearchDialog.h"

class QLabel;

class TfrmImpViaggiatori : public TravelerSearchDialog {
    Q_OBJECT
public:
    static constexpr const char* kTravelersTag = "viaggiatori";
    static constexpr const char* kCompanionsTag = "accompagnatori";

    TfrmImpViaggiatori(AppContext& ctx, QWidget* owner);
    void setCallerTag(const QString& tag);

protected:
    void chooseRecord(int number, const TViaggiatore& record) override;

private:
    QLabel* lblMemory_;
};
