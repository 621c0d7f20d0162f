/*
 * Checks small calculator helpers against tables of cases: converting months to years, the period
 * unit and rate factor for a payment mode, rebuilding the EMI request behind one cell of a
 * comparative grid, and auto-loan outputs when no cost is given.
 */
#include <gtest/gtest.h>

#include "calculators/FMAutoLoan.h"
#include "calculators/FMComEMI.h"
#include "calculators/FMDepreciation.h"
#include "calculators/FMEMI.h"
#include "grid/FlexGridModel.h"

TEST(CalculatorLogic, LifeInYearsRoundsMonthsUp) {
    const struct {
        double months;
        int years;
    } cases[] = {{12, 1}, {13, 2}, {23, 2}, {24, 2}, {25, 3}, {60, 5}, {61, 6}};
    // Any months beyond a whole year add a year, so 13 gives 2, 24 stays at 2 and 25 gives 3.
    for (const auto& c : cases) EXPECT_EQ(FMDepreciation::LifeInYears(c.months), c.years) << c.months;
}

TEST(CalculatorLogic, PeriodUnitOfMode) {
    const struct {
        const char* mode;
        const char* unit;
        double factor;
    } cases[] = {{"Monthly", "Month", 0.01},
                 {"QUARTERLY", "Quarter", 0.03},
                 {"half yearly", "Half Year", 0.06},
                 {"Yearly", "Year", 0.12},
                 {"Weekly", "", 0.5}};
    for (const auto& c : cases) {
        // The factor is reset to 0.5 before each call. The "Weekly" case then shows that an
        // unknown mode leaves the factor untouched and returns an empty unit, while the known
        // modes match whatever their letter case.
        double factor = 0.5;
        EXPECT_EQ(FMEMI::PeriodUnitOfMode(c.mode, factor), c.unit) << c.mode;
        EXPECT_DOUBLE_EQ(factor, c.factor) << c.mode;
    }
    EXPECT_EQ(FMEMI::DurationCaption("Quarterly"), "Duration(in Quarter)");
}

TEST(CalculatorLogic, ComparativeCellRequest) {
    FlexGridModel g;
    ASSERT_FALSE(FMComEMI::Calculate("250000", 2, 3, false, g).failed());
    EXPECT_EQ(g.Cols(), 6);
    // Row 7, column 4 of the six-column grid built above maps back to 2.75% over 84 months, and
    // the amount passes through unchanged.
    const FMComEMI::EmiRequest r = FMComEMI::RequestForCell(g, 7, 4, "250000");
    EXPECT_EQ(r.amount, "250000");
    EXPECT_EQ(r.rate, "2.75");
    EXPECT_EQ(r.months, "84");
}

TEST(CalculatorLogic, AutoLoanLtvKeptWhenNoCost) {
    AutoLoanInputs in;
    in.loan = "1000";
    AutoLoanOutputs out;
    out.grossLtv = "12.5";
    out.netLtv = "n/a";
    FMAutoLoan::Calculate(in, out);
    EXPECT_EQ(in.cost, "0");
    EXPECT_EQ(out.grossLtv, "12.50");  // kept, formatted anew
    EXPECT_EQ(out.netLtv, "n/a");      // no number to format
    EXPECT_EQ(out.marginMoney, "-1000.00");
    EXPECT_EQ(out.disbursed, "1000");
}
