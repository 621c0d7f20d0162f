// Sales and purchase amounts computed from quantities and prices.
#include "entry/ComputedAmounts.h"
#include "grid/GridOverwritePlan.h"
#include "grid/StoredFigure.h"
#include "grid/YearGridLayouts.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

using SampleBalanceSheet::PutDirectExp;
using SampleBalanceSheet::PutRow;
using SampleBalanceSheet::Years;

class ComputedAmountsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        SampleBalanceSheet::Project p;
        p.nature = "Trader";
        p.unitType = 2;
        p.projectionYears = 2;
        SampleBalanceSheet::MakeCurrent(*ctx, p);
        ctx->state.BaseYear = 2021;
        ctx->state.QtyDetailsOn = true;
        ctx->state.ParticularsHeading = "PARTICULARS";
    }
    FlexGridModel itemGrid() {
        FlexGridModel g;
        FormatExpenseGrid(g, ctx->state);
        g.setRows(4);
        g.setTextMatrix(2, 1, "5");
        g.setTextMatrix(2, 2, "TUBES");
        g.setTextMatrix(2, 3, "typed");
        g.setTextMatrix(3, 1, "6");
        g.setTextMatrix(3, 7, "42");
        return g;
    }
};

TEST_F(ComputedAmountsTest, SalesFromQuantityAndPrice) {
    PutDirectExp(*ctx, "QSALES", 5, 1, "TUBES", Years({10, 0, 100, 110}));
    PutRow(*ctx, "SLSPRC", 5, 1, "TUBES", Years({10, 10, 12.345, 12.345}));
    PutDirectExp(*ctx, "QSALES", 6, 2, "PIPES", Years({1, 1, 1, 1}));  // no price: stays as typed
    FlexGridModel g = itemGrid();
    EXPECT_TRUE(FillComputedAmounts(*ctx, g, "SLSAMT", false).isEmpty());
    EXPECT_EQ(g.TextMatrix(2, 7), "");
    EXPECT_EQ(FillComputedAmounts(*ctx, g, "SLSAMT", true), QSet<double>{5}) << "PIPES has no price";
    EXPECT_EQ(g.TextMatrix(2, 7), "1234.50");  // 100 x 12.345 at the server's 2 decimals
    EXPECT_EQ(StoredFigure(g, 2, 7), 1234.5);
    EXPECT_TRUE(IsFilledFigure(g, 2, 7)) << "the program's figure, not a typed one";
    EXPECT_TRUE(IsFilledFigure(g, 2, 8)) << "the growth computed with it too";
    EXPECT_EQ(g.TextMatrix(2, 6), "0.00");     // the second actual year is 0
    EXPECT_EQ(g.TextMatrix(2, 9), "1357.95");  // 110 x 12.345 = 1357.95
    EXPECT_EQ(g.TextMatrix(2, 8), "10.00");
    EXPECT_EQ(g.TextMatrix(2, 3), "typed");
    EXPECT_EQ(g.TextMatrix(3, 7), "42");
    // In whole rupees the amount shows as every amount does and keeps the figure computed.
    ctx->state.AmountFormat = "0";
    FlexGridModel whole = itemGrid();
    EXPECT_FALSE(FillComputedAmounts(*ctx, whole, "SLSAMT", true).isEmpty());
    EXPECT_EQ(whole.TextMatrix(2, 9), "1358");
    EXPECT_EQ(StoredFigure(whole, 2, 9), 1357.95);
    ctx->state.QtyDetailsOn = false;
    FlexGridModel off = itemGrid();
    EXPECT_TRUE(FillComputedAmounts(*ctx, off, "SLSAMT", true).isEmpty());
    EXPECT_TRUE(FillComputedAmounts(*ctx, off, "OTRINC", true).isEmpty());
}

// A figure the user typed in a year the computation writes becomes the program's with the computed figure, also
// where both read alike as shown (a typed 1234.50 and the computed 1234.5) or where the typed one is finer than its
// text (12000.004 shown "12000.00"): the cell never keeps the typed origin or the typed figure. The actual years and an
// item the computation has no price for stay as typed. The items computed are told without the grid being touched.
TEST_F(ComputedAmountsTest, ComputedYearsBecomeTheProgramsAndTheRestStaysTyped) {
    PutDirectExp(*ctx, "QSALES", 5, 1, "TUBES", Years({10, 20, 100, 120}));
    PutRow(*ctx, "SLSPRC", 5, 1, "TUBES", Years({1, 1, 12.345, 100.0000333}));
    PutDirectExp(*ctx, "QSALES", 6, 2, "PIPES", Years({1, 1, 1, 1}));
    FlexGridModel g = itemGrid();
    struct Typed {
        int row, col;
        double figure;
        const char* shown;
    };
    const Typed typed[] = {{2, 3, 0, "0.00"},         {2, 5, 20.5, "20.50"},         {2, 6, 5, "5.00"},
                           {2, 7, 1234.5, "1234.50"}, {2, 9, 12000.004, "12000.00"}, {3, 7, 42, "42.00"},
                           {3, 9, 0, "0.00"}};
    for (const Typed& t : typed) SetStoredFigure(g, t.row, t.col, t.figure, t.shown, FigureOrigin::Typed);
    const FlexGridModel before = g;
    EXPECT_EQ(ItemsWithComputedAmounts(*ctx, g, "SLSAMT", true), QSet<double>{5});
    for (const Typed& t : typed) EXPECT_TRUE(SameFigure(before, g, t.row, t.col)) << t.row << "," << t.col;

    ASSERT_EQ(FillComputedAmounts(*ctx, g, "SLSAMT", true), QSet<double>{5});
    for (int col : {6, 7, 8, 9}) EXPECT_EQ(FigureOriginOf(g, 2, col), FigureOrigin::Placed) << col;
    EXPECT_EQ(StoredFigure(g, 2, 7), 1234.5);
    EXPECT_EQ(StoredFigure(g, 2, 9), 12000);  // 120 x 100.0000333 at the server's 2 decimals
    for (const Typed& t : typed) {
        if (t.row == 2 && t.col >= 6) continue;
        EXPECT_EQ(FigureOriginOf(g, t.row, t.col), FigureOrigin::Typed) << t.row << "," << t.col;
        EXPECT_EQ(StoredFigure(g, t.row, t.col), t.figure) << t.row << "," << t.col;
    }
}
