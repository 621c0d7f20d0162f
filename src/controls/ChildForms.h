#pragma once
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Shows a window as a child of the MDI area (deleted when closed) and brings it to the front. When it
// closes, the child window that was active before it comes back to the front.
// A dialog is shown as a modeless window of its own over the area instead.
QMdiSubWindow* ShowChildWindow(QMdiArea* area, QWidget* window);

// Gives a child window's MDI frame the look of every child window: maximised (and kept so), without a
// title bar or control box. Done once per frame; nothing for a window outside an MDI frame. A window that
// may be shown in a frame of its own calls it from its showEvent.
void MakeFramelessMaximised(QWidget* window);

// Closes every child window of the area, each running its own close handler. A window that
// refuses to close stays open; the others are still closed.
void UnloadChildForms(QMdiArea* area);

// Runs `onActivate` each time the child window becomes the active child window of its MDI area: when
// it is first shown and whenever the user comes back to it from another child window (one that
// closed, for instance). A message box or dialog over the area does not count as leaving it.
void ConnectChildActivation(QWidget* window, std::function<void()> onActivate);

// Closes a child window as its Back button does: the MDI frame around it too, so that the area
// activates the window below.
void CloseChildWindow(QWidget* window);
