#pragma once
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

#include "core/DbError.h"

class QSqlDatabase;
class QSqlError;

// Where and as whom a connection reaches the server.
struct DatabaseSettings {
    QString server;    // "LOCALHOST" reaches the private server through its socket
    QString database;  // may be empty: connect without a default database
    QString user;
    QString password;
    int port = 3306;
    QString socket;  // when set, the connection goes through this Unix socket
};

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
    // How open() reaches the server (declared outside the class, so that a header can name it alone).
    using Settings = DatabaseSettings;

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
    const Settings& settings() const;
    QSqlDatabase& handle();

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
    int transactionDepth() const;

    // The statement last run and the rows it affected, as the other parts of the program read them.
    QString SqlText;
    qint64 RowsAffected = 0;
    // How many statements this connection has run (benchmarks report it).
    qint64 statementCount = 0;

    // The message of every statement that fails while the server cannot be reached.
    static QString UnreachableText(const QString& server, const QString& reason);

    // While it lives, a statement of the connection that has not answered within `patienceMs`, while its server
    // greets no new connection either (stopped, or stuck on a disk that does not respond), is broken off: it
    // throws NoAnswerError at once, as does every later statement while the watch lives, instead of holding the
    // program until the answer limit. For work the user did not ask for, which must never hold the window.
    class AnswerWatch;

    static bool isIdentifier(const QString& name);
    // Checks a table or database name and returns it in backquotes; throws DbError when it is not
    // made of letters, digits and underscores.
    static QString quoteIdentifier(const QString& name);

private:
    // The connection and what it keeps between statements (its prepared statements, session values and
    // transaction state), defined with the code that runs statements: a change there rebuilds that file alone.
    struct Connection;

    QSqlQuery prepareAndRun(const QString& sql, const QVariantList& params);
    // Runs a statement with values through the prepared statement of its text; `keyword` is its first word.
    bool runPrepared(const QString& sql, const QString& keyword, const QVariantList& params, QSqlQuery& result,
                     QSqlError& error);
    // Opens the connection with its settings and sets up its session.
    void connect();
    // Before a statement: opens a closed or lost connection again outside a transaction.
    void ensureConnected(const QString& sql);
    // The connection broke: it is closed, and a transaction on it is lost.
    void markLost();
    QString unreachable(const QString& reason) const;
    // A failure to reach the server: NoAnswerError in the program's words when the server takes connections but
    // greets none, else the failure as it is.
    [[noreturn]] void throwUnreachable(const QString& sql, const QString& reason);

    std::unique_ptr<Connection> c_;
};

class Database::AnswerWatch {
public:
    AnswerWatch(Database& db, int patienceMs);
    ~AnswerWatch();
    AnswerWatch(const AnswerWatch&) = delete;
    AnswerWatch& operator=(const AnswerWatch&) = delete;

    // A statement was broken off: the server did not answer.
    bool cut() const;
    void setCut();
    int patienceMs() const;

    // The connection's side: a statement is sent on the socket `fd`, and it has its answer.
    void starting(int fd);
    void finished();

private:
    struct State;
    std::unique_ptr<State> s_;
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
