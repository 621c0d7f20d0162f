#include "schedules/InterestChart.h"

#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/Database.h"
#include "core/ValueHelpers.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "schedules/InterestChartTable.h"

namespace InterestChart {

QString ChartAmount(double value) {
    QString text = FixedDecimalText(value, 2);
    const bool negative = text.startsWith('-');
    if (negative) text.remove(0, 1);
    const int point = text.indexOf('.');
    if (point == 1) text.prepend('0');
    if (point < 0) text = text.rightJustified(2, '0') + ".00";
    if (text == "00.00") return text;
    return negative ? "-" + text : text;
}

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
        const int g = i + 1;
        grid.setTextMatrix(g, 0, r.date);
        grid.setTextMatrix(g, 1, ChartAmount(r.opening));
        grid.setTextMatrix(g, 2, ChartAmount(r.instalment));
        grid.setTextMatrix(g, 3, ChartAmount(r.closing < 0 ? 0 : r.closing));
        grid.setTextMatrix(g, 4, ChartAmount(r.interest));
        grid.setTextMatrix(g, 6, ChartAmount(r.principal));
        interestTotal += r.interest;
        principalTotal += r.principal;
        if (r.lastOfYear) {
            grid.setTextMatrix(g, 5, FormatAmount(RoundHalfEven(interestTotal, 2), ctx.state.AmountFormat));
            grid.setTextMatrix(g, 7, FormatAmount(RoundHalfEven(principalTotal, 2), ctx.state.AmountFormat));
            interestTotal = principalTotal = 0;
        }
    }
    if (rows.isEmpty()) return;
    // A rest of under 5 rupees on the last row is paid with the last principal.
    const int last = int(rows.size());
    const double rest = CellNumber(grid.TextMatrix(last, 3));
    if (rest * unit < 5) {
        const double principal = CellNumber(grid.TextMatrix(last, 6)) + rest;
        grid.setTextMatrix(last, 6, FormatAmount(RoundHalfEven(principal, 2), ctx.state.AmountFormat));
        grid.setTextMatrix(last, 3, FormatAmount(0, ctx.state.AmountFormat));
    }
}

}  // namespace InterestChart
