#include <gtest/gtest.h>

#include <QSqlQuery>
#include <tuple>

#include "core/Database.h"
#include "core/Tables.h"
#include "engine/BalanceSheetMath.h"
#include "engine/CashBalancing.h"
#include "engine/StockInHand.h"
#include "engine/clsDBCalculation.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

using namespace EngineCalc;
using namespace SampleBalanceSheet;

namespace {

// Expected figures of the years nActual1, nEstimated, nProjected1, nProjected2.
struct GoldenRow {
    int recId;
    const char* caption;
    double a1, est, p1, p2;
};

void ExpectYears(const YearValues& v, double a1, double est, double p1, double p2, const std::string& what) {
    EXPECT_NEAR(v.Actual1, a1, 1e-9) << what << " nActual1";
    EXPECT_NEAR(v.Estimated, est, 1e-9) << what << " nEstimated";
    EXPECT_NEAR(v.Projected[0], p1, 1e-9) << what << " nProjected1";
    EXPECT_NEAR(v.Projected[1], p2, 1e-9) << what << " nProjected2";
}

}  // namespace

class BalanceSheetTest : public DbTest {
protected:
    clsDBCalculation Engine() { return clsDBCalculation(*ctx); }
    void ExpectStatement(const QString& table, const std::vector<GoldenRow>& rows) {
        EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM " + table).toInt(), static_cast<int>(rows.size()));
        for (const GoldenRow& g : rows) {
            QString caption;
            const YearValues v = ReadStatementRow(*ctx, table, g.recId, &caption);
            const std::string what = table.toStdString() + " row " + std::to_string(g.recId);
            EXPECT_EQ(caption.toStdString(), g.caption) << what;
            ExpectYears(v, g.a1, g.est, g.p1, g.p2, what);
        }
    }
};

TEST_F(BalanceSheetTest, ManufacturerLiabilitiesAndAssetsGolden) {
    SeedManufacturer(*ctx);
    Engine().clsFuncGetBalSheetCr("DBCMATmpTable");
    ExpectStatement("DBCMATmpTable", {
                                         {1, "CAPITAL/ ORDINARY/ SHARE CAPITAL", 20120, 20220, 20345, 20325},
                                         {2, "RESERVE AND SURPLUS", 250, 260, 270, 280},
                                         {3, "TERM LIABILITIES", 1100, 1400, 100, 800},
                                         {4, "SHORT TERM BORROWINGS", 475.5, 525.5, 575.5, 25.5},
                                         {5, "SUNDRY CREDITORS", 4277, 5377, 5977, 6577},
                                         {6, "OTHER CURRENT LIABILITIES", 260, 260, 260, 260},
                                         {7, "PROVISION FOR TAXATION", 25, 30, 37.5, -7.5},
                                         {8, "TOTAL", 26507.5, 28072.5, 27565, 28260},
                                         {9, "ADDITIONAL INFORMATION", 12, 12, 12, 12},
                                     });
    Engine().clsFuncGetBalSheetDr("DBCMATmpTable");
    ExpectStatement("DBCMATmpTable", {
                                         {1, "FIXED ASSETS", 4900, 4310, 3779, 4256},
                                         {2, "NON CURRENT ASSETS           ", 150, 150, 150, 150},
                                         {3, "INTANGIBLE ASSETS", 40, 40, 40, 40},
                                         {4, "INVESTMENTS", 250, 250, 250, 250},
                                         {5, "STOCK IN HAND", 2400, 2650, 2850, 3050},
                                         {6, "SUNDRY DEBTORS", 12000, 15000, 18000, 21000},
                                         {7, "OTHER CURRENT ASSETS", 500.25, 500.25, 500.25, 500.25},
                                         {8, "CASH IN HAND AND BANK BALANCE", 80, 80, 80, 80},
                                         {9, "TOTAL", 20320.25, 22980.25, 25649.25, 29326.25},
                                     });

    // The derived rows the two sides wrote on the way.
    ExpectYears(RowValues(*ctx, "SHRCAP", 1001), 20000, 20120, 20220, 20345, "capital opening");
    ExpectYears(RowValues(*ctx, "RAS-PNL", 1003), 0, 0, 0, 0, "posting of the former status");
    ExpectYears(RowValues(*ctx, "SHRCAP", 1003), 100, 120, 150, -30, "the account's net profit");
    EXPECT_EQ(RowCount(*ctx, "TRMLIA", 1003), 1) << "the stale term-loan row is updated, not twinned";
    ExpectYears(RowValues(*ctx, "STB-APPBNK", 1002), 400, 450, 500, -50, "cash credit");
    ExpectYears(RowValues(*ctx, "STKHND", 1006), 150, 0, 0, 0, "imported raw material");
    // The row of an item the computation leaves out stays as it stands, counted by the total (777 a year).
    EXPECT_EQ(RowCount(*ctx, "SNDCRD", 9), 1);
    ExpectYears(RowValues(*ctx, "SNDCRD", 9), 777, 777, 777, 777, "an item left out of the computation");
}

TEST_F(BalanceSheetTest, CashBalancingMakesBothSidesEqualAndIsStable) {
    SeedManufacturer(*ctx);
    BalanceCashInHand(*ctx);
    EXPECT_EQ(RowCount(*ctx, "CSHBNK", 1001), 1);
    EXPECT_EQ(ctx->db.scalar("SELECT RecID FROM DBCMAProjectionDtl WHERE cType='CSHBNK' AND nIGDID=1001").toInt(), 2);
    ExpectYears(RowValues(*ctx, "CSHBNK", 1001), 6187.25, 5092.25, 1915.75, -1066.25, "cash in hand");

    Engine().clsFuncGetBalSheetCr("TabBSCR");
    Engine().clsFuncGetBalSheetDr("TabBSDR");
    const YearValues liabilities = ReadStatementRow(*ctx, "TabBSCR", 8);
    const YearValues assets = ReadStatementRow(*ctx, "TabBSDR", 9);
    for (int y = 0; y < YearValues::Count; ++y) EXPECT_NEAR(liabilities[y], assets[y], 1e-6) << YearColumns[y];
    // The balancing's own work tables stay for the connection, its liabilities side as computed.
    const YearValues kept = ReadStatementRow(*ctx, "DBCMATmpTableCR", 8);
    for (int y = 0; y < YearValues::Count; ++y) EXPECT_EQ(kept[y], liabilities[y]) << YearColumns[y];

    const std::string before = Snapshot(*ctx).join('\n').toStdString();
    BalanceCashInHand(*ctx);
    EXPECT_EQ(Snapshot(*ctx).join('\n').toStdString(), before) << "a second balancing changes nothing";
}

TEST_F(BalanceSheetTest, EmptyProjectGivesZerosAndInsertsTheCashRow) {
    Project p;
    p.nature = "";
    p.settingsRow = false;
    MakeCurrent(*ctx, p);
    BalanceCashInHand(*ctx);
    ASSERT_EQ(RowCount(*ctx, "CSHBNK", 1001), 1);
    QSqlQuery q = ctx->db.query("SELECT RecID,cParticular FROM DBCMAProjectionDtl WHERE cType='CSHBNK'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(q.value(1).toString().toStdString(), "CASH IN HAND");
    Engine().clsFuncGetBalSheetCr("DBCMATmpTable");
    for (int r = 1; r <= 9; ++r) {
        const YearValues v = ReadStatementRow(*ctx, "DBCMATmpTable", r);
        for (int y = 0; y < YearValues::Count; ++y) EXPECT_EQ(v[y], 0) << "liabilities row " << r;
    }
    Engine().clsFuncGetBalSheetDr("DBCMATmpTable");
    for (int r = 1; r <= 9; ++r) {
        const YearValues v = ReadStatementRow(*ctx, "DBCMATmpTable", r);
        for (int y = 0; y < YearValues::Count; ++y) EXPECT_EQ(v[y], 0) << "assets row " << r;
    }
    // The derived rows exist, with zeros: applicant bank, loan totals, capital and reserve rolls.
    for (auto [code, id] : std::vector<std::pair<QString, int>>{{"STB-APPBNK", 1001},
                                                                {"STB-APPBNK", 1002},
                                                                {"TRMLIA", 1003},
                                                                {"OCULIA", 1004},
                                                                {"SHRCAP", 1006},
                                                                {"RAS-PNL", 1006},
                                                                {"STKHND", 1003}})
        EXPECT_EQ(RowCount(*ctx, code, id), 1) << code.toStdString() << " " << id;
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMAProjectionDtl WHERE cType='SNDCRD'").toInt(), 0)
        << "without settings the creditors are not computed";
}

TEST_F(BalanceSheetTest, LoanTotalsClampProjectedYearsAndMatchByHeading) {
    MakeCurrent(*ctx, Project{});
    PutRow(*ctx, "TL-INTBAL", 0, 1, "LOAN A", Years({-10, -20, -30, -40, 50, -60}));
    PutRow(*ctx, "TL-INTBAL", 0, 2, "LOAN B", Years({1, 2, 3, 4, 5, 6}));
    PutRow(*ctx, "INST-INTBAL", 0, 1, "LOAN A", Years({7, 8, 9, -10}));
    // The user's caption of the term-loan row stays; its RecID is not the usual one.
    PutRow(*ctx, "TRMLIA", 1003, 9, "TERM LOAN FROM SBI", Flat(5));

    Engine().AddTrmLoan();
    Engine().InstallmentsLessYr();
    const YearValues term = RowValues(*ctx, "TRMLIA", 1003);
    EXPECT_EQ(term.Actual1, -9);
    EXPECT_EQ(term.Actual2, -18);
    EXPECT_EQ(term.Estimated, -27);
    EXPECT_EQ(term.Projected[0], 0) << "negative projected total is stored as 0";
    EXPECT_EQ(term.Projected[1], 55);
    EXPECT_EQ(term.Projected[2], 0);
    EXPECT_EQ(RowCount(*ctx, "TRMLIA", 1003), 1);
    EXPECT_EQ(
        ctx->db.scalar("SELECT cParticular FROM DBCMAProjectionDtl WHERE cType='TRMLIA'").toString().toStdString(),
        "TERM LOAN FROM SBI");
    const YearValues inst = RowValues(*ctx, "OCULIA", 1004);
    EXPECT_EQ(inst.Estimated, 9);
    EXPECT_EQ(inst.Projected[0], 0);
    QSqlQuery q = ctx->db.query("SELECT RecID,cParticular FROM DBCMAProjectionDtl WHERE cType='OCULIA'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
    EXPECT_EQ(q.value(1).toString().toStdString(), "INSTALLMENTS ( < 1 YEARS)")
        << "inserted by the term-loan totals first";
    EXPECT_FALSE(q.next());
}

TEST_F(BalanceSheetTest, CashCreditRowIsFoundByItsHeadingAndKeepsNegativeTotals) {
    MakeCurrent(*ctx, Project{});
    PutRow(*ctx, "CC-INTBAL", 0, 1, "CC SBI", Years({100, 0, 50, -80}));
    PutRow(*ctx, "CC-INTBAL", 0, 2, "CC BOB", Years({20, 0, 10, 30}));
    // The user's cash-credit row with another RecID and caption: updated, not twinned.
    PutRow(*ctx, "STB-APPBNK", 1002, 5, "CASH CREDIT FROM SBI", Flat(1));
    Engine().clsFuncGetBalSheetCr("DBCMATmpTable");
    EXPECT_EQ(RowCount(*ctx, "STB-APPBNK", 1002), 1);
    ExpectYears(RowValues(*ctx, "STB-APPBNK", 1002), 120, 60, -50, 0, "cash credit");
    EXPECT_EQ(ctx->db.scalar("SELECT cParticular FROM DBCMAProjectionDtl WHERE cType='STB-APPBNK' AND nIGDID=1002")
                  .toString()
                  .toStdString(),
              "CASH CREDIT FROM SBI");
    EXPECT_EQ(RowCount(*ctx, "STB-APPBNK", 1001), 1) << "the memo row is inserted once";
    ExpectYears(ReadStatementRow(*ctx, "DBCMATmpTable", 4), 120, 60, -50, 0, "short-term borrowings");
    Engine().clsFuncGetBalSheetCr("DBCMATmpTable");
    EXPECT_EQ(RowCount(*ctx, "STB-APPBNK", 1001), 1);
}

TEST_F(BalanceSheetTest, SundryCreditorsAndDebtorsFromHoldingPeriods) {
    Project p;
    p.sundryCr = 1;
    p.sundryDr = 0;
    MakeCurrent(*ctx, p);
    PutDirectExp(*ctx, "PURAMT", 5, 1, "IRON", Flat(720));
    PutRow(*ctx, "HSNDCR", 5, 1, "IRON", Years({30, 30, 1, 30}));
    PutDirectExp(*ctx, "PURAMT", 2, 2, "ZINC", Flat(100));
    PutRow(*ctx, "HSNDCR", 2, 2, "ZINC", Flat(1));
    PutDirectExp(*ctx, "PURAMT", 7, 3, "TIN (NO HOLDING PERIOD)", Flat(500));
    PutRow(*ctx, "SNDCRD", 0, 1, "OTHER CREDITORS", Flat(10));
    PutRow(*ctx, "SNDCRD", 1002, 2, "% OVERSEAS", Flat(25));
    PutRow(*ctx, "SNDCRD", 1003, 3, "OVERSEAS CREDITORS", Flat(33));
    PutRow(*ctx, "SNDCRD", 5, 9, "IRON", Years({1000, 2000, 3, 4}));
    PutRow(*ctx, "SNDDEB", 0, 1, "ENTERED DEBTORS", Flat(44));
    PutDirectExp(*ctx, "SLSAMT", 5, 1, "IRON", Flat(3600));
    PutRow(*ctx, "HSNDDR", 5, 1, "IRON", Flat(10));
    const std::string before = Snapshot(*ctx).join('\n').toStdString();

    Engine().CalcSundryCrDr("DR");
    EXPECT_EQ(Snapshot(*ctx).join('\n').toStdString(), before) << "debtors are entered: nothing changes";

    Engine().CalcSundryCrDr();
    // A new item row takes computed values in all years; 100 for 1 day of 360 is 0.28.
    const YearValues zinc = RowValues(*ctx, "SNDCRD", 2);
    for (int y = 0; y < YearValues::Count; ++y) EXPECT_DOUBLE_EQ(zinc[y], 0.28);
    // An existing item row keeps its actual years; 720 for 30 days is 60.
    const YearValues iron = RowValues(*ctx, "SNDCRD", 5);
    EXPECT_EQ(iron.Actual1, 1000);
    EXPECT_EQ(iron.Actual2, 2000);
    EXPECT_EQ(iron.Estimated, 2);
    EXPECT_EQ(iron.Projected[0], 60);
    EXPECT_EQ(RowCount(*ctx, "SNDCRD", 7), 0) << "no holding period, no row";
    EXPECT_EQ(RowValues(*ctx, "SNDCRD", 1002).Estimated, 25);
    EXPECT_EQ(RowValues(*ctx, "SNDCRD", 1003).Estimated, 33);
    // The total adds the item rows and the user's row, not the overseas rows.
    const YearValues total = RowValues(*ctx, "SNDCRD", 1001);
    EXPECT_DOUBLE_EQ(total.Actual1, 1000 + 0.28 + 10);
    EXPECT_DOUBLE_EQ(total.Estimated, 2 + 0.28 + 10);
    EXPECT_DOUBLE_EQ(total.Projected[0], 60 + 0.28 + 10);
    EXPECT_EQ(ctx->db.scalar("SELECT RecID FROM DBCMAProjectionDtl WHERE cType='SNDCRD' AND nIGDID=1001").toInt(), 4);

    // The zinc loses its holding period: it is left out of the computation and its row stays as it stands (neither
    // blanked nor deleted), still counted by the total; its purchases changed meanwhile change nothing of it. A second
    // run is stable.
    ctx->db.exec("DELETE FROM DBCMAProjectionDtl WHERE cType='HSNDCR' AND nIGDID=2");
    ctx->db.exec("UPDATE DBCMADirectExp SET nEstimated=999 WHERE cType='PURAMT' AND nIGDID=2");
    Engine().CalcSundryCrDr("CR");
    EXPECT_EQ(RowCount(*ctx, "SNDCRD", 2), 1);
    for (int y = 0; y < YearValues::Count; ++y) EXPECT_DOUBLE_EQ(RowValues(*ctx, "SNDCRD", 2)[y], 0.28) << y;
    EXPECT_DOUBLE_EQ(RowValues(*ctx, "SNDCRD", 1001).Projected[0], 60 + 0.28 + 10);
    const std::string once = Snapshot(*ctx).join('\n').toStdString();
    Engine().CalcSundryCrDr("CR");
    EXPECT_EQ(Snapshot(*ctx).join('\n').toStdString(), once);

    // The holding periods window stores an item left blank as a row of 0 days (and NULL where never written): that
    // is no holding period either, so the iron's row keeps its computed figures instead of becoming 0 in the
    // estimated and projected years.
    ctx->db.exec(
        "UPDATE DBCMAProjectionDtl SET nActual1=0,nActual2=0,nEstimated=0,nProjected1=0,nProjected2=0,"
        "nProjected3=0,nProjected4=0,nProjected5=NULL,nProjected6=NULL,nProjected7=NULL WHERE cType='HSNDCR' AND "
        "nIGDID=5");
    Engine().CalcSundryCrDr("CR");
    EXPECT_EQ(RowValues(*ctx, "SNDCRD", 5).Estimated, 2);
    EXPECT_EQ(RowValues(*ctx, "SNDCRD", 5).Projected[0], 60);
    EXPECT_EQ(RowValues(*ctx, "SNDCRD", 5).Actual1, 1000);
    // One day typed in a single year is a holding period again: the item is computed, 0 where no day is held.
    ctx->db.exec("UPDATE DBCMAProjectionDtl SET nProjected1=30 WHERE cType='HSNDCR' AND nIGDID=5");
    Engine().CalcSundryCrDr("CR");
    EXPECT_EQ(RowValues(*ctx, "SNDCRD", 5).Estimated, 0);
    EXPECT_EQ(RowValues(*ctx, "SNDCRD", 5).Projected[0], 60);
    EXPECT_EQ(RowValues(*ctx, "SNDCRD", 5).Actual1, 1000);
}

// The actual years of a stored item row stay as they are whatever their figure, also a typed figure that equals the
// computed one as a whole-number format rounds it, and whatever formats the project goes through: no figure is taken
// for the program's own by its value. A new row takes the computed actual years as the server rounds them (2
// decimals) in any format; the estimated and projected years follow the format of each computation.
TEST_F(BalanceSheetTest, ActualYearsOfAStoredItemRowStayWhateverTheirFigureAndTheFormat) {
    Project p;
    p.sundryCr = 1;
    MakeCurrent(*ctx, p);
    ctx->state.AmountFormat = "0";
    // 1950 for 30 days of 360 is 162.50: "163" in whole numbers.
    PutDirectExp(*ctx, "PURAMT", 5, 1, "IRON", Flat(1950));
    PutRow(*ctx, "HSNDCR", 5, 1, "IRON", Flat(30));
    PutDirectExp(*ctx, "PURAMT", 2, 2, "ZINC", Flat(1950));
    PutRow(*ctx, "HSNDCR", 2, 2, "ZINC", Flat(30));
    // The zinc's actual years typed before the first computation: 163 is the computed figure in whole numbers.
    PutRow(*ctx, "SNDCRD", 2, 1, "ZINC", Years({163, 162}));
    Engine().CalcSundryCrDr();
    EXPECT_EQ(RowValues(*ctx, "SNDCRD", 5).Actual1, 162.5) << "a new row's actual year as the server rounds it";
    EXPECT_EQ(RowValues(*ctx, "SNDCRD", 5).Estimated, 163) << "the estimated year as the format holds it";
    for (const char* format : {"0.00", "0", "0.00", "0"}) {
        SCOPED_TRACE(format);
        ctx->state.AmountFormat = format;
        Engine().CalcSundryCrDr();
        const bool whole = QString(format) == "0";
        const double computed = whole ? 163 : 162.5;
        const YearValues iron = RowValues(*ctx, "SNDCRD", 5), zinc = RowValues(*ctx, "SNDCRD", 2);
        EXPECT_EQ(iron.Actual1, 162.5);
        EXPECT_EQ(iron.Actual2, 162.5);
        EXPECT_EQ(iron.Estimated, computed);
        EXPECT_EQ(zinc.Actual1, 163);
        EXPECT_EQ(zinc.Actual2, 162);
        EXPECT_EQ(zinc.Estimated, computed);
        // The total adds the rows as the format shows them.
        EXPECT_EQ(RowValues(*ctx, "SNDCRD", 1001).Actual1, (whole ? 163 : 162.5) + 163);
    }
    // The purchases change: the estimated and projected years follow, the actual years of both rows stay.
    ctx->db.exec("UPDATE DBCMADirectExp SET nActual1=3600,nEstimated=3600 WHERE cType='PURAMT'");
    Engine().CalcSundryCrDr();
    EXPECT_EQ(RowValues(*ctx, "SNDCRD", 5).Actual1, 162.5);
    EXPECT_EQ(RowValues(*ctx, "SNDCRD", 2).Actual1, 163);
    EXPECT_EQ(RowValues(*ctx, "SNDCRD", 5).Estimated, 300);
}

TEST_F(BalanceSheetTest, PartnersCapitalIsRolledAndReadForAPartnership) {
    Project p;
    p.status = "03";
    p.unitType = 0;
    p.projectionYears = 1;
    MakeCurrent(*ctx, p);
    PutPartnerRow(*ctx, 1, 1001, 1, "OPENING BALANCE", Years({0, 0, 1000}));
    PutPartnerRow(*ctx, 1, 1003, 3, "SHARE OF PROFIT", Years({0, 0, 10.005, 20}));
    PutPartnerRow(*ctx, 2, 1001, 1, "OPENING BALANCE", Years({0, 0, 500}));
    PutPartnerRow(*ctx, 2, 1005, 5, "DRAWINGS", Years({0, 0, 100, 100}));
    // The proprietor's capital rows of the yearly figures are neither rolled nor read.
    PutRow(*ctx, "SHRCAP", 1006, 6, "CLOSING BALANCE", Flat(99999));
    // A posting in the reserve from a company status is cleared.
    PutRow(*ctx, "RAS-PNL", 1003, 3, "ADD: NET PROFIT", Flat(400));
    MarkNetProfitPostedInto(*ctx, "RAS-PNL");

    Engine().clsFuncGetBalSheetCr("DBCMATmpTable");
    const YearValues capital = ReadStatementRow(*ctx, "DBCMATmpTable", 1);
    EXPECT_DOUBLE_EQ(capital.Estimated, 1010.01 + 400);
    EXPECT_DOUBLE_EQ(capital.Projected[0], 1030.01 + 300);
    EXPECT_EQ(ReadStatementRow(*ctx, "DBCMATmpTable", 2).Estimated, 0);
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMAProjPartnerDtl WHERE nPID=1").toInt(), 6)
        << "missing rows are inserted";
    EXPECT_EQ(ctx->db.scalar("SELECT nEstimated FROM DBCMAProjPartnerDtl WHERE nPID=1 AND nIGDID=1004").toDouble(),
              1010.01)
        << "the total is held as the project shows it";
    EXPECT_EQ(ctx->db.scalar("SELECT cParticular FROM DBCMAProjPartnerDtl WHERE nPID=1 AND nIGDID=1003")
                  .toString()
                  .toStdString(),
              "ADD : NET PROFIT");
    EXPECT_EQ(RowValues(*ctx, "SHRCAP", 1006).Estimated, 99999);
    EXPECT_EQ(RowCount(*ctx, "SHRCAP", 1001), 0);
}

TEST_F(BalanceSheetTest, CompanyPostingLeavesCapitalAndCountsInReserves) {
    Project p;
    p.status = "11";
    p.unitType = 0;
    p.projectionYears = 1;
    MakeCurrent(*ctx, p);
    PutRow(*ctx, "SHRCAP", 1001, 1, "OPENING BALANCE", Years({0, 0, 1000}));
    PutRow(*ctx, "SHRCAP", 1003, 3, "ADD: NET PROFIT", Years({0, 0, 70, 80}));  // posted as a proprietor
    MarkNetProfitPostedInto(*ctx, "SHRCAP");
    // The account's retained profit: 70, then a loss of 80 (no tax rows), posted by the liabilities side itself.
    PutRow(*ctx, "NOPINC", 0, 1, "INCOME", Years({0, 0, 70, -80}));
    Engine().clsFuncGetBalSheetCr("DBCMATmpTable");
    const YearValues capital = ReadStatementRow(*ctx, "DBCMATmpTable", 1);
    EXPECT_EQ(capital.Estimated, 1000);
    EXPECT_EQ(capital.Projected[0], 1000);
    const YearValues reserves = ReadStatementRow(*ctx, "DBCMATmpTable", 2);
    EXPECT_EQ(reserves.Estimated, 70);
    EXPECT_EQ(reserves.Projected[0], -10) << "a loss year reduces the reserve";
}

// The net-profit rows (1003) of capital and of the profit-and-loss reserve after the liabilities
// computation, by client status: the schedule of the current status holds the current profit (the
// liabilities side computes the account first); the engine's own posting made under an earlier status is
// cleared once the status posts elsewhere; a figure the user typed in the other schedule is never cleared.
TEST_F(BalanceSheetTest, OnlyTheEnginesOwnPostingIsClearedAfterAChangeOfStatus) {
    const double posted = 80, typedCapital = 11, typedReserve = 22;
    struct Case {
        const char* status;
        const char* earlier;  // the status the profit was posted under; empty: never posted
        double capital, reserve;
    };
    const Case cases[] = {
        {"01", "", posted, typedReserve},
        {"03", "", typedCapital, typedReserve},
        {"10", "", typedCapital, posted},
        {"11", "", typedCapital, posted},
        {"12", "", typedCapital, posted},
        {"01", "01", posted, typedReserve},
        {"03", "01", 0, typedReserve},
        {"10", "01", 0, posted},
        {"11", "01", 0, posted},
        {"12", "01", 0, posted},
        {"01", "11", posted, 0},
        {"03", "11", typedCapital, 0},
        {"10", "11", typedCapital, posted},
        {"11", "11", typedCapital, posted},
        {"12", "11", typedCapital, posted},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("status ") + c.status + ", posted under " + (*c.earlier ? c.earlier : "none"));
        Project p;
        p.code = QString("ST%1").arg(++n);
        p.nature = "Trader";
        p.status = *c.earlier ? c.earlier : c.status;
        MakeCurrent(*ctx, p);
        PutRow(*ctx, "NOPINC", 0, 1, "INCOME", Flat(posted));  // a retained profit of 80 a year
        const QString earlier = c.earlier;
        if (earlier != "01") PutRow(*ctx, "SHRCAP", 1003, 3, "PROFIT TYPED", Flat(typedCapital));
        if (earlier != "11") PutRow(*ctx, "RAS-PNL", 1003, 3, "PROFIT TYPED", Flat(typedReserve));
        if (!earlier.isEmpty()) Engine().clsFuncGetPnLTrad("DBCMATmpTable");
        ctx->state.CurrentClientStatus = c.status;

        Engine().clsFuncGetBalSheetCr("DBCMATmpTable");
        EXPECT_EQ(RowValues(*ctx, "SHRCAP", 1003).Estimated, c.capital);
        EXPECT_EQ(RowValues(*ctx, "RAS-PNL", 1003).Estimated, c.reserve);
        EXPECT_EQ(RowCount(*ctx, "SHRCAP", 1003), 1);
        EXPECT_EQ(RowCount(*ctx, "RAS-PNL", 1003), 1);
        // The first year's closing is the row itself (no opening balance).
        EXPECT_EQ(ReadStatementRow(*ctx, "DBCMATmpTable", 2).Actual1, c.reserve) << "reserves read the row";
        if (QString(c.status) != "03") {
            EXPECT_EQ(ReadStatementRow(*ctx, "DBCMATmpTable", 1).Actual1, c.capital) << "capital reads the row";
        }
    }
}

// The capital row is not rounded on the way into the statement, but its closing is held by the roll as the
// project ("0.00") shows it.
TEST_F(BalanceSheetTest, LiabilityRowsAreRoundedBeforeTheTotal) {
    Project p;
    p.unitType = 0;
    p.projectionYears = 0;
    MakeCurrent(*ctx, p);
    PutRow(*ctx, "SHRCAP", 1001, 1, "OPENING BALANCE", Years({0, 0, 100.004}));
    PutRow(*ctx, "RAS-GEN", 1006, 6, "CLOSING BALANCE", Years({0, 0, 100.004}));
    PutRow(*ctx, "OCULIA", 0, 1, "DUES", Years({0, 0, 0.006}));
    PutRow(*ctx, "ADDINF", 0, 1, "MEMO", Years({0, 0, 0.004}));
    Engine().clsFuncGetBalSheetCr("DBCMATmpTable");
    EXPECT_DOUBLE_EQ(ReadStatementRow(*ctx, "DBCMATmpTable", 1).Estimated, 100);
    EXPECT_DOUBLE_EQ(ReadStatementRow(*ctx, "DBCMATmpTable", 2).Estimated, 100);
    EXPECT_DOUBLE_EQ(ReadStatementRow(*ctx, "DBCMATmpTable", 6).Estimated, 0.01);
    EXPECT_DOUBLE_EQ(ReadStatementRow(*ctx, "DBCMATmpTable", 8).Estimated, 200.01);
    EXPECT_DOUBLE_EQ(ReadStatementRow(*ctx, "DBCMATmpTable", 9).Estimated, 0) << "the memo as the project shows it";
}

TEST_F(BalanceSheetTest, StockInHandImportedSharesAndNatureChange) {
    MakeCurrent(*ctx, Project{});
    PutRow(*ctx, "RM-CLSSTK", 1, 1, "STEEL", Years({1000, 1000.5, 1000}));
    PutRow(*ctx, "FG-CLSSTK", 2, 2, "WIDGET", Flat(400));
    PutRow(*ctx, "STRSPR", 1003, 3, "CLOSING STOCK (MFC.)", Flat(10));
    PutRow(*ctx, "STK-CLSSTK", 2, 4, "WIDGET", Flat(700));
    UpdateStockInHand(*ctx);
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMAProjectionDtl WHERE cType='STKHND'").toInt(), 15);
    ExpectYears(RowValues(*ctx, "STKHND", 1006), 0, 0, 0, 0, "no percentage yet");
    // Percentages entered for some years: 12.5 % of 1000, 1 % of 1000.5 (a tie, half up), 0.333 % of 1000.
    ctx->db.exec(
        "UPDATE DBCMAProjectionDtl SET nActual1=12.5,nActual2=1,nEstimated=0.333 WHERE cType='STKHND' AND "
        "nIGDID=1005");
    UpdateStockInHand(*ctx);
    const YearValues imported = RowValues(*ctx, "STKHND", 1006);
    EXPECT_DOUBLE_EQ(imported.Actual1, 125);
    EXPECT_DOUBLE_EQ(imported.Actual2, 10.01);
    EXPECT_DOUBLE_EQ(imported.Estimated, 3.33);
    EXPECT_EQ(imported.Projected[0], 0);
    EXPECT_EQ(RowValues(*ctx, "STKHND", 1012).Estimated, 0) << "no other stores";
    EXPECT_EQ(RowValues(*ctx, "STKHND", 1004).Estimated, 10);
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMAProjectionDtl WHERE cType='STKHND'").toInt(), 15);

    // The project becomes a trader: only the traded goods count.
    ctx->state.BusinessNature = "Trader";
    Engine().clsFuncGetBalSheetDr("DBCMATmpTable");
    EXPECT_EQ(ReadStatementRow(*ctx, "DBCMATmpTable", 5).Estimated, 700);
    EXPECT_EQ(RowValues(*ctx, "STKHND", 1001).Estimated, 0);
    EXPECT_EQ(RowValues(*ctx, "STKHND", 1006).Actual1, 0) << "the imported amount is no longer counted";
    EXPECT_EQ(RowValues(*ctx, "STKHND", 1005).Actual1, 12.5) << "the entered percentage is kept";
    EXPECT_EQ(RowCount(*ctx, "STKHND", 1003), 1);
    EXPECT_EQ(ctx->db.scalar("SELECT cParticular FROM DBCMAProjectionDtl WHERE cType='STKHND' AND nIGDID=1003")
                  .toString()
                  .toStdString(),
              "TRADED GOODS");

    // Back to manufacturer: the kept percentage gives its imported share again.
    ctx->state.BusinessNature = "Manufacturer";
    UpdateStockInHand(*ctx);
    EXPECT_DOUBLE_EQ(RowValues(*ctx, "STKHND", 1006).Actual1, 125);
}

TEST_F(BalanceSheetTest, ServerRoundingMatchesTheInMemoryRounding) {
    for (double v : {0.125, 0.135, 2.675, 1.005, -2.345, 12.5 / 360, 100.0 / 360, 1000.0 * 45 / 360, 47555.5 / 100}) {
        const double server = ctx->db.scalar("SELECT ROUND(?,2)", {v}).toDouble();
        EXPECT_EQ(ServerRound2(v), server) << v;
    }
}

TEST_F(BalanceSheetTest, FailingSideLeavesTheDerivedRowsAsTheyWere) {
    SeedManufacturer(*ctx);
    const std::string before = Snapshot(*ctx).join('\n').toStdString();
    // The work table's name is refused only after the derived rows were rewritten.
    EXPECT_THROW(Engine().clsFuncGetBalSheetCr("no such; table"), DbError);
    EXPECT_THROW(Engine().clsFuncGetBalSheetDr("no such; table"), DbError);
    EXPECT_EQ(Snapshot(*ctx).join('\n').toStdString(), before);
    EXPECT_EQ(ctx->db.transactionDepth(), 0);
}

// The stock-in-hand rows belong to the engine and are found by their heading number alone: a row kept
// under another RecID is updated (the balance sheet counts it once), an entered percentage under
// another RecID is read, and the imported rows are replaced under their own RecIDs.
TEST_F(BalanceSheetTest, StockInHandRowsAreFoundByTheirHeading) {
    MakeCurrent(*ctx, Project{});
    PutRow(*ctx, "RM-CLSSTK", 1, 1, "STEEL", Flat(1000));
    PutRow(*ctx, "STKHND", 1001, 9, "RAW MATERIALS (OLD)", Flat(999));
    PutRow(*ctx, "STKHND", 1005, 7, "% IMPORTED", Years({10, 0, 12.5}));
    PutRow(*ctx, "STKHND", 1006, 12, "RAW MATERIAL (IMPORTED)", Flat(555));
    Engine().clsFuncGetBalSheetDr("DBCMATmpTable");
    EXPECT_EQ(RowCount(*ctx, "STKHND", 1001), 1);
    EXPECT_EQ(RowCount(*ctx, "STKHND", 1005), 1);
    EXPECT_EQ(RowCount(*ctx, "STKHND", 1006), 1);
    QSqlQuery q = ctx->db.query(
        "SELECT nIGDID,RecID,cParticular FROM DBCMAProjectionDtl WHERE cType='STKHND' AND nIGDID IN "
        "(1001,1005,1006) ORDER BY nIGDID");
    const std::vector<std::tuple<int, int, std::string>> expected = {
        {1001, 9, "RAW MATERIAL"}, {1005, 7, "% IMPORTED"}, {1006, 3, "RAW MATERIAL (IMPORTED)"}};
    for (const auto& [id, recId, caption] : expected) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), id);
        EXPECT_EQ(q.value(1).toInt(), recId) << id;
        EXPECT_EQ(q.value(2).toString().toStdString(), caption) << id;
    }
    ExpectYears(RowValues(*ctx, "STKHND", 1001), 1000, 1000, 1000, 1000, "raw material");
    ExpectYears(RowValues(*ctx, "STKHND", 1006), 100, 125, 0, 0, "imported share");
    ExpectYears(ReadStatementRow(*ctx, "DBCMATmpTable", 5), 1000, 1000, 1000, 1000, "stock in hand");
}
