#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <functional>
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

// The session's counters of what the server was sent; the reading itself counts as one question.
struct ServerCounters {
    qint64 questions = 0, prepares = 0, executes = 0, closes = 0;
    static ServerCounters Read(Database& db) {
        ServerCounters c;
        QSqlQuery q = db.query(
            "SHOW SESSION STATUS WHERE Variable_name IN ('Questions', 'Com_stmt_prepare', 'Com_stmt_execute', "
            "'Com_stmt_close')");
        while (q.next()) {
            const QString name = q.value(0).toString();
            const qint64 v = q.value(1).toLongLong();
            if (name == "Questions") c.questions = v;
            if (name == "Com_stmt_prepare") c.prepares = v;
            if (name == "Com_stmt_execute") c.executes = v;
            if (name == "Com_stmt_close") c.closes = v;
        }
        return c;
    }
};

// On a warm connection a statement costs one round trip: without values it is one text query; with
// values it runs the prepared statement of its text again (prepared once per text and connection).
TEST_F(DatabaseTest, StatementsCostOneRoundTripAndEachTextIsPreparedOnce) {
    Database& db = ctx->db;
    const QString insert = "INSERT INTO tblT (id, cName, nAmt) VALUES (?, ?, ?)";
    const QString select = "SELECT cName, nAmt FROM tblT WHERE id = ?";
    db.exec(insert, {1, "A", 20320.25});
    ASSERT_EQ(db.scalar(select, {1}).toString(), "A");

    struct Case {
        const char* what;
        std::function<void()> run;
        qint64 prepares;
    };
    const Case cases[] = {
        {"bound insert",
         [&] {
             db.exec(insert, {2, "B", 0.1 + 0.2});
         },
         0},
        {"bound select", [&] { EXPECT_EQ(db.scalar(select, {2}).toString(), "B"); }, 0},
        {"bound update",
         [&] {
             EXPECT_EQ(db.exec("UPDATE tblT SET nAmt = ? WHERE id = ?", {7.5, 2}), 1);
         },
         1},
        {"the same update again",
         [&] {
             EXPECT_EQ(db.exec("UPDATE tblT SET nAmt = ? WHERE id = ?", {8.5, 2}), 1);
         },
         0},
        {"text statement", [&] { db.execText("UPDATE tblT SET cName = 'C' WHERE id = 2"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ServerCounters before = ServerCounters::Read(db);
        c.run();
        const ServerCounters after = ServerCounters::Read(db);
        EXPECT_EQ(after.questions - before.questions, 2) << "the statement and the reading of the counters";
        EXPECT_EQ(after.prepares - before.prepares, c.prepares);
        EXPECT_EQ(after.closes - before.closes, 0);
    }
    // Every value still travels bound and comes back whole.
    EXPECT_EQ(db.scalar("SELECT nAmt FROM tblT WHERE id = ?", {1}).toDouble(), 20320.25);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM tblT WHERE nAmt = ?", {8.5}).toInt(), 1);
}

// The rows of a prepared query stay with the caller while the same text runs again with other values
// (a helper called inside a loop over its own query).
TEST_F(DatabaseTest, RowsOfAPreparedQueryOutliveItsNextExecution) {
    Database& db = ctx->db;
    for (int id = 1; id <= 4; ++id)
        db.exec("INSERT INTO tblT (id, cName, nAmt) VALUES (?, ?, ?)", {id, QString(QChar('A' + id - 1)), id * 1.5});
    const QString sql = "SELECT id, cName, nAmt FROM tblT WHERE id >= ? ORDER BY id";
    QSqlQuery outer = db.query(sql, {2});
    QStringList seen;
    while (outer.next()) {
        QSqlQuery inner = db.query(sql, {outer.value("id").toInt() + 1});
        int count = 0;
        while (inner.next()) ++count;
        seen << outer.value("cName").toString() + QString::number(count) + "/" +
                    QString::number(outer.value(2).toDouble());
    }
    EXPECT_EQ(seen, QStringList({"B2/3", "C1/4.5", "D0/6"}));
    EXPECT_TRUE(db.query(sql, {9}).isSelect());
    EXPECT_FALSE(db.query(sql, {9}).next());
    QSqlQuery nulls = db.query("SELECT NULL, ? FROM DUAL", {QString("x")});
    ASSERT_TRUE(nulls.next());
    EXPECT_TRUE(nulls.isNull(0));
    EXPECT_EQ(nulls.value(1).toString(), "x");
}

// A table made anew with other columns under the same name: a kept query that returns rows is
// prepared again and reads the new columns.
TEST_F(DatabaseTest, KeptQueriesFollowATableMadeAnew) {
    Database& db = ctx->db;
    db.execText("CREATE TEMPORARY TABLE tblWork (RecID DOUBLE NOT NULL, cParticular VARCHAR(20) NOT NULL)");
    db.exec("INSERT INTO tblWork (RecID, cParticular) VALUES (?, ?)", {1.0, "TOTAL"});
    const QString sql = "SELECT cParticular FROM tblWork WHERE RecID = ?";
    EXPECT_EQ(db.scalar(sql, {1.0}).toString(), "TOTAL");
    db.execText("DROP TEMPORARY TABLE tblWork");
    db.execText("CREATE TEMPORARY TABLE tblWork (cParticular DOUBLE NOT NULL, RecID DOUBLE NOT NULL)");
    db.exec("INSERT INTO tblWork (RecID, cParticular) VALUES (?, ?)", {1.0, 2.5});
    EXPECT_EQ(db.scalar(sql, {1.0}).toDouble(), 2.5);
    db.execText("ALTER TABLE tblWork ADD COLUMN nExtra DOUBLE NOT NULL DEFAULT 3");
    QSqlQuery star = db.query("SELECT * FROM tblWork WHERE RecID = ?", {1.0});
    ASSERT_TRUE(star.next());
    EXPECT_EQ(star.record().count(), 3);
    EXPECT_EQ(star.value("nExtra").toDouble(), 3.0);
}

// A session variable is sent once per connection, and again to a connection opened anew.
TEST_F(DatabaseTest, SessionVariableIsSetOncePerConnection) {
    Database& db = ctx->db;
    const QByteArray key("k\x00'\\ey", 6);
    db.setSessionVariable("@qyl_test", key);
    const ServerCounters before = ServerCounters::Read(db);
    for (int i = 0; i < 5; ++i) db.setSessionVariable("@qyl_test", key);
    const ServerCounters after = ServerCounters::Read(db);
    EXPECT_EQ(after.questions - before.questions, 1) << "only the reading of the counters";
    EXPECT_EQ(db.scalar("SELECT @qyl_test").toByteArray(), key);
    db.setSessionVariable("@qyl_test", QByteArray("other"));
    EXPECT_EQ(db.scalar("SELECT @qyl_test").toByteArray(), QByteArray("other"));

    Database admin;
    admin.open(db.settings());
    admin.execText("KILL CONNECTION " + db.scalar("SELECT CONNECTION_ID()").toString());
    EXPECT_EQ(db.scalar("SELECT @qyl_test").toByteArray(), QByteArray("other")) << "set again on the new connection";
    EXPECT_THROW(db.setSessionVariable("@x; DROP TABLE tblT", 1), DbError);
}

// A transaction whose connection was lost cannot be committed, even when its caller went on after
// the failed statement: its commit fails with the server's text, nothing of it is stored, and the
// next statement works on a new connection.
TEST_F(DatabaseTest, LostTransactionIsNeverCommitted) {
    Database& db = ctx->db;
    Database admin;
    admin.open(db.settings());
    Transaction t(db);
    db.exec("INSERT INTO tblT (id, cName) VALUES (?, ?)", {1, "A"});
    admin.execText("KILL CONNECTION " + db.scalar("SELECT CONNECTION_ID()").toString());
    try {
        db.exec("INSERT INTO tblT (id, cName) VALUES (?, ?)", {2, "B"});
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.serverMessage().startsWith("The database server ")) << e.what();
        EXPECT_TRUE(e.serverMessage().endsWith(". Please try again.")) << e.what();
    }
    EXPECT_THROW(db.exec("INSERT INTO tblT (id, cName) VALUES (?, ?)", {3, "C"}), DbError) << "not outside it";
    EXPECT_THROW(t.commit(), DbError);
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM tblT").toInt(), 0);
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
