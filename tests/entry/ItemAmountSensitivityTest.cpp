// The item-wise amounts under the sensitivity statements: direction and percentage per row, the
// estimated and projected amounts after the change, and a save that stores only the two.
#include <QSqlQuery>

#include "core/Database.h"
#include "core/Tables.h"
#include "entry/ItemAmountLayout.h"
#include "entry/ItemAmountSensitivity.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

namespace {

using SampleBalanceSheet::Flat;

// Columns of the sensitivity layout: first actual year 5, second 7, estimated 9, projected 11, 13.
constexpr int A1 = 5, A2 = 7, Est = 9, P1 = 11, P2 = 13;

// Each test builds a project in ctx through SampleBalanceSheet, loads the grid with
// ItemAmountSensitivity, types cells through edit() and reads the saved DBCMADirectExp rows back
// through stored().
class ItemAmountSensitivityTest : public DbTest {
protected:
    // The "0.00" amount format set here is what expected strings such as "500.00" rely on; a test
    // that wants another format sets it again after SetUp.
    void SetUp() override {
        DbTest::SetUp();
        ctx->state.AmountFormat = "0.00";
    }
    // Any nature other than "Manufacturer" gets the trader statement type; the two projection
    // years are the ones shown in columns P1 and P2.
    void project(const QString& nature) {
        SampleBalanceSheet::Project p;
        p.nature = nature;
        p.unitType = 2;
        p.projectionYears = 2;
        SampleBalanceSheet::MakeCurrent(*ctx, p);
        ctx->state.BaseYear = 2021;
        ctx->state.StatementType = nature == "Manufacturer" ? "PNLMFC-SA" : "PNLTRD-SA";
    }
    // A trader's sales: TUBES 500 in every year stored, PIPES never saved, the total and 10 % export.
    void traderSales() {
        // Loaded, this gives rows 2 TUBES, 3 PIPES, 4 TOTAL, 5 export percentage and 6 export
        // amount under two heading rows. Taking the third PutDirectExp argument as RecID, which
        // the RecIDs stored() and setDirection() read back bear out, TOTAL is RecID 2 and the
        // export amount RecID 4.
        project("Trader");
        SampleBalanceSheet::PutItem(*ctx, 1, "IGDFIN", "TUBES");
        SampleBalanceSheet::PutItem(*ctx, 2, "IGDFIN", "PIPES");
        SampleBalanceSheet::PutDirectExp(*ctx, "SLSAMT", 1, 1, "TUBES", Flat(500));
        SampleBalanceSheet::PutDirectExp(*ctx, "SLSAMT", 1001, 2, "TOTAL", Flat(500));
        SampleBalanceSheet::PutDirectExp(*ctx, "SLSAMT", 1002, 3, "% of Export Sales", Flat(10));
        SampleBalanceSheet::PutDirectExp(*ctx, "SLSAMT", 1003, 4, "Amt of Export Sales", Flat(50));
    }
    // This writes straight to the table, so LoadSensitivityLayout must run afterwards for the grid
    // to show it.
    void setDirection(const QString& code, double recId, const QString& direction, double percent) {
        ctx->db.exec("UPDATE DBCMADirectExp SET nIncrOrDecrese=?,nIncrOrDecPer=? WHERE cType=? AND RecID=?",
                     {direction, percent, code, recId});
    }
    // Sets the text first and then calls AfterEditSensitivity on that cell, the same order the
    // window uses after an edit.
    void edit(ItemAmountSensitivity& s, FlexGridModel& grid, int row, int col, const QString& text) {
        grid.setTextMatrix(row, col, text);
        GridCursor cursor{row, col};
        s.AfterEditSensitivity(cursor);
    }
    // An empty list comes back when no row matches, so a comparison with a four-value list fails.
    // Otherwise the values are direction, percentage, estimated and first projected.
    QVariantList stored(const QString& code, double recId) {
        QSqlQuery q = ctx->db.query(
            "SELECT nIncrOrDecrese,nIncrOrDecPer,nEstimated,nProjected1 FROM DBCMADirectExp WHERE cType=? AND RecID=?",
            {code, recId});
        if (!q.next()) return {};
        return {q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
    }
};

}  // namespace

TEST_F(ItemAmountSensitivityTest, SalesItemChangesOnlyItsEstimatedAndProjectedYears) {
    traderSales();
    FlexGridModel grid;
    ItemAmountSensitivity s(*ctx, grid, "SLSAMT");
    s.LoadSensitivityLayout();
    // There are 7 rows: two headings, TUBES, PIPES, TOTAL, export percentage and export amount.
    ASSERT_EQ(grid.Cols(), 24);
    ASSERT_EQ(grid.Rows(), 7);
    EXPECT_EQ(grid.TextMatrix(4, 2), "TOTAL");
    EXPECT_EQ(grid.TextMatrix(4, Est), "500.00");
    EXPECT_EQ(grid.TextMatrix(6, Est), "50.00");
    // The growth percentages are hidden.
    EXPECT_TRUE(grid.ColHidden(Est - 1));
    EXPECT_FALSE(grid.ColHidden(Est));

    struct Step {
        int col;
        QString text;
        QString shown, est, p2, total, exportAmount;
    };
    // Worked by hand: 500 decreased 20 % is 400. Switching to Increase keeps the 20 and applies it
    // to the stored 500, giving 600. The export amount is 10 % of each total, so 50, 40 and 60.
    const Step steps[] = {
        {3, "Decrease", "", "500.00", "500.00", "500.00", "50.00"},  // no percentage yet: nothing changes
        {4, "20", "20.00", "400.00", "400.00", "400.00", "40.00"},
        {3, "Increase", "Increase", "600.00", "600.00", "600.00", "60.00"},  // 500 + 20 %, not 400 + 20 %
    };
    // The percentage cell is emptied so that the first direction meets no percentage and changes
    // nothing.
    grid.setTextMatrix(2, 4, "");
    for (const Step& st : steps) {
        edit(s, grid, 2, st.col, st.text);
        SCOPED_TRACE(st.text.toStdString());
        // The Decrease step leaves its direction cell unchecked.
        if (!st.shown.isEmpty()) {
            EXPECT_EQ(grid.TextMatrix(2, st.col), st.shown);
        }
        EXPECT_EQ(grid.TextMatrix(2, Est), st.est);
        EXPECT_EQ(grid.TextMatrix(2, P2), st.p2);
        EXPECT_EQ(grid.TextMatrix(4, Est), st.total);
        EXPECT_EQ(grid.TextMatrix(6, P1), st.exportAmount);
        // The actual years keep the stored 500 at every step; only the estimated and projected
        // years move.
        EXPECT_EQ(grid.TextMatrix(2, A1), "500.00");
        EXPECT_EQ(grid.TextMatrix(2, A2), "500.00");
        EXPECT_EQ(grid.TextMatrix(4, A2), "500.00");
    }
    // Applying again does not compound.
    s.ApplySensitivity();
    // Still 600 and not 720, so the change starts again from the stored amount, not from the
    // amount shown.
    EXPECT_EQ(grid.TextMatrix(2, Est), "600.00");
}

// The change is a percentage, shown in the amount format yet bounded as a percentage: a thousandfold
// change is refused and changes no amount (the amounts stay those of the percentage before it).
TEST_F(ItemAmountSensitivityTest, APercentageBeyondItsBoundChangesNothing) {
    traderSales();
    FlexGridModel grid;
    ItemAmountSensitivity s(*ctx, grid, "SLSAMT");
    s.LoadSensitivityLayout();
    edit(s, grid, 2, 3, "Increase");
    edit(s, grid, 2, 4, "99999.99");
    EXPECT_TRUE(prompt.messages.isEmpty());
    // 500 grown by 99999.99 % is 500 × 1000.9999 = 500499.95.
    EXPECT_EQ(grid.TextMatrix(2, Est), "500499.95");
    edit(s, grid, 2, 4, "100000");
    // The refused edit leaves the earlier result in place, in the total row too.
    EXPECT_EQ(prompt.messages, QStringList{"Percentage cannot be greater than 99,999.99!"});
    EXPECT_EQ(grid.TextMatrix(2, Est), "500499.95");
    EXPECT_EQ(grid.TextMatrix(4, P2), "500499.95");
}

TEST_F(ItemAmountSensitivityTest, TotalAndExportRowsTakeNoDirection) {
    traderSales();
    // The TOTAL row is given a stored direction here, and the load below still shows it blank.
    setDirection("SLSAMT", 2, "Increase", 0);
    FlexGridModel grid;
    ItemAmountSensitivity s(*ctx, grid, "SLSAMT");
    s.LoadSensitivityLayout();
    for (int r : {4, 5, 6}) {
        EXPECT_EQ(grid.TextMatrix(r, 3), "") << r;
        EXPECT_EQ(grid.TextMatrix(r, 4), "") << r;
        // The grey back colour marks the total and export rows as closed to sensitivity input.
        EXPECT_EQ(grid.CellBackColor(r, 3), QColor(0xE0, 0xE0, 0xE0)) << r;
        for (int c : {3, 4, Est}) EXPECT_TRUE(ItemAmountLayout::IsSensitivityEditRefused(grid, r, c)) << r << c;
    }
    // Item rows open their direction and percentage only.
    EXPECT_FALSE(ItemAmountLayout::IsSensitivityEditRefused(grid, 2, 3));
    EXPECT_FALSE(ItemAmountLayout::IsSensitivityEditRefused(grid, 3, 4));
    // Even on item rows, the name and the amount columns are refused.
    EXPECT_TRUE(ItemAmountLayout::IsSensitivityEditRefused(grid, 2, 2));
    EXPECT_TRUE(ItemAmountLayout::IsSensitivityEditRefused(grid, 2, Est));
    EXPECT_TRUE(ItemAmountLayout::IsSensitivitySpecialRow("amt of excise duty"));
}

TEST_F(ItemAmountSensitivityTest, SaveStoresDirectionsAndNamesTheRowsNeverSaved) {
    traderSales();
    // The TOTAL row's stored Decrease 5 does not survive; after the save it reads Increase 0.
    setDirection("SLSAMT", 2, "Decrease", 5);
    FlexGridModel grid;
    ItemAmountSensitivity s(*ctx, grid, "SLSAMT");
    s.LoadSensitivityLayout();
    edit(s, grid, 2, 3, "Decrease");
    edit(s, grid, 2, 4, "20");
    edit(s, grid, 3, 3, "Increase");
    edit(s, grid, 3, 4, "10");
    QStringList notStored;
    EXPECT_TRUE(s.SaveSensitivityRows(notStored));
    // PIPES has no stored row, so the save names it instead of inserting one; the count of 4 below
    // confirms this.
    EXPECT_EQ(notStored, QStringList{"PIPES"});
    // Only direction and percentage change. The stored estimated and projected amounts stay at the
    // base 500, not the 400 shown.
    EXPECT_EQ(stored("SLSAMT", 1), (QVariantList{"Decrease", 20.0, 500.0, 500.0}));
    // The total and export rows were saved without a direction; the sensitivity account computed after
    // the save marks every row without one as an increase of 0.
    EXPECT_EQ(stored("SLSAMT", 2), (QVariantList{"Increase", 0.0, 500.0, 500.0}));
    EXPECT_EQ(stored("SLSAMT", 4), (QVariantList{"Increase", 0.0, 50.0, 50.0}));
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMADirectExp WHERE cType='SLSAMT'").toInt(), 4);
    // A save flags the statement grid for refresh.
    EXPECT_TRUE(ctx->state.RefreshStatementGrid);
    // Loaded again: the stored change applied, the unsaved row's entry gone.
    EXPECT_EQ(grid.TextMatrix(2, Est), "400.00");
    EXPECT_EQ(grid.TextMatrix(3, 3), "");
    // The reloaded total follows the changed item: 400.
    EXPECT_EQ(grid.TextMatrix(4, Est), "400.00");
}

TEST_F(ItemAmountSensitivityTest, PercentageKeepsTheAmountFormat) {
    traderSales();
    ctx->state.AmountFormat = "0";
    FlexGridModel grid;
    ItemAmountSensitivity s(*ctx, grid, "SLSAMT");
    s.LoadSensitivityLayout();
    edit(s, grid, 2, 3, "Decrease");
    edit(s, grid, 2, 4, "2.5");
    // With format "0", 2.5 shows as 3, and the rounded 3 is what gets applied and saved: 500 less
    // 3 % is 485.
    EXPECT_EQ(grid.TextMatrix(2, 4), "3");
    EXPECT_EQ(grid.TextMatrix(2, Est), "485");  // 500 - 3 %
    QStringList notStored;
    EXPECT_TRUE(s.SaveSensitivityRows(notStored));
    EXPECT_TRUE(notStored.isEmpty());
    EXPECT_EQ(stored("SLSAMT", 1), (QVariantList{"Decrease", 3.0, 500.0, 500.0}));
}

TEST_F(ItemAmountSensitivityTest, PurchasesOfAManufacturerAndFreeExpenseLines) {
    project("Manufacturer");
    SampleBalanceSheet::PutItem(*ctx, 1, "IGDXRW", "STEEL");
    SampleBalanceSheet::PutItem(*ctx, 2, "IGDFIN", "TUBES");
    SampleBalanceSheet::PutDirectExp(*ctx, "PURAMT", 1, 1, "STEEL", Flat(1000));
    setDirection("PURAMT", 1, "Decrease", 10);
    {
        FlexGridModel grid;
        ItemAmountSensitivity s(*ctx, grid, "PURAMT");
        s.LoadSensitivityLayout();
        // The raw-material item sets the heading. TUBES, a finished good, does not appear, and
        // this grid has no blank entry row (3 rows).
        EXPECT_EQ(grid.TextMatrix(0, 2), "RAW MATERIAL");
        ASSERT_EQ(grid.Rows(), 3);
        EXPECT_EQ(grid.TextMatrix(2, 2), "STEEL");
        EXPECT_EQ(grid.TextMatrix(2, 3), "Decrease");
        EXPECT_EQ(grid.TextMatrix(2, 4), "10");
        EXPECT_EQ(grid.TextMatrix(2, A2), "1000.00");
        // The stored Decrease 10 applies on load: 1000 becomes 900 in the estimated and projected
        // years, while A2 keeps 1000.
        EXPECT_EQ(grid.TextMatrix(2, Est), "900.00");
        EXPECT_EQ(grid.TextMatrix(2, P2), "900.00");
    }
    {
        // Without stored lines the fixed heads carry no expense type in the direction column.
        FlexGridModel grid;
        // Fixed heads such as Factory Wages appear even without stored lines.
        ItemAmountSensitivity s(*ctx, grid, "EXPDIR");
        s.LoadSensitivityLayout();
        EXPECT_EQ(grid.TextMatrix(2, 2), "Factory Wages");
        EXPECT_EQ(grid.TextMatrix(2, 3), "");
        EXPECT_EQ(grid.TextMatrix(3, 3), "");
    }
    // Factory Wages becomes RecID 1 and FREIGHT RecID 2, so setDirection gives FREIGHT its 10 %
    // increase: 100 becomes 110.
    SampleBalanceSheet::PutDirectExp(*ctx, "EXPDIR", 1001, 1, "Factory Wages", Flat(200));
    SampleBalanceSheet::PutDirectExp(*ctx, "EXPDIR", 0, 2, "FREIGHT", Flat(100));
    setDirection("EXPDIR", 2, "Increase", 10);
    FlexGridModel grid;
    ItemAmountSensitivity s(*ctx, grid, "EXPDIR");
    s.LoadSensitivityLayout();
    // There are 5 rows: two headings, Factory Wages, FREIGHT and the blank entry row 4.
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.TextMatrix(3, 2), "FREIGHT");
    EXPECT_EQ(grid.TextMatrix(3, Est), "110.00");
    EXPECT_EQ(grid.TextMatrix(2, Est), "200.00");
    EXPECT_EQ(grid.TextMatrix(4, 2), "");
    // The blank entry row is not saved.
    edit(s, grid, 2, 3, "Decrease");
    edit(s, grid, 2, 4, "50");
    // 200 decreased 50 % is 100.
    EXPECT_EQ(grid.TextMatrix(2, Est), "100.00");
    QStringList notStored;
    EXPECT_TRUE(s.SaveSensitivityRows(notStored));
    EXPECT_EQ(stored("EXPDIR", 1), (QVariantList{"Decrease", 50.0, 200.0, 200.0}));
    EXPECT_EQ(stored("EXPDIR", 2), (QVariantList{"Increase", 10.0, 100.0, 100.0}));
    // Only the two filled lines are stored, and they keep their base amounts of 200 and 100.
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMADirectExp WHERE cType='EXPDIR'").toInt(), 2);
}
