#pragma once
#include <QMap>
#include <QSet>
#include <QString>

#include "core/YearValues.h"
#include "grid/FlexGridModel.h"

class AppContext;

// The estimated and projected sales (quantity sold x sales price) and purchase amounts (production
// quantity of the quantitative statement x purchase price) of each item, which the Auto mode of the amount layout
// computes. Only for a project that keeps quantitative details, for "SLSAMT" and "PURAMT", in Auto mode; otherwise
// nothing is computed. An item without a price (or, for sales, without a quantity row) is none of them: its amounts
// stay the user's.

// The ten years computed for each item (nIGDID -> rActual1 .. rProjected7); empty when nothing is computed.
QMap<double, YearValues> ComputeItemAmounts(AppContext& ctx, const QString& code, bool autoMode);

// Writes the computed amounts into the amount layout's item rows with their growth over the year before: the
// estimated and projected years (columns 6 to 21), the actual years as they are. The amounts are shown in the amount
// format and keep the figure computed; every figure written is the program's (Placed). Returns the items whose rows
// it wrote.
QSet<double> FillComputedAmounts(AppContext& ctx, FlexGridModel& grid, const QString& code, bool autoMode);

// The items of the grid whose estimated and projected years the Auto mode computes, the grid left as it is.
QSet<double> ItemsWithComputedAmounts(AppContext& ctx, const FlexGridModel& grid, const QString& code, bool autoMode);

// The first column of the years the computation writes (the estimated year's growth).
constexpr int FirstComputedAmountCol = 6;
