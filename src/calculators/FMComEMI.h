#pragma once
#include <QString>

#include "calculators/CalcOutcome.h"

class FlexGridModel;

// The monthly instalment of one loan for every rate of a range in steps of 0.25 points, against
// every tenure from 1 to 100 years.
namespace FMComEMI {

// The years of the table.
constexpr int kYears = 100;

// Lays out the heading row: "Year", then one column per rate from `minRate` to `maxRate`.
void SetGrid(FlexGridModel& grid, double minRate, double maxRate);
// The Calculate button. On a failed check the table stays as it was.
CalcOutcome Calculate(const QString& amountText, double minRate, double maxRate, bool payEarly, FlexGridModel& grid);

// What a double-click on a cell hands to the EMI calculator: the amount as typed, the column's
// heading without "%", and the row's year times 12.
struct EmiRequest {
    QString amount;
    QString rate;
    QString months;
};
EmiRequest RequestForCell(const FlexGridModel& grid, int row, int col, const QString& amountText);

}  // namespace FMComEMI
