#pragma once
#include <QString>

#include "calculators/CalcOutcome.h"

// The annual interest rate of a loan from its amount, its monthly instalment and its duration,
// instalments paid in advance taken off both the loan and the duration.
struct InterestRateInputs {
    QString amount;       // txtamount
    QString emi;          // txtemi
    QString duration;     // txtduration, months
    QString advanceEmis;  // txtnoemi
    bool payEarly = false;
};

namespace FMInterestRate {

// The result text (the yearly rate in per cent, "0.00"); no result while the loan left after the
// advance instalments is 0 or below; an emptied result and a message when no rate exists.
CalcOutcome Calculate(const InterestRateInputs& in);

}  // namespace FMInterestRate
