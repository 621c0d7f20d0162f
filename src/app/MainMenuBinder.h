#pragma once
#include <QHash>
#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class MenuActions;

// Builds the menu bar and the tool bar Toolbar1 of a main window from the menu tables and connects every
// item and button to its handler. Menus, items and buttons are found by their names (objectName); a
// button that the window already placed in Toolbar1 is reused.
class MainMenuBinder : public QObject {
    Q_OBJECT
public:
    MainMenuBinder(QMainWindow& window, MenuActions& actions);

    QAction* action(const QString& name) const { return actions_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }
    QAction* toolButton(const QString& key) const { return buttons_.value(key); }
    QToolBar* toolBar() const { return toolBar_; }

private:
    void buildMenus(QMainWindow& window);
    void buildToolBar(QMainWindow& window);

    MenuActions& handlers_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QAction*> buttons_;
    QToolBar* toolBar_ = nullptr;
};
