/*
 * Runs ReadLanSettings against a live server and checks what it leaves behind: the settings file
 * it creates or extends, the program state it fills, and the databases it makes or refuses to
 * make. Each test writes the settings file (one comma-separated line per program) before the call
 * and reads it back or queries information_schema afterwards. Fatal results stand for a start that
 * ends, and the fixture's prompt supplies the answers to questions about missing databases. The
 * launcher's route through OpenConnection is also checked to refuse the same databases with the
 * same message.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/Connection.h"
#include "core/Database.h"
#include "core/LanSettings.h"
#include "platform/AppPaths.h"
#include "support/TestServer.h"

// ReadLanSettings against a real server: the file it creates or extends, the checks that end the
// program, and the databases it makes sure of.
class LanSettingsTest : public DbTest {
protected:
    bool wantsSchema() const override { return false; }
    QString lanFile() const { return ctx->paths.lanSettingsFile(); }
    // WriteOnly truncates any earlier text. A failed ASSERT here leaves only this helper, not the
    // test.
    void write(const QByteArray& text) {
        QFile f(lanFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A missing file reads as an empty text, the same as an empty file.
    QString read() const {
        QFile f(lanFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    bool databaseExists(const QString& name) {
        return ctx->db.scalar("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?", {name})
                   .toInt() > 0;
    }
    // The state is cleared so nothing from the fixture's start leaks in. The program folder must
    // exist because a line whose path folder is missing is fatal (the /no/such/folder case below).
    void SetUp() override {
        DbTest::SetUp();
        ctx->state = ProgramState();
        QDir().mkpath(ctx->paths.programDir());
    }
};

TEST_F(LanSettingsTest, NoFileCreatesTheDefaultLineAndTheDatabases) {
    const StepResult r = ReadLanSettings(*ctx, "QylCMA");
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    // The line written is: the program, HALVORIC, wym, localhost, the program folder, 1, an empty
    // field and 3306, ending in a newline.
    EXPECT_EQ(read(), "QylCMA,HALVORIC,wym,localhost," + ctx->paths.programDir() + ",1,,3306\n");
    // DbUser comes out as root although the line's third field is wym, and the server field is
    // stored upper-cased.
    EXPECT_EQ(ctx->state.DbUser, "root");
    EXPECT_EQ(ctx->state.DbServer, "LOCALHOST");
    EXPECT_EQ(ctx->state.DbPort, "3306");
    EXPECT_TRUE(databaseExists("HALVORIC"));
    EXPECT_TRUE(databaseExists("QylUtility"));
}

TEST_F(LanSettingsTest, OtherProgramsLinesStayAndOursIsAppended) {
    // The second line has no trailing newline; the expected text below shows that one is added
    // before our line is appended.
    write("OtherApp,ODB,u,remote,/x,1,pw,3306\nSecond,SDB,u,r,/y,0");
    ASSERT_TRUE(ReadLanSettings(*ctx, "QylCMA").ok);
    EXPECT_EQ(read(), "OtherApp,ODB,u,remote,/x,1,pw,3306\nSecond,SDB,u,r,/y,0\nQylCMA,HALVORIC,wym,localhost," +
                          ctx->paths.programDir() + ",1,,3306\n");
}

TEST_F(LanSettingsTest, MalformedLineIsKeptUntouched) {
    prompt.defaultAnswer = Prompt::Answer::Yes;  // HALVORIC may be missing on the test server
    // The first line has a single field. The file is compared byte for byte afterwards, so neither
    // line may be rewritten, reordered or dropped.
    const QByteArray text = "garbage\nQylCMA,MINE,wym,localhost," + ctx->paths.programDir().toUtf8() + ",1\n";
    write(text);
    ASSERT_TRUE(ReadLanSettings(*ctx, "QylCMA").ok);
    EXPECT_EQ(read().toUtf8(), text);
    EXPECT_EQ(ctx->state.DbName, "HALVORIC") << "the default fields are taken";
}

TEST_F(LanSettingsTest, BadSettingsEndTheProgramAndCreateNothing) {
    const QString prog = ctx->paths.programDir();
    struct Case {
        QString line;
        QString message;
    } cases[] = {
        {"QylCMA,,wym,localhost," + prog + ",1", "Database Not Found. Please Check LAN Setting"},
        {"QylCMA,NEWDB1,wym,," + prog + ",1", "Server Not Found. Please Check LAN Setting"},
        {"QylCMA,NEWDB2,wym,localhost,,1", "Data Path Not Found. Please Check LAN Setting"},
        {"QylCMA,NEWDB3,wym,localhost,/no/such/folder,1",
         "Server : LOCALHOST\nDatabase : NEWDB3\n\nPath /no/such/folder not found. Please Check LAN Setting\n\n"},
        {"QylCMA,bad`name,wym,localhost," + prog + ",1", "not a valid database name"},
    };
    // The file is rewritten and the state reset for every case, so each line is judged alone.
    for (const Case& c : cases) {
        write(c.line.toUtf8() + "\n");
        ctx->state = ProgramState();
        const StepResult r = ReadLanSettings(*ctx, "QylCMA");
        EXPECT_FALSE(r.ok) << c.line.toStdString();
        EXPECT_TRUE(r.fatal);
        EXPECT_TRUE(r.message.contains(c.message)) << r.message.toStdString();
    }
    // None of these databases exists afterwards, including those whose line failed only on the
    // server or path, so every check runs before any database is created.
    for (const char* name : {"NEWDB1", "NEWDB2", "NEWDB3", "bad`name"}) EXPECT_FALSE(databaseExists(name)) << name;
}

// The database a line names is never one of the server's own; one that does not exist (a typo, a
// new office) is made only after the user agrees, and a restore that was never made is not made up.
TEST_F(LanSettingsTest, TheLinesDatabaseIsTheProgramsOwnAndAMissingOneIsMadeOnlyWhenTheUserAgrees) {
    const QString prog = ctx->paths.programDir();
    const QString missing = dbName + "_NEWOFFICE";
    // The question names the missing database and the server as stored (upper-cased).
    const QString question = "Database " + missing + " does not exist on server LOCALHOST. Create a new, empty one?";
    auto system = [](const QString& name) {
        return "Database " + name +
               " is the database server's own system database and cannot hold the program's data. Please Check "
               "LAN Setting";
    };
    auto family = [](const QString& name) {
        return "Database " + name +
               " is kept by the family's utility programs for themselves and cannot hold the program's data. "
               "Please Check LAN Setting";
    };
    const struct Case {
        QString database;
        QList<Prompt::Answer> answers;
        bool ok;
        QString message;  // the step's message (shown by the start)
        QString asked;    // the question asked, if any
        bool exists;      // the database exists afterwards
    } cases[] = {
        {"mysql", {}, false, system("mysql"), "", true},
        {"INFORMATION_SCHEMA", {}, false, system("INFORMATION_SCHEMA"), "", true},
        {"performance_schema", {}, false, system("performance_schema"), "", true},
        {"sys", {}, false, system("sys"), "", true},
        {"QylUtility", {Prompt::Answer::Yes}, false, family("QylUtility"), "", true},
        {"qylutility", {Prompt::Answer::Yes}, false, family("qylutility"), "", false},  // names compare with case
        {missing, {Prompt::Answer::No}, false, "", question, false},
        {missing, {Prompt::Answer::Yes}, true, "", question, true},
        {missing, {}, true, "", "", true},  // made now: no question the next time
        {"14-12-2026-10-45-39",
         {},
         false,
         "Database 14-12-2026-10-45-39 does not exist on server LOCALHOST: no restore of that name exists. Please "
         "Check LAN Setting",
         "",
         false},
        {dbName, {}, true, "", "", true},
    };
    // The family's utility database is there (as a start makes it), and it stays as it is.
    Database admin;
    admin.open(TestServer::instance().admin());
    // The utility database is made here so the refusal is tested against one that exists; its
    // table count is taken before the cases and compared after them, so a refused line must not
    // change it.
    admin.execText("CREATE DATABASE IF NOT EXISTS QylUtility");
    auto tablesOfUtility = [&] {
        return admin.scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = 'QylUtility'")
            .toLongLong();
    };
    const qint64 utilityTables = tablesOfUtility();
    // The cases share the server and run in order: the missing database is first declined, then
    // made, then found without a question, so reordering them changes what is asked and what
    // exists.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.database.toStdString());
        write(("QylCMA," + c.database + ",wym,localhost," + prog + ",1\n").toUtf8());
        ctx->state = ProgramState();
        prompt.messages.clear();
        prompt.answers = c.answers;
        const StepResult r = ReadLanSettings(*ctx, "QylCMA");
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.fatal, !c.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(prompt.messages, c.asked.isEmpty() ? QStringList() : QStringList{c.asked});
        EXPECT_EQ(databaseExists(c.database), c.exists);
        // The launcher's road refuses them too.
        if (c.message == system(c.database) || c.message == family(c.database)) {
            AppContext launched(ctx->paths, &prompt);
            launched.state = ctx->state;
            launched.state.DbName = c.database;
            EXPECT_EQ(OpenConnection(launched).message, c.message);
            EXPECT_FALSE(launched.db.isOpen());
        }
    }
    EXPECT_EQ(tablesOfUtility(), utilityTables);
    // The missing database was created by the Yes case, so it is dropped here.
    TestServer::instance().dropDatabase(missing);
}

TEST_F(LanSettingsTest, RemoteServerThatDoesNotAnswerEndsWithItsName) {
    write("QylCMA,REMOTEDB,admin,127.0.0.1," + ctx->paths.programDir().toUtf8() + ",1,s3cret,1\n");
    {
        // The log is first given other text, so the five-part count at 327 proves that the log is
        // overwritten rather than appended to.
        QFile old(ctx->paths.logFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier failure\n");
    }
    // The clock is pinned so that the time on the database-and-server line of the log is known.
    ctx->now = [] { return QDateTime(QDate(2026, 12, 13), QTime(10, 20, 30)); };
    ASSERT_TRUE(ReadLanSettings(*ctx, "QylCMA").ok) << "a refused helper connection is only logged";
    QFile log(ctx->paths.logFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logText = QString::fromUtf8(log.readAll());
    // Overwritten, four parts on their own lines: heading, reason, database and server with the time, source.
    const QStringList lines = logText.split('\n');
    // Four lines each ending in a newline split into five parts, the last one empty.
    ASSERT_EQ(lines.size(), 5) << logText.toStdString();
    EXPECT_EQ(lines[0], "LAN SETTING");
    EXPECT_FALSE(lines[1].isEmpty());
    EXPECT_EQ(lines[2], "DATABASE :REMOTEDB SERVER :127.0.0.1 10:20:30");
    EXPECT_FALSE(lines[3].isEmpty());
    EXPECT_EQ(lines[4], "") << "ends with a line break";
    EXPECT_FALSE(logText.contains("s3cret")) << "the password never reaches the log";

    Database other;
    AppContext remote(ctx->paths, &prompt);
    remote.state = ctx->state;
    // The helper connection only logs, but opening the connection for real is fatal, and the
    // message names the host so the user can tell which server failed.
    const StepResult r = OpenConnection(remote);
    EXPECT_TRUE(r.fatal);
    EXPECT_TRUE(r.message.contains("127.0.0.1")) << r.message.toStdString();
    EXPECT_FALSE(r.message.contains("s3cret"));
}
