#pragma once
#include "core/AppContext.h"

// The loan balances of the current project carried into the fixed rows that the balance sheet reads.
namespace EngineCalc {

// Term-loan total into TRMLIA 1003, then the instalments into OCULIA 1004.
void AddTrmLoan(AppContext& ctx);
// Instalments due within a year into OCULIA 1004.
void InstallmentsLessYr(AppContext& ctx);
// The applicant bank's memo row (STB-APPBNK 1001, inserted once) and its cash-credit row
// (STB-APPBNK 1002, the total of the cash-credit balances, negative totals kept).
void UpdateApplicantBankRows(AppContext& ctx);

}  // namespace EngineCalc
