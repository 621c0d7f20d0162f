#pragma once
#include <QDate>
#include <QString>

#include "calculators/CalcOutcome.h"
#include "calculators/FinancialYear.h"

class FlexGridModel;

// Depreciation of one asset by the written-down-value method, financial year by financial year
// (1 April to 31 March) from the date of purchase or first use to the date of calculation, the first
// year pro rata by days.
struct WdvInputs {
    QString rate;         // txtRate, per cent a year
    QString cost;         // txtAmount
    QString purchase;     // txtDate_Inv, dd/MM/yyyy
    QString calculation;  // txtDate_Calc, dd/MM/yyyy
};

namespace FMDepreciationWDV {

// The longest schedule: a calculation date further after the purchase is refused.
constexpr int kMaxYears = 100;

using FinancialYear::BeginYear;
using FinancialYear::EndYear;
using FinancialYear::IsLeapYear;

// The schedule grid with its heading row only.
void SetScheduleGrid(FlexGridModel& grid);
// The checks in order; false with the failed check in `failure`.
bool ValidateInputs(const WdvInputs& in, CalcOutcome& failure);
// One row per financial year: year number, period, opening WDV, depreciation, cumulative
// depreciation (amounts carried unrounded, shown "0.00").
void CalculateSchedule(const WdvInputs& in, FlexGridModel& grid);

}  // namespace FMDepreciationWDV
