#pragma once
#include <QString>

// The figures of a vehicle loan: margin money, loan-to-value ratios, the financier's business IRR,
// the customer's IRR and the amount disbursed.
struct AutoLoanInputs {
    QString cost;                      // Cost1
    QString loan;                      // Loan_amt
    QString emi;                       // EMI
    QString tenure;                    // Tenor, months
    QString advanceEmis;               // ADV_EMI
    QString dealer;                    // S_dealer
    QString dma;                       // s_dma
    QString mfr;                       // s_mfr
    QString mfrInIrr = "YES";          // Combo1: "YES" or "NO"
    QString advanceEmisTo = "Dealer";  // Combo3: "Dealer" or "Financier"
};

struct AutoLoanOutputs {
    QString marginMoney;  // MMD
    QString grossLtv;     // Gross_LTV
    QString netLtv;       // Net_Ltv
    QString businessIrr;  // b_Irr
    QString customerIrr;  // CIRR
    QString disbursed;    // Dis_Amt
};

namespace FMAutoLoan {

// The Calculate button: empty inputs become "0"; the outputs are written, the two LTV texts kept
// (formatted anew) while the cost is not above 0.
void Calculate(AutoLoanInputs& in, AutoLoanOutputs& out);

}  // namespace FMAutoLoan
