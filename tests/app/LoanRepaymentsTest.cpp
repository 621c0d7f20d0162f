// A term loan linked with the profit and loss account in a whole-thousands project ("0") and in one kept to
// the paisa ("0.00"): every year the DSCR statement repays what the balance sheet's loans fell by, as both
// show them, also when the balance rows hold more decimals than the format shows (the loan was linked while
// the project showed more); and the loan's chart shows the instalment to the paisa. The loan register, the
// statements and the reports are seen together, so the test lives with the program's whole.
#include <gtest/gtest.h>

#include "core/Database.h"
#include "core/FigureCodes.h"
#include "entry/StatementViewer.h"
#include "grid/FlexGridModel.h"
#include "grid/YearGridLayouts.h"
#include "reports/FormTables.h"
#include "reports/ReportLoader.h"
#include "reports/ReportTable.h"
#include "schedules/LoanRegister.h"
#include "support/SmallProjectRows.h"
#include "support/TestServer.h"

namespace {

class LoanRepaymentsTest : public DbTest {
protected:
    // A small trader (two actual years, base year 2022, seven projected years) in thousands with an EMI
    // term loan of 2000 at 10 % over 60 months, disbursed in April 2023, linked while the project showed
    // `linkedIn`; afterwards the project shows `format`.
    void seed(const QString& code, const QString& linkedIn, const QString& format) {
        SmallProjectRows::SeedSmallTrader(*ctx, code, 2);
        ctx->state.BaseYear = 2022;
        ctx->state.ProjectionYears = 7;
        ctx->state.InputFigureUnit = 1;
        ctx->state.AmountFormat = linkedIn;
        ctx->state.FlagType = fc::TermLoan;
        LoanRegister loans(*ctx);
        LoanRegister::Details d;
        d.particular = "PLANT LOAN";
        d.amount = "2000";
        d.disbursed = "30/04/2023";
        d.repayment = "31/05/2023";
        d.rate = "10";
        d.period = "60";
        d.method = 1;
        d.mode = "Monthly";
        loanId = 0;
        loans.SaveLoanDetails(d, loanId);
        FlexGridModel grid;
        ASSERT_EQ(loans.LinkWithProfitAndLoss(grid, loanId, LoanSchedule::Method::Emi, 0), LoanRegister::Outcome::Done);
        ctx->state.AmountFormat = format;
    }
    // The balance sheet's loans (term liabilities and the other current liabilities, which hold the
    // instalments due within a year), year by year as the viewer shows them.
    QList<double> shownLoans() {
        ctx->state.StatementType = stmt::BalanceSheet;
        FlexGridModel bs;
        FormatYearGrid(bs, ctx->state, true);
        StatementViewer viewer(*ctx);
        viewer.FormatGridParticular(bs);
        viewer.RefreshStatement(bs);
        EXPECT_EQ(bs.TextMatrix(4, 2), "TERM LIABILITIES");
        EXPECT_EQ(bs.TextMatrix(7, 2), "OTHER CURRENT LIABILITIES");
        QList<double> out;
        for (int c = 3; c <= 12; ++c) out << bs.TextMatrix(4, c).toDouble() + bs.TextMatrix(7, c).toDouble();
        return out;
    }
    // The DSCR statement's repayments, year by year as the report shows them.
    QStringList shownRepayments() {
        ctx->state.FlagType = rpt::Dscr;
        FlexGridModel g;
        ReportLoader(*ctx).Load(g);
        const int row = RowsOf(DscrTable())(8);
        EXPECT_EQ(g.TextMatrix(row, 5).trimmed(), "Repayment of Term Loan");
        QStringList out;
        for (int c = 7; c <= 16; ++c) out << g.TextMatrix(row, c);
        return out;
    }

    double loanId = 0;
};

}  // namespace

TEST_F(LoanRepaymentsTest, DscrRepaysWhatTheBalanceSheetsLoansFellBy) {
    struct Case {
        const char* code;
        const char* linkedIn;
        const char* format;
        QStringList repayments;  // worked from the balances the balance sheet shows
    } cases[] = {
        // Year ends 2024 to 2029: loans 1704, 1348, 956, 522, 42, 0; the first year repays 2000 - 1704.
        {"WHOLE",
         "0",
         "0",
         {"0.00", "0.00", "296.00", "356.00", "392.00", "434.00", "480.00", "42.00", "0.00", "0.00"}},
        // Linked to the paisa (term loan 1348.27, 955.54, 521.66, 42.36, 0 and instalments 355.52, 392.73,
        // 433.88, 479.30, 42.36), shown in thousands: loans 1348 + 356 = 1704, 956 + 393 = 1349, 522 + 434 =
        // 956, 42 + 479 = 521, 0 + 42 = 42.
        {"WHOLE2",
         "0.00",
         "0",
         {"0.00", "0.00", "296.00", "355.00", "393.00", "435.00", "479.00", "42.00", "0.00", "0.00"}},
        // To the paisa: 1703.79, 1348.27, 955.54, 521.66, 42.36, 0.
        {"PAISA",
         "0.00",
         "0.00",
         {"0.00", "0.00", "296.21", "355.52", "392.73", "433.88", "479.30", "42.36", "0.00", "0.00"}},
        // Linked with a third decimal, shown to the paisa.
        {"PAISA2",
         "0.000",
         "0.00",
         {"0.00", "0.00", "296.21", "355.52", "392.73", "433.88", "479.30", "42.36", "0.00", "0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        seed(c.code, c.linkedIn, c.format);
        const QList<double> loans = shownLoans();
        const QStringList repaid = shownRepayments();
        EXPECT_EQ(repaid, c.repayments);
        // Each year after the disbursement's repays the fall of the loans the balance sheet shows.
        for (int y = 3; y < 10; ++y) EXPECT_DOUBLE_EQ(repaid[y].toDouble(), loans[y - 1] - loans[y]) << "year " << y;
        EXPECT_DOUBLE_EQ(repaid[2].toDouble(), 2000 - loans[2]);
    }
}

// The loan's monthly chart in a whole-thousands project: the instalment 42.49, not 42, and the first
// line's interest and principal add up to it.
TEST_F(LoanRepaymentsTest, ChartOfAWholeNumberProjectShowsThePaise) {
    seed("CHART", "0", "0");
    ctx->state.FlagType = fc::TermLoan;
    ASSERT_EQ(LoanRegister(*ctx).WriteChart(loanId, LoanSchedule::Method::Emi, 0).outcome, LoanRegister::Outcome::Done);
    ReportLoader loader(*ctx);
    loader.vReportType = false;
    FlexGridModel g;
    loader.Load(g);
    // Row 2 is the disbursement's month (interest only); row 3 the first instalment, 31/05/2023.
    EXPECT_EQ(g.TextMatrix(3, 7), "31/05/2023");
    EXPECT_EQ(g.TextMatrix(3, 9), "42.49");
    EXPECT_EQ(g.TextMatrix(3, 8), "2000.00");
    const double interest = g.TextMatrix(3, 11).toDouble(), principal = g.TextMatrix(3, 13).toDouble();
    EXPECT_EQ(g.TextMatrix(3, 11), "16.67");
    EXPECT_DOUBLE_EQ(interest + principal, 42.49);
}
