/*
 * Writes the program's version .ini, creating its folder first. Each failure returns false and
 * fills `error` when one is given.
 */
#include "core/VersionFile.h"

#include <QDir>
#include <QFile>

bool WriteVersionIni(const QString& programDir, const QString& title, const QString& version, QString* error) {
    if (!QDir().mkpath(programDir)) {
        if (error) *error = "Cannot create the folder " + programDir;
        return false;
    }
    const QString path = programDir + "/" + title + ".ini";
    QFile::remove(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (error) *error = "Cannot write " + path + ": " + f.errorString();
        return false;
    }
    f.write(QString("[Product]\n%1\n[Version]\n%2\n").arg(title, version).toUtf8());
    f.close();
    // Checked after close as well, since close flushes the buffered text and can fail there.
    if (f.error() != QFile::NoError) {
        if (error) *error = "Cannot write " + path + ": " + f.errorString();
        return false;
    }
    return true;
}
