#include "controls/ChildWindowActions.h"

#include <QWidget>

#include "controls/WindowHost.h"
#include "core/AppContext.h"
#include "core/CurrentProject.h"

void ChildWindowActions::SaveAndLoadCurrentProject(AppContext& ctx, QWidget* window) {
    if (WindowHost* host = WindowHost::of(window)) {
        host->SaveCurrentSelection();
        host->LoadCurrentProject();
        return;
    }
    CurrentProject current(ctx);
    current.SaveCurrentSelection();
    current.LoadCurrentProject();
}

void ChildWindowActions::LoadCurrentProject(AppContext& ctx, QWidget* window) {
    if (WindowHost* host = WindowHost::of(window)) {
        host->LoadCurrentProject();
        return;
    }
    CurrentProject(ctx).LoadCurrentProject();
}

QWidget* ChildWindowActions::OpenWindow(QWidget* from, const QString& name) {
    WindowHost* host = WindowHost::of(from);
    return host ? host->openWindow(name) : nullptr;
}
