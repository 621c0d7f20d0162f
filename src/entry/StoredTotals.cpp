#include "entry/StoredTotals.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "engine/SundryCrDr.h"
#include "entry/ComputedAmounts.h"
#include "entry/GrowthProjection.h"
#include "entry/ItemAmountLayout.h"
#include "entry/ItemAmountStore.h"
#include "grid/YearGridLayouts.h"

namespace {

bool HasStoredRows(AppContext& ctx, const char* table, const QString& code) {
    return ctx.db
               .scalar(QString("SELECT COUNT(*) FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType=?").arg(table),
                       ProjectKey::Current(ctx.state).params() << code)
               .toLongLong() > 0;
}

// The stored rows of the code under an item number (below the first heading row) that names no item of the
// schedule's item type: figures kept from an older version, which no window shows.
bool HasRowsUnderNoListedItem(AppContext& ctx, const QString& code, const QString& itemType) {
    QVariantList params = ProjectKey::Current(ctx.state).params();
    params << code << fc::FirstHeadingRow << ctx.state.CurrentClientCode << ctx.state.CurrentProjectId << itemType;
    return ctx.db
               .scalar(QString("SELECT COUNT(*) FROM %1 d WHERE d.cCodeNo=? AND d.nProjID=? AND d.cType=? AND "
                               "d.nIGDID<? AND d.nIGDID NOT IN (SELECT i.nIGDID FROM %2 i WHERE i.cCodeNo=? AND "
                               "i.nProjID=? AND i.cType=?)")
                           .arg(Tables::DBCMADirectExp, Tables::DBCMAItemGoodsDtl),
                       params)
               .toLongLong() > 0;
}

// The sales schedule as its window loads it (in Auto mode the amounts computed from the quantities and prices, the
// total summed over the items), with the export and excise amounts following a changed total through their stored
// percentages, stored as its Save stores it. A schedule holding figures under no listed item keeps its stored
// total, which such figures may be part of: that is told in `notes`, never replaced silently.
void RecomputeSalesTotal(AppContext& ctx, QStringList& notes) {
    if (!HasStoredRows(ctx, Tables::DBCMADirectExp, fc::Sales)) return;
    const ItemAmountLayout::Captions c = ItemAmountLayout::SetCaptions(fc::Sales, ctx.state);
    if (HasRowsUnderNoListedItem(ctx, fc::Sales, c.itemType)) {
        notes << QString(
                     "%1: the TOTAL was not computed again and is kept as stored, since the schedule holds "
                     "figures under no item of the list of items (kept from an older version). Open %1, "
                     "check the figures and save them to store the TOTAL of the items shown.")
                     .arg(c.windowCaption);
        return;
    }
    ctx.state.ParticularsHeading = c.particularsHeading;
    FlexGridModel grid;
    if (!FormatExpenseGrid(grid, ctx.state)) return;
    const DetailEntryMode mode = ItemAmountLayout::ReadOnlyCol(fc::Sales, ctx.state);
    const QList<GoodsItem> items = c.itemType.isEmpty() ? QList<GoodsItem>{} : ReadGoodsItems(ctx, c.itemType);
    ItemAmountLayout::BuildFixedRows(grid, fc::Sales, ctx.state, items);
    ItemAmountStore store(ctx, fc::Sales, false);
    const bool autoMode = store.LoadAmountRows(grid, mode.freeRows) == 0;
    // In Auto mode the amounts are the quantities sold at their prices, in every year in use.
    if (autoMode) FillComputedAmounts(ctx, grid, fc::Sales, true);
    // Only the rows the schedule derives are written: in Auto mode every row (the amounts are the quantities at
    // their prices), else the total and the rows that follow it, which the save derives from the items. The items
    // the user typed stay as stored.
    store.SaveAmountRows(grid, mode.freeRows, autoMode, !autoMode);
}

// The direct expenses' rule in Auto mode.
GrowthProjection::Settings ExpenseRule(const AppContext& ctx) {
    return GrowthProjection::SettingsFor(ctx.state, fc::DirectExpenses, GrowthProjection::Layout::Expenses, true);
}

// The sundry debtors' or creditors' rows derived from their items: in Auto mode the items and the total as the
// statements compute them, else the total of the items typed; then the overseas amount that follows the total.
void RecomputeSundryTotals(AppContext& ctx, const char* code, const char* side) {
    EngineCalc::CalcSundryCrDr(ctx, side);
    EngineCalc::StoreSundryTotals(ctx, code);
}

// The direct expenses in Auto mode as their window loads them (the percentage columns take the growth of the
// profit and loss account's sales) and stores them. Run after the sales are stored, which they follow.
void RecomputeDirectExpenseGrowth(AppContext& ctx) {
    if (!HasStoredRows(ctx, Tables::DBCMADirectExp, fc::DirectExpenses)) return;
    const ItemAmountLayout::Captions c = ItemAmountLayout::SetCaptions(fc::DirectExpenses, ctx.state);
    ctx.state.ParticularsHeading = c.particularsHeading;
    FlexGridModel grid;
    if (!FormatExpenseTypeGrid(grid, ctx.state)) return;
    ItemAmountLayout::BuildFixedRows(grid, fc::DirectExpenses, ctx.state, {});
    ItemAmountStore store(ctx, fc::DirectExpenses, true);
    if (store.LoadExpenseRows(grid) != 0) return;  // Manual mode: the percentages are the user's
    GrowthProjection(grid, ExpenseRule(ctx)).FillDirectExpenseGrowth(ctx);
    store.SaveGrowthPercents(grid);
}

}  // namespace

QStringList RecomputeStoredTotals(AppContext& ctx) {
    QStringList notes;
    struct Restore {
        ProgramState& state;
        QString heading;
        ~Restore() { state.ParticularsHeading = heading; }
    } restore{ctx.state, ctx.state.ParticularsHeading};
    // Read and written under the project's lock, in one transaction (the caller's, when it runs in one): a
    // typed figure saved on another workstation meanwhile is either read here or saved after this.
    Transaction tx(ctx.db);
    LockCurrentProject(ctx.db, ctx.state);
    RecomputeSalesTotal(ctx, notes);
    RecomputeDirectExpenseGrowth(ctx);
    RecomputeSundryTotals(ctx, fc::SundryDebtors, "DR");
    RecomputeSundryTotals(ctx, fc::SundryCreditors, "CR");
    tx.commit();
    return notes;
}
