#pragma once
#include "core/AppContext.h"

namespace EngineCalc {

// Rebuilds the stock-in-hand schedule (STKHND) of the current project from its closing stocks:
// fifteen rows for a manufacturer (with the imported shares of raw material and stores), one row of
// traded goods for every other nature. Fixed rows that the nature's layout lacks are set to 0.
void UpdateStockInHand(AppContext& ctx);

}  // namespace EngineCalc
