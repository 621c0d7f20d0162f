#pragma once
#include <QString>
#include <QStringList>
#include <array>

#include "core/YearValues.h"

// The arithmetic of the balance-sheet schedules, free of the database: the capital roll, the
// years in use, the clamps and roundings of the derived rows.
namespace EngineCalc {

// The six rows of an owner's funds schedule; element i is the row with nIGDID
// CapitalRows::Opening + i.
enum CapitalRow { Opening = 0, Addition, NetProfit, Total, Deletion, Closing };
using CapitalSchedule = std::array<YearValues, 6>;
inline constexpr const char* CapitalCaptions[6] = {"OPENING BALANCE", "ADDITION", "ADD : NET PROFIT",
                                                   "TOTAL",           "DELETION", "CLOSING BALANCE"};

// Sets every amount of the schedule to 0.
void ClearYearValues(CapitalSchedule& schedule);
// Figures kept in actual years that are not in use count as 0 (UnitType 0: none, 1: the first).
void DropUnusedActualYears(YearValues& values, int unitType);
// Rolls the schedule: total = opening + addition + net profit, closing = total - deletion, each of the
// lines as shown at `heldDecimals` (ShownTotal; -1 keeps every digit) and the closing rounded half up to 2
// decimals when `roundClosing`, as for partners; each year's opening is the
// closing of the year in use before it; the first year in use keeps its opening. The years follow
// each other from nActual2 (after nActual1 or, with UnitType 0, none) and from nEstimated on.
void RollCapitalYears(CapitalSchedule& schedule, int unitType, bool roundClosing, int heldDecimals = -1);

// The year columns in use: nActual1 when UnitType >= 1, nActual2 when it is 2, nEstimated, then
// ProjectionYears projected years.
QStringList YearsInUse(int unitType, int projectionYears);
// The same names joined by "|".
QString YearColumnList(int unitType, int projectionYears);

// A loan total as stored: negative totals of the projected years become 0; the actual and the
// estimated years keep theirs.
YearValues ClampProjectedBelowZero(const YearValues& totals);

// The server's ROUND of a double to 2 decimals (the product is rounded to the nearest integer,
// ties to even), for amounts that are computed in memory where the server rounds them.
double ServerRound2(double value);
// Amount held for `days` days of a 360-day year, rounded as the server rounds.
double HoldingPeriodAmount(double amount, double days);
// Imported share of a stock figure: amount x percent / 100, rounded half up to 2 decimals.
double ImportedShare(double amount, double percent);
// The cash that balances a year: cash + liabilities - assets, rounded half up to 2 decimals.
double BalancedCash(double cash, double liabilities, double assets);
// The cash in hand that balances a year shown in `amountFormat`: the assets' cash line (the cash and bank
// schedule as shown, `line`) moves by the difference of the two totals, and the cash is the figure, held
// as shown, whose sum with the schedule's other rows (`others`, the bank balances as the line counts them)
// shows that line. Both sides then agree as shown whatever paise the bank balances hold.
double BalancingCash(double line, double others, double liabilities, double assets, const QString& amountFormat);

// The provision for tax, the profit after tax and the dividend of each year's profit before tax: the
// one computation behind the stored tax rows, the sensitivity statement and the tax schedule.
struct TaxAndDividend {
    // Each held as the amount format shows it, worked from the shown figure before it.
    YearValues tax;       // profit before tax x tax % / 100
    YearValues afterTax;  // profit before tax - tax
    YearValues dividend;  // profit after tax x dividend % / 100
};
TaxAndDividend TaxAndDividendFor(const YearValues& profitBeforeTax, const YearValues& taxPercent,
                                 const YearValues& dividendPercent, const QString& amountFormat);

}  // namespace EngineCalc
