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

// A trader (proprietor) made current, with two actual years (or `unitType`), the estimated year and one
// projected year; only these four columns hold figures:
//   sales 1000 1200 1500 1800; purchases 600 700 900 1000; salaries 100 each year;
//   opening stock 100 150 200 250, closing stock 150 200 250 300; cash-credit interest 20 each year;
//   capital 1000 at the start; debtors 200 240 300 360; creditors 100 120 150 180; cash 50 60 70 80.
// No tax rate, so the net profit is the profit before tax:
//   operating profit before interest 350 450 550 750, profit before tax 330 430 530 730;
//   capital 1330 1760 2290 3020; stock in hand 150 200 250 300;
//   current assets 400 500 620 740, current liabilities (the creditors) 100 120 150 180.
void SeedSmallTrader(AppContext& ctx, const QString& code, int unitType = 2);

}  // namespace SmallProjectRows
