#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/Prompt.h"
#include "core/TypedOverwrite.h"
#include "grid/FlexGridModel.h"

// A block copied from a sheet (a tab between cells, a line break between lines) and where it lands on an entry
// grid. The grid control pastes it cell by cell on the road of a typed edit; these say which cell each value
// goes to, and what the user is told about the values that land nowhere.

// The lines of the clipboard's text, each a list of its values: "\r\n" and a lone "\r" break lines as "\n"
// does, and one line break at the end is the last line's own. Each value is what the keys could have typed of
// it (TypedText), without blanks around it. An empty text gives no line.
QList<QStringList> ReadPastedBlock(const QString& clipboard);

// The columns a pasted line fills from `col` on: the shown ones, in order. In a year grid whose shown columns
// alternate an amount and its growth percentage (a column headed "%" in row 1), a line begun on an amount fills
// the amounts, one value a year, and a line begun on a "%" the percentages: a row of yearly figures never lands
// in the other kind's columns.
QList<int> PasteColumns(const FlexGridModel& grid, int col);

// A cell as the user reads it: its row's name (the first text of the row that is no figure, else "line n") and
// its column's heading ("%" named with the year it leads to), "TOTAL, 31/03/2025".
QString PasteRowName(const FlexGridModel& grid, int row);
QString PasteColumnName(const FlexGridModel& grid, int col);
QString PasteCellName(const FlexGridModel& grid, int row, int col);

// The refusal of a whole block: nothing was pasted, the cell and the value refused, and why.
QString PasteRefusedMessage(const QString& value, const QString& cell, const QString& reason);

// What a paste left, gathered while the block goes over the grid and told once at its end.
class PasteLeftOver {
public:
    // A value on a cell that takes no typing (a computed total, a locked name, a heading); the values of one
    // row are named together.
    void onCellNotTyped(const QString& value, const QString& row, const QString& column, CellKind kind);
    // A value the window did not take on its cell (it takes no edit there now).
    void notTaken(const QString& value, const QString& cell);
    // The values of line `line` (counted from 1) beyond the grid's last column.
    void pastLastColumn(int line, const QStringList& values);
    // The lines of the block from index `from` on, below the grid's last line, with their values; `mostNewLines`
    // is the most lines the paste opened (0: the grid opens none).
    void belowLastLine(const QList<QStringList>& block, int from, int mostNewLines);

    bool empty() const { return items_.isEmpty(); }
    // How many cells took a value, then each place where values were left, the first dozen in full.
    QString message(int pasted) const;

private:
    struct Item {
        QString text;  // the whole item, or the reason of a row's values
        QString row;   // the row whose values on cells that take no typing it names; empty for others
        QStringList values, columns;
    };
    QList<Item> items_;
};

// The questions the window asks while a pasted block is tried, so that one block asks once. The block is tried
// first with every question before an overwrite (AgreeToOverwrite, handed its plan) answered Yes (the window's rule
// carries what it would carry from each value); when such a question came, it is tried again with them answered No
// (each value changes its own cell and what follows from it alone). The user is then asked once, about the typed
// figures the first trial changes and the second keeps (blockPlan): Yes takes the first trial, No the second. Any other
// question goes to the user in the first trial, and the same answer is given in the second.
class PasteQuestions {
public:
    // A trial begins: a question before an overwrite is answered Yes when `agree`, otherwise No.
    void startTrial(bool agree);
    // The answer to a question before an overwrite during the trial (the trial's, never the user's); the first one
    // names the action and the schedule of the block's question.
    bool agreeToOverwrite(const OverwritePlan& plan);
    // The answer to any other question asked during the trial: the user is asked in the first trial, and the same
    // answer is given in the second.
    Prompt::Answer answer(Prompt* user, const QString& text, Prompt::Buttons buttons, Prompt::Icon icon,
                          const QString& title);
    // A question before an overwrite came during a trial.
    bool overwriteAsked() const { return overwriteAsked_; }
    // The question of the whole block, under the action and schedule of the first question asked: each cell
    // `typedBefore` names that the block did not paste (`pasted`), that the trial answered No (`alone`) leaves as
    // it was in `before` and the trial answered Yes (`carried`) changes.
    OverwritePlan blockPlan(const FlexGridModel& before, const FlexGridModel& carried, const FlexGridModel& alone,
                            const std::function<bool(int row, int col)>& typedBefore,
                            const std::function<bool(int row, int col)>& pasted) const;

private:
    bool agree_ = true;
    bool overwriteAsked_ = false;
    QString action_, schedule_;
    QList<Prompt::Answer> others_;  // the user's answers to other questions, in the order asked
    int replayed_ = 0;
};
