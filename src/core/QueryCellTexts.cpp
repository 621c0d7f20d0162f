/*
 * Produces the text a grid cell shows for each column of a query's current row. When the query ran
 * through the MySQL driver as a text query, the constructor keeps the driver's result and records
 * a kind for each column from its Qt type. text() then takes the server's own bytes for the
 * current row whenever the two checkers show they already equal the usual rendering. Any other
 * column or value goes through ValueText on the query's QVariant. The object holds a reference to
 * the query, so the query must outlive it.
 */
#include "core/QueryCellTexts.h"

#include <mysql.h>

#include <QDate>
#include <QDateTime>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>

#include "core/ValueHelpers.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text of a value read through the query, as a grid shows it.
QString ValueText(const QVariant& v) {
    // A NULL value gives the empty text, as the raw path does for a NULL column.
    if (v.isNull()) return {};
    switch (v.typeId()) {
        case QMetaType::QDate:
            return DateToText(v.toDate());
        case QMetaType::QDateTime:
            return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        case QMetaType::Double:
        case QMetaType::Float:
            return NumberText15(v.toDouble());
        default:
            return v.toString();
    }
}

}  // namespace

bool QueryCellTexts::IsPlainAmountText(const char* data, qsizetype length) {
    const char* p = data;
    const char* end = data + length;
    if (p < end && *p == '-') ++p;
    if (p == end) return false;
    int digits = 0;  // significant digits
    // With a leading zero, only "0" itself passes, or "0." followed by at most three zeros and a
    // nonzero digit. "0.00001" has four zeros and is read through the query instead.
    if (*p == '0') {
        ++p;
        if (p == end) return p - data == 1;  // "0", never "-0"
        if (*p != '.') return false;         // no leading zero
        ++p;
        int zeros = 0;
        while (p < end && *p == '0') ++p, ++zeros;
        // 0.0001 and above are written without an exponent; below, NumberText15 writes one.
        if (zeros > 3 || p == end || !IsDigit(*p)) return false;
    } else {
        // For "12.5", whole is 2 and the fraction "5" adds 1, so digits is 3 and the text passes.
        // "12." and "12.50" fail.
        int whole = 0;
        while (p < end && IsDigit(*p)) ++p, ++whole;
        if (whole == 0 || whole > 15) return false;
        digits = whole;
        if (p == end) return true;
        if (*p != '.') return false;
        ++p;
        if (p == end) return false;
    }
    const char* fraction = p;
    while (p < end && IsDigit(*p)) ++p;
    if (p != end || p == fraction || p[-1] == '0') return false;  // digits only, no trailing zero
    // In "0.000ddd" the digits after the zeros count (the fraction starts after them); in "ddd.ddd" all.
    digits += int(p - fraction);
    return digits <= 15;
}

bool QueryCellTexts::IsPlainWholeNumberText(const char* data, qsizetype length) {
    const char* p = data;
    const char* end = data + length;
    if (p < end && *p == '-') ++p;
    // A lone "0" passes only when no sign precedes it.
    if (p == end || (*p == '0' && (p + 1 != end || p != data))) return false;  // "0" alone, never "-0" or "007"
    for (; p < end; ++p)
        if (!IsDigit(*p)) return false;
    // The length includes the sign, so "-" plus 17 digits is the longest accepted.
    return length <= 18;  // well inside every integer type
}

QueryCellTexts::QueryCellTexts(const QSqlQuery& query) : query_(query) {
    const QSqlResult* r = query.result();
    const QVariant handle = r ? r->handle() : QVariant();
    // The driver's result of a query run as text comes as "MYSQL_RES*" (a prepared one as a statement).
    const char* name = handle.typeName();
    // MYSQL_RES is the typedef of st_mysql_res, so either type name denotes the same pointer.
    if (name && (qstrcmp(name, "MYSQL_RES*") == 0 || qstrcmp(name, "st_mysql_res*") == 0))
        result_ = *static_cast<MYSQL_RES* const*>(handle.constData());
    const QSqlRecord record = query.record();
    // When the driver's column count differs from the record's, result_ is left null and kinds_
    // empty, so every text() call reads through the query.
    if (!result_ || int(mysql_num_fields(result_)) != record.count()) {
        result_ = nullptr;
        return;
    }
    // Only Double, integer and QString columns get a kind; all others stay Other.
    kinds_.resize(size_t(record.count()), Kind::Other);
    for (int f = 0; f < record.count(); ++f) {
        switch (record.field(f).metaType().id()) {
            case QMetaType::Double:
                kinds_[size_t(f)] = Kind::Amount;
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Char:
            case QMetaType::UChar:
                kinds_[size_t(f)] = Kind::WholeNumber;
                break;
            case QMetaType::QString:
                kinds_[size_t(f)] = Kind::Text;
                break;
            default:
                break;
        }
    }
}

QString QueryCellTexts::text(int field) const {
    // isValid() ensures the query sits on a row; current_row is the driver's current row, read in
    // place with its byte lengths.
    if (result_ && field >= 0 && size_t(field) < kinds_.size() && kinds_[size_t(field)] != Kind::Other &&
        query_.isValid()) {
        const MYSQL_ROW row = result_->current_row;
        const unsigned long* lengths = row ? mysql_fetch_lengths(result_) : nullptr;
        if (lengths) {
            const char* data = row[field];
            if (!data) return {};
            const qsizetype length = qsizetype(lengths[field]);
            switch (kinds_[size_t(field)]) {
                case Kind::Text:
                    return QString::fromUtf8(data, length);
                case Kind::Amount:
                    // A text that fails the check, such as "12.50" or one with an exponent, falls
                    // through to the query's value.
                    if (IsPlainAmountText(data, length)) return QString::fromLatin1(data, length);
                    break;
                case Kind::WholeNumber:
                    if (IsPlainWholeNumberText(data, length)) return QString::fromLatin1(data, length);
                    break;
                case Kind::Other:
                    break;
            }
        }
    }
    return ValueText(query_.value(field));
}
