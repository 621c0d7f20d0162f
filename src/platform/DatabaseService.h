#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class FileLock;
class QSqlError;

// A server process that a start launched, and where the server's error log ended at its launch (what it wrote
// since says why it ended).
struct ServerLaunch {
    qint64 pid = 0;
    qint64 logStart = 0;
};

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

    // What answers on the server's socket.
    enum class SocketState { Absent, Server, Foreign };

    // The longest socket path the system takes (a Unix socket's address holds 108 bytes with its end).
    static constexpr int MaxSocketPath = 107;

    explicit DatabaseService(const QString& folder);
    // A server this object launched whose start was not finished (the program gave up before) is
    // stopped: a start that gives up leaves no server behind.
    ~DatabaseService();
    DatabaseService(const DatabaseService&) = delete;
    DatabaseService& operator=(const DatabaseService&) = delete;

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
    // A program takes connections on the socket but sends nothing within greetingMs: a server that is
    // stopped or stuck (a database server greets each connection at once).
    bool isSilent(int greetingMs = 1000) const;
    // Why the start ends on such a server: names the folder and the process that holds the socket.
    QString noAnswerText() const;
    // Connects to the socket and reads its first bytes: a database server greets each connection at
    // once. `holder` names the process at the other end when it is not the server.
    SocketState probeSocket(QString* holder = nullptr, int greetingMs = 1500) const;

    // Initialises the folder when it has no data yet, starts the server when it is not running and
    // waits until it answers; the folder is made the owner's alone, and programs starting at once
    // wait for one another. On failure returns false with the reason in *error.
    bool StartDatabaseService(const Options& options, QString* error);
    // The start in two halves, so that the program can build its windows while the server comes up.
    // launch() starts the server process without waiting for it (nothing when the folder still needs
    // its data first; with options.timeoutMs 0 nothing either while another program is starting it);
    // finishStart() does the rest and waits, calling `waiting` now and then (to keep windows painted).
    bool launch(const Options& options, QString* error);
    bool finishStart(const Options& options, QString* error, const std::function<void()>& waiting = {});
    // Asks the server to shut down and waits until its process has ended.
    bool stop(int timeoutMs = 30000);
    // The server process that the last finishStart() launched and left running (pid 0 when it found one running).
    ServerLaunch launchedServer() const { return started_; }
    // Why the server process `launch` of this folder has ended, in the server's own words (the errors it printed
    // and added to its error log since its launch), whatever answers on its socket now (nothing, another program,
    // a refused connection); "" while it still runs. A start that finds its server ended says this and nothing
    // else: it tells the user what to mend.
    QString whyEnded(const ServerLaunch& launch) const;
    // Ends the server process `pid` of this folder that a start launched and that does not answer: asked to stop (and
    // woken, should a signal have stopped it), killed when it has not ended within moments. False when `pid` is
    // no server of this folder any more, when it greets on a last look (it answers: the program's end stops it),
    // or when it does not end even when killed.
    bool endUnanswering(qint64 pid) const;
    // What the start says after it ended such a server: the folder and the process, and what was done.
    QString endedText(qint64 pid) const;
    // The process that holds a lock on the server's data files (another server using the folder), 0 when none
    // does or it cannot be read.
    qint64 dataLockHolder() const;
    // Why the start ends when another server uses the data folder: names it when it can.
    QString otherServerText() const;

    static QString serverProgram();
    static QString installProgram();

private:
    // The connect options of the short connections this class opens itself (socket and timeouts).
    QString serviceOptions() const;
    // A failure on such a connection that is the server not answering in time, while something still
    // holds its socket.
    bool isNoAnswer(const QSqlError& error) const;
    bool writeConfig(const Options& options, QString* error) const;
    bool initialise(const Options& options, QString* error, const std::function<void()>& waiting) const;
    bool spawnServer(QString* error);
    bool waitForServer(const Options& options, QString* error, const std::function<void()>& waiting);
    bool takeStartLock(const Options& options, QString* error);
    bool launchNow(const Options& options, QString* error);
    bool createUser(const Options& options, QString* error) const;
    // The process of a server started on this folder's settings that is still there (starting,
    // running or stopping); 0 when there is none.
    qint64 serverProcess() const;
    // Stops the server this object launched, waiting for its end.
    void stopLaunched();
    // Gives every account that opens without a password the generated one (and drops anonymous
    // ones): no account of the server is open, even to the folder's owner by mistake.
    bool secureAccounts(const Options& options, QString* error) const;
    QString configPath() const;
    QString dataPath() const;
    QString startOutputPath() const;              // what the server printed at its last start
    QString logTail(qint64 errorLogStart) const;  // why a start failed: the server's errors
    // The no-answer text, noting that the start ends on a server that does not answer.
    QString unanswered() const;
    // The launched server's log (since its launch) says it waits for a lock on its data files that another
    // server holds.
    bool launchedWaitsForALock();
    // A login on a service connection met a server that does not answer; true when it greets again on a last look,
    // so that the login is tried once more.
    bool greetsOnALastLook() const;
    // The server greets a new connection on its socket within ms.
    bool greetsWithin(int ms) const;

    QString folder_;
    std::unique_ptr<FileLock> startLock_;  // held from launch() to the end of finishStart()
    qint64 launchedPid_ = 0;               // the server process this object started
    qint64 awaitedPid_ = 0;                // a server process of the folder that another start left
    qint64 launchLogStart_ = 0;
    qint64 lockLogRead_ = 0;    // how far the launched server's log was read for a lock wait
    ServerLaunch started_;      // the server the last finished start launched
    bool otherServer_ = false;  // the start ended on another server holding the data folder
    bool launched_ = false;     // launch() ran: the server answers, was started, or needs its data first
    bool fresh_ = false;        // the data folder was empty: initialised by this start
    bool launchOk_ = false;
    mutable bool unanswered_ = false;  // the start ended on a server that does not answer
    QString launchError_;
};

// While it lives, asks the server on a folder's socket now and then, from a thread of its own, whether it greets a
// new connection. A server that takes connections but greets none within ClientTimeouts::ConnectSeconds (stopped,
// or held by a dead disk) answers none of those it has either: every connection of this process to it is broken
// off then, and every later one as soon as it is made, so that the login or statement waiting on it fails at once
// instead of at its own answer limit. For the start, whose steps each wait on the server in turn.
class ServerSilenceWatch {
public:
    explicit ServerSilenceWatch(const QString& folder);
    ~ServerSilenceWatch();
    ServerSilenceWatch(const ServerSilenceWatch&) = delete;
    ServerSilenceWatch& operator=(const ServerSilenceWatch&) = delete;

    // The server was found not answering.
    bool silent() const;
    // Why: the folder and the process that holds the socket.
    QString noAnswerText() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};
