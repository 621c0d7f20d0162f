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
