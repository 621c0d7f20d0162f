/*
 * Builds the SQL pieces for the ten year columns and reads and writes rows of the yearly figure
 * table, always scoped by the current client code and project. ReadYears and AppendYears convert
 * between query columns, bound parameters and YearValues. WriteOwnedRow tries an UPDATE and
 * inserts only when nothing matched. WriteOwnedRows splits its rows by `present` into one
 * CASE-based UPDATE and one multi-row INSERT. Statement work tables are temporary tables that are
 * recreated, filled and summed by RecID.
 */
#include "engine/ProjectionRows.h"

#include <QStringList>
#include <functional>

#include "core/Tables.h"
#include "engine/EngineSql.h"

namespace EngineCalc {

namespace {
const QString kProjectionDtl = Tables::DBCMAProjectionDtl;
}

QString YearColumnNames(const QString& prefix) {
    QStringList names;
    // With prefix "t." this gives "t.nActual1,t.nActual2,...".
    for (const char* c : YearColumns) names << prefix + c;
    return names.join(',');
}

QString YearSums() {
    QStringList parts;
    // IFNULL turns the NULL that SUM gives over no rows into 0.
    for (const char* c : YearColumns) parts << QString("IFNULL(SUM(%1),0)").arg(c);
    return parts.join(',');
}

QString RoundedYearSums() {
    QStringList parts;
    for (const char* c : YearColumns) parts << QString("IFNULL(ROUND(SUM(%1),2),0)").arg(c);
    return parts.join(',');
}

YearValues ReadYears(const QSqlQuery& q, int first) {
    YearValues v;
    for (int i = 0; i < YearValues::Count; ++i) v[i] = q.value(first + i).toDouble();
    return v;
}

void AppendYears(QVariantList& params, const YearValues& v) {
    for (int i = 0; i < YearValues::Count; ++i) params << StoredAmount(v[i]);
}

QVariantList ProjectKeyParams(const AppContext& ctx) {
    return {ctx.state.CurrentClientCode, ctx.state.CurrentProjectId};
}

YearValues SumProjectionRows(AppContext& ctx, const QString& cType, const QString& extraWhere,
                             const QVariantList& extraParams) {
    QVariantList params = ProjectKeyParams(ctx);
    // extraParams come after cType, so the placeholders in `extraWhere` must follow the three
    // fixed ones.
    params << cType << extraParams;
    QSqlQuery q = ctx.db.query(
        "SELECT " + YearSums() + " FROM " + kProjectionDtl + " WHERE cCodeNo=? AND nProjID=? AND cType=? " + extraWhere,
        params);
    // Without a result row the sums are all zero.
    return q.next() ? ReadYears(q, 0) : YearValues{};
}

void InsertProjectionRow(AppContext& ctx, const QString& cType, double nIGDID, double recId, const QString& caption,
                         const YearValues& values) {
    QVariantList params = ProjectKeyParams(ctx);
    params << nIGDID << recId << cType << caption;
    // 16 bound values fill the 16 placeholders (key, nIGDID, RecID, cType, caption and ten years);
    // the two sensitivity columns are literals.
    AppendYears(params, values);
    // The sensitivity columns get the values that an untouched row holds: no direction, 0 %.
    ctx.db.exec("INSERT INTO " + kProjectionDtl + "(cCodeNo,nProjID,nIGDID,RecID,cType,cParticular," +
                    YearColumnNames() + ",nIncrOrDecrese,nIncrOrDecPer) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'',0)",
                params);
}

bool WriteOwnedRow(AppContext& ctx, const QString& cType, double nIGDID, double recId, const QString& caption,
                   const YearValues& values, bool setCaption) {
    QStringList sets;
    QVariantList params;
    if (setCaption) {
        sets << "cParticular=?";
        params << caption;
    }
    for (const char* c : YearColumns) sets << QString("%1=?").arg(c);
    AppendYears(params, values);
    // Parameter order matches the statement: optional caption, ten year values, then the WHERE's
    // key, code and heading number.
    params << ProjectKeyParams(ctx) << cType << nIGDID;
    // The connection counts matched rows, so an unchanged row still answers 1.
    const qint64 matched = ctx.db.exec("UPDATE " + kProjectionDtl + " SET " + sets.join(',') +
                                           " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=?",
                                       params);
    // Every row with that heading number has been updated; nothing is inserted and false is
    // returned.
    if (matched > 0) return false;
    InsertProjectionRow(ctx, cType, nIGDID, recId, caption, values);
    return true;
}

void WriteOwnedRows(AppContext& ctx, const QString& cType, const QList<OwnedRow>& rows, const QSet<double>& present,
                    bool setCaption, int firstYear) {
    QList<OwnedRow> update, insert;
    // A heading number listed in `present` but absent from the table is neither updated nor
    // inserted.
    for (const OwnedRow& r : rows) (present.contains(r.nIGDID) ? update : insert).append(r);
    if (!update.isEmpty()) {
        // One CASE per column picks each row's value by its heading number.
        QStringList sets, ids;
        QVariantList params;
        // Each call appends the column's placeholders and their values in the same order; two rows
        // 10 and 20 give "nActual1=CASE nIGDID WHEN ? THEN ? WHEN ? THEN ? END" bound to 10, v10,
        // 20, v20.
        auto column = [&](const QString& name, const std::function<QVariant(const OwnedRow&)>& value) {
            QString expr = name + "=CASE nIGDID";
            for (const OwnedRow& r : update) {
                expr += " WHEN ? THEN ?";
                params << r.nIGDID << value(r);
            }
            sets << expr + " END";
        };
        if (setCaption) column("cParticular", [](const OwnedRow& r) { return QVariant(r.caption); });
        // Updated rows keep their years before `firstYear`, while inserted rows get all ten.
        for (int y = firstYear; y < YearValues::Count; ++y)
            column(YearColumns[y], [y](const OwnedRow& r) { return QVariant(StoredAmount(r.values[y])); });
        // The WHERE values are bound after every SET value, because they follow the SET clause in
        // the text.
        params << ProjectKeyParams(ctx) << cType;
        for (const OwnedRow& r : update) {
            ids << "?";
            params << r.nIGDID;
        }
        ctx.db.exec("UPDATE " + kProjectionDtl + " SET " + sets.join(',') +
                        " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID IN (" + ids.join(',') + ")",
                    params);
    }
    // Called even when every row was updated; it returns at once on an empty list.
    InsertProjectionRows(ctx, cType, insert);
}

void InsertProjectionRows(AppContext& ctx, const QString& cType, const QList<OwnedRow>& rows) {
    if (rows.isEmpty()) return;
    QStringList tuples;
    QVariantList params;
    for (const OwnedRow& r : rows) {
        // Each tuple binds 16 values and sets the two sensitivity columns to literals, as in
        // InsertProjectionRow.
        tuples << "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'',0)";
        params << ProjectKeyParams(ctx) << r.nIGDID << r.recId << cType << r.caption;
        AppendYears(params, r.values);
    }
    ctx.db.exec("INSERT INTO " + kProjectionDtl + "(cCodeNo,nProjID,nIGDID,RecID,cType,cParticular," +
                    YearColumnNames() + ",nIncrOrDecrese,nIncrOrDecPer) VALUES " + tuples.join(','),
                params);
}

void RecreateStatementTable(AppContext& ctx, const QString& tableName) {
    // The name is spliced into the SQL text, so it is quoted as an identifier.
    const QString t = Database::quoteIdentifier(tableName);
    // Dropping first replaces a table left on this connection by an earlier call.
    ctx.db.execText("DROP TEMPORARY TABLE IF EXISTS " + t);
    ctx.db.execText("CREATE TEMPORARY TABLE " + t +
                    "(RecID DOUBLE NOT NULL,cParticular VARCHAR(255) NOT NULL,nActual1 Double NOT NULL,"
                    "nActual2 Double NOT NULL,nEstimated Double NOT NULL,nProjected1 Double NOT NULL,"
                    "nProjected2 Double NOT NULL,nProjected3 Double NOT NULL,nProjected4 Double NOT NULL,"
                    "nProjected5 Double NOT NULL,nProjected6 Double NOT NULL,nProjected7 Double NOT NULL)");
}

void InsertStatementRows(AppContext& ctx, const QString& tableName, const QList<WorkRow>& rows) {
    if (rows.isEmpty()) return;
    QStringList tuples;
    QVariantList params;
    for (const WorkRow& r : rows) {
        // 12 placeholders: RecID, caption and the ten year values.
        tuples << "(?,?,?,?,?,?,?,?,?,?,?,?)";
        params << r.recId << r.caption;
        AppendYears(params, r.values);
    }
    ctx.db.exec("INSERT INTO " + Database::quoteIdentifier(tableName) + "(RecID,cParticular," + YearColumnNames() +
                    ") VALUES " + tuples.join(','),
                params);
}

YearValues SumStatementRows(AppContext& ctx, const QString& tableName, const QList<int>& recIds) {
    QStringList marks;
    QVariantList params;
    for (int id : recIds) {
        marks << "?";
        params << id;
    }
    QSqlQuery q = ctx.db.query("SELECT " + YearSums() + " FROM " + Database::quoteIdentifier(tableName) +
                                   " WHERE RecID IN (" + marks.join(',') + ")",
                               params);
    // Without a result row the sums are all zero.
    return q.next() ? ReadYears(q, 0) : YearValues{};
}

}  // namespace EngineCalc
