#pragma once
#include <QString>
#include <QStringList>

// The program's private MariaDB server: data in one folder, reached only through the Unix socket
// in that folder (no network port). Initialised on first use with lower_case_table_names=1, so that
// table names compare without regard to case. A server already running on the folder is reused.
class DatabaseService {
public:
    struct Options {
        QString user = "root";  // the user the LAN settings name, created on initialisation
        QString password;
        QStringList extraServerOptions;  // further [mysqld] lines, e.g. faster settings for tests
        // 1: table names compare without regard to case (the private server's data folders were
        // initialised so and depend on it); 0: they compare with case, like a stock shared server.
        int lowerCaseTableNames = 1;
        // 0: the socket only (no network port); otherwise the server also listens on 127.0.0.1 at this
        // port, as an office server does on its network (tests of the shared-server road).
        int tcpPort = 0;
        int timeoutMs = 60000;
    };

    explicit DatabaseService(const QString& folder);

    QString folder() const { return folder_; }
    QString socketPath() const;
    QString errorLogPath() const;
    // The password of the server's accounts that the settings give none: generated at the first
    // start, kept in a file only the owner reads.
    QString adminPasswordPath() const;
    // The password kept for the server in `folder` (empty when there is none yet).
    static QString AdminPassword(const QString& folder);

    bool isInitialised() const;
    bool isRunning() const;  // a server answers on the socket

    // Initialises the folder when it has no data yet, starts the server when it is not running and
    // waits until it answers; the folder is made the owner's alone, and programs starting at once
    // wait for one another. On failure returns false with the reason in *error.
    bool StartDatabaseService(const Options& options, QString* error);
    // Asks the server to shut down and waits until it has ended.
    bool stop(int timeoutMs = 30000);

    static QString serverProgram();
    static QString installProgram();

private:
    bool writeConfig(const Options& options, QString* error) const;
    bool initialise(const Options& options, QString* error) const;
    bool startServer(const Options& options, QString* error) const;
    bool createUser(const Options& options, QString* error) const;
    // Gives every account that opens without a password the generated one (and drops anonymous
    // ones): no account of the server is open, even to the folder's owner by mistake.
    bool secureAccounts(const Options& options, QString* error) const;
    QString configPath() const;
    QString dataPath() const;
    QString startOutputPath() const;              // what the server printed at its last start
    QString logTail(qint64 errorLogStart) const;  // why a start failed

    QString folder_;
};
