#include "controls/GridControlHelpers.h"

#include "controls/FlexGrid.h"

void BlockLockedColumnKeys(const FlexGrid& grid, int& key, const QString& lockedColumns) {
    BlockLockedColumnKeys(GridCursor{grid.Row(), grid.Col()}, key, lockedColumns);
}

void GridDeleteKey(FlexGrid& grid, int keyCode, bool rowMode, const QString& lockedColumns) {
    const bool changed = GridDeleteKey(grid.model(), {grid.Row(), grid.Col()}, keyCode, rowMode, lockedColumns);
    if (changed && rowMode) grid.setFocus();
}

void GridEnterKeyMove(FlexGrid& grid, int& keyCode, int lastCol, int firstCol, bool addRows) {
    GridCursor cursor{grid.Row(), grid.Col()};
    const GridCursor before = cursor;
    GridEnterKeyMove(grid.model(), cursor, keyCode, lastCol, firstCol, addRows);
    if (!(cursor == before)) grid.Select(cursor.row, cursor.col);
    // Repaints go straight to the screen again after the move.
    grid.setRedraw(true);
}

bool FormatGridCell(FlexGrid& grid, AppContext& ctx, const QString& textColumns, const QString& dateColumns,
                    const QString& integerColumns, const QString& percentColumns, const FigureKinds& kinds) {
    return FormatGridCell(grid.model(), {grid.Row(), grid.Col()}, ctx, textColumns, dateColumns, integerColumns,
                          percentColumns, kinds);
}

void BalancePercentColumns(FlexGrid& grid) { BalancePercentColumns(grid.model(), {grid.Row(), grid.Col()}); }
