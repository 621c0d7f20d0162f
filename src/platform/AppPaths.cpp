/*
 * Derives each of the program's file paths by appending a fixed name to one root folder, which is
 * made absolute and cleaned once when the object is built.
 */
#include "platform/AppPaths.h"

#include <QDir>
#include <QStandardPaths>

QString AppPaths::defaultRoot() {
    const QString env = qEnvironmentVariable("QYLCMA_ROOT");
    // A relative QYLCMA_ROOT is resolved against the working folder at this moment, so later
    // changes of that folder do not move the paths.
    if (!env.isEmpty()) return QDir::cleanPath(QDir(env).absolutePath());
    return QDir::cleanPath(QDir::homePath() + "/.local/share/wym");
}

AppPaths::AppPaths() : root_(defaultRoot()) {}
AppPaths::AppPaths(const QString& root) : root_(QDir::cleanPath(QDir(root).absolutePath())) {}

QString AppPaths::programDir() const { return root_ + "/QylCMA"; }
QString AppPaths::lanSettingsFile() const { return root_ + "/config.lan"; }
QString AppPaths::vendorDir() const { return root_ + "/wymsetting"; }
QString AppPaths::mysqlDir() const { return root_ + "/mysql"; }
QString AppPaths::logFile() const { return root_ + "/hv.log"; }
QString AppPaths::userSettingsFile() const { return root_ + "/usersettings.ini"; }
