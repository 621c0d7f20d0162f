/*
 * Turns the menu and tool bar tables into Qt menus and actions on a main window and wires each
 * item and button to MenuActions by name. The constructor builds the menu bar first, then the tool
 * bar Toolbar1, and then installs an application-wide event filter. Each menu, item and button is
 * recorded in a hash under its objectName so the window can look it up later.
 */
#include "app/MainMenuBinder.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "app/EditorShortcutGuard.h"
#include "app/MainMenus.h"
#include "app/MenuActions.h"

// Parented to the window, so the binder, its hashes and its connections go when the window is
// destroyed.
MainMenuBinder::MainMenuBinder(QMainWindow& window, MenuActions& actions) : QObject(&window), handlers_(actions) {
    setObjectName("MainMenuBinder");
    buildMenus(window);
    buildToolBar(window);
    // The text box or grid with the focus keeps its editing keys (Ctrl+C, Ctrl+A...) while this window lives.
    if (qApp) qApp->installEventFilter(new EditorShortcutGuard(this));
}

void MainMenuBinder::buildMenus(QMainWindow& window) {
    QMenuBar* bar = window.menuBar();
    for (const MenuEntry& e : MainMenuTable()) {
        // This relies on the table listing parents first. A parent not yet in menus_ gives
        // nullptr, which turns a submenu into a top-level menu and drops an item.
        QMenu* parent = e.parent.isEmpty() ? nullptr : menus_.value(e.parent);
        switch (e.kind) {
            case MenuEntryKind::Menu: {
                // findChild searches the whole bar, so a menu the window already made under this
                // name is reused instead of being added twice.
                QMenu* m = bar->findChild<QMenu*>(e.name);
                if (!m) {
                    m = parent ? parent->addMenu(e.caption) : bar->addMenu(e.caption);
                    m->setObjectName(e.name);
                }
                m->menuAction()->setObjectName(e.name + "Action");
                menus_.insert(e.name, m);
                break;
            }
            case MenuEntryKind::Separator:
                // A separator with no parent menu has nowhere to go and is skipped.
                if (parent) parent->addSeparator();
                break;
            case MenuEntryKind::Item: {
                if (!parent) break;
                QAction* a = parent->addAction(e.caption);
                a->setObjectName(e.name);
                // PortableText reads the table's text, such as "Ctrl+M", the same way on every
                // platform.
                if (!e.shortcut.isEmpty()) a->setShortcut(QKeySequence(e.shortcut, QKeySequence::PortableText));
                a->setVisible(e.visible);
                const QString name = e.name;
                // The handler is looked up by name at click time, so MenuActions reads the item's
                // entry again on each trigger.
                connect(a, &QAction::triggered, this, [this, name] { handlers_.run(name); });
                actions_.insert(e.name, a);
                break;
            }
        }
    }
}

void MainMenuBinder::buildToolBar(QMainWindow& window) {
    toolBar_ = window.findChild<QToolBar*>("Toolbar1");
    if (!toolBar_) {
        toolBar_ = window.addToolBar("Toolbar1");
        toolBar_->setObjectName("Toolbar1");
        toolBar_->setMovable(false);
    }
    for (const ToolButtonEntry& b : ToolBarTable()) {
        QAction* a = nullptr;
        // When several actions share the key, the last one found is used.
        for (QAction* existing : toolBar_->actions())
            if (existing->objectName() == b.key) a = existing;
        // A reused action keeps its own text and tip. A new one takes the tip as its text, or the
        // key when the tip is empty (the EXIT button).
        if (!a) {
            a = b.separator ? toolBar_->addSeparator() : toolBar_->addAction(b.tip.isEmpty() ? b.key : b.tip);
            a->setObjectName(b.key);
            if (!b.tip.isEmpty()) a->setToolTip(b.tip);
        }
        buttons_.insert(b.key, a);
        // Separators are recorded for toolButton() lookups but get no handler.
        if (b.separator) continue;
        const QString key = b.key;
        connect(a, &QAction::triggered, this, [this, key] { handlers_.runToolButton(key); });
    }
}
