#pragma once
#include <QObject>
#include <QString>

class QLocalServer;

// Keeps one running program per root folder and user. The first process listens on a local
// socket; a later one connects, asks the first to come to the front, and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another process holds the key and was asked to activate its main window (a process
    // that closes the connection without taking the request, because it is ending, does not count).
    bool ActivatePreviousInstance(int timeoutMs = 2000);
    // Starts listening; later starts reach this process through activateRequested(). False when
    // another process answers on the key.
    bool listen();

    // The socket of one root and title, in a folder only this user reaches.
    static QString keyFor(const QString& root, const QString& title);
    // The name of that socket without its folder (it also names the root's guard).
    static QString nameFor(const QString& root, const QString& title);

signals:
    void activateRequested();

private:
    QString key_;
    QLocalServer* server_ = nullptr;
};
