#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

#include "core/FigureOrigin.h"
#include "grid/FlexGridModel.h"

class AppContext;

// The stored rows of one item-wise code (DBCMADirectExp: sales, quantities sold, purchases, other
// income, direct and indirect expenses) as rows of the amount layout (years from column 3) or the
// expense layout ("Exp Type" in column 3, years from column 4): the first actual year, then a growth
// percentage and an amount for every later year. Each amount is loaded with who wrote it (cOrigin, one letter a
// year) and stored with its cell's origin (typed, placed by a fill or a computation); a percentage has none.
class ItemAmountStore {
public:
    ItemAmountStore(AppContext& ctx, const QString& code, bool expenseLayout);

    // Fills a laid-out grid: free rows listed in RecID order above the blank last row, fixed rows
    // matched by nIGDID (the later of two stored rows wins). Returns nOptAuto of the first stored
    // row (0 Auto, 1 Manual), or -1 when nothing is stored. The expense layout always has free rows.
    int LoadAmountRows(FlexGridModel& grid, bool freeRows) const;
    int LoadExpenseRows(FlexGridModel& grid) const;

    // The sensitivity layout (direction in column 3, percentage in column 4, the years from column 5):
    // places the stored rows as LoadAmountRows does, each with its direction and percentage (none on the sales
    // total, export and excise rows). `lastRow` gets the grid row of the last stored row, -1 when it
    // found no place.
    int LoadSensitivityRows(FlexGridModel& grid, bool freeRows, int* lastRow = nullptr) const;
    // Stores the direction and percentage of every grid row that holds a record number (the total,
    // export and excise rows as none and 0) in one transaction; the amounts stay. Returns the count of
    // the last statement, -1 when none ran. Rows without a record number that carry a direction or a
    // percentage are not stored and are named in `notStored`.
    qint64 SaveSensitivityRows(const FlexGridModel& grid, bool freeRows, QStringList* notStored = nullptr);
    static constexpr int SensitivityFirstYearCol = 5;

    // A stored row as the sensitivity computation reads it: its numbers, particulars and the amounts
    // of the estimated and seven projected years.
    struct StoredRow {
        double RecID = 0;
        double nIGDID = 0;
        QString cParticular;
        double amounts[8] = {};
    };
    // The stored rows of the code in record-number order; `itemsOnly`: the item rows (nIGDID below 1001).
    QList<StoredRow> StoredRows(bool itemsOnly) const;

    // Stores rows 2 to the last (the blank entry row left out in free-row mode) in one transaction,
    // numbering new rows inside it. True when it committed with at least one row statement; on a
    // failure nothing is stored, column 0 is as before and the error goes to the caller. The expense
    // layout (with its "Exp Type" column) always has free rows.
    // Under the project's lock it leaves out the rows of items no longer in the project's item list (deleted on
    // another workstation; named by ItemsLeftOut) and stores the sales total, with the export and excise amounts
    // that follow it, as the sum of every item row stored for the code once it has written its own: the rows of
    // items another workstation stored since the window listed its items count too (ItemsAddedElsewhere), and no
    // stored total counts a figure no stored row holds.
    // `derivedRowsOnly`: only the rows derived from the items (the sales total, export and excise rows) are
    // written; the item rows stay as stored.
    bool SaveAmountRows(FlexGridModel& grid, bool freeRows, bool autoMode, bool derivedRowsOnly = false);
    bool SaveExpenseRows(FlexGridModel& grid, bool autoMode);
    // The particulars of the rows the last save left out because their items were gone.
    const QStringList& ItemsLeftOut() const { return itemsLeftOut_; }
    // The items the window did not list whose rows another workstation stored since the window listed its items
    // (added there, or given a freed number there), which the last save left as stored there and counted in the
    // total: named as listed now. (A listed item's row stored there meanwhile takes this window's figures, or, where
    // the window holds none, stays as stored there and is counted.)
    const QStringList& ItemsAddedElsewhere() const { return itemsAddedElsewhere_; }
    // Stores only the growth percentages of every grid row that holds a record number, in one transaction (the
    // amounts and texts stay as stored): the Auto mode's derived columns.
    void SaveGrowthPercents(const FlexGridModel& grid);

    // The profit and loss account computed again, so the rows the engine derives follow the save.
    static void RecomputePnL(AppContext& ctx);

    // Deletes one stored row, or every row of the code, in one transaction.
    void DeleteRow(double recId);
    void DeleteAll();

private:
    int firstYearCol() const { return expense_ ? 4 : 3; }
    int loadRows(FlexGridModel& grid, bool freeRows, bool sensitivity, int* lastRow) const;
    bool saveRows(FlexGridModel& grid, bool freeRows, bool autoMode, bool derivedRowsOnly);
    QString amountFormatOf(const QString& particulars, bool freeRows, bool sensitivity) const;
    static void putYears(FlexGridModel& grid, int row, int firstCol, const QList<double>& years,
                         const QString& amountFormat, const YearOrigins& origins = {});
    // Who wrote each year's amount of a grid row (the growth percentages have no origin).
    static YearOrigins originsOf(const FlexGridModel& grid, int row, int firstCol);

    // An item's row as stored now, in the grid's year order (amounts and growth percentages).
    struct StoredItemRow {
        double recId = 0;
        double number = 0;
        QString name;
        QList<double> years;
        bool listed = false;  // the window listed the item, without figures
    };
    // Under the project's lock, against the fixed rows stored now: a row the window loaded without a record number
    // takes the record number of the row of its number stored meanwhile on another workstation (an item's row
    // without a figure of its own is not written at all: added to `skipped`); returns the stored rows, with
    // figures, of the items the window does not list, which the totals count.
    QList<StoredItemRow> adoptRowsStoredElsewhere(FlexGridModel& stored, int last, QSet<int>& skipped,
                                                  const QStringList& itemTypes);
    // The sales total and the export and excise rows after it, summed over the grid's item rows and `elsewhere`.
    void deriveFromItems(FlexGridModel& stored, const QList<StoredItemRow>& elsewhere, bool autoMode) const;

    AppContext& ctx_;
    QString code_;
    bool expense_;
    QStringList itemsLeftOut_;
    QStringList itemsAddedElsewhere_;
};
