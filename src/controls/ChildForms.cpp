#include "controls/ChildForms.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

QMdiSubWindow* ShowChildWindow(QMdiArea* area, QWidget* window) {
    if (qobject_cast<QDialog*>(window)) {
        window->setParent(area->window(), window->windowFlags() | Qt::Dialog);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->raise();
        window->activateWindow();
        return nullptr;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    sub->show();
    area->setActiveSubWindow(sub);
    return sub;
}

void UnloadChildForms(QMdiArea* area) {
    if (!area) return;
    QList<QPointer<QMdiSubWindow>> open;
    for (QMdiSubWindow* sub : area->subWindowList()) open.append(sub);
    for (const QPointer<QMdiSubWindow>& sub : open) {
        if (!sub || !sub->isVisible()) continue;
        sub->close();
    }
}
