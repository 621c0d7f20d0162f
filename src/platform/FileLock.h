#pragma once
#include <QString>

// An exclusive lock on a file (flock), held until release() or the object's end; the system
// releases it when the process ends, however it ends. Two objects on one file exclude each other
// even within one process.
class FileLock {
public:
    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock when it is free; false at once when another holder has it.
    bool tryLock();
    // Waits up to timeoutMs for the lock.
    bool lock(int timeoutMs);
    void release();
    bool isLocked() const { return locked_; }
    QString path() const { return path_; }
    // Why the lock file could not be opened (empty when it could).
    QString error() const { return error_; }

private:
    bool open();

    QString path_;
    QString error_;
    int fd_ = -1;
    bool locked_ = false;
};
