// The mouse on the grid: selecting, dragging a heading's edge to resize, clicks and double clicks.
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "controls/FlexGrid.h"
#include "controls/VbKeys.h"

// ---------------------------------------------------------------- mouse

int FlexGrid::resizeEdgeAt(const QPoint& pos, bool& isColumn) const {
    // Column edges are found only in the fixed heading rows and row edges only in the fixed
    // columns, within 3 pixels of an item's right or bottom edge. Bit 1 of allowUserResizing_
    // allows columns and bit 2 allows rows. Columns are checked first, so a corner gives a column.
    // Hidden items and items scrolled out before the first shown are skipped.
    ensureLayout();
    constexpr int grip = 3;
    if ((allowUserResizing_ & 1) && pos.y() < fixedHeightPx()) {
        for (int c = 0; c < Cols(); ++c) {
            if (colPx(c) == 0) continue;
            const int right = colX(c + 1);
            if (c >= nonScrollCols() && c < leftCol_) continue;
            if (std::abs(pos.x() - right) <= grip) {
                isColumn = true;
                return c;
            }
        }
    }
    if ((allowUserResizing_ & 2) && pos.x() < fixedWidthPx()) {
        for (int r = 0; r < Rows(); ++r) {
            if (rowPx(r) == 0) continue;
            if (r >= nonScrollRows() && r < topRow_) continue;
            if (std::abs(pos.y() - rowY(r + 1)) <= grip) {
                isColumn = false;
                return r;
            }
        }
    }
    return -1;
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
    if (editing_) FinishEditing(false);
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = e->position().toPoint();
    int r = -1, c = -1;
    // Leaves r and c at -1 when the press is outside every cell.
    cellAt(pos, r, c);
    mouseRow_ = r;
    mouseCol_ = c;
    pressedInGrid_ = true;
    const int shift = ShiftOf(e->modifiers());
    if (e->button() == Qt::LeftButton && allowUserResizing_) {
        bool isColumn = false;
        const int edge = resizeEdgeAt(pos, isColumn);
        if (edge >= 0) {
            resizing_ = edge;
            resizingColumn_ = isColumn;
            resizeOrigin_ = isColumn ? pos.x() : pos.y();
            resizeStartSize_ = isColumn ? colPx(edge) : rowPx(edge);
            // The ratio of design width to drawn width, so a drag measured in drawn pixels is
            // turned back into a design width. With a design of 100 drawn at 150, dragging to 180
            // sets the design to 120.
            resizeScale_ = isColumn && colPx(edge) > 0 ? TwipsToPixels(ColWidth(edge)) / double(colPx(edge)) : 1.0;
        }
    }
    const QPoint onControl = pos + viewport()->pos();
    // MouseDown reports twips relative to the control, so the viewport's offset is added.
    emit MouseDown(VbKeys::MouseButton(e->button()), shift, PixelsToTwips(onControl.x()), PixelsToTwips(onControl.y()));
    // No selection starts when a resize began, for other buttons, or outside the cells.
    if (resizing_ >= 0 || e->button() != Qt::LeftButton || r < 0) return;
    if (r >= FixedRows() && c >= FixedCols()) {
        // With Shift held and selection allowed, the selection grows from the current cursor cell;
        // otherwise a single cell is selected.
        if ((shift & 1) && allowSelection_)
            moveSelection(row_, col_, r, c);
        else
            moveSelection(r, c, r, c);
        dragSelecting_ = allowSelection_;
        ShowCell(r, c);
    } else if (allowBigSelection_ && allowSelection_ && r < FixedRows() && c >= FixedCols() && Rows() > FixedRows()) {
        moveSelection(FixedRows(), c, Rows() - 1, c);
    } else if (allowBigSelection_ && allowSelection_ && c < FixedCols() && r >= FixedRows() && Cols() > FixedCols()) {
        moveSelection(r, FixedCols(), r, Cols() - 1);
    }
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    int r = -1, c = -1;
    cellAt(pos, r, c);
    mouseRow_ = r;
    mouseCol_ = c;
    if (resizing_ >= 0) {
        const int delta = (resizingColumn_ ? pos.x() : pos.y()) - resizeOrigin_;
        // The new size is the starting size plus the drag distance, never below 0; row heights are
        // not scaled.
        const int size = std::max(0, resizeStartSize_ + delta);
        if (resizingColumn_)
            setColWidth(resizing_, PixelsToTwips(int(std::lround(size * resizeScale_))));
        else
            setRowHeight(resizing_, PixelsToTwips(size));
        return;
    }
    // With no button held, the cursor shows whether the mouse is on a resizable edge.
    if (allowUserResizing_ && !(e->buttons() & Qt::LeftButton)) {
        bool isColumn = false;
        const int edge = resizeEdgeAt(pos, isColumn);
        viewport()->setCursor(edge < 0 ? Qt::ArrowCursor : (isColumn ? Qt::SplitHCursor : Qt::SplitVCursor));
    }
    // Dragging grows the selection from the cursor cell, and only over body cells.
    if (dragSelecting_ && (e->buttons() & Qt::LeftButton) && r >= FixedRows() && c >= FixedCols()) {
        moveSelection(row_, col_, r, c);
        ShowCell(r, c);
    }
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    const bool wasResizing = resizing_ >= 0;
    resizing_ = -1;
    dragSelecting_ = false;
    const QPoint onControl = pos + viewport()->pos();
    // MouseUp is always emitted, even for a press that started outside the grid.
    emit MouseUp(VbKeys::MouseButton(e->button()), ShiftOf(e->modifiers()), PixelsToTwips(onControl.x()),
                 PixelsToTwips(onControl.y()));
    if (!pressedInGrid_) return;
    pressedInGrid_ = false;
    // A release that ends a resize emits no Click.
    if (wasResizing) return;
    int r = -1, c = -1;
    // The check toggles only when the button is released on the cursor cell, which holds a check
    // and lies in the body of an editable grid.
    if (e->button() == Qt::LeftButton && editable_ != 0 && cellAt(pos, r, c) && r == row_ && c == col_ &&
        r >= FixedRows() && c >= FixedCols() && Cell(flexcpChecked, r, c).toInt() != 0)
        toggleCheck(r, c);
    emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    int r = -1, c = -1;
    cellAt(pos, r, c);
    mouseRow_ = r;
    mouseCol_ = c;
    // DblClick is emitted first; editing starts only when editable_ is 2, on the cursor body cell,
    // and when that cell has no check.
    emit DblClick();
    if (e->button() == Qt::LeftButton && editable_ == 2 && r >= FixedRows() && c >= FixedCols() && r == row_ &&
        c == col_ && Cell(flexcpChecked, r, c).toInt() == 0)
        startEdit(QString(), false);
}
