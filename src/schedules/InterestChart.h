#pragma once
#include <QString>

class AppContext;
class FlexGridModel;

// The grid of the interest chart window, filled from the interest-chart work table.
namespace InterestChart {

// The unit factor of the entered figures (1, 1000, 100000, 10000000); an unknown unit counts as rupees.
double UnitFactor(int inputFigureUnit);

// One heading row and eight columns ("Date" .. "Annual Principal"), each an eighth of the width.
void SetChartGrid(FlexGridModel& grid, int widthTwips = 0);
// A row per schedule row: the amounts in "#00.00" whatever the amount format, the year's interest and
// principal totals as plain numbers on the last row of each financial year, and a rest below 5 rupees
// left on the last row folded into its principal.
void FillChartGrid(AppContext& ctx, FlexGridModel& grid);

}  // namespace InterestChart
