/*
 * Saves and deletes the rows of entry grids that keep each row's stored number in an id column.
 * SaveRows first checks text lengths. Inside one transaction it then runs the caller's lock, reads
 * the highest stored number and checks the bound, then updates rows that have a number and inserts
 * the rest with consecutive new numbers. The new numbers are written into the grid only after the
 * commit. DeleteRow reacts to the Delete key, removing unsaved rows directly and saved ones after
 * a Yes. RowId and HoldsEntry are the shared row tests.
 */
#include "engine/NumberedRowGrid.h"

#include <QList>
#include <QPair>
#include <cmath>

#include "core/Database.h"
#include "core/InputValidators.h"
#include "core/Prompt.h"

bool NumberedRowGrid::TextsFit(const FlexGridModel& grid, int firstRow, int lastRow, const QList<TextLimit>& limits,
                               Prompt* prompt) {
    // Rows are checked in order, and within a row the limits are checked in list order; only the
    // first overlong text is reported.
    for (int r = firstRow; r <= lastRow; ++r)
        for (const TextLimit& t : limits) {
            const QString refusal = CheckTextLength(t.field, grid.TextMatrix(r, t.col), t.length);
            if (!refusal.isEmpty()) {
                if (prompt) prompt->message(refusal, Prompt::Icon::Information);
                return false;
            }
        }
    return true;
}

qint64 NumberedRowGrid::RowId(const FlexGridModel& grid, int row, int idCol) {
    const double v = grid.ValueMatrix(row, idCol);
    // A NaN or infinite cell reads as 0, so the row is treated as unsaved.
    if (!std::isfinite(v)) return 0;
    return qint64(v);
}

bool NumberedRowGrid::HoldsEntry(const FlexGridModel& grid, int row) {
    for (int c = 0; c < grid.Cols(); ++c) {
        const QString text = grid.TextMatrix(row, c).trimmed();
        // A whole-number text whose value is 0 counts as empty, so a row holding only zeros is not
        // an entry.
        if (text.isEmpty() || (FlexGridModel::IsWholeNumber(text) && grid.ValueMatrix(row, c) == 0)) continue;
        return true;
    }
    return false;
}

NumberedRowGrid::Outcome NumberedRowGrid::SaveRows(Database& db, FlexGridModel& grid, const Save& save,
                                                   Prompt* prompt) {
    // The last row is the blank entry row only while it holds nothing: a line typed into it (the keys
    // open the next line only after its last cell) is stored like any other.
    const bool blankLast = save.blankLastRow && grid.Rows() > 0 && !HoldsEntry(grid, grid.Rows() - 1);
    // With 6 grid rows and an empty last row, lastEntry is 4; if the last row holds an entry, it
    // is 5.
    const int lastEntry = grid.Rows() - (blankLast ? 2 : 1);
    auto skipped = [&](int r) { return save.skip && save.skip(r); };
    Outcome out;
    // With no entry rows, neither check nor statement runs, and the outcome has both flags false.
    if (lastEntry < save.firstRow) return out;

    if (!TextsFit(grid, save.firstRow, lastEntry, save.textLimits, prompt)) {
        out.refused = true;
        return out;
    }

    Transaction tx(db);
    if (save.lockFirst) save.lockFirst();
    // Read after lockFirst inside the transaction. For example, with 7 stored, three unsaved rows
    // get 8, 9 and 10; with limit 9 the check sees 8+3-1=10 > 9 and refuses.
    qint64 next = save.maxStored() + 1;
    if (save.limit > 0) {
        int unsaved = 0;
        for (int r = save.firstRow; r <= lastEntry; ++r)
            if (!skipped(r) && RowId(grid, r, save.idCol) == 0) ++unsaved;
        if (unsaved > 0 && next + unsaved - 1 > save.limit) {
            if (prompt) prompt->message(save.limitMessage, Prompt::Icon::Information);
            out.refused = true;
            return out;
        }
    }
    qint64 matched = 0;
    QList<QPair<int, qint64>> numbered;
    for (int r = save.firstRow; r <= lastEntry; ++r) {
        if (skipped(r)) continue;
        const qint64 id = RowId(grid, r, save.idCol);
        if (id != 0) {
            // Only the last statement's result is kept, so `matched` reports the final row alone.
            matched = save.update(r, id);
        } else {
            matched = save.insert(r, next);
            numbered.append({r, next});
            ++next;
        }
    }
    tx.commit();
    // Runs only after commit, so a throwing statement or commit leaves the id column unchanged.
    for (const auto& n : numbered) grid.setTextMatrix(n.first, save.idCol, QString::number(n.second));
    out.matched = matched > 0;
    return out;
}

NumberedRowGrid::Deleted NumberedRowGrid::DeleteRow(Database& db, FlexGridModel& grid, const GridCursor& cursor,
                                                    int keyCode, Prompt& prompt, const Delete& del) {
    if (keyCode != GridKeyDelete) return Deleted::Nothing;
    if (cursor.row < del.firstRow || cursor.row >= grid.Rows()) return Deleted::Nothing;
    const qint64 id = RowId(grid, cursor.row, del.idCol);
    if (id == 0) {
        // A row without a stored number never reaches the question or the database.
        return GridDeleteKey(grid, cursor, keyCode, true, QString()) ? Deleted::Unsaved : Deleted::Nothing;
    }
    if (prompt.question(del.question, Prompt::Buttons::YesNo, Prompt::Icon::Question) != Prompt::Answer::Yes)
        return Deleted::Declined;
    Transaction tx(db);
    del.deleteSaved(id);
    tx.commit();
    // The row leaves the grid only after the delete has been committed.
    grid.RemoveItem(cursor.row);
    return Deleted::Saved;
}
