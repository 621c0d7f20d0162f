// The debt-equity and break-even analyses on small projects: where the loans from directors stand,
// the totals of shown amounts and the ratio, a partnership's capital, the expense types and the
// guarded divisions.
#include <gtest/gtest.h>

#include <span>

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
    // The lines without a name (headings, blank lines) carry no figures.
    static void expectUnnamedLinesBlank(const FlexGridModel& g, const ReportTable& table) {
        for (int i = 0; i < int(table.size()); ++i) {
            if (!table[i].name.isEmpty()) continue;
            EXPECT_EQ(years(g, FirstReportRow + i), "||") << "row " << FirstReportRow + i << " " << table[i].caption;
        }
    }
    // The break-even analysis: the years of its lines by name; the heading and blank lines empty.
    static void expectBreakEven(const FlexGridModel& g, std::span<const std::pair<const char*, const char*>> rows) {
        for (const auto& [line, text] : rows)
            EXPECT_EQ(years(g, ReportRowOfName(BreakEvenTable(), line)), text) << line;
        expectUnnamedLinesBlank(g, BreakEvenTable());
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
    // The term loan as the loan register stores its balances; the engine carries them into the term
    // liabilities.
    PutRow(*ctx, "TL-INTBAL", 1, 1, "BALANCE OF TERM LOAN", Years({1000, 800, 600}));
    PutRow(*ctx, "TRMLIA", 1006, 6, "FROM DIRECTORS", Years({200, 200, 0}));
    PutRow(*ctx, "TRMLIA", 1007, 7, "OTHER", Years({50, 0, 0}));
    PutRow(*ctx, "TRMLIA", 1010, 10, "A LINE OF THE USER", Years({999, 999, 999}));
    // Capital closing at 423 + 77 = 500, 500 + 100 = 600 and 600 + 77 - 677 = 0; the profit and loss
    // reserve at 250, 250 + 150 = 400 and 0; the general reserve as typed.
    PutRow(*ctx, "SHRCAP", 1001, 1, "OPENING BALANCE", Years({423}));
    PutRow(*ctx, "SHRCAP", 1002, 2, "ADDITIONS", Years({77, 100, 77}));
    PutRow(*ctx, "SHRCAP", 1005, 5, "DELETIONS", Years({0, 0, 677}));
    PutRow(*ctx, "RAS-PNL", 1001, 1, "OPENING BALANCE", Years({250}));
    PutRow(*ctx, "RAS-PNL", 1002, 2, "ADDITIONS", Years({0, 150}));
    PutRow(*ctx, "RAS-PNL", 1005, 5, "DELETIONS", Years({0, 0, 400}));
    PutRow(*ctx, "RAS-GEN", 1006, 6, "CLOSING BALANCE", Years({50, 0, 0}));

    struct Case {
        int loanDir;
        std::vector<std::pair<const char*, const char*>> rows;  // a line's name, its years
        std::pair<const char*, const char*> caption;            // a line's caption in column 5
    };
    // The profit and loss run of the viewer posts the year's (nil) net profit to the capital, not to
    // its closing balance.
    const Case cases[] = {
        {0,
         {{"Debentures", "0.00|0.00|0.00"},
          {"TermLoan", "1000.00|800.00|600.00"},
          {"DirectorsLoans", "200.00|200.00|0.00"},
          {"OtherTermLiabilities", "50.00|0.00|0.00"},
          {"DebtTotal", "1250.00|1000.00|600.00"},
          {"ShareCapital", "500.00|600.00|0.00"},
          {"Reserves", "300.00|400.00|0.00"},
          {"EquityTotal", "800.00|1000.00|0.00"},
          {"DebtEquityRatio", "1.56|1.00|0.00"}},
         {"DirectorsLoans", "Loan from directors"}},
        {1,
         {{"TermLoan", "1000.00|800.00|600.00"},
          {"OtherTermLiabilities", "50.00|0.00|0.00"},
          {"DebtTotal", "1050.00|800.00|600.00"},
          {"ShareCapital", "500.00|600.00|0.00"},
          {"Reserves", "300.00|400.00|0.00"},
          {"DirectorsLoans", "200.00|200.00|0.00"},
          {"EquityTotal", "1000.00|1200.00|0.00"},
          {"DebtEquityRatio", "1.05|0.67|0.00"}},
         {"DirectorsLoans", "Loan from directors"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loanDir);
        setLoanDir(c.loanDir);
        const FlexGridModel g = load("FR-DEA");
        const ReportTable& table = DebtEquityTable(c.loanDir != 0);
        ASSERT_EQ(g.Rows(), ReportGridRows(table));
        const auto row = [&table](const char* name) { return ReportRowOfName(table, name); };
        for (const auto& [line, text] : c.rows) EXPECT_EQ(years(g, row(line)), text) << line;
        expectUnnamedLinesBlank(g, table);
        EXPECT_EQ(g.TextMatrix(row(c.caption.first), 5).toStdString(), c.caption.second);
        EXPECT_TRUE(g.CellFontBold(row("DebtEquityRatio"), 7));
        EXPECT_TRUE(g.CellFontBold(row("EquityTotal"), 8));
    }
}

TEST_F(AnalysesTest, DebtEquityTotalsOfShownAmounts) {
    makeProject("Trader", "01", false);  // no settings row: the loans from directors are debt
    ctx->state.AmountFormat = "0";
    PutRow(*ctx, "TRMLIA", 1001, 1, "DEBENTURES", Years({10.4}));
    PutRow(*ctx, "TRMLIA", 1002, 2, "PREFERENCE", Years({10.4}));
    PutRow(*ctx, "SHRCAP", 1001, 1, "OPENING BALANCE", Years({34.6}));
    PutRow(*ctx, "SHRCAP", 1005, 5, "DELETIONS", Years({0, 34.6}));
    const FlexGridModel g = load("FR-DEA");
    const auto row = [](const char* name) { return ReportRowOfName(DebtEquityTable(false), name); };
    EXPECT_EQ(years(g, row("Debentures")), "10|0|0");
    EXPECT_EQ(years(g, row("DebtTotal")), "20|0|0");  // 10 + 10, not 20.8
    EXPECT_EQ(years(g, row("EquityTotal")), "35|0|0");
    EXPECT_EQ(years(g, row("DebtEquityRatio")), "1|0|0");  // 20 / 35 = 0.57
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
    PutRow(*ctx, "TL-INTBAL", 1, 1, "BALANCE OF TERM LOAN", Years({250, 100}));
    const FlexGridModel g = load("FR-DEA");
    const auto row = [](const char* name) { return ReportRowOfName(DebtEquityTable(false), name); };
    EXPECT_EQ(years(g, row("ShareCapital")), "500.00|500.00|0.00");
    EXPECT_EQ(years(g, row("DebtEquityRatio")), "0.50|0.20|0.00");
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
    const std::pair<const char*, const char*> rows[] = {
        {"Sales", "1000.00|0.00|0.00"},         {"GoodsSoldVariable", "550.00|0.00|0.00"},
        {"OtherVariable", "30.00|0.00|0.00"},   {"VariableTotal", "580.00|0.00|0.00"},
        {"Contribution", "420.00|0.00|0.00"},   {"PvRatio", "42.00|0.00|0.00"},
        {"BreakEvenSales", "404.76|0.00|0.00"},
    };
    expectBreakEven(g, rows);
}

// Sales 2000 in the first year and none in the second; opening stock 300, purchases 1200, closing
// stock 400; direct expenses 150 (fixed) and 50 (no type: variable): cost of goods sold 1300, less the
// fixed direct expenses 1150; indirect 100 (variable), 60 (no type) and 40 (fixed); interest 30,
// depreciation 20. Contribution 2000 - 1250 = 750, P/V 37.5 %, fixed cost 60 + 40 + 50 + 150 = 300,
// break-even sales 800.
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
    const std::pair<const char*, const char*> rows[] = {
        {"Sales", "2000.00|0.00|0.00"},          {"GoodsSoldVariable", "1150.00|100.00|0.00"},
        {"OtherVariable", "100.00|0.00|0.00"},   {"VariableTotal", "1250.00|100.00|0.00"},
        {"Contribution", "750.00|-100.00|0.00"}, {"PvRatio", "37.50|0.00|0.00"},
        {"BreakEvenSales", "800.00|0.00|0.00"},
    };
    expectBreakEven(g, rows);
}
