#include "platform/ServerAnswer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTcpSocket>

#include "platform/DatabaseService.h"

namespace ServerAnswer {

bool Greets(const QString& socket, const QString& host, int port, int waitMs) {
    if (!socket.isEmpty()) return !DatabaseService(QFileInfo(socket).path()).isSilent(waitMs);
    QElapsedTimer t;
    t.start();
    QTcpSocket probe;
    probe.connectToHost(host, quint16(port));
    if (!probe.waitForConnected(waitMs)) return probe.error() != QAbstractSocket::SocketTimeoutError;
    const bool greeted =
        probe.bytesAvailable() > 0 || probe.waitForReadyRead(int(qMax<qint64>(1, waitMs - t.elapsed())));
    // A connection the server closed at once is an answer too.
    return greeted || probe.state() != QAbstractSocket::ConnectedState;
}

QString NoAnswerText(const QString& server, const QString& socket) {
    if (!socket.isEmpty()) return DatabaseService(QFileInfo(socket).path()).noAnswerText();
    return "The database server " + server +
           " does not answer. It may be stopped, or waiting for a disk that does not respond. Please ask the "
           "server's administrator to look at it, and try again.";
}

}  // namespace ServerAnswer
