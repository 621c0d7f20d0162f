#include "core/MissingTables.h"

#include <QSqlQuery>

#include "core/Database.h"

MissingTables::MissingTables(Database& db) : db_(db) {
    QSqlQuery q = db_.query("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()");
    while (q.next()) present_.insert(q.value(0).toString().toLower());
}

void MissingTables::create(const char* table, const QString& columns) {
    const QString name = QString(table).toLower();
    if (present_.contains(name)) return;
    db_.execText("CREATE TABLE IF NOT EXISTS " + Database::quoteIdentifier(table) + " (" + columns +
                 ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4");
    present_.insert(name);
}
