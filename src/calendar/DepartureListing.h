#pragma once
// The departure listing window shared by the imminent, month and day listings: a grid of one
// year's departures, four loads over today's year, exports to Word and Excel, a help topic.
// Each window lists its own selection every time it is shown.
#include "office/OfficeTypes.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>

class AppContext;
class CommandBar;
class ListingGrid;
struct TPartenza;
namespace Ui {
class DepartureListing;
}

class DepartureListing : public QDialog {
    Q_OBJECT
public:
    static constexpr int kColumns = 10;
    static constexpr int kDesignRows = 11; // the title row and ten empty rows

    ~DepartureListing() override;

    // The loads of the commands, over today's year file.
    void imgAggiornaClick(); // imminent departures
    void imgPassateClick();  // past departures
    void imgCSVClick();      // today's departures
    void imgTutteClick();    // all departures
    void imgWordClick();
    void imgExcelClick();
    void imgGuidaClick();
    void imgEsciClick();

    ListingGrid& grid() const;
    // The help topic's text: five paragraphs separated by CR LF CR LF.
    static QString helpText();

protected:
    DepartureListing(AppContext& ctx, const char* name, QWidget* parent);

    // The load each showing starts with.
    virtual void openingLoad() = 0;

    using Selection = std::function<bool(const TPartenza&)>;
    // Sets the caption, then lists the accepted departures of the year's file (created empty
    // when missing) in file order. A failure ends the load silently, keeping the rows filled.
    void load(int year, const QString& caption, const Selection& accept);
    QDate today() const;

    void showEvent(QShowEvent* event) override;

    AppContext& ctx_;

private:
    void showCurrentCell();

    std::unique_ptr<Ui::DepartureListing> ui_;
    ListingGrid* grdRecords_;
    CommandBar* commands_;
};

// " Partenze imminenti": the imminent departures of today's year.
class TfrmPartenzeImm : public DepartureListing {
    Q_OBJECT
public:
    explicit TfrmPartenzeImm(AppContext& ctx, QWidget* parent = nullptr);

protected:
    void openingLoad() override;
};

// A listing opened on the date chosen in the calendar; the caller sets it before showing.
class DatedDepartureListing : public DepartureListing {
    Q_OBJECT
public:
    void setDate(const QDate& date) { date_ = date; }
    QDate date() const { return date_; }

protected:
    using DepartureListing::DepartureListing;
    // The date set by the caller; today when none was set.
    QDate chosenDate() const;

private:
    QDate date_;
};

// " Partenze di marzo 2024": the departures whose month and year fields name the date's.
class TfrmPartenzeMese : public DatedDepartureListing {
    Q_OBJECT
public:
    explicit TfrmPartenzeMese(AppContext& ctx, QWidget* parent = nullptr);

protected:
    void openingLoad() override;
};

// " Partenze del 05 marzo 2024": the departures of that very day.
class TfrmPartenzeRandom : public DatedDepartureListing {
    Q_OBJECT
public:
    explicit TfrmPartenzeRandom(AppContext& ctx, QWidget* parent = nullptr);

protected:
    void openingLoad() override;
};
