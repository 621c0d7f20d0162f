#pragma once
#include <QList>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

class QSqlDriver;
struct st_mysql;
struct st_mysql_stmt;

// What one execution of a statement gave: its columns and rows (read out whole), the rows it affected and
// the key it inserted.
struct StatementResult {
    bool isSelect = false;
    QSqlRecord record;
    QList<QVariantList> rows;
    int rowsAffected = 0;
    QVariant lastInsertId;
};

// A statement prepared once on a MariaDB connection through the client library and executed again with
// new values: each execution is one request to the server and its answer (no statement reset before it).
// Values are bound with the server types Qt's MySQL driver gives them, and columns are read back as that
// driver reads them, so callers see the same QVariant types and values whichever way a statement ran.
class PreparedStatement {
public:
    // The client library's handle of an open connection of Qt's MySQL driver, or nullptr.
    static st_mysql* ConnectionOf(const QSqlDriver* driver);
    // The server's number of that connection (its thread id, known without asking the server); 0 when
    // none is open. A connection opened again gets a new number.
    static unsigned long ConnectionNumber(const QSqlDriver* driver);
    // Prepares `sql` on the connection; nullptr with `error` filled when the server refuses it.
    static std::unique_ptr<PreparedStatement> Prepare(st_mysql* connection, const QString& sql, QSqlError& error);

    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // Binds `params` (one per placeholder) and executes; a statement that gives rows has them all read.
    bool execute(const QVariantList& params, StatementResult& result, QSqlError& error);

    // A select list of `sql` takes a table's columns by "*" or "alias.*": its columns follow the table's, which
    // may change under a kept prepared statement. A "*" between two operands is a multiplication and
    // "COUNT(*)" counts rows; neither counts. Texts in quotes and comments are passed over.
    static bool SelectsAllColumns(const QString& sql);

private:
    explicit PreparedStatement(st_mysql_stmt* stmt) : stmt_(stmt) {}

    st_mysql_stmt* stmt_;
    bool returnsRows_ = false;
};
