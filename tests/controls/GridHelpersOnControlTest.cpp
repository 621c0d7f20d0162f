#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "controls/FlexGrid.h"
#include "controls/GridHelpers.h"
#include "controls/YearGridLayouts.h"
#include "core/AppContext.h"
#include "support/TestServer.h"

// The helpers on a grid control: they start from its current cell and select where they move.
TEST(GridHelpersOnControl, EnterMovesTheCurrentCellAndLayoutsUseTheControlWidth) {
    ProgramState s;
    s.UnitType = 1;
    s.ProjectionYears = 3;
    s.BaseYear = 2013;
    s.ParticularsHeading = "PARTICULARS";
    FlexGrid grid;
    grid.resize(1000, 300);  // 15000 twips
    ASSERT_TRUE(FormatYearGrid(grid, s, false));
    EXPECT_EQ(grid.Editable(), 2);
    EXPECT_EQ(grid.ScrollBars(), 3);
    EXPECT_EQ(grid.ColWidth(5), 2138);
    EXPECT_EQ(grid.ColWidth(4), 0);

    grid.setTextMatrix(2, 2, "Sales");
    grid.Select(2, 3);
    int key = 13;
    GridEnterKeyMove(grid, key, 12, 2, true);
    EXPECT_EQ(grid.Col(), 5) << "the year not in use (0 wide) takes no typing";
    grid.setColHidden(4, true);
    grid.Select(2, 3);
    GridEnterKeyMove(grid, key, 12, 2, true);
    EXPECT_EQ(grid.Col(), 5);
    grid.Select(2, 12);
    GridEnterKeyMove(grid, key, 12, 2, true);
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);

    QTemporaryDir dir;
    ScriptedPrompt prompt;
    AppContext ctx(AppPaths(dir.path()), &prompt);
    ctx.state.AmountFormat = "0.00";
    grid.Select(2, 5);
    grid.setTextMatrix(2, 5, "1234.5");
    FormatGridCell(grid, ctx, "", "", "", "");
    EXPECT_EQ(grid.TextMatrix(2, 5), "1234.50");
    int del = 46;
    GridDeleteKey(grid, del, true, "");
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(2, 2), "");
}
