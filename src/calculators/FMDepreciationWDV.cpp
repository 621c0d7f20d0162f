/*
 * Builds a written-down-value depreciation schedule in a grid, one row per financial year.
 * ValidateInputs is meant to pass first, since CalculateSchedule parses the dates again without
 * checking them. The schedule starts at the purchase date and ends each row at the financial year
 * end given by EndYear. Each row charges rate per cent a year of the opening WDV, pro rata by
 * days, so the first, partial year is charged only for the days held. Depreciation is carried
 * unrounded from row to row; only the shown texts are rounded.
 */
#include "calculators/FMDepreciationWDV.h"

#include "core/CellNumber.h"
#include "core/ValueHelpers.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"

namespace FMDepreciationWDV {

namespace {
constexpr int kAlignCentre = 4;

QString text(const QDate& d) { return d.toString("dd/MM/yyyy"); }
}  // namespace

void SetScheduleGrid(FlexGridModel& grid) {
    grid.Clear();
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setRows(1);
    grid.setCols(5);
    const char* const headings[5] = {"Year", "Period", "WDV", "Depreciation", "Cumulative Depreciation"};
    for (int c = 0; c < 5; ++c) grid.setTextMatrix(0, c, headings[c]);
}

bool ValidateInputs(const WdvInputs& in, CalcOutcome& failure) {
    if (in.rate.isEmpty()) {
        failure = CalcOutcome::check("Interest Rate cannot be blank", "txtRate");
        return false;
    }
    if (in.cost.isEmpty()) {
        failure = CalcOutcome::check("Cost of Assests cannot be blank", "txtAmount");
        return false;
    }
    if (in.purchase.isEmpty()) {
        failure = CalcOutcome::check("Date of Purchase/use cannot be blank", "txtDate_Inv");
        return false;
    }
    if (in.calculation.isEmpty()) {
        failure = CalcOutcome::check("Date of calculation cannot be blank", "txtDate_Calc");
        return false;
    }
    const QDate purchase = DateFromText(in.purchase);
    const QDate calculation = DateFromText(in.calculation);
    if (!purchase.isValid() || !calculation.isValid()) {
        // When both dates fail to parse, the purchase text is named, because purchase is tested
        // first.
        const QString bad = purchase.isValid() ? in.calculation : in.purchase;
        failure = CalcOutcome::check("Error  : \"" + bad + "\" is not a date", QString(), Prompt::Icon::Critical);
        return false;
    }
    // Equal dates pass; only a calculation date before the purchase is refused.
    if (purchase.daysTo(calculation) < 0) {
        failure = CalcOutcome::check("Date of calculation cannot be before then Date of purchase !", "txtDate_Inv");
        return false;
    }
    // This bound also limits CalculateSchedule's loop, which writes at most kMaxYears + 1 rows.
    if (calculation > purchase.addYears(kMaxYears)) {
        failure = CalcOutcome::check("Date of calculation cannot be more than 100 years after the date of purchase",
                                     "txtDate_Calc");
        return false;
    }
    return true;
}

void CalculateSchedule(const WdvInputs& in, FlexGridModel& grid) {
    SetScheduleGrid(grid);
    const double rate = CellNumber(in.rate);
    const QDate calculation = DateFromText(in.calculation);
    double wdv = CellNumber(in.cost);
    double cumulative = 0;
    QDate start = DateFromText(in.purchase);
    QDate end = DateFromText(EndYear(text(start)));
    // Example: a purchase on 1 January with the year ending 31 March, not in a leap year, gives 31
    // + 28 + 31 = 90 days.
    qint64 days = start.daysTo(end) + 1;  // both days counted
    for (int year = 1; year <= kMaxYears + 1; ++year) {
        const int row = grid.Rows();
        grid.setRows(row + 1);
        grid.setTextMatrix(row, 0, QString::number(year));
        grid.setTextMatrix(row, 1, text(start) + " To " + text(end));
        grid.setTextMatrix(row, 2, FormatAmount(wdv, "0.00"));
        // The divisor follows the calendar year in which the period ends: 366 when that year is a
        // leap year.
        const double divisor = QDate::isLeapYear(end.year()) ? 366 : 365;
        // Example: WDV 1000 at rate 15 over 90 days of a 365-day year gives 1000 × 90 × 15 × 0.01
        // / 365 ≈ 36.99.
        const double depreciation = wdv * double(days) * rate * 0.01 / divisor;
        grid.setTextMatrix(row, 3, FormatAmount(depreciation, "0.00"));
        const QDate previousEnd = end;
        end = end.addYears(1);
        wdv -= depreciation;
        cumulative += depreciation;
        grid.setTextMatrix(row, 4, FormatAmount(cumulative, "0.00"));
        // Later periods run from the day after one year end to the next. daysTo between the two
        // year ends already counts 365 or 366 days, so no +1 is needed.
        days = previousEnd.daysTo(end);
        // end already holds the next year end here. The loop stops before adding a year whose end
        // falls on or after the calculation date.
        if (end.daysTo(calculation) <= 0) break;
        start = previousEnd.addDays(1);
    }
    // Only the heading row, row 0, is centred.
    grid.setCell(flexcpAlignment, 0, 0, 0, grid.Cols() - 1, kAlignCentre);
}

}  // namespace FMDepreciationWDV
