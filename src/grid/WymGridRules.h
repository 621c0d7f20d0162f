#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "grid/FlexGridModel.h"

// The rules of the grid control's tools, on the cells alone: the running summary of the selection,
// row navigation and go-to-line, the find loop, the column-settings list and the paste plan. The
// control (WymGridControl) and its dialogs only carry them out on the inner grid.
namespace WymGridRules {

// ---- Running summary ----
enum class SummaryFunction { None, Average, Count, Max, Min, Sum };

struct Summary {
    QString text;  // "Sum=16.75"
    bool visible = false;
};

// "Sum=", "Max=", "Count=", "Min=", "Average="; empty for None.
QString SummaryLabel(SummaryFunction function);
// The menu caption of a function ("None", "Average", ...).
QString SummaryCaption(SummaryFunction function);
// Summary of column `col` from `row` down to `endRow`, rounded to 2 decimals. Hidden for None, and for
// every function but Count when fewer than two cells of that run hold numeric text (a run that ends
// above `row` counts none). Amounts written with digit-group commas ("1,25,000.50") count as numbers.
Summary SelectionSummary(const FlexGridModel& grid, SummaryFunction function, int row, int col, int endRow);

// ---- Navigation ----
enum class Move { Top, Next, Previous, Bottom };
// The row a navigation button moves to from `currentRow`; nullopt when the row stays.
std::optional<int> NavigationTarget(const FlexGridModel& grid, Move move, int currentRow);

struct GoToLine {
    int row = -1;              // -1: the grid has no such row (nothing moves)
    bool showReached = false;  // the box is rewritten with the row reached
};
// The row of a number typed into the go-to-line box (the number at the start of the text, 0 when
// none): above the last row goes to the last row, below the headings to the first row after them.
GoToLine GoToLineTarget(const FlexGridModel& grid, const QString& typed);

// ---- Find ----
struct FindHit {
    int row = -1;
    int col = -1;
    int position = 0;  // where the text starts in the cell's text
};
// Looks for `text` from (startRow, startCol) row by row up or down to row 0 or the last row, each row
// left to right over the columns that are not ColHidden; after the first row the columns start at 0.
// Hidden rows are searched too. Without `matchCase` both sides are compared in capitals.
std::optional<FindHit> FindNext(const FlexGridModel& grid, const QString& text, bool matchCase, bool up, int startRow,
                                int startCol);

// ---- Column settings ----
// The mark in a heading cell's user data of a column that the user hid.
inline const QString UserHiddenMark = QStringLiteral("Hide");

struct ColumnSettingItem {
    QString caption;
    int col = -1;
    bool ticked = false;
};
// The heading row: the last fixed row, or row 0 when the grid has none.
int HeadingRow(const FlexGridModel& grid);
// Shown columns (ticked) and the columns the user hid (unticked), in column order; columns the
// program hid or made zero-wide are not listed.
std::vector<ColumnSettingItem> ColumnSettingsList(const FlexGridModel& grid);
// Shows or hides a column as its tick says and marks it as hidden by the user.
void ApplyColumnSetting(FlexGridModel& grid, int col, bool ticked);

// ---- Paste ----
struct PasteBlock {
    int row = 0;     // current row while the block is pasted
    int rowSel = 0;  // far end of the selection the block is given to
    int colSel = 0;
};
struct PastePlan {
    QString text;  // the clipboard text with every line break made a carriage return
    std::vector<PasteBlock> blocks;
};
// How a clipboard text is pasted at the current cell (row, col) with the selection's far end
// (rowSel, colSel), `keptEndRow` being the far-end row of the last selection change: into one cell it
// opens a selection as large as the block; into a selection of at least the block's height it repeats
// the block down as often as it fits whole; else it fills the selection. An empty text gives no block.
// Selections are kept inside the grid.
PastePlan PlanPaste(const FlexGridModel& grid, const QString& clipboard, int row, int col, int rowSel, int colSel,
                    int keptEndRow);

}  // namespace WymGridRules
