#pragma once
// For tests that run the program's start in a root folder of their own: the folder, whose private server
// is stopped at the end, and the files the program reads and writes there.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "platform/DatabaseService.h"

// A root folder of its own whose private server is stopped at the end.
struct TempRoot {
    QTemporaryDir dir{QDir::tempPath() + "/qylroot-XXXXXX"};
    ~TempRoot() { DatabaseService(dir.path() + "/mysql").stop(); }
    QString path() const { return dir.path(); }
};

// The server processes started on the settings of the data folder `mysqlFolder` (starting, running or
// stopping; not those already ended and waiting to be reaped).
inline int ServerProcessesOf(const QString& mysqlFolder) {
    int servers = 0;
    const QByteArray own = "--defaults-file=" + QFile::encodeName(mysqlFolder + "/my.cnf");
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        QFile cmdline("/proc/" + pid + "/cmdline");
        QFile stat("/proc/" + pid + "/stat");
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().split('\0').contains(own) &&
            stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z"))
            ++servers;
    }
    return servers;
}

// A file's text (UTF-8); empty when it cannot be read.
inline QString ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Writes `text` as the whole file; false when it could not.
inline bool WriteFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}
