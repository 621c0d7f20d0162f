#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/Database.h"
#include "engine/QuantityStatement.h"
#include "engine/clsDBCalculation.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

using namespace EngineCalc;
using namespace SampleBalanceSheet;

// The quantitative statement of a two-year manufacturer read from the stored quantities.
class QuantityStatementTest : public DbTest {
protected:
    void Seed(int quantityAuto) {
        Project p;
        p.unitType = 0;
        p.projectionYears = 1;
        p.nature = "manufacturer";
        p.quantityAuto = quantityAuto;
        MakeCurrent(*ctx, p);
        PutItem(*ctx, 1, "IGDFIN", "WIDGET");
        PutItem(*ctx, 2, "IGDWRK", "BLANK");
        PutItem(*ctx, 3, "IGDXRW", "STEEL");
        PutItem(*ctx, 4, "IGDXRW", "PAINT (NO OPENING ROW)");
        PutRow(*ctx, "QOPSTK", 1, 1, "WIDGET", Years({0, 0, 10, 999}));
        PutRow(*ctx, "QCSSTK", 1, 2, "WIDGET", Years({0, 0, 20, 30}));
        PutRow(*ctx, "QOPSTK", 2, 3, "BLANK", Years({0, 0, 5, 15}));
        PutRow(*ctx, "QCSSTK", 2, 4, "BLANK", Years({0, 0, 15, 10}));
        PutRow(*ctx, "QOPSTK", 3, 5, "STEEL", Years({0, 0, 50, 40}));
        PutRow(*ctx, "QCSSTK", 3, 6, "STEEL", Years({0, 0, 40, 60}));
        PutRow(*ctx, "QCSSTK", 4, 7, "PAINT", Years({0, 0, 1, 1}));
        PutDirectExp(*ctx, "QSALES", 1, 1, "WIDGET", Years({0, 0, 100, 150}));
        PutRatio(*ctx, "PRFIN", 2, 1, 2);
        PutRatio(*ctx, "PRFIN", 3, 1, 0.5);
        PutRatio(*ctx, "PRWRK", 3, 2, 3);
    }
    struct Row {
        double id;
        std::string year;
        double op, prod, total, sale, close, hold;
    };
    std::vector<Row> Read() {
        std::vector<Row> rows;
        QSqlQuery q = ctx->db.query(
            "SELECT nIGDID,cYearHead,nOPSTK,nPROD,nTOTAL,nSALE,nCSSTK,nHLSTK FROM "
            "DBCMATmpTable ORDER BY cYearHead,cType,nIGDID");
        while (q.next())
            rows.push_back({q.value(0).toDouble(), q.value(1).toString().toStdString(), q.value(2).toDouble(),
                            q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble(),
                            q.value(7).toDouble()});
        return rows;
    }
};

TEST_F(QuantityStatementTest, ManufacturerWithRatiosOverTwoYears) {
    Seed(0);
    clsDBCalculation(*ctx).clsFuncGetDetailStatment("DBCMATmpTable");
    const std::vector<Row> rows = Read();
    const std::vector<Row> expected = {
        {1, "nEstimated", 10, 110, 120, 100, 20, 0},  {2, "nEstimated", 5, 230, 235, 220, 15, 0},
        {3, "nEstimated", 50, 735, 785, 745, 40, 0},  {1, "nProjected1", 20, 160, 180, 150, 30, 0},
        {2, "nProjected1", 15, 315, 330, 320, 10, 0}, {3, "nProjected1", 40, 1045, 1085, 1025, 60, 0},
    };
    ASSERT_EQ(rows.size(), expected.size()) << "the item without an opening row has no rows";
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(rows[i].id, expected[i].id);
        EXPECT_EQ(rows[i].year, expected[i].year);
        EXPECT_DOUBLE_EQ(rows[i].op, expected[i].op);
        EXPECT_DOUBLE_EQ(rows[i].prod, expected[i].prod);
        EXPECT_DOUBLE_EQ(rows[i].total, expected[i].total);
        EXPECT_DOUBLE_EQ(rows[i].sale, expected[i].sale);
        EXPECT_DOUBLE_EQ(rows[i].close, expected[i].close);
    }
    // A second call under the same name gives the same table.
    clsDBCalculation(*ctx).clsFuncGetDetailStatment("DBCMATmpTable");
    EXPECT_EQ(Read().size(), expected.size());
}

TEST_F(QuantityStatementTest, AutomaticClosingNeedsHoldingDays) {
    Seed(1);
    // Only the finished good has holding days: the others get no rows.
    PutRow(*ctx, "HCLSTK", 1, 8, "WIDGET", Years({0, 0, 36, 72}));
    clsDBCalculation(*ctx).clsFuncGetDetailStatment("DBCMATmpTable");
    const std::vector<Row> rows = Read();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].close, 10);  // 100 sold, 36 days of 360
    EXPECT_DOUBLE_EQ(rows[0].hold, 36);
    EXPECT_DOUBLE_EQ(rows[1].op, 10);
    EXPECT_DOUBLE_EQ(rows[1].close, 30);
    EXPECT_DOUBLE_EQ(rows[1].prod, 170);
}

TEST_F(QuantityStatementTest, ProjectWithoutItemsGivesAnEmptyTable) {
    MakeCurrent(*ctx, Project{});
    // A statement of the other layout under the same name is replaced.
    clsDBCalculation(*ctx).clsFuncGetBalSheetDr("DBCMATmpTable");
    clsDBCalculation(*ctx).clsFuncGetDetailStatment("DBCMATmpTable");
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMATmpTable").toInt(), 0);
}

// Automatic closing stocks are rounded as the server rounds: amounts that land on half a paisa go to
// the even paisa (45 sold for 1 day of 360 is 0.125, kept as 0.12), also for the stock of an input
// whose consumption follows from the production of its output.
TEST_F(QuantityStatementTest, AutomaticClosingRoundsHalvesAsTheServerDoes) {
    Project p;
    p.unitType = 0;
    p.projectionYears = 1;
    p.quantityAuto = 1;
    MakeCurrent(*ctx, p);
    PutItem(*ctx, 1, "IGDFIN", "WIDGET");
    PutItem(*ctx, 3, "IGDXRW", "STEEL");
    PutRow(*ctx, "QOPSTK", 1, 1, "WIDGET", Years({0, 0, 0, 999}));
    PutRow(*ctx, "QCSSTK", 1, 2, "WIDGET", Years({0, 0, 50, 50}));
    PutRow(*ctx, "HCLSTK", 1, 3, "WIDGET", Years({0, 0, 1, 1}));
    PutDirectExp(*ctx, "QSALES", 1, 1, "WIDGET", Years({0, 0, 44.88, 135}));
    PutRow(*ctx, "QOPSTK", 3, 4, "STEEL", Years({0, 0, 0, 0}));
    PutRow(*ctx, "QCSSTK", 3, 5, "STEEL", Years({0, 0, 70, 70}));
    PutRow(*ctx, "HCLSTK", 3, 6, "STEEL", Years({0, 0, 1, 2}));
    PutRatio(*ctx, "PRFIN", 3, 1, 1);
    clsDBCalculation(*ctx).clsFuncGetDetailStatment("DBCMATmpTable");
    const std::vector<Row> rows = Read();
    ASSERT_EQ(rows.size(), 4u);
    // Estimated year: 44.88 for 1 day is 0.1247, closing 0.12, production 45; the steel used is 45,
    // held 1 day: 0.125, kept as 0.12.
    EXPECT_DOUBLE_EQ(rows[0].close, 0.12);
    EXPECT_DOUBLE_EQ(rows[0].prod, 45);
    EXPECT_DOUBLE_EQ(rows[1].sale, 45);
    EXPECT_DOUBLE_EQ(rows[1].close, 0.12);
    // First projected year: 135 for 1 day is 0.375, taken to 0.38; production 135 + 0.38 - 0.12.
    EXPECT_DOUBLE_EQ(rows[2].op, 0.12);
    EXPECT_DOUBLE_EQ(rows[2].close, 0.38);
    EXPECT_DOUBLE_EQ(rows[3].sale, 135 + 0.38 - 0.12);
    // Every automatic closing stock is the server's own rounding of sales x days / 360.
    QSqlQuery q = ctx->db.query("SELECT nIGDID,cYearHead,nCSSTK,ROUND(nHLSTK*nSALE/360,2) FROM DBCMATmpTable");
    while (q.next())
        EXPECT_EQ(q.value(2).toDouble(), q.value(3).toDouble())
            << q.value(0).toInt() << " " << q.value(1).toString().toStdString();
}
