#pragma once
#include <QString>

#include "core/AppContext.h"

namespace EngineCalc {

// Sundry creditors ("CR") or debtors (any other text) of the current project from the holding
// periods of its items, when the project computes them: item by item, purchases (or sales) x days /
// 360, rounded by the server to 2 decimals, then the total row (TradeRows::Total).
void CalcSundryCrDr(AppContext& ctx, const QString& vSNDRY = "CR");

}  // namespace EngineCalc
