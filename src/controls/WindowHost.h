#pragma once
#include <QString>

class QWidget;
class QMdiArea;
class WindowRegistry;

// What every window may ask of the main window that holds it: open another window by name,
// close all child windows, reload the current client and project into the captions, status
// bar and menus. The main window implements it; a window finds it with WindowHost::of(this).
class WindowHost {
public:
    virtual ~WindowHost() = default;

    // Opens the named window as a child window and shows it; nullptr when it is not registered.
    virtual QWidget* openWindow(const QString& name) = 0;
    // Closes every child window (each runs its own close handler).
    virtual void UnloadChildForms() = 0;
    // Loads the current client and project (the program-wide codes) and shows them.
    virtual void LoadCurrentProject() = 0;
    // Reads the saved client and project and loads them.
    virtual void RestoreLastSelection() = 0;
    // Keeps the current client and project in the user's settings.
    virtual void SaveCurrentSelection() = 0;

    // The open child window of that name (its objectName), or nullptr.
    virtual QWidget* findWindow(const QString& name) const;
    // Brings an open child window to the front and makes it the active one.
    virtual void raiseWindow(QWidget* window);

    virtual WindowRegistry& registry() = 0;
    virtual QMdiArea* mdiArea() const = 0;

    // The host of a widget: the first of the widget and its parents that is one, or nullptr.
    static WindowHost* of(const QWidget* widget);
};
