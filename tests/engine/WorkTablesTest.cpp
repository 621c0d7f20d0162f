// The statement work tables kept for the connection: each computation finds its table empty, whatever an
// earlier computation, other code or a lost connection left; and a kept table keeps its statements
// prepared.
#include <QSqlQuery>

#include "EngineTestHelpers.h"
#include "core/DbError.h"
#include "engine/QuantityStatement.h"
#include "engine/WorkTables.h"
#include "engine/clsDBCalculation.h"
#include "support/SampleProject.h"
#include "support/ServerCounters.h"
#include "support/TestServer.h"

namespace {

using WorkTablesTest = DbTest;

constexpr const char* Columns = "(RecID DOUBLE NOT NULL,cParticular VARCHAR(255) NOT NULL)";

int RowCount(Database& db, const QString& table) {
    return db.scalar("SELECT COUNT(*) FROM " + Database::quoteIdentifier(table)).toInt();
}

void ExpectSameRows(const StatementRows& a, const StatementRows& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].RecID, b[i].RecID);
        EXPECT_EQ(a[i].cParticular, b[i].cParticular);
        for (int y = 0; y < YearValues::Count; ++y) EXPECT_EQ(a[i].values[y], b[i].values[y]) << a[i].RecID;
    }
}

// Whatever happened to the table since this connection made it, the next use finds it empty with the
// columns asked for.
TEST_F(WorkTablesTest, ATableIsEmptyAtEveryUseWhateverHappenedToIt) {
    Database& db = ctx->db;
    Database admin;
    admin.open(db.settings());
    struct Case {
        const char* what;
        std::function<void()> between;
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"dropped by other code", [&] { db.execText("DROP TEMPORARY TABLE tblKept"); }},
        {"dropped through the work tables", [&] { WorkTables::Drop(db, {"tblKept"}); }},
        {"the connection lost and opened again",
         [&] { admin.execText("KILL CONNECTION " + db.scalar("SELECT CONNECTION_ID()").toString()); }},
        {"the connection closed and opened again",
         [&] {
             const Database::Settings s = db.settings();
             db.close();
             db.open(s);
         }},
        {"another table of the same name in another case made with other columns",
         [&] { WorkTables::MakeEmpty(db, "TBLKEPT", "(x INT NOT NULL)"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkTables::MakeEmpty(db, "tblKept", Columns);
        db.exec("INSERT INTO tblKept (RecID, cParticular) VALUES (?, ?)", {1.0, "FIRST"});
        db.exec("INSERT INTO tblKept (RecID, cParticular) VALUES (?, ?)", {2.0, "SECOND"});
        c.between();
        WorkTables::MakeEmpty(db, "tblKept", Columns);
        EXPECT_EQ(RowCount(db, "tblKept"), 0);
        db.exec("INSERT INTO tblKept (RecID, cParticular) VALUES (?, ?)", {3.0, "THIRD"});
        EXPECT_EQ(db.scalar("SELECT cParticular FROM tblKept WHERE RecID = ?", {3.0}).toString(), "THIRD");
        EXPECT_EQ(RowCount(db, "tblKept"), 1);
    }
    EXPECT_THROW(WorkTables::MakeEmpty(db, "DBCMAProjectionDtl", Columns), DbError) << "a stored table";
    EXPECT_THROW(WorkTables::MakeEmpty(db, "x; DROP", Columns), DbError);
}

// A table kept for the connection is emptied with one statement, and the statements that use it stay
// prepared: the server prepares nothing anew on the second computation.
TEST_F(WorkTablesTest, AKeptTableIsEmptiedInOneStatementAndItsStatementsStayPrepared) {
    Database& db = ctx->db;
    auto compute = [&](double amount) {
        WorkTables::MakeEmpty(db, "tblKept", Columns);
        db.exec("INSERT INTO tblKept (RecID, cParticular) VALUES (?, ?)", {1.0, QString::number(amount)});
        return db.scalar("SELECT cParticular FROM tblKept WHERE RecID = ?", {1.0}).toString();
    };
    EXPECT_EQ(compute(1), "1");
    const ServerCounters before = ServerCounters::Read(db);
    const qint64 statements = db.statementCount;
    EXPECT_EQ(compute(2), "2");
    EXPECT_EQ(db.statementCount - statements, 3) << "emptying, insert and select";
    const ServerCounters after = ServerCounters::Read(db);
    EXPECT_EQ(after.prepares - before.prepares, 0);
    EXPECT_EQ(after.reprepares - before.reprepares, 0);
    EXPECT_EQ(RowCount(db, "tblKept"), 1);

    // A table that other code drops after each use is made anew each time, without a failing statement.
    for (int i = 0; i < 3; ++i) {
        const qint64 start = db.statementCount;
        WorkTables::MakeEmpty(db, "tblDropped", Columns);
        if (i == 2) {
            EXPECT_EQ(db.statementCount - start, 2) << "dropped and created, as before it was kept";
        }
        db.exec("INSERT INTO tblDropped (RecID, cParticular) VALUES (?, ?)", {1.0, "X"});
        EXPECT_EQ(RowCount(db, "tblDropped"), 1);
        db.execText("DROP TEMPORARY TABLE tblDropped");
    }
}

// The engine's computations on one connection, one after another on the same table names: each shows
// its own rows only, as on a fresh connection; also when another layout took the name in between, and
// after the connection was lost.
TEST_F(WorkTablesTest, ComputationsOnOneConnectionShowOnlyTheirOwnRows) {
    const SampleProject manufacturer = SampleProject::writeManufacturing(ctx->db);
    SampleProject::writeBalanceSheetRows(ctx->db, manufacturer);
    const SampleProject trader = SampleProject::writeTrading(ctx->db);
    SampleProject::writeBalanceSheetRows(ctx->db, trader);
    clsDBCalculation engine(*ctx);
    auto account = [&](const SampleProject& p) {
        p.makeCurrent(ctx->state);
        if (p.businessNature == "Manufacturer")
            engine.clsFuncGetPnLMFC("DBCMATmpTable");
        else
            engine.clsFuncGetPnLTrad("DBCMATmpTable");
        return StatementTable::Read(ctx->db, "DBCMATmpTable");
    };
    auto liabilities = [&](const SampleProject& p) {
        p.makeCurrent(ctx->state);
        engine.clsFuncGetBalSheetCr("DBCMATmpTable");
        return StatementTable::Read(ctx->db, "DBCMATmpTable");
    };
    // What each computation gives on a connection of its own.
    std::vector<StatementRows> fresh;
    for (int i = 0; i < 4; ++i) {
        const Database::Settings s = ctx->db.settings();
        ctx->db.close();
        ctx->db.open(s);
        fresh.push_back(i == 0   ? account(manufacturer)
                        : i == 1 ? account(trader)
                        : i == 2 ? liabilities(manufacturer)
                                 : liabilities(trader));
    }
    Database admin;
    admin.open(ctx->db.settings());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ExpectSameRows(account(manufacturer), fresh[0]);
        ExpectSameRows(account(trader), fresh[1]);
        engine.clsFuncGetDetailStatment("DBCMATmpTable");  // the quantity layout under the same name
        ExpectSameRows(liabilities(manufacturer), fresh[2]);
        ExpectSameRows(liabilities(trader), fresh[3]);
        if (round == 1) admin.execText("KILL CONNECTION " + ctx->db.scalar("SELECT CONNECTION_ID()").toString());
    }
}

}  // namespace
