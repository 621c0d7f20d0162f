// The loan balance grid's storage: edited actual balances stored, the totals rebuilt.
#include "core/Database.h"
#include "engine/FiguresStore.h"
#include "engine/clsDBCalculation.h"
#include "entry/LoanBalances.h"
#include "grid/YearGridLayouts.h"
#include "support/SampleBalanceSheet.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

using SampleBalanceSheet::Flat;
using SampleBalanceSheet::PutRow;

// Each test sets up its own project because the samples differ; fill lays out a year grid and
// loads the balances stored under the given code into it.
class LoanBalancesTest : public DbTest {
protected:
    FlexGridModel fill(const QString& code) {
        FlexGridModel grid;
        FormatYearGrid(grid, ctx->state, false);
        LoanBalances::FillBalanceGrid(grid, *ctx, code);
        return grid;
    }
};

// The loans are put in out of RecID order but are listed by it. The edits give LOAN A 150 and LOAN
// B a blank second actual year, and the 999 in the estimated column is dropped. So the rebuilt
// total is 150+200=350, 100+0=100 and 100+200=300, with the stored flat figures kept for the
// estimated year.
TEST_F(LoanBalancesTest, TermLoansSumIntoTermLiabilities) {
    SampleBalanceSheet::Project p;
    p.unitType = 2;
    p.projectionYears = 2;
    SampleBalanceSheet::MakeCurrent(*ctx, p);
    PutRow(*ctx, "TL-INTBAL", 0, 2, "LOAN B", Flat(200));
    PutRow(*ctx, "TL-INTBAL", 0, 1, "LOAN A", Flat(100));
    FlexGridModel grid = fill("TL-INTBAL");
    // The grid has two heading rows plus one row for each loan.
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(2, 2), "LOAN A");
    EXPECT_EQ(grid.TextMatrix(3, 0), "2");
    grid.setTextMatrix(2, 3, "150");
    grid.setTextMatrix(3, 4, "");
    grid.setTextMatrix(3, 5, "999");  // the estimated year of a term loan is not stored
    LoanBalances::SaveAndRebuild(grid, *ctx, "TL-INTBAL");
    const QList<FigureRow> total = FiguresStore(*ctx).rows("TRMLIA", 1003);
    ASSERT_EQ(total.size(), 1);
    EXPECT_EQ(total[0].RecID, 3);
    EXPECT_DOUBLE_EQ(total[0].values[0], 350);
    EXPECT_DOUBLE_EQ(total[0].values[1], 100);
    EXPECT_DOUBLE_EQ(total[0].values[2], 300);
}

// Column 5 is editable only for cash credit, so the 777 typed there is stored as the third year.
// The engine then rebuilds both sides of the balance sheet, and the two compared rows must agree
// in every year.
TEST_F(LoanBalancesTest, CashCreditWithTheEstimatedYearKeepsTheBalanceSheetBalanced) {
    const SampleProject sample = SampleProject::writeManufacturing(ctx->db);
    SampleProject::writeBalanceSheetRows(ctx->db, sample);
    sample.makeCurrent(ctx->state);
    FlexGridModel grid = fill("CC-INTBAL");
    ASSERT_GE(grid.Rows(), 3);
    EXPECT_TRUE(LoanBalances::IsEditableColumn("CC-INTBAL", 5));
    EXPECT_FALSE(LoanBalances::IsEditableColumn("TL-INTBAL", 5));
    grid.setTextMatrix(2, 5, "777");
    LoanBalances::SaveAndRebuild(grid, *ctx, "CC-INTBAL");
    const QList<FigureRow> rows = FiguresStore(*ctx).rows("CC-INTBAL");
    EXPECT_DOUBLE_EQ(rows[0].values[2], 777);
    clsDBCalculation engine(*ctx);
    engine.clsFuncGetBalSheetCr("TabCR");
    engine.clsFuncGetBalSheetDr("TabDR");
    const StatementRows cr = StatementTable::Read(ctx->db, "TabCR");
    const StatementRows dr = StatementTable::Read(ctx->db, "TabDR");
    for (int y = 0; y < YearValues::Count; ++y) EXPECT_NEAR(cr.at(7).values[y], dr.at(8).values[y], 1e-6) << y;
}

// With no loans under the code, the grid holds only its two heading rows. Saving still rebuilds
// the term liability total, which turns the 55 placed beforehand into 0.
TEST_F(LoanBalancesTest, CodeWithoutRowsStillRebuilds) {
    SampleBalanceSheet::Project p;
    SampleBalanceSheet::MakeCurrent(*ctx, p);
    PutRow(*ctx, "TRMLIA", 1003, 3, "TERM LOANS", Flat(55));
    FlexGridModel grid = fill("INST-INTBAL");
    EXPECT_EQ(grid.Rows(), 2);
    LoanBalances::SaveAndRebuild(grid, *ctx, "INST-INTBAL");
    EXPECT_DOUBLE_EQ(FiguresStore(*ctx).rows("TRMLIA", 1003)[0].values[0], 0);
    EXPECT_EQ(LoanBalances::CaptionFor("INST-INTBAL"), "BALANCE OF INSTALLMENTS (< 1 YEARS)");
}
