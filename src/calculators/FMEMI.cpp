/*
 * Computes the equal instalment of a loan and writes its repayment schedule into a grid, one row
 * per period. A mode of payment maps through PeriodUnitOfMode to a caption word and a rate factor.
 * Calculate reads that factor from EmiInputs.rateFactor and uses it to turn the yearly percentage
 * into a rate per period. Calculate empties the grid before its checks, so a failed check leaves
 * only the heading row.
 */
#include "calculators/FMEMI.h"

#include <cmath>

#include "calculators/FinancialFunctions.h"
#include "core/CellNumber.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"

namespace FMEMI {

namespace {
constexpr int kAlignCentre = 4;  // centre, middle
}

QStringList PaymentModes() { return {"Monthly", "Quarterly", "Half Yearly", "Yearly"}; }

QString PeriodUnitOfMode(const QString& mode, double& factor) {
    const QString m = mode.toUpper();
    if (m == "MONTHLY") {
        // The factor times the yearly percentage, over 12, gives the period rate: at 12%, monthly
        // is 12 × 0.01 / 12 = 0.01, and quarterly is 12 × 0.03 / 12 = 0.03.
        factor = 0.01;
        return "Month";
    }
    if (m == "QUARTERLY") {
        factor = 0.03;
        return "Quarter";
    }
    if (m == "HALF YEARLY") {
        factor = 0.06;
        return "Half Year";
    }
    if (m == "YEARLY") {
        factor = 0.12;
        return "Year";
    }
    return QString();
}

QString DurationCaption(const QString& mode) {
    // The factor is not wanted here. An unknown mode gives "Duration(in )".
    double unused = 0;
    return "Duration(in " + PeriodUnitOfMode(mode, unused) + ")";
}

void SetGrid(FlexGridModel& grid) {
    grid.Clear();
    grid.setFixedCols(0);
    grid.setFixedRows(1);
    grid.setRows(1);
    grid.setCols(6);
    const char* const headings[6] = {
        "Month", "E.M.I.", "Principal", "Interest", "Principal Outstanding", "Cummulative Interest"};
    for (int c = 0; c < 6; ++c) {
        grid.setTextMatrix(0, c, headings[c]);
        grid.setColWidth(c, c == 0 ? 1000 : 1500);
    }
    grid.setRowHeight(0, 600);
    grid.setCell(flexcpAlignment, 0, 0, 0, 5, kAlignCentre);
    grid.setCell(flexcpFontBold, 0, 0, 0, 5, true);
}

CalcOutcome Calculate(const EmiInputs& in, FlexGridModel& grid) {
    SetGrid(grid);
    const double amount = CellNumber(in.amount);
    const double ratePerYear = CellNumber(in.rate);
    const double periods = CellNumber(in.duration);
    // The checks test the converted values, so the message about a blank box is also given for a
    // typed 0.
    if (amount == 0) return CalcOutcome::check("Loan Amount cannot be blank", "txtamount", Prompt::Icon::Information);
    if (ratePerYear == 0)
        return CalcOutcome::check("Rate of Interest cannot be blank", "txtintrate", Prompt::Icon::Information);
    if (periods == 0)
        return CalcOutcome::check("Duration in Months cannot be blank", "txtnomonth", Prompt::Icon::Information);

    // A rate below 0 gives a loan without interest.
    const double rate = ratePerYear > 0 ? ratePerYear * in.rateFactor / 12 : 0;
    const int type = in.payEarly ? 1 : 0;
    const FinResult emi = FinancialFunctions::PMT(rate, periods, -amount, 0, type);
    if (!emi) return CalcOutcome::check("Error  : " + emi.error, QString(), Prompt::Icon::Critical);

    // A fractional duration is rounded to a whole number of rows, while PMT, PPMT and IPMT still
    // get the unrounded periods.
    const long long count = std::llround(periods);
    double principalPaid = 0, interestPaid = 0;
    // No rows are added when the rounded count is 0 or less, and the loop then writes nothing.
    if (count > 0) grid.setRows(int(count) + 1);
    for (long long i = 1; i <= count; ++i) {
        const FinResult principal = FinancialFunctions::PPMT(rate, double(i), periods, amount, 0, type);
        const FinResult interest = FinancialFunctions::IPMT(rate, double(i), periods, amount, 0, type);
        // A failure partway through returns with the rows written so far left in the grid.
        if (!principal || !interest)
            return CalcOutcome::check("Error  : " + (principal ? interest.error : principal.error), QString(),
                                      Prompt::Icon::Critical);
        // The signs of PPMT and IPMT are dropped, so the running totals add magnitudes.
        principalPaid += std::fabs(principal.value);
        interestPaid += std::fabs(interest.value);
        const int row = int(i);
        grid.setTextMatrix(row, 0, QString::number(i));
        // Shown amounts are rounded to whole units, while the running totals stay unrounded.
        grid.setTextMatrix(row, 1, FormatAmount(emi.value, "0"));
        grid.setTextMatrix(row, 2, FormatAmount(std::fabs(principal.value), "0"));
        grid.setTextMatrix(row, 3, FormatAmount(std::fabs(interest.value), "0"));
        // The outstanding principal is the amount less the principal paid so far, shown as a
        // magnitude.
        grid.setTextMatrix(row, 4, FormatAmount(std::fabs(amount - principalPaid), "0"));
        grid.setTextMatrix(row, 5, FormatAmount(interestPaid, "0"));
    }
    // Headings and the period column centred.
    grid.setColAlignment(0, kAlignCentre);
    for (int c = 0; c < grid.Cols(); ++c) grid.setFixedAlignment(c, kAlignCentre);
    return CalcOutcome::none();
}

}  // namespace FMEMI
