/*
 * Holds the statement being computed in memory and writes it to a temporary work table. `put`
 * stores each row's amounts held at the amount format and queues its number. `row` and `total`
 * read those held amounts back, so subtotals add up the lines as shown, not the typed figures.
 * `flush` then sends every queued row in a single INSERT. `create` comes first so that both the
 * table and the in-memory rows start empty; the static helpers read stored rows, one row, or
 * server-side sums.
 */
#include "engine/StatementTable.h"

#include <algorithm>

#include "core/Database.h"
#include "engine/EngineSql.h"
#include "engine/WorkTables.h"
#include "grid/HeldAmount.h"

// The quoted table name is worked out once here and reused by every flush.
StatementTable::StatementTable(Database& db, const QString& name, const QString& amountFormat)
    : db_(db), name_(name), format_(amountFormat), quoted_(WorkTableIdentifier(name)) {}

void StatementTable::create() {
    Create(db_, name_);
    rows_.clear();
    pending_.clear();
}

// A row with the same number replaces the one held, and the number is queued for the next flush.
void StatementTable::put(int recId, const QString& caption, const YearValues& values) {
    rows_[recId] = StatementRow{double(recId), caption, StoredAmounts(HeldAmounts(values, format_))};
    pending_.push_back(recId);
}

YearValues StatementTable::row(int recId) const {
    const auto it = rows_.find(recId);
    // A number never put reads as zeros, so a total that names it adds nothing for it.
    return it == rows_.end() ? YearValues{} : it->second.values;
}

YearValues StatementTable::total(std::initializer_list<int> plus, std::initializer_list<int> minus) const {
    QList<YearValues> added, taken;
    for (int id : plus) added << row(id);
    for (int id : minus) taken << row(id);
    return total(added, taken);
}

YearValues StatementTable::total(const QList<YearValues>& plus, const QList<YearValues>& minus) const {
    return StoredAmounts(ShownTotal(plus, minus, format_));
}

void StatementTable::flush() {
    // With nothing queued no statement is sent, because an INSERT without VALUES is not valid SQL.
    if (pending_.empty()) return;
    SqlBuilder sql;
    // All queued rows go into one multi-row INSERT, with captions and amounts bound as parameters.
    sql << "INSERT INTO " << quoted_ << "(RecID,cParticular," << YearColumnList() << ") VALUES ";
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const StatementRow& r = rows_.at(pending_[i]);
        if (i > 0) sql << ",";
        sql << "(" << QString::number(pending_[i]) << ",";
        sql.bind(r.cParticular) << ",";
        sql.bindYears(r.values) << ")";
    }
    db_.exec(sql.text, sql.params);
    // The queue is cleared only after the write, so a later flush sends only rows put since.
    pending_.clear();
}

void StatementTable::flushInRecIdOrder() {
    // For example, rows put as 5, 2, 9 are written as 2, 5, 9.
    std::stable_sort(pending_.begin(), pending_.end());
    flush();
}

void StatementTable::Create(Database& db, const QString& name) {
    WorkTables::MakeEmpty(db, name,
                          "(RecID DOUBLE NOT NULL,cParticular VARCHAR(255) NOT NULL,nActual1 Double NOT NULL,"
                          "nActual2 Double NOT NULL,nEstimated Double NOT NULL,nProjected1 Double NOT NULL,"
                          "nProjected2 Double NOT NULL,nProjected3 Double NOT NULL,nProjected4 Double NOT NULL,"
                          "nProjected5 Double NOT NULL,nProjected6 Double NOT NULL,nProjected7 Double NOT NULL)");
}

StatementRows StatementTable::Read(Database& db, const QString& name) {
    QSqlQuery q = db.query("SELECT RecID,cParticular," + YearColumnList() + " FROM " + WorkTableIdentifier(name) +
                           " ORDER BY RecID");
    StatementRows rows;
    while (q.next()) rows.push_back(StatementRow{q.value(0).toDouble(), q.value(1).toString(), ReadYearValues(q, 2)});
    return rows;
}

YearValues StatementTable::ReadRow(Database& db, const QString& name, int recId) {
    QSqlQuery q =
        db.query("SELECT " + YearColumnList() + " FROM " + WorkTableIdentifier(name) + " WHERE RecID=?", {recId});
    return q.next() ? ReadYearValues(q, 0) : YearValues{};
}

YearValues StatementTable::SumRows(Database& db, const QString& name, const QList<int>& recIds) {
    SqlBuilder sql;
    // Each number is bound as its own parameter, and the sums come from the server, not from
    // ShownTotal.
    sql << "SELECT " << YearSumList() << " FROM " << WorkTableIdentifier(name) << " WHERE RecID IN (";
    for (int i = 0; i < recIds.size(); ++i) {
        if (i) sql << ",";
        sql.bind(recIds[i]);
    }
    sql << ")";
    QSqlQuery q = db.query(sql.text, sql.params);
    // When the query returns no row, the result is zeros.
    return q.next() ? ReadYearValues(q, 0) : YearValues{};
}
