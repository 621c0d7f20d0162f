#include "engine/WorkTables.h"

#include <QHash>
#include <QSet>
#include <unordered_map>

#include "core/Database.h"
#include "core/DbError.h"
#include "core/PreparedStatement.h"
#include "engine/EngineSql.h"

namespace {

// The work tables one connection holds, by name (in the default database of their making) with the columns
// they were made with. Names are matched without regard to case when a table is made or dropped, as a
// private server compares them.
struct KeptTables {
    unsigned long connection = 0;
    QHash<QString, QString> columnsOf;  // "<database>.<name>" -> columns
    // Names that other code drops after use (found when emptying one failed): they are made anew each
    // time, as emptying them would only fail again.
    QSet<QString> droppedElsewhere;  // lower-cased keys

    void forget(const QString& key) {
        for (auto it = columnsOf.begin(); it != columnsOf.end();)
            it = it.key().compare(key, Qt::CaseInsensitive) == 0 ? columnsOf.erase(it) : std::next(it);
    }
};

// Per Database object: what its current connection holds. A new connection (its number changes when the
// connection was lost and opened again, and a new Database object has a new one) starts with none.
KeptTables& KeptOn(Database& db) {
    static std::unordered_map<const Database*, KeptTables> kept;
    KeptTables& k = kept[&db];
    const unsigned long connection = PreparedStatement::ConnectionNumber(db.handle().driver());
    if (connection == 0 || connection != k.connection) {
        k.columnsOf.clear();
        k.droppedElsewhere.clear();
        k.connection = connection;
    }
    return k;
}

QString KeyOf(Database& db, const QString& name) { return db.settings().database + "." + name; }

}  // namespace

void WorkTables::MakeEmpty(Database& db, const QString& name, const QString& columns) {
    const QString quoted = WorkTableIdentifier(name);
    KeptTables& kept = KeptOn(db);
    const QString key = KeyOf(db, name);
    const auto held = kept.columnsOf.constFind(key);
    if (held != kept.columnsOf.cend() && held.value() == columns) {
        try {
            db.execText("DELETE FROM " + quoted);
            return;
        } catch (const DbError&) {
            // Dropped by other code, or the server started anew under the same connection number: made below.
            kept.droppedElsewhere.insert(key.toLower());
        }
    }
    kept.forget(key);
    db.execText("DROP TEMPORARY TABLE IF EXISTS " + quoted);
    db.execText("CREATE TEMPORARY TABLE IF NOT EXISTS " + quoted + columns);
    // Statements may have opened the connection anew on the way: the table belongs to the one open now.
    KeptTables& now = KeptOn(db);
    if (!now.droppedElsewhere.contains(key.toLower())) now.columnsOf.insert(key, columns);
}

void WorkTables::Drop(Database& db, const QStringList& names) {
    if (names.isEmpty()) return;
    QStringList quoted;
    for (const QString& name : names) quoted << WorkTableIdentifier(name);
    KeptTables& kept = KeptOn(db);
    for (const QString& name : names) kept.forget(KeyOf(db, name));
    db.execText("DROP TEMPORARY TABLE IF EXISTS " + quoted.join(','));
}
