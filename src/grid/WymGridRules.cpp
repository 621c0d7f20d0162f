/*
 * Tool rules of the grid control, as free functions over a FlexGridModel. Each reads the cells and
 * returns a label, target row, find hit, column list or paste plan; only ApplyColumnSetting writes
 * to the grid. ColumnSettingsList and ApplyColumnSetting share UserHiddenMark in the heading row's
 * cell data. So a column hidden through ApplyColumnSetting is listed unticked, while one hidden or
 * zero-wide without the mark is left out.
 */
#include "grid/WymGridRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CellNumber.h"
#include "core/ValueHelpers.h"

namespace WymGridRules {

QString SummaryLabel(SummaryFunction function) {
    switch (function) {
        case SummaryFunction::Sum:
            return "Sum=";
        case SummaryFunction::Max:
            return "Max=";
        case SummaryFunction::Count:
            return "Count=";
        case SummaryFunction::Min:
            return "Min=";
        case SummaryFunction::Average:
            return "Average=";
        case SummaryFunction::None:
            break;
    }
    // None falls through to the empty label.
    return QString();
}

QString SummaryCaption(SummaryFunction function) {
    switch (function) {
        case SummaryFunction::None:
            return "None";
        case SummaryFunction::Average:
            return "Average";
        case SummaryFunction::Count:
            return "Count";
        case SummaryFunction::Max:
            return "Max";
        case SummaryFunction::Min:
            return "Min";
        case SummaryFunction::Sum:
            return "Sum";
    }
    return QString();
}

Summary SelectionSummary(const FlexGridModel& grid, SummaryFunction function, int row, int col, int endRow) {
    Summary out;
    if (function == SummaryFunction::None || col < 0 || col >= grid.Cols()) return out;
    // Either end may be the upper one: row 5 with endRow 2 runs rows 2 to 5.
    const int r1 = std::clamp(std::min(row, endRow), 0, std::max(0, grid.Rows() - 1));
    const int r2 = std::clamp(std::max(row, endRow), 0, grid.Rows() - 1);
    double sum = 0, mx = -std::numeric_limits<double>::infinity(), mn = std::numeric_limits<double>::infinity();
    int numbers = 0, filled = 0;
    for (int r = r1; r <= r2; ++r) {
        const QString text = grid.TextMatrix(r, col);
        // Count counts every non-blank cell, text included; Sum, Average, Max and Min use numeric
        // cells only.
        if (!text.trimmed().isEmpty()) ++filled;
        // Amounts are shown with digit-group commas; they count at their full value.
        if (!FlexGridModel::IsNumberText(text)) continue;
        // Digit-group commas are stripped before reading, so "1,25,000.50" reads as 125000.5.
        const double v = CellNumber(text.trimmed().remove(QLatin1Char(',')));
        ++numbers;
        sum += v;
        mx = std::max(mx, v);
        mn = std::min(mn, v);
    }
    double value = 0;
    switch (function) {
        case SummaryFunction::Sum:
            value = sum;
            break;
        case SummaryFunction::Count:
            value = filled;
            break;
        case SummaryFunction::Average:
            // With no numeric cell, Average, Max and Min give 0 rather than a division by zero or
            // an infinity.
            value = numbers ? sum / numbers : 0;
            break;
        case SummaryFunction::Max:
            value = numbers ? mx : 0;
            break;
        case SummaryFunction::Min:
            value = numbers ? mn : 0;
            break;
        case SummaryFunction::None:
            break;
    }
    // Cells holding 10.5 and 6.25 under Sum give "Sum=16.75".
    out.text = SummaryLabel(function) + NumberText15(RoundHalfEven(value, 2));
    // Numbers are counted only on a selection that runs down from the current row.
    const int numericCells = endRow >= row ? numbers : 0;
    // Count shows even for a single cell; the other functions need at least two numeric cells in a
    // downward run.
    out.visible = function == SummaryFunction::Count || numericCells >= 2;
    return out;
}

std::optional<int> NavigationTarget(const FlexGridModel& grid, Move move, int currentRow) {
    const int rows = grid.Rows();
    std::optional<int> target;
    switch (move) {
        case Move::Top:
            // Top is the first row after the fixed rows.
            target = grid.FixedRows();
            break;
        case Move::Next:
            // Next from the last row and Previous from row 0 or the first non-fixed row leave the
            // target unset, so nothing moves.
            if (currentRow != rows - 1) target = currentRow + 1;
            break;
        case Move::Previous:
            if (currentRow > 0 && currentRow != grid.FixedRows()) target = currentRow - 1;
            break;
        case Move::Bottom:
            target = rows - 1;
            break;
    }
    // A target outside the grid counts as no move: Bottom on an empty grid gives -1, and Top gives
    // a row past the end when every row is fixed.
    if (target && (*target < 0 || *target >= rows)) return std::nullopt;
    return target;
}

GoToLine GoToLineTarget(const FlexGridModel& grid, const QString& typed) {
    GoToLine out;
    const double n = CellNumber(typed);
    const int rows = grid.Rows();
    // With 10 rows, "12" goes to row 9 and rewrites the box; "7.6" rounds half-even to row 8.
    if (n > rows - 1) {
        out.row = rows - 1;
        out.showReached = true;
    } else if (n < grid.FixedRows()) {
        out.row = grid.FixedRows();
        out.showReached = true;
    } else {
        out.row = int(RoundHalfEven(n, 0));
    }
    // On an empty grid every branch ends at -1 here.
    if (out.row < 0 || out.row >= rows) out.row = -1;
    return out;
}

std::optional<FindHit> FindNext(const FlexGridModel& grid, const QString& text, bool matchCase, bool up, int startRow,
                                int startCol) {
    if (text.isEmpty()) return std::nullopt;
    const int step = up ? -1 : 1;
    const int last = up ? 0 : grid.Rows() - 1;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int firstCol = std::max(0, startCol);
    // Rows outside the grid are passed over, so a startRow beyond the edge still reaches the
    // grid's rows. The search stops at row 0 or the last row without wrapping.
    for (int r = startRow; up ? r >= last : r <= last; r += step) {
        if (r >= 0 && r < grid.Rows()) {
            for (int c = firstCol; c < grid.Cols(); ++c) {
                if (grid.ColHidden(c)) continue;
                const QString cell = grid.TextMatrix(r, c);
                if (!cell.contains(text, cs)) continue;
                // The position uses the same case rule as the match.
                return FindHit{r, c, int(cell.indexOf(text, 0, cs))};
            }
        }
        firstCol = 0;
    }
    return std::nullopt;
}

int HeadingRow(const FlexGridModel& grid) { return grid.FixedRows() > 0 ? grid.FixedRows() - 1 : 0; }

std::vector<ColumnSettingItem> ColumnSettingsList(const FlexGridModel& grid) {
    std::vector<ColumnSettingItem> out;
    const int h = HeadingRow(grid);
    for (int c = 0; c < grid.Cols(); ++c) {
        const QString caption = grid.TextMatrix(h, c);
        // A visible column of width 0 is not listed.
        if (grid.ColWidth(c) != 0 && !grid.ColHidden(c))
            out.push_back({caption, c, true});
        else if (grid.ColHidden(c) && grid.Cell(flexcpData, h, c).toString() == UserHiddenMark)
            out.push_back({caption, c, false});
    }
    return out;
}

void ApplyColumnSetting(FlexGridModel& grid, int col, bool ticked) {
    if (col < 0 || col >= grid.Cols()) return;
    grid.setColHidden(col, !ticked);
    // Ticking clears the mark, so a later hide by the program keeps the column off the list.
    grid.setCell(flexcpData, HeadingRow(grid), col, ticked ? QString() : UserHiddenMark);
}

PastePlan PlanPaste(const FlexGridModel& grid, const QString& clipboard, int row, int col, int rowSel, int colSel,
                    int keptEndRow) {
    PastePlan plan;
    QString t = clipboard;
    // CRLF is turned into a single CR first, so it does not become two breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    // A closing line break (as spreadsheets put after the last row) adds no row.
    if (t.endsWith(QLatin1Char('\r'))) t.chop(1);
    if (t.isEmpty() || grid.Rows() == 0 || grid.Cols() == 0) return plan;
    plan.text = t;
    const QStringList parts = t.split(QLatin1Char('\r'));
    const int blockRows = int(parts.size());
    const int lastRow = grid.Rows() - 1, lastCol = grid.Cols() - 1;
    // A single cell: three lines of two tab fields pasted at (5, 1) give rows 5 to 7 and columns 1
    // to 2, clipped to the grid.
    if (keptEndRow == row) {
        const int fields = int(parts.first().split(QLatin1Char('\t')).size());
        plan.blocks.push_back({row, std::min(row + blockRows - 1, lastRow), std::min(col + fields - 1, lastCol)});
    } else if (keptEndRow - row >= blockRows - 1) {
        int n = keptEndRow - row + 1;
        int r = row;
        // A six-row selection and a two-row block give blocks at row, row+2 and row+4; leftover
        // rows shorter than the block stay untouched.
        while (n >= blockRows && r <= lastRow) {
            plan.blocks.push_back({r, std::min(r + blockRows - 1, lastRow), colSel});
            r += blockRows;
            n -= blockRows;
        }
    } else {
        // Also reached when keptEndRow lies above row.
        plan.blocks.push_back({row, rowSel, colSel});
    }
    return plan;
}

}  // namespace WymGridRules
