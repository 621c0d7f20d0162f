/*
 * Tests the restore window over one archive written into the root folder before the window opens.
 * open() builds the window and pumps events until its search for restore points ends. Each test
 * then picks the listed point and clicks cmd1, with cmd2 used only to close. The cases are: a
 * click with nothing chosen, a complete restore, an archive refused for a statement it may not
 * run, an account without the right to create databases, a restore left unfinished, and a point
 * held by another connection.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>

#include "app/FrmDataRestore.h"
#include "controls/Cmd.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "core/RestorePoints.h"
#include "platform/ZipArchive.h"
#include "support/TestServer.h"

namespace {

class FrmDataRestoreTest : public DbTest {
protected:
    // The QPointer holds null when no test opened a window or the window is already destroyed, so
    // the delete is harmless; the drop removes the database a restore makes, so the next test
    // starts without it.
    void TearDown() override {
        delete window.data();
        if (ctx) ctx->db.execText("Drop database if exists `12-12-2026-08-30-15`");
        DbTest::TearDown();
    }
    FrmDataRestore& open() {
        window = new FrmDataRestore(*ctx);
        // With the interval at 1, the loop below sees searching() turn false after a few event
        // turns; it waits at most 10000 ms, so a search that never ends fails the test rather than
        // hanging it.
        window->setSearchInterval(1);
        window->ShowMe();
        QElapsedTimer t;
        t.start();
        while (window->searching() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        return *window;
    }
    QString label(const char* name) { return window->findChild<QLabel*>(name)->text(); }
    QListWidget* list() { return window->findChild<QListWidget*>("List1"); }
    QStringList lines() {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i) out << list()->item(i)->text();
        return out;
    }

    // The window as it looks, for a person to check (build/test-output).
    void saveScreenshot(const QString& name) {
        // Files go under TestOutputDir() with the given name appended, so each case keeps its own
        // picture.
        window->grab().save(TestOutputDir() + "/FrmDataRestore-" + name + ".png");
    }

    QPointer<FrmDataRestore> window;
};

TEST_F(FrmDataRestoreTest, RecoverWithNothingChosenOnlySaysSo) {
    ASSERT_TRUE(ZipArchive::Write(root.path() + "/tmp261212083015.kbu", {{"t.sql", "CREATE TABLE `t` (`a` int);\n"}}));
    open();
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(label("Label1"), "Welcome to Database Recover");
    EXPECT_EQ(label("Label2"), "Select a Recover Point");
    EXPECT_EQ(label("Label3"), "The following list displays all of the dates that have recover points available.");
    // The one archive in the folder gives the one line, with date and time separated by a tab.
    EXPECT_EQ(lines(), QStringList({"12/12/2026\t08:30:15"}));
    auto* cmd1 = window->findChild<cmd*>("cmd1");
    EXPECT_EQ(cmd1->caption(), "&Recover");
    EXPECT_TRUE(cmd1->isEnabled());
    // No row is selected yet, so the click only prompts; the list and the caption stay as they
    // were.
    cmd1->click();
    EXPECT_EQ(prompt.messages, QStringList({"Please Select Recover point"}));
    EXPECT_EQ(lines(), QStringList({"12/12/2026\t08:30:15"})) << "nothing else happened";
    EXPECT_EQ(cmd1->caption(), "&Recover");
    // cmd2 is the window's way out before any restore; it hides the window.
    window->findChild<cmd*>("cmd2")->click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(FrmDataRestoreTest, ARestoreFromTheListShowsItsResultLines) {
    ASSERT_TRUE(ZipArchive::Write(root.path() + "/tmp261212083015.kbu",
                                  {{"alpha.sql", "CREATE TABLE `alpha` (`a` int);\nINSERT INTO `alpha` VALUES (7);\n"},
                                   {"beta.sql", "CREATE TABLE `beta` (`b` varchar(5));\n"}}));
    open();
    // A row must be current before cmd1, or the click only asks for a choice, as the test above
    // shows.
    list()->setCurrentRow(0);
    window->findChild<cmd*>("cmd1")->click();
    EXPECT_EQ(label("Label1"), "Recoveration Complete");
    EXPECT_EQ(label("Label3"), "Your Database has been successfully restored to : '12-12-2026-08-30-15'");
    // Expected lines: the heading, a 60-dash rule, one line per table with its name in upper case
    // padded into columns, the count of tables, then the closing line.
    EXPECT_EQ(lines(), QStringList({RestorePoints::ResultHeading(), QString(60, '-'),
                                    "ALPHA                         RESTORE   STATUS    OK",
                                    "BETA                          RESTORE   STATUS    OK", "'2' Tables Recovered",
                                    "Process Completed!"}));
    // After a finished restore, cmd2 is disabled and cmd1 becomes Finish, which is the only way to
    // close.
    EXPECT_FALSE(window->findChild<cmd*>("cmd2")->isEnabled());
    // The restored row is read from the new database by its qualified name, so the connection's
    // own database is untouched.
    EXPECT_EQ(ctx->db.scalar("SELECT a FROM `12-12-2026-08-30-15`.alpha").toInt(), 7);
    auto* cmd1 = window->findChild<cmd*>("cmd1");
    EXPECT_EQ(cmd1->caption(), "&Finish");
    cmd1->click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(FrmDataRestoreTest, ARefusedArchiveEndsInTheErrorLineItsReasonAndFinish) {
    // The second entry drops the test's own database; the restore must refuse it, keeping that
    // database and creating no restore database.
    ASSERT_TRUE(ZipArchive::Write(root.path() + "/tmp261212083015.kbu",
                                  {{"alpha.sql", "CREATE TABLE `alpha` (`a` int);\n"},
                                   {"zeta.sql", "DROP DATABASE `" + dbName.toUtf8() + "`;\n"}}));
    open();
    list()->setCurrentRow(0);
    window->findChild<cmd*>("cmd1")->click();
    const QStringList shown = lines();
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown[0], "Error in recover process!");
    // The reason may wrap over several list lines, so they are joined before searching for the
    // file name and the quoted statement.
    const QString reason = shown.mid(1).join(' ');
    EXPECT_TRUE(reason.contains("zeta.sql")) << reason.toStdString();
    EXPECT_TRUE(reason.contains("\"DROP DATABASE")) << reason.toStdString();
    EXPECT_EQ(window->findChild<cmd*>("cmd1")->caption(), "&Finish");
    EXPECT_FALSE(
        ctx->db.query("SELECT 1 FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '12-12-2026-08-30-15'").next());
    EXPECT_EQ(ctx->db.currentDatabase(), dbName);
    saveScreenshot("refused");
}

TEST_F(FrmDataRestoreTest, AnAccountWithoutTheCreateRightIsToldInTheList) {
    ASSERT_TRUE(
        ZipArchive::Write(root.path() + "/tmp261212083015.kbu", {{"alpha.sql", "CREATE TABLE `alpha` (`a` int);\n"}}));
    // The admin connection creates clerk with rights on the test database only, so creating the
    // restore database is refused.
    Database admin;
    admin.open(TestServer::instance().admin());
    admin.execText("DROP USER IF EXISTS 'clerk'@'localhost'");
    admin.execText("CREATE USER 'clerk'@'localhost' IDENTIFIED BY 'Clerk-pw1'");
    admin.execText("GRANT ALL PRIVILEGES ON `" + dbName + "`.* TO 'clerk'@'localhost'");
    ctx->state.DbUser = "clerk";
    ctx->state.DbPassword = "Clerk-pw1";
    // The context reconnects as clerk before the window opens, so the restore runs under that
    // account.
    ctx->db.open(ConnectionSettings(*ctx, dbName));
    open();
    list()->setCurrentRow(0);
    window->findChild<cmd*>("cmd1")->click();
    const QString shown = lines().join(' ');
    EXPECT_TRUE(
        shown.startsWith("The database account clerk may not create databases on this server; ask the "
                         "server's administrator to restore 12-12-2026-08-30-15"))
        << shown.toStdString();
    EXPECT_EQ(window->findChild<cmd*>("cmd1")->caption(), "&Finish");
    saveScreenshot("not-allowed");
    // The context returns to root before the check, and the admin connection confirms no restore
    // database was made, then removes clerk.
    ctx->state.DbUser = "root";
    ctx->state.DbPassword.clear();
    ctx->db.open(ConnectionSettings(*ctx, dbName));
    EXPECT_FALSE(
        admin.query("SELECT 1 FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '12-12-2026-08-30-15'").next());
    admin.execText("DROP USER IF EXISTS 'clerk'@'localhost'");
}

// A restore of the same point that ended half-way (killed after its first table) is replaced from the
// window after the question, and the restore completes: the database opens again.
TEST_F(FrmDataRestoreTest, AnUnfinishedRestoreIsReplacedAndCompleted) {
    ASSERT_TRUE(ZipArchive::Write(root.path() + "/tmp261212083015.kbu",
                                  {{"alpha.sql", "CREATE TABLE `alpha` (`a` int);\nINSERT INTO `alpha` VALUES (7);\n"},
                                   {"beta.sql", "CREATE TABLE `beta` (`b` varchar(5));\n"}}));
    {
        // Killed is a local type, so only the throw from the progress callback can satisfy
        // EXPECT_THROW; the callback throws on its first call, leaving a partial database behind.
        struct Killed {};
        EXPECT_THROW(RestorePoints(*ctx).Recover("12/12/2026\t08:30:15", root.path() + "/tmp261212083015.kbu",
                                                 [](int, int, const QString&) { throw Killed(); }),
                     Killed);
    }
    const QString name = "12-12-2026-08-30-15";
    // The leftover is detected before the window opens; after the replacing restore the same call
    // gives an empty text.
    ASSERT_EQ(RestorePoints::UnfinishedRestoreText(ctx->db, name),
              "The restore of " + name + " did not finish; restore it again.");
    // One Yes answers the question to replace the unfinished database.
    prompt.answers = {Prompt::Answer::Yes};
    open();
    list()->setCurrentRow(0);
    window->findChild<cmd*>("cmd1")->click();
    EXPECT_EQ(prompt.messages,
              QStringList({"Database " + name + " holds a restore that did not finish. Do you want to replace it?"}));
    EXPECT_EQ(label("Label1"), "Recoveration Complete");
    EXPECT_EQ(label("Label3"), "Your Database has been successfully restored to : '" + name + "'");
    EXPECT_EQ(RestorePoints::UnfinishedRestoreText(ctx->db, name), "");
    // beta existing but empty and alpha holding 7 show that both tables were written again in
    // full.
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM `12-12-2026-08-30-15`.beta").toInt(), 0);
    EXPECT_EQ(ctx->db.scalar("SELECT a FROM `12-12-2026-08-30-15`.alpha").toInt(), 7);
}

// While another workstation restores the same point, the window says so in its list and offers Finish;
// nothing is asked and nothing is touched.
TEST_F(FrmDataRestoreTest, ARestoreOfTheSamePointUnderWayElsewhereIsToldInTheList) {
    ASSERT_TRUE(
        ZipArchive::Write(root.path() + "/tmp261212083015.kbu",
                          {{"alpha.sql", "CREATE TABLE `alpha` (`a` int);\nINSERT INTO `alpha` VALUES (7);\n"}}));
    const QString name = "12-12-2026-08-30-15";
    // A second connection, opened without a default database, stands for the other workstation.
    Database elsewhere;
    elsewhere.open(ConnectionSettings(*ctx, QString()));
    // GET_LOCK with a zero timeout returns 1 only when this connection takes the restore's named
    // lock at once; the window then finds the lock held.
    ASSERT_EQ(elsewhere.scalar("SELECT GET_LOCK(?, 0)", {RestorePoints::RestoreLockName(name)}).toInt(), 1);
    // With Yes as the default, any question the window asked would still be recorded in messages,
    // so an empty list proves nothing was asked.
    prompt.defaultAnswer = Prompt::Answer::Yes;
    open();
    list()->setCurrentRow(0);
    window->findChild<cmd*>("cmd1")->click();
    const QString shown = lines().join(' ');
    EXPECT_TRUE(shown.startsWith("Database " + name + " is being restored from this restore point just now"))
        << shown.toStdString();
    EXPECT_EQ(window->findChild<cmd*>("cmd1")->caption(), "&Finish");
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join("\n").toStdString();
    EXPECT_FALSE(
        ctx->db.query("SELECT 1 FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '12-12-2026-08-30-15'").next());
    saveScreenshot("busy");
    // Closing the connection ends its session, which releases the named lock it holds.
    elsewhere.close();
}

}  // namespace
