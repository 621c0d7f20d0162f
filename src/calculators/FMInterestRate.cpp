/*
 * Turns the loan texts into a yearly rate. Advance instalments come off the months and, at one
 * instalment each, off the loan. RATE then finds the monthly rate, which is multiplied by 12 and
 * by 100.
 */
#include "calculators/FMInterestRate.h"

#include "calculators/FinancialFunctions.h"
#include "core/CellNumber.h"
#include "grid/FormatAmount.h"

namespace FMInterestRate {

CalcOutcome Calculate(const InterestRateInputs& in) {
    double loan = CellNumber(in.amount);
    double months = CellNumber(in.duration);
    const double emi = CellNumber(in.emi);
    if (!in.advanceEmis.isEmpty()) {
        const double advance = CellNumber(in.advanceEmis);
        // With a loan of 100000, an instalment of 5000, 24 months and 2 advance instalments, 22
        // months remain to repay 90000.
        months -= advance;
        loan -= emi * advance;
    }
    if (loan <= 0) return CalcOutcome::none();
    // Instalments that add up to less than the loan never repay it at any interest.
    const FinResult rate = emi * months < loan ? FinResult::fail("The instalments do not repay the loan.")
                                               : FinancialFunctions::RATE(months, -emi, loan, 0, in.payEarly ? 1 : 0);
    if (!rate) {
        CalcOutcome o = CalcOutcome::check("Interest rate cannot be found for these figures.", QString(),
                                           Prompt::Icon::Information);
        // The message goes out with a result, so the result shown is emptied instead of keeping an
        // old rate.
        o.hasResult = true;
        return o;
    }
    return CalcOutcome::value(FormatAmount(rate.value * 12 * 100, "0.00"));
}

}  // namespace FMInterestRate
