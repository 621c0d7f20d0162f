#include "platform/DatabaseTools.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace DatabaseTools {

namespace {

constexpr int kToolTimeoutMs = 30 * 60 * 1000;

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

// Runs a tool with the login's options file first; stdin gets `input`. True when it exited with 0.
bool run(const QString& tool, const Login& login, const QStringList& args, const QByteArray& input, QByteArray& out,
         QString* error) {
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
    // The output collects in memory while the tool runs.
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        if (error) *error = tool + ": did not finish";
        return false;
    }
    out = process.readAllStandardOutput();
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

bool Dump(const Login& login, const QString& database, QByteArray& sql, QString* error) {
    return run(program("mariadb-dump", "mysqldump"), login,
               // The tables only: no CREATE DATABASE or USE, so the text replays into any database.
               {"--single-transaction", "--hex-blob", "--default-character-set=utf8mb4", "--skip-dump-date",
                "--skip-add-locks", "--extended-insert", "--net-buffer-length=" + QString::number(DumpStatementBytes),
                database},
               QByteArray(), sql, error);
}

}  // namespace DatabaseTools
