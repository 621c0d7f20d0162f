#include "core/Database.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QUuid>
#include <cmath>

#include "core/DatabaseName.h"

Database::Database() : connectionName_("qyl_" + QUuid::createUuid().toString(QUuid::Id128)) {}

Database::~Database() {
    close();
    db_ = QSqlDatabase();
    if (QSqlDatabase::contains(connectionName_)) QSqlDatabase::removeDatabase(connectionName_);
}

void Database::open(const Settings& s) {
    close();
    settings_ = s;
    if (!QSqlDatabase::contains(connectionName_)) {
        db_ = QSqlDatabase::addDatabase("QMYSQL", connectionName_);
    } else {
        db_ = QSqlDatabase::database(connectionName_, false);
    }
    if (!db_.isValid()) throw DbError("CONNECT", "The MySQL driver of Qt (QMYSQL) is not installed.");
    if (!s.database.isEmpty() && !IsDatabaseName(s.database))
        throw DbError("CONNECT", "The database name \"" + s.database + "\" is not a valid name.");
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
    if (!db_.open()) {
        const QString reason =
            db_.lastError().databaseText().isEmpty() ? db_.lastError().text() : db_.lastError().databaseText();
        throw DbError("CONNECT", reason);
    }
    // Non-strict session: the stored statements rely on implicit defaults and on x/0 giving NULL.
    execText("SET SESSION sql_mode='NO_ENGINE_SUBSTITUTION'");
    execText("SET NAMES utf8mb4");
    // Each statement reads the latest committed rows and locks only the rows it touches (no gap
    // locks): workstations computing different projects do not lock each other's key ranges, and one
    // project's computations follow one another through its master row. A server logging statements
    // (binlog format STATEMENT) refuses that level for writes: there the server's level stays.
    if (scalar("SELECT @@log_bin = 0 OR @@binlog_format <> 'STATEMENT'").toInt() == 1)
        execText("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
}

void Database::close() {
    if (db_.isValid() && db_.isOpen()) db_.close();
    depth_ = 0;
    rollbackOnly_ = false;
}

bool Database::isOpen() const { return db_.isValid() && db_.isOpen(); }

namespace {

// The client error codes of a connection that the server or the network ended: server gone,
// connection lost, connection killed, server shutting down, disconnected for inactivity.
bool isConnectionLost(const QString& nativeErrorCode) {
    static const QStringList codes{"2006", "2013", "1927", "1053", "4031"};
    return codes.contains(nativeErrorCode.trimmed());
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

QSqlQuery Database::prepareAndRun(const QString& sql, const QVariantList& params) {
    SqlText = sql;
    refuseAbsurdAmounts(sql, params);
    for (int attempt = 0;; ++attempt) {
        ++statementCount;
        QSqlQuery q(db_);
        q.setForwardOnly(true);
        bool ok;
        if (params.isEmpty()) {
            ok = q.exec(sql);
        } else {
            ok = q.prepare(sql);
            if (ok) {
                for (const QVariant& v : params) q.addBindValue(v);
                ok = q.exec();
            }
        }
        if (ok) {
            RowsAffected = q.isSelect() ? 0 : q.numRowsAffected();
            return q;
        }
        const QSqlError e = q.lastError();
        const QString reason = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        // The server restarted or the network dropped: outside a transaction nothing is lost by
        // connecting again, so the statement runs once more on a new connection (work tables are
        // rebuilt by each computation). Inside a transaction the failure stands.
        if (attempt > 0 || depth_ != 0 || !isConnectionLost(e.nativeErrorCode())) throw DbError(sql, reason);
        q = QSqlQuery();
        try {
            open(settings_);
        } catch (const DbError&) {
            throw DbError(sql, reason);
        }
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
    if (--depth_ == 0) {
        if (rollbackOnly_) {
            rollbackOnly_ = false;
            execText("ROLLBACK");
            throw DbError("COMMIT", "An inner step failed; the whole transaction was rolled back.");
        }
        execText("COMMIT");
    }
}

void Database::rollback() {
    if (depth_ <= 0) return;
    if (--depth_ == 0) {
        rollbackOnly_ = false;
        execText("ROLLBACK");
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
