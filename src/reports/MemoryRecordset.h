#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "core/YearValues.h"

class QSqlQuery;

// A query result held in memory with a cursor, as the report fillers walk it: the records in the
// order the server returned them, fields read by name (without regard to case).
class MemoryRecordset {
public:
    MemoryRecordset() = default;
    // Reads every record of the query; the cursor stands on the first one.
    explicit MemoryRecordset(QSqlQuery& query);
    // For tests and callers that build a result by hand: the field names, then the records.
    MemoryRecordset(const QStringList& fields, const std::vector<QVariantList>& records);

    int RecordCount() const { return int(records_.size()); }
    bool isEmpty() const { return records_.empty(); }
    // True when the cursor stands after the last record (always so for an empty result).
    bool atEnd() const { return pos_ >= int(records_.size()); }
    void MoveFirst() { pos_ = 0; }
    void MoveNext() {
        if (!atEnd()) ++pos_;
    }
    // The field of the current record; an invalid QVariant at the end or for an unknown field.
    QVariant value(const QString& field) const;
    // The year column i (0 nActual1 .. 9 nProjected7) of the current record as a number; 0 when
    // missing or null.
    double yearValue(int i) const;
    // The ten year columns of the current record (yearValue of each).
    YearValues yearValues() const;
    bool yearIsNull(int i) const;
    // Moves to the first record whose RecID equals the id; at the end when none does.
    bool FindRecId(double id);

private:
    int fieldIndex(const QString& field) const;

    QStringList fields_;
    std::vector<QVariantList> records_;
    int pos_ = 0;
};
