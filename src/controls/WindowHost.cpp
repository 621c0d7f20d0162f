/*
 * Default lookups shared by every main window that implements WindowHost. It searches MDI
 * sub-windows first and free-standing dialog windows second, and brings a found window to the
 * front.
 */
#include "controls/WindowHost.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

// Uses dynamic_cast, not qobject_cast, because WindowHost is a plain interface and not a QObject.
WindowHost* WindowHost::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* host = dynamic_cast<WindowHost*>(const_cast<QWidget*>(w))) return host;
    return nullptr;
}

// A hidden sub-window with the name is skipped, and so is a child of a child of the main window.
QWidget* WindowHost::findWindow(const QString& name) const {
    QMdiArea* area = mdiArea();
    if (!area) return nullptr;
    for (QMdiSubWindow* sub : area->subWindowList()) {
        QWidget* w = sub->widget();
        if (w && w->objectName() == name && sub->isVisible()) return w;
    }
    // Dialogs are shown over the area as windows of their own.
    for (QWidget* w : area->window()->findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly))
        if (w->isWindow() && w->isVisible()) return w;
    return nullptr;
}

void WindowHost::raiseWindow(QWidget* window) {
    if (!window) return;
    QMdiArea* area = mdiArea();
    // Widgets not held in an MDI sub-window are treated as top-level windows and activated
    // directly.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()); sub && area) {
        // A minimised child comes back maximised; any other keeps its state.
        if (sub->isMinimized()) sub->setWindowState(Qt::WindowMaximized);
        area->setActiveSubWindow(sub);
        sub->raise();
        return;
    }
    window->raise();
    window->activateWindow();
}
