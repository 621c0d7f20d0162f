#pragma once
#include <QString>

class AppContext;
class QWidget;

// What the project windows ask of the main window that holds them; a window shown on its own (tests,
// unseen loads) falls back to the current-project loader of the core.
class ChildWindowActions {
public:
    // Keeps the current client and project in the user's settings and loads them into the captions,
    // status bar and menus.
    static void SaveAndLoadCurrentProject(AppContext& ctx, QWidget* window);
    // Loads the current project again (captions, menus and the project-wide settings).
    static void LoadCurrentProject(AppContext& ctx, QWidget* window);
    // Opens another window by name through the main window; nullptr without one.
    static QWidget* OpenWindow(QWidget* from, const QString& name);
};
