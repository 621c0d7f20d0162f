// The growth rule of the item-wise amounts on the grid, worked by hand.
#include "entry/GrowthProjection.h"
#include "grid/GridOverwritePlan.h"
#include "grid/StoredFigure.h"
#include "grid/YearGridLayouts.h"
#include "support/TestServer.h"

namespace {

class GrowthProjectionTest : public DbTest {
protected:
    // An amount or expense layout with `rows` data rows, the last one the blank entry row.
    FlexGridModel layout(GrowthProjection::Layout l, int unitType, int rows = 2) {
        ctx->state.UnitType = unitType;
        ctx->state.ProjectionYears = 7;
        ctx->state.BaseYear = 2020;
        ctx->state.ParticularsHeading = "PARTICULARS";
        FlexGridModel g;
        if (l == GrowthProjection::Layout::Amounts)
            FormatExpenseGrid(g, ctx->state);
        else
            FormatExpenseTypeGrid(g, ctx->state);
        g.setRows(2 + rows);
        g.setTextMatrix(2, 1, "1");
        g.setTextMatrix(2, 2, "ITEM");
        return g;
    }
    GrowthProjection::Settings settings(const QString& code, GrowthProjection::Layout l, int unitType, int months,
                                        bool ticked = true, const QString& format = "0.00") {
        GrowthProjection::Settings s;
        s.code = code;
        s.layout = l;
        s.unitType = unitType;
        s.dataMonths = months;
        s.amountFormat = format;
        s.autoCalcTicked = ticked;
        return s;
    }
};

}  // namespace

TEST_F(GrowthProjectionTest, GrowthStepCases) {
    using L = GrowthProjection::Layout;
    struct Case {
        const char* name;
        QString code;
        L layout;
        int unitType, months;
        bool ticked;
        QList<std::pair<int, QString>> cells;  // offsets from the first year column -> text
        int editOffset;
        QList<std::pair<int, QString>> expected;
    };
    const Case cases[] = {
        {"annualised second actual year", "SLSAMT", L::Amounts, 2, 9, true, {{0, "90"}, {1, "20"}}, 1, {{2, "144.00"}}},
        {"six months", "PURAMT", L::Amounts, 2, 6, false, {{0, "50"}, {1, "10"}}, 1, {{2, "110.00"}, {4, ""}}},
        {"new unit, part estimated year", "SLSAMT", L::Amounts, 0, 8, true, {{4, "60"}, {5, "0"}}, 5, {{6, "90.00"}}},
        {"new unit, quantities not annualised",
         "QSALES",
         L::Amounts,
         0,
         8,
         true,
         {{4, "60"}, {5, "0"}},
         5,
         {{6, "60"}}},
        {"one actual year, no annualising",
         "OTRINC",
         L::Amounts,
         1,
         6,
         false,
         {{0, "100"}, {4, "130"}},
         4,
         {{3, "30.00"}}},
        {"half to even, amount layout",
         "PURAMT",
         L::Amounts,
         2,
         12,
         false,
         {{4, "400"}, {6, "426.5"}},
         6,
         {{5, "6.62"}}},
        {"half to even, expense layout",
         "EXPINDIR",
         L::Expenses,
         2,
         12,
         false,
         {{4, "400"}, {6, "425"}},
         6,
         {{5, "6.20"}}},
        {"growth carried with Auto Calculate",
         "PURAMT",
         L::Amounts,
         2,
         12,
         true,
         {{2, "100"}, {4, "110"}, {5, "3"}, {6, "50"}},
         4,
         {{3, "10.00"}, {5, "10.00"}, {6, "121.00"}, {8, "133.10"}}},
        {"a growth of 0 does not carry; later years keep their own percentages",
         "PURAMT",
         L::Amounts,
         2,
         12,
         true,
         {{2, "100"}, {4, "100"}, {5, "5"}, {7, "10"}},
         4,
         {{3, "0.00"}, {6, "105.00"}, {7, "10.00"}, {8, "115.50"}}},
        {"previous year of 0", "PURAMT", L::Amounts, 2, 12, true, {{2, "0"}, {3, "50"}}, 3, {{4, "0.00"}, {6, "0.00"}}},
        {"sales keep their percentages",
         "SLSAMT",
         L::Amounts,
         2,
         12,
         false,
         {{2, "100"}, {3, "7"}, {4, "150"}},
         4,
         {{3, "7"}, {4, "150.00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlexGridModel g = layout(c.layout, c.unitType, c.code == "SLSAMT" ? 4 : 2);
        GrowthProjection rule(g, settings(c.code, c.layout, c.unitType, c.months, c.ticked));
        const int f = rule.FirstYearCol();
        for (const auto& [off, text] : c.cells) g.setTextMatrix(2, f + off, text);
        rule.RecalcRow(2, f + c.editOffset);
        for (const auto& [off, text] : c.expected) EXPECT_EQ(g.TextMatrix(2, f + off), text) << "offset " << off;
    }
}

// A typed percentage (or the growth of a typed amount) holds for every later year: each later amount is
// the amount before it, as the grid shows and stores it, grown by that percentage, and the percentage row
// keeps the figure. Expected amounts worked out by hand: 240 at 5 % in whole numbers is 252, 264.6 shown
// 265, 278.25 shown 278, 291.9 shown 292, 306.6 shown 307, ...
TEST_F(GrowthProjectionTest, GrowthHoldsAtTheTypedRateInEveryFormat) {
    using L = GrowthProjection::Layout;
    struct Case {
        const char* name;
        QString code;
        L layout;
        int unitType;
        QString format;
        QList<std::pair<int, QString>> cells;  // offsets from the first year column -> text
        int editOffset;                        // the typed cell
        QString percent;                       // what every later percentage cell shows
        QStringList amounts;                   // the later amounts, year by year after the edit
    };
    const Case cases[] = {
        {"typed 5 %, whole numbers",
         "EXPINDIR",
         L::Amounts,
         2,
         "0",
         {{0, "240"}, {1, "5"}},
         1,
         "5.00",
         {"252", "265", "278", "292", "307", "322", "338", "355", "373"}},
        {"typed 10 %, whole numbers, expense layout",
         "EXPDIR",
         L::Expenses,
         2,
         "0",
         {{0, "5000"}, {1, "10"}},
         1,
         "10.00",
         {"5500", "6050", "6655", "7321", "8053", "8858", "9744", "10718", "11790"}},
        {"typed 7.25 %, two decimals",
         "PURAMT",
         L::Amounts,
         2,
         "0.00",
         {{0, "1234.56"}, {1, "7.25"}},
         1,
         "7.25",
         {"1324.07", "1420.07", "1523.03", "1633.45", "1751.88", "1878.89", "2015.11", "2161.21", "2317.90"}},
        {"typed amount gives 8 %, whole numbers",
         "PURAMT",
         L::Amounts,
         2,
         "0",
         {{0, "1000"}, {2, "1080"}},
         2,
         "8.00",
         {"1080", "1166", "1259", "1360", "1469", "1587", "1714", "1851", "1999"}},
        {"typed amount, expense layout's growth to one decimal",
         "EXPINDIR",
         L::Expenses,
         2,
         "0",
         {{2, "400"}, {4, "425"}},
         4,
         "6.20",
         {"425", "451", "479", "509", "541", "575", "611", "649"}},
        {"one actual year, estimated percentage typed",
         "OTRINC",
         L::Amounts,
         1,
         "0",
         {{0, "240"}, {3, "5"}},
         3,
         "5.00",
         {"252", "265", "278", "292", "307", "322", "338", "355"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlexGridModel g = layout(c.layout, c.unitType);
        GrowthProjection rule(g, settings(c.code, c.layout, c.unitType, 12, true, c.format));
        const int f = rule.FirstYearCol();
        for (const auto& [off, text] : c.cells) g.setTextMatrix(2, f + off, text);
        if (c.layout == L::Amounts)
            rule.AfterEditAmount(*ctx, 2, f + c.editOffset);
        else
            rule.AfterEditExpense(*ctx, 2, f + c.editOffset);
        // The amount columns from the edited year on.
        int amountOff = c.editOffset % 2 == 0 ? c.editOffset : c.editOffset + 1;
        for (const QString& expected : c.amounts) {
            ASSERT_LE(amountOff, 18);
            EXPECT_EQ(g.TextMatrix(2, f + amountOff), expected) << "offset " << amountOff;
            EXPECT_EQ(g.TextMatrix(2, f + amountOff - 1), c.percent) << "offset " << amountOff - 1;
            amountOff += 2;
        }
        EXPECT_EQ(amountOff, 20);
    }
}

TEST_F(GrowthProjectionTest, AutoModeTouchesOnlyTheActualYears) {
    FlexGridModel g = layout(GrowthProjection::Layout::Amounts, 2);
    auto s = settings("PURAMT", GrowthProjection::Layout::Amounts, 2, 12);
    s.autoMode = true;
    GrowthProjection rule(g, s);
    g.setTextMatrix(2, 3, "100");
    g.setTextMatrix(2, 4, "10");
    g.setTextMatrix(2, 6, "99");
    g.setTextMatrix(2, 7, "500");
    rule.RecalcRow(2, 3);
    EXPECT_EQ(g.TextMatrix(2, 5), "110.00");
    EXPECT_EQ(g.TextMatrix(2, 7), "500");
    rule.RecalcRow(2, 7);
    EXPECT_EQ(g.TextMatrix(2, 6), "99");
    rule.TogglePercentColumns();
    EXPECT_TRUE(g.ColHidden(4));
    EXPECT_FALSE(g.ColHidden(5));
}

// A typed export amount stays as typed and sets its percentage, for a trader as for a manufacturer; a changed
// total then moves the amount through that percentage (the manufacturer's excise as well).
TEST_F(GrowthProjectionTest, ExportRowsOfATraderAndAManufacturer) {
    for (bool manufacturer : {false, true}) {
        SCOPED_TRACE(manufacturer);
        // Items, TOTAL, export % and amount (and a manufacturer's excise % and amount).
        FlexGridModel g = layout(GrowthProjection::Layout::Amounts, 2, manufacturer ? 6 : 4);
        auto s = settings("SLSAMT", GrowthProjection::Layout::Amounts, 2, 12, false);
        s.manufacturer = manufacturer;
        GrowthProjection rule(g, s);
        const int t = rule.SalesTotalRow();
        ASSERT_EQ(t, 3);
        // The item typed as the window takes it: the total follows, and so does the next year's amount.
        g.setTextMatrix(2, 3, "1000");
        rule.AfterEditAmount(*ctx, 2, 3);
        g.setTextMatrix(t + 1, 3, "10");
        rule.AfterEditAmount(*ctx, t + 1, 3);
        EXPECT_EQ(g.TextMatrix(t, 3), "1000.00");
        EXPECT_EQ(g.TextMatrix(t + 2, 3), "100.00");
        g.setTextMatrix(t + 2, 3, "50");
        rule.AfterEditAmount(*ctx, t + 2, 3);
        EXPECT_EQ(g.TextMatrix(t + 1, 3), "5.00");
        EXPECT_EQ(g.TextMatrix(t + 2, 3), "50.00");
        if (manufacturer) {
            g.setTextMatrix(t + 3, 3, "2");
            rule.AfterEditAmount(*ctx, t + 3, 3);
            EXPECT_EQ(g.TextMatrix(t + 4, 3), "20.00");
        }
        // A new item amount: the amount rows follow the total through their percentages.
        g.setTextMatrix(2, 3, "2000");
        rule.AfterEditAmount(*ctx, 2, 3);
        EXPECT_EQ(g.TextMatrix(t + 1, 3), "5.00");
        EXPECT_EQ(g.TextMatrix(t + 2, 3), "100.00");
        if (manufacturer) {
            EXPECT_EQ(g.TextMatrix(t + 4, 3), "40.00");
        }
    }
}

// Export and excise amounts whose share of the sales is no whole hundredth of a percent read as typed: the
// percentage shows rounded and gives back the typed amount, an edit of another year leaves them, and a total
// changed and changed back moves them there and back again.
TEST_F(GrowthProjectionTest, TypedExportAndExciseAmountsStayAsTyped) {
    struct Case {
        const char* format;
        double first, second;  // the two items: the total is their sum
        const char *exportTyped, *exciseTyped;
        const char *exportShown, *exciseShown;
        const char *exportPercent, *excisePercent;
        const char *exportDoubled, *exciseDoubled;  // after the total doubled
    };
    const Case cases[] = {
        {"0.00", 100, 50, "10", "7", "10.00", "7.00", "6.67", "4.67", "20.00", "14.00"},
        {"0.00", 60, 30, "7", "13", "7.00", "13.00", "7.78", "14.44", "14.00", "26.00"},
        {"0.00", 600, 300, "300", "7", "300.00", "7.00", "33.33", "0.78", "600.00", "14.00"},
        {"0", 200000, 100000, "100000", "10000", "100000", "10000", "33.33", "3.33", "200000", "20000"},
        {"0", 100, 50, "10", "7", "10", "7", "6.67", "4.67", "20", "14"},
        {"0.000", 100, 50, "10.005", "7.001", "10.005", "7.001", "6.67", "4.67", "20.010", "14.002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.exportTyped + " of " +
                     QString::number(c.first + c.second).toStdString());
        ctx->state.AmountFormat = c.format;
        FlexGridModel g = layout(GrowthProjection::Layout::Amounts, 2, 7);
        g.setTextMatrix(3, 1, "2");
        auto s = settings("SLSAMT", GrowthProjection::Layout::Amounts, 2, 12, false, c.format);
        s.manufacturer = true;
        GrowthProjection rule(g, s);
        const int t = rule.SalesTotalRow();
        ASSERT_EQ(t, 4);
        // The estimated year (column 7) and the first projected year (column 9).
        for (int col : {7, 9}) {
            g.setTextMatrix(2, col, QString::number(c.first));
            rule.AfterEditAmount(*ctx, 2, col);
            g.setTextMatrix(3, col, QString::number(c.second));
            rule.AfterEditAmount(*ctx, 3, col);
            g.setTextMatrix(t + 2, col, c.exportTyped);
            rule.AfterEditAmount(*ctx, t + 2, col);
            g.setTextMatrix(t + 4, col, c.exciseTyped);
            rule.AfterEditAmount(*ctx, t + 4, col);
        }
        const auto expectTyped = [&](int col) {
            EXPECT_EQ(g.TextMatrix(t + 2, col), c.exportShown) << "column " << col;
            EXPECT_EQ(g.TextMatrix(t + 4, col), c.exciseShown) << "column " << col;
            EXPECT_EQ(g.TextMatrix(t + 1, col), c.exportPercent) << "column " << col;
            EXPECT_EQ(g.TextMatrix(t + 3, col), c.excisePercent) << "column " << col;
        };
        expectTyped(7);
        expectTyped(9);
        // Another year's item edited: the estimated year's figures stay.
        g.setTextMatrix(2, 9, QString::number(c.first * 3));
        rule.AfterEditAmount(*ctx, 2, 9);
        expectTyped(7);
        // The estimated year's total doubled, then back.
        g.setTextMatrix(2, 7, QString::number(2 * c.first + c.second));
        rule.AfterEditAmount(*ctx, 2, 7);
        EXPECT_EQ(g.TextMatrix(t + 2, 7), c.exportDoubled);
        EXPECT_EQ(g.TextMatrix(t + 4, 7), c.exciseDoubled);
        EXPECT_EQ(g.TextMatrix(t + 1, 7), c.exportPercent);
        g.setTextMatrix(2, 7, QString::number(c.first));
        rule.AfterEditAmount(*ctx, 2, 7);
        expectTyped(7);
    }
}

// An export or excise amount typed while the year has no sales is above its total and refused, naming the total
// (the domestic sales would go below nothing); a percentage typed then gives no amount. Once the items are there,
// the same amounts are taken and take their percentages.
TEST_F(GrowthProjectionTest, AnAmountTypedBeforeTheItemsIsRefused) {
    FlexGridModel g = layout(GrowthProjection::Layout::Amounts, 2, 6);
    auto s = settings("SLSAMT", GrowthProjection::Layout::Amounts, 2, 12, false);
    s.manufacturer = true;
    GrowthProjection rule(g, s);
    const int t = rule.SalesTotalRow();
    g.setTextMatrix(t + 1, 3, "10");
    EXPECT_TRUE(rule.AfterEditAmount(*ctx, t + 1, 3));
    EXPECT_EQ(g.TextMatrix(t + 2, 3), "0.00");
    for (int amountRow : {t + 2, t + 4}) {
        prompt.messages.clear();
        g.setTextMatrix(amountRow, 3, "30");
        EXPECT_FALSE(rule.AfterEditAmount(*ctx, amountRow, 3));
        ASSERT_EQ(prompt.messages.size(), 1);
        EXPECT_TRUE(prompt.messages[0].endsWith("cannot be greater than that year's TOTAL, 0.00."))
            << prompt.messages[0].toStdString();
        g.setTextMatrix(amountRow, 3, "");  // the grid puts back what the cell held
    }
    g.setTextMatrix(2, 3, "400");
    rule.AfterEditAmount(*ctx, 2, 3);
    EXPECT_EQ(g.TextMatrix(t + 2, 3), "40.00") << "the typed percentage now gives its amount";
    prompt.messages.clear();
    g.setTextMatrix(t + 2, 3, "30");
    EXPECT_TRUE(rule.AfterEditAmount(*ctx, t + 2, 3));
    EXPECT_EQ(g.TextMatrix(t + 1, 3), "7.50");
    EXPECT_EQ(g.TextMatrix(t + 2, 3), "30.00");
    g.setTextMatrix(t + 4, 3, "12");
    EXPECT_TRUE(rule.AfterEditAmount(*ctx, t + 4, 3));
    EXPECT_EQ(g.TextMatrix(t + 3, 3), "3.00");
    g.setTextMatrix(t + 4, 3, "400.01");
    EXPECT_FALSE(rule.AfterEditAmount(*ctx, t + 4, 3));
    EXPECT_TRUE(prompt.messages.last().endsWith("TOTAL, 400.00.")) << prompt.messages.last().toStdString();
}

TEST_F(GrowthProjectionTest, SalesGrowthForTheDirectExpenses) {
    YearValues sales;
    sales[0] = 100;
    sales[1] = 200;
    sales[2] = 300;
    sales[4] = 50;
    const YearValues g = GrowthProjection::SalesGrowth(sales);
    EXPECT_DOUBLE_EQ(g[1], 100);
    EXPECT_DOUBLE_EQ(g[2], 50);
    EXPECT_DOUBLE_EQ(g[3], -100);
    EXPECT_DOUBLE_EQ(g[4], 0);  // after a year without sales
    FlexGridModel grid = layout(GrowthProjection::Layout::Expenses, 2, 3);
    GrowthProjection rule(grid, settings("EXPDIR", GrowthProjection::Layout::Expenses, 2, 12));
    rule.FillSalesGrowthPercents(g);
    EXPECT_EQ(grid.TextMatrix(2, 5), "100");
    EXPECT_EQ(grid.TextMatrix(3, 7), "50");
    EXPECT_EQ(grid.TextMatrix(4, 5), "");  // the blank entry row
}

// With "Auto Calculate" clear, an edit of the first actual year gives the second through its percentage: a typed second
// year is replaced only when the user agrees (No keeps it and the percentage); nothing is asked when it holds nothing.
TEST_F(GrowthProjectionTest, TheSecondActualYearTypedIsReplacedOnlyWhenTheUserAgrees) {
    using L = GrowthProjection::Layout;
    struct Case {
        const char* name;
        const char* second;  // the second actual year before the edit
        Prompt::Answer answer;
        bool asked;
        const char* after;  // the percentage and the second actual year after the edit
    };
    const Case cases[] = {
        {"No keeps the typed year", "1100", Prompt::Answer::No, true, "10.00|1100"},
        {"Yes grows the edited year", "1100", Prompt::Answer::Yes, true, "10.00|990.00"},
        {"nothing typed: no question", "", Prompt::Answer::No, false, "10.00|990.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FlexGridModel g = layout(L::Amounts, 2);
        GrowthProjection rule(g, settings("PURAMT", L::Amounts, 2, 12, false));
        const int f = rule.FirstYearCol();
        g.setTextMatrix(2, f, "1000");
        g.setTextMatrix(2, f + 1, "10.00");
        g.setTextMatrix(2, f + 2, k.second);
        prompt.messages.clear();
        prompt.answers = {k.answer};
        g.setTextMatrix(2, f, "900");
        ASSERT_TRUE(rule.AfterEditAmount(*ctx, 2, f));
        EXPECT_EQ(g.TextMatrix(2, f + 1) + "|" + g.TextMatrix(2, f + 2), k.after);
        ASSERT_EQ(prompt.messages.size(), k.asked ? 1 : 0) << prompt.messages.join("\n").toStdString();
        if (k.asked) {
            EXPECT_TRUE(prompt.messages.first().contains(": 1100 -> 990.00)")) << prompt.messages.first().toStdString();
        }
    }
}

// Every figure the growth rule writes is the program's (Placed) with the figure it computed, also where the cell held a
// typed figure that reads the same (121.00) or a finer one shown alike (133.104 shown "133.10"); every cell the rule
// leaves, and the cell typed, stay whose they were with their figures. Answered No, the edit computes its own growth
// alone and the later typed years stay typed.
TEST_F(GrowthProjectionTest, WhatTheRuleWritesIsTheProgramsAndWhatItLeavesStaysTyped) {
    using L = GrowthProjection::Layout;
    struct Cell {
        int offset;
        double figure;
        const char* shown;
    };
    // Typed before the edit: the first actual year, a growth, a whole figure equal to what the carry gives, a finer
    // one shown as the carry's, a typed 0.
    const Cell typed[] = {
        {0, 100, "100.00"}, {1, 7, "7.00"}, {4, 121, "121.00"}, {6, 133.104, "133.10"}, {8, 0, "0.00"}};
    struct Case {
        const char* name;
        Prompt::Answer answer;
        QList<int> placed;                      // offsets the rule computes
        QList<std::pair<int, double>> figures;  // offset -> the figure it holds after the edit
    };
    const Case cases[] = {
        {"Yes carries 10 %",
         Prompt::Answer::Yes,
         {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
         {{0, 100}, {1, 10}, {2, 110}, {4, 121}, {6, 133.1}, {8, 146.41}}},
        {"No keeps the later years",
         Prompt::Answer::No,
         {1},
         {{0, 100}, {1, 10}, {2, 110}, {4, 121}, {6, 133.104}, {8, 0}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FlexGridModel g = layout(L::Amounts, 2, 3);
        g.setTextMatrix(3, 1, "2");
        g.setTextMatrix(3, 2, "OTHER");
        GrowthProjection rule(g, settings("PURAMT", L::Amounts, 2, 12, true));
        const int f = rule.FirstYearCol();
        for (const Cell& c : typed) {
            SetStoredFigure(g, 2, f + c.offset, c.figure, c.shown, FigureOrigin::Typed);
            SetStoredFigure(g, 3, f + c.offset, c.figure, c.shown, FigureOrigin::Typed);
        }
        const FlexGridModel before = g;
        // The second actual year typed as the grid takes it: 10 % over the first.
        g.setTextMatrix(2, f + 2, "110");
        TakeTypedFigure(g, 2, f + 2);
        prompt.answers = {k.answer};
        ASSERT_TRUE(rule.AfterEditAmount(*ctx, 2, f + 2));
        for (int off = 0; off <= 18; ++off) {
            const FigureOrigin expected = k.placed.contains(off) ? FigureOrigin::Placed
                                          : off == 2             ? FigureOrigin::Typed
                                                                 : FigureOriginOf(before, 2, f + off);
            EXPECT_EQ(FigureOriginOf(g, 2, f + off), expected) << "offset " << off;
            EXPECT_TRUE(SameFigure(before, g, 3, f + off)) << "the other row, offset " << off;
            EXPECT_EQ(FigureOriginOf(g, 3, f + off), FigureOriginOf(before, 3, f + off)) << "the other row, " << off;
        }
        for (const auto& [off, figure] : k.figures) EXPECT_EQ(StoredFigure(g, 2, f + off), figure) << "offset " << off;
    }
}

// The sales grid's derived rows: the total is the program's, an export amount that follows a new total through its
// typed percentage becomes the program's, and the typed percentage stays typed; a percentage worked out of a typed
// amount is the program's and the amount stays typed.
TEST_F(GrowthProjectionTest, TheExportRowsTellWhoWroteEachFigure) {
    FlexGridModel g = layout(GrowthProjection::Layout::Amounts, 2, 4);
    GrowthProjection rule(g, settings("SLSAMT", GrowthProjection::Layout::Amounts, 2, 12, false));
    const int t = rule.SalesTotalRow();
    ASSERT_EQ(t, 3);
    const auto type = [&](int row, const char* text) {
        g.setTextMatrix(row, 3, text);
        TakeTypedFigure(g, row, 3);
        ASSERT_TRUE(rule.AfterEditAmount(*ctx, row, 3));
    };
    type(2, "1000");
    type(t + 1, "10");
    EXPECT_EQ(FigureOriginOf(g, t, 3), FigureOrigin::Placed);
    EXPECT_EQ(FigureOriginOf(g, t + 1, 3), FigureOrigin::Typed);
    EXPECT_EQ(FigureOriginOf(g, t + 2, 3), FigureOrigin::Placed);
    EXPECT_EQ(StoredFigure(g, t + 2, 3), 100);
    type(t + 2, "100");  // typed as it reads: now the user's
    EXPECT_EQ(FigureOriginOf(g, t + 2, 3), FigureOrigin::Typed);
    EXPECT_EQ(FigureOriginOf(g, t + 1, 3), FigureOrigin::Placed) << "worked out of the typed amount";
    type(t + 1, "10");
    type(2, "2000");
    EXPECT_EQ(g.TextMatrix(t + 2, 3), "200.00");
    EXPECT_EQ(FigureOriginOf(g, t + 2, 3), FigureOrigin::Placed);
    EXPECT_EQ(FigureOriginOf(g, t + 1, 3), FigureOrigin::Typed);
    EXPECT_EQ(FigureOriginOf(g, 2, 3), FigureOrigin::Typed);
}
