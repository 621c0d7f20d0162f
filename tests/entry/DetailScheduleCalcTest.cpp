// The after-edit rules of the detail schedules on the grid, worked by hand.
#include "core/Database.h"
#include "engine/clsDBCalculation.h"
#include "entry/DetailScheduleCalc.h"
#include "entry/DetailScheduleFixture.h"
#include "grid/FormatAmount.h"

namespace {

class DetailScheduleCalcTest : public DetailScheduleFixture {
protected:
    DetailScheduleCalcTest() : DetailScheduleFixture(7) {}
    // Types a value into a cell and runs the after-edit rules.
    // Types a value into a cell and runs the after-edit rules; false when they refuse it.
    bool type(DetailSchedule& s, FlexGridModel& grid, int row, int col, const QString& text, bool autoBox = false) {
        grid.setTextMatrix(row, col, text);
        DetailScheduleCalc calc = s.Calc(grid, autoBox);
        GridCursor cursor{row, col};
        return calc.AfterEdit(cursor);
    }
    // The stores' actual years: opening 100, purchase 50, closing 50 -> consumption 100; actual 2 consumption 110.
    static void actualStores(FlexGridModel& grid) {
        grid.setTextMatrix(3, 3, "100");
        grid.setTextMatrix(4, 3, "50");
        grid.setTextMatrix(5, 3, "50");
        grid.setTextMatrix(4, 4, "110");
        grid.setTextMatrix(5, 4, "50");
    }
};

}  // namespace

TEST_F(DetailScheduleCalcTest, PercentTriplet) {
    FlexGridModel grid;
    auto s = open(grid, "PEROINDIA");
    struct Case {
        QString base, percent, amount;
        int edited;
        QString expectPercent, expectAmount;
        QString refusal;  // the message of a refused entry ("" when taken)
    };
    const QString aboveConsumed = "The purchase out of India cannot be more than the raw material consumed (%1).";
    const Case cases[] = {
        {"321", "0.5", "", 3, "0.50", "1.61", ""},  // 1.605 just below a half in binary still rounds up
        {"500", "", "125", 4, "25.00", "125.00", ""},
        {"500", "100", "", 3, "100.00", "500.00", ""},
        {"500", "", "500", 4, "100.00", "500.00", ""},
        // Refused, never taken as 0 without a word: an import above the consumption, a share above 100.
        {"0", "", "10", 4, "", "", aboveConsumed.arg("0.00")},
        {"500", "120", "", 3, "", "", "The percentage of purchase out of India cannot be more than 100."},
        {"500", "", "600", 4, "", "", aboveConsumed.arg("500.00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.base + " " + c.percent + " " + c.amount).toStdString());
        grid.setTextMatrix(2, 5, c.base);
        grid.setTextMatrix(3, 5, c.percent);
        grid.setTextMatrix(4, 5, c.amount);
        prompt.messages.clear();
        const bool taken = type(*s, grid, c.edited, 5, c.edited == 3 ? c.percent : c.amount);
        EXPECT_EQ(taken, c.refusal.isEmpty());
        EXPECT_EQ(prompt.messages, c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        if (!taken) continue;
        EXPECT_EQ(grid.TextMatrix(3, 5), c.expectPercent);
        EXPECT_EQ(grid.TextMatrix(4, 5), c.expectAmount);
    }
    // With the Auto box a percentage over 100 is capped and carried right.
    grid.setTextMatrix(2, 5, "500");
    grid.setTextMatrix(2, 6, "400");
    type(*s, grid, 3, 5, "120", true);
    EXPECT_EQ(grid.TextMatrix(3, 5), "100");
    EXPECT_EQ(grid.TextMatrix(3, 12), "100");
    EXPECT_EQ(grid.TextMatrix(4, 6), "400.00");
    EXPECT_EQ(grid.TextMatrix(3, 4), "0.00");  // left of the typed year: as the earlier rules left it
}

TEST_F(DetailScheduleCalcTest, ProvisionForTax) {
    FlexGridModel grid;
    auto s = open(grid, "PRVTAX");
    grid.setTextMatrix(2, 3, "2000");
    grid.setTextMatrix(3, 3, "35");
    grid.setTextMatrix(6, 3, "15");
    s->Calc(grid, false).RecalcProvisionForTax();
    EXPECT_EQ(grid.TextMatrix(4, 3), "700");
    EXPECT_EQ(grid.TextMatrix(5, 3), "1300");
    EXPECT_EQ(grid.TextMatrix(7, 3), "195");
    // A typed tax sets the percentage, then the rows follow it.
    type(*s, grid, 4, 3, "500");
    EXPECT_EQ(grid.TextMatrix(3, 3), "25");
    EXPECT_EQ(grid.TextMatrix(4, 3), "500.00");
    EXPECT_EQ(grid.TextMatrix(5, 3), "1500.00");
    EXPECT_EQ(grid.TextMatrix(7, 3), "225.00");
    // The silent save at load stores the rows.
    grid.setTextMatrix(2, 4, "1000");
    grid.setTextMatrix(3, 4, "30");
    s->AfterLoad(grid, false);
    EXPECT_EQ(grid.TextMatrix(4, 4), "300.00");
    EXPECT_EQ(grid.TextMatrix(5, 4), "700.00");
}

// The tax schedule shows the tax rows the profit and loss account posts, in every year: one computation,
// one rounding, each figure held as the project's amount format shows it. A profit before tax of 56.7465
// at 25 % with a dividend of 10 %: in "0.00" the profit is held as 56.75, its tax 14.1875 as 14.19, 42.56
// after tax and a dividend of 4.256 as 4.26; in "0" the profit is 57, its tax 14.25 is 14, 43 after tax
// and 4.3 of dividend 4. A percentage typed again in the schedule gives the same figures.
TEST_F(DetailScheduleCalcTest, TaxScheduleShowsTheProfitAndLossAccountsTax) {
    using namespace SampleBalanceSheet;
    struct Case {
        const char* format;
        double profit, tax, afterTax, dividend;
        double taxAt30, afterTaxAt30;
    };
    const Case cases[] = {{"0.00", 56.75, 14.19, 42.56, 4.26, 17.03, 39.72}, {"0", 57, 14, 43, 4, 17, 40}};
    ctx->state.BusinessNature = "Trader";
    PutRow(*ctx, "NOPINC", 0, 1, "INTEREST RECEIVED", Flat(56.7465));
    PutRow(*ctx, "PRVTAX", 1002, 2, "% OF PROVISION FOR TAX", Flat(25));
    PutRow(*ctx, "PRVTAX", 1005, 5, "% EQUITY DIVIDEND PAID", Flat(10));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("amounts shown in ") + c.format);
        ctx->state.AmountFormat = c.format;
        clsDBCalculation(*ctx).clsFuncGetPnLTrad("DBCMATmpTable");
        const YearValues profit = ReadStatementRow(*ctx, "DBCMATmpTable", 14);
        const YearValues appropriation = ReadStatementRow(*ctx, "DBCMATmpTable", 15);
        const YearValues retained = ReadStatementRow(*ctx, "DBCMATmpTable", 16);
        ASSERT_DOUBLE_EQ(profit.Estimated, c.profit);
        ASSERT_DOUBLE_EQ(appropriation.Estimated, c.tax + c.dividend);

        FlexGridModel grid;
        auto s = open(grid, "PRVTAX");
        s->AfterLoad(grid, false);
        for (int col = 3; col <= 12; ++col) {
            const int y = col - 3;
            EXPECT_EQ(grid.TextMatrix(2, col), FormatAmount(c.profit, c.format)) << YearColumns[y];
            EXPECT_EQ(grid.TextMatrix(4, col), FormatAmount(c.tax, c.format)) << YearColumns[y];
            EXPECT_EQ(grid.TextMatrix(5, col), FormatAmount(c.afterTax, c.format)) << YearColumns[y];
            EXPECT_EQ(grid.TextMatrix(7, col), FormatAmount(c.dividend, c.format)) << YearColumns[y];
            EXPECT_NEAR(retained[y], c.profit - c.tax - c.dividend, 1e-9) << YearColumns[y];
        }
        // The save at load keeps what the account posted.
        EXPECT_DOUBLE_EQ(RowValues(*ctx, "PRVTAX", 1001).Projected[2], c.profit);
        EXPECT_DOUBLE_EQ(RowValues(*ctx, "PRVTAX", 1003).Projected[2], c.tax);
        EXPECT_DOUBLE_EQ(RowValues(*ctx, "PRVTAX", 1004).Projected[2], c.afterTax);
        EXPECT_DOUBLE_EQ(RowValues(*ctx, "PRVTAX", 1006).Projected[2], c.dividend);
        // A percentage typed again works from the same stored profit.
        type(*s, grid, 3, 6, "25");
        EXPECT_EQ(grid.TextMatrix(4, 6), FormatAmount(c.tax, c.format));
        EXPECT_EQ(grid.TextMatrix(5, 6), FormatAmount(c.afterTax, c.format));
        // A new percentage gives the tax the next computation of the account posts.
        type(*s, grid, 3, 7, "30");
        EXPECT_EQ(grid.TextMatrix(4, 7), FormatAmount(c.taxAt30, c.format));
        EXPECT_EQ(grid.TextMatrix(5, 7), FormatAmount(c.afterTaxAt30, c.format));
        // Put the percentage back for the next format, should the schedule have stored the typed one.
        ctx->db.exec("DELETE FROM DBCMAProjectionDtl WHERE cType='PRVTAX' AND nIGDID=1002");
        PutRow(*ctx, "PRVTAX", 1002, 2, "% OF PROVISION FOR TAX", Flat(25));
    }
}

TEST_F(DetailScheduleCalcTest, StockInHandImports) {
    ctx->state.BusinessNature = "Manufacturer";
    FlexGridModel grid;
    auto s = open(grid, "STKHND");
    grid.setTextMatrix(2, 5, "400");
    grid.setTextMatrix(10, 5, "200");
    type(*s, grid, 3, 5, "25");
    EXPECT_EQ(grid.TextMatrix(4, 5), "100.00");
    type(*s, grid, 12, 5, "33");  // stores: percentage even-rounded, plain
    EXPECT_EQ(grid.TextMatrix(11, 5), "16.5");
    type(*s, grid, 4, 5, "50");
    EXPECT_EQ(grid.TextMatrix(3, 5), "12.50");
    type(*s, grid, 15, 6, "150", true);  // capped at 100, carried right
    EXPECT_EQ(grid.TextMatrix(15, 6), "100");
    EXPECT_EQ(grid.TextMatrix(15, 12), "100");
}

TEST_F(DetailScheduleCalcTest, CapacityFillsTheBlockBelowAndRight) {
    SampleBalanceSheet::PutItem(*ctx, 1, "IGDFIN", "A");
    SampleBalanceSheet::PutItem(*ctx, 2, "IGDFIN", "B");
    SampleBalanceSheet::PutItem(*ctx, 3, "IGDFIN", "C");
    FlexGridModel grid;
    auto s = open(grid, "INSCAP");
    type(*s, grid, 3, 5, "1200", true);
    EXPECT_EQ(grid.TextMatrix(3, 5), "1200");
    EXPECT_EQ(grid.TextMatrix(4, 12), "1200");
    EXPECT_EQ(grid.TextMatrix(2, 5), "");
    EXPECT_EQ(grid.TextMatrix(3, 4), "");
}

// A box's fill of the figure typed across the later years (the capacity's also down the items), and the non-current
// assets' fill that no box switches: with a figure typed in its way the fill asks, No leaving every other cell and Yes
// filling; over blank cells or cells a fill placed it asks nothing.
TEST_F(DetailScheduleCalcTest, FillsAskBeforeTheyWriteOverTypedFigures) {
    ctx->state.BusinessNature = "Manufacturer";
    SampleBalanceSheet::PutItem(*ctx, 1, "IGDFIN", "A");
    SampleBalanceSheet::PutItem(*ctx, 2, "IGDFIN", "B");
    struct Case {
        const char* code;
        bool autoBox;
        int row;  // the row typed into at column 5; the figure typed before sits in `otherRow`, column 8
        int otherRow;
        const char* typed;  // typed at (row, 5); a fill places what the cell then shows
    };
    const Case cases[] = {
        {"INSCAP", true, 2, 3, "1200"},  // down the items too
        {"SLSPRC", true, 2, 2, "55"},   {"PURPRC", true, 2, 2, "40"},    {"PRVTAX", true, 3, 3, "30"},
        {"STKHND", true, 3, 3, "25"},   {"PEROINDIA", true, 3, 3, "80"}, {"NCUAST", false, 2, 2, "70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        for (const auto answer : {Prompt::Answer::No, Prompt::Answer::Yes}) {
            FlexGridModel grid;
            auto s = open(grid, c.code);
            type(*s, grid, c.otherRow, 8, "9", false);
            const QString before = grid.TextMatrix(c.otherRow, 8);
            const QString untouched = grid.TextMatrix(c.row, 12);
            prompt.messages.clear();
            prompt.answers = {answer};
            type(*s, grid, c.row, 5, c.typed, c.autoBox);
            ASSERT_EQ(prompt.messages.size(), 1);
            EXPECT_TRUE(prompt.messages.first().contains(" will replace figures typed in "))
                << prompt.messages.first().toStdString();
            const bool yes = answer == Prompt::Answer::Yes;
            const QString filled = grid.TextMatrix(c.row, 5);  // the cell typed stays either way
            EXPECT_DOUBLE_EQ(filled.toDouble(), QString(c.typed).toDouble());
            EXPECT_EQ(grid.TextMatrix(c.otherRow, 8), yes ? filled : before);
            EXPECT_EQ(grid.TextMatrix(c.row, 12), yes ? filled : untouched);
        }
        // Nothing typed in the way: no question; the next figure typed over the fill's own asks nothing either.
        FlexGridModel grid;
        auto s = open(grid, c.code);
        prompt.messages.clear();
        type(*s, grid, c.row, 5, c.typed, c.autoBox);
        type(*s, grid, c.row, 7, c.typed, c.autoBox);
        EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join("\n").toStdString();
        EXPECT_EQ(grid.TextMatrix(c.otherRow, 8), grid.TextMatrix(c.row, 5));
    }
}

TEST_F(DetailScheduleCalcTest, CapitalRollsByActualYears) {
    struct Case {
        int unitType;
        int firstCol;
        QString estimatedOpening;
    };
    // Opening 100, additions 50, deletions 20 in every year: closing 130 in the first year, shown as every
    // amount of the grid is, and the next opening is that closing as shown.
    for (const Case& c : {Case{2, 3, "160.00"}, Case{1, 3, "130.00"}, Case{0, 5, "100.00"}}) {
        SCOPED_TRACE(c.unitType);
        ctx->state.UnitType = c.unitType;
        FlexGridModel grid;
        auto s = open(grid, "SHRCAP");
        for (int col = 3; col <= 12; ++col) {
            grid.setTextMatrix(3, col, "50");
            grid.setTextMatrix(6, col, "20");
        }
        grid.setTextMatrix(2, c.firstCol, "100");
        type(*s, grid, 2, c.firstCol, "100");
        EXPECT_EQ(grid.TextMatrix(7, c.firstCol), "130.00");
        EXPECT_EQ(grid.TextMatrix(2, 5), c.estimatedOpening);
    }
}

TEST_F(DetailScheduleCalcTest, StoresManualWithOneActualYear) {
    ctx->state.UnitType = 1;
    FlexGridModel grid;
    auto s = open(grid, "STRSPR");
    grid.setTextMatrix(3, 3, "100");
    grid.setTextMatrix(4, 3, "50");
    grid.setTextMatrix(5, 3, "200");  // capped at 150: consumption 0
    grid.setTextMatrix(7, 3, "10");
    grid.setTextMatrix(4, 5, "80");
    grid.setTextMatrix(5, 5, "30");
    type(*s, grid, 5, 3, "200");
    EXPECT_EQ(grid.TextMatrix(5, 3), "150.00");
    EXPECT_EQ(grid.TextMatrix(6, 3), "0.00");
    EXPECT_EQ(grid.TextMatrix(3, 5), "150.00");  // the estimated year opens with actual 1's closing
    EXPECT_EQ(grid.TextMatrix(6, 5), "200.00");
}

// The schedule's own Auto mode, with no sales supplied by hand: the consumption grows with the sales stored for
// the manufacturing account.
TEST_F(DetailScheduleCalcTest, StoresAutoTakesTheStoredSales) {
    SampleBalanceSheet::PutDirectExp(*ctx, "SLSAMT", 1, 1, "TUBES",
                                     SampleBalanceSheet::Years({1000, 1100, 1210, 1331}));
    SampleBalanceSheet::PutDirectExp(*ctx, "SLSAMT", 1001, 2, "TOTAL",
                                     SampleBalanceSheet::Years({1000, 1100, 1210, 1331}));
    FlexGridModel grid;
    auto s = open(grid, "STRSPR");
    actualStores(grid);
    s->Calc(grid, true).CalcStoresAndSpares(0);
    EXPECT_EQ(grid.TextMatrix(6, 4), "110.00");
    EXPECT_EQ(grid.TextMatrix(6, 5), "121.00");  // 110 x 110 %
    EXPECT_EQ(grid.TextMatrix(6, 6), "133.10");  // 121 x 110 %
}

TEST_F(DetailScheduleCalcTest, StoresAutoGrowsWithSalesPastAYearWithoutSales) {
    FlexGridModel grid;
    auto s = open(grid, "STRSPR");
    actualStores(grid);
    DetailScheduleCalc calc = s->Calc(grid, true);
    // Sales 1000, 1100, 1210, 0, 1452 ...
    calc.sales = [] {
        YearValues v;
        const double amounts[] = {1000, 1100, 1210, 0, 1452, 1452, 0, 0, 0, 0};
        for (int i = 0; i < 10; ++i) v[i] = amounts[i];
        return v;
    };
    calc.CalcStoresAndSpares(0);
    EXPECT_EQ(grid.TextMatrix(6, 3), "100.00");
    EXPECT_EQ(grid.TextMatrix(6, 4), "110.00");
    EXPECT_EQ(grid.TextMatrix(6, 5), "121.00");  // 110 x 110 %
    EXPECT_EQ(grid.TextMatrix(6, 6), "0.00");    // no sales
    // The year after starts again from the estimated year's ratio of consumption to sales (121 / 1210)
    // on its own sales of 1452, and the chain goes on from there.
    EXPECT_EQ(grid.TextMatrix(6, 7), "145.20");
    EXPECT_EQ(grid.TextMatrix(6, 8), "145.20");
    EXPECT_EQ(grid.TextMatrix(6, 9), "0.00");

    // Closings of the estimated and projected years keep the actual-1 share (50 of opening 100).
    EXPECT_EQ(grid.TextMatrix(5, 5), "25.00");
    // Purchase = consumption + closing - opening.
    EXPECT_EQ(grid.TextMatrix(4, 5), QString::number(121 + 25 - grid.ValueMatrix(3, 5), 'f', 2));
    // Two years without sales: the chain starts again from actual 2 (110 of 1100), for both groups.
    grid.setTextMatrix(10, 3, "40");
    grid.setTextMatrix(12, 3, "20");  // other stores: consumption 20 in actual 1 ...
    grid.setTextMatrix(11, 4, "30");
    grid.setTextMatrix(12, 4, "10");  // ... and 20 + 30 - 10 = 40 in actual 2
    calc.sales = [] {
        YearValues v;
        const double amounts[] = {1000, 1100, 0, 0, 550, 0, 0, 0, 0, 0};
        for (int i = 0; i < 10; ++i) v[i] = amounts[i];
        return v;
    };
    calc.CalcStoresAndSpares(0);
    EXPECT_EQ(grid.TextMatrix(6, 5), "0.00");
    EXPECT_EQ(grid.TextMatrix(6, 6), "0.00");
    EXPECT_EQ(grid.TextMatrix(6, 7), "55.00");
    EXPECT_EQ(grid.TextMatrix(13, 4), "40.00");
    EXPECT_EQ(grid.TextMatrix(13, 7), "20.00");
}
