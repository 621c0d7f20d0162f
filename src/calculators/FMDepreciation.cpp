/*
 * Turns the texts of the depreciation window into one depreciation figure by the method named in
 * frmType. Calculate converts all inputs first, then runs the checks of the chosen method. SLM
 * needs cost, salvage and life, while DR and SYD also need a year no later than the life in whole
 * years. Any other method yields an empty outcome with no message and no result.
 */
#include "calculators/FMDepreciation.h"

#include <cmath>

#include "calculators/FinancialFunctions.h"
#include "core/CellNumber.h"
#include "grid/FormatAmount.h"

namespace FMDepreciation {

QString MethodCaption(const QString& frmType) {
    if (frmType == "DR") return "Depreciation - Reducing";
    if (frmType == "SLM") return "Depreciation - Straight Line Method (SLM)";
    if (frmType == "SYD") return "Depreciation - Salvage Yearly depreciation (SYD)";
    return QString();
}

// Example: 30 months gives ceil(2.5) = 3 years; exactly 12 months gives 1.
int LifeInYears(double months) { return int(std::ceil(months / 12.0)); }

bool ValidateInputs(const DepreciationInputs& in, CalcOutcome& failure) {
    if (in.cost.isEmpty()) {
        failure = CalcOutcome::check("Initial Cost cannot be blank", "txtinitialcost");
    } else if (in.salvage.isEmpty()) {
        failure = CalcOutcome::check("Salvage Value cannot be blank", "txtsalvagevalue");
    } else if (in.life.isEmpty()) {
        failure = CalcOutcome::check("life Time cannot be blank", "txtlife");
    } else if (CellNumber(in.life) < 12) {
        failure = CalcOutcome::check("Asset life must be a year or more.", "txtlife");
    } else {
        return true;
    }
    return false;
}

bool ValidateInputsWithYear(const DepreciationInputs& in, CalcOutcome& failure) {
    if (!ValidateInputs(in, failure)) return false;
    if (in.year.isEmpty()) {
        failure = CalcOutcome::check("Depreciation Year cannot be blank", "txtYDC");
        return false;
    }
    return true;
}

CalcOutcome Calculate(const QString& frmType, const DepreciationInputs& in) {
    CalcOutcome failure;
    // The texts are converted before the checks, but the values are only used once the checks of
    // the method pass.
    const double cost = CellNumber(in.cost);
    const double salvage = CellNumber(in.salvage);
    const int life = LifeInYears(CellNumber(in.life));
    FinResult r;
    if (frmType == "SLM") {
        if (!ValidateInputs(in, failure)) return failure;
        r = FinancialFunctions::SLN(cost, salvage, life);
    } else if (frmType == "DR" || frmType == "SYD") {
        if (!ValidateInputsWithYear(in, failure)) return failure;
        const double year = CellNumber(in.year);
        // The year is compared with the rounded-up life, so with a 30-month life the years up to 3
        // pass.
        if (year > life)
            return CalcOutcome::check("You must enter at least 1 but not more than " + QString::number(life), "txtYDC");
        // The reducing method, DR, is computed by DDB.
        r = frmType == "SYD" ? FinancialFunctions::SYD(cost, salvage, life, year)
                             : FinancialFunctions::DDB(cost, salvage, life, year);
    } else {
        return CalcOutcome::none();
    }
    // A failure inside the financial function shows its own error text with a critical icon and no
    // control to focus.
    if (!r) return CalcOutcome::check("Error  : " + r.error, QString(), Prompt::Icon::Critical);
    return CalcOutcome::value(FormatAmount(r.value, "0.00"));
}

}  // namespace FMDepreciation
