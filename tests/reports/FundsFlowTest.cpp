// Form VI, the funds flow statement, on small projects: the source and use pairs by sign, the totals,
// the first year shown, a partnership's capital, the break-up of current assets and the stored
// export-receivables row.
#include <gtest/gtest.h>

#include "core/Database.h"
#include "core/Tables.h"
#include "grid/FlexGridModel.h"
#include "reports/FormTables.h"
#include "reports/clsReportData.h"
#include "reports/clsReportDesign.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

namespace {

using SampleBalanceSheet::PutDirectExp;
using SampleBalanceSheet::PutPartnerRow;
using SampleBalanceSheet::PutRow;
using SampleBalanceSheet::Years;

class FundsFlowTest : public DbTest {
protected:
    void makeProject(int unitType, const QString& status = "01") {
        SampleBalanceSheet::Project p;
        p.code = "F6TEST";
        p.nature = "Trader";
        p.status = status;
        p.unitType = unitType;
        p.projectionYears = 2;
        SampleBalanceSheet::MakeCurrent(*ctx, p);
        ctx->state.BaseYear = 2023;
    }
    void chart(const QString& year, double dep, double addDep, double cost, double accDep) {
        ctx->db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nDepID,cType,cParticular,nDepreciation,nAddDep,"
                             "nCloseWDVCost,nCloseWDVAccDep) VALUES(?,?,1,?,'PLANT',?,?,?,?)")
                         .arg(Tables::DBCMADepChart),
                     {ctx->state.CurrentClientCode, ctx->state.CurrentProjectId, year, dep, addDep, cost, accDep});
    }
    // Laid out and filled on the stored rows as they stand (the viewer's profit and loss run, which
    // rewrites the tax rows, is left out so that the fixture decides every figure).
    FlexGridModel load() {
        FlexGridModel g;
        EXPECT_TRUE(clsReportDesign(ctx->state).GetGridDetails(g, "FORM6"));
        clsReportData(*ctx).SetReportDatas(g, "FORM6");
        EXPECT_EQ(g.Rows(), ReportGridRows(Form6Table()));
        return g;
    }
    // Texts of columns first..last of a row.
    static std::string cells(const FlexGridModel& g, int r, int first, int last) {
        QStringList t;
        for (int c = first; c <= last; ++c) t << g.TextMatrix(r, c);
        return t.join('|').toStdString();
    }
    int exportRows() {
        return ctx->db
            .scalar(QString("SELECT COUNT(*) FROM %1 WHERE cCodeNo=? AND cType='SNDDEB' AND nIGDID=1003")
                        .arg(Tables::DBCMAProjectionDtl),
                    {ctx->state.CurrentClientCode})
            .toInt();
    }
};

}  // namespace

// Years nActual2, nEstimated, nProjected1 and nProjected2 (columns 8 to 11) of a project with two
// actual years: each pair's quantity rises in the first, stays level in the second and falls in the
// third (profit: positive, 0, negative).
TEST_F(FundsFlowTest, PairsBySignAndTheirTotals) {
    makeProject(2);
    PutRow(*ctx, "PRVTAX", 1004, 4, "NET PROFIT", Years({90, 200, 0, -500, 0}));
    PutRow(*ctx, "TRMLIA", 1003, 3, "TERM LOAN", Years({1000, 1150, 1150, 950, 950}));
    PutRow(*ctx, "TRMLIA", 1006, 6, "DIRECTORS", Years({0, 50, 50, 50, 50}));
    PutRow(*ctx, "NCUAST", 0, 1, "DEPOSITS", Years({100, 150, 150, 120, 120}));
    PutRow(*ctx, "ITGAST", 0, 1, "GOODWILL", Years({10, 10, 25, 5, 5}));
    PutRow(*ctx, "RAS-REV", 1002, 2, "ADDITIONS", Years({0, 5, 0, 0, 0}));
    PutRow(*ctx, "RAS-GEN", 1005, 5, "DELETIONS", Years({0, 0, 0, 7, 0}));
    PutRow(*ctx, "PRVTAX", 1006, 6, "DIVIDEND", Years({0, 40, 0, 0, 0}));
    PutRow(*ctx, "SHRCAP", 1002, 2, "ADDITIONS", Years({0, 100, 0, 0, 0}));
    PutRow(*ctx, "SHRCAP", 1005, 5, "DELETIONS", Years({0, 0, 30, 0, 0}));
    // Net blocks 1000, 1180, 1130, 800; the year's blocks before depreciation 1300, 1180 and 830,
    // so movements of +300, 0 and -300; no chart rows for nProjected2 (block 0: -800).
    chart("Act1", 0, 0, 1000, 0);
    chart("Act2", 100, 20, 1300, 120);
    chart("Estd", 50, 0, 1300, 170);
    chart("Pro1", 30, 0, 1000, 200);

    const FlexGridModel g = load();
    struct Case {
        int row;
        const char* years;  // columns 8 to 11
    };
    const Case cases[] = {
        {3, "200.00|0.00|0.00|0.00"},        // A: profit, none, loss, none
        {13, "0.00|0.00|500.00|0.00"},       // A: an exact 0 is a use
        {4, "120.00|50.00|30.00|0.00"},      // depreciation with the additional part
        {5, "100.00|-30.00|0.00|0.00"},      // capital added less withdrawn, a negative kept
        {6, "200.00|0.00|0.00|0.00"},        // B
        {14, "0.00|0.00|200.00|0.00"},       // B: level and falling are uses
        {8, "0.00|0.00|300.00|800.00"},      // C: a fall of the block is a source
        {16, "300.00|0.00|0.00|0.00"},       // C: level goes to the use row
        {17, "50.00|0.00|0.00|0.00"},        // D: a rise is a use
        {9, "0.00|0.00|30.00|0.00"},         // D: level and falling are sources
        {19, "0.00|15.00|7.00|0.00"},        // E, and the general reserve withdrawn
        {10, "5.00|0.00|20.00|0.00"},        // E, and the revaluation reserve added
        {18, "40.00|0.00|0.00|0.00"},        // dividend
        {11, "625.00|20.00|380.00|800.00"},  // 3+4+5+6+8+9+10
        {20, "390.00|15.00|707.00|0.00"},    // 13+14+16+17+18+19
        {21, "235.00|5.00|-327.00|800.00"},  // 11-20
        {2, "0.00|0.00|0.00|0.00"},          // a heading
    };
    for (const Case& c : cases) EXPECT_EQ(cells(g, c.row, 8, 11), c.years) << "row " << c.row;
    for (int r = 2; r <= 38; ++r) EXPECT_EQ(g.TextMatrix(r, 7).toStdString(), "0.00") << "row " << r;
}

// The first year shown has no previous year and shows 0; the next is measured from the right year.
TEST_F(FundsFlowTest, FirstYearShownByUnitType) {
    struct Case {
        int unitType;
        int zeroCol;
        int measuredCol;
        const char* change;
    };
    // Term liabilities 1000 (nActual1), 1100 (nActual2), 1300 (nEstimated), 1600 (nProjected1).
    const Case cases[] = {
        {2, 7, 8, "100.00"},   // nActual2 from nActual1
        {1, 7, 9, "300.00"},   // the estimated year from nActual1
        {0, 9, 10, "300.00"},  // the first projected year from the estimated year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitType);
        ctx->db.exec(QString("DELETE FROM %1").arg(Tables::DBCMAProjectionDtl));
        ctx->db.exec(QString("DELETE FROM %1").arg(Tables::DBCMAProjectMaster));
        ctx->db.exec(QString("DELETE FROM %1").arg(Tables::DBCMAAdditionalInfo));
        makeProject(c.unitType);
        PutRow(*ctx, "TRMLIA", 1003, 3, "TERM LOAN", Years({1000, 1100, 1300, 1600, 1600}));
        const FlexGridModel g = load();
        for (int r = 2; r <= 38; ++r) EXPECT_EQ(g.TextMatrix(r, c.zeroCol).toStdString(), "0.00") << "row " << r;
        EXPECT_EQ(g.TextMatrix(6, c.measuredCol).toStdString(), c.change);
        EXPECT_EQ(g.TextMatrix(14, c.measuredCol).toStdString(), "0.00");
    }
}

TEST_F(FundsFlowTest, PartnershipCapitalFromAllPartners) {
    makeProject(2, "03");
    PutPartnerRow(*ctx, 1, 1002, 2, "ADDITIONS", Years({0, 100}));
    PutPartnerRow(*ctx, 2, 1002, 2, "ADDITIONS", Years({0, 50}));
    PutPartnerRow(*ctx, 2, 1005, 5, "WITHDRAWALS", Years({0, 30}));
    PutRow(*ctx, "SHRCAP", 1002, 2, "ADDITIONS", Years({0, 999}));  // the firm's own rows are not read
    const FlexGridModel g = load();
    EXPECT_EQ(g.TextMatrix(5, 8).toStdString(), "120.00");
}

// Current assets, liabilities, bank borrowing and sales; a user's own other-current-asset line moves
// the total (row 22) but not the break-up (row 38); the export-receivables row is stored once.
TEST_F(FundsFlowTest, CurrentAssetsBankBorrowingAndSales) {
    makeProject(2);
    PutRow(*ctx, "OCUAST", 1002, 2, "ADVANCES", Years({0, 10}));
    PutRow(*ctx, "OCUAST", 1004, 4, "USER LINE", Years({0, 7}));
    PutRow(*ctx, "SNDDEB", 1001, 3, "TOTAL", Years({200, 260}));
    PutRow(*ctx, "STKHND", 1003, 3, "FINISHED GOODS", Years({50, 45}));
    PutRow(*ctx, "SNDCRD", 1001, 4, "TOTAL", Years({0, 40}));
    PutRow(*ctx, "STB-OTRBNK", 1002, 2, "OTHER BANK", Years({0, 20}));
    PutRow(*ctx, "STB-OTRBNK", 1001, 1, "(OF WHICH BP AND BD)", Years({0, 100}));
    PutRow(*ctx, "STB-APPBNK", 1002, 2, "CASH CREDIT", Years({500, 780}));
    PutDirectExp(*ctx, "SLSAMT", 1001, 1, "TOTAL SALES", Years({1000, 1500}));
    PutDirectExp(*ctx, "SLSAMT", 1005, 5, "EXCISE", Years({100, 150}));
    ASSERT_EQ(exportRows(), 0);

    FlexGridModel g = load();
    EXPECT_EQ(exportRows(), 1);
    // Assets rise 10 + 7 + 60 - 5 = 72; liabilities other than banks 40; bank borrowing rises 300.
    const std::pair<int, const char*> rows[] = {
        {22, "72.00"},  {23, "40.00"}, {24, "32.00"}, {21, "0.00"},  {25, "32.00"}, {27, "-300.00"},
        {28, "450.00"}, {33, "-5.00"}, {35, "0.00"},  {36, "60.00"}, {38, "10.00"}, {31, "0.00"},
    };
    for (const auto& [row, text] : rows) EXPECT_EQ(g.TextMatrix(row, 8).toStdString(), text) << "row " << row;

    g = load();
    EXPECT_EQ(exportRows(), 1) << "a second build stores no second row";
}

// The balance-sheet sample manufacturer (one actual year, two projected years) on its rows as seeded:
// the estimated year is measured from nActual1, the hidden nActual2 column is computed but not shown.
TEST_F(FundsFlowTest, SampleManufacturerWithOneActualYear) {
    SampleBalanceSheet::SeedManufacturer(*ctx);
    ctx->state.BaseYear = 2024;
    const FlexGridModel g = load();
    struct Case {
        int row;
        const char* years;  // columns 9 to 11 (the estimated and the two projected years)
    };
    const Case cases[] = {
        // Additions less deletions of the year: 20 - 40, 0 - 25, 10 - 0.
        {5, "-20.00|-25.00|10.00"},
        // Net blocks 4900 (nActual1), 4310, 3779, 4256; no depreciation charged in the chart.
        {8, "590.00|531.00|0.00"},
        {16, "0.00|0.00|477.00"},
        {4, "0.00|0.00|0.00"},
        {14, "0.00|0.00|0.00"},  // term liabilities level
        {11, "570.00|506.00|10.00"},
        {20, "0.00|0.00|477.00"},
        {21, "570.00|506.00|-467.00"},
        {22, "0.00|0.00|0.00"},    // advances, investments and bank level
        {23, "6.00|9.00|-54.00"},  // the provision for tax 30, 36, 45, -9; the other bank nets out
        {24, "-6.00|-9.00|54.00"},
        {25, "-576.00|-515.00|521.00"},
        {27, "0.00|0.00|0.00"},
        {28, "18000.00|18000.00|18000.00"},
        {38, "0.00|0.00|0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(cells(g, c.row, 9, 11), c.years) << "row " << c.row;
    EXPECT_EQ(g.TextMatrix(8, 8).toStdString(), "4900.00") << "nActual2 has no chart rows: block 0";
    EXPECT_EQ(g.ColWidth(8), 0);
    for (int r = 2; r <= 38; ++r) EXPECT_EQ(g.TextMatrix(r, 7).toStdString(), "0.00") << "row " << r;
}
