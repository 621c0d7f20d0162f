#pragma once
#include <QString>

#include "core/AppContext.h"

namespace EngineCalc {

// Sundry creditors ("CR") or debtors (any other text) of the current project from the holding
// periods of its items, when the project computes them: item by item, purchases (or sales) x days /
// 360, rounded by the server to 2 decimals, then the total row (StoreSundryTotals).
// Returns whether the project computes them (its nSunCr or nSunDr is 1); otherwise nothing is written.
bool CalcSundryCrDr(AppContext& ctx, const QString& vSNDRY = "CR");

// The total row (TradeRows::Total) of the sundry creditors' or debtors' schedule (`code`): the sum of every row
// below the headings as stored (the computed items are held as the amount format shows them). No other row is written;
// a total already holding its figures costs no statement; a schedule the project never stored stays unstored.
// The one derivation of the total for every road that stores it (the statements, the refresh after a change
// of settings or items).
void StoreSundryTotals(AppContext& ctx, const QString& code);

}  // namespace EngineCalc
