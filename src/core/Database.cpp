#include "core/Database.h"

#include <mysql.h>
#include <sys/socket.h>

#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QUuid>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/DatabaseName.h"
#include "core/PreparedStatement.h"
#include "platform/ClientTimeouts.h"
#include "platform/ServerAnswer.h"

namespace {

// What one execution of a prepared statement gave, held by the caller's query so that the prepared
// statement is free again at once for the next execution.
class BufferedResult : public QSqlResult {
public:
    BufferedResult(const QSqlDriver* driver, StatementResult&& result) : QSqlResult(driver), r_(std::move(result)) {
        setSelect(r_.isSelect);
        setActive(true);
        setAt(QSql::BeforeFirstRow);
    }

protected:
    QVariant data(int i) override { return valid(i) ? r_.rows[at()][i] : QVariant(); }
    bool isNull(int i) override { return !valid(i) || r_.rows[at()][i].isNull(); }
    bool reset(const QString&) override { return false; }
    bool fetch(int i) override {
        if (i < 0 || i >= r_.rows.size()) return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(int(r_.rows.size()) - 1); }
    int size() override { return r_.isSelect ? int(r_.rows.size()) : -1; }
    int numRowsAffected() override { return r_.rowsAffected; }
    QSqlRecord record() const override { return r_.record; }
    QVariant lastInsertId() const override { return r_.lastInsertId; }

private:
    bool valid(int i) const { return at() >= 0 && at() < r_.rows.size() && i >= 0 && i < r_.rows[at()].size(); }

    StatementResult r_;
};

// The first word of a statement, upper-cased.
QString firstWord(const QString& sql) {
    // Run for every statement, so a plain scan: blanks and opening brackets, then ASCII letters.
    qsizetype i = 0;
    while (i < sql.size() && (sql[i].isSpace() || sql[i] == QLatin1Char('('))) ++i;
    const qsizetype start = i;
    while (i < sql.size() && sql[i].unicode() < 128 && sql[i].isLetter()) ++i;
    return sql.mid(start, i - start).toUpper();
}

bool returnsRows(const QString& keyword) {
    return keyword == "SELECT" || keyword == "SHOW" || keyword == "WITH" || keyword == "VALUES" ||
           keyword == "DESCRIBE" || keyword == "EXPLAIN";
}

// Statements that change tables or the default database: such statements are prepared for their one
// execution only, and they may touch what kept prepared queries read.
bool changesTables(const QString& keyword) {
    return keyword == "CREATE" || keyword == "DROP" || keyword == "ALTER" || keyword == "RENAME" || keyword == "USE";
}

// A statement that creates, drops, alters or renames tables or their indexes. The server prepares a kept
// query that reads such a table anew on its next execution and sends the columns it now has, which are
// read as they come; so kept queries stay. After any other change (the default database, a database, a
// view) every kept query is prepared anew.
bool changesOnlyTables(const QString& sql) {
    static const QRegularExpression tables(
        "^\\s*(?:(?:CREATE|DROP|ALTER)\\s+(?:TEMPORARY\\s+)?TABLE|RENAME\\s+TABLE|(?:CREATE|DROP)\\s+(?:UNIQUE\\s+)?"
        "INDEX)\\s",
        QRegularExpression::CaseInsensitiveOption);
    return tables.match(sql).hasMatch();
}

// Where the connection's server is asked whether it answers at all.
ServerAnswer::Endpoint endpointOf(const DatabaseSettings& s) {
    return {s.socket, s.server, s.port, s.user, s.password};
}

// Kept prepared statements per connection: enough for every statement text of a computation, few
// enough to stay far below the server's limit.
constexpr int MaxPrepared = 256;

// The server's message of a failure, else the driver's; `none` when both are blank.
QString reasonOf(const QSqlError& e, const char* none) {
    const QString reason = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return reason.trimmed().isEmpty() ? QString(none) : reason;
}

// A prepared statement kept for its text, and when it last ran (the least recently run one goes first).
struct KeptStatement {
    std::unique_ptr<PreparedStatement> statement;
    quint64 lastUse = 0;
};
}  // namespace

struct Database::Connection {
    QSqlDatabase db;
    QString connectionName = "qyl_" + QUuid::createUuid().toString(QUuid::Id128);
    Settings settings;
    bool haveSettings = false;  // open() was called: a closed connection can be opened again
    bool connecting = false;
    bool transactionLost = false;
    int depth = 0;
    bool rollbackOnly = false;
    QHash<QString, std::shared_ptr<KeptStatement>> prepared;
    quint64 useCounter = 0;
    QHash<QString, QVariant> sessionVariables;  // what every connection is given
    QHash<QString, QVariant> sessionSet;        // what the current connection holds
    AnswerWatch* watch = nullptr;               // the watch on the statements, while one lives

    void dropPrepared() { prepared.clear(); }
};

Database::Database() : c_(std::make_unique<Connection>()) {}

Database::~Database() {
    close();
    c_->db = QSqlDatabase();
    if (QSqlDatabase::contains(c_->connectionName)) QSqlDatabase::removeDatabase(c_->connectionName);
}

void Database::open(const Settings& s) {
    close();
    if (!s.database.isEmpty() && !IsDatabaseName(s.database))
        throw DbError("CONNECT", "The database name \"" + s.database + "\" is not a valid name.");
    c_->settings = s;
    c_->haveSettings = true;
    try {
        connect();
    } catch (const DbError& e) {
        // A server that takes the connection but greets nobody is said so in the program's words.
        if (!ServerAnswer::Greets(endpointOf(s), ClientTimeouts::GreetingMs))
            throw NoAnswerError(e.statement(), ServerAnswer::NoAnswerText(s.server, s.socket));
        throw;
    }
}

void Database::connect() {
    c_->dropPrepared();
    c_->sessionSet.clear();
    if (!QSqlDatabase::contains(c_->connectionName)) {
        c_->db = QSqlDatabase::addDatabase("QMYSQL", c_->connectionName);
    } else {
        c_->db = QSqlDatabase::database(c_->connectionName, false);
    }
    if (!c_->db.isValid()) throw DbError("CONNECT", "The MySQL driver of Qt (QMYSQL) is not installed.");
    const Settings& s = c_->settings;
    c_->db.setDatabaseName(s.database);
    c_->db.setUserName(s.user);
    c_->db.setPassword(s.password);
    // Updates report the rows they matched, not only those they changed. A server that takes the
    // connection but does not answer ends the wait (ClientTimeouts).
    QString options = "CLIENT_FOUND_ROWS=1;" + ClientTimeouts::DriverOptions(ClientTimeouts::StatementSeconds);
    if (!s.socket.isEmpty()) {
        options += ";UNIX_SOCKET=" + s.socket;
    } else {
        c_->db.setHostName(s.server);
        c_->db.setPort(s.port);
    }
    c_->db.setConnectOptions(options);
    if (!c_->db.open()) throw DbError("CONNECT", reasonOf(c_->db.lastError(), "the connection could not be opened"));
    // The session is set up on the new connection as a whole: a failure here is not retried.
    c_->connecting = true;
    try {
        // Non-strict session: the stored statements rely on implicit defaults and on x/0 giving NULL.
        execText("SET SESSION sql_mode='NO_ENGINE_SUBSTITUTION'");
        execText("SET NAMES utf8mb4");
        // Each statement reads the latest committed rows and locks only the rows it touches (no gap
        // locks): workstations computing different projects do not lock each other's key ranges, and
        // one project's computations follow one another through its master row. A server logging
        // statements (binlog format STATEMENT) refuses that level for writes: there the server's level
        // stays.
        if (scalar("SELECT @@log_bin = 0 OR @@binlog_format <> 'STATEMENT'").toInt() == 1)
            execText("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
        for (auto it = c_->sessionVariables.cbegin(); it != c_->sessionVariables.cend(); ++it)
            setSessionVariable(it.key(), it.value());
    } catch (...) {
        c_->connecting = false;
        throw;
    }
    c_->connecting = false;
}

void Database::close() {
    c_->dropPrepared();
    c_->sessionSet.clear();
    if (c_->db.isValid() && c_->db.isOpen()) c_->db.close();
    c_->depth = 0;
    c_->rollbackOnly = false;
    c_->transactionLost = false;
}

const Database::Settings& Database::settings() const { return c_->settings; }

QSqlDatabase& Database::handle() { return c_->db; }

int Database::transactionDepth() const { return c_->depth; }

bool Database::isOpen() const { return c_->db.isValid() && c_->db.isOpen(); }

void Database::markLost() {
    c_->dropPrepared();
    c_->sessionSet.clear();
    if (c_->db.isValid() && c_->db.isOpen()) c_->db.close();
    if (c_->depth != 0) c_->transactionLost = true;
}

QString Database::UnreachableText(const QString& server, const QString& reason) {
    QString why = reason.trimmed();
    while (why.endsWith('.')) why.chop(1);
    if (why.isEmpty()) why = "no answer";
    return "The database server " + server + " cannot be reached: " + why + ". Please try again.";
}

QString Database::unreachable(const QString& reason) const { return UnreachableText(c_->settings.server, reason); }

void Database::throwUnreachable(const QString& sql, const QString& reason) {
    const Settings& s = c_->settings;
    if (!ServerAnswer::Greets(endpointOf(s), ClientTimeouts::GreetingMs))
        throw NoAnswerError(sql, ServerAnswer::NoAnswerText(s.server, s.socket));
    throw DbError(sql, unreachable(reason));
}

void Database::ensureConnected(const QString& sql) {
    if (isOpen()) return;
    if (!c_->haveSettings) throw DbError(sql, "The database connection is not open.");
    // A transaction whose connection broke cannot go on: its earlier statements are gone.
    if (c_->depth != 0 || c_->connecting)
        throw DbError(sql, unreachable("the connection was lost; the work in progress was not saved"));
    // Under a watch the connection is opened again only on a server that greets at once (its opening cannot be
    // broken off); one that broke a statement off is not asked again while it lives.
    if (AnswerWatch* watch = c_->watch) {
        const Settings& s = c_->settings;
        if (!watch->cut() && !ServerAnswer::Greets(endpointOf(s), watch->patienceMs())) watch->setCut();
        if (watch->cut()) throw NoAnswerError(sql, ServerAnswer::NoAnswerText(s.server, s.socket));
    }
    try {
        connect();
    } catch (const DbError& e) {
        markLost();
        throwUnreachable(sql, e.serverMessage());
    }
}

void Database::setSessionVariable(const QString& name, const QVariant& value) {
    static const QRegularExpression re("^@[A-Za-z_][A-Za-z0-9_]*$");
    if (!re.match(name).hasMatch()) throw DbError(name, "\"" + name + "\" is not a valid session variable.");
    c_->sessionVariables.insert(name, value);
    if (isOpen()) {
        const auto held = c_->sessionSet.constFind(name);
        if (held != c_->sessionSet.cend() && held.value() == value && held.value().metaType() == value.metaType())
            return;
    }
    exec("SET " + name + " = ?", {value});
    c_->sessionSet.insert(name, value);
}

namespace {

// The client error codes of a connection that the server or the network ended: server gone,
// connection lost, connection killed, server shutting down, disconnected for inactivity, cannot
// connect.
bool isConnectionLost(const QString& nativeErrorCode) {
    static const QStringList codes{"2006", "2013", "1927", "1053", "4031", "2002", "2003", "2055"};
    return codes.contains(nativeErrorCode.trimmed());
}

// A write whose answer was lost on the way back may have run: it is not sent a second time.
bool mayHaveRun(const QString& keyword, const QString& nativeErrorCode) {
    return nativeErrorCode.trimmed() == "2013" && (keyword == "INSERT" || keyword == "REPLACE" || keyword == "UPDATE");
}

// No client's figure comes near 10^15 rupees: a larger or non-finite bound amount is a typing or
// computing slip, and the server would store it changed without a word.
constexpr double LargestAmount = 1e15;

void refuseAbsurdAmounts(const QString& sql, const QVariantList& params) {
    for (const QVariant& v : params) {
        const int type = v.metaType().id();
        if (type != QMetaType::Double && type != QMetaType::Float) continue;
        const double d = v.toDouble();
        if (!std::isfinite(d))
            throw DbError(sql, "An amount that is not a number cannot be stored. Nothing was saved.");
        if (std::fabs(d) >= LargestAmount)
            throw DbError(sql, "The amount " + QString::number(d, 'g', 17) +
                                   " is too large to be stored (amounts must stay below 10^15). Nothing was saved.");
    }
}

}  // namespace

bool Database::runPrepared(const QString& sql, const QString& keyword, const QVariantList& params, QSqlQuery& result,
                           QSqlError& error) {
    const bool rows = returnsRows(keyword);
    const bool keep = !(rows && PreparedStatement::SelectsAllColumns(sql)) && !changesTables(keyword);
    std::shared_ptr<KeptStatement> p;
    if (keep) p = c_->prepared.value(sql);
    const bool fresh = !p;
    if (fresh) {
        st_mysql* connection = PreparedStatement::ConnectionOf(c_->db.driver());
        if (!connection) {
            error = QSqlError("QMYSQL3: Unable to prepare statement",
                              "The connection of Qt's MySQL driver gives no client library handle.",
                              QSqlError::ConnectionError);
            return false;
        }
        p = std::make_shared<KeptStatement>();
        p->statement = PreparedStatement::Prepare(connection, sql, error);
        if (!p->statement) return false;
    }
    StatementResult r;
    if (!p->statement->execute(params, r, error)) {
        c_->prepared.remove(sql);
        return false;
    }
    p->lastUse = ++c_->useCounter;
    if (keep && fresh) {
        if (c_->prepared.size() >= MaxPrepared) {
            auto oldest = c_->prepared.begin();
            for (auto it = c_->prepared.begin(); it != c_->prepared.end(); ++it)
                if (it.value()->lastUse < oldest.value()->lastUse) oldest = it;
            c_->prepared.erase(oldest);
        }
        c_->prepared.insert(sql, p);
    }
    // What the statement gave goes with the caller; the prepared statement stays for the next execution.
    result = QSqlQuery(new BufferedResult(c_->db.driver(), std::move(r)));
    return true;
}

QSqlQuery Database::prepareAndRun(const QString& sql, const QVariantList& params) {
    SqlText = sql;
    refuseAbsurdAmounts(sql, params);
    const QString keyword = firstWord(sql);
    for (int attempt = 0;; ++attempt) {
        ensureConnected(sql);
        ++statementCount;
        QSqlQuery q;
        QSqlError e;
        bool ok;
        AnswerWatch* watch = c_->watch;
        if (watch) {
            if (watch->cut())
                throw NoAnswerError(sql, ServerAnswer::NoAnswerText(c_->settings.server, c_->settings.socket));
            MYSQL* connection = PreparedStatement::ConnectionOf(c_->db.driver());
            watch->starting(connection ? int(mysql_get_socket(connection)) : -1);
        }
        if (params.isEmpty()) {
            q = QSqlQuery(c_->db);
            q.setForwardOnly(true);
            ok = q.exec(sql);
            if (!ok) e = q.lastError();
        } else {
            ok = runPrepared(sql, keyword, params, q, e);
        }
        if (watch) watch->finished();
        if (ok) {
            if (changesTables(keyword) && !changesOnlyTables(sql)) c_->dropPrepared();
            RowsAffected = q.isSelect() ? 0 : q.numRowsAffected();
            return q;
        }
        const QString reason = reasonOf(e, "the server gave no reason");
        if (!isConnectionLost(e.nativeErrorCode())) throw DbError(sql, reason);
        // The server restarted or the network dropped. Outside a transaction nothing is lost by
        // connecting again, so the statement runs once more on a new connection (work tables are
        // rebuilt by each computation); inside a transaction the failure stands.
        q = QSqlQuery();
        const bool inTransaction = c_->depth != 0 || c_->connecting;
        markLost();
        if (watch && watch->cut())
            throw NoAnswerError(sql, ServerAnswer::NoAnswerText(c_->settings.server, c_->settings.socket));
        // A server that does not answer is said so at once, without a second try that would wait again.
        const Settings& s = c_->settings;
        if (!ServerAnswer::Greets(endpointOf(s), ClientTimeouts::GreetingMs))
            throw NoAnswerError(sql, ServerAnswer::NoAnswerText(s.server, s.socket));
        if (inTransaction || attempt > 0 || mayHaveRun(keyword, e.nativeErrorCode()))
            throw DbError(sql, unreachable(reason));
        SqlText = sql;
    }
}

qint64 Database::exec(const QString& sql, const QVariantList& params) {
    QSqlQuery q = prepareAndRun(sql, params);
    return RowsAffected;
}

QSqlQuery Database::query(const QString& sql, const QVariantList& params) { return prepareAndRun(sql, params); }

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    QSqlQuery q = prepareAndRun(sql, params);
    if (q.next()) return q.value(0);
    return {};
}

void Database::execText(const QString& sql) { prepareAndRun(sql, {}); }

bool Database::tableExists(const QString& table) {
    if (!isIdentifier(table)) return false;
    return scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?",
                  {table})
               .toLongLong() > 0;
}

QString Database::currentDatabase() { return scalar("SELECT DATABASE()").toString(); }

void Database::useDatabase(const QString& name) {
    execText("USE " + QuoteDatabaseName(name));
    // A connection opened again comes back to this database.
    c_->settings.database = name;
}

void Database::beginTransaction() {
    if (c_->depth == 0) {
        c_->rollbackOnly = false;
        execText("START TRANSACTION");
    }
    ++c_->depth;
}

void Database::commit() {
    if (c_->depth <= 0) return;
    if (c_->depth > 1) {
        --c_->depth;
        return;
    }
    // The outermost block: the transaction stays open on the server until its COMMIT has answered, so
    // a connection lost on the way is not mistaken for a transaction that never began.
    if (c_->transactionLost) {
        c_->depth = 0;
        c_->transactionLost = false;
        c_->rollbackOnly = false;
        throw DbError("COMMIT", unreachable("the connection was lost; the work in progress was not saved"));
    }
    if (c_->rollbackOnly) {
        c_->depth = 0;
        c_->rollbackOnly = false;
        execText("ROLLBACK");
        throw DbError("COMMIT", "An inner step failed; the whole transaction was rolled back.");
    }
    try {
        execText("COMMIT");
    } catch (...) {
        c_->depth = 0;
        const bool lost = c_->transactionLost;
        c_->transactionLost = false;
        if (!lost && isOpen()) {
            try {
                execText("ROLLBACK");
            } catch (...) {
            }
        }
        throw;
    }
    c_->depth = 0;
}

void Database::rollback() {
    if (c_->depth <= 0) return;
    if (--c_->depth == 0) {
        c_->rollbackOnly = false;
        // A lost connection took its transaction with it: there is nothing left to roll back.
        const bool lost = c_->transactionLost;
        c_->transactionLost = false;
        if (!lost && isOpen()) execText("ROLLBACK");
    } else {
        // An inner block failed: the outer block may not commit what remains.
        c_->rollbackOnly = true;
    }
}

bool Database::isIdentifier(const QString& name) {
    static const QRegularExpression re("^[A-Za-z_][A-Za-z0-9_]*$");
    return name.size() <= 64 && re.match(name).hasMatch();
}

QString Database::quoteIdentifier(const QString& name) {
    if (!isIdentifier(name)) throw DbError(name, "\"" + name + "\" is not a valid table or database name.");
    return "`" + name + "`";
}

// The watch's thread waits beside the connection's: a statement that outlasts the patience has the server asked
// for a greeting on a new connection, and when none comes the statement's socket is shut, so that the
// connection's wait for its answer ends at once.
struct Database::AnswerWatch::State {
    std::mutex lock;
    std::condition_variable changed;
    int fd = -1;  // the socket of the statement waiting for its answer; -1 when none waits
    quint64 serial = 0;
    std::chrono::steady_clock::time_point since;
    bool ending = false;
    std::atomic<bool> cut{false};
    Database* db = nullptr;
    std::chrono::milliseconds patience;
    ServerAnswer::Endpoint endpoint;
    std::thread thread;

    void run() {
        std::unique_lock<std::mutex> held(lock);
        while (!ending) {
            if (fd < 0 || cut) {
                changed.wait(held);
                continue;
            }
            const quint64 statement = serial;
            const auto same = [&] { return ending || fd < 0 || serial != statement; };
            if (changed.wait_until(held, since + patience, same)) continue;
            held.unlock();
            // A server that works greets at once: the greeting is given no longer than the statement was, so that
            // the whole wait stays within twice the patience.
            const bool greets = ServerAnswer::Greets(endpoint, int(patience.count()));
            held.lock();
            if (!greets && !same()) {
                // Marked before the socket is shut: the statement that wakes sees the cut and ends at once,
                // without asking the server for a greeting again.
                cut = true;
                ::shutdown(fd, SHUT_RDWR);
            }
            // Asked once for each statement.
            changed.wait(held, same);
        }
    }
};

Database::AnswerWatch::AnswerWatch(Database& db, int patienceMs) : s_(std::make_unique<State>()) {
    s_->db = &db;
    s_->patience = std::chrono::milliseconds(patienceMs);
    s_->endpoint = endpointOf(db.settings());
    db.c_->watch = this;
    s_->thread = std::thread([this] { s_->run(); });
}

Database::AnswerWatch::~AnswerWatch() {
    {
        std::lock_guard<std::mutex> held(s_->lock);
        s_->ending = true;
    }
    s_->changed.notify_all();
    s_->thread.join();
    s_->db->c_->watch = nullptr;
}

bool Database::AnswerWatch::cut() const { return s_->cut; }

void Database::AnswerWatch::setCut() { s_->cut = true; }

int Database::AnswerWatch::patienceMs() const { return int(s_->patience.count()); }

void Database::AnswerWatch::starting(int fd) {
    {
        std::lock_guard<std::mutex> held(s_->lock);
        s_->fd = fd;
        ++s_->serial;
        s_->since = std::chrono::steady_clock::now();
    }
    s_->changed.notify_all();
}

void Database::AnswerWatch::finished() {
    {
        std::lock_guard<std::mutex> held(s_->lock);
        s_->fd = -1;
    }
    s_->changed.notify_all();
}
