#pragma once
#include <QString>
#include <initializer_list>

#include "core/AppContext.h"
#include "core/YearValues.h"

// Single rows of the loan, depreciation and settings tables for small hand-worked projects (the
// yearly figures themselves: SampleBalanceSheet::PutRow and PutDirectExp).
namespace SmallProjectRows {

// Amounts of the years nActual1, nActual2, nEstimated, nProjected1 ...; the rest 0.
YearValues Years(std::initializer_list<double> values);
// A loan of the current project with its yearly interest.
void PutLoan(AppContext& ctx, double nIntID, const QString& cType, double nAmount, const YearValues& interest);
// A depreciation-chart row of the current project for one year code.
void PutChart(AppContext& ctx, double nDepID, const QString& yearCode, double depreciation, double addDep,
              double closeCost, double closeAccDep);
// Sets nLoanDir of the current project's settings row.
void SetLoanDir(AppContext& ctx, int nLoanDir);

}  // namespace SmallProjectRows
