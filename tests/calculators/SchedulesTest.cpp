/*
 * Checks the written-down-value depreciation schedule and the fixed deposit interest schedule
 * against independently worked rows, along with each calculator's input checks and their order.
 * Rows are compared as text from row 1 on. FdrRun pairs a TDS setup grid, filled by SetTdsGrid
 * when constructed, with a result grid, so repeated Calculate calls read and extend the same
 * setup.
 */
#include <gtest/gtest.h>

#include "calculators/FMDepreciationWDV.h"
#include "calculators/FMFDR.h"
#include "grid/FlexGridModel.h"

// Rows worked independently by schedule_cases.py beside this file.

namespace {

using Rows = std::vector<QStringList>;

// Row 0 is skipped and every column is read, so an expected row must list every cell, empty ones
// as "".
Rows bodyRows(const FlexGridModel& g) {
    Rows rows;
    for (int r = 1; r < g.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.Cols(); ++c) cells << g.TextMatrix(r, c);
        rows.push_back(cells);
    }
    return rows;
}

void expectRows(const FlexGridModel& g, const Rows& expected, const char* what) {
    const Rows actual = bodyRows(g);
    // The row count is asserted first, so a missing or extra row stops before rows are compared by
    // index.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << what << " row " << i + 1;
}

}  // namespace

TEST(WdvSchedule, YearsFromPurchaseToCalculation) {
    // 16 June days plus the full months to 31 March make 291 days, and 15000 × 291/366 = 11926.23.
    // The second year is 15% of 88073.77 = 13211.07, and the cumulative total is 25137.30.
    const Rows firstTwo{{"1", "15/06/2015 To 31/03/2016", "100000.00", "11926.23", "11926.23"},
                        {"2", "01/04/2016 To 31/03/2017", "88073.77", "13211.07", "25137.30"}};
    struct Case {
        const char* calculation;
        size_t rows;
    } cases[] = {
        {"20/05/2017", 2},  // a first year pro rata, 291 days over 366, then 365 over 365
        {"31/03/2017", 1},  // a calculation date on a 31 March ends with the year before it
        {"01/01/2016", 1},  // before the first 31 March: still the whole first row
    };
    for (const Case& c : cases) {
        FlexGridModel g;
        const WdvInputs in{"15", "100000", "15/06/2015", c.calculation};
        CalcOutcome failure;
        ASSERT_TRUE(FMDepreciationWDV::ValidateInputs(in, failure)) << failure.message.toStdString();
        FMDepreciationWDV::CalculateSchedule(in, g);
        EXPECT_EQ(g.TextMatrix(0, 4), "Cumulative Depreciation");
        // Each case expects a prefix of the same two rows. The long cast is for the iterator
        // arithmetic.
        expectRows(g, Rows(firstTwo.begin(), firstTwo.begin() + long(c.rows)), c.calculation);
    }
    // Bought on 1 April: every row a whole year.
    FlexGridModel g;
    // From 1 April each row takes 10% of the opening value: 5000, 4500, 4050. A date of 15/04/2018
    // still ends with the year to 31/03/2018.
    FMDepreciationWDV::CalculateSchedule({"10", "50000", "01/04/2015", "15/04/2018"}, g);
    expectRows(g,
               {{"1", "01/04/2015 To 31/03/2016", "50000.00", "5000.00", "5000.00"},
                {"2", "01/04/2016 To 31/03/2017", "45000.00", "4500.00", "9500.00"},
                {"3", "01/04/2017 To 31/03/2018", "40500.00", "4050.00", "13550.00"}},
               "from 1 April");
}

TEST(WdvSchedule, ChecksAndYearHelpers) {
    struct Case {
        WdvInputs in;
        const char* message;
        const char* focus;
    } cases[] = {
        {{"", "1", "01/01/2015", "01/01/2016"}, "Interest Rate cannot be blank", "txtRate"},
        {{"10", "", "01/01/2015", "01/01/2016"}, "Cost of Assests cannot be blank", "txtAmount"},
        {{"10", "1", "", "01/01/2016"}, "Date of Purchase/use cannot be blank", "txtDate_Inv"},
        {{"10", "1", "01/01/2015", ""}, "Date of calculation cannot be blank", "txtDate_Calc"},
        {{"10", "1", "02/01/2015", "01/01/2015"},
         "Date of calculation cannot be before then Date of purchase !",
         "txtDate_Inv"},
        {{"10", "1", "01/01/2015", "02/01/2115"},
         "Date of calculation cannot be more than 100 years after the date of purchase",
         "txtDate_Calc"},
    };
    // Each check sets a message and a field to focus. The date-order check focuses the purchase
    // date, not the calculation date.
    for (const Case& c : cases) {
        CalcOutcome failure;
        EXPECT_FALSE(FMDepreciationWDV::ValidateInputs(c.in, failure)) << c.message;
        EXPECT_EQ(failure.message, c.message);
        EXPECT_EQ(failure.focus, c.focus);
    }
    CalcOutcome failure;
    // 31/02/2015 does not get a blank-field message. It gets one starting "Error  : " (two spaces)
    // with a critical icon.
    EXPECT_FALSE(FMDepreciationWDV::ValidateInputs({"10", "1", "31/02/2015", "01/01/2016"}, failure));
    EXPECT_TRUE(failure.message.startsWith("Error  : ")) << failure.message.toStdString();
    EXPECT_EQ(failure.icon, Prompt::Icon::Critical);
    // Exactly 100 years is still laid out: 101 rows, the last to 31/03/2115.
    FlexGridModel g;
    ASSERT_TRUE(FMDepreciationWDV::ValidateInputs({"10", "1", "01/01/2015", "01/01/2115"}, failure));
    FMDepreciationWDV::CalculateSchedule({"10", "1", "01/01/2015", "01/01/2115"}, g);
    EXPECT_EQ(g.Rows(), 101);
    EXPECT_EQ(g.TextMatrix(100, 1), "01/04/2113 To 31/03/2114");

    // BeginYear gives the 1 April on or before a date, and EndYear the 31 March on or after it. An
    // empty date gives "" or false, and 2100 is not a leap year under the century rule.
    EXPECT_EQ(FMDepreciationWDV::BeginYear("15/03/2016"), "01/04/2015");
    EXPECT_EQ(FMDepreciationWDV::BeginYear("01/04/2016"), "01/04/2016");
    EXPECT_EQ(FMDepreciationWDV::EndYear("31/03/2016"), "31/03/2016");
    EXPECT_EQ(FMDepreciationWDV::EndYear("01/04/2016"), "31/03/2017");
    EXPECT_EQ(FMDepreciationWDV::EndYear(""), "");
    EXPECT_TRUE(FMDepreciationWDV::IsLeapYear("01/01/2016"));
    EXPECT_FALSE(FMDepreciationWDV::IsLeapYear("01/01/2100"));
    EXPECT_FALSE(FMDepreciationWDV::IsLeapYear(""));
}

namespace {

struct FdrRun {
    FlexGridModel setup;
    FlexGridModel result;
    CalcOutcome outcome;
    FdrRun() { FMFDR::SetTdsGrid(setup); }
    // Calculate is given the same setup grid on each call, so edits to it between runs affect the
    // next result.
    void run(const FdrInputs& in) { outcome = FMFDR::Calculate(in, setup, result); }
    QStringList setupYears() const {
        QStringList years;
        for (int r = 1; r < setup.Rows(); ++r) years << setup.TextMatrix(r, 0);
        return years;
    }
};

// 100000 at 10% from 15/05/2015 with TDS at 10%. Only the two periods, in months, and the
// calculation date vary.
FdrInputs deposit(int due, int deducted, const QString& calculation = "15/08/2016") {
    return {"100000", "10", due, "15/05/2015", "10", deducted, calculation};
}

}  // namespace

// Columns run: period, opening, interest, TDS, closing (opening + interest − TDS), and interest so
// far in the financial year, which restarts each 1 April. In the 3/3 case, 10000 × 47/366 =
// 1284.15. TDS is 0.00 while the year's interest is under 5000, then 644.00 (10% of 6440.03), then
// 10% of each later period's interest. An empty TDS cell means no deduction falls at that row's
// end.
TEST(FdrSchedule, EveryAllowedPairingOfPeriods) {
    struct Case {
        int due;
        int deducted;
        Rows rows;
    } cases[] = {
        {3,
         3,
         {{"15/05/2015 To 30/06/2015", "100000.00", "1284.15", "0.00", "101284.15", "1284.15"},
          {"01/07/2015 To 30/09/2015", "101284.15", "2545.94", "0.00", "103830.09", "3830.09"},
          {"01/10/2015 To 31/12/2015", "103830.09", "2609.94", "644.00", "105796.03", "6440.03"},
          {"01/01/2016 To 31/03/2016", "105796.03", "2630.45", "263.04", "108163.44", "9070.48"},
          {"01/04/2016 To 30/06/2016", "108163.44", "2696.68", "0.00", "110860.12", "2696.68"},
          {"01/07/2016 To 15/08/2016", "110860.12", "1397.14", "", "112257.26", "4093.82"}}},
        {3,
         6,
         {{"15/05/2015 To 30/06/2015", "100000.00", "1284.15", "", "101284.15", "1284.15"},
          {"01/07/2015 To 30/09/2015", "101284.15", "2545.94", "0.00", "103830.09", "3830.09"},
          {"01/10/2015 To 31/12/2015", "103830.09", "2609.94", "", "106440.03", "6440.03"},
          {"01/01/2016 To 31/03/2016", "106440.03", "2646.46", "908.65", "108177.84", "9086.49"},
          {"01/04/2016 To 30/06/2016", "108177.84", "2697.04", "", "110874.88", "2697.04"},
          {"01/07/2016 To 15/08/2016", "110874.88", "1397.33", "", "112272.20", "4094.36"}}},
        {3,
         12,
         {{"15/05/2015 To 30/06/2015", "100000.00", "1284.15", "", "101284.15", "1284.15"},
          {"01/07/2015 To 30/09/2015", "101284.15", "2545.94", "", "103830.09", "3830.09"},
          {"01/10/2015 To 31/12/2015", "103830.09", "2609.94", "", "106440.03", "6440.03"},
          {"01/01/2016 To 31/03/2016", "106440.03", "2646.46", "908.65", "108177.84", "9086.49"},
          {"01/04/2016 To 30/06/2016", "108177.84", "2697.04", "", "110874.88", "2697.04"},
          {"01/07/2016 To 15/08/2016", "110874.88", "1397.33", "", "112272.20", "4094.36"}}},
        {6,
         6,
         {{"15/05/2015 To 30/09/2015", "100000.00", "3797.81", "0.00", "103797.81", "3797.81"},
          {"01/10/2015 To 31/03/2016", "103797.81", "5189.89", "898.77", "108088.93", "8987.70"},
          {"01/04/2016 To 15/08/2016", "108088.93", "4057.04", "", "112145.97", "4057.04"}}},
        {6,
         12,
         {{"15/05/2015 To 30/09/2015", "100000.00", "3797.81", "", "103797.81", "3797.81"},
          {"01/10/2015 To 31/03/2016", "103797.81", "5189.89", "898.77", "108088.93", "8987.70"},
          {"01/04/2016 To 15/08/2016", "108088.93", "4057.04", "", "112145.97", "4057.04"}}},
        {12,
         12,
         {{"15/05/2015 To 31/03/2016", "100000.00", "8797.81", "879.78", "107918.03", "8797.81"},
          {"01/04/2016 To 15/08/2016", "107918.03", "4050.62", "", "111968.66", "4050.62"}}},
    };
    for (const Case& c : cases) {
        FdrRun run;
        run.run(deposit(c.due, c.deducted));
        EXPECT_FALSE(run.outcome.failed()) << run.outcome.message.toStdString();
        const std::string what = std::to_string(c.due) + "/" + std::to_string(c.deducted);
        expectRows(run.result, c.rows, what.c_str());
        // One setup row is made for each financial year from the investment to the calculation
        // date, whatever the pairing.
        EXPECT_EQ(run.setupYears(), (QStringList{"01/04/2015", "01/04/2016"})) << what;
        EXPECT_EQ(run.setup.TextMatrix(1, 1), "31/03/2016");
        // The default first-year row holds 5000 and 10. These fit the 3/3 case, where nothing is
        // deducted at 3830.09 but 10% is deducted at 6440.03.
        EXPECT_EQ(run.setup.TextMatrix(1, 2), "5000");
        EXPECT_EQ(run.setup.TextMatrix(1, 3), "10");
        // The total interest of a year that closes on 31 March is bold.
        for (int r = 1; r < run.result.Rows(); ++r)
            EXPECT_EQ(run.result.CellFontBold(r, 5), run.result.TextMatrix(r, 0).endsWith("31/03/2016")) << what;
    }
}

TEST(FdrSchedule, ThresholdWithinAYearAndADueDateEnd) {
    // 9% on 3 lakh: the threshold is passed by 30 September; later half-yearly deductions tax the
    // interest accrued since the last one. The calculation date is a due date: the empty period after
    // it goes, though its year's setup row was made.
    FdrRun run;
    // 27000 × 91/365 = 6731.51 for the first quarter. By 30 September the year's interest is
    // 13689.69, so 10% of it is 1368.97. On 31 March, 10% of 7084.97 + 7088.18 gives 1417.32.
    run.run({"300000", "9", 3, "01/04/2016", "10", 6, "31/03/2017"});
    expectRows(run.result,
               {{"01/04/2016 To 30/06/2016", "300000.00", "6731.51", "", "306731.51", "6731.51"},
                {"01/07/2016 To 30/09/2016", "306731.51", "6958.18", "1368.97", "312320.72", "13689.69"},
                {"01/10/2016 To 31/12/2016", "312320.72", "7084.97", "", "319405.69", "20774.66"},
                {"01/01/2017 To 31/03/2017", "319405.69", "7088.18", "1417.32", "325076.56", "27862.85"}},
               "threshold");
    EXPECT_EQ(run.setupYears(), (QStringList{"01/04/2016", "01/04/2017"}));

    FdrRun due;
    // The calculation date falls on a due date, so the grid ends with that period and no empty
    // row.
    due.run(deposit(3, 3, "30/09/2015"));
    expectRows(due.result,
               {{"15/05/2015 To 30/06/2015", "100000.00", "1284.15", "0.00", "101284.15", "1284.15"},
                {"01/07/2015 To 30/09/2015", "101284.15", "2545.94", "0.00", "103830.09", "3830.09"}},
               "due date");
}

TEST(FdrSchedule, AnEditedSetupRowChangesTheNextCalculate) {
    FdrRun run;
    run.run(deposit(3, 3));
    // With the first year's figures raised to 10000 and 20, that year's interest of 9086.49 never
    // triggers a deduction, so every TDS cell shows 0.00.
    run.setup.setTextMatrix(1, 2, "10000");
    run.setup.setTextMatrix(1, 3, "20");
    run.run(deposit(3, 3));
    expectRows(run.result,
               {{"15/05/2015 To 30/06/2015", "100000.00", "1284.15", "0.00", "101284.15", "1284.15"},
                {"01/07/2015 To 30/09/2015", "101284.15", "2545.94", "0.00", "103830.09", "3830.09"},
                {"01/10/2015 To 31/12/2015", "103830.09", "2609.94", "0.00", "106440.03", "6440.03"},
                {"01/01/2016 To 31/03/2016", "106440.03", "2646.46", "0.00", "109086.49", "9086.49"},
                {"01/04/2016 To 30/06/2016", "109086.49", "2719.69", "0.00", "111806.18", "2719.69"},
                {"01/07/2016 To 15/08/2016", "111806.18", "1409.06", "", "113215.24", "4128.75"}},
               "edited");
    EXPECT_EQ(run.setupYears(), (QStringList{"01/04/2015", "01/04/2016"}));  // no second row per year
}

// The checks run in order and the first failure is reported. "0" counts as blank for the amount,
// investment date and TDS rate. For the calculation date, "0" fails the date-order check instead.
TEST(FdrSchedule, ChecksInOrder) {
    struct Case {
        FdrInputs in;
        const char* message;
        const char* focus;
    } cases[] = {
        {{"0", "10", 3, "15/05/2015", "10", 3, "15/08/2016"}, "Amount can not be blank", "txtamount"},
        {{"100", "", 3, "15/05/2015", "10", 3, "15/08/2016"}, "Interest Rate can not be blank", "txtirate"},
        {{"100", "10", 3, "0", "10", 3, "15/08/2016"}, "Investment Date can not be blank", "txtdtinv"},
        {{"100", "10", 3, "15/05/2015", "10", 3, ""}, "Date of calculation can not be blank", "txtdtcalc"},
        {{"100", "10", 3, "15/05/2015", "0", 3, "15/08/2016"}, "TDS Rate can not be blank", "txttdsrate"},
        {{"100", "10", 3, "15/05/2015", "10", 3, "14/05/2015"},
         "Date of calculation can not be before then Date of Investment !",
         "txtdtinv"},
        {{"100", "10", 3, "15/05/2015", "10", 3, "0"},
         "Date of calculation can not be before then Date of Investment !",
         "txtdtinv"},
        {{"100", "10", 12, "15/05/2015", "10", 3, "15/08/2016"},
         "Specify TDS Deducted according to Interest Due Period",
         "Combo_Ded"},
        {{"100", "10", 6, "15/05/2015", "10", 3, "15/08/2016"},
         "Specify TDS Deducted according to Interest Due Period",
         "Combo_Ded"},
    };
    for (const Case& c : cases) {
        FdrRun run;
        run.run(c.in);
        EXPECT_EQ(run.outcome.message, c.message);
        EXPECT_EQ(run.outcome.focus, c.focus) << c.message;
        // A failed check leaves the setup grid with only its header row.
        EXPECT_EQ(run.setup.Rows(), 1) << c.message;
    }
    // An amount of "0.00" passes and gives no rows.
    FdrRun zero;
    // "0.00" passes the blank check that "0" fails, yet the result holds only its header row.
    zero.run({"0.00", "10", 3, "15/05/2015", "10", 3, "15/08/2016"});
    EXPECT_FALSE(zero.outcome.failed());
    EXPECT_EQ(zero.result.Rows(), 1);
}
