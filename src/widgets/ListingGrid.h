#pragma once
// The listing grid of the listing windows: a string grid whose row 0 (titles) and column 0
// (row numbers) are fixed and drawn on sky blue, the data cells painted in two alternating
// colours. Rows and columns are counted as the grid shows them, the fixed ones included.
#include "office/OfficeTypes.h"

#include <QTableView>

class ListingGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 24;
    static constexpr int kDefaultColumnWidth = 100;

    // columns: the fixed one included. Starts with `rows` rows (the title row included), empty.
    ListingGrid(int columns, int rows, QWidget* parent = nullptr);

    int rowCount() const { return int(cells_.size()); }
    int columnCount() const { return columns_; }
    QString cell(int row, int column) const;
    // Every cell, title row first: what the exports write.
    const Grid& cells() const { return cells_; }
    // Replaces every cell in one step; rows are padded or cut to the column count.
    void setCells(Grid cells);
    // Column 0 is the width of the row numbers.
    void setColumnWidth(int column, int width);
    int columnWidth(int column) const;

    // The text of the current (selected) cell, as the hint bar shows it: a blank, then the
    // text trimmed.
    QString currentCellHint() const;

signals:
    // The mouse moved over the grid: its cells, titles or row numbers.
    void mouseOver();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Model;
    class Painter;

    int columns_;
    Grid cells_;
    Model* model_;
};
