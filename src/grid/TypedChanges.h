#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "core/TypedOverwrite.h"
#include "grid/FlexGridModel.h"

// A cell's text that reads as a figure the user typed: not blank and not 0 (in any amount format).
bool ShowsTypedFigure(const QString& text);

// The caption of a year column as its question names it: the year's heading (row 1); a growth column ("%")
// by the year on its right.
QString YearColumnCaption(const FlexGridModel& grid, int col);

// What a computation run on a copy of a year grid would write over its typed figures. Each cell of `before`
// from row 2 and from column `fromCol` in a year in use (width not 0) that takes typing (`kindOf`, the grid's
// own description when unset), shows a typed figure (not one a fill placed, IsFilledFigure) and reads otherwise in
// `after` joins `plan`, named by the
// row's particulars (column 2) and the year's caption. `afterRow` finds a row of `before` in `after` (-1:
// gone; unset: the same row); `counts` leaves further cells out (the cell just typed). Returns the cells
// added, as rows and columns of `before`.
struct TypedChangeOptions {
    std::function<CellKind(int row, int col)> kindOf;
    std::function<int(int row)> afterRow;
    std::function<bool(int row, int col)> counts;
};
QList<QPair<int, int>> AddTypedChanges(OverwritePlan& plan, const FlexGridModel& before, const FlexGridModel& after,
                                       int fromCol, const TypedChangeOptions& options = {});
