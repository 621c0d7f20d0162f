#pragma once
#include <QString>

class AppContext;
class QWidget;

// What the project windows ask of the main window that holds them; a window shown on its own (tests,
// unseen loads) falls back to the current-project loader of the core.
class ChildWindowActions {
public:
    // Keeps the current client and project in the user's settings and loads them into the captions,
    // status bar and menus. Another project than the one on show first closes every other child window;
    // false when one stayed open with its typing (the selection is then the one on show again).
    static bool SaveAndLoadCurrentProject(AppContext& ctx, QWidget* window);
    // Loads the current project again (captions, menus and the project-wide settings); false as above.
    static bool LoadCurrentProject(AppContext& ctx, QWidget* window);
    // Opens another window by name through the main window; nullptr without one.
    static QWidget* OpenWindow(QWidget* from, const QString& name);
};
