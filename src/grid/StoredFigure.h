#pragma once
#include <QString>
#include <QVariant>

class FlexGridModel;

// A figure a grid shows at the amount format's precision while the store holds it finer (10.13 shown as
// "10" in whole lakhs). The cell keeps the stored value beside its text, so that storing the grid again
// writes back that value while the cell still shows what it was loaded with: looking at the figures in
// another format never changes them. Once the cell shows another text (typed, or written by a
// computation) the figure is the number of that text.

// Shows `shown` in the cell and keeps `stored` with it.
void SetStoredFigure(FlexGridModel& grid, int row, int col, double stored, const QString& shown);
// The figure to store for the cell: the value kept with it while it still shows its loaded text, else
// the number its text reads as (0 for a text that is no finite number).
double StoredFigure(const FlexGridModel& grid, int row, int col);
// The user typed into the cell: its figure is what was typed from now on, even a text equal to the one
// it was loaded with ("10" typed over 10.13 shown as "10" stores 10). Returns what the cell kept, for
// PutBackStoredFigure when the typed text is refused.
QVariant TakeTypedFigure(FlexGridModel& grid, int row, int col);
void PutBackStoredFigure(FlexGridModel& grid, int row, int col, const QVariant& kept);

// A figure a window's fill or carry placed in a cell, not the user: the cell keeps it as the fill's own while it
// shows the text placed and nobody typed into it (typing takes the mark with the stored figure). A question before
// a fill counts it as no typed figure; once the fill's box is cleared, or the grid is stored and shown again, the
// figure is the user's like any other.
void MarkFilledFigure(FlexGridModel& grid, int row, int col);
bool IsFilledFigure(const FlexGridModel& grid, int row, int col);
// Every filled figure of the grid becomes the user's own.
void ForgetFilledFigures(FlexGridModel& grid);
