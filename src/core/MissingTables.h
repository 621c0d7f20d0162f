#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include "core/DbError.h"

class Database;

// A database whose tables the program cannot use as they are: a column of another kind than the
// program keeps there, or one the upkeep cannot add. The message names each table and column.
class SchemaMismatch : public DbError {
public:
    explicit SchemaMismatch(const QString& message) : DbError("schema check", message) {}
};

// Whether the rows the tables hold are known to be whole: rows restored a moment ago (and counted) are,
// while a table kept in the server's memory may have lost its rows at a restart since it was made.
enum class HeldRows { Kept, JustRestored };

// Creates the tables that a database does not hold yet, as InnoDB tables, and brings the columns of
// the tables it holds to their definitions. The names present are read once, when this is made, and
// compare without regard to case; a table created here counts as present from then on.
class MissingTables {
public:
    explicit MissingTables(Database& db);

    // Creates the table with these column definitions unless it is present.
    void create(const char* table, const QString& columns);

    // Compares the columns of every table passed to create() with its definition (one reading of the
    // server's column list). A missing column is added in its place with its definition (rows held get the
    // implicit value of its type); a column narrower than its definition is widened (a text, a whole number,
    // a fixed-width text made varying) and a whole number where the definition keeps a double made a double,
    // none of which changes a value held. A table on another engine whose rows stay on disk (MyISAM, Aria), or
    // one in the server's memory whose rows were just restored, is moved to InnoDB as it is. Throws
    // SchemaMismatch, naming each table and column and changing nothing, when a column could change a value
    // the program stores (another kind, another kind of number, a float, a narrower precision or scale, an
    // unsigned number, a text in another character set), when the column that numbers a table's rows is
    // missing or does not number them as the table's key, or when a table is on an engine that does not keep
    // its rows as the program needs.
    void completeColumns(HeldRows rows = HeldRows::Kept);

    // Whether changing a column the table holds (its type and character set as the server shows them) to the
    // type `wanted` (as a definition writes it) keeps every value the column can hold.
    static bool KeepsEveryValue(const QString& heldType, const QString& heldCharacterSet, const QString& wanted);

    // Runs a change of a column's table in a strict session, so that a value that would not fit stops it and
    // nothing of the table changes; the failure is thrown as SchemaMismatch naming the table and column.
    static void ChangeStrictly(Database& db, const QString& table, const QString& column, const QString& sql);

private:
    Database& db_;
    QHash<QString, QString> engines_;         // the tables present, in lower case, with their engine in lower case
    QList<QPair<QString, QString>> defined_;  // every table passed to create(), with its definition
};
