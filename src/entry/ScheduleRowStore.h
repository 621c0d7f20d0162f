#pragma once
#include <QString>
#include <functional>

#include "engine/FiguresStore.h"
#include "grid/FlexGridModel.h"

class AppContext;

// The stored rows of one detail code of the current project (DBCMAProjectionDtl) as grid rows:
// column 0 the RecID (empty until stored), column 1 the nIGDID, column 2 the particulars, columns 3
// to 12 the ten years. Fixed-row grids match stored rows by nIGDID; free-row grids list the stored
// rows in RecID order and end with one empty entry row.
class ScheduleRowStore {
public:
    ScheduleRowStore(AppContext& ctx, const QString& code);

    const QString& code() const { return code_; }

    // Fills a laid-out grid. A row whose particulars hold "%" is written with "0.00", the others with
    // numberFormat. `cutBack`: in free-row mode the fixed rows of the layout give way to the stored
    // rows when there are any.
    // `firstYearCol` is the column of the first year (5 in the sensitivity layout); `placed` is told of
    // every stored row written into the grid.
    void LoadGridValues(FlexGridModel& grid, bool freeRows, const QString& numberFormat, bool cutBack = false,
                        int firstYearCol = 3, const std::function<void(int row, const FigureRow&)>& placed = {}) const;

    // Stores rows 2 to the last (the entry row left out in free-row mode) in one transaction: a row
    // with a RecID is updated, the others are inserted under the next numbers, written into column 0.
    // `more` runs inside the same transaction after the rows. Returns true when it committed with at
    // least one row statement. On a failure nothing is stored, column 0 is as before and the error
    // goes to the caller.
    bool SaveGridValues(FlexGridModel& grid, bool freeRows, const std::function<void()>& more = {});

    // The sensitivity layout (direction in column 3, percentage in column 4): stores particulars, direction
    // and percentage of the same rows in one transaction, the amounts untouched; a row not stored yet is
    // inserted with 0 in every year. Returns the count of the last row statement, -1 when none ran.
    qint64 SaveSensitivityRows(FlexGridModel& grid, bool freeRows, const std::function<void()>& more = {});

    // Deletes every stored row of the code, or one row by its RecID, each in one transaction.
    void DeleteAll();
    void DeleteRow(double recId);

private:
    // Rows 2 to the last (the entry row left out in free-row mode) in one transaction: each row with its
    // numbers and particulars, RecID the stored one or the next number (then written into column 0).
    using RowWriter = std::function<void(FiguresStore& store, FigureRow& row, bool stored, int gridRow)>;
    void saveRows(FlexGridModel& grid, bool freeRows, const RowWriter& write, const std::function<void()>& more);

    AppContext& ctx_;
    QString code_;
};
