#include "widgets/ListingWindow.h"

#include "media/Resources.h"
#include "office/OfficeExport.h"
#include "platform/AppContext.h"
#include "platform/BusyCursor.h"
#include "platform/Cp1252.h"
#include "ui_ListingWindow.h"
#include "widgets/Colours.h"
#include "widgets/CommandBar.h"
#include "widgets/ListingGrid.h"

#include <QLabel>
#include <QShowEvent>
#include <exception>
#include <utility>

namespace {

constexpr int kGridHeight = 391;

// The grid's cells as one load builds them, from the cells it had.
class GridRows : public ListingRows {
public:
    GridRows(Grid cells, QStringList titles)
        : cells_(std::move(cells)), titles_(std::move(titles)) {}

    bool begin(int records) override {
        if (records <= 0)
            return false;
        cells_ = Grid(records + 1, emptyRow());
        cells_[0] = titles_;
        begun_ = true;
        return true;
    }

    void add(std::span<const std::string_view> fields) override {
        if (!begun_) // nothing was counted: the grid keeps what it had
            return;
        ++n_;
        if (n_ >= cells_.size()) // the archive grew since it was counted
            cells_.resize(n_ + 1, emptyRow());
        const QStringList& above = std::as_const(cells_)[n_ - 1];
        QStringList row;
        row.reserve(titles_.size());
        row << QString::number(n_);
        for (std::size_t i = 0; i < fields.size() && row.size() < titles_.size(); ++i) {
            // A text equal to the one above shares its copy: listings repeat travelers,
            // transports and dates, and a year's listing holds tens of thousands of cells.
            const qsizetype column = row.size();
            if (n_ > 1 && column < above.size() && sameText(above[column], fields[i]))
                row << above[column];
            else
                row << cp1252::toQString(fields[i]);
        }
        row.resize(titles_.size());
        cells_[n_] = std::move(row);
    }

    bool begun() const { return begun_; }
    // A load that never began keeps the titles and loses the data rows. Emptied only here: a
    // load that begins replaces every row anyway.
    Grid take() {
        if (!begun_)
            for (qsizetype r = 1; r < cells_.size(); ++r)
                cells_[r] = emptyRow();
        return std::move(cells_);
    }

private:
    QStringList emptyRow() const { return QStringList(titles_.size()); }
    // Only a text whose bytes read the same in Latin-1 can be equal here; any other is
    // converted again, which is always right.
    static bool sameText(const QString& shown, std::string_view stored) {
        return shown.size() == qsizetype(stored.size()) &&
               shown == QLatin1String(stored.data(), qsizetype(stored.size()));
    }

    Grid cells_;
    QStringList titles_;
    bool begun_ = false;
    qsizetype n_ = 0;
};

} // namespace

ListingWindow::ListingWindow(AppContext& ctx, Layout layout, QWidget* parent)
    : QDialog(parent), ctx_(ctx), layout_(std::move(layout)),
      ui_(std::make_unique<Ui::ListingWindow>()) {
    ui_->setupUi(this);
    setObjectName(QString::fromLatin1(layout_.objectName));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // Opens at its design size; larger screens may show more columns by resizing or maximizing.
    setMinimumSize(size());

    grdRecords_ = new ListingGrid(columnCount(), kDesignRows, this);
    grdRecords_->setObjectName(QStringLiteral("grdRecords"));
    grdRecords_->setFont(QFont(QStringLiteral("Verdana"), 8));
    grdRecords_->setMinimumHeight(kGridHeight);
    ui_->layRoot->insertWidget(1, grdRecords_, 1); // the grid takes what the window gains

    const Command* s = layout_.selections;
    QFont captionFont(QStringLiteral("Verdana"), 8);
    captionFont.setUnderline(true);
    commands_ = new CommandBar(ctx_, ui_->panInfo, colours::kBlack, this);
    const struct {
        QLabel* image;
        QLabel* caption;
        Command command;
        void (ListingWindow::*action)();
    } commands[] = {
        {ui_->imgAggiorna, ui_->lblAggiorna, s[0], &ListingWindow::imgAggiornaClick},
        {ui_->imgPassate, ui_->lblPassate, s[1], &ListingWindow::imgPassateClick},
        {ui_->imgCSV, ui_->lblCSV, s[2], &ListingWindow::imgCSVClick},
        {ui_->imgTutte, ui_->lblTutte, s[3], &ListingWindow::imgTutteClick},
        {ui_->imgWord,
         ui_->lblWord,
         {nullptr, layout_.wordDescription, "word"},
         &ListingWindow::imgWordClick},
        {ui_->imgExcel,
         ui_->lblExcel,
         {nullptr, layout_.excelDescription, "excel"},
         &ListingWindow::imgExcelClick},
        {ui_->imgGuida,
         ui_->lblGuida,
         {nullptr, " Visualizza la guida in linea.", "guida"},
         &ListingWindow::imgGuidaClick},
        {ui_->imgEsci,
         ui_->lblEsci,
         {nullptr, " Esce dalla schermata di lavoro corrente.", "chiudi"},
         &ListingWindow::imgEsciClick},
    };
    for (const auto& c : commands) {
        c.image->setPixmap(QPixmap(res::icon(c.command.icon)));
        if (c.command.caption)
            c.caption->setText(QString::fromUtf8(c.command.caption));
        c.caption->setFont(captionFont);
        commands_->add(c.image, c.caption, QString::fromUtf8(c.command.description),
                       [this, action = c.action] { (this->*action)(); });
    }
    app_windows::helpOnF1(this, ctx_, [this] { imgGuidaClick(); });
    commands_->addBackground(ui_->grpControlli);
    connect(grdRecords_, &ListingGrid::mouseOver, this, &ListingWindow::showCurrentCell);
}

ListingWindow::~ListingWindow() = default;

ListingGrid& ListingWindow::grid() const {
    return *grdRecords_;
}

void ListingWindow::fill(const std::function<void(ListingRows&)>& read) {
    const BusyCursor busy; // a whole archive is read: 100,000 travelers take a while
    GridRows rows(grdRecords_->cells(), layout_.titles);
    bool listed = false;
    try {
        read(rows);
        listed = true;
    } catch (const std::exception&) {
        // A listing says nothing: the rows filled so far stay.
    }
    grdRecords_->setCells(rows.take());
    // A load that found records and read them all sets the widths again.
    if (listed && rows.begun() && layout_.resetWidths == Widths::AfterEveryLoad)
        applyWidths();
}

void ListingWindow::applyWidths() {
    for (int c = 0; c < columnCount() && c < int(layout_.widths.size()); ++c)
        grdRecords_->setColumnWidth(c, layout_.widths[size_t(c)]);
}

void ListingWindow::addCalendarExport(const char* description, std::function<void()> action) {
    ui_->imgICalendar->setPixmap(QPixmap(res::icon("icalendar")));
    ui_->lblICalendar->setFont(ui_->lblWord->font()); // the captions' underlined Verdana
    commands_->add(ui_->imgICalendar, ui_->lblICalendar, QString::fromUtf8(description),
                   std::move(action));
    ui_->imgICalendar->show();
    ui_->lblICalendar->show();
}

void ListingWindow::imgWordClick() {
    OfficeExport(ctx_).gridToWord(grdRecords_->cells(), windowTitle().trimmed());
}

void ListingWindow::imgExcelClick() {
    OfficeExport(ctx_).gridToExcel(grdRecords_->cells(), sheetName(), layout_.lastBoldColumn);
}

void ListingWindow::imgGuidaClick() {
    app_windows::showHelp(ctx_, helpTopic());
}

void ListingWindow::imgEsciClick() {
    close();
}

void ListingWindow::showCurrentCell() {
    commands_->reset();
    ui_->panInfo->setText(grdRecords_->currentCellHint());
}

void ListingWindow::showEvent(QShowEvent* event) {
    // A window restored from the task bar was not opened again: it keeps its list.
    if (!event->spontaneous())
        ctx_.runCommand([this] {
            openingLoad();
            if (layout_.resetWidths == Widths::AtOpening)
                applyWidths();
        });
    QDialog::showEvent(event);
}
