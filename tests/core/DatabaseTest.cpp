/*
 * Tests the Database wrapper against a live test server. The first group covers affected-row
 * counts, non-strict session defaults, bound text, server errors, refusal of absurd amounts,
 * reconnection after a killed connection, and nested transactions. Round trips and prepares are
 * counted with ServerCounters read before and after each step. BoundStatementTest runs each bound
 * statement through Qt's own MySQL driver and then through Database on the same connection, and
 * compares the two Outcomes field by field. Each fixture builds its tables in SetUp on top of
 * DbTest's setup, and LocalZone fixes the process time zone for the test's life.
 */
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <functional>
#include <limits>

#include "core/PreparedStatement.h"
#include "support/ServerCounters.h"
#include "support/TestServer.h"

// The connection against the real server: counts, defaults, bound values and errors.
class DatabaseTest : public DbTest {
protected:
    // Tells DbTest that no schema is wanted; the tests here rely only on the tables their fixtures
    // create in SetUp.
    bool wantsSchema() const override { return false; }
    void SetUp() override {
        DbTest::SetUp();
        // cName is NOT NULL and nAmt is nullable; InsertLeavingOutNotNullColumnSucceeds depends on
        // that NOT NULL column being left out.
        ctx->db.execText("CREATE TABLE tblT (id INT NOT NULL PRIMARY KEY, cName VARCHAR(50) NOT NULL, nAmt DOUBLE)");
    }
};

TEST_F(DatabaseTest, UpdateThatChangesNothingStillCountsTheRow) {
    Database& db = ctx->db;
    db.exec("INSERT INTO tblT (id, cName, nAmt) VALUES (?, ?, ?)", {1, "A", 5.0});
    // The row already holds 5.0, so nothing changes, yet exec returns 1: the count is of matched
    // rows, not changed rows.
    EXPECT_EQ(db.exec("UPDATE tblT SET nAmt = ? WHERE id = ?", {5.0, 1}), 1);
    // RowsAffected holds the count returned by the last exec.
    EXPECT_EQ(db.RowsAffected, 1);
    EXPECT_EQ(db.exec("UPDATE tblT SET nAmt = 5 WHERE id = 1"), 1);
    // No row has id 2, so nothing matches and the count is 0.
    EXPECT_EQ(db.exec("UPDATE tblT SET nAmt = 5 WHERE id = 2"), 0);
}

TEST_F(DatabaseTest, InsertLeavingOutNotNullColumnSucceeds) {
    EXPECT_NO_THROW(ctx->db.exec("INSERT INTO tblT (id) VALUES (?)", {7}));
    EXPECT_EQ(ctx->db.scalar("SELECT cName FROM tblT WHERE id = 7").toString(), "");
    // Division by zero gives NULL in the non-strict session.
    EXPECT_TRUE(ctx->db.scalar("SELECT 1/0").isNull());
}

TEST_F(DatabaseTest, TextRoundTripsThroughBoundValues) {
    // Mixes quotes, a backslash, a semicolon, a comment marker and a non-ASCII character; as a
    // bound value it must arrive unchanged and also match in the WHERE.
    const QString nasty = "O'Brien \\ \"quoted\"; DROP TABLE tblT; -- ₹ 5";
    ctx->db.exec("INSERT INTO tblT (id, cName) VALUES (?, ?)", {1, nasty});
    EXPECT_EQ(ctx->db.scalar("SELECT cName FROM tblT WHERE cName = ?", {nasty}).toString(), nasty);
    EXPECT_TRUE(ctx->db.tableExists("tblT"));
    // tableExists compares case-sensitively here, so the upper-cased name is not found.
    EXPECT_FALSE(ctx->db.tableExists("TBLT")) << "the test server compares table names with case";
}

TEST_F(DatabaseTest, FailingStatementThrowsWithServerMessage) {
    try {
        ctx->db.exec("INSERT INTO tblNoSuch (x) VALUES (?)", {1});
        // Reached only if exec returned instead of throwing DbError.
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.serverMessage().contains("tblNoSuch", Qt::CaseInsensitive)) << e.what();
        // statement() gives the text as passed, with its placeholders, not the values bound into
        // it.
        EXPECT_EQ(e.statement(), "INSERT INTO tblNoSuch (x) VALUES (?)");
    }
    // quoteIdentifier throws rather than quote a name holding characters beyond a plain
    // identifier; a plain name is only wrapped in backquotes.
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
        // The count stays 0 after each refusal, so nothing was written; the next iteration can
        // reuse id 1 without a duplicate-key error.
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM tblT").toInt(), 0) << bad;
    }
    db.exec(insert, {1, "A", 999999999999999.0});
    db.exec(insert, {2, "B", -123456789012.34});
    // 999999999999999.0 - 123456789012.34 = 999876543210986.66; EXPECT_DOUBLE_EQ allows the few
    // units of rounding the stored doubles carry.
    EXPECT_DOUBLE_EQ(db.scalar("SELECT SUM(nAmt) FROM tblT").toDouble(), 999999999999999.0 - 123456789012.34);
    try {
        // The same check guards UPDATE, not only INSERT.
        db.exec("UPDATE tblT SET nAmt = ? WHERE id = ?", {1e81, 1});
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.serverMessage().contains("too large")) << e.what();
    }
    // Row 1 keeps its earlier amount, so the refused update wrote nothing.
    EXPECT_DOUBLE_EQ(db.scalar("SELECT nAmt FROM tblT WHERE id = 1").toDouble(), 999999999999999.0);
}

// The server ended the connection between two statements (a restart, a network drop): the next
// statement connects again once and goes on; inside a transaction the failure is reported.
TEST_F(DatabaseTest, LostConnectionIsOpenedAgainOnceOutsideATransaction) {
    // A second connection with the same settings, used only to kill the one under test.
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
    // The first statement after the kill connects again and succeeds without the caller doing
    // anything.
    EXPECT_EQ(ctx->db.scalar("SELECT cName FROM tblT WHERE id = ?", {1}).toString(), "A");
    EXPECT_NE(ctx->db.scalar("SELECT CONNECTION_ID()").toLongLong(), before);
    // The new connection is set up like the first (non-strict session: x/0 gives NULL).
    EXPECT_TRUE(ctx->db.scalar("SELECT 1/0").isNull());

    {
        // Inside a transaction the rows of the lost connection are gone, so the next statement
        // must throw rather than reconnect silently.
        Transaction t(ctx->db);
        ctx->db.exec("INSERT INTO tblT (id, cName) VALUES (2, 'B')");
        killOwnConnection();
        EXPECT_THROW(ctx->db.exec("INSERT INTO tblT (id, cName) VALUES (3, 'C')"), DbError);
    }
    // Only row 1 from before the transaction survives; row 2 was never committed on the killed
    // connection.
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM tblT").toInt(), 1) << "the transaction's rows are gone";
}

// On a warm connection a statement costs one round trip: without values it is one text query; with
// values it runs the prepared statement of its text again (prepared once per text and connection) with
// one execute request, no statement reset before it.
TEST_F(DatabaseTest, StatementsCostOneRoundTripAndEachTextIsPreparedOnce) {
    Database& db = ctx->db;
    const QString insert = "INSERT INTO tblT (id, cName, nAmt) VALUES (?, ?, ?)";
    const QString select = "SELECT cName, nAmt FROM tblT WHERE id = ?";
    // Warm-up: the insert and select texts are prepared here, so the cases below measure a warm
    // connection.
    db.exec(insert, {1, "A", 20320.25});
    ASSERT_EQ(db.scalar(select, {1}).toString(), "A");

    struct Case {
        const char* what;
        std::function<void()> run;
        // Expected changes per case: statements exclude the counter reading itself; prepares and
        // executes exclude those the server redid on its own.
        qint64 statements, prepares, executes, closes;
    };
    const Case cases[] = {
        {"bound insert",
         [&] {
             db.exec(insert, {2, "B", 0.1 + 0.2});
         },
         1, 0, 1, 0},
        {"bound select", [&] { EXPECT_EQ(db.scalar(select, {2}).toString(), "B"); }, 1, 0, 1, 0},
        {"bound update",
         [&] {
             // First run of this UPDATE text, so it is prepared once.
             EXPECT_EQ(db.exec("UPDATE tblT SET nAmt = ? WHERE id = ?", {7.5, 2}), 1);
         },
         1, 1, 1, 0},
        {"the same update again",
         [&] {
             // Same text again: reused without a prepare.
             EXPECT_EQ(db.exec("UPDATE tblT SET nAmt = ? WHERE id = ?", {8.5, 2}), 1);
         },
         1, 0, 1, 0},
        {"text statement", [&] { db.execText("UPDATE tblT SET cName = 'C' WHERE id = 2"); }, 1, 0, 0, 0},
        {"the bound select after another table was made and dropped",
         [&] {
             // Making and dropping another temporary table does not disturb the kept select: three
             // statements, one execute, no prepare.
             db.execText("CREATE TEMPORARY TABLE tblWork (x INT)");
             db.execText("DROP TEMPORARY TABLE IF EXISTS `tblWork`");
             EXPECT_EQ(db.scalar(select, {2}).toString(), "C");
         },
         3, 0, 1, 0},
        {"the bound select after its table was altered (the server prepares it anew itself)",
         [&] {
             // After the ALTER the server re-prepares the select itself; that counts under
             // reprepares and is subtracted, leaving no client prepare.
             db.execText("ALTER TABLE tblT ADD COLUMN nExtra INT");
             EXPECT_EQ(db.scalar(select, {2}).toString(), "C");
         },
         2, 0, 1, 0},
        {"a select whose list multiplies is kept like any other",
         [&] {
             const QString product = "SELECT nAmt * 2, nAmt*? FROM tblT WHERE id = ?";
             // nAmt of row 2 is 8.5 after the second update, so the first column, nAmt * 2, is
             // 17.0.
             EXPECT_EQ(db.scalar(product, {2, 2}).toDouble(), 17.0);
             EXPECT_EQ(db.scalar(product, {2, 2}).toDouble(), 17.0);
         },
         2, 1, 2, 0},
        {"a select list with \"*\" is prepared for each execution",
         [&] {
             EXPECT_EQ(db.query("SELECT * FROM tblT WHERE id = ?", {2}).record().count(), 4);
             EXPECT_EQ(db.query("SELECT * FROM tblT WHERE id = ?", {2}).record().count(), 4);
         },
         2, 2, 2, 2},
        {"the bound select after the default database was chosen again",
         [&] {
             // Choosing the default database again closes the kept statements, so the select that
             // follows is prepared again.
             db.useDatabase(db.currentDatabase());
             EXPECT_EQ(db.scalar(select, {2}).toString(), "C");
         },
         3, 1, 1, 4},  // the four kept statements (insert, select, update, the multiplying select) closed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ServerCounters before = ServerCounters::Read(db);
        c.run();
        const ServerCounters after = ServerCounters::Read(db);
        // The +1 is ServerCounters::Read itself, which the server counts as a question.
        EXPECT_EQ(after.questions - before.questions, c.statements + 1) << "the statements and the reading";
        // Re-prepares done by the server on its own are taken out of both prepares and executes
        // before comparing.
        const qint64 byServer = after.reprepares - before.reprepares;
        EXPECT_EQ(after.prepares - before.prepares - byServer, c.prepares);
        EXPECT_EQ(after.executes - before.executes - byServer, c.executes);
        // No case may send a statement reset before executing.
        EXPECT_EQ(after.resets - before.resets, 0);
        EXPECT_EQ(after.closes - before.closes, c.closes) << "a query prepared anew closes the old one";
    }
    // Every value still travels bound and comes back whole.
    EXPECT_EQ(db.scalar("SELECT nAmt FROM tblT WHERE id = ?", {1}).toDouble(), 20320.25);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM tblT WHERE nAmt = ?", {8.5}).toInt(), 1);
}

// Which selects take a table's columns by "*" (prepared for each execution, since the table may change
// under a kept statement) and which only multiply or count.
TEST(SelectListStarTest, TellsAStarColumnListFromAMultiplication) {
    const std::pair<const char*, bool> cases[] = {
        {"SELECT * FROM t WHERE id = ?", true},
        {"select distinct * from t", true},
        {"SELECT SQL_NO_CACHE * FROM t", true},
        {"SELECT a, * FROM t", true},
        {"SELECT T.* FROM t T WHERE T.id = ?", true},
        {"SELECT a FROM (SELECT * FROM t) x", true},
        {"SELECT COUNT(*) FROM t WHERE id = ?", false},
        {"SELECT COUNT( * ), SUM(a) FROM t", false},
        {"SELECT a * b, c*? FROM t", false},
        {"SELECT IFNULL(SUM(nActual1),0)*0.5, (a+b) * c, `x y`*2, 'k'*1, ? * d FROM t", false},
        {"SELECT 100*a/b AS p FROM t WHERE c * 2 > ?", false},
        {"SELECT COUNT(*) * 2 FROM t", false},
        {"SELECT a, '*', \"*\", `*` FROM t /* SELECT * */ -- SELECT *\n", false},
        {"SELECT a FROM t # * here is a comment", false},
        {"SELECT 'it''s' , * FROM t", true},
        {"SELECT a FROM t", false},
    };
    // True whenever a "*" stands for columns, including after DISTINCT or a modifier, qualified as
    // T.*, or inside a subquery. False for COUNT(*), multiplication, and stars in quotes or
    // comments. A doubled quote inside a string does not hide the star that follows it.
    for (const auto& [sql, star] : cases) EXPECT_EQ(PreparedStatement::SelectsAllColumns(sql), star) << sql;
}

// The rows of a prepared query stay with the caller while the same text runs again with other values
// (a helper called inside a loop over its own query).
TEST_F(DatabaseTest, RowsOfAPreparedQueryOutliveItsNextExecution) {
    Database& db = ctx->db;
    for (int id = 1; id <= 4; ++id)
        db.exec("INSERT INTO tblT (id, cName, nAmt) VALUES (?, ?, ?)", {id, QString(QChar('A' + id - 1)), id * 1.5});
    const QString sql = "SELECT id, cName, nAmt FROM tblT WHERE id >= ? ORDER BY id";
    // Outer rows are ids 2, 3 and 4.
    QSqlQuery outer = db.query(sql, {2});
    QStringList seen;
    while (outer.next()) {
        // Same text with another value while outer is still being read. For outer id 2 it binds 3
        // and finds ids 3 and 4, giving "B2/3"; id 3 gives "C1/4.5"; id 4 binds 5 and finds none,
        // giving "D0/6".
        QSqlQuery inner = db.query(sql, {outer.value("id").toInt() + 1});
        int count = 0;
        while (inner.next()) ++count;
        seen << outer.value("cName").toString() + QString::number(count) + "/" +
                    QString::number(outer.value(2).toDouble());
    }
    EXPECT_EQ(seen, QStringList({"B2/3", "C1/4.5", "D0/6"}));
    // A select that finds no rows still reports isSelect, and next() gives false.
    EXPECT_TRUE(db.query(sql, {9}).isSelect());
    EXPECT_FALSE(db.query(sql, {9}).next());
    // A literal NULL next to a bound string: column 0 reads as null, column 1 as the bound text.
    QSqlQuery nulls = db.query("SELECT NULL, ? FROM DUAL", {QString("x")});
    ASSERT_TRUE(nulls.next());
    EXPECT_TRUE(nulls.isNull(0));
    EXPECT_EQ(nulls.value(1).toString(), "x");
}

// A table made anew or altered with other columns under the same name: a kept query that returns rows
// reads the new columns (the server prepares it anew on its own); a "*" select list follows added columns.
TEST_F(DatabaseTest, KeptQueriesFollowATableMadeAnew) {
    Database& db = ctx->db;
    db.execText("CREATE TEMPORARY TABLE tblWork (RecID DOUBLE NOT NULL, cParticular VARCHAR(20) NOT NULL)");
    db.exec("INSERT INTO tblWork (RecID, cParticular) VALUES (?, ?)", {1.0, "TOTAL"});
    const QString sql = "SELECT cParticular FROM tblWork WHERE RecID = ?";
    EXPECT_EQ(db.scalar(sql, {1.0}).toString(), "TOTAL");
    const ServerCounters before = ServerCounters::Read(db);
    db.execText("DROP TEMPORARY TABLE tblWork");
    // Same name with the column order swapped and cParticular now DOUBLE; the kept select must
    // return the new type.
    db.execText("CREATE TEMPORARY TABLE tblWork (cParticular DOUBLE NOT NULL, RecID DOUBLE NOT NULL)");
    db.exec("INSERT INTO tblWork (RecID, cParticular) VALUES (?, ?)", {1.0, 2.5});
    const QVariant changed = db.scalar(sql, {1.0});
    EXPECT_EQ(changed.typeId(), QMetaType::Double);
    EXPECT_EQ(changed.toDouble(), 2.5);
    const ServerCounters after = ServerCounters::Read(db);
    // Equal deltas mean every prepare in this span was the server's own re-prepare, not a new one
    // from the client.
    EXPECT_EQ(after.prepares - before.prepares, after.reprepares - before.reprepares)
        << "the server prepared them anew itself";
    // The column's type changes again, this time back to text; the kept select must follow.
    db.execText("ALTER TABLE tblWork MODIFY cParticular VARCHAR(40) NOT NULL");
    db.exec("UPDATE tblWork SET cParticular = ? WHERE RecID = ?", {QString("₹ 5,00,000.25"), 1.0});
    EXPECT_EQ(db.scalar(sql, {1.0}), QVariant(QString("₹ 5,00,000.25")));
    db.execText("ALTER TABLE tblWork ADD COLUMN nExtra DOUBLE NOT NULL DEFAULT 3");
    // "*" is prepared again for each run, so it sees nExtra and its default 3.
    QSqlQuery star = db.query("SELECT * FROM tblWork WHERE RecID = ?", {1.0});
    ASSERT_TRUE(star.next());
    EXPECT_EQ(star.record().count(), 3);
    EXPECT_EQ(star.value("nExtra").toDouble(), 3.0);
}

// A session variable is sent once per connection, and again to a connection opened anew.
TEST_F(DatabaseTest, SessionVariableIsSetOncePerConnection) {
    Database& db = ctx->db;
    // Built with an explicit length of 6 so the bytes after an embedded zero byte are kept.
    const QByteArray key("k\x00'\\ey", 6);
    db.setSessionVariable("@qyl_test", key);
    const ServerCounters before = ServerCounters::Read(db);
    for (int i = 0; i < 5; ++i) db.setSessionVariable("@qyl_test", key);
    const ServerCounters after = ServerCounters::Read(db);
    EXPECT_EQ(after.questions - before.questions, 1) << "only the reading of the counters";
    EXPECT_EQ(db.scalar("SELECT @qyl_test").toByteArray(), key);
    // A changed value is sent, replacing the earlier one.
    db.setSessionVariable("@qyl_test", QByteArray("other"));
    EXPECT_EQ(db.scalar("SELECT @qyl_test").toByteArray(), QByteArray("other"));

    Database admin;
    admin.open(db.settings());
    admin.execText("KILL CONNECTION " + db.scalar("SELECT CONNECTION_ID()").toString());
    // The new connection gets the last value set, "other", without the caller setting it again.
    EXPECT_EQ(db.scalar("SELECT @qyl_test").toByteArray(), QByteArray("other")) << "set again on the new connection";
    // A name that is not a plain variable name is refused with DbError.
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
    // Killing the connection while the transaction is open.
    admin.execText("KILL CONNECTION " + db.scalar("SELECT CONNECTION_ID()").toString());
    try {
        db.exec("INSERT INTO tblT (id, cName) VALUES (?, ?)", {2, "B"});
        FAIL() << "no error";
    } catch (const DbError& e) {
        // The message is framed by the wrapper's own start and end text around the server's text.
        EXPECT_TRUE(e.serverMessage().startsWith("The database server ")) << e.what();
        EXPECT_TRUE(e.serverMessage().endsWith(". Please try again.")) << e.what();
    }
    // Still inside the transaction, so this statement also throws instead of reconnecting.
    EXPECT_THROW(db.exec("INSERT INTO tblT (id, cName) VALUES (?, ?)", {3, "C"}), DbError) << "not outside it";
    // Commit fails because the transaction's connection was lost, even after the caller carried
    // on.
    EXPECT_THROW(t.commit(), DbError);
    // The failed commit leaves no transaction open.
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM tblT").toInt(), 0);
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    Database& db = ctx->db;
    try {
        Transaction t(db);
        db.exec("INSERT INTO tblT (id, cName) VALUES (1, 'a')");
        {
            // The nested transaction's commit only closes its level; its row is kept or lost with
            // the outer one.
            Transaction inner(db);
            db.exec("INSERT INTO tblT (id, cName) VALUES (2, 'b')");
            inner.commit();
        }
        // id 1 already exists, so this throws and t.commit() is never reached.
        db.exec("INSERT INTO tblT (id, cName) VALUES (1, 'dup')");  // fails: duplicate key
        t.commit();
    } catch (const DbError&) {
    }
    // Leaving the scope without commit rolls back both rows, the inner committed one included.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM tblT").toInt(), 0);
    EXPECT_EQ(db.transactionDepth(), 0);
    {
        Transaction t(db);
        // A fresh transaction after the rollback commits normally.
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
        // Duplicate id 1 fails inside the inner transaction; the catch below swallows it.
        db.exec("INSERT INTO tblT (id, cName) VALUES (1, 'dup')");
        inner.commit();
    } catch (const DbError&) {
    }
    // The inner failure still marks the outer transaction, so its commit throws and row 1 is
    // rolled back.
    EXPECT_THROW(outer.commit(), DbError);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM tblT").toInt(), 0);
}

namespace {

// Everything a caller can read from one run of a bound statement.
struct Outcome {
    // False until a run succeeds; error is filled only when it fails.
    bool ok = false;
    QString error;
    bool isSelect = false;
    QSqlRecord record;
    QList<QVariantList> rows;
    int affected = 0;
    QVariant lastId;
};

// Reads every row through the record's column count, then affected rows and the last insert id
// after the rows are consumed.
Outcome ReadAll(QSqlQuery& q) {
    Outcome o;
    o.ok = true;
    o.isSelect = q.isSelect();
    o.record = q.record();
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < o.record.count(); ++c) row << q.value(c);
        o.rows << row;
    }
    o.affected = q.numRowsAffected();
    o.lastId = q.lastInsertId();
    return o;
}

// The statement prepared and run by Qt's own MySQL driver on the same connection.
Outcome ThroughQtDriver(Database& db, const QString& sql, const QVariantList& params) {
    // Qt's driver on Database's own connection handle, so both paths see the same session and
    // tables.
    QSqlQuery q(db.handle());
    // Forward-only, as a caller reading rows once would use it.
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant& v : params) q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok) {
        Outcome o;
        const QSqlError e = q.lastError();
        // Prefers the server's text and falls back to the driver's text, so it can be compared
        // with DbError::serverMessage.
        o.error = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        return o;
    }
    return ReadAll(q);
}

Outcome ThroughDatabase(Database& db, const QString& sql, const QVariantList& params) {
    try {
        // Database::query throws DbError where Qt's driver reports through lastError.
        QSqlQuery q = db.query(sql, params);
        return ReadAll(q);
    } catch (const DbError& e) {
        Outcome o;
        o.error = e.serverMessage();
        return o;
    }
}

QString Show(const QVariant& v) {
    // Renders a value such as "double(20320.25)", adds " null" for a null value, and names an
    // invalid variant "invalid".
    return QString("%1(%2)%3").arg(v.typeName() ? v.typeName() : "invalid", v.toString(), v.isNull() ? " null" : "");
}

// `want` is what Qt's driver gave or what the statement must give.
void ExpectSameValue(const QVariant& want, const QVariant& got, const QString& what) {
    const std::string shown =
        what.toStdString() + ": want " + Show(want).toStdString() + ", got " + Show(got).toStdString();
    // Type and null-ness are checked separately, because two variants can compare equal while
    // differing in either.
    EXPECT_EQ(got.typeId(), want.typeId()) << shown;
    EXPECT_EQ(got.isNull(), want.isNull()) << shown;
    EXPECT_TRUE(got == want) << shown;
}

void ExpectSameOutcome(const Outcome& qt, const Outcome& ours, const QString& what) {
    // Success must agree before anything else is compared; the message shows both error texts.
    ASSERT_EQ(ours.ok, qt.ok) << what.toStdString() << ": Qt \"" << qt.error.toStdString() << "\", ours \""
                              << ours.error.toStdString() << "\"";
    EXPECT_EQ(ours.error, qt.error) << what.toStdString();
    EXPECT_EQ(ours.isSelect, qt.isSelect) << what.toStdString();
    EXPECT_EQ(ours.affected, qt.affected) << what.toStdString();
    // lastId is compared with Qt's as the wanted value.
    ExpectSameValue(qt.lastId, ours.lastId, what + " (last insert id)");
    ASSERT_EQ(ours.record.count(), qt.record.count()) << what.toStdString();
    for (int c = 0; c < qt.record.count(); ++c) {
        const QSqlField a = qt.record.field(c), b = ours.record.field(c);
        // QSqlField equality covers name, type, length, precision and table; the message prints
        // each pair when they differ.
        EXPECT_TRUE(a == b) << what.toStdString() << ": column " << a.name().toStdString() << " " << a.metaType().name()
                            << "/" << b.metaType().name() << " length " << a.length() << "/" << b.length()
                            << " precision " << a.precision() << "/" << b.precision() << " sql type " << a.typeID()
                            << "/" << b.typeID() << " table " << a.tableName().toStdString() << "/"
                            << b.tableName().toStdString();
    }
    // Row counts must agree before the values are compared cell by cell.
    ASSERT_EQ(ours.rows.size(), qt.rows.size()) << what.toStdString();
    for (int r = 0; r < qt.rows.size(); ++r)
        for (int c = 0; c < qt.rows[r].size(); ++c)
            ExpectSameValue(qt.rows[r][c], ours.rows[r][c],
                            what + " row " + QString::number(r) + " column " + qt.record.fieldName(c));
}

}  // namespace

// Sets the process's time zone for a test's life: dates and times travel in local time, so a zone away from
// UTC shows any shift.
class LocalZone {
public:
    // Keeps the old TZ value, then calls tzset so the C library rereads the zone.
    explicit LocalZone(const char* zone) : old_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone() {
        // A null old value means TZ was unset, so it is unset again rather than set to empty.
        if (old_.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", old_);
        tzset();
    }

private:
    QByteArray old_;
};

// A table with a column of every type the program's tables use, and rows of typical, extreme and NULL values.
class BoundStatementTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // One column per type in use, plus an auto-increment id, so inserted keys can be compared.
        ctx->db.execText(
            "CREATE TABLE tblTypes (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, nDec DECIMAL(18,2), nDecBig "
            "DECIMAL(30,10), nDbl DOUBLE, nFlt FLOAT, nTiny TINYINT, nTinyU TINYINT UNSIGNED, bFlag BOOL, nSmall "
            "SMALLINT, nSmallU SMALLINT UNSIGNED, nMed MEDIUMINT, nInt INT, nIntU INT UNSIGNED, nBig BIGINT, nBigU "
            "BIGINT UNSIGNED, nYear YEAR, cVar VARCHAR(50), cChar CHAR(5), cText TEXT, cMedText MEDIUMTEXT, bBlob "
            "BLOB, bLong LONGBLOB, bVarBin VARBINARY(20), dDate DATE, dDateTime DATETIME, dDateTime3 DATETIME(3), "
            "dStamp TIMESTAMP NULL DEFAULT NULL, tTime TIME, cEnum ENUM('a','b'))");
    }
    // Every column except id, in table order; the inserts and selects below use this list.
    const QStringList columns = QString(
                                    "nDec, nDecBig, nDbl, nFlt, nTiny, nTinyU, bFlag, nSmall, nSmallU, nMed, nInt, "
                                    "nIntU, nBig, nBigU, nYear, cVar, cChar, cText, cMedText, bBlob, bLong, bVarBin, "
                                    "dDate, dDateTime, dDateTime3, dStamp, tTime, cEnum")
                                    .split(", ");
    // Set when the fixture is built and restored when it is destroyed, so the zone holds for the
    // whole test.
    LocalZone zone{"Asia/Kolkata"};
};

// Bound statements run on the client library's statement interface; callers read what Qt's own driver
// gives for every column type and NULL, for aggregates, affected rows, inserted keys, errors and a
// procedure's results.
TEST_F(BoundStatementTest, ReadsEveryColumnTypeAsQtsDriverDoes) {
    Database& db = ctx->db;
    const QString list = columns.join(", ");
    // Row 1 holds the extremes of each integer type, long text and blobs, dates and a negative
    // time.
    db.execText("INSERT INTO tblTypes (" + list +
                ") VALUES (20320.25, -12345678901234567890.0123456789, 20320.25, 0.1, -128, 255, 1, -32768, 65535, "
                "-8388608, -2147483648, 4294967295, -9223372036854775808, 18446744073709551615, 2026, 'O''Brien ₹', "
                "'ab', 'नमस्ते text', REPEAT('x', 70000), X'00FF41', REPEAT(X'00FE', 40000), X'0102', '2026-03-31', "
                "'2026-03-31 23:59:58', '2025-04-01 00:00:00.123', '2026-01-02 03:04:05', '-838:59:59', 'b')");
    // Row 2 holds zeros, empty strings and zero dates.
    db.execText("INSERT INTO tblTypes (" + list +
                ") VALUES (-0.01, 0, 0.30000000000000004, -3.4e38, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1901, '', '', '', "
                "'', '', '', '', '0000-00-00', '0000-00-00 00:00:00', '1000-01-01 00:00:00', '1970-01-02 00:00:00', "
                "'00:00:00', '')");
    // Row 3 leaves every column NULL.
    db.execText("INSERT INTO tblTypes (id) VALUES (NULL)");
    // Row 4 holds the largest amounts.
    db.execText("INSERT INTO tblTypes (nDbl, nDec) VALUES (999999999999999, 9999999999999999.99)");
    // pTwo returns two result sets; pNone returns none.
    db.execText("CREATE PROCEDURE pTwo(IN x INT) BEGIN SELECT x AS a; SELECT x + 1 AS b, 'q' AS c; END");
    db.execText("CREATE PROCEDURE pNone(IN x INT) BEGIN SET @qyl_none = x; END");

    struct Case {
        QString sql;
        QVariantList params;
    };
    QList<Case> cases;
    for (const QString& column : columns)
        cases.append({"SELECT " + column + " FROM tblTypes WHERE id >= ? ORDER BY id", {1}});
    // Besides reads, these cover aggregates and bound arithmetic, updates and deletes touching no
    // row, SET and DO, calls, errors from an unknown column or table and a syntax error, a
    // subquery, and two placeholders with one value.
    cases.append({
        {"SELECT * FROM tblTypes WHERE id <> ?", {0}},
        {"SELECT SUM(nDec), SUM(nDbl), AVG(nInt), COUNT(*), MAX(dDate), GROUP_CONCAT(cVar), SUM(nDec) * ?, nDbl * ?, "
         "nDec + ?, ? IS NULL FROM tblTypes WHERE id < ?",
         {1.5, 0.1, 20320.25, QString(), 9}},
        {"SELECT nDbl FROM tblTypes WHERE id = ?", {-1}},
        {"UPDATE tblTypes SET nInt = nInt WHERE nDbl = ?", {20320.25}},
        {"UPDATE tblTypes SET nDbl = ? WHERE id = -1", {1.0}},
        {"DELETE FROM tblTypes WHERE nDbl = ? AND id < 0", {1.0}},
        {"SET @qyl_cmp = ?", {20320.25}},
        {"DO ?", {1}},
        {"CALL pTwo(?)", {5}},
        {"CALL pNone(?)", {5}},
        {"INSERT INTO tblTypes (id, cVar) VALUES (?, 'नमस्ते ₹')", {1}},
        {"SELECT nNoSuch FROM tblTypes WHERE id = ?", {1}},
        {"SELECT * FROM tblNoSuch WHERE id = ?", {1}},
        {"SELEC ?", {1}},
        {"SELECT nDbl FROM tblTypes WHERE id = (SELECT id FROM tblTypes WHERE nDbl > ?)", {-1.0}},
        {"SELECT nDbl FROM tblTypes WHERE id = ? AND nDbl = ?", {1}},
    });
    for (const Case& c : cases) {
        // Qt's driver runs first and Database second, on the same connection. The insert with id 1
        // fails both times on a duplicate key.
        ExpectSameOutcome(ThroughQtDriver(db, c.sql, c.params), ThroughDatabase(db, c.sql, c.params), c.sql);
        // A trivial bound select after each case shows that neither failure nor result sets left
        // the connection unusable.
        EXPECT_EQ(db.scalar("SELECT ? + 1", {1}).toInt(), 2) << "the connection goes on after " << c.sql.toStdString();
    }

    const QString insert = "INSERT INTO tblTypes (nDbl, cVar) VALUES (?, ?)";
    const Outcome qtInsert = ThroughQtDriver(db, insert, {20320.25, "A"});
    const Outcome ourInsert = ThroughDatabase(db, insert, {20320.25, "B"});
    ASSERT_TRUE(qtInsert.ok && ourInsert.ok);
    EXPECT_EQ(ourInsert.lastId.typeId(), qtInsert.lastId.typeId());
    // Both inserts follow each other on one table, so ours takes the next key: Qt's plus one.
    EXPECT_EQ(ourInsert.lastId.toULongLong(), qtInsert.lastId.toULongLong() + 1);
    EXPECT_EQ(ourInsert.affected, qtInsert.affected);
}

// Values of every type are bound as Qt's driver binds them: the server stores the same, NULLs included.
TEST_F(BoundStatementTest, StoresBoundValuesOfEveryTypeAsQtsDriverDoes) {
    Database& db = ctx->db;
    const QString insert =
        "INSERT INTO tblTypes (id, nDec, nDecBig, nDbl, nFlt, nTiny, nTinyU, bFlag, nSmall, nSmallU, nInt, nIntU, "
        "nBig, nBigU, cVar, cChar, cText, bBlob, bVarBin, dDate, dDateTime, dDateTime3, dStamp, tTime, cEnum) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // Row one holds typed values of many sizes; row two mixes zeros with null variants of
    // different types.
    const QList<QVariantList> rows{
        {20320.25,
         123456789012.34,
         0.1 + 0.2,
         QVariant::fromValue(1.25f),
         QVariant::fromValue(short(-5)),
         200u,
         true,
         QVariant::fromValue(qint8(-3)),
         7,
         -2147483647 - 1,
         4000000000u,
         qint64(-9007199254740993),
         quint64(18446744073709551615u),
         QString("₹ 5,00,000"),
         QString(""),
         QString(70000, QChar('y')),
         QByteArray("a\0b", 3),
         QByteArray(""),
         QDate(2026, 3, 31),
         QDateTime(QDate(2026, 3, 31), QTime(23, 30, 15)),
         QDateTime(QDate(2025, 4, 1), QTime(0, 0, 0, 250)),
         QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)),
         QTime(13, 5, 7),
         QString("b")},
        {-0.01,
         QVariant(),
         QVariant(QMetaType::fromType<double>()),
         QString(),
         false,
         0,
         false,
         0,
         0,
         0,
         0u,
         qint64(0),
         quint64(0),
         QString(),
         QString(),
         QString(),
         QByteArray(),
         QByteArray(),
         QDate(),
         QDateTime(),
         QDateTime(),
         QDateTime(),
         QTime(),
         QVariant()},
    };
    int id = 0;
    for (const QVariantList& row : rows) {
        // Each row is stored twice with consecutive ids: Qt's odd, ours even.
        const int qtId = ++id, ourId = ++id;
        ASSERT_TRUE(ThroughQtDriver(db, insert, QVariantList{qtId} + row).ok);
        ASSERT_TRUE(ThroughDatabase(db, insert, QVariantList{ourId} + row).ok);
        // Read back as text, past every binding: both rows hold the same.
        QSqlQuery q = db.query("SELECT " + columns.join(", ") + " FROM tblTypes WHERE id IN (" + QString::number(qtId) +
                               ", " + QString::number(ourId) + ") ORDER BY id");
        const Outcome stored = ReadAll(q);
        ASSERT_EQ(stored.rows.size(), 2);
        for (int c = 0; c < columns.size(); ++c)
            ExpectSameValue(stored.rows[0][c], stored.rows[1][c], "row " + QString::number(qtId) + " " + columns[c]);
        // Each value alone goes through "? IS NULL", so both paths must agree on what is null.
        for (int v = 0; v < row.size(); ++v)
            ExpectSameOutcome(ThroughQtDriver(db, "SELECT ? IS NULL", {row[v]}),
                              ThroughDatabase(db, "SELECT ? IS NULL", {row[v]}), "NULL test of " + Show(row[v]));
    }
    // Id 2 is ours from row one; the local time comes back unshifted under the set zone.
    EXPECT_EQ(db.scalar("SELECT dDateTime FROM tblTypes WHERE id = 2").toDateTime(),
              QDateTime(QDate(2026, 3, 31), QTime(23, 30, 15)));
}

// A column computed from a bound value has its type and length only once the value is known. Qt's driver
// read it with the types guessed at preparation (20320.25 came back as "2", as the int 20320, or the row
// was dropped); the values now come back whole, typed as the server computed them.
TEST_F(BoundStatementTest, ValuesComputedFromBoundValuesComeBackWhole) {
    Database& db = ctx->db;
    const QString longText(70000, QChar('y'));
    struct Case {
        QString expression;
        QVariant value;
        QVariant expected;
    };
    // -9007199254740993 is one past 2^53, which a double cannot hold, so it must travel and return
    // as an integer.
    const Case cases[] = {
        {"?", 20320.25, 20320.25},
        {"?", 0.1 + 0.2, 0.1 + 0.2},
        {"?", -1e-7, -1e-7},
        {"?", 7, 7},
        {"?", qint64(-9007199254740993), qint64(-9007199254740993)},
        {"?", QString("₹ 5,00,000"), QString("₹ 5,00,000")},
        {"?", longText, longText},
        {"?", QByteArray("a\0b", 3), QByteArray("a\0b", 3)},
        {"?", QDate(2026, 3, 31), QDate(2026, 3, 31)},
        {"IFNULL(?, 0)", 20320.25, 20320.25},
        {"ROUND(?, 2)", 0.1 + 0.2, 0.3},
        {"? * 3", qint64(-9007199254740993), qint64(-27021597764222979)},
        {"CONCAT('x', ?)", QString("₹"), QString("x₹")},
        {"nDbl + ?", 0.25, 20320.5},
    };
    // One row with id 1, so each select below finds exactly one row.
    db.exec("INSERT INTO tblTypes (id, nDbl) VALUES (?, ?)", {1, 20320.25});
    for (const Case& c : cases) {
        const QString sql = "SELECT " + c.expression + " FROM tblTypes WHERE id = 1";
        QSqlQuery q = db.query(sql, {c.value});
        // Show is cut to 60 characters so the 70000-character value does not flood the message.
        ASSERT_TRUE(q.next()) << sql.toStdString() << " with " << Show(c.value).left(60).toStdString();
        ExpectSameValue(c.expected, q.value(0), sql + " with " + Show(c.value).left(60));
    }
}
