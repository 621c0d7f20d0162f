#pragma once
#include <QString>

// A database name the program connects to: an identifier, or the name of a database restored from a
// restore point (digits and "-", such as 14-12-2026-02-00-44), which is always written in backquotes.
bool IsDatabaseName(const QString& name);
// The name in backquotes; throws DbError when it is no database name.
QString QuoteDatabaseName(const QString& name);
