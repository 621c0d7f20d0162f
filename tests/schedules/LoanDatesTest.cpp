// The date rules and the instalment class, worked by hand.
#include <gtest/gtest.h>

#include "core/ValueHelpers.h"
#include "schedules/ClsEMI.h"
#include "schedules/LoanDates.h"
#include "schedules/LoanSchedule.h"

using namespace LoanDates;

namespace {

QDate d(const char* text) { return DateFromText(text); }

TEST(LoanDates, MonthEndsAndFinancialYears) {
    struct Case {
        const char* date;
        const char* monthEnd;
        const char* nextMonthEnd;
        const char* yearEnd;
        int year;  // F
    } cases[] = {
        {"15/06/2010", "30/06/2010", "31/07/2010", "31/03/2011", 2011},
        {"10/02/2012", "29/02/2012", "31/03/2012", "31/03/2012", 2012},
        {"31/01/2012", "31/01/2012", "29/02/2012", "31/03/2012", 2012},
        {"30/04/2011", "30/04/2011", "31/05/2011", "31/03/2012", 2012},
        {"30/11/2010", "30/11/2010", "31/12/2010", "31/03/2011", 2011},
        {"31/03/2011", "31/03/2011", "30/04/2011", "31/03/2011", 2011},
        {"01/04/2011", "30/04/2011", "31/05/2011", "31/03/2012", 2012},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(DateToText(MonthEnd(d(c.date))), c.monthEnd);
        EXPECT_EQ(DateToText(NextMonthEnd(d(c.date))), c.nextMonthEnd);
        EXPECT_EQ(DateToText(FinancialYearEnd(d(c.date))), c.yearEnd);
        EXPECT_EQ(FinancialYearOf(d(c.date)), c.year);
    }
    EXPECT_EQ(MonthsBetween(d("30/04/2010"), d("31/05/2010")), 1);
    EXPECT_EQ(MonthsBetween(d("31/05/2010"), d("30/04/2010")), 0) << "a repayment month before counts 0";
    EXPECT_EQ(MonthEndText("15.6.2010"), "30/06/2010");
    EXPECT_EQ(MonthEndText("no date"), "");
}

TEST(LoanDates, RepaymentDateFallsOnThePaymentSchedule) {
    struct Case {
        const char* disbursed;
        const char* typed;
        int mode;
        const char* expected;
    } cases[] = {
        {"30/06/2010", "15/11/2010", 1, "31/12/2010"},  // 30/09 is still before 30/11
        {"30/06/2010", "15/11/2010", 0, "30/11/2010"},  // monthly: only the month end
        {"30/06/2010", "31/12/2010", 2, "31/12/2010"},
        {"30/06/2010", "01/01/2011", 2, "30/06/2011"},
        {"31/01/2011", "15/02/2011", 3, "31/01/2012"},
        {"30/06/2010", "10/06/2010", 1, "30/06/2010"},  // equal month ends: nothing to step
        {"", "10/06/2010", 1, "30/06/2010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.disbursed) + " " + c.typed);
        EXPECT_EQ(RepaymentDateRule(c.disbursed, c.typed, c.mode), c.expected);
    }
    EXPECT_EQ(PeriodWord("QUARTERLY"), "Quarter");
    EXPECT_EQ(PeriodWord("HALF YEARLY"), "Half Year");
    EXPECT_EQ(PeriodWord("Monthly"), "Month");
    EXPECT_EQ(PeriodWord("WEEKLY"), "");
}

TEST(ClsEMI, NextPaymentDateInterestAndYear) {
    const ClsEMI emi;
    QDate dt = d("30/11/2010");
    EXPECT_EQ(emi.GetNextPaymentDt(dt, 1), "28/02/2011");
    EXPECT_EQ(dt, d("28/02/2011"));
    // The drifted day stays in dt; each result is a month end.
    EXPECT_EQ(emi.GetNextPaymentDt(dt, 1), "31/05/2011");
    EXPECT_EQ(dt, d("28/05/2011"));
    dt = d("31/01/2012");
    EXPECT_EQ(emi.GetNextPaymentDt(dt, 0), "29/02/2012");
    dt = d("31/08/2011");
    EXPECT_EQ(emi.GetNextPaymentDt(dt, 2), "29/02/2012");
    EXPECT_EQ(emi.GetNextPaymentDt(dt, 3), "28/02/2013");
    dt = d("31/01/2012");
    EXPECT_EQ(emi.GetNextPaymentDt(dt, 7), "");
    EXPECT_EQ(dt, d("31/01/2012"));

    EXPECT_DOUBLE_EQ(emi.GetInterestAmt(120000, 12, 0), 1200);
    EXPECT_DOUBLE_EQ(emi.GetInterestAmt(100000, 10, 1), 2500);
    EXPECT_DOUBLE_EQ(emi.GetInterestAmt(100000, 10, 2), 5000);
    EXPECT_DOUBLE_EQ(emi.GetInterestAmt(100000, 10, 3), 10000);
    EXPECT_DOUBLE_EQ(emi.GetInterestAmt(100000, 10, 9), 0);

    EXPECT_EQ(emi.GetFYear(d("31/03/2011")), 2010);
    EXPECT_EQ(emi.GetFYear(d("01/04/2011")), 2011);

    const QVector<QString> dates{"31/12/2010", "31/03/2011", "30/06/2011", ""};
    EXPECT_EQ(emi.LastOfYearMarks(dates, 3), (QVector<bool>{false, true, true}));
}

TEST(LoanSchedule, RefusesLoansWithoutInstalmentsOrDates) {
    LoanSchedule::LoanTerms t;
    t.amount = 100000;
    t.rate = 12;
    t.disbursed = "30/04/2010";
    t.repayment = "31/05/2010";
    t.mode = "Quarterly";
    for (double periods : {0.0, -3.0}) {
        t.periods = periods;
        for (auto method : {LoanSchedule::Method::FixedPrincipal, LoanSchedule::Method::Emi})
            for (int mode : {0, 1})
                EXPECT_EQ(LoanSchedule::Build(t, method, mode).refusal, LoanSchedule::Refusal::NoData);
    }
    t.periods = 12;
    t.repayment.clear();
    EXPECT_EQ(LoanSchedule::Build(t, LoanSchedule::Method::Emi, 0).refusal, LoanSchedule::Refusal::NoDates);
    EXPECT_EQ(LoanSchedule::Build(t, LoanSchedule::Method::Emi, 1).refusal, LoanSchedule::Refusal::NoDates);
    // A loan stored with dates no schedule can run on (disbursed in 1899, repaid from 9999) makes none: no
    // schedule of thousands of years.
    t.disbursed = "31/12/1899";
    t.repayment = "31/12/9999";
    for (auto method : {LoanSchedule::Method::FixedPrincipal, LoanSchedule::Method::Emi})
        for (int mode : {0, 1}) {
            const LoanSchedule::Schedule s = LoanSchedule::Build(t, method, mode);
            EXPECT_EQ(s.refusal, LoanSchedule::Refusal::NoDates);
            EXPECT_TRUE(s.rows.isEmpty());
        }
}

// Every schedule ends at its last instalment: that instalment repays what the rounded instalments left,
// so the principal repaid adds up to the loan to the paisa, nothing stays outstanding, and no repayment
// falls in a year after the last instalment's.
TEST(LoanSchedule, LastInstalmentRepaysTheRest) {
    using LoanSchedule::Method;
    struct Case {
        const char* name;
        LoanSchedule::LoanTerms terms;
        Method method;
        int mode;      // 0 monthly, 1 to 3 quarterly to yearly
        int lastYear;  // the year whose 31 March ends the last instalment's financial year
    };
    const Case cases[] = {
        {"EMI 2000 at 10 % over 60 months",
         {2000, 10, 60, "10/06/2020", "30/06/2020", "Monthly"},
         Method::Emi,
         0,
         2026},
        {"EMI ending on 31 March", {2000, 10, 60, "15/03/2020", "30/04/2020", "Monthly"}, Method::Emi, 0, 2025},
        {"EMI 120000 at 12 % over 12 months",
         {120000, 12, 12, "10/04/2010", "31/05/2010", "Monthly"},
         Method::Emi,
         0,
         2012},
        {"fixed principal 100000 over 15 months",
         {100000, 12, 15, "30/04/2010", "31/05/2010", "Monthly"},
         Method::FixedPrincipal,
         0,
         2012},
        {"EMI quarterly", {100000, 10, 20, "31/03/2010", "30/06/2010", "Quarterly"}, Method::Emi, 1, 2015},
        {"EMI half-yearly 333333 at 11.5 %",
         {333333, 11.5, 7, "31/05/2012", "30/11/2012", "Half Yearly"},
         Method::Emi,
         2,
         2016},
        {"fixed principal quarterly 100000 / 3",
         {100000, 9, 3, "30/06/2010", "30/09/2010", "Quarterly"},
         Method::FixedPrincipal,
         1,
         2011},
        {"EMI yearly", {500000, 9, 5, "30/09/2010", "30/09/2011", "Yearly"}, Method::Emi, 3, 2016},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoanSchedule::Schedule s = LoanSchedule::Build(c.terms, c.method, c.mode);
        ASSERT_FALSE(s.rows.isEmpty());
        double repaid = 0;
        for (const LoanSchedule::Row& r : s.rows) repaid += r.principal;
        EXPECT_NEAR(repaid, c.terms.amount, 0.005);
        EXPECT_EQ(s.rows.last().closing, 0);
        EXPECT_EQ(LoanDates::FinancialYearOf(s.rows.last().date), c.lastYear);
        // The year-end balances fall to 0 in the last instalment's year and stay there.
        const LoanSchedule::YearFigures y = LoanSchedule::YearlyFigures(s, c.terms.amount);
        for (int k = 0; k < y.balances.size(); ++k) {
            if (s.disbursementYear + k >= c.lastYear) {
                EXPECT_EQ(y.balances[k], 0) << "year " << k;
            }
        }
        // No instalment falls due after the loan has ended: column i (estimated year first, the
        // disbursement's) holds what falls due in the year after its own.
        const LoanSchedule::BalanceRows b =
            LoanSchedule::TermLoanBalanceRows(y.balances, s.disbursementYear, s.disbursementYear - 1, 1);
        for (int i = 2; i < 10; ++i) {
            const int dueYear = s.disbursementYear + i - 1;
            if (dueYear > c.lastYear) {
                EXPECT_EQ(b.instalments[i], 0) << "column " << i;
            }
        }
    }
}

TEST(CashCredit, InterestAndBalancesByYear) {
    // Limit 500000 at 12 %: 60000 a year.
    struct Case {
        const char* disbursed;
        int baseYear, unitType;
        QVector<QString> interest;
        QVector<double> balances;
    } cases[] = {
        // Estimated year ending 31/03/2011, no actual years: 60000 x 168 / 365.
        {"15/10/2010",
         2011,
         0,
         {"0", "0", "27616.44", "60000", "60000", "60000", "60000", "60000", "60000", "60000"},
         {0, 0, 500000, 500000, 500000, 500000, 500000, 500000, 500000, 500000}},
        // Disbursed on 31 March: nothing in the year ending that day.
        {"31/03/2011",
         2011,
         0,
         {"0", "0", "0", "60000", "60000", "60000", "60000", "60000", "60000", "60000"},
         {0, 0, 0, 500000, 500000, 500000, 500000, 500000, 500000, 500000}},
        // One actual year (2010): the walk is column 3, then 5 on; the hidden column 4 stays 0.
        // Leap year to 31/03/2012: 60000 x 31 / 366 = 5081.967...
        {"01/03/2012",
         2010,
         1,
         {"0", "0", "0", "5081.97", "60000", "60000", "60000", "60000", "60000", "60000"},
         {0, 0, 0, 500000, 500000, 500000, 500000, 500000, 500000, 500000}},
        // Two actual years, disbursed long before: every year in full, the first one capped at its days.
        {"01/01/2000",
         2009,
         2,
         {"60000", "60000", "60000", "60000", "60000", "60000", "60000", "60000", "60000", "60000"},
         {500000, 500000, 500000, 500000, 500000, 500000, 500000, 500000, 500000, 500000}},
        // One actual year, disbursed in it: the actual year by its days (61 of 365).
        {"30/01/2010",
         2010,
         1,
         {"10027.4", "0", "60000", "60000", "60000", "60000", "60000", "60000", "60000", "60000"},
         {500000, 0, 500000, 500000, 500000, 500000, 500000, 500000, 500000, 500000}},
        // No column's year end after the disbursement: every interest column 0.
        {"15/05/2030", 2010, 2, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disbursed);
        EXPECT_EQ(LoanSchedule::CashCreditInterestCells(500000, 12, d(c.disbursed), c.baseYear, c.unitType),
                  c.interest);
        EXPECT_EQ(LoanSchedule::CashCreditBalances(500000, d(c.disbursed), c.baseYear, c.unitType), c.balances);
    }
}

}  // namespace

#include <random>

#include "schedules/Rounding.h"

namespace {

// The quick roundings of the schedules agree with the program's text roundings, ties included.
TEST(ScheduleRounding, AgreesWithTheTextRoundings) {
    std::mt19937_64 random(20240331);
    std::uniform_real_distribution<double> amount(-2e8, 2e8);
    std::uniform_int_distribution<int> cents(-2000000000, 2000000000);
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        for (int places : {0, 2, 9}) {
            const double values[] = {amount(random), cents(random) / 1000.0, cents(random) / 200.0 + 0.005,
                                     (cents(random) % 1000) / 1e9 + 0.5e-9};
            for (double v : values) {
                ASSERT_EQ(ScheduleRounding::RoundEven(v, places), RoundHalfEven(v, places)) << v << " " << places;
                ASSERT_EQ(ScheduleRounding::RoundUp(v, places), RoundHalfUp(v, places)) << v << " " << places;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 240000);
    for (double tie : {1.005, 1.015, 2.675, 0.125, -0.125, 1234.565, 103.384904})
        EXPECT_EQ(ScheduleRounding::RoundEven(tie, 2), RoundHalfEven(tie, 2)) << tie;
}

}  // namespace
