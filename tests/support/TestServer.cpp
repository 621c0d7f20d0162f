#include "support/TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "core/Connection.h"
#include "core/StartupSteps.h"
#include "platform/DatabaseService.h"
#include "support/TestConnection.h"

TestServer& TestServer::instance() {
    static TestServer server;
    return server;
}

TestServer::TestServer() : dir_(QDir::tempPath() + "/qyltest-XXXXXX") {
    if (!dir_.isValid()) {
        error_ = "Cannot create a temporary folder for the test server";
        return;
    }
    DatabaseService service(dir_.path() + "/mysql");
    DatabaseService::Options options;
    // Table names compare with case, as on a stock shared server: a statement that spells a table
    // otherwise than the schema fails here.
    options.lowerCaseTableNames = 0;
    // Tests need speed, not durability.
    options.extraServerOptions = {"innodb_flush_log_at_trx_commit=0",
                                  "innodb_doublewrite=0",
                                  "innodb_log_file_size=16M",
                                  "innodb_buffer_pool_size=64M",
                                  "sync_binlog=0",
                                  "innodb_flush_method=nosync",
                                  "max_connections=200"};
    if (!service.StartDatabaseService(options, &error_) && error_.isEmpty())
        error_ = "The test database server could not be started";
}

TestServer::~TestServer() {
    if (dir_.isValid()) DatabaseService(dir_.path() + "/mysql").stop();
}

QString TestServer::socket() const { return dir_.path() + "/mysql/mysql.sock"; }

Database::Settings TestServer::admin() const {
    Database::Settings s;
    s.server = "LOCALHOST";
    s.user = "root";
    s.socket = socket();
    s.password = DatabaseService::AdminPassword(dir_.path() + "/mysql");
    return s;
}

QString TestServer::createDatabase() {
    const QString name = QString("t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter_);
    Database db;
    db.open(admin());
    db.execText("DROP DATABASE IF EXISTS " + Database::quoteIdentifier(name));
    db.execText("CREATE DATABASE " + Database::quoteIdentifier(name));
    return name;
}

void TestServer::dropDatabase(const QString& name) {
    Database db;
    db.open(admin());
    db.execText("DROP DATABASE IF EXISTS " + Database::quoteIdentifier(name));
}

QString TestOutputDir() {
    QString dir = qEnvironmentVariable("QYL_TEST_OUTPUT");
    if (dir.isEmpty()) dir = QDir::currentPath() + "/test-output";
    QDir().mkpath(dir);
    return dir;
}

void ConnectToTestDatabase(AppContext& ctx, const QString& root, const QString& dbName) {
    ProgramState& st = ctx.state;
    st.DbServer = "LOCALHOST";
    st.DbName = dbName;
    st.DbUser = "root";
    st.DbPort = "3306";
    st.DataPath = root;
    // The root reaches the shared test server as its own private database folder.
    QFile::link(TestServer::instance().root() + "/mysql", root + "/mysql");
    ctx.db.open(ConnectionSettings(ctx, dbName));
}

void DbTest::SetUp() {
    TestServer& server = TestServer::instance();
    ASSERT_TRUE(server.error().isEmpty()) << "test database server: " << server.error().toStdString();
    ASSERT_TRUE(root.isValid());
    dbName = server.createDatabase();
    ctx = std::make_unique<AppContext>(AppPaths(root.path()), &prompt);
    ConnectToTestDatabase(*ctx, root.path(), dbName);
    if (wantsSchema()) {
        const StepResult r = CreateSchema(*ctx);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
}

void DbTest::TearDown() {
    if (ctx) ctx->db.close();
    ctx.reset();
    if (!dbName.isEmpty()) TestServer::instance().dropDatabase(dbName);
}
