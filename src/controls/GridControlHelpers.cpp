#include "controls/GridControlHelpers.h"

#include "controls/FlexGrid.h"
#include "core/AppContext.h"
#include "core/InputValidators.h"
#include "core/Prompt.h"
#include "grid/YearGridLayouts.h"

void GridDeleteKey(FlexGrid& grid, int keyCode, bool rowMode, const QString& lockedColumns) {
    if (keyCode != GridKeyDelete) return;
    if (rowMode) {
        if (GridDeleteKey(grid.model(), {grid.Row(), grid.Col()}, keyCode, true, lockedColumns)) grid.setFocus();
        return;
    }
    // An emptied cell is an edit like an empty text typed into it: whatever follows from the cell moves
    // with it, and it counts as typed. A cell that takes no typing stays as it is.
    const int row = grid.Row(), col = grid.Col();
    if (lockedColumns.isEmpty() || ColumnListHas(lockedColumns, col) || col == 1) return;
    grid.EditCellText(row, col, QString());
}

bool FormatGridCell(FlexGrid& grid, AppContext& ctx, const QString& textColumns, const QString& dateColumns,
                    const QString& integerColumns, const QString& percentColumns, const FigureKinds& kinds) {
    return FormatGridCell(grid.model(), {grid.Row(), grid.Col()}, ctx, textColumns, dateColumns, integerColumns,
                          percentColumns, kinds);
}

void BalancePercentColumns(FlexGrid& grid) { BalancePercentColumns(grid.model(), {grid.Row(), grid.Col()}); }

bool NameUnnamedLines(FlexGrid& grid, AppContext& ctx, int firstRow, int lastRow, int firstFigureCol,
                      const QString& title) {
    const int row = grid.Row(), col = grid.Col();
    const QList<int> unnamed =
        UnnamedRowsWithFigures(grid.model(), firstRow, lastRow, YearGridParticularCol, firstFigureCol);
    for (const int r : unnamed) {
        QString name;
        grid.Select(r, YearGridParticularCol);
        grid.ShowCell(r, YearGridParticularCol);
        const QString question = QString(
                                     "Line %1 holds figures (%2) but no particulars.\n\nType its particulars, or "
                                     "leave the box empty to save the line as it is. Cancel goes back to the line.")
                                     .arg(r - grid.FixedRows() + 1)
                                     .arg(FirstFigureOfRow(grid.model(), r, firstFigureCol));
        if (!ctx.prompt->input(question, title, name, YearGridParticularLength)) {
            grid.setFocus();
            return false;
        }
        // Named as typed particulars are: in proper case. The box takes no more than the stored column; a longer
        // answer that still comes is refused by name, as Cancel goes back to the line, and never stored cut.
        const QString named = ProperCase(name.trimmed());
        if (const QString tooLong = CheckTextLength("Particulars", named, YearGridParticularLength);
            !tooLong.isEmpty()) {
            ctx.prompt->message(tooLong, Prompt::Icon::Information);
            grid.setFocus();
            return false;
        }
        grid.setTextMatrix(r, YearGridParticularCol, named);
    }
    if (!unnamed.isEmpty()) grid.Select(row, col);
    return true;
}
