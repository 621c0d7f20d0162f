#pragma once
#include <QByteArray>
#include <QString>

class QSaveFile;

// Finishes a QSaveFile: everything buffered is flushed and checked before the new file replaces the
// old one. On any failure (a full disk, a file size limit) the new file is dropped, the old one stays,
// and *error holds the reason. QSaveFile::commit() alone can miss a failed final flush.
bool CommitSaveFile(QSaveFile& file, QString* error = nullptr);
// Writes `bytes` as the whole new content of `fileName` in the same way; *error names the file
// ("Cannot write <file>: <reason>").
bool SaveFileContent(const QString& fileName, const QByteArray& bytes, QString* error = nullptr);
// The same; *reason holds the system's reason alone, for callers that word the message themselves.
bool ReplaceFileContent(const QString& fileName, const QByteArray& bytes, QString* reason = nullptr);
