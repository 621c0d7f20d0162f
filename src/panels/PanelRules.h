#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

#include "grid/FlexGridModel.h"
#include "grid/GridHelpers.h"

class AppContext;

// The rules the panel schedules window applies to the grid of the code on screen: the cells that take
// no edit, the keys that are dropped, the moves of Enter and what an edit changes in the same grid
// (format, caps, fill to later years, balancing rows, totals and roll-forward). They change the grid
// only; the values reach the database with the next save.
class PanelRules {
public:
    // `code` is the code on screen; the number format and the entry mode are the window's.
    PanelRules(AppContext& ctx, FlexGridModel& grid, const QString& code, const QString& numberFormat,
               bool particularsLocked, bool freeRows);

    // The answer to typing into the applicant bank's cash-credit row, which the loans fill.
    static constexpr const char* CashCreditRowMessage =
        "Cash credit limits are filled from the loans: enter them under Interest > Cash Credit Limit";

    // The answer to bills typed above the borrowings below them (%1: the years brought down).
    static constexpr const char* BillsCappedMessage =
        "(OF WHICH BP AND BD) cannot be more than the borrowings from the bank below it: it is brought down to "
        "them in %1";

    // The fill switch of the holding periods and allocation ratios (the valuation box).
    bool autoBox = false;
    // The items whose estimated and projected closings a ticked box computes (the closing quantities, a valued
    // closing stock): those cells show what the statements use and take no typing until the box is cleared.
    QSet<double> computedClosings;

    // True when the edit of a cell is refused. For the cash-credit row `message` gets the text to show;
    // `moveTo` is the cell the cursor goes to (row -1 when it stays).
    bool IsEditLocked(int row, int col, QString& message, GridCursor& moveTo) const;
    // What each cell of the code's grid is: locked names and opening-stock years after the first, the
    // rows the rules compute (the fourth quarter and the sales total, a reserve's total, closing and
    // later openings, the net profit a company's reserve takes from the account, an allocation's
    // remainder, the loans' cash-credit row, the closings a ticked box computes), and the cells that take typing.
    CellKind KindOf(int row, int col) const;
    // The grid's description for the window: KindOf, with a new entry row under a typed last row where
    // the code has free rows.
    GridCellKinds CellKinds() const;

    // Everything an edit of a cell changes, in order: the cell's format, the holding-day and allocation
    // fills and balance, the fourth quarter, the reserve totals, the applicant bank's fill and cap.
    // False when the typed figure was refused (the cell is as before and nothing followed).
    bool AfterEdit(const GridCursor& cursor);

    // Each year's fourth quarter is the total less the first three. When they exceed the total the
    // current row's cell (when it is one of the three) becomes 0 and the column is tried once more;
    // still over, the fourth quarter is the rest below 0, as the statements compute it.
    void FourthQuarterBalance(int currentRow);
    // An allocation's last item (its remainder row, which takes no typing) holds, in every year column,
    // 100 less the items above it where they stay within 100; a lone item holds 100. True when a cell
    // changed.
    bool AllocationRemainder();
    // The bills row (2) of the applicant bank never exceeds the sum of the rows below it. Returns the captions
    // of the shown years brought down.
    QStringList CapBillsWithinLimits();
    // The reserve's total (row 5, bold) and the roll of each shown year: total, closing (row 7) and the
    // next year's opening.
    void ReserveTotals();
    // The net profit the engine's profit and loss account posts into "ADD: NET PROFIT" (row 4) of the
    // profit and loss reserve for a company client (status "10", "11" or "12"), as the account stands now. The
    // account is built for every client status.
    void FillNetProfitAddition();

    // The last year column (the move passes the hidden ones by).
    int LastYearCol() const;

private:
    // The fill of a holding period (down and across) or an allocation ratio (across), with its cap, asked first when
    // it would write over a typed figure but the one just typed; No leaves the other cells as they are.
    // The fourth quarter of each year as the rest of its total; `takeBack` zeroes the quarter of `currentRow` (rows
    // 2 to 4) in a year whose first quarters exceed the total.
    void balanceQuarters(FlexGridModel& grid, int currentRow, bool takeBack) const;
    // The schedule as its questions name it: the window's heading.
    QString scheduleName() const;
    bool fill(const GridCursor& cursor, double maximum, bool rowMode, const QString& action = "Auto Calculation");

    AppContext& ctx_;
    FlexGridModel& grid_;
    QString code_;
    QString numberFormat_;
    bool particularsLocked_;
    bool freeRows_;
};
