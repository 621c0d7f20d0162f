#pragma once
#include <QString>

#include "calculators/CalcOutcome.h"

// One figure of depreciation by the reducing-balance ("DR"), straight-line ("SLM") or
// sum-of-the-years'-digits ("SYD") method, from the texts of the depreciation window's boxes.
struct DepreciationInputs {
    QString cost;     // txtinitialcost
    QString salvage;  // txtsalvagevalue
    QString life;     // txtlife, in months
    QString year;     // txtYDC
};

namespace FMDepreciation {

// The frame caption of a method; empty for any other method.
QString MethodCaption(const QString& frmType);
// Life in whole years: the months over 12, rounded up (13 to 24 months give 2 years).
int LifeInYears(double months);
// The checks of the cost, salvage and life boxes; false with the failed check in `failure`.
bool ValidateInputs(const DepreciationInputs& in, CalcOutcome& failure);
// ValidateInputs, then the year box.
bool ValidateInputsWithYear(const DepreciationInputs& in, CalcOutcome& failure);
// The Calculate button: the result text, or the message of the failed check or of the failure.
CalcOutcome Calculate(const QString& frmType, const DepreciationInputs& in);

}  // namespace FMDepreciation
