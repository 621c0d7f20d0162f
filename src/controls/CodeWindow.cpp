/*
 * Looks up the named window through the host; an open CodeWindow holding another code is reloaded
 * and raised, otherwise the host opens one.
 */
#include "controls/CodeWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "controls/WindowHost.h"

QWidget* ShowWindowForCode(WindowHost& host, const QString& name, const QString& code) {
    if (QWidget* open = host.findWindow(name)) {
        if (auto* coded = dynamic_cast<CodeWindow*>(open); coded && coded->loadedCode() != code)
            coded->loadForCode(code);
        host.raiseWindow(open);
        return open;
    }
    return host.openWindow(name);
}
