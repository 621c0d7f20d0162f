#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "engine/FiguresStore.h"
#include "grid/FlexGridModel.h"
#include "grid/GridHelpers.h"

class AppContext;

// The stored rows of one detail code of the current project (DBCMAProjectionDtl) as the rows of a year
// grid: column 0 the RecID (empty until stored), column 1 the nIGDID, column 2 the particulars, then the
// ten years (from column 3 unless the layout puts them further right). Rows 0 and 1 are headings.
// Fixed-row grids match stored rows by nIGDID; free-row grids list the stored rows in RecID order and end
// with one empty entry row. The entry schedules and the side panels load, save and delete their rows here.
class YearGridRowStore {
public:
    YearGridRowStore(AppContext& ctx, const QString& code);

    const QString& code() const { return code_; }

    // The code's stored rows in RecID order.
    QList<FigureRow> RowsInOrder() const;

    struct LoadOptions {
        bool freeRows = false;
        QString numberFormat;  // the amounts' format; empty: the plain number
        // Free rows: the layout's fixed rows give way to the stored rows when there are any.
        bool cutBack = false;
        int firstYearCol = 3;
        // A percentage row (IsPercentRow) is written with "0.00" instead of numberFormat.
        bool percentRowsTwoDecimals = false;
        // Fixed rows: a grid row without a number in column 1 takes the stored row of number 0.
        bool blankNumberMatchesZero = false;
        // Fixed rows: a grid row that holds a RecID in column 0 takes the stored row of that RecID and number
        // only; the other rows take the first stored row of their number that no row has taken yet. So a
        // schedule that lists several rows of one number (lines of the user's own) shows each of them once.
        bool byRecId = false;
        // Told of every stored row written into the grid.
        std::function<void(int row, const FigureRow&)> placed;
    };
    // Fills a laid-out grid with the code's rows, each year cell with its stored figure and who wrote it
    // (SetStoredFigure).
    void LoadGridValues(FlexGridModel& grid, const LoadOptions& options) const;

    // A row of percentages: one of the code's own heading rows (nIGDID from fc::FirstHeadingRow on) whose
    // particulars hold "%". A row the user named ("10% Debentures") or an item holds amounts.
    static bool IsPercentRow(double nIGDID, const QString& particulars);
    static bool IsPercentRow(const FlexGridModel& grid, int row) {
        return IsPercentRow(grid.ValueMatrix(row, 1), grid.TextMatrix(row, 2));
    }

    // The last grid row that is stored: in free-row mode the blank entry row is left out, but a line typed
    // into the last row (particulars or a figure; the keys open the next line only after its last cell) is
    // stored with the others.
    static int LastStoredRow(const FlexGridModel& grid, bool freeRows) {
        const int last = grid.Rows() - 1;
        return freeRows && !LineHoldsTyping(grid, last, 3) ? last - 1 : last;
    }

    // Stores grid rows `first` to `last` in one transaction, with the current project's lock: each row is
    // handed to `write` with its code, numbers and particulars and its RecID, the stored one (`stored`) or
    // the next number of the code, which is written into column 0. `more` runs inside the same transaction
    // after the rows. On a failure nothing is stored, column 0 is as before and the error goes to the caller.
    // `byNumber` (fixed rows, the years from column 3): first, under the lock, a row without a RecID (or whose
    // stored row has gone) takes the stored row of its number (column 1) that no other row stands for, and its
    // empty year cells keep that row's figures, so that a save never stores a second row of a number the engine
    // or another workstation stored after the grid was loaded.
    // A row of an item no longer in the project's item list (deleted on another workstation) is not stored; its
    // particulars are kept in ItemsLeftOut.
    using RowWriter = std::function<void(FiguresStore& store, FigureRow& row, bool stored, int gridRow)>;
    void StoreRows(FlexGridModel& grid, int first, int last, const RowWriter& write,
                   const std::function<void()>& more = {}, bool byNumber = false);
    // A RowWriter's work for the amounts: the row's ten years from column 3, each with its cell's origin
    // (FigureOriginOf: typed, placed by a fill or a computation), updating the stored row or inserting a new one. True
    // when the statement inserted the row or matched a stored one.
    static bool WriteRowYears(FiguresStore& store, FigureRow& row, bool stored, const FlexGridModel& grid, int gridRow);

    // Stores rows 2 to the last stored row with their amounts (StoreRows; fixed rows by their numbers).
    // Returns true when it committed with at least one row statement.
    bool SaveGridValues(FlexGridModel& grid, bool freeRows, const std::function<void()>& more = {});

    // The sensitivity layout (direction in column 3, percentage in column 4): stores particulars, direction
    // and percentage of the same rows in one transaction, the amounts untouched; a row not stored yet is
    // inserted with 0 in every year. Returns the count of the last row statement, -1 when none ran.
    qint64 SaveSensitivityRows(FlexGridModel& grid, bool freeRows, const std::function<void()>& more = {});

    // The particulars of the rows the last StoreRows left out because their items were gone.
    const QStringList& ItemsLeftOut() const { return itemsLeftOut_; }
    // Their item numbers (already while `more` runs).
    const QList<double>& ItemNumbersLeftOut() const { return itemNumbersLeftOut_; }
    // Fixed rows: the items the window did not list whose figures another workstation stored since the window
    // listed its items (named as the item list names them now). Their rows stay as stored there, and the totals
    // derived from the stored rows count them.
    const QStringList& ItemsAddedElsewhere() const { return itemsAddedElsewhere_; }

    // Stores the project flag (a column of DBCMAAdditionalInfo that the caller names from its own fixed
    // list) behind a check box of the grid's window, in one transaction.
    void StoreProjectFlag(const QString& column, bool on);

    // Deletes every stored row of the code, or one row by its RecID, each in one transaction.
    void DeleteAll();
    void DeleteRow(double recId);

private:
    // StoreRows' matching of fixed rows with the stored rows of their numbers.
    void adoptStoredRows(FlexGridModel& grid, int first, int last) const;

    AppContext& ctx_;
    QString code_;
    QStringList itemsLeftOut_;
    QList<double> itemNumbersLeftOut_;
    QStringList itemsAddedElsewhere_;
};
