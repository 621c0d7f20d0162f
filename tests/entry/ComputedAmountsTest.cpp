// Sales and purchase amounts computed from quantities and prices.
#include "entry/ComputedAmounts.h"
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
    EXPECT_FALSE(FillComputedAmounts(*ctx, g, "SLSAMT", false));
    EXPECT_EQ(g.TextMatrix(2, 7), "");
    EXPECT_TRUE(FillComputedAmounts(*ctx, g, "SLSAMT", true));
    EXPECT_EQ(g.TextMatrix(2, 7), "1234.50");  // 100 x 12.345 at the server's 2 decimals
    EXPECT_EQ(StoredFigure(g, 2, 7), 1234.5);
    EXPECT_TRUE(IsFilledFigure(g, 2, 7)) << "the program's figure, not a typed one";
    EXPECT_EQ(g.TextMatrix(2, 6), "0.00");     // the second actual year is 0
    EXPECT_EQ(g.TextMatrix(2, 9), "1357.95");  // 110 x 12.345 = 1357.95
    EXPECT_EQ(g.TextMatrix(2, 8), "10.00");
    EXPECT_EQ(g.TextMatrix(2, 3), "typed");
    EXPECT_EQ(g.TextMatrix(3, 7), "42");
    // In whole rupees the amount shows as every amount does and keeps the figure computed.
    ctx->state.AmountFormat = "0";
    FlexGridModel whole = itemGrid();
    EXPECT_TRUE(FillComputedAmounts(*ctx, whole, "SLSAMT", true));
    EXPECT_EQ(whole.TextMatrix(2, 9), "1358");
    EXPECT_EQ(StoredFigure(whole, 2, 9), 1357.95);
    ctx->state.QtyDetailsOn = false;
    FlexGridModel off = itemGrid();
    EXPECT_FALSE(FillComputedAmounts(*ctx, off, "SLSAMT", true));
    EXPECT_FALSE(FillComputedAmounts(*ctx, off, "OTRINC", true));
}
