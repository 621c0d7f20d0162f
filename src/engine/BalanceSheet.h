#pragma once
#include <QString>

#include "core/AppContext.h"

namespace EngineCalc {

// Liabilities side of the balance sheet of the current project into the work table `tableName`
// (rows 1-9), after bringing the loan totals, the applicant bank's cash credit, the computed
// creditors and the capital and reserves up to date.
void GetBalSheetCr(AppContext& ctx, const QString& tableName);
// Assets side (rows 1-9), after bringing the computed debtors and the stock in hand up to date.
void GetBalSheetDr(AppContext& ctx, const QString& tableName);

}  // namespace EngineCalc
