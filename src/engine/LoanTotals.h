#pragma once
#include "core/AppContext.h"

// The loan balances of the current project carried into the fixed rows that the balance sheet reads.
namespace EngineCalc {

// Term-loan total into TermLiabilitiesRows::TermLoans, then the instalments into
// OtherCurrentLiabilitiesRows::Instalments.
void AddTrmLoan(AppContext& ctx);
// Instalments due within a year into OtherCurrentLiabilitiesRows::Instalments.
void InstallmentsLessYr(AppContext& ctx);
// The applicant bank's memo row (BorrowingsRows::BillsMemo, inserted once) and its cash-credit row
// (BorrowingsRows::CashCredit, the total of the cash-credit balances, negative totals kept).
void UpdateApplicantBankRows(AppContext& ctx);
// AddTrmLoan, InstallmentsLessYr and UpdateApplicantBankRows as the liabilities side runs them, with one
// reading of the balances and of the rows they go into; a row that holds its total already is not written.
void UpdateLoanTotalRows(AppContext& ctx);

}  // namespace EngineCalc
