// The debt-equity and break-even analyses on small projects: where the loans from directors stand,
// the totals of shown amounts and the ratio, a partnership's capital, the expense types and the
// guarded divisions.
#include <gtest/gtest.h>

#include "core/Database.h"
#include "core/Tables.h"
#include "grid/FlexGridModel.h"
#include "reports/FormTables.h"
#include "reports/ReportLoader.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

namespace {

using SampleBalanceSheet::PutDirectExp;
using SampleBalanceSheet::PutPartnerRow;
using SampleBalanceSheet::PutRow;
using SampleBalanceSheet::Years;

class AnalysesTest : public DbTest {
protected:
    void makeProject(const QString& nature, const QString& status = "01", bool settingsRow = true) {
        SampleBalanceSheet::Project p;
        p.code = "ANTEST";
        p.nature = nature;
        p.status = status;
        p.unitType = 2;
        p.projectionYears = 1;
        p.settingsRow = settingsRow;
        SampleBalanceSheet::MakeCurrent(*ctx, p);
        ctx->state.BaseYear = 2023;
    }
    void setLoanDir(int value) {
        ctx->db.exec(QString("UPDATE %1 SET nLoanDir=? WHERE cCodeNo=?").arg(Tables::DBCMAAdditionalInfo),
                     {value, ctx->state.CurrentClientCode});
    }
    FlexGridModel load(const QString& code) {
        ctx->state.FlagType = code;
        FlexGridModel g;
        const ReportLoadResult r = ReportLoader(*ctx).Load(g);
        EXPECT_TRUE(r.laidOut && r.filled);
        return g;
    }
    // The three years in use (columns 7 to 9).
    static std::string years(const FlexGridModel& g, int r) {
        QStringList t;
        for (int c = 7; c <= 9; ++c) t << g.TextMatrix(r, c);
        return t.join('|').toStdString();
    }
    void interest(const YearValues& v) {
        QVariantList p{ctx->state.CurrentClientCode, ctx->state.CurrentProjectId};
        for (int i = 0; i < YearValues::Count; ++i) p << v[i];
        ctx->db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nIntID,cType,nAmount,cDateDis,cDateRePay,nIntRate,"
                             "nRePayPrd,nOptMethod,cParticular,nActual1,nActual2,nEstimated,nProjected1,nProjected2,"
                             "nProjected3,nProjected4,nProjected5,nProjected6,nProjected7,cMOPay) "
                             "VALUES(?,?,1,'BBTRMLON',0,'','',0,0,0,'LOAN',?,?,?,?,?,?,?,?,?,?,'Monthly')")
                         .arg(Tables::DBCMAInterestDtl),
                     p);
    }
    void depreciation(const QString& year, double dep, double addDep) {
        ctx->db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nDepID,cType,cParticular,nDepreciation,nAddDep) "
                             "VALUES(?,?,1,?,'PLANT',?,?)")
                         .arg(Tables::DBCMADepChart),
                     {ctx->state.CurrentClientCode, ctx->state.CurrentProjectId, year, dep, addDep});
    }
    void expense(const QString& cType, double id, const QString& kind, const YearValues& v) {
        PutDirectExp(*ctx, cType, id, id, kind.isEmpty() ? "UNTYPED" : kind, v);
        ctx->db.exec(
            QString("UPDATE %1 SET nFixOrVar=? WHERE cCodeNo=? AND cType=? AND nIGDID=?").arg(Tables::DBCMADirectExp),
            {kind, ctx->state.CurrentClientCode, cType, id});
    }
};

}  // namespace

TEST_F(AnalysesTest, DebtEquityByWhereTheDirectorsLoansStand) {
    makeProject("Trader");
    PutRow(*ctx, "TRMLIA", 1003, 3, "TERM LOAN", Years({1000, 800, 600}));
    PutRow(*ctx, "TRMLIA", 1006, 6, "FROM DIRECTORS", Years({200, 200, 0}));
    PutRow(*ctx, "TRMLIA", 1007, 7, "OTHER", Years({50, 0, 0}));
    PutRow(*ctx, "TRMLIA", 1010, 10, "A LINE OF THE USER", Years({999, 999, 999}));
    PutRow(*ctx, "SHRCAP", 1002, 2, "ADDITIONS", Years({77, 77, 77}));
    PutRow(*ctx, "SHRCAP", 1006, 6, "CLOSING BALANCE", Years({500, 600, 0}));
    PutRow(*ctx, "RAS-PNL", 1006, 6, "CLOSING BALANCE", Years({250, 400, 0}));
    PutRow(*ctx, "RAS-GEN", 1006, 6, "CLOSING BALANCE", Years({50, 0, 0}));

    struct Case {
        int loanDir;
        std::vector<std::pair<int, const char*>> rows;
        std::vector<int> blank;
        std::pair<int, const char*> caption;  // a row's caption in column 5
    };
    // The profit and loss run of the viewer posts the year's (nil) net profit to the capital, not to
    // its closing balance.
    const Case cases[] = {
        {0,
         {{3, "0.00|0.00|0.00"},
          {5, "1000.00|800.00|600.00"},
          {8, "200.00|200.00|0.00"},
          {9, "50.00|0.00|0.00"},
          {10, "1250.00|1000.00|600.00"},
          {13, "500.00|600.00|0.00"},
          {14, "300.00|400.00|0.00"},
          {15, "800.00|1000.00|0.00"},
          {17, "1.56|1.00|0.00"}},
         {11, 12, 16},
         {8, "Loan from directors"}},
        {1,
         {{5, "1000.00|800.00|600.00"},
          {8, "50.00|0.00|0.00"},
          {9, "1050.00|800.00|600.00"},
          {12, "500.00|600.00|0.00"},
          {13, "300.00|400.00|0.00"},
          {14, "200.00|200.00|0.00"},
          {15, "1000.00|1200.00|0.00"},
          {17, "1.05|0.67|0.00"}},
         {10, 11, 16},
         {14, "Loan from directors"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loanDir);
        setLoanDir(c.loanDir);
        const FlexGridModel g = load("FR-DEA");
        ASSERT_EQ(g.Rows(), ReportGridRows(DebtEquityTable(c.loanDir != 0)));
        for (const auto& [row, text] : c.rows) EXPECT_EQ(years(g, row), text) << "row " << row;
        for (int row : c.blank) EXPECT_EQ(years(g, row), "||") << "row " << row;
        EXPECT_EQ(g.TextMatrix(c.caption.first, 5).toStdString(), c.caption.second);
        EXPECT_TRUE(g.CellFontBold(17, 7));
        EXPECT_TRUE(g.CellFontBold(15, 8));
    }
}

TEST_F(AnalysesTest, DebtEquityTotalsOfShownAmounts) {
    makeProject("Trader", "01", false);  // no settings row: the loans from directors are debt
    ctx->state.AmountFormat = "0";
    PutRow(*ctx, "TRMLIA", 1001, 1, "DEBENTURES", Years({10.4}));
    PutRow(*ctx, "TRMLIA", 1002, 2, "PREFERENCE", Years({10.4}));
    PutRow(*ctx, "SHRCAP", 1006, 6, "CLOSING BALANCE", Years({34.6}));
    const FlexGridModel g = load("FR-DEA");
    EXPECT_EQ(years(g, 3), "10|0|0");
    EXPECT_EQ(years(g, 10), "20|0|0");  // 10 + 10, not 20.8
    EXPECT_EQ(years(g, 15), "35|0|0");
    EXPECT_EQ(years(g, 17), "1|0|0");  // 20 / 35 = 0.57
}

TEST_F(AnalysesTest, DebtEquityOfAPartnership) {
    makeProject("Trader", "03");
    // Accounts closing at 300, 310, 0 and 200, 190, 0: every computation of the account rolls them.
    PutPartnerRow(*ctx, 1, 1001, 1, "OPENING BALANCE", Years({300}));
    PutPartnerRow(*ctx, 1, 1002, 2, "ADDITIONS", Years({0, 10}));
    PutPartnerRow(*ctx, 1, 1005, 5, "DELETIONS", Years({0, 0, 310}));
    PutPartnerRow(*ctx, 2, 1001, 1, "OPENING BALANCE", Years({200}));
    PutPartnerRow(*ctx, 2, 1002, 2, "ADDITIONS", Years({40, 40}));
    PutPartnerRow(*ctx, 2, 1005, 5, "DELETIONS", Years({40, 50, 190}));
    PutRow(*ctx, "SHRCAP", 1006, 6, "CLOSING BALANCE", Years({9999, 9999}));
    PutRow(*ctx, "TRMLIA", 1003, 3, "TERM LOAN", Years({250, 100}));
    const FlexGridModel g = load("FR-DEA");
    EXPECT_EQ(years(g, 13), "500.00|500.00|0.00");
    EXPECT_EQ(years(g, 17), "0.50|0.20|0.00");
}

// Sales 1000; materials 500 and direct expenses of 100 (fixed) and 50 (variable): cost of sales 650;
// indirect expenses of 30 (variable), 20 (fixed) and 10 (no type: fixed); interest 15 and depreciation
// 25. Variable cost 550 + 30 = 580, contribution 420, P/V 42 %, fixed cost 20 + 10 + 40 + 100 = 170,
// break-even sales 170 / 42 * 100 = 404.7619.
TEST_F(AnalysesTest, BreakEvenOfAManufacturer) {
    makeProject("Manufacturer");
    PutDirectExp(*ctx, "SLSAMT", 1001, 1, "TOTAL SALES", Years({1000, 0}));
    PutDirectExp(*ctx, "PURAMT", 1, 1, "MATERIAL", Years({500, 0}));
    expense("EXPDIR", 1, "Fixed", Years({100, 0}));
    expense("EXPDIR", 2, "VARIABLE", Years({50, 0}));
    expense("EXPINDIR", 1, "variable", Years({30, 0}));
    expense("EXPINDIR", 2, "FIXED", Years({20, 0}));
    expense("EXPINDIR", 3, "", Years({10, 0}));
    interest(Years({15, 0}));
    depreciation("Act1", 20, 5);
    const FlexGridModel g = load("BR_EVEN");
    ASSERT_EQ(g.Rows(), ReportGridRows(BreakEvenTable()));
    const std::pair<int, const char*> rows[] = {
        {2, "1000.00|0.00|0.00"}, {4, "550.00|0.00|0.00"}, {5, "30.00|0.00|0.00"},  {6, "580.00|0.00|0.00"},
        {7, "420.00|0.00|0.00"},  {8, "42.00|0.00|0.00"},  {9, "404.76|0.00|0.00"},
    };
    for (const auto& [row, text] : rows) EXPECT_EQ(years(g, row), text) << "row " << row;
    EXPECT_EQ(years(g, 3), "||");
}

// Sales 2000 in the first year and none in the second; opening stock 300, purchases 1200, closing
// stock 400; direct expenses 150 (fixed) and 50 (no type: variable): cost of goods sold 1300, row 4
// 1150; indirect 100 (variable), 60 (no type) and 40 (fixed); interest 30, depreciation 20. Contribution
// 2000 - 1250 = 750, P/V 37.5 %, fixed cost 60 + 40 + 50 + 150 = 300, break-even sales 800.
TEST_F(AnalysesTest, BreakEvenOfATrader) {
    makeProject("Trader");
    ctx->state.AmountFormat = "0.00";
    PutDirectExp(*ctx, "SLSAMT", 1001, 1, "TOTAL SALES", Years({2000, 0}));
    PutRow(*ctx, "STK-OPNSTK", 1, 1, "OPENING STOCK", Years({300, 0}));
    PutRow(*ctx, "STK-CLSSTK", 1, 1, "CLOSING STOCK", Years({400, 0}));
    PutDirectExp(*ctx, "PURAMT", 1, 1, "GOODS", Years({1200, 100}));
    expense("EXPDIR", 1, "Fixed", Years({150, 0}));
    expense("EXPDIR", 2, "", Years({50, 0}));
    expense("EXPINDIR", 1, "Variable", Years({100, 0}));
    expense("EXPINDIR", 2, "", Years({60, 0}));
    expense("EXPINDIR", 3, "fixed", Years({40, 0}));
    interest(Years({30, 0}));
    depreciation("Act1", 15, 5);
    const FlexGridModel g = load("BR_EVEN");
    const std::pair<int, const char*> rows[] = {
        {2, "2000.00|0.00|0.00"},   {4, "1150.00|100.00|0.00"}, {5, "100.00|0.00|0.00"}, {6, "1250.00|100.00|0.00"},
        {7, "750.00|-100.00|0.00"}, {8, "37.50|0.00|0.00"},     {9, "800.00|0.00|0.00"},
    };
    for (const auto& [row, text] : rows) EXPECT_EQ(years(g, row), text) << "row " << row;
}
