// The ratio table with calculation texts, the DSCR statement and the ratio table with values only,
// on small projects whose figures are worked out by hand below.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <vector>

#include "core/Database.h"
#include "core/Tables.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "engine/ratios/RatioSql.h"
#include "support/SampleBalanceSheet.h"
#include "support/SmallProjectRows.h"
#include "support/TestServer.h"

using namespace SmallProjectRows;
namespace sb = SampleBalanceSheet;

namespace {

// The small trader of the test support (figures worked out there).
void SeedTrader(AppContext& ctx, int unitType = 2, const QString& code = "TRD001") {
    SeedSmallTrader(ctx, code, unitType);
}

struct RatioLine {
    double recId;
    QString caption;
    QString formula;
    QStringList texts;  // ten
    std::vector<double> values;
};

std::vector<RatioLine> ReadRatioTable(AppContext& ctx, const QString& table = Tables::DBCMATmpTable) {
    std::vector<RatioLine> out;
    QSqlQuery q = ctx.db.query("SELECT * FROM " + table + " ORDER BY RecID");
    while (q.next()) {
        RatioLine l{q.value(0).toDouble(), q.value(1).toString(), q.value(2).toString(), {}, {}};
        for (int i = 0; i < 10; ++i) {
            l.texts << q.value(3 + 2 * i).toString();
            l.values.push_back(q.value(4 + 2 * i).toDouble());
        }
        out.push_back(l);
    }
    return out;
}

const RatioLine* Find(const std::vector<RatioLine>& t, double recId) {
    for (const RatioLine& l : t)
        if (l.recId == recId) return &l;
    return nullptr;
}

int Count(const std::vector<RatioLine>& t, double recId) {
    int n = 0;
    for (const RatioLine& l : t) n += l.recId == recId;
    return n;
}

// Texts and values of the first four years.
struct Expected {
    double recId;
    const char* formula;
    std::vector<const char*> texts;
    std::vector<double> values;
};

void ExpectRow(const std::vector<RatioLine>& t, const Expected& e) {
    const RatioLine* l = Find(t, e.recId);
    ASSERT_NE(l, nullptr) << "row " << e.recId;
    EXPECT_EQ(l->formula.toStdString(), e.formula) << "row " << e.recId;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l->texts[i].toStdString(), e.texts.empty() ? "" : e.texts[i]) << "row " << e.recId << " year " << i;
        EXPECT_DOUBLE_EQ(l->values[i], e.values[i]) << "row " << e.recId << " year " << i;
    }
}

}  // namespace

class RatioTableTest : public DbTest {
protected:
    std::vector<RatioLine> Build() {
        clsDBCalculation(*ctx).clsFinanceRatio_withF(Tables::DBCMATmpTable);
        return ReadRatioTable(*ctx);
    }
};

TEST_F(RatioTableTest, TraderEveryRowWorkedByHand) {
    SeedTrader(*ctx);
    const std::vector<RatioLine> t = Build();

    const std::vector<Expected> rows = {
        // Growth over the year before: sales, net profit 330 430 530 730, net worth 1330 1760 2290 3020.
        {2, "", {}, {0, 20, 25, 20}},
        {3, "", {}, {0, 30.3, 23.26, 37.74}},
        {4, "", {}, {0, 32.33, 30.11, 31.88}},
        {5, "", {}, {0, 0, 0, 0}},
        {6, "", {}, {100, 100, 100, 100}},
        {8, "Current Assets/Current Liabilities", {"400/100", "500/120", "620/150", "740/180"}, {4, 4.17, 4.13, 4.11}},
        // Quick assets: current assets less the stock in hand.
        {9, "Quick Assets/Current liabilities", {"250/100", "300/120", "370/150", "440/180"}, {2.5, 2.5, 2.47, 2.44}},
        // Sales over the mean of opening and closing stock.
        {14,
         "Cost of Goods sold/Average Finished Goods",
         {"1000/125", "1200/175", "1500/225", "1800/275"},
         {8, 6.86, 6.67, 6.55}},
        // Average debtors with two actual years: 200, (200+240)/2, (240+300)/2, (300+360)/2.
        {15,
         "Net Credit Sales/Average Debtors",
         {"1000/200", "1200/220", "1500/270", "1800/330"},
         {5, 5.45, 5.56, 5.45}},
        {16, "360/Debtor Turnover Ratio", {"360/5", "360/5.45", "360/5.56", "360/5.45"}, {72, 66.06, 64.75, 66.06}},
        {17, "Credit Purchase/Average Creditors", {"600/100", "700/110", "900/135", "1000/165"}, {6, 6.36, 6.67, 6.06}},
        {18, "360/Credit Turnover Ratio", {"360/6", "360/6.36", "360/6.67", "360/6.06"}, {60, 56.6, 53.97, 59.41}},
        // No fixed assets: the divisor 0 shows, the value is 0.
        {19, "Net Sales/Net Fixed Assets", {"1000/0", "1200/0", "1500/0", "1800/0"}, {0, 0, 0, 0}},
        {20, "Net Sales/Total Assets", {"1000/400", "1200/500", "1500/620", "1800/740"}, {2.5, 2.4, 2.42, 2.43}},
        {22, "Debt/Equity", {"0/1330", "0/1760", "0/2290", "0/3020"}, {0, 0, 0, 0}},
        {23,
         "(Total Outside Liability/Total Net Worth)",
         {"(100-0)/1330", "(120-0)/1760", "(150-0)/2290", "(180-0)/3020"},
         {0.08, 0.07, 0.07, 0.06}},
        {24, "(Term Loan/Cash Profit)", {"0/330", "0/430", "0/530", "0/730"}, {0, 0, 0, 0}},
        // Cash-credit interest over a cash-credit balance of 0.
        {26, "(WC Interest / WC Borrowing)", {"20/0", "20/0", "20/0", "20/0"}, {0, 0, 0, 0}},
        // (profit before tax + interest) / interest.
        {28,
         "Earning before interest and Income tax/Interest expenses",
         {"350/20", "450/20", "550/20", "750/20"},
         {17.5, 22.5, 27.5, 37.5}},
        // Gross profit: sales + closing stock - opening stock - purchases.
        {31,
         "(Gross Profit/Net Sales)*100",
         {"(450/1000)*100", "(550/1200)*100", "(650/1500)*100", "(850/1800)*100"},
         {45, 45.83, 43.33, 47.22}},
        {32,
         "(Operating Profit/Net Sales)*100",
         {"(330/1000)*100", "(430/1200)*100", "(530/1500)*100", "(730/1800)*100"},
         {33, 35.83, 35.33, 40.56}},
        {33,
         "(Net Profit/Net Sales)*100",
         {"(330/1000)*100", "(430/1200)*100", "(530/1500)*100", "(730/1800)*100"},
         {33, 35.83, 35.33, 40.56}},
        // Capital employed: capital + (current assets - current liabilities).
        {34,
         "(Adjusted Net Profit/Capital Employed)*100",
         {"(330/1630)*100", "(430/2140)*100", "(530/2760)*100", "(730/3580)*100"},
         {20.25, 20.09, 19.2, 20.39}},
        {35,
         "Net Profit(after Interest and Tax)/Shareholder fund *100",
         {"(330/1330)*100", "(430/1760)*100", "(530/2290)*100", "(730/3020)*100"},
         {24.81, 24.43, 23.14, 24.17}},
        {36,
         "Net Income-Dividends/Net Income",
         {"(330/330 )*100", "(430/430 )*100", "(530/530 )*100", "(730/730 )*100"},
         {100, 100, 100, 100}},
        {37, "Dividend per Share/Earnings Per Share", {}, {0, 0, 0, 0}},
        {39,
         "(Bank Borrowing / Total Current Assets)*100",
         {"(0/400) * 100", "(0/500) * 100", "(0/620) * 100", "(0/740) * 100"},
         {0, 0, 0, 0}},
        {40,
         "(Trade Creditors / Total Current Assets)*100",
         {"(100/400) * 100", "(120/500) * 100", "(150/620) * 100", "(180/740) * 100"},
         {25, 24, 24.19, 24.32}},
        {41,
         "Current Assets-Current Liabilities",
         {"(400-100)*100/400", "(500-120)*100/500", "(620-150)*100/620", "(740-180)*100/740"},
         {75, 76, 75.81, 75.68}},
        {42,
         "(Other Current Liabilities / Total Current Assets)*100",
         {"(0 /400)*100", "(0 /500)*100", "(0 /620)*100", "(0 /740)*100"},
         {0, 0, 0, 0}},
        {43,
         "(Total Current Assets / Total Current Assets)*100",
         {"(400/400)*100", "(500/500)*100", "(620/620)*100", "(740/740)*100"},
         {100, 100, 100, 100}},
    };
    for (const Expected& e : rows) ExpectRow(t, e);

    // A trader has no raw-material and work-in-process rows, and without a term loan no row 25.
    std::vector<double> ids;
    for (const RatioLine& l : t) ids.push_back(l.recId);
    EXPECT_EQ(ids, (std::vector<double>{2,  3,  4,  5,  6,  8,  9,  14, 15, 16, 17, 18, 19, 20, 22, 23,
                                        24, 26, 28, 31, 32, 33, 34, 35, 36, 37, 39, 40, 41, 42, 43}));
    EXPECT_EQ(Find(t, 2)->caption.toStdString(), "GROWTH IN NET SALE");
    EXPECT_EQ(Find(t, 42)->caption.toStdString(), "OTHER CURRENT LIABLITY");

    // The work tables stay for the connection; a second computation gives the same table, without twins.
    const std::vector<RatioLine> again = Build();
    ASSERT_EQ(again.size(), t.size());
    for (std::size_t k = 0; k < t.size(); ++k) {
        EXPECT_EQ(again[k].recId, t[k].recId);
        EXPECT_EQ(again[k].texts, t[k].texts) << "row " << t[k].recId;
        EXPECT_EQ(again[k].values, t[k].values) << "row " << t[k].recId;
    }
}

// The years in use decide the year before the estimated year (growth) and the balance averages.
TEST_F(RatioTableTest, ActualYearsInUseTable) {
    struct Case {
        int unitType;
        double growthEstimated;                  // row 2, estimated year
        std::vector<const char*> debtorTexts;    // row 15
        std::vector<double> debtorValues;        //
        std::vector<const char*> creditorTexts;  // row 17
        std::vector<double> creditorValues;
    };
    const std::vector<Case> cases = {
        // Two actual years: each year averages with the one before; the first takes its own balance.
        {2,
         25,
         {"1000/200", "1200/220", "1500/270", "1800/330"},
         {5, 5.45, 5.56, 5.45},
         {"600/100", "700/110", "900/135", "1000/165"},
         {6, 6.36, 6.67, 6.06}},
        // One actual year: the second actual column is 0, the estimated year averages with the first.
        {1,
         50,
         {"1000/200", "1200/0", "1500/250", "1800/330"},
         {5, 0, 6, 5.45},
         {"600/100", "700/0", "900/125", "1000/165"},
         {6, 0, 7.2, 6.06}},
        // No actual year: the estimated year takes its own balance.
        {0,
         25,
         {"1000/0", "1200/0", "1500/300", "1800/330"},
         {0, 0, 5, 5.45},
         {"600/0", "700/0", "900/150", "1000/165"},
         {0, 0, 6, 6.06}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("UnitType " + std::to_string(c.unitType));
        SeedTrader(*ctx, c.unitType, QString("TRDU%1").arg(c.unitType));
        const std::vector<RatioLine> t = Build();
        ASSERT_NE(Find(t, 2), nullptr);
        EXPECT_DOUBLE_EQ(Find(t, 2)->values[2], c.growthEstimated);
        ExpectRow(t, {15, "Net Credit Sales/Average Debtors", c.debtorTexts, c.debtorValues});
        ExpectRow(t, {17, "Credit Purchase/Average Creditors", c.creditorTexts, c.creditorValues});
    }
}

TEST_F(RatioTableTest, StockAverageWithOneStockZeroAndNegativeFigures) {
    SeedTrader(*ctx);
    // Opening stock 0 in the first year: the average is the closing stock 150, not 75. A large expense
    // in the projected year makes its profits negative.
    ctx->db.exec("UPDATE DBCMAProjectionDtl SET nActual1=0 WHERE cType='STK-OPNSTK'");
    ctx->db.exec("UPDATE DBCMADirectExp SET nProjected1=2100 WHERE cType='EXPINDIR'");
    const std::vector<RatioLine> t = Build();
    // 1000/150 = 6.666..
    EXPECT_EQ(Find(t, 14)->texts[0].toStdString(), "1000/150");
    EXPECT_DOUBLE_EQ(Find(t, 14)->values[0], 6.67);
    // Projected year: operating profit before interest 1800+300-250-1000-2100 = -1250, interest 20,
    // profit before tax -1270: coverage (-1270+20)/20 = -62.5; operating profit ratio -1270/1800 = -70.555..
    EXPECT_EQ(Find(t, 28)->texts[3].toStdString(), "-1250/20");
    EXPECT_DOUBLE_EQ(Find(t, 28)->values[3], -62.5);
    EXPECT_EQ(Find(t, 32)->texts[3].toStdString(), "(-1270/1800)*100");
    EXPECT_DOUBLE_EQ(Find(t, 32)->values[3], -70.56);
}

TEST_F(RatioTableTest, ExactHalfRoundsAwayFromZero) {
    SeedTrader(*ctx);
    // Cash 51 and creditors 200 in the first year: current ratio 401/200 = 2.005 exactly, which the
    // server's decimal arithmetic rounds to 2.01.
    ctx->db.exec("UPDATE DBCMAProjectionDtl SET nActual1=51 WHERE cType='CSHBNK'");
    ctx->db.exec("UPDATE DBCMAProjectionDtl SET nActual1=200 WHERE cType='SNDCRD'");
    const std::vector<RatioLine> t = Build();
    EXPECT_EQ(Find(t, 8)->texts[0].toStdString(), "401/200");
    EXPECT_DOUBLE_EQ(Find(t, 8)->values[0], 2.01);
}

TEST_F(RatioTableTest, DirectorsLoansCountInNetWorthOnlyWhenTheProjectSaysSo) {
    struct Case {
        int loanDir;
        const char* debtEquityText;
        double debtEquity;
        const char* outsideText;
        double outside;
        double returnOnNetWorth;
    };
    // Term liabilities: an unsecured loan of 1000 and directors' loans of 200 (at RecID 9), so 1200;
    // capital 1330 in the first year; outside liabilities 1200 + creditors 100 = 1300.
    const std::vector<Case> cases = {
        // (1200-200)/(1330+200) = 0.6535..; (1300-200)/1530 = 0.7189..; 330/1530*100 = 21.568..
        {1, "1000/1530", 0.65, "(1300-200)/1530", 0.72, 21.57},
        // 1200/1330 = 0.9022..; 1300/1330 = 0.9774..; 330/1330*100 = 24.812..
        {0, "1200/1330", 0.9, "(1300-0)/1330", 0.98, 24.81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("nLoanDir " + std::to_string(c.loanDir));
        SeedTrader(*ctx, 2, QString("TRDL%1").arg(c.loanDir));
        SetLoanDir(*ctx, c.loanDir);
        sb::PutRow(*ctx, "TRMLIA", 0, 1, "UNSECURED LOAN", Years({1000, 1000, 1000, 1000}));
        sb::PutRow(*ctx, "TRMLIA", 1006, 9, "LOAN FROM DIRECTORS", Years({200, 200, 200, 200}));
        const std::vector<RatioLine> t = Build();
        EXPECT_EQ(Find(t, 22)->texts[0].toStdString(), c.debtEquityText);
        EXPECT_DOUBLE_EQ(Find(t, 22)->values[0], c.debtEquity);
        EXPECT_EQ(Find(t, 23)->texts[0].toStdString(), c.outsideText);
        EXPECT_DOUBLE_EQ(Find(t, 23)->values[0], c.outside);
        EXPECT_DOUBLE_EQ(Find(t, 35)->values[0], c.returnOnNetWorth);
        // Term-loan interest over term borrowing: no term loan, no row 25.
        EXPECT_EQ(Count(t, 25), 0);
    }
}

TEST_F(RatioTableTest, OneRowTwentyFivePerTermLoan) {
    SeedTrader(*ctx);
    // Two term loans: interest 30 and 20, balances 300 and 200, so term liabilities 500: 50/500 = 0.1.
    PutLoan(*ctx, 2, "BBTRMLON", 400, Years({30}));
    PutLoan(*ctx, 3, "BBTRMLON", 300, Years({20}));
    sb::PutRow(*ctx, "TL-INTBAL", 0, 2, "TERM LOAN A", Years({300}));
    sb::PutRow(*ctx, "TL-INTBAL", 0, 3, "TERM LOAN B", Years({200}));
    const std::vector<RatioLine> t = Build();
    EXPECT_EQ(Count(t, 25), 2);
    for (const RatioLine& l : t) {
        if (l.recId != 25) continue;
        EXPECT_EQ(l.texts[0].toStdString(), "50/500");
        EXPECT_DOUBLE_EQ(l.values[0], 0.1);
    }
}

// ---- DSCR statement ----

class DscrTest : public DbTest {
protected:
    YearValues Row(int recId) { return sb::ReadStatementRow(*ctx, Tables::DBCMATmpTable, recId); }
};

TEST_F(DscrTest, TraderStatementWorkedByHand) {
    SeedTrader(*ctx);
    // A term loan of 1000: interest 50 40 30 20, balance 800 600 400 200 and 0 afterwards; depreciation
    // 10 a year.
    PutLoan(*ctx, 2, "BBTRMLON", 1000, Years({50, 40, 30, 20}));
    sb::PutRow(*ctx, "TL-INTBAL", 0, 2, "TERM LOAN", Years({800, 600, 400, 200}));
    for (const char* year : {"Act1", "Act2", "Estd", "Pro1"}) PutChart(*ctx, 1, year, 10, 0, 0, 0);
    ctx->state.FlagType = "FR-DSCR";
    clsDBCalculation(*ctx).clsFRDSCR(Tables::DBCMATmpTable);

    QSqlQuery q = ctx->db.query("SELECT RecID FROM DBCMATmpTable ORDER BY RecID");
    std::vector<int> ids;
    while (q.next()) ids.push_back(q.value(0).toInt());
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 4, 5, 8, 9, 10, 13}));

    // Profit before tax: 350 - 20 - 50 - 10 = 270, 450 - 20 - 40 - 10 = 380, 490, 700.
    const std::vector<std::pair<int, std::vector<double>>>
        rows =
            {
                {2, {270, 380, 490, 700}},     {3, {10, 10, 10, 10}},     {4, {50, 40, 30, 20}},
                {5, {330, 430, 530, 730}},     {8, {200, 200, 200, 200}}, {9, {50, 40, 30, 20}},
                {10, {250, 240, 230, 220}},  // 330/250, 430/240 = 1.791.., 530/230 = 2.304.., 730/220 = 3.318..
                {13, {1.32, 1.79, 2.3, 3.32}},
            };
    for (const auto& [recId, values] : rows) {
        const YearValues v = Row(recId);
        for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(v[i], values[i]) << "row " << recId << " year " << i;
    }
    // The second projected year repays the last balance of 200; nothing to cover it with.
    EXPECT_DOUBLE_EQ(Row(8)[4], 200);
    EXPECT_DOUBLE_EQ(Row(13)[4], 0);
}

TEST_F(DscrTest, RepaymentsOverBalanceSequences) {
    struct Loan {
        double id, amount;
        std::vector<double> balance;      // TL-INTBAL from nActual1 on; empty: no balance row
        std::vector<double> instalments;  // INST-INTBAL
    };
    struct Case {
        const char* name;
        std::vector<Loan> loans;
        std::vector<double> repaid;  // row 8 from nActual1 on
    };
    const std::vector<Case> cases = {
        {"first outstanding in the first projected year",
         {{1, 1000, {0, 0, 0, 900, 700, 0, 0}, {}}},
         {0, 0, 0, 100, 200, 700, 0}},
        {"repaid in the first actual year", {{1, 1000, {800}, {}}}, {200, 800, 0}},
        {"a rising balance repays a negative amount", {{1, 1000, {800, 900, 600}, {}}}, {200, -100, 300, 600, 0}},
        {"instalments due count in the balance", {{1, 1000, {600, 400}, {200, 200}}}, {200, 200, 600, 0}},
        {"two loans add up", {{1, 1000, {800}, {}}, {2, 500, {0, 450}, {}}}, {200, 850, 450, 0}},
        {"a loan without balance rows repays nothing", {{1, 1000, {}, {}}}, {0, 0, 0, 0}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeedTrader(*ctx, 2, QString("TRDR%1").arg(++n));
        for (const Loan& l : c.loans) {
            PutLoan(*ctx, l.id, "BBTRMLON", l.amount, Years({}));
            YearValues b, inst;
            for (std::size_t i = 0; i < l.balance.size(); ++i) b[int(i)] = l.balance[i];
            for (std::size_t i = 0; i < l.instalments.size(); ++i) inst[int(i)] = l.instalments[i];
            if (!l.balance.empty()) sb::PutRow(*ctx, "TL-INTBAL", 0, l.id, "TERM LOAN", b);
            if (!l.instalments.empty()) sb::PutRow(*ctx, "INST-INTBAL", 0, l.id, "TERM LOAN", inst);
        }
        ctx->state.FlagType = "FR-DSCR";
        clsDBCalculation(*ctx).clsFRDSCR(Tables::DBCMATmpTable);
        const YearValues v = Row(8);
        for (std::size_t i = 0; i < c.repaid.size(); ++i) EXPECT_DOUBLE_EQ(v[int(i)], c.repaid[i]) << "year " << i;
    }
}

TEST_F(DscrTest, CoverageRoundsAtTheSecondDecimal) {
    // Funds of 1146 against debts of 1000 give 1.15 (1.146), 1144 against 1000 give 1.14: a trader
    // whose only figures are the sales and a term loan repaid 1000 a year without interest.
    sb::Project p;
    p.code = "DSC001";
    p.nature = "Trader";
    p.unitType = 2;
    p.projectionYears = 1;
    sb::MakeCurrent(*ctx, p);
    sb::PutDirectExp(*ctx, "SLSAMT", 1001, 1, "TOTAL SALES", Years({1146, 1144}));
    PutLoan(*ctx, 1, "BBTRMLON", 5000, Years({}));
    sb::PutRow(*ctx, "TL-INTBAL", 0, 1, "TERM LOAN", Years({4000, 3000}));
    // No tax: the net profit after tax is the sales.
    ctx->state.FlagType = "FR-DSCR";
    clsDBCalculation(*ctx).clsFRDSCR(Tables::DBCMATmpTable);
    EXPECT_DOUBLE_EQ(Row(13)[0], 1.15);
    EXPECT_DOUBLE_EQ(Row(13)[1], 1.14);
    EXPECT_DOUBLE_EQ(Row(10)[0], 1000);
}

// ---- Ratio table with values only ----

class ValueRatioTest : public DbTest {
protected:
    // Net profit 100, interest 50, depreciation 30 and a repayment of 120 in the first actual year;
    // in the second, net profit 100 and neither interest nor repayment.
    void SeedCoverage() {
        sb::Project p;
        p.code = "VAL001";
        p.nature = "Trader";
        p.unitType = 2;
        p.projectionYears = 1;
        sb::MakeCurrent(*ctx, p);
        sb::PutDirectExp(*ctx, "SLSAMT", 1001, 1, "TOTAL SALES", Years({180, 100}));
        PutLoan(*ctx, 1, "BBTRMLON", 1000, Years({50}));
        sb::PutRow(*ctx, "TL-INTBAL", 0, 1, "TERM LOAN", Years({880, 880, 880, 880}));
        PutChart(*ctx, 1, "Act1", 30, 0, 0, 0);
    }
};

TEST_F(ValueRatioTest, CoverageAndDebtServiceRows) {
    SeedCoverage();
    ctx->state.FlagType = "RATIO_X";
    clsDBCalculation(*ctx).clsFinanceRatio(Tables::DBCMATmpTable);
    // (100 + 50 + 30) / 50 = 3.6; 180 / (50 + 120) = 1.0588..; second year 100 / (0 + 0): 0.
    EXPECT_DOUBLE_EQ(sb::ReadStatementRow(*ctx, Tables::DBCMATmpTable, 28)[0], 3.6);
    const YearValues dscr = sb::ReadStatementRow(*ctx, Tables::DBCMATmpTable, 29);
    EXPECT_DOUBLE_EQ(dscr[0], 1.06);
    EXPECT_DOUBLE_EQ(dscr[1], 0);
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMATmpTable WHERE RecID=29").toInt(), 1);

    ctx->state.FlagType = "RATIO";
    clsDBCalculation(*ctx).clsFinanceRatio(Tables::DBCMATmpTable);
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMATmpTable WHERE RecID=29").toInt(), 0);
    EXPECT_DOUBLE_EQ(sb::ReadStatementRow(*ctx, Tables::DBCMATmpTable, 28)[0], 3.6);
}

TEST_F(ValueRatioTest, StockMeanAndAverageDebtorsDifferFromTheTableWithTexts) {
    SeedTrader(*ctx);
    ctx->db.exec("UPDATE DBCMAProjectionDtl SET nActual1=0 WHERE cType='STK-OPNSTK'");
    clsDBCalculation(*ctx).clsFinanceRatio(Tables::DBCMATmpTable);
    // The mean of 0 and 150 is 75: 1000/75 = 13.33..; the first year's average debtors are 0.
    const YearValues stock = sb::ReadStatementRow(*ctx, Tables::DBCMATmpTable, 14);
    EXPECT_DOUBLE_EQ(stock[0], 13.33);
    const YearValues debtors = sb::ReadStatementRow(*ctx, Tables::DBCMATmpTable, 15);
    EXPECT_DOUBLE_EQ(debtors[0], 0);
    EXPECT_DOUBLE_EQ(debtors[1], 5.45);
    // Cash-credit interest 20 over a borrowing of 0: 0 (interest over borrowing, as the other table).
    EXPECT_DOUBLE_EQ(sb::ReadStatementRow(*ctx, Tables::DBCMATmpTable, 26)[0], 0);
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMATmpTable").toInt(), 32);
}

TEST_F(RatioTableTest, BusyCursorEndsWhenAStatementFails) {
    SeedTrader(*ctx);
    int busy = 0;
    ctx->state.BusyCursor = [&](bool on) { busy += on ? 1 : -1; };
    Build();
    EXPECT_EQ(busy, 0);
    // A loan table that cannot be read stops the computation; the error reaches the caller.
    ctx->db.execText("RENAME TABLE DBCMAInterestDtl TO MovedAway");
    EXPECT_THROW(clsDBCalculation(*ctx).clsFinanceRatio_withF(Tables::DBCMATmpTable), DbError);
    EXPECT_EQ(busy, 0);
    EXPECT_THROW(clsDBCalculation(*ctx).clsFRDSCR(Tables::DBCMATmpTable), DbError);
    EXPECT_EQ(busy, 0);
}

// A figure computed in memory is bound, never written into the statement, and the server still
// works in exact decimals with it (a half rounds up, as for a number written out). A figure too large
// for a decimal is refused with a message instead of being cut to the largest decimal.
TEST_F(DbTest, RatioOperandsAreBoundAndKeepDecimalArithmetic) {
    const struct {
        double a;
        const char* op;
        double b, value;
    } cases[] = {
        {9, "/", 8, 1.13},       // 1.125: a double would round to the even 1.12
        {1, "-", -0.125, 1.13},  // a negative figure needs no brackets once bound
        {-9, "/", 8, -1.13},     //
        {1e20, "/", 1e18, 100},  // beyond the stored amounts, still an exact decimal
        {7, "/", 0, 0},          // a division by zero gives 0
    };
    for (const auto& c : cases) {
        const RatioExpr e = RatioValue(RatioOperand(c.a) + c.op + RatioOperand(c.b));
        EXPECT_FALSE(e.sql.contains(RatioNumberText(c.a))) << e.sql.toStdString();
        EXPECT_EQ(e.params.size(), 2);
        EXPECT_DOUBLE_EQ(ctx->db.scalar("SELECT " + e.sql, e.params).toDouble(), c.value) << c.a << c.op << c.b;
    }
    const RatioExpr huge = RatioValue(RatioOperand(1e100) + "/" + RatioOperand(1));
    EXPECT_THROW(ctx->db.scalar("SELECT " + huge.sql, huge.params), DbError);
}

// A figure of a calculation text is written as the figure it is, without the binary tail a sum or a
// difference of amounts leaves (722.56/3.18, not 722.56/3.18000000000001), and the server divides by that
// same figure; an average's third decimal and a large amount's last digits stay.
TEST_F(DbTest, CalculationTextsCarryNoBinaryTails) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1000.18 - 997, "3.18"},
        {3.18000000000001, "3.18"},
        {0.1 + 0.2, "0.3"},
        {-(1000.18 - 997), "-3.18"},
        {(110.01 + 0.0) / 2, "55.005"},
        {722.56, "722.56"},
        {123456789.12, "123456789.12"},
        {1e12 + 0.5, "1000000000000.5"},
        {1e-12, "0"},
        {-1e-12, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RatioNumberText(c.value), c.text) << c.value;
        const RatioExpr e = RatioOperand(c.value) + "*1";
        EXPECT_EQ(ctx->db.scalar("SELECT CAST(" + e.sql + " AS CHAR)", e.params).toString().toDouble(),
                  QString(c.text).toDouble())
            << c.value;
    }
}
