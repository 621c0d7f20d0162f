#include "platform/SafeSave.h"

#include <QSaveFile>

bool CommitSaveFile(QSaveFile& file, QString* error) {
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

bool SaveFileContent(const QString& fileName, const QByteArray& bytes, QString* error) {
    QSaveFile file(fileName);
    QString reason;
    bool ok = file.open(QIODevice::WriteOnly);
    if (!ok)
        reason = file.errorString();
    else if (file.write(bytes) != bytes.size()) {
        reason = file.errorString();
        file.cancelWriting();
        ok = false;
    } else {
        ok = CommitSaveFile(file, &reason);
    }
    if (!ok && error) *error = "Cannot write " + fileName + ": " + reason;
    return ok;
}
