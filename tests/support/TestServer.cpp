/*
 * Runs one private database server per test process in a temporary folder, and creates and drops
 * test databases through its administrator account. For tests that want the schema, the first
 * request builds a template database with the program's own CreateSchema. It copies that template
 * into the database the tests get and records a digest of its structure. Each later request
 * compares the digest: a changed structure gets the database rebuilt from the template; otherwise
 * its tables are emptied, the starting rows are copied back and the AUTO_INCREMENT counters are
 * reset. DbTest::SetUp picks that database or a fresh bare one, and TearDown drops only bare ones.
 */
#include "support/TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "core/Connection.h"
#include "core/Database.h"
#include "core/DbError.h"
#include "core/StartupSteps.h"
#include "platform/AppPaths.h"
#include "platform/DatabaseService.h"
#include "support/SchemaDatabase.h"
#include "support/TestConnection.h"

// This is a function-local static, so it is built on first use and destroyed at process exit. Its
// destructor stops the server.
TestServer& TestServer::instance() {
    static TestServer server;
    return server;
}

// When the temporary folder cannot be made, no server is started and error() says why. The
// destructor then skips the stop.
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
    // StartDatabaseService may fail without giving a message. The fallback text keeps error()
    // non-empty on every failed start, and DbTest::SetUp checks for exactly that.
    if (!service.StartDatabaseService(options, &error_) && error_.isEmpty())
        error_ = "The test database server could not be started";
}

TestServer::~TestServer() {
    if (dir_.isValid()) DatabaseService(dir_.path() + "/mysql").stop();
}

QString TestServer::socket() const { return dir_.path() + "/mysql/mysql.sock"; }

Database::Settings PrivateServerAdmin(const QString& mysqlFolder) {
    Database::Settings s;
    s.server = "LOCALHOST";
    s.user = "root";
    s.socket = DatabaseService(mysqlFolder).socketPath();
    s.password = DatabaseService::AdminPassword(mysqlFolder);
    return s;
}

Database::Settings TestServer::admin() const { return PrivateServerAdmin(dir_.path() + "/mysql"); }

QString TestServer::createDatabase() {
    // Names take the form t<pid>_<n>, with n counting calls in this process. For example, the
    // third call in process 4242 gives t4242_3.
    const QString name = QString("t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter_);
    Database db;
    db.open(admin());
    // The database is dropped first, so a leftover of the same name cannot make CREATE fail.
    db.execText("DROP DATABASE IF EXISTS " + Database::quoteIdentifier(name));
    db.execText("CREATE DATABASE " + Database::quoteIdentifier(name));
    return name;
}

void TestServer::dropDatabase(const QString& name) {
    Database db;
    db.open(admin());
    db.execText("DROP DATABASE IF EXISTS " + Database::quoteIdentifier(name));
}

namespace {

// The schema built once per test process: its pristine copy (every table, with its starting rows) and
// the database the tests get.
struct SchemaTemplate {
    // This database is filled by CreateSchema and is only ever copied from; it is never handed to
    // a test.
    QString templateDb;
    // This is the database the tests get. Before each test it is refilled from templateDb.
    QString schemaDb;
    QString signature;                    // structure of a pristine schema database
    QStringList tables;                   // its tables
    QStringList seeded;                   // the tables that start with rows
    QMap<QString, qint64> autoIncrement;  // the tables' starting AUTO_INCREMENT values
};

// An empty templateDb means the template has not been built yet; SchemaTestDatabase checks this.
SchemaTemplate& schemaTemplate() {
    static SchemaTemplate t;
    return t;
}

void openAdmin(Database& admin) {
    admin.open(TestServer::instance().admin());
    // structureSignature concatenates every column and index row before hashing. A shorter limit
    // would cut that text, and the digest would miss changes.
    admin.execText("SET SESSION group_concat_max_len = 16777216");
}

// A digest of everything a test may have changed besides the rows: the database's character set, its
// tables and views, columns, indexes, constraints, triggers, routines and events.
QString structureSignature(Database& admin, const QString& name) {
    // One digest per part: "what, from where, listing, in order".
    struct Part {
        const char* from;
        // The schema-name column differs between views: TABLE_SCHEMA, CONSTRAINT_SCHEMA,
        // TRIGGER_SCHEMA and so on.
        const char* schemaColumn;
        const char* listing;
        const char* order;
    };
    // CONCAT_WS drops NULL arguments, so the IFNULL calls keep each field in place. The '~' marker
    // keeps a NULL default apart from an empty-string one.
    static const Part parts[] = {
        {"TABLES", "TABLE_SCHEMA", "TABLE_NAME,TABLE_TYPE,IFNULL(ENGINE,''),IFNULL(TABLE_COLLATION,'')", "TABLE_NAME"},
        {"COLUMNS", "TABLE_SCHEMA",
         "TABLE_NAME,COLUMN_NAME,ORDINAL_POSITION,COLUMN_TYPE,IS_NULLABLE,IFNULL(COLUMN_DEFAULT,'~'),EXTRA,"
         "IFNULL(COLLATION_NAME,'~')",
         "TABLE_NAME,ORDINAL_POSITION"},
        {"STATISTICS", "TABLE_SCHEMA", "TABLE_NAME,INDEX_NAME,SEQ_IN_INDEX,COLUMN_NAME,NON_UNIQUE",
         "TABLE_NAME,INDEX_NAME,SEQ_IN_INDEX"},
        {"TABLE_CONSTRAINTS", "CONSTRAINT_SCHEMA", "TABLE_NAME,CONSTRAINT_NAME,CONSTRAINT_TYPE",
         "TABLE_NAME,CONSTRAINT_NAME"},
        {"CHECK_CONSTRAINTS", "CONSTRAINT_SCHEMA", "TABLE_NAME,CONSTRAINT_NAME,CHECK_CLAUSE",
         "TABLE_NAME,CONSTRAINT_NAME"},
        {"TRIGGERS", "TRIGGER_SCHEMA",
         "TRIGGER_NAME,EVENT_OBJECT_TABLE,ACTION_TIMING,EVENT_MANIPULATION,ACTION_STATEMENT", "TRIGGER_NAME"},
        {"ROUTINES", "ROUTINE_SCHEMA", "ROUTINE_NAME,ROUTINE_TYPE", "ROUTINE_NAME"},
        {"EVENTS", "EVENT_SCHEMA", "EVENT_NAME", "EVENT_NAME"},
    };
    // The first value is the database's character set and collation. Its only parameter is the
    // database name.
    QStringList selects{
        "(SELECT CONCAT(DEFAULT_CHARACTER_SET_NAME,'/',DEFAULT_COLLATION_NAME) FROM information_schema.SCHEMATA "
        "WHERE SCHEMA_NAME=?)"};
    QVariantList params{name};
    for (const Part& p : parts) {
        // Each part becomes one subquery, and all of them go into a single SELECT. For ROUTINES,
        // for example, this reads MD5(GROUP_CONCAT(CONCAT_WS(':',ROUTINE_NAME,ROUTINE_TYPE) ORDER
        // BY ROUTINE_NAME SEPARATOR '|')) WHERE ROUTINE_SCHEMA=?.
        selects << QString(
                       "(SELECT MD5(GROUP_CONCAT(CONCAT_WS(':',%1) ORDER BY %2 SEPARATOR '|')) FROM "
                       "information_schema.%3 WHERE %4=?)")
                       .arg(p.listing, p.order, p.from, p.schemaColumn);
        // One parameter is added for each placeholder, in the same order as the subqueries.
        params << name;
    }
    // Everything a test may have changed besides the rows.
    QSqlQuery q = admin.query("SELECT " + selects.join(','), params);
    if (!q.next()) return QString();
    QStringList digest;
    // A part with no rows yields NULL, because GROUP_CONCAT over nothing is NULL and so is its
    // MD5; such a part is written as "-". A dropped database gives "-" in every position, which
    // differs from the pristine digest.
    for (int i = 0; i < selects.size(); ++i) digest << (q.value(i).isNull() ? QString("-") : q.value(i).toString());
    return digest.join('#');
}

// CREATE TABLE ... LIKE copies only the structure. Rows are copied just for the tables recorded as
// seeded; all the others start empty.
void copyTemplateInto(Database& admin, const QString& name) {
    const SchemaTemplate& t = schemaTemplate();
    const QString target = Database::quoteIdentifier(name);
    const QString tpl = Database::quoteIdentifier(t.templateDb);
    for (const QString& table : t.tables) {
        const QString quoted = Database::quoteIdentifier(table);
        admin.execText("CREATE TABLE " + target + "." + quoted + " LIKE " + tpl + "." + quoted);
        if (t.seeded.contains(table))
            admin.execText("INSERT INTO " + target + "." + quoted + " SELECT * FROM " + tpl + "." + quoted);
    }
}

bool buildSchemaTemplate(QString* error) {
    SchemaTemplate& t = schemaTemplate();
    const qint64 pid = QCoreApplication::applicationPid();
    t.templateDb = QString("t%1_template").arg(pid);
    t.schemaDb = QString("t%1_schema").arg(pid);
    Database admin;
    openAdmin(admin);
    // Both databases are dropped and recreated, so leftovers of the same name are cleared out.
    for (const QString& db : {t.templateDb, t.schemaDb}) {
        admin.execText("DROP DATABASE IF EXISTS " + Database::quoteIdentifier(db));
        admin.execText("CREATE DATABASE " + Database::quoteIdentifier(db));
    }
    {
        // The schema as the program builds it, in a context of its own.
        QTemporaryDir root;
        AppContext ctx{AppPaths(root.path())};
        ConnectToTestDatabase(ctx, root.path(), t.templateDb);
        const StepResult r = CreateSchema(ctx);
        ctx.db.close();
        // On failure the caller resets the template so that the next request tries the build
        // again.
        if (!r.ok) {
            *error = "schema: " + r.message;
            return false;
        }
    }
    // Only base tables are listed, in name order. A table without a counter records 0 through
    // IFNULL.
    QSqlQuery q = admin.query(
        "SELECT TABLE_NAME,IFNULL(AUTO_INCREMENT,0) FROM information_schema.TABLES WHERE TABLE_SCHEMA=? AND "
        "TABLE_TYPE='BASE TABLE' ORDER BY TABLE_NAME",
        {t.templateDb});
    while (q.next()) {
        t.tables << q.value(0).toString();
        t.autoIncrement[q.value(0).toString()] = q.value(1).toLongLong();
    }
    const QString tpl = Database::quoteIdentifier(t.templateDb);
    // A table counts as seeded when CreateSchema left rows in it; only these tables get rows
    // copied back.
    for (const QString& table : t.tables)
        if (admin.scalar("SELECT COUNT(*) FROM " + tpl + "." + Database::quoteIdentifier(table)).toLongLong() > 0)
            t.seeded << table;
    copyTemplateInto(admin, t.schemaDb);
    // The digest is taken from schemaDb after the copy, because every later comparison reads
    // schemaDb and never the template.
    t.signature = structureSignature(admin, t.schemaDb);
    return true;
}

}  // namespace

QString SchemaTestDatabase(QString* error) {
    SchemaTemplate& t = schemaTemplate();
    try {
        // If the build fails, the whole template is reset to its defaults. templateDb is then
        // empty again, so the next call retries the build.
        if (t.templateDb.isEmpty() && !buildSchemaTemplate(error)) {
            t = SchemaTemplate();
            return QString();
        }
        Database admin;
        openAdmin(admin);
        const QString target = Database::quoteIdentifier(t.schemaDb);
        // A fresh copy already holds the starting rows, so the rebuild path returns without
        // resetting rows or counters.
        if (structureSignature(admin, t.schemaDb) != t.signature) {
            // A test changed the structure (or dropped the database): built again from the template.
            admin.execText("DROP DATABASE IF EXISTS " + target);
            admin.execText("CREATE DATABASE " + target);
            copyTemplateInto(admin, t.schemaDb);
            return t.schemaDb;
        }
        // The rows of the last test go; the starting rows and row numbers come back.
        QMap<QString, qint64> counters;
        QSqlQuery q = admin.query(
            "SELECT TABLE_NAME,IFNULL(AUTO_INCREMENT,0) FROM information_schema.TABLES WHERE TABLE_SCHEMA=? AND "
            "TABLE_TYPE='BASE TABLE'",
            {t.schemaDb});
        while (q.next()) counters[q.value(0).toString()] = q.value(1).toLongLong();
        const QString tpl = Database::quoteIdentifier(t.templateDb);
        // The deletes and re-inserts of all the tables are committed together in one transaction.
        admin.beginTransaction();
        for (const QString& table : t.tables) {
            const QString quoted = target + "." + Database::quoteIdentifier(table);
            admin.execText("DELETE FROM " + quoted);
            if (t.seeded.contains(table))
                admin.execText("INSERT INTO " + quoted + " SELECT * FROM " + tpl + "." +
                               Database::quoteIdentifier(table));
        }
        admin.commit();
        // ALTER TABLE runs after the commit and only on tables whose counter moved. For example, a
        // table that started at 5 and had three rows added reads 8, and is set back to 5. The
        // floor of 1 keeps the value at the lowest start the statement accepts.
        for (const QString& table : t.tables)
            if (counters.value(table) != t.autoIncrement.value(table))
                admin.execText("ALTER TABLE " + target + "." + Database::quoteIdentifier(table) +
                               " AUTO_INCREMENT=" + QString::number(std::max<qint64>(1, t.autoIncrement.value(table))));
        return t.schemaDb;
    } catch (const DbError& e) {
        *error = "schema database: " + e.description();
        return QString();
    }
}

QString TestOutputDir() {
    // QYL_TEST_OUTPUT overrides the default folder, which is test-output under the current
    // directory. The folder is created if it is missing.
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
    // The state is filled in the order ConnectionSettings reads it, so it must all be set before
    // the open at the end.
    st.DataPath = root;
    // The root reaches the shared test server as its own private database folder.
    QFile::link(TestServer::instance().root() + "/mysql", root + "/mysql");
    ctx.db.open(ConnectionSettings(ctx, dbName));
}

void DbTest::SetUp() {
    TestServer& server = TestServer::instance();
    // A fatal assertion here ends SetUp, and gtest then skips the test body.
    ASSERT_TRUE(server.error().isEmpty()) << "test database server: " << server.error().toStdString();
    ASSERT_TRUE(root.isValid());
    if (wantsSchema()) {
        QString error;
        dbName = SchemaTestDatabase(&error);
        ASSERT_FALSE(dbName.isEmpty()) << error.toStdString();
    } else {
        dbName = server.createDatabase();
    }
    // The context holds a pointer to prompt. prompt is declared before ctx, so it outlives the
    // context.
    ctx = std::make_unique<AppContext>(AppPaths(root.path()), &prompt);
    ConnectToTestDatabase(*ctx, root.path(), dbName);
}

void DbTest::TearDown() {
    // The connection is closed before the context is destroyed. dbName stays empty when SetUp
    // stopped before assigning it, so nothing is dropped in that case.
    if (ctx) ctx->db.close();
    ctx.reset();
    // The schema database is emptied for the next test; a bare one goes.
    if (!dbName.isEmpty() && !wantsSchema()) TestServer::instance().dropDatabase(dbName);
}
