// The frame shared by the statements: work tables, modes, transactions and the small routines.
#include "EngineTestHelpers.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "engine/clsDBCalculation.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

using EngineFrameTest = DbTest;

TEST_F(EngineFrameTest, ProjectWithoutFiguresGivesRowsOfZeros) {
    for (const QString nature : {"Manufacturer", "Trader"}) {
        SCOPED_TRACE(nature.toStdString());
        MakeCurrent(*ctx, "EMPTY" + nature.left(3).toUpper(), "", nature);
        clsDBCalculation engine(*ctx);
        if (nature == "Manufacturer")
            engine.clsFuncGetPnLMFC("DBCMATmpTable");
        else
            engine.clsFuncGetPnLTrad("DBCMATmpTable");
        const StatementRows rows = StatementTable::Read(ctx->db, "DBCMATmpTable");
        ASSERT_EQ(rows.size(), nature == "Manufacturer" ? 25u : 17u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].RecID, double(i + 1));
            for (int y = 0; y < YearValues::Count; ++y) EXPECT_EQ(rows[i].values[y], 0) << rows[i].RecID;
        }
        // First computation: the six tax rows are created, all zero; the posting goes to capital.
        const std::vector<StoredRow> tax = StoredRows(*ctx, "PRVTAX");
        ASSERT_EQ(tax.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(tax[i].nIGDID, 1001 + i);
            EXPECT_EQ(tax[i].RecID, 1 + i);
            // Derived rows leave the sensitivity columns to the server: empty text and 0.
            EXPECT_EQ(tax[i].mark, "");
            EXPECT_EQ(tax[i].percent, 0);
        }
        EXPECT_EQ(StoredRows(*ctx, "SHRCAP").size(), 1u);
        // No sales rows: no break-up total is made.
        EXPECT_TRUE(StoredRows(*ctx, "BRKDMESTIC").empty());
        EXPECT_TRUE(StoredRows(*ctx, "BREXPORT").empty());
    }
}

TEST_F(EngineFrameTest, ComputingTwiceGivesTheSameTableAndDerivedRows) {
    SampleProject::writeManufacturing(ctx->db).makeCurrent(ctx->state);
    clsDBCalculation engine(*ctx);
    engine.clsFuncGetPnLMFC("DBCMATmpTable");
    const StatementRows first = StatementTable::Read(ctx->db, "DBCMATmpTable");
    const std::vector<StoredRow> tax = StoredRows(*ctx, "PRVTAX");
    engine.clsFuncGetPnLMFC("DBCMATmpTable");
    EXPECT_TRUE(ctx->db.SqlText.isEmpty());
    const StatementRows second = StatementTable::Read(ctx->db, "DBCMATmpTable");
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].RecID, second[i].RecID);
        EXPECT_EQ(first[i].cParticular, second[i].cParticular);
        for (int y = 0; y < YearValues::Count; ++y) EXPECT_EQ(first[i].values[y], second[i].values[y]);
    }
    const std::vector<StoredRow> taxAgain = StoredRows(*ctx, "PRVTAX");
    ASSERT_EQ(taxAgain.size(), tax.size());
    for (std::size_t i = 0; i < tax.size(); ++i) EXPECT_EQ(taxAgain[i].values.Estimated, tax[i].values.Estimated);
    EXPECT_EQ(StoredRows(*ctx, "PEROINDIA").size(), 3u);
    EXPECT_EQ(StoredRows(*ctx, "RAS-PNL").size(), 1u);
    EXPECT_EQ(StoredRows(*ctx, "BRKDMESTIC").size(), 5u);
    EXPECT_EQ(ctx->db.transactionDepth(), 0);
}

TEST_F(EngineFrameTest, WorkTableNamesThatAreNotIdentifiersAreRefused) {
    SampleProject::writeTrading(ctx->db).makeCurrent(ctx->state);
    clsDBCalculation engine(*ctx);
    // The last name is valid, but its companion (name + "_1") would be too long.
    for (const QString& name :
         QStringList{"", "DBCMA TmpTable", "x;DROP TABLE DBCMADirectExp", "`t`", "t-1", QString(63, 'a')}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_THROW(engine.clsFuncGetPnLTrad(name), DbError);
        EXPECT_THROW(engine.clsFuncGetPnLMFC(name), DbError);
    }
    // Nothing ran: no derived row was written and the source tables are intact.
    EXPECT_EQ(StoredRows(*ctx, "PRVTAX").size(), 1u);
    EXPECT_TRUE(ctx->db.tableExists(Tables::DBCMADirectExp));
}

// A work table named like a stored table would hide that table from the connection: refused.
TEST_F(EngineFrameTest, WorkTableNamesOfStoredTablesAreRefused) {
    SampleProject::writeTrading(ctx->db).makeCurrent(ctx->state);
    const qint64 figures = ctx->db.scalar("SELECT COUNT(*) FROM DBCMAProjectionDtl").toLongLong();
    clsDBCalculation engine(*ctx);
    for (const QString& name : {QString(Tables::DBCMAProjectionDtl), QString("dbcmaprojectiondtl"),
                                QString(Tables::ListEmp), QString(Tables::Tables_Halvoric), QString(Tables::dbcasel)}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_THROW(engine.clsFuncGetPnLTrad(name), DbError);
        EXPECT_THROW(engine.clsFuncGetBalSheetCr(name), DbError);
        EXPECT_THROW(engine.clsFuncGetBalSheetDr(name), DbError);
        EXPECT_THROW(engine.clsFuncGetDetailStatment(name), DbError);
        EXPECT_THROW(engine.clsFinanceRatio(name), DbError);
        EXPECT_THROW(engine.clsFinanceRatio_withF(name), DbError);
        EXPECT_THROW(engine.clsFRDSCR(name), DbError);
        try {
            engine.clsFuncGetPnLMFC(name);
            ADD_FAILURE() << "accepted";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.description().contains("stored table")) << e.description().toStdString();
        }
    }
    // The stored tables are still the ones this connection reads, with all their rows.
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMAProjectionDtl").toLongLong(), figures);
    EXPECT_EQ(StoredRows(*ctx, "PRVTAX").size(), 1u);
    // Names that merely resemble a stored one are work tables as before.
    EXPECT_NO_THROW(engine.clsFuncGetPnLTrad("DBCMAProjectionDtl2"));
    EXPECT_GT(ctx->db.scalar("SELECT COUNT(*) FROM DBCMAProjectionDtl2").toLongLong(), 0);
}

TEST_F(EngineFrameTest, WorkTablesBelongToTheirConnection) {
    SampleProject::writeTrading(ctx->db).makeCurrent(ctx->state);
    clsDBCalculation engine(*ctx);
    engine.clsFuncGetPnLTrad("DBCMATmpTable");
    EXPECT_EQ(StatementTable::Read(ctx->db, "DBCMATmpTable").size(), 17u);
    // A second workstation on the same database neither sees nor overwrites this statement.
    Database other;
    other.open(ConnectionSettings(*ctx, dbName));
    EXPECT_THROW(other.query("SELECT * FROM DBCMATmpTable"), DbError);
    StatementTable::Create(other, "DBCMATmpTable");
    EXPECT_TRUE(StatementTable::Read(other, "DBCMATmpTable").empty());
    EXPECT_EQ(StatementTable::Read(ctx->db, "DBCMATmpTable").size(), 17u);
}

TEST_F(EngineFrameTest, SensitivityScratchRowsStayInTheCompanionOfTheNamedTable) {
    SampleProject::writeTrading(ctx->db).makeCurrent(ctx->state);
    ctx->state.StatementType = "PNLTRD-SA";
    clsDBCalculation engine(*ctx);
    engine.clsFuncGetPnLTrad("TableTmpPnL");
    EXPECT_EQ(StatementTable::Read(ctx->db, "TableTmpPnL").size(), 17u);
    const StatementRows scratch = StatementTable::Read(ctx->db, "TableTmpPnL_1");
    ASSERT_EQ(scratch.size(), 14u);
    int decreases = 0;
    for (const StatementRow& r : scratch) decreases += r.cParticular.contains("-DEC") ? 1 : 0;
    EXPECT_EQ(decreases, 7);
    // Sales in the estimated year: rice 2400 marked -10 % goes to the decrease row, wheat 1200 +5 % to
    // the increase row; the captions keep their 30 blanks.
    for (const StatementRow& r : scratch) {
        if (r.RecID != 1) continue;
        if (r.cParticular == "SALES-DEC" + QString(30, ' '))
            EXPECT_DOUBLE_EQ(r.values.Estimated, 2160);
        else if (r.cParticular == "SALES-INC" + QString(30, ' '))
            EXPECT_DOUBLE_EQ(r.values.Estimated, 1260);
        else
            ADD_FAILURE() << "caption " << r.cParticular.toStdString();
    }
    // Before the statement every unmarked row was marked "Increase" with 0 %.
    EXPECT_EQ(
        ctx->db
            .scalar(
                QString("SELECT COUNT(*) FROM %1 WHERE cCodeNo=? AND nIncrOrDecrese=''").arg(Tables::DBCMADirectExp),
                {ctx->state.CurrentClientCode})
            .toInt(),
        0);
    // The manufacturing form leaves its companion empty.
    SampleProject::writeManufacturing(ctx->db).makeCurrent(ctx->state);
    ctx->state.StatementType = "PNLMFC-SA";
    engine.clsFuncGetPnLMFC("TableTmpPnL");
    EXPECT_TRUE(StatementTable::Read(ctx->db, "TableTmpPnL_1").empty());
}

TEST_F(EngineFrameTest, FailureLeavesDerivedRowsAsTheyWereAndReachesTheCaller) {
    const SampleProject p = SampleProject::writeManufacturing(ctx->db);
    p.makeCurrent(ctx->state);
    clsDBCalculation engine(*ctx);
    engine.clsFuncGetPnLMFC("DBCMATmpTable");
    const std::vector<StoredRow> taxBefore = StoredRows(*ctx, "PRVTAX");

    // Higher sales, then a posting that fails after the tax rows were rewritten.
    ctx->db.exec(
        "UPDATE DBCMADirectExp SET nEstimated=nEstimated+1000 WHERE cCodeNo=? AND cType='SLSAMT' AND nIGDID=1001",
        {p.clientCode});
    ctx->db.execText(
        "CREATE TRIGGER refuse_posting BEFORE UPDATE ON DBCMAProjectionDtl FOR EACH ROW "
        "IF NEW.cType='RAS-PNL' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='posting refused'; END IF");
    std::vector<bool> busy;
    ctx->state.BusyCursor = [&](bool on) { busy.push_back(on); };
    try {
        engine.clsFuncGetPnLMFC("DBCMATmpTable");
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_NE(QString(e.what()).indexOf("posting refused"), -1) << e.what();
    }
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    EXPECT_EQ(ctx->db.transactionDepth(), 0);
    const std::vector<StoredRow> taxAfter = StoredRows(*ctx, "PRVTAX");
    ASSERT_EQ(taxAfter.size(), taxBefore.size());
    for (std::size_t i = 0; i < taxAfter.size(); ++i)
        for (int y = 0; y < YearValues::Count; ++y) EXPECT_EQ(taxAfter[i].values[y], taxBefore[i].values[y]);

    // Once the cause is gone the next computation carries the new sales through.
    ctx->db.execText("DROP TRIGGER refuse_posting");
    engine.clsFuncGetPnLMFC("DBCMATmpTable");
    EXPECT_DOUBLE_EQ(StoredRows(*ctx, "PRVTAX")[0].values.Estimated, taxBefore[0].values.Estimated + 1000);
}

TEST_F(EngineFrameTest, ChkEntryGoodsTellsWhetherTheProjectHasItems) {
    MakeCurrent(*ctx, "NOITEMS");
    clsDBCalculation engine(*ctx);
    EXPECT_FALSE(engine.ChkEntryGoods());
    ctx->db.exec(
        "INSERT INTO DBCMAItemGoodsDtl(cCodeNo,nProjID,nIGDID,cType,cParticular,nUnit) "
        "VALUES(?,1,1,'IGDFIN','RICE','QTL')",
        {"NOITEMS"});
    EXPECT_TRUE(engine.ChkEntryGoods());
    // Another project of the same client has none.
    ctx->state.CurrentProjectId = 2;
    EXPECT_FALSE(engine.ChkEntryGoods());
}

TEST(GetRecordYearValues, FindsTheFirstRowOfTheNumberAndLeavesTheValuesWhenThereIsNone) {
    const StatementRows rows = {{4, "A", Flat(1)}, {6, "B", Flat(2)}, {6, "C", Flat(3)}};
    YearValues v = Flat(9);
    EXPECT_EQ(clsDBCalculation::GetRecordYearValues(rows, 5, v), rows.size());
    EXPECT_EQ(v.Projected[6], 9);
    EXPECT_EQ(clsDBCalculation::GetRecordYearValues(rows, 6, v), 1u);
    EXPECT_EQ(v.Actual1, 2);
    EXPECT_EQ(clsDBCalculation::SensitivityWorkTable("DBCMATmpTable"), "DBCMATmpTable_1");
}

}  // namespace

namespace {

// Readers that walk the work table without sorting it see the rows in the order they were written:
// the accounts write them from the first row to the last in every mode.
TEST_F(EngineFrameTest, RowsAreWrittenInTheOrderOfTheirNumbers) {
    struct Case {
        const char* kind;
        const char* statementType;
        const char* flagType;
    };
    const Case cases[] = {{"mfc", "", ""},          {"mfc", "PNLMFC-SA", ""},  {"mfc", "", "FR-DSCR"}, {"trd", "", ""},
                          {"trd", "PNLTRD-SA", ""}, {"trd", "", "FR-DSCR-SA"}, {"trd", "", "FR-DSCR"}};
    SampleProject::writeManufacturing(ctx->db);
    SampleProject::writeTrading(ctx->db);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.statementType + " " + c.flagType);
        const bool mfc = QString(c.kind) == "mfc";
        SampleProject p;
        p.clientCode = mfc ? "SMPMFG" : "SMPTRD";
        p.projectId = 1;
        p.clientStatus = mfc ? "11" : "01";
        p.businessNature = mfc ? "Manufacturer" : "Trader";
        p.makeCurrent(ctx->state);
        ctx->state.StatementType = c.statementType;
        ctx->state.FlagType = c.flagType;
        clsDBCalculation engine(*ctx);
        if (mfc)
            engine.clsFuncGetPnLMFC("DBCMATmpTable");
        else
            engine.clsFuncGetPnLTrad("DBCMATmpTable");
        QSqlQuery q = ctx->db.query("SELECT RecID FROM DBCMATmpTable");
        std::vector<int> order;
        while (q.next()) order.push_back(q.value(0).toInt());
        std::vector<int> expected(mfc ? 25 : 17);
        for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = int(i) + 1;
        EXPECT_EQ(order, expected);
    }
}

}  // namespace
