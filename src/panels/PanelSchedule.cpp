#include "panels/PanelSchedule.h"

#include <QSqlRecord>

#include "core/AppContext.h"
#include "core/CurrentProject.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "engine/CapitalRoll.h"
#include "engine/ClosingStockValuation.h"
#include "engine/FiguresStore.h"
#include "engine/YearGridRowStore.h"
#include "grid/FormatAmount.h"
#include "grid/GridHelpers.h"
#include "grid/GridOverwritePlan.h"
#include "grid/StoredFigure.h"
#include "grid/YearGridLayouts.h"

namespace {

// The first year (nEstimated) whose closing a ticked box computes: the actual years are the user's.
constexpr int FirstComputedYear = 2;

// A closing the program computed that the user keeps as his own (the box that computed it is cleared).
void KeepAsUsersFigure(FlexGridModel& grid, int row, int col, double figure, const QString& numberFormat) {
    SetStoredFigure(grid, row, col, figure, FormatAmount(figure, numberFormat), FigureOrigin::Typed);
}

}  // namespace

PanelSchedule::PanelSchedule(AppContext& ctx, const QString& openingCode)
    : ctx_(ctx),
      openingCode_(openingCode.toUpper()),
      code_(openingCode_),
      numberFormat_(PanelLayout::NumberFormatFor(openingCode_, ctx.state.AmountFormat)),
      mode_(PanelLayout::EntryModeFor(openingCode_)) {}

void PanelSchedule::SetCaptions() {
    captions_ = PanelLayout::CaptionsFor(code_, ctx_.state.BusinessNature.toUpper() == "MANUFACTURER", captions_);
    if (captions_.itemType.isEmpty()) return;
    QSqlQuery q;
    CurrentProject(ctx_).OpenItemGoodsList(q, captions_.itemType);
    items_.clear();
    while (q.next()) items_.append({q.record().value("nIGDID").toDouble(), q.record().value("cParticular").toString()});
}

void PanelSchedule::layoutGrid(FlexGridModel& grid) {
    ctx_.state.ParticularsHeading = captions_.particularsHeading;
    if (layout)
        layout(grid);
    else
        FormatYearGrid(grid, ctx_.state, false);
}

void PanelSchedule::loadGridValues(FlexGridModel& grid) {
    PanelStore store(ctx_, code_);
    flags_ = store.LoadFlags();
    store.LoadGridValues(grid, mode_.freeRows, numberFormat_);
    loaded_ = grid;
    showComputedClosings(grid);
    // The last item of an allocation holds what the items above it leave of 100 (a lone item all of it).
    remainderChanged_ = PanelLayout::IsAllocationCode(code_) && Rules(grid, false).AllocationRemainder();
    if (grid.Rows() < 8) return;
    if (code_ == fc::ProfitAndLossReserve) Rules(grid, false).FillNetProfitAddition();
    if (code_ == fc::GeneralReserve || code_ == fc::OtherReserve || code_ == fc::ProfitAndLossReserve)
        BoldGridRow(grid, 5);
}

void PanelSchedule::Rebuild(FlexGridModel& grid) {
    layoutGrid(grid);
    // A project without years in use shows an empty grid.
    if (ctx_.state.UnitType + ctx_.state.ProjectionYears == 0) return;
    PanelLayout::BuildFixedRows(grid, code_, items_, ctx_.state.CurrentClientStatus);
    loadGridValues(grid);
    PanelLayout::GreyCashCreditRow(grid, code_);
}

void PanelSchedule::UpdateGrid(FlexGridModel& grid) {
    Rebuild(grid);
    refreshValuedClosings(grid);
    if (PanelLayout::IsReserveCode(code_)) {
        Rules(grid, false).ReserveTotals();
        SaveGridValues(grid);
    }
    if (remainderChanged_) SaveGridValues(grid);
}

bool PanelSchedule::SwitchTo(FlexGridModel& grid, const QString& key, int currentRow) {
    // What is on screen is stored under its own code first; the grid is rebuilt for the new code below.
    storeGrid(grid);
    const PanelLayout::Item* item = PanelLayout::FindItem(key);
    if (item) {
        code_ = item->code;
        ctx_.state.FlagType = code_;
    }
    SetCaptions();
    Rebuild(grid);
    refreshValuedClosings(grid);
    if (PanelLayout::IsReserveCode(code_)) {
        Rules(grid, false).ReserveTotals();
        SaveGridValues(grid);
    }
    if (remainderChanged_) SaveGridValues(grid);
    if (PanelLayout::IsSalesBreakUpCode(code_)) Rules(grid, false).FourthQuarterBalance(currentRow);
    return item != nullptr;
}

bool PanelSchedule::SaveGridValues(FlexGridModel& grid) {
    const bool saved = storeGrid(grid);
    SetCaptions();
    Rebuild(grid);
    return saved;
}

bool PanelSchedule::storeGrid(FlexGridModel& grid) {
    const FlexGridModel before = grid;
    const QString formatBefore = numberFormat_;
    PanelStore store(ctx_, code_);
    bool saved = false;
    try {
        Transaction tx(ctx_.db);
        RequireCurrentProject(ctx_.db, ctx_.state);
        followStoredFormat(grid);
        saved = store.SaveGridValues(grid, mode_.freeRows, ctx_.state.UnitType);
        tx.commit();
    } catch (...) {
        // Nothing stored: the grid as the user left it, in the format it was computed in.
        grid = before;
        numberFormat_ = formatBefore;
        throw;
    }
    itemsLeftOut_ << store.ItemsLeftOut();
    itemsAddedElsewhere_ << store.ItemsAddedElsewhere();
    return saved;
}

void PanelSchedule::followStoredFormat(FlexGridModel& grid) {
    // The lock has just read the amount format: when another workstation changed it since the grid was shown, a
    // reserve's roll is computed again in it, as its typing computes it, so that a save never stores a total, a
    // closing or an opening in a format the project left. The other rows are stored as their figures stand.
    const QString format = PanelLayout::NumberFormatFor(openingCode_, ctx_.state.AmountFormat);
    const bool reformat = format != numberFormat_;
    numberFormat_ = format;
    if (!PanelLayout::IsReserveCode(code_) || grid.Cols() < 13) return;
    // A company's reserve takes the net profit the account posts as it stands under the lock, never the figure the
    // grid loaded.
    const bool posted = code_ == fc::ProfitAndLossReserve && grid.Rows() >= 8 &&
                        EngineCalc::NetProfitSchedule(ctx_.state.CurrentClientStatus) == code_;
    if (!reformat && !posted) return;
    // First the grid as a fresh load shows it in that format, each figure (stored or typed) kept with its cell.
    if (reformat)
        for (int r = 2; r < grid.Rows(); ++r)
            for (int c = 3; c <= 12; ++c) {
                if (grid.TextMatrix(r, c).trimmed().isEmpty()) continue;
                const double figure = StoredFigure(grid, r, c);
                SetStoredFigure(grid, r, c, figure, FormatAmount(figure, numberFormat_));
            }
    if (posted) Rules(grid, false).FillNetProfitAddition();
    Rules(grid, false).ReserveTotals();
}

void PanelSchedule::DeleteAll(FlexGridModel& grid) {
    YearGridRowStore(ctx_, code_).DeleteAll();
    SetCaptions();
    Rebuild(grid);
}

bool PanelSchedule::DeleteKey(FlexGridModel& grid, int row, int col, const std::function<bool()>& confirm) {
    if (row < 2 || row >= grid.Rows() || !mode_.freeRows) return false;
    const double recId = grid.ValueMatrix(row, 0);
    if (recId == 0) return GridDeleteKey(grid, GridCursor{row, col}, GridKeyDelete, true, "");
    if (!confirm || !confirm()) return false;
    YearGridRowStore(ctx_, code_).DeleteRow(recId);
    if (row < grid.Rows() - 1) {
        grid.RemoveItem(row);
    } else {
        // The entry row stays: it is only emptied.
        for (int c = 0; c < grid.Cols(); ++c) grid.setTextMatrix(row, c, "");
    }
    return true;
}

PanelRules PanelSchedule::Rules(FlexGridModel& grid, bool autoBox) {
    PanelRules rules(ctx_, grid, code_, numberFormat_, mode_.particularsLocked, mode_.freeRows);
    rules.autoBox = autoBox;
    rules.computedClosings = computedClosings_;
    return rules;
}

bool PanelSchedule::CalcClicked(FlexGridModel& grid, bool checked) {
    const auto storeFlag = [&] { PanelStore(ctx_, code_).StoreFlag("nQDTLCal", checked); };
    bool stored = false;
    if (!checked && code_ == fc::ClosingQuantity && flags_.calc) {
        keepComputedClosings(grid, storeFlag);
        stored = true;
    } else {
        storeFlag();
        if (checked && code_ == fc::ClosingQuantity) {
            AutoCalcClosingQty(grid);
            stored = true;
        }
    }
    flags_.calc = checked;
    return stored;
}

bool PanelSchedule::ValuationClicked(FlexGridModel& grid, bool checked) {
    // Until the next load the box shows the click: it is the fill switch of the holding periods and
    // allocation ratios, which store no flag, and a valuation's reloads must not take it back either.
    bool stored = false;
    if (code_ == fc::ClosingStock) {
        if (checked) {
            ValueTradedClosingStock(grid);
            stored = true;
        }
    } else if (const QString column = PanelStore::ValuationFlagColumn(code_); !column.isEmpty()) {
        const auto storeFlag = [&] { PanelStore(ctx_, code_).StoreFlag(column, checked); };
        stored = checked || flags_.valuation;
        if (!checked && flags_.valuation) {
            keepComputedClosings(grid, storeFlag);
        } else {
            storeFlag();
            if (checked) valueClosingStock(grid, code_);
        }
    }
    flags_.valuation = checked;
    return stored;
}

bool PanelSchedule::BoxClicked(FlexGridModel& grid, bool calcBox, bool checked) {
    const bool computes =
        checked && (calcBox ? code_ == fc::ClosingQuantity
                            : code_ == fc::ClosingStock || !PanelStore::ValuationFlagColumn(code_).isEmpty());
    bool stored = false;
    bool meanwhile = false;
    {
        Transaction tx(ctx_.db);
        RequireCurrentProject(ctx_.db, ctx_.state);
        meanwhile = computes && !storedAsLoaded();
        if (!meanwhile) {
            stored = calcBox ? CalcClicked(grid, checked) : ValuationClicked(grid, checked);
            tx.commit();
        }
    }
    if (!meanwhile) return stored;
    takeStoredMeanwhile(grid);
    throw StoredMeanwhile();
}

bool PanelSchedule::storedAsLoaded() const {
    QMap<double, YearValues> stored;
    for (const FigureRow& row : FiguresStore(ctx_).rows(code_))
        if (!stored.contains(row.nIGDID)) stored.insert(row.nIGDID, row.values);
    for (int r = 2; r < loaded_.Rows(); ++r) {
        if (loaded_.TextMatrix(r, 1).isEmpty()) continue;
        const YearValues now = stored.value(loaded_.ValueMatrix(r, 1));
        for (int y = 0; y < YearValues::Count && 3 + y < loaded_.Cols(); ++y)
            if (StoredFigure(loaded_, r, 3 + y) != now[y]) return false;
    }
    return true;
}

void PanelSchedule::takeStoredMeanwhile(FlexGridModel& grid) {
    PanelSchedule again(*this);
    again.layout = nullptr;
    FlexGridModel fresh;
    again.Rebuild(fresh);
    for (int r = 2; r < grid.Rows() && r < loaded_.Rows(); ++r) {
        if (grid.TextMatrix(r, 1).isEmpty()) continue;
        const int from = rowOfItem(fresh, grid.ValueMatrix(r, 1));
        if (from < 0) continue;
        grid.setTextMatrix(r, 0, fresh.TextMatrix(from, 0));
        for (int c = 3; c <= 12 && c < grid.Cols(); ++c)
            if (grid.TextMatrix(r, c) == loaded_.TextMatrix(r, c))
                SetStoredFigure(grid, r, c, StoredFigure(fresh, from, c), fresh.TextMatrix(from, c));
    }
    loaded_ = again.loaded_;
}

bool PanelSchedule::computesClosings() const {
    if (code_ == fc::ClosingQuantity) return flags_.calc;
    return !PanelStore::ValuationFlagColumn(code_).isEmpty() && flags_.valuation;
}

void PanelSchedule::showComputedClosings(FlexGridModel& grid) {
    computedClosings_.clear();
    if (!computesClosings() || grid.Rows() <= 2) return;
    if (code_ != fc::ClosingQuantity) {
        // A valued closing stock is stored by its valuation: the grid shows what is stored.
        for (double item : ClosingStockValuation(ctx_, code_).ValuedItems())
            if (rowOfItem(grid, item) >= 0) computedClosings_.insert(item);
        return;
    }
    // The statement computes the estimated and projected closings itself from the quantities sold and the holding
    // days, whatever is stored: the grid shows those it uses.
    const QMap<double, QMap<int, double>> quantities = ClosingStockValuation::ClosingQuantities(ctx_);
    for (auto it = quantities.begin(); it != quantities.end(); ++it) {
        const int row = rowOfItem(grid, it.key());
        if (row < 0) continue;
        computedClosings_.insert(it.key());
        for (auto y = it.value().begin(); y != it.value().end(); ++y)
            if (y.key() >= FirstComputedYear && 3 + y.key() < grid.Cols())
                SetComputedFigure(grid, row, 3 + y.key(), FormatAmount(y.value(), numberFormat_));
    }
}

void PanelSchedule::refreshValuedClosings(FlexGridModel& grid) {
    if (code_ == fc::ClosingQuantity || !computesClosings() || computedClosings_.isEmpty()) return;
    storeOrPutBack(grid, [&] {
        Transaction tx(ctx_.db);
        RequireCurrentProject(ctx_.db, ctx_.state);
        // As every statement values it before reading it: the grid shows what they use.
        ClosingStockValuation::RevalueTicked(ctx_);
        SetCaptions();
        Rebuild(grid);
        tx.commit();
    });
}

void PanelSchedule::keepComputedClosings(FlexGridModel& grid, const std::function<void()>& clearFlag) {
    storeOrPutBack(grid, [&] {
        Transaction tx(ctx_.db);
        RequireCurrentProject(ctx_.db, ctx_.state);
        // The closings the statements use now, read under the lock (before the flag is cleared): the quantities the
        // statement computes, the valued stocks as stored.
        QMap<double, QMap<int, double>> figures;
        if (code_ == fc::ClosingQuantity) {
            figures = ClosingStockValuation::ClosingQuantities(ctx_);
        } else {
            // Valued again first, as a statement would value them now.
            ClosingStockValuation::RevalueTicked(ctx_);
            const QList<double> valued = ClosingStockValuation(ctx_, code_).ValuedItems();
            for (const FigureRow& row : FiguresStore(ctx_).rows(code_)) {
                if (!valued.contains(row.nIGDID) || figures.contains(row.nIGDID)) continue;
                for (int y = FirstComputedYear; y < YearValues::Count; ++y) figures[row.nIGDID][y] = row.values[y];
            }
        }
        for (auto it = figures.begin(); it != figures.end(); ++it) {
            const int row = rowOfItem(grid, it.key());
            if (row < 0) continue;
            for (auto y = it.value().begin(); y != it.value().end(); ++y)
                if (y.key() >= FirstComputedYear && 3 + y.key() < grid.Cols())
                    KeepAsUsersFigure(grid, row, 3 + y.key(), y.value(), numberFormat_);
        }
        clearFlag();
        SaveGridValues(grid);
        tx.commit();
    });
}

OverwritePlan PanelSchedule::PlanOfTick(const FlexGridModel& grid, bool calcBox) {
    OverwritePlan plan;
    plan.action = "Auto Calculation";
    const bool computes = calcBox ? code_ == fc::ClosingQuantity
                                  : code_ == fc::ClosingStock || !PanelStore::ValuationFlagColumn(code_).isEmpty();
    if (!computes || grid.Rows() <= 2) return plan;
    // The schedule as the window names it, with the side panel's caption where the heading leaves it out.
    plan.schedule = captions_.heading;
    for (const PanelLayout::Item& item : PanelLayout::Items())
        if (item.code == code_ && !plan.schedule.contains(item.caption, Qt::CaseInsensitive))
            plan.schedule += " (" + item.caption + ")";

    FlexGridModel after = grid;
    {
        // The trial works on its own copy of the schedule and the grid and lays out no window.
        PanelSchedule trial(*this);
        trial.layout = nullptr;
        Transaction tx(ctx_.db);  // never committed: the flag, the rows and the carried openings are taken back
        if (calcBox)
            trial.CalcClicked(after, true);
        else
            trial.ValuationClicked(after, true);
    }
    FlexGridModel shown = grid;  // the rules read the cells as they were before the trial
    const PanelRules rules = Rules(shown, false);
    GridOverwriteSpec spec;
    spec.cols = ColumnsFrom(grid, 3);
    spec.typedBefore = [&](int r, int c) { return rules.KindOf(r, c) == CellKind::Typed; };
    // The trial lays the grid out again: its rows are matched by their items.
    spec.rowKey = [](const FlexGridModel& g, int r) { return g.TextMatrix(r, 1); };
    const QList<QPair<int, int>> changed = AddGridChanges(plan, grid, after, spec);

    // A figure that becomes 0 where its item has no holding days in that year.
    QMap<double, YearValues> days;
    for (const FigureRow& row : FiguresStore(ctx_).rows(fc::ClosingStockDays))
        if (!days.contains(row.nIGDID)) days.insert(row.nIGDID, row.values);
    for (const auto& [r, c] : changed) {
        const double item = grid.ValueMatrix(r, 1);
        const int ar = rowOfItem(after, item);
        if (ar < 0 || after.ValueMatrix(ar, c) != 0 || c - 3 >= YearValues::Count || days.value(item)[c - 3] != 0)
            continue;
        const QString name = grid.TextMatrix(r, 2).trimmed();
        if (!plan.itemsWithoutBasis.contains(name)) plan.itemsWithoutBasis.append(name);
    }
    return plan;
}

void PanelSchedule::ValueTradedClosingStock(FlexGridModel& grid) { valueClosingStock(grid, fc::ClosingStock); }
void PanelSchedule::ValueRawMaterialClosingStock(FlexGridModel& grid) {
    valueClosingStock(grid, fc::ClosingRawMaterial);
}
void PanelSchedule::ValueWorkInProcessClosingStock(FlexGridModel& grid) { valueClosingStock(grid, fc::ClosingWip); }
void PanelSchedule::ValueFinishedGoodsClosingStock(FlexGridModel& grid) {
    valueClosingStock(grid, fc::ClosingFinished);
}

int PanelSchedule::rowOfItem(const FlexGridModel& grid, double nIGDID) const {
    for (int r = 2; r < grid.Rows(); ++r)
        if (!grid.TextMatrix(r, 1).isEmpty() && grid.ValueMatrix(r, 1) == nIGDID) return r;
    return -1;
}

void PanelSchedule::valueClosingStock(FlexGridModel& grid, const QString& closingCode) {
    if (code_ != closingCode) return;
    storeOrPutBack(grid, [&] {
        Transaction tx(ctx_.db);
        RequireCurrentProject(ctx_.db, ctx_.state);
        // The grid as it stands first (with its carried openings), then the valuation over it: the code on screen
        // over the closings the user typed, as he agreed; a ticked valuation of another code as the statements value
        // it. The traded goods are valued once, at their tick.
        storeGrid(grid);
        if (ClosingStockValuation::FlagColumn(closingCode).isEmpty())
            ClosingStockValuation(ctx_, closingCode).Store(true);
        else
            ClosingStockValuation::RevalueTicked(ctx_, closingCode);
        SetCaptions();
        Rebuild(grid);
        tx.commit();
    });
}

void PanelSchedule::AutoCalcClosingQty(FlexGridModel& grid) {
    if (code_ != fc::ClosingQuantity) return;
    runPasses(grid, {}, [&](FlexGridModel& g) {
        const QMap<double, QMap<int, double>> quantities = ClosingStockValuation::ClosingQuantities(ctx_);
        for (auto it = quantities.begin(); it != quantities.end(); ++it) {
            const int row = rowOfItem(g, it.key());
            if (row < 0) continue;
            // The actual years are the closings entered, which the statement reads as they are.
            for (auto y = it.value().begin(); y != it.value().end(); ++y)
                if (y.key() >= FirstComputedYear && 3 + y.key() < g.Cols())
                    SetComputedFigure(g, row, 3 + y.key(), FormatAmount(y.value(), numberFormat_));
        }
    });
}

void PanelSchedule::storeOrPutBack(FlexGridModel& grid, const std::function<void()>& store) {
    const FlexGridModel saved = grid;
    const FlexGridModel loaded = loaded_;
    const QSet<double> computed = computedClosings_;
    const PanelStore::Flags flags = flags_;
    try {
        store();
    } catch (...) {
        // The rows as before: so is the grid, and what it was loaded with.
        grid = saved;
        loaded_ = loaded;
        computedClosings_ = computed;
        flags_ = flags;
        throw;
    }
}

void PanelSchedule::runPasses(FlexGridModel& grid, const std::function<void()>& before,
                              const std::function<void(FlexGridModel&)>& write) {
    const int passes = ctx_.state.ProjectionYears + ctx_.state.UnitType + 1;
    storeOrPutBack(grid, [&] {
        Transaction tx(ctx_.db);
        RequireCurrentProject(ctx_.db, ctx_.state);
        if (before) before();
        // Each pass stores its year's closing, which the save carries into the next year's opening
        // before the next pass values that year again.
        for (int pass = 0; pass < passes; ++pass) {
            write(grid);
            SaveGridValues(grid);
        }
        tx.commit();
    });
}

bool PanelSchedule::KeepFilledAsTyped(FlexGridModel& grid) {
    const bool fills = PanelLayout::IsHoldingCode(code_) || PanelLayout::IsAllocationCode(code_);
    if (!fills && code_ != fc::ClosingStock) return false;
    FlexGridModel shown = grid;  // the rules read the cells as they are
    const PanelRules rules = Rules(shown, false);
    return !KeepPlacedFiguresAsTyped(grid, [&](int r, int c) {
                return r >= 2 && c >= (fills ? 3 : 3 + FirstComputedYear) && c <= 12 &&
                       rules.KindOf(r, c) == CellKind::Typed;
            }).isEmpty();
}
