/*
 * Helpers for the engine tests that read and write figure rows, build year values, find statement
 * rows, make a bare project current and apply golden-file figures. Every read and write is
 * filtered or keyed by the current client code and project id in ctx.state, so a project must be
 * made current first (MakeCurrent or a sample project). Rows are written and read with the same
 * YearColumnList, so column positions stay in step.
 */
#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/Database.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"

std::vector<StoredRow> StoredRows(AppContext& ctx, const QString& cType) {
    QSqlQuery q = ctx.db.query(QString("SELECT nIGDID,RecID,cParticular,%1,nIncrOrDecrese,nIncrOrDecPer FROM %2 "
                                       "WHERE cCodeNo=? AND nProjID=? AND cType=? ORDER BY nIGDID,RecID")
                                   .arg(YearColumnList(), Tables::DBCMAProjectionDtl),
                               {ctx.state.CurrentClientCode, ctx.state.CurrentProjectId, cType});
    std::vector<StoredRow> rows;
    // The year columns occupy positions 3 to 12, so the mark and percent come after them at 13 and
    // 14.
    while (q.next())
        rows.push_back(StoredRow{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), ReadYearValues(q, 3),
                                 q.value(13).toString(), q.value(14).toDouble()});
    return rows;
}

static void putRow(AppContext& ctx, const char* table, const QString& cType, int nIGDID, int recId,
                   const QString& caption, const YearValues& values, const QString& mark, double percent) {
    QVariantList p{ctx.state.CurrentClientCode, ctx.state.CurrentProjectId, nIGDID, recId, cType, caption};
    for (int i = 0; i < YearValues::Count; ++i) p << values[i];
    // A default (null) mark is stored as empty text rather than NULL.
    p << (mark.isNull() ? QString("") : mark) << percent;
    // The eighteen placeholders are six key fields, ten year columns, then mark and percent; they
    // must change together with YearValues::Count.
    ctx.db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nIGDID,RecID,cType,cParticular,%2,nIncrOrDecrese,"
                        "nIncrOrDecPer) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                    .arg(table, YearColumnList()),
                p);
}

void PutProjectionRow(AppContext& ctx, const QString& cType, int nIGDID, int recId, const QString& caption,
                      const YearValues& values, const QString& mark, double percent) {
    putRow(ctx, Tables::DBCMAProjectionDtl, cType, nIGDID, recId, caption, values, mark, percent);
}

void PutDirectRow(AppContext& ctx, const QString& cType, int nIGDID, int recId, const QString& caption,
                  const YearValues& values, const QString& mark, double percent) {
    putRow(ctx, Tables::DBCMADirectExp, cType, nIGDID, recId, caption, values, mark, percent);
}

YearValues Flat(double amount) {
    YearValues v;
    for (int i = 0; i < YearValues::Count; ++i) v[i] = amount;
    return v;
}

YearValues OneYear(int year, double amount) {
    YearValues v;
    v[year] = amount;
    return v;
}

StatementRow RowOf(const StatementRows& rows, double recId) {
    for (const StatementRow& r : rows)
        if (r.RecID == recId) return r;
    // ADD_FAILURE records the failure but lets the test go on, so a default row is returned.
    ADD_FAILURE() << "no statement row " << recId;
    return {};
}

// Clearing StatementType and FlagType keeps a mode set by an earlier run from leaking in; the
// master row is inserted only when missing, so repeated calls for one code add none.
void MakeCurrent(AppContext& ctx, const QString& code, const QString& status, const QString& nature) {
    ctx.state.CurrentClientCode = code;
    ctx.state.CurrentProjectId = 1;
    ctx.state.CurrentClientStatus = status;
    ctx.state.BusinessNature = nature;
    ctx.state.StatementType.clear();
    ctx.state.FlagType.clear();
    // The project's master row, as loading a project requires (computations lock it).
    if (!ctx.db.query("SELECT 1 FROM DBCMAProjectMaster WHERE cCodeNo = ? AND nProjID = 1", {code}).next())
        ctx.db.exec(
            "INSERT INTO DBCMAProjectMaster (cCodeNo, nProjID, cProjName, cBankName, cAddress, cBussNature) "
            "VALUES (?, 1, ?, '', '', ?)",
            {code, code, nature});
}

void ApplyGoldenFigures(AppContext& ctx, const QStringList& f) {
    // Seventeen fields: the tag, table, cType, column, value, ten amounts at 5 to 14, direction at
    // 15 and percentage at 16.
    ASSERT_EQ(f.size(), 17) << f.join('|').toStdString();
    const QString table = f[1], column = f[3];
    // Table and column are spliced into the SQL text, so only known names pass.
    ASSERT_TRUE(table == "DBCMADirectExp" || table == "DBCMAProjectionDtl" || table == "DBCMAInterestDtl");
    ASSERT_TRUE(column == "cParticular" || column == "nIGDID" || column == "-");
    QString sql = "UPDATE " + table + " SET ";
    QVariantList params;
    for (int i = 0; i < YearValues::Count; ++i) {
        sql += QString(i ? "," : "") + YearColumns[i] + "=?";
        params << f[5 + i].toDouble();
    }
    if (f[15] != "-") {
        sql += ",nIncrOrDecrese=?,nIncrOrDecPer=?";
        params << f[15] << f[16].toDouble();
    }
    sql += " WHERE cCodeNo=? AND nProjID=? AND cType=?";
    params << ctx.state.CurrentClientCode << ctx.state.CurrentProjectId << f[2];
    // With column '-' the update matches every row of that cType.
    if (column != "-") {
        sql += " AND " + column + "=?";
        params << f[4];
    }
    // Exactly one row must change; for example, a '-' column over a code with two rows fails here.
    EXPECT_EQ(ctx.db.exec(sql, params), 1) << f.join('|').toStdString();
}
