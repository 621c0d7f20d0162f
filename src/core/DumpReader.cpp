#include "core/DumpReader.h"

#include <QSet>

namespace {

// The dump's session lines, as it writes them (runs of blanks count as one).
const QSet<QByteArray>& sessionLines() {
    static const QSet<QByteArray> lines = {
        "/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */",
        "/*!40101 SET @OLD_CHARACTER_SET_RESULTS=@@CHARACTER_SET_RESULTS */",
        "/*!40101 SET @OLD_COLLATION_CONNECTION=@@COLLATION_CONNECTION */",
        "/*!40101 SET NAMES utf8mb4 */",
        "/*!40103 SET @OLD_TIME_ZONE=@@TIME_ZONE */",
        "/*!40103 SET TIME_ZONE='+00:00' */",
        "/*!40014 SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0 */",
        "/*!40014 SET @OLD_FOREIGN_KEY_CHECKS=@@FOREIGN_KEY_CHECKS, FOREIGN_KEY_CHECKS=0 */",
        "/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */",
        "/*!40111 SET @OLD_SQL_NOTES=@@SQL_NOTES, SQL_NOTES=0 */",
        "/*!40101 SET @saved_cs_client = @@character_set_client */",
        "/*!40101 SET character_set_client = utf8mb4 */",
        "/*!40101 SET character_set_client = @saved_cs_client */",
        "/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */",
        "/*!40101 SET SQL_MODE=@OLD_SQL_MODE */",
        "/*!40014 SET FOREIGN_KEY_CHECKS=@OLD_FOREIGN_KEY_CHECKS */",
        "/*!40014 SET UNIQUE_CHECKS=@OLD_UNIQUE_CHECKS */",
        "/*!40101 SET CHARACTER_SET_CLIENT=@OLD_CHARACTER_SET_CLIENT */",
        "/*!40101 SET CHARACTER_SET_RESULTS=@OLD_CHARACTER_SET_RESULTS */",
        "/*!40101 SET COLLATION_CONNECTION=@OLD_COLLATION_CONNECTION */",
        "/*!40111 SET SQL_NOTES=@OLD_SQL_NOTES */",
    };
    return lines;
}

// The first line newer dump tools write: a comment for every server (its version is out of reach),
// an order to their own client.
const QByteArray kSandboxLine = "/*M!999999\\- enable the sandbox mode */";

// Column types that take "(" and their length, precision or values.
const QSet<QByteArray>& typesWithArguments() {
    static const QSet<QByteArray> words = {"TINYINT", "SMALLINT", "MEDIUMINT", "INT",       "INTEGER", "BIGINT",
                                           "DECIMAL", "NUMERIC",  "DEC",       "FLOAT",     "DOUBLE",  "REAL",
                                           "CHAR",    "VARCHAR",  "BINARY",    "VARBINARY", "BIT",     "ENUM",
                                           "SET",     "DATETIME", "TIMESTAMP", "TIME",      "YEAR"};
    return words;
}

// Words that would take a table definition to another table, another database, outside storage or
// an expression.
const QSet<QByteArray>& forbiddenDefinitionWords() {
    static const QSet<QByteArray> words = {
        "SELECT",        "AS",         "LIKE",       "REFERENCES", "FOREIGN",
        "CHECK",         "CONSTRAINT", "CONNECTION", "DIRECTORY",  "DATA",
        "UNION",         "PARTITION",  "PARTITIONS", "GENERATED",  "VIRTUAL",
        "PERSISTENT",    "STORED",     "TABLESPACE", "SEQUENCE",   "SYSTEM",
        "WITH",          "IGNORE",     "REPLACE",    "ENCRYPTED",  "ENCRYPTION_KEY_ID",
        "INSERT_METHOD", "TEMPORARY"};
    return words;
}

// Table options a dump writes after the definition.
const QSet<QByteArray>& tableOptions() {
    static const QSet<QByteArray> words = {"ENGINE",
                                           "AUTO_INCREMENT",
                                           "CHARSET",
                                           "COLLATE",
                                           "ROW_FORMAT",
                                           "COMMENT",
                                           "PAGE_CHECKSUM",
                                           "TRANSACTIONAL",
                                           "STATS_PERSISTENT",
                                           "STATS_AUTO_RECALC",
                                           "STATS_SAMPLE_PAGES",
                                           "KEY_BLOCK_SIZE",
                                           "PACK_KEYS",
                                           "AVG_ROW_LENGTH",
                                           "MAX_ROWS",
                                           "MIN_ROWS",
                                           "CHECKSUM",
                                           "DELAY_KEY_WRITE"};
    return words;
}

// Storage engines that keep a table in the server's own files.
const QSet<QByteArray>& localEngines() {
    static const QSet<QByteArray> words = {"INNODB", "MYISAM", "ARIA", "MEMORY"};
    return words;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWordStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isWordChar(char c) { return isWordStart(c) || isDigit(c) || c == '$'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Reads the tokens of one statement.
struct Lexer {
    const char* p;
    qsizetype n;
    qsizetype i = 0;

    explicit Lexer(const QByteArray& s, qsizetype from) : p(s.constData()), n(s.size()), i(from) {}
    bool atEnd() const { return i >= n; }
    char peek(qsizetype ahead = 0) const { return i + ahead < n ? p[i + ahead] : '\0'; }
    void blanks() {
        while (i < n && isSpace(p[i])) ++i;
    }
    bool eat(char c) {
        if (peek() != c) return false;
        ++i;
        return true;
    }
    bool literal(const QByteArray& text) {
        if (n - i < text.size() || memcmp(p + i, text.constData(), size_t(text.size())) != 0) return false;
        i += text.size();
        return true;
    }
    // A word; `out` gets it in capitals.
    bool word(QByteArray* out) {
        if (!isWordStart(peek())) return false;
        const qsizetype start = i;
        while (i < n && isWordChar(p[i])) ++i;
        *out = QByteArray(p + start, i - start).toUpper();
        return true;
    }
    bool keyword(const char* upper) {
        const qsizetype start = i;
        QByteArray w;
        if (word(&w) && w == upper) return true;
        i = start;
        return false;
    }
    // A run in `quote`s, a doubled quote standing for one; in texts a backslash escapes the next
    // character.
    bool quoted(char quote, bool backslashEscapes) {
        if (peek() != quote) return false;
        for (qsizetype j = i + 1; j < n; ++j) {
            if (backslashEscapes && p[j] == '\\') {
                ++j;
            } else if (p[j] == quote) {
                if (j + 1 < n && p[j + 1] == quote) {
                    ++j;
                } else {
                    i = j + 1;
                    return true;
                }
            }
        }
        return false;
    }
    bool quotedName() { return quoted('`', false); }
    bool text() { return quoted('\'', true); }
    bool number() {
        qsizetype j = i;
        if (j < n && (p[j] == '-' || p[j] == '+')) ++j;
        const qsizetype digits = j;
        while (j < n && isDigit(p[j])) ++j;
        if (j == digits) return false;
        if (j < n && p[j] == '.') {
            ++j;
            while (j < n && isDigit(p[j])) ++j;
        }
        if (j < n && (p[j] == 'e' || p[j] == 'E')) {
            qsizetype k = j + 1;
            if (k < n && (p[k] == '-' || p[k] == '+')) ++k;
            const qsizetype exponent = k;
            while (k < n && isDigit(p[k])) ++k;
            if (k == exponent) return false;
            j = k;
        }
        if (j < n && isWordChar(p[j])) return false;
        i = j;
        return true;
    }
    // 0x6162 (binary values), b'0101' (bit values).
    bool binary() {
        if (peek() == '0' && peek(1) == 'x') {
            qsizetype j = i + 2;
            while (j < n && isHexDigit(p[j])) ++j;
            if (j == i + 2 || (j < n && isWordChar(p[j]))) return false;
            i = j;
            return true;
        }
        if (peek() == 'b' && peek(1) == '\'') {
            qsizetype j = i + 2;
            while (j < n && (p[j] == '0' || p[j] == '1')) ++j;
            if (j >= n || p[j] != '\'') return false;
            i = j + 1;
            return true;
        }
        return false;
    }
    // "(" item {"," item} ")", blanks between.
    template <class Item>
    bool list(Item item) {
        if (!eat('(')) return false;
        do {
            blanks();
            if (!item()) return false;
            blanks();
        } while (eat(','));
        return eat(')');
    }
    // One value of a row: NULL, a number, a text or a binary literal.
    bool value() { return keyword("NULL") || text() || binary() || number(); }
};

// The statement's first words, for a message.
QString firstWords(const QByteArray& statement) {
    const QStringList words = QString::fromUtf8(statement.left(240)).simplified().split(' ');
    QString text = words.mid(0, 6).join(' ');
    if (text.size() > 60) text = text.left(60);
    if (words.size() > 6 || text.size() < words.join(' ').size() || statement.size() > 240) text += " ...";
    return text;
}

}  // namespace

DumpReader::DumpReader(const QString& entry, const QString& table, qint64 entrySize)
    : entry_(entry), table_("`" + table.toUtf8() + "`"), maxStatements_(MaxStatementsFor(entrySize)) {}

bool DumpReader::feed(const char* data, qsizetype size) {
    if (!error_.isEmpty()) return false;
    buffer_.append(data, size);
    return scan(false);
}

bool DumpReader::finish() {
    if (!error_.isEmpty()) return false;
    if (!scan(true)) return false;
    if (state_ != State::Normal && state_ != State::Line) {
        error_ = "Entry " + entry_ + " ends inside a quoted text, name or comment";
        return false;
    }
    const QByteArray rest = buffer_;
    buffer_.clear();
    pos_ = 0;
    bool refused = false;
    const QByteArray run = check(rest, &refused);
    if (refused) return false;
    if (!run.isEmpty()) {
        error_ = "Entry " + entry_ + " ends inside the statement \"" + firstWords(run) + "\"";
        return false;
    }
    return true;
}

bool DumpReader::scan(bool atEnd) {
    const char* p = buffer_.constData();
    qsizetype n = buffer_.size();
    while (pos_ < n) {
        const char c = p[pos_];
        switch (state_) {
            case State::Normal:
                if (c == ';') {
                    // The statement is handed on from where it starts; the buffer is cut once per piece
                    // fed, not once per statement.
                    const QByteArray statement = buffer_.mid(start_, pos_ - start_);
                    start_ = ++pos_;
                    if (!handle(statement)) return false;
                    continue;
                }
                if (c == '\'') {
                    state_ = State::Single;
                } else if (c == '"') {
                    state_ = State::Double;
                } else if (c == '`') {
                    state_ = State::Back;
                } else if (c == '#') {
                    state_ = State::Line;
                } else if (c == '-' || c == '/') {
                    // Needs the next characters: wait for them unless the entry has ended.
                    if (pos_ + 2 >= n && !atEnd) return true;
                    const char next = pos_ + 1 < n ? p[pos_ + 1] : '\0';
                    const char after = pos_ + 2 < n ? p[pos_ + 2] : '\0';
                    if (c == '-' && next == '-' && (after == '\0' || isSpace(after) || uchar(after) < 32)) {
                        state_ = State::Line;
                        pos_ += 2;
                        continue;
                    }
                    if (c == '/' && next == '*') {
                        state_ = State::Block;
                        pos_ += 2;
                        continue;
                    }
                }
                break;
            case State::Single:
            case State::Double:
                if (escape_) {
                    escape_ = false;
                } else if (c == '\\') {
                    escape_ = true;
                } else if (c == (state_ == State::Single ? '\'' : '"')) {
                    state_ = State::Normal;
                }
                break;
            case State::Back:
                if (c == '`') state_ = State::Normal;
                break;
            case State::Line:
                if (c == '\n') state_ = State::Normal;
                break;
            case State::Block:
                if (c == '*') {
                    if (pos_ + 1 >= n && !atEnd) return true;
                    if (pos_ + 1 < n && p[pos_ + 1] == '/') {
                        state_ = State::Normal;
                        pos_ += 2;
                        continue;
                    }
                }
                break;
        }
        ++pos_;
    }
    buffer_.remove(0, start_);
    pos_ -= start_;
    start_ = 0;
    if (buffer_.size() > MaxStatement) {
        error_ = "Entry " + entry_ + " holds a statement longer than " + QString::number(MaxStatement >> 20) + " MB";
        return false;
    }
    return true;
}

bool DumpReader::handle(const QByteArray& statement) {
    bool refused = false;
    const QByteArray run = check(statement, &refused);
    if (refused) return false;
    // The dump never ends an empty statement, nor one of comments only.
    if (run.isEmpty()) {
        error_ = "Entry " + entry_ + " holds an empty statement, which a restore point of this program never writes";
        return false;
    }
    // Beside its rows the dump writes a few dozen statements per table: a bound on them keeps an
    // archive of endless small statements from holding the restore.
    if (!run.startsWith("INSERT INTO ") && ++others_ > MaxOtherStatements) {
        error_ = "Entry " + entry_ + " holds more than " + QString::number(MaxOtherStatements) +
                 " statements besides its rows, more than a restore point holds";
        return false;
    }
    // The dump writes many rows per statement: an entry of many small ones was made by other means.
    if (++statements_ > maxStatements_) {
        error_ = "Entry " + entry_ + " holds more than " + QString::number(maxStatements_) +
                 " statements, more than a restore point of its size holds";
        return false;
    }
    return !sink_ || sink_(run);
}

bool DumpReader::refuse(const QByteArray& text) {
    error_ = "Entry " + entry_ + " holds a statement that a restore point of this program never writes: \"" +
             firstWords(text) + "\"";
    return false;
}

QByteArray DumpReader::check(const QByteArray& statement, bool* refused) {
    *refused = false;
    const qsizetype n = statement.size();
    qsizetype i = 0;
    // Leading blanks and comments: the dump's heading lines before the first statement.
    for (;;) {
        while (i < n && isSpace(statement[i])) ++i;
        if (statement.mid(i, 2) == "--" && (i + 2 == n || isSpace(statement[i + 2]) || uchar(statement[i + 2]) < 32)) {
            const qsizetype end = statement.indexOf('\n', i);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (statement.mid(i, kSandboxLine.size()) == kSandboxLine) {
            i += kSandboxLine.size();
            continue;
        }
        // A plain comment; "/*!" and "/*M!" hold statements.
        if (statement.mid(i, 2) == "/*" && statement.mid(i + 2, 1) != "!" && statement.mid(i + 2, 2) != "M!") {
            const qsizetype end = statement.indexOf("*/", i + 2);
            if (end < 0) break;
            i = end + 2;
            continue;
        }
        break;
    }
    qsizetype end = n;
    while (end > i && isSpace(statement[end - 1])) --end;
    const QByteArray s = statement.mid(i, end - i);
    if (s.isEmpty()) return s;
    bool ok;
    if (s.startsWith("INSERT INTO ")) {
        ok = checkInsert(s);
    } else if (s.startsWith("CREATE TABLE ")) {
        ok = checkCreate(s);
    } else {
        ok = s.size() < 512 && checkExact(s);
    }
    if (!ok) {
        *refused = true;
        refuse(s);
        return QByteArray();
    }
    return s;
}

bool DumpReader::checkExact(const QByteArray& s) const {
    const QByteArray line = s.simplified();
    return sessionLines().contains(line) || line == "DROP TABLE IF EXISTS " + table_ ||
           line == "LOCK TABLES " + table_ + " WRITE" || line == "UNLOCK TABLES" ||
           line == "/*!40000 ALTER TABLE " + table_ + " DISABLE KEYS */" ||
           line == "/*!40000 ALTER TABLE " + table_ + " ENABLE KEYS */";
}

bool DumpReader::checkInsert(const QByteArray& s) {
    Lexer l(s, qsizetype(sizeof("INSERT INTO ") - 1));
    l.blanks();
    if (!l.literal(table_)) return false;
    l.blanks();
    // A column list of names only, then rows of values.
    if (l.peek() == '(') {
        if (!l.list([&] { return l.quotedName(); })) return false;
        l.blanks();
    }
    if (!l.keyword("VALUES")) return false;
    qint64 rows = 0;
    do {
        l.blanks();
        if (!l.list([&] { return l.value(); })) return false;
        ++rows;
        l.blanks();
    } while (l.eat(','));
    if (!l.atEnd()) return false;
    rows_ += rows;
    return true;
}

namespace {

bool isForbidden(const QByteArray& word) { return forbiddenDefinitionWords().contains(word); }

// Digits only: a key part's length, a time's precision.
bool digits(Lexer& l) {
    const qsizetype start = l.i;
    while (!l.atEnd() && isDigit(l.peek())) ++l.i;
    return l.i > start && (l.atEnd() || !isWordChar(l.peek()));
}

// CURRENT_TIMESTAMP, bare or with "(" and an optional precision ")".
bool currentTimestamp(Lexer& l) {
    if (!l.keyword("CURRENT_TIMESTAMP")) return false;
    const qsizetype after = l.i;
    l.blanks();
    if (!l.eat('(')) {
        l.i = after;
        return true;
    }
    l.blanks();
    if (l.peek() != ')' && !digits(l)) return false;
    l.blanks();
    return l.eat(')');
}

// A column's default as the dump writes it: a literal, NULL or the current time; never an expression,
// a function or a name.
bool defaultValue(Lexer& l) { return l.keyword("NULL") || l.text() || l.binary() || l.number() || currentTimestamp(l); }

// `name` type[(arguments)] attributes: "(" only after a type that takes arguments (numbers and texts
// only), a DEFAULT only as above, ON UPDATE only the current time.
bool columnDefinition(Lexer& l) {
    if (!l.quotedName()) return false;
    l.blanks();
    QByteArray type;
    if (!l.word(&type) || isForbidden(type)) return false;
    l.blanks();
    if (l.peek() == '(' && !(typesWithArguments().contains(type) && l.list([&] { return l.number() || l.text(); })))
        return false;
    for (;;) {
        l.blanks();
        if (l.atEnd() || l.peek() == ',' || l.peek() == ')') return true;
        QByteArray word;
        if (!l.word(&word) || isForbidden(word)) return false;
        l.blanks();
        if (word == "DEFAULT") {
            if (!defaultValue(l)) return false;
        } else if (word == "ON") {
            if (!l.keyword("UPDATE")) return false;
            l.blanks();
            if (!currentTimestamp(l)) return false;
        } else if (word == "COMMENT") {
            if (!l.text()) return false;
        }
        // Any other word is an attribute on its own (NOT NULL, UNSIGNED, AUTO_INCREMENT, a character
        // set or collation name).
    }
}

// [PRIMARY | UNIQUE | FULLTEXT | SPATIAL] KEY | INDEX [`name`] [USING kind] (`column`[(length)]
// [ASC | DESC], ...) options: "(" only for the column list and a prefix length.
bool keyDefinition(Lexer& l) {
    QByteArray word;
    if (!l.word(&word)) return false;
    if (word == "PRIMARY" || word == "UNIQUE" || word == "FULLTEXT" || word == "SPATIAL") {
        l.blanks();
        const qsizetype at = l.i;
        QByteArray key;
        if (!l.word(&key)) {
            if (word == "PRIMARY") return false;
            l.i = at;
        } else if (key != "KEY" && key != "INDEX") {
            return false;
        }
    } else if (word != "KEY" && word != "INDEX") {
        return false;
    }
    l.blanks();
    if (l.peek() == '`') {
        if (!l.quotedName()) return false;
        l.blanks();
    }
    if (l.keyword("USING")) {
        l.blanks();
        if (!l.word(&word)) return false;
        l.blanks();
    }
    const bool columns = l.list([&] {
        if (!l.quotedName()) return false;
        l.blanks();
        if (l.peek() == '(' && !l.list([&] { return digits(l); })) return false;
        l.blanks();
        const qsizetype at = l.i;
        QByteArray order;
        if (!l.word(&order)) return l.i == at;
        return order == "ASC" || order == "DESC";
    });
    if (!columns) return false;
    for (;;) {
        l.blanks();
        if (l.atEnd() || l.peek() == ',' || l.peek() == ')') return true;
        QByteArray option;
        if (!l.word(&option) || isForbidden(option)) return false;
        l.blanks();
        if (option == "COMMENT") {
            if (!l.text()) return false;
        } else if (option == "KEY_BLOCK_SIZE") {
            l.eat('=');
            l.blanks();
            if (!digits(l)) return false;
        } else if (option == "USING") {
            if (!l.word(&option)) return false;
        }
    }
}

}  // namespace

bool DumpReader::checkCreate(const QByteArray& s) {
    Lexer l(s, qsizetype(sizeof("CREATE TABLE ") - 1));
    l.blanks();
    if (!l.literal(table_)) return false;
    l.blanks();
    // The columns and keys: no point (no qualified name), no operator, no comment, no expression.
    const bool definitions = l.list([&] { return l.peek() == '`' ? columnDefinition(l) : keyDefinition(l); });
    if (!definitions) return false;
    // The table options: name [=] value, the engine one that keeps the table in the server's files.
    for (;;) {
        l.blanks();
        if (l.atEnd()) return true;
        QByteArray option;
        if (!l.word(&option)) return false;
        if (option == "DEFAULT") continue;
        if (option == "CHARACTER") {
            l.blanks();
            if (!l.keyword("SET")) return false;
            option = "CHARSET";
        }
        if (!tableOptions().contains(option)) return false;
        l.blanks();
        l.eat('=');
        l.blanks();
        QByteArray value;
        if (option == "ENGINE") {
            if (!l.word(&value) || !localEngines().contains(value)) return false;
        } else if (!l.word(&value) && !l.number() && !l.text()) {
            return false;
        }
    }
}
