#include "entry/DetailSchedule.h"

#include <QMap>
#include <QSet>
#include <algorithm>
#include <vector>

#include "core/AgreeUnderLock.h"
#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "core/Prompt.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/CapitalRoll.h"
#include "engine/CashBalancing.h"
#include "engine/DerivedRows.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "engine/SundryCrDr.h"
#include "engine/YearGridRowStore.h"
#include "entry/GrowthProjection.h"
#include "grid/FormatAmount.h"
#include "grid/GridHelpers.h"
#include "grid/GridOverwritePlan.h"
#include "grid/StoredFigure.h"
#include "grid/YearGridLayouts.h"

namespace {

// The project flag of DBCMAAdditionalInfo behind a code's check box.
QString flagColumn(const QString& code) {
    if (code == fc::SundryCreditors) return DerivedRows::CreditorsFromDaysFlag;
    if (code == fc::SundryDebtors) return DerivedRows::DebtorsFromDaysFlag;
    if (code == fc::TermLiabilities) return "nLoanDir";
    return {};
}

// Who wrote a stored figure of the schedule, as its row keeps it (a row stored before origins were kept: unknown, a
// non-zero figure counting as typed, a zero as nothing typed).
FigureOrigin StoredOrigin(const FigureRow& row, int year) { return row.origins[year]; }

// Who wrote a figure typed into the grid and not stored yet: a fill's figure is the program's, an emptied cell holds
// nothing typed.
FigureOrigin TypedCellOrigin(const FlexGridModel& g, int r, int c) {
    if (IsFilledFigure(g, r, c)) return FigureOrigin::Placed;
    return g.TextMatrix(r, c).trimmed().isEmpty() ? FigureOrigin::Unknown : FigureOrigin::Typed;
}

}  // namespace

DetailSchedule::DetailSchedule(AppContext& ctx, const QString& code, bool sensitivityLayout)
    : ctx_(ctx), code_(code.toUpper()), sensitivity_(sensitivityLayout) {
    derived_ = DerivedRows::Conditions::Read(ctx_);
    mode_ = DetailScheduleLayout::ReadOnlyCol(code_, ctx_.state);
    numberFormat_ = DetailScheduleLayout::NumberFormatFor(code_, ctx_.state.AmountFormat);
}

void DetailSchedule::SetCaptions() {
    captions_ = DetailScheduleLayout::SetCaptions(code_, ctx_.state);
    items_.clear();
    if (!captions_.itemType.isEmpty()) items_ = ReadGoodsItems(ctx_, captions_.itemType);
}

bool DetailSchedule::isTradeSchedule() const { return code_ == fc::SundryCreditors || code_ == fc::SundryDebtors; }

void DetailSchedule::FormatGridParticular(FlexGridModel& grid) const {
    DetailScheduleLayout::FormatGridParticular(grid, code_, ctx_.state, items_);
    if (listsEveryStoredRow()) addStoredLines(grid);
}

bool DetailSchedule::listsEveryStoredRow() const {
    return !sensitivity_ && !mode_.freeRows && DetailScheduleLayout::ListsEveryStoredRow(code_);
}

void DetailSchedule::addStoredLines(FlexGridModel& grid) const {
    // The creditors' and debtors' lines go above their TOTAL; the other schedules' after their fixed rows.
    const bool trade = isTradeSchedule();
    int end = trade ? -1 : grid.Rows();
    QSet<double> listed;
    for (int r = 2; r < grid.Rows(); ++r) {
        const double id = grid.ValueMatrix(r, 1);
        if (trade && id == fc::TradeRows::Total && end < 0) end = r;
        if ((end < 0 || r < end) && id > 0) listed.insert(id);
    }
    if (end < 0) return;
    // Every stored row shows once: the first row of a listed number takes the layout's row; the rows of numbers
    // the layout lacks (or a second row of a number, left by older data) follow, then the lines of the user's
    // own, in the order they were stored. Each carries its RecID, so that it takes its row.
    QList<FigureRow> items, own;
    QList<FigureRow> stored = FiguresStore(ctx_).rows(code_);
    std::stable_sort(stored.begin(), stored.end(),
                     [](const FigureRow& a, const FigureRow& b) { return a.RecID < b.RecID; });
    for (const FigureRow& row : stored) {
        if (trade && row.nIGDID >= fc::FirstHeadingRow) continue;   // the total and the overseas rows
        if (row.nIGDID > 0 && listed.remove(row.nIGDID)) continue;  // the layout's own row takes it
        (row.nIGDID > 0 ? items : own).append(row);
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const FigureRow& a, const FigureRow& b) { return a.nIGDID < b.nIGDID; });
    for (const FigureRow& row : items + own) {
        grid.AddItem(QString(), end);
        grid.setTextMatrix(end, 0, QString::number(row.RecID, 'g', 15));
        grid.setTextMatrix(end, 1, QString::number(row.nIGDID, 'g', 15));
        grid.setTextMatrix(end, 2, row.cParticular);
        ++end;
    }
}

void DetailSchedule::LoadGridValues(FlexGridModel& grid) const {
    if (grid.Cols() < 13) return;
    YearGridRowStore(ctx_, code_).LoadGridValues(grid, loadOptions(3));
    if ((code_ == fc::SundryCreditors || code_ == fc::SundryDebtors) && grid.Rows() >= 5)
        BoldGridRow(grid, grid.Rows() - 3);
    if (isTradeSchedule() && !sensitivity_) loaded_ = grid;
}

bool DetailSchedule::typedSinceLoad(const FlexGridModel& grid, int row, int col) const {
    const QString text = grid.TextMatrix(row, col);
    // A row the load did not lay out there holds typing wherever it shows a figure.
    if (row >= loaded_.Rows() || col >= loaded_.Cols() || loaded_.TextMatrix(row, 0) != grid.TextMatrix(row, 0) ||
        loaded_.TextMatrix(row, 1) != grid.TextMatrix(row, 1))
        return !text.trimmed().isEmpty();
    return text != loaded_.TextMatrix(row, col) || StoredFigure(grid, row, col) != StoredFigure(loaded_, row, col);
}

YearGridRowStore::LoadOptions DetailSchedule::loadOptions(int firstYearCol) const {
    YearGridRowStore::LoadOptions o;
    o.freeRows = mode_.freeRows;
    o.numberFormat = numberFormat_;
    o.cutBack = code_ == fc::OtherCurrentAssets || code_ == fc::NonCurrentAssets;
    o.firstYearCol = firstYearCol;
    o.percentRowsTwoDecimals = true;
    o.blankNumberMatchesZero = true;
    o.byRecId = listsEveryStoredRow();
    return o;
}

DetailScheduleCalc DetailSchedule::Calc(FlexGridModel& grid, bool autoBox) const {
    autoBox_ = autoBox;
    DetailScheduleCalc calc(ctx_, grid, code_, numberFormat_, mode_.freeRows);
    calc.autoBox = autoBox;
    calc.schedule = captions_.heading.trimmed();
    if (!captions_.autoCaption.isEmpty()) calc.autoAction = QString(captions_.autoCaption).remove('&');
    calc.typedCell = [this, &grid, autoBox](int r, int c) { return KindOf(grid, r, c, autoBox) == CellKind::Typed; };
    // The stores consumed in Auto mode grow with the manufacturing account's sales.
    if (code_ == fc::StoresAndSpares)
        calc.sales = [&ctx = ctx_] { return GrowthProjection::ProfitAndLossSales(ctx, true); };
    return calc;
}

CellKind DetailSchedule::KindOf(const FlexGridModel& grid, int row, int col, bool autoBox) const {
    if (col < 2) return CellKind::Locked;
    if (isHeadingRow(row)) return CellKind::Heading;
    if (!sensitivity_ && col > 2) {
        // Rows the program derives (the engine's and this schedule's own): never typed over.
        if (IsDerivedCell(grid, row, col, autoBox)) return CellKind::Computed;
        // The stores imported in manual mode follow the consumption and the percentage; in Auto mode the
        // purchases and closing stocks of the estimated and projected years follow the sales.
        if (code_ == fc::StoresAndSpares && !autoBox && (row == 8 || row == 15)) return CellKind::Computed;
        if (code_ == fc::StoresAndSpares && autoBox && col >= 5 && (row == 4 || row == 5 || row == 11 || row == 12))
            return CellKind::Computed;
    }
    QString message;
    if ((mode_.particularsLocked && col == 2) || IsEditLocked(grid, row, col, message))
        return sensitivity_ && col > 4 ? CellKind::Computed : CellKind::Locked;
    return grid.ColComboList(col).isEmpty() ? CellKind::Typed : CellKind::Choice;
}

DerivedRows::Conditions DetailSchedule::derivedConditions(bool autoBox) const {
    DerivedRows::Conditions c = derived_;
    // The box of the creditors and debtors is their stored flag: a click stores it at once.
    if (code_ == fc::SundryCreditors) c.creditorsFromDays = autoBox;
    if (code_ == fc::SundryDebtors) c.debtorsFromDays = autoBox;
    return c;
}

bool DetailSchedule::IsDerivedCell(const FlexGridModel& grid, int row, int col, bool autoBox) const {
    if (sensitivity_ || col < 3 || col > 12 || row < 2 || row >= grid.Rows()) return false;
    // A computed creditors' or debtors' item without a stored row is one the engine does not compute (no holding
    // period or no amounts; it writes every computed item before the grid is shown): nothing there is kept.
    const bool stored = !isTradeSchedule() || !grid.TextMatrix(row, 0).isEmpty();
    return DerivedRows::IsDerived(derivedConditions(autoBox), code_, grid.ValueMatrix(row, 1), col - 3,
                                  DerivedRows::FirstShownYear(ctx_.state.UnitType), QString(), 0, stored);
}

void DetailSchedule::ShowDerivedRows(FlexGridModel& grid, bool autoBox,
                                     const std::function<void(FlexGridModel&)>& relayout) {
    const FlexGridModel before = grid;
    // The cells the user typed into and has not stored, told before the grid is loaded again.
    QSet<QPair<int, int>> typed;
    for (int r = 2; r < before.Rows(); ++r)
        for (int c = 3; c < before.Cols() && c <= 12; ++c)
            if (typedSinceLoad(before, r, c)) typed.insert({r, c});
    RefreshDerivedRows();
    // The rows as stored now, each once (the engine may have added rows)...
    relayoutAndLoad(grid, relayout);
    // ...with what the user typed and has not saved yet, in the cells that take typing; every other cell shows what
    // is stored (a new row of the engine's with all its computed years).
    std::vector<bool> used(before.Rows(), false);
    for (int r = 2; r < grid.Rows(); ++r) {
        const double id = grid.ValueMatrix(r, 1);
        int old = -1;
        for (int o = 2; o < before.Rows() && old < 0; ++o)
            if (!used[o] && !before.TextMatrix(o, 0).isEmpty() && before.ValueMatrix(o, 0) == grid.ValueMatrix(r, 0) &&
                before.ValueMatrix(o, 1) == id)
                old = o;
        for (int o = 2; o < before.Rows() && old < 0; ++o)
            if (!used[o] && before.TextMatrix(o, 0).isEmpty() && !before.TextMatrix(o, 1).isEmpty() &&
                before.ValueMatrix(o, 1) == id)
                old = o;
        if (old < 0) continue;
        used[old] = true;
        for (int c = 3; c < grid.Cols() && c < before.Cols() && c <= 12; ++c) {
            if (!typed.contains({old, c}) || IsDerivedCell(grid, r, c, autoBox)) continue;
            // The cell as the user left it: its text and what it keeps with it.
            grid.setTextMatrix(r, c, before.TextMatrix(old, c));
            grid.setCell(flexcpData, r, c, before.Cell(flexcpData, old, c));
        }
    }
    AfterLoad(grid, autoBox);
}

OverwritePlan DetailSchedule::tradeChanges(const FlexGridModel& grid, bool autoBox) {
    OverwritePlan plan;
    plan.schedule = captions_.heading.trimmed();
    plan.action = QString(captions_.autoCaption).remove('&');
    const QList<FigureRow> before = FiguresStore(ctx_).rows(code_);
    StoreFlag(autoBox);
    RefreshDerivedRows();
    const QList<FigureRow> after = FiguresStore(ctx_).rows(code_);
    const QString format = DetailScheduleLayout::NumberFormatFor(code_, ctx_.state.AmountFormat);
    const DerivedRows::Conditions conditions = derivedConditions(autoBox);
    const int firstShown = DerivedRows::FirstShownYear(ctx_.state.UnitType);
    const int captionRow = grid.FixedRows() - 1;
    const auto isItem = [](double id) { return id > 0 && id < fc::FirstHeadingRow; };

    // The stored rows the grid shows by their RecID. A grid row of an item not stored when it was loaded stands for
    // the item's first row that no other grid row shows (one the engine inserts, or another computer stored).
    QSet<QPair<double, double>> shownByRecId;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (!grid.TextMatrix(r, 0).isEmpty()) shownByRecId.insert({grid.ValueMatrix(r, 1), grid.ValueMatrix(r, 0)});
    const auto rowOf = [&](const QList<FigureRow>& rows, double id, std::optional<double> recId) -> const FigureRow* {
        for (const FigureRow& row : rows)
            if (row.nIGDID == id && (recId ? row.RecID == *recId : !shownByRecId.contains({id, row.RecID})))
                return &row;
        return nullptr;
    };
    struct Subject {
        QString name;
        double id;
        int gridRow;  // -1: a stored row the grid does not show
        const FigureRow* was;
        const FigureRow* now;
    };
    QList<Subject> subjects;
    QSet<const FigureRow*> taken;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        const double id = grid.ValueMatrix(r, 1);
        if (!isItem(id) || grid.TextMatrix(r, 1).isEmpty()) continue;
        std::optional<double> recId;
        if (!grid.TextMatrix(r, 0).isEmpty()) recId = grid.ValueMatrix(r, 0);
        const Subject s{grid.TextMatrix(r, 2).trimmed(), id, r, rowOf(before, id, recId), rowOf(after, id, recId)};
        if (s.was) taken.insert(s.was);
        subjects.append(s);
    }
    for (const FigureRow& row : before)
        if (isItem(row.nIGDID) && !taken.contains(&row))
            subjects.append({row.cParticular.trimmed(), row.nIGDID, -1, &row, rowOf(after, row.nIGDID, row.RecID)});

    for (const Subject& s : subjects) {
        for (int y = 0; y < YearValues::Count; ++y) {
            const int c = 3 + y;
            if (c >= grid.Cols() || !grid.isColVisible(c)) continue;
            const bool typedHere = s.gridRow >= 0 && typedSinceLoad(grid, s.gridRow, c);
            // What the window shows once the box is switched: a derived cell what is stored, a cell that takes typing
            // what the user typed there.
            const bool derived =
                DerivedRows::IsDerived(conditions, code_, s.id, y, firstShown, QString(), 0, s.now != nullptr);
            if (typedHere && !derived) continue;
            double was = 0;
            FigureOrigin origin = FigureOrigin::Unknown;
            QString wasShown;
            if (typedHere) {
                was = StoredFigure(grid, s.gridRow, c);
                origin = TypedCellOrigin(grid, s.gridRow, c);
                wasShown = grid.TextMatrix(s.gridRow, c);
            } else if (s.was) {
                was = s.was->values[y];
                origin = StoredOrigin(*s.was, y);
                wasShown = FormatAmount(was, format);
            }
            const double becomes = s.now ? s.now->values[y] : 0;
            plan.addFigure(s.name, grid.TextMatrix(captionRow, c), was, origin, becomes, wasShown,
                           s.now ? FormatAmount(becomes, format) : QString());
        }
    }
    return plan;
}

OverwritePlan DetailSchedule::PlanAutoCalculate(const FlexGridModel& grid, bool autoBox, int currentRow) {
    OverwritePlan plan;
    plan.schedule = captions_.heading.trimmed();
    plan.action = QString(captions_.autoCaption).remove('&');
    if (sensitivity_ || grid.Cols() < 13) return plan;
    if (isTradeSchedule()) {
        // The engine's rows as the box would have it compute them; nothing of it is kept.
        Transaction rehearsal(ctx_.db);
        LockCurrentProject(ctx_.db, ctx_.state);
        return tradeChanges(grid, autoBox);
    }
    if (code_ != fc::StoresAndSpares)
        return plan;  // the box switches the fill rules of later edits, or a flag the statements read: nothing moves
    FlexGridModel after = grid;
    DetailScheduleCalc calc = Calc(after, autoBox);
    switchSales_.reset();
    if (autoBox && calc.sales) {
        switchSales_ = calc.sales();
        calc.sales = [s = *switchSales_] { return s; };
    }
    calc.CalcStoresAndSpares(currentRow);
    GridOverwriteSpec spec;
    for (int c = 3; c <= 12; ++c) spec.cols << c;
    spec.typedBefore = [&](int r, int c) { return KindOf(grid, r, c, !autoBox) == CellKind::Typed; };
    // The stores' two groups have the same lines: each is named with its group's heading.
    spec.rowCaption = [](const FlexGridModel& g, int r) {
        return g.TextMatrix(r < 9 ? 2 : 9, 2).trimmed() + ": " + g.TextMatrix(r, 2).trimmed();
    };
    AddGridChanges(plan, grid, after, spec);
    return plan;
}

std::optional<OverwritePlan> DetailSchedule::AutoCalculate(FlexGridModel& grid, bool autoBox, int currentRow,
                                                           const OverwritePlan& agreed,
                                                           const std::function<void(FlexGridModel&)>& relayout) {
    keptUnsaved_ = false;
    if (sensitivity_) return std::nullopt;
    if (isTradeSchedule()) {
        {
            // The flag and the engine's rows are stored together or not at all, and only while they replace no typed
            // figure but those the user agreed to; cleared, the figures the box placed become the user's with it.
            Transaction tx(ctx_.db);
            LockCurrentProject(ctx_.db, ctx_.state);
            OverwritePlan now = tradeChanges(grid, autoBox);
            if (!now.empty() && !SameChanges(now, agreed)) return now;
            if (!autoBox) keepStoredBoxFiguresAsTyped();
            tx.commit();
        }
        // Creditors or debtors computed from the holding periods show at once; cleared, the rows stay as computed.
        ShowDerivedRows(grid, autoBox, relayout);
    } else if (code_ == fc::TermLiabilities) {
        StoreFlag(autoBox);
    } else if (code_ == fc::StoresAndSpares) {
        DetailScheduleCalc calc = Calc(grid, autoBox);
        if (autoBox && switchSales_) calc.sales = [s = *switchSales_] { return s; };
        switchSales_.reset();
        calc.CalcStoresAndSpares(currentRow);
    }
    // Cleared: what the box placed in the grid and is not stored as the user's yet (a fill typed since the load, a
    // box without a stored flag) is the user's from now on.
    if (!autoBox)
        keptUnsaved_ = !KeepPlacedFiguresAsTyped(grid, [&](int r, int c) {
                            return BoxPlaces(grid, r, c) && KindTakesTyping(KindOf(grid, r, c, false));
                        }).isEmpty();
    return std::nullopt;
}

namespace {
// A creditors' or debtors' row the Auto Calculate box writes: an item's, or the overseas percentage.
bool TradeBoxRow(double id) { return (id > 0 && id < fc::FirstHeadingRow) || id == fc::TradeRows::OverseasPercent; }
}  // namespace

bool DetailSchedule::BoxPlaces(const FlexGridModel& grid, int row, int col) const {
    if (sensitivity_ || row < 2 || row >= grid.Rows() || col < 3 || col > 12) return false;
    if (isTradeSchedule()) {
        if (grid.TextMatrix(row, 1).isEmpty()) return false;
        return TradeBoxRow(grid.ValueMatrix(row, 1));
    }
    if (code_ == fc::InstalledCapacity || code_ == fc::SalesPrice || code_ == fc::PurchasePrice) return true;
    if (code_ == fc::RawMaterialConsumed) return row == 3;
    if (code_ == fc::StockInHand) return row == 3 || row == 11 || row == 15;
    if (code_ == fc::ProvisionForTax) return row == 3 || row == 6;
    if (code_ == fc::StoresAndSpares)
        return row == 7 || row == 8 || row == 14 || row == 15 ||
               (col >= 5 && (row == 4 || row == 5 || row == 11 || row == 12));
    return false;
}

void DetailSchedule::keepStoredBoxFiguresAsTyped() {
    FiguresStore store(ctx_);
    for (FigureRow row : store.rows(code_)) {
        if (!TradeBoxRow(row.nIGDID)) continue;
        bool changed = false;
        for (int y = 0; y < YearValues::Count; ++y)
            if (row.origins[y] == FigureOrigin::Placed) {
                row.origins[y] = FigureOrigin::Typed;
                changed = true;
            }
        if (changed) store.updateRow(row);
    }
}

bool DetailSchedule::SwitchAutoCalculate(FlexGridModel& grid, bool autoBox, int currentRow,
                                         const std::function<void(FlexGridModel&)>& relayout, bool* asked) {
    return AgreeAndApplyUnderLock(
        *ctx_.prompt, PlanAutoCalculate(grid, autoBox, currentRow),
        [&](const OverwritePlan& agreed) { return AutoCalculate(grid, autoBox, currentRow, agreed, relayout); }, asked);
}

void DetailSchedule::relayoutAndLoad(FlexGridModel& grid, const std::function<void(FlexGridModel&)>& relayout) {
    SetCaptions();
    if (relayout) {
        relayout(grid);
    } else {
        ctx_.state.ParticularsHeading = captions_.particularsHeading;
        FormatYearGrid(grid, ctx_.state, false);
    }
    FormatGridParticular(grid);
    LoadGridValues(grid);
}

void DetailSchedule::RefreshDerivedRows() {
    // The creditors or debtors the engine computes from the holding periods, as it would at the next statement.
    if ((code_ != fc::SundryCreditors && code_ != fc::SundryDebtors) || sensitivity_ || StoredFlag() != 1) return;
    Transaction tx(ctx_.db);
    LockCurrentProject(ctx_.db, ctx_.state);
    EngineCalc::CalcSundryCrDr(ctx_, code_ == fc::SundryCreditors ? "CR" : "DR");
    tx.commit();
}

bool DetailSchedule::isHeadingRow(int row) const {
    if (code_ == fc::StoresAndSpares) return row == 2 || row == 9;
    return code_ == fc::StockInHand && ctx_.state.BusinessNature.toUpper() == "MANUFACTURER" &&
           (row == 5 || row == 7 || row == 9 || row == 13);
}

void DetailSchedule::AfterLoad(FlexGridModel& grid, bool autoBox) {
    if (grid.Cols() < 13) return;
    DetailScheduleCalc calc = Calc(grid, autoBox);
    if (code_ == fc::ProvisionForTax) {
        calc.RecalcProvisionForTax();
        SaveGridValues(grid, {});
    }
    if ((code_ == fc::SundryCreditors || code_ == fc::SundryDebtors) && grid.Rows() >= 5) {
        const int total = grid.Rows() - 3;
        SumGridColumns(grid, numberFormat_, total, 2, total - 1, 3, grid.Cols() - 1);
        calc.RecalcPercentTriplet(total, total + 1, 3, 12);
    } else if (code_ == fc::StockInHand || code_ == fc::ProvisionForTax) {
        calc.RecalcImportedStock();
    }
    if (code_ == fc::StoresAndSpares) {
        GridCursor cursor{5, 3};
        calc.AfterEdit(cursor);
    }
}

int DetailSchedule::StoredFlag() const {
    const QString column = flagColumn(code_);
    if (column.isEmpty()) return -1;
    const QVariant v = ctx_.db.scalar(
        "SELECT " + column + " FROM " + QString(Tables::DBCMAAdditionalInfo) + " WHERE cCodeNo=? AND nProjID=?",
        ProjectKey::Current(ctx_.state).params());
    return v.toInt() == 1 ? 1 : 0;
}

void DetailSchedule::StoreFlag(bool on) {
    const QString column = flagColumn(code_);
    if (column.isEmpty()) return;
    YearGridRowStore(ctx_, code_).StoreProjectFlag(column, on);
}

void DetailSchedule::PostStoresClosingToStock(const FlexGridModel& grid) {
    struct Target {
        double nIGDID;
        double recId;
        const char* caption;
        int sourceRow;
    };
    FiguresStore store(ctx_);
    for (const Target& t : {Target{fc::StockInHandRows::MfcStores, 9, "STORES AND SPARES (MFC.)", 5},
                            Target{fc::StockInHandRows::OtherStores, 13, "STORES AND SPARES (OTHERS)", 12}}) {
        FigureRow row;
        row.cType = fc::StockInHand;
        row.nIGDID = t.nIGDID;
        row.RecID = t.recId;
        row.cParticular = t.caption;
        row.origins = YearOrigins::all(FigureOrigin::Placed);
        for (int y = 0; y < YearValues::Count; ++y) row.values[y] = grid.ValueMatrix(t.sourceRow, 3 + y);
        // A stored row is found by its number; another RecID under the same heading stays as it is.
        if (store.exists(fc::StockInHand, t.nIGDID))
            store.updateRow(row);
        else
            store.insertRows({row});
    }
}

bool DetailSchedule::SaveGridValues(FlexGridModel& grid, const std::function<void(FlexGridModel&)>& relayout) {
    if (grid.Cols() < 13) return false;
    // Fixed rows are stored by their numbers: a row the engine wrote since the grid was loaded is updated, never
    // stored twice.
    const FlexGridModel before = grid;
    const QString formatBefore = numberFormat_;
    bool saved = false;
    try {
        Transaction tx(ctx_.db);
        RequireCurrentProject(ctx_.db, ctx_.state);
        followStoredFormat(grid);
        YearGridRowStore rows(ctx_, code_);
        saved = rows.SaveGridValues(grid, mode_.freeRows, [&] {
            if (code_ == fc::StoresAndSpares) PostStoresClosingToStock(grid);
            if (code_ == fc::CashAndBank) BalanceCashInHand(ctx_);
            // The computed creditors or debtors over what the grid stored: the engine's rows and their total.
            RefreshDerivedRows();
            // The total (and the overseas amount after it) is derived from the rows stored, never stored as the
            // window summed it: a row left out (its item deleted on another workstation) is counted nowhere.
            if (code_ == fc::SundryCreditors || code_ == fc::SundryDebtors) EngineCalc::StoreSundryTotals(ctx_, code_);
        });
        itemsLeftOut_ = rows.ItemsLeftOut();
        itemsAddedElsewhere_ = rows.ItemsAddedElsewhere();
        tx.commit();
    } catch (...) {
        // Nothing stored: the grid as the user left it, in the format it was computed in.
        grid = before;
        numberFormat_ = formatBefore;
        throw;
    }
    relayoutAndLoad(grid, relayout);
    return saved;
}

void DetailSchedule::followStoredFormat(FlexGridModel& grid) {
    if (sensitivity_) return;
    // The lock has just read the amount format: when another workstation changed it since the grid computed its
    // rows, they are computed again in it, so that a save never stores a figure in a format the project left.
    const QString format = DetailScheduleLayout::NumberFormatFor(code_, ctx_.state.AmountFormat);
    const bool reformat = format != numberFormat_;
    // The net profit the engine posts into the capital is the account's as it stands under the lock, never the
    // figure the grid loaded (another workstation may have changed the figures or the format since).
    int postedRow = -1;
    if (code_ == fc::ShareCapital && EngineCalc::NetProfitSchedule(ctx_.state.CurrentClientStatus) == code_)
        for (int r = 2; r < grid.Rows() && postedRow < 0; ++r)
            if (grid.ValueMatrix(r, 1) == fc::CapitalRows::NetProfit) postedRow = r;
    if (!reformat && postedRow < 0) return;
    numberFormat_ = format;
    if (reformat) {
        // First the grid as a fresh load shows it in that format: each amount at the format's precision, its figure
        // (stored or typed) kept with it; the percentages keep their two places. Then the computed rows from it.
        for (int r = 2; r < grid.Rows(); ++r) {
            if (YearGridRowStore::IsPercentRow(grid, r)) continue;
            for (int c = 3; c <= 12 && c < grid.Cols(); ++c) {
                if (grid.TextMatrix(r, c).trimmed().isEmpty()) continue;
                const double figure = StoredFigure(grid, r, c);
                SetStoredFigure(grid, r, c, figure, FormatAmount(figure, numberFormat_));
            }
        }
    }
    if (postedRow >= 0)
        if (const std::optional<YearValues> posted = EngineCalc::PostedNetProfit(ctx_, code_))
            for (int y = 0; y < YearValues::Count && 3 + y < grid.Cols(); ++y)
                SetComputedFigure(grid, postedRow, 3 + y, FormatAmount((*posted)[y], numberFormat_));
    Calc(grid, autoBox_).RecalcComputedRows();
}

void DetailSchedule::DeleteAll() { YearGridRowStore(ctx_, code_).DeleteAll(); }

void DetailSchedule::DeleteFreeRow(FlexGridModel& grid, int row) {
    const double recId = grid.ValueMatrix(row, 0);
    if (recId == 0) return;
    YearGridRowStore(ctx_, code_).DeleteRow(recId);
    grid.RemoveItem(row);
}

bool DetailSchedule::IsEditLocked(const FlexGridModel& grid, int row, int col, QString& message) const {
    message.clear();
    if (code_ == fc::StockInHand && (row == 2 || row == 6 || row == 8 || row == 10 || row == 14 || col == 2))
        return true;
    if (code_ == fc::NonCurrentAssets && col <= 2) return true;
    if (code_ == fc::OtherCurrentAssets && col <= 2 && row >= 2 && row <= 4) return true;
    if (sensitivity_) {
        // Only the direction and percentage of the purchase rows open.
        if (col > 4) return true;
        if ((col == 3 || col == 4) && ((row >= 1 && row <= 3) || (row >= 5 && row <= 10) || (row >= 12 && row <= 16)))
            return true;
    }
    if (code_ == fc::TermLiabilities && row == 4) {
        message = "Kindly enter the details in Interest in Profit & Loss A/c";
        return true;
    }
    if (DetailScheduleLayout::IsInstalmentsRow(grid, code_, row)) {
        // The engine writes the row from the term loans' balances whenever the balance sheet is computed.
        message = InstalmentsRowMessage;
        return true;
    }
    if (sensitivity_ && (col == 3 || col == 4) && !sensitivityRowOpens(grid, row)) return true;
    return isHeadingRow(row);
}
