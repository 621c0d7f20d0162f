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

// The rule of an item-wise schedule as its window sets it up in the given mode.
GrowthProjection::Settings RuleSettings(const AppContext& ctx, const QString& code, GrowthProjection::Layout layout,
                                        bool autoMode) {
    GrowthProjection::Settings s;
    s.code = code;
    s.layout = layout;
    s.unitType = ctx.state.UnitType;
    s.dataMonths = ctx.state.DataMonths;
    s.amountFormat = ctx.state.AmountFormat;
    s.manufacturer = ctx.state.BusinessNature.toUpper() == "MANUFACTURER";
    s.autoMode = autoMode;
    return s;
}

// The sales schedule as its window loads it (in Auto mode the amounts computed from the quantities and prices, the
// total summed over the items), with the export and excise amounts following a changed total through their stored
// percentages, stored as its Save stores it.
void RecomputeSalesTotal(AppContext& ctx) {
    if (!HasStoredRows(ctx, Tables::DBCMADirectExp, fc::Sales)) return;
    const ItemAmountLayout::Captions c = ItemAmountLayout::SetCaptions(fc::Sales, ctx.state);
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
    const GrowthProjection::Settings s = RuleSettings(ctx, fc::Sales, GrowthProjection::Layout::Amounts, autoMode);
    GrowthProjection rule(grid, s);
    const int total = rule.SalesTotalRow();
    if (total < 2) return;
    const int last = grid.Cols() - 1;
    // The export and excise amounts follow a changed total through their percentages; a year whose total is as
    // stored keeps them as they are.
    rule.RunSalesStep([&] { rule.SumColumnsIntoRow(total, 2, total - 1, 3, last); });
    // Only the rows the schedule derives are written: in Auto mode every row (the amounts are the quantities at
    // their prices), else the total and the rows that follow it. The items the user typed stay as stored.
    if (!autoMode)
        for (int r = total - 1; r >= 2; --r) grid.RemoveItem(r);
    store.SaveAmountRows(grid, mode.freeRows, autoMode);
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
    GrowthProjection(grid, RuleSettings(ctx, fc::DirectExpenses, GrowthProjection::Layout::Expenses, true))
        .FillDirectExpenseGrowth(ctx);
    store.SaveGrowthPercents(grid);
}

}  // namespace

void RecomputeStoredTotals(AppContext& ctx) {
    struct Restore {
        ProgramState& state;
        QString heading;
        ~Restore() { state.ParticularsHeading = heading; }
    } restore{ctx.state, ctx.state.ParticularsHeading};
    // Read and written under the project's lock, in one transaction (the caller's, when it runs in one): a
    // typed figure saved on another workstation meanwhile is either read here or saved after this.
    Transaction tx(ctx.db);
    LockCurrentProject(ctx.db, ctx.state);
    RecomputeSalesTotal(ctx);
    RecomputeDirectExpenseGrowth(ctx);
    RecomputeSundryTotals(ctx, fc::SundryDebtors, "DR");
    RecomputeSundryTotals(ctx, fc::SundryCreditors, "CR");
    tx.commit();
}
