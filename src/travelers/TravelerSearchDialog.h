#pragma once
// The two windows that search the travelers archive by up to eight fields at once: the search of
// the travelers window and the travelers picker of the calendar. They share everything but what
// the choice of a listed traveler does.
#include "travelers/TViaggiatore.h"
#include "widgets/RecordSearchDialog.h"

#include <memory>

namespace Ui {
class TravelerSearchDialog;
}

class TravelerSearchDialog : public RecordSearchDialog {
    Q_OBJECT
public:
    ~TravelerSearchDialog() override;

    // The line of a traveler in the list.
    static QString line(const TViaggiatore& record);

protected:
    TravelerSearchDialog(AppContext& ctx, QWidget* owner, const QString& caption, const char* name);

    // Done for every traveler whose line is the chosen one, in file order.
    virtual void chooseRecord(int number, const TViaggiatore& record) = 0;

    SearchCriteria criteria() const override;
    QStringList findLines(const SearchCriteria& criteria) override;
    void chooseLine(const QString& line) override;
    ListPrintout printout() const override;

private:
    std::unique_ptr<Ui::TravelerSearchDialog> ui_;
};
