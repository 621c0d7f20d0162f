// Forms IV and V on small projects: the current-asset and current-liability totals, the holding and
// balance months of the operating cycle, Form V by both methods, the Nayak ratio texts, and Form IV's
// work table.
#include <gtest/gtest.h>

#include "core/Database.h"
#include "core/Tables.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "reports/FormTables.h"
#include "reports/ReportLoader.h"
#include "reports/clsReportData.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

namespace {

using SampleBalanceSheet::PutDirectExp;
using SampleBalanceSheet::PutRow;
using SampleBalanceSheet::Years;

class FormsFourAndFiveTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        SampleBalanceSheet::Project p;
        p.code = "F5TEST";
        p.nature = "Trader";
        p.status = "01";
        p.unitType = 2;
        p.projectionYears = 1;
        SampleBalanceSheet::MakeCurrent(*ctx, p);
        ctx->state.BaseYear = 2023;
    }
    // Row texts of the four years in use (columns 7 to 10).
    static std::string row(const FlexGridModel& g, int r) {
        QStringList t;
        for (int c = 7; c <= 10; ++c) t << g.TextMatrix(r, c);
        return t.join('|').toStdString();
    }
    FlexGridModel load(const QString& code) {
        ctx->state.FlagType = code;
        FlexGridModel g;
        ReportLoader(*ctx).Load(g);
        return g;
    }
    int exportRows() {
        return ctx->db
            .scalar(QString("SELECT COUNT(*) FROM %1 WHERE cCodeNo=? AND cType='SNDDEB' AND nIGDID=1003 AND RecID=4 "
                            "AND cParticular='EXPORT RECEIVABLES' AND nActual1=0 AND nProjected7=0")
                        .arg(Tables::DBCMAProjectionDtl),
                    {ctx->state.CurrentClientCode})
            .toInt();
    }
    // Current assets 1500 (stock 1000, debtors 500 of which exports 300; exports 298.4 in the estimated
    // year), other current liabilities 700 and 50 of other banks, long-term sources 850 less 100 of
    // non-current assets (a negative capital in the projected year, the cash credit of 1000 in its place).
    // The figures are what the user types: the stock as the closing stock (the opening stock its equal,
    // so no profit), the capital's opening and movements (closing 600, 0, 600, -400), the loans' balances
    // as the loan register stores them. The balance sheet balances with no cash in hand.
    void formFiveFigures() {
        PutRow(*ctx, "STK-OPNSTK", 1, 1, "GOODS", Years({1000, 0, 1000, 1000}));
        PutRow(*ctx, "STK-CLSSTK", 1, 1, "GOODS", Years({1000, 0, 1000, 1000}));
        PutRow(*ctx, "SNDDEB", 1001, 3, "TOTAL", Years({500, 0, 500, 500}));
        PutRow(*ctx, "SNDDEB", 1003, 4, "EXPORT RECEIVABLES", Years({300, 0, 298.4, 300}));
        PutRow(*ctx, "SNDCRD", 1001, 4, "TOTAL", Years({400, 0, 400, 400}));
        PutRow(*ctx, "INST-INTBAL", 1, 1, "BALANCE OF INSTALLMENTS (< 1 YEARS)", Years({200, 0, 200, 200}));
        PutRow(*ctx, "STB-OTHERS", 0, 1, "BILLS", Years({100, 0, 100, 100}));
        PutRow(*ctx, "STB-OTRBNK", 1002, 2, "OTHER BANK", Years({50, 0, 50, 50}));
        PutRow(*ctx, "STB-OTRBNK", 1001, 1, "(OF WHICH BP AND BD)", Years({25, 0, 25, 25}));
        PutRow(*ctx, "CC-INTBAL", 1, 1, "BALANCE OF CASH CREDIT LIMIT", Years({0, 0, 0, 1000}));
        PutRow(*ctx, "SHRCAP", 1001, 1, "OPENING BALANCE", Years({600}));
        PutRow(*ctx, "SHRCAP", 1002, 2, "ADDITIONS", Years({0, 0, 600}));
        PutRow(*ctx, "SHRCAP", 1005, 5, "DELETIONS", Years({0, 600, 0, 1000}));
        PutRow(*ctx, "TL-INTBAL", 1, 1, "BALANCE OF TERM LOAN", Years({250, 0, 250, 250}));
        PutRow(*ctx, "NCUAST", 0, 1, "DEPOSITS", Years({100, 0, 100, 100}));
    }
    // The balancing cash in hand of the four years in use.
    std::string cash() {
        const YearValues v = SampleBalanceSheet::RowValues(*ctx, "CSHBNK", 1001);
        return QString("%1|%2|%3|%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]).toStdString();
    }
};

}  // namespace

TEST_F(FormsFourAndFiveTest, TotalsOfCurrentAssetsAndLiabilities) {
    PutRow(*ctx, "SNDDEB", 1001, 3, "TOTAL", Years({500}));
    PutRow(*ctx, "STKHND", 1003, 7, "FINISHED GOODS", Years({1000}));
    PutRow(*ctx, "STB-OTRBNK", 1002, 2, "OTHER BANK", Years({50}));
    PutRow(*ctx, "STB-OTRBNK", 1001, 1, "(OF WHICH BP AND BD)", Years({25}));
    PutRow(*ctx, "SNDCRD", 1001, 4, "TOTAL", Years({400}));
    ASSERT_EQ(exportRows(), 0);
    clsReportData data(*ctx);
    data.CalcTotalCurrentAssets();
    EXPECT_EQ(exportRows(), 1);
    EXPECT_EQ(data.FirstTotal[0], 1500);  // the domestic debtors join the stored zero export row
    data.CalcTotalCurrentAssets();
    EXPECT_EQ(exportRows(), 1) << "a second build stores no second row";
    EXPECT_EQ(data.FirstTotal[0], 1500);

    data.CalcOtherCurrentLiabilities("FORM5");
    EXPECT_EQ(data.FirstTotal[0], 400);
    data.CalcOtherCurrentLiabilities("");
    EXPECT_EQ(data.FirstTotal[0], 450) << "other banks, never their bills memorandum";
}

TEST_F(FormsFourAndFiveTest, HoldingAndBalanceMonths) {
    // Record 2 opening stock, 4 closing stock, 5 consumption; record 6 a balance.
    QStringList fields{"RecID"};
    for (const char* c : YearColumns) fields << c;
    auto rec = [](double id, std::initializer_list<double> v) {
        QVariantList r{id};
        for (double x : v) r << x;
        while (r.size() < 11) r << 0.0;
        return r;
    };
    MemoryRecordset rs(fields, {rec(2, {0, 60, 60, 0, 5}), rec(4, {120, 120, 120, 0, -5}),
                                rec(5, {480, 480, 0, 480, 10}), rec(6, {120, 240, 0, 60})});
    const YearValues ones = YearValues{}.map([](double) { return 1.0; });
    YearValues acc = ones;
    clsReportData::AddAverageHoldingMonths(rs, {2, 4, 5}, acc);
    // 120 whole over 480: 3; (60 + 120) / 2 over 480: 2.25; no consumption; no stock; 0 stock: 0 / 10.
    EXPECT_DOUBLE_EQ(acc[0], 1 + 3);
    EXPECT_DOUBLE_EQ(acc[1], 1 + 2.25);
    EXPECT_DOUBLE_EQ(acc[2], 1);
    EXPECT_DOUBLE_EQ(acc[3], 1);
    EXPECT_DOUBLE_EQ(acc[4], 1);

    // This year's balance with last year's: 120 alone, (240 + 120) / 2, 240 of last year alone, and a
    // zero divisor; debtors add, creditors subtract.
    YearValues divisor;
    divisor[0] = divisor[1] = divisor[2] = 480;
    YearValues debtors, creditors = ones;
    clsReportData::AddAverageBalanceMonths(rs, {6, 6, 0}, debtors, divisor, "Debtors");
    clsReportData::AddAverageBalanceMonths(rs, {6, 6, 0}, creditors, divisor, "Creditor");
    const double months[4] = {3, 4.5, 6, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(debtors[i], months[i]) << i;
        EXPECT_DOUBLE_EQ(creditors[i], 1 - months[i]) << i;
    }
}

TEST_F(FormsFourAndFiveTest, FormFiveByBothMethods) {
    formFiveFigures();
    struct Case {
        const char* code;
        const char* format;
        int row;
        const char* texts;  // columns 7 to 10
    };
    const Case cases[] = {
        {"FORM5", "0.00", 2, "1500.00|0.00|1500.00|1500.00"},
        {"FORM5", "0.00", 3, "700.00|0.00|700.00|700.00"},
        {"FORM5", "0.00", 4, "800.00|0.00|800.00|800.00"},
        {"FORM5", "0.00", 5, "125.00|0.00|125.40|125.00"},
        {"FORM5", "0.00", 6, "750.00|0.00|750.00|-250.00"},
        {"FORM5", "0.00", 7, "675.00|0.00|674.60|675.00"},
        {"FORM5", "0.00", 8, "50.00|0.00|50.00|1050.00"},
        {"FORM5", "0.00", 9, "50.00|0.00|50.00|675.00"},
        {"FORM5", "0.00", 10, "-625.00|0.00|-624.60|375.00"},
        {"FORM5II", "0.00", 5, "300.00|0.00|300.40|300.00"},
        {"FORM5II", "0.00", 7, "500.00|0.00|499.60|500.00"},
        {"FORM5II", "0.00", 9, "50.00|0.00|50.00|500.00"},
        {"FORM5II", "0.00", 10, "-450.00|0.00|-449.60|550.00"},
        // Under "0" both margins are a quarter of lines as shown: the export receivables of 298.4 show 298,
        // so a quarter of 800 - 298 is 125.5, shown 126, and of 1500 - 298 is 300.5, shown 301; the finance
        // is the gap less the margin as shown (800 - 301).
        {"FORM5", "0", 5, "125|0|126|125"},
        {"FORM5II", "0", 5, "300|0|301|300"},
        {"FORM5II", "0", 7, "500|0|499|500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.format + " row " + std::to_string(c.row));
        ctx->state.AmountFormat = c.format;
        const FlexGridModel g = load(c.code);
        ASSERT_EQ(g.Rows(), ReportGridRows(Form5Table(false)));
        EXPECT_EQ(row(g, c.row), c.texts);
        EXPECT_EQ(cash(), "0|0|0|0") << "the sides balance without cash";
    }
    EXPECT_EQ(exportRows(), 0) << "the project's own export receivables row is kept, no zero row added";
}

TEST_F(FormsFourAndFiveTest, NayakRatioTexts) {
    ctx->state.AmountFormat = "0";
    // Sales 2000 (1:4 kept), 70 (finance 14 and margin 3.5 shown as 4), 30 (6 and 1.5 shown as 2), none.
    PutDirectExp(*ctx, "SLSAMT", 1001, 1, "TOTAL SALES", Years({2100, 70, 30, 0}));
    PutDirectExp(*ctx, "SLSAMT", 1005, 2, "EXCISE DUTY", Years({100, 0, 0, 0}));
    const FlexGridModel g = load("FORM5III");
    ASSERT_EQ(g.Rows(), ReportGridRows(Form5NayakTable()));
    const auto line = [](const char* name) { return ReportRowOfName(Form5NayakTable(), name); };
    EXPECT_EQ(row(g, line("ProjectedTurnover")), "2000|70|30|0");
    EXPECT_EQ(row(g, line("BankFinance")), "400|14|6|0");
    EXPECT_EQ(row(g, line("MarginMoney")), "100|4|2|0");
    EXPECT_EQ(row(g, line("MarginRatio")), "[ 1:4 ]|[ 1:3.50 ]|[ 1:3 ]|[ 0:0 ]");
    // The liquid surplus is the cash in hand the load balances first (the sales retained as capital), and
    // its share of the turnover.
    const YearValues cash = SampleBalanceSheet::RowValues(*ctx, "CSHBNK", 1001);
    EXPECT_GT(cash[0], 0);
    const double turnover[] = {2000, 70, 30, 0};
    QStringList surplus, share;
    for (int i = 0; i < 4; ++i) {
        surplus << FormatAmount(cash[i], "0");
        share << FormatAmount(cash[i] == 0 || turnover[i] == 0 ? 0.0 : cash[i] / turnover[i] * 100, "0");
    }
    EXPECT_EQ(row(g, line("LiquidSurplus")), surplus.join('|').toStdString());
    EXPECT_EQ(row(g, line("SurplusShare")), share.join('|').toStdString());
    EXPECT_TRUE(g.CellFontBold(line("MarginRatio"), 8));
    EXPECT_EQ(g.CellAlignment(line("MarginRatio"), 8), 1);
    EXPECT_EQ(exportRows(), 1);
}

TEST_F(FormsFourAndFiveTest, FormFourMonthsAndWorkTable) {
    PutRow(*ctx, "STK-CLSSTK", 1, 1, "TRADED GOODS", Years({100, 100, 100, 100}));
    PutRow(*ctx, "SNDDEB", 1001, 3, "TOTAL", Years({90, 90, 90, 90}));
    PutDirectExp(*ctx, "SLSAMT", 1001, 1, "TOTAL SALES", Years({1300, 0, 1080, 1200}));
    PutDirectExp(*ctx, "SLSAMT", 1003, 2, "EXPORT SALES", Years({0, 0, 0, 120}));
    PutDirectExp(*ctx, "PURAMT", 0, 1, "PURCHASES", Years({1300, 1300, 0, 1200}));
    ctx->state.AmountFormat = "0";
    const FlexGridModel g = load("FORM4");
    ASSERT_EQ(g.Rows(), ReportGridRows(Form4Table(false)));
    const auto line = [](const char* name) { return ReportRowOfName(Form4Table(false), name); };
    EXPECT_EQ(row(g, line("StockInTrade")), "100|100|100|100");
    // Cost of sales 1300 less the closing stock of 100: 100 x 12 / 1200 = 1; none in the estimated year.
    EXPECT_EQ(row(g, line("StockInTradeMonths")), "1|1||1");
    // 90 over domestic sales 1300, 1080, 1080
    EXPECT_EQ(row(g, line("DomesticReceivablesMonths")), "1||1|1");
    // The zero export receivables row every report finds stored; exports only in the projected year.
    EXPECT_EQ(row(g, line("ExportReceivables")), "0|0|0|0");
    EXPECT_EQ(row(g, line("ExportReceivablesMonths")), "|||0");
}

TEST_F(FormsFourAndFiveTest, FormFiveCapitalAndNetBlockByConstitution) {
    // Capital 600 in the yearly figures, 100 + 150 in the partners' accounts; a chart block of 700 with
    // 60 + 5 depreciated in the year, closing at a cost of 500 with 100 accumulated.
    // (The year's loss is the depreciation of 65: a capital opening at 665 closes at 600 wherever the loss
    // is posted; a partnership's partners hold no profit share, so their accounts take none of it.)
    PutRow(*ctx, "SHRCAP", 1001, 1, "OPENING BALANCE", Years({665}));
    // (The partners' openings: every computation of the account rolls them into the closings.)
    SampleBalanceSheet::PutPartnerRow(*ctx, 1, 1001, 1, "OPENING BALANCE", Years({100}));
    SampleBalanceSheet::PutPartnerRow(*ctx, 2, 1001, 1, "OPENING BALANCE", Years({150}));
    SampleBalanceSheet::PutDepChart(*ctx, 1, "Act1", 500, 100);
    ctx->db.exec(
        QString("UPDATE %1 SET nTotal=700,nDepreciation=60,nAddDep=5 WHERE cCodeNo=?").arg(Tables::DBCMADepChart),
        {ctx->state.CurrentClientCode});
    ctx->state.AmountFormat = "0.00";
    const struct {
        const char* status;
        const char* nwc;  // the actual/projected net working capital of the first actual year
    } cases[] = {{"01", "-35.00"}, {"03", "-385.00"}, {"10", "200.00"},
                 {"11", "200.00"}, {"12", "-35.00"},  {"", "-35.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        ctx->state.CurrentClientStatus = c.status;
        const FlexGridModel g = load("FORM5");
        EXPECT_EQ(g.TextMatrix(ReportRowOfName(Form5Table(false), "NetWorkingCapital"), 7).toStdString(), c.nwc);
    }
}
