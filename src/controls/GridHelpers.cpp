/*
 * These adapters run the model-level grid routines on a FlexGrid control, taking its current Row
 * and Col as the cursor. When a routine moves that cursor, the adapter selects the new cell.
 * GridEnterKeyMoveDep is the Enter move used for the per-asset grids. It can add a row that takes
 * the current row's back colours, and it steps over columns of width 0. After each Enter move the
 * adapters switch redraw back on.
 */
#include "controls/GridHelpers.h"

#include "controls/FlexGrid.h"

void BlockLockedColumnKeys(const FlexGrid& grid, int& key, const QString& lockedColumns) {
    BlockLockedColumnKeys(GridCursor{grid.Row(), grid.Col()}, key, lockedColumns);
}

void GridDeleteKey(FlexGrid& grid, int keyCode, bool rowMode, const QString& lockedColumns) {
    const bool changed = GridDeleteKey(grid.model(), {grid.Row(), grid.Col()}, keyCode, rowMode, lockedColumns);
    // Focus returns to the grid only when rows were deleted in row mode and something changed.
    if (changed && rowMode) grid.setFocus();
}

void GridEnterKeyMove(FlexGrid& grid, int& keyCode, int lastCol, int firstCol, bool addRows) {
    GridCursor cursor{grid.Row(), grid.Col()};
    const GridCursor before = cursor;
    GridEnterKeyMove(grid.model(), cursor, keyCode, lastCol, firstCol, addRows);
    // The cell is selected only if the routine moved the cursor from the copy taken before.
    if (!(cursor == before)) grid.Select(cursor.row, cursor.col);
    // Repaints go straight to the screen again after the move.
    grid.setRedraw(true);
}

bool FormatGridCell(FlexGrid& grid, AppContext& ctx, const QString& textColumns, const QString& dateColumns,
                    const QString& integerColumns, const QString& percentColumns) {
    return FormatGridCell(grid.model(), {grid.Row(), grid.Col()}, ctx, textColumns, dateColumns, integerColumns,
                          percentColumns);
}

void BalancePercentColumns(FlexGrid& grid) { BalancePercentColumns(grid.model(), {grid.Row(), grid.Col()}); }

void GridEnterKeyMoveDep(FlexGridModel& grid, GridCursor& cursor, int& keyCode, int lastCol, int firstCol,
                         bool addRows) {
    if (keyCode != GridKeyEnter && keyCode != GridKeyRight && keyCode != GridKeyDown) return;
    const int row = cursor.row;
    const int col = cursor.col;
    bool hasValue = false;
    // A row counts as holding a value if any cell is non-empty and not "0"; a row of only "0"
    // texts adds no row.
    for (int c = 0; c < grid.Cols(); ++c) {
        const QString t = grid.TextMatrix(row, c);
        if (!t.isEmpty() && t != "0") hasValue = true;
    }
    // A row is added only from the grid's last row, and only when that row has a value and addRows
    // is set.
    if (row == grid.Rows() - 1 && hasValue && addRows) {
        grid.setRows(grid.Rows() + 1);
        const int last = grid.Rows() - 1;
        for (int c = 0; c < grid.Cols(); ++c)
            grid.setCell(flexcpBackColor, last, c, grid.Cell(flexcpBackColor, row, c));
    }
    if (col < lastCol) {
        // Right inside the editable columns leaves the cursor alone.
        if (keyCode == GridKeyRight) return;  // the grid's own arrow handling moves
        // The cursor moves to the next column with a width above 0; from column 2, with column 3
        // at width 0 and column 4 at 80, it lands on 4. If no such column exists, the cursor
        // stays.
        for (int c = col + 1; c < grid.Cols(); ++c) {
            if (grid.ColWidth(c) > 0) {
                cursor.col = c;
                break;
            }
        }
    } else if (row != grid.Rows() - 1) {
        cursor.row = row + 1;
        cursor.col = firstCol;
    }
}

void GridEnterKeyMoveDep(FlexGrid& grid, int& keyCode, int lastCol, int firstCol, bool addRows) {
    GridCursor cursor{grid.Row(), grid.Col()};
    const GridCursor before = cursor;
    GridEnterKeyMoveDep(grid.model(), cursor, keyCode, lastCol, firstCol, addRows);
    if (!(cursor == before)) grid.Select(cursor.row, cursor.col);
    grid.setRedraw(true);
}
