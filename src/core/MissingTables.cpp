#include "core/MissingTables.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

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
// Bytes a character takes at most in the program's character set.
constexpr qint64 kBytesPerCharacter = 4;
// The widest varying text a row of the program's character set takes (65 535 bytes a row).
constexpr qint64 kWidestVarchar = 16383;

// What a text column holds at most: characters, and the bytes they may take. A fixed or varying text of n
// holds n characters of up to four bytes each; the text kinds hold bytes, so a tinytext holds 255 characters
// of one byte but only 63 of four.
struct TextRoom {
    qint64 characters = 0;
    qint64 bytes = 0;
    // Every text `other` holds fits here.
    bool holds(const TextRoom& other) const { return characters >= other.characters && bytes >= other.bytes; }
};

qint64 textKindBytes(const QString& type) {
    if (type == "tinytext" || type == "tinyblob") return 255;
    if (type == "text" || type == "blob") return 65535;
    if (type == "mediumtext" || type == "mediumblob") return 16777215;
    if (type == "longtext" || type == "longblob") return 4294967295LL;
    return 0;
}

TextRoom textRoom(const QString& type, qint64 length) {
    if (const qint64 bytes = textKindBytes(type); bytes > 0) return {bytes, bytes};
    return {length, kBytesPerCharacter * length};
}

// The bytes a binary column of the definition holds at most.
qint64 definedBytes(const DefinedColumn& c) {
    const qint64 kind = textKindBytes(c.type);
    return kind > 0 ? kind : c.length;
}

// A column as the server has it.
struct HeldColumn {
    QString type;           // DATA_TYPE, lower case
    QString columnType;     // COLUMN_TYPE, lower case, as shown in a message
    qint64 characters = 0;  // CHARACTER_MAXIMUM_LENGTH
    qint64 bytes = 0;       // CHARACTER_OCTET_LENGTH
    QString characterSet;
    bool key = false;          // part of the table's primary key
    bool numbersRows = false;  // AUTO_INCREMENT
    bool nullable = false;
};

// What becomes of a column the table holds: kept, brought to `type` (empty: the definition's own), or refused.
struct Verdict {
    enum Kind { Fine, Widen, Refuse } kind = Fine;
    QString type;
};

// Whether a whole number held (of `heldBits`, unsigned or not) fits a signed one of `bits`.
bool wholeNumberFits(int heldBits, bool heldUnsigned, int bits) {
    return heldUnsigned ? heldBits < bits : heldBits <= bits;
}

// A text column where the program keeps the text kind `c`. Never narrower than what it holds: a column that
// holds every text the program writes there stays as it is; a fixed-width one (which loses the blanks at the
// end of what is stored) and a tinytext (whose 255 bytes are fewer than the program's characters may take)
// become varying texts as wide as the program's or as they are, whichever is wider; a narrower one is widened.
Verdict judgeText(const DefinedColumn& c, const HeldColumn& h) {
    const TextRoom kept = textRoom(c.type, c.length);
    const TextRoom held = textRoom(h.type, h.characters);
    if (c.type == "varchar" && (h.type == "char" || h.type == "tinytext" || !held.holds(kept))) {
        const qint64 width = std::max(c.length, held.characters);
        if (width <= kWidestVarchar && textRoom("varchar", width).holds(held))
            return {Verdict::Widen, QString("varchar(%1)").arg(width)};
    }
    if (held.holds(kept)) return {Verdict::Fine, {}};
    if (kept.holds(held)) return {Verdict::Widen, {}};
    return {Verdict::Refuse, {}};
}

// A column keeps what the program stores in it when it is of the program's kind and at least as wide; a
// narrower one of that kind, a whole number that fits the program's (an unsigned one of fewer bits), or a
// whole number where an amount is kept, is widened without changing a value it holds; a text wider than the
// program's is kept as wide as it is. Anything that could change a value the program stores is refused:
// another kind of number or a narrower precision or scale, a float, an unsigned number too wide for the
// program's, a zero-filled one, a text in another character set.
Verdict judge(const DefinedColumn& c, const HeldColumn& h) {
    const bool zerofill = h.columnType.contains("zerofill");
    const bool unsignedHeld = h.columnType.contains("unsigned");
    const int heldBits = wholeNumberBits(h.type);
    if (c.type == "double") {
        if (h.columnType == "double") return {Verdict::Fine, {}};
        // Whole numbers up to 32 bits, signed or not, are kept exactly by a double.
        return {heldBits > 0 && heldBits <= 32 ? Verdict::Widen : Verdict::Refuse, {}};
    }
    if (const int bits = wholeNumberBits(c.type); bits > 0) {
        if (h.columnType == "double") return {Verdict::Fine, {}};
        if (heldBits == 0 || zerofill || !wholeNumberFits(heldBits, unsignedHeld, bits)) return {Verdict::Refuse, {}};
        return {!unsignedHeld && heldBits >= bits ? Verdict::Fine : Verdict::Widen, {}};
    }
    if (isText(c.type)) {
        if (!isText(h.type) || h.characterSet != kCharacterSet) return {Verdict::Refuse, {}};
        return judgeText(c, h);
    }
    if (isBinary(c.type)) {
        if (!isBinary(h.type)) return {Verdict::Refuse, {}};
        return {h.bytes < definedBytes(c) ? Verdict::Widen : Verdict::Fine, {}};
    }
    return {h.type == c.type ? Verdict::Fine : Verdict::Refuse, {}};
}

// The definition of a column widened to `type` (its own when empty); a column that takes no value (NULL) now
// keeps taking it, so that no row holding one is changed.
QString widenedDefinition(const DefinedColumn& c, const HeldColumn& h, const QString& type) {
    QStringList words = c.definition.split(' ', Qt::SkipEmptyParts);
    if (!type.isEmpty() && words.size() > 1) words[1] = type;
    if (h.nullable)
        for (qsizetype i = 0; i + 1 < words.size(); ++i)
            if (words[i].compare("NOT", Qt::CaseInsensitive) == 0 &&
                words[i + 1].compare("NULL", Qt::CaseInsensitive) == 0) {
                words.remove(i, 2);
                break;
            }
    return words.join(' ');
}

// The statement run in a strict session: a value that would not fit the changed column stops the change
// (which then changes nothing) instead of being cut with a warning. For that statement only, so the
// connection's own mode stays as it is, also when the connection is opened again.
QString strictly(const QString& sql) {
    return "SET STATEMENT sql_mode = 'STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION' FOR " + sql;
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
            "SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE, COLUMN_TYPE, CHARACTER_MAXIMUM_LENGTH, "
            "CHARACTER_OCTET_LENGTH, IFNULL(CHARACTER_SET_NAME, ''), COLUMN_KEY, EXTRA, IS_NULLABLE "
            "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()");
        while (q.next())
            held[q.value(0).toString().toLower()][q.value(1).toString().toLower()] = {
                q.value(2).toString().toLower(),
                q.value(3).toString().toLower(),
                q.value(4).toLongLong(),
                q.value(5).toLongLong(),
                q.value(6).toString().toLower(),
                q.value(7).toString().toUpper() == "PRI",
                q.value(8).toString().contains("auto_increment", Qt::CaseInsensitive),
                q.value(9).toString().toUpper() == "YES"};
    }
    QStringList problems;
    // What is changed, run only when nothing is refused: each table's columns, then its engine.
    struct Change {
        QString table;
        QString column;
        QString sql;
    };
    QList<Change> changes;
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
                changes.append({table, c.name, "ALTER TABLE " + tbl + " ADD COLUMN " + c.definition + place});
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
            const Verdict verdict = judge(c, h);
            switch (verdict.kind) {
                case Verdict::Fine:
                    break;
                case Verdict::Widen:
                    changes.append({table, c.name,
                                    "ALTER TABLE " + tbl + " MODIFY COLUMN " + widenedDefinition(c, h, verdict.type)});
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
    for (const Change& change : changes) ChangeStrictly(db_, change.table, change.column, change.sql);
    // Moved as they are: the rows and the columns stay; only the engine that keeps them changes.
    for (const auto& [table, engine] : moves) {
        try {
            db_.execText(strictly("ALTER TABLE " + Database::quoteIdentifier(table) + " ENGINE=InnoDB"));
        } catch (const NoAnswerError&) {
            throw;
        } catch (const DbError& e) {
            if (!db_.isOpen()) throw;
            throw SchemaMismatch(
                "Table " + table + " is on the server's " + engine.toUpper() +
                " engine and cannot be moved to InnoDB, where the program keeps its tables: " + e.description());
        }
        engines_.insert(table.toLower(), "innodb");
    }
}

void MissingTables::ChangeStrictly(Database& db, const QString& table, const QString& column, const QString& sql) {
    try {
        db.execText(strictly(sql));
    } catch (const NoAnswerError&) {
        throw;
    } catch (const DbError& e) {
        // A server that went away is no fault of the table's.
        if (!db.isOpen()) throw;
        // The strict session's refusals of a value held (too long, out of range, not of the kind, NULL).
        static const QRegularExpression valueRefused(
            "^(Data too long|Data truncated|Out of range value|Incorrect .* value|Invalid use of NULL)",
            QRegularExpression::CaseInsensitiveOption);
        throw SchemaMismatch("Table " + table + ": the column " + column +
                             (valueRefused.match(e.serverMessage()).hasMatch()
                                  ? " cannot be brought to the program's definition without changing what it holds: "
                                  : " could not be brought to the program's definition: ") +
                             e.description());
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
        return heldCharacterSet.compare(kCharacterSet, Qt::CaseInsensitive) == 0 &&
               textRoom(w.type, w.length).holds(textRoom(h.type, h.length));
    if (isBinary(w.type) && isBinary(h.type)) return definedBytes(h) <= definedBytes(w);
    return false;
}
