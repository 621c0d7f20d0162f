/*
 * Builds the interest chart grid. SetChartGrid lays out the heading row and eight columns.
 * FillChartGrid then puts each work-table row on the grid in schedule order, writes the running
 * year totals only on a row marked as the last of its financial year, and uses the unit factor to
 * judge the final remaining balance in rupees.
 */
#include "schedules/InterestChart.h"

#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/Database.h"
#include "core/ValueHelpers.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "schedules/InterestChartTable.h"

namespace InterestChart {

// Multiplier from the entered unit to rupees: a rest of 0.004 entered in unit 1 is 4 rupees.
double UnitFactor(int inputFigureUnit) {
    switch (inputFigureUnit) {
        case 1:
            return 1000;
        case 2:
            return 100000;
        case 3:
            return 10000000;
        default:
            return 1;
    }
}

void SetChartGrid(FlexGridModel& grid, int widthTwips) {
    grid.Clear();
    grid.setFixedCols(0);
    grid.setCols(8);
    grid.setRows(1);
    grid.setFixedRows(1);
    const char* headings[] = {"Date",     "Opening Balance", "EMI/Installment",  "Closing balance",
                              "Interest", "Annual Interest", "Principal Amount", "Annual Principal"};
    // The integer division drops any remainder, so 1000 twips gives 125 per column; a width of 0
    // or less leaves the widths as they are.
    for (int c = 0; c < 8; ++c) {
        grid.setTextMatrix(0, c, headings[c]);
        if (widthTwips > 0) grid.setColWidth(c, widthTwips / 8);
    }
}

void FillChartGrid(AppContext& ctx, FlexGridModel& grid) {
    const QList<InterestChartTable::Row> rows = InterestChartTable::ReadRows(ctx.db);
    const double unit = UnitFactor(ctx.state.InputFigureUnit);
    double interestTotal = 0, principalTotal = 0;
    grid.setRows(1 + int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const InterestChartTable::Row& r = rows[i];
        // Grid row 0 holds the headings, so schedule row i lands on grid row i + 1.
        const int g = i + 1;
        grid.setTextMatrix(g, 0, r.date);
        grid.setTextMatrix(g, 1, ChartAmountText(r.opening));
        grid.setTextMatrix(g, 2, ChartAmountText(r.instalment));
        grid.setTextMatrix(g, 3, ChartAmountText(r.closing < 0 ? 0 : r.closing));
        grid.setTextMatrix(g, 4, ChartAmountText(r.interest));
        grid.setTextMatrix(g, 6, ChartAmountText(r.principal));
        interestTotal += r.interest;
        principalTotal += r.principal;
        // The year's totals as plain numbers: the paise stay in sight in a whole-number project too.
        if (r.lastOfYear) {
            grid.setTextMatrix(g, 5, ChartTotalText(interestTotal));
            grid.setTextMatrix(g, 7, ChartTotalText(principalTotal));
            interestTotal = principalTotal = 0;
        }
    }
    if (rows.isEmpty()) return;
    // A rest of under 5 rupees on the last row is paid with the last principal.
    const int last = int(rows.size());
    // The rest is read back from the shown text, so it is the clamped, formatted closing. A rest
    // of 0 also passes the test, and then only the principal is rewritten as a plain number.
    const double rest = CellNumber(grid.TextMatrix(last, 3));
    if (rest * unit < 5) {
        const double principal = CellNumber(grid.TextMatrix(last, 6)) + rest;
        grid.setTextMatrix(last, 6, ChartTotalText(principal));
        grid.setTextMatrix(last, 3, "0");
    }
}

}  // namespace InterestChart
