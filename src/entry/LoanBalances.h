#pragma once
#include <QString>

#include "grid/FlexGridModel.h"

class AppContext;

// The year-end balance rows of one kind of loan ("TL-INTBAL", "INST-INTBAL", "CC-INTBAL"), one grid
// row per loan, with the balances of the actual years (and of the estimated year for cash credit)
// corrected by the user.
namespace LoanBalances {

// "BALANCE OF CASH CREDIT LIMIT", "BALANCE OF INSTALLMENTS (< 1 YEARS)" or "BALANCE OF TERM LOAN".
QString CaptionFor(const QString& code);
// The year columns the user may edit: 3 and 4, and 5 for cash credit.
bool IsEditableColumn(const QString& code, int col);
// Appends one grid row per stored row of the code, in RecID order, after the two heading rows:
// RecID, nIGDID, the loan's name and the ten balances as stored.
void FillBalanceGrid(FlexGridModel& grid, AppContext& ctx, const QString& code);
// Stores the edited balances of term loans ("TL-INTBAL") or instalments ("INST-INTBAL"): the two actual
// years of each grid row. Runs inside the caller's transaction.
void SaveLoanBalances(const FlexGridModel& grid, AppContext& ctx, const QString& code);
// Stores the edited cash credit balances ("CC-INTBAL"), with the estimated year when the grid lays it
// out, and balances the cash in hand against them. Runs inside the caller's transaction.
void SaveCCBalances(const FlexGridModel& grid, AppContext& ctx);
// Stores the edited balances and rebuilds what the balance sheet takes from them (cash balancing for
// cash credit, the term-loan and instalment totals), all in one transaction.
void SaveAndRebuild(const FlexGridModel& grid, AppContext& ctx, const QString& code);

}  // namespace LoanBalances
