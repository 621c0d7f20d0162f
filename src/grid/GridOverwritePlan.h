#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "core/TypedOverwrite.h"
#include "grid/FlexGridModel.h"

// What a computation would write over the figures typed in a grid, worked out on a copy of the grid before anything
// is shown or stored: each cell that takes typing before the computation is compared with the copy the computation
// left, by each figure's stored value and who wrote it, never by its shown text: a figure typed finer than the format
// shows ("12000.40" shown "12000") that would become 12000 is a change, and a figure a computation gives again with
// another text ("720.00" and "720") is none. Rows are matched by a key (the row number unless told), so that a
// computation that lays the grid out again (a row added, a stored row numbered) is compared item by item.
struct GridOverwriteSpec {
    QList<int> cols;                                    // the figure columns compared
    std::function<bool(int row, int col)> typedBefore;  // the cells of `before` that take typing
    // The key of a row of either grid; rows of equal keys are matched in order. Null: the row number.
    std::function<QString(const FlexGridModel&, int row)> rowKey;
    int captionCol = 2;  // the column that names a row
    // Names a row of `before` where its caption alone does not (rows of the same caption under two headings);
    // null: the caption column.
    std::function<QString(const FlexGridModel&, int row)> rowCaption;
    // Columns hidden for the moment (the growth columns of a mode that hides them) are compared too; a year not in
    // use (width 0) never is.
    bool hiddenCols = false;
};

// Adds to `plan` (OverwritePlan::addFigure) every figure of `before` that is the user's own (shown rows and columns
// only) whose stored figure (StoredFigure) `after` changes, a row missing from `after` holding 0: a typed 0 is
// named, figures that show alike but differ are named, an unchanged figure never is, and a figure the program
// placed (a fill's, a carry's) is no typed figure, whatever its cell shows. The year is named by the column's caption
// in the last heading row, a growth column ("%") by the year on its right. Returns the cells of `before` that changed,
// as (row, column).
QList<QPair<int, int>> AddGridChanges(OverwritePlan& plan, const FlexGridModel& before, const FlexGridModel& after,
                                      const GridOverwriteSpec& spec);

// Whether two grids hold the same figure in a cell (its stored figure, StoredFigure).
bool SameFigure(const FlexGridModel& a, const FlexGridModel& b, int row, int col);

// The columns of a grid from `first` to its last: the years a computation may change.
QList<int> ColumnsFrom(const FlexGridModel& grid, int first);

class Prompt;
struct GridCursor;

// The fill of the figure just typed at `cursor` over the later years of its row (rowMode) or of its row and every
// row below (FillGridFromCell, its cap included), asked first through AgreeToOverwrite: only a typed figure other
// than the one just typed counts (a figure a fill placed is none); No leaves every other cell as it was. The cells
// the fill changed are marked as the fill's. `takesTyping` names the cells typed by the user (null: the grid's cell
// kinds). True when it filled.
// What a fill that no box switches is called in its question.
inline constexpr const char* kFillLaterYears = "Filling the later years";
bool FillFromTypedCell(Prompt& prompt, FlexGridModel& grid, const GridCursor& cursor, double maximum, bool rowMode,
                       const QString& schedule, const QString& action,
                       const std::function<bool(int row, int col)>& takesTyping = {});
