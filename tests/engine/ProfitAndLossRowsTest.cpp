// Single rows of the profit and loss accounts on small projects made for them.
#include "EngineTestHelpers.h"
#include "core/Database.h"
#include "engine/clsDBCalculation.h"
#include "support/TestServer.h"

namespace {

class ProfitAndLossRowsTest : public DbTest {
protected:
    StatementRows manufacturing() {
        clsDBCalculation engine(*ctx);
        engine.clsFuncGetPnLMFC("DBCMATmpTable");
        return StatementTable::Read(ctx->db, "DBCMATmpTable");
    }
};

// The sensitivity statement sums its scratch rows by direction: two directions that come to the
// same amounts are both counted, not taken as one.
TEST_F(ProfitAndLossRowsTest, EqualScratchSumsOfBothDirectionsAreBothCounted) {
    MakeCurrent(*ctx, "SAEQ", "11", "Manufacturer");
    PutDirectRow(*ctx, "EXPDIR", 0, 1, "POWER", Flat(100), "Decrease", 0);
    PutDirectRow(*ctx, "EXPDIR", 0, 2, "WAGES", Flat(100), "Increase", 0);
    PutDirectRow(*ctx, "SLSAMT", 1, 1, "TUBES", Flat(700), "Decrease", 0);
    PutDirectRow(*ctx, "SLSAMT", 2, 2, "PIPES", Flat(700), "Increase", 0);
    PutProjectionRow(*ctx, "STRSPR", 1001, 1, "OPENING STOCK", Flat(10), "Decrease", 0);
    PutProjectionRow(*ctx, "STRSPR", 1002, 2, "ADD : PURCHASES", Flat(10), "Increase", 0);
    PutProjectionRow(*ctx, "STRSPR", 1003, 3, "LESS : CLOSING STOCK", Flat(3), "Decrease", 0);
    PutProjectionRow(*ctx, "STRSPR", 1011, 11, "LESS : CLOSING STOCK (OTHERS)", Flat(3), "Increase", 0);
    ctx->state.StatementType = "PNLMFC-SA";
    const StatementRows rows = manufacturing();
    for (int y = 0; y < YearValues::Count; ++y) {
        EXPECT_DOUBLE_EQ(RowOf(rows, 1).values[y], 1400) << y;
        EXPECT_DOUBLE_EQ(RowOf(rows, 6).values[y], 14) << y;
        EXPECT_DOUBLE_EQ(RowOf(rows, 7).values[y], 200) << y;
    }
}

// A sensitivity statement asked for on the DSCR account: the interest row keeps the term and other
// loans only, the cash credit is deducted below it, and the profit is that of the sensitivity
// statement.
TEST_F(ProfitAndLossRowsTest, SensitivityAndDscrTogether) {
    MakeCurrent(*ctx, "SADSCR", "01", "Manufacturer");
    PutDirectRow(*ctx, "SLSAMT", 1, 1, "TUBES", Flat(1000), "Decrease", 10);
    for (const auto& [type, amount] : {std::pair<QString, double>{"BBCASHCR", 30}, {"BBTRMLON", 20}, {"BBOTRLON", 5}})
        ctx->db.exec(
            "INSERT INTO DBCMAInterestDtl(cCodeNo,nProjID,nIntID,cType,cParticular,nActual1,nActual2,nEstimated,"
            "nProjected1,nProjected2,nProjected3,nProjected4,nProjected5,nProjected6,nProjected7) "
            "VALUES('SADSCR',1,1,?,'LOAN',?,?,?,?,?,?,?,?,?,?)",
            {type, amount, amount, amount, amount, amount, amount, amount, amount, amount, amount});
    ctx->state.StatementType = "PNLMFC-SA";
    const StatementRows sensitivity = manufacturing();
    ctx->state.FlagType = "FR-DSCR";
    const StatementRows both = manufacturing();
    for (int y = 0; y < YearValues::Count; ++y) {
        const double sales = y < 2 ? 1000 : 900;
        EXPECT_DOUBLE_EQ(RowOf(both, 1).values[y], sales) << y;
        EXPECT_DOUBLE_EQ(RowOf(sensitivity, 17).values[y], 55) << y;
        EXPECT_DOUBLE_EQ(RowOf(both, 17).values[y], 25) << y;
        EXPECT_DOUBLE_EQ(RowOf(both, 19).values[y], sales - 55) << y;
        EXPECT_DOUBLE_EQ(RowOf(both, 24).values[y], RowOf(sensitivity, 24).values[y]) << y;
    }
}

}  // namespace
