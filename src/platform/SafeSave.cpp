/*
 * Writes a whole file through QSaveFile, so the old content is replaced only after every write and
 * the final flush succeed. ReplaceFileContent opens the file, writes it and hands over to
 * CommitSaveFile; SaveFileContent adds the file name to the message.
 */
#include "platform/SafeSave.h"

#include <QSaveFile>

bool CommitSaveFile(QSaveFile& file, QString* error) {
    // The error state is checked both before and after the flush. A failure left by an earlier
    // write, or one raised by the flush itself, would otherwise reach commit.
    if (file.error() != QFileDevice::NoError || !file.flush() || file.error() != QFileDevice::NoError) {
        if (error) *error = file.errorString();
        // Without commit the temporary file is removed and the old file is left as it was.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

bool ReplaceFileContent(const QString& fileName, const QByteArray& bytes, QString* reason) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (reason) *reason = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (reason) *reason = file.errorString();
        file.cancelWriting();
        return false;
    }
    return CommitSaveFile(file, reason);
}

bool SaveFileContent(const QString& fileName, const QByteArray& bytes, QString* error) {
    QString reason;
    const bool ok = ReplaceFileContent(fileName, bytes, &reason);
    if (!ok && error) *error = "Cannot write " + fileName + ": " + reason;
    return ok;
}
