/*
 * Compares two grids cell by cell through StoredFigure, never by their shown text, and feeds the
 * candidates to an OverwritePlan. AddFigureChanges walks the shown rows of `before` over the
 * chosen columns. It names each cell by its row caption and year, then hands addFigure both stored
 * figures, the origin and both texts; addFigure decides which of them count.
 */
#include "grid/FigureChanges.h"

#include "grid/StoredFigure.h"

bool SameFigure(const FlexGridModel& a, const FlexGridModel& b, int row, int col) {
    return StoredFigure(a, row, col) == StoredFigure(b, row, col);
}

namespace {

// The year a column is named by: its caption, a growth column's the year on its right.
QString YearOf(const FlexGridModel& g, int c) {
    // The captions come from the last heading row. With two heading rows that is row 1, and a "%"
    // column whose right neighbour reads "Year 3" is named "Year 3 %".
    const int captionRow = g.FixedRows() - 1;
    // A grid with no heading rows names the column by its number as text.
    if (captionRow < 0) return QString::number(c);
    const QString caption = g.TextMatrix(captionRow, c);
    // A "%" in the last column has no right neighbour and keeps "%" as its name.
    if (caption != "%" || c + 1 >= g.Cols()) return caption;
    return g.TextMatrix(captionRow, c + 1) + " %";
}

}  // namespace

void AddFigureChanges(OverwritePlan& plan, const FlexGridModel& before, const FlexGridModel& after,
                      const QList<int>& cols, const std::function<bool(int row, int col)>& compared,
                      const std::function<QString(const FlexGridModel&, int row)>& rowCaption) {
    for (int r = before.FixedRows(); r < before.Rows(); ++r) {
        if (!before.isRowVisible(r)) continue;
        for (int c : cols) {
            // Skipped are columns past the grid's end, columns of width 0 and cells `compared`
            // rejects; a null `compared` admits every cell.
            if (c >= before.Cols() || before.ColWidth(c) == 0 || (compared && !compared(r, c))) continue;
            // `after` may be smaller than `before`; a cell it lacks counts as figure 0 with a null
            // text.
            const bool there = r < after.Rows() && c < after.Cols();
            plan.addFigure(rowCaption ? rowCaption(before, r) : before.TextMatrix(r, 2).trimmed(), YearOf(before, c),
                           StoredFigure(before, r, c), FigureOriginOf(before, r, c),
                           there ? StoredFigure(after, r, c) : 0, before.TextMatrix(r, c),
                           there ? after.TextMatrix(r, c) : QString());
        }
    }
}
