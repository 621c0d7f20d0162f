/*
 * Fills a grid with the instalment of one loan amount for each quarter-point rate between two
 * bounds and each tenure of 1 to kYears years. It also turns a clicked cell back into the amount,
 * rate and months it came from. Calculate checks the amount and the rate order before touching the
 * grid, then rebuilds the heading row through SetGrid and reads the rate count back from the grid.
 * RequestForCell relies on that layout: row 0 holds the rate headings and column 0 the years.
 */
#include "calculators/FMComEMI.h"

#include <cmath>

#include "calculators/FinancialFunctions.h"
#include "core/CellNumber.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"

namespace FMComEMI {

namespace {
constexpr int kAlignCentre = 4;

// Rate columns of a range: four to a percentage point, both ends included.
int rateColumns(double minRate, double maxRate) { return int(std::lround((maxRate - minRate) * 4)) + 1; }
}  // namespace

void SetGrid(FlexGridModel& grid, double minRate, double maxRate) {
    grid.Clear();
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setRows(1);
    // With bounds 8 and 10, (10 - 8) × 4 = 8, plus one gives 9 rate columns, 8.00% to 10.00%; the
    // extra grid column is the Year column.
    const int rates = rateColumns(minRate, maxRate);
    grid.setCols(rates + 1);
    grid.setTextMatrix(0, 0, "Year");
    for (int i = 0; i < rates; ++i) grid.setTextMatrix(0, i + 1, FormatAmount(minRate + 0.25 * i, "0.00") + "%");
    grid.setCell(flexcpAlignment, 0, 0, 0, rates, kAlignCentre);
    grid.setCell(flexcpFontBold, 0, 0, 0, rates, true);
}

CalcOutcome Calculate(const QString& amountText, double minRate, double maxRate, bool payEarly, FlexGridModel& grid) {
    if (amountText.isEmpty()) return CalcOutcome::check("Loan Amount can not be blank", "txtamount");
    if (maxRate < minRate) return CalcOutcome::check("Please Check Interest Rate", "FromCombo");
    SetGrid(grid, minRate, maxRate);
    const double amount = CellNumber(amountText);
    const int type = payEarly ? 1 : 0;
    // The rate count is read back from the grid SetGrid has just laid out, so each row's cells
    // line up with the headings.
    const int rates = grid.Cols() - 1;
    grid.setRows(kYears + 1);
    for (int y = 1; y <= kYears; ++y) {
        grid.setTextMatrix(y, 0, QString::number(y));
        for (int i = 0; i < rates; ++i) {
            const double rate = minRate + 0.25 * i;
            // The monthly rate is the yearly percentage over 100 and over 12, and the tenure is in
            // months. The amount is passed negative. Type 1 makes payments fall at the start of
            // each period.
            const FinResult emi = FinancialFunctions::PMT(0.01 * rate / 12, y * 12, -amount, 0, type);
            grid.setTextMatrix(y, i + 1, emi ? FormatAmount(emi.value, "0.00") : QString());
        }
    }
    grid.setColAlignment(0, kAlignCentre);
    for (int c = 0; c < grid.Cols(); ++c) grid.setFixedAlignment(c, kAlignCentre);
    return CalcOutcome::none();
}

EmiRequest RequestForCell(const FlexGridModel& grid, int row, int col, const QString& amountText) {
    EmiRequest r;
    r.amount = amountText;
    QString heading = grid.TextMatrix(0, col);
    // remove changes only the local copy of the heading, so the grid keeps its "%".
    r.rate = heading.remove('%');
    r.months = QString::number(CellNumber(grid.TextMatrix(row, 0)) * 12);
    return r;
}

}  // namespace FMComEMI
