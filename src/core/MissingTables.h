#pragma once
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include "core/DbError.h"

class Database;

// A database whose tables the program cannot use as they are: a column of another kind than the
// program keeps there, or one the upkeep cannot add. The message names each table and column.
class SchemaMismatch : public DbError {
public:
    explicit SchemaMismatch(const QString& message) : DbError("schema check", message) {}
};

// Creates the tables that a database does not hold yet, as InnoDB tables, and brings the columns of
// the tables it holds to their definitions. The names present are read once, when this is made, and
// compare without regard to case; a table created here counts as present from then on.
class MissingTables {
public:
    explicit MissingTables(Database& db);

    // Creates the table with these column definitions unless it is present.
    void create(const char* table, const QString& columns);

    // Compares the columns of every table passed to create() with its definition (one reading of the
    // server's column list): a missing column is added in its place with its definition (rows held get
    // the implicit value of its type), a text column narrower than its definition is widened, and a whole-
    // number column where the definition keeps a double is made a double. Throws SchemaMismatch, naming
    // each table and column, when a column is of another kind (a text where a number is kept, a date, ...)
    // or numbers the table's rows (it cannot be added without renumbering them).
    void completeColumns();

private:
    Database& db_;
    QSet<QString> present_;
    QList<QPair<QString, QString>> defined_;  // every table passed to create(), with its definition
};
