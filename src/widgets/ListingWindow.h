#pragma once
// The listing window: a grid of one archive's records under a bar of eight commands (four
// selections, Word, Excel, help, exit), a ninth for the listings of dated records (iCalendar),
// and a hint bar. Each listing adds its columns, its
// selections and its texts; the window, the grid, the hints, the exports and the help live here.
#include "office/OfficeTypes.h"
#include "widgets/AppWindows.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class AppContext;
class CommandBar;
class ListingGrid;
namespace Ui {
class ListingWindow;
}

// What a load hands the grid: how many records the archive holds, then the selected ones.
class ListingRows {
public:
    // Starts the rows: titles and one empty data row per record. False when there are no
    // records: the grid then keeps its titles and only loses its data rows.
    virtual bool begin(int records) = 0;
    // The next selected record's fields as stored (CP1252, trimmed), without its number.
    virtual void add(std::span<const std::string_view> fields) = 0;

protected:
    ~ListingRows() = default;
};

class ListingWindow : public QDialog {
    Q_OBJECT
public:
    // A command of the window: its caption and the description the hint bar shows.
    struct Command {
        const char* caption;
        const char* description;
        const char* icon; // res::icon name
    };
    static constexpr int kDesignRows = 11; // before any load: the title row and ten empty rows

    // When the column widths are put back to their listed values.
    enum class Widths { AtOpening, AfterEveryLoad };
    struct Layout {
        const char* objectName;
        QStringList titles;      // column 0 (the row numbers) included, empty
        std::vector<int> widths; // column 0 included
        Widths resetWidths;
        int lastBoldColumn;    // the Excel export sets row 1 bold from column 2 to this one
        Command selections[4]; // imgAggiorna, imgPassate, imgCSV, imgTutte
        const char* wordDescription;
        const char* excelDescription;
    };

    ~ListingWindow() override;

    // The four selections, left to right.
    virtual void imgAggiornaClick() = 0;
    virtual void imgPassateClick() = 0;
    virtual void imgCSVClick() = 0;
    virtual void imgTutteClick() = 0;
    void imgWordClick();
    void imgExcelClick();
    void imgGuidaClick();
    void imgEsciClick();

    ListingGrid& grid() const;
    int columnCount() const { return int(layout_.titles.size()); }

protected:
    ListingWindow(AppContext& ctx, Layout layout, QWidget* parent);

    // The load each showing starts with.
    virtual void openingLoad() = 0;
    virtual QString sheetName() const = 0;
    virtual help::Topic helpTopic() const = 0;
    // Shows the command "Esporta in iCalendar" (imgICalendar / lblICalendar), hidden otherwise,
    // with its description in the hint bar.
    void addCalendarExport(const char* description, std::function<void()> action);

    // Fills the grid from one reading of the archive: read calls rows.begin(count), then
    // rows.add for each selected record in file order; the rows are numbered from 1. A failure
    // ends the load silently, keeping the rows filled so far.
    void fill(const std::function<void(ListingRows& rows)>& read);

    void showEvent(QShowEvent* event) override;

    AppContext& ctx_;

private:
    void applyWidths();
    void showCurrentCell();

    Layout layout_;
    std::unique_ptr<Ui::ListingWindow> ui_;
    ListingGrid* grdRecords_;
    CommandBar* commands_;
};
