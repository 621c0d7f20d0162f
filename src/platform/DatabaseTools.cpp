#include "platform/DatabaseTools.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "platform/ClientTimeouts.h"
#include "platform/ServerAnswer.h"

namespace DatabaseTools {

namespace {

// A value in an options file: double quotes, with backslashes and quotes escaped.
QByteArray quoted(const QString& value) {
    QByteArray v = value.toUtf8();
    v.replace("\\", "\\\\").replace("\"", "\\\"").replace("\n", "\\n");
    return "\"" + v + "\"";
}

QString program(const char* name, const char* fallback) {
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty()) path = QStandardPaths::findExecutable(fallback);
    return path;
}

// Runs a tool with the login's options file first; stdin gets `input`. True when it exited with 0. The tool's
// output is read as it comes, calling `waiting` now and then; a tool that writes nothing for as long as a
// connection waits to be greeted is ended when its server does not greet a new connection either, and one
// that writes nothing for as long as a statement waits for its answer is ended in any case: *noAnswer then
// says so, and *error has the program's words for it.
bool run(const QString& tool, const Login& login, const QStringList& args, const QByteArray& input, QByteArray& out,
         QString* error, bool* noAnswer, const std::function<void()>& waiting) {
    if (noAnswer) *noAnswer = false;
    if (tool.isEmpty()) {
        if (error) *error = "The database tools (mariadb-client) are not installed.";
        return false;
    }
    QTemporaryFile options;  // created readable and writable by the owner only
    if (!options.open() || options.write(OptionsText(login)) < 0 || !options.flush()) {
        if (error) *error = "The login options file could not be written: " + options.errorString();
        return false;
    }
    QProcess process;
    process.setProgram(tool);
    process.setArguments(QStringList{"--defaults-extra-file=" + options.fileName()} + args);
    process.start();
    if (!process.waitForStarted()) {
        if (error) *error = tool + ": " + process.errorString();
        return false;
    }
    if (!input.isEmpty()) process.write(input);
    process.closeWriteChannel();
    out.clear();
    QElapsedTimer quiet;
    quiet.start();
    qint64 nextLook = ClientTimeouts::ConnectSeconds * 1000;
    while (process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(50);
        const QByteArray chunk = process.readAllStandardOutput();
        if (!chunk.isEmpty()) {
            out += chunk;
            quiet.restart();
            nextLook = ClientTimeouts::ConnectSeconds * 1000;
        }
        if (waiting) waiting();
        bool silent = quiet.elapsed() >= ClientTimeouts::StatementSeconds * 1000;
        if (!silent && quiet.elapsed() >= nextLook) {
            nextLook += ClientTimeouts::ConnectSeconds * 1000;
            // Given the time of a last look: a server that stalls for a few seconds and then works again lets the
            // tool go on.
            silent = !ServerAnswer::Greets({login.socket, login.server, login.port, login.user, login.password},
                                           ClientTimeouts::LastLookSeconds * 1000);
        }
        if (silent) {
            process.kill();
            process.waitForFinished();
            if (noAnswer) *noAnswer = true;
            if (error) *error = ServerAnswer::NoAnswerText(login.server, login.socket);
            return false;
        }
    }
    process.waitForFinished();
    out += process.readAllStandardOutput();
    const QString messages = QString::fromUtf8(process.readAllStandardError()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (error) *error = messages.isEmpty() ? tool + ": " + process.errorString() : messages;
        return false;
    }
    return true;
}

}  // namespace

QByteArray OptionsText(const Login& login) {
    QByteArray text = "[client]\n";
    text += "user=" + quoted(login.user) + "\n";
    text += "password=" + quoted(login.password) + "\n";
    if (!login.socket.isEmpty()) {
        text += "socket=" + quoted(login.socket) + "\n";
    } else {
        text += "host=" + quoted(login.server) + "\n";
        text += "port=" + QByteArray::number(login.port) + "\n";
        text += "protocol=TCP\n";
    }
    return text;
}

bool Dump(const Login& login, const QString& database, QByteArray& sql, QString* error, bool* noAnswer,
          const std::function<void()>& waiting) {
    return run(program("mariadb-dump", "mysqldump"), login,
               // The tables only: no CREATE DATABASE or USE, so the text replays into any database.
               {"--single-transaction", "--hex-blob", "--default-character-set=utf8mb4", "--skip-dump-date",
                "--skip-add-locks", "--extended-insert", "--net-buffer-length=" + QString::number(DumpStatementBytes),
                database},
               QByteArray(), sql, error, noAnswer, waiting);
}

}  // namespace DatabaseTools
