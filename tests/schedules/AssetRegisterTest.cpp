// The per-asset register as stored: classes in ten years, assets of both kinds, the roll-up into the class
// row and the carry forward into the next year.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <cmath>

#include "core/Database.h"
#include "grid/FlexGridModel.h"
#include "schedules/AssetRegister.h"
#include "schedules/AssetRegisterRules.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

using namespace AssetRegisterRules;

namespace {

// Each test runs on project 1 of client ASSETS with two projection years, showing amounts with two
// decimals. The last test switches to whole numbers.
class AssetRegisterTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ProgramState& s = ctx->state;
        s.CurrentClientCode = "ASSETS";
        s.CurrentProjectId = 1;
        SampleProject::writeMasterRow(ctx->db, "ASSETS", 1);
        // Project 2 gets a master row but never a class. A test switches to it to load a year that
        // holds nothing.
        SampleProject::writeMasterRow(ctx->db, "ASSETS", 2);
        s.BaseYear = 2015;  // Act1 ends 31/03/2015, Estd 31/03/2016
        s.UnitType = 1;
        s.ProjectionYears = 2;
        s.AmountFormat = "0.00";
    }

    // A saved class of the year; returns its number.
    int newClass(const QString& yearCode, const QString& type, const QString& category, const QString& method) {
        AssetRegister reg(*ctx);
        FlexGridModel grid;
        reg.LoadMainGrid(grid, yearCode);
        // The loaded grid ends in a blank row. That row is typed into and a new blank row is added
        // below it, so after the save and reload the new class sits just above the blank row, at
        // Rows() - 2, with its number in column 0.
        const int row = grid.Rows() - 1;
        grid.setRows(grid.Rows() + 1);
        grid.setTextMatrix(row, 2, type);
        grid.setTextMatrix(row, 3, category);
        // The method is passed to the save; it is not typed in the grid.
        reg.SaveMainGrid(grid, yearCode, method);
        reg.LoadMainGrid(grid, yearCode);
        return grid.TextMatrix(grid.Rows() - 2, 0).toInt();
    }

    // An opening asset typed and computed as the grid does it, added before the blank row.
    void typeOpening(FlexGridModel& g, const QString& name, const QString& bought, const QString& cost,
                     const QString& acc, const QString& life, const QString& sold = {}, const QString& consid = {}) {
        using namespace Opening;
        // The same pattern as newClass: the blank row becomes the asset and a fresh blank row
        // follows it.
        const int r = g.Rows() - 1;
        g.setRows(g.Rows() + 1);
        QStringList row;
        // Starting from the row's current cells keeps whatever the load put in the columns this
        // helper does not set.
        for (int c = 0; c < Count; ++c) row << g.TextMatrix(r, c);
        row[Name] = name;
        row[PurchDate] = bought;
        row[OrgCost] = cost;
        row[AccumDep] = acc;
        row[UsefulLife] = life;
        row[SaleDate] = sold;
        row[SaleConsid] = consid;
        row[Shift] = "SINGLE";
        // The row is computed by straight line over the Act1 year, 01/04/2014 to 31/03/2015. The
        // depreciation noted at each call is that year's charge.
        ComputeOpeningRow(row, OrgCost, "SLM", "01/04/2014", "31/03/2015");
        for (int c = 0; c < Count; ++c) g.setTextMatrix(r, c, row[c]);
    }
    // This is the addition counterpart of typeOpening: there is no accumulated depreciation, and
    // the cost goes in the purchase-cost column.
    void typeAddition(FlexGridModel& g, const QString& name, const QString& bought, const QString& cost,
                      const QString& life, const QString& sold = {}, const QString& consid = {}) {
        using namespace Addition;
        const int r = g.Rows() - 1;
        g.setRows(g.Rows() + 1);
        QStringList row;
        for (int c = 0; c < Count; ++c) row << g.TextMatrix(r, c);
        row[Name] = name;
        row[PurchDate] = bought;
        row[PurchCost] = cost;
        row[UsefulLife] = life;
        row[SaleDate] = sold;
        row[SaleConsid] = consid;
        row[Shift] = "SINGLE";
        ComputeAdditionRow(row, PurchCost, "SLM", "01/04/2014", "31/03/2015");
        for (int c = 0; c < Count; ++c) g.setTextMatrix(r, c, row[c]);
    }
    // Reads the twelve amount columns of one class in one year, in the order the roll-up test
    // lists them. A missing row gives an empty list, which the size assertion then catches.
    QList<double> classRow(int id, const QString& code) {
        QSqlQuery q = ctx->db.query(
            "SELECT Dep_OrgCost,Dep_AccumDep,Dep_NetBlockOpening,Dep_AddCost,Dep_DedCost,Dep_DepforYear,"
            "Dep_OnAjustment,Dep_EffctOnDepasperAct,Dep_TotAccumDep,Dep_GrossBlockClosing,Dep_NetBlockClosing,"
            "Dep_PLSaleofAsst FROM DBCMA_DepMain WHERE nDepID=? AND cType=?",
            {id, code});
        QList<double> v;
        if (q.next())
            for (int i = 0; i < 12; ++i) v << q.value(i).toDouble();
        return v;
    }
    // The condition is appended after AND as plain SQL on the DBCMA_DepChild columns.
    int count(const QString& where) {
        return ctx->db.scalar("SELECT COUNT(*) FROM DBCMA_DepChild WHERE cCodeNo='ASSETS' AND " + where).toInt();
    }
};

TEST_F(AssetRegisterTest, ClassesLiveInTenYearsAndTakeTheMethodShown) {
    const int a = newClass("Act1", "TANGIBLE", "PLANT AND MACHINERY", "SLM");
    const int b = newClass("Act1", "INTANGIBLE", "INTANGIBLE", "SLM");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // One class saved in Act1 has a row in each of the ten years.
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMA_DepMain WHERE nDepID=1").toInt(), 10);
    AssetRegister reg(*ctx);
    FlexGridModel grid;
    // No class was ever saved in Estd, yet both classes load there, because each save wrote every
    // year.
    EXPECT_EQ(reg.LoadMainGrid(grid, "Estd"), "SLM") << "the method of the lowest class";
    // The four rows are the header, the two classes and the blank row.
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(1, 4), "Fill Details");
    EXPECT_EQ(grid.TextMatrix(2, 1), "2");
    // Renamed in one year only; the method saved goes to every class of that year.
    grid.setTextMatrix(1, 3, "BUILDINGS");
    EXPECT_TRUE(reg.SaveMainGrid(grid, "Estd", "WDV"));
    EXPECT_EQ(ctx->db.scalar("SELECT Dep_AsstCategory FROM DBCMA_DepMain WHERE nDepID=1 AND cType='Estd'").toString(),
              "BUILDINGS");
    EXPECT_EQ(ctx->db.scalar("SELECT Dep_AsstCategory FROM DBCMA_DepMain WHERE nDepID=1 AND cType='Act1'").toString(),
              "PLANT AND MACHINERY");
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMA_DepMain WHERE cType='Estd' AND Dep_Flag='WDV'").toInt(), 2);
    // Act1 still reports SLM, so the method saved for Estd did not reach the other years.
    EXPECT_EQ(reg.LoadMainGrid(grid, "Act1"), "SLM");
    // Only the blank row: no statement, no change.
    ctx->state.CurrentProjectId = 2;
    FlexGridModel empty;
    reg.LoadMainGrid(empty, "Pro7");
    EXPECT_FALSE(reg.SaveMainGrid(empty, "Pro7", "WDV"));
    ctx->state.CurrentProjectId = 1;

    // Deleting a class removes its rows in all ten years and leaves the other class's ten.
    reg.DeleteClass(a);
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMA_DepMain WHERE nDepID=1").toInt(), 0);
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMA_DepMain WHERE nDepID=2").toInt(), 10);
}

TEST_F(AssetRegisterTest, AssetsSaveOnceRollUpAndCarryIntoTheNextYear) {
    const int a = newClass("Act1", "TANGIBLE", "PLANT AND MACHINERY", "SLM");
    const int b = newClass("Act1", "TANGIBLE", "BUILDINGS", "SLM");
    AssetRegister reg(*ctx);
    FlexGridModel opening, addition;
    reg.LoadDetailGrids(opening, addition, a, "Act1");
    // 9171 comes from ten years being 3650 days, with 1461 gone by 01/04/2014, leaving 2189. The
    // amount is 100000 - 40000 - 5000 (a residual of 5% of cost) = 55000, and 55000 * 365 / 2189
    // rounds to 9171.
    typeOpening(opening, "Lathe", "01/04/2010", "100000", "40000", "10");                             // dep 9171
    // The Old Press is charged for the 182 days from 01/04/2014 to 30/09/2014: 55000 * 182 / 2189
    // rounds to 4573.
    typeOpening(opening, "Old Press", "01/04/2010", "100000", "40000", "10", "30/09/2014", "50000");  // sold
    typeOpening(opening, "", "01/04/2012", "5000", "0", "5");                    // no name: not stored
    // 6316 comes from 15 years being 5475 days and an amount of 200000 less a 10000 residual, held
    // 182 days to 31/03/2015: 190000 * 182 / 5475 rounds to 6316.
    typeAddition(addition, "Press", "01/10/2014", "200000", "15");               // dep 6316
    typeAddition(addition, "", "01/11/2014", "1000", "5", "01/02/2015", "900");  // sold, no name
    EXPECT_TRUE(reg.SaveDetailGrids(opening, addition, a, "Act1"));
    // The unnamed opening row is dropped from the grid on save, leaving the header, Lathe, Old
    // Press and the blank row.
    ASSERT_EQ(opening.Rows(), 4) << "an opening asset without a name is not stored";
    // The unnamed addition stays in the grid, which is why it still counts in the roll-up below.
    ASSERT_EQ(addition.Rows(), 4);
    // Column 0 now carries a record number. The second save below leaves four stored rows: both
    // openings and both additions, the unnamed addition included.
    EXPECT_FALSE(opening.TextMatrix(1, 0).isEmpty());
    reg.SaveDetailGrids(opening, addition, a, "Act1");
    EXPECT_EQ(count("cType='Act1'"), 4) << "a second save updates";
    // Another class of the same year continues the numbering.
    FlexGridModel o2, a2;
    reg.LoadDetailGrids(o2, a2, b, "Act1");
    typeOpening(o2, "Shed", "01/04/2012", "50000", "5000", "30");
    reg.SaveDetailGrids(o2, a2, b, "Act1");
    // Class b's Shed takes RecID 5, after the four rows of class a.
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(DISTINCT RecID) FROM DBCMA_DepChild WHERE cType='Act1'").toInt(), 5);

    // Roll-up from the grids as shown.
    reg.UpdateMainRowFromDetails(opening, addition, a, "Act1");
    const QList<double> totals = classRow(a, "Act1");
    // This is 1000 less a 5% residual over five years (1825 days), charged for the 92 days up to
    // its sale.
    const double small = 1000 * 0.95 * 92 / 1825;  // the unnamed addition: 92 days of 1825
    // Cost 200000 and accumulated 80000 are the two openings. Additions are 201000, and deletions
    // of 101000 are the Old Press and the unnamed addition. The adjustment is the Old Press's
    // 40000 plus its 4573 plus the small charge. Closing accumulated is Lathe 40000 + 9171 plus
    // Press 6316, and closing gross 300000 is Lathe plus Press. The Old Press sells at 50000
    // against 100000 - 44573 = 55427, a loss of 5427.
    const QList<double> expected = {200000,
                                    80000,
                                    120000,
                                    201000,
                                    101000,
                                    9171 + 4573 + 6316 + std::round(small),
                                    40000 + 4573 + std::round(small),
                                    0,
                                    49171 + 6316,
                                    300000,
                                    300000 - 55487,
                                    -5427 + (900 - (1000 - std::round(small)))};
    ASSERT_EQ(totals.size(), 12);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(totals[i], expected[i], 1e-6) << i;

    // The next year: unsold assets of both kinds come in as opening assets after the year's highest RecID.
    ctx->db.exec(
        "INSERT INTO DBCMA_DepChild (RecID,nDepID,cCodeNo,nProjID,cType,DC_Flag,DC_AsstDesc,DC_PurchDate,"
        "DC_PurchCost,DC_OrgCostofAsst,DC_AccumDep,DC_OpeningWDV,DC_Shift,DC_UsefullLife,DC_ResidualValue,"
        "DC_SaleDate,DC_SaleConside,DC_NODUsefulLife,DC_NODRemaining,DC_UnexpiredLife,DC_NODDepCharge,"
        "DC_AmtforDepCharge,DC_DepforYear,DC_EffectOnDepAsPerAct,DC_PLonSaleAsst,DC_ClosingGrossBlock,"
        "DC_ClosingAccumDep,DC_ClosingNetBlock,DC_OptAutoManual,DC_RateofDep,DC_FYOpeningDate,DC_FYEndDate) "
        "VALUES(7,2,'ASSETS',1,'Estd','O','Other class','',0,0,0,0,'',0,0,'',0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
        "'','')");
    // Two rows come in, the Lathe and the Press; the Old Press and the unnamed addition were sold
    // during Act1.
    EXPECT_EQ(reg.CarryForwardFromPreviousYear(a, "Act1", "Estd"), 2);
    QSqlQuery q = ctx->db.query(
        "SELECT RecID,DC_AsstDesc,DC_OrgCostofAsst,DC_AccumDep,DC_OpeningWDV,DC_DepforYear,DC_OptAutoManual FROM "
        "DBCMA_DepChild WHERE cType='Estd' AND nDepID=? ORDER BY RecID",
        {a});
    QStringList carried;
    while (q.next())
        carried << QString("%1 %2 %3 %4 %5 %6 %7")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toString())
                       .arg(q.value(2).toDouble())
                       .arg(q.value(3).toDouble())
                       .arg(q.value(4).toDouble())
                       .arg(q.value(5).toDouble())
                       .arg(q.value(6).toInt());
    // The Lathe carries 40000 + 9171 = 49171 accumulated and opens at 100000 - 49171 = 50829. The
    // Press opens at 200000 - 6316 = 193684.
    EXPECT_EQ(carried, (QStringList{"8 Lathe 100000 49171 50829 9171 0", "9 Press 200000 6316 193684 0 0"}));
    EXPECT_EQ(reg.CarryForwardFromPreviousYear(a, "Act1", "Estd"), 0) << "a second opening carries nothing";

    // Back in the new year: the carried rows are computed with this year's dates, stored and rolled up.
    reg.LoadDetailGrids(opening, addition, a, "Estd");
    ASSERT_EQ(opening.Rows(), 4);
    // This returns true because the carried rows are not yet computed. The same call right after
    // finds none left and returns false.
    EXPECT_TRUE(AssetRegister::ComputeUncomputedRows(opening, addition, "SLM", "01/04/2015", "31/03/2016"));
    EXPECT_EQ(opening.TextMatrix(1, Opening::FYOpening), "01/04/2015");
    // Lathe: unexpired 3650 - 1826 = 1824 days, amount 50829 - 5000; 366-day year still charges 365 days.
    EXPECT_EQ(opening.TextMatrix(1, Opening::DepForYear), QString::number(std::round(45829.0 * 365 / 1824)));
    EXPECT_FALSE(AssetRegister::ComputeUncomputedRows(opening, addition, "SLM", "01/04/2015", "31/03/2016"));
    // The save comes before the roll-up, and the Estd cost of 300000 is both assets now standing
    // as openings.
    reg.SaveDetailGrids(opening, addition, a, "Estd");
    reg.UpdateMainRowFromDetails(opening, addition, a, "Estd");
    EXPECT_NEAR(classRow(a, "Estd")[0], 300000, 1e-6);
    // Press: unexpired 5475 - 182 = 5293 days, amount 193684 - 10000.
    EXPECT_NEAR(classRow(a, "Estd")[5], std::round(45829.0 * 365 / 1824) + std::round(183684.0 * 365 / 5293), 1e-6);

    // This removes the Lathe, RecID 8, leaving the Press as class 1's only Estd row.
    reg.DeleteAsset(a, "Estd", 8, true);
    EXPECT_EQ(count("cType='Estd' AND nDepID=1"), 1);
    // Class deletion clears class 1's detail rows in every year. Class 2 keeps the Shed in Act1
    // and the Estd row inserted above.
    reg.DeleteClass(a);
    EXPECT_EQ(count("nDepID=1"), 0);
    EXPECT_EQ(count("nDepID=2"), 2);
}

}  // namespace

// The classes saved again while the project shows whole numbers (a category changed): the amounts of the
// class keep their paise.
TEST_F(AssetRegisterTest, AClassSavedInWholeNumbersKeepsThePaiseOfItsAmounts) {
    const int a = newClass("Act1", "TANGIBLE", "PLANT AND MACHINERY", "SLM");
    // The cost is given paise directly in the table before the format switches to whole numbers.
    ctx->db.exec("UPDATE DBCMA_DepMain SET Dep_OrgCost=1234.56 WHERE nDepID=? AND cType='Act1'", {a});
    ctx->state.AmountFormat = "0";
    AssetRegister reg(*ctx);
    FlexGridModel grid;
    reg.LoadMainGrid(grid, "Act1");
    // Under the whole-number format the grid shows the cost rounded to 1235.
    ASSERT_EQ(grid.TextMatrix(1, 5), "1235");
    // Changing the category gives the save something to write.
    grid.setTextMatrix(1, 3, "BUILDINGS");
    EXPECT_TRUE(reg.SaveMainGrid(grid, "Act1", "SLM"));
    // The rounded text shown in the grid is not written back over the stored 1234.56.
    EXPECT_DOUBLE_EQ(
        ctx->db.scalar("SELECT Dep_OrgCost FROM DBCMA_DepMain WHERE nDepID=? AND cType='Act1'", {a}).toDouble(),
        1234.56);
}
