#pragma once
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

#include "core/DbError.h"

// The one connection to the MariaDB server. Values always travel as bound parameters; table and
// database names are checked identifiers. Every failing statement throws DbError.
//
// A statement without values runs as one text query; a statement with values runs through the
// connection's prepared statements (the MariaDB client library's, on Qt's connection), prepared once per
// SQL text and executed again with new values: one round trip either way. Outside a transaction a closed or lost
// connection is opened again before the next statement (the server restarted, the network dropped), without any extra
// round trip while the connection lives; inside a transaction its loss fails the transaction.
class Database {
public:
    struct Settings {
        QString server;    // "LOCALHOST" reaches the private server through its socket
        QString database;  // may be empty: connect without a default database
        QString user;
        QString password;
        int port = 3306;
        QString socket;  // when set, the connection goes through this Unix socket
    };

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the connection; throws DbError with the server's reason on failure. Later statements
    // open it again with these settings whenever it was closed or lost.
    void open(const Settings& settings);
    void close();
    // A connection is established now (a lost one counts as closed).
    bool isOpen() const;
    const Settings& settings() const { return settings_; }
    QSqlDatabase& handle() { return db_; }

    // Runs one statement with bound values; returns the rows it matched (RowsAffected).
    qint64 exec(const QString& sql, const QVariantList& params = {});
    // Runs a query and returns it positioned before the first row.
    QSqlQuery query(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Runs statements as plain text (DDL without values, several session settings).
    void execText(const QString& sql);

    // Sets a user variable of the session (`name` like "@x") to a bound value. The server is asked only
    // when the connection does not hold that value yet; a connection opened again gets it again.
    void setSessionVariable(const QString& name, const QVariant& value);

    bool tableExists(const QString& table);
    QString currentDatabase();
    void useDatabase(const QString& name);

    // Transactions nest: only the outermost begin/commit reaches the server.
    void beginTransaction();
    void commit();
    void rollback();
    int transactionDepth() const { return depth_; }

    // The statement last run and the rows it affected, as the other parts of the program read them.
    QString SqlText;
    qint64 RowsAffected = 0;
    // How many statements this connection has run (benchmarks report it).
    qint64 statementCount = 0;

    // The message of every statement that fails while the server cannot be reached.
    static QString UnreachableText(const QString& server, const QString& reason);

    static bool isIdentifier(const QString& name);
    // Checks a table or database name and returns it in backquotes; throws DbError when it is not
    // made of letters, digits and underscores.
    static QString quoteIdentifier(const QString& name);

private:
    struct Prepared;

    QSqlQuery prepareAndRun(const QString& sql, const QVariantList& params);
    // Runs a statement with values through the prepared statement of its text; `keyword` is its first word.
    bool runPrepared(const QString& sql, const QString& keyword, const QVariantList& params, QSqlQuery& result,
                     QSqlError& error);
    // Opens the connection with settings_ and sets up its session.
    void connect();
    // Before a statement: opens a closed or lost connection again outside a transaction.
    void ensureConnected(const QString& sql);
    // The connection broke: it is closed, and a transaction on it is lost.
    void markLost();
    void dropPrepared();
    QString unreachable(const QString& reason) const;

    QSqlDatabase db_;
    QString connectionName_;
    Settings settings_;
    bool haveSettings_ = false;  // open() was called: a closed connection can be opened again
    bool connecting_ = false;
    bool transactionLost_ = false;
    int depth_ = 0;
    bool rollbackOnly_ = false;
    QHash<QString, std::shared_ptr<Prepared>> prepared_;
    quint64 useCounter_ = 0;
    QHash<QString, QVariant> sessionVariables_;  // what every connection is given
    QHash<QString, QVariant> sessionSet_;        // what the current connection holds
};

// Runs a block of statements as one transaction: rolled back unless commit() is reached.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.beginTransaction(); }
    ~Transaction() {
        if (!done_) {
            try {
                db_.rollback();
            } catch (...) {
            }
        }
    }
    void commit() {
        db_.commit();
        done_ = true;
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool done_ = false;
};
