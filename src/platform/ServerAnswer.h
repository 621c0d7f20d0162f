#pragma once
#include <QString>

// Whether the database server answers at all, asked the way a client is first answered: a server greets each
// new connection at once, while one that is stopped, or stuck on a disk that does not respond, takes the
// connection (the system does that for it) and says nothing.
namespace ServerAnswer {

// True when the server at the socket (or, without one, at host and port) greets a new connection within
// waitMs, or refuses it (an answer too); false when it keeps silent.
bool Greets(const QString& socket, const QString& host, int port, int waitMs);

// What the program says of a server that does not answer: for the private server (reached through the
// socket in its folder) the folder and the process, as the start says it; for another server its name.
QString NoAnswerText(const QString& server, const QString& socket);

}  // namespace ServerAnswer
