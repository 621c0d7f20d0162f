// The cash flow statement and the ratio and DSCR grids, on small projects worked out by hand.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <algorithm>

#include "core/Database.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/CashBalancing.h"
#include "engine/FiguresStore.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "reports/FormTables.h"
#include "reports/ReportLoader.h"
#include "reports/clsReportData.h"
#include "reports/clsReportDesign.h"
#include "support/SampleBalanceSheet.h"
#include "support/SampleProject.h"
#include "support/SmallProjectRows.h"
#include "support/TestServer.h"

using namespace SmallProjectRows;
namespace sb = SampleBalanceSheet;

namespace {

// A trader with two actual years, the estimated year and one projected year (only these four columns
// hold figures):
//   sales 1000 1200 1500 1800, purchases 600 700 900 1000, salaries 100, opening stock 100 150 200 250,
//   closing stock 150 200 250 300, cash-credit interest 20: operating profit 350 450 550 750;
//   depreciation 10+5 (additional), 20, 30+5, 40: profit before tax 315 410 495 690; no tax;
//   a dividend of 10 % in the projected year: 69.
//   Net block 900 880 1050 950.
//   Current liabilities: creditors 100 120 150 180 and the cash credit 300 250 400 400.
//   Current assets other than cash: stock in hand 150 200 250 300, debtors 200 240 300 360.
//   Non-current assets 50 50 80 70; capital added 0 100 0 50, withdrawn 0 0 20 0; term liabilities
//   500 500 400 300; revaluation reserve added 40 in the estimated year, general reserve of 50 reduced by
//   10 in the second actual year, both schedules rolled to their closing balances as their window saves
//   them (the balance sheet reads the closing rows, the statement the movements); cash 50 60 70 80.
void SeedCashFlowTrader(AppContext& ctx, const QString& code, const QString& status, int unitType) {
    sb::Project p;
    p.code = code;
    p.nature = "Trader";
    p.status = status;
    p.unitType = unitType;
    p.projectionYears = 1;
    sb::MakeCurrent(ctx, p);
    sb::PutDirectExp(ctx, "SLSAMT", 1001, 1, "TOTAL SALES", Years({1000, 1200, 1500, 1800}));
    sb::PutDirectExp(ctx, "PURAMT", 1, 1, "RICE", Years({600, 700, 900, 1000}));
    sb::PutDirectExp(ctx, "EXPINDIR", 1, 1, "SALARIES", Years({100, 100, 100, 100}));
    sb::PutRow(ctx, "STK-OPNSTK", 1, 1, "RICE", Years({100, 150, 200, 250}));
    sb::PutRow(ctx, "STK-CLSSTK", 1, 1, "RICE", Years({150, 200, 250, 300}));
    PutLoan(ctx, 1, "BBCASHCR", 500, Years({20, 20, 20, 20}));
    sb::PutRow(ctx, "CC-INTBAL", 0, 1, "CASH CREDIT", Years({300, 250, 400, 400}));
    PutChart(ctx, 1, "Act1", 10, 5, 1000, 100);
    PutChart(ctx, 1, "Act2", 20, 0, 1000, 120);
    PutChart(ctx, 1, "Estd", 30, 5, 1200, 150);
    PutChart(ctx, 1, "Pro1", 40, 0, 1200, 250);
    sb::PutRow(ctx, "PRVTAX", 1005, 5, "% EQUITY DIVIDEND PAID", Years({0, 0, 0, 10}));
    sb::PutRow(ctx, "SNDCRD", 1001, 1, "SUNDRY CREDITORS", Years({100, 120, 150, 180}));
    sb::PutRow(ctx, "STKHND", 1003, 3, "FINISHED GOODS", Years({150, 200, 250, 300}));
    sb::PutRow(ctx, "SNDDEB", 1001, 1, "SUNDRY DEBTORS", Years({200, 240, 300, 360}));
    sb::PutRow(ctx, "NCUAST", 0, 1, "DEPOSITS", Years({50, 50, 80, 70}));
    sb::PutRow(ctx, "SHRCAP", 1001, 1, "OPENING BALANCE", Years({1000}));
    sb::PutRow(ctx, "SHRCAP", 1002, 2, "ADDITION", Years({0, 100, 0, 50}));
    sb::PutRow(ctx, "SHRCAP", 1005, 5, "DELETION", Years({0, 0, 20, 0}));
    sb::PutRow(ctx, "TRMLIA", 0, 1, "UNSECURED LOAN", Years({500, 500, 400, 300}));
    sb::PutRow(ctx, "RAS-REV", 1001, 1, "OPENING BALANCE", Years({0, 0, 0, 40}));
    sb::PutRow(ctx, "RAS-REV", 1002, 2, "ADDITIONS", Years({0, 0, 40, 0}));
    sb::PutRow(ctx, "RAS-REV", 1004, 4, "TOTAL", Years({0, 0, 40, 40}));
    sb::PutRow(ctx, "RAS-REV", 1006, 6, "CLOSING BALANCE", Years({0, 0, 40, 40}));
    sb::PutRow(ctx, "RAS-GEN", 1001, 1, "OPENING BALANCE", Years({50, 50, 40, 40}));
    sb::PutRow(ctx, "RAS-GEN", 1004, 4, "TOTAL", Years({50, 50, 40, 40}));
    sb::PutRow(ctx, "RAS-GEN", 1005, 5, "DELETIONS", Years({0, 10, 0, 0}));
    sb::PutRow(ctx, "RAS-GEN", 1006, 6, "CLOSING BALANCE", Years({50, 40, 40, 40}));
    sb::PutRow(ctx, "CSHBNK", 1001, 1, "CASH IN HAND", Years({50, 60, 70, 80}));
}

YearValues Row(AppContext& ctx, int recId) { return sb::ReadStatementRow(ctx, Tables::DBCMATmpTable, recId); }

void ExpectFour(const YearValues& v, std::vector<double> expected, const std::string& what) {
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(v[i], expected[i]) << what << " year " << i;
}

// The first actual year's column of the cash flow grid: empty on every line but the closing cash.
void ExpectFirstYearShowsOnlyItsClosingCash(const FlexGridModel& grid) {
    for (const ReportLine& line : CashFlowTable()) {
        if (line.key == statementLine::ClosingCash) continue;
        EXPECT_TRUE(grid.TextMatrix(ReportRow(CashFlowTable(), line.key), 7).isEmpty()) << line.name.toStdString();
    }
}

}  // namespace

class CashFlowTest : public DbTest {};

TEST_F(CashFlowTest, ProprietorAndCompanyWorkedByHand) {
    for (const char* status : {"01", "11"}) {
        SCOPED_TRACE(std::string("status ") + status);
        SeedCashFlowTrader(*ctx, QString("CF%1").arg(status), status, 2);
        clsReportData(*ctx).BuildCashFlowTable(Tables::DBCMATmpTable);
        // The estimated year's depreciation of 30 and additional depreciation of 5, both charged in the
        // account, come back for a company as for a proprietor.
        const double d = 35;
        ExpectFour(Row(*ctx, 2), {0, 410, 495, 690}, "profit before tax");
        ExpectFour(Row(*ctx, 3), {0, 20, d, 40}, "depreciation");
        // Current liabilities 400 370 550 580; current assets other than cash 350 440 550 660.
        ExpectFour(Row(*ctx, 4), {0, 0, 180, 30}, "increase in current liabilities");
        ExpectFour(Row(*ctx, 5), {0, 30, 0, 0}, "decrease in current liabilities");
        ExpectFour(Row(*ctx, 6), {0, 90, 110, 110}, "increase in current assets");
        ExpectFour(Row(*ctx, 7), {0, 0, 0, 0}, "decrease in current assets");
        ExpectFour(Row(*ctx, 8), {0, 310, 565 + d, 650}, "cash generated");
        ExpectFour(Row(*ctx, 9), {0, 0, 0, 0}, "tax");
        ExpectFour(Row(*ctx, 10), {0, 310, 565 + d, 650}, "net cash from operations");
        // Depreciation + net block - previous net block: 20+880-900 = 0, 35+1050-880 = 205 bought,
        // 40+950-1050 = -60 sold.
        ExpectFour(Row(*ctx, 12), {0, 0, 0, 60}, "sale of fixed assets");
        ExpectFour(Row(*ctx, 13), {0, 0, 205, 0}, "purchase of fixed assets");
        ExpectFour(Row(*ctx, 14), {0, 0, -30, 10}, "non-current assets");
        ExpectFour(Row(*ctx, 15), {0, 0, 0, 0}, "intangible assets");
        ExpectFour(Row(*ctx, 16), {0, 0, -235, 70}, "investing");
        ExpectFour(Row(*ctx, 18), {0, 100, -20, 50}, "issue of capital");
        ExpectFour(Row(*ctx, 19), {0, 0, -100, -100}, "term liabilities");
        // 10 % of the projected year's net profit of 690.
        ExpectFour(Row(*ctx, 20), {0, 0, 0, 69}, "dividend");
        ExpectFour(Row(*ctx, 21), {0, 100, -120, -119}, "financing");
        ExpectFour(Row(*ctx, 22), {0, -10, 40, 0}, "other activities");
        ExpectFour(Row(*ctx, 23), {0, 50, 60, 70}, "opening cash");
        ExpectFour(Row(*ctx, 24), {0, 450, 310 + d, 671}, "closing cash");
        // A row for every keyed line of the statement but the three section headings.
        QList<int> stored, lines;
        QSqlQuery q = ctx->db.query("SELECT RecID FROM DBCMATmpTable ORDER BY RecID");
        while (q.next()) stored << int(q.value(0).toDouble());
        for (const ReportLine& line : CashFlowTable())
            if (line.key != NoKey && !QList<int>{1, 11, 17}.contains(line.key)) lines << line.key;
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(stored, lines);
        EXPECT_EQ(ctx->db.scalar("SELECT cParticular FROM DBCMATmpTable WHERE RecID=24").toString().toStdString(),
                  "Closing Cash and Cash Equivalent (1 To 4)");
    }
}

TEST_F(CashFlowTest, ActualYearsInUse) {
    struct Case {
        int unitType;
        std::vector<double> termLiabilities;  // row 19
        std::vector<double> openingCash;      // row 23
    };
    const std::vector<Case> cases = {
        // The second actual year is the estimated year's previous year.
        {2, {0, 0, -100, -100}, {0, 50, 60, 70}},
        // One actual year: the estimated year follows the first; the hidden second column opens with 0.
        {1, {0, 0, -100, -100}, {0, 0, 50, 70}},
        // No actual year: the estimated column is 0 throughout; the projected year still follows it.
        {0, {0, 0, 0, -100}, {0, 50, 0, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("UnitType " + std::to_string(c.unitType));
        SeedCashFlowTrader(*ctx, QString("CFU%1").arg(c.unitType), "01", c.unitType);
        clsReportData(*ctx).BuildCashFlowTable(Tables::DBCMATmpTable);
        ExpectFour(Row(*ctx, 19), c.termLiabilities, "term liabilities");
        ExpectFour(Row(*ctx, 23), c.openingCash, "opening cash");
        if (c.unitType == 0) {
            EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMATmpTable WHERE nEstimated<>0").toInt(), 0);
        }
    }
}

TEST_F(CashFlowTest, PartnershipIssuesTheCapitalOfItsPartners) {
    SeedCashFlowTrader(*ctx, "CFPRT", "03", 2);
    // Additions less withdrawals of both partners: 40 + 10, 5 - 10, -30; the project's own capital
    // rows do not count.
    sb::PutPartnerRow(*ctx, 1, 1002, 2, "ADDITION", Years({0, 40, 0, 0}));
    sb::PutPartnerRow(*ctx, 1, 1005, 5, "DELETION", Years({0, 0, 10, 0}));
    sb::PutPartnerRow(*ctx, 2, 1002, 2, "ADDITION", Years({0, 10, 5, 0}));
    sb::PutPartnerRow(*ctx, 2, 1005, 5, "DELETION", Years({0, 0, 0, 30}));
    clsReportData(*ctx).BuildCashFlowTable(Tables::DBCMATmpTable);
    ExpectFour(Row(*ctx, 18), {0, 50, -5, -30}, "issue of capital");
}

TEST_F(CashFlowTest, ReportGridRowsAndFormat) {
    SeedCashFlowTrader(*ctx, "CFGRID", "01", 2);
    ctx->state.FlagType = "CASHFLOW";
    FlexGridModel grid;
    const ReportLoadResult r = ReportLoader(*ctx).Load(grid);
    ASSERT_TRUE(r.laidOut && r.filled);
    ASSERT_EQ(grid.Rows(), ReportGridRows(CashFlowTable()));
    // Statement row r shows in the grid row of the line of key r, in "0.00".
    const auto row = RowsOf(CashFlowTable());
    const int closing = row(statementLine::ClosingCash);
    EXPECT_EQ(grid.TextMatrix(row(1), 3), "Cash flows from operating activities");
    EXPECT_EQ(grid.TextMatrix(closing, 5), "Closing cash and cash equivalents (1 to 5)");
    EXPECT_FALSE(grid.CellFontBold(closing, 2));
    EXPECT_TRUE(grid.CellFontBold(row(23), 2));
    // The first actual year has no year before it: no flows, only its closing cash, the cash and bank
    // balance of its balance sheet. The load balances the cash first, as the balance sheet does: the
    // typed cash is replaced.
    const YearValues cash = FiguresStore(*ctx).sum("CSHBNK");
    ExpectFirstYearShowsOnlyItsClosingCash(grid);
    EXPECT_EQ(grid.TextMatrix(closing, 7), FormatAmount(cash[0], "0.00"));
    EXPECT_EQ(grid.TextMatrix(row(2), 8), "410.00");
    EXPECT_EQ(grid.TextMatrix(row(14), 9), "-30.00");
    EXPECT_EQ(grid.TextMatrix(row(22), 8), "-10.00");
    EXPECT_EQ(grid.TextMatrix(row(22), 9), "40.00");
    // The projected year opens with the estimated year's balanced cash and closes with its own.
    EXPECT_EQ(grid.TextMatrix(closing, 10), FormatAmount(cash[3], "0.00"));
    EXPECT_EQ(grid.TextMatrix(row(23), 10), FormatAmount(cash[2], "0.00"));
    for (int key : {1, 11, 17}) EXPECT_TRUE(grid.TextMatrix(row(key), 8).isEmpty()) << key;
}

// With one actual year, its column shows no flows and closes with the balance sheet's cash; the
// estimated year opens with that cash.
TEST_F(CashFlowTest, OneActualYearClosesWithTheBalanceSheetCash) {
    SeedCashFlowTrader(*ctx, "CFONE", "01", 1);
    ctx->state.FlagType = "CASHFLOW";
    FlexGridModel grid;
    ASSERT_TRUE(ReportLoader(*ctx).Load(grid).filled);
    const double cash = FiguresStore(*ctx).sum("CSHBNK")[0];
    ASSERT_NE(cash, 0);
    const auto row = RowsOf(CashFlowTable());
    ExpectFirstYearShowsOnlyItsClosingCash(grid);
    EXPECT_EQ(grid.TextMatrix(row(statementLine::ClosingCash), 7), FormatAmount(cash, "0.00"));
    EXPECT_EQ(grid.TextMatrix(row(23), 9), FormatAmount(cash, "0.00"));
}

// Every year that has a year before it closes with the cash and bank balance that balances its balance
// sheet (the balancing cash takes up whatever else moved, so a line that misses or doubles a movement
// shows here). The projects: the small trader above, and the sample manufacturer and trader under each
// constitution and each number of actual years in use; a company's additional depreciation among them
// (5 in the first projected year of the sample manufacturer, 5 in the estimated year of the small trader).
TEST_F(CashFlowTest, ClosesEveryYearWithTheBalanceSheetCash) {
    struct Case {
        const char* sample;  // "mfc", "trd" or "small" (the small trader above)
        const char* status;
        int unitType;
    };
    std::vector<Case> cases = {{"small", "01", 2}, {"small", "11", 2}};
    for (const char* sample : {"mfc", "trd"})
        for (const char* status : {"01", "03", "10", "11", "12"})
            for (int unitType : {2, 1, 0}) cases.push_back({sample, status, unitType});
    int n = 0;
    for (const Case& c : cases) {
        const std::string name =
            std::string(c.sample) + " status " + c.status + " UnitType " + std::to_string(c.unitType);
        SCOPED_TRACE(name);
        const QString code = QString("CFB%1").arg(++n);
        const QString sample = c.sample;
        if (sample == "small") {
            SeedCashFlowTrader(*ctx, code, c.status, c.unitType);
        } else {
            SampleProject p = sample == "mfc" ? SampleProject::writeManufacturing(ctx->db, code)
                                              : SampleProject::writeTrading(ctx->db, code);
            p.clientStatus = c.status;
            SampleProject::writeBalanceSheetRows(ctx->db, p);
            if (p.clientStatus == "03") SampleProject::writePartners(ctx->db, p);
            // Two rows of the sample as no entry window stores them: statutory dues on a row of their own
            // (the window has only its fixed heading rows) and a general reserve that grows without
            // additions (its window has none). Put as the windows keep them.
            ctx->db.exec(
                "UPDATE DBCMAProjectionDtl SET nIGDID=1003,RecID=3 WHERE cCodeNo=? AND cType='OCULIA' AND "
                "nIGDID=0",
                {code});
            ctx->db.exec(
                "UPDATE DBCMAProjectionDtl SET nActual2=40,nEstimated=40,nProjected1=40,nProjected2=40,"
                "nProjected3=40,nProjected4=40,nProjected5=40 WHERE cCodeNo=? AND cType='RAS-GEN'",
                {code});
            p.makeCurrent(ctx->state);
            ctx->state.UnitType = c.unitType;
        }
        // As the menu item does: the cash balanced first, then the statement.
        BalanceCashInHand(*ctx);
        clsReportData(*ctx).BuildCashFlowTable(Tables::DBCMATmpTable);
        const YearValues closing = Row(*ctx, statementLine::ClosingCash);
        const YearValues cash = FiguresStore(*ctx).sum("CSHBNK");
        ASSERT_NE(cash[3], 0);
        // The years with a year before them in use: the second actual year with two actual years, the
        // estimated year with at least one, the projected years in use.
        std::vector<int> years;
        if (c.unitType == 2) years.push_back(1);
        if (c.unitType >= 1) years.push_back(2);
        for (int y = 3; y < 3 + ctx->state.ProjectionYears; ++y) years.push_back(y);
        // A partnership's capital grows by its partners' shares, which add up to the profit exactly.
        for (int y : years) EXPECT_NEAR(closing[y], cash[y], 1e-9) << "year " << y;
    }
}

// A partnership of three at 50 %, 30 % and 20 % over seven projected years (the sample trader, made to lose in
// its last two projected years): the shares add up to the retained profit in every year, also where the three
// shares rounded each on its own would not, and the cash flow closes with the balance sheet's cash.
TEST_F(CashFlowTest, APartnershipOfThreeSharesOutTheProfitExactly) {
    SampleProject p = SampleProject::writeTrading(ctx->db, "CFPRT3");
    p.clientStatus = "03";
    SampleProject::writeBalanceSheetRows(ctx->db, p);
    // The two rows of the sample put as their windows keep them (see above), and expenses in the sixth and
    // seventh projected years alone, which the sample leaves empty: a loss to share out there.
    ctx->db.exec("UPDATE DBCMAProjectionDtl SET nIGDID=1003,RecID=3 WHERE cCodeNo=? AND cType='OCULIA' AND nIGDID=0",
                 {p.clientCode});
    ctx->db.exec(
        "UPDATE DBCMAProjectionDtl SET nActual2=40,nEstimated=40,nProjected1=40,nProjected2=40,nProjected3=40,"
        "nProjected4=40,nProjected5=40,nProjected6=40,nProjected7=40 WHERE cCodeNo=? AND cType='RAS-GEN'",
        {p.clientCode});
    ctx->db.exec(
        "UPDATE DBCMADirectExp SET nProjected6=123.45,nProjected7=77.77 WHERE cCodeNo=? AND cType='EXPINDIR' "
        "ORDER BY RecID LIMIT 1",
        {p.clientCode});
    p.makeCurrent(ctx->state);
    ctx->state.ProjectionYears = 7;
    for (const auto& [pid, name, percent] :
         {std::tuple{1, "RAMESH", 50.0}, std::tuple{2, "SURESH", 30.0}, std::tuple{3, "MAHESH", 20.0}}) {
        QVariantList v{p.clientCode, p.projectId, pid, name};
        for (int y = 0; y < YearValues::Count; ++y) v << percent;
        ctx->db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nPID,cName,nShareProfit,nActual1,nActual2,nEstimated,"
                             "nProjected1,nProjected2,nProjected3,nProjected4,nProjected5,nProjected6,nProjected7) "
                             "VALUES(?,?,?,?,0,?,?,?,?,?,?,?,?,?,?)")
                         .arg(Tables::DBCMAPartnerDtl),
                     v);
    }

    BalanceCashInHand(*ctx);
    clsReportData(*ctx).BuildCashFlowTable(Tables::DBCMATmpTable);
    const YearValues closing = Row(*ctx, statementLine::ClosingCash);
    const YearValues cash = FiguresStore(*ctx).sum("CSHBNK");
    for (int y = 1; y < YearValues::Count; ++y) EXPECT_NEAR(closing[y], cash[y], 1e-9) << "year " << y;

    clsDBCalculation(*ctx).clsFuncGetPnLTrad(Tables::DBCMATmpTable);
    const YearValues retained = Row(*ctx, 16);
    YearValues shared{};
    QSqlQuery q = ctx->db.query(QString("SELECT nPID,nActual1,nActual2,nEstimated,nProjected1,nProjected2,nProjected3,"
                                        "nProjected4,nProjected5,nProjected6,nProjected7 FROM %1 WHERE cCodeNo=? AND "
                                        "cType='SHRCAP' AND nIGDID=1003")
                                    .arg(Tables::DBCMAProjPartnerDtl),
                                {p.clientCode});
    int partners = 0;
    while (q.next()) {
        ++partners;
        for (int y = 0; y < YearValues::Count; ++y) shared[y] += q.value(1 + y).toDouble();
    }
    ASSERT_EQ(partners, 3);
    int uneven = 0;  // years where the three shares rounded each on its own miss the profit
    for (int y = 0; y < YearValues::Count; ++y) {
        EXPECT_EQ(FormatAmount(shared[y], "0.00"), FormatAmount(retained[y], "0.00")) << "year " << y;
        double own = 0;
        for (double percent : {50.0, 30.0, 20.0}) own += RoundHalfUp(percent * retained[y] / 100, 2);
        if (FormatAmount(own, "0.00") != FormatAmount(retained[y], "0.00")) ++uneven;
    }
    EXPECT_GT(uneven, 0) << "the sample shows no year where the rounding matters";
    EXPECT_LT(retained[8], 0) << "the sixth projected year is meant to be a loss";
    EXPECT_LT(retained[9], 0) << "the seventh projected year is meant to be a loss";
}

// ---- Ratio and DSCR grids ----

class RatioReportTest : public DbTest {
protected:
    // The small trader of the test support: sales 1000 1200 1500 1800, stock 100/150 .. 250/300,
    // current assets 400 500 620 740 against creditors 100 120 150 180.
    void SeedTrader() {
        SeedSmallTrader(*ctx, "RTR001");
        // Deposits that make its balance sheet balance with the cash as seeded: capital and creditors of
        // 1430 1880 2440 3200 against current assets of 400 500 620 740. The ratios balance the cash first.
        sb::PutRow(*ctx, "NCUAST", 0, 1, "DEPOSITS", Years({1030, 1380, 1820, 2460}));
        ctx->state.BaseYear = 2022;
    }
    FlexGridModel Load(const QString& code) {
        ctx->state.FlagType = code;
        FlexGridModel grid;
        const ReportLoadResult r = ReportLoader(*ctx).Load(grid);
        EXPECT_TRUE(r.laidOut && r.filled) << code.toStdString();
        return grid;
    }
};

TEST_F(RatioReportTest, RatioGridRowsAndNotApplicableForATrader) {
    SeedTrader();
    const FlexGridModel g = Load("RATIO");
    ASSERT_EQ(g.Rows(), ReportGridRows(RatioTable()));
    // Ratio-table row r in the grid row of the line of key r: current ratio 400/100, 500/120 = 4.1666..,
    // quick ratio 250/100; sales over average stock 1000/125.
    const auto row = RowsOf(RatioTable());
    EXPECT_EQ(g.TextMatrix(row(8), 4), "Current Ratio");
    EXPECT_EQ(g.TextMatrix(row(8), 7), "4.00");
    EXPECT_EQ(g.TextMatrix(row(8), 8), "4.17");
    EXPECT_EQ(g.TextMatrix(row(9), 7), "2.50");
    EXPECT_EQ(g.TextMatrix(row(statementLine::FinishedGoodsTurnover), 7), "8.00");
    EXPECT_EQ(g.TextMatrix(row(6), 7), "100.00");
    // A trader has no raw-material or work-in-process turnover.
    for (int key : {statementLine::RawMaterialTurnover, statementLine::WorkInProcessTurnover})
        for (int c = 7; c <= 16; ++c) EXPECT_EQ(g.TextMatrix(row(key), c), "N.A.") << key << "," << c;
    EXPECT_EQ(g.CellAlignment(row(statementLine::FinishedGoodsTurnover), 9), 7);
    EXPECT_FALSE(g.CellBackColor(row(statementLine::WorkInProcessTurnover), 7) == QColor(255, 0, 0));
    // Heading rows and the blank line 29 carry no values.
    for (int key : {1, 7, 10, 11, 21, 27, 29, 30, 38}) EXPECT_TRUE(g.TextMatrix(row(key), 8).isEmpty()) << key;
}

TEST_F(RatioReportTest, RatioWithCalculationHeadingAndCells) {
    SeedTrader();
    ctx->state.ProjectionYears = 3;
    const FlexGridModel g = Load("RATIO_WF");
    ASSERT_EQ(g.Cols(), 28);
    ASSERT_EQ(g.Rows(), ReportGridRows(RatioTable()));
    EXPECT_EQ(g.FixedCols(), 7);
    // Two actual years from 2022, the estimated year 2024, three projected years shown of seven.
    const std::vector<std::pair<int, const char*>> heads = {{8, "Calculation"}, {9, "31/03/2022"},  {11, "31/03/2023"},
                                                            {13, "31/03/2024"}, {15, "31/03/2025"}, {19, "31/03/2027"},
                                                            {21, "31/03/2028"}, {27, "31/03/2031"}};
    for (const auto& [col, text] : heads) EXPECT_EQ(g.TextMatrix(1, col).toStdString(), text) << col;
    EXPECT_EQ(g.TextMatrix(1, 6).toStdString(), "Formula");
    EXPECT_EQ(g.TextMatrix(0, 12).toStdString(), "ESTIMATED");
    for (int c = 8; c <= 19; ++c) EXPECT_GT(g.ColWidth(c), 0) << c;
    for (int c = 20; c <= 27; ++c) EXPECT_EQ(g.ColWidth(c), 0) << c;
    EXPECT_EQ(g.ColWidth(7), 0);

    const auto row = RowsOf(RatioTable());
    EXPECT_EQ(g.TextMatrix(row(8), 6), "Current Assets/Current Liabilities");
    EXPECT_EQ(g.TextMatrix(row(8), 10), "500/120");
    EXPECT_EQ(g.TextMatrix(row(8), 11), "4.17");
    EXPECT_EQ(g.TextMatrix(row(19), 8), "1000/0");
    EXPECT_EQ(g.TextMatrix(row(19), 9), "0.00");
    // "N.A." in calculation and value columns alike; the formula stays.
    EXPECT_EQ(g.TextMatrix(row(statementLine::RawMaterialTurnover), 8), "N.A.");
    EXPECT_EQ(g.TextMatrix(row(statementLine::WorkInProcessTurnover), 27), "N.A.");
    EXPECT_EQ(g.TextMatrix(row(statementLine::FinishedGoodsTurnover), 8), "1000/125");
}

TEST_F(RatioReportTest, RatioWithCalculationHeadingWithoutActualYears) {
    SeedTrader();
    ctx->state.UnitType = 0;
    ctx->state.ProjectionYears = 2;
    ctx->state.BaseYear = 2019;
    FlexGridModel g;
    clsReportDesign(ctx->state).GetGridDetails_WithF(g, "RATIO_WF", 13500);
    for (int c = 8; c <= 11; ++c) EXPECT_EQ(g.ColWidth(c), 0) << c;
    EXPECT_EQ(g.TextMatrix(1, 13).toStdString(), "31/03/2019");
    EXPECT_EQ(g.TextMatrix(1, 17).toStdString(), "31/03/2021");
    // W = 13500 / (0 + 2 + 3) - (100 - 0 - 2) = 2602.
    EXPECT_EQ(g.ColWidth(12), 2602);
    EXPECT_EQ(g.ColWidth(17), 2602);
    EXPECT_EQ(g.ColWidth(18), 0);
    EXPECT_EQ(g.ColWidth(6), 2602);
}

TEST_F(RatioReportTest, DscrGridAndItsRedMark) {
    SeedTrader();
    PutLoan(*ctx, 2, "BBTRMLON", 1000, Years({50, 40, 30, 20}));
    sb::PutRow(*ctx, "TL-INTBAL", 0, 2, "TERM LOAN", Years({800, 600, 400, 200}));
    const FlexGridModel g = Load("FR-DSCR");
    ASSERT_EQ(g.Rows(), ReportGridRows(DscrTable()));
    const auto row = RowsOf(DscrTable());
    const int coverage = row(statementLine::DebtServiceCoverage);
    EXPECT_EQ(g.TextMatrix(coverage, 5), "DEBTS SERVICE COVERAGE RATIO A(iv)/B(iii)");
    // Funds: net profit 280 + interest 50 = 330 against 200 + 50: 1.32.
    EXPECT_EQ(g.TextMatrix(row(5), 7), "330.00");
    EXPECT_EQ(g.TextMatrix(row(8), 7), "200.00");
    EXPECT_EQ(g.TextMatrix(coverage, 7), "1.32");
    for (int key : {1, 6, 7, 11, 12}) EXPECT_TRUE(g.TextMatrix(row(key), 7).isEmpty()) << key;
    EXPECT_FALSE(g.CellBackColor(coverage, 7) == QColor(255, 0, 0));
    // The second projected year repays 200 without funds: 0.00, marked.
    EXPECT_EQ(g.TextMatrix(coverage, 11), "0.00");
    EXPECT_TRUE(g.CellBackColor(coverage, 11) == QColor(255, 0, 0));

    // The mark is judged on the text shown (1.154 shows as 1.15).
    FlexGridModel marks = g;
    const std::vector<std::pair<const char*, bool>> cases = {
        {"1.10", true}, {"-1.00", true}, {"1.15", false}, {"3.00", false}, {"1.14", true}};
    for (std::size_t k = 0; k < cases.size(); ++k) marks.setTextMatrix(coverage, 7 + int(k), cases[k].first);
    marks.setCell(flexcpBackColor, coverage, 7, coverage, 16, QColor(255, 255, 255));
    clsReportData::MarkLowCoverage(marks);
    for (std::size_t k = 0; k < cases.size(); ++k)
        EXPECT_EQ(marks.CellBackColor(coverage, 7 + int(k)) == QColor(255, 0, 0), cases[k].second) << cases[k].first;
}

TEST_F(RatioReportTest, ManufacturerInAnyLetterCaseShowsItsStockTurnover) {
    SampleProject p = SampleProject::writeManufacturing(ctx->db);
    p.businessNature = "mAnUfAcTuReR";
    p.makeCurrent(ctx->state);
    const FlexGridModel g = Load("RATIO");
    // Raw material consumed 690 over (50 + 60) / 2; factory cost 815 over (20 + 22) / 2.
    const auto row = RowsOf(RatioTable());
    EXPECT_EQ(g.TextMatrix(row(statementLine::RawMaterialTurnover), 7), "12.55");
    EXPECT_EQ(g.TextMatrix(row(statementLine::WorkInProcessTurnover), 7), "38.81");
    EXPECT_EQ(g.CellAlignment(row(statementLine::RawMaterialTurnover), 7), g.CellAlignment(row(2), 7));
}
