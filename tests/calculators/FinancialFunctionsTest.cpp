/*
 * Checks the spreadsheet-style annuity, rate, cash-flow and depreciation functions against
 * independently worked figures, and checks that calls with no valid result fail with a message.
 * Each function returns a FinResult, and expectValue asserts ok() before it compares the value, so
 * a failure prints its error text instead of a meaningless number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calculators/FinancialFunctions.h"

// Expected figures were worked independently by financial_cases.py beside this file: annuities by
// their closed forms or by running the loan period by period, DDB and SYD by their definitions,
// IRR and RATE by bisection, MIRR from the compounded inflows and the discounted outflows.

namespace FF = FinancialFunctions;

namespace {

// The tolerance is relative above 1 and absolute below it. With 1e-6, an expected 106216.94 allows
// about 0.106, while an expected 0 allows 1e-6. ASSERT returns from this helper only, so the
// calling test goes on to its later cases.
void expectValue(const FinResult& r, double expected, const char* what, double tolerance = 1e-6) {
    ASSERT_TRUE(r.ok()) << what << ": " << r.error.toStdString();
    EXPECT_NEAR(r.value, expected, tolerance * std::max(1.0, std::fabs(expected))) << what;
}

}  // namespace

// Money paid out is negative. FV of -1000 a month at 1% gives +12682.50, and a final argument of 1
// moves payments to the start of each period, which multiplies that by 1.01 to give 12809.33.
TEST(FinancialFunctions, AnnuityValuesForBothTimingsAndRateZero) {
    struct Case {
        const char* what;
        FinResult result;
        double expected;
    } cases[] = {
        {"FV end", FF::FV(0.01, 12, -1000), 12682.5030132},
        {"FV begin", FF::FV(0.01, 12, -1000, 0, 1), 12809.3280433},
        {"FV rate 0", FF::FV(0, 12, -1000), 12000},
        {"FV with pv, begin", FF::FV(0.05 / 12, 36, -500, -2000, 1), 21780.3483383},
        {"PV end", FF::PV(0.01, 24, -5000), 106216.936288},
        {"PV begin", FF::PV(0.01, 24, -5000, 0, 1), 107279.105651},
        {"PV rate 0", FF::PV(0, 24, -5000), 120000},
        {"PV of a future value", FF::PV(0.08, 10, 0, 100000), -46319.3488085},
        {"PMT end", FF::PMT(0.05 / 12, 36, -100000), 2997.08971047},
        {"PMT begin", FF::PMT(0.01, 12, 100000, 0, 1), -8796.90977013},
        {"PMT rate 0", FF::PMT(0, 10, -1000), 100},
        {"PMT with fv", FF::PMT(0.06, 5, -10000, 2000), 2019.17120345},
        {"IPMT first end", FF::IPMT(0.01, 1, 12, -100000), 1000},
        {"IPMT fifth end", FF::IPMT(0.01, 5, 12, -100000), 679.842299602},
        {"IPMT first begin", FF::IPMT(0.01, 1, 12, -100000, 0, 1), 0},
        {"IPMT second begin", FF::IPMT(0.01, 2, 12, -100000, 0, 1), 912.030902299},
        {"IPMT last begin", FF::IPMT(0.01, 12, 12, -100000, 0, 1), 87.098116536},
        {"IPMT rate 0", FF::IPMT(0, 3, 12, -100000), 0},
        {"PPMT fifth end", FF::PPMT(0.01, 5, 12, -100000), 8205.03656823},
        {"PPMT second begin", FF::PPMT(0.01, 2, 12, -100000, 0, 1), 7884.87886783},
        {"PPMT rate 0", FF::PPMT(0, 4, 10, -1000), 100},
    };
    for (const Case& c : cases) expectValue(c.result, c.expected, c.what);

    // Summing IPMT over all 12 periods gives the loan's whole interest: 12 × 8884.8788 (the PMT at
    // 1%) less 100000, about 6618.55.
    double interest = 0;
    for (int i = 1; i <= 12; ++i) interest += FF::IPMT(0.01, i, 12, -100000).value;
    EXPECT_NEAR(interest, 6618.54641401, 1e-6);
}

TEST(FinancialFunctions, RateFromTheDefaultGuess) {
    expectValue(FF::RATE(12, -8884.88, 100000), 0.0100000201679, "12 months", 1e-9);
    // 91115.12 is 100000 − 8884.88, the same loan after one instalment paid in advance, now over
    // 11 periods.
    expectValue(FF::RATE(11, -8884.88, 91115.12), 0.0118730888503, "one advance instalment", 1e-9);
    expectValue(FF::RATE(36, -3000, 100000, 0, 1), 0.00446902383006, "paid in advance", 1e-9);
    // 12 × 800 = 9600 repays less than the 10000 lent, so the rate is negative. On the next line,
    // 10 × 1000 repays exactly 10000, so the rate is 0.
    expectValue(FF::RATE(12, -800, 10000), -0.00622510674179, "instalments below the loan", 1e-9);
    expectValue(FF::RATE(10, -1000, 10000), 0, "no interest", 1e-9);
    // Instalments far below the loan: the rate that matches them lies below 0.
    expectValue(FF::RATE(12, -10, 1000), -0.233628547838, "far below the loan", 1e-9);
}

TEST(FinancialFunctions, CashFlowFunctions) {
    const std::vector<double> flows{-1000, 500, 700};
    // The expected 30.05 is −1000/1.1 + 500/1.1² + 700/1.1³, so the first flow is also discounted
    // by one period.
    expectValue(FF::NPV(0.1, flows), 30.0525920361, "NPV discounts the first flow");
    expectValue(FF::IRR(flows), 0.123212459829, "IRR", 1e-9);
    expectValue(FF::IRR({-1000, 300, 300, 300}), -0.0508854413726, "negative IRR", 1e-9);
    expectValue(FF::IRR({-70000, 12000, 15000, 18000, 21000, 26000}), 0.0866309480365, "five years", 1e-9);
    // Two sign changes: the roots are 5% and 30%; from the guess of 10% the search lands on 5%.
    expectValue(FF::IRR({-1000, 2350, -1365}), 0.05, "several sign changes", 1e-9);
    // −1000 + 2350/1.3 − 1365/1.3² = 0, so 30% is the second root.
    expectValue(FF::IRR({-1000, 2350, -1365}, 0.4), 0.3, "the other root from another guess", 1e-9);
    // 500 × 1.12 + 700 = 1260 at the end against 1000 at the start gives √1.26 − 1 ≈ 0.1225. The
    // third argument therefore compounds inflows, and the second discounts outflows (two outflows:
    // 1000 + 500/1.1).
    expectValue(FF::MIRR(flows, 0.1, 0.12), 0.122497216032, "MIRR", 1e-9);
    expectValue(FF::MIRR({-1000, 300, 300}, 0.1, 0.12), -0.202503918505, "negative MIRR", 1e-9);
    expectValue(FF::MIRR({-1000, -500, 800, 900}, 0.1, 0.12), 0.0728187246296, "two outflows", 1e-9);
}

// Rates the search from the default guess does not reach: returns far below 0 (Newton steps past -100%)
// and rates far above the guess are still found, to 1e-10 of the rate.
TEST(FinancialFunctions, RatesFarFromTheGuessAreFound) {
    // For "12 × 100000 on 100000", the rate is just under 1, because at exactly 1.0 the
    // instalments are worth 100000 × (1 − 2⁻¹²), a little short of the loan.
    const struct {
        const char* what;
        FinResult result;
        double expected;
    } cases[] = {
        {"IRR -1000, 150, 150", FF::IRR({-1000, 150, 150}), -0.530506654049},
        {"IRR -1000, 50 x 4", FF::IRR({-1000, 50, 50, 50, 50}), -0.432680775378},
        {"IRR -1000, 10, 10", FF::IRR({-1000, 10, 10}), -0.894875078027},
        {"RATE 10 x 40000 on 100000", FF::RATE(10, -40000, 100000), 0.384548195211},
        {"RATE 12 x 100000 on 100000", FF::RATE(12, -100000, 100000), 0.999755500937},
    };
    for (const auto& c : cases) expectValue(c.result, c.expected, c.what, 1e-10);
}

// SLN is 90000/5. SYD takes 90000 × 5/15 in the first year and 90000 × 1/15 in the last.
TEST(FinancialFunctions, DepreciationByDefinition) {
    expectValue(FF::SLN(100000, 10000, 5), 18000, "SLN");
    expectValue(FF::SYD(100000, 10000, 5, 1), 30000, "SYD first");
    expectValue(FF::SYD(100000, 10000, 5, 5), 6000, "SYD last");
    // The rate is 2/5 = 40% of book value: 40000, then 24000, 14400 and 8640. That leaves 12960,
    // so year 5 is cut from 5184 to 2960 to stop at the salvage of 10000.
    const double ddb5[] = {40000, 24000, 14400, 8640, 2960};  // the last year stops at the salvage
    for (int y = 1; y <= 5; ++y) expectValue(FF::DDB(100000, 10000, 5, y), ddb5[y - 1], "DDB 100000 over 5");
    // At a 50% rate, year 1 leaves 5000. Year 2 would be 2500, but only 2000 lies above the
    // salvage.
    const double ddb4[] = {5000, 2000, 0, 0};  // the salvage is met in the second year
    for (int y = 1; y <= 4; ++y) expectValue(FF::DDB(10000, 3000, 4, y), ddb4[y - 1], "DDB 10000 over 4");
    // Factor 2 over 2 years is a 100% rate, capped at cost less salvage (900). Factor 3 over 5
    // years is 60% of 1000 = 600.
    expectValue(FF::DDB(1000, 100, 2, 1), 900, "rate of 100%");
    expectValue(FF::DDB(1000, 100, 2, 2), 0, "after the salvage");
    expectValue(FF::DDB(1000, 100, 5, 1, 3), 600, "factor 3");
}

// Every case here must both report not ok and carry a non-empty error.
TEST(FinancialFunctions, CallsWithoutResultFailWithADescription) {
    const FinResult failures[] = {
        FF::PMT(0.01, 0, 1000),
        FF::IPMT(0.01, 0, 12, 1000),
        FF::IPMT(0.01, 13, 12, 1000),
        FF::PPMT(0.01, 13, 12, 1000),
        FF::RATE(0, -100, 1000),
        FF::RATE(12, 0, 1000),  // nothing repays the loan
        FF::NPV(-1, {100, 200}),
        FF::NPV(0.1, {}),
        FF::IRR({100, 200}),    // no outflow
        FF::IRR({-100, -200}),  // no inflow
        FF::IRR({}),
        FF::MIRR({100, 200}, 0.1, 0.1),
        FF::MIRR({-100, 200}, -1, 0.1),
        FF::SLN(1000, 100, 0),
        FF::SYD(1000, 100, 5, 0),
        FF::SYD(1000, 100, 5, 6),
        FF::SYD(1000, 100, 0, 1),
        FF::DDB(1000, 100, 5, 0),
        FF::DDB(1000, 100, 5, 6),
        FF::DDB(-1000, 100, 5, 1),
        FF::DDB(1000, -100, 5, 1),
        FF::DDB(1000, 100, 0, 1),
        FF::DDB(1000, 100, 5, 1, 0),
        FF::FV(NAN, 12, 100),
    };
    int i = 0;
    for (const FinResult& r : failures) {
        // The printed index is the case's position in the array, counted from 0.
        EXPECT_FALSE(r.ok()) << "case " << i << " gave " << r.value;
        EXPECT_FALSE(r.error.isEmpty()) << "case " << i;
        ++i;
    }
}
