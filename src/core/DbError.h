#pragma once
#include <QString>
#include <stdexcept>

// A statement the server refused: the statement text and the server's message.
class DbError : public std::runtime_error {
public:
    DbError(const QString& statement, const QString& serverMessage)
        : std::runtime_error((serverMessage + " [" + statement + "]").toStdString()),
          statement_(statement),
          serverMessage_(serverMessage) {}
    const QString& statement() const { return statement_; }
    const QString& serverMessage() const { return serverMessage_; }
    // The text shown to the user as the error's description.
    QString description() const { return serverMessage_; }

private:
    QString statement_;
    QString serverMessage_;
};

// The server took the connection but did not answer within the program's limits (stopped, or stuck on a disk
// that does not respond); the message is the program's own.
class NoAnswerError : public DbError {
public:
    using DbError::DbError;
};
