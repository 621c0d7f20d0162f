#include "controls/YearGridControlLayouts.h"

#include "controls/FlexGrid.h"
#include "core/FigureCodes.h"
#include "core/ProgramState.h"

namespace {

// What the layouts set on the control itself; true when the project uses years.
bool controlLook(FlexGrid& grid, bool laidOut, bool scrollBars) {
    grid.setEditable(2);
    grid.setColEditMaxLength(YearGridParticularCol, YearGridParticularLength);
    if (!laidOut) return false;
    grid.setAutoSizeMode(1);
    if (scrollBars) grid.setScrollBars(3);
    // The year columns share the grid's width in the layout's proportions, again on every resize.
    grid.setFitColumns(true);
    return true;
}

int controlWidth(const FlexGrid& grid) { return PixelsToTwips(grid.width()); }

}  // namespace

bool FormatYearGrid(FlexGrid& g, const ProgramState& s, bool twoSided) {
    const bool balanceSheet = twoSided && s.StatementType == stmt::BalanceSheet;
    return controlLook(g, FormatYearGrid(g.model(), s, balanceSheet, controlWidth(g)), true);
}

bool FormatExpenseGrid(FlexGrid& g, const ProgramState& s) {
    return controlLook(g, FormatExpenseGrid(g.model(), s), false);
}

bool FormatExpenseTypeGrid(FlexGrid& g, const ProgramState& s) {
    return controlLook(g, FormatExpenseTypeGrid(g.model(), s), false);
}

bool FormatIncreaseGrid(FlexGrid& g, const ProgramState& s) {
    return controlLook(g, FormatIncreaseGrid(g.model(), s), false);
}

bool FormatIncreaseGridFlag(FlexGrid& g, const ProgramState& s, bool flag) {
    return controlLook(g, FormatIncreaseGridFlag(g.model(), s, flag, controlWidth(g)), true);
}
