#include "core/Database.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QUuid>
#include <cmath>

#include "core/DatabaseName.h"
#include "core/PreparedStatement.h"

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

// Kept prepared statements per connection: enough for every statement text of a computation, few
// enough to stay far below the server's limit.
constexpr int MaxPrepared = 256;

// The server's message of a failure, else the driver's; `none` when both are blank.
QString reasonOf(const QSqlError& e, const char* none) {
    const QString reason = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return reason.trimmed().isEmpty() ? QString(none) : reason;
}

}  // namespace

struct Database::Prepared {
    std::unique_ptr<PreparedStatement> statement;
    quint64 lastUse = 0;
};

Database::Database() : connectionName_("qyl_" + QUuid::createUuid().toString(QUuid::Id128)) {}

Database::~Database() {
    close();
    db_ = QSqlDatabase();
    if (QSqlDatabase::contains(connectionName_)) QSqlDatabase::removeDatabase(connectionName_);
}

void Database::open(const Settings& s) {
    close();
    if (!s.database.isEmpty() && !IsDatabaseName(s.database))
        throw DbError("CONNECT", "The database name \"" + s.database + "\" is not a valid name.");
    settings_ = s;
    haveSettings_ = true;
    connect();
}

void Database::connect() {
    dropPrepared();
    sessionSet_.clear();
    if (!QSqlDatabase::contains(connectionName_)) {
        db_ = QSqlDatabase::addDatabase("QMYSQL", connectionName_);
    } else {
        db_ = QSqlDatabase::database(connectionName_, false);
    }
    if (!db_.isValid()) throw DbError("CONNECT", "The MySQL driver of Qt (QMYSQL) is not installed.");
    const Settings& s = settings_;
    db_.setDatabaseName(s.database);
    db_.setUserName(s.user);
    db_.setPassword(s.password);
    // Updates report the rows they matched, not only those they changed.
    QString options = "CLIENT_FOUND_ROWS=1;MYSQL_OPT_CONNECT_TIMEOUT=5";
    if (!s.socket.isEmpty()) {
        options += ";UNIX_SOCKET=" + s.socket;
    } else {
        db_.setHostName(s.server);
        db_.setPort(s.port);
    }
    db_.setConnectOptions(options);
    if (!db_.open()) throw DbError("CONNECT", reasonOf(db_.lastError(), "the connection could not be opened"));
    // The session is set up on the new connection as a whole: a failure here is not retried.
    connecting_ = true;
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
        for (auto it = sessionVariables_.cbegin(); it != sessionVariables_.cend(); ++it)
            setSessionVariable(it.key(), it.value());
    } catch (...) {
        connecting_ = false;
        throw;
    }
    connecting_ = false;
}

void Database::close() {
    dropPrepared();
    sessionSet_.clear();
    if (db_.isValid() && db_.isOpen()) db_.close();
    depth_ = 0;
    rollbackOnly_ = false;
    transactionLost_ = false;
}

bool Database::isOpen() const { return db_.isValid() && db_.isOpen(); }

void Database::dropPrepared() { prepared_.clear(); }

void Database::markLost() {
    dropPrepared();
    sessionSet_.clear();
    if (db_.isValid() && db_.isOpen()) db_.close();
    if (depth_ != 0) transactionLost_ = true;
}

QString Database::UnreachableText(const QString& server, const QString& reason) {
    QString why = reason.trimmed();
    while (why.endsWith('.')) why.chop(1);
    if (why.isEmpty()) why = "no answer";
    return "The database server " + server + " cannot be reached: " + why + ". Please try again.";
}

QString Database::unreachable(const QString& reason) const { return UnreachableText(settings_.server, reason); }

void Database::ensureConnected(const QString& sql) {
    if (isOpen()) return;
    if (!haveSettings_) throw DbError(sql, "The database connection is not open.");
    // A transaction whose connection broke cannot go on: its earlier statements are gone.
    if (depth_ != 0 || connecting_)
        throw DbError(sql, unreachable("the connection was lost; the work in progress was not saved"));
    try {
        connect();
    } catch (const DbError& e) {
        markLost();
        throw DbError(sql, unreachable(e.serverMessage()));
    }
}

void Database::setSessionVariable(const QString& name, const QVariant& value) {
    static const QRegularExpression re("^@[A-Za-z_][A-Za-z0-9_]*$");
    if (!re.match(name).hasMatch()) throw DbError(name, "\"" + name + "\" is not a valid session variable.");
    sessionVariables_.insert(name, value);
    if (isOpen()) {
        const auto held = sessionSet_.constFind(name);
        if (held != sessionSet_.cend() && held.value() == value && held.value().metaType() == value.metaType()) return;
    }
    exec("SET " + name + " = ?", {value});
    sessionSet_.insert(name, value);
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
    std::shared_ptr<Prepared> p;
    if (keep) p = prepared_.value(sql);
    const bool fresh = !p;
    if (fresh) {
        st_mysql* connection = PreparedStatement::ConnectionOf(db_.driver());
        if (!connection) {
            error = QSqlError("QMYSQL3: Unable to prepare statement",
                              "The connection of Qt's MySQL driver gives no client library handle.",
                              QSqlError::ConnectionError);
            return false;
        }
        p = std::make_shared<Prepared>();
        p->statement = PreparedStatement::Prepare(connection, sql, error);
        if (!p->statement) return false;
    }
    StatementResult r;
    if (!p->statement->execute(params, r, error)) {
        prepared_.remove(sql);
        return false;
    }
    p->lastUse = ++useCounter_;
    if (keep && fresh) {
        if (prepared_.size() >= MaxPrepared) {
            auto oldest = prepared_.begin();
            for (auto it = prepared_.begin(); it != prepared_.end(); ++it)
                if (it.value()->lastUse < oldest.value()->lastUse) oldest = it;
            prepared_.erase(oldest);
        }
        prepared_.insert(sql, p);
    }
    // What the statement gave goes with the caller; the prepared statement stays for the next execution.
    result = QSqlQuery(new BufferedResult(db_.driver(), std::move(r)));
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
        if (params.isEmpty()) {
            q = QSqlQuery(db_);
            q.setForwardOnly(true);
            ok = q.exec(sql);
            if (!ok) e = q.lastError();
        } else {
            ok = runPrepared(sql, keyword, params, q, e);
        }
        if (ok) {
            if (changesTables(keyword) && !changesOnlyTables(sql)) dropPrepared();
            RowsAffected = q.isSelect() ? 0 : q.numRowsAffected();
            return q;
        }
        const QString reason = reasonOf(e, "the server gave no reason");
        if (!isConnectionLost(e.nativeErrorCode())) throw DbError(sql, reason);
        // The server restarted or the network dropped. Outside a transaction nothing is lost by
        // connecting again, so the statement runs once more on a new connection (work tables are
        // rebuilt by each computation); inside a transaction the failure stands.
        q = QSqlQuery();
        const bool inTransaction = depth_ != 0 || connecting_;
        markLost();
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
    settings_.database = name;
}

void Database::beginTransaction() {
    if (depth_ == 0) {
        rollbackOnly_ = false;
        execText("START TRANSACTION");
    }
    ++depth_;
}

void Database::commit() {
    if (depth_ <= 0) return;
    if (depth_ > 1) {
        --depth_;
        return;
    }
    // The outermost block: the transaction stays open on the server until its COMMIT has answered, so
    // a connection lost on the way is not mistaken for a transaction that never began.
    if (transactionLost_) {
        depth_ = 0;
        transactionLost_ = false;
        rollbackOnly_ = false;
        throw DbError("COMMIT", unreachable("the connection was lost; the work in progress was not saved"));
    }
    if (rollbackOnly_) {
        depth_ = 0;
        rollbackOnly_ = false;
        execText("ROLLBACK");
        throw DbError("COMMIT", "An inner step failed; the whole transaction was rolled back.");
    }
    try {
        execText("COMMIT");
    } catch (...) {
        depth_ = 0;
        const bool lost = transactionLost_;
        transactionLost_ = false;
        if (!lost && isOpen()) {
            try {
                execText("ROLLBACK");
            } catch (...) {
            }
        }
        throw;
    }
    depth_ = 0;
}

void Database::rollback() {
    if (depth_ <= 0) return;
    if (--depth_ == 0) {
        rollbackOnly_ = false;
        // A lost connection took its transaction with it: there is nothing left to roll back.
        const bool lost = transactionLost_;
        transactionLost_ = false;
        if (!lost && isOpen()) execText("ROLLBACK");
    } else {
        // An inner block failed: the outer block may not commit what remains.
        rollbackOnly_ = true;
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
