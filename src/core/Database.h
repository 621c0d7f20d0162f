#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "core/DbError.h"

// The one connection to the MariaDB server. Values always travel as bound parameters; table and
// database names are checked identifiers. Every failing statement throws DbError.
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

    // Opens the connection; throws DbError with the server's reason on failure.
    void open(const Settings& settings);
    void close();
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

    static bool isIdentifier(const QString& name);
    // Checks a table or database name and returns it in backquotes; throws DbError when it is not
    // made of letters, digits and underscores.
    static QString quoteIdentifier(const QString& name);

private:
    QSqlQuery prepareAndRun(const QString& sql, const QVariantList& params);

    QSqlDatabase db_;
    QString connectionName_;
    Settings settings_;
    int depth_ = 0;
    bool rollbackOnly_ = false;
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
