#pragma once
#include <QString>

#include "grid/FlexGridModel.h"

class AppContext;

// The estimated and projected sales (quantity sold x sales price) and purchase amounts (production
// quantity of the quantitative statement x purchase price) of each item, written into the amount
// layout's item rows with their growth over the year before. Only for a project that keeps
// quantitative details, for "SLSAMT" and "PURAMT", in Auto mode; otherwise nothing changes.
// The amounts are shown in the amount format and keep the figure computed; every figure written is marked as the
// program's (MarkFilledFigure). Returns true when the grid was touched.
bool FillComputedAmounts(AppContext& ctx, FlexGridModel& grid, const QString& code, bool autoMode);
