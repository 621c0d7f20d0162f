/*
 * Keyboard moves, cell rewriting and in-grid arithmetic for entry grids, all working on a
 * FlexGridModel and a GridCursor that the move routines update in place. Column lists arrive as
 * comma-separated text and are read through listEntries and entryIs, so ColumnListHas,
 * GridDeleteKey and FormatGridCell share one reading of them. GridRowHasValue and OpenNewLine back
 * both the Enter move and KeepEntryLine, which keep one blank entry line at the foot of grids that
 * add rows. Totals, percentage remainders and stock rolls are written with SetComputedFigure, so
 * each stored figure matches the text shown.
 */
#include "grid/GridHelpers.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/InputValidators.h"
#include "core/Prompt.h"
#include "core/ValueHelpers.h"
#include "grid/FormatAmount.h"
#include "grid/StoredFigure.h"

namespace {

// An empty list yields no entries, rather than the single empty entry that splitting "" would
// give; entries are not trimmed here.
QStringList listEntries(const QString& columns) {
    if (columns.isEmpty()) return {};
    return columns.split(',');
}

// An entry matches by its numeric value (CellNumber), not by its text.
bool entryIs(const QString& entry, int col) { return CellNumber(entry) == double(col); }

}  // namespace

// Linear scan of the list: "3,5,7" with col 5 matches at the second entry; "" never matches.
bool ColumnListHas(const QString& columns, int col) {
    for (const QString& e : listEntries(columns))
        if (entryIs(e, col)) return true;
    return false;
}

bool GridDeleteKey(FlexGridModel& grid, const GridCursor& cursor, int keyCode, bool rowMode,
                   const QString& lockedColumns) {
    // Any other key leaves the grid untouched and reports no change.
    if (keyCode != GridKeyDelete) return false;
    if (rowMode) {
        // The last row is the blank entry line and is never removed; otherwise the result of
        // RemoveItem is passed back.
        if (cursor.row == grid.Rows() - 1) return false;
        return grid.RemoveItem(cursor.row);
    }
    // In cell mode an empty list disables deletion entirely, so the same list both enables the key
    // and names the columns it may not touch.
    if (listEntries(lockedColumns).isEmpty()) return false;
    // Column 1 is never emptied, whatever the list holds.
    if (ColumnListHas(lockedColumns, cursor.col) || cursor.col == 1) return false;
    grid.setTextMatrix(cursor.row, cursor.col, "");
    // An emptied cell holds nothing typed.
    TakeTypedFigure(grid, cursor.row, cursor.col);
    return true;
}

bool GridEnterKeyMove(FlexGridModel& grid, GridCursor& cursor, bool forward) {
    const int step = forward ? 1 : -1;
    // Scans row r from column `from` in the direction of step and returns the first column that
    // TakesTyping, or -1 once it runs off either edge.
    const auto firstIn = [&](int r, int from) {
        for (int c = from; c >= 0 && c < grid.Cols(); c += step)
            if (grid.TakesTyping(r, c)) return c;
        return -1;
    };
    // The cursor's own row is searched from one column past the cursor; each later row from its
    // first column going forward, or its last going back. Forward from (4, 6) in an 8-column grid
    // checks column 7 of row 4, then row 5 from column 0.
    for (int r = cursor.row, from = cursor.col + step; r >= 0 && r < grid.Rows();
         r += step, from = forward ? 0 : grid.Cols() - 1) {
        if (!grid.isRowVisible(r)) continue;
        if (const int c = firstIn(r, from); c >= 0) {
            cursor = {r, c};
            return true;
        }
    }
    // A new line opens only on a forward move from the grid's last row, when that row holds a
    // value and the grid adds rows; in every other case the cursor stays.
    if (!forward || !grid.AddsRows() || cursor.row != grid.Rows() - 1 || !GridRowHasValue(grid, cursor.row))
        return false;
    OpenNewLine(grid, cursor.row);
    // The line is already opened at this point; when it has no cell that takes typing, the cursor
    // stays where it was and false is returned.
    const int c = firstIn(grid.Rows() - 1, 0);
    if (c < 0) return false;
    cursor = {grid.Rows() - 1, c};
    return true;
}

void OpenNewLine(FlexGridModel& grid, int like) {
    // Only the back colour of each cell is copied from row `like`; the new row's text is not set
    // here.
    grid.setRows(grid.Rows() + 1);
    for (int k = 0; k < grid.Cols(); ++k)
        grid.setCell(flexcpBackColor, grid.Rows() - 1, k, grid.Cell(flexcpBackColor, like, k));
}

bool KeepEntryLine(FlexGridModel& grid, int row) {
    const int last = grid.Rows() - 1;
    // Grids that do not add rows, heading rows and rows past the end leave the lines as they are.
    if (!grid.AddsRows() || row < grid.FixedRows() || row > last) return false;
    // Typing into the blank last line makes it a real line, so a fresh blank line opens below it.
    if (row == last && GridRowHasValue(grid, row)) {
        OpenNewLine(grid, row);
        return true;
    }
    // With data rows 2 to 6 and row 6 blank, clearing row 5 removes row 6, so row 5 becomes the
    // entry line again.
    if (row == last - 1 && !GridRowHasValue(grid, row) && !GridRowHasValue(grid, last)) return grid.RemoveItem(last);
    return false;
}

bool ArrowToTypedCell(const FlexGridModel& grid, GridCursor& cursor, int keyCode) {
    // Left and Up step by -1, Right and Down by +1; Left and Right move along the row, Up and Down
    // along the column.
    const bool across = keyCode == GridKeyLeft || keyCode == GridKeyRight;
    const int step = keyCode == GridKeyLeft || keyCode == GridKeyUp ? -1 : 1;
    if (!across && keyCode != GridKeyUp && keyCode != GridKeyDown) return false;
    // Moves one cell at a time past cells that take no typing: Right from column 3, with column 4
    // locked and column 5 typed, lands on 5. The cursor only changes on success.
    for (GridCursor at = cursor;;) {
        (across ? at.col : at.row) += step;
        if (at.row < 0 || at.col < 0 || at.row >= grid.Rows() || at.col >= grid.Cols()) return false;
        if (grid.TakesTyping(at.row, at.col)) {
            cursor = at;
            return true;
        }
    }
}

bool GridRowHasValue(const FlexGridModel& grid, int row) {
    for (int c = 0; c < grid.Cols(); ++c) {
        const QString t = grid.TextMatrix(row, c);
        // Compares text, so only an empty cell or exactly "0" counts as no value; "0.00" or a lone
        // space counts as a value.
        if (!t.isEmpty() && t != "0") return true;
    }
    return false;
}

bool LineHoldsTyping(const FlexGridModel& grid, int row, int firstYearCol) {
    // Unlike GridRowHasValue, figures are read as numbers here, so a figure column showing "0.00"
    // holds no typing.
    if (!grid.TextMatrix(row, 2).trimmed().isEmpty()) return true;
    for (int c = firstYearCol; c < grid.Cols(); ++c)
        if (grid.ValueMatrix(row, c) != 0) return true;
    return false;
}

QList<int> UnnamedRowsWithFigures(const FlexGridModel& grid, int firstRow, int lastRow, int particularsCol,
                                  int firstFigureCol) {
    QList<int> rows;
    // firstRow is clamped to 0 and lastRow to the grid's last row; the rows come out in ascending
    // order.
    for (int r = std::max(firstRow, 0); r <= lastRow && r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, particularsCol).trimmed().isEmpty() &&
            !FirstFigureOfRow(grid, r, firstFigureCol).isEmpty())
            rows << r;
    return rows;
}

QString FirstFigureOfRow(const FlexGridModel& grid, int row, int firstFigureCol) {
    for (int c = firstFigureCol; c < grid.Cols(); ++c) {
        // Headings are read from row 1; a grid with a single row has none, and the figure is then
        // given by its text alone.
        const QString heading = grid.Rows() > 1 ? grid.TextMatrix(1, c) : QString();
        if (heading == "%" || grid.ValueMatrix(row, c) == 0) continue;
        // A row with 0 in column 3 and 500 in column 4 headed "2025" gives "2025 500".
        return (heading + " " + grid.TextMatrix(row, c)).trimmed();
    }
    return {};
}

QString ProperCase(const QString& text) {
    // Only raised, never lowered: acronyms, unit symbols and names typed in capitals keep them.
    QString out = text;
    // start is true at the beginning of the text and after each whitespace character, so it marks
    // the first character of every word.
    bool start = true;
    for (int i = 0; i < out.size(); ++i) {
        const QChar ch = out.at(i);
        // An e-mail or web address keeps the case it was typed in.
        if (start && !ch.isSpace()) {
            const int length = WordLengthAt(out, i);
            if (IsMailOrWebAddress(out.mid(i, length))) {
                // The whole address is skipped; the loop's ++i lands on the character just after
                // it.
                i += length - 1;
                start = false;
                continue;
            }
        }
        if (start && ch.isLower()) {
            const QString up = QString(ch).toUpper();
            // A letter whose upper case is more than one character (for example ß becomes "SS") is
            // left alone, so the text's length and positions never shift.
            if (up.size() == 1) out[i] = up.at(0);
        }
        start = ch.isSpace();
    }
    return out;
}

bool FormatGridCell(FlexGridModel& grid, const GridCursor& cursor, AppContext& ctx, const QString& textColumns,
                    const QString& dateColumns, const QString& integerColumns, const QString& percentColumns,
                    const FigureKinds& kinds) {
    // The first four kinds line up with the order of `lists`, which is what lets Kind(k) name the
    // list that matched.
    enum Kind { Text, Date, Integer, Percent, Amount };
    const int r = cursor.row;
    const int c = cursor.col;
    const QString lists[4] = {textColumns, dateColumns, integerColumns, percentColumns};
    Kind kind = Amount;
    bool decided = false;
    // A list that names this column and no other decides at once, in the order text, date,
    // integer, percent: with textColumns "5", column 5 is Text even when integerColumns is "4,5".
    for (int k = 0; k < 4 && !decided; ++k) {
        const QStringList entries = listEntries(lists[k]);
        if (entries.size() == 1 && entryIs(entries.first(), c)) {
            kind = Kind(k);
            decided = true;
        }
    }
    // Otherwise the last list that names the column wins; with integerColumns "4,5" and
    // percentColumns "5,6", column 5 is Percent. A column in no list is an Amount.
    if (!decided)
        for (int k = 0; k < 4; ++k)
            if (ColumnListHas(lists[k], c)) kind = Kind(k);

    const QString text = grid.TextMatrix(r, c);
    if (kind == Text) {
        grid.setTextMatrix(r, c, ProperCase(text));
        return true;
    }
    if (kind == Date) {
        // The one reading of a typed date; a text that is no date is refused and the cell keeps the date it
        // held (an emptied cell is no date and stays empty).
        if (text.trimmed().isEmpty()) {
            grid.setTextMatrix(r, c, QString());
            return true;
        }
        // A grid's dates are those of its schedule (an addition's, a deletion's): they lie within the dates a
        // schedule can run on.
        const QString date = ReadTypedDate(text);
        const bool read = !date.isEmpty();
        // The message tells an unreadable text apart from a readable date that falls outside the
        // schedule's dates.
        if (!read || !WithinScheduleDates(DateFromText(date))) {
            ctx.prompt->message(read ? ScheduleDateRefusal() : kInvalidDateMessage, Prompt::Icon::Information);
            grid.setTextMatrix(r, c, grid.TextBeforeEdit(r, c).value_or(QString()));
            return false;
        }
        grid.setTextMatrix(r, c, date);
        return true;
    }
    // A figure must be wholly a number within the bound of what the column holds, whatever it is shown
    // in; one that is not is refused and the cell keeps what it held before the edit (empty when the text
    // did not come from an edit).
    const bool percentage = kind == Percent ? !ColumnListHas(kinds.amounts, c) : ColumnListHas(kinds.percentages, c);
    const TypedNumber number = ReadTypedNumber(text, percentage);
    if (!number.ok()) {
        ctx.prompt->message(TypedNumberMessage(number, text), Prompt::Icon::Information);
        grid.setTextMatrix(r, c, grid.TextBeforeEdit(r, c).value_or(QString()));
        return false;
    }
    // Integer gets NumberText15's plain text, Percent a fixed two decimals, and Amount the
    // application's AmountFormat.
    switch (kind) {
        case Integer:
            grid.setTextMatrix(r, c, NumberText15(number.value));
            break;
        case Percent:
            grid.setTextMatrix(r, c, FormatAmount(number.value, "0.00"));
            break;
        default:
            grid.setTextMatrix(r, c, FormatAmount(number.value, ctx.state.AmountFormat));
            break;
    }
    return true;
}

void SumGridColumns(FlexGridModel& grid, const QString& amountFormat, int totalRow, int firstRow, int lastRow,
                    int firstCol, int lastCol) {
    for (int c = firstCol; c <= lastCol; ++c) {
        double sum = 0;
        // Rows firstRow to lastRow are summed inclusively; columns likewise run from firstCol to
        // lastCol inclusive.
        for (int r = firstRow; r <= lastRow; ++r) sum += grid.ValueMatrix(r, c);
        // A column headed "%" in row 1 is skipped before anything is written, so its total cell
        // keeps whatever it held.
        if (grid.TextMatrix(1, c) == "%") continue;
        SetComputedFigure(grid, totalRow, c, FormatAmount(sum, amountFormat));
        grid.setCell(flexcpFontBold, totalRow, c, true);
    }
}

void BoldGridRow(FlexGridModel& grid, int row) {
    // With no columns the bold range would end at column -1.
    if (grid.Cols() == 0) return;
    grid.setCell(flexcpFontBold, row, 0, row, grid.Cols() - 1, true);
}

void FillGridFromCell(FlexGridModel& grid, double maximum, bool rowMode, int row, int col) {
    // The first three columns are never filled.
    if (col < 3) return;
    // The cap only applies when maximum is not 0, and the cell is rewritten with the cap's text,
    // so a typed 150 under a maximum of 100 fills "100" everywhere.
    if (maximum != 0 && grid.ValueMatrix(row, col) > maximum) grid.setTextMatrix(row, col, NumberText15(maximum));
    const QString text = grid.TextMatrix(row, col);
    // Row mode fills the rest of this row only; otherwise every row from this one to the grid's
    // last, each from col rightwards.
    const int lastRow = rowMode ? row : grid.Rows() - 1;
    for (int r = row; r <= lastRow; ++r)
        for (int c = col; c < grid.Cols(); ++c) grid.setTextMatrix(r, c, text);
}

void BalancePercentColumns(FlexGridModel& grid, const GridCursor& cursor) {
    const int last = grid.Rows() - 1;
    auto columnSum = [&](int c) {
        double sum = 0;
        // Rows 2 up to the second-last are summed; the last row is the remainder row and never
        // counts.
        for (int r = 2; r < last; ++r) sum += grid.ValueMatrix(r, c);
        return sum;
    };
    for (int c = 3; c < grid.Cols(); ++c) {
        double sum = columnSum(c);
        // With 60, 30 and 20 and the cursor on the 20, that cell becomes "0", the sum falls to 90
        // and the remainder row shows 10. Each column is checked on its own.
        if (sum > 100) {
            // The entry that went over is taken back, and the remainder makes the column 100 again.
            grid.setTextMatrix(cursor.row, c, "0");
            sum = columnSum(c);
        }
        // The last row is the rest of 100, the program's.
        SetComputedFigure(grid, last, c, FormatAmount(100 - sum, "0"));
    }
}

void RollStockForward(FlexGridModel& grid, int unitType, bool stores, const QString& amountFormat) {
    // The total and the closing show as every other amount of the grid, and the next year opens with the
    // closing as shown.
    const auto shown = [&](double value) {
        return amountFormat.isEmpty() ? NumberText15(value) : FormatAmount(value, amountFormat);
    };
    // Rows 2 to 7 have fixed roles: opening, two additions, total, deduction, closing.
    const int start = unitType == 0 ? 5 : 3;
    const int lastCol = grid.Cols() - 1;
    for (int c = start; c <= lastCol; ++c) {
        // With one actual year the second actual column is not part of the account.
        if (unitType == 1 && !stores && c == 4) continue;
        // Opening 100 plus 50 plus 20 makes a total of 170; a row 6 of 30 leaves a closing of 140,
        // which the next year opens with.
        const double total = grid.ValueMatrix(2, c) + grid.ValueMatrix(3, c) + grid.ValueMatrix(4, c);
        SetComputedFigure(grid, 5, c, shown(total));
        const double closing = total - grid.ValueMatrix(6, c);
        SetComputedFigure(grid, 7, c, shown(closing));
        // The last year gets its total and closing but opens no further year.
        if (c == lastCol) break;
        int next = c + 1;
        // With one actual year outside the stores layout, column 3's closing carries over column 4
        // straight into column 5.
        if (unitType == 1 && !stores && next == 4) next = 5;
        if (next > lastCol) break;
        // The text is copied, not the number, so the next opening holds exactly what row 7 or row
        // 4 shows.
        SetComputedFigure(grid, 2, next, stores ? grid.TextMatrix(4, c) : grid.TextMatrix(7, c));
    }
}
