#pragma once
// The search of the departures of the year opened in the calendar window by several criteria
// at once. A chosen line loads its departure into the calendar's card.
#include "widgets/RecordSearchDialog.h"

#include <memory>

class DepartureFile;
class TfrmCalendario;
struct TPartenza;
namespace Ui {
class TfrmAvanzate;
}

class TfrmAvanzate : public RecordSearchDialog {
    Q_OBJECT
public:
    TfrmAvanzate(AppContext& ctx, TfrmCalendario& card);
    ~TfrmAvanzate() override;

    // The line of a departure in the list.
    static QString line(const TPartenza& record);

protected:
    SearchCriteria criteria() const override;
    QStringList findLines(const SearchCriteria& criteria) override;
    void chooseLine(const QString& line) override;
    ListPrintout printout() const override;
    void showEvent(QShowEvent* event) override;

private:
    DepartureFile yearFile() const;

    TfrmCalendario& card_;
    std::unique_ptr<Ui::TfrmAvanzate> ui_;
};
