// The loans as the loan window stores them: the grid of yearly interest, the terms of one loan, the
// yearly computation with its balance rows, deletions and the interest chart's work table.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "grid/YearGridLayouts.h"
#include "schedules/InterestChart.h"
#include "schedules/InterestChartTable.h"
#include "schedules/LoanRegister.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

// A fresh sample project coded LOANS for each test, emptied of loans and loan balance rows, so
// every number, count and balance a test checks comes from its own calls.
class LoanRegisterTest : public DbTest {
protected:
    // DbTest::SetUp must run first because it provides ctx. makeCurrent sets the project's years,
    // and only after that are the projection years and the amount format overridden.
    void SetUp() override {
        DbTest::SetUp();
        sample = SampleProject::writeManufacturing(ctx->db, "LOANS");
        sample.makeCurrent(ctx->state);  // base year 2022, both actual years: estimated year ends 31/03/2024
        ctx->state.ProjectionYears = 7;
        ctx->state.AmountFormat = "0.00";
        // A project of our own loans only.
        ctx->db.exec("DELETE FROM DBCMAInterestDtl WHERE cCodeNo='LOANS'");
        // Only the balance rows whose code ends in -INTBAL are removed, which keeps the sample's
        // other projection rows that the engine run in BackComputes reads.
        ctx->db.exec("DELETE FROM DBCMAProjectionDtl WHERE cCodeNo='LOANS' AND cType LIKE '%-INTBAL'");
        // FlagType selects which loan type the register loads, numbers, stores and deletes. Tests
        // switch it to reach the other types.
        ctx->state.FlagType = fc::TermLoan;
    }

    // FormatYearGrid lays out two heading rows and the year columns. Column 0 carries the loan
    // number, column 2 the particular, and column 3 + i year i, so column 5 is the estimated year.
    // LoadInterestRows then adds the current type's loans and one empty row for typing.
    FlexGridModel loadedGrid() {
        FlexGridModel grid;
        ctx->state.ParticularsHeading = "PARTICULARS";
        FormatYearGrid(grid, ctx->state, false);
        LoanRegister(*ctx).LoadInterestRows(grid);
        return grid;
    }

    // Saves a new loan's terms. The brace order is particular, amount, disbursement, repayment,
    // rate, period, method, mode, and a last field left 0.
    double saveLoan(const QString& particular, const QString& amount, const QString& dis, const QString& rep,
                    const QString& rate, const QString& period, int method = 0, const QString& mode = "Monthly") {
        LoanRegister::Details d{particular, amount, dis, rep, rate, period, method, mode, 0};
        // An id of 0 makes SaveLoanDetails take the next number and write it back into id. A
        // stored id updates that loan in place.
        double id = 0;
        LoanRegister(*ctx).SaveLoanDetails(d, id);
        return id;
    }

    // The ten year values of a balance row of a loan; empty when the row is missing.
    QVector<double> balanceRow(const QString& code, double loanId) {
        // The row is matched on the loan's RecID with nProjID 1 and nIGDID 0. Balance rows are
        // always read through here, so a doubled row fails the check on the second row below.
        QSqlQuery q = ctx->db.query(
            "SELECT nActual1,nActual2,nEstimated,nProjected1,nProjected2,nProjected3,nProjected4,nProjected5,"
            "nProjected6,nProjected7 FROM DBCMAProjectionDtl WHERE cCodeNo='LOANS' AND nProjID=1 AND cType=? AND "
            "nIGDID=0 AND RecID=?",
            {code, loanId});
        QVector<double> v;
        if (!q.next()) return v;
        for (int i = 0; i < 10; ++i) v << q.value(i).toDouble();
        EXPECT_FALSE(q.next()) << "one balance row per loan and code";
        return v;
    }

    // Yields an empty vector when no loan row of that type and id exists, and ten zeros for a
    // saved loan whose years were never written.
    QVector<double> storedInterest(double loanId, const QString& type = fc::TermLoan) {
        QSqlQuery q = ctx->db.query(
            "SELECT nActual1,nActual2,nEstimated,nProjected1,nProjected2,nProjected3,nProjected4,nProjected5,"
            "nProjected6,nProjected7 FROM DBCMAInterestDtl WHERE cCodeNo='LOANS' AND nProjID=1 AND cType=? AND "
            "nIntID=?",
            {type, loanId});
        QVector<double> v;
        if (q.next())
            for (int i = 0; i < 10; ++i) v << q.value(i).toDouble();
        return v;
    }

    SampleProject sample;
};

// Each loan type numbers its rows on its own, so the first row stored for each of the three types
// gets 1.
TEST_F(LoanRegisterTest, GridRowsAreNumberedPerLoanType) {
    for (const char* type : {fc::CashCredit, fc::TermLoan, fc::OtherLoan}) {
        ctx->state.FlagType = type;
        FlexGridModel grid = loadedGrid();
        // An empty register shows three rows: the two headings and the empty typing row.
        ASSERT_EQ(grid.Rows(), 3);
        grid.setTextMatrix(2, 2, QString("First O'Loan of ") + type);
        grid.setTextMatrix(2, 5, "1500.50");
        // Growing the grid leaves a new empty last row. StoreInterestRows skips it, so only the
        // rows above it are numbered.
        grid.setRows(4);
        grid.setTextMatrix(3, 2, "Second");
        grid.setRows(5);  // the last, empty row is never stored
        EXPECT_TRUE(LoanRegister(*ctx).StoreInterestRows(grid));
        EXPECT_EQ(grid.TextMatrix(2, 0), "1");
        EXPECT_EQ(grid.TextMatrix(3, 0), "2");
    }
    ctx->state.FlagType = fc::TermLoan;
    FlexGridModel grid = loadedGrid();
    // Five rows: the two headings, the two term loans stored above and the empty typing row.
    ASSERT_EQ(grid.Rows(), 5);
    // The grid was loaded while FlagType was TermLoan, so this row is the one typed in the loop's
    // term-loan pass, which is why that type's code ends the particular.
    EXPECT_EQ(grid.TextMatrix(2, 2), "First O'Loan of BBTRMLON") << "an apostrophe is stored as typed";
    EXPECT_EQ(grid.TextMatrix(2, 5), "1500.50");
    EXPECT_EQ(grid.TextMatrix(4, 2), "");
    // A stored row is updated in place, a typed one gets the next number.
    grid.setTextMatrix(3, 7, "99");
    grid.setTextMatrix(4, 2, "Third");
    grid.setRows(6);
    LoanRegister(*ctx).StoreInterestRows(grid);
    EXPECT_EQ(grid.TextMatrix(4, 0), "3");
    // Grid column 7 is year 4 (7 - 3), so the stored row of loan 2 shows the 99 there.
    EXPECT_EQ(storedInterest(2)[4], 99);
    // Seven rows: two stored for each of the three types plus the term loan "Third".
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMAInterestDtl WHERE cCodeNo='LOANS'").toInt(), 7);
}

// The order of checks is particular, disbursement, repayment present, repayment not before
// disbursement, and then the period. A blank particular is refused first even when other fields
// are also wrong, as the last case shows.
TEST_F(LoanRegisterTest, DetailsChecksRunInOrder) {
    struct Case {
        QString type, particular, dis, rep, period;
        int mode;
        QString message, focus;
    } cases[] = {
        {"BBTRMLON", "", "", "", "0", 0, "Particular Name cannot be blank", "TxtParticular"},
        {"BBTRMLON", "Loan", "", "", "0", 0, "Date of Disbursement cannot be blank", "TxtParticular"},
        {"BBTRMLON", "Loan", "30/04/2010", "", "0", 0, "Date of Repayment cannot be blank", "TxtParticular"},
        {"BBTRMLON", "Loan", "30/04/2010", "31/03/2010", "12", 0,
         "Date of Repayment cannot be before Date of Disbursement", "TxtParticular"},
        {"BBTRMLON", "Loan", "30/04/2010", "30/04/2010", "12", 0, "Repayment period should exceed 12 Months ",
         "TxtRePayPrd"},
        {"BBTRMLON", "Loan", "30/04/2010", "30/04/2010", "13", 0, "", ""},
        {"BBTRMLON", "Loan", "30/04/2010", "30/04/2010", "300", 0, "", ""},
        {"BBTRMLON", "Loan", "30/04/2010", "30/04/2010", "301", 0, "Repayment period should not exceed 300 Months ",
         "TxtRePayPrd"},
        {"BBTRMLON", "Loan", "30/04/2010", "30/04/2010", "2", 1, "", ""},
        {"BBTRMLON", "Loan", "30/04/2010", "30/04/2010", "900", 3, "", ""},
        {"BBCASHCR", "Limit", "30/04/2010", "", "0", 0, "", ""},
        // Dates no schedule can run on: the message names the date and the range, the keyboard goes to it.
        {"BBTRMLON", "Loan", "31/12/1899", "31/12/9999", "60", 0,
         "Date of Disbursement must lie between 01/01/1900 and 31/12/2100.", "TxtDateDis"},
        {"BBTRMLON", "Loan", "30/04/2010", "31/12/9999", "60", 0,
         "Date of Repayment must lie between 01/01/1900 and 31/12/2100.", "TxtDateRePay"},
        {"BBTRMLON", "Loan", "31/01/1900", "31/12/2100", "300", 0, "", ""},
        {"BBCASHCR", "Limit", "31/01/2101", "", "0", 0,
         "Date of Disbursement must lie between 01/01/1900 and 31/12/2100.", "TxtDateDis"},
        {"BBCASHCR", "", "30/04/2010", "", "0", 0, "Particular Name cannot be blank", "TxtParticular"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.type + " " + c.particular + " " + c.period).toStdString());
        ctx->state.FlagType = c.type;
        // The amount and rate stay fixed at valid values, so each refusal comes from the case's
        // own fields. The mode field of the case feeds the last field of Details.
        LoanRegister::Details d{c.particular, "1000", c.dis, c.rep, "10", c.period, 0, "Monthly", c.mode};
        const auto refusal = LoanRegister(*ctx).CheckDetails(d);
        // A passing check returns nothing, and that is compared here as an empty message and an
        // empty focus.
        EXPECT_EQ(refusal ? refusal->message : QString(), c.message);
        EXPECT_EQ(refusal ? refusal->focus : QString(), c.focus);
    }
}

// New loans are numbered in the order they are saved, and saving again with a stored id overwrites
// that loan's terms without making a new row.
TEST_F(LoanRegisterTest, DetailsSaveNumbersNewLoansAndUpdatesStoredOnes) {
    const double first = saveLoan("Plant Loan", "120000", "30/04/2023", "31/05/2023", "12", "12");
    const double second = saveLoan("Car Loan", "50000", "30/04/2023", "31/05/2023", "9", "24", 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    LoanRegister::Details d{"Plant's Loan", "130000", "30/06/2023", "31/07/2023", "11.5", "36", 1, "Quarterly", 1};
    double id = first;
    EXPECT_TRUE(LoanRegister(*ctx).SaveLoanDetails(d, id));
    EXPECT_EQ(id, 1);
    const auto back = LoanRegister(*ctx).LoadLoanDetails(1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->particular, "Plant's Loan");
    EXPECT_EQ(back->amount, "130000");
    EXPECT_EQ(back->disbursed, "30/06/2023");
    EXPECT_EQ(back->rate, "11.5");
    EXPECT_EQ(back->method, 1);
    EXPECT_EQ(back->mode, "Quarterly");
    // An id with no stored loan gives an empty result rather than default terms.
    EXPECT_FALSE(LoanRegister(*ctx).LoadLoanDetails(9));
}

TEST_F(LoanRegisterTest, BackComputesInterestAndBalancesThatTheEngineCarries) {
    // 120000 at 12 % over 12 months from 31/05/2010: disbursed in the estimated year (ends 31/03/2011).
    ctx->state.BaseYear = 2009;
    // The first instalment is due 31/05/2010, and the twelfth on 30/04/2011, so 11 instalments of
    // 10000 fall in the estimated year and leave 10000 owed at its end.
    const double id = saveLoan("Plant Loan", "120000", "10/04/2010", "31/05/2010", "12", "12");
    FlexGridModel grid = loadedGrid();
    // Column 3 is the first actual year. The 11 typed there must stay in the grid and stay out of
    // the stored row.
    grid.setTextMatrix(2, 3, "11");  // an actual year typed in the grid is the grid's to store, not the link's
    ASSERT_EQ(LoanRegister(*ctx).TermLoanYearly(grid, id, LoanSchedule::Method::FixedPrincipal, 0),
              LoanRegister::Outcome::Done);
    // 98.63 = 10000 x 12 % x 30 / 365, the April interest on the last 10000. Whole figures show
    // without decimals, as the "0" shows.
    EXPECT_EQ(grid.TextMatrix(2, 5), "7735.88");
    EXPECT_EQ(grid.TextMatrix(2, 6), "98.63");
    EXPECT_EQ(grid.TextMatrix(2, 7), "0");
    // Exit after Back keeps the interest: it is stored at once.
    const QVector<double> interest = storedInterest(id);
    EXPECT_EQ(interest, (QVector<double>{0, 0, 7735.88, 98.63, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(grid.TextMatrix(2, 3), "11");
    // All 10000 left at the estimated year's end is due within the next year, so none of it is a
    // term-loan balance; the instalment row carries it.
    EXPECT_EQ(balanceRow("TL-INTBAL", id), (QVector<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(balanceRow("INST-INTBAL", id), (QVector<double>{0, 0, 10000, 0, 0, 0, 0, 0, 0, 0}));

    // The engine run reads the balance rows into the balance sheet headings checked below.
    clsDBCalculation(*ctx).clsFuncGetBalSheetCr(Tables::DBCMATmpTableCR);
    // A missing row returns -1, so a heading that was never written cannot pass as 0.
    const auto sum = [&](const char* code, int heading) {
        QSqlQuery q =
            ctx->db.query("SELECT nEstimated FROM DBCMAProjectionDtl WHERE cCodeNo='LOANS' AND cType=? AND nIGDID=?",
                          {code, heading});
        return q.next() ? q.value(0).toDouble() : -1;
    };
    EXPECT_EQ(sum("TRMLIA", 1003), 0);
    EXPECT_EQ(sum("OCULIA", 1004), 10000);
}

TEST_F(LoanRegisterTest, LongerLoanBalancesAndAShortenedLoanLeavesNoStaleBalance) {
    // 240000 at 12 % from 30/04/2022 (a year before the estimated year), 24 months from 31/05/2022.
    const double id = saveLoan("Loan", "240000", "30/04/2022", "31/05/2022", "12", "24");
    FlexGridModel grid = loadedGrid();
    LoanRegister(*ctx).TermLoanYearly(grid, id, LoanSchedule::Method::FixedPrincipal, 0);
    // B(0) at 31/03/2023 = 240000 - 11 x 10000 = 130000, B(1) at 31/03/2024 = 10000, then 0.
    EXPECT_EQ(balanceRow("TL-INTBAL", id), (QVector<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // With 24 months the whole 10000 left is the next year's instalment, as in BackComputes.
    EXPECT_EQ(balanceRow("INST-INTBAL", id), (QVector<double>{0, 0, 10000, 0, 0, 0, 0, 0, 0, 0}));

    // Lengthened to 60 months: balances reach further years.
    ctx->db.exec("UPDATE DBCMAInterestDtl SET nRePayPrd=60 WHERE cCodeNo='LOANS'");
    LoanRegister(*ctx).TermLoanYearly(grid, id, LoanSchedule::Method::FixedPrincipal, 0);
    // P = 4000: B(1) = 240000 - 23 x 4000 = 148000, B(2) = 100000, B(3) = 52000, B(4) = 4000, B(5) = 0.
    EXPECT_EQ(balanceRow("TL-INTBAL", id), (QVector<double>{0, 0, 100000, 52000, 4000, 0, 0, 0, 0, 0}));
    EXPECT_EQ(balanceRow("INST-INTBAL", id), (QVector<double>{0, 0, 48000, 48000, 48000, 4000, 0, 0, 0, 0}));

    // Shortened again: the later years go back to 0 (on update too).
    ctx->db.exec("UPDATE DBCMAInterestDtl SET nRePayPrd=24 WHERE cCodeNo='LOANS'");
    // The years beyond the shortened loan must be written back to 0 on update, not left from the
    // 60-month run.
    LoanRegister(*ctx).TermLoanYearly(grid, id, LoanSchedule::Method::FixedPrincipal, 0);
    EXPECT_EQ(balanceRow("TL-INTBAL", id), (QVector<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(balanceRow("INST-INTBAL", id), (QVector<double>{0, 0, 10000, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(LoanRegisterTest, ActualYearsOfABalanceRowAreKeptOnUpdate) {
    const double id = saveLoan("Loan", "240000", "30/04/2022", "31/05/2022", "12", "24");
    FlexGridModel grid = loadedGrid();
    LoanRegister(*ctx).TermLoanYearly(grid, id, LoanSchedule::Method::FixedPrincipal, 0);
    // The two actual years of the balance row are given values no computation would write.
    ctx->db.exec("UPDATE DBCMAProjectionDtl SET nActual1=77, nActual2=88 WHERE cCodeNo='LOANS' AND cType='TL-INTBAL'");
    LoanRegister(*ctx).TermLoanYearly(grid, id, LoanSchedule::Method::FixedPrincipal, 0);
    // Recomputing rewrites only the estimated and projected years of an existing balance row.
    EXPECT_EQ(balanceRow("TL-INTBAL", id).mid(0, 2), (QVector<double>{77, 88}));
}

TEST_F(LoanRegisterTest, AFailureHalfWayLeavesInterestAndBalancesAsTheyWere) {
    const double id = saveLoan("Loan", "240000", "30/04/2022", "31/05/2022", "12", "60");
    FlexGridModel grid = loadedGrid();
    LoanRegister(*ctx).TermLoanYearly(grid, id, LoanSchedule::Method::FixedPrincipal, 0);
    const QVector<double> interestBefore = storedInterest(id);
    const QVector<double> balanceBefore = balanceRow("TL-INTBAL", id);
    // The term is shortened so the failed run would have stored figures different from before.
    ctx->db.exec("UPDATE DBCMAInterestDtl SET nRePayPrd=24 WHERE cCodeNo='LOANS'");
    // The balance rows cannot be written: the interest written before them goes back too.
    ctx->db.execText("ALTER TABLE DBCMAProjectionDtl RENAME TO DBCMAProjectionDtlAway");
    FlexGridModel grid2 = loadedGrid();
    EXPECT_THROW(LoanRegister(*ctx).TermLoanYearly(grid2, id, LoanSchedule::Method::FixedPrincipal, 0), DbError);
    // The table is renamed back before reading, because the reads below need it.
    ctx->db.execText("ALTER TABLE DBCMAProjectionDtlAway RENAME TO DBCMAProjectionDtl");
    EXPECT_EQ(storedInterest(id), interestBefore);
    EXPECT_EQ(balanceRow("TL-INTBAL", id), balanceBefore);
    // grid2 was loaded before the failure with the 60-month interest, and the failed run must not
    // have changed what it shows.
    EXPECT_EQ(grid2.TextMatrix(2, 5), FormatAmount(interestBefore[2], "0.00")) << "the grid keeps what it showed";
}

TEST_F(LoanRegisterTest, CashCreditInterestAndBalanceRow) {
    ctx->state.FlagType = fc::CashCredit;
    ctx->state.UnitType = 0;
    // With UnitType 0 there are no actual years in use, so the estimated year is the first column
    // written.
    ctx->state.BaseYear = 2011;  // estimated year ends 31/03/2011
    const double id = saveLoan("Limit", "500000", "15/10/2010", "", "12", "0");
    FlexGridModel grid = loadedGrid();
    ASSERT_EQ(LoanRegister(*ctx).CashCreditInterest(grid, id), LoanRegister::Outcome::Done);
    // 500000 x 12 % = 60000 a year. 27616.44 = 60000 x 168 / 365, the days from 15/10/2010 to
    // 31/03/2011 with both counted.
    EXPECT_EQ(grid.TextMatrix(2, 5), "27616.44");
    EXPECT_EQ(grid.TextMatrix(2, 6), "60000");
    EXPECT_EQ(storedInterest(id, fc::CashCredit),
              (QVector<double>{0, 0, 27616.44, 60000, 60000, 60000, 60000, 60000, 60000, 60000}));
    // The limit stands as the balance in every year from the estimated one, and the two actual
    // years stay 0.
    EXPECT_EQ(balanceRow("CC-INTBAL", id),
              (QVector<double>{0, 0, 500000, 500000, 500000, 500000, 500000, 500000, 500000, 500000}));
    // The row is replaced, never doubled.
    LoanRegister(*ctx).CashCreditInterest(grid, id);
    // balanceRow itself fails on a second matching row, so this call checks that the recomputation
    // replaced the row.
    EXPECT_EQ(balanceRow("CC-INTBAL", id).size(), 10);
    // A loan id with no stored terms yields NoData and writes nothing.
    EXPECT_EQ(LoanRegister(*ctx).CashCreditInterest(grid, 42), LoanRegister::Outcome::NoData);
}

TEST_F(LoanRegisterTest, DeletionsTakeTheBalanceRowsOfTheirType) {
    ctx->state.FlagType = fc::CashCredit;
    const double cc = saveLoan("Limit", "500000", "15/10/2022", "", "12", "0");
    FlexGridModel grid = loadedGrid();
    LoanRegister(*ctx).CashCreditInterest(grid, cc);
    ctx->state.FlagType = fc::TermLoan;
    const double tl1 = saveLoan("Loan A", "240000", "30/04/2022", "31/05/2022", "12", "24");
    const double tl2 = saveLoan("Loan B", "240000", "30/04/2022", "31/05/2022", "12", "24");
    grid = loadedGrid();
    LoanRegister(*ctx).TermLoanYearly(grid, tl1, LoanSchedule::Method::FixedPrincipal, 0);
    LoanRegister(*ctx).TermLoanYearly(grid, tl2, LoanSchedule::Method::FixedPrincipal, 0);
    ctx->state.FlagType = fc::OtherLoan;
    grid = loadedGrid();
    grid.setTextMatrix(2, 2, "Other");
    grid.setRows(4);
    LoanRegister(*ctx).StoreInterestRows(grid);

    ctx->state.FlagType = fc::TermLoan;
    // The deletion acts under the current type, term loans, and removes both balance codes of that
    // loan only.
    LoanRegister(*ctx).DeleteLoan(tl1);
    EXPECT_TRUE(balanceRow("TL-INTBAL", tl1).isEmpty());
    EXPECT_TRUE(balanceRow("INST-INTBAL", tl1).isEmpty());
    EXPECT_FALSE(balanceRow("TL-INTBAL", tl2).isEmpty());

    // Delete all of other loans touches no balance row.
    ctx->state.FlagType = fc::OtherLoan;
    // Other loans have no balance rows, so deleting all of them must leave the cash credit and
    // term loan rows.
    LoanRegister(*ctx).DeleteAllLoans();
    EXPECT_FALSE(balanceRow("CC-INTBAL", cc).isEmpty());
    EXPECT_FALSE(balanceRow("TL-INTBAL", tl2).isEmpty());

    ctx->state.FlagType = fc::TermLoan;
    LoanRegister(*ctx).DeleteAllLoans();
    EXPECT_TRUE(balanceRow("TL-INTBAL", tl2).isEmpty());
    EXPECT_FALSE(balanceRow("CC-INTBAL", cc).isEmpty());
    // Only the cash credit's loan row remains after both deletions of all loans.
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMAInterestDtl WHERE cCodeNo='LOANS'").toInt(), 1);
}

TEST_F(LoanRegisterTest, PeriodicChartMarksTheLastRowOfEachYear) {
    // 100000 at 10 % repaid quarterly in 6 instalments from 30/06/2010, which runs to 30/09/2011.
    const double id = saveLoan("Loan", "100000", "31/03/2010", "30/06/2010", "10", "6", 1, "Quarterly");
    const auto chart = LoanRegister(*ctx).WriteChart(id, LoanSchedule::Method::Emi, 1);
    ASSERT_EQ(chart.outcome, LoanRegister::Outcome::Done);
    EXPECT_FALSE(chart.monthly);
    EXPECT_EQ(chart.period, 1);
    const auto rows = InterestChartTable::ReadRows(ctx->db);
    ASSERT_EQ(rows.size(), 6);
    QStringList marked;
    for (const auto& r : rows)
        if (r.lastOfYear) marked << r.date;
    // A row is marked when it is the last one on or before a 31 March year end, or the schedule's
    // final row: 31/03/2011 closes one year, and 30/09/2011 ends the loan.
    EXPECT_EQ(marked, (QStringList{"31/03/2011", "30/09/2011"}));
    // The first quarter's interest: 100000 x 10 % / 4 = 2500.
    EXPECT_DOUBLE_EQ(rows[0].interest, 2500);
    // Nothing of the chart reaches the grid or the balance rows.
    EXPECT_TRUE(balanceRow("TL-INTBAL", id).isEmpty());
    // The chart goes only to its work table, so the saved loan's year figures stay the zeros it
    // was saved with.
    EXPECT_EQ(storedInterest(id), (QVector<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(LoanRegisterTest, MonthlyChartWritesTheMonthlyLayout) {
    const double id = saveLoan("Loan", "120000", "10/04/2010", "31/05/2010", "12", "12");
    const auto chart = LoanRegister(*ctx).WriteChart(id, LoanSchedule::Method::FixedPrincipal, 0);
    ASSERT_EQ(chart.outcome, LoanRegister::Outcome::Done);
    EXPECT_TRUE(chart.monthly);
    const auto rows = InterestChartTable::ReadRows(ctx->db);
    // Thirteen rows for twelve instalments, with the first instalment at index 1.
    ASSERT_EQ(rows.size(), 13);
    EXPECT_EQ(rows[1].date, "31/05/2010");
    EXPECT_DOUBLE_EQ(rows[1].instalment, 10000);
    // The 1223.01 is 120000 x 12 % x 31 / 365.
    EXPECT_DOUBLE_EQ(rows[1].principal, 10000 - 1223.01);
    EXPECT_DOUBLE_EQ(rows[1].closing, 110000);
    // An unknown loan id yields NoData.
    EXPECT_EQ(LoanRegister(*ctx).WriteChart(77, LoanSchedule::Method::FixedPrincipal, 0).outcome,
              LoanRegister::Outcome::NoData);
}

TEST_F(LoanRegisterTest, ChartGridFormatsTotalsAndFoldsASmallRest) {
    struct Case {
        int unit;
        double lastClosing;
        QString shownClosing, shownPrincipal;
    } cases[] = {
        {0, 4.99, "0", "1004.99"},      // under 5 rupees: paid with the last principal
        {0, 5.00, "05.00", "1000.00"},  // 5 rupees stay
        {1, 0.004, "0", "1000"},        // thousands: a rest showing 00.00 folds (adds nothing shown)
        {1, 0.01, "00.01", "1000.00"},  // 10 rupees stay
        {9, 4.99, "0", "1004.99"},      // an unknown unit counts as rupees
        {0, -0.05, "0", "1000"},        // a negative rest shows 00.00 and folds as 0
    };
    // The amounts keep two decimals and the totals are plain numbers whatever the amount format.
    for (const QString format : {"0", "0.00"})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.lastClosing);
            SCOPED_TRACE(format.toStdString());
            ctx->state.AmountFormat = format;
            ctx->state.InputFigureUnit = c.unit;
            // Creating the layout again each pass starts the work table empty, which the four-row
            // grid (a heading and three rows) confirms.
            InterestChartTable::CreateInstalmentLayout(ctx->db);
            InterestChartTable::InsertInstalmentRows(ctx->db,
                                                     {{"31/12/2010", 1234.5, 5, 5, 1000, 0, 0, false},
                                                      {"31/03/2011", 1000, 1005, 5, 0, 0, 1000, true},
                                                      {"30/06/2011", 1000, 1000, 0, c.lastClosing, 0, 1000, true}});
            FlexGridModel grid;
            InterestChart::SetChartGrid(grid);
            InterestChart::FillChartGrid(*ctx, grid);
            ASSERT_EQ(grid.Rows(), 4);
            EXPECT_EQ(grid.TextMatrix(0, 2), "EMI/Installment");
            EXPECT_EQ(grid.TextMatrix(1, 1), "1234.50");
            // Amounts show with two decimals in this grid under either amount format.
            EXPECT_EQ(grid.TextMatrix(1, 2), "05.00");
            EXPECT_EQ(grid.TextMatrix(1, 6), "00.00");
            // A row that is not the last of its year leaves the year-total column empty.
            EXPECT_EQ(grid.TextMatrix(1, 5), "");
            // The two rows of that year carry 5 of interest each, which gives the 10.
            EXPECT_EQ(grid.TextMatrix(2, 5), "10") << "the year's interest on its last row, as a plain number";
            EXPECT_EQ(grid.TextMatrix(2, 7), "1000");
            EXPECT_EQ(grid.TextMatrix(3, 5), "0");
            // The last closing either stays shown or folds to 0, with its amount added to the last
            // principal shown beside it.
            EXPECT_EQ(grid.TextMatrix(3, 3), c.shownClosing);
            EXPECT_EQ(grid.TextMatrix(3, 6), c.shownPrincipal);
        }
}

}  // namespace
