#pragma once

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Shows a window as a child of the MDI area (deleted when closed) and brings it to the front.
// A dialog is shown as a modeless window of its own over the area instead.
QMdiSubWindow* ShowChildWindow(QMdiArea* area, QWidget* window);

// Closes every child window of the area, each running its own close handler. A window that
// refuses to close stays open; the others are still closed.
void UnloadChildForms(QMdiArea* area);
