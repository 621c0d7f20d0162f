#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/TestServer.h"

// The connection against the real server: counts, defaults, bound values and errors.
class DatabaseTest : public DbTest {
protected:
    bool wantsSchema() const override { return false; }
    void SetUp() override {
        DbTest::SetUp();
        ctx->db.execText("CREATE TABLE tblT (id INT NOT NULL PRIMARY KEY, cName VARCHAR(50) NOT NULL, nAmt DOUBLE)");
    }
};

TEST_F(DatabaseTest, UpdateThatChangesNothingStillCountsTheRow) {
    Database& db = ctx->db;
    db.exec("INSERT INTO tblT (id, cName, nAmt) VALUES (?, ?, ?)", {1, "A", 5.0});
    EXPECT_EQ(db.exec("UPDATE tblT SET nAmt = ? WHERE id = ?", {5.0, 1}), 1);
    EXPECT_EQ(db.RowsAffected, 1);
    EXPECT_EQ(db.exec("UPDATE tblT SET nAmt = 5 WHERE id = 1"), 1);
    EXPECT_EQ(db.exec("UPDATE tblT SET nAmt = 5 WHERE id = 2"), 0);
}

TEST_F(DatabaseTest, InsertLeavingOutNotNullColumnSucceeds) {
    EXPECT_NO_THROW(ctx->db.exec("INSERT INTO tblT (id) VALUES (?)", {7}));
    EXPECT_EQ(ctx->db.scalar("SELECT cName FROM tblT WHERE id = 7").toString(), "");
    // Division by zero gives NULL in the non-strict session.
    EXPECT_TRUE(ctx->db.scalar("SELECT 1/0").isNull());
}

TEST_F(DatabaseTest, TextRoundTripsThroughBoundValues) {
    const QString nasty = "O'Brien \\ \"quoted\"; DROP TABLE tblT; -- ₹ 5";
    ctx->db.exec("INSERT INTO tblT (id, cName) VALUES (?, ?)", {1, nasty});
    EXPECT_EQ(ctx->db.scalar("SELECT cName FROM tblT WHERE cName = ?", {nasty}).toString(), nasty);
    EXPECT_TRUE(ctx->db.tableExists("tblT"));
    EXPECT_FALSE(ctx->db.tableExists("TBLT")) << "the test server compares table names with case";
}

TEST_F(DatabaseTest, FailingStatementThrowsWithServerMessage) {
    try {
        ctx->db.exec("INSERT INTO tblNoSuch (x) VALUES (?)", {1});
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.serverMessage().contains("tblNoSuch", Qt::CaseInsensitive)) << e.what();
        EXPECT_EQ(e.statement(), "INSERT INTO tblNoSuch (x) VALUES (?)");
    }
    EXPECT_THROW(Database::quoteIdentifier("x; DROP TABLE y"), DbError);
    EXPECT_EQ(Database::quoteIdentifier("DBCMATmpTable"), "`DBCMATmpTable`");
}

// A bound amount that is not a number or beyond any client's figure is refused before the server
// sees it (the server would store it changed); the largest plausible amounts still go through.
TEST_F(DatabaseTest, AbsurdAmountsAreRefusedBeforeWriting) {
    Database& db = ctx->db;
    const char* insert = "INSERT INTO tblT (id, cName, nAmt) VALUES (?, ?, ?)";
    for (double bad : {1e81, -1e15, std::numeric_limits<double>::infinity(), std::nan("")}) {
        EXPECT_THROW(db.exec(insert, {1, "A", bad}), DbError) << bad;
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM tblT").toInt(), 0) << bad;
    }
    db.exec(insert, {1, "A", 999999999999999.0});
    db.exec(insert, {2, "B", -123456789012.34});
    EXPECT_DOUBLE_EQ(db.scalar("SELECT SUM(nAmt) FROM tblT").toDouble(), 999999999999999.0 - 123456789012.34);
    try {
        db.exec("UPDATE tblT SET nAmt = ? WHERE id = ?", {1e81, 1});
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.serverMessage().contains("too large")) << e.what();
    }
    EXPECT_DOUBLE_EQ(db.scalar("SELECT nAmt FROM tblT WHERE id = 1").toDouble(), 999999999999999.0);
}

// The server ended the connection between two statements (a restart, a network drop): the next
// statement connects again once and goes on; inside a transaction the failure is reported.
TEST_F(DatabaseTest, LostConnectionIsOpenedAgainOnceOutsideATransaction) {
    Database admin;
    Database::Settings s = ctx->db.settings();
    admin.open(s);
    auto killOwnConnection = [&] {
        const qint64 id = ctx->db.scalar("SELECT CONNECTION_ID()").toLongLong();
        admin.execText("KILL CONNECTION " + QString::number(id));
        return id;
    };
    ctx->db.exec("INSERT INTO tblT (id, cName) VALUES (1, 'A')");
    const qint64 before = killOwnConnection();
    EXPECT_EQ(ctx->db.scalar("SELECT cName FROM tblT WHERE id = ?", {1}).toString(), "A");
    EXPECT_NE(ctx->db.scalar("SELECT CONNECTION_ID()").toLongLong(), before);
    // The new connection is set up like the first (non-strict session: x/0 gives NULL).
    EXPECT_TRUE(ctx->db.scalar("SELECT 1/0").isNull());

    {
        Transaction t(ctx->db);
        ctx->db.exec("INSERT INTO tblT (id, cName) VALUES (2, 'B')");
        killOwnConnection();
        EXPECT_THROW(ctx->db.exec("INSERT INTO tblT (id, cName) VALUES (3, 'C')"), DbError);
    }
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM tblT").toInt(), 1) << "the transaction's rows are gone";
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    Database& db = ctx->db;
    try {
        Transaction t(db);
        db.exec("INSERT INTO tblT (id, cName) VALUES (1, 'a')");
        {
            Transaction inner(db);
            db.exec("INSERT INTO tblT (id, cName) VALUES (2, 'b')");
            inner.commit();
        }
        db.exec("INSERT INTO tblT (id, cName) VALUES (1, 'dup')");  // fails: duplicate key
        t.commit();
    } catch (const DbError&) {
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM tblT").toInt(), 0);
    EXPECT_EQ(db.transactionDepth(), 0);
    {
        Transaction t(db);
        db.exec("INSERT INTO tblT (id, cName) VALUES (3, 'c')");
        t.commit();
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM tblT").toInt(), 1);
}

TEST_F(DatabaseTest, InnerFailureCaughtInsideStillPreventsOuterCommit) {
    Database& db = ctx->db;
    Transaction outer(db);
    db.exec("INSERT INTO tblT (id, cName) VALUES (1, 'a')");
    try {
        Transaction inner(db);
        db.exec("INSERT INTO tblT (id, cName) VALUES (1, 'dup')");
        inner.commit();
    } catch (const DbError&) {
    }
    EXPECT_THROW(outer.commit(), DbError);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM tblT").toInt(), 0);
}
