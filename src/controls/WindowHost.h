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
    // Closes every child window but `keep` (each runs its own close handler) before other work opens. False
    // when one stayed open (the user cancelled its question about unsaved typing): it is in front, and the
    // caller goes no further.
    virtual bool UnloadChildForms(QWidget* keep = nullptr) = 0;
    // Loads the current client and project (the program-wide codes) and shows them. A window of one project
    // never stays open over another: when they name another project than the one on show, every child window
    // but `asking` (the window that chose it) is closed first. When one stays open, the selection goes back to
    // the project on show (in the user's settings too), nothing is loaded and the result is false.
    virtual bool LoadCurrentProject(QWidget* asking = nullptr) = 0;
    // Reads the saved client and project and loads them as LoadCurrentProject does.
    virtual bool RestoreLastSelection(QWidget* asking = nullptr) = 0;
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
