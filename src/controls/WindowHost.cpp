#include "controls/WindowHost.h"

#include <QWidget>

WindowHost* WindowHost::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* host = dynamic_cast<WindowHost*>(const_cast<QWidget*>(w))) return host;
    return nullptr;
}
