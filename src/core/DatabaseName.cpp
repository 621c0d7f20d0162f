/*
 * Decides which names may serve as the program's database and looks one up on the server. A name
 * passes either as an identifier by Database::isIdentifier or as runs of digits joined by single
 * hyphens, up to 64 characters. QuoteDatabaseName checks this before adding backquotes, and
 * FindDatabase reads information_schema with the name bound as a parameter.
 */
#include "core/DatabaseName.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include "core/Database.h"

bool IsRestoredDatabaseName(const QString& name) {
    // Accepts 14-12-2026 but not 14--12, -14, 14- or an empty name.
    static const QRegularExpression restored("^[0-9]+(-[0-9]+)*$");
    return name.size() <= 64 && restored.match(name).hasMatch();
}

bool IsDatabaseName(const QString& name) { return Database::isIdentifier(name) || IsRestoredDatabaseName(name); }

QString QuoteDatabaseName(const QString& name) {
    if (!IsDatabaseName(name)) throw DbError(name, "\"" + name + "\" is not a valid database name.");
    return "`" + name + "`";
}

bool IsSystemDatabase(const QString& name) {
    for (const char* system : {"mysql", "information_schema", "performance_schema", "sys"})
        if (name.compare(QLatin1String(system), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool IsFamilyDatabase(const QString& name) {
    return name.compare(QLatin1String("QylUtility"), Qt::CaseInsensitive) == 0;
}

DatabaseOnServer FindDatabase(Database& db, const QString& name) {
    // Every spelling is listed, then the server's own rule picks the one meant: names compare with case
    // unless the server stores them in lower case.
    const bool lowerCase = db.scalar("SELECT @@lower_case_table_names").toInt() != 0;
    QSqlQuery q = db.query(
        "SELECT SCHEMA_NAME, IFNULL(SCHEMA_COMMENT, '') FROM information_schema.SCHEMATA "
        "WHERE LOWER(SCHEMA_NAME) = LOWER(?)",
        {name});
    while (q.next()) {
        const QString listed = q.value(0).toString();
        // With the server setting at 0 only the exact spelling counts, so for Shop a listed shop
        // is skipped.
        if (listed == name || (lowerCase && listed.compare(name, Qt::CaseInsensitive) == 0))
            return {true, q.value(1).toString()};
    }
    return {};
}
