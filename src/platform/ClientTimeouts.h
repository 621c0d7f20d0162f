#pragma once
#include <QString>

// How long a connection to the database server waits, so that a server that stopped answering (stopped
// by a signal, stuck on a dead disk, or a program holding its socket) ends the wait with a word instead
// of holding the program for ever.
namespace ClientTimeouts {

// To be connected and greeted by the server.
constexpr int ConnectSeconds = 5;
// Before a server found silent for ConnectSeconds ends the start, it is looked at once more for this long: a server
// that stalls for a few seconds (a loaded machine, a slow disk) and then works again lets the start go on.
constexpr int LastLookSeconds = 5;
// For the answer to a statement on the program's connections: longer than the server's own wait for a
// row another workstation holds (50 s), so that such a wait ends with the server's answer.
constexpr int StatementSeconds = 60;
// For the answer on the private server's short service connections (account set-up), whose statements
// answer at once.
constexpr int ServiceSeconds = 10;

// For the greeting of a new connection when the program asks whether a server that keeps a client waiting
// answers at all: a server that works greets at once.
constexpr int GreetingMs = 1000;

// How long work the user did not ask for (the flush after the main window shows, the idle rehearsal of the balance
// sheet) lets a statement wait before the server is asked whether it still greets, and how long it then waits for
// the greeting: a statement on a server that froze is broken off within twice this, well within the second in which
// the window must answer, with room for a loaded machine.
constexpr int UnaskedWorkPatienceMs = 200;

// The connect options of Qt's MariaDB driver for these waits.
inline QString DriverOptions(int answerSeconds) {
    const QString answer = QString::number(answerSeconds);
    return "MYSQL_OPT_CONNECT_TIMEOUT=" + QString::number(ConnectSeconds) + ";MYSQL_OPT_READ_TIMEOUT=" + answer +
           ";MYSQL_OPT_WRITE_TIMEOUT=" + answer;
}

}  // namespace ClientTimeouts
