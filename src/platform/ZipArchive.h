#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// Zip archives through libzip, entirely in memory: a list of named entries written at once, or
// read back whole. Nothing is ever unpacked to disk.
namespace ZipArchive {

struct Entry {
    QString name;
    QByteArray data;
};

// Writes the entries into a new archive at `path` (replacing a file there). On failure the file
// is removed and false returned with the reason in *error.
bool Write(const QString& path, const QList<Entry>& entries, QString* error = nullptr);
// Reads every entry of the archive into memory; false (with the reason) when the file is no
// readable archive or an entry cannot be read.
bool Read(const QString& path, QList<Entry>& entries, QString* error = nullptr);

}  // namespace ZipArchive
