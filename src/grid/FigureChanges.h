#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "core/FigureOrigin.h"
#include "core/TypedOverwrite.h"
#include "grid/FlexGridModel.h"

// What a computation would change of the figures a grid holds, told by each figure's stored value and who wrote
// it, never by its shown text: a figure typed finer than the format shows ("12000.40" shown "12000") that would
// become 12000 is a change, and a figure a computation gives again with another text ("720.00" and "720") is none.

// Whether two grids hold the same figure in a cell (its stored figure, StoredFigure).
bool SameFigure(const FlexGridModel& a, const FlexGridModel& b, int row, int col);

// Adds to `plan` each cell of `before` that `compared` names, in the shown rows and in the columns `cols` that are
// in use (a column a mode hides for the moment counts; one of width 0 does not), whose stored figure `after`
// changes in the same row and column (OverwritePlan::addFigure: the user's figures only, a typed 0 too). A row is
// named by `rowCaption` (null: its column 2), a year by its column's caption in the last heading row, a growth
// column ("%") by the year on its right.
void AddFigureChanges(OverwritePlan& plan, const FlexGridModel& before, const FlexGridModel& after,
                      const QList<int>& cols, const std::function<bool(int row, int col)>& compared,
                      const std::function<QString(const FlexGridModel&, int row)>& rowCaption = {});
