#pragma once

class FlexGrid;
class QWidget;

// Where the keyboard is when a window, a dialog or one of a window's frames opens: in its first field, so that
// the first keys typed land where the cursor shows. The host gives every window it opens the keyboard this
// way; a window that shows one frame in place of another gives it to the frame (GiveKeyboard) once the frame
// is shown and filled.

// Names the field that takes the keyboard when `part` (a window or one of its frames) opens, where the first
// field of its tab order is not the right one.
void SetFirstField(QWidget* part, QWidget* field);

// The field the keyboard goes to when `part` opens, or nullptr when nothing in it takes the keyboard: the field
// named for it or for one of its frames, when that is on show and enabled; else the first control in tab order that
// takes typing (a box, a list, a multi-line box, a grid); else the first control that takes the keyboard at all (a
// button).
QWidget* FirstField(QWidget* part);

// True when the keyboard can be given to `field` inside `part`: it is on show there, enabled and takes focus.
bool TakesKeyboard(const QWidget* field, const QWidget* part);

// Gives the keyboard to one field; a grid's cursor goes where the first key is to land (PlaceGridCursorAtOpen), a
// box's text is selected so that typing replaces it.
void FocusField(QWidget* field);

// Gives the keyboard to the part's first field.
void GiveKeyboard(QWidget* part);

// Puts a grid's current cell where the first key typed is to land, when it is not there already: on the first cell
// that takes typing by the grid's description of its cells; for a grid without one (a statement, a list), on its
// first data row and shown column. Scrolls it into view.
void PlaceGridCursorAtOpen(FlexGrid& grid);

// The grids of a window, entered by Tab from another control, start at their first cell that takes typing (by
// Shift+Tab at their last), so that the cursor shows where the keys go. The host sets this up for every window it
// opens.
void EnterGridsByTabAtTheirEdge(QWidget* window);
