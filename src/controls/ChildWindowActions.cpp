/*
 * Routes project loading and window opening through the WindowHost that holds a window, when
 * WindowHost::of finds one. Otherwise it falls back to CurrentProject, whose loads report no
 * refusal.
 */
#include "controls/ChildWindowActions.h"

#include <QWidget>

#include "controls/WindowHost.h"
#include "core/AppContext.h"
#include "core/CurrentProject.h"

// The selection is saved before loading so the load reads the new current client and project.
bool ChildWindowActions::SaveAndLoadCurrentProject(AppContext& ctx, QWidget* window) {
    if (WindowHost* host = WindowHost::of(window)) {
        host->SaveCurrentSelection();
        return host->LoadCurrentProject(window);
    }
    CurrentProject current(ctx);
    current.SaveCurrentSelection();
    current.LoadCurrentProject();
    // Without a host no window can refuse to close, so the result is always true.
    return true;
}

bool ChildWindowActions::LoadCurrentProject(AppContext& ctx, QWidget* window) {
    if (WindowHost* host = WindowHost::of(window)) return host->LoadCurrentProject(window);
    CurrentProject(ctx).LoadCurrentProject();
    return true;
}

QWidget* ChildWindowActions::OpenWindow(QWidget* from, const QString& name) {
    WindowHost* host = WindowHost::of(from);
    return host ? host->openWindow(name) : nullptr;
}
