/*
 * Shows the item-wise amounts under the sensitivity statements: the layout and fixed rows come
 * from ItemAmountLayout, the stored rows from ItemAmountStore, and the estimated and projected
 * amounts are rewritten from the stored amounts through each row's direction and percentage.
 * ApplySensitivity finds rows by the record number in column 0, so it must run after the store has
 * loaded them. For sales, a GrowthProjection built afresh by rule() on the same grid sums the
 * total and resets the export and excise rows. A save stores, recomputes the profit and loss
 * account when anything was stored, and loads everything again.
 */
#include "entry/ItemAmountSensitivity.h"

#include "core/AppContext.h"
#include "core/FigureCodes.h"
#include "core/ValueHelpers.h"
#include "entry/ItemAmountLayout.h"
#include "entry/ItemAmountStore.h"
#include "entry/SensitivityChange.h"
#include "grid/FormatAmount.h"
#include "grid/YearGridLayouts.h"

namespace {

constexpr int DirectionCol = 3;
constexpr int PercentCol = 4;
// The estimated year's amount column; the projected years' follow every second column.
constexpr int EstimatedAmountCol = 9;

}  // namespace

ItemAmountSensitivity::ItemAmountSensitivity(AppContext& ctx, FlexGridModel& grid, const QString& code)
    : ctx_(ctx), grid_(grid), code_(code.toUpper()) {
    mode_ = ItemAmountLayout::ReadOnlyCol(code_, ctx_.state);
}

// "Auto Calculate" hidden and clear, so no edit here is asked about or carried into later years.
GrowthProjection ItemAmountSensitivity::rule(bool autoMode) const {
    GrowthProjection::Settings s;
    s.code = code_;
    s.layout = GrowthProjection::Layout::Sensitivity;
    s.unitType = ctx_.state.UnitType;
    s.dataMonths = ctx_.state.DataMonths;
    s.amountFormat = ctx_.state.AmountFormat;
    s.manufacturer = ctx_.state.BusinessNature.toUpper() == "MANUFACTURER";
    s.autoCalcShown = false;
    s.autoCalcTicked = false;
    s.autoMode = autoMode;
    return GrowthProjection(grid_, s);
}

void ItemAmountSensitivity::LoadSensitivityLayout(const Layout& layout) {
    const ItemAmountLayout::Captions c = ItemAmountLayout::SetCaptions(code_, ctx_.state);
    ctx_.state.ParticularsHeading = c.particularsHeading;
    // Without a layout from the window the grid takes FormatIncreaseGrid.
    if (layout)
        layout(grid_);
    else
        FormatIncreaseGrid(grid_, ctx_.state);
    const QList<GoodsItem> items = c.itemType.isEmpty() ? QList<GoodsItem>{} : ReadGoodsItems(ctx_, c.itemType);
    ItemAmountLayout::BuildFixedRows(grid_, code_, ctx_.state, items);
    // A layout narrower than 24 columns gets the fixed rows and nothing more.
    if (grid_.Cols() < 24) return;
    LoadSensitivityRows();
    if (code_ == fc::Sales) sumSalesTotal();
    // Always the Auto mode here: the growth percentages are not shown.
    rule(true).TogglePercentColumns();
}

void ItemAmountSensitivity::LoadSensitivityRows() {
    if (grid_.Cols() < 24) return;
    // Stays -1 unless the store reports the last row it filled.
    int lastRow = -1;
    ItemAmountStore(ctx_, code_, false).LoadSensitivityRows(grid_, mode_.freeRows, &lastRow);
    ApplySensitivity();
    if (code_ != fc::Sales) return;
    GrowthProjection g = rule();
    const int total = g.SalesTotalRow();
    // The export and excise amounts follow the changed total when the special rows are stored.
    if (total >= 2 && lastRow >= 2 && ItemAmountLayout::IsSensitivitySpecialRow(grid_.TextMatrix(lastRow, 2))) {
        // Rows total+1 and total+3 are the export and excise percentage rows, so they are the ones
        // passed as edited.
        const int last = grid_.Cols() - 1;
        g.SumColumnsIntoRow(total, 2, total - 1, ItemAmountStore::SensitivityFirstYearCol, last);
        g.RecalcExportExciseRows(total, total + 1, ItemAmountStore::SensitivityFirstYearCol, last);
        if (ctx_.state.BusinessNature.toUpper() == "MANUFACTURER")
            g.RecalcExportExciseRows(total, total + 3, ItemAmountStore::SensitivityFirstYearCol, last);
    }
    // The locked colour matches KindOf, which makes every cell of these rows Computed.
    for (int r = 2; r < grid_.Rows(); ++r)
        if (ItemAmountLayout::IsSensitivitySpecialRow(grid_.TextMatrix(r, 2)))
            grid_.setCell(flexcpBackColor, r, DirectionCol, r, PercentCol, DetailScheduleLayout::LockedColour());
}

void ItemAmountSensitivity::ApplySensitivity() {
    if (grid_.Cols() < 24) return;
    for (const ItemAmountStore::StoredRow& row : ItemAmountStore(ctx_, code_, false).StoredRows(code_ == fc::Sales)) {
        int r = -1;
        // Stored rows whose record number is not in column 0 of any row from 2 on are skipped.
        for (int i = 2; i < grid_.Rows() && r < 0; ++i)
            if (grid_.ValueMatrix(i, 0) == row.RecID) r = i;
        if (r < 0) continue;
        grid_.setTextMatrix(r, 0, NumberText15(row.RecID));
        grid_.setTextMatrix(r, 1, NumberText15(row.nIGDID));
        grid_.setTextMatrix(r, 2, row.cParticular);
        // The direction and percentage come from the grid while the amounts come from the store,
        // so applying again starts from the stored figures each time and does not compound.
        const QString direction = grid_.TextMatrix(r, DirectionCol);
        const double p = grid_.ValueMatrix(r, PercentCol);
        // An empty result from SensitivityAmount leaves that year's cell as it was.
        for (int k = 0; k < 8; ++k)
            if (const auto changed = SensitivityAmount(row.amounts[k], direction, p))
                grid_.setTextMatrix(r, EstimatedAmountCol + 2 * k, FormatAmount(*changed, ctx_.state.AmountFormat));
    }
}

void ItemAmountSensitivity::sumSalesTotal() {
    GrowthProjection g = rule();
    const int total = g.SalesTotalRow();
    // A total row below 2 means no total was found; nothing is summed.
    if (total >= 2)
        g.SumColumnsIntoRow(total, 2, total - 1, ItemAmountStore::SensitivityFirstYearCol, grid_.Cols() - 1);
}

bool ItemAmountSensitivity::AfterEditSensitivity(const GridCursor& cursor) {
    const int r = cursor.row;
    // The direction stays as chosen; the percentage takes the amount format and the percentage bound.
    if (cursor.col == PercentCol &&
        !FormatGridCell(grid_, cursor, ctx_, "", "", "", "", {.percentages = QString::number(PercentCol)}))
        return false;
    ApplySensitivity();
    if (code_ == fc::Sales) {
        GrowthProjection g = rule();
        const int total = g.SalesTotalRow();
        if (total >= 2) {
            const int first = ItemAmountStore::SensitivityFirstYearCol;
            const int last = grid_.Cols() - 1;
            g.SumColumnsIntoRow(total, 2, total - 1, first, last);
            // r is the row just edited, passed as the edited row to RecalcExportExciseRows.
            g.RecalcExportExciseRows(total, r, first, last);
            if (ctx_.state.BusinessNature.toUpper() == "MANUFACTURER") {
                // Both amount rows follow the new total through their percentages.
                g.RecalcExportExciseRows(total, total + 1, first, last);
                g.RecalcExportExciseRows(total, total + 3, first, last);
            }
        }
    }
    return true;
}

CellKind ItemAmountSensitivity::KindOf(int row, int col) const {
    // Special rows are Computed in every column, names included.
    if (ItemAmountLayout::IsSensitivitySpecialRow(grid_.TextMatrix(row, 2))) return CellKind::Computed;
    if (ItemAmountLayout::IsEditRefused(grid_, code_, row, col) ||
        ItemAmountLayout::IsSensitivityEditRefused(grid_, row, col))
        return col > PercentCol ? CellKind::Computed : CellKind::Locked;
    return grid_.ColComboList(col).isEmpty() ? CellKind::Typed : CellKind::Choice;
}

bool ItemAmountSensitivity::SaveSensitivityRows(QStringList& notStored, const Layout& layout) {
    notStored.clear();
    if (grid_.Cols() < 24) return false;
    const qint64 last = ItemAmountStore(ctx_, code_, false).SaveSensitivityRows(grid_, mode_.freeRows, &notStored);
    // The store returns more than 0 only when it stored something; only then is the profit and
    // loss account recomputed.
    const bool saved = last > 0;
    if (saved) {
        ctx_.state.RefreshStatementGrid = true;
        ItemAmountStore::RecomputePnL(ctx_);
    }
    // The grid is loaded again whether or not anything was stored.
    LoadSensitivityLayout(layout);
    return saved;
}
