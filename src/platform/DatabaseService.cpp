#include "platform/DatabaseService.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

#include "platform/ClientTimeouts.h"
#include "platform/FileLock.h"
#include "platform/SafeSave.h"

DatabaseService::DatabaseService(const QString& folder) : folder_(QDir::cleanPath(folder)) {}
DatabaseService::~DatabaseService() {
    if (launchedPid_ > 0) stopLaunched();
}

QString DatabaseService::socketPath() const { return folder_ + "/mysql.sock"; }
QString DatabaseService::errorLogPath() const { return folder_ + "/error.log"; }
QString DatabaseService::configPath() const { return folder_ + "/my.cnf"; }
QString DatabaseService::dataPath() const { return folder_ + "/data"; }
QString DatabaseService::startOutputPath() const { return folder_ + "/server-start.log"; }
QString DatabaseService::adminPasswordPath() const { return folder_ + "/admin.key"; }

QString DatabaseService::AdminPassword(const QString& folder) {
    QFile f(DatabaseService(folder).adminPasswordPath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.read(256)).section('\n', 0, 0).trimmed();
}

namespace {

// A text as an SQL string literal. Account statements take no bound values, so the value is
// written into the statement: quotes doubled and backslashes escaped (the session is set to read
// backslashes as escapes).
QString sqlText(const QString& text) {
    QString t = text;
    t.remove(QChar(0));
    t.replace('\\', "\\\\").replace('\'', "''");
    return '\'' + t + '\'';
}

// Writes a new password file that only its owner can read; false with the reason when it cannot.
bool createPasswordFile(const QString& path, const QString& password, QString* error) {
    const QByteArray bytes = (password + '\n').toUtf8();
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    if (ok) {
        qsizetype done = 0;
        while (ok && done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) done += n;
        }
        ok = ok && ::fsync(fd) == 0;
    }
    const QString why = QString::fromLocal8Bit(std::strerror(errno));
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    if (!ok) {
        if (fd >= 0) ::unlink(native.constData());
        if (error) *error = "Cannot write the database server's password file " + path + ": " + why;
    }
    return ok;
}

}  // namespace

static QString findProgram(const QStringList& names) {
    const QStringList dirs{"/usr/sbin", "/usr/bin", "/usr/local/sbin", "/usr/local/bin"};
    for (const QString& n : names) {
        QString p = QStandardPaths::findExecutable(n);
        if (p.isEmpty()) p = QStandardPaths::findExecutable(n, dirs);
        if (!p.isEmpty()) return p;
    }
    return {};
}

QString DatabaseService::serverProgram() { return findProgram({"mariadbd", "mysqld"}); }
QString DatabaseService::installProgram() { return findProgram({"mariadb-install-db", "mysql_install_db"}); }

bool DatabaseService::isInitialised() const { return QFile::exists(dataPath() + "/mysql"); }

namespace {

// The sockets of this program's own looks at a server (below): never broken off by a ServerSilenceWatch,
// whose cut would read as the server's answer.
std::mutex probesLock;
std::set<int> probes;

void closeProbe(int fd) {
    std::lock_guard<std::mutex> held(probesLock);
    probes.erase(fd);
    ::close(fd);
}

// A connected stream socket to a Unix socket path, or -1; closed with closeProbe. The connection is never
// waited for: a process that holds the socket but takes no connections (a stopped server) has its queue of
// waiting connections full at some point, and `full` then says so.
int connectUnix(const QString& socketPath, bool* full = nullptr) {
    if (full) *full = false;
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof(addr.sun_path))) return -1;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    std::unique_lock<std::mutex> held(probesLock);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    probes.insert(fd);
    held.unlock();
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        if (full) *full = errno == EAGAIN;
        closeProbe(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

pid_t peerPid(int fd) {
    ucred peer{};
    socklen_t length = sizeof(peer);
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 ? peer.pid : 0;
}

// The program of a process as the system names it ("" when it cannot be read).
QString programOf(pid_t pid) {
    QFile comm(QString("/proc/%1/comm").arg(pid));
    return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
}

// A process that has ended (also one whose end its parent has not yet collected).
bool processEnded(pid_t pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0 || close + 2 >= text.size()) return true;
    const char state = text.at(close + 2);
    return state == 'Z' || state == 'X';
}

// What a process has done so far: its processor time and its reads and writes. A count that stays the same
// is a process that does nothing: stopped by a signal, or waiting for a disk that does not respond.
QByteArray workDone(pid_t pid) {
    QByteArray done;
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // The state, then (from the twelfth field on) the time spent in the program and in the system.
        if (fields.size() > 12) done += fields[0] + ' ' + fields[11] + ' ' + fields[12];
    }
    QFile io(QString("/proc/%1/io").arg(pid));
    if (io.open(QIODevice::ReadOnly)) done += ' ' + io.readAll();
    return done;
}

// Waits until a process has ended, up to timeoutMs: woken by the system at its end where it can
// (a process descriptor), else looking every few milliseconds.
bool waitForProcessEnd(pid_t pid, int timeoutMs) {
    QElapsedTimer t;
    t.start();
#ifdef SYS_pidfd_open
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        bool ended = false;
        while (!ended && t.elapsed() < timeoutMs) {
            pollfd p{pidfd, POLLIN, 0};
            const int r = ::poll(&p, 1, int(qMax<qint64>(1, qMin<qint64>(timeoutMs - t.elapsed(), 50))));
            ended = (r > 0 && (p.revents & POLLIN)) || processEnded(pid);
        }
        ::close(pidfd);
        return ended;
    }
#endif
    while (t.elapsed() < timeoutMs) {
        if (processEnded(pid)) return true;
        QThread::msleep(5);
    }
    return processEnded(pid);
}

}  // namespace

DatabaseService::SocketState DatabaseService::probeSocket(QString* holder, int greetingMs) const {
    bool full = false;
    const int fd = connectUnix(socketPath(), &full);
    // A holder that takes no connections is taken for the server that does not answer (said when the
    // start connects to it).
    if (fd < 0) return full ? SocketState::Server : SocketState::Absent;
    const pid_t pid = peerPid(fd);
    // A database server greets each connection at once: a packet of the handshake (protocol 10) or,
    // when it refuses the connection, an error packet.
    unsigned char head[5] = {};
    qsizetype got = 0;
    QElapsedTimer t;
    t.start();
    // A process that is no database server is known without waiting for a greeting it never sends.
    const QString program = pid > 0 ? programOf(pid) : QString();
    const bool serverProgram = program.startsWith("mariadbd") || program.startsWith("mysqld");
    const int wait = serverProgram ? greetingMs : qMin(greetingMs, 300);
    bool closed = false;
    while (got < qsizetype(sizeof(head)) && !closed && t.elapsed() < wait) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, int(qMax<qint64>(1, wait - t.elapsed()))) <= 0) continue;
        const ssize_t n = ::recv(fd, head + got, sizeof(head) - size_t(got), 0);
        if (n <= 0) closed = true;
        if (n > 0) got += n;
    }
    closeProbe(fd);
    if (got == qsizetype(sizeof(head)) && head[3] == 0 && (head[4] == 10 || head[4] == 0xff))
        return SocketState::Server;
    if (serverProgram) {
        // A server that is shutting down closes the connection without a word; one that is busy may
        // greet late.
        return got == 0 && closed ? SocketState::Absent : SocketState::Server;
    }
    if (holder)
        *holder = pid > 0 ? QString("%1 (process %2)").arg(program.isEmpty() ? QString("a program") : program).arg(pid)
                          : QString("another program");
    return SocketState::Foreign;
}

bool DatabaseService::isRunning() const { return probeSocket() == SocketState::Server; }

bool DatabaseService::isSilent(int greetingMs) const {
    bool full = false;
    const int fd = connectUnix(socketPath(), &full);
    if (fd < 0) return full;
    pollfd p{fd, POLLIN, 0};
    // Anything (a greeting, an error packet, the end of the connection) is an answer.
    const bool silent = ::poll(&p, 1, greetingMs) == 0;
    closeProbe(fd);
    return silent;
}

QString DatabaseService::noAnswerText() const {
    qint64 pid = 0;
    if (const int fd = connectUnix(socketPath()); fd >= 0) {
        pid = peerPid(fd);
        closeProbe(fd);
    }
    if (pid <= 0) pid = serverProcess();
    const QString process = pid > 0 ? QString(" (process %1)").arg(pid) : QString();
    return "The database server in " + folder_ + " does not answer" + process +
           ". It may be stopped, or waiting for a disk that does not respond. Please end that process (or restart "
           "the computer) and start the program again.";
}

QString DatabaseService::unanswered() const {
    unanswered_ = true;
    return noAnswerText();
}

bool DatabaseService::greetsWithin(int ms) const {
    const int fd = connectUnix(socketPath());
    if (fd < 0) return false;
    pollfd p{fd, POLLIN, 0};
    // Anything (a greeting, an error packet, the end of the connection) is an answer.
    int r = 0;
    while ((r = ::poll(&p, 1, ms)) < 0 && errno == EINTR) {
    }
    closeProbe(fd);
    return r > 0;
}

bool DatabaseService::greetsOnALastLook() const { return greetsWithin(ClientTimeouts::LastLookSeconds * 1000); }

namespace {

// A process that runs a server on the settings file `config` (and has not ended).
bool serverOnConfig(pid_t pid, const QString& config) {
    if (pid <= 0 || processEnded(pid)) return false;
    QFile cmdline(QString("/proc/%1/cmdline").arg(pid));
    const QByteArray own = "--defaults-file=" + QFile::encodeName(config);
    if (!cmdline.open(QIODevice::ReadOnly) || !cmdline.readAll().split('\0').contains(own)) return false;
    const QString program = programOf(pid);
    return program.startsWith("mariadbd") || program.startsWith("mysqld");
}

}  // namespace

bool DatabaseService::endUnanswering(qint64 pid) const {
    const pid_t server = static_cast<pid_t>(pid);
    if (!serverOnConfig(server, configPath())) return false;
    // A server that greets answers: the program's end stops it the ordinary way.
    if (greetsWithin(ClientTimeouts::GreetingMs)) return false;
    // Asked to stop, and woken should a signal have stopped it: it then shuts down in order. One held by a disk that
    // does not respond heeds nothing until the disk answers; it is killed then (the server recovers its data at its
    // next start, as after a power cut).
    ::kill(server, SIGTERM);
    ::kill(server, SIGCONT);
    if (waitForProcessEnd(server, 3000)) return true;
    ::kill(server, SIGKILL);
    return waitForProcessEnd(server, 5000);
}

QString DatabaseService::whyEnded(const ServerLaunch& launch) const {
    if (launch.pid <= 0 || serverOnConfig(static_cast<pid_t>(launch.pid), configPath())) return QString();
    const QString why = logTail(launch.logStart);
    return "The database server in " + folder_ + " ended at start" +
           (why.isEmpty() ? ". Its log is " + errorLogPath() + "." : ":\n" + why);
}

QString DatabaseService::endedText(qint64 pid) const {
    return "The database server in " + folder_ + " does not answer (process " + QString::number(pid) +
           "). It may have been stopped, or waiting for a disk that does not respond. The program had started it and "
           "has ended it; please start the program again.";
}

qint64 DatabaseService::dataLockHolder() const {
    // The server locks these files for as long as it runs: the system says who holds the lock.
    for (const char* name : {"/aria_log_control", "/ibdata1"}) {
        const QByteArray path = QFile::encodeName(dataPath() + name);
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        const bool asked = ::fcntl(fd, F_GETLK, &lock) == 0;
        ::close(fd);
        // Held by a process of another namespace (pid 0) or through an open file (-1): held, by whom unknown.
        if (asked && lock.l_type != F_UNLCK && lock.l_pid > 0 && lock.l_pid != launchedPid_) return lock.l_pid;
    }
    return 0;
}

QString DatabaseService::otherServerText() const {
    const qint64 pid = dataLockHolder();
    QString holder;
    if (pid > 0) {
        const QString program = programOf(static_cast<pid_t>(pid));
        holder = " (" + (program.isEmpty() ? QString() : program + ", ") + "process " + QString::number(pid) + ")";
    }
    return "Another database server" + holder + " uses the data folder " + dataPath() +
           ", so the program's own server cannot start on it. Please end that server and start the program again.";
}

bool DatabaseService::launchedWaitsForALock() {
    // What the server printed before its log opened, and what it has added to its log since its launch; only whole
    // lines are read, so that a line being written is read again whole.
    static const char* const waits[] = {"Can't lock aria control file", "Unable to lock ./ibdata1",
                                        "do not already have another mariadbd process",
                                        "do not already have another mysqld process"};
    auto says = [](const QByteArray& text) {
        for (const char* w : waits)
            if (text.contains(w)) return true;
        return false;
    };
    QFile output(startOutputPath());
    if (output.open(QIODevice::ReadOnly) && says(output.read(64000))) return true;
    QFile log(errorLogPath());
    if (!log.open(QIODevice::ReadOnly) || !log.seek(qMax(lockLogRead_, launchLogStart_))) return false;
    const QByteArray added = log.read(256000);
    const qsizetype end = added.lastIndexOf('\n');
    if (end < 0) return false;
    lockLogRead_ = qMax(lockLogRead_, launchLogStart_) + end + 1;
    return says(added.left(end + 1));
}

QString DatabaseService::serviceOptions() const {
    return "UNIX_SOCKET=" + socketPath() + ";" + ClientTimeouts::DriverOptions(ClientTimeouts::ServiceSeconds);
}

bool DatabaseService::isNoAnswer(const QSqlError& error) const {
    // Lost while waiting for the greeting or an answer (the client's timeouts), or gone away.
    const QString code = error.nativeErrorCode().trimmed();
    if (code != "2013" && code != "2006" && code != "2002") return false;
    bool full = false;
    const int fd = connectUnix(socketPath(), &full);
    if (fd < 0) return full;
    closeProbe(fd);
    // A refused connection (2002) is an answer when the socket takes connections.
    return code != "2002";
}

QString DatabaseService::logTail(qint64 errorLogStart) const {
    // What this start wrote: the server's own output and what it added to the error log.
    QString text;
    QFile output(startOutputPath());
    if (output.open(QIODevice::ReadOnly)) text += QString::fromLocal8Bit(output.readAll().right(4000)) + "\n";
    QFile log(errorLogPath());
    if (log.open(QIODevice::ReadOnly) && log.seek(qMax<qint64>(errorLogStart, log.size() - 64000)))
        text += QString::fromLocal8Bit(log.readAll());
    // Only the server's errors say why it stopped; its notes and warnings (about open files, say) do not. A server
    // that wrote no error was ended from outside (shut down, killed): its last lines say how far it came.
    QStringList errors;
    QStringList lines;
    for (const QString& line : text.split('\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty()) continue;
        lines << trimmed;
        if (trimmed.contains("[ERROR]")) errors << trimmed;
    }
    if (errors.isEmpty()) errors = lines.mid(qMax<qsizetype>(0, lines.size() - 3));
    return errors.join('\n').right(1500);
}

bool DatabaseService::writeConfig(const Options& options, QString* error) const {
    QStringList lines{"[mysqld]", "datadir=" + dataPath(), "socket=" + socketPath(),
                      "pid-file=" + folder_ + "/mariadbd.pid",
                      // A temporary folder of its own: at start the server deletes the "#sql" files it
                      // finds there, which in a shared /tmp belong to other running servers.
                      "tmpdir=" + folder_ + "/tmp", "log-error=" + errorLogPath(),
                      "lower_case_table_names=" + QString::number(options.lowerCaseTableNames),
                      "character-set-server=utf8mb4", "collation-server=utf8mb4_general_ci"};
    if (options.tcpPort > 0)
        lines << "bind-address=127.0.0.1"
              << "port=" + QString::number(options.tcpPort);
    else
        lines << "skip-networking";
    // A server for one user: no buffer-pool dump written at each stop to be read back at the next start.
    lines << "innodb_buffer_pool_dump_at_shutdown=OFF"
          << "innodb_buffer_pool_load_at_startup=OFF";
    // The program's tables are InnoDB: the MyISAM key cache and the Aria page cache (system tables and
    // internal work tables) are kept small, as each is cleared in full while the server starts.
    lines << "key_buffer_size=1M"
          << "aria_pagecache_buffer_size=8M";
    // mariadbd refuses to run as root unless told to.
    if (geteuid() == 0) lines << "user=root";
    lines << options.extraServerOptions;
    const QByteArray content = (lines.join('\n') + '\n').toUtf8();
    // The same settings as last time are not written again: the safe save waits for the disk.
    QFile current(configPath());
    if (current.open(QIODevice::ReadOnly) && current.size() == content.size() && current.readAll() == content)
        return true;
    return SaveFileContent(configPath(), content, error);
}

bool DatabaseService::initialise(const Options& options, QString* error, const std::function<void()>& waiting) const {
    const QString install = installProgram();
    if (install.isEmpty()) {
        if (error) *error = "The MariaDB server is not installed (mariadb-install-db not found).";
        return false;
    }
    // The installer is a shell script that splits paths at spaces: it reaches the folder through a
    // link whose path has none.
    const QString link = QDir::tempPath() + "/qyl-init-" + QUuid::createUuid().toString(QUuid::Id128);
    const bool linked = QFile::link(folder_, link);
    const QString base = linked ? link : folder_;
    // The installer's own server writes its reasons to the error log: what it adds there is kept.
    const qint64 logStart = QFileInfo(errorLogPath()).size();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(install,
            {"--defaults-file=" + base + "/my.cnf", "--datadir=" + base + "/data", "--log-error=" + base + "/error.log",
             "--tmpdir=" + base + "/tmp", "--auth-root-authentication-method=normal", "--skip-test-db"});
    // The windows stay painted while the installer works.
    QElapsedTimer t;
    t.start();
    bool finished = false;
    while (!finished && t.elapsed() < options.timeoutMs) {
        finished = p.waitForFinished(waiting ? 20 : int(options.timeoutMs - t.elapsed()));
        if (!finished && p.state() == QProcess::NotRunning) finished = true;
        if (waiting) waiting();
    }
    if (!finished) {
        p.kill();
        p.waitForFinished();
    }
    const QString output = QString::fromLocal8Bit(p.readAll()).trimmed();
    if (linked) QFile::remove(link);
    // The installer may end with code 0 without having written anything: the system tables decide.
    if (finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && isInitialised()) return true;
    if (error) {
        QString why;
        QFile log(errorLogPath());
        if (log.open(QIODevice::ReadOnly) && log.seek(logStart))
            why = QString::fromLocal8Bit(log.readAll().right(1500)).trimmed();
        if (why.isEmpty()) why = output.right(1500);
        if (!finished) why = "The installer did not end within " + QString::number(options.timeoutMs / 1000) + " s.";
        if (why.isEmpty()) why = p.errorString();
        *error = "Initialising the database folder " + dataPath() + " failed:\n" + why;
    }
    return false;
}

bool DatabaseService::spawnServer(QString* error) {
    const QString server = serverProgram();
    if (server.isEmpty()) {
        if (error) *error = "The MariaDB server is not installed (mariadbd not found).";
        return false;
    }
    launchLogStart_ = QFileInfo(errorLogPath()).size();
    // Detached: the server outlives this process, and a later start of the program reuses it.
    QProcess process;
    process.setProgram(server);
    process.setArguments({"--defaults-file=" + configPath()});
    process.setWorkingDirectory(folder_);
    // What the server says before its error log is open is kept for the message of a failed start.
    process.setStandardOutputFile(startOutputPath());
    process.setStandardErrorFile(startOutputPath());
    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        if (error) *error = "Cannot start " + server;
        return false;
    }
    launchedPid_ = pid;
    return true;
}

qint64 DatabaseService::serverProcess() const {
    const QByteArray own = "--defaults-file=" + QFile::encodeName(configPath());
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || pid <= 0) continue;
        QFile cmdline("/proc/" + entry + "/cmdline");
        if (!cmdline.open(QIODevice::ReadOnly) || !cmdline.readAll().split('\0').contains(own)) continue;
        const QString program = programOf(static_cast<pid_t>(pid));
        if ((program.startsWith("mariadbd") || program.startsWith("mysqld")) && !processEnded(static_cast<pid_t>(pid)))
            return pid;
    }
    return 0;
}

void DatabaseService::stopLaunched() {
    const pid_t pid = static_cast<pid_t>(launchedPid_);
    launchedPid_ = 0;
    if (pid <= 0 || processEnded(pid)) return;
    // The start lock is still held: a start waiting for it finds the server gone, not half-started.
    ::kill(pid, SIGTERM);
    ::kill(pid, SIGCONT);
    if (!waitForProcessEnd(pid, 60000)) {
        ::kill(pid, SIGKILL);
        waitForProcessEnd(pid, 5000);
    }
}

bool DatabaseService::waitForServer(const Options& options, QString* error, const std::function<void()>& waiting) {
    QElapsedTimer t;
    t.start();
    // A server that does nothing for as long as a connection waits to be greeted (stopped, or held by a
    // dead disk) will not answer: the wait ends on it then, not at the long limit of a server that works.
    qint64 watched = 0;
    QByteArray work;
    qint64 workedAt = 0;
    qint64 lookedAt = -1000;
    while (t.elapsed() < options.timeoutMs) {
        // The launched server has ended: its own words, whatever answers on its socket (a server that dies as it
        // starts may leave its socket taking connections for a while, and another program may hold it).
        if (launchedPid_ > 0) {
            const QString why = whyEnded({launchedPid_, launchLogStart_});
            if (!why.isEmpty()) {
                if (error) *error = why;
                return false;
            }
        }
        // The socket appears when the server takes connections: looked at every few milliseconds.
        if (isRunning()) return true;
        // A server another start left that ends without answering (it was stopping): this start
        // launches its own now.
        if (awaitedPid_ > 0 && processEnded(static_cast<pid_t>(awaitedPid_)) && !isRunning()) {
            awaitedPid_ = 0;
            if (!spawnServer(error)) return false;
            continue;
        }
        const qint64 server = launchedPid_ > 0 ? launchedPid_ : awaitedPid_;
        if (server > 0 && t.elapsed() - lookedAt >= 100) {
            lookedAt = t.elapsed();
            // The launched server waits for the lock of another server on the same data (it would take the folder
            // once the other ends, with no program to stop it): the start ends on that other server.
            if (launchedPid_ > 0 && launchedWaitsForALock()) {
                otherServer_ = true;
                if (error) *error = otherServerText();
                return false;
            }
            const QByteArray now = workDone(static_cast<pid_t>(server));
            if (server != watched || now != work) {
                watched = server;
                work = now;
                workedAt = t.elapsed();
            } else if (t.elapsed() - workedAt >=
                       (ClientTimeouts::ConnectSeconds + ClientTimeouts::LastLookSeconds) * 1000) {
                // Idle for the connect limit and a last look on top: a stall of a few seconds is waited out.
                if (error) *error = unanswered();
                return false;
            }
        }
        if (waiting) waiting();
        QThread::msleep(5);
    }
    if (error) *error = unanswered();
    return false;
}

bool DatabaseService::createUser(const Options& options, QString* error) const {
    const QString name = "qyl_service_" + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", name);
        db.setUserName("root");
        db.setConnectOptions(serviceOptions());
        // A server that stalls at the login is looked at once more.
        if (!db.open() && !(isNoAnswer(db.lastError()) && greetsOnALastLook() && db.open())) {
            if (error)
                *error = isNoAnswer(db.lastError())
                             ? unanswered()
                             : "Cannot connect to the new database server: " + db.lastError().text();
            ok = false;
        } else {
            QSqlQuery q(db);
            auto run = [&](const QString& sql) {
                if (ok && !q.exec(sql)) {
                    if (error)
                        *error = isNoAnswer(q.lastError()) ? unanswered()
                                                           : "Cannot create the database user: " + q.lastError().text();
                    ok = false;
                }
            };
            // Account statements take no bound values: the names and the password are written in.
            run("SET SESSION sql_mode = REPLACE(@@sql_mode, 'NO_BACKSLASH_ESCAPES', '')");
            if (options.user.compare("root", Qt::CaseInsensitive) == 0) {
                if (!options.password.isEmpty())
                    run("ALTER USER 'root'@'localhost' IDENTIFIED BY " + sqlText(options.password));
            } else {
                const QString account = sqlText(options.user) + "@'localhost'";
                run("CREATE USER IF NOT EXISTS " + account + " IDENTIFIED BY " + sqlText(options.password));
                run("GRANT ALL PRIVILEGES ON *.* TO " + account + " WITH GRANT OPTION");
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool DatabaseService::takeStartLock(const Options& options, QString* error) {
    startLock_ = std::make_unique<FileLock>(folder_ + "/start.lock");
    if (startLock_->lock(options.timeoutMs)) return true;
    if (error)
        *error = "Another program is still starting the database server in " + folder_ +
                 (startLock_->error().isEmpty() ? QString() : ": " + startLock_->error());
    startLock_.reset();
    return false;
}

bool DatabaseService::launch(const Options& options, QString* error) {
    if (launched_) {
        if (error && !launchOk_) *error = launchError_;
        return launchOk_;
    }
    QString why;
    launchOk_ = launchNow(options, &why);
    launchError_ = why;
    if (!launchOk_ && error) *error = why;
    return launchOk_;
}

bool DatabaseService::launchNow(const Options& options, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // The server could not make its socket: said plainly before anything starts.
    const qsizetype socketLength = QFile::encodeName(socketPath()).size();
    if (socketLength > MaxSocketPath)
        return fail(QString("The folder %1 lies too deep for the database server: the path of its socket, %2, has %3 "
                            "characters, and the system allows at most %4. Please keep the program's files in a "
                            "folder with a shorter path (at most %5 characters for %1).")
                        .arg(folder_, socketPath())
                        .arg(socketLength)
                        .arg(MaxSocketPath)
                        .arg(MaxSocketPath - (socketLength - QFile::encodeName(folder_).size())));
    if (!QDir().mkpath(folder_)) return fail("Cannot create the database folder " + folder_);
    // The data and the server's socket are the owner's alone: no other account of the machine reaches
    // the server (repaired at each start).
    if (!QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return fail("Cannot restrict the rights of the database folder " + folder_);
    // Programs starting at the same instant initialise and start the server one after the other: a
    // later one waits here and then finds the server running.
    if (!takeStartLock(options, error)) return false;
    // Only a start that holds the lock counts as launched: without it nothing was started, and a later
    // start tries again.
    launched_ = true;
    QString holder;
    switch (probeSocket(&holder)) {
        case SocketState::Server:
            return true;
        case SocketState::Foreign:
            return fail("The socket " + socketPath() + " of the program's database server is held by " + holder +
                        ", which is not a database server. Please end that program and start again.");
        case SocketState::Absent:
            break;
    }
    if (!QDir().mkpath(folder_ + "/tmp")) return fail("Cannot create the database folder " + folder_ + "/tmp");
    if (!writeConfig(options, error)) return false;
    // A server of the folder whose start another program began and gave up (or that is stopping) is
    // waited for, never joined by a second server on the same data.
    if (const qint64 pid = serverProcess(); pid > 0) {
        awaitedPid_ = pid;
        launchLogStart_ = QFileInfo(errorLogPath()).size();
        return true;
    }
    // A data folder that holds anything is never initialised again nor removed: without its system
    // tables it is damaged, and it stays as it is for whoever repairs it.
    QDir data(dataPath());
    fresh_ = !data.exists() || data.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (!fresh_ && !isInitialised())
        return fail("The database folder " + dataPath() +
                    " is damaged: its system tables (the folder \"mysql\") are missing. It was left as it is; "
                    "restore it from a copy before the program can start.");
    // A new folder gets its data first (finishStart); an initialised one starts its server now.
    return fresh_ || spawnServer(error);
}

bool DatabaseService::finishStart(const Options& options, QString* error, const std::function<void()>& waiting) {
    bool ok = [&] {
        if (!launch(options, error)) return false;
        if (fresh_ && launchedPid_ == 0) {
            QDir data(dataPath());
            const bool existed = data.exists();
            if (!initialise(options, error, waiting)) {
                // Only what this attempt wrote goes.
                data.removeRecursively();
                if (existed) QDir().mkpath(dataPath());
                return false;
            }
            if (!spawnServer(error)) return false;
        }
        if (launchedPid_ > 0 || awaitedPid_ > 0) {
            if (!waitForServer(options, error, waiting)) return false;
            if (fresh_ && !createUser(options, error)) return false;
        }
        // Also for folders made by earlier versions, whose administrator had no password.
        return secureAccounts(options, error);
    }();
    // A launched server that ended meanwhile (after its first answer, say) fails the start in its own words,
    // whatever its socket answered the steps above; nothing is sent to its process any more.
    if (launchedPid_ > 0) {
        const QString why = whyEnded({launchedPid_, launchLogStart_});
        if (!why.isEmpty()) {
            if (error) *error = why;
            ok = false;
            launchedPid_ = 0;
        }
    }
    // A server this start launched and then gave up on does not stay behind.
    if (!ok && launchedPid_ > 0) {
        const pid_t pid = static_cast<pid_t>(launchedPid_);
        if (otherServer_) {
            // Waiting for the other server's lock it has opened none of the data, and it heeds no request to stop.
            launchedPid_ = 0;
            ::kill(pid, SIGKILL);
            waitForProcessEnd(pid, 5000);
        } else if (unanswered_) {
            launchedPid_ = 0;
            if (endUnanswering(pid) && error) *error = endedText(pid);
        } else {
            stopLaunched();
        }
    }
    started_ = ok ? ServerLaunch{launchedPid_, launchLogStart_} : ServerLaunch{};
    unanswered_ = false;
    otherServer_ = false;
    lockLogRead_ = 0;
    startLock_.reset();
    launched_ = false;
    launchedPid_ = 0;
    awaitedPid_ = 0;
    fresh_ = false;
    return ok;
}

bool DatabaseService::StartDatabaseService(const Options& options, QString* error) {
    return finishStart(options, error);
}

bool DatabaseService::secureAccounts(const Options& options, QString* error) const {
    const QString path = adminPasswordPath();
    QString password = AdminPassword(folder_);
    // An administrator's connection, with the logins this folder can have had; the kept password
    // first, so that a closed server logs no refused login at each start.
    QList<QPair<QString, QString>> logins;
    for (const QPair<QString, QString>& login : {QPair<QString, QString>{"root", password},
                                                 {options.user, password},
                                                 {options.user, options.password},
                                                 {"root", QString()},
                                                 {options.user, QString()}})
        if (!login.first.isEmpty() && !logins.contains(login)) logins << login;
    const QString name = "qyl_secure_" + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", name);
        db.setConnectOptions(serviceOptions());
        bool open = false;
        bool lookedAgain = false;
        for (qsizetype i = 0; i < logins.size(); ++i) {
            const QPair<QString, QString>& login = logins[i];
            db.setUserName(login.first);
            db.setPassword(login.second);
            if ((open = db.open())) break;
            // A server that does not answer is not tried with the other logins: the start ends on it, unless it
            // greets again on a last look.
            if (isNoAnswer(db.lastError())) {
                if (!lookedAgain) {
                    lookedAgain = true;
                    if (greetsOnALastLook()) {
                        --i;
                        continue;
                    }
                }
                if (error) *error = unanswered();
                ok = false;
                break;
            }
        }
        if (open) {
            QSqlQuery q(db);
            if (!q.exec("SET SESSION sql_mode = REPLACE(@@sql_mode, 'NO_BACKSLASH_ESCAPES', '')") &&
                isNoAnswer(q.lastError())) {
                if (error) *error = unanswered();
                ok = false;
            }
            // Accounts that open without a password: not locked, not a role, a password plugin with
            // nothing stored.
            QList<QPair<QString, QString>> accounts;
            if (ok && q.exec("SELECT User, Host FROM mysql.global_priv "
                             "WHERE IFNULL(JSON_VALUE(Priv, '$.account_locked'), '') NOT IN ('true', '1') "
                             "AND IFNULL(JSON_VALUE(Priv, '$.is_role'), '') NOT IN ('true', '1') "
                             "AND IFNULL(JSON_VALUE(Priv, '$.authentication_string'), '') = '' "
                             "AND IFNULL(JSON_VALUE(Priv, '$.plugin'), 'mysql_native_password') "
                             "IN ('mysql_native_password', 'mysql_old_password', 'ed25519')"))
                while (q.next()) accounts << QPair<QString, QString>{q.value(0).toString(), q.value(1).toString()};
            else if (ok && isNoAnswer(q.lastError())) {
                if (error) *error = unanswered();
                ok = false;
            }
            if (!accounts.isEmpty() && password.isEmpty()) {
                // The file is written before any account changes: a start that stops half-way leaves
                // a password that the next start finds and finishes with.
                for (int i = 0; i < 3; ++i)
                    password += QString("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QChar('0'));
                ok = createPasswordFile(path, password, error);
            }
            for (const QPair<QString, QString>& account : accounts) {
                if (!ok) break;
                const QString who = sqlText(account.first) + "@" + sqlText(account.second);
                // Anonymous accounts would let any name in: they go.
                const QString sql = account.first.isEmpty()
                                        ? "DROP USER " + who
                                        : "ALTER USER " + who + " IDENTIFIED BY " + sqlText(password);
                if (!q.exec(sql)) {
                    if (error)
                        *error = isNoAnswer(q.lastError())
                                     ? unanswered()
                                     : "Cannot set the password of the database server's account " + account.first +
                                           "@" + account.second + " in " + folder_ + ": " + q.lastError().text();
                    ok = false;
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (QFile::exists(path)) QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return ok;
}

bool DatabaseService::stop(int timeoutMs) {
    // The process at the other end of the socket is the server, whatever its pid file says (a pid
    // file that cannot be written or read must not keep the server running).
    pid_t pid = 0;
    if (const int fd = connectUnix(socketPath()); fd >= 0) {
        pid = peerPid(fd);
        closeProbe(fd);
    }
    if (pid <= 0) {
        QFile pidFile(folder_ + "/mariadbd.pid");
        if (!pidFile.open(QIODevice::ReadOnly)) return !isRunning();
        pid = static_cast<pid_t>(pidFile.readAll().trimmed().toLongLong());
        // A pid file copied along with the folder, or left by a server that ended, names another
        // process (another folder's server, or any program given the number since): only a server
        // started on this folder's settings is stopped.
        QFile cmdline(QString("/proc/%1/cmdline").arg(pid));
        const QByteArray own = "--defaults-file=" + QFile::encodeName(configPath());
        if (pid > 0 && !(cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().split('\0').contains(own)))
            return !isRunning();
    }
    if (pid <= 0) return false;
    // Only a database server is asked to end: a foreign program holding the socket is left alone.
    const QString program = programOf(pid);
    if (!program.isEmpty() && !program.startsWith("mariadbd") && !program.startsWith("mysqld")) return false;
    ::kill(pid, SIGTERM);
    // The server has ended when its process has: the data files are closed, and a new server may start
    // on them at once.
    if (waitForProcessEnd(pid, timeoutMs)) return true;
    ::kill(pid, SIGKILL);
    return false;
}

struct ServerSilenceWatch::State {
    DatabaseService service;
    QByteArray socket;
    std::atomic<bool> silent{false};
    std::atomic<bool> ending{false};
    int wake[2] = {-1, -1};  // written to at the end: a wait of the thread ends at once
    std::thread thread;

    explicit State(const QString& folder) : service(folder), socket(QFile::encodeName(service.socketPath())) {}

    // Waits up to ms, or less when the watch ends; true when it ends.
    bool pause(int ms) {
        pollfd p{wake[0], POLLIN, 0};
        ::poll(&p, 1, ms);
        return ending;
    }

    // Whether the server greets a new connection within the connect limit. A socket that is not there (the
    // server is not up yet) or takes no connection at all (it is not listening yet) is not a silent server: its
    // start is watched elsewhere. A queue of waiting connections that stays full is.
    bool greets() {
        QElapsedTimer t;
        t.start();
        const qint64 limit = qint64(ClientTimeouts::ConnectSeconds) * 1000;
        while (!ending) {
            bool full = false;
            const int fd = connectUnix(service.socketPath(), &full);
            if (fd < 0) {
                if (!full) return true;
                if (t.elapsed() >= limit) return false;
                pause(100);
                continue;
            }
            // Anything (a greeting, an error packet, the end of the connection) is an answer.
            pollfd p[2] = {{fd, POLLIN, 0}, {wake[0], POLLIN, 0}};
            int r = 0;
            while (!ending && (r = ::poll(p, 2, int(qMax<qint64>(0, limit - t.elapsed())))) < 0 && errno == EINTR) {
            }
            const bool answered = (p[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
            closeProbe(fd);
            return answered || ending || r < 0;
        }
        return true;
    }

    // Breaks off every connection of this process to the server: what waits on one fails at once.
    void cutConnections() {
        DIR* dir = ::opendir("/proc/self/fd");
        if (!dir) return;
        const int own = ::dirfd(dir);
        while (const dirent* entry = ::readdir(dir)) {
            char* end = nullptr;
            const long fd = std::strtol(entry->d_name, &end, 10);
            if (end == entry->d_name || *end != '\0' || fd == own) continue;
            sockaddr_un peer{};
            socklen_t length = sizeof(peer);
            if (::getpeername(int(fd), reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sun_family != AF_UNIX)
                continue;
            const size_t pathLength = ::strnlen(peer.sun_path, sizeof(peer.sun_path));
            if (pathLength != size_t(socket.size()) || std::memcmp(peer.sun_path, socket.constData(), pathLength) != 0)
                continue;
            std::lock_guard<std::mutex> held(probesLock);
            if (!probes.count(int(fd))) ::shutdown(int(fd), SHUT_RDWR);
        }
        ::closedir(dir);
    }

    void run() {
        while (!ending && !silent) {
            // Silent for the connect limit: looked at once more before the start ends on it.
            if (!greets() && !greets()) {
                silent = true;
                break;
            }
            // A server that works greets at once: a few looks a second cost it nothing.
            pause(300);
        }
        // From now on no connection to it waits.
        while (!ending) {
            cutConnections();
            pause(50);
        }
    }
};

ServerSilenceWatch::ServerSilenceWatch(const QString& folder) : s_(std::make_unique<State>(folder)) {
    if (::pipe2(s_->wake, O_CLOEXEC | O_NONBLOCK) != 0) s_->wake[0] = s_->wake[1] = -1;
    s_->thread = std::thread([this] { s_->run(); });
}

ServerSilenceWatch::~ServerSilenceWatch() {
    s_->ending = true;
    if (s_->wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(s_->wake[1], &byte, 1);
    }
    s_->thread.join();
    for (const int fd : s_->wake)
        if (fd >= 0) ::close(fd);
}

bool ServerSilenceWatch::silent() const { return s_->silent; }

QString ServerSilenceWatch::noAnswerText() const { return s_->service.noAnswerText(); }
