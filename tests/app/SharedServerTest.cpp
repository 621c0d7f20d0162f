// The shared office server: a stock MariaDB server reached over TCP with the user, password and port of
// the config.lan line, whose table names compare with case and whose user has rights on the program's
// two databases only.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include "app/MDICMA.h"
#include "app/Startup.h"
#include "controls/Cmd.h"
#include "controls/TextWym.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "engine/StatementTable.h"
#include "platform/AppPaths.h"
#include "platform/DatabaseService.h"
#include "projects/windows/frmAddInfo.h"
#include "support/SampleProject.h"
#include "support/SeenStatements.h"
#include "support/TempRoot.h"
#include "support/TestServer.h"

namespace {

const char* const kUser = "office";
const char* const kPassword = "s3cret-Pw";

int freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
    return probe.serverPort();
}

// An office server of its own for this test process: networking on 127.0.0.1, table names with case,
// the two databases created by the administrator and a user with rights on them only.
class OfficeServer {
public:
    static OfficeServer& instance() {
        static OfficeServer server;
        return server;
    }
    QString error;
    int port = 0;

    ~OfficeServer() {
        if (dir_.isValid()) DatabaseService(dir_.path() + "/mysql").stop();
    }

    // Stops the server and starts it again on the same data (an office server restarted).
    bool restart() { return stop() && start(); }
    bool stop() { return DatabaseService(dir_.path() + "/mysql").stop(); }
    bool start() { return DatabaseService(dir_.path() + "/mysql").StartDatabaseService(options_, &error); }

    Database::Settings admin() const { return PrivateServerAdmin(dir_.path() + "/mysql"); }

private:
    OfficeServer() : dir_(QDir::tempPath() + "/qyloffice-XXXXXX") {
        port = freePort();
        DatabaseService service(dir_.path() + "/mysql");
        options_.lowerCaseTableNames = 0;
        options_.tcpPort = port;
        options_.extraServerOptions = {"innodb_flush_log_at_trx_commit=0", "innodb_doublewrite=0",
                                       "innodb_buffer_pool_size=64M", "innodb_flush_method=nosync"};
        if (!service.StartDatabaseService(options_, &error)) return;
        try {
            Database db;
            db.open(admin());
            for (const char* d : {"HALVORIC", "QylUtility"}) db.execText(QString("CREATE DATABASE ") + d);
            // Account statements take no bound values; the names are this test's constants.
            for (const char* host : {"127.0.0.1", "localhost"}) {
                db.execText(QString("CREATE USER '%1'@'%2' IDENTIFIED BY '%3'").arg(kUser, host, kPassword));
                for (const char* d : {"HALVORIC", "QylUtility"})
                    db.execText(QString("GRANT ALL PRIVILEGES ON %1.* TO '%2'@'%3'").arg(d, kUser, host));
            }
        } catch (const DbError& e) {
            error = e.description();
        }
    }
    QTemporaryDir dir_;
    DatabaseService::Options options_;
};

class SharedServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OfficeServer::instance().error.isEmpty()) << OfficeServer::instance().error.toStdString();
        ASSERT_TRUE(root.isValid());
    }
    void writeLan(const QString& server, const QString& password, int port) {
        ASSERT_TRUE(WriteFile(root.path() + "/config.lan", QString("QylCMA,HALVORIC,%1,%2,%3,1,%4,%5\n")
                                                               .arg(kUser, server, root.path(), password)
                                                               .arg(port)
                                                               .toUtf8()));
    }
    QTemporaryDir root{QDir::tempPath() + "/qylroot-XXXXXX"};
    ScriptedPrompt prompt;
};

}  // namespace

TEST_F(SharedServerTest, StartsOnTheOfficeServerAndComputesThere) {
    writeLan("127.0.0.1", kPassword, OfficeServer::instance().port);
    AppContext ctx(AppPaths(root.path()), &prompt);
    Startup startup(ctx);
    ASSERT_EQ(startup.Main(""), -1) << prompt.messages.join("\n").toStdString();
    ASSERT_NE(startup.mainWindow(), nullptr);
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join("\n").toStdString();
    auto* server = startup.mainWindow()->findChild<QLabel*>("Server");
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->text(), "Server : 127.0.0.1");
    EXPECT_FALSE(QFile::exists(root.path() + "/mysql/data")) << "no private server for an office line";

    // The schema was created on the office server, in the schema's spelling.
    Database admin;
    admin.open(OfficeServer::instance().admin());
    for (const char* t : {Tables::DBCMAProjectionDtl, Tables::Listfill, Tables::dbCAMember, Tables::DBVersion})
        EXPECT_EQ(admin
                      .scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='HALVORIC' "
                              "AND BINARY TABLE_NAME=?",
                              {QString(t)})
                      .toInt(),
                  1)
            << t;

    // The sample project's balance sheet computes on it: the sides agree in every year.
    const SampleProject p = SampleProject::writeManufacturing(ctx.db, "OFFICE1");
    SampleProject::writeBalanceSheetRows(ctx.db, p);
    p.makeCurrent(ctx.state);
    auto balanceSheet = [&] {
        ComputeSeenStatements(ctx, true);
        return std::make_pair(StatementTable::Read(ctx.db, "TabBSCR"), StatementTable::Read(ctx.db, "TabBSDR"));
    };
    const auto [liabilities, assets] = balanceSheet();
    ASSERT_GE(liabilities.size(), 8u);
    ASSERT_GE(assets.size(), 9u);
    for (int y = 0; y < YearValues::Count; ++y)
        EXPECT_NEAR(liabilities.at(7).values[y], assets.at(8).values[y], 1e-6) << YearColumns[y];
    EXPECT_GT(liabilities.at(7).values.Estimated, 0);

    // The office server restarts between two computations: the next one connects again and gives the
    // same statement.
    ASSERT_TRUE(OfficeServer::instance().restart()) << OfficeServer::instance().error.toStdString();
    const auto [liabilities2, assets2] = balanceSheet();
    ASSERT_EQ(liabilities2.size(), liabilities.size());
    for (std::size_t i = 0; i < liabilities.size(); ++i)
        for (int y = 0; y < YearValues::Count; ++y)
            EXPECT_NEAR(liabilities2[i].values[y], liabilities[i].values[y], 1e-6) << i << " " << YearColumns[y];

    // The password never reaches the log.
    EXPECT_FALSE(ReadFile(root.path() + "/hv.log").contains(kPassword));
    admin.execText("DROP DATABASE IF EXISTS HALVORIC");
    admin.execText("CREATE DATABASE HALVORIC");
}

// A server that refuses the user, a closed port and an unknown host: the message names the server
// and the program ends with a non-zero code, well within 15 seconds.
TEST_F(SharedServerTest, RefusedUnreachableOrUnknownServerEndsTheProgramQuickly) {
    struct Case {
        const char* what;
        QString server;
        QString password;
        int port;
    };
    const Case cases[] = {{"wrong password", "127.0.0.1", "not-the-password", OfficeServer::instance().port},
                          {"closed port", "127.0.0.1", kPassword, freePort()},
                          {"unknown host", "no-such-host.invalid", kPassword, 3306}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompt.messages.clear();
        writeLan(c.server, c.password, c.port);
        AppContext ctx(AppPaths(root.path()), &prompt);
        Startup startup(ctx);
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(startup.Main(""), 1);
        EXPECT_LT(t.elapsed(), 15000);
        EXPECT_EQ(startup.mainWindow(), nullptr);
        ASSERT_FALSE(prompt.messages.isEmpty());
        EXPECT_TRUE(prompt.messages.last().contains(c.server.toUpper(), Qt::CaseInsensitive))
            << prompt.messages.last().toStdString();
        EXPECT_FALSE(prompt.messages.join("\n").contains(kPassword));
        EXPECT_FALSE(ReadFile(root.path() + "/hv.log").contains(kPassword));
    }
}

// A line naming a database the office server does not hold (a typo): the program asks before it makes
// one; No ends the start with that question alone and nothing is made. The server's own schema is
// refused by name.
TEST_F(SharedServerTest, AMistypedOrSystemDatabaseOpensNothingWithoutAWord) {
    const int port = OfficeServer::instance().port;
    const struct {
        const char* database;
        const char* said;
    } cases[] = {{"HALVORCI", "Database HALVORCI does not exist on server 127.0.0.1. Create a new, empty one?"},
                 {"mysql",
                  "Database mysql is the database server's own system database and cannot hold the program's data. "
                  "Please Check LAN Setting"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database);
        prompt.messages.clear();
        prompt.answers = {Prompt::Answer::No};
        ASSERT_TRUE(WriteFile(root.path() + "/config.lan", QString("QylCMA,%1,%2,127.0.0.1,%3,1,%4,%5\n")
                                                               .arg(c.database, kUser, root.path(), kPassword)
                                                               .arg(port)
                                                               .toUtf8()));
        AppContext ctx(AppPaths(root.path()), &prompt);
        Startup startup(ctx);
        EXPECT_EQ(startup.Main(""), 1);
        EXPECT_EQ(startup.mainWindow(), nullptr);
        EXPECT_EQ(prompt.messages, QStringList{c.said});
    }
    Database admin;
    admin.open(OfficeServer::instance().admin());
    EXPECT_FALSE(admin.query("SELECT 1 FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = 'HALVORCI'").next());
}

// The office server is stopped for longer than a statement waits to connect, then started again:
// every statement and the settings window's save fail meanwhile with a message that names the server
// and its reason, and the first ones after its return work on the same connection object, without a
// new start of the program.
TEST_F(SharedServerTest, StatementsAndASaveWorkAgainOnceTheServerIsBack) {
    writeLan("127.0.0.1", kPassword, OfficeServer::instance().port);
    AppContext ctx(AppPaths(root.path()), &prompt);
    Startup startup(ctx);
    ASSERT_EQ(startup.Main(""), -1) << prompt.messages.join("\n").toStdString();
    const SampleProject p = SampleProject::writeManufacturing(ctx.db, "OFFICE2");
    p.makeCurrent(ctx.state);
    EXPECT_EQ(ctx.db.scalar("SELECT COUNT(*) FROM DBCMAProjectMaster WHERE cCodeNo = ?", {"OFFICE2"}).toInt(), 1);

    frmAddInfo settings(ctx);
    auto* baseYear = settings.findChild<TextWym*>("TxtBaseYear");
    auto* save = settings.findChild<cmd*>("CmdSave");
    ASSERT_NE(baseYear, nullptr);
    ASSERT_NE(save, nullptr);
    prompt.defaultAnswer = Prompt::Answer::Yes;

    ASSERT_TRUE(OfficeServer::instance().stop());
    auto expectUnreachable = [&](const QString& text) {
        EXPECT_TRUE(text.startsWith("The database server 127.0.0.1 cannot be reached: ")) << text.toStdString();
        EXPECT_TRUE(text.endsWith(". Please try again.")) << text.toStdString();
        EXPECT_GT(text.size(), QString("The database server 127.0.0.1 cannot be reached: . Please try again.").size());
    };
    QElapsedTimer paused;
    paused.start();
    for (int i = 0; i < 3; ++i) {
        try {
            ctx.db.scalar("SELECT cProjName FROM DBCMAProjectMaster WHERE cCodeNo = ?", {"OFFICE2"});
            ADD_FAILURE() << "no error while the server is down";
        } catch (const DbError& e) {
            expectUnreachable(e.description());
        }
        QThread::msleep(500);
    }
    prompt.messages.clear();
    baseYear->setText("2019");
    save->click();
    ASSERT_FALSE(prompt.messages.isEmpty()) << "the failed save says why";
    expectUnreachable(prompt.messages.last());
    // Longer than one statement's wait to connect (5 s).
    while (paused.elapsed() < 6000) QThread::msleep(100);

    ASSERT_TRUE(OfficeServer::instance().start()) << OfficeServer::instance().error.toStdString();
    EXPECT_EQ(ctx.db.scalar("SELECT cProjName FROM DBCMAProjectMaster WHERE cCodeNo = ?", {"OFFICE2"}).toString(),
              ctx.db
                  .scalar("SELECT cProjName FROM DBCMAProjectMaster WHERE cCodeNo = ? AND nProjID = ?",
                          {"OFFICE2", p.projectId})
                  .toString());
    prompt.messages.clear();
    save->click();
    EXPECT_EQ(prompt.messages.join("\n"), "Record Saved Successfully");
    EXPECT_EQ(ctx.db.scalar("SELECT cBaseYear FROM DBCMAAdditionalInfo WHERE cCodeNo = ?", {"OFFICE2"}).toString(),
              "2019");
    Database admin;
    admin.open(OfficeServer::instance().admin());
    admin.execText("DROP DATABASE IF EXISTS HALVORIC");
    admin.execText("CREATE DATABASE HALVORIC");
}
