/*
 * Gives the captions and the single result of the window shared by future value, present value and
 * interest paid. frmType picks the formula in Compute and the caption set in SetCaptionsByType,
 * where any type other than PV and IP gets no set. Chkval checks the three boxes in order for
 * blank or "0". Compute itself returns an empty outcome for a blank box under FV and PV, and does
 * no other check.
 */
#include "calculators/FMFVInv.h"

#include <cmath>

#include "calculators/FinancialFunctions.h"
#include "core/CellNumber.h"
#include "grid/FormatAmount.h"

namespace FMFVInv {

FVInvCaptions DesignedCaptions() {
    return {"Future Value of Investment",
            "How much do you plan to save each month?",
            "Expected interest annual percentage rate (%)",
            "How many months do you expect to save (in months)",
            "Payment at the begining of the month     ",
            "Future Value"};
}

std::optional<FVInvCaptions> SetCaptionsByType(const QString& frmType) {
    if (frmType == "PV")
        return FVInvCaptions{"Present Value (PV)",
                             "Annual percentage rate (%)",
                             "Total number of payments",
                             "Monthly income",
                             "Payment at the begining of the period",
                             "Present Value"};
    if (frmType == "IP")
        return FVInvCaptions{"Interest Paid (IP)",
                             "Loan Amount",
                             "Interest Rate (%)",
                             "Tenure (In Months)",
                             "Payment at the begining of the month",
                             "Total Interest paid"};
    return std::nullopt;
}

std::optional<CalcOutcome> Chkval(const QString texts[3], const QString labels[3]) {
    // Box i pairs with labels[i], and the first failing box gives the message and the focus.
    static const char* const boxes[3] = {"txt1", "txt2", "txt3"};
    for (int i = 0; i < 3; ++i)
        if (texts[i].isEmpty() || texts[i] == "0") return CalcOutcome::check(labels[i] + " can not be blank", boxes[i]);
    return std::nullopt;
}

namespace {
CalcOutcome shown(const FinResult& r, const QString& format) {
    if (!r) return CalcOutcome::check("Error  : " + r.error, QString(), Prompt::Icon::Critical);
    return CalcOutcome::value(FormatAmount(r.value, format));
}
}  // namespace

CalcOutcome Compute(const QString& frmType, const QString& txt1, const QString& txt2, const QString& txt3,
                    bool payEarly) {
    const int type = payEarly ? 1 : 0;
    const double v1 = CellNumber(txt1), v2 = CellNumber(txt2), v3 = CellNumber(txt3);
    if (frmType == "FV") {
        if (txt1.isEmpty() || txt2.isEmpty() || txt3.isEmpty()) return CalcOutcome::none();
        // Under FV, txt1 is the monthly saving, txt2 the yearly percentage, made monthly by
        // dividing by 1200 (12 gives 0.01), and txt3 the months.
        return shown(FinancialFunctions::FV(v2 / 1200, v3, -v1, 0, type), "0");
    }
    if (frmType == "PV") {
        if (txt1.isEmpty() || txt2.isEmpty() || txt3.isEmpty()) return CalcOutcome::none();
        // PV reads the boxes in the order of its captions: rate in txt1, number of payments in
        // txt2, and monthly income in txt3.
        return shown(FinancialFunctions::PV(v1 * 0.01 / 12, v2, -v3, 0, type), "0.00");
    }
    if (frmType == "IP") {
        // Interest of every month of the loan.
        double total = 0;
        // The months are rounded to a whole count for the loop, while IPMT still gets the
        // unrounded count. Example: 12 in txt3 sums the interest of 12 months.
        const long long months = std::llround(v3);
        for (long long i = 1; i <= months; ++i) {
            const FinResult r = FinancialFunctions::IPMT(v2 / 1200, double(i), v3, -v1, 0, type);
            // The first failing month ends the sum and shows its error.
            if (!r) return shown(r, "0.00");
            total += r.value;
        }
        // The sum is wrapped as a result so that it goes through the same formatting as the other
        // types.
        return shown(FinResult::of(total), "0.00");
    }
    return CalcOutcome::none();
}

}  // namespace FMFVInv
