/*
 * Loads, saves and deletes the rows one detail code of the current project holds in the figures
 * store, using a year grid as the window's working copy. LoadGridValues copies stored rows into a
 * laid-out grid in one of three ways: appended free rows, fixed rows matched by RecID, or fixed
 * rows matched by number. StoreRows writes a range of grid rows inside one transaction under the
 * project's lock. For fixed rows it first has adoptStoredRows pair grid rows with stored rows,
 * then skips items deleted elsewhere, and numbers any new row before handing it to a RowWriter.
 * SaveGridValues and SaveSensitivityRows are the two writers built on StoreRows. The results lists
 * are replaced on every StoreRows call.
 */
#include "engine/YearGridRowStore.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "core/Tables.h"
#include "engine/ItemsOnFile.h"
#include "grid/FormatAmount.h"
#include "grid/StoredFigure.h"

// The code is upper-cased once here, and every query and every new row's cType uses that form.
YearGridRowStore::YearGridRowStore(AppContext& ctx, const QString& code) : ctx_(ctx), code_(code.toUpper()) {}

bool YearGridRowStore::IsPercentRow(double nIGDID, const QString& particulars) {
    return nIGDID >= fc::FirstHeadingRow && particulars.contains('%');
}

// The stable sort keeps rows that share a RecID in the order the store returned them.
QList<FigureRow> YearGridRowStore::RowsInOrder() const {
    QList<FigureRow> rows = FiguresStore(ctx_).rows(code_);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const FigureRow& a, const FigureRow& b) { return a.RecID < b.RecID; });
    return rows;
}

void YearGridRowStore::LoadGridValues(FlexGridModel& grid, const LoadOptions& o) const {
    const QList<FigureRow> rows = RowsInOrder();
    // With two stored rows the grid is first cut to 3 rows. Each row then adds one line and fills
    // from row 2 on, so rows 2 and 3 hold the stored rows and row 4 is the empty entry row.
    if (o.freeRows && o.cutBack && !rows.isEmpty()) grid.setRows(3);
    auto fill = [&](int r, const FigureRow& row) {
        const QString& format = o.percentRowsTwoDecimals && IsPercentRow(row.nIGDID, row.cParticular)
                                    ? QStringLiteral("0.00")
                                    : o.numberFormat;
        // Up to 15 significant digits, so a RecID or number read back with ValueMatrix compares
        // equal to the stored one.
        grid.setTextMatrix(r, 0, QString::number(row.RecID, 'g', 15));
        grid.setTextMatrix(r, 1, QString::number(row.nIGDID, 'g', 15));
        grid.setTextMatrix(r, 2, row.cParticular);
        // Years beyond the grid's last column are not shown.
        for (int y = 0; y < YearValues::Count && o.firstYearCol + y < grid.Cols(); ++y)
            SetStoredFigure(grid, r, o.firstYearCol + y, row.values[y], FormatAmount(row.values[y], format),
                            row.origins[y]);
        if (o.placed) o.placed(r, row);
    };
    if (o.freeRows) {
        // The stored rows follow the headings; the empty entry row stays last.
        int next = 2;
        for (const FigureRow& row : rows) {
            grid.setRows(grid.Rows() + 1);
            fill(next++, row);
        }
        return;
    }
    // Each stored row takes the first untaken grid row that holds both its RecID and its number,
    // or failing that, a row with its number and no RecID. For example, grid rows 2 and 3 both
    // hold number 500 and no RecID, and stored RecIDs 7 and 9 are of 500: row 2 gets 7 and row 3
    // gets 9. A stored row with no such grid row is not shown.
    if (o.byRecId) {
        std::vector<bool> taken(grid.Rows(), false);
        for (const FigureRow& row : rows) {
            int target = -1;
            for (int r = 2; r < grid.Rows() && target < 0; ++r)
                if (!grid.TextMatrix(r, 0).isEmpty() && grid.ValueMatrix(r, 0) == row.RecID &&
                    grid.ValueMatrix(r, 1) == row.nIGDID && !taken[r])
                    target = r;
            for (int r = 2; r < grid.Rows() && target < 0; ++r)
                if (grid.TextMatrix(r, 0).isEmpty() && !grid.TextMatrix(r, 1).isEmpty() &&
                    grid.ValueMatrix(r, 1) == row.nIGDID && !taken[r])
                    target = r;
            if (target < 0) continue;
            taken[target] = true;
            fill(target, row);
        }
        return;
    }
    // Each stored row fills only the first grid row of its number. When several stored rows share
    // a number they all land on that grid row, and the last in RecID order is what stays.
    for (const FigureRow& row : rows) {
        for (int r = 2; r < grid.Rows(); ++r) {
            const bool blank = grid.TextMatrix(r, 1).isEmpty();
            const bool match =
                blank ? o.blankNumberMatchesZero && row.nIGDID == 0 : grid.ValueMatrix(r, 1) == row.nIGDID;
            if (match) {
                fill(r, row);
                break;
            }
        }
    }
}

// Pass one keeps a grid RecID only when an untaken stored row has that RecID and the row's number.
// If not (the stored row is gone or its number changed), column 0 is cleared and the row is
// treated as new. Pass two gives each unnumbered row the lowest untaken stored RecID of its
// number; rows of number 0 or with no number take none.
void YearGridRowStore::adoptStoredRows(FlexGridModel& grid, int first, int last) const {
    QList<FigureRow> stored = RowsInOrder();
    std::vector<bool> taken(stored.size(), false);
    auto find = [&](double id, std::optional<double> recId) {
        for (int i = 0; i < stored.size(); ++i)
            if (!taken[i] && stored[i].nIGDID == id && (!recId || stored[i].RecID == *recId)) return i;
        return -1;
    };
    for (int r = first; r <= last; ++r) {
        if (grid.TextMatrix(r, 0).isEmpty()) continue;
        const int i = find(grid.ValueMatrix(r, 1), grid.ValueMatrix(r, 0));
        if (i >= 0)
            taken[i] = true;
        else
            grid.setTextMatrix(r, 0, QString());
    }
    for (int r = first; r <= last; ++r) {
        const double id = grid.ValueMatrix(r, 1);
        if (!grid.TextMatrix(r, 0).isEmpty() || grid.TextMatrix(r, 1).isEmpty() || id == 0) continue;
        const int i = find(id, std::nullopt);
        if (i < 0) continue;
        taken[i] = true;
        grid.setTextMatrix(r, 0, QString::number(stored[i].RecID, 'g', 15));
        // Cells left empty keep what was stored there (a row the engine inserted takes all its computed years).
        for (int y = 0; y < YearValues::Count && 3 + y < grid.Cols(); ++y)
            if (grid.TextMatrix(r, 3 + y).isEmpty())
                SetStoredFigure(grid, r, 3 + y, stored[i].values[y], QString::number(stored[i].values[y], 'g', 15),
                                stored[i].origins[y]);
    }
}

void YearGridRowStore::StoreRows(FlexGridModel& grid, int first, int last, const RowWriter& write,
                                 const std::function<void()>& more, bool byNumber) {
    // Without byNumber only column 0 is touched, so only it is saved. With byNumber,
    // adoptStoredRows also fills year cells, so the whole grid is copied to put back on failure.
    QStringList numbersBefore;
    for (int r = 0; r < grid.Rows(); ++r) numbersBefore << grid.TextMatrix(r, 0);
    const FlexGridModel before = byNumber ? grid : FlexGridModel();
    // The results of an earlier call are cleared first, so a failed call leaves all three empty.
    itemsLeftOut_.clear();
    itemNumbersLeftOut_.clear();
    itemsAddedElsewhere_.clear();
    QStringList leftOut, addedElsewhere;
    // The items the window lists: what is stored of any other item was saved on another workstation after the
    // window listed its items. (A row of a listed item stored meanwhile is taken over just below, its empty years
    // keeping the figures stored there, as a row the engine stored is.)
    QList<double> listed;
    // Only item numbers are gathered; heading and user rows never count as listed.
    for (int r = first; r <= last && byNumber; ++r)
        if (ItemsOnFile::IsItemNumber(grid.ValueMatrix(r, 1))) listed << grid.ValueMatrix(r, 1);
    try {
        Transaction tx(ctx_.db);
        RequireCurrentProject(ctx_.db, ctx_.state);
        if (byNumber) adoptStoredRows(grid, first, last);
        // The rows of items deleted on another workstation since the window listed them are not stored (read under
        // the project's lock, which a deletion takes too).
        QList<ItemsOnFile::Shown> shown;
        for (int r = first; r <= last; ++r) shown.append({grid.ValueMatrix(r, 1), grid.TextMatrix(r, 2)});
        // What runs after the rows (`more`) leaves them out too.
        itemNumbersLeftOut_ = ItemsOnFile::Gone(ctx_, shown);
        const QList<double>& gone = itemNumbersLeftOut_;
        if (byNumber) {
            for (double number : gone) listed.removeAll(number);
            for (const ItemsOnFile::Shown& item :
                 ItemsOnFile::StoredButNotListed(ctx_, Tables::DBCMAProjectionDtl, code_, listed))
                addedElsewhere << item.name;
        }
        FiguresStore store(ctx_);
        // New RecIDs follow the highest stored one, read inside the transaction: with a maximum of
        // 12, the first two new rows get 13 and 14 in grid order.
        double next = store.maxRecId(code_) + 1;
        for (int r = first; r <= last; ++r) {
            // A row of a gone item gets no RecID and is not handed to `write`.
            if (gone.contains(grid.ValueMatrix(r, 1))) {
                leftOut << grid.TextMatrix(r, 2);
                continue;
            }
            FigureRow row;
            row.cType = code_;
            row.nIGDID = grid.ValueMatrix(r, 1);
            row.cParticular = grid.TextMatrix(r, 2);
            const double recId = grid.ValueMatrix(r, 0);
            // A RecID of 0, as an empty column 0 reads, counts as not stored.
            if (recId != 0) {
                row.RecID = recId;
            } else {
                row.RecID = next++;
                // The new RecID goes into column 0 before `write`, so the writer and the grid
                // agree, and the catch below takes it back out if the transaction fails.
                grid.setTextMatrix(r, 0, QString::number(row.RecID, 'g', 15));
            }
            write(store, row, recId != 0, r);
        }
        if (more) more();
        tx.commit();
    } catch (...) {
        if (byNumber) {
            grid = before;
        } else {
            for (int r = 0; r < grid.Rows() && r < numbersBefore.size(); ++r)
                grid.setTextMatrix(r, 0, numbersBefore[r]);
        }
        itemNumbersLeftOut_.clear();
        throw;
    }
    // The names are published only after the commit.
    itemsLeftOut_ = leftOut;
    itemsAddedElsewhere_ = addedElsewhere;
}

bool YearGridRowStore::WriteRowYears(FiguresStore& store, FigureRow& row, bool stored, const FlexGridModel& grid,
                                     int gridRow) {
    for (int y = 0; y < YearValues::Count; ++y) {
        // A year with no column in the grid is stored as 0 with an Unknown origin.
        row.values[y] = 3 + y < grid.Cols() ? StoredFigure(grid, gridRow, 3 + y) : 0;
        row.origins[y] = 3 + y < grid.Cols() ? FigureOriginOf(grid, gridRow, 3 + y) : FigureOrigin::Unknown;
    }
    // True for an update only when it matched a stored row. An insert always reports true.
    if (stored) return store.updateRow(row) > 0;
    store.insertRows({row});
    return true;
}

bool YearGridRowStore::SaveGridValues(FlexGridModel& grid, bool freeRows, const std::function<void()>& more) {
    int statements = 0;
    StoreRows(
        grid, 2, LastStoredRow(grid, freeRows),
        [&](FiguresStore& store, FigureRow& row, bool stored, int r) {
            // The writer's result is ignored: each row statement counts, so an update that matched
            // nothing still makes the save report true.
            WriteRowYears(store, row, stored, grid, r);
            ++statements;
        },
        more, !freeRows);
    return statements > 0;
}

qint64 YearGridRowStore::SaveSensitivityRows(FlexGridModel& grid, bool freeRows, const std::function<void()>& more) {
    // Only the last row statement's count is kept. If three rows are stored and the last update
    // matches none, the result is 0 even when the first two matched.
    qint64 lastCount = -1;
    StoreRows(
        grid, 2, LastStoredRow(grid, freeRows),
        [&](FiguresStore& store, FigureRow& row, bool stored, int r) {
            row.nIncrOrDecrese = grid.TextMatrix(r, 3);
            // A row without a direction keeps no percentage.
            row.nIncrOrDecPer = row.nIncrOrDecrese.isEmpty() ? 0 : grid.ValueMatrix(r, 4);
            if (stored) {
                lastCount = store.updateSensitivity(row);
            } else {
                // The amounts of a row stored here for the first time are 0.
                store.insertRows({row});
                lastCount = 1;
            }
        },
        more);
    return lastCount;
}

void YearGridRowStore::StoreProjectFlag(const QString& column, bool on) {
    Transaction tx(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    // The column name is part of the statement text. The value, client code and project id are
    // bound parameters.
    ctx_.db.exec(
        "UPDATE " + QString(Tables::DBCMAAdditionalInfo) + " SET " + column + "=? WHERE cCodeNo=? AND nProjID=?",
        {on ? 1 : 0, ctx_.state.CurrentClientCode, ctx_.state.CurrentProjectId});
    tx.commit();
}

void YearGridRowStore::DeleteAll() {
    Transaction tx(ctx_.db);
    // The project is checked under the transaction before anything is deleted.
    RequireCurrentProject(ctx_.db, ctx_.state);
    FiguresStore(ctx_).deleteRows(code_);
    tx.commit();
}

void YearGridRowStore::DeleteRow(double recId) {
    Transaction tx(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    FiguresStore(ctx_).deleteRecord(code_, recId);
    tx.commit();
}
