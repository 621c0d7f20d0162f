#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// MariaDB's own client tools, run as separate programs with an argument list (never through a
// shell). The login travels in a temporary options file that only the owner can read, never on
// the command line.
namespace DatabaseTools {

struct Login {
    QString server;  // host name, or empty when the socket is used
    int port = 3306;
    QString socket;  // when set, the tools connect through this Unix socket
    QString user;
    QString password;
};

// The size up to which the dump fills each INSERT with rows (its buffer, set on its command line so
// that no option file of the machine changes it).
inline constexpr int DumpStatementBytes = 1 << 20;

// The whole database as SQL text written by mariadb-dump in one consistent snapshot
// (--single-transaction), binary values as hex literals, many rows per INSERT. False with the tool's message.
// The dump waits for its server as the program's connections do (ClientTimeouts): a dump that writes nothing
// while its server does not answer is ended, with *noAnswer set and the program's words for it in *error.
// `waiting` is called now and then while the tool runs (to keep windows painted).
bool Dump(const Login& login, const QString& database, QByteArray& sql, QString* error = nullptr,
          bool* noAnswer = nullptr, const std::function<void()>& waiting = {});

// The options-file text of a login (for tests).
QByteArray OptionsText(const Login& login);

}  // namespace DatabaseTools
