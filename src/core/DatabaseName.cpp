#include "core/DatabaseName.h"

#include <QRegularExpression>

#include "core/Database.h"

bool IsDatabaseName(const QString& name) {
    static const QRegularExpression restored("^[0-9]+(-[0-9]+)*$");
    return Database::isIdentifier(name) || (name.size() <= 64 && restored.match(name).hasMatch());
}

QString QuoteDatabaseName(const QString& name) {
    if (!IsDatabaseName(name)) throw DbError(name, "\"" + name + "\" is not a valid database name.");
    return "`" + name + "`";
}
