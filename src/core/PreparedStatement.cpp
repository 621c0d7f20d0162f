/*
 * Runs MariaDB prepared statements through the client library, outside Qt's query classes, while
 * binding parameters and returning column values the way Qt's MySQL driver does. ConnectionOf
 * takes the library handle from an open Qt driver, and Prepare turns SQL into a PreparedStatement
 * that owns the statement handle. execute binds each parameter with Bind into a BoundValue, runs
 * the statement, and sets up one Column buffer per result field. It then stores the whole result
 * on the client, fetches every row, decodes the values with Decode and drains any further results.
 * SelectsAllColumns is a separate token scan of the SQL text and shares no state with the rest.
 */
#include "core/PreparedStatement.h"

#include <mysql.h>

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlField>
#include <cstring>
#include <vector>

namespace {

// The Qt type of a result column, as Qt's MySQL driver gives it.
QMetaType ColumnType(enum_field_types type, unsigned int flags) {
    // The unsigned flag matters only for integer kinds; every other branch ignores it.
    const bool isUnsigned = flags & UNSIGNED_FLAG;
    switch (type) {
        case MYSQL_TYPE_TINY:
            return QMetaType(isUnsigned ? QMetaType::UChar : QMetaType::Char);
        case MYSQL_TYPE_SHORT:
            return QMetaType(isUnsigned ? QMetaType::UShort : QMetaType::Short);
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_INT24:
            return QMetaType(isUnsigned ? QMetaType::UInt : QMetaType::Int);
        case MYSQL_TYPE_YEAR:
            // YEAR always comes as a signed Int, even when the unsigned flag is set.
            return QMetaType(QMetaType::Int);
        case MYSQL_TYPE_BIT:
        // BIT is read as a 64-bit integer, so its bits arrive as a number.
        case MYSQL_TYPE_LONGLONG:
            return QMetaType(isUnsigned ? QMetaType::ULongLong : QMetaType::LongLong);
        case MYSQL_TYPE_FLOAT:
        case MYSQL_TYPE_DOUBLE:
        case MYSQL_TYPE_DECIMAL:
        case MYSQL_TYPE_NEWDECIMAL:
            return QMetaType(QMetaType::Double);
        case MYSQL_TYPE_DATE:
            return QMetaType(QMetaType::QDate);
        case MYSQL_TYPE_DATETIME:
        case MYSQL_TYPE_TIMESTAMP:
            return QMetaType(QMetaType::QDateTime);
        case MYSQL_TYPE_STRING:
        case MYSQL_TYPE_VAR_STRING:
        case MYSQL_TYPE_BLOB:
        case MYSQL_TYPE_TINY_BLOB:
        case MYSQL_TYPE_MEDIUM_BLOB:
        case MYSQL_TYPE_LONG_BLOB:
        case MYSQL_TYPE_GEOMETRY:
        case MYSQL_TYPE_JSON:
            // The binary flag separates bytes from text within these types: a BLOB gives a
            // QByteArray, while a TEXT column, which the server also reports as a BLOB type, gives
            // a QString.
            return QMetaType((flags & BINARY_FLAG) ? QMetaType::QByteArray : QMetaType::QString);
        default:  // TIME (its range passes a day), ENUM, SET and the rest come as text
            return QMetaType(QMetaType::QString);
    }
}

// These types have their fetch buffers sized only after the result is stored, from the longest
// value actually held.
bool IsBlob(enum_field_types t) {
    return t == MYSQL_TYPE_TINY_BLOB || t == MYSQL_TYPE_BLOB || t == MYSQL_TYPE_MEDIUM_BLOB ||
           t == MYSQL_TYPE_LONG_BLOB || t == MYSQL_TYPE_JSON;
}

// Only these server types are fetched into a MYSQL_TIME structure; every other non-integer type
// comes back as text.
bool IsDateOrDateTime(enum_field_types t) {
    return t == MYSQL_TYPE_DATE || t == MYSQL_TYPE_DATETIME || t == MYSQL_TYPE_TIMESTAMP;
}

// For these ids execute gives the column an 8-byte binary buffer, and Decode reads that buffer as
// a raw integer.
bool IsInteger(int id) {
    return id == QMetaType::Char || id == QMetaType::UChar || id == QMetaType::Short || id == QMetaType::UShort ||
           id == QMetaType::Int || id == QMetaType::UInt || id == QMetaType::LongLong || id == QMetaType::ULongLong;
}

// A value Qt's driver sends as SQL NULL: a null variant, a null text or byte string, an invalid date or time.
bool IsNullValue(const QVariant& v) {
    // A null QString counts as NULL but an empty one does not: QString() gives NULL, QString("")
    // gives an empty string.
    if (v.isNull()) return true;
    switch (v.typeId()) {
        case QMetaType::QString:
            return static_cast<const QString*>(v.constData())->isNull();
        case QMetaType::QByteArray:
            return static_cast<const QByteArray*>(v.constData())->isNull();
        case QMetaType::QDateTime:
            return !static_cast<const QDateTime*>(v.constData())->isValid();
        case QMetaType::QDate:
            return static_cast<const QDate*>(v.constData())->isNull();
        case QMetaType::QTime:
            return !static_cast<const QTime*>(v.constData())->isValid();
        default:
            return false;
    }
}

QSqlError StatementError(const char* what, MYSQL_STMT* stmt) {
    return QSqlError(QStringLiteral("QMYSQL3: ") + QLatin1String(what), QString::fromUtf8(mysql_stmt_error(stmt)),
                     QSqlError::StatementError, QString::number(mysql_stmt_errno(stmt)));
}

// One bound value, held until the execution has sent it.
struct BoundValue {
    // Bind points each MYSQL_BIND buffer into one of these fields, so a BoundValue must stay in
    // place until mysql_stmt_execute has returned.
    qint64 integer = 0;
    double number = 0;
    char flag = 0;
    MYSQL_TIME time{};
    QByteArray bytes;
    my_bool isNull = 0;
};

void Bind(const QVariant& value, BoundValue& held, MYSQL_BIND& bind) {
    // is_null is set for every type, and the buffer type is still chosen, so the server knows the
    // kind of a NULL placeholder too.
    held.isNull = IsNullValue(value) ? 1 : 0;
    bind.is_null = &held.isNull;
    bind.length = nullptr;
    bind.is_unsigned = 0;
    const int type = value.typeId();
    switch (type) {
        case QMetaType::QByteArray:
            held.bytes = value.toByteArray();
            bind.buffer_type = MYSQL_TYPE_BLOB;
            bind.buffer = held.bytes.data();
            bind.buffer_length = static_cast<unsigned long>(held.bytes.size());
            break;
        case QMetaType::QTime:
        case QMetaType::QDate:
        case QMetaType::QDateTime: {
            MYSQL_TIME& t = held.time;
            // A QDateTime fills both the time and the date parts; parts a type does not set stay
            // zero from MYSQL_TIME{}.
            if (type != QMetaType::QDate) {
                const QTime time = value.toTime();
                t.hour = time.hour();
                t.minute = time.minute();
                t.second = time.second();
                // Milliseconds become microseconds: 250 ms becomes a second_part of 250000.
                t.second_part = time.msec() * 1000;
            }
            if (type != QMetaType::QTime) {
                const QDate date = value.toDate();
                t.year = date.year();
                t.month = date.month();
                t.day = date.day();
            }
            if (type == QMetaType::QTime) {
                bind.buffer_type = MYSQL_TYPE_TIME;
                t.time_type = MYSQL_TIMESTAMP_TIME;
            } else if (type == QMetaType::QDate) {
                bind.buffer_type = MYSQL_TYPE_DATE;
                t.time_type = MYSQL_TIMESTAMP_DATE;
            } else {
                bind.buffer_type = MYSQL_TYPE_DATETIME;
                t.time_type = MYSQL_TIMESTAMP_DATETIME;
            }
            bind.buffer = &t;
            bind.buffer_length = sizeof(MYSQL_TIME);
            break;
        }
        case QMetaType::Int:
        case QMetaType::UInt: {
            // A UInt keeps its bits in a qint32, and is_unsigned makes the server read them back
            // as unsigned: 4000000000 is held as -294967296 and arrives as 4000000000.
            const qint32 v = type == QMetaType::Int ? value.toInt() : static_cast<qint32>(value.toUInt());
            // The 4 bytes go to the start of the 8-byte field, which is where bind.buffer points.
            std::memcpy(&held.integer, &v, sizeof v);
            bind.buffer_type = MYSQL_TYPE_LONG;
            bind.buffer = &held.integer;
            bind.buffer_length = sizeof(qint32);
            bind.is_unsigned = type == QMetaType::UInt;
            break;
        }
        case QMetaType::Bool:
            held.flag = value.toBool() ? 1 : 0;
            bind.buffer_type = MYSQL_TYPE_TINY;
            bind.buffer = &held.flag;
            bind.buffer_length = 1;
            break;
        case QMetaType::Double:
            held.number = value.toDouble();
            bind.buffer_type = MYSQL_TYPE_DOUBLE;
            bind.buffer = &held.number;
            bind.buffer_length = sizeof(double);
            break;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            held.integer = type == QMetaType::LongLong ? value.toLongLong() : static_cast<qint64>(value.toULongLong());
            bind.buffer_type = MYSQL_TYPE_LONGLONG;
            bind.buffer = &held.integer;
            bind.buffer_length = sizeof(qint64);
            bind.is_unsigned = type == QMetaType::ULongLong;
            break;
        // Types without a branch of their own, such as a float, are sent as the UTF-8 bytes of
        // their text.
        default:  // text, and every other type as its text
            held.bytes = value.toString().toUtf8();
            bind.buffer_type = MYSQL_TYPE_STRING;
            bind.buffer = held.bytes.data();
            bind.buffer_length = static_cast<unsigned long>(held.bytes.size());
            break;
    }
}

// One result column: its Qt type and the buffer a row is fetched into.
struct Column {
    QMetaType type;
    enum_field_types fieldType = MYSQL_TYPE_NULL;
    std::vector<char> buffer;
    // After a fetch this holds the value's full length, which can exceed the buffer; truncated is
    // set when it does.
    unsigned long length = 0;
    my_bool isNull = 0;
    my_bool truncated = 0;
};

QVariant Decode(const Column& c, const char* data, unsigned long length) {
    // A NULL value gives a null QVariant that still carries the column's type.
    if (c.isNull) return QVariant(c.type);
    const int id = c.type.id();
    if (IsInteger(id)) {
        // Copies the type's size in bytes from the buffer; the buffer is bound with the server's
        // integer type and its sign flag.
        const QVariant v(c.type, data);
        // One-byte integers come as int, not as characters.
        if (id == QMetaType::UChar) return v.toUInt();
        if (id == QMetaType::Char) return v.toInt();
        return v;
    }
    // The test uses the server type, not the Qt id, because only for these types does the buffer
    // hold a MYSQL_TIME.
    if (IsDateOrDateTime(c.fieldType)) {
        const auto* t = reinterpret_cast<const MYSQL_TIME*>(data);
        const QDate date(int(t->year), int(t->month), int(t->day));
        if (id == QMetaType::QDate) return date;
        // Microseconds are cut to milliseconds: a second_part of 123456 gives 123 ms.
        return QDateTime(date, QTime(int(t->hour), int(t->minute), int(t->second), int(t->second_part / 1000)));
    }
    if (id == QMetaType::QByteArray) return QByteArray(data, qsizetype(length));
    const QString text = QString::fromUtf8(data, qsizetype(length));
    // FLOAT, DOUBLE and DECIMAL are bound as text in execute, so they are parsed here; text that
    // does not parse gives an invalid QVariant.
    if (id == QMetaType::Double) {
        bool ok = false;
        const double d = text.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    return text;
}

// Builds the record entry of a column: NOT NULL marks it required, and the server's type number
// becomes its SQL type.
QSqlField FieldOf(const MYSQL_FIELD& f) {
    QSqlField field(QString::fromUtf8(f.name), ColumnType(f.type, f.flags), QString::fromUtf8(f.table));
    field.setRequired(IS_NOT_NULL(f.flags));
    field.setLength(int(f.length));
    field.setPrecision(int(f.decimals));
    field.setSqlType(int(f.type));
    field.setAutoValue(f.flags & AUTO_INCREMENT_FLAG);
    return field;
}

}  // namespace

MYSQL* PreparedStatement::ConnectionOf(const QSqlDriver* driver) {
    // Without an open connection there is no handle to read.
    if (!driver || !driver->isOpen()) return nullptr;
    const QVariant handle = driver->handle();
    // The driver registers the handle's type under the library's structure name or its typedef.
    const char* name = handle.typeName();
    // A handle registered under any other type name gives nullptr, so the variant's data is
    // reinterpreted only when it holds a MYSQL pointer.
    if (!name || (qstrcmp(name, "MYSQL*") != 0 && qstrcmp(name, "st_mysql*") != 0)) return nullptr;
    return *static_cast<MYSQL* const*>(handle.constData());
}

unsigned long PreparedStatement::ConnectionNumber(const QSqlDriver* driver) {
    MYSQL* connection = ConnectionOf(driver);
    // 0 stands for no open connection, not for a server thread.
    return connection ? mysql_thread_id(connection) : 0;
}

std::unique_ptr<PreparedStatement> PreparedStatement::Prepare(MYSQL* connection, const QString& sql, QSqlError& error) {
    MYSQL_STMT* stmt = mysql_stmt_init(connection);
    // When init fails there is no statement yet, so the error text and number are taken from the
    // connection.
    if (!stmt) {
        error = QSqlError("QMYSQL3: Unable to prepare statement", QString::fromUtf8(mysql_error(connection)),
                          QSqlError::StatementError, QString::number(mysql_errno(connection)));
        return nullptr;
    }
    const QByteArray text = sql.toUtf8();
    if (mysql_stmt_prepare(stmt, text.constData(), static_cast<unsigned long>(text.size())) != 0) {
        error = StatementError("Unable to prepare statement", stmt);
        // The statement is closed before returning, so a refused prepare leaves nothing open.
        mysql_stmt_close(stmt);
        return nullptr;
    }
    auto prepared = std::unique_ptr<PreparedStatement>(new PreparedStatement(stmt));
    // Fixed when the statement is prepared; execute compares it with the field count of each
    // execution.
    prepared->returnsRows_ = mysql_stmt_field_count(stmt) > 0;
    return prepared;
}

PreparedStatement::~PreparedStatement() { mysql_stmt_close(stmt_); }

bool PreparedStatement::execute(const QVariantList& params, StatementResult& result, QSqlError& error) {
    MYSQL_STMT* stmt = stmt_;
    const unsigned long placeholders = mysql_stmt_param_count(stmt);
    // Both vectors are sized before any Bind runs, so the addresses stored in the binds stay valid
    // until execution.
    std::vector<MYSQL_BIND> binds(placeholders);
    std::vector<BoundValue> held(placeholders);
    if (placeholders > 0) {
        // Any mismatch between values and placeholders, too few or too many, fails before anything
        // is sent to the server.
        if (placeholders != static_cast<unsigned long>(params.size())) {
            // Values of an earlier execution must never stand in for missing ones.
            error =
                QSqlError("QMYSQL3: Unable to execute statement",
                          "No data supplied for parameters in prepared statement", QSqlError::StatementError, "2031");
            return false;
        }
        // Fields that Bind leaves alone stay zero.
        std::memset(binds.data(), 0, binds.size() * sizeof(MYSQL_BIND));
        for (unsigned long i = 0; i < placeholders; ++i) Bind(params.at(qsizetype(i)), held[i], binds[i]);
        if (mysql_stmt_bind_param(stmt, binds.data()) != 0) {
            error = StatementError("Unable to bind value", stmt);
            return false;
        }
    }
    if (mysql_stmt_execute(stmt) != 0) {
        error = StatementError("Unable to execute statement", stmt);
        return false;
    }
    // The caller's result is replaced only after a successful execution; a failure leaves it as it
    // was.
    result = StatementResult();
    result.rowsAffected = static_cast<int>(mysql_stmt_affected_rows(stmt));
    // An insert id of 0 leaves lastInsertId invalid.
    if (const quint64 id = mysql_stmt_insert_id(stmt)) result.lastInsertId = QVariant(id);

    // Rows are read when the prepared statement has result columns; the column types, lengths and the
    // values are those of this execution. A statement that only shows its rows on execution (a procedure's
    // results) gives none, as with Qt's driver.
    const unsigned int columnCount = mysql_stmt_field_count(stmt);
    // Columns that appear only on execution are stored and freed so the connection is free again;
    // such a result has no rows and isSelect stays false.
    if (columnCount > 0 && !returnsRows_) {
        mysql_stmt_store_result(stmt);
        mysql_stmt_free_result(stmt);
    } else if (columnCount > 0) {
        result.isSelect = true;
        MYSQL_RES* meta = mysql_stmt_result_metadata(stmt);
        const MYSQL_FIELD* fields = meta ? mysql_fetch_fields(meta) : nullptr;
        std::vector<Column> columns(columnCount);
        std::vector<MYSQL_BIND> out(columnCount);
        std::memset(out.data(), 0, out.size() * sizeof(MYSQL_BIND));
        bool hasBlobs = false;
        // Without metadata no column is set up, and ok below turns false, so execute reports a
        // fetch error.
        for (unsigned int i = 0; fields && i < columnCount; ++i) {
            const MYSQL_FIELD& f = fields[i];
            Column& c = columns[i];
            MYSQL_BIND& b = out[i];
            result.record.append(FieldOf(f));
            c.type = ColumnType(f.type, f.flags);
            c.fieldType = f.type;
            // Numbers with a fraction come as the client library's text of them, read as Qt's driver reads it.
            b.buffer_type = f.type;
            // Only the text branch keeps this size: the field's stated length plus one.
            unsigned long size = f.length + 1;
            if (IsBlob(f.type)) {
                size = 0;  // sized once the rows are stored
                hasBlobs = true;
            } else if (IsDateOrDateTime(f.type)) {
                size = sizeof(MYSQL_TIME);
            } else if (IsInteger(c.type.id())) {
                // Eight bytes fit every integer width up to LONGLONG.
                size = 8;
            } else {
                b.buffer_type = MYSQL_TYPE_STRING;
            }
            // One zero byte beyond buffer_length is kept in every buffer.
            c.buffer.assign(size + 1, 0);
            c.length = size;
            b.buffer = c.buffer.data();
            b.buffer_length = size;
            b.is_null = &c.isNull;
            b.length = &c.length;
            b.error = &c.truncated;
            b.is_unsigned = (f.flags & UNSIGNED_FLAG) ? 1 : 0;
        }
        bool ok = fields && mysql_stmt_bind_result(stmt, out.data()) == 0;
        if (ok && hasBlobs) {
            const my_bool updateMaxLength = 1;
            // Makes mysql_stmt_store_result fill max_length, which sizes the blob buffers below;
            // it is asked for only when there is a blob column.
            mysql_stmt_attr_set(stmt, STMT_ATTR_UPDATE_MAX_LENGTH, &updateMaxLength);
        }
        // The whole result is read to the client before any fetch, which gives max_length and lets
        // a truncated column be read again.
        ok = ok && mysql_stmt_store_result(stmt) == 0;
        if (ok && hasBlobs) {
            for (unsigned int i = 0; i < columnCount; ++i) {
                if (!IsBlob(fields[i].type)) continue;
                // When the longest value is 70000 bytes the buffer gets 70001 bytes and
                // buffer_length 70000; the result is bound again because the buffers moved.
                columns[i].buffer.assign(fields[i].max_length + 1, 0);
                out[i].buffer = columns[i].buffer.data();
                out[i].buffer_length = fields[i].max_length;
            }
            ok = mysql_stmt_bind_result(stmt, out.data()) == 0;
        }
        while (ok) {
            const int rc = mysql_stmt_fetch(stmt);
            if (rc == MYSQL_NO_DATA) break;
            // MYSQL_DATA_TRUNCATED is accepted here; each truncated column is read again below.
            if (rc != 0 && rc != MYSQL_DATA_TRUNCATED) {
                ok = false;
                break;
            }
            QVariantList row;
            row.reserve(columnCount);
            for (unsigned int i = 0; i < columnCount; ++i) {
                const Column& c = columns[i];
                // When a column's stated length is 5 and the value's length is 8, the buffer holds
                // only 5 bytes and c.length says 8, so the value is read again into an 8-byte
                // buffer.
                if (!c.truncated || c.isNull) {
                    row << Decode(c, c.buffer.data(), c.length);
                    continue;
                }
                // A value longer than its column's stated length is read again whole.
                std::vector<char> whole(c.length + 1, 0);
                MYSQL_BIND again = out[i];
                my_bool truncatedAgain = 0;
                again.buffer = whole.data();
                again.buffer_length = c.length;
                again.error = &truncatedAgain;
                unsigned long length = 0;
                again.length = &length;
                // Offset 0 reads the whole value of column i from the current row; a failure drops
                // the row and ends the fetch.
                if (mysql_stmt_fetch_column(stmt, &again, i, 0) != 0) {
                    ok = false;
                    break;
                }
                row << Decode(c, whole.data(), length);
            }
            // A row that failed partway is never added.
            if (ok) result.rows << row;
        }
        // The error is read before the result is freed, so it describes this fetch.
        if (!ok) error = StatementError("Unable to fetch data", stmt);
        mysql_stmt_free_result(stmt);
        if (meta) mysql_free_result(meta);
        if (!ok) return false;
    }
    // Further results (a procedure's) are read and dropped so that the connection is ready for the next
    // statement.
    while (mysql_stmt_more_results(stmt) && mysql_stmt_next_result(stmt) == 0) {
        mysql_stmt_store_result(stmt);
        mysql_stmt_free_result(stmt);
    }
    return true;
}

namespace {

// One token of a statement, as far as telling a "*" apart needs it.
struct StarToken {
    enum Kind { None, Word, Quoted, Mark } kind = None;
    QString word;  // a word, upper-cased
    QChar mark;    // a punctuation mark
};

// Characters from 128 upward count as word characters, so a non-ASCII identifier stays one word.
bool IsWordChar(QChar ch) { return ch.isLetterOrNumber() || ch == u'_' || ch == u'$' || ch.unicode() >= 128; }

// Words that may stand between SELECT and its select list: a "*" after them starts the list.
bool IsSelectModifier(const QString& upper) {
    static const char* const modifiers[] = {
        "SELECT",           "DISTINCT",       "DISTINCTROW",       "ALL",       "HIGH_PRIORITY", "STRAIGHT_JOIN",
        "SQL_SMALL_RESULT", "SQL_BIG_RESULT", "SQL_BUFFER_RESULT", "SQL_CACHE", "SQL_NO_CACHE",  "SQL_CALC_FOUND_ROWS"};
    for (const char* m : modifiers)
        if (upper == QLatin1String(m)) return true;
    return false;
}

// The token ending just before a multiplication's "*": a column, a number, a value in quotes, a closing
// bracket or a placeholder.
bool EndsOperand(const StarToken& t) {
    // In "a * b" the previous token is the word A, so the "*" is a multiplication; after SELECT or
    // DISTINCT the word is a modifier, so the "*" starts the select list.
    if (t.kind == StarToken::Quoted) return true;
    if (t.kind == StarToken::Word) return !IsSelectModifier(t.word);
    return t.kind == StarToken::Mark && (t.mark == u')' || t.mark == u'?');
}

}  // namespace

bool PreparedStatement::SelectsAllColumns(const QString& sql) {
    // Text without a "*" needs no scan.
    if (!sql.contains(u'*')) return false;
    const qsizetype n = sql.size();
    StarToken previous;
    bool starPending = false;  // a "*" right after "(": COUNT(*) unless the next token says otherwise
    qsizetype i = 0;
    // Skips spaces and comments, reads one token into t by advancing the shared index i, and
    // returns false once the text ends.
    auto next = [&](StarToken& t) -> bool {
        while (i < n) {
            const QChar ch = sql[i];
            if (ch.isSpace()) {
                ++i;
            } else if (ch == u'#' || (ch == u'-' && i + 2 < n && sql[i + 1] == u'-' && sql[i + 2].isSpace())) {
                while (i < n && sql[i] != u'\n') ++i;
            } else if (ch == u'/' && i + 1 < n && sql[i + 1] == u'*') {
                // A block comment with no end runs to the end of the text.
                const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
                i = end < 0 ? n : end + 2;
            } else {
                break;
            }
        }
        if (i >= n) return false;
        const QChar ch = sql[i];
        if (ch == u'\'' || ch == u'"' || ch == u'`') {
            ++i;
            while (i < n) {
                // Inside single or double quotes a backslash skips the next character; backticks
                // take no escapes.
                if (sql[i] == u'\\' && ch != u'`') {
                    i += 2;
                } else if (sql[i] == ch) {
                    ++i;
                    // A doubled quote keeps the token open: 'it''s' is one token.
                    if (i < n && sql[i] == ch) {
                        ++i;  // a doubled quote stays inside
                    } else {
                        break;
                    }
                } else {
                    ++i;
                }
            }
            t = StarToken{StarToken::Quoted, {}, {}};
        } else if (IsWordChar(ch)) {
            const qsizetype start = i;
            while (i < n && IsWordChar(sql[i])) ++i;
            // Words are upper-cased so that modifiers compare without regard to case.
            t = StarToken{StarToken::Word, sql.mid(start, i - start).toUpper(), {}};
        } else {
            ++i;
            t = StarToken{StarToken::Mark, {}, ch};
        }
        return true;
    };
    StarToken t;
    while (next(t)) {
        // The token after "(*" decides it: ")" makes COUNT(*), which is ignored, and anything else
        // means a select list in brackets.
        if (starPending) {
            starPending = false;
            // "(*)" counts rows; "(* ..." opens a select list in brackets.
            if (!(t.kind == StarToken::Mark && t.mark == u')')) return true;
        }
        if (t.kind == StarToken::Mark && t.mark == u'*') {
            if (previous.kind == StarToken::Mark && previous.mark == u'(') {
                starPending = true;
            } else if (!EndsOperand(previous)) {
                return true;
            }
        }
        previous = t;
    }
    // A text that ends right after "(*" counts as selecting all columns.
    return starPending;
}
