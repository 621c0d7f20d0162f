// The sensitivity layout of the detail schedules: direction and percentage per row, the years shown
// with the percentages applied.
#include <algorithm>

#include "core/AppContext.h"
#include "core/FigureCodes.h"
#include "core/ValueHelpers.h"
#include "engine/CashBalancing.h"
#include "engine/FiguresStore.h"
#include "entry/DetailSchedule.h"
#include "entry/SensitivityChange.h"
#include "grid/FormatAmount.h"
#include "grid/GridHelpers.h"
#include "grid/YearGridLayouts.h"

namespace {

// The columns of the sensitivity layout.
constexpr int DirectionCol = 3;
constexpr int PercentCol = 4;
// Stored year y is shown in column FirstYearCol + y, so year 2 lands in column 7.
constexpr int FirstYearCol = 5;
constexpr int EstimatedCol = FirstYearCol + 2;

// The only rows whose direction and percentage are entered.
const char* const PurchaseCaption = "ADD: PURCHASE";

}  // namespace

// Only a row whose caption column reads exactly "ADD: PURCHASE" opens its direction and percentage
// cells.
bool DetailSchedule::sensitivityRowOpens(const FlexGridModel& grid, int row) {
    return grid.TextMatrix(row, 2) == PurchaseCaption;
}

void DetailSchedule::LoadSensitivityValues(FlexGridModel& grid) const {
    // A grid with fewer than 15 columns is not in the sensitivity layout, so nothing is loaded.
    if (grid.Cols() < 15) return;
    YearGridRowStore::LoadOptions options = loadOptions(FirstYearCol);
    // Each stored row placed at grid row r either fills in its direction and percentage (purchase
    // rows) or gets those two cells painted in the locked colour.
    options.placed = [&grid](int r, const FigureRow& row) {
        if (row.cParticular == PurchaseCaption) {
            grid.setTextMatrix(r, DirectionCol, row.nIncrOrDecrese);
            grid.setTextMatrix(r, PercentCol, NumberText15(row.nIncrOrDecPer));
        } else {
            grid.setCell(flexcpBackColor, r, DirectionCol, r, PercentCol, DetailScheduleLayout::LockedColour());
        }
    };
    YearGridRowStore(ctx_, code_).LoadGridValues(grid, options);
    // With at least five rows, the creditors and debtors bold the row three from the bottom.
    if ((code_ == fc::SundryCreditors || code_ == fc::SundryDebtors) && grid.Rows() >= 5)
        BoldGridRow(grid, grid.Rows() - 3);
    // This runs after the load because it reads the direction and percentage the load has just
    // written.
    ApplySensitivity(grid);
    CalcStoresAndSparesSensitivity(grid);
}

void DetailSchedule::ApplySensitivity(FlexGridModel& grid) const {
    if (grid.Cols() < 15) return;
    for (const FigureRow& row : YearGridRowStore(ctx_, code_).RowsInOrder()) {
        // Free rows all carry item number 0: they are told apart by their row numbers.
        int r = -1;
        // Matching starts below the two heading rows. A row with an empty column 1 is never taken
        // for item 0.
        for (int i = 2; i < grid.Rows() && r < 0; ++i) {
            const bool same = mode_.freeRows ? grid.ValueMatrix(i, 0) == row.RecID
                                             : !grid.TextMatrix(i, 1).isEmpty() && grid.ValueMatrix(i, 1) == row.nIGDID;
            if (same) r = i;
        }
        // A stored row that has no grid row is skipped.
        if (r < 0) continue;
        grid.setTextMatrix(r, 0, NumberText15(row.RecID));
        grid.setTextMatrix(r, 1, NumberText15(row.nIGDID));
        grid.setTextMatrix(r, 2, row.cParticular);
        const QString direction = grid.TextMatrix(r, DirectionCol);
        const double percent = grid.ValueMatrix(r, PercentCol);
        // Only years 2 onward are changed; years 0 and 1 keep their stored figures. A year for
        // which SensitivityAmount gives nothing keeps its text.
        for (int y = 2; y < YearValues::Count; ++y)
            if (const auto changed = SensitivityAmount(row.values[y], direction, percent))
                grid.setTextMatrix(r, FirstYearCol + y, FormatAmount(*changed, ctx_.state.AmountFormat));
    }
}

void DetailSchedule::CalcStoresAndSparesSensitivity(FlexGridModel& grid) const {
    DetailScheduleCalc calc(ctx_, grid, code_, numberFormat_, mode_.freeRows);
    calc.CalcStoresAndSparesSensitivity();
}

void DetailSchedule::AfterEditSensitivity(FlexGridModel& grid, const GridCursor& cursor) const {
    // The direction and the percentage keep what was chosen and typed.
    if (code_ == fc::StoresAndSpares) {
        // The percentages are applied again only when this row's percentage is filled in, but the
        // stores total is always worked out again.
        if (!grid.TextMatrix(cursor.row, PercentCol).isEmpty()) ApplySensitivity(grid);
        CalcStoresAndSparesSensitivity(grid);
    }
}

bool DetailSchedule::SaveSensitivityRows(FlexGridModel& grid, const std::function<void(FlexGridModel&)>& relayout) {
    if (grid.Cols() < 15) return false;
    // For cash and bank, the callback passed to the save balances cash in hand.
    const qint64 lastCount = YearGridRowStore(ctx_, code_).SaveSensitivityRows(grid, mode_.freeRows, [&] {
        if (code_ == fc::CashAndBank) BalanceCashInHand(ctx_);
    });
    SetCaptions();
    // The caption is read again and the grid is laid out again, either by the caller or by the
    // increase format with the new particulars heading. The rows and values are then reloaded, so
    // the grid shows what was saved.
    if (relayout) {
        relayout(grid);
    } else {
        ctx_.state.ParticularsHeading = captions_.particularsHeading;
        FormatIncreaseGridFlag(grid, ctx_.state);
    }
    FormatGridParticular(grid);
    LoadSensitivityValues(grid);
    // True only when the save reports a count above zero.
    return lastCount > 0;
}
