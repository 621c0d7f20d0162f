#include "platform/SingleInstance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), key_(key) {}
SingleInstance::~SingleInstance() = default;

QString SingleInstance::nameFor(const QString& root, const QString& title) {
    const QByteArray h = QCryptographicHash::hash((root + "|" + title).toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("qylcma-%1-%2").arg(getuid()).arg(QString::fromLatin1(h.left(16)));
}

QString SingleInstance::keyFor(const QString& root, const QString& title) {
    const QString name = nameFor(root, title);
    // The socket lives in the user's own runtime folder (0700), never in the shared temporary folder
    // where another account could take its name first. Without a runtime folder of the user's own
    // (Qt finds none when the one it would use belongs to another account) the root folder serves.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) return QDir::cleanPath(root) + "/" + name;
    if (!QDir(dir).exists() && QDir().mkpath(dir))
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir + "/" + name;
}

bool SingleInstance::ActivatePreviousInstance(int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(key_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write("activate\n");
    socket.waitForBytesWritten(timeoutMs);
    // Wait for the acknowledgement so the running instance has seen the request before we end. A busy
    // instance answers later (the request waits in its queue); one that is ending closes the connection
    // unanswered.
    const bool answered = socket.waitForReadyRead(timeoutMs) && socket.readAll().startsWith("ok");
    const bool ended = !answered && socket.state() != QLocalSocket::ConnectedState;
    socket.disconnectFromServer();
    return !ended;
}

bool SingleInstance::listen() {
    if (server_) return true;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(key_)) {
        // A socket file is left by a process that ended without cleaning up, or belongs to a running
        // one: it is removed only when a connection to it is refused.
        QLocalSocket probe;
        probe.connectToServer(key_);
        if (probe.waitForConnected(500)) {
            probe.abort();
            return false;
        }
        QLocalServer::removeServer(key_);
        if (!server_->listen(key_)) return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                const QByteArray line = s->readAll();
                if (line.startsWith("activate")) {
                    emit activateRequested();
                    s->write("ok\n");
                    s->flush();
                }
            });
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    return true;
}
