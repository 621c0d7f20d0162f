#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "core/FigureOrigin.h"

class FlexGridModel;

// A figure a grid shows at the amount format's precision while the store holds it finer (10.13 shown as
// "10" in whole lakhs). The cell keeps the stored value beside its text, so that storing the grid again
// writes back that value while the cell still shows what it was loaded with: looking at the figures in
// another format never changes them. Once the cell shows another text (typed, or written by a
// computation) the figure is the number of that text.
//
// The cell keeps, beside the figure, who wrote it (FigureOrigin): loaded with the stored figure, Typed once the
// user types into the cell, Placed once the program writes it (a computation, a fill, a carry). The origin
// belongs to the cell, not to its text: a new format shows the figure otherwise and the origin stays; a store
// writes it with the figure, so it survives a save, a reload and another workstation.

// Shows `shown` in the cell and keeps `stored` with it, written by `origin` (none given: the cell's origin stays, with
// the name of the fill that placed it).
void SetStoredFigure(FlexGridModel& grid, int row, int col, double stored, const QString& shown,
                     std::optional<FigureOrigin> origin = std::nullopt);
// A cell a computation derives (a total, a closing, an opening carried from the year before): shows `shown`, and
// its figure is the number shown, the figure the format's computation gives, also when the cell was loaded with
// another figure that shows the same (1520.55 loaded and 1521 computed again in whole rupees both show "1521").
// The figure is the program's (Placed).
void SetComputedFigure(FlexGridModel& grid, int row, int col, const QString& shown);
// The figure to store for the cell: the value kept with it while it still shows its loaded text, else
// the number its text reads as (0 for a text that is no finite number).
double StoredFigure(const FlexGridModel& grid, int row, int col);
// Who wrote the cell's figure: Unknown for a cell nobody said it of (loaded from a row stored before origins were
// kept, emptied by the user, or written by code that told nothing).
FigureOrigin FigureOriginOf(const FlexGridModel& grid, int row, int col);
// The user typed into the cell (its text is already the typed one): its figure is what was typed from now on,
// even a text equal to the one it was loaded with ("10" typed over 10.13 shown as "10" stores 10), and it is the
// user's own (Typed; a typed "0" too); a cell emptied holds nothing typed (Unknown, 0). Returns what the cell
// kept, for PutBackStoredFigure when the typed text is refused.
QVariant TakeTypedFigure(FlexGridModel& grid, int row, int col);
void PutBackStoredFigure(FlexGridModel& grid, int row, int col, const QVariant& kept);

// A figure a window's fill or carry placed in a cell, not the user: the cell's figure is the program's (Placed)
// until the user types into it or clears the fill's box; stored so, it is read back so. A question before a fill
// counts it as no typed figure. `fill` names the fill that placed it (the action its question names, "Auto
// Calculate"), so that clearing that fill's box can tell its figures from those other writers placed; the name
// lives in the grid only (a loaded figure has none).
void MarkFilledFigure(FlexGridModel& grid, int row, int col, const QString& fill = QString());
// True when the program placed the cell's figure (a fill, a carry, a computation), whatever the cell shows now.
bool IsFilledFigure(const FlexGridModel& grid, int row, int col);
// The fill that placed the cell's figure in this grid (MarkFilledFigure); empty for any other cell.
QString FillOf(const FlexGridModel& grid, int row, int col);
// The box of a fill or a computation cleared: each cell `placedByBox` names that holds a placed figure becomes the
// user's own (Typed) with the figure it holds, which stays to the paisa. Returns the cells that changed hands.
QList<QPair<int, int>> KeepPlacedFiguresAsTyped(FlexGridModel& grid,
                                                const std::function<bool(int row, int col)>& placedByBox);
