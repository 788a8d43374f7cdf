#pragma once
// The two windows that search the destinations archive by one of its texts and list the cards
// found: the search of the destinations window and the destinations picker. They share
// everything but what a double click on a listed card does.
#include "destinations/DestinationStore.h"
#include "widgets/ResultList.h"

#include <QDialog>
#include <memory>
#include <vector>

class AppContext;
namespace Ui {
class DestinationSearchDialog;
}

class DestinationSearchDialog : public QDialog {
    Q_OBJECT
public:
    ~DestinationSearchDialog() override;

    // The list item of a card.
    static QString item(const DestinationSummary& card);

    // Commands, as the user runs them.
    void btnPopolaClick();
    void btnTrovaClick();
    void btnStampaClick();
    void lstRecordsDblClick();

protected:
    DestinationSearchDialog(AppContext& ctx, const QString& caption, const char* name);

    // What choosing a listed card does; the window closes after it.
    virtual void chooseCard(const DestinationSummary& card) = 0;

    AppContext& context() const { return ctx_; }
    DestinationStore& store() { return store_; }
    void showEvent(QShowEvent* event) override;
    // Every way of closing empties the list and lets the archive go.
    void done(int result) override;

private:
    void updatePopola();
    void setCount(int count);

    AppContext& ctx_;
    std::unique_ptr<Ui::DestinationSearchDialog> ui_;
    DestinationStore store_;
    ListFind find_;
    std::vector<DestinationSummary> found_; // the cards of the last search, in number order
};
