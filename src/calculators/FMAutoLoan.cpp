#include "calculators/FMAutoLoan.h"

#include "calculators/FinancialFunctions.h"
#include "core/CellNumber.h"
#include "core/ValueHelpers.h"
#include "grid/FormatAmount.h"

namespace FMAutoLoan {

namespace {

double valueOf(QString& text) {
    if (text.isEmpty()) text = "0";
    return CellNumber(text);
}

// A text kept in its box, shown in "0.00" when it is a number.
QString reformatted(const QString& text) {
    int end = 0;
    const double v = CellNumber(text, &end);
    if (text.trimmed().isEmpty() || end < text.size()) return text;
    return FormatAmount(v, "0.00");
}

// The yearly rate in per cent of a loan `amount` repaid by `periods` instalments of `emi`; 0.00 when
// the amount is not above 0 or no rate is found.
QString irrText(double amount, double periods, double emi) {
    double rate = 0;
    if (amount > 0) {
        const FinResult r = FinancialFunctions::RATE(periods, -emi, amount, 0);
        if (r) rate = r.value * 12;
    }
    return FormatAmount(100 * rate, "0.00");
}

}  // namespace

void Calculate(AutoLoanInputs& in, AutoLoanOutputs& out) {
    const double cost = valueOf(in.cost);
    const double loan = valueOf(in.loan);
    const double emi = valueOf(in.emi);
    const double tenure = valueOf(in.tenure);
    const double advance = valueOf(in.advanceEmis);
    const double dealer = valueOf(in.dealer);
    const double dma = valueOf(in.dma);
    const double mfr = valueOf(in.mfr);

    out.marginMoney = FormatAmount(cost - loan, "0.00");
    if (cost > 0) {
        out.grossLtv = FormatAmount(loan / cost * 100, "0.00");
        out.netLtv = FormatAmount((loan - advance * emi) / cost * 100, "0.00");
    } else {
        out.grossLtv = reformatted(out.grossLtv);
        out.netLtv = reformatted(out.netLtv);
    }

    const double subventions = in.mfrInIrr == "YES" ? dealer + dma + mfr : dealer + dma;
    out.businessIrr = irrText(loan - (emi * advance + subventions), tenure - advance, emi);
    out.customerIrr = irrText(loan - emi * advance, tenure - advance, emi);

    const double disbursed =
        in.advanceEmisTo == "Dealer" ? loan - (dealer + mfr + advance * emi) : loan - (dealer + mfr);
    out.disbursed = NumberText15(disbursed);
}

}  // namespace FMAutoLoan
