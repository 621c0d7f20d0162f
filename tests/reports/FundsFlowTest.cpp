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
    // The grid row of a line of the form, by its name.
    static int row(const char* line) { return ReportRowOfName(Form6Table(), line); }
    // Texts of columns first..last of a line.
    static std::string cells(const FlexGridModel& g, const char* line, int first, int last) {
        QStringList t;
        for (int c = first; c <= last; ++c) t << g.TextMatrix(row(line), c);
        return t.join('|').toStdString();
    }
    // Every line of the form shows 0.00 in a column.
    static void expectZeros(const FlexGridModel& g, int col) {
        for (int r = FirstReportRow; r < ReportGridRows(Form6Table()); ++r)
            EXPECT_EQ(g.TextMatrix(r, col).toStdString(), "0.00") << "row " << r;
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
        const char* line;
        const char* years;  // columns 8 to 11
    };
    const Case cases[] = {
        {"NetProfit", "200.00|0.00|0.00|0.00"},                // A: profit, none, loss, none
        {"NetLoss", "0.00|0.00|500.00|0.00"},                  // A: an exact 0 is a use
        {"Depreciation", "120.00|50.00|30.00|0.00"},           // depreciation with the additional part
        {"CapitalIncrease", "100.00|-30.00|0.00|0.00"},        // capital added less withdrawn, a negative kept
        {"TermLiabilitiesIncrease", "200.00|0.00|0.00|0.00"},  // B
        {"TermLiabilitiesDecrease", "0.00|0.00|200.00|0.00"},  // B: level and falling are uses
        {"FixedAssetsDecrease", "0.00|0.00|300.00|800.00"},    // C: a fall of the block is a source
        {"FixedAssetsIncrease", "300.00|0.00|0.00|0.00"},      // C: level goes to the use row
        {"NonCurrentAssetsIncrease", "50.00|0.00|0.00|0.00"},  // D: a rise is a use
        {"NonCurrentAssetsDecrease", "0.00|0.00|30.00|0.00"},  // D: level and falling are sources
        {"OtherUses", "0.00|15.00|7.00|0.00"},                 // E, and the general reserve withdrawn
        {"OtherSources", "5.00|0.00|20.00|0.00"},              // E, and the revaluation reserve added
        {"DividendPayments", "40.00|0.00|0.00|0.00"},          // dividend
        {"SourcesTotal", "625.00|20.00|380.00|800.00"},        // the sources above
        {"UsesTotal", "390.00|15.00|707.00|0.00"},             // the uses above
        {"LongTermSurplus", "235.00|5.00|-327.00|800.00"},     // sources less uses
        {"SourcesHeading", "0.00|0.00|0.00|0.00"},             // a heading
    };
    for (const Case& c : cases) EXPECT_EQ(cells(g, c.line, 8, 11), c.years) << c.line;
    expectZeros(g, 7);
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
        expectZeros(g, c.zeroCol);
        EXPECT_EQ(g.TextMatrix(row("TermLiabilitiesIncrease"), c.measuredCol).toStdString(), c.change);
        EXPECT_EQ(g.TextMatrix(row("TermLiabilitiesDecrease"), c.measuredCol).toStdString(), "0.00");
    }
}

TEST_F(FundsFlowTest, PartnershipCapitalFromAllPartners) {
    makeProject(2, "03");
    PutPartnerRow(*ctx, 1, 1002, 2, "ADDITIONS", Years({0, 100}));
    PutPartnerRow(*ctx, 2, 1002, 2, "ADDITIONS", Years({0, 50}));
    PutPartnerRow(*ctx, 2, 1005, 5, "WITHDRAWALS", Years({0, 30}));
    PutRow(*ctx, "SHRCAP", 1002, 2, "ADDITIONS", Years({0, 999}));  // the firm's own rows are not read
    const FlexGridModel g = load();
    EXPECT_EQ(g.TextMatrix(row("CapitalIncrease"), 8).toStdString(), "120.00");
}

// Current assets, liabilities, bank borrowing and sales; a user's own other-current-asset line moves
// the total (CurrentAssetsChange) but not the break-up (OtherCurrentAssets); the export-receivables row is
// stored once.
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
    const std::pair<const char*, const char*> rows[] = {
        {"CurrentAssetsChange", "72.00"},
        {"CurrentLiabilitiesChange", "40.00"},
        {"WorkingCapitalGapChange", "32.00"},
        {"LongTermSurplus", "0.00"},
        {"NetSurplus", "32.00"},
        {"BankBorrowing", "-300.00"},
        {"NetSales", "450.00"},
        {"FinishedGoods", "-5.00"},
        {"ExportReceivables", "0.00"},
        {"DomesticReceivables", "60.00"},
        {"OtherCurrentAssets", "17.00"},
        {"RawMaterials", "0.00"},
    };
    for (const auto& [line, text] : rows) EXPECT_EQ(g.TextMatrix(row(line), 8).toStdString(), text) << line;

    g = load();
    EXPECT_EQ(exportRows(), 1) << "a second build stores no second row";
}

// A company's own lines under other current assets move the break-up of item 4 as they move item 4, so the
// break-up adds up to it in every year.
TEST_F(FundsFlowTest, BreakUpOfCurrentAssetsAddsUpWithTheUsersOwnLines) {
    makeProject(2, "11");
    PutRow(*ctx, "OCUAST", 1001, 1, "DEFERRED RECEIVABLES", Years({3, 4, 4, 6, 1}));
    PutRow(*ctx, "OCUAST", 1002, 2, "ADVANCES", Years({5, 10, 15, 15, 9}));
    PutRow(*ctx, "OCUAST", 1003, 3, "ADVANCE TAX", Years({1, 2, 2, 2, 2}));
    PutRow(*ctx, "OCUAST", 1004, 4, "LOANS AND ADVANCES STAFF", Years({7, 9, 11.5, 4, 0}));
    PutRow(*ctx, "OCUAST", 1005, 5, "PREPAID EXPENSES", Years({0, 2.25, 2.25, 8, 3}));
    PutRow(*ctx, "SNDDEB", 1001, 3, "TOTAL", Years({200, 260, 250, 300, 310}));
    PutRow(*ctx, "STKHND", 1003, 3, "FINISHED GOODS", Years({50, 45, 70, 60, 80}));
    PutRow(*ctx, "INVDTL", 1001, 1, "INVESTMENTS", Years({10, 10, 12, 12, 12}));
    PutRow(*ctx, "CSHBNK", 1002, 2, "BANK", Years({1, 2, 3, 4, 5}));

    const FlexGridModel g = load();
    const char* breakUp[] = {"RawMaterials",        "StockInProcess",  "FinishedGoods",     "ExportReceivables",
                             "DomesticReceivables", "StoresAndSpares", "OtherCurrentAssets"};
    for (int col = 8; col <= 11; ++col) {
        double sum = 0;
        for (const char* line : breakUp) sum += g.TextMatrix(row(line), col).toDouble();
        EXPECT_EQ(QString::number(sum, 'f', 2), g.TextMatrix(row("CurrentAssetsChange"), col)) << "column " << col;
    }
    // The second year: 1 + 5 + 1 + 2 + 2.25 of other current assets, 0 + 1 of investments and cash.
    EXPECT_EQ(g.TextMatrix(row("OtherCurrentAssets"), 8), "12.25");
}

// The balance-sheet sample manufacturer (one actual year, two projected years) on its rows as seeded:
// the estimated year is measured from nActual1, the hidden nActual2 column is computed but not shown.
TEST_F(FundsFlowTest, SampleManufacturerWithOneActualYear) {
    SampleBalanceSheet::SeedManufacturer(*ctx);
    ctx->state.BaseYear = 2024;
    const FlexGridModel g = load();
    struct Case {
        const char* line;
        const char* years;  // columns 9 to 11 (the estimated and the two projected years)
    };
    const Case cases[] = {
        // Additions less deletions of the year: 20 - 40, 0 - 25, 10 - 0.
        {"CapitalIncrease", "-20.00|-25.00|10.00"},
        // Net blocks 4900 (nActual1), 4310, 3779, 4256; no depreciation charged in the chart.
        {"FixedAssetsDecrease", "590.00|531.00|0.00"},
        {"FixedAssetsIncrease", "0.00|0.00|477.00"},
        {"Depreciation", "0.00|0.00|0.00"},
        {"TermLiabilitiesDecrease", "0.00|0.00|0.00"},  // term liabilities level
        {"SourcesTotal", "570.00|506.00|10.00"},
        {"UsesTotal", "0.00|0.00|477.00"},
        {"LongTermSurplus", "570.00|506.00|-467.00"},
        {"CurrentAssetsChange", "0.00|0.00|0.00"},  // advances, investments and bank level
        {"CurrentLiabilitiesChange",
         "6.00|9.00|-54.00"},  // the provision for tax 30, 36, 45, -9; the other bank nets out
        {"WorkingCapitalGapChange", "-6.00|-9.00|54.00"},
        {"NetSurplus", "-576.00|-515.00|521.00"},
        {"BankBorrowing", "0.00|0.00|0.00"},
        {"NetSales", "18000.00|18000.00|18000.00"},
        {"OtherCurrentAssets", "0.00|0.00|0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(cells(g, c.line, 9, 11), c.years) << c.line;
    EXPECT_EQ(g.TextMatrix(row("FixedAssetsDecrease"), 8).toStdString(), "4900.00")
        << "nActual2 has no chart rows: block 0";
    EXPECT_EQ(g.ColWidth(8), 0);
    expectZeros(g, 7);
}
