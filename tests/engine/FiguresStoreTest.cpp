#include <gtest/gtest.h>

#include "core/Database.h"
#include "core/Tables.h"
#include "engine/FiguresStore.h"
#include "support/TestServer.h"

namespace {

class FiguresStoreTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ctx->state.CurrentClientCode = "C001";
        ctx->state.CurrentProjectId = 1;
    }
    static FigureRow row(double igdid, double rec, const QString& caption, double first) {
        FigureRow r;
        r.nIGDID = igdid;
        r.RecID = rec;
        r.cParticular = caption;
        for (int i = 0; i < YearValues::Count; ++i) r.values[i] = first + i;
        return r;
    }
};

TEST_F(FiguresStoreTest, ReplaceReadSumAndDeleteKeepToTheProjectAndCode) {
    FiguresStore store(*ctx);
    FiguresStore other(*ctx, ProjectKey{"C001", 2});
    other.replaceRows("SALES", {row(1, 1, "other project", 500)});
    store.replaceRows("PURCH", {row(1, 1, "other code", 700)});

    store.replaceRows("SALES", {row(2, 1, "B", 10.125), row(1, 2, "A2", 0.01), row(1, 1, "A1", 1)});
    const QList<FigureRow> rows = store.rows("SALES");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].cParticular, "A1");
    EXPECT_EQ(rows[1].cParticular, "A2");
    EXPECT_EQ(rows[2].cParticular, "B");
    EXPECT_EQ(rows[2].cType, "SALES");
    EXPECT_DOUBLE_EQ(rows[2].values.Projected[6], 19.125);

    // A line of the rows as "0.00" shows each: 1+0.01+10.13 in the first year; 10+9.01+19.13 in the last.
    const YearValues total = store.sum("SALES");
    EXPECT_NEAR(total.Actual1, 11.14, 1e-9);
    EXPECT_NEAR(total.Projected[6], 38.14, 1e-9);
    // In "0" each row is its whole number: 1+0+10 and 10+9+19 (not 11.135 and 38.135 rounded).
    ctx->state.AmountFormat = "0";
    EXPECT_EQ(store.sum("SALES").Actual1, 11);
    EXPECT_EQ(store.sum("SALES").Projected[6], 38);
    ctx->state.AmountFormat = "0.00";
    EXPECT_NEAR(store.sum("SALES", 1).Actual1, 1.01, 1e-9);
    EXPECT_EQ(store.sum("NONE").Actual1, 0);

    // Replacing one heading leaves the others; a second replace does not duplicate.
    store.replaceRows("SALES", {row(1, 1, "A new", 3)}, 1);
    store.replaceRows("SALES", {row(1, 1, "A new", 3)}, 1);
    EXPECT_EQ(store.rows("SALES").size(), 2);
    EXPECT_EQ(store.rows("SALES", 1).size(), 1);

    EXPECT_EQ(store.setValues("SALES", 2, YearValues{}), 1);
    EXPECT_EQ(store.sum("SALES", 2).Estimated, 0);
    EXPECT_EQ(store.deleteRows("SALES"), 2);
    EXPECT_FALSE(store.exists("SALES"));
    EXPECT_TRUE(store.exists("PURCH"));
    EXPECT_EQ(other.rows("SALES").size(), 1);
    EXPECT_EQ(store.rows(QStringList{"PURCH", "SALES"}).size(), 1);
}

TEST_F(FiguresStoreTest, AFailedReplaceLeavesTheStoredRows) {
    FiguresStore store(*ctx);
    store.replaceRows("SALES", {row(1, 1, "kept", 1)});
    FigureRow tooLong = row(1, 1, QString(300, 'x'), 2);
    ctx->db.exec("SET SESSION sql_mode='STRICT_ALL_TABLES'");
    EXPECT_THROW(store.replaceRows("SALES", {row(1, 1, "new", 5), tooLong}), DbError);
    const QList<FigureRow> rows = store.rows("SALES");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].cParticular, "kept");
}

}  // namespace
