/*
 * Writes a fixed deposit's schedule into a result grid, one row per interest period from the
 * investment date to the calculation date. It also keeps a setup grid of TDS terms, one row per
 * financial year. Calculate checks the inputs, empties the result grid, then walks period by
 * period. FDR_IntCalc looks up or adds the setup row of each period's financial year. Each
 * period's simple interest on the current principal, less any TDS, compounds into the principal,
 * and a period ending in March closes the financial year. Setup rows added in one run stay for
 * later runs, and terms edited there are read back.
 */
#include "calculators/FMFDR.h"

#include <cmath>

#include "core/CellNumber.h"
#include "core/ValueHelpers.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"

namespace FMFDR {

namespace {
constexpr int kAlignCentre = 4;

QString text(const QDate& d) { return d.toString("dd/MM/yyyy"); }
// A typed "0" counts as blank, but "0.0" does not.
bool blankOrZero(const QString& t) { return t.isEmpty() || t == "0"; }

// The first interest due date on or after the investment date.
QDate firstDueDate(const QDate& investment, int dueMonths) {
    const int y = investment.year();
    QList<QDate> dates;
    // Due dates are the quarter or half-year ends of the financial year, plus next year's 31
    // March. Example: an investment on 15 May with quarterly dues gives 30 June.
    if (dueMonths == 3)
        dates = {QDate(y, 3, 31), QDate(y, 6, 30), QDate(y, 9, 30), QDate(y, 12, 31), QDate(y + 1, 3, 31)};
    else if (dueMonths == 6)
        dates = {QDate(y, 3, 31), QDate(y, 9, 30), QDate(y + 1, 3, 31)};
    else
        dates = {QDate(y, 3, 31), QDate(y + 1, 3, 31)};
    for (const QDate& d : dates)
        if (d >= investment) return d;
    return dates.last();
}

// Period ends at which tax is deducted.
bool isDeductionDate(const QDate& end, int deductedMonths) {
    const int m = end.month();
    // Quarterly deduction falls on every quarter end, half-yearly on March and September, and
    // anything else on March only.
    if (deductedMonths == 3) return m % 3 == 0;
    if (deductedMonths == 6) return m == 3 || m == 9;
    return m == 3;
}

// TDS is rounded to two decimals through its formatted text, so the value deducted equals the
// value shown.
double roundedTds(double value) { return FormatAmount(value, "0.00").toDouble(); }
}  // namespace

QStringList PeriodNames() { return {"Quarterly", "Half-Yearly", "Yearly"}; }

int PeriodMonths(const QString& name) {
    if (name == "Half-Yearly") return 6;
    if (name == "Yearly") return 12;
    // Any other name, "Quarterly" included, gives 3.
    return 3;
}

void SetTdsGrid(FlexGridModel& tdsgrid) {
    tdsgrid.Clear();
    tdsgrid.setFixedRows(1);
    tdsgrid.setRows(1);
    tdsgrid.setCols(4);
    tdsgrid.setFixedCols(2);  // the financial year itself is not the user's to edit
    const char* const headings[4] = {"From", "To", "Calculate TDS When Amount Greater then", "TDS Rate (%)"};
    const int widths[4] = {1500, 1500, 4000, 2000};
    for (int c = 0; c < 4; ++c) {
        tdsgrid.setTextMatrix(0, c, headings[c]);
        tdsgrid.setColWidth(c, widths[c]);
    }
    tdsgrid.setCell(flexcpAlignment, 0, 0, 0, 3, kAlignCentre);
    tdsgrid.setCell(flexcpFontBold, 0, 0, 0, 3, true);
    // Only the threshold and the rate are the user's to type.
    tdsgrid.setCellKinds({[](int, int) { return CellKind::Typed; }});
}

void SetResultGrid(FlexGridModel& grid) {
    grid.Clear();
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setRows(1);
    grid.setCols(6);
    const char* const headings[6] = {"Period", "Principle", "Interest", "TDS", "Amount", "Tot. Int."};
    for (int c = 0; c < 6; ++c) {
        grid.setTextMatrix(0, c, headings[c]);
        grid.setColWidth(c, c == 0 ? 3200 : 1500);
    }
    grid.setCell(flexcpAlignment, 0, 0, 0, 5, kAlignCentre);
}

TdsTerms FDR_IntCalc(const QDate& periodStart, const QString& tdsRateText, FlexGridModel& tdsgrid) {
    const QString from = BeginYear(text(periodStart));
    int found = -1;
    // The loop keeps the last matching row, not the first.
    for (int r = tdsgrid.FixedRows(); r < tdsgrid.Rows(); ++r)
        if (tdsgrid.TextMatrix(r, 0) == from) found = r;
    if (found < 0) {
        found = tdsgrid.Rows();
        tdsgrid.setRows(found + 1);
        tdsgrid.setTextMatrix(found, 0, from);
        tdsgrid.setTextMatrix(found, 1, EndYear(text(periodStart)));
        tdsgrid.setTextMatrix(found, 2, "5000");
        tdsgrid.setTextMatrix(found, 3, tdsRateText.isEmpty() ? QString("5") : tdsRateText);
    }
    // The terms are read back from the grid texts, so an edited threshold or rate applies to every
    // later period of that year.
    return {CellNumber(tdsgrid.TextMatrix(found, 2)), CellNumber(tdsgrid.TextMatrix(found, 3))};
}

CalcOutcome Calculate(const FdrInputs& in, FlexGridModel& tdsgrid, FlexGridModel& resultGrid) {
    if (blankOrZero(in.amount)) return CalcOutcome::check("Amount can not be blank", "txtamount");
    if (blankOrZero(in.rate)) return CalcOutcome::check("Interest Rate can not be blank", "txtirate");
    if (blankOrZero(in.investment)) return CalcOutcome::check("Investment Date can not be blank", "txtdtinv");
    // Unlike the other inputs, the calculation date is tested only for being empty.
    if (in.calculation.isEmpty()) return CalcOutcome::check("Date of calculation can not be blank", "txtdtcalc");
    if (blankOrZero(in.tdsRate)) return CalcOutcome::check("TDS Rate can not be blank", "txttdsrate");
    const QDate investment = DateFromText(in.investment);
    const QDate calculation = DateFromText(in.calculation);
    // An unparsable date gets the same message as a calculation date before the investment.
    if (!investment.isValid() || !calculation.isValid() || calculation < investment)
        return CalcOutcome::check("Date of calculation can not be before then Date of Investment !", "txtdtinv");

    SetResultGrid(resultGrid);
    const QDate firstDue = firstDueDate(investment, in.dueMonths);
    // This check runs after SetResultGrid, so a refusal leaves the result grid emptied. Tax may
    // not be deducted more often than interest falls due.
    if (in.deductedMonths < in.dueMonths)
        return CalcOutcome::check("Specify TDS Deducted according to Interest Due Period", "Combo_Ded");

    const double rate = CellNumber(in.rate);
    QDate start = investment;
    QDate end = firstDue;
    double principal = CellNumber(in.amount);
    double yearInterest = 0;  // interest of the financial year so far
    double untaxed = 0;       // interest since the last deduction
    bool taxing = false;      // tax deducted already this financial year
    // The period that reaches past the calculation date is cut at it and becomes the last.
    for (bool last = false; !last;) {
        if (calculation < end) {
            end = calculation;
            last = true;
        }
        const TdsTerms terms = FDR_IntCalc(start, in.tdsRate, tdsgrid);
        // The divisor is 366 when IsLeapYear holds for the financial year end of the period's end
        // date.
        const double divisor = IsLeapYear(EndYear(text(end))) ? 366 : 365;
        // Both ends of the period are counted. Example: 15 May to 30 June is 47 days, and 47 ×
        // 100000 × 8 / 100 / 365 ≈ 1030.14.
        const double interest = double(start.daysTo(end) + 1) * principal * rate / 100 / divisor;
        // A zero interest, as with a zero principal, ends the schedule without writing a row.
        if (interest == 0) break;
        const int row = resultGrid.Rows();
        resultGrid.setRows(row + 1);
        resultGrid.setTextMatrix(row, 0, text(start) + " To " + text(end));
        resultGrid.setTextMatrix(row, 1, FormatAmount(principal, "0.00"));
        resultGrid.setTextMatrix(row, 2, FormatAmount(interest, "0.00"));
        untaxed += interest;
        yearInterest += interest;
        resultGrid.setTextMatrix(row, 5, FormatAmount(yearInterest, "0.00"));

        double tds = 0;
        const bool deduction = isDeductionDate(end, in.deductedMonths);
        // With quarterly deduction, once taxing has begun, every period is taxed on its own
        // interest.
        if (taxing && in.deductedMonths == 3) {
            tds = roundedTds(terms.rate * interest / 100);
            resultGrid.setTextMatrix(row, 3, FormatAmount(tds, "0.00"));
        } else if (taxing && deduction) {
            // Once tax is deducted in a year, each later deduction date taxes what accrued since the last.
            tds = roundedTds(terms.rate * untaxed / 100);
            untaxed = 0;
            resultGrid.setTextMatrix(row, 3, FormatAmount(tds, "0.00"));
        } else if (!taxing && deduction) {
            // Before the year's first deduction, tax waits until the interest accrued since the
            // last reset reaches the threshold. Below it the row shows 0.00 and the interest stays
            // untaxed.
            if (untaxed >= terms.threshold) {
                tds = roundedTds(terms.rate * untaxed / 100);
                untaxed = 0;
                taxing = true;
            }
            resultGrid.setTextMatrix(row, 3, FormatAmount(tds, "0.00"));
        }
        // The Amount column is the closing balance after this period's interest and tax.
        resultGrid.setTextMatrix(row, 4, FormatAmount(principal + interest - tds, "0.00"));
        if (end.month() == 3) {
            // A financial year ends: its total interest shows in bold.
            untaxed = 0;
            yearInterest = 0;
            taxing = false;
            resultGrid.setCell(flexcpFontBold, row, 5, true);
        }
        // Interest less TDS compounds into the principal of the next period.
        principal += interest - tds;
        start = end.addDays(1);
        end = end.addMonths(in.dueMonths);
        // addMonths keeps the day where it can. So 30 September plus 3 months is 30 December,
        // moved here to 31 December. For half-yearly dues, 30 September plus 6 months is 30 March,
        // moved on the next line to 31 March.
        if (in.dueMonths == 3 && end.month() == 12) end = end.addDays(1);
        if (in.dueMonths == 6 && end.month() == 3) end = end.addDays(1);
    }
    return CalcOutcome::none();
}

}  // namespace FMFDR
