#pragma once
#include <QSet>
#include <QString>

class Database;

// Creates the tables that a database does not hold yet, as InnoDB tables. The names present are read
// once, when this is made, and compare without regard to case; a table created here counts as present
// from then on.
class MissingTables {
public:
    explicit MissingTables(Database& db);

    // Creates the table with these column definitions unless it is present.
    void create(const char* table, const QString& columns);

private:
    Database& db_;
    QSet<QString> present_;
};
