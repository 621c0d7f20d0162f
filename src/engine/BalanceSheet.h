#pragma once
#include <QString>
#include <map>

#include "core/AppContext.h"
#include "core/YearValues.h"

// The two sides of the balance sheet as the engine writes them into a work table; the derived
// schedules they read are brought up to date before (clsDBCalculation::clsFuncGetBalSheetCr and
// clsFuncGetBalSheetDr run the steps in order).
namespace EngineCalc {

// The balance sheet's lines as its two sides show them, read from the stored rows without a work table: the
// liabilities' lines 1 to 7 and the assets' lines 2 to 8 (the cash among them) by line number. A statement that
// measures a year's change of a balance-sheet line (the cash flow) takes the line from here.
struct BalanceSheetLines {
    std::map<int, YearValues> liabilities, assets;
};
BalanceSheetLines ReadBalanceSheetLines(AppContext& ctx);

// Liabilities rows 1 to 9 into a new work table `tableName`.
void WriteLiabilities(AppContext& ctx, const QString& tableName);
// Creates the assets work table with row 1, the fixed assets of the depreciation chart.
void StartAssets(AppContext& ctx, const QString& tableName);
// Assets rows 2 to 9 into the work table that StartAssets made.
void WriteCurrentAssets(AppContext& ctx, const QString& tableName);
// Writes the cash line (row 8) and the total (row 9) of an assets work table again from the stored
// figures: what computing the whole side again would give once only the cash has moved.
void RewriteAssetsCashLine(AppContext& ctx, const QString& tableName);

}  // namespace EngineCalc
