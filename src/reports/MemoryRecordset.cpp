/*
 * Copies a query result into memory as field names plus rows of values, and reads it back through
 * one cursor index, pos_, which value, the year readers and FindRecId all use. The query
 * constructor reads the query to its end, so that query cannot be read again. Every reader gives
 * an invalid value, zero or false, not an error, when the cursor is past the end or a field is
 * unknown.
 */
#include "reports/MemoryRecordset.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/YearValues.h"

MemoryRecordset::MemoryRecordset(QSqlQuery& query) {
    const QSqlRecord rec = query.record();
    for (int i = 0; i < rec.count(); ++i) fields_ << rec.fieldName(i);
    while (query.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i) row << query.value(i);
        records_.push_back(std::move(row));
    }
}

MemoryRecordset::MemoryRecordset(const QStringList& fields, const std::vector<QVariantList>& records)
    : fields_(fields), records_(records) {}

int MemoryRecordset::fieldIndex(const QString& field) const {
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant MemoryRecordset::value(const QString& field) const {
    const int i = fieldIndex(field);
    if (i < 0 || atEnd()) return {};
    return records_[pos_].value(i);
}

// An index outside 0 to YearValues::Count - 1 gives 0 without a read. A null or unknown column
// also gives 0, so only yearIsNull can tell a stored zero from a missing figure.
double MemoryRecordset::yearValue(int i) const {
    if (i < 0 || i >= YearValues::Count) return 0;
    const QVariant v = value(YearColumns[i]);
    return v.isNull() ? 0.0 : v.toDouble();
}

YearValues MemoryRecordset::yearValues() const {
    YearValues v;
    for (int i = 0; i < YearValues::Count; ++i) v[i] = yearValue(i);
    return v;
}

bool MemoryRecordset::yearIsNull(int i) const {
    if (i < 0 || i >= YearValues::Count) return true;
    return value(YearColumns[i]).isNull();
}

// A match leaves pos_ on that record. With no RecID field, or no match, the loop runs pos_ up to
// records_.size(), so atEnd turns true and value then gives an invalid QVariant.
bool MemoryRecordset::FindRecId(double id) {
    const int col = fieldIndex("RecID");
    for (pos_ = 0; pos_ < int(records_.size()); ++pos_)
        if (col >= 0 && !records_[pos_].value(col).isNull() && records_[pos_].value(col).toDouble() == id) return true;
    return false;
}
