#include "engine/CashBalancing.h"

#include "core/Tables.h"
#include "engine/BalanceSheetMath.h"
#include "engine/ProjectionRows.h"
#include "engine/clsDBCalculation.h"

using namespace EngineCalc;

namespace {

YearValues ReadStatementRow(AppContext& ctx, const QString& table, int recId) {
    QSqlQuery q = ctx.db.query(
        "SELECT " + YearColumnNames() + " FROM " + Database::quoteIdentifier(table) + " WHERE RecID=?", {recId});
    return q.next() ? ReadYears(q, 0) : YearValues{};
}

}  // namespace

void BalanceCashInHand(AppContext& ctx) {
    const QString liabilitiesTable = "DBCMATmpTableCR";
    const QString assetsTable = "DBCMATmpTableDR";
    // The derived rows of both sides and the cash row are written together or not at all.
    Transaction tx(ctx.db);
    clsDBCalculation engine(ctx);
    engine.clsFuncGetBalSheetCr(liabilitiesTable);
    engine.clsFuncGetBalSheetDr(assetsTable);
    const YearValues liabilities = ReadStatementRow(ctx, liabilitiesTable, 8);
    const YearValues assets = ReadStatementRow(ctx, assetsTable, 9);

    YearValues& cash = ctx.state.YearAmounts;
    cash.clear();
    QSqlQuery q = ctx.db.query("SELECT " + YearColumnNames() + " FROM " + QString(Tables::DBCMAProjectionDtl) +
                                   " WHERE cType='CSHBNK' AND cCodeNo=? AND nProjID=? AND "
                                   "nIGDID=1001",
                               ProjectKeyParams(ctx));
    const bool hasRow = q.next();
    if (hasRow) cash = ReadYears(q, 0);
    for (int y = 0; y < YearValues::Count; ++y) cash[y] = BalancedCash(cash[y], liabilities[y], assets[y]);

    if (!hasRow) {
        InsertProjectionRow(ctx, "CSHBNK", 1001, 2, "CASH IN HAND", cash);
    } else {
        QStringList sets;
        QVariantList params;
        for (const char* c : YearColumns) sets << QString("%1=?").arg(c);
        AppendYears(params, cash);
        params << ProjectKeyParams(ctx);
        ctx.db.exec("UPDATE " + QString(Tables::DBCMAProjectionDtl) + " SET " + sets.join(',') +
                        " WHERE cCodeNo=? AND nProjID=? AND cType='CSHBNK' AND nIGDID=1001",
                    params);
    }
    ctx.db.execText("DROP TEMPORARY TABLE IF EXISTS " + Database::quoteIdentifier(liabilitiesTable));
    ctx.db.execText("DROP TEMPORARY TABLE IF EXISTS " + Database::quoteIdentifier(assetsTable));
    tx.commit();
}
