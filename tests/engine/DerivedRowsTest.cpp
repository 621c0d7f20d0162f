// The rows a profit and loss computation writes back, and the rounding of its rows.
#include <cmath>

#include "EngineTestHelpers.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/clsDBCalculation.h"
#include "support/SampleBalanceSheet.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

class DerivedRowsTest : public DbTest {
protected:
    StatementRows trading() {
        clsDBCalculation engine(*ctx);
        engine.clsFuncGetPnLTrad("DBCMATmpTable");
        return StatementTable::Read(ctx->db, "DBCMATmpTable");
    }
    StatementRows manufacturing() {
        clsDBCalculation engine(*ctx);
        engine.clsFuncGetPnLMFC("DBCMATmpTable");
        return StatementTable::Read(ctx->db, "DBCMATmpTable");
    }
    StoredRow stored(const QString& cType, int nIGDID) {
        for (const StoredRow& r : StoredRows(*ctx, cType))
            if (r.nIGDID == nIGDID) return r;
        ADD_FAILURE() << "no row " << cType.toStdString() << " " << nIGDID;
        return {};
    }
};

TEST_F(DerivedRowsTest, TaxAndDividendFollowTheProfitBeforeTax) {
    MakeCurrent(*ctx, "TAX");
    // Estimated year: a profit of 1000.005; first projected year: a loss of 100.
    PutProjectionRow(*ctx, "NOPINC", 0, 1, "INCOME", OneYear(2, 1000.005));
    PutProjectionRow(*ctx, "NOPEXP", 0, 1, "EXPENSE", OneYear(3, 100));
    PutProjectionRow(*ctx, "PRVTAX", 1001, 1, "PBT AS PER BOOKS", Flat(12345));
    PutProjectionRow(*ctx, "PRVTAX", 1002, 2, "% OF PROVISION FOR TAX", Flat(30));
    PutProjectionRow(*ctx, "PRVTAX", 1005, 5, "% EQUITY DIVIDEND PAID", Flat(10));
    const StatementRows rows = trading();

    const StoredRow pbt = stored("PRVTAX", 1001);
    EXPECT_EQ(pbt.cParticular, "PBT AS PER BOOKS");  // a caption the user gave stays
    // The profit is held as the project ("0.00") shows it: 1000.005 is 1000.01.
    EXPECT_DOUBLE_EQ(pbt.values.Estimated, 1000.01);
    EXPECT_DOUBLE_EQ(pbt.values.Actual1, 0);
    // 1000.01 x 30 % = 300.003, half up to 2 decimals: 300; a loss gives a negative provision.
    EXPECT_DOUBLE_EQ(stored("PRVTAX", 1003).values.Estimated, 300);
    EXPECT_DOUBLE_EQ(stored("PRVTAX", 1003).values.Projected[0], -30);
    // After tax is the shown profit less the tax; the dividend is rounded half up: 70.001 -> 70.
    EXPECT_DOUBLE_EQ(stored("PRVTAX", 1004).values.Estimated, 700.01);
    EXPECT_DOUBLE_EQ(stored("PRVTAX", 1004).values.Projected[0], -70);
    EXPECT_DOUBLE_EQ(stored("PRVTAX", 1006).values.Estimated, 70);
    EXPECT_DOUBLE_EQ(stored("PRVTAX", 1006).values.Projected[0], -7);
    EXPECT_EQ(stored("PRVTAX", 1006).cParticular, "EQUITY DIVIDEND PAID");
    EXPECT_EQ(StoredRows(*ctx, "PRVTAX").size(), 6u);
    // The account reads tax and dividend back.
    EXPECT_DOUBLE_EQ(RowOf(rows, 15).values.Estimated, 370);
    EXPECT_NEAR(RowOf(rows, 16).values.Estimated, 630.01, 1e-9);
    EXPECT_DOUBLE_EQ(RowOf(rows, 16).values.Projected[0], -63);
}

TEST_F(DerivedRowsTest, RetainedProfitIsPostedByClientStatus) {
    struct Case {
        QString status;
        QString schedule;  // empty: nothing is posted
    };
    const Case cases[] = {{"11", "RAS-PNL"}, {"10", "RAS-PNL"}, {"12", "RAS-PNL"}, {"03", ""},
                          {"01", "SHRCAP"},  {"", "SHRCAP"},    {"99", "SHRCAP"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        MakeCurrent(*ctx, QString("POST%1").arg(++n), c.status);
        // A loss of 50 in every year, no tax.
        PutProjectionRow(*ctx, "NOPEXP", 0, 1, "EXPENSE", Flat(50));
        trading();
        for (const QString schedule : {"RAS-PNL", "SHRCAP"}) {
            const std::vector<StoredRow> rows = StoredRows(*ctx, schedule);
            if (schedule != c.schedule) {
                EXPECT_TRUE(rows.empty()) << schedule.toStdString();
                continue;
            }
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].nIGDID, 1003);
            EXPECT_EQ(rows[0].RecID, 3);
            EXPECT_EQ(rows[0].cParticular, "ADD: NET PROFIT");
            EXPECT_DOUBLE_EQ(rows[0].values.Projected[6], -50);
        }
    }
}

TEST_F(DerivedRowsTest, PostingOverwritesTheRowAndKeepsTheOtherSchedule) {
    MakeCurrent(*ctx, "POSTX", "01");
    ctx->db.exec("INSERT INTO DBCMAAdditionalInfo (cCodeNo, nProjID) VALUES ('POSTX', 1)");
    PutProjectionRow(*ctx, "NOPINC", 0, 1, "INCOME", Flat(80));
    PutProjectionRow(*ctx, "SHRCAP", 1003, 3, "PROFIT FOR THE YEAR", Flat(1));
    trading();
    EXPECT_EQ(stored("SHRCAP", 1003).cParticular, "ADD: NET PROFIT");
    EXPECT_DOUBLE_EQ(stored("SHRCAP", 1003).values.Actual2, 80);
    // The proprietor becomes a company: reserves get the posting, and the capital row's earlier posting
    // is cleared so that the profit is not counted twice.
    ctx->db.exec("UPDATE DBCMAProjectionDtl SET nActual2=90 WHERE cCodeNo='POSTX' AND cType='NOPINC'");
    ctx->state.CurrentClientStatus = "11";
    trading();
    EXPECT_DOUBLE_EQ(stored("SHRCAP", 1003).values.Actual2, 0);
    EXPECT_DOUBLE_EQ(stored("RAS-PNL", 1003).values.Actual2, 90);
    // Back to a proprietor: capital gets it again and the reserve's posting goes.
    ctx->state.CurrentClientStatus = "01";
    trading();
    EXPECT_DOUBLE_EQ(stored("SHRCAP", 1003).values.Actual2, 90);
    EXPECT_DOUBLE_EQ(stored("RAS-PNL", 1003).values.Actual2, 0);
}

TEST_F(DerivedRowsTest, SalesBreakUpTotalsFollowTheSales) {
    struct Case {
        const char* name;
        double total, exportSales;     // SLSAMT 1001 and 1003 in the estimated year; < 0: no such row
        std::vector<double> domestic;  // BRKDMESTIC 1001.. (NaN: no such row); empty: no rows
        double exportTotal;            // BREXPORT 1005 before; < 0: no export rows at all
        double wantDomesticTotal, wantFourth, wantExportTotal;  // NaN: no such row afterwards
    };
    const double none = std::nan("");
    const Case cases[] = {
        {"quarters", 1500, 500, {100, 200, 300, 0, 0}, 0, 1000, 400, 500},
        {"quarters above the total", 1500, 500, {600, 300, 300, 0, 0}, 0, 1000, -200, 500},
        {"total rounded half up", 1000.005, 0, {0, 0, 0, 0, 0}, 0, 1000.01, 1000.01, 0},
        {"new rows held as shown", 1000.005, 0, {}, -1, 1000.01, 1000.01, 0},
        {"missing totals created", 1500, 500, {100, 200, 300, 0, none}, none, 1000, 400, 500},
        {"no total sales", -1, 500, {100, 200, 300, 7, 8}, 9, 8, 7, 500},
        {"no export sales", 1500, -1, {100, 200, 300, 7, 8}, 9, 8, 7, 9},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeCurrent(*ctx, QString("BRK%1").arg(++n));
        if (c.total >= 0) PutDirectRow(*ctx, "SLSAMT", 1001, 1, "TOTAL SALES", OneYear(2, c.total));
        if (c.exportSales >= 0) PutDirectRow(*ctx, "SLSAMT", 1003, 2, "EXPORT SALES", OneYear(2, c.exportSales));
        for (std::size_t q = 0; q < c.domestic.size(); ++q)
            if (!std::isnan(c.domestic[q]))
                PutProjectionRow(*ctx, "BRKDMESTIC", 1001 + int(q), 1 + int(q), "QUARTER", OneYear(2, c.domestic[q]));
        if (!(c.exportTotal < 0)) {
            PutProjectionRow(*ctx, "BREXPORT", 1001, 1, "1st Quarter", OneYear(2, 123));
            if (!std::isnan(c.exportTotal))
                PutProjectionRow(*ctx, "BREXPORT", 1005, 5, "TOTAL", OneYear(2, c.exportTotal));
        }
        const StatementRows rows = trading();
        const StoredRow total = stored("BRKDMESTIC", 1005), fourth = stored("BRKDMESTIC", 1004);
        EXPECT_DOUBLE_EQ(total.values.Estimated, c.wantDomesticTotal);
        EXPECT_EQ(total.RecID, 5);
        EXPECT_DOUBLE_EQ(fourth.values.Estimated, c.wantFourth);
        EXPECT_DOUBLE_EQ(stored("BREXPORT", 1005).values.Estimated, c.wantExportTotal);
        // Export quarters are never touched; the break-up row adds the two totals.
        if (!(c.exportTotal < 0)) {
            EXPECT_DOUBLE_EQ(stored("BREXPORT", 1001).values.Estimated, 123);
        }
        EXPECT_DOUBLE_EQ(RowOf(rows, 17).values.Estimated, c.wantDomesticTotal + c.wantExportTotal);
    }
}

TEST_F(DerivedRowsTest, RawMaterialConsumedRowsAreCreatedOnceThenRefreshed) {
    MakeCurrent(*ctx, "RMC", "11", "Manufacturer");
    PutProjectionRow(*ctx, "RM-OPNSTK", 1, 1, "STEEL", Flat(40));
    manufacturing();
    ASSERT_EQ(StoredRows(*ctx, "PEROINDIA").size(), 3u);
    EXPECT_EQ(stored("PEROINDIA", 1001).cParticular, "RAW MATERIAL CONSUMED");
    EXPECT_DOUBLE_EQ(stored("PEROINDIA", 1001).values.Actual1, 40);
    EXPECT_EQ(stored("PEROINDIA", 1002).cParticular, "% PURCHASE OUT OF INDIA");
    EXPECT_EQ(stored("PEROINDIA", 1003).cParticular, "PURCHASE OUT OF INDIA");
    // The user's percentage stays; only the consumption follows the stocks.
    ctx->db.exec("UPDATE DBCMAProjectionDtl SET nActual1=25 WHERE cCodeNo='RMC' AND cType='PEROINDIA' AND nIGDID=1002");
    ctx->db.exec("UPDATE DBCMAProjectionDtl SET nActual1=60 WHERE cCodeNo='RMC' AND cType='RM-OPNSTK'");
    manufacturing();
    EXPECT_DOUBLE_EQ(stored("PEROINDIA", 1001).values.Actual1, 60);
    EXPECT_DOUBLE_EQ(stored("PEROINDIA", 1002).values.Actual1, 25);
    // A lost consumption row comes back; the others are left alone.
    ctx->db.exec("DELETE FROM DBCMAProjectionDtl WHERE cCodeNo='RMC' AND cType='PEROINDIA' AND nIGDID=1001");
    manufacturing();
    ASSERT_EQ(StoredRows(*ctx, "PEROINDIA").size(), 3u);
    EXPECT_DOUBLE_EQ(stored("PEROINDIA", 1001).values.Actual1, 60);
    EXPECT_DOUBLE_EQ(stored("PEROINDIA", 1002).values.Actual1, 25);
}

TEST_F(DerivedRowsTest, ManufacturingSalesWithoutExciseRow) {
    MakeCurrent(*ctx, "NOEXC", "11", "Manufacturer");
    PutDirectRow(*ctx, "SLSAMT", 1001, 1, "TOTAL SALES", Flat(500));
    EXPECT_DOUBLE_EQ(RowOf(manufacturing(), 1).values.Projected[2], 500);
    PutDirectRow(*ctx, "SLSAMT", 1005, 2, "EXCISE", Flat(20));
    EXPECT_DOUBLE_EQ(RowOf(manufacturing(), 1).values.Projected[2], 480);
}

TEST_F(DerivedRowsTest, DepreciationByYearCode) {
    MakeCurrent(*ctx, "DEP");
    for (const char* code : {"Pro1", "Pro9", "Total"})
        ctx->db.exec(
            "INSERT INTO DBCMADepChart(cCodeNo,nProjID,nDepID,cType,cParticular,nDepreciation,nAddDep) "
            "VALUES('DEP',1,1,?,'PLANT',30,5)",
            {code});
    ctx->state.YearAmounts = Flat(1);
    const YearValues dep = RowOf(trading(), 10).values;
    for (int y = 0; y < YearValues::Count; ++y) {
        EXPECT_DOUBLE_EQ(dep[y], y == 3 ? 35 : 0) << y;
        EXPECT_DOUBLE_EQ(ctx->state.YearAmounts[y], dep[y]) << y;
    }
}

// Ties that tell the roundings apart. Rows 1 to 7 of the trading account, the domestic break-up total and
// rows 5, 16 and 19 of the manufacturing account are lines of their rows as shown ("0.00", halves away from
// zero on the decimal text: the sales or the opening stock of 100.125 is the 100.13 its line shows, -8.345
// the -8.35), not the server's ROUND (ties to even on the double times 100: 100.12).
TEST_F(DerivedRowsTest, RoundingTiesLandAsEachRowSays) {
    struct Case {
        double value, shown;
    };
    const Case cases[] = {{100.125, 100.13}, {250.125, 250.13}, {0.505, 0.51},
                          {8.345, 8.35},     {-8.345, -8.35},   {2.675, 2.68}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        MakeCurrent(*ctx, QString("TIET%1").arg(++n));
        PutDirectRow(*ctx, "SLSAMT", 1001, 1, "TOTAL SALES", Flat(c.value));
        PutDirectRow(*ctx, "SLSAMT", 1003, 2, "EXPORT SALES", Flat(0));
        PutDirectRow(*ctx, "OTRINC", 0, 3, "COMMISSION", Flat(c.value));
        PutProjectionRow(*ctx, "BRKDMESTIC", 1004, 4, "4th Quarter", Flat(0));
        const StatementRows t = trading();
        EXPECT_DOUBLE_EQ(RowOf(t, 1).values.Estimated, c.shown);
        EXPECT_DOUBLE_EQ(RowOf(t, 2).values.Projected[4], c.shown);
        EXPECT_DOUBLE_EQ(stored("BRKDMESTIC", 1005).values.Actual2, c.shown);

        MakeCurrent(*ctx, QString("TIER%1").arg(n), "11", "Manufacturer");
        PutProjectionRow(*ctx, "RM-OPNSTK", 1, 1, "STEEL", Flat(c.value));
        const StatementRows raw = manufacturing();
        MakeCurrent(*ctx, QString("TIES%1").arg(n), "11", "Manufacturer");
        PutDirectRow(*ctx, "SLSAMT", 1001, 1, "TOTAL SALES", Flat(c.value));
        const StatementRows sales = manufacturing();
        for (int y = 0; y < YearValues::Count; ++y) {
            EXPECT_DOUBLE_EQ(RowOf(raw, 5).values[y], c.shown) << y;
            EXPECT_DOUBLE_EQ(RowOf(sales, 16).values[y], c.shown) << y;
            EXPECT_DOUBLE_EQ(RowOf(sales, 19).values[y], c.shown) << y;
        }
    }
}

TEST_F(DerivedRowsTest, SensitivityWithoutPercentagesEqualsTheNormalStatement) {
    for (const QString kind : {"mfc", "trd"}) {
        SCOPED_TRACE(kind.toStdString());
        const SampleProject p = kind == "mfc" ? SampleProject::writeManufacturing(ctx->db, "ZEROM")
                                              : SampleProject::writeTrading(ctx->db, "ZEROT");
        p.makeCurrent(ctx->state);
        ctx->db.exec("UPDATE DBCMADirectExp SET nIncrOrDecPer=0 WHERE cCodeNo=?", {p.clientCode});
        ctx->db.exec("UPDATE DBCMAProjectionDtl SET nIncrOrDecPer=0 WHERE cCodeNo=?", {p.clientCode});
        const StatementRows normal = kind == "mfc" ? manufacturing() : trading();
        ctx->state.StatementType = kind == "mfc" ? "PNLMFC-SA" : "PNLTRD-SA";
        const StatementRows sensitivity = kind == "mfc" ? manufacturing() : trading();
        ctx->state.StatementType.clear();
        ASSERT_EQ(normal.size(), sensitivity.size());
        // The sample's total sales equal the sum of its items and its stores consumption equals
        // openings and purchases less closings, so every row is the same.
        for (std::size_t i = 0; i < normal.size(); ++i)
            for (int y = 0; y < YearValues::Count; ++y)
                EXPECT_NEAR(normal[i].values[y], sensitivity[i].values[y], 1e-9) << normal[i].RecID << " " << y;
    }
}

// A sensitivity account (the statement, and the DSCR on it) writes none of its figures into the stored rows:
// the tax rows, the net profit in capital, reserve or the partners' accounts and the raw material consumed
// stay as the normal account left them, for every constitution. The sensitivity statement still shows its own
// tax, worked from its own profit, and the sensitivity DSCR its own profit after tax. A liabilities side
// computed while the sensitivity code is still set is the normal one.
TEST_F(DerivedRowsTest, SensitivityAccountsLeaveTheStoredRowsToTheNormalAccount) {
    int n = 0;
    for (const QString kind : {"mfc", "trd"}) {
        for (const char* status : {"01", "03", "11"}) {
            SCOPED_TRACE(kind.toStdString() + " status " + status);
            const QString code = QString("SENS%1").arg(++n);
            const bool mfc = kind == "mfc";
            const SampleProject p =
                mfc ? SampleProject::writeManufacturing(ctx->db, code) : SampleProject::writeTrading(ctx->db, code);
            if (QString(status) == "03") SampleProject::writePartners(ctx->db, p);
            p.makeCurrent(ctx->state);
            ctx->state.CurrentClientStatus = status;
            const char* sensitivityCode = mfc ? "PNLMFC-SA" : "PNLTRD-SA";
            const int profitRow = mfc ? 22 : 14, appropriationRow = mfc ? 23 : 15;
            auto account = [&] { return mfc ? manufacturing() : trading(); };

            // Marks the unmarked rows once, so that only the figures are compared below.
            ctx->state.StatementType = sensitivityCode;
            account();
            ctx->state.StatementType.clear();
            const StatementRows normal = account();
            clsDBCalculation(*ctx).clsFuncGetBalSheetCr("NORMALCR");
            const StatementRows normalLiabilities = StatementTable::Read(ctx->db, "NORMALCR");
            const QStringList before = SampleBalanceSheet::Snapshot(*ctx);

            ctx->state.StatementType = sensitivityCode;
            const StatementRows sensitivity = account();
            EXPECT_EQ(SampleBalanceSheet::Snapshot(*ctx), before) << "after the sensitivity statement";
            const YearValues profit = RowOf(sensitivity, profitRow).values;
            EXPECT_NE(profit.Projected[0], RowOf(normal, profitRow).values.Projected[0]);
            const YearValues taxPercent = stored("PRVTAX", 1002).values;
            const YearValues dividendPercent = mfc ? stored("PRVTAX", 1005).values : YearValues{};
            for (int y = 0; y < YearValues::Count; ++y) {
                const double tax = RoundHalfUp(profit[y] * taxPercent[y] / 100, 2);
                const double dividend = RoundHalfUp(StoredAmount(profit[y] - tax) * dividendPercent[y] / 100, 2);
                EXPECT_NEAR(RowOf(sensitivity, appropriationRow).values[y], tax + dividend, 1e-9) << y;
            }

            // Still in the sensitivity mode: the liabilities are the normal ones.
            clsDBCalculation(*ctx).clsFuncGetBalSheetCr("SENSCR");
            const StatementRows liabilities = StatementTable::Read(ctx->db, "SENSCR");
            ASSERT_EQ(liabilities.size(), normalLiabilities.size());
            for (std::size_t i = 0; i < liabilities.size(); ++i)
                for (int y = 0; y < YearValues::Count; ++y)
                    EXPECT_EQ(liabilities[i].values[y], normalLiabilities[i].values[y]) << liabilities[i].RecID;
            EXPECT_EQ(SampleBalanceSheet::Snapshot(*ctx), before) << "after the liabilities";

            // The sensitivity DSCR: its profit after tax is the sensitivity account's.
            ctx->state.StatementType.clear();
            ctx->state.FlagType = "FR-DSCR-SA";
            clsDBCalculation(*ctx).clsFRDSCR("DSCRSA");
            ctx->state.FlagType.clear();
            EXPECT_EQ(SampleBalanceSheet::Snapshot(*ctx), before) << "after the sensitivity DSCR";
            const YearValues afterTax = StatementTable::ReadRow(ctx->db, "DSCRSA", 2);
            for (int y = 0; y < YearValues::Count; ++y)
                EXPECT_NEAR(afterTax[y], StoredAmount(profit[y] - RoundHalfUp(profit[y] * taxPercent[y] / 100, 2)),
                            1e-9)
                    << y;
        }
    }
}

}  // namespace
