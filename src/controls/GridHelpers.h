#pragma once
#include "grid/GridHelpers.h"

class FlexGrid;

// The same routines on a grid control, from its current cell (Row, Col); a move selects the new cell.
void BlockLockedColumnKeys(const FlexGrid& grid, int& key, const QString& lockedColumns);
// A removed row gives the focus back to the grid.
void GridDeleteKey(FlexGrid& grid, int keyCode, bool rowMode, const QString& lockedColumns);
void GridEnterKeyMove(FlexGrid& grid, int& keyCode, int lastCol, int firstCol, bool addRows);
bool FormatGridCell(FlexGrid& grid, AppContext& ctx, const QString& textColumns, const QString& dateColumns,
                    const QString& integerColumns, const QString& percentColumns);
void BalancePercentColumns(FlexGrid& grid);

// The move after Enter of the per-asset register's grids: GridEnterKeyMove that steps over columns of
// width 0 (not over hidden ones) and gives a row it adds the back colours of the current row's cells.
void GridEnterKeyMoveDep(FlexGridModel& grid, GridCursor& cursor, int& keyCode, int lastCol, int firstCol,
                         bool addRows);
void GridEnterKeyMoveDep(FlexGrid& grid, int& keyCode, int lastCol, int firstCol, bool addRows);
