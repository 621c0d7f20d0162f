/*
 * Reads clipboard text into a block of lines and values, picks which grid columns a pasted line
 * fills, names rows, columns and cells for messages, and gathers what a paste left out.
 * PasteLeftOver keeps one Item per reason; items that carry a row group several values of that row
 * under one reason, and message turns all items into a single report. PasteQuestions records the
 * user's answers on one trial of a paste and replays them in the same order on later trials, and
 * blockPlan builds the overwrite question for a pasted block from its before, carried and alone
 * grids.
 */
#include "grid/GridPaste.h"

#include <algorithm>

#include "core/CellNumber.h"
#include "core/InputValidators.h"
#include "grid/GridOverwritePlan.h"

namespace {

bool percentHeaded(const FlexGridModel& grid, int col) {
    // Row 1 is only a heading row when the grid has at least two fixed rows.
    return grid.FixedRows() > 1 && grid.TextMatrix(1, col).trimmed() == QLatin1String("%");
}

// A text that reads whole as a figure (a date or a name does not).
bool isFigure(const QString& text) {
    // Read as a percentage so a trailing "%" still counts; empty text is never a figure, whatever
    // ReadTypedNumber makes of it.
    const TypedNumber n = ReadTypedNumber(text, true);
    return n.ok() && !text.trimmed().isEmpty();
}

QString quoted(const QString& value) {
    constexpr int kShown = 40;
    // A value longer than 40 characters is cut to its first 40 followed by "...".
    return "\"" + (value.size() > kShown ? value.left(kShown) + "..." : value) + "\"";
}

// The first few values quoted, and how many more there are of `count` in all.
QString quotedList(const QStringList& values, qsizetype count = -1) {
    // count can exceed values.size() when the caller kept only the first few values: four quoted
    // with a count of 10 ends "and 6 more".
    constexpr int kListed = 4;
    if (count < 0) count = values.size();
    QStringList shown;
    for (int i = 0; i < values.size() && i < kListed; ++i) shown << quoted(values[i]);
    QString text = shown.join(", ");
    if (count > shown.size()) text += QString(" and %1 more").arg(count - shown.size());
    return text;
}

}  // namespace

QList<QStringList> ReadPastedBlock(const QString& clipboard) {
    QString text = clipboard;
    // CRLF and lone CR both become LF, and one trailing newline is dropped so a copied block does
    // not end with an empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    QList<QStringList> lines;
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QStringList values;
        // Each line splits on tabs; each value goes through TypedText and is then trimmed.
        for (const QString& value : line.split(QLatin1Char('\t'))) values << TypedText(value).trimmed();
        lines << values;
    }
    return lines;
}

QList<int> PasteColumns(const FlexGridModel& grid, int col) {
    QList<int> shown;
    bool percents = false, amounts = false;
    for (int c = std::max(col, 0); c < grid.Cols(); ++c) {
        if (!grid.isColVisible(c)) continue;
        shown << c;
        (percentHeaded(grid, c) ? percents : amounts) = true;
    }
    // Only when both percentage and amount columns are visible is the list narrowed: with 3 "%", 4
    // amount, 5 "%", 6 amount, a paste at 4 fills 4 and 6.
    if (!percents || !amounts) return shown;
    // Amounts and their growth percentages side by side: the line fills the kind it begins on.
    const bool kind = percentHeaded(grid, col);
    QList<int> same;
    for (int c : shown)
        if (percentHeaded(grid, c) == kind) same << c;
    return same;
}

QString PasteRowName(const FlexGridModel& grid, int row) {
    for (int c = 0; c < grid.Cols(); ++c) {
        const QString text = grid.TextMatrix(row, c).trimmed();
        // The first visible cell holding text that is not a figure names the row.
        if (grid.isColVisible(c) && !text.isEmpty() && !isFigure(text)) return text;
    }
    return QString("line %1").arg(row - grid.FixedRows() + 1);
}

QString PasteColumnName(const FlexGridModel& grid, int col) {
    const auto headingOf = [&](int c) {
        // The heading is the lowest non-empty fixed-row text above the column.
        for (int r = grid.FixedRows() - 1; r >= 0; --r)
            if (const QString h = grid.TextMatrix(r, c).trimmed(); !h.isEmpty()) return h;
        return QString();
    };
    // A "%" column is named by the first visible non-"%" column to its right, as "% 2025".
    if (percentHeaded(grid, col))
        for (int c = col + 1; c < grid.Cols(); ++c)
            if (grid.isColVisible(c) && !percentHeaded(grid, c)) return "% " + headingOf(c);
    const QString heading = headingOf(col);
    // Columns without a heading are counted from the first non-fixed column.
    return heading.isEmpty() ? QString("column %1").arg(col - grid.FixedCols() + 1) : heading;
}

QString PasteCellName(const FlexGridModel& grid, int row, int col) {
    return PasteRowName(grid, row) + ", " + PasteColumnName(grid, col);
}

QString PasteRefusedMessage(const QString& value, const QString& cell, const QString& reason) {
    QString text = QString("Nothing was pasted: %1 for %2 is not taken.").arg(quoted(value), cell);
    // A reason that is only blanks adds nothing to the message.
    if (!reason.trimmed().isEmpty()) text += "\n\n" + reason.trimmed();
    return text;
}

void PasteLeftOver::onCellNotTyped(const QString& value, const QString& row, const QString& column, CellKind kind) {
    const char* why = kind == CellKind::Computed  ? "the program works it out"
                      : kind == CellKind::Heading ? "a heading takes no figure"
                                                  : "it takes no typing";
    // Values of one row refused for one reason in succession share an item; another row or reason
    // starts a new one.
    if (items_.isEmpty() || items_.last().row != row || items_.last().text != why) items_ << Item{why, row, {}, {}};
    items_.last().values << value;
    items_.last().columns << column;
}

void PasteLeftOver::notTaken(const QString& value, const QString& cell) {
    // An item with no row is shown in the report as its text alone.
    items_ << Item{QString("%1 on %2: the window takes no entry there now").arg(quoted(value), cell), {}, {}, {}};
}

namespace {

QStringList filledOf(const QStringList& values) {
    QStringList filled;
    for (const QString& v : values)
        if (!v.isEmpty()) filled << v;
    return filled;
}

}  // namespace

void PasteLeftOver::pastLastColumn(int line, const QStringList& values) {
    const QStringList filled = filledOf(values);
    // Nothing is recorded when every value past the last column is empty.
    if (filled.isEmpty()) return;
    items_ << Item{
        QString("line %1 of the block: %2, past the grid's last column").arg(line).arg(quotedList(filled)), {}, {}, {}};
}

void PasteLeftOver::belowLastLine(const QList<QStringList>& block, int from, int mostNewLines) {
    QStringList first;
    qsizetype count = 0;
    // Every non-empty value from line `from` on is counted, but only the first four are kept to be
    // quoted.
    for (qsizetype i = from; i < block.size(); ++i)
        for (const QString& v : block[i]) {
            if (v.isEmpty()) continue;
            if (first.size() < 4) first << v;
            ++count;
        }
    if (count == 0) return;
    const int a = from + 1, b = int(block.size());
    const QString lines = a == b ? QString("line %1").arg(a) : QString("lines %1 to %2").arg(a).arg(b);
    const QString why = mostNewLines > 0 ? QString("a paste opens at most %1 new lines").arg(mostNewLines)
                                         : QString("the grid has no line for them");
    items_ << Item{QString("%1 of the block (%2): %3").arg(lines, quotedList(first, count), why), {}, {}, {}};
}

QString PasteLeftOver::message(int pasted) const {
    // At most 20 items are listed; the rest are counted in one closing line.
    constexpr int kListed = 20;
    QStringList shown;
    for (qsizetype i = 0; i < items_.size() && i < kListed; ++i) {
        const Item& item = items_[i];
        if (item.row.isEmpty()) {
            shown << item.text;
            continue;
        }
        // A row's values, each with its column: "9" (31/03/2024), "10" (31/03/2025) on TOTAL: ...
        QStringList values;
        for (qsizetype k = 0; k < item.values.size(); ++k)
            values << QString("%1 (%2)").arg(quoted(item.values[k]), item.columns[k]);
        shown << QString("%1 on %2: %3").arg(values.join(", "), item.row, item.text);
    }
    if (items_.size() > kListed) shown << QString("and %1 more places").arg(items_.size() - kListed);
    return QString("Pasted into %1 %2. Not pasted:\n- %3")
        .arg(pasted)
        .arg(pasted == 1 ? "cell" : "cells", shown.join("\n- "));
}

void PasteQuestions::startTrial(bool agree) {
    // Sets the answer every overwrite question gets on this trial and rewinds the replay of the
    // other questions.
    agree_ = agree;
    replayed_ = 0;
}

bool PasteQuestions::agreeToOverwrite(const OverwritePlan& plan) {
    // The first plan's action and schedule are kept for blockPlan; the question itself is never
    // shown here, only answered with the trial's agree.
    if (!overwriteAsked_) {
        action_ = plan.action;
        schedule_ = plan.schedule;
        overwriteAsked_ = true;
    }
    return agree_;
}

Prompt::Answer PasteQuestions::answer(Prompt* user, const QString& text, Prompt::Buttons buttons, Prompt::Icon icon,
                                      const QString& title) {
    // Answers from an earlier trial are replayed in order; past them the user is asked (No when
    // there is no prompt) and the answer is stored for later trials.
    if (replayed_ < others_.size()) return others_[replayed_++];
    const Prompt::Answer given = user ? user->question(text, buttons, icon, title) : Prompt::Answer::No;
    others_.append(given);
    ++replayed_;
    return given;
}

OverwritePlan PasteQuestions::blockPlan(const FlexGridModel& before, const FlexGridModel& carried,
                                        const FlexGridModel& alone,
                                        const std::function<bool(int row, int col)>& typedBefore,
                                        const std::function<bool(int row, int col)>& pasted) const {
    OverwritePlan plan;
    plan.action = action_;
    plan.schedule = schedule_;
    GridOverwriteSpec spec;
    // Every column from 0 is compared, hidden ones included except a year of width 0.
    spec.cols = ColumnsFrom(before, 0);
    spec.hiddenCols = true;
    // A cell counts only when it was typed before, was not itself pasted into, and `alone` still
    // holds before's figure there.
    spec.typedBefore = [&](int r, int c) {
        return typedBefore(r, c) && !pasted(r, c) && r < alone.Rows() && c < alone.Cols() &&
               SameFigure(before, alone, r, c);
    };
    spec.rowCaption = PasteRowName;
    AddGridChanges(plan, before, carried, spec);
    return plan;
}
