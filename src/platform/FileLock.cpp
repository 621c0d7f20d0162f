/*
 * An exclusive flock on a file that is opened (and created) on first use; tryLock tries once, lock
 * polls it until a deadline, and the descriptor lives until the object ends.
 */
#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <cstring>

FileLock::FileLock(const QString& path) : path_(path) {}

FileLock::~FileLock() {
    release();
    // Released before the descriptor is closed; closing alone would also drop the lock.
    if (fd_ >= 0) ::close(fd_);
}

bool FileLock::open() {
    if (fd_ >= 0) return true;
    fd_ = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

bool FileLock::tryLock() {
    if (locked_) return true;
    if (!open()) return false;
    locked_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    return locked_;
}

bool FileLock::lock(int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!tryLock()) {
        // A file that could not be opened ends the wait at once; otherwise the lock is retried
        // every 50 ms until timeoutMs has passed.
        if (fd_ < 0 || t.elapsed() >= timeoutMs) return false;
        QThread::msleep(50);
    }
    return true;
}

void FileLock::release() {
    if (locked_) ::flock(fd_, LOCK_UN);
    locked_ = false;
}
