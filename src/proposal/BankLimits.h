#pragma once
#include <QString>

#include "engine/NumberedRowGrid.h"
#include "grid/FlexGridModel.h"
#include "grid/GridHelpers.h"

class AppContext;

// The existing and proposed limits of the current project from every bank (DBCMALimitBank): edited in
// a grid, or laid out read-only as the bank's Form I.
class BankLimits {
public:
    explicit BankLimits(AppContext& ctx);

    // The grid's text columns and the lengths of cBankName and cNature.
    static QList<NumberedRowGrid::TextLimit> TextLimits() {
        return {{1, 250, "Name of bank Financial Institution"}, {2, 250, "Nature of Facility"}};
    }

    // Lays out and fills the grid: editing mode (row numbers hidden in column 0, a blank entry row at the
    // end, editable) or the Form I mode (serials 1 to n in the order read, no entry row). Returns the
    // balance-sheet date of the first row read ("" without rows), which also heads column 6.
    QString SetupLimitGrid(FlexGridModel& grid, bool editing);
    // The balance-sheet date typed into the date box heads the outstanding balance column.
    static void SetBalanceDate(FlexGridModel& grid, const QString& date);
    // Saves the limit rows in one transaction, every one with the date in the box; shows "Record Saved
    // Successfully" when the last statement matched a row. The grid is not reloaded.
    bool SaveLimitRows(FlexGridModel& grid, const QString& date);
    // The Delete key (editing mode): an unsaved row leaves the grid; a saved one is deleted after the question.
    bool DeleteLimitRow(FlexGridModel& grid, const GridCursor& cursor, int keyCode = GridKeyDelete);
    // The Delete button: after its question, deletes the saved limit of the cursor row (an unsaved row
    // deletes nothing) and rebuilds the grid. Returns the date the rebuilt grid shows, or a null text when
    // the question was declined.
    QString DeleteCurrentRow(FlexGridModel& grid, int row);

private:
    AppContext& ctx_;
};
