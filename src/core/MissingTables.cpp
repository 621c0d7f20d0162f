#include "core/MissingTables.h"

#include <QHash>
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

enum class Kind { Number, Text, Binary, Other };

Kind kindOf(const QString& type) {
    static const QSet<QString> numbers = {"tinyint", "smallint", "mediumint", "int",   "integer", "bigint",
                                          "decimal", "numeric",  "dec",       "float", "double",  "real"};
    static const QSet<QString> texts = {"char", "varchar", "tinytext", "text", "mediumtext", "longtext"};
    static const QSet<QString> binaries = {"binary", "varbinary", "tinyblob", "blob", "mediumblob", "longblob"};
    if (numbers.contains(type)) return Kind::Number;
    if (texts.contains(type)) return Kind::Text;
    if (binaries.contains(type)) return Kind::Binary;
    return Kind::Other;
}

bool isWholeNumber(const QString& type) {
    return type == "tinyint" || type == "smallint" || type == "mediumint" || type == "int" || type == "integer" ||
           type == "bigint";
}

// What a text or binary column of the definition holds at most.
qint64 definedLength(const DefinedColumn& c) {
    if (c.type == "tinytext" || c.type == "tinyblob") return 255;
    if (c.type == "text" || c.type == "blob") return 65535;
    if (c.type == "mediumtext" || c.type == "mediumblob") return 16777215;
    if (c.type == "longtext" || c.type == "longblob") return 4294967295LL;
    return c.length;
}

// A column as the server has it.
struct HeldColumn {
    QString type;        // DATA_TYPE, lower case
    QString columnType;  // COLUMN_TYPE, as shown in a message
    qint64 length = 0;   // CHARACTER_MAXIMUM_LENGTH
};

}  // namespace

MissingTables::MissingTables(Database& db) : db_(db) {
    QSqlQuery q = db_.query("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()");
    while (q.next()) present_.insert(q.value(0).toString().toLower());
}

void MissingTables::create(const char* table, const QString& columns) {
    defined_.append({QString(table), columns});
    const QString name = QString(table).toLower();
    if (present_.contains(name)) return;
    db_.execText("CREATE TABLE IF NOT EXISTS " + Database::quoteIdentifier(table) + " (" + columns +
                 ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4");
    present_.insert(name);
}

void MissingTables::completeColumns() {
    // Every column of the database in one reading: table and column names compare without case.
    QHash<QString, QHash<QString, HeldColumn>> held;
    {
        QSqlQuery q = db_.query(
            "SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE, COLUMN_TYPE, CHARACTER_MAXIMUM_LENGTH "
            "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()");
        while (q.next())
            held[q.value(0).toString().toLower()][q.value(1).toString().toLower()] = {
                q.value(2).toString().toLower(), q.value(3).toString(), q.value(4).toLongLong()};
    }
    QStringList problems;
    for (const auto& [table, columns] : defined_) {
        const QHash<QString, HeldColumn> have = held.value(table.toLower());
        const QString tbl = Database::quoteIdentifier(table);
        QString previous;
        for (const DefinedColumn& c : definedColumns(columns)) {
            const QString place = previous.isEmpty() ? QString(" FIRST") : " AFTER " + previous;
            const auto found = have.constFind(c.name.toLower());
            if (found == have.constEnd()) {
                if (c.numbersRows) {
                    problems << "Table " + table + ": the column " + c.name +
                                    " that numbers its rows is missing and cannot be added.";
                    continue;
                }
                // In its place, so that the table's columns keep the program's order.
                db_.execText("ALTER TABLE " + tbl + " ADD COLUMN " + c.definition + place);
                previous = Database::quoteIdentifier(c.name);
                continue;
            }
            previous = Database::quoteIdentifier(c.name);
            const HeldColumn& h = *found;
            const Kind wanted = kindOf(c.type);
            const Kind kind = kindOf(h.type);
            const bool sameKind = wanted == kind || (wanted != Kind::Other && wanted != Kind::Number &&
                                                     kind != Kind::Other && kind != Kind::Number);
            if (!sameKind || kind == Kind::Other) {
                problems << "Table " + table + ": the column " + c.name + " is " + h.columnType +
                                ", where the program keeps " + c.definition.section(' ', 1, 1) + ".";
                continue;
            }
            // Texts are widened to what the program lets be typed (never between text and binary); whole
            // numbers where the program keeps amounts become doubles. Neither loses a value held.
            const bool widen = wanted == kind && wanted != Kind::Number && h.length < definedLength(c);
            const bool toDouble = c.type == "double" && isWholeNumber(h.type);
            if (widen || toDouble) db_.execText("ALTER TABLE " + tbl + " MODIFY COLUMN " + c.definition);
        }
    }
    if (!problems.isEmpty()) throw SchemaMismatch(problems.join('\n'));
}
