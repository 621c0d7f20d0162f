#include "engine/CashBalancing.h"

#include "core/ProjectLock.h"
#include "core/Tables.h"
#include "engine/BalanceSheetMath.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"

void BalanceCashInHand(AppContext& ctx) {
    RetryOnceOnDeadlock(ctx.db, [&] {
        const QString liabilitiesTable = Tables::DBCMATmpTableCR;
        const QString assetsTable = Tables::DBCMATmpTableDR;
        // The derived rows of both sides and the cash row are written together or not at all.
        Transaction tx(ctx.db);
        // Computations of one project on several workstations follow one another.
        LockCurrentProject(ctx.db, ctx.state);
        clsDBCalculation engine(ctx);
        engine.clsFuncGetBalSheetCr(liabilitiesTable);
        engine.clsFuncGetBalSheetDr(assetsTable);
        const YearValues liabilities = StatementTable::ReadRow(ctx.db, liabilitiesTable, 8);
        const YearValues assets = StatementTable::ReadRow(ctx.db, assetsTable, 9);

        YearValues& cash = ctx.state.YearAmounts;
        cash.clear();
        QSqlQuery q = ctx.db.query("SELECT " + YearColumnList() + " FROM " + QString(Tables::DBCMAProjectionDtl) +
                                       " WHERE cType='CSHBNK' AND cCodeNo=? AND nProjID=? AND "
                                       "nIGDID=1001",
                                   ProjectKey::Current(ctx.state).params());
        const bool hasRow = q.next();
        if (hasRow) cash = ReadYearValues(q, 0);
        for (int y = 0; y < YearValues::Count; ++y)
            cash[y] = EngineCalc::BalancedCash(cash[y], liabilities[y], assets[y]);

        if (!hasRow) {
            FiguresStore(ctx).insertOwnedRows("CSHBNK", {{1001, 2, "CASH IN HAND", cash}});
        } else {
            FiguresStore(ctx).setValues("CSHBNK", 1001, cash);
        }
        ctx.db.execText("DROP TEMPORARY TABLE IF EXISTS " + WorkTableIdentifier(liabilitiesTable));
        ctx.db.execText("DROP TEMPORARY TABLE IF EXISTS " + WorkTableIdentifier(assetsTable));
        tx.commit();
    });
}
