#include <gtest/gtest.h>

#include <random>

#include "core/ValueHelpers.h"
#include "engine/BalanceSheetMath.h"
#include "engine/QuantityStatement.h"
#include "grid/HeldAmount.h"

using namespace EngineCalc;

namespace {

YearValues Years(std::initializer_list<double> values) {
    YearValues v;
    int i = 0;
    for (double x : values) v[i++] = x;
    return v;
}

YearValues Fill(double x) {
    YearValues v;
    for (int i = 0; i < YearValues::Count; ++i) v[i] = x;
    return v;
}

}  // namespace

// The capital roll over the years in use, as a table of cases.
struct RollCase {
    const char* name;
    int unitType;
    bool partnership;
    YearValues opening, addition, netProfit, deletion;
    // Expected closing balances of the years in use, in column order (index, value).
    std::vector<std::pair<int, double>> closing;
    std::vector<std::pair<int, double>> openingAfter;
};

class CapitalRollCases : public ::testing::TestWithParam<RollCase> {};

TEST_P(CapitalRollCases, RollsClosingIntoNextOpening) {
    const RollCase& c = GetParam();
    CapitalSchedule s;
    ClearYearValues(s);
    s[Opening] = c.opening;
    s[Addition] = c.addition;
    s[NetProfit] = c.netProfit;
    s[Deletion] = c.deletion;
    for (YearValues& row : s) DropUnusedActualYears(row, c.unitType);
    RollCapitalYears(s, c.unitType, c.partnership);
    for (auto [y, v] : c.closing) EXPECT_NEAR(s[Closing][y], v, 1e-9) << c.name << " closing of " << YearColumns[y];
    for (auto [y, v] : c.openingAfter)
        EXPECT_NEAR(s[Opening][y], v, 1e-9) << c.name << " opening of " << YearColumns[y];
    for (auto [y, v] : c.closing) {
        EXPECT_DOUBLE_EQ(s[Total][y], s[Opening][y] + s[Addition][y] + s[NetProfit][y]) << c.name;
        if (!c.partnership) {
            EXPECT_DOUBLE_EQ(s[Closing][y], s[Total][y] - s[Deletion][y]) << c.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CapitalRollCases,
    ::testing::Values(
        // Two actual years and two projected years: each opening from nActual2 on is the closing before it.
        RollCase{"unit2",
                 2,
                 false,
                 Years({100, 999, 999, 999, 999}),
                 Fill(10),
                 Fill(5),
                 Fill(2),
                 {{0, 113}, {1, 126}, {2, 139}, {3, 152}, {4, 165}},
                 {{0, 100}, {1, 113}, {2, 126}, {3, 139}, {4, 152}}},
        // One actual year: the estimated year opens with the closing of nActual1; nActual2 is ignored.
        RollCase{"unit1",
                 1,
                 false,
                 Years({100, 500, 999}),
                 Years({10, 1000, 0, 20}),
                 Fill(0),
                 Fill(0),
                 {{0, 110}, {2, 110}, {3, 130}},
                 {{2, 110}, {3, 110}}},
        // A new unit: the opening of the estimated year stays as entered; actual figures are ignored.
        RollCase{"unit0",
                 0,
                 false,
                 Years({100, 100, 200}),
                 Years({7, 7, 0, 50}),
                 Fill(0),
                 Fill(0),
                 {{2, 200}, {3, 250}},
                 {{0, 0}, {1, 0}, {2, 200}, {3, 200}}},
        // A company with a loss year: the loss reduces the balance, nothing is floored, nothing rounded.
        RollCase{"company loss",
                 0,
                 false,
                 Years({0, 0, 1000.005}),
                 Fill(0),
                 Years({0, 0, 200, -1500, 300}),
                 Fill(0),
                 {{2, 1200.005}, {3, -299.995}, {4, 0.005}},
                 {{3, 1200.005}, {4, -299.995}}},
        // A partner: the closing balance is rounded half up to 2 decimals, the total is not.
        RollCase{"partner",
                 0,
                 true,
                 Years({0, 0, 10.005}),
                 Fill(0),
                 Years({0, 0, 0, -20.0025, 0}),
                 Fill(0),
                 {{2, 10.01}, {3, -9.99}, {4, -9.99}},
                 {{3, 10.01}, {4, -9.99}}}),
    [](const ::testing::TestParamInfo<RollCase>& paramInfo) {
        std::string n = paramInfo.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(BalanceSheetMath, RollingTwiceChangesNothing) {
    CapitalSchedule s;
    ClearYearValues(s);
    s[Opening] = Years({100});
    s[Addition] = Fill(3.3);
    s[NetProfit] = Years({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    s[Deletion] = Fill(1.1);
    RollCapitalYears(s, 1, true);
    const CapitalSchedule once = s;
    RollCapitalYears(s, 1, true);
    for (int r = 0; r < 6; ++r)
        for (int y = 0; y < 10; ++y) EXPECT_DOUBLE_EQ(s[r][y], once[r][y]) << r << "," << y;
}

TEST(BalanceSheetMath, YearsInUseFollowTheSettings) {
    EXPECT_EQ(YearColumnList(0, 0), "nEstimated");
    EXPECT_EQ(YearColumnList(1, 2), "nActual1|nEstimated|nProjected1|nProjected2");
    EXPECT_EQ(YearColumnList(2, 7),
              "nActual1|nActual2|nEstimated|nProjected1|nProjected2|nProjected3|nProjected4|nProjected5|"
              "nProjected6|nProjected7");
}

TEST(BalanceSheetMath, LoanTotalsClampOnlyProjectedYears) {
    const YearValues v = ClampProjectedBelowZero(Years({-5, -6, -7, -1, 2, -0.01}));
    EXPECT_EQ(v.Actual1, -5);
    EXPECT_EQ(v.Actual2, -6);
    EXPECT_EQ(v.Estimated, -7);
    EXPECT_EQ(v.Projected[0], 0);
    EXPECT_EQ(v.Projected[1], 2);
    EXPECT_EQ(v.Projected[2], 0);
}

TEST(BalanceSheetMath, RoundingsOfDerivedAmounts) {
    // Holding periods on a 360-day year.
    EXPECT_DOUBLE_EQ(HoldingPeriodAmount(720, 30), 60);
    EXPECT_DOUBLE_EQ(HoldingPeriodAmount(100, 1), 0.28);
    EXPECT_DOUBLE_EQ(HoldingPeriodAmount(1000, 45), 125);
    // Imported shares round ties half up.
    EXPECT_DOUBLE_EQ(ImportedShare(1000, 12.5), 125);
    EXPECT_DOUBLE_EQ(ImportedShare(1000, 0.333), 3.33);
    EXPECT_DOUBLE_EQ(ImportedShare(1000.5, 1), 10.01);
    EXPECT_DOUBLE_EQ(ImportedShare(201, 0.5), 1.01);
    // The cash that balances a year, also when it comes out negative.
    EXPECT_DOUBLE_EQ(BalancedCash(0, 0.125, 0), 0.13);
    EXPECT_DOUBLE_EQ(BalancedCash(50, 100, 400), -250);
}

// Two-year manufacturer: finished good 1 made from work in process 2 and raw material 3; the work
// in process is made from raw material 3.
class QuantityCase : public ::testing::Test {
protected:
    QList<QuantityItem> items() const {
        QuantityItem fg, wip, rm;
        fg.nIGDID = 1, fg.cType = "IGDFIN", fg.cParticular = "WIDGET";
        wip.nIGDID = 2, wip.cType = "IGDWRK", wip.cParticular = "BLANK";
        rm.nIGDID = 3, rm.cType = "IGDXRW", rm.cParticular = "STEEL";
        fg.opening = Years({0, 0, 10, fgOpeningP1});
        fg.closing = Years({0, 0, 20, 30});
        fg.sales = Years({0, 0, 100, 150});
        fg.hasSales = true;
        wip.opening = Years({0, 0, 5, 15});
        wip.closing = Years({0, 0, 15, 10});
        rm.opening = Years({0, 0, 50, 40});
        rm.closing = Years({0, 0, 40, 60});
        return {fg, wip, rm};
    }
    QList<ProductionRatio> ratios() const { return {{"PRFIN", 2, 1, 2}, {"PRFIN", 3, 1, 0.5}, {"PRWRK", 3, 2, 3}}; }
    double fgOpeningP1 = 999;  // entered, differs from the estimated closing of 20
};

TEST_F(QuantityCase, ConsumptionFollowsProductionAfterOpeningCarriedOver) {
    for (double entered : {999.0, 20.0}) {
        fgOpeningP1 = entered;
        const QList<QuantityRow> rows =
            BuildQuantityStatement(items(), ratios(), {"nEstimated", "nProjected1"}, false, true);
        ASSERT_EQ(rows.size(), 6);
        struct Expect {
            double id;
            const char* year;
            double op, prod, total, sale, close;
        };
        const Expect expected[] = {
            {1, "nEstimated", 10, 110, 120, 100, 20},  {2, "nEstimated", 5, 230, 235, 220, 15},
            {3, "nEstimated", 50, 735, 785, 745, 40},  {1, "nProjected1", 20, 160, 180, 150, 30},
            {2, "nProjected1", 15, 315, 330, 320, 10}, {3, "nProjected1", 40, 1045, 1085, 1025, 60},
        };
        for (int i = 0; i < 6; ++i) {
            const QuantityRow& r = rows[i];
            const Expect& e = expected[i];
            SCOPED_TRACE(QString("row %1, entered opening %2").arg(i).arg(entered).toStdString());
            EXPECT_EQ(r.nIGDID, e.id);
            EXPECT_EQ(r.cYearHead, e.year);
            EXPECT_DOUBLE_EQ(r.nOPSTK, e.op);
            EXPECT_DOUBLE_EQ(r.nPROD, e.prod);
            EXPECT_DOUBLE_EQ(r.nTOTAL, e.total);
            EXPECT_DOUBLE_EQ(r.nSALE, e.sale);
            EXPECT_DOUBLE_EQ(r.nCSSTK, e.close);
            EXPECT_EQ(r.nHLSTK, 0);
        }
    }
}

TEST_F(QuantityCase, TraderReadsNoRatiosAndAutomaticModeUsesHoldingDays) {
    QList<QuantityItem> list = items();
    list[0].holding = Years({0, 0, 45, 45});
    list[0].sales = Years({0, 0, 1000, 1000});
    // A trader: the inputs keep sales 0.
    QList<QuantityRow> rows = BuildQuantityStatement(list, ratios(), {"nEstimated"}, true, false);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_DOUBLE_EQ(rows[0].nCSSTK, 125);
    EXPECT_DOUBLE_EQ(rows[0].nHLSTK, 45);
    EXPECT_DOUBLE_EQ(rows[1].nSALE, 0);
    EXPECT_DOUBLE_EQ(rows[2].nSALE, 0);
    // In an actual year the entered closing stock stays, whatever the holding days.
    list[0].closing = Years({77});
    list[0].holding = Years({45});
    rows = BuildQuantityStatement(list, {}, {"nActual1"}, true, false);
    EXPECT_DOUBLE_EQ(rows[0].nCSSTK, 77);
    // No sales row: closing 0 in automatic years, production is closing less opening.
    list[0].hasSales = false;
    rows = BuildQuantityStatement(list, {}, {"nEstimated"}, true, true);
    EXPECT_DOUBLE_EQ(rows[0].nSALE, 0);
    EXPECT_DOUBLE_EQ(rows[0].nCSSTK, 0);
    EXPECT_DOUBLE_EQ(rows[0].nPROD, -10);
}

// In an actual year the closing stock stays as entered also in automatic mode; the work in process
// produced, on which the raw material consumed is reckoned, is the one the statement shows (its
// consumption plus its entered closing less its opening), not one from a closing worked out of the
// holding days that the year does not use.
TEST_F(QuantityCase, ActualYearConsumptionFollowsTheProductionShown) {
    QList<QuantityItem> list = items();
    list[0].opening = Years({0});
    list[0].closing = Years({10});
    list[0].sales = Years({100});
    list[1].opening = Years({0});
    list[1].closing = Years({5});
    list[1].holding = Years({36});
    list[2].closing = Years({40});
    list[2].holding = Years({36});
    const QList<QuantityRow> rows =
        BuildQuantityStatement(list, {{"PRFIN", 2, 1, 1}, {"PRWRK", 3, 2, 1}}, {"nActual1"}, true, true);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_DOUBLE_EQ(rows[0].nPROD, 110);
    EXPECT_DOUBLE_EQ(rows[1].nSALE, 110);
    EXPECT_DOUBLE_EQ(rows[1].nCSSTK, 5);
    EXPECT_DOUBLE_EQ(rows[1].nPROD, 115);
    EXPECT_DOUBLE_EQ(rows[2].nSALE, 115) << "not 110 + 11, the holding days' closing of the work in process";
    EXPECT_DOUBLE_EQ(rows[2].nCSSTK, 40) << "the entered closing of the actual year";
}

// The roll runs a pass for every year column rather than one per year in use, so that the columns not
// in use settle as well and a second roll changes nothing. The columns in use come out exactly as with
// one pass per year in use.
TEST(BalanceSheetMath, ExtraPassesLeaveTheYearsInUseAsOnePassPerYear) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> thousandths(-500000, 2000000);
    auto amount = [&] { return thousandths(random) / 1000.0; };
    for (int unitType = 0; unitType <= 2; ++unitType) {
        for (int projectionYears = 0; projectionYears <= 7; ++projectionYears) {
            for (bool partner : {false, true}) {
                CapitalSchedule s;
                ClearYearValues(s);
                for (int r : {Opening, Addition, NetProfit, Deletion})
                    for (int y = 0; y < YearValues::Count; ++y) s[r][y] = amount();
                for (YearValues& row : s) DropUnusedActualYears(row, unitType);
                // One pass per year in use, as a reference written out here.
                CapitalSchedule ref = s;
                for (int pass = 0; pass < unitType + projectionYears + 1; ++pass) {
                    for (int y = 0; y < YearValues::Count; ++y) {
                        ref[Total][y] = ref[Opening][y] + ref[Addition][y] + ref[NetProfit][y];
                        const double closing = ref[Total][y] - ref[Deletion][y];
                        ref[Closing][y] = partner ? RoundHalfUp(closing, 2) : closing;
                    }
                    ref[Opening][1] = ref[Closing][0];
                    if (unitType == 2) ref[Opening][2] = ref[Closing][1];
                    if (unitType == 1) ref[Opening][2] = ref[Closing][0];
                    for (int y = 3; y < YearValues::Count; ++y) ref[Opening][y] = ref[Closing][y - 1];
                }
                RollCapitalYears(s, unitType, partner);
                for (const QString& year : YearsInUse(unitType, projectionYears)) {
                    int y = 0;
                    while (year != YearColumns[y]) ++y;
                    for (int r = 0; r < 6; ++r)
                        EXPECT_EQ(s[r][y], ref[r][y]) << "UnitType " << unitType << ", " << projectionYears
                                                      << " projected years, row " << r << ", " << YearColumns[y];
                }
            }
        }
    }
}

// A total is its lines as shown: in "0" two lines of 10.4 show 10 each and total 20 (not the 21 their
// 20.8 shows); "0.00" and a format that shows every digit keep the paise.
TEST(BalanceSheetMath, TotalsAreTheLinesAsShown) {
    struct Case {
        const char* format;
        QList<double> plus, minus;
        double total;
    };
    const Case cases[] = {
        {"0", {10.4, 10.4}, {}, 20},      {"0.00", {10.4, 10.4}, {}, 20.8},   {"", {10.4, 10.4}, {}, 20.8},
        {"0", {500.37}, {75.4}, 425},     {"0", {-2.5, 1}, {}, -2},           {"0.00", {100.125}, {}, 100.13},
        {"0", {230.6, 54.6}, {0.6}, 285}, {"0.0", {0.25, 0.25}, {0.05}, 0.5},
    };
    for (const Case& c : cases) {
        QList<YearValues> plus, minus;
        for (double v : c.plus) plus << YearValues{}.map([v](double) { return v; });
        for (double v : c.minus) minus << YearValues{}.map([v](double) { return v; });
        EXPECT_DOUBLE_EQ(ShownTotal(plus, minus, c.format)[4], c.total) << c.format;
        EXPECT_DOUBLE_EQ(ShownTotal(c.plus, c.minus, AmountDecimals(c.format)), c.total) << c.format;
    }
}

// A roll opens each year on the closing shown: an opening typed 500.37 with a deletion of 75 closes at 425
// in "0", and the next year opens at 425, not 425.37.
TEST(BalanceSheetMath, RollOpensOnTheClosingShown) {
    CapitalSchedule s;
    ClearYearValues(s);
    s[Opening][0] = 500.37;
    s[Deletion][0] = 75;
    s[Addition][1] = 10.4;
    RollCapitalYears(s, 2, false, 0);
    EXPECT_EQ(s[Opening][0], 500.37) << "the typed opening is kept";
    EXPECT_EQ(s[Total][0], 500);
    EXPECT_EQ(s[Closing][0], 425);
    EXPECT_EQ(s[Opening][1], 425);
    EXPECT_EQ(s[Total][1], 435);
    RollCapitalYears(s, 2, false, 2);
    EXPECT_EQ(s[Closing][0], 425.37);
    EXPECT_EQ(s[Total][1], 435.77);
}

// The balancing cash makes the assets' cash line (the cash and bank rows as shown) move by the difference of
// the two totals, held as shown, whatever paise the bank rows hold; a tie of a negative sum lands on the
// neighbour that shows the line.
TEST(BalanceSheetMath, BalancingCashShowsTheLineThatBalances) {
    struct Case {
        const char* format;
        double line, others, liabilities, assets, cash;
    };
    const Case cases[] = {
        // "0": bank 12.33 shows 12; the line must move from 262 to 263.
        {"0", 262, 12.33, 1000, 999, 251},
        // Cash last balanced in "0.00" (250.37) and bank 12.33: the line of 263 moves to 260.
        {"0", 263, 12.33, 997, 1000, 248},
        // "0.00": the plain difference, as before.
        {"0.00", 100.5, 10.25, 500.75, 500.5, 90.5},
        // "0.00" with a bank row of three decimals: -94.39 is shown by -107.26 + 12.875 (-94.385), not by
        // -107.27 (-94.395 shows -94.40).
        {"0.00", 12.88, 12.875, 1377.49, 1484.76, -107.26},
        // No format: every digit.
        {"", 100, 10.125, 50.5, 50, 90.38},
    };
    for (const Case& c : cases) {
        const double cash = BalancingCash(c.line, c.others, c.liabilities, c.assets, c.format);
        EXPECT_DOUBLE_EQ(cash, c.cash) << c.format << " " << c.line;
        if (AmountDecimals(c.format) >= 0) {
            EXPECT_DOUBLE_EQ(HeldAmount(cash + c.others, c.format),
                             HeldAmount(c.line + c.liabilities - c.assets, c.format))
                << c.format << " " << c.line;
        }
    }
}
