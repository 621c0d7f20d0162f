#include "engine/BalanceSheetMath.h"

#include <cmath>

#include "core/ValueHelpers.h"
#include "engine/EngineSql.h"
#include "grid/HeldAmount.h"

namespace EngineCalc {

void ClearYearValues(CapitalSchedule& schedule) {
    for (YearValues& row : schedule) row.clear();
}

void DropUnusedActualYears(YearValues& values, int unitType) {
    if (unitType < 2) values.Actual2 = 0;
    if (unitType < 1) values.Actual1 = 0;
}

void RollCapitalYears(CapitalSchedule& s, int unitType, bool roundClosing, int heldDecimals) {
    // One pass per year column in use settles those columns; running a pass for every column
    // settles the columns not in use as well, so that rolling again changes nothing.
    for (int pass = 0; pass < YearValues::Count; ++pass) {
        for (int y = 0; y < YearValues::Count; ++y) {
            // Totals of the lines as shown (a typed opening of 500.37 counts as the 500 it shows in "0").
            s[Total][y] = ShownTotal({s[Opening][y], s[Addition][y], s[NetProfit][y]}, {}, heldDecimals);
            const double closing = ShownTotal({s[Total][y]}, {s[Deletion][y]}, heldDecimals);
            s[Closing][y] = HeldAmount(roundClosing ? RoundHalfUp(closing, 2) : closing, heldDecimals);
        }
        // Carry the closing balances into the next year's opening.
        s[Opening][1] = s[Closing][0];
        if (unitType == 2) s[Opening][2] = s[Closing][1];
        if (unitType == 1) s[Opening][2] = s[Closing][0];
        for (int y = 3; y < YearValues::Count; ++y) s[Opening][y] = s[Closing][y - 1];
    }
}

QStringList YearsInUse(int unitType, int projectionYears) {
    QStringList years;
    if (unitType >= 1) years << "nActual1";
    if (unitType == 2) years << "nActual2";
    years << "nEstimated";
    for (int p = 1; p <= projectionYears && p <= 7; ++p) years << QString("nProjected%1").arg(p);
    return years;
}

QString YearColumnList(int unitType, int projectionYears) { return YearsInUse(unitType, projectionYears).join('|'); }

YearValues ClampProjectedBelowZero(const YearValues& totals) {
    YearValues v = totals;
    for (double& p : v.Projected)
        if (p < 0) p = 0;
    return v;
}

double ServerRound2(double value) { return std::rint(value * 100.0) / 100.0; }

double HoldingPeriodAmount(double amount, double days) { return ServerRound2(amount * days / 360.0); }

double ImportedShare(double amount, double percent) { return RoundHalfUp(amount * percent / 100.0, 2); }

double BalancedCash(double cash, double liabilities, double assets) {
    return RoundHalfUp(cash + liabilities - assets, 2);
}

double BalancingCash(double line, double others, double liabilities, double assets, const QString& amountFormat) {
    const double target = HeldAmount(BalancedCash(line, liabilities, assets), amountFormat);
    const double cash = HeldAmount(BalancedCash(target - others, 0, 0), amountFormat);
    const int decimals = AmountDecimals(amountFormat);
    if (decimals < 0) return cash;
    // The sum with the other rows is held as shown (halves away from zero), so a tie may land one unit
    // off: the neighbour that shows the line is the cash.
    const double unit = std::pow(10.0, -decimals);
    for (double step : {0.0, -unit, unit}) {
        const double candidate = HeldAmount(cash + step, decimals);
        if (HeldAmount(candidate + others, decimals) == target) return candidate;
    }
    return cash;
}

TaxAndDividend TaxAndDividendFor(const YearValues& profitBeforeTax, const YearValues& taxPercent,
                                 const YearValues& dividendPercent, const QString& amountFormat) {
    // Each figure is held as the amount format shows it and worked from the shown figure before it.
    const YearValues profit = HeldAmounts(profitBeforeTax, amountFormat);
    TaxAndDividend out;
    for (int i = 0; i < YearValues::Count; ++i) out.tax[i] = RoundHalfUp(profit[i] * taxPercent[i] / 100, 2);
    out.tax = HeldAmounts(out.tax, amountFormat);
    out.afterTax = HeldAmounts(StoredAmounts(profit - out.tax), amountFormat);
    for (int i = 0; i < YearValues::Count; ++i)
        out.dividend[i] = RoundHalfUp(out.afterTax[i] * dividendPercent[i] / 100, 2);
    out.dividend = HeldAmounts(out.dividend, amountFormat);
    return out;
}

}  // namespace EngineCalc
