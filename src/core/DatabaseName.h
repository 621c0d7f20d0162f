#pragma once
#include <QString>

class Database;

// A database name the program connects to: an identifier, or the name of a database restored from a
// restore point (digits and "-", such as 14-12-2026-02-00-44), which is always written in backquotes.
bool IsDatabaseName(const QString& name);
// The name in backquotes; throws DbError when it is no database name.
QString QuoteDatabaseName(const QString& name);
// A name in the form of a restored database's (digits and "-").
bool IsRestoredDatabaseName(const QString& name);
// The server's own schemas (mysql, information_schema, performance_schema, sys), in any letter case:
// never the program's database.
bool IsSystemDatabase(const QString& name);
// The databases the family's programs keep for themselves (the utility programs' QylUtility), in any
// letter case: never the program's database either.
bool IsFamilyDatabase(const QString& name);

// A database as the server lists it: whether it exists and its comment (which carries a restore's mark).
struct DatabaseOnServer {
    bool exists = false;
    QString comment;
};
// Looks the database up through `db` (any connection to the server), comparing the name as the server
// does: with case, unless the server stores names in lower case.
DatabaseOnServer FindDatabase(Database& db, const QString& name);
