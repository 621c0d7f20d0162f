#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "grid/ColumnTextLimit.h"
#include "grid/FlexGridModel.h"
#include "grid/GridHelpers.h"

class Database;
class Prompt;

// The entry grids whose rows carry their stored row number in one column and end with a blank entry
// row that is never saved. A save updates the rows that hold a number and numbers the others from the
// highest stored number plus one; a deletion removes an unsaved row from the grid and deletes a saved
// one at once, after the caller's question.
class NumberedRowGrid {
public:
    using TextLimit = ColumnTextLimit;

    struct Save {
        int firstRow = 1;  // first entry row
        int idCol = 0;     // the column holding the stored number
        // The last row is the blank entry row, never saved while it holds nothing; off for grids whose
        // every row is a record.
        bool blankLastRow = true;
        // Rows passed over (heading rows between the records); none when unset.
        std::function<bool(int row)> skip;
        // Runs first inside the saving transaction (takes the lock on the project the rows belong to).
        std::function<void()> lockFirst;
        // The highest stored number, read inside the saving transaction.
        std::function<qint64()> maxStored;
        // Statements of one row; each returns the rows its last statement matched.
        std::function<qint64(int row, qint64 id)> update;
        std::function<qint64(int row, qint64 id)> insert;
        // Highest number a new row may take (0: no bound); above it `limitMessage` shows and nothing is written.
        qint64 limit = 0;
        QString limitMessage;
        // Texts longer than their column are refused, naming the field, before anything is written.
        QList<TextLimit> textLimits;
    };

    struct Outcome {
        bool refused = false;  // a check refused the rows: nothing was written, the grid is as it was
        bool matched = false;  // the last statement matched a row (a grid without entry rows runs none)
    };
    // True when a row holds an entry: a text, or a figure other than 0.
    static bool HoldsEntry(const FlexGridModel& grid, int row);
    // Saves the entry rows in one transaction; the new numbers reach the grid only once it is committed.
    // A failing statement throws DbError with nothing written.
    static Outcome SaveRows(Database& db, FlexGridModel& grid, const Save& save, Prompt* prompt = nullptr);

    struct Delete {
        int firstRow = 1;
        int idCol = 0;
        QString question;  // asked (Yes/No) before a saved row is deleted
        // Deletes the saved row's records; runs inside one transaction.
        std::function<void(qint64 id)> deleteSaved;
    };
    enum class Deleted { Nothing, Unsaved, Saved, Declined };

    // The Delete key (code 46) on the cursor row: an unsaved row leaves the grid without a question
    // (never the blank entry row); a saved row is deleted after Yes and then leaves the grid.
    static Deleted DeleteRow(Database& db, FlexGridModel& grid, const GridCursor& cursor, int keyCode, Prompt& prompt,
                             const Delete& del);

    // The stored number of a row (0 for an unsaved row).
    static qint64 RowId(const FlexGridModel& grid, int row, int idCol = 0);

    // True when every text of rows `firstRow` to `lastRow` fits its column; otherwise shows "<field> cannot
    // be longer than <n> characters." for the first that does not and returns false.
    static bool TextsFit(const FlexGridModel& grid, int firstRow, int lastRow, const QList<TextLimit>& limits,
                         Prompt* prompt);
};
