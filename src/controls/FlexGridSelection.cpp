// The current cell and the selected block, and the cell settings and clip of the selection.
#include <QWidget>
#include <algorithm>

#include "controls/FlexGrid.h"

// ---------------------------------------------------------------- selection

void FlexGrid::clampCursor() {
    // An empty grid has no cursor: all four ends become -1, which selection() and setCellSetting()
    // read as no current cell.
    if (Rows() == 0 || Cols() == 0) {
        row_ = col_ = rowSel_ = colSel_ = -1;
    } else {
        // If the fixed rows or columns changed since the last clamp, a cursor left in the heading
        // area moves to the first scrolling cell. For example, 5 rows with FixedRows going from 0
        // to 1 move row 0 to min(1, 4) = 1; a grid whose rows are all fixed gets its last row.
        const bool headingsMoved = lastFixedRows_ != FixedRows() || lastFixedCols_ != FixedCols();
        if (row_ < 0 || (headingsMoved && row_ < FixedRows())) row_ = rowSel_ = std::min(FixedRows(), Rows() - 1);
        if (col_ < 0 || (headingsMoved && col_ < FixedCols())) col_ = colSel_ = std::min(FixedCols(), Cols() - 1);
        row_ = std::clamp(row_, 0, Rows() - 1);
        col_ = std::clamp(col_, 0, Cols() - 1);
        // A selection end still unset (-1) starts at the cursor, so the block is a single cell.
        rowSel_ = std::clamp(rowSel_ < 0 ? row_ : rowSel_, 0, Rows() - 1);
        colSel_ = std::clamp(colSel_ < 0 ? col_ : colSel_, 0, Cols() - 1);
    }
    // Recorded on every call, the empty case included, so the next clamp compares against the
    // current headings.
    lastFixedRows_ = FixedRows();
    lastFixedCols_ = FixedCols();
    // The first shown row and column are kept no lower than nonScrollRows() and nonScrollCols().
    topRow_ = std::max(topRow_, nonScrollRows());
    leftCol_ = std::max(leftCol_, nonScrollCols());
}

// The block between the cursor and the selection end, ordered so that row1 <= row2 and col1 <=
// col2 whichever way it was made. With no cursor, the callers here read row1 < 0 as no selection.
FlexRange FlexGrid::selection() const {
    if (row_ < 0 || col_ < 0) return FlexRange{};
    return FlexRange{std::min(row_, rowSel_), std::min(col_, colSel_), std::max(row_, rowSel_),
                     std::max(col_, colSel_)};
}

// Widens a block to the selection mode. Modes 1 and 3 take whole rows, from the first non-fixed
// column to the last; mode 2 takes whole columns. For example, mode 1 with 6 columns, 1 of them
// fixed, sets col 1 and colSel 5. Mode 0 leaves the block as given.
void FlexGrid::applySelectionMode(int& row, int& col, int& rowSel, int& colSel) const {
    (void)row;
    (void)rowSel;
    if (selectionMode_ == 1 || selectionMode_ == 3) {
        col = std::min(FixedCols(), Cols() - 1);
        colSel = Cols() - 1;
    } else if (selectionMode_ == 2) {
        row = std::min(FixedRows(), Rows() - 1);
        rowSel = Rows() - 1;
    }
}

// Every change of cursor or block goes through here. The ends are clamped into the grid and
// widened by the mode; only a real change ends an edit, repaints and raises events.
void FlexGrid::moveSelection(int row, int col, int rowSel, int colSel) {
    if (Rows() == 0 || Cols() == 0) return;
    row = std::clamp(row, 0, Rows() - 1);
    col = std::clamp(col, 0, Cols() - 1);
    rowSel = std::clamp(rowSel, 0, Rows() - 1);
    colSel = std::clamp(colSel, 0, Cols() - 1);
    applySelectionMode(row, col, rowSel, colSel);
    // An unchanged block returns before any edit is finished or any event is raised.
    if (row == row_ && col == col_ && rowSel == rowSel_ && colSel == colSel_) return;
    // The edit is finished while row_ and col_ still name the edited cell.
    if (editing_) FinishEditing(false);
    const int oldRowSel = rowSel_, oldColSel = colSel_;
    const bool cellMoved = row != row_ || col != col_;
    row_ = row;
    col_ = col;
    rowSel_ = rowSel;
    colSel_ = colSel;
    viewport()->update();
    // RowColChange fires only when the current cell moved. AfterSelChange fires on any change and
    // carries the old and new selection ends, not the cursor.
    if (cellMoved) emit RowColChange();
    emit AfterSelChange(oldRowSel, oldColSel, rowSel_, colSel_);
}

// Moves the cursor to the row and collapses the block's rows onto it, keeping its column extent; a
// row outside the grid is ignored.
void FlexGrid::setRow(int row) {
    if (row < 0 || row >= Rows()) return;
    moveSelection(row, col_, row, colSel_);
}

void FlexGrid::setCol(int col) {
    if (col < 0 || col >= Cols()) return;
    moveSelection(row_, col, rowSel_, col);
}

// Moves only the far end of the block; the cursor stays where it is.
void FlexGrid::setRowSel(int row) {
    if (row < 0 || row >= Rows()) return;
    moveSelection(row_, col_, row, colSel_);
}

void FlexGrid::setColSel(int col) {
    if (col < 0 || col >= Cols()) return;
    moveSelection(row_, col_, rowSel_, col);
}

// A second corner outside the grid collapses the block to the first cell, while a first corner
// outside it drops the whole call.
void FlexGrid::Select(int row, int col, int row2, int col2) {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return;
    if (row2 < 0 || row2 >= Rows()) row2 = row;
    if (col2 < 0 || col2 >= Cols()) col2 = col;
    moveSelection(row, col, row2, col2);
}

// Reapplies the mode to the current block at once, so switching to a row mode widens it. The extra
// repaint covers the case where moveSelection returns early because nothing changed.
void FlexGrid::setSelectionMode(int mode) {
    selectionMode_ = std::clamp(mode, 0, 3);
    if (row_ >= 0) moveSelection(row_, col_, rowSel_, colSel_);
    viewport()->update();
}

// Reported in twips from the grid's corner: the cell's place in the viewport plus the viewport's
// offset in the widget.
int FlexGrid::CellLeft() const { return PixelsToTwips(cellRect(row_, col_).left() + viewport()->x()); }
int FlexGrid::CellTop() const { return PixelsToTwips(cellRect(row_, col_).top() + viewport()->y()); }
int FlexGrid::CellWidth() const { return PixelsToTwips(cellRect(row_, col_).width()); }
int FlexGrid::CellHeight() const { return PixelsToTwips(cellRect(row_, col_).height()); }

QString FlexGrid::Clip() const {
    const FlexRange s = selection();
    return s.row1 < 0 ? QString() : ClipRange(s.row1, s.col1, s.row2, s.col2);
}

// Pastes over the selection and does nothing without a cursor; setClipRange returns the cells it
// filled, and only those are checked against the limits.
void FlexGrid::setClip(const QString& text) {
    const FlexRange s = selection();
    if (s.row1 < 0) return;
    const FlexRange set = setClipRange(s.row1, s.col1, s.row2, s.col2, text);
    // A pasted text takes no more than its column's own limit, as the editor would: the grid shows
    // what will be stored.
    if (colEditMaxLength_.empty()) return;
    for (int r = set.row1; r <= set.row2; ++r)
        for (int c = set.col1; c <= set.col2; ++c) {
            const int limit = ColEditMaxLength(c);
            const QString cell = TextMatrix(r, c);
            // A limit of 0 or less means no limit. Lengths count UTF-16 units, so a limit of 3
            // cuts "abcde" to "abc".
            if (limit <= 0 || cell.size() <= limit) continue;
            QString cut = cell.left(limit);
            if (cut.back().isHighSurrogate()) cut.chop(1);  // never half a character
            setTextMatrix(r, c, cut);
        }
}

void FlexGrid::setText(const QString& text) { setCellSetting(flexcpText, text); }

// With fillStyle_ 1 the setting goes to the whole selection, with any other value to the current
// cell alone; with no cursor nothing changes.
void FlexGrid::setCellSetting(int setting, const QVariant& value) {
    if (row_ < 0 || col_ < 0) return;
    if (fillStyle_ == 1) {
        const FlexRange s = selection();
        setCell(setting, s.row1, s.col1, s.row2, s.col2, value);
    } else {
        setCell(setting, row_, col_, value);
    }
}

// Borders always go to the whole block, whatever the fill style.
void FlexGrid::CellBorder(const QColor& color, int left, int top, int right, int bottom, int vertical, int horizontal) {
    const FlexRange s = selection();
    if (s.row1 >= 0)
        CellBorderRange(s.row1, s.col1, s.row2, s.col2, color, left, top, right, bottom, vertical, horizontal);
}
