/*
 * ListingGrid keeps every cell in one Grid it owns, titles and row numbers included, and shows it
 * through the nested Model. The Model offers cells from row 1 and column 1 as data and row 0 and
 * column 0 as header texts, so a model index is always one less than the grid position it stands
 * for. Painter draws each data cell itself. setCells swaps the whole Grid inside a model reset, so
 * the view never reads a half-replaced table. Mouse moves over the cells and over both headers all
 * end in the mouseOver signal.
 */
#include "widgets/ListingGrid.h"

#include "widgets/Colours.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <functional>

namespace {
// Chosen by grid row, title row 0 included: the first data row is grid row 1 and takes kOddRow,
// the second kEvenRow.
const QColor kEvenRow{249, 255, 225};
const QColor kOddRow{223, 235, 255};
constexpr int kTextMargin = 2;
} // namespace

// Data cells are the grid's cells from row 1 and column 1; the titles and the row numbers
// are the headers, so they stay in place while the cells scroll.
class ListingGrid::Model : public QAbstractTableModel {
public:
    explicit Model(ListingGrid& grid) : QAbstractTableModel(&grid), grid_(grid) {}

    int rowCount(const QModelIndex& parent) const override {
        // The title row is a header, so a grid of 11 rows gives 10 model rows; the constructor and
        // setCells both keep at least 2 rows, so this is at least 1.
        return parent.isValid() ? 0 : grid_.rowCount() - 1;
    }
    int columnCount(const QModelIndex& parent) const override {
        // columns_ is at least 2 from the constructor, so there is always at least one data
        // column.
        return parent.isValid() ? 0 : grid_.columns_ - 1;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // Model (r, c) reads grid cell (r + 1, c + 1); every row holds columns_ entries, so the
        // column is always in range.
        return grid_.cells_[index.row() + 1][index.column() + 1];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        // Horizontal section s is the title cells_[0][s + 1]; vertical section s is the row number
        // text cells_[s + 1][0].
        return orientation == Qt::Horizontal ? grid_.cells_[0][section + 1]
                                             : grid_.cells_[section + 1][0];
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    // The view drops its indexes before cells_ changes and reads everything again after, so change
    // must do all of its work inside the call.
    void reset(const std::function<void()>& change) {
        beginResetModel();
        change();
        endResetModel();
    }

private:
    // The grid is also the model's QObject parent, so the reference cannot outlive it.
    ListingGrid& grid_;
};

// Background by row number, black text 2 pixels in, then a frame in the background colour.
class ListingGrid::Painter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int gridRow = index.row() + 1;
        const QColor& back = gridRow % 2 == 0 ? kEvenRow : kOddRow;
        const QRect r = option.rect;
        painter->save();
        // Without the clip, a text wider than its cell would be drawn over the cells to its right.
        painter->setClipRect(r);
        painter->fillRect(r, back);
        painter->setFont(option.font);
        painter->setPen(Qt::black);
        painter->drawText(r.adjusted(kTextMargin, kTextMargin, 0, 0),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          index.data().toString());
        painter->setPen(back);
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        // The current cell, so that the user sees which text the hint bar shows.
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
            // One pixel in from the background frame, so neither frame covers the other.
            painter->drawRect(r.adjusted(1, 1, -2, -2));
        }
        painter->restore();
    }
};

// Both counts are raised to 2, keeping a fixed row and column plus one data row and column; every
// row starts as columns_ empty strings.
ListingGrid::ListingGrid(int columns, int rows, QWidget* parent)
    : QTableView(parent), columns_(std::max(columns, 2)), model_(new Model(*this)) {
    cells_ = Grid(std::max(rows, 2), QStringList(columns_));
    setModel(model_);
    setItemDelegate(new Painter(this));
    setEditTriggers(NoEditTriggers);
    setSelectionMode(ContiguousSelection);
    setSelectionBehavior(SelectItems);
    // Without tracking, mouseMoveEvent only arrives while a button is held, and mouseOver would
    // not follow the pointer.
    setMouseTracking(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    horizontalHeader()->setDefaultSectionSize(kDefaultColumnWidth);
    horizontalHeader()->setMinimumSectionSize(8);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The headers take the sizes of a row and of a column, so they look like grid row 0 and column
    // 0; setColumnWidth(0, w) changes the vertical header's width.
    horizontalHeader()->setFixedHeight(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    verticalHeader()->setFixedWidth(kDefaultColumnWidth);
    // The fixed row and column are part of the grid for the mouse too.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->viewport()->setMouseTracking(true);
        // Moves over the headers reach their viewports, not this view's mouseMoveEvent, hence the
        // filter.
        header->viewport()->installEventFilter(this);
    }

    const QString fixed = QStringLiteral("rgb(%1,%2,%3)")
                              .arg(colours::kSkyBlue.red())
                              .arg(colours::kSkyBlue.green())
                              .arg(colours::kSkyBlue.blue());
    // Only the headers and the corner are styled here; the data cells are drawn by Painter.
    setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: black;"
                       " border: none; border-right: 1px solid gray;"
                       " border-bottom: 1px solid gray; padding-left: 2px; padding-top: 2px; }"
                       "QTableCornerButton::section { background-color: %1;"
                       " border: none; border-right: 1px solid gray;"
                       " border-bottom: 1px solid gray; }")
            .arg(fixed));
}

QString ListingGrid::cell(int row, int column) const {
    // Out of range gives an empty string. Positions count the fixed row and column, so cell(0, 1)
    // is the first title.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns_)
        return {};
    return cells_[row][column];
}

void ListingGrid::setCells(Grid cells) {
    // Read before the reset, which invalidates every index.
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const int column = current.isValid() ? current.column() : 0;
    if (cells.size() < 2)
        cells.resize(2);
    // Only rows of another width: resizing a row shared by the empty rows would copy it.
    for (QStringList& r : cells)
        if (r.size() != columns_)
            r.resize(columns_);
    model_->reset([&] { cells_ = std::move(cells); });
    // The current cell stays where it was when the grid still has it.
    setCurrentIndex(model_->index(std::min(row, rowCount() - 2), column));
}

void ListingGrid::setColumnWidth(int column, int width) {
    // Grid column c is view column c - 1; column 0 has no view column, only the header.
    if (column == 0)
        verticalHeader()->setFixedWidth(width);
    else
        QTableView::setColumnWidth(column - 1, width);
}

int ListingGrid::columnWidth(int column) const {
    return column == 0 ? verticalHeader()->width() : QTableView::columnWidth(column - 1);
}

QString ListingGrid::currentCellHint() const {
    const QModelIndex current = currentIndex();
    // Model index to grid position, the fixed row and column added back.
    const QString text =
        current.isValid() ? cell(current.row() + 1, current.column() + 1) : QString();
    // The leading blank is there even with no current cell, which gives " ".
    return QLatin1Char(' ') + text.trimmed();
}

void ListingGrid::mouseMoveEvent(QMouseEvent* event) {
    QTableView::mouseMoveEvent(event);
    // The base class handles the move first; the signal follows.
    emit mouseOver();
}

bool ListingGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove &&
        (watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport()))
        emit mouseOver();
    // The filter only watches: each event still goes on to its header.
    return QTableView::eventFilter(watched, event);
}
