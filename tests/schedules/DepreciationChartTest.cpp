// The depreciation chart as stored: new blocks, rates, the chained years of RecalcAllYears under both
// rules, the engine reading the new figures, deletions, the method, and the additions and deletions.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/Database.h"
#include "core/Tables.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "schedules/DepreciationChart.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

// Each test runs on the trading sample of client DEPR with base year 2010, two projection years
// and status 01. Status 01 takes the income-tax rule; tests that need the company rule set another
// status.
class DepreciationChartTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        sample = SampleProject::writeTrading(ctx->db, "DEPR");
        sample.makeCurrent(ctx->state);
        // The chart rows are cleared after the sample is written, so each test starts with no
        // blocks and the first new block is number 1.
        ctx->db.exec("DELETE FROM DBCMADepChart WHERE cCodeNo='DEPR'");
        ctx->state.AmountFormat = "0.00";
        ctx->state.BaseYear = 2010;
        ctx->state.UnitType = 1;
        ctx->state.ProjectionYears = 2;
        ctx->state.CurrentClientStatus = "01";
    }

    // A new block typed into the blank row of the year shown.
    double newBlock(const QString& name, const QString& rate, const QString& opening, const QString& accDep = "0",
                    int yearIndex = 0) {
        // Loads the chosen year, types the block into the blank row and saves that row alone. The
        // save puts the new block number in column 0, which is returned.
        DepreciationChart chart(*ctx);
        FlexGridModel grid;
        // Index 0 is Act1 in every setup used here.
        const auto year = chart.years()[yearIndex];
        chart.LoadChartGrid(grid, year);
        const int row = grid.Rows() - 1;
        grid.setTextMatrix(row, 1, name);
        grid.setTextMatrix(row, 2, rate);
        grid.setTextMatrix(row, 3, opening);
        grid.setTextMatrix(row, 4, accDep);
        chart.SaveChartRow(grid, row, year);
        return grid.TextMatrix(row, 0).toDouble();
    }

    // Holds the eight stored figures of one block in one year, read by row().
    struct Stored {
        double rate, openCost, openAccDep, total, dep, addDep, closeCost, closeAccDep;
    };
    // A missing row fails the test with its year code. The figures then read as zero from the
    // invalid record.
    Stored row(double id, const QString& code) {
        QSqlQuery q = ctx->db.query(
            "SELECT nDepRate,nOpenWDVCost,nOpenWDVAccDep,nTotal,nDepreciation,nAddDep,nCloseWDVCost,nCloseWDVAccDep "
            "FROM DBCMADepChart WHERE cCodeNo='DEPR' AND nDepID=? AND cType=?",
            {id, code});
        EXPECT_TRUE(q.next()) << code.toStdString();
        return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble(), q.value(7).toDouble()};
    }
    // Inserts an addition for project 1 straight into the table with positional values: client,
    // project, block, record number, description, date and amount.
    void addition(double block, int recId, const QString& date, double amount) {
        ctx->db.exec("INSERT INTO DBCMADepAddDtl VALUES('DEPR',1,?,?,'Machine',?,?)", {block, recId, date, amount});
    }

    SampleProject sample;
};

TEST_F(DepreciationChartTest, NewBlocksAndRates) {
    // Blocks are numbered from 1 in the order saved.
    const double a = newBlock("Plant", "15", "100000");
    const double b = newBlock("Building", "0", "50000");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // Each new block has a row in all ten years.
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMADepChart WHERE cCodeNo='DEPR' AND nDepID=2").toInt(), 10);
    EXPECT_EQ(row(b, "Pro7").openCost, 50000) << "a new block gets the row's figures in every year";

    // A rate typed in a later year reaches every year still at 0; typed again, only its year.
    DepreciationChart chart(*ctx);
    FlexGridModel grid;
    const auto years = chart.years();
    // Row 1 is Plant and row 2 is Building, in number order.
    chart.LoadChartGrid(grid, years[2]);  // Pro1
    ASSERT_EQ(grid.TextMatrix(2, 1), "Building");
    // Building's rate is 0 in every year, so 10 typed in Pro1 is written to all of them, back to
    // Act1 and on to Pro7.
    grid.setTextMatrix(2, 2, "10");
    chart.SaveChartRow(grid, 2, years[2]);
    EXPECT_EQ(row(b, "Act1").rate, 10);
    EXPECT_EQ(row(b, "Pro7").rate, 10);
    chart.LoadChartGrid(grid, years[2]);
    // Now that every year holds 10, a new rate changes only Pro1. The new name still reaches all
    // ten rows.
    grid.setTextMatrix(2, 2, "12.5");
    grid.setTextMatrix(2, 1, "Factory Building");
    chart.SaveChartRow(grid, 2, years[2]);
    EXPECT_EQ(row(b, "Act1").rate, 10);
    EXPECT_EQ(row(b, "Pro1").rate, 12.5);
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMADepChart WHERE cParticular='Factory Building'").toInt(), 10);

    // A row without a name stores nothing.
    chart.LoadChartGrid(grid, years[0]);
    // A rate with no name makes the save return false, and the table keeps its 20 rows: two blocks
    // in ten years.
    grid.setTextMatrix(grid.Rows() - 1, 2, "5");
    EXPECT_FALSE(chart.SaveChartRow(grid, grid.Rows() - 1, years[0]));
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMADepChart WHERE cCodeNo='DEPR'").toInt(), 20);
}

TEST_F(DepreciationChartTest, IncomeTaxYearsChainAndTheEngineReadsThem) {
    const double a = newBlock("Plant", "15", "100000");
    const double b = newBlock("Building", "10", "50000");
    addition(b, 1, "01/06/2011", 20000);  // in the first projected year, held 304 days: full rate
    // The chain of years in use is recomputed from the stored openings and additions.
    DepreciationChart(*ctx).RecalcAllYears();

    // Act1 (2010), Estd (2011), Pro1 (2012), Pro2 (2013); Act2 is not in use and keeps what it had.
    EXPECT_EQ(row(a, "Act1").dep, 15000);
    EXPECT_EQ(row(a, "Estd").openCost, 85000);
    EXPECT_EQ(row(a, "Estd").dep, 12750);
    EXPECT_EQ(row(a, "Pro1").dep, 10837.5);
    EXPECT_EQ(row(a, "Pro2").openCost, 61412.5);
    EXPECT_EQ(row(a, "Pro2").dep, 9211.88);
    EXPECT_EQ(row(a, "Pro2").closeCost, 52200.62);
    EXPECT_EQ(row(a, "Pro3").openCost, 52200.62) << "the last year's closing opens the next year";
    EXPECT_EQ(row(a, "Pro3").dep, 0) << "a year not in the list is never computed";
    // Act2 keeps the opening typed when the block was made.
    EXPECT_EQ(row(a, "Act2").openCost, 100000);
    // Building at 10%: 50000 and 45000 come first, then 40500 plus the 20000 addition makes 60500
    // in Pro1, charged 6050. After that 54450 gives 5445 and leaves 49005.
    EXPECT_EQ(row(b, "Pro1").total, 60500);
    EXPECT_EQ(row(b, "Pro1").dep, 6050);
    EXPECT_EQ(row(b, "Pro2").openCost, 54450);
    EXPECT_EQ(row(b, "Pro2").dep, 5445);
    EXPECT_EQ(row(b, "Pro3").openCost, 49005);

    // The trading account's depreciation row and the fixed assets of the balance sheet follow.
    clsDBCalculation engine(*ctx);
    engine.clsFuncGetPnLTrad(Tables::DBCMATmpTable);
    QSqlQuery q = ctx->db.query("SELECT nActual1,nEstimated,nProjected1,nProjected2 FROM DBCMATmpTable WHERE RecID=10");
    ASSERT_TRUE(q.next());
    // Row 10 is the two blocks' depreciation summed per year: 15000 + 5000, 12750 + 4500, 10837.5
    // + 6050 and 9211.88 + 5445. The tolerance covers the cent rounding.
    EXPECT_NEAR(q.value(0).toDouble(), 20000, 0.005);
    EXPECT_NEAR(q.value(1).toDouble(), 17250, 0.005);
    EXPECT_NEAR(q.value(2).toDouble(), 16887.5, 0.005);
    EXPECT_NEAR(q.value(3).toDouble(), 14656.88, 0.005);
    engine.clsFuncGetBalSheetDr(Tables::DBCMATmpTableDR);
    QSqlQuery f = ctx->db.query("SELECT nActual1,nProjected2 FROM DBCMATmpTableDR WHERE RecID=1");
    ASSERT_TRUE(f.next());
    // Row 1 holds the two closing values: Act1 85000 + 45000 and Pro2 52200.62 + 49005.
    EXPECT_NEAR(f.value(0).toDouble(), 85000 + 45000, 0.005);
    EXPECT_NEAR(f.value(1).toDouble(), 52200.62 + 49005, 0.005);
}

TEST_F(DepreciationChartTest, CompanyYearsChainUnderBothMethods) {
    // Under status 11's rule the cost stays as opened while depreciation builds up in accumulated
    // depreciation.
    ctx->state.CurrentClientStatus = "11";
    ctx->state.UnitType = 2;
    ctx->state.ProjectionYears = 1;  // Act1 2010, Act2 2011, Estd 2012 (366 days), Pro1 2013
    const double a = newBlock("Plant", "10", "100000", "20000");
    DepreciationChart chart(*ctx);
    // Method 0 charges 10% of the written-down value. 80000 gives 8000 and Act1 closes at 28000;
    // then come 7200 and 6480, the 366-day Estd charging no more than a full year. Finally 5832
    // brings Pro1 to 47512.
    chart.SetMethod(0);
    chart.RecalcAllYears();
    EXPECT_EQ(row(a, "Act1").closeAccDep, 28000);
    EXPECT_EQ(row(a, "Act2").dep, 7200);
    EXPECT_EQ(row(a, "Estd").dep, 6480);
    EXPECT_EQ(row(a, "Pro1").closeAccDep, 47512);
    EXPECT_EQ(row(a, "Pro2").openAccDep, 47512);
    EXPECT_EQ(row(a, "Pro2").openCost, 100000);
    // The total column stays 0 under this rule.
    EXPECT_EQ(row(a, "Pro1").total, 0);
    EXPECT_EQ(chart.StoredMethod(), 0);

    // Method 1 charges 10% of the 100000 cost each year, accumulating 30000, 40000, 50000 and then
    // 60000 by the end of Pro1.
    chart.SetMethod(1);
    // A fresh chart object reads 1, so the method is kept in the database and not only in the
    // object.
    EXPECT_EQ(DepreciationChart(*ctx).StoredMethod(), 1);
    chart.RecalcAllYears();
    EXPECT_EQ(row(a, "Act2").dep, 10000);
    EXPECT_EQ(row(a, "Pro1").closeAccDep, 60000);
    EXPECT_EQ(row(a, "Pro2").openAccDep, 60000);

    // Status "12" and a status that is no number take the income-tax rule.
    for (const char* status : {"12", "x1", ""}) {
        ctx->state.CurrentClientStatus = status;
        EXPECT_FALSE(DepreciationChart(*ctx).IsCompany()) << status;
    }
}

// Every year's opening follows from the years before it whichever year is shown first: two blocks bought
// during the first year, one of them with an addition dated in a later year, give the same chart and the
// same stored figures whether the years are shown in order or a later year is shown straight away, under
// both rules.
TEST_F(DepreciationChartTest, OpeningsChainWhicheverYearIsShownFirst) {
    // Status 01 runs the income-tax rule and 10 the company rule.
    for (const char* status : {"01", "10"}) {
        SCOPED_TRACE(status);
        ctx->state.CurrentClientStatus = status;
        // Clears both tables and types the same two blocks with zero openings, so any later
        // opening has to come from the chained years.
        auto enter = [&] {
            ctx->db.exec("DELETE FROM DBCMADepChart WHERE cCodeNo='DEPR'");
            ctx->db.exec("DELETE FROM DBCMADepAddDtl WHERE cCodeNo='DEPR'");
            const double a = newBlock("Plant", "15", "0");
            const double b = newBlock("Vehicle", "25", "0");
            addition(a, 1, "01/05/2009", 100000);  // first year shown (to 31/03/2010)
            addition(b, 1, "01/12/2009", 80000);
            addition(b, 2, "01/06/2011", 20000);  // a later year (to 31/03/2012)
        };
        // Every chart row of the client is read as text in a fixed order, so two runs can be
        // compared whole.
        auto stored = [&] {
            QStringList rows;
            QSqlQuery q = ctx->db.query(
                "SELECT nDepID,cType,nOpenWDVCost,nOpenWDVAccDep,nTotal,nDepreciation,nCloseWDVCost,nCloseWDVAccDep "
                "FROM DBCMADepChart WHERE cCodeNo='DEPR' ORDER BY nDepID,cType");
            while (q.next()) {
                QStringList cells;
                for (int c = 0; c < 8; ++c) cells << q.value(c).toString();
                rows << cells.join('|');
            }
            return rows;
        };
        DepreciationChart chart(*ctx);
        const auto years = chart.years();  // Act1 2010, Estd 2011, Pro1 2012, Pro2 2013
        FlexGridModel grid;

        // The first run shows each year in turn and keeps columns 3 to 16 of the block rows, from
        // row 1 to the row before the blank one.
        enter();
        QList<QStringList> shownInOrder;
        for (const auto& year : years) {
            chart.LoadChartGrid(grid, year);
            QStringList cells;
            for (int r = 1; r < grid.Rows() - 1; ++r)
                for (int c = 3; c <= 16; ++c) cells << grid.TextMatrix(r, c);
            shownInOrder << cells;
        }
        const QStringList inOrder = stored();

        // Each later year is then shown first on a fresh entry. Its grid and every stored row must
        // match the in-order run.
        for (int first = 1; first < years.size(); ++first) {
            SCOPED_TRACE(years[first].code.toStdString());
            enter();
            chart.LoadChartGrid(grid, years[first]);
            QStringList cells;
            for (int r = 1; r < grid.Rows() - 1; ++r)
                for (int c = 3; c <= 16; ++c) cells << grid.TextMatrix(r, c);
            EXPECT_EQ(cells, shownInOrder[first]);
            // Both blocks were entered at 0, so a non-zero opening shows the earlier years were
            // computed.
            EXPECT_NE(grid.TextMatrix(1, 3), "0.00") << "the opening is the year before's closing";
            EXPECT_EQ(stored(), inOrder);
        }
    }
}

TEST_F(DepreciationChartTest, ChartGridColumnsByRuleAndTheExcessMessage) {
    const double a = newBlock("Plant", "20", "0");
    addition(a, 1, "01/01/2010", 50000);
    // A 60000 deletion dated 01/02/2010 stands against a block holding only the 50000 addition, so
    // the load returns the excess-deletion message.
    ctx->db.exec("INSERT INTO DBCMADepDelDtl VALUES('DEPR',1,?,1,'Sold','01/02/2010',60000,0,1,'')", {a});
    DepreciationChart chart(*ctx);
    FlexGridModel grid;
    EXPECT_EQ(chart.LoadChartGrid(grid, chart.years()[0]), QString(DepreciationRules::ExcessDeletionMessage));
    EXPECT_EQ(grid.TextMatrix(1, 11), "5000.00");
    EXPECT_EQ(grid.TextMatrix(0, 3), "OPENING WDV");
    for (int c : {0, 4, 5, 14, 15}) EXPECT_TRUE(grid.ColHidden(c)) << c;
    for (int c : {6, 7, 12, 13, 16}) EXPECT_FALSE(grid.ColHidden(c)) << c;
    // Under status 10 the hidden set changes: columns 4, 5, 14 and 15 come back while 7, 9, 10, 12
    // and 13 are hidden.
    ctx->state.CurrentClientStatus = "10";
    chart.LoadChartGrid(grid, chart.years()[0]);
    EXPECT_EQ(grid.TextMatrix(0, 6), "ADDITIONS");
    for (int c : {0, 7, 9, 10, 12, 13}) EXPECT_TRUE(grid.ColHidden(c)) << c;
    for (int c : {4, 5, 14, 15, 16}) EXPECT_FALSE(grid.ColHidden(c)) << c;
}

TEST_F(DepreciationChartTest, AdditionsDeletionsAndBlockDelete) {
    const double a = newBlock("Plant", "15", "100000");
    DepreciationChart chart(*ctx);
    FlexGridModel grid;
    // Passing false loads the additions; the grid starts with its header and a blank row.
    chart.LoadDetailGrid(grid, a, false);
    ASSERT_EQ(grid.Rows(), 2);
    grid.setTextMatrix(1, 1, "Lathe");
    grid.setTextMatrix(1, 2, "05/06/2010");
    grid.setTextMatrix(1, 3, "1000");
    grid.setRows(3);
    grid.setTextMatrix(2, 1, "Drill");
    grid.setTextMatrix(2, 2, "05/06/2010");
    grid.setTextMatrix(2, 3, "500");
    // Both typed rows are stored and get record numbers 1 and 2. Amounts are reformatted with two
    // decimals, and a new blank row follows.
    EXPECT_TRUE(chart.SaveDetailRows(grid, a, false));
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(1, 0), "1");
    EXPECT_EQ(grid.TextMatrix(2, 0), "2");
    EXPECT_EQ(grid.TextMatrix(2, 3), "500.00");
    // A third addition, dated in 2012, goes straight into the table.
    addition(a, 3, "01/01/2012", 700);
    FlexGridModel list;
    // The list has a header and one row per date. The 2012 date comes first, and the two
    // 05/06/2010 lines sum to 1500.
    chart.FillAdditionDatesList(list, a);
    ASSERT_EQ(list.Rows(), 3);
    EXPECT_EQ(list.TextMatrix(0, 0), "Date of Addition");
    EXPECT_EQ(list.TextMatrix(1, 0), "01/01/2012");
    EXPECT_EQ(list.TextMatrix(2, 1), "1500.00") << "one line per date, summed";

    // Deletions: YES and NO stored as 1 and 0; a row typed before its name stays in the grid, unstored.
    chart.LoadDetailGrid(grid, a, true);
    EXPECT_TRUE(grid.ColHidden(3));
    EXPECT_FALSE(grid.ColHidden(6));
    grid.setTextMatrix(1, 1, "Sold Lathe");
    grid.setTextMatrix(1, 2, "05/07/2010");
    grid.setTextMatrix(1, 4, "800");
    grid.setTextMatrix(1, 6, "Yes");
    grid.setRows(3);
    // The second row gets an amount but no name.
    grid.setTextMatrix(2, 4, "300");
    // Only the named row is stored. The other stays in the grid, with no record number, above a
    // new blank row.
    chart.SaveDetailRows(grid, a, true);
    EXPECT_EQ(ctx->db.scalar("SELECT nDelOptDed FROM DBCMADepDelDtl WHERE nDepID=? AND RecID=1", {a}).toInt(), 1);
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMADepDelDtl").toInt(), 1);
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(2, 4), "300");
    EXPECT_EQ(grid.TextMatrix(2, 0), "");

    // This removes addition record 2, the Drill, leaving the Lathe and the 2012 addition.
    chart.DeleteLine(a, 2, false);
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMADepAddDtl").toInt(), 2);
    // Deleting the block clears its chart rows and all of its additions and deletions.
    chart.DeleteBlock(a);
    for (const char* table : {"DBCMADepChart", "DBCMADepAddDtl", "DBCMADepDelDtl"})
        EXPECT_EQ(ctx->db.scalar(QString("SELECT COUNT(*) FROM %1 WHERE cCodeNo='DEPR'").arg(table)).toInt(), 0)
            << table;
}

TEST_F(DepreciationChartTest, CompanyDeletionCheckCorrectsAndStoresTheRow) {
    ctx->state.CurrentClientStatus = "11";
    const double a = newBlock("Plant", "10", "100000", "30000");
    addition(a, 1, "15/06/2009", 40000);  // in the first year shown (2010)
    DepreciationChart chart(*ctx);
    const auto year = chart.years()[0];
    FlexGridModel grid;
    // Under the company rule the deletion grid shows column 3, which takes the date of the
    // addition sold from, and hides column 6.
    chart.LoadDetailGrid(grid, a, true);
    EXPECT_FALSE(grid.ColHidden(3));
    EXPECT_TRUE(grid.ColHidden(6));
    EXPECT_EQ(grid.TextMatrix(0, 4), "H. COST");
    grid.setTextMatrix(1, 1, "Part Sold");
    grid.setTextMatrix(1, 2, "01/12/2009");
    grid.setTextMatrix(1, 3, "15/06/2009");
    grid.setTextMatrix(1, 4, "30000");
    // Accumulated depreciation of 100 is typed on a deletion that comes out of the addition.
    grid.setTextMatrix(1, 5, "100");
    chart.SaveDetailRows(grid, a, true);
    // Validation resets that figure to 0.00 and stores the row, as record 1's stored nAccDep shows
    // below.
    chart.ValidateDeletionRow(grid, 1, a, year);
    EXPECT_EQ(grid.TextMatrix(1, 5), "0.00") << "a deletion out of an addition carries no accumulated depreciation";
    grid.setRows(3);
    grid.setTextMatrix(2, 1, "More Sold");
    grid.setTextMatrix(2, 2, "01/01/2010");
    grid.setTextMatrix(2, 3, "15/06/2009");
    // A second 15000 is taken from the same 40000 addition after 30000 has already gone.
    grid.setTextMatrix(2, 4, "15000");
    chart.SaveDetailRows(grid, a, true);
    // Only 10000 remains, so validation sets the amount to 0.00 and stores 0.
    chart.ValidateDeletionRow(grid, 2, a, year);
    EXPECT_EQ(grid.TextMatrix(2, 4), "0.00") << "only 10000 of the addition is left";
    EXPECT_EQ(ctx->db.scalar("SELECT nDelAmount FROM DBCMADepDelDtl WHERE RecID=2").toDouble(), 0);
    EXPECT_EQ(ctx->db.scalar("SELECT nAccDep FROM DBCMADepDelDtl WHERE RecID=1").toDouble(), 0);
}

}  // namespace

// A block's row stored again while the project shows whole numbers (a new rate typed): the opening WDV and
// the additional depreciation keep their paise.
TEST_F(DepreciationChartTest, ARowStoredInWholeNumbersKeepsThePaiseOfTheFiguresNotTyped) {
    const double a = newBlock("Plant", "15", "100000.45");
    // Additional depreciation with paise is set directly in the table.
    ctx->db.exec("UPDATE DBCMADepChart SET nAddDep=1234.56 WHERE cCodeNo='DEPR' AND nDepID=? AND cType='Act1'", {a});
    ctx->state.AmountFormat = "0";
    DepreciationChart chart(*ctx);
    FlexGridModel grid;
    const auto year = chart.years()[0];
    chart.LoadChartGrid(grid, year);
    // The whole-number format shows the opening as 100000.
    ASSERT_EQ(grid.TextMatrix(1, 3), "100000");
    grid.setTextMatrix(1, 2, "20");
    // Only the typed rate changes. The opening WDV and the additional depreciation keep their
    // stored paise rather than taking the rounded grid text.
    chart.SaveChartRow(grid, 1, year);
    const Stored s = row(a, "Act1");
    EXPECT_EQ(s.rate, 20);
    EXPECT_DOUBLE_EQ(s.openCost, 100000.45);
    EXPECT_DOUBLE_EQ(s.addDep, 1234.56);
}
