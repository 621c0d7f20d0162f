/*
 * Tests the startup database steps against a test server: the DBVersion check, schema creation,
 * the server flush, and clsDBUtility::funcDelProject removing one project's rows. Both fixtures
 * derive from DbTest, which supplies ctx and a scripted prompt whose queued answers are used in
 * turn and whose shown messages are recorded. The running version is 12.4.2 throughout. The delete
 * tests seed every per-project table with three project keys, then compare row counts per table as
 * digit strings to see exactly which rows were removed.
 */
#include <QSqlQuery>

#include "core/Database.h"
#include "core/StartupSteps.h"
#include "core/clsDBUtility.h"
#include "support/TestServer.h"

namespace {

class VersionCheckTest : public DbTest {
protected:
    QString storedVersion() {
        // CONCAT_WS joins the three numbers with dots, so a row of 12, 4, 2 reads back as
        // "12.4.2".
        return ctx->db.scalar("SELECT CONCAT_WS('.', Major, Minor, Revision) FROM DBVersion WHERE Prj_Name='QylCMA'")
            .toString();
    }
};

TEST_F(VersionCheckTest, FreshDatabaseGetsTheRunningVersion) {
    ASSERT_FALSE(ctx->db.tableExists("dbversion"));
    const StepResult r = CheckDatabaseVersion(*ctx);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_EQ(storedVersion(), "12.4.2");
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBVersion").toInt(), 1);
    // DESCRIBE yields field, type and nullability in columns 0 to 2, so each entry reads like
    // "Major int(11) NO".
    QSqlQuery q = ctx->db.query("DESCRIBE DBVersion");
    QStringList cols;
    while (q.next()) cols << q.value(0).toString() + " " + q.value(1).toString() + " " + q.value(2).toString();
    EXPECT_EQ(cols,
              (QStringList{"Prj_Name varchar(50) NO", "Major int(11) NO", "Minor int(11) NO", "Revision int(11) NO"}));
}

// A stored major or minor above the running one stops the start as fatal without asking; a higher
// revision alone asks, where Yes goes on and stores 12.4.2 while No stops and keeps the stored
// row; an equal or lower version goes on silently and stores 12.4.2.
TEST_F(VersionCheckTest, VersionMatrix) {
    struct Case {
        const char* stored;
        QList<Prompt::Answer> answers;
        bool goesOn;
        const char* closingLine;  // empty: no message
        const char* storedAfter;
    };
    const QList<Case> cases = {
        {"12,5,0", {}, false, "Please update your product and try again!!!", "12.5.0"},
        {"13,0,0", {}, false, "Please update your product and try again!!!", "13.0.0"},
        {"12,4,3", {Prompt::Answer::Yes}, true, "Do you want continue..?", "12.4.2"},
        {"12,4,3", {Prompt::Answer::No}, false, "Do you want continue..?", "12.4.3"},
        {"12,3,9", {}, true, "", "12.4.2"},
        {"9,9,9", {}, true, "", "12.4.2"},
        {"12,4,2", {}, true, "", "12.4.2"},
    };
    // The table is created by hand with another program's row, so the check finds it already
    // present and must update only the QylCMA row.
    ctx->db.execText(
        "CREATE TABLE DBVersion (Prj_Name varchar(50) NOT NULL, Major Integer NOT NULL, "
        "Minor Integer NOT NULL, Revision Integer NOT NULL)");
    ctx->db.exec("INSERT INTO DBVersion VALUES ('QylITR', 3, 1, 0)");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + c.closingLine);
        // Deleting before inserting keeps exactly one QylCMA row per case.
        ctx->db.exec("DELETE FROM DBVersion WHERE Prj_Name = 'QylCMA'");
        const QStringList v = QString(c.stored).split(',');
        ctx->db.exec("INSERT INTO DBVersion VALUES ('QylCMA', ?, ?, ?)", {v[0].toInt(), v[1].toInt(), v[2].toInt()});
        prompt.messages.clear();
        prompt.answers = c.answers;
        const StepResult r = CheckDatabaseVersion(*ctx);
        EXPECT_EQ(r.ok, c.goesOn);
        // Every refusal must also be fatal.
        EXPECT_EQ(!r.ok && r.fatal, !c.goesOn);
        if (QString(c.closingLine).isEmpty()) {
            EXPECT_TRUE(prompt.messages.isEmpty());
        } else {
            ASSERT_EQ(prompt.messages.size(), 1);
            // The message is compared whole, so the stored version with its commas turned into
            // dots and the double space in "of  this" must match exactly.
            const QString expected = "Last Version used: " + QString(c.stored).replace(',', '.') +
                                     "\nCurrent Version : 12.4.2\n\nWARNING : \n"
                                     "You have already used higher version of  this Product.\n"
                                     "Kindly continue with same or higher version otherwise your database may be "
                                     "damaged.\n\n" +
                                     c.closingLine;
            EXPECT_EQ(prompt.messages[0], expected);
        }
        EXPECT_EQ(storedVersion(), c.storedAfter);
    }
    // Another program's row is never touched.
    EXPECT_EQ(ctx->db.scalar("SELECT CONCAT_WS('.', Major, Minor, Revision) FROM DBVersion WHERE Prj_Name='QylITR'")
                  .toString(),
              "3.1.0");
}

TEST_F(VersionCheckTest, InteractiveStartLeavesTheFullSchema) {
    // The version check runs before CreateSchema here, and the DBVersion row it wrote must survive
    // schema creation.
    ASSERT_TRUE(CheckDatabaseVersion(*ctx).ok);
    ASSERT_TRUE(CreateSchema(*ctx).ok);
    EXPECT_TRUE(ctx->db.tableExists("DBVersion"));
    EXPECT_EQ(storedVersion(), "12.4.2");
}

TEST_F(VersionCheckTest, FlushServerNeverFailsAndReleasesItsLock) {
    FlushServer(*ctx);
    // No read lock is left behind: writes still work.
    ctx->db.exec("INSERT INTO DBCMADocAttached (cCodeNo, nProjID, RecID, cParticular) VALUES ('C1', 1, 1, 'x')");
    ctx->db.close();
    // With the connection closed the flush must do nothing rather than fail, and the update check
    // still reports ok.
    FlushServer(*ctx);  // no connection: nothing happens
    EXPECT_TRUE(CheckForUpdateAtStart(*ctx, "QylCMA").ok);
}

class DeleteProjectTest : public DbTest {
protected:
    // Per-project tables are those from clsDBUtility::projectTables plus the two dependency
    // tables. Client C1, project 1 is made the open project so deleting it can be refused.
    void SetUp() override {
        DbTest::SetUp();
        tables = clsDBUtility::projectTables();
        tables << "DBCMA_DepMain"
               << "DBCMA_DepChild";
        // Projects 1 and 2 of client C1, project 2 of client C2, in every per-project table.
        for (const QString& t : tables)
            for (const auto& key : {QPair<QString, int>{"C1", 1}, {"C1", 2}, {"C2", 2}})
                ctx->db.exec("INSERT INTO " + t + " (cCodeNo, nProjID) VALUES (?, ?)", {key.first, key.second});
        ctx->db.exec("INSERT INTO dbcamaster (cFirmName) VALUES ('Firm')");
        ctx->db.exec("INSERT INTO dbCAMember (iFirmID, cMemName) VALUES (1, 'Member')");
        ctx->db.exec("INSERT INTO ListEmp (cCodeNo) VALUES ('C1')");
        ctx->db.exec("INSERT INTO TblQylPAD VALUES ('C1', 'note', 'QylCMA')");
        ctx->state.CurrentClientCode = "C1";
        ctx->state.CurrentProjectId = 1;
    }
    // Rows per table for one project key, plus the non-project tables.
    QString counts(const QString& code, int project) {
        QStringList parts;
        for (const QString& t : tables)
            parts << ctx->db.scalar("SELECT COUNT(*) FROM " + t + " WHERE cCodeNo = ? AND nProjID = ?", {code, project})
                         .toString();
        return parts.join("");
    }
    QString others() {
        QStringList parts;
        for (const char* t : {"dbcamaster", "dbCAMember", "ListEmp", "TblQylPAD"})
            parts << ctx->db.scalar(QString("SELECT COUNT(*) FROM ") + t).toString();
        return parts.join("");
    }
    QStringList tables;
};

TEST_F(DeleteProjectTest, OpenProjectIsRefused) {
    // Deleting the open project is refused with a message and without asking for confirmation.
    clsDBUtility(*ctx).funcDelProject(1);
    EXPECT_EQ(prompt.messages, QStringList{"Selected Project not remove."});
    EXPECT_EQ(counts("C1", 1), QString(20, '1'));
}

TEST_F(DeleteProjectTest, NoChangesNothingAndProjectZeroIsIgnored) {
    clsDBUtility u(*ctx);
    // Project 0 is ignored with no message at all, and a No answer to the confirmation leaves the
    // rows in place.
    u.funcDelProject(0);
    EXPECT_TRUE(prompt.messages.isEmpty());
    prompt.answers = {Prompt::Answer::No};
    u.funcDelProject(2);
    EXPECT_EQ(prompt.messages, QStringList{"Are you sure to remove this project. "});
    EXPECT_EQ(counts("C1", 2), QString(20, '1'));
}

TEST_F(DeleteProjectTest, YesRemovesOnlyThatProject) {
    // Registry rows that name other tables are passed over, whoever wrote them.
    ctx->db.execText("CREATE TABLE KeepMe (cCodeNo varchar(25), nProjID double)");
    ctx->db.exec("INSERT INTO KeepMe VALUES ('C1', 2)");
    ctx->db.exec(
        "INSERT INTO Tables_Halvoric VALUES ('QylCMA', 'KeepMe', 'cCodeNo'), "
        "('QylCMA', 'x WHERE 1=1; --', 'cCodeNo'), ('QylITR', 'DBCMAProjectMaster', 'cCodeNo')");
    int reloads = 0;
    clsDBUtility u(*ctx);
    // The selection reload hook must run exactly once after a confirmed delete.
    u.reloadSelection = [&] { ++reloads; };
    prompt.answers = {Prompt::Answer::Yes};
    u.funcDelProject(2);
    EXPECT_EQ(counts("C1", 2), QString(20, '0'));
    EXPECT_EQ(counts("C1", 1), QString(20, '1'));
    EXPECT_EQ(counts("C2", 2), QString(20, '1'));
    EXPECT_EQ(others(), "1111");
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM KeepMe").toInt(), 1);
    EXPECT_EQ(reloads, 1);
}

TEST_F(DeleteProjectTest, AFailureHalfWayLeavesEverythingAsItWas) {
    // A registered table late in the order is missing: its delete fails.
    ctx->db.execText("DROP TABLE DBCMADocAttached");
    prompt.answers = {Prompt::Answer::Yes};
    EXPECT_THROW(clsDBUtility(*ctx).funcDelProject(2), DbError);
    // The dropped table is taken out of the list so counts does not query it, which leaves
    // nineteen tables.
    tables.removeAll("DBCMADocAttached");
    EXPECT_EQ(counts("C1", 2), QString(19, '1'));
    EXPECT_EQ(ctx->db.transactionDepth(), 0);
}

}  // namespace
