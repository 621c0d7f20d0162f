/*
 * Compares a grid before a computation with the copy the computation left, recording each changed
 * typed figure into an OverwritePlan, and uses that comparison to ask before the fill of a typed
 * figure runs. Rows of the two grids are paired through KeyedRows, whose keys carry an occurrence
 * count so rows of a repeated key pair in order, and columns are named for the question through
 * YearOf. FillFromTypedCell runs the fill on a copy, builds the plan with AddGridChanges, and
 * writes the copy back into the grid only once AgreeToOverwrite agrees.
 */
#include "grid/GridOverwritePlan.h"

#include <QMap>

#include "grid/GridHelpers.h"
#include "grid/StoredFigure.h"

namespace {

// Each row's key, with its place among the rows of the same key.
QMap<QString, int> KeyedRows(const FlexGridModel& g, const GridOverwriteSpec& spec, QList<QString>* keys = nullptr) {
    QMap<QString, int> rows;
    QMap<QString, int> seen;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        const QString base = spec.rowKey ? spec.rowKey(g, r) : QString::number(r);
        // Two rows keyed "Rent" become "Rent#0" and "Rent#1"; with no rowKey each row number is
        // its own key. keys follows row order, so keys[i] belongs to row FixedRows()+i.
        const QString key = base + '#' + QString::number(seen[base]++);
        rows.insert(key, r);
        if (keys) keys->append(key);
    }
    return rows;
}

// The year a column is named by: its caption, a growth column's the year on its right.
QString YearOf(const FlexGridModel& g, int captionRow, int c) {
    // A grid with no fixed rows names a column by its number.
    if (captionRow < 0) return QString::number(c);
    const QString caption = g.TextMatrix(captionRow, c);
    // A "%" column takes its right neighbour's caption plus " %", for example "2025 %"; a "%" in
    // the last column keeps "%".
    if (caption != "%" || c + 1 >= g.Cols()) return caption;
    return g.TextMatrix(captionRow, c + 1) + " %";
}

}  // namespace

QList<QPair<int, int>> AddGridChanges(OverwritePlan& plan, const FlexGridModel& before, const FlexGridModel& after,
                                      const GridOverwriteSpec& spec) {
    QList<QPair<int, int>> changed;
    QList<QString> keys;
    KeyedRows(before, spec, &keys);
    const QMap<QString, int> afterRows = KeyedRows(after, spec);
    const int captionRow = before.FixedRows() - 1;
    for (int i = 0; i < keys.size(); ++i) {
        const int r = before.FixedRows() + i;
        if (!before.isRowVisible(r)) continue;
        // -1 when `after` has no row of this key; the figure is then compared with 0 and an empty
        // text.
        const int a = afterRows.value(keys[i], -1);
        for (int c : spec.cols) {
            // Skipped: columns past `before`'s last, columns of width 0 (with hiddenCols) or not
            // visible (without it), and cells that took no typing before.
            if (c >= before.Cols() || !(spec.hiddenCols ? before.ColWidth(c) != 0 : before.isColVisible(c)) ||
                (spec.typedBefore && !spec.typedBefore(r, c)))
                continue;
            // The figures as they would be stored, never their texts: a typed 0 counts, and two figures that show
            // alike but differ are told apart.
            const bool inAfter = a >= 0 && c < after.Cols();
            // addFigure decides on its own whether a cell is a change; a longer changes list is
            // how this loop learns that this cell was recorded.
            const int count = plan.changes.size();
            plan.addFigure(
                spec.rowCaption ? spec.rowCaption(before, r) : before.TextMatrix(r, spec.captionCol).trimmed(),
                YearOf(before, captionRow, c), StoredFigure(before, r, c), FigureOriginOf(before, r, c),
                inAfter ? StoredFigure(after, a, c) : 0, before.TextMatrix(r, c),
                inAfter ? after.TextMatrix(a, c) : QString());
            if (plan.changes.size() > count) changed.append({r, c});
        }
    }
    return changed;
}

bool SameFigure(const FlexGridModel& a, const FlexGridModel& b, int row, int col) {
    return StoredFigure(a, row, col) == StoredFigure(b, row, col);
}

QList<int> ColumnsFrom(const FlexGridModel& grid, int first) {
    QList<int> cols;
    for (int c = first; c < grid.Cols(); ++c) cols << c;
    return cols;
}

bool FillFromTypedCell(Prompt& prompt, FlexGridModel& grid, const GridCursor& cursor, double maximum, bool rowMode,
                       const QString& schedule, const QString& action,
                       const std::function<bool(int row, int col)>& takesTyping) {
    // Only year columns, 3 on, can be filled, as in FillGridFromCell.
    if (cursor.col < 3) return false;
    // The fill runs on a copy, so the grid stays untouched until the user agrees.
    FlexGridModel after = grid;
    FillGridFromCell(after, maximum, rowMode, cursor.row, cursor.col);
    OverwritePlan plan;
    plan.schedule = schedule;
    plan.action = action;
    GridOverwriteSpec spec;
    spec.cols = ColumnsFrom(grid, cursor.col);
    // The cell just typed is the user's own figure.
    spec.typedBefore = [&](int row, int col) {
        if (row == cursor.row && col == cursor.col) return false;
        return takesTyping ? takesTyping(row, col) : grid.CellKindAt(row, col) == CellKind::Typed;
    };
    AddGridChanges(plan, grid, after, spec);
    if (!AgreeToOverwrite(prompt, plan)) return false;
    // Only cells that differ are written, across the area the fill can reach (right of and below
    // the cursor); each except the typed cell is marked as the fill's through MarkFilledFigure.
    for (int row = cursor.row; row < grid.Rows(); ++row)
        for (int col = cursor.col; col < grid.Cols(); ++col) {
            if (after.TextMatrix(row, col) == grid.TextMatrix(row, col)) continue;
            grid.setTextMatrix(row, col, after.TextMatrix(row, col));
            if (row != cursor.row || col != cursor.col) MarkFilledFigure(grid, row, col, action);
        }
    return true;
}
