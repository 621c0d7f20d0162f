#include <gtest/gtest.h>

#include "core/Database.h"
#include "core/Tables.h"
#include "engine/FiguresStore.h"
#include "platform/AppPaths.h"
#include "support/TestConnection.h"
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

// Who wrote each year's figure travels with it through every write and read, and another workstation reads what
// this one wrote. A write that names no origin of the engine's is the program's; the years a write leaves alone keep
// theirs; a row stored before origins were kept (NULL) reads as Unknown years.
TEST_F(FiguresStoreTest, OriginsTravelWithTheFiguresThroughEveryWriteAndRead) {
    const FigureOrigin T = FigureOrigin::Typed, P = FigureOrigin::Placed, U = FigureOrigin::Unknown;
    FiguresStore store(*ctx);
    FigureRow typed = row(1, 1, "typed", 0);
    typed.cType = "SALES";
    typed.origins = YearOrigins::all(T);
    typed.origins[9] = P;
    store.replaceRows("SALES", {typed});
    EXPECT_EQ(store.rows("SALES")[0].origins, typed.origins);
    EXPECT_EQ(ctx->db.scalar("SELECT cOrigin FROM DBCMAProjectionDtl WHERE cType='SALES'").toString(), "TTTTTTTTTP");

    // The row's own origins, all of them; a row with none known is stored without (NULL).
    typed.origins[0] = P;
    store.updateRow(typed);
    EXPECT_EQ(store.rows("SALES")[0].origins[0], P);
    FigureRow unknown = row(2, 2, "unknown", 1);
    unknown.cType = "SALES";
    store.insertRows({unknown});
    ASSERT_EQ(store.rows("SALES", 2).size(), 1);
    EXPECT_TRUE(ctx->db.scalar("SELECT cOrigin FROM DBCMAProjectionDtl WHERE nIGDID=2").isNull());
    EXPECT_EQ(store.rows("SALES", 2)[0].origins, YearOrigins());

    // The engine's writes: placed figures in the years written, the earlier years as they were.
    store.setValues("SALES", 2, YearValues{});
    EXPECT_EQ(store.rows("SALES", 2)[0].origins, YearOrigins::all(P));
    YearOrigins mixed = YearOrigins::all(T);
    store.updateRow("SALES", 1, 1, "typed", YearValues{}, 0, mixed);
    store.updateRow("SALES", 1, 1, "typed", YearValues{}, 2);
    YearOrigins expected = YearOrigins::all(P);
    expected[0] = expected[1] = T;
    EXPECT_EQ(store.rows("SALES", 1)[0].origins, expected);
    // An older row's missing letters are Unknown years before the ones written.
    ctx->db.exec("UPDATE DBCMAProjectionDtl SET cOrigin=NULL WHERE nIGDID=2");
    store.updateRow("SALES", 2, 2, "unknown", YearValues{}, 3);
    expected = YearOrigins::all(P);
    expected[0] = expected[1] = expected[2] = U;
    EXPECT_EQ(store.rows("SALES", 2)[0].origins, expected);

    // Owned rows: inserted with all ten placed, updated from `firstYear` on only.
    store.insertOwnedRows("SNDCRD", {{11, 1, "WHEAT", YearValues{}}});
    EXPECT_EQ(store.rows("SNDCRD")[0].origins, YearOrigins::all(P));
    ctx->db.exec("UPDATE DBCMAProjectionDtl SET cOrigin='TT.TTTTTTT' WHERE cType='SNDCRD'");
    store.writeOwnedRows("SNDCRD", {{11, 1, "WHEAT", YearValues{}}, {12, 2, "SUGAR", YearValues{}}}, {11}, true, 2);
    expected = YearOrigins::all(P);
    expected[0] = expected[1] = T;
    EXPECT_EQ(store.rows("SNDCRD", 11)[0].origins, expected);
    EXPECT_EQ(store.rows("SNDCRD", 12)[0].origins, YearOrigins::all(P)) << "a new row takes all ten";
    store.writeOwnedRow("SNDCRD", {11, 1, "WHEAT", YearValues{}}, false);
    EXPECT_EQ(store.rows("SNDCRD", 11)[0].origins, YearOrigins::all(P));
    FigureRow once = row(5, 5, "once", 0);
    once.cType = "ONCE";
    once.origins = YearOrigins::all(T);
    EXPECT_TRUE(store.insertRowIfNone(once));
    EXPECT_EQ(store.rows("ONCE")[0].origins, YearOrigins::all(T));

    // The sensitivity columns and a rename leave the origins alone.
    FigureRow sensitivity = store.rows("SALES", 1)[0];
    sensitivity.cType = "SALES";
    sensitivity.nIncrOrDecrese = "Increase";
    sensitivity.nIncrOrDecPer = 5;
    store.updateSensitivity(sensitivity);
    store.renameItemRows(1, "renamed");
    EXPECT_EQ(store.rows("SALES", 1)[0].origins, sensitivity.origins);

    // Another workstation reads the same.
    ScriptedPrompt otherPrompt;
    AppContext other(AppPaths(root.path()), &otherPrompt);
    ConnectToTestDatabase(other, root.path(), dbName);
    EXPECT_EQ(FiguresStore(other, store.key()).rows(QStringList{"SALES", "SNDCRD"}).size(), 4);
    EXPECT_EQ(FiguresStore(other, store.key()).rows("SALES", 1)[0].origins, sensitivity.origins);
    other.db.close();
}

}  // namespace
