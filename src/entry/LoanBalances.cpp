#include "entry/LoanBalances.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "core/ValueHelpers.h"
#include "engine/CashBalancing.h"
#include "engine/FiguresStore.h"
#include "engine/LoanTotals.h"
#include "engine/YearGridRowStore.h"
#include "grid/StoredFigure.h"

namespace LoanBalances {

QString CaptionFor(const QString& code) {
    const QString c = code.toUpper();
    if (c == fc::CashCreditBalances) return "BALANCE OF CASH CREDIT LIMIT";
    if (c == fc::InstalmentBalances) return "BALANCE OF INSTALLMENTS (< 1 YEARS)";
    return "BALANCE OF TERM LOAN";
}

bool IsEditableColumn(const QString& code, int col) {
    return col == 3 || col == 4 || (col == 5 && code.toUpper() == fc::CashCreditBalances);
}

void FillBalanceGrid(FlexGridModel& grid, AppContext& ctx, const QString& code) {
    grid.setRows(2);
    if (grid.Cols() < 13) return;
    for (const FigureRow& row : YearGridRowStore(ctx, code).RowsInOrder()) {
        const int r = grid.Rows();
        grid.setRows(r + 1);
        grid.setTextMatrix(r, 0, NumberText15(row.RecID));
        grid.setTextMatrix(r, 1, NumberText15(row.nIGDID));
        grid.setTextMatrix(r, 2, row.cParticular);
        // Each figure with who wrote it, as stored.
        for (int y = 0; y < YearValues::Count; ++y)
            SetStoredFigure(grid, r, 3 + y, row.values[y], NumberText15(row.values[y]), row.origins[y]);
    }
}

namespace {

// The edited balances of each grid row into the stored row of the same RecID and nIGDID: the two actual
// years, and the estimated year when asked.
void storeBalances(const FlexGridModel& grid, AppContext& ctx, const QString& code, bool withEstimated) {
    FiguresStore store(ctx);
    const QList<FigureRow> stored = YearGridRowStore(ctx, code).RowsInOrder();
    for (int r = 2; r < grid.Rows(); ++r) {
        const double recId = grid.ValueMatrix(r, 0);
        const double nIGDID = grid.ValueMatrix(r, 1);
        for (FigureRow row : stored) {
            if (row.RecID != recId || row.nIGDID != nIGDID) continue;
            row.values[0] = grid.ValueMatrix(r, 3);
            row.values[1] = grid.ValueMatrix(r, 4);
            if (withEstimated) row.values[2] = grid.ValueMatrix(r, 5);
            // Who wrote each year stored: as loaded, or typed (an emptied cell holds nothing typed).
            for (int y = 0; y < (withEstimated ? 3 : 2); ++y) row.origins[y] = FigureOriginOf(grid, r, 3 + y);
            store.updateRow(row);
        }
    }
}

}  // namespace

void SaveLoanBalances(const FlexGridModel& grid, AppContext& ctx, const QString& code) {
    storeBalances(grid, ctx, code.toUpper(), false);
}

void SaveCCBalances(const FlexGridModel& grid, AppContext& ctx) {
    // The estimated balance is stored only under a laid-out estimated column.
    const bool withEstimated = grid.Cols() > 5 && grid.TextMatrix(0, 5) == "ESTIMATED";
    storeBalances(grid, ctx, fc::CashCreditBalances, withEstimated);
    BalanceCashInHand(ctx);
}

void SaveAndRebuild(const FlexGridModel& grid, AppContext& ctx, const QString& code) {
    const QString c = code.toUpper();
    Transaction tx(ctx.db);
    RequireCurrentProject(ctx.db, ctx.state);
    if (c == fc::TermLoanBalances || c == fc::InstalmentBalances)
        SaveLoanBalances(grid, ctx, c);
    else if (c == fc::CashCreditBalances)
        SaveCCBalances(grid, ctx);
    EngineCalc::AddTrmLoan(ctx);
    EngineCalc::InstallmentsLessYr(ctx);
    tx.commit();
}

}  // namespace LoanBalances
