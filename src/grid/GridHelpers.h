#pragma once
#include <QList>
#include <QString>

#include "grid/FlexGridModel.h"

class AppContext;

// The keyboard and cell behaviour shared by every entry grid, and the arithmetic that runs in the
// cells while the user types. They work on the grid's cells (FlexGridModel) and on its current cell,
// passed as a GridCursor that the routines move; a window passes its grid's Row and Col in and selects
// the cursor's cell afterwards.

// The grid's current cell.
struct GridCursor {
    int row = 0;
    int col = 0;
    bool operator==(const GridCursor&) const = default;
};

// Key codes the routines look at.
enum GridKey {
    GridKeyEnter = 13,
    GridKeyLeft = 37,
    GridKeyUp = 38,
    GridKeyRight = 39,
    GridKeyDown = 40,
    GridKeyDelete = 46
};

// True when the column list (column numbers separated by commas, "" for none) names the column.
bool ColumnListHas(const QString& columns, int col);

// The Delete key. Row mode removes the current row unless it is the last (blank entry) row; cell mode
// empties the current cell when the list names other columns, and the current column is not in it and
// is not column 1. Returns true when the grid changed.
bool GridDeleteKey(FlexGridModel& grid, const GridCursor& cursor, int keyCode, bool rowMode,
                   const QString& lockedColumns);

// The move of Enter and Tab (forward) or Shift+Tab (back) by the grid's description of its cells
// (GridCellKinds), after an edit or on a cell left as it is: to the next cell of the row that takes typing,
// then to the first such cell of a later row. Locked and computed cells, headings, hidden rows and columns
// are passed by. When nothing follows, the cursor is on the grid's last row, that row holds a value and
// the grid adds rows, a new line opens and the cursor goes to its first cell that takes typing. False
// when the cursor stays.
bool GridEnterKeyMove(FlexGridModel& grid, GridCursor& cursor, bool forward = true);
// Opens a new line at the end of a grid of the user's own lines, looking like the line `like` (its back
// colours); no other row's look changes. Enter on the last line and a pasted block's lines open theirs here.
void OpenNewLine(FlexGridModel& grid, int like);
// A grid of the user's own lines ends with one blank entry line, whatever an edit of `row` (typed, ticked, pasted)
// left: when the grid's last line holds a value, a new line opens below it at once, so that Down, Enter and Tab reach
// it from any cell of the line and the next line is never typed over this one; when the edit emptied the line above
// the blank last one, that line is the entry line again and the blank one below it goes. True when the grid's
// lines changed.
bool KeepEntryLine(FlexGridModel& grid, int row);
// The move of an arrow key by the description: to the nearest cell that takes typing in that direction,
// in the same column (Up, Down) or row (Left, Right). False when there is none: the cursor stays.
bool ArrowToTypedCell(const FlexGridModel& grid, GridCursor& cursor, int keyCode);

// True when a cell of the row holds a value: any text other than "0".
bool GridRowHasValue(const FlexGridModel& grid, int row);
// True when a line of a year grid holds what the user typed: particulars (column 2) or a figure other than
// 0 from firstYearCol on. The blank entry row of free rows holds neither.
bool LineHoldsTyping(const FlexGridModel& grid, int row, int firstYearCol);

// The rows from firstRow to lastRow that hold a figure (an amount other than 0 from firstFigureCol on; a
// growth percentage, a column headed "%" in row 1, is none) but no particulars (particularsCol empty or
// blank), in order.
QList<int> UnnamedRowsWithFigures(const FlexGridModel& grid, int firstRow, int lastRow, int particularsCol,
                                  int firstFigureCol);
// The first such figure of a row as the user reads it: the heading of its column (row 1, the year) and its
// text; empty when the row holds none.
QString FirstFigureOfRow(const FlexGridModel& grid, int row, int firstFigureCol);

// What the figures of some columns are where their format does not say it. A two-decimal column (the
// percent list) holds percentages unless named in `amounts` (a price or a rate per unit: "0.00", yet
// bounded as an amount); a column shown as an amount or a whole number holds amounts unless named in
// `percentages` (a percentage shown in the amount format). Column lists as for FormatGridCell.
struct FigureKinds {
    QString amounts = {};
    QString percentages = {};
};

// Rewrites the current cell after an edit by the kind of its column: proper-case text, a date
// ("DD/MM/YYYY" by ReadTypedDate, the reading of every date box; a text that is no date is refused with
// kInvalidDateMessage, one outside the dates a schedule runs on with ScheduleDateRefusal, and the cell gets back what
// it held; an emptied cell stays empty), a whole number's plain text,
// two decimals ("0.00") or an amount in AmountFormat. A figure is read with ReadTypedNumber (digit-group commas
// allowed, "%" for a percentage): a text that is no number, too large for one, or beyond the bound of what the column
// holds (99,99,99,99,99,99,999 either side of zero for amounts, prices and whole numbers, 99,999.99 for percentages;
// see FigureKinds) is refused with a short message and the cell gets back the text it held before the edit
// (TextBeforeEdit; empty outside an edit). Returns false when the typed figure was refused, so that the caller does not
// carry it on (into later years, totals).
bool FormatGridCell(FlexGridModel& grid, const GridCursor& cursor, AppContext& ctx, const QString& textColumns,
                    const QString& dateColumns, const QString& integerColumns, const QString& percentColumns,
                    const FigureKinds& kinds = {});

// The text in proper case: the first letter of each word upper case; no letter is lowered.
QString ProperCase(const QString& text);

// Totals of the rows firstRow..lastRow into totalRow, column by column, in AmountFormat and bold; a
// column headed "%" in row 1 gets no total. Each total's figure is the number it shows (SetComputedFigure).
void SumGridColumns(FlexGridModel& grid, const QString& amountFormat, int totalRow, int firstRow, int lastRow,
                    int firstCol, int lastCol);

// Every cell of the row becomes bold.
void BoldGridRow(FlexGridModel& grid, int row);

// Copies a figure typed into a year column (3 on) into the following years: along its row in row mode,
// else into every cell below and to the right. A maximum other than 0 caps the typed value first.
void FillGridFromCell(FlexGridModel& grid, double maximum, bool rowMode, int row, int col);

// For percentage grids whose last row holds the remainder: each year column (3 on) over rows 2 to the
// second-last totals 100 with the remainder row. A column that goes over 100 loses the current row's
// entry (it becomes "0") and its remainder row is set again.
void BalancePercentColumns(FlexGridModel& grid, const GridCursor& cursor);

// Runs a stock account across the years: row 5 = rows 2 + 3 + 4, row 7 = row 5 - row 6, and the next
// year opens (row 2) with this year's closing (row 7). unitType is the number of actual years in use:
// with none the account starts at column 5, with one column 4 is passed over. The stores layout opens
// each year with row 4 instead and keeps column 4 also with one actual year. The total and the closing are
// written in amountFormat (plain number text when it is empty), so the next year opens with the closing
// as shown; the figure of each cell it writes is the number it shows (SetComputedFigure).
void RollStockForward(FlexGridModel& grid, int unitType, bool storesLayout, const QString& amountFormat = {});
