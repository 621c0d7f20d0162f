/*
 * Moves the stored figure rows of one detail code between FiguresStore and a grid. LoadGridValues
 * reads every row of the code and places it either by nIGDID into a fixed layout or one after
 * another into a free layout. The save methods share saveRows, which hands each grid row to a
 * writer inside one transaction and puts column 0 back if anything throws. The code is upper-cased
 * once in the constructor, so every call uses the same form.
 */
#include "entry/ScheduleRowStore.h"

#include <algorithm>

#include "core/AppContext.h"
#include "core/ProjectLock.h"
#include "engine/FiguresStore.h"
#include "engine/FiguresStoreGrid.h"
#include "grid/FormatAmount.h"

ScheduleRowStore::ScheduleRowStore(AppContext& ctx, const QString& code) : ctx_(ctx), code_(code.toUpper()) {}

void ScheduleRowStore::LoadGridValues(FlexGridModel& grid, bool freeRows, const QString& numberFormat, bool cutBack,
                                      int firstYearCol,
                                      const std::function<void(int row, const FigureRow&)>& placed) const {
    QList<FigureRow> rows = FiguresStore(ctx_).rows(code_);
    // stable_sort keeps the store's order among rows with equal RecID.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const FigureRow& a, const FigureRow& b) { return a.RecID < b.RecID; });
    // Cutting back to 3 rows keeps the two heading rows plus one row that ends up as the entry
    // row: with n stored rows the grid ends at 3 + n rows, stored rows in 2 to n + 1 and the empty
    // row last.
    if (freeRows && cutBack && !rows.isEmpty()) grid.setRows(3);
    auto fill = [&](int r, const FigureRow& row) {
        const QString format = row.cParticular.contains('%') ? QString("0.00") : numberFormat;
        grid.setTextMatrix(r, 0, QString::number(row.RecID, 'g', 15));
        grid.setTextMatrix(r, 1, QString::number(row.nIGDID, 'g', 15));
        grid.setTextMatrix(r, 2, row.cParticular);
        // Years beyond the grid's last column are skipped, so a narrower layout takes only the
        // first years.
        for (int y = 0; y < YearValues::Count && firstYearCol + y < grid.Cols(); ++y)
            grid.setTextMatrix(r, firstYearCol + y, FormatAmount(row.values[y], format));
        if (placed) placed(r, row);
    };
    int counter = 2;
    for (const FigureRow& row : rows) {
        // Free rows grow the grid by one and fill from row 2 on, leaving the last row empty for
        // entry; without cutBack the layout's own rows from row 2 on are overwritten first.
        if (freeRows) {
            grid.setRows(grid.Rows() + 1);
            fill(counter++, row);
            continue;
        }
        for (int r = 2; r < grid.Rows(); ++r) {
            // An empty column 1 matches only a stored nIGDID of 0. The first matching grid row
            // takes the stored row, and a stored row with no match is not shown.
            if (grid.TextMatrix(r, 1).isEmpty() ? row.nIGDID == 0 : grid.ValueMatrix(r, 1) == row.nIGDID) {
                fill(r, row);
                break;
            }
        }
    }
}

void ScheduleRowStore::saveRows(FlexGridModel& grid, bool freeRows, const RowWriter& write,
                                const std::function<void()>& more) {
    // Free-row grids leave their last row, the empty entry row, out of the save.
    const int last = freeRows ? grid.Rows() - 2 : grid.Rows() - 1;
    QStringList numbersBefore;
    for (int r = 0; r < grid.Rows(); ++r) numbersBefore << grid.TextMatrix(r, 0);
    try {
        Transaction tx(ctx_.db);
        RequireCurrentProject(ctx_.db, ctx_.state);
        FiguresStore store(ctx_);
        StoreGridRows(store, code_, grid, 2, last, write);
        // more runs before the commit, so a failure in it also restores column 0 and reaches the
        // caller.
        if (more) more();
        tx.commit();
    } catch (...) {
        for (int r = 0; r < grid.Rows() && r < numbersBefore.size(); ++r) grid.setTextMatrix(r, 0, numbersBefore[r]);
        throw;
    }
}

bool ScheduleRowStore::SaveGridValues(FlexGridModel& grid, bool freeRows, const std::function<void()>& more) {
    int statements = 0;
    saveRows(
        grid, freeRows,
        [&](FiguresStore& store, FigureRow& row, bool stored, int r) {
            WriteGridRowYears(store, row, stored, grid, r);
            ++statements;
        },
        more);
    return statements > 0;
}

qint64 ScheduleRowStore::SaveSensitivityRows(FlexGridModel& grid, bool freeRows, const std::function<void()>& more) {
    qint64 lastCount = -1;
    saveRows(
        grid, freeRows,
        [&](FiguresStore& store, FigureRow& row, bool stored, int r) {
            row.nIncrOrDecrese = grid.TextMatrix(r, 3);
            // A row without a direction keeps no percentage.
            row.nIncrOrDecPer = row.nIncrOrDecrese.isEmpty() ? 0 : grid.ValueMatrix(r, 4);
            if (stored) {
                lastCount = store.updateSensitivity(row);
            } else {
                // The amounts of a row stored here for the first time are 0.
                store.insertRows({row});
                // An insert counts as one row.
                lastCount = 1;
            }
        },
        more);
    return lastCount;
}

void ScheduleRowStore::DeleteAll() {
    Transaction tx(ctx_.db);
    FiguresStore(ctx_).deleteRows(code_);
    tx.commit();
}

void ScheduleRowStore::DeleteRow(double recId) {
    Transaction tx(ctx_.db);
    FiguresStore(ctx_).deleteRecord(code_, recId);
    tx.commit();
}
