#include "platform/ServerAnswer.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

#include "platform/DatabaseService.h"

namespace ServerAnswer {

bool Greets(const Endpoint& server, int waitMs) {
    if (!server.socket.isEmpty()) return !DatabaseService(QFileInfo(server.socket).path()).isSilent(waitMs);
    const QString name = "qyl_answer_" + QUuid::createUuid().toString(QUuid::Id128);
    bool answered = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", name);
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setUserName(server.user);
        db.setPassword(server.password);
        // The client's waits count in whole seconds.
        const QString seconds = QString::number(qMax(1, (waitMs + 999) / 1000));
        db.setConnectOptions("MYSQL_OPT_CONNECT_TIMEOUT=" + seconds + ";MYSQL_OPT_READ_TIMEOUT=" + seconds +
                             ";MYSQL_OPT_WRITE_TIMEOUT=" + seconds);
        if (!db.open()) {
            // Lost while waiting for the greeting or the login's answer, or no connection within the wait:
            // silence. Any other refusal (a login refused, no server there) is an answer.
            const QSqlError e = db.lastError();
            const QString code = e.nativeErrorCode().trimmed();
            answered = code != "2013" && code != "2006" && !(code == "2003" && e.text().contains("110"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return answered;
}

QString NoAnswerText(const QString& server, const QString& socket) {
    if (!socket.isEmpty()) return DatabaseService(QFileInfo(socket).path()).noAnswerText();
    return "The database server " + server +
           " does not answer. It may be stopped, or waiting for a disk that does not respond. Please ask the "
           "server's administrator to look at it, and try again.";
}

}  // namespace ServerAnswer
