#pragma once
// The grid helpers on a grid control (FlexGrid) instead of a model and a cursor.
#include "grid/GridHelpers.h"

class FlexGrid;

// The same routines on a grid control, from its current cell (Row, Col); a move selects the new cell.
// A removed row gives the focus back to the grid. An emptied cell is an edit of the cell
// (FlexGrid::EditCellText): the window's after-edit step runs on it and it counts as typed; a cell that
// takes no typing is not emptied.
void GridDeleteKey(FlexGrid& grid, int keyCode, bool rowMode, const QString& lockedColumns);
bool FormatGridCell(FlexGrid& grid, AppContext& ctx, const QString& textColumns, const QString& dateColumns,
                    const QString& integerColumns, const QString& percentColumns, const FigureKinds& kinds = {});
void BalancePercentColumns(FlexGrid& grid);

// Before a save, for every line from firstRow to lastRow that holds figures but no particulars (column 2):
// the user types its particulars (the question's box takes no more than the stored column), or leaves the box
// empty to store it as it is. Cancel, or a longer answer (refused by name), puts the cursor on the line's
// particulars and returns false: nothing is to be stored, nothing typed is lost.
bool NameUnnamedLines(FlexGrid& grid, AppContext& ctx, int firstRow, int lastRow, int firstFigureCol,
                      const QString& title);
