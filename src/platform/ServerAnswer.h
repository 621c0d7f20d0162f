#pragma once
#include <QString>

// Whether the database server answers at all, asked the way a client is first answered: a server greets each
// new connection at once, while one that is stopped, or stuck on a disk that does not respond, takes the
// connection (the system does that for it) and says nothing.
namespace ServerAnswer {

// Where and as whom the server is asked.
struct Endpoint {
    QString socket;  // the private server's socket; empty for a server reached over the network
    QString host;
    int port = 3306;
    QString user;
    QString password;
};

// True when the server greets a new connection within waitMs, or refuses it (an answer too); false when it
// keeps silent. The private server is asked on its socket for its greeting alone; a server on the network is
// logged in to and left as a client leaves (within a second or so), because an office server blocks a
// workstation whose connections end before their login too often.
bool Greets(const Endpoint& server, int waitMs);

// What the program says of a server that does not answer: for the private server (reached through the
// socket in its folder) the folder and the process, as the start says it; for another server its name.
QString NoAnswerText(const QString& server, const QString& socket);

}  // namespace ServerAnswer
