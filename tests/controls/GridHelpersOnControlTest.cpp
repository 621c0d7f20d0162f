#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "WidgetTestSupport.h"
#include "controls/FlexGrid.h"
#include "controls/GridControlHelpers.h"
#include "controls/YearGridControlLayouts.h"
#include "core/AppContext.h"
#include "platform/AppPaths.h"
#include "support/TestServer.h"

// The helpers on a grid control: they start from its current cell and select where they move.
TEST(GridHelpersOnControl, TheMovePassesTheYearsNotInUseAndLayoutsUseTheControlWidth) {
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

    // A year not in use (0 wide) takes no typing: the move passes it by.
    grid.setCellKinds({[](int, int c) { return c >= 2 ? CellKind::Typed : CellKind::Locked; }, true});
    grid.setTextMatrix(2, 2, "Sales");
    GridCursor at{2, 3};
    EXPECT_TRUE(GridEnterKeyMove(grid.model(), at));
    EXPECT_EQ(at, (GridCursor{2, 5}));
    at = {2, 12};
    EXPECT_TRUE(GridEnterKeyMove(grid.model(), at));
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(at, (GridCursor{3, 2}));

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

// Typed into a year cell of a grid control: a figure in one of the accepted forms is stored as its
// number; any other text is refused with a short message and the cell keeps the value it had.
TEST(GridHelpersOnControl, TypedFiguresAreReadWholeOrRefusedKeepingTheCell) {
    QTemporaryDir dir;
    ScriptedPrompt prompt;
    AppContext ctx(AppPaths(dir.path()), &prompt);
    ctx.state.AmountFormat = "0.00";
    FlexGrid grid;
    grid.setRows(3);
    grid.setCols(8);
    grid.setFixedRows(2);
    grid.setEditable(2);
    grid.resize(800, 200);
    widgettest::showActive(grid);
    // Column 6 holds percentages, the others amounts (as an item-wise grid's "%" columns).
    QObject::connect(&grid, &FlexGrid::AfterEdit, [&](int row, int col) {
        grid.Select(row, col);
        FormatGridCell(grid, ctx, "2", "", "", "6");
    });
    const struct {
        const char* typed;
        int col;
        const char* shown;  // what the cell holds afterwards
        bool refused;
    } cases[] = {
        {"1,00,000.50", 5, "100000.50", false}, {"100,000.50", 5, "100000.50", false},
        {"100000.50", 5, "100000.50", false},   {"-12", 5, "-12.00", false},
        {"12.5%", 6, "12.50", false},           {"12.5%", 5, "500.00", true},
        {"12abc", 5, "500.00", true},           {"1e999", 5, "500.00", true},
        {"1,0000", 6, "500.00", true},
    };
    for (const auto& c : cases) {
        prompt.messages.clear();
        grid.setTextMatrix(2, c.col, "500.00");
        grid.Select(2, c.col);
        widgettest::type(&grid, QString(c.typed) + "\r");
        EXPECT_FALSE(grid.isEditing()) << c.typed;
        EXPECT_EQ(grid.TextMatrix(2, c.col), c.shown) << c.typed;
        EXPECT_EQ(prompt.messages.size(), c.refused ? 1 : 0) << c.typed;
    }
    EXPECT_EQ(grid.TextBeforeEdit(2, 5), std::nullopt) << "nothing of an edit is left once it is stored";
}
