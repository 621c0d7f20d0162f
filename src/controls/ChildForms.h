#pragma once
#include <QPointer>
#include <functional>
#include <optional>

#include "core/ProgramState.h"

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

// Closes every child window of the area but `keep`, the one in front first, each running its own close
// handler, before other work opens. A window that refuses to close (the user chose Cancel on its question
// about unsaved typing) ends the closing there: it comes to the front with what it holds, the windows behind it
// stay open, and the result is false; the caller then opens nothing. True when every child window (but `keep`)
// is closed.
bool UnloadChildForms(QMdiArea* area, QWidget* keep = nullptr);

// Marks a window with the client and project it is opened for (the current ones), and reads the mark back: a
// window of one project never saves into another (ProgramState::ProjectOfWindowInUse).
void MarkOpenedFor(QWidget* window, const ProgramState& state);
std::optional<OpenedFor> OpenedForOf(const QWidget* window);
// The project of the window in use: the one whose save at its question about unsaved typing runs
// (SaveFromWindow), else the marked window that holds the keyboard; none when the keyboard is in no marked window.
std::optional<OpenedFor> ProjectOfWindowInUse();

// While it lives, `window` is the window in use whose save runs (the keyboard may not be back in it yet after
// the question).
class SaveFromWindow {
public:
    explicit SaveFromWindow(QWidget* window);
    ~SaveFromWindow();
    SaveFromWindow(const SaveFromWindow&) = delete;
    SaveFromWindow& operator=(const SaveFromWindow&) = delete;

private:
    QPointer<QWidget> previous_;
};

// Runs `onActivate` each time the child window becomes the active child window of its MDI area: when
// it is first shown and whenever the user comes back to it from another child window (one that
// closed, for instance). A message box or dialog over the area does not count as leaving it.
void ConnectChildActivation(QWidget* window, std::function<void()> onActivate);

// Closes a child window as its Back button does: the MDI frame around it too, so that the area
// activates the window below.
void CloseChildWindow(QWidget* window);
