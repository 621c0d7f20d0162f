#include "panels/PanelRules.h"

#include "core/AppContext.h"
#include "core/FigureCodes.h"
#include "core/Prompt.h"
#include "core/TypedOverwrite.h"
#include "engine/CapitalRoll.h"
#include "engine/DerivedRows.h"
#include "grid/FormatAmount.h"
#include "grid/GridOverwritePlan.h"
#include "grid/StoredFigure.h"
#include "grid/YearGridLayouts.h"
#include "panels/PanelLayout.h"

PanelRules::PanelRules(AppContext& ctx, FlexGridModel& grid, const QString& code, const QString& numberFormat,
                       bool particularsLocked, bool freeRows)
    : ctx_(ctx),
      grid_(grid),
      code_(code.toUpper()),
      numberFormat_(numberFormat),
      particularsLocked_(particularsLocked),
      freeRows_(freeRows) {}

int PanelRules::LastYearCol() const { return grid_.Cols() - 1; }

bool PanelRules::IsEditLocked(int row, int col, QString& message, GridCursor& moveTo) const {
    message.clear();
    moveTo = {-1, -1};
    if (PanelLayout::IsHoldingCode(code_) && col == 2) return true;
    if ((code_ == fc::ApplicantBankBorrowings || code_ == fc::OtherBankBorrowings) && row == 2 && col == 2) return true;
    if (code_ == fc::ApplicantBankBorrowings && row == 3) {
        // The row is the loans' sum: the user is told where the figure comes from, and the cursor stays
        // on it, so that figures typed next never become the name of the row below.
        message = CashCreditRowMessage;
        return true;
    }
    if (PanelLayout::IsSalesBreakUpCode(code_) && (row == 5 || row == 6)) return true;
    return false;
}

CellKind PanelRules::KindOf(int row, int col) const {
    if (col < 2 || (particularsLocked_ && col == 2)) return CellKind::Locked;
    if (PanelLayout::IsOpeningStockCode(code_) &&
        ColumnListHas(PanelLayout::OpeningStockLockedCols(ctx_.state.UnitType), col))
        return CellKind::Locked;
    QString message;
    GridCursor moveTo;
    if (IsEditLocked(row, col, message, moveTo)) return col == 2 ? CellKind::Locked : CellKind::Computed;
    if (col > 2) {
        // The estimated and projected closings a ticked box computes.
        if (col >= 5 && col <= 12 && row >= 2 && computedClosings.contains(grid_.ValueMatrix(row, 1)))
            return CellKind::Computed;
        // The rows the program derives (a reserve's roll, a company's net profit, the sales break-up's totals).
        if (col <= 12 && row >= 2 &&
            DerivedRows::IsDerived(DerivedRows::Conditions::FromState(ctx_.state), code_, grid_.ValueMatrix(row, 1),
                                   col - 3, DerivedRows::FirstShownYear(ctx_.state.UnitType)))
            return CellKind::Computed;
        if (PanelLayout::IsAllocationCode(code_) && row == grid_.Rows() - 1) return CellKind::Computed;
    }
    return grid_.ColComboList(col).isEmpty() ? CellKind::Typed : CellKind::Choice;
}

GridCellKinds PanelRules::CellKinds() const {
    // The rules are made afresh for every question: the grid and the code are the window's.
    return {[rules = *this](int r, int c) { return rules.KindOf(r, c); }, freeRows_};
}

bool PanelRules::AfterEdit(const GridCursor& cursor) {
    const int r = cursor.row;
    const int c = cursor.col;
    if (r < 2 || r >= grid_.Rows()) return false;
    // Holding days, ratios and quantities are plain numbers; every other year cell an amount.
    // A refused figure leaves the cell as it was: nothing follows from it.
    if (!FormatGridCell(grid_, cursor, ctx_, "2", "", numberFormat_.isEmpty() ? "3,4,5,6,7,8,9,10,11,12" : "", ""))
        return false;
    if (PanelLayout::IsHoldingCode(code_) && autoBox) fill(cursor, 360, false);
    if (PanelLayout::IsAllocationCode(code_)) {
        if (autoBox) fill(cursor, 100, true);
        if (grid_.Rows() > 2) BalancePercentColumns(grid_, cursor);
    }
    if (PanelLayout::IsSalesBreakUpCode(code_)) FourthQuarterBalance(r);
    if (PanelLayout::IsReserveCode(code_)) ReserveTotals();
    if (code_ == fc::ApplicantBankBorrowings) {
        if (c >= 3 && c <= 12) fill(cursor, 0, true, kFillLaterYears);
        // Bills above the bank's borrowings are brought down to them, and the user is told so.
        if (r == 2) {
            const QStringList capped = CapBillsWithinLimits();
            if (!capped.isEmpty())
                ctx_.prompt->message(QString(BillsCappedMessage).arg(capped.join(", ")), Prompt::Icon::Information);
        }
    }
    return true;
}

QString PanelRules::scheduleName() const {
    return PanelLayout::CaptionsFor(code_, ctx_.state.BusinessNature.toUpper() == "MANUFACTURER", {})
        .heading.simplified();
}

bool PanelRules::fill(const GridCursor& cursor, double maximum, bool rowMode, const QString& action) {
    return FillFromTypedCell(*ctx_.prompt, grid_, cursor, maximum, rowMode, scheduleName(), action,
                             [this](int row, int col) { return KindOf(row, col) == CellKind::Typed; });
}

void PanelRules::FourthQuarterBalance(int currentRow) {
    if (grid_.Rows() < 7) return;
    // A quarter that takes the first three above a year's total is taken back to 0, asked first where that replaces
    // a typed figure; No keeps it, and the fourth quarter is the rest, below 0.
    bool takeBack = currentRow >= 2 && currentRow <= 4;
    if (takeBack) {
        FlexGridModel after = grid_;
        balanceQuarters(after, currentRow, true);
        OverwritePlan plan;
        plan.schedule = scheduleName();
        plan.action = "The 4th Quarter balance";
        GridOverwriteSpec spec;
        spec.cols = ColumnsFrom(grid_, 3);
        spec.typedBefore = [&](int row, int col) { return row == currentRow && KindOf(row, col) == CellKind::Typed; };
        AddGridChanges(plan, grid_, after, spec);
        takeBack = AgreeToOverwrite(*ctx_.prompt, plan);
    }
    balanceQuarters(grid_, currentRow, takeBack);
}

void PanelRules::balanceQuarters(FlexGridModel& grid, int currentRow, bool takeBack) const {
    for (int c = 3; c < grid.Cols() && c <= 12; ++c) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            const double s = grid.ValueMatrix(2, c) + grid.ValueMatrix(3, c) + grid.ValueMatrix(4, c);
            const double rest = grid.ValueMatrix(6, c) - s;
            if (rest >= 0 || attempt == 1 || !takeBack) {
                // The first quarters alone exceed the total: the fourth quarter is still the rest, below 0, as
                // the statements store it, so that the window shows after a save what a new opening shows.
                SetComputedFigure(grid, 5, c, FormatAmount(rest, numberFormat_));
                break;
            }
            grid.setTextMatrix(currentRow, c, FormatAmount(0, numberFormat_));
        }
    }
}

bool PanelRules::AllocationRemainder() {
    const int last = grid_.Rows() - 1;
    if (last < 2) return false;
    bool changed = false;
    for (int c = 3; c < grid_.Cols(); ++c) {
        double sum = 0;
        for (int r = 2; r < last; ++r) sum += grid_.ValueMatrix(r, c);
        if (sum > 100) continue;  // items over 100 came from elsewhere: shown as stored
        const QString rest = FormatAmount(100 - sum, "0");
        // The rest is the program's: stored so, also where it shows as it was stored.
        if (grid_.TextMatrix(last, c) == rest && FigureOriginOf(grid_, last, c) == FigureOrigin::Placed) continue;
        SetComputedFigure(grid_, last, c, rest);
        changed = true;
    }
    return changed;
}

QStringList PanelRules::CapBillsWithinLimits() {
    QStringList capped;
    if (grid_.Rows() < 3) return capped;
    for (int c = 3; c < grid_.Cols() && c <= 12; ++c) {
        double s = 0;
        for (int r = 3; r < grid_.Rows(); ++r) s += grid_.ValueMatrix(r, c);
        if (grid_.ValueMatrix(2, c) > s) {
            grid_.setTextMatrix(2, c, FormatAmount(s, numberFormat_));
            if (grid_.isColVisible(c)) capped << YearCaption(ctx_.state, c - 3);
        }
    }
    return capped;
}

void PanelRules::ReserveTotals() {
    if (grid_.Rows() < 8 || grid_.Cols() < 13) return;
    SumGridColumns(grid_, ctx_.state.AmountFormat, 5, 2, 4, 3, 12);
    RollStockForward(grid_, ctx_.state.UnitType, code_ == fc::StoresAndSpares, ctx_.state.AmountFormat);
}

void PanelRules::FillNetProfitAddition() {
    if (code_ != fc::ProfitAndLossReserve || grid_.Rows() < 5) return;
    // The account is built for every client status; only a company's reserve takes the profit it posts.
    const std::optional<YearValues> profit = EngineCalc::PostedNetProfit(ctx_, code_);
    if (!profit) return;
    for (int y = 0; y < YearValues::Count && 3 + y < grid_.Cols(); ++y)
        SetComputedFigure(grid_, 4, 3 + y, FormatAmount((*profit)[y], numberFormat_));
}
