#pragma once
#include <QString>
#include <functional>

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
    void LoadGridValues(FlexGridModel& grid, bool freeRows, const QString& numberFormat, bool cutBack = false) const;

    // Stores rows 2 to the last (the entry row left out in free-row mode) in one transaction: a row
    // with a RecID is updated, the others are inserted under the next numbers, written into column 0.
    // `more` runs inside the same transaction after the rows. Returns true when it committed with at
    // least one row statement. On a failure nothing is stored, column 0 is as before and the error
    // goes to the caller.
    bool SaveGridValues(FlexGridModel& grid, bool freeRows, const std::function<void()>& more = {});

    // Deletes every stored row of the code, or one row by its RecID, each in one transaction.
    void DeleteAll();
    void DeleteRow(double recId);

private:
    AppContext& ctx_;
    QString code_;
};
