// The private server's folder: never deleted or initialised again once it holds data, the owner's
// alone, usable from any folder, started once when programs start together.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>
#include <thread>

#include "platform/DatabaseService.h"
#include "platform/ServerAnswer.h"
#include "support/ServerConnection.h"
#include "support/TempRoot.h"
#include "support/TestServer.h"

namespace {

DatabaseService::Options fastOptions() {
    DatabaseService::Options o;
    o.extraServerOptions = {"innodb_flush_log_at_trx_commit=0", "innodb_doublewrite=0", "innodb_log_file_size=16M",
                            "innodb_buffer_pool_size=32M", "innodb_flush_method=nosync"};
    return o;
}

int modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return int(st.st_mode & 07777);
}

bool writeFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// Stops the servers a test started, however the test ends.
struct Stopper {
    QStringList folders;
    ~Stopper() {
        for (const QString& f : folders) DatabaseService(f).stop();
    }
};

// The server processes started on the folder's settings (starting, running or stopping).
int serverProcesses(const QString& folder) { return ServerProcessesOf(folder); }

}  // namespace

// The system tables are missing: the folder is damaged, and it is left exactly as it is.
TEST(DatabaseService, ADataFolderWithoutSystemTablesIsNamedAndKept) {
    QTemporaryDir root;
    const QString folder = root.filePath("mysql");
    ASSERT_TRUE(QDir().mkpath(folder + "/data/HALVORIC"));
    ASSERT_TRUE(writeFile(folder + "/data/ibdata1", "client data"));
    ASSERT_TRUE(writeFile(folder + "/data/HALVORIC/DBCMAProjectionDtl.ibd", "figures"));
    DatabaseService service(folder);
    QString error;
    EXPECT_FALSE(service.StartDatabaseService(fastOptions(), &error));
    EXPECT_TRUE(error.contains(folder + "/data")) << error.toStdString();
    EXPECT_TRUE(error.contains("damaged")) << error.toStdString();
    EXPECT_TRUE(QFile::exists(folder + "/data/ibdata1"));
    EXPECT_TRUE(QFile::exists(folder + "/data/HALVORIC/DBCMAProjectionDtl.ibd"));
    EXPECT_FALSE(QFile::exists(folder + "/data/mysql")) << "not initialised over the data";
    EXPECT_FALSE(service.isRunning());
}

// No other account of the machine reaches the server: its folder (with the socket) is the owner's
// alone, repaired at each start.
TEST(DatabaseService, OtherAccountsCannotReachTheServer) {
    TestServer& server = TestServer::instance();
    ASSERT_TRUE(server.error().isEmpty()) << server.error().toStdString();
    const QString folder = server.root() + "/mysql";
    EXPECT_EQ(modeOf(folder), 0700);
    // The folder above it opened to everyone, as a root folder in a home may be.
    ASSERT_EQ(::chmod(QFile::encodeName(server.root()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    QString error;
    ASSERT_TRUE(DatabaseService(folder).StartDatabaseService(DatabaseService::Options(), &error))
        << error.toStdString();
    EXPECT_EQ(modeOf(folder), 0700) << "repaired by the next start";

    if (geteuid() != 0) GTEST_SKIP() << "another account's process needs root to start";
    // A process of another account (nobody) tries the socket.
    const QByteArray socketPath = QFile::encodeName(folder + "/mysql.sock");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, socketPath.constData(), sizeof(addr.sun_path) - 1);
        const int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        _exit(rc == 0 ? 0 : (errno == EACCES ? 1 : 3));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "0: connected; 2: could not change account; 3: another error";
}

// A root with a space initialises and starts like any other; a failed initialisation says why and
// leaves no half-made data folder behind.
TEST(DatabaseService, RootWithASpaceWorksAndFailuresSayWhy) {
    QTemporaryDir root;
    Stopper stopper;
    const QString folder = root.filePath("My CMA Data/mysql");
    stopper.folders << folder;
    DatabaseService service(folder);
    QString error;
    ASSERT_TRUE(service.StartDatabaseService(fastOptions(), &error)) << error.toStdString();
    EXPECT_TRUE(service.isRunning());
    EXPECT_TRUE(QFile::exists(folder + "/data/mysql"));
    EXPECT_TRUE(service.stop());

    const QString broken = root.filePath("Broken Root/mysql");
    DatabaseService::Options options = fastOptions();
    options.extraServerOptions << "no-such-server-option=1";
    error.clear();
    EXPECT_FALSE(DatabaseService(broken).StartDatabaseService(options, &error));
    EXPECT_TRUE(error.contains(broken + "/data")) << error.toStdString();
    EXPECT_TRUE(error.contains("no-such-server-option") || error.contains("no_such_server_option"))
        << "the installer's own reason: " << error.toStdString();
    EXPECT_FALSE(QFile::exists(broken + "/data")) << "only what this attempt made is removed";
}

// Two programs starting at the same instant on a fresh folder: the server is initialised and started
// once, both find it running, and the data folder is whole.
TEST(DatabaseService, TwoStartsAtOnceInitialiseAndStartOneServer) {
    QTemporaryDir root;
    Stopper stopper;
    const QString folder = root.filePath("mysql");
    stopper.folders << folder;
    bool ok[2] = {false, false};
    QString errors[2];
    std::thread a([&] { ok[0] = DatabaseService(folder).StartDatabaseService(fastOptions(), &errors[0]); });
    std::thread b([&] { ok[1] = DatabaseService(folder).StartDatabaseService(fastOptions(), &errors[1]); });
    a.join();
    b.join();
    EXPECT_TRUE(ok[0]) << errors[0].toStdString();
    EXPECT_TRUE(ok[1]) << errors[1].toStdString();
    DatabaseService service(folder);
    EXPECT_TRUE(service.isRunning());
    // One server process on the folder.
    EXPECT_EQ(serverProcesses(folder), 1);
    EXPECT_TRUE(QFile::exists(folder + "/data/mysql/global_priv.frm")) << "the system tables are whole";
}

namespace {

bool opens(const QString& folder, const QString& user, const QString& password) {
    Database::Settings s;
    s.server = "LOCALHOST";
    s.socket = folder + "/mysql.sock";
    s.user = user;
    s.password = password;
    try {
        Database db;
        db.open(s);
        return true;
    } catch (const DbError&) {
        return false;
    }
}

}  // namespace

// No account of the private server opens without a password: the accounts the settings give none
// get one generated at the first start, kept in a file only the owner reads; folders made before
// (administrator without a password, anonymous accounts) are closed at their next start.
TEST(DatabaseService, NoAccountOpensWithoutAPassword) {
    QTemporaryDir root;
    Stopper stopper;
    const QString folder = root.filePath("mysql");
    stopper.folders << folder;
    DatabaseService service(folder);
    // A user and password named by the settings, with characters that need quoting.
    DatabaseService::Options options = fastOptions();
    options.user = "bob's";
    options.password = "it's a \\ pass";
    QString error;
    ASSERT_TRUE(service.StartDatabaseService(options, &error)) << error.toStdString();
    EXPECT_TRUE(opens(folder, options.user, options.password));
    const QString kept = DatabaseService::AdminPassword(folder);
    EXPECT_GE(kept.size(), 32);
    EXPECT_EQ(modeOf(service.adminPasswordPath()), 0600);
    EXPECT_FALSE(opens(folder, "root", ""));
    EXPECT_FALSE(opens(folder, options.user, ""));
    EXPECT_TRUE(opens(folder, "root", kept));

    // A folder of an earlier version: root open, an anonymous account, no password file.
    Database::Settings admin;
    admin.server = "LOCALHOST";
    admin.socket = service.socketPath();
    admin.user = "root";
    admin.password = kept;
    {
        Database db;
        db.open(admin);
        db.execText("ALTER USER 'root'@'localhost' IDENTIFIED BY ''");
        db.execText("CREATE USER ''@'localhost'");
    }
    ASSERT_TRUE(QFile::remove(service.adminPasswordPath()));
    ASSERT_TRUE(opens(folder, "root", ""));
    ASSERT_TRUE(service.StartDatabaseService(fastOptions(), &error)) << error.toStdString();
    const QString renewed = DatabaseService::AdminPassword(folder);
    EXPECT_FALSE(renewed.isEmpty());
    EXPECT_NE(renewed, kept);
    EXPECT_FALSE(opens(folder, "root", ""));
    EXPECT_FALSE(opens(folder, "anyone", ""));
    EXPECT_TRUE(opens(folder, "root", renewed));
    admin.password = renewed;
    Database db;
    db.open(admin);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM mysql.global_priv WHERE User = ''").toInt(), 0);

    // A start stopped after writing the file and before closing the accounts: the next one finishes
    // with the password kept.
    db.execText("ALTER USER 'root'@'localhost' IDENTIFIED BY ''");
    db.close();
    ASSERT_TRUE(service.StartDatabaseService(fastOptions(), &error)) << error.toStdString();
    EXPECT_EQ(DatabaseService::AdminPassword(folder), renewed);
    EXPECT_FALSE(opens(folder, "root", ""));
    EXPECT_TRUE(opens(folder, "root", renewed));
}

// A server that cannot start says its own reason, not the notes around it; a pid file that is lost
// does not keep a running server from being stopped (it is found through its socket).
TEST(DatabaseService, AFailedStartSaysTheServersReasonAndALostPidFileStillStops) {
    QTemporaryDir root;
    Stopper stopper;
    const QString folder = root.filePath("mysql");
    stopper.folders << folder;
    DatabaseService service(folder);
    QString error;
    ASSERT_TRUE(service.StartDatabaseService(fastOptions(), &error)) << error.toStdString();
    ASSERT_TRUE(QFile::remove(folder + "/mariadbd.pid"));
    EXPECT_TRUE(service.stop());
    EXPECT_FALSE(service.isRunning());

    ASSERT_TRUE(QDir().mkpath(folder + "/mariadbd.pid"));
    EXPECT_FALSE(service.StartDatabaseService(fastOptions(), &error));
    EXPECT_TRUE(error.contains(folder)) << error.toStdString();
    EXPECT_TRUE(error.contains("mariadbd.pid")) << error.toStdString();
    EXPECT_TRUE(error.contains("Is a directory")) << error.toStdString();
    EXPECT_FALSE(error.contains("[Note]")) << error.toStdString();
}

namespace {

// Another program on a socket path: named like the database server or not, greeting every connection with a
// banner of its own or keeping silent. Everything the child does after the fork is safe there.
pid_t HoldSocket(const QString& socketPath, bool namedLikeTheServer, bool talks) {
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof(addr.sun_path))) return -1;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    const pid_t child = ::fork();
    if (child == 0) {
        if (namedLikeTheServer) ::prctl(PR_SET_NAME, "mariadbd", 0, 0, 0);
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
            ::listen(listener, 64) != 0)
            ::_exit(1);
        for (;;) {
            const int c = ::accept(listener, nullptr, nullptr);
            if (c >= 0 && talks) {
                static const char banner[] = "SSH-2.0-OpenSSH_9.2\r\n";
                [[maybe_unused]] const ssize_t n = ::send(c, banner, sizeof(banner) - 1, MSG_NOSIGNAL);
            }
        }
    }
    for (int i = 0; i < 500 && child > 0; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
        ::close(fd);
        if (up) return child;
        QThread::msleep(10);
    }
    return -1;
}

}  // namespace

// The launched server ends at start (it cannot write its pid file) and, by the time the start looks, its socket
// refuses connections, or another program holds it, silent and named like a server, or greeting like another
// service: the start says the server's own reason every time, at once, and never waits on what answers.
TEST(DatabaseService, ALaunchedServerThatEndedIsToldInItsOwnWordsWhateverItsSocketAnswers) {
    QTemporaryDir root;
    Stopper stopper;
    const QString folder = root.filePath("mysql");
    stopper.folders << folder;
    QString error;
    ASSERT_TRUE(DatabaseService(folder).StartDatabaseService(fastOptions(), &error)) << error.toStdString();
    ASSERT_TRUE(DatabaseService(folder).stop());
    ASSERT_TRUE(QDir().mkpath(folder + "/mariadbd.pid"));
    struct Holder {
        const char* what;
        bool present, namedLikeTheServer, talks;
    };
    for (const Holder& h : {Holder{"nothing: the socket refuses", false, false, false},
                            Holder{"a silent program named like the server", true, true, false},
                            Holder{"a program that greets like another service", true, false, true}}) {
        SCOPED_TRACE(h.what);
        DatabaseService service(folder);
        ASSERT_TRUE(service.launch(fastOptions(), &error)) << error.toStdString();
        QElapsedTimer t;
        t.start();
        while (serverProcesses(folder) > 0 && t.elapsed() < 60000) QThread::msleep(10);
        ASSERT_EQ(serverProcesses(folder), 0) << "the launched server did not end";
        pid_t holder = 0;
        if (h.present) {
            QFile::remove(service.socketPath());
            holder = HoldSocket(service.socketPath(), h.namedLikeTheServer, h.talks);
            ASSERT_GT(holder, 0);
        }
        error.clear();
        t.restart();
        EXPECT_FALSE(service.finishStart(fastOptions(), &error));
        EXPECT_LT(t.elapsed(), 2000);
        EXPECT_TRUE(error.startsWith("The database server in " + folder + " ended at start:\n")) << error.toStdString();
        EXPECT_TRUE(error.contains("can't create PID file: Is a directory")) << error.toStdString();
        EXPECT_EQ(service.launchedServer().pid, 0);
        if (holder > 0) {
            EXPECT_EQ(::kill(holder, 0), 0) << "the other program is left running";
            ::kill(holder, SIGKILL);
            ::waitpid(holder, nullptr, 0);
        }
    }
}

// A root copied elsewhere carries the pid file of the original's server; a server that ended leaves
// one whose number another program may get: stopping a folder stops only a server of that folder.
TEST(DatabaseService, StoppingACopiedRootLeavesTheOriginalsServerRunning) {
    TestServer& server = TestServer::instance();
    ASSERT_TRUE(server.error().isEmpty()) << server.error().toStdString();
    DatabaseService original(server.root() + "/mysql");
    ASSERT_TRUE(original.isRunning());
    QTemporaryDir copy;
    const QString folder = copy.filePath("mysql");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(server.root() + "/mysql/mariadbd.pid", folder + "/mariadbd.pid"));
    DatabaseService copied(folder);
    EXPECT_FALSE(copied.isRunning());
    EXPECT_TRUE(copied.stop(3000)) << "nothing of the copy runs";
    EXPECT_TRUE(original.isRunning()) << "the original's server was stopped";
}

// Another program listening on the server's socket (a silent one, and one that greets like some
// other service): the start says so at once, names the program and leaves it alone.
TEST(DatabaseService, ASocketHeldByAnotherProgramIsRecognisedAtOnce) {
    for (const bool talks : {false, true}) {
        SCOPED_TRACE(talks ? "greets" : "silent");
        QTemporaryDir root;
        const QString folder = root.filePath("mysql");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QByteArray path = QFile::encodeName(folder + "/mysql.sock");
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        ASSERT_LT(size_t(path.size()), sizeof(addr.sun_path));
        std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
        const pid_t holder = ::fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            // The other program: listens on the socket itself, takes connections and never answers
            // like a database server.
            const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
                ::listen(listener, 8) != 0)
                ::_exit(1);
            for (;;) {
                const int c = ::accept(listener, nullptr, nullptr);
                if (c >= 0 && talks) {
                    static const char banner[] = "SSH-2.0-OpenSSH_9.2\r\n";
                    [[maybe_unused]] const ssize_t n = ::send(c, banner, sizeof(banner) - 1, MSG_NOSIGNAL);
                }
            }
        }
        auto listening = [&] {
            const int probe = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const bool ok = ::connect(probe, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
            ::close(probe);
            return ok;
        };
        for (int i = 0; i < 300 && !listening(); ++i) QThread::msleep(10);
        ASSERT_TRUE(listening());
        DatabaseService service(folder);
        QString error;
        QElapsedTimer t;
        t.start();
        EXPECT_FALSE(service.StartDatabaseService(fastOptions(), &error));
        EXPECT_LT(t.elapsed(), 2000);
        EXPECT_TRUE(error.contains("held by")) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::number(holder))) << error.toStdString();
        EXPECT_TRUE(error.contains(folder + "/mysql.sock")) << error.toStdString();
        EXPECT_FALSE(service.isRunning());
        EXPECT_EQ(service.probeSocket(), DatabaseService::SocketState::Foreign);
        EXPECT_FALSE(service.stop(1000));
        EXPECT_EQ(::kill(holder, 0), 0) << "the other program is left running";
        EXPECT_FALSE(QFile::exists(folder + "/data")) << "no data folder made beside it";
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
    }
}

// The stop returns when the server's process has ended: a new server starts on the same data at once.
TEST(DatabaseService, StopWaitsForTheServersEndAndANewStartFollowsAtOnce) {
    QTemporaryDir root;
    Stopper stopper;
    const QString folder = root.filePath("mysql");
    stopper.folders << folder;
    DatabaseService service(folder);
    QString error;
    ASSERT_TRUE(service.StartDatabaseService(fastOptions(), &error)) << error.toStdString();
    QFile pidFile(folder + "/mariadbd.pid");
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const pid_t pid = static_cast<pid_t>(pidFile.readAll().trimmed().toLongLong());
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(service.stop());
    QFile stat(QString("/proc/%1/stat").arg(pid));
    const bool gone = !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z");
    EXPECT_TRUE(gone) << "the server's process has ended";
    EXPECT_EQ(service.probeSocket(), DatabaseService::SocketState::Absent);
    ASSERT_TRUE(service.StartDatabaseService(fastOptions(), &error)) << error.toStdString();
    EXPECT_TRUE(service.isRunning());
}

// A folder too deep for the server's socket is named with the limit at once; nothing is made in it.
TEST(DatabaseService, AFolderTooDeepForTheSocketSaysTheLimit) {
    QTemporaryDir root;
    QString folder = root.path();
    while (QFile::encodeName(folder + "/mysql/mysql.sock").size() <= DatabaseService::MaxSocketPath)
        folder += "/deeper";
    folder += "/mysql";
    DatabaseService service(folder);
    QString error;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(service.StartDatabaseService(fastOptions(), &error));
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_TRUE(error.contains("lies too deep")) << error.toStdString();
    EXPECT_TRUE(error.contains("at most 107")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(folder)) << "nothing made";
}

// A start that launched the server and gave up before finishing stops it; a server that another start
// left starting (its program ended at once) is waited for, never joined by a second one on its data.
TEST(DatabaseService, AServerLeftStartingIsStoppedOrWaitedForNeverDoubled) {
    QTemporaryDir root;
    Stopper stopper;
    const QString folder = root.filePath("mysql");
    stopper.folders << folder;
    QString error;
    ASSERT_TRUE(DatabaseService(folder).StartDatabaseService(fastOptions(), &error)) << error.toStdString();
    ASSERT_TRUE(DatabaseService(folder).stop());

    // Launched, then given up: stopped when the start's object goes.
    {
        DatabaseService gaveUp(folder);
        ASSERT_TRUE(gaveUp.launch(fastOptions(), &error)) << error.toStdString();
        EXPECT_EQ(serverProcesses(folder), 1);
    }
    EXPECT_EQ(serverProcesses(folder), 0);
    EXPECT_FALSE(DatabaseService(folder).isRunning());

    // Left starting by a program that ended without a word (killed): the next start takes it.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QProcess server;
        server.setProgram(DatabaseService::serverProgram());
        server.setArguments({"--defaults-file=" + folder + "/my.cnf"});
        qint64 pid = 0;
        ASSERT_TRUE(server.startDetached(&pid));
        DatabaseService next(folder);
        ASSERT_TRUE(next.StartDatabaseService(fastOptions(), &error)) << error.toStdString();
        EXPECT_EQ(serverProcesses(folder), 1);
        QFile pidFile(folder + "/mariadbd.pid");
        ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(pidFile.readAll().trimmed().toLongLong(), pid) << "the server left starting is the one running";
        ASSERT_TRUE(next.stop());
        EXPECT_EQ(serverProcesses(folder), 0);
    }
}

// Asked whether it answers at all, a working server answers at once on its socket and over the network, and one
// stopped by a signal (as a dead disk holds it) keeps silent within the wait; asked over the network again and
// again, an office server never blocks the workstation for connections that ended before their login.
TEST(ServerAnswerTest, AWorkingServerAnswersAndAFrozenOneKeepsSilentOnItsSocketAndOverTheNetwork) {
    TempRoot root;
    DatabaseService service(root.path() + "/mysql");
    QTcpServer free;
    ASSERT_TRUE(free.listen(QHostAddress::LocalHost, 0));
    DatabaseService::Options options;
    options.tcpPort = free.serverPort();
    free.close();
    options.extraServerOptions = {"max_connect_errors=2"};
    QString error;
    ASSERT_TRUE(service.StartDatabaseService(options, &error)) << error.toStdString();
    const ServerAnswer::Endpoint onSocket{service.socketPath(), QString(), 0, QString(), QString()};
    const ServerAnswer::Endpoint overNetwork{QString(), "127.0.0.1", options.tcpPort, "root",
                                             DatabaseService::AdminPassword(service.folder())};
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(ServerAnswer::Greets(onSocket, 1000));
        EXPECT_TRUE(ServerAnswer::Greets(overNetwork, 1000));
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", "qyl_answer_test");
        db.setHostName("127.0.0.1");
        db.setPort(options.tcpPort);
        db.setUserName("root");
        db.setPassword(DatabaseService::AdminPassword(service.folder()));
        EXPECT_TRUE(db.open()) << "the workstation was blocked: " << db.lastError().text().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase("qyl_answer_test");

    const pid_t server = static_cast<pid_t>(ReadFile(service.folder() + "/mariadbd.pid").trimmed().toLongLong());
    ASSERT_GT(server, 0);
    ASSERT_EQ(::kill(server, SIGSTOP), 0);
    for (const ServerAnswer::Endpoint& endpoint : {onSocket, overNetwork}) {
        QElapsedTimer t;
        t.start();
        EXPECT_FALSE(ServerAnswer::Greets(endpoint, 1000)) << endpoint.host.toStdString();
        EXPECT_LT(t.elapsed(), 3000);
    }
    EXPECT_TRUE(ServerAnswer::NoAnswerText("LOCALHOST", service.socketPath())
                    .startsWith("The database server in " + service.folder() + " does not answer (process " +
                                QString::number(server) + ")."));
    EXPECT_TRUE(
        ServerAnswer::NoAnswerText("OFFICE", QString()).startsWith("The database server OFFICE does not answer."));
    ::kill(server, SIGCONT);
    EXPECT_TRUE(service.stop());
}
