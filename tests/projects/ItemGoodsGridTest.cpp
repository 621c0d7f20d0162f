/*
 * Tests of the item and partner lists against a test database, each one seeding tables through
 * ctx->db, filling a FlexGridModel with LoadGridRows, editing cells as a user would and then
 * calling SaveGridRows or DeleteGridRow. Results are checked in three places: the stored rows, the
 * grid reloaded after a save or delete, and the texts collected in prompt.messages. Confirmation
 * questions are answered from prompt.answers, set before the call that asks. Static helpers for
 * share columns and the partner layout are tested on hand-built grids. The last test drives
 * NumberedRowGrid::SaveRows directly with callbacks in place of tables.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/Database.h"
#include "core/Tables.h"
#include "engine/NumberedRowGrid.h"
#include "projects/ItemGoodsGrid.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

// Each test starts with client C001, project 1 and its master row, so every list loads and saves
// under that key.
class ItemGoodsGridTest : public DbTest {
protected:
    void SetUp() override {
        // Base setup failing fatally ends SetUp here, before any state is written.
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        ProgramState& s = ctx->state;
        s.CurrentClientCode = "C001";
        s.CurrentProjectId = 1;
        SampleProject::writeMasterRow(ctx->db, "C001", 1);
        // Unit type 2 with base year 2020 gives the year captions from 31/03/2020 that the partner
        // tests expect.
        s.UnitType = 2;
        s.BaseYear = 2020;
        s.ProjectionYears = 3;
        s.AmountFormat = "0.00";
    }
    // Types rows into the grid above its blank entry row.
    static void type(FlexGridModel& g, const QStringList& names, int firstRow = 1) {
        // The last row is always the blank entry row: the name and unit "Nos" go into it and a new
        // blank row is appended. From 2 rows (header, blank), "Bolts" lands in row 1 and "Nuts" in
        // row 2, leaving 4 rows.
        for (const QString& n : names) {
            const int r = g.Rows() - 1;
            g.setRows(g.Rows() + 1);
            g.setTextMatrix(r, 1, n);
            g.setTextMatrix(r, 2, "Nos");
        }
        (void)firstRow;
    }
    // Every stored item as "number kind name" in number order, so numbering across kinds can be
    // compared in one list.
    QStringList items() {
        QStringList out;
        QSqlQuery q = ctx->db.query("SELECT nIGDID, cType, cParticular FROM DBCMAItemGoodsDtl ORDER BY nIGDID");
        while (q.next()) out << q.value(0).toString() + " " + q.value(1).toString() + " " + q.value(2).toString();
        return out;
    }
    qint64 count(const QString& sql) { return ctx->db.scalar(sql).toLongLong(); }
};

TEST_F(ItemGoodsGridTest, ItemNumbersRunAcrossKindsAndTheBlankRowStays) {
    ItemGoodsGrid lists(*ctx);
    FlexGridModel g;
    // An empty list loads as the header row and the blank entry row only.
    lists.LoadGridRows(g, "IGDFIN");
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(0, 1), "PARTICULARS");
    EXPECT_EQ(g.TextMatrix(0, 2), "UNIT OF MEASUREMENT");
    type(g, {"Bolts", "Nuts"});
    ASSERT_TRUE(lists.SaveGridRows(g, "IGDFIN"));
    EXPECT_EQ(prompt.messages, QStringList({"Record Saved Successfully"}));

    // The second kind continues the numbering from the first, so Steel is stored as 3.
    lists.LoadGridRows(g, "IGDXRW");
    type(g, {"Steel"});
    // A unit never typed is stored as an empty text.
    g.setTextMatrix(1, 2, QString());
    ASSERT_TRUE(lists.SaveGridRows(g, "IGDXRW"));
    EXPECT_EQ(items(), QStringList({"1 IGDFIN Bolts", "2 IGDFIN Nuts", "3 IGDXRW Steel"}));
    // Reloaded: the saved row with its number, then the blank entry row.
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 0), "3");
    EXPECT_EQ(g.TextMatrix(2, 1), "");

    // The Delete key on the blank entry row removes nothing.
    EXPECT_FALSE(lists.DeleteGridRow(g, {2, 1}, "IGDXRW"));
    EXPECT_EQ(g.Rows(), 3);
    // An unsaved row goes without a question.
    type(g, {"Unsaved"});
    prompt.messages.clear();
    // After typing, the grid has header, Steel, Unsaved and a blank row; Unsaved in row 2 goes,
    // back to 3 rows.
    EXPECT_TRUE(lists.DeleteGridRow(g, {2, 1}, "IGDXRW"));
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_EQ(g.Rows(), 3);
}

TEST_F(ItemGoodsGridTest, ARenameReachesThatItemsScheduleRowsOnly) {
    // Project 2 also holds an item 1 named Bolts, so the rename must be kept to project 1.
    ctx->db.exec(
        "INSERT INTO DBCMAItemGoodsDtl VALUES ('C001', 1, 1, 'IGDFIN', 'Bolts', 'Nos'), "
        "('C001', 1, 2, 'IGDFIN', 'Nuts', 'Nos'), ('C001', 2, 1, 'IGDFIN', 'Bolts', 'Nos')");
    // Each of the two items of both projects gets one schedule row in each table, all captioned
    // 'old'.
    for (int project : {1, 2})
        for (int item : {1, 2}) {
            ctx->db.exec(
                "INSERT INTO DBCMADirectExp (cCodeNo, nProjID, nIGDID, RecID, cType, cParticular) "
                "VALUES ('C001', ?, ?, ?, 'SLSAMT', 'old')",
                {project, item, item});
            ctx->db.exec(
                "INSERT INTO DBCMAProjectionDtl (cCodeNo, nProjID, nIGDID, RecID, cType, cParticular) "
                "VALUES ('C001', ?, ?, ?, 'QOPSTK', 'old')",
                {project, item, item});
        }
    ItemGoodsGrid lists(*ctx);
    FlexGridModel g;
    lists.LoadGridRows(g, "IGDFIN");
    // Header, the two items of project 1 and the blank row; project 2's item is not loaded.
    ASSERT_EQ(g.Rows(), 4);
    // Renaming item 1 and changing its unit must rewrite only project 1, item 1 in both schedule
    // tables.
    g.setTextMatrix(1, 1, "Hex Bolts");
    g.setTextMatrix(1, 2, "Kg");
    ASSERT_TRUE(lists.SaveGridRows(g, "IGDFIN"));
    auto particulars = [&](const char* table) {
        QStringList out;
        QSqlQuery q = ctx->db.query(QString("SELECT CONCAT(nProjID, '/', nIGDID, ' ', cParticular) FROM %1 "
                                            "ORDER BY nProjID, nIGDID")
                                        .arg(table));
        while (q.next()) out << q.value(0).toString();
        return out.join(", ");
    };
    EXPECT_EQ(particulars("DBCMADirectExp"), "1/1 Hex Bolts, 1/2 Nuts, 2/1 old, 2/2 old");
    EXPECT_EQ(particulars("DBCMAProjectionDtl"), "1/1 Hex Bolts, 1/2 Nuts, 2/1 old, 2/2 old");
    EXPECT_EQ(ctx->db.scalar("SELECT nUnit FROM DBCMAItemGoodsDtl WHERE nProjID=1 AND nIGDID=1").toString(), "Kg");
    EXPECT_EQ(ctx->db.scalar("SELECT cParticular FROM DBCMAItemGoodsDtl WHERE nProjID=2").toString(), "Bolts");
}

TEST_F(ItemGoodsGridTest, DeletingAnItemTakesItsRatiosAndYearlyRows) {
    ctx->db.exec(
        "INSERT INTO DBCMAItemGoodsDtl VALUES ('C001', 1, 1, 'IGDXRW', 'Steel', 'Kg'), "
        "('C001', 1, 2, 'IGDFIN', 'Bolts', 'Nos'), ('C001', 1, 3, 'IGDXRW', 'Zinc', 'Kg')");
    // Steel is an input of bolts; zinc is an input of bolts too.
    ctx->db.exec(
        "INSERT INTO DBCMAProductRatio VALUES ('C001', 1, 1, 2, 1, 'PRFIN', 0.5), "
        "('C001', 1, 3, 2, 2, 'PRFIN', 0.1), ('C001', 1, 3, 9, 3, 'PRWRK', 0.2)");
    for (int item : {1, 2, 3}) {
        ctx->db.exec(
            "INSERT INTO DBCMADirectExp (cCodeNo, nProjID, nIGDID, RecID, cType) VALUES ('C001', 1, ?, ?, "
            "'PURAMT')",
            {item, item});
        ctx->db.exec(
            "INSERT INTO DBCMAProjectionDtl (cCodeNo, nProjID, nIGDID, RecID, cType) VALUES ('C001', 1, ?, "
            "?, 'QOPSTK')",
            {item, item});
    }
    ItemGoodsGrid lists(*ctx);
    FlexGridModel g;
    lists.LoadGridRows(g, "IGDXRW");
    ASSERT_EQ(g.Rows(), 4);
    // No keeps everything.
    prompt.answers = {Prompt::Answer::No};
    // No returns false after the one confirmation, leaving grid and tables as they were.
    EXPECT_FALSE(lists.DeleteGridRow(g, {1, 1}, "IGDXRW"));
    EXPECT_EQ(prompt.messages,
              QStringList({"Are you sure you want to DELETE this Record\n\nIt will change all Projection Report"}));
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBCMAProductRatio"), 3);

    prompt.answers = {Prompt::Answer::Yes};
    // Yes deletes Steel: its grid row goes so Zinc moves up, and its ratio row and its rows in
    // both schedule tables are removed.
    EXPECT_TRUE(lists.DeleteGridRow(g, {1, 1}, "IGDXRW"));
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 1), "Zinc");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBCMAItemGoodsDtl WHERE nIGDID=1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBCMAProductRatio"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBCMADirectExp WHERE nIGDID=1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBCMAProjectionDtl WHERE nIGDID=1"), 0);

    // Deleting the finished good removes the ratios where it is the output.
    lists.LoadGridRows(g, "IGDFIN");
    prompt.answers = {Prompt::Answer::Yes};
    // Bolts is item 2, the output of the two PRFIN ratios; only the PRWRK ratio remains, and only
    // Zinc's schedule rows.
    EXPECT_TRUE(lists.DeleteGridRow(g, {1, 1}, "IGDFIN"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBCMAProductRatio"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBCMADirectExp"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBCMAProjectionDtl"), 1);
}

TEST_F(ItemGoodsGridTest, NewItemNumbersStopAtOneThousand) {
    ctx->db.exec("INSERT INTO DBCMAItemGoodsDtl VALUES ('C001', 1, 999, 'IGDFIN', 'Last but one', 'Nos')");
    ItemGoodsGrid lists(*ctx);
    FlexGridModel g;
    lists.LoadGridRows(g, "IGDXRW");
    // After 999 the two new rows would take 1000 and 1001; 1001 is over the limit, so the whole
    // save is refused and nothing is stored.
    type(g, {"A", "B"});
    EXPECT_FALSE(lists.SaveGridRows(g, "IGDXRW"));
    EXPECT_EQ(prompt.messages, QStringList({"An item number cannot be greater than 1000."}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBCMAItemGoodsDtl"), 1);
    // The typed rows stay for the user to change.
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(2, 1), "B");
    g.RemoveItem(2);
    prompt.messages.clear();
    // With B removed, A alone takes 1000 and the save goes through.
    EXPECT_TRUE(lists.SaveGridRows(g, "IGDXRW"));
    EXPECT_EQ(count("SELECT MAX(nIGDID) FROM DBCMAItemGoodsDtl"), 1000);
}

TEST_F(ItemGoodsGridTest, ShareColumnChecks) {
    struct Case {
        QStringList shares;
        int col;
        int unitType;
        bool valid;
    };
    const Case cases[] = {
        {{"40", "35", "25"}, 5, 2, true},
        {{"31.4", "41.3", "27.3"}, 5, 2, true},  // sums to 99.99999999999999 as doubles
        {{"50", "49.9"}, 5, 2, false},
        {{"50", "49.5"}, 6, 2, false},
        {{"", ""}, 3, 0, true},  // actual years not in use are not checked
        {{"", ""}, 4, 0, true},
        {{"", ""}, 4, 1, true},
        {{"", ""}, 3, 1, false},
        {{"100"}, 2, 2, false},  // not a share column
        {{"60", "40"}, 12, 2, true},
    };
    for (const Case& c : cases) {
        FlexGridModel g;
        g.setCols(13);
        // Three fixed header rows, one row per share and a trailing blank row.
        g.setRows(3 + int(c.shares.size()) + 1);
        g.setFixedRows(3);
        for (int i = 0; i < c.shares.size(); ++i) g.setTextMatrix(3 + i, c.col, c.shares[i]);
        EXPECT_EQ(ItemGoodsGrid::ShareColumnIsValid(g, c.col, c.unitType), c.valid)
            << c.shares.join("+").toStdString() << " col " << c.col;
    }
}

TEST_F(ItemGoodsGridTest, PartnerGridLayoutByActualYears) {
    struct Case {
        int unitType;
        QStringList captions;  // row 2 of columns 3 to 7
        QList<bool> shown;     // columns 3 to 12
    };
    // Hidden actual-year columns keep captions; under unit type 0 the first shown column, 5, is
    // captioned 31/03/2020.
    const Case cases[] = {
        {0,
         {"31/03/2020", "31/03/2021", "31/03/2020", "31/03/2021", "31/03/2022"},
         {false, false, true, true, true, true, false, false, false, false}},
        {1,
         {"31/03/2020", "31/03/2021", "31/03/2021", "31/03/2022", "31/03/2023"},
         {true, false, true, true, true, true, false, false, false, false}},
        {2,
         {"31/03/2020", "31/03/2021", "31/03/2022", "31/03/2023", "31/03/2024"},
         {true, true, true, true, true, true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        ctx->state.UnitType = c.unitType;
        FlexGridModel g;
        ItemGoodsGrid::FormatGridS(g, ctx->state, 12000);
        ASSERT_EQ(g.Cols(), 13);
        EXPECT_EQ(g.FixedRows(), 3);
        EXPECT_EQ(g.Rows(), 4);
        EXPECT_EQ(ctx->state.ParticularsHeading, "Name of Partner");
        EXPECT_EQ(g.TextMatrix(2, 2), "Name of Partner");
        EXPECT_EQ(g.TextMatrix(1, 1), "Mode");
        EXPECT_EQ(g.TextMatrix(0, 3), "SHARE OF PROFIT");
        EXPECT_EQ(g.TextMatrix(1, 5), "ESTIMATED");
        EXPECT_EQ(g.TextMatrix(1, 6), "PROJECTED YEARS");
        for (int i = 0; i < 5; ++i) EXPECT_EQ(g.TextMatrix(2, 3 + i), c.captions[i]) << c.unitType << " col " << 3 + i;
        // n = UnitType + 3 projected + 3 shares; each shown year takes 12000 / n - (9 - UnitType - 3).
        const int share = qRound(12000.0 / (c.unitType + 6) - (6 - c.unitType));
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(g.ColWidth(3 + i), c.shown[i] ? share : 0) << c.unitType << " col " << 3 + i;
        // The name column counts as two shown years in n.
        EXPECT_EQ(g.ColWidth(2), 2 * share);
        EXPECT_EQ(g.ColWidth(0), 0);
    }
    // A project without years in use gets only a cleared grid.
    ctx->state.UnitType = 0;
    ctx->state.ProjectionYears = 0;
    FlexGridModel g;
    g.setCols(3);
    g.setTextMatrix(0, 0, "old");
    ItemGoodsGrid::FormatGridS(g, ctx->state);
    EXPECT_EQ(g.TextMatrix(0, 0), "");
}

TEST_F(ItemGoodsGridTest, PartnersSaveOnlyWhenEveryYearTotalsAHundred) {
    ItemGoodsGrid lists(*ctx);
    FlexGridModel g;
    // The partner list loads with three fixed header rows and its blank row.
    lists.LoadGridRows(g, "ADDPNR");
    ASSERT_EQ(g.Rows(), 4);
    auto partner = [&](const QString& name, const QString& share) {
        const int r = g.Rows() - 1;
        g.setRows(g.Rows() + 1);
        g.setTextMatrix(r, 2, name);
        g.setTextMatrix(r, 3, share);
        // Copies the share typed in column 3 into the later year columns of the row, up to column
        // 12.
        ItemGoodsGrid::CopyShareRight(g, r, 3);
    };
    // A name with a quote must be stored exactly as typed.
    partner("O'Brien", "50");
    partner("Shah", "30");
    partner("Mehta", "20");
    // A share typed for one year stands for every later year, hidden ones included.
    EXPECT_EQ(g.TextMatrix(3, 12), "50");
    // One later year short of 100.
    g.setTextMatrix(5, 7, "19.5");
    EXPECT_FALSE(lists.SaveGridRows(g, "ADDPNR"));
    EXPECT_EQ(prompt.messages, QStringList({"% total Should be equal to 100, Check Column 31/03/2024"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBCMAPartnerDtl"), 0);

    g.setTextMatrix(5, 7, "20");
    prompt.messages.clear();
    ASSERT_TRUE(lists.SaveGridRows(g, "ADDPNR"));
    EXPECT_EQ(prompt.messages, QStringList({"Record Saved Successfully"}));
    EXPECT_EQ(ctx->db.scalar("SELECT GROUP_CONCAT(CONCAT(nPID, cName) ORDER BY nPID) FROM DBCMAPartnerDtl").toString(),
              "1O'Brien,2Shah,3Mehta");
    // The hidden last column was filled by the copy and is saved too, totalling 100.
    EXPECT_EQ(count("SELECT SUM(nProjected7) FROM DBCMAPartnerDtl"), 100);
    // Three header rows, three partners and the blank row; partners are numbered 1 to 3 in grid
    // order.
    ASSERT_EQ(g.Rows(), 7);
    EXPECT_EQ(g.TextMatrix(4, 0), "2");

    // A second save updates; deleting a partner takes its capital-account rows.
    g.setTextMatrix(4, 2, "Shah & Sons");
    prompt.messages.clear();
    ASSERT_TRUE(lists.SaveGridRows(g, "ADDPNR"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBCMAPartnerDtl"), 3);
    // Capital-account rows for partners 2 and 3; only partner 2's must go with the delete.
    ctx->db.exec(
        "INSERT INTO DBCMAProjPartnerDtl (cCodeNo, nProjID, nIGDID, nPID, RecID, cType) VALUES "
        "('C001', 1, 1001, 2, 1, 'SHRCAP'), ('C001', 1, 1001, 3, 2, 'SHRCAP')");
    prompt.answers = {Prompt::Answer::Yes};
    prompt.messages.clear();
    EXPECT_TRUE(lists.DeleteGridRow(g, {4, 2}, "ADDPNR"));
    // The partner confirmation has no line about the projection report, unlike the item delete.
    EXPECT_EQ(prompt.messages, QStringList({"Are you sure you want to DELETE this Record"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBCMAPartnerDtl WHERE nPID=2"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBCMAProjPartnerDtl WHERE nPID=2"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBCMAProjPartnerDtl WHERE nPID=3"), 1);
    EXPECT_EQ(g.Rows(), 6);
}

TEST_F(ItemGoodsGridTest, NewNumbersReachTheGridOnlyWhenTheSaveIsCommitted) {
    FlexGridModel g;
    g.setCols(3);
    // Header, rows a and b, and the blank entry row.
    g.setRows(4);
    g.setTextMatrix(1, 1, "a");
    g.setTextMatrix(2, 1, "b");
    NumberedRowGrid::Save save;
    // With 4 stored, the two new rows are numbered 5 and 6.
    save.maxStored = [] { return qint64(4); };
    save.update = [](int, qint64) { return qint64(1); };
    int inserted = 0;
    save.insert = [&](int, qint64) -> qint64 {
        // The second insert throws on the first run, after row a was inserted.
        if (++inserted == 2) throw DbError("INSERT", "refused");
        return 1;
    };
    EXPECT_THROW(NumberedRowGrid::SaveRows(ctx->db, g, save), DbError);
    // Row a's number is not written although its insert ran, since the save did not complete.
    EXPECT_EQ(g.TextMatrix(1, 0), "");
    // Starting at -10 the counter never reaches 2 again, so the second run inserts both rows.
    inserted = -10;
    const auto out = NumberedRowGrid::SaveRows(ctx->db, g, save);
    EXPECT_TRUE(out.matched);
    EXPECT_EQ(g.TextMatrix(1, 0), "5");
    EXPECT_EQ(g.TextMatrix(2, 0), "6");
}

}  // namespace
