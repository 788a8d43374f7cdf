#pragma once
// The departure listings (imminent, month and day): the listing window over one year's
// departures, with four loads over today's year and their help topic. Each window lists its
// own selection every time it is shown.
#include "widgets/ListingWindow.h"

#include <QDate>
#include <functional>
#include <vector>

struct TPartenza;

class DepartureListing : public ListingWindow {
    Q_OBJECT
public:
    // The loads of the commands, over today's year file.
    void imgAggiornaClick() override; // imminent departures
    void imgPassateClick() override;  // past departures
    void imgCSVClick() override;      // today's departures
    void imgTutteClick() override;    // all departures
    // The listed departures to the user's own calendar, as an iCalendar file.
    void imgICalendarClick();

    // The help topic's text: five paragraphs separated by CR LF CR LF.
    static QString helpText();

protected:
    DepartureListing(AppContext& ctx, const char* name, QWidget* parent);

    using Selection = std::function<bool(const TPartenza&)>;
    // Sets the caption, then lists the accepted departures of the year's file (created empty
    // when missing) in file order. A failure ends the load silently, keeping the rows filled.
    void load(int year, const QString& caption, const Selection& accept);
    QDate today() const;

    QString sheetName() const override;
    help::Topic helpTopic() const override;

private:
    // What the grid lists: the year file read by the last load and the numbers of its records
    // in the rows, in order (numbers, not copies: a year's listing may hold every record).
    int listedYear_ = 0;
    std::vector<int> listed_;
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
