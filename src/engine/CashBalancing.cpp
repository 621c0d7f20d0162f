#include "engine/CashBalancing.h"

#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProgramState.h"
#include "core/ProjectLock.h"
#include "core/Tables.h"
#include "engine/BalanceSheet.h"
#include "engine/BalanceSheetMath.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "engine/StatementTable.h"
#include "engine/StockInHand.h"
#include "engine/clsDBCalculation.h"
#include "grid/HeldAmount.h"

namespace {

// Computes both sides into the two work tables every balancing uses (DBCMATmpTableCR, DBCMATmpTableDR: the
// viewer's and the reports' balancing keep the same statements prepared) and moves the cash of each year by
// their difference. `forShowing`: the assets' cash line is written again after the balancing, for the caller
// to show both tables. The work tables stay either way (kept for the connection, emptied at their next use).
void Balance(AppContext& ctx, bool forShowing) {
    const QString liabilitiesTable = Tables::DBCMATmpTableCR;
    const QString assetsTable = Tables::DBCMATmpTableDR;
    RetryOnceOnDeadlock(ctx.db, [&] {
        // The derived rows of both sides and the cash row are written together or not at all.
        Transaction tx(ctx.db);
        // Computations of one project on several workstations follow one another.
        LockCurrentProject(ctx.db, ctx.state);
        clsDBCalculation engine(ctx);
        engine.clsFuncGetBalSheetCr(liabilitiesTable);
        engine.clsFuncGetBalSheetDr(assetsTable);
        // The two totals, the cash rows, the assets' cash line and the cash and bank schedule's sum in one
        // reading: 1 total liabilities, 2 total assets, 3 cash, 4 the cash line, 5 the schedule's rows.
        const QString years = YearColumnList();
        const QString figures = QString(Tables::DBCMAProjectionDtl);
        QSqlQuery q = ctx.db.query(
            "SELECT 1," + years + " FROM " + WorkTableIdentifier(liabilitiesTable) +
                " WHERE RecID=8 UNION ALL SELECT 2," + years + " FROM " + WorkTableIdentifier(assetsTable) +
                " WHERE RecID=9 UNION ALL SELECT 3," + years + " FROM " + figures +
                " WHERE cType=? AND cCodeNo=? AND nProjID=? AND nIGDID=? UNION ALL SELECT 4," + years + " FROM " +
                WorkTableIdentifier(assetsTable) + " WHERE RecID=8 UNION ALL SELECT 5," + years + " FROM " + figures +
                " WHERE cType=? AND cCodeNo=? AND nProjID=?",
            QVariantList{fc::CashAndBank} << ProjectKey::Current(ctx.state).params() << fc::CashAndBankRows::Cash
                                          << fc::CashAndBank << ProjectKey::Current(ctx.state).params());

        YearValues liabilities, assets, cashLine;
        QList<YearValues> rows;  // every row of the cash and bank schedule
        bool haveLiabilities = false, haveAssets = false, haveLine = false;
        QList<YearValues> storedCash;  // every cash row, each of which the update sets
        YearValues& cash = ctx.state.YearAmounts;
        cash.clear();
        while (q.next()) {
            const int part = q.value(0).toInt();
            // The first row of each part counts, as a single reading of it would take.
            if (part == 1 && !haveLiabilities) {
                liabilities = ReadYearValues(q, 1);
                haveLiabilities = true;
            } else if (part == 2 && !haveAssets) {
                assets = ReadYearValues(q, 1);
                haveAssets = true;
            } else if (part == 3) {
                storedCash.append(ReadYearValues(q, 1));
            } else if (part == 4 && !haveLine) {
                cashLine = ReadYearValues(q, 1);
                haveLine = true;
            } else if (part == 5) {
                rows << ReadYearValues(q, 1);
            }
        }
        if (!storedCash.isEmpty()) cash = storedCash.first();
        // The schedule's other rows (the bank balances) as shown, as the cash line counts them.
        const YearValues others = ShownTotal(rows, storedCash, ctx.state.AmountFormat);
        // The two totals are sums of lines as shown: the cash line moves by their difference, and the cash is
        // what makes the line show that beside the schedule's other rows (EngineCalc::BalancingCash).
        for (int y = 0; y < YearValues::Count; ++y)
            cash[y] =
                EngineCalc::BalancingCash(cashLine[y], others[y], liabilities[y], assets[y], ctx.state.AmountFormat);

        // A balance sheet that balances already keeps its cash rows, and the assets side as computed holds
        // them: nothing is written again.
        const bool cashMoved = FiguresStore(ctx).writeOwnedRowIfChanged(
            fc::CashAndBank, {fc::CashAndBankRows::Cash, 2, "CASH IN HAND", cash}, storedCash);
        if (forShowing && cashMoved) EngineCalc::RewriteAssetsCashLine(ctx, assetsTable);
        tx.commit();
    });
}

}  // namespace

void BalanceCashInHand(AppContext& ctx) { Balance(ctx, false); }

void BalanceSheetWithCash(AppContext& ctx) { Balance(ctx, true); }

void RehearseBalanceSheetStep(AppContext& ctx, int step) {
    const ProgramState& s = ctx.state;
    if (step < 0 || step >= BalanceSheetRehearsalSteps || ctx.db.transactionDepth() != 0 ||
        s.CurrentClientCode.isEmpty() || s.CurrentProjectId <= 0 || s.UnitType + s.ProjectionYears == 0)
        return;
    const ProgramState kept = ctx.state;
    // Work the user did not ask for shows no busy cursor.
    ctx.state.BusyCursor = nullptr;
    try {
        // Rows that another workstation holds (it is saving the project) end the step at once instead of
        // holding the window up while it waits for them.
        ctx.db.execText("SET SESSION innodb_lock_wait_timeout = 0");
        // The work tables, then each side in its own transaction as the road computes it; the balancing
        // computes both again in one.
        clsDBCalculation engine(ctx);
        if (step == 0) {
            StatementTable::Create(ctx.db, Tables::DBCMATmpTableCR);
            StatementTable::Create(ctx.db, Tables::DBCMATmpTableDR);
        } else if (step == 1) {
            engine.clsFuncGetBalSheetCr(Tables::DBCMATmpTableCR);
        } else if (step == 2) {
            // The stock in hand, the assets side's longest reading, on its own before the rest of that side.
            Transaction tx(ctx.db);
            LockCurrentProject(ctx.db, ctx.state);
            EngineCalc::UpdateStockInHand(ctx);
            tx.commit();
        } else if (step == 3) {
            engine.clsFuncGetBalSheetDr(Tables::DBCMATmpTableDR);
        } else {
            BalanceSheetWithCash(ctx);
        }
    } catch (...) {
    }
    try {
        ctx.db.execText("SET SESSION innodb_lock_wait_timeout = DEFAULT");
    } catch (...) {
        // A connection opened again has the server's own wait.
    }
    ctx.state = kept;
}

void RehearseBalanceSheet(AppContext& ctx) {
    for (int step = 0; step < BalanceSheetRehearsalSteps; ++step) RehearseBalanceSheetStep(ctx, step);
}
