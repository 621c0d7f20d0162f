/*
 * Finds the typed figures a computation would overwrite. AddTypedChanges walks a before and an
 * after copy of a year grid cell by cell. It keeps cells that take typing, were not placed by a
 * fill and show a typed figure. Each whose trimmed text differs between the two copies joins the
 * overwrite plan, named by YearColumnCaption.
 */
#include "grid/TypedChanges.h"

#include "core/CellNumber.h"
#include "grid/StoredFigure.h"

bool ShowsTypedFigure(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    int end = 0;
    const double v = CellNumber(t, &end);
    // The text counts when CellNumber stops before its end (so any non-numeric text counts) or
    // reads a nonzero value; "0.00" reads whole as 0 and does not count.
    return end != t.size() || v != 0;
}

QString YearColumnCaption(const FlexGridModel& grid, int col) {
    if (grid.Rows() < 2 || col < 0 || col >= grid.Cols()) return {};
    const QString heading = grid.TextMatrix(1, col);
    if (heading != "%") return heading;
    // A growth column borrows the caption on its right with " %" added; the last column has no
    // right neighbour and keeps the bare "%".
    return col + 1 < grid.Cols() ? grid.TextMatrix(1, col + 1) + " %" : heading;
}

QList<QPair<int, int>> AddTypedChanges(OverwritePlan& plan, const FlexGridModel& before, const FlexGridModel& after,
                                       int fromCol, const TypedChangeOptions& o) {
    QList<QPair<int, int>> added;
    for (int r = 2; r < before.Rows(); ++r) {
        const int ar = o.afterRow ? o.afterRow(r) : r;
        // Rows the after grid dropped (-1) or that map into its heading rows are passed over.
        if (ar < 2 || ar >= after.Rows()) continue;
        for (int c = fromCol; c < before.Cols() && c < after.Cols(); ++c) {
            if (before.ColWidth(c) == 0) continue;  // a year not in use
            const CellKind kind = o.kindOf ? o.kindOf(r, c) : before.CellKindAt(r, c);
            if (kind != CellKind::Typed || IsFilledFigure(before, r, c) || (o.counts && !o.counts(r, c))) continue;
            const QString was = before.TextMatrix(r, c), will = after.TextMatrix(ar, c);
            // The comparison is on trimmed text, so a change of padding alone is no overwrite.
            if (!ShowsTypedFigure(was) || was.trimmed() == will.trimmed()) continue;
            plan.add(before.TextMatrix(r, 2).trimmed(), YearColumnCaption(before, c), was, will);
            added.append({r, c});
        }
    }
    return added;
}
