#include "core/MissingTables.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>

#include "core/Database.h"

namespace {

// The items of a table definition: split at the commas outside brackets and quoted texts.
QStringList definitionItems(const QString& columns) {
    QStringList items;
    int depth = 0;
    bool quoted = false;
    QString item;
    for (const QChar c : columns) {
        if (c == '\'') quoted = !quoted;
        if (!quoted && c == '(') ++depth;
        if (!quoted && c == ')') --depth;
        if (!quoted && depth == 0 && c == ',') {
            items << item.trimmed();
            item.clear();
            continue;
        }
        item += c;
    }
    if (!item.trimmed().isEmpty()) items << item.trimmed();
    return items;
}

// A column of a definition: its name, its type word in lower case and the type's first argument.
struct DefinedColumn {
    QString name;
    QString definition;  // the whole item, as the table was created with it
    QString type;
    qint64 length = 0;
    bool numbersRows = false;  // AUTO_INCREMENT
};

QList<DefinedColumn> definedColumns(const QString& columns) {
    QList<DefinedColumn> out;
    for (const QString& item : definitionItems(columns)) {
        const QString upper = item.toUpper();
        if (upper.startsWith("PRIMARY ") || upper.startsWith("UNIQUE ") || upper.startsWith("KEY ") ||
            upper.startsWith("KEY(") || upper.startsWith("INDEX "))
            continue;
        DefinedColumn c;
        c.definition = item;
        const qsizetype blank = item.indexOf(' ');
        c.name = item.left(blank);
        QString type = item.mid(blank + 1).trimmed();
        qsizetype end = 0;
        while (end < type.size() && type[end].isLetter()) ++end;
        c.type = type.left(end).toLower();
        if (end < type.size() && type[end] == '(') c.length = type.mid(end + 1).section(')', 0, 0).toLongLong();
        c.numbersRows = upper.contains("AUTO_INCREMENT");
        out << c;
    }
    return out;
}

// The bits of a whole-number type; 0 for any other type.
int wholeNumberBits(const QString& type) {
    if (type == "tinyint") return 8;
    if (type == "smallint") return 16;
    if (type == "mediumint") return 24;
    if (type == "int" || type == "integer") return 32;
    if (type == "bigint") return 64;
    return 0;
}

bool isText(const QString& type) {
    static const QSet<QString> texts = {"char", "varchar", "tinytext", "text", "mediumtext", "longtext"};
    return texts.contains(type);
}

bool isBinary(const QString& type) {
    static const QSet<QString> binaries = {"binary", "varbinary", "tinyblob", "blob", "mediumblob", "longblob"};
    return binaries.contains(type);
}

// The program's character set: every text it stores is kept as typed.
const char* const kCharacterSet = "utf8mb4";

// The bytes a text or binary column of the definition holds at most.
qint64 definedBytes(const DefinedColumn& c) {
    if (c.type == "tinytext" || c.type == "tinyblob") return 255;
    if (c.type == "text" || c.type == "blob") return 65535;
    if (c.type == "mediumtext" || c.type == "mediumblob") return 16777215;
    if (c.type == "longtext" || c.type == "longblob") return 4294967295LL;
    // Four bytes a character in the program's character set.
    return c.type == "char" || c.type == "varchar" ? 4 * c.length : c.length;
}

// A column as the server has it.
struct HeldColumn {
    QString type;        // DATA_TYPE, lower case
    QString columnType;  // COLUMN_TYPE, lower case, as shown in a message
    qint64 bytes = 0;    // CHARACTER_OCTET_LENGTH
    QString characterSet;
    bool key = false;          // part of the table's primary key
    bool numbersRows = false;  // AUTO_INCREMENT
};

// What becomes of a column the table holds.
enum class Verdict { Fine, Widen, Refuse };

// A column keeps what the program stores in it when it is of the program's kind and at least as wide; a
// narrower one of that kind (or a whole number where an amount is kept) is widened without changing a
// value it holds. Anything that could change a value the program stores is refused: another kind of
// number or a narrower precision or scale, a float, an unsigned number, a text in another character set.
Verdict judge(const DefinedColumn& c, const HeldColumn& h) {
    const bool unsignedHeld = h.columnType.contains("unsigned") || h.columnType.contains("zerofill");
    const int heldBits = wholeNumberBits(h.type);
    if (c.type == "double") {
        if (h.columnType == "double") return Verdict::Fine;
        // Whole numbers up to 32 bits, signed or not, are kept exactly by a double.
        return heldBits > 0 && heldBits <= 32 ? Verdict::Widen : Verdict::Refuse;
    }
    if (const int bits = wholeNumberBits(c.type); bits > 0) {
        if (unsignedHeld) return Verdict::Refuse;
        if (heldBits >= bits || h.columnType == "double") return Verdict::Fine;
        return heldBits > 0 ? Verdict::Widen : Verdict::Refuse;
    }
    if (isText(c.type)) {
        if (!isText(h.type) || h.characterSet != kCharacterSet) return Verdict::Refuse;
        // A fixed-width text loses the blanks at the end of what is stored: it becomes a varying one.
        return h.bytes < definedBytes(c) || (h.type == "char" && c.type != "char") ? Verdict::Widen : Verdict::Fine;
    }
    if (isBinary(c.type)) {
        if (!isBinary(h.type)) return Verdict::Refuse;
        return h.bytes < definedBytes(c) ? Verdict::Widen : Verdict::Fine;
    }
    return h.type == c.type ? Verdict::Fine : Verdict::Refuse;
}

// The columns of a definition's primary key, in lower case.
QSet<QString> definedKey(const QString& columns) {
    QSet<QString> key;
    for (const QString& item : definitionItems(columns))
        if (item.toUpper().startsWith("PRIMARY KEY"))
            for (const QString& name : item.section('(', 1).section(')', 0, 0).split(','))
                key.insert(name.trimmed().toLower());
    return key;
}

// The engines whose rows stay on disk and move to InnoDB as they are.
bool movesToInnoDb(const QString& engine) { return engine == "myisam" || engine == "aria"; }

}  // namespace

MissingTables::MissingTables(Database& db) : db_(db) {
    QSqlQuery q = db_.query(
        "SELECT TABLE_NAME, IFNULL(ENGINE, '') FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()");
    while (q.next()) engines_.insert(q.value(0).toString().toLower(), q.value(1).toString().toLower());
}

void MissingTables::create(const char* table, const QString& columns) {
    defined_.append({QString(table), columns});
    const QString name = QString(table).toLower();
    if (engines_.contains(name)) return;
    db_.execText("CREATE TABLE IF NOT EXISTS " + Database::quoteIdentifier(table) + " (" + columns +
                 ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4");
    engines_.insert(name, "innodb");
}

void MissingTables::completeColumns(HeldRows rows) {
    // Every column of the database in one reading: table and column names compare without case.
    QHash<QString, QHash<QString, HeldColumn>> held;
    {
        QSqlQuery q = db_.query(
            "SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE, COLUMN_TYPE, CHARACTER_OCTET_LENGTH, "
            "IFNULL(CHARACTER_SET_NAME, ''), COLUMN_KEY, EXTRA FROM information_schema.COLUMNS "
            "WHERE TABLE_SCHEMA = DATABASE()");
        while (q.next())
            held[q.value(0).toString().toLower()][q.value(1).toString().toLower()] = {
                q.value(2).toString().toLower(),
                q.value(3).toString().toLower(),
                q.value(4).toLongLong(),
                q.value(5).toString().toLower(),
                q.value(6).toString().toUpper() == "PRI",
                q.value(7).toString().contains("auto_increment", Qt::CaseInsensitive)};
    }
    QStringList problems;
    // What is changed, run only when nothing is refused: each table's columns, then its engine.
    QStringList changes;
    QList<QPair<QString, QString>> moves;  // tables moved to InnoDB, with their engine
    for (const auto& [table, columns] : defined_) {
        const QHash<QString, HeldColumn> have = held.value(table.toLower());
        const QString tbl = Database::quoteIdentifier(table);
        const QString engine = engines_.value(table.toLower());
        if (engine.isEmpty()) {
            problems << "Table " + table + " is a view or another object that is not a table the program can write.";
            continue;
        }
        if (engine != "innodb") {
            // Rows of a table in the server's memory are gone at each restart of the server: only rows that were
            // just restored (and counted) are known to be whole.
            if (movesToInnoDb(engine) || (engine == "memory" && rows == HeldRows::JustRestored))
                moves.append({table, engine});
            else if (engine == "memory")
                problems << "Table " + table +
                                " is kept in the server's memory (MEMORY engine), whose rows are lost at each "
                                "restart of the server; the program keeps its tables on disk (InnoDB).";
            else
                problems << "Table " + table + " is on the server's " + engine.toUpper() +
                                " engine, where the program keeps its tables in InnoDB.";
        }
        QSet<QString> heldKey;
        for (auto it = have.cbegin(); it != have.cend(); ++it)
            if (it->key) heldKey.insert(it.key());
        const QSet<QString> key = definedKey(columns);
        QString previous;
        for (const DefinedColumn& c : definedColumns(columns)) {
            const QString place = previous.isEmpty() ? QString(" FIRST") : " AFTER " + previous;
            previous = Database::quoteIdentifier(c.name);
            const auto found = have.constFind(c.name.toLower());
            if (found == have.constEnd()) {
                if (c.numbersRows) {
                    problems << "Table " + table + ": the column " + c.name +
                                    " that numbers its rows is missing and cannot be added.";
                    continue;
                }
                // In its place, so that the table's columns keep the program's order.
                changes << "ALTER TABLE " + tbl + " ADD COLUMN " + c.definition + place;
                continue;
            }
            const HeldColumn& h = *found;
            const QString kept = c.definition.section(' ', 1, 1);
            // The server numbers the rows, and the number is the table's key, as in the program's table:
            // otherwise new rows would all take one number (two firms, one number, their members mixed up).
            if (c.numbersRows && (!h.numbersRows || heldKey != key)) {
                problems << "Table " + table + ": the column " + c.name +
                                " does not number the table's rows as its key (AUTO_INCREMENT PRIMARY KEY), where "
                                "the program's table does.";
                continue;
            }
            switch (judge(c, h)) {
                case Verdict::Fine:
                    break;
                case Verdict::Widen:
                    changes << "ALTER TABLE " + tbl + " MODIFY COLUMN " + c.definition;
                    break;
                case Verdict::Refuse:
                    problems << "Table " + table + ": the column " + c.name + " is " + h.columnType +
                                    (isText(h.type) && isText(c.type)
                                         ? " in the character set " + h.characterSet + ", where the program keeps " +
                                               kept + " in " + kCharacterSet + "."
                                         : ", where the program keeps " + kept + ".");
                    break;
            }
        }
    }
    if (!problems.isEmpty()) throw SchemaMismatch(problems.join('\n'));
    for (const QString& sql : changes) db_.execText(sql);
    // Moved as they are: the rows and the columns stay; only the engine that keeps them changes.
    for (const auto& [table, engine] : moves) {
        try {
            db_.execText("ALTER TABLE " + Database::quoteIdentifier(table) + " ENGINE=InnoDB");
        } catch (const DbError& e) {
            throw SchemaMismatch(
                "Table " + table + " is on the server's " + engine.toUpper() +
                " engine and cannot be moved to InnoDB, where the program keeps its tables: " + e.description());
        }
        engines_.insert(table.toLower(), "innodb");
    }
}

bool MissingTables::KeepsEveryValue(const QString& heldType, const QString& heldCharacterSet, const QString& wanted) {
    const DefinedColumn h = definedColumns("held " + heldType.toLower()).value(0);
    const DefinedColumn w = definedColumns("wanted " + wanted.toLower()).value(0);
    const bool unsignedHeld =
        heldType.contains("unsigned", Qt::CaseInsensitive) || heldType.contains("zerofill", Qt::CaseInsensitive);
    const int heldBits = wholeNumberBits(h.type);
    if (const int bits = wholeNumberBits(w.type); bits > 0 && heldBits > 0)
        return unsignedHeld ? bits > heldBits : bits >= heldBits;
    if (w.type == "double")
        return (heldBits > 0 && heldBits <= 32) || heldType.compare("double", Qt::CaseInsensitive) == 0;
    if (isText(w.type) && isText(h.type))
        return heldCharacterSet.compare(kCharacterSet, Qt::CaseInsensitive) == 0 && definedBytes(h) <= definedBytes(w);
    if (isBinary(w.type) && isBinary(h.type)) return definedBytes(h) <= definedBytes(w);
    return false;
}
