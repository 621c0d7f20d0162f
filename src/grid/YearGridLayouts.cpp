/*
 * Lays out FlexGridModel grids as year tables for a project. Each public layout first clears the
 * grid and sets the shared heading rows through commonStart, which stops the layout when no year
 * is in use. It then writes "ACTUAL", "ESTIMATED" and "PROJECTED YEARS" over the YearCaption dates
 * and hides, by zero width, the year columns that UnitType and ProjectionYears leave out. The 13-
 * and 15-column layouts also share the control's width over the columns still shown.
 * FillGridYearRow later writes a record's year amounts into a row of a laid-out grid.
 */
#include "grid/YearGridLayouts.h"

#include <QSqlRecord>

#include "core/ProgramState.h"
#include "core/ValueHelpers.h"

namespace {

const char* const Actual = "ACTUAL";
const char* const Estimated = "ESTIMATED";
const char* const Projected = "PROJECTED YEARS";

void setHeading(FlexGridModel& g, int col, const QString& row0, const QString& row1) {
    g.setTextMatrix(0, col, row0);
    g.setTextMatrix(1, col, row1);
}

void hideCol(FlexGridModel& g, int col) { g.setColWidth(col, 0); }

// The start every layout shares; false when the project uses no year, leaving the grid cleared.
bool commonStart(FlexGridModel& g, const ProgramState& s, int cols) {
    g.Clear(0, 0);
    // Clear runs before this test, so a project with no year in use is left with an empty grid,
    // not with the previous layout.
    if (s.UnitType + s.ProjectionYears == 0) return false;
    g.setCols(cols);
    // Two fixed heading rows and one data row; callers that need more rows set them afterwards.
    g.setRows(3);
    g.setWordWrap(true);
    g.setFixedCols(0);
    g.setFixedRows(2);
    g.setRowHeightMin(300);
    g.setMergeCells(flexMergeFixedOnly);
    g.setMergeRow(-1, false);
    g.setMergeCol(-1, false);
    // Row 0 merges so that equal captions such as "ACTUAL" over neighbouring years join into one
    // heading. Columns 2, 3 and the last merge their two heading rows.
    g.setMergeRow(0, true);
    g.setMergeCol(2, true);
    g.setMergeCol(3, true);
    g.setMergeCol(cols - 1, true);
    g.setColWidth(0, 0);
    g.setColWidth(1, 0);
    g.setTextMatrix(0, 1, "Mode");
    // The particulars heading goes in both heading rows so that the merged column 2 shows it once.
    setHeading(g, 2, s.ParticularsHeading, s.ParticularsHeading);
    return true;
}

// Shares the grid's width out over the shown columns from 2 on, the particulars taking two shares.
void shareWidth(FlexGridModel& g, const ProgramState& s, int widthTwips, int less) {
    if (widthTwips <= 0) return;
    // Example: width 12000 twips, UnitType 2, ProjectionYears 5 and less 9. 12000 / 10 = 1200,
    // minus (9 - 7) gives 1198, so each shown column gets 1198 and the particulars get 2396.
    const double share =
        double(widthTwips) / (s.UnitType + s.ProjectionYears + 3) - (less - s.UnitType - s.ProjectionYears);
    const int t = int(RoundHalfEven(share, 0));
    // Hidden columns keep width 0, because only columns with a non-zero width are resized.
    for (int c = 2; c < g.Cols(); ++c)
        if (g.ColWidth(c) != 0) g.setColWidth(c, t);
    g.setColWidth(2, 2 * t);
}

// The item-wise layouts: `offset` columns of their own after the particulars, then the years with a
// growth percentage before each year after the first.
bool expenseLayout(FlexGridModel& g, const ProgramState& s, int offset) {
    const int cols = 22 + offset;
    if (!commonStart(g, s, cols)) return false;
    g.setCell(flexcpFontBold, 0, 0, 0, cols - 1, true);
    g.setCell(flexcpFontSize, 0, 0, 0, cols - 1, 9.0);
    for (int c = 0; c < cols; ++c) g.setFixedAlignment(c, 4);
    g.setRowHeight(0, 400);
    g.setColWidth(2, 2400);
    for (int c = 3; c < cols; ++c) g.setColWidth(c, 1200);

    // Example with offset 0: base is 3, so the actual years sit in 3 and 5 and the estimated year
    // in 7. Projected year k sits in 7 + 2k with its percentage just before it; the last one is in
    // 21.
    const int base = 3 + offset;
    setHeading(g, base, Actual, YearCaption(s, 0));
    setHeading(g, base + 1, Actual, "%");
    setHeading(g, base + 2, Actual, YearCaption(s, 1));
    setHeading(g, base + 3, Estimated, "%");
    setHeading(g, base + 4, Estimated, YearCaption(s, 2));
    for (int k = 1; k <= 7; ++k) {
        setHeading(g, base + 3 + 2 * k, Projected, "%");
        setHeading(g, base + 4 + 2 * k, Projected, YearCaption(s, 2 + k));
    }
    // UnitType 0 keeps only the estimated year of the first three. UnitType 1 keeps the first
    // actual year and the percentage before the estimated year.
    if (s.UnitType == 0)
        for (int c = base; c <= base + 3; ++c) hideCol(g, c);
    if (s.UnitType == 1) {
        hideCol(g, base + 1);
        hideCol(g, base + 2);
    }
    // Hides everything after the shown projections. With ProjectionYears 2 and offset 0 the cut
    // starts at 12, so the projected years in 9 and 11 stay.
    for (int c = 2 * s.ProjectionYears + 8 + offset; c < cols; ++c) hideCol(g, c);
    return true;
}

}  // namespace

QString YearCaption(const ProgramState& s, int index) {
    const int b = s.BaseYear;
    // Example with BaseYear b and UnitType 2: index 0 gives b, 1 gives b + 1, 2 gives b + 2 and 5
    // gives b + 5. With UnitType 0, index 2 gives b itself. A negative index gives b.
    int year = b;
    if (index == 1)
        year = b + 1;
    else if (index == 2)
        year = b + s.UnitType;
    else if (index >= 3)
        year = b + s.UnitType + (index - 2);
    return "31/03/" + QString::number(year);
}

bool FormatYearGrid(FlexGridModel& g, const ProgramState& s, bool twoSided, int gridWidthTwips) {
    const int cols = 13;
    if (!commonStart(g, s, cols)) return false;
    g.setCell(flexcpFontBold, 0, 0, 0, cols - 1, true);
    g.setCell(flexcpFontSize, 0, 0, 0, cols - 1, 9.0);
    g.setCell(flexcpAlignment, 0, 0, 1, cols - 1, 4);
    g.setRowHeight(0, 300);
    g.setColWidth(2, 2000);
    for (int c = 3; c < cols; ++c) g.setColWidth(c, 1000);

    setHeading(g, 3, Actual, YearCaption(s, 0));
    setHeading(g, 4, Actual, YearCaption(s, 1));
    setHeading(g, 5, Estimated, YearCaption(s, 2));
    for (int k = 1; k <= 7; ++k) setHeading(g, 5 + k, Projected, YearCaption(s, 2 + k));

    if (twoSided) {
        // The balance sheet: liabilities under rows 0 and 1, assets under rows 11 and 12.
        g.setRows(22);
        g.setTextMatrix(1, 2, "LIABILITIES");
        // Rows 0 and 1 are copied after "LIABILITIES" is written, so "ASSETS" must be written
        // after the copy to replace it in row 12.
        for (int c = 1; c < cols; ++c) {
            g.setTextMatrix(11, c, g.TextMatrix(0, c));
            g.setTextMatrix(12, c, g.TextMatrix(1, c));
        }
        g.setTextMatrix(12, 2, "ASSETS");
        g.setCell(flexcpFontBold, 11, 0, 11, cols - 1, true);
        g.setCell(flexcpFontSize, 11, 0, 11, cols - 1, 9.0);
        g.setCell(flexcpAlignment, 11, 0, 12, cols - 1, 4);
        g.setMergeRow(11, true);
        g.setMergeRow(12, true);
        g.setCell(flexcpBackColor, 0, 0, 1, cols - 1, g.BackColorBkg());
        g.setCell(flexcpBackColor, 11, 0, 12, cols - 1, g.BackColorBkg());
        // Rows 11 and 12 are ordinary rows, which fixed-only merging leaves unmerged; free merging
        // covers them. The column merges that commonStart set are switched off again.
        g.setMergeCells(flexMergeFree);
        g.setMergeCol(2, false);
        g.setMergeCol(3, false);
        g.setMergeCol(cols - 1, false);
    }

    if (s.UnitType == 0) {
        hideCol(g, 3);
        hideCol(g, 4);
    }
    if (s.UnitType == 1) hideCol(g, 4);
    // Here columns 3 and 4 are the actual years, 5 the estimated year and 6 to 12 the projected
    // years. With ProjectionYears 3, hiding starts at 9.
    for (int c = s.ProjectionYears + 6; c < cols; ++c) hideCol(g, c);
    shareWidth(g, s, gridWidthTwips, 9);
    return true;
}

void ShareYearGridWidth(FlexGridModel& g, const ProgramState& s, int gridWidthTwips) {
    shareWidth(g, s, gridWidthTwips, 9);
}

bool FormatExpenseGrid(FlexGridModel& g, const ProgramState& s) { return expenseLayout(g, s, 0); }

bool FormatExpenseTypeGrid(FlexGridModel& g, const ProgramState& s) {
    if (!expenseLayout(g, s, 1)) return false;
    // With offset 1 the years start at column 4, leaving column 3 for the expense type, which is
    // picked from the combo list.
    setHeading(g, 3, "Exp Type", "Exp Type");
    g.setColComboList(3, "Fixed|Variable");
    g.setMergeCol(3, true);
    return true;
}

bool FormatIncreaseGrid(FlexGridModel& g, const ProgramState& s) {
    if (!expenseLayout(g, s, 2)) return false;
    // With offset 2 the years start at column 5, leaving columns 3 and 4 for the direction and the
    // percentage.
    setHeading(g, 3, "Increase / Decrease", "Increase / Decrease");
    g.setColComboList(3, "Increase|Decrease");
    setHeading(g, 4, "% Age", "% Age");
    return true;
}

bool FormatIncreaseGridFlag(FlexGridModel& g, const ProgramState& s, bool, int gridWidthTwips) {
    const int cols = 15;
    if (!commonStart(g, s, cols)) return false;
    g.setCell(flexcpFontBold, 0, 0, 0, cols - 1, true);
    g.setCell(flexcpFontSize, 0, 0, 0, cols - 1, 9.0);
    g.setCell(flexcpAlignment, 0, 0, 1, cols - 1, 4);
    g.setRowHeight(0, 300);
    g.setMergeCol(4, true);
    g.setColWidth(2, 2000);
    setHeading(g, 3, "Increase / Decrease", "Increase / Decrease");
    g.setColComboList(3, "Increase|Decrease");
    setHeading(g, 4, "% Age", "% Age");
    // Columns 4 to 14 get 1000 twips. The year captions run from 5 to 14, so hiding starts at
    // ProjectionYears + 8.
    for (int c = 4; c < cols; ++c) g.setColWidth(c, 1000);
    setHeading(g, 5, Actual, YearCaption(s, 0));
    setHeading(g, 6, Actual, YearCaption(s, 1));
    setHeading(g, 7, Estimated, YearCaption(s, 2));
    for (int k = 1; k <= 7; ++k) setHeading(g, 7 + k, Projected, YearCaption(s, 2 + k));
    if (s.UnitType == 0) {
        hideCol(g, 5);
        hideCol(g, 6);
    }
    if (s.UnitType == 1) hideCol(g, 6);
    for (int c = s.ProjectionYears + 8; c < cols; ++c) hideCol(g, c);
    // less is 11 here, against 9 for the 13-column layout.
    shareWidth(g, s, gridWidthTwips, 11);
    return true;
}

void FillGridYearRow(FlexGridModel& g, const QSqlRecord& figures, int gridRow, int firstCol) {
    for (int i = 0; i < YearValues::Count; ++i) {
        // A field missing from the record, or a null one, counts as 0 and is written as "0" rather
        // than through NumberText15.
        const QVariant v = figures.contains(YearColumns[i]) ? figures.value(YearColumns[i]) : QVariant();
        const double amount = v.isNull() ? 0 : v.toDouble();
        g.setTextMatrix(gridRow, firstCol + i, amount == 0 ? QString("0") : NumberText15(amount));
    }
}
