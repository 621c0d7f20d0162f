#pragma once
#include <QString>

#include "core/AppContext.h"

namespace EngineCalc {

// Sundry creditors ("CR") or debtors (any other text) of the current project from the holding
// periods of its items, when the project computes them: item by item, purchases (or sales) x days /
// 360, rounded by the server to 2 decimals, then the total row as StoreSundryTotals sums it (the overseas rows
// stay as stored). A stored item row takes the estimated and projected years (held as the amount format shows
// them) and keeps its two actual years whatever they hold; a new one takes all ten, its actual years as the server
// rounds them. An item without a holding period or an amount row is left out: its row, if any, stays as it is.
// Returns whether the project computes them (its nSunCr or nSunDr is 1); otherwise nothing is written.
bool CalcSundryCrDr(AppContext& ctx, const QString& vSNDRY = "CR");

// The rows of the sundry creditors' or debtors' schedule (`code`) derived from the rows the user types or the
// statements compute: the total (TradeRows::Total), the sum of every row below the headings as stored (the one
// derivation of the total, which CalcSundryCrDr stores too), and the overseas amount (TradeRows::Overseas)
// following the total through its stored percentage, as the schedule's window works it out when it shows it.
// The item and percentage rows are never written; a row already holding its figures costs no statement; a
// schedule the project never stored stays unstored.
void StoreSundryTotals(AppContext& ctx, const QString& code);

}  // namespace EngineCalc
