/*
 * Pushes or pops Qt's application-wide wait cursor, only when a QApplication is running.
 */
#include "controls/BusyCursor.h"

#include <QApplication>

void ShowBusyCursor(bool on) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
