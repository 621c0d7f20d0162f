// The viewer's load without its window: the code and print tables, the profit and loss account of
// every load, blank and unknown codes, the preparing load of the combined print, a project without
// years, and Form III's edge rows.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/Database.h"
#include "core/Tables.h"
#include "engine/CashBalancing.h"
#include "grid/FlexGridModel.h"
#include "reports/FormTables.h"
#include "reports/ReportCodes.h"
#include "reports/ReportLoader.h"
#include "reports/clsReportData.h"
#include "reports/clsReportDesign.h"
#include "support/SampleBalanceSheet.h"
#include "support/SampleProject.h"
#include "support/ServerCounters.h"
#include "support/TestServer.h"

TEST(ReportCodesTest, CodeTable) {
    struct Case {
        const char* code;
        const char* caption;
        const char* heading;
        ReportLayout layout;
        ReportFill fill;
        ReportNotes notes;
    };
    using D = clsReportDesign;
    using R = clsReportData;
    const QString f5 = "FORM V (COMPUTATAION OF MAXIMUM PERMISSIBLE BANK FINANCE FOR WORKING CAPITAL)";
    const char* nayak =
        "FORM V - COMPUTATION OF MAXIMUM PREMISSIBLE BANK FINANCE FOR WORKING CAPITAL AS PER NAYAK COMMITTEE";
    const Case cases[] = {
        {"FORM2", "FORM II", "FORM II (OPERATING STATEMENT)", &D::DesignForm2, &R::FillForm2, ReportNotes::None},
        {"BLKFORM2", "FORM II", "FORM II (OPERATING STATEMENT)", &D::DesignForm2, nullptr, ReportNotes::None},
        {"FORM3", "FORM III", "FORM III (ANALYSIS OF BALANCE SHEET)", &D::DesignForm3, &R::FillForm3,
         ReportNotes::None},
        {"BLKFORM3", "FORM III", "FORM III (ANALYSIS OF BALANCE SHEET)", &D::DesignForm3, nullptr, ReportNotes::None},
        {"FORM4", "FORM IV", "FORM IV (COMPARATIVE STATEMENT OF CURRENT ASSETS AND CURRENT LIABILITIES)",
         &D::DesignForm4, &R::FillForm4, ReportNotes::None},
        {"BLKFORM4", "FORM IV", "FORM IV (COMPARATIVE STATEMENT OF CURRENT ASSETS AND CURRENT LIABILITIES)",
         &D::DesignForm4, nullptr, ReportNotes::None},
        {"FORM5", "FORM V I Method of Lending", qPrintable(f5), &D::DesignForm5, &R::FillForm5MethodI,
         ReportNotes::None},
        {"BLKFORM5", "FORM V I Method of Lending", qPrintable(f5), &D::DesignForm5, nullptr, ReportNotes::None},
        {"FORM5II", "FORM V II Method of Lending", qPrintable(f5), &D::DesignForm5, &R::FillForm5MethodII,
         ReportNotes::None},
        {"FORM5III", nayak, nayak, &D::DesignForm5III, &R::FillForm5Nayak, ReportNotes::Nayak},
        {"FORM6", "FORM VI", "FORM VI (FUNDS FLOW STATEMENT)", &D::DesignForm6, &R::FillForm6, ReportNotes::None},
        {"BLKFORM6", "FORM VI", "FORM VI (FUNDS FLOW STATEMENT)", &D::DesignForm6, nullptr, ReportNotes::None},
        {"CASHFLOW", "CASH FLOW", "CASH FLOW STATEMENT", &D::DesignCashFlow, &R::FillStatementFromTmpTable,
         ReportNotes::None},
        {"BLKCASHFLOW", "CASH FLOW", "CASH FLOW STATEMENT", &D::DesignCashFlow, nullptr, ReportNotes::None},
        {"RATIO", "FINANCIAL RATIO", "FINANCIAL RATIO", &D::DesignRatio, &R::FillStatementFromTmpTable,
         ReportNotes::None},
        {"BLKRATIO", "FINANCIAL RATIO", "FINANCIAL RATIO", &D::DesignRatio, nullptr, ReportNotes::None},
        {"FR-DSCR", "FINANCIAL RATIOS - DSCR", "FINANCIAL RATIOS - DSCR", &D::DesignDSCR, &R::FillStatementFromTmpTable,
         ReportNotes::Dscr},
        {"FR-DSCR-SA", "FINANCIAL RATIOS - DSCR (Sensitivity Analysis)",
         "FINANCIAL RATIOS - DSCR (Sensitivity Analysis)", &D::DesignDSCR, &R::FillStatementFromTmpTable,
         ReportNotes::Dscr},
        {"RATIO_WF", "FINANCIAL RATIO WITH CALCULATION", "FINANCIAL RATIO WITH CALCULATION", &D::DesignRatio,
         &R::FillRatiosWithFormula, ReportNotes::None},
        {"FR-DEA", "DEBT EQUITY ANALYSIS", "DEBT EQUITY ANALYSIS", &D::DesignDebtEquity, &R::FillDebtEquityAnalysis,
         ReportNotes::DebtEquity},
        {"BR_EVEN", "BREAK EVEN ANALYSIS", "BREAK EVEN ANALYSIS", &D::DesignBreakEven, &R::FillBreakEvenAnalysis,
         ReportNotes::None},
        {"BBTRMLON", "INTEREST CHART", "INTEREST CHART", &D::DesignInterestChart, &R::FillInterestChart,
         ReportNotes::None},
        {"CRPROJ", "Cost Of Project And Means of Finance", "COST OF PROJECT AND MEANS OF FINANCE", nullptr, nullptr,
         ReportNotes::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const ReportCodeEntry* e = FindReportCode(c.code);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->caption.toStdString(), c.caption);
        EXPECT_EQ(e->heading.toStdString(), c.heading);
        EXPECT_TRUE(e->layout == c.layout);
        EXPECT_TRUE(e->fill == c.fill);
        // A blank form is laid out like its form and left unfilled.
        EXPECT_EQ(IsBlankReportCode(c.code), QString(c.code).startsWith("BLK"));
        EXPECT_EQ(IsBlankReportCode(c.code), c.layout && !c.fill);
        EXPECT_EQ(e->notes, c.notes);
        EXPECT_EQ(e->showBeforeFill, QString(c.code).startsWith("FR-DSCR"));
        EXPECT_EQ(e->formulaLayout, QString(c.code) == "RATIO_WF");
        EXPECT_EQ(e->projectReport, QString(c.code) == "CRPROJ");
    }
    EXPECT_EQ(FindReportCode("Temp"), nullptr);
    EXPECT_EQ(FindReportCode("FORM1"), nullptr);
    EXPECT_TRUE(ReportNoteText(ReportNotes::Dscr).startsWith("Note:\n1. The ideal ratio may vary"));
    EXPECT_TRUE(ReportNoteText(ReportNotes::Dscr).endsWith("even the debt payments.\n"));
    EXPECT_TRUE(ReportNoteText(ReportNotes::Nayak).endsWith("should be 1:4"));
    EXPECT_EQ(ReportNoteText(ReportNotes::DebtEquity).count('\n'), 3);
}

TEST(ReportCodesTest, PrintTable) {
    struct Case {
        const char* code;
        bool batch;
        const char* orientation;
        const char* title;
        const char* firstLine;
        const char* estimate;
        bool unit, editor;
        int border;
        const char* merge;
    };
    const char* m = "0,1,2,3,4,5";
    const char* f5 = "FORM V (COMPUTATION OF MAXIMUM PERMISSIBLE BANK FINANCE FOR WORKING CAPITAL)";
    const char* f5ii = "FORM V II METHOD (COMPUTATION OF MAXIMUM PERMISSIBLE BANK FINANCE FOR WORKING CAPITAL)";
    const char* nayak = "COMPUTATION OF MAXIMUM PERMISSIBLE BANK FINANCE FOR WORKING CAPITAL AS PER NAYAK COMMITTEE";
    const Case cases[] = {
        {"FORM2", false, "2", "FORM II (OPERATING STATEMENT)", "ASSESSMENT OF WORKING CAPITAL REQUIREMENT",
         "estimate for the year ended/ending", true, true, 1, m},
        {"FORM2", true, "2", "", "ASSESSMENT OF WORKING CAPITAL REQUIREMENT", "estimate for the year ended/ending",
         true, false, 1, m},
        {"BLKFORM3", false, "2", "FORM III (ANALYSIS OF BALANCE SHEET)", "", "As per balance sheet", true, true, 1, m},
        {"FORM3", true, "2", "", "", "As per balance sheet", true, false, 1, m},
        {"FORM4", false, "2", "FORM IV (COMPARATIVE STATEMENT OF CURRENT ASSETS AND CURRENT LIABILITIES)", "",
         "As per balance sheet", true, true, 1, m},
        {"BLKFORM5", false, "2", f5, "", "As per balance sheet", true, true, 1, m},
        {"FORM5", true, "2", "", "", "As per balance sheet", true, false, 1, m},
        {"FORM5II", false, "2", f5ii, "", "As per balance sheet", true, true, 1, m},
        {"FORM5III", true, "2", nayak, "", "", false, true, 1, m},
        {"FORM6", false, "2", "FORM VI (FUNDS FLOW STATEMENT)", "", "", true, true, 1, m},
        {"BLKFORM6", true, "2", "", "", "", true, false, 1, m},
        {"CASHFLOW", true, "2", "CASH FLOW STATEMENT", "", "", true, true, 1, m},
        {"BLKRATIO", false, "2", "FINANCIAL RATIOS", "", "", true, true, 1, m},
        {"FR-DSCR", false, "2", "FINANCIAL RATIOS - DSCR", "", "", true, true, 1, m},
        {"FR-DSCR-SA", false, "2", "FINANCIAL RATIOS - DSCR(Sensitivity Analysis)", "", "", true, true, 1, m},
        {"RATIO_WF", false, "2", "FINANCIAL RATIOS", "", "", true, true, 1,
         "0,1,2,3,4,5,6,8,10,12,14,16,18,20,22,24,26,28"},
        {"FR-DEA", false, "2", "DEBT- EQUITY ANALYSIS", "", "", true, true, 1, m},
        {"BR_EVEN", true, "2", "BREAK EVEN ANALYSIS", "", "", true, true, 1, m},
        {"CRPROJ", false, "2", "COST OF PROJECT AND MEANS OF FINANCE", "", "", true, true, 0, "0,1,2,3,4,"},
        {"BBTRMLON", false, "1", "INTEREST CHART", "", "", true, true, 1, m},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.batch ? " batch" : ""));
        const auto s = ReportPrintFor(c.code, c.batch);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->orientation.toStdString(), c.orientation);
        EXPECT_EQ(s->title.toStdString(), c.title);
        EXPECT_EQ(s->firstLine.toStdString(), c.firstLine);
        EXPECT_EQ(s->estimateLine.toStdString(), c.estimate);
        EXPECT_EQ(s->unitLine, c.unit);
        EXPECT_EQ(s->showEditor, c.editor);
        EXPECT_EQ(s->border, c.border);
        EXPECT_EQ(s->merge.toStdString(), c.merge);
        // The blank forms print without the preparer's line.
        EXPECT_EQ(s->preparedByLine, !QString(c.code).startsWith("BLK"));
    }
    EXPECT_FALSE(ReportPrintFor("Temp", true).has_value());
    EXPECT_FALSE(ReportPrintFor("XYZ", false).has_value());
}

namespace {

class ReportLoaderTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        p = SampleProject::writeTrading(ctx->db);
        p.makeCurrent(ctx->state);
    }
    bool tmpTableReadable() {
        try {
            ctx->db.scalar(QString("SELECT COUNT(*) FROM %1").arg(Tables::DBCMATmpTable));
            return true;
        } catch (const DbError&) {
            return false;
        }
    }
    int tmpRows() { return ctx->db.scalar(QString("SELECT COUNT(*) FROM %1").arg(Tables::DBCMATmpTable)).toInt(); }

    SampleProject p;
};

}  // namespace

TEST_F(ReportLoaderTest, EveryLoadRewritesTheProfitAndLossAccount) {
    // Codes filled, blank, not yet filled and not laid out at all all rebuild DBCMATmpTable.
    for (const char* code : {"FORM2", "BLKFORM3", "CRPROJ", "BBTRMLON", "UNKNOWN"}) {
        SCOPED_TRACE(code);
        ctx->db.execText(QString("DROP TEMPORARY TABLE IF EXISTS %1").arg(Tables::DBCMATmpTable));
        ctx->state.FlagType = code;
        FlexGridModel g;
        ReportLoader(*ctx).Load(g);
        ASSERT_TRUE(tmpTableReadable());
        EXPECT_EQ(tmpRows(), 17);  // the trading account
    }
}

TEST_F(ReportLoaderTest, BlankUnknownAndPreparingCodes) {
    FlexGridModel g;
    int printed = 0;
    ReportLoader loader(*ctx);
    loader.print = [&](const FlexGridModel&, const ReportPrintSettings&) { ++printed; };

    // A blank form: the captions of Form III with every amount cell empty.
    ctx->state.FlagType = "BLKFORM3";
    ReportLoadResult r = loader.Load(g);
    EXPECT_TRUE(r.laidOut);
    EXPECT_FALSE(r.filled);
    const int rows = ReportGridRows(Form3Table());
    EXPECT_EQ(g.Rows(), rows);
    EXPECT_EQ(g.TextMatrix(ReportRow(Form3Table(), form3::CurrentAssets), 5), "Total Current Assets(add 27 To 34)");
    for (int row = 2; row < rows; ++row)
        for (int col = 7; col <= 16; ++col) EXPECT_TRUE(g.TextMatrix(row, col).isEmpty()) << row << "," << col;

    // An unknown code lays out and fills nothing.
    g = FlexGridModel();
    ctx->state.FlagType = "FORM9";
    r = loader.Load(g);
    EXPECT_EQ(r.entry, nullptr);
    EXPECT_FALSE(r.laidOut);
    EXPECT_EQ(g.Cols(), FlexGridModel().Cols());

    // The preparing load of the combined print sets the code, lays out and prints nothing.
    ctx->state.FlagType = "FORM2";
    r = loader.Load(g, "Temp");
    EXPECT_EQ(ctx->state.FlagType, "Temp");
    EXPECT_FALSE(r.laidOut);
    EXPECT_EQ(printed, 0);

    // In batch the code is taken from tFlagVal and the form printed once, without its title.
    ReportPrintSettings seen;
    loader.print = [&](const FlexGridModel& grid, const ReportPrintSettings& s) {
        ++printed;
        seen = s;
        EXPECT_EQ(grid.Rows(), ReportGridRows(Form2Table(false)));
    };
    r = loader.Load(g, "FORM2");
    EXPECT_EQ(ctx->state.FlagType, "FORM2");
    EXPECT_TRUE(r.filled && r.printed);
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(seen.title.isEmpty());
    EXPECT_FALSE(seen.showEditor);
    // On screen nothing is printed by the load.
    r = loader.Load(g);
    EXPECT_EQ(printed, 1);
    EXPECT_FALSE(r.printed);
}

TEST_F(ReportLoaderTest, ProjectWithoutYearsLaysOutNothing) {
    ctx->state.UnitType = 0;
    ctx->state.ProjectionYears = 0;
    ctx->state.FlagType = "FORM2";
    FlexGridModel g;
    g.setRows(5);
    g.setTextMatrix(3, 0, "old");
    const ReportLoadResult r = ReportLoader(*ctx).Load(g);
    EXPECT_TRUE(r.noYearInUse);
    EXPECT_FALSE(r.laidOut);
    EXPECT_FALSE(r.filled);
    EXPECT_TRUE(g.TextMatrix(3, 0).isEmpty());
}

// Form III rows the samples do not reach: export receivables, a missing debtors row, the company
// test of the fixed assets, imported stores, a zero current liability and a negative net worth.
TEST_F(ReportLoaderTest, FormThreeEdgeRows) {
    using SampleBalanceSheet::PutRow;
    using SampleBalanceSheet::Years;
    SampleBalanceSheet::Project proj;
    proj.code = "EDGE01";
    proj.status = "12";  // not a company on this form
    proj.unitType = 2;
    proj.projectionYears = 1;
    SampleBalanceSheet::MakeCurrent(*ctx, proj);
    ctx->state.AmountFormat = "0";
    PutRow(*ctx, "SNDDEB", 1001, 1, "TOTAL", Years({100.4, 100.4, 100.4, 50}));
    PutRow(*ctx, "SNDDEB", 1003, 2, "EXPORT RECEIVABLES", Years({30.4, 0, 0.6, 0}));
    // Other stores closing at 20 (opening at 20: no profit), a quarter of them imported.
    PutRow(*ctx, "STRSPR", 1009, 9, "OPENING STOCK", Years({20, 20, 20, 20}));
    PutRow(*ctx, "STRSPR", 1011, 11, "CLOSING STOCK", Years({20, 20, 20, 20}));
    PutRow(*ctx, "STKHND", 1009, 14, "% OF STORES AND SPARES (OTHERS IMPORTED)", Years({25, 25, 25, 25}));
    PutRow(*ctx, "ITGAST", 0, 1, "GOODWILL", Years({0, 0, 10, 0}));
    PutRow(*ctx, "SNDCRD", 1001, 1, "TOTAL", Years({40, 0, 10, 0}));
    PutRow(*ctx, "STB-APPBNK", 1001, 1, "(OF WHICH BP AND BD)", Years({3, 3, 3, 3}));
    PutRow(*ctx, "CC-INTBAL", 1, 1, "BALANCE OF CASH CREDIT LIMIT", Years({10.4, 0, 0, 0}));
    PutRow(*ctx, "STB-OTRBNK", 1002, 2, "OTHER BANK", Years({10.4, 0, 0, 0}));
    // The year's loss is the depreciation of 65: the capital opens at 65 and closes at 0 in every year.
    PutRow(*ctx, "SHRCAP", 1001, 1, "OPENING BALANCE", Years({65}));
    // A term liability that makes the sides balance with no cash in hand: the net block of 400 (cost
    // 500 less 100), the debtors, the stores and the goodwill less the current liabilities.
    PutRow(*ctx, "TRMLIA", 1007, 7, "OTHER TERM LIABILITIES", Years({459.6, 120.4, 120.4, 70}));
    SampleBalanceSheet::PutDepChart(*ctx, 1, "Act1", 500, 100);
    ctx->db.exec(
        QString("UPDATE %1 SET nTotal=700,nDepreciation=60,nAddDep=5 WHERE cCodeNo=?").arg(Tables::DBCMADepChart),
        {proj.code});
    ctx->state.FlagType = "FORM3";
    FlexGridModel g;
    ReportLoader(*ctx).Load(g);
    using namespace form3;
    const auto line = RowsOf(Form3Table());
    auto row = [&](int key) {
        QStringList t;
        for (int c = 7; c <= 10; ++c) t << g.TextMatrix(line(key), c);
        return t.join('|').toStdString();
    };
    EXPECT_EQ(row(ExportReceivables), "30|0|1|0");        // export receivables as shown
    EXPECT_EQ(row(DomesticReceivables), "70|100|99|50");  // 100.4 less the 30 shown, less 1 shown
    EXPECT_EQ(row(ApplicantBank), "10|0|0|0");            // the BP and BD memorandum stays out
    EXPECT_EQ(row(BillsPurchased), "3|3|3|3");
    EXPECT_EQ(row(BankBorrowings), "20|0|0|0");  // 10 + 10 shown, not 21
    EXPECT_EQ(row(SparesImported), "5|5|5|5");
    EXPECT_EQ(row(SparesIndigenous), "15|15|15|15");
    EXPECT_EQ(row(RawMaterialImported), "0|0|0|0");  // always a sum
    // Worked out from the four stock rows, which the computation of the stock in hand always writes.
    EXPECT_EQ(row(RawMaterialIndigenous), "0|0|0|0");
    // Status "12": the chart's block and the year's depreciation with the additional depreciation.
    EXPECT_EQ(g.TextMatrix(line(GrossBlock), 7), "700");
    EXPECT_EQ(g.TextMatrix(line(DepreciationToDate), 7), "65");
    EXPECT_TRUE(g.TextMatrix(line(GrossBlock), 8).isEmpty());  // no chart row for that year
    // The current ratio is left empty where the current liabilities are 0 (the second actual and the
    // projected year): 120 / 60 and 120 / 10. Tangible net worth below 0 gives no ratio either.
    EXPECT_EQ(row(CurrentLiabilities), "60|0|10|0");
    EXPECT_EQ(row(CurrentAssets), "120|120|120|70");
    EXPECT_EQ(row(CurrentRatio), "2||12|");
    EXPECT_EQ(g.TextMatrix(line(TangibleNetWorth), 9), "-10");
    EXPECT_EQ(row(OutsideToTangibleNetWorth), "|||");
    const YearValues cash = SampleBalanceSheet::RowValues(*ctx, "CSHBNK", 1001);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cash[i], 0) << "the sides balance without cash, year " << i;
}

// The Cash Flow item balances the cash and commits just before it opens the viewer: the load that follows
// takes that over once instead of balancing again; any other load balances as before.
TEST_F(ReportLoaderTest, ALoadRightAfterTheCashWasBalancedDoesNotBalanceItAgain) {
    using SampleBalanceSheet::PutRow;
    using SampleBalanceSheet::Years;
    SampleBalanceSheet::Project proj;
    proj.code = "CSHJB1";
    proj.unitType = 2;
    proj.projectionYears = 1;
    SampleBalanceSheet::MakeCurrent(*ctx, proj);
    // Share capital with nothing on the assets side: balancing writes it as cash in hand.
    PutRow(*ctx, "SHRCAP", 1001, 1, "OPENING BALANCE", Years({100, 100, 100, 100}));
    auto cashRows = [&] {
        return ctx->db
            .scalar(
                "SELECT COUNT(*) FROM DBCMAProjectionDtl WHERE cCodeNo = 'CSHJB1' AND cType = 'CSHBNK' AND "
                "nIGDID = 1001")
            .toInt();
    };
    ctx->state.FlagType = "CASHFLOW";
    FlexGridModel g;
    ctx->state.CashJustBalanced = true;
    ReportLoader(*ctx).Load(g);
    EXPECT_EQ(cashRows(), 0) << "the load balanced the cash again";
    EXPECT_FALSE(ctx->state.CashJustBalanced) << "the next load would not balance either";
    ReportLoader(*ctx).Load(g);
    EXPECT_EQ(cashRows(), 1);
    EXPECT_EQ(SampleBalanceSheet::RowValues(*ctx, "CSHBNK", 1001)[0], 100);
}

// The reports compute into work tables, some of them the balance sheet's own (the balancing cash's liabilities
// side, Form IV's statement table). Kept for the connection as the balance sheet keeps them, they leave its road
// as warm as before: the same statements, none of them prepared anew.
TEST_F(ReportLoaderTest, ReportsLeaveTheBalanceSheetRoadWarm) {
    ctx->state.AmountFormat = "0.00";
    auto road = [&] { return ServerCounters::By(ctx->db, [&] { BalanceSheetWithCash(*ctx); }); };
    road();
    road();
    const ServerCounters::Sent warm = road();
    ASSERT_EQ(warm.prepares, 0);
    for (const char* code : {"FORM4", "CASHFLOW", "RATIO", "FR-DSCR", "FORM2", "FORM3", "FORM5", "FORM5II", "FORM5III",
                             "FORM6", "FR-DSCR-SA", "RATIO_WF", "FR-DEA", "BR_EVEN", "BBTRMLON", "CRPROJ"}) {
        SCOPED_TRACE(code);
        ctx->state.FlagType = code;
        FlexGridModel g;
        ReportLoader(*ctx).Load(g);
        const ServerCounters::Sent after = road();
        EXPECT_EQ(after.statements, warm.statements);
        EXPECT_EQ(after.prepares, 0);
    }
}
