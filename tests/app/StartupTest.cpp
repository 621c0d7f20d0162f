#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstring>
#include <future>
#include <optional>
#include <thread>

#include "app/EventWatch.h"
#include "app/FrmSplash.h"
#include "app/MDICMA.h"
#include "app/Startup.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "core/RestorePoints.h"
#include "core/StartupSteps.h"
#include "core/Tables.h"
#include "platform/AppPaths.h"
#include "platform/DatabaseService.h"
#include "platform/FileLock.h"
#include "platform/SingleInstance.h"
#include "platform/UserSettings.h"
#include "support/ProgramProcess.h"
#include "support/TempRoot.h"
#include "support/TestServer.h"

TEST(Startup, InteractiveRoadOpensTheMainWindowOnThePrivateDatabase) {
    TempRoot root;
    ScriptedPrompt prompt;
    AppContext ctx(AppPaths(root.path()), &prompt);
    auto startup = std::make_unique<Startup>(ctx);
    ASSERT_EQ(startup->Main(""), -1) << prompt.messages.join("\n").toStdString();
    ASSERT_NE(startup->mainWindow(), nullptr);
    EXPECT_TRUE(startup->mainWindow()->isVisible());
    EXPECT_EQ(startup->mainWindow()->windowTitle(), "CMA");
    EXPECT_EQ(ctx.state.ProductTitle, "QylCMA");
    EXPECT_EQ(
        startup->stepCaptions(),
        QStringList({"Registering & Initializing Components...", "Sql Service is Opening", "Checking LAN setting...",
                     "Opening Database...", "Checking Previous version...", "Creating Restore point [Please wait]...",
                     "Creating & Checking Database...", "Checking Version...", "Loading..."}));
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join("\n").toStdString();
    EXPECT_EQ(ReadFile(root.path() + "/config.lan"),
              "QylCMA,HALVORIC,wym,localhost," + root.path() + "/QylCMA,1,,3306\n");
    EXPECT_EQ(ReadFile(root.path() + "/QylCMA/QylCMA.ini"), "[Product]\nQylCMA\n[Version]\n12.4.2\n");
    ASSERT_TRUE(ctx.db.isOpen());
    EXPECT_EQ(ctx.db.currentDatabase().toUpper(), "HALVORIC") << "names are stored in lower case";
    EXPECT_EQ(ctx.db
                  .scalar("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME IN "
                          "('HALVORIC', 'QylUtility')")
                  .toInt(),
              2);
    EXPECT_EQ(ctx.db.scalar("SELECT @@lower_case_table_names").toInt(), 1);
    // The LAN file may carry a password: nobody but its owner reads it.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_EQ(QFile::permissions(root.path() + "/config.lan") & others, QFile::Permissions());

    // At the end the private server keeps running while another client is connected to it...
    DatabaseService service(root.path() + "/mysql");
    {
        Database other;
        other.open(PrivateServerAdmin(service.folder()));
        EXPECT_FALSE(StopDatabaseServiceWhenIdle(ctx));
        EXPECT_TRUE(service.isRunning());
    }
    // ...or while another program of the root is starting it.
    {
        ctx.db.open(ConnectionSettings(ctx, ctx.state.DbName));
        FileLock starting(service.folder() + "/start.lock");
        ASSERT_TRUE(starting.tryLock());
        EXPECT_FALSE(StopDatabaseServiceWhenIdle(ctx));
        EXPECT_TRUE(service.isRunning());
    }
    // ...and stops, waited for, when the program was its last client: a client ending at the same moment
    // (another program of the root, at the end of the session) is given the moment it needs to go.
    ctx.db.open(ConnectionSettings(ctx, ctx.state.DbName));
    std::promise<void> connected;
    std::thread ending([&] {
        Database other;
        other.open(PrivateServerAdmin(service.folder()));
        connected.set_value();
        QThread::msleep(300);
        other.close();
    });
    connected.get_future().wait();
    EXPECT_TRUE(StopDatabaseServiceWhenIdle(ctx));
    ending.join();
    EXPECT_FALSE(service.isRunning());
    EXPECT_FALSE(ctx.db.isOpen());

    // The next start brings it up again on the same data.
    startup.reset();
    ScriptedPrompt again;
    AppContext next(AppPaths(root.path()), &again);
    Startup restart(next);
    ASSERT_EQ(restart.Main(""), -1) << again.messages.join("\n").toStdString();
    EXPECT_TRUE(service.isRunning());
    EXPECT_EQ(next.db.scalar(QString("SELECT COUNT(*) FROM ") + Tables::DBVersion).toInt(), 1);
    next.db.close();
}

// A start on a full disk (the server cannot make its temporary tables, the restore point cannot be made): the
// user, asked, starts without the restore point, and the start checks its tables without the server's
// temporary tables and opens the main window.
TEST(Startup, AFullDiskWithARestorePointDueStartsWithoutItWhenTheUserSaysYes) {
    TempRoot root;
    {
        ScriptedPrompt prompt;
        AppContext ctx(AppPaths(root.path()), &prompt);
        Startup startup(ctx);
        ASSERT_EQ(startup.Main(""), -1) << prompt.messages.join("\n").toStdString();
        startup.letGo();
        ctx.db.close();
    }
    // A restore point is due again; the server's temporary folder can take no file (a file stands where it was).
    for (const QString& f : QDir(root.path()).entryList({"*.kbu"}, QDir::Files)) QFile::remove(root.path() + "/" + f);
    const QString tmp = root.path() + "/mysql/tmp";
    ASSERT_TRUE(QDir().rename(tmp, tmp + ".away"));
    ASSERT_TRUE(WriteFile(tmp, "full"));
    struct Mended {
        QString tmp;
        ~Mended() {
            QFile::remove(tmp);
            QDir().rename(tmp + ".away", tmp);
        }
    } mended{tmp};

    ScriptedPrompt prompt;
    prompt.answers = {Prompt::Answer::Yes};
    AppContext ctx(AppPaths(root.path()), &prompt);
    Startup startup(ctx);
    ASSERT_EQ(startup.Main(""), -1) << prompt.messages.join("\n---\n").toStdString();
    ASSERT_NE(startup.mainWindow(), nullptr);
    EXPECT_TRUE(startup.mainWindow()->isVisible());
    ASSERT_EQ(prompt.messages.size(), 1) << prompt.messages.join("\n---\n").toStdString();
    EXPECT_TRUE(prompt.messages[0].startsWith("The restore point could not be made in " + root.path() + "."))
        << prompt.messages[0].toStdString();
    EXPECT_TRUE(QDir(root.path()).entryList({"*.kbu"}, QDir::Files).isEmpty());
    startup.letGo();
    ctx.db.close();
}

// The server's flush at the splash's close runs once the main window is on screen, once, and never
// inside a transaction of the program (a flush would commit it half-way).
TEST(Startup, ServerFlushRunsAfterTheMainWindowIsShownAndOutsideTransactions) {
    TempRoot root;
    ScriptedPrompt prompt;
    AppContext ctx(AppPaths(root.path()), &prompt);
    Startup startup(ctx);
    ASSERT_EQ(startup.Main(""), -1) << prompt.messages.join("\n").toStdString();
    // The flush resets the connection's statement counters.
    auto selects = [&] {
        return ctx.db
            .scalar("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME = 'COM_SELECT'")
            .toLongLong();
    };
    auto runEvents = [](int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
    };
    for (int i = 0; i < 5; ++i) selects();
    const qint64 before = selects();
    ASSERT_GE(before, 6) << "not yet flushed when the start returns";

    ctx.db.beginTransaction();
    runEvents(1500);
    EXPECT_GT(selects(), before) << "no flush inside the transaction";
    ctx.db.commit();

    // The flush comes within moments (a loaded machine is given its time): the counters start again.
    QElapsedTimer waited;
    waited.start();
    while (selects() > 2 && waited.elapsed() < 15000) runEvents(100);
    EXPECT_LE(selects(), 2) << "flushed once the transaction ended";
    for (int i = 0; i < 5; ++i) selects();
    runEvents(1000);
    EXPECT_GE(selects(), 6) << "flushed only once";
    ctx.db.close();
}

TEST(Startup, VendorFileReplacesTitleAndWritesFooterNote) {
    TempRoot root;
    QDir().mkpath(root.path() + "/wymsetting");
    ASSERT_TRUE(WriteFile(root.path() + "/wymsetting/wym.dat",
                          " productname =Acme CMA\nVendorShortName=ACME\nVendorLogoName=Acme\n"));
    ScriptedPrompt prompt;
    AppContext ctx(AppPaths(root.path()), &prompt);
    Startup startup(ctx);
    ASSERT_EQ(startup.Main(""), -1) << prompt.messages.join("\n").toStdString();
    EXPECT_EQ(ctx.state.ProductTitle, "Acme CMA");
    EXPECT_EQ(ctx.settings.GetSetting("Wym", "Footer", "Note"), "- A ACME Software Product");
    EXPECT_TRUE(ReadFile(root.path() + "/config.lan").startsWith("Acme CMA,HALVORIC,"));
    EXPECT_TRUE(QFile::exists(root.path() + "/QylCMA/QylCMA.ini")) << "version file under the built-in title";
    ctx.db.close();
}

TEST(Startup, SplashShowsVendorLogoAndVersion) {
    TempRoot root;
    AppContext ctx(AppPaths(root.path()));
    FrmSplash splash(ctx);
    EXPECT_EQ(splash.productLine(), "Qyl CMA/FM Tool (Ver. 12.4.2)");
    // The white shadow line lies one pixel (15 twips) to the left of and below the blue one.
    const QWidget* blue = splash.findChild<QWidget*>("lblpName");
    const QWidget* white = splash.findChild<QWidget*>("lblName1");
    EXPECT_EQ(white->x(), blue->x() - 1);
    EXPECT_EQ(white->y(), blue->y() + 1);
    EXPECT_EQ(splash.size(), QSize(6765 / 15, 4605 / 15));
}

TEST(Startup, BadLanSettingsEndWithMessageAndNoWindow) {
    TempRoot root;
    ASSERT_TRUE(WriteFile(root.path() + "/config.lan", "QylCMA,HALVORIC,wym,localhost,/no/such/path,1\n"));
    ScriptedPrompt prompt;
    AppContext ctx(AppPaths(root.path()), &prompt);
    Startup startup(ctx);
    EXPECT_EQ(startup.Main(""), 1);
    EXPECT_EQ(startup.mainWindow(), nullptr);
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains("Path /no/such/path not found. Please Check LAN Setting"));
}

TEST(Startup, VersionFileThatCannotBeWrittenIsLogged) {
    TempRoot root;
    // A file where the program folder belongs: the version file cannot be written.
    QFile blocker(root.path() + "/QylCMA");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(WriteFile(root.path() + "/config.lan", "QylCMA,HALVORIC,wym,remote.invalid,/no/such/path,1\n"));
    ScriptedPrompt prompt;
    AppContext ctx(AppPaths(root.path()), &prompt);
    Startup startup(ctx);
    EXPECT_EQ(startup.Main(""), 1);
    EXPECT_TRUE(ReadFile(root.path() + "/hv.log").startsWith("VERSION FILE\n"))
        << ReadFile(root.path() + "/hv.log").toStdString();
}

TEST(Startup, RemoteServerThatDoesNotAnswerEndsTheProgram) {
    TempRoot root;
    ASSERT_TRUE(WriteFile(root.path() + "/config.lan",
                          ("QylCMA,HALVORIC,admin,127.0.0.1," + root.path() + ",1,pw,1\n").toUtf8()));
    ScriptedPrompt prompt;
    AppContext ctx(AppPaths(root.path()), &prompt);
    Startup startup(ctx);
    EXPECT_EQ(startup.Main(""), 1);
    EXPECT_EQ(startup.mainWindow(), nullptr);
    ASSERT_FALSE(prompt.messages.isEmpty());
    EXPECT_TRUE(prompt.messages.last().contains("127.0.0.1"));
    EXPECT_FALSE(QFile::exists(root.path() + "/mysql/data")) << "no private server for a remote line";
}

// The main window loads its selection from the database, so this one runs on a test database.
class SingleInstanceWindow : public DbTest {};

TEST_F(SingleInstanceWindow, SecondStartActivatesTheFirst) {
    MDICMA* window = nullptr;
    MDICMA main(*ctx);
    window = &main;
    main.showMinimized();
    QApplication::processEvents();
    SingleInstance first(SingleInstance::keyFor(root.path(), "QylCMA"));
    ASSERT_TRUE(first.listen());
    QObject::connect(&first, &SingleInstance::activateRequested, window, &MDICMA::bringToFront);
    // The second process's side runs in a thread so that this event loop can answer it.
    bool activated = false;
    QThread* t = QThread::create([&] {
        SingleInstance second(SingleInstance::keyFor(root.path(), "QylCMA"));
        activated = second.ActivatePreviousInstance(5000);
    });
    t->start();
    while (!t->isFinished()) QApplication::processEvents(QEventLoop::AllEvents, 20);
    t->wait();
    delete t;
    EXPECT_TRUE(activated);
    EXPECT_FALSE(main.windowState() & Qt::WindowMinimized);
    SingleInstance other(SingleInstance::keyFor(root.path() + "/elsewhere", "QylCMA"));
    EXPECT_FALSE(other.ActivatePreviousInstance(300));
}

// Without a runtime folder of the user's own (the one Qt would use belongs to another account) the
// socket goes to the root folder, never to a name in the shared temporary folder.
TEST(SingleInstance, WithoutARuntimeFolderOfItsOwnTheSocketStaysInTheRoot) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a folder to another account needs root";
    // Qt's own fallback, <temp>/runtime-<user>, taken by another account.
    QTemporaryDir temp;
    const QString taken = temp.path() + "/runtime-" + qEnvironmentVariable("USER", "root");
    ASSERT_TRUE(QDir().mkpath(taken));
    ASSERT_EQ(::chown(QFile::encodeName(taken).constData(), 65534, 65534), 0);
    const QStringList names{"XDG_RUNTIME_DIR", "TMPDIR"};
    QList<std::optional<QByteArray>> saved;
    for (const QString& n : names)
        saved << (qEnvironmentVariableIsSet(qPrintable(n)) ? std::optional(qgetenv(qPrintable(n))) : std::nullopt);
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const QString key = SingleInstance::keyFor("/some/root", "QylCMA");
    for (int i = 0; i < names.size(); ++i)
        if (saved[i])
            qputenv(qPrintable(names[i]), *saved[i]);
        else
            qunsetenv(qPrintable(names[i]));
    EXPECT_TRUE(key.startsWith("/some/root/qylcma-")) << key.toStdString();
}

TEST(SingleInstance, SecondProcessEndsAndTheFirstKeepsRunning) {
    TempRoot root;
    ProgramProcess first(root.path());
    // Wait until the first has its main window (a fresh root's server is initialised first).
    ASSERT_TRUE(first.waitForOutput(ProgramProcess::WindowShown, 180000)) << first.said();
    ProgramProcess second(root.path());
    ASSERT_TRUE(second.waitForEnd(60000)) << second.said();
    EXPECT_EQ(second.exitCode(), 0) << second.said();
    EXPECT_FALSE(second.output().contains(ProgramProcess::WindowShown)) << second.said();
    EXPECT_TRUE(first.running()) << first.said();
}

// Two starts in the same instant on a fresh root: one program runs, the other hands over to it and
// ends; the server is initialised once and its data folder is whole.
TEST(Startup, TwoStartsAtOnceOnAFreshRootGiveOneProgramAndOneServer) {
    TempRoot root;
    ProgramProcess a(root.path());
    ProgramProcess b(root.path());
    ProgramProcess* ended = nullptr;
    ProgramProcess* running = nullptr;
    QElapsedTimer t;
    t.start();
    while (!ended && t.elapsed() < 120000) {
        if (a.ended())
            ended = &a, running = &b;
        else if (b.ended())
            ended = &b, running = &a;
        else
            QThread::msleep(50);
    }
    ASSERT_NE(ended, nullptr) << "neither start handed over. " << a.said() << "\n" << b.said();
    EXPECT_TRUE(ended->endedNormally());
    EXPECT_EQ(ended->exitCode(), 0) << ended->said();
    EXPECT_TRUE(running->waitForOutput(ProgramProcess::WindowShown, 180000)) << running->said();
    EXPECT_TRUE(DatabaseService(root.path() + "/mysql").isRunning());
    EXPECT_TRUE(QFile::exists(root.path() + "/config.lan"));
    EXPECT_TRUE(running->running()) << running->said();
    EXPECT_TRUE(QFile::exists(root.path() + "/mysql/data/mysql/global_priv.frm"));
}

namespace {

// The server processes started on a root's settings (starting, running or stopping).
int serversOfRoot(const QString& root) { return ServerProcessesOf(root + "/mysql"); }

}  // namespace

// Two programs started at once on one root, again and again: whichever launches the server, when both
// have ended no server of the root is left running.
TEST(Startup, TwoStartsAtOnceLeaveNoServerRunningOnceBothEnd) {
    TempRoot root;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        ProgramProcess a(root.path(), {{"QYLCMA_QUIT_AFTER_START", "1"}});
        ProgramProcess b(root.path(), {{"QYLCMA_QUIT_AFTER_START", "1"}});
        for (ProgramProcess* p : {&a, &b}) {
            ASSERT_TRUE(p->waitForEnd(120000)) << p->said();
            EXPECT_TRUE(p->endedNormally()) << p->said();
            EXPECT_EQ(p->exitCode(), 0) << p->said();
            EXPECT_FALSE(p->output().contains(ProgramProcess::PromptShown)) << p->said();
        }
        EXPECT_EQ(serversOfRoot(root.path()), 0);
        EXPECT_FALSE(DatabaseService(root.path() + "/mysql").isRunning());
    }
}

namespace {

// Runs the start in this process on `root`: it ends within limitMs without a main window on one message, returned.
QString TheStartsOneMessage(const QString& root, qint64 limitMs) {
    ScriptedPrompt prompt;
    AppContext ctx(AppPaths(root), &prompt);
    Startup startup(ctx);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(startup.Main(""), 1);
    EXPECT_LT(t.elapsed(), limitMs);
    EXPECT_EQ(startup.mainWindow(), nullptr);
    EXPECT_EQ(prompt.messages.size(), 1) << prompt.messages.join("\n---\n").toStdString();
    return prompt.messages.value(0);
}

}  // namespace

// One cause, one message, and the start ends at once: a socket held by another program, a root too
// deep for the server's socket.
TEST(Startup, AServerThatCannotStartIsOneMessageAndTheStartEndsAtOnce) {
    for (const bool deep : {false, true}) {
        SCOPED_TRACE(deep ? "too deep" : "socket held");
        TempRoot root;
        QString base = root.path();
        if (deep)
            while (QFile::encodeName(base + "/mysql/mysql.sock").size() <= DatabaseService::MaxSocketPath)
                base += "/deeper";
        QDir().mkpath(base + "/mysql");
        QLocalServer holder;
        if (!deep) {
            ASSERT_TRUE(holder.listen(base + "/mysql/mysql.sock"));
        }
        const QString said = TheStartsOneMessage(base, 5000);
        if (deep) {
            EXPECT_TRUE(said.contains("at most 107")) << said.toStdString();
        } else {
            EXPECT_TRUE(said.contains("held by")) << said.toStdString();
            EXPECT_TRUE(said.contains(QString::number(QCoreApplication::applicationPid())));
        }
        EXPECT_EQ(serversOfRoot(base), 0);
    }
}

namespace {

// A process named like the database server ("mariadbd") that holds a socket and never answers on it.
// Everything the child does after the fork is safe there (no allocation, no lock).
pid_t SilentServerOn(const QString& socketPath) {
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof(addr.sun_path))) return -1;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_NAME, "mariadbd", 0, 0, 0);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(fd, 64) != 0)
            ::_exit(1);
        for (;;) ::pause();
    }
    // Taken once a connection reaches it.
    for (int i = 0; i < 500 && child > 0; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
        ::close(fd);
        if (up) return child;
        QThread::msleep(10);
    }
    return -1;
}

// The process of the server running on a data folder.
pid_t ServerPidOf(const DatabaseService& service) {
    return static_cast<pid_t>(ReadFile(service.folder() + "/mariadbd.pid").trimmed().toLongLong());
}

}  // namespace

namespace {

// Starts the real program on `root`, whose server in `folder` does not answer (held by process
// `holder`): its start ends within its timeouts on one message that names the folder and the process,
// without a main window; the program's own connection, opened then, says the same.
void ExpectTheStartToSayNoAnswer(const QString& root, const QString& folder, pid_t holder) {
    const QString said =
        "The database server in " + folder + " does not answer (process " + QString::number(holder) + ").";
    QElapsedTimer t;
    t.start();
    ProgramProcess program(root);

    // While the program waits for its answer, this process's own opening of the connection meets the same
    // silence and says the same.
    {
        ScriptedPrompt prompt;
        AppContext ctx{AppPaths(root), &prompt};
        ctx.state.DbServer = "LOCALHOST";
        ctx.state.DbUser = "root";
        ctx.state.DbName = "HALVORIC";
        QElapsedTimer opening;
        opening.start();
        const StepResult opened = OpenConnection(ctx);
        EXPECT_LT(opening.elapsed(), 15000);
        EXPECT_TRUE(opened.fatal);
        EXPECT_TRUE(opened.message.startsWith(said)) << opened.message.toStdString();
        EXPECT_FALSE(ctx.db.isOpen());
    }

    const bool told = program.waitForOutput(ProgramProcess::PromptShown, 60000);
    const qint64 elapsed = t.elapsed();
    // The message box waits for its OK: the end of the session ends the program.
    QThread::msleep(300);
    program.terminate();
    EXPECT_TRUE(program.waitForEnd(30000)) << program.said();
    ASSERT_TRUE(told) << "no message within a minute. " << program.said();
    EXPECT_LT(elapsed, 20000) << program.said();
    EXPECT_TRUE(program.output().contains(said)) << program.said();
    EXPECT_EQ(program.output().count(ProgramProcess::PromptShown), 1) << "said once. " << program.said();
    EXPECT_FALSE(program.output().contains(ProgramProcess::WindowShown)) << program.said();
    EXPECT_EQ(program.exitCode(), 1) << program.said();
}

// The root's server frozen (stopped by a signal, as a dead disk holds it), with or without room left for
// another waiting connection (earlier tries to start fill the server's queue), ends the start with one message;
// the server's accounts are as they were once it runs again. The two cases run as tests of their own so that
// the suite's parallel entries share their waits.
void ExpectAFrozenServerToBeSaid(bool queueFull) {
    TempRoot root;
    DatabaseService service(root.path() + "/mysql");
    QString error;
    ASSERT_TRUE(service.StartDatabaseService({}, &error)) << error.toStdString();
    const QString password = DatabaseService::AdminPassword(service.folder());
    const pid_t server = ServerPidOf(service);
    ASSERT_GT(server, 0);
    ASSERT_EQ(::kill(server, SIGSTOP), 0);
    QList<int> waiting;
    if (queueFull) {
        const QByteArray path = QFile::encodeName(service.socketPath());
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
        for (int i = 0; i < 5000; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
                ::close(fd);
                break;
            }
            waiting << fd;
        }
        EXPECT_LT(waiting.size(), 5000);
    }
    ExpectTheStartToSayNoAnswer(root.path(), service.folder(), server);
    for (const int fd : waiting) ::close(fd);
    ::kill(server, SIGCONT);
    // Running again, the server is as it was: its administrator logs in with the kept password.
    EXPECT_EQ(DatabaseService::AdminPassword(service.folder()), password);
    Database admin;
    EXPECT_NO_THROW(admin.open(PrivateServerAdmin(service.folder())));
    admin.close();
    EXPECT_TRUE(service.stop());
    EXPECT_EQ(serversOfRoot(root.path()), 0);
}

}  // namespace

TEST(Startup, AFrozenServerEndsTheStartWithOneMessageNamingItsProcess) { ExpectAFrozenServerToBeSaid(false); }

TEST(Startup, AFrozenServerWithAFullQueueEndsTheStartTheSameWay) { ExpectAFrozenServerToBeSaid(true); }

namespace {

// Freezes the server the starting program waits on (stopped by a signal, as a dead disk holds it): the start ends
// within seconds on one message naming the folder and the process, and no main window; the server runs on after.
void ExpectTheFreezeToBeSaidOnce(ProgramProcess& program, const QString& folder, pid_t server) {
    ASSERT_EQ(::kill(server, SIGSTOP), 0);
    QElapsedTimer frozen;
    frozen.start();
    const bool told = program.waitForOutput(ProgramProcess::PromptShown, 60000);
    const qint64 elapsed = frozen.elapsed();
    QThread::msleep(300);
    program.terminate();
    EXPECT_TRUE(program.waitForEnd(30000)) << program.said();
    ::kill(server, SIGCONT);
    ASSERT_TRUE(told) << "no message within a minute. " << program.said();
    EXPECT_LT(elapsed, 20000) << program.said();
    EXPECT_TRUE(program.output().contains("The database server in " + folder + " does not answer (process " +
                                          QString::number(server) + ")."))
        << program.said();
    EXPECT_EQ(program.output().count(ProgramProcess::PromptShown), 1) << "said once. " << program.said();
    EXPECT_FALSE(program.output().contains(ProgramProcess::WindowShown)) << program.said();
}

}  // namespace

namespace {

// A root whose server has been initialised once and is stopped: the program's start launches it.
void StopAfterAFirstStart(const QString& root) {
    DatabaseService service(root + "/mysql");
    QString error;
    ASSERT_TRUE(service.StartDatabaseService({}, &error)) << error.toStdString();
    ASSERT_TRUE(service.stop());
}

// The server process that the program starting on the root of `service` launches, caught a moment after its process
// appears or, `atTheSocket`, as its socket first greets; 0 when none appeared within 30 s.
pid_t LaunchedServerOf(ProgramProcess& program, const DatabaseService& service, bool atTheSocket) {
    QElapsedTimer t;
    t.start();
    pid_t server = 0;
    while (server <= 0 && t.elapsed() < 30000 && !program.ended()) {
        const QByteArray own = "--defaults-file=" + QFile::encodeName(service.folder() + "/my.cnf");
        for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile cmdline("/proc/" + entry + "/cmdline");
            if (entry.toInt() > 0 && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().split('\0').contains(own))
                server = entry.toInt();
        }
    }
    if (server <= 0) return 0;
    if (atTheSocket)
        while (t.elapsed() < 30000 && !program.ended() &&
               !(QFile::exists(service.socketPath()) && !service.isSilent(2000)))
            QThread::usleep(500);
    else
        QThread::msleep(50);
    return server;
}

// The program launches its stopped server, which freezes (stopped by a signal, as a dead disk holds it) a moment
// after its process appears, before it takes connections, or as its socket first greets, while the start's
// service connection, its own connection or the restore point's dump waits on it: the start ends within seconds on
// the message that names the folder and the process, quoting none of the server's notes or warnings, and ends the
// process it launched (no server of the root is left); the data folder starts again as it was.
void ExpectAServerFrozenAsItStartsToBeNamed(bool atTheSocket) {
    TempRoot root;
    StopAfterAFirstStart(root.path());
    if (::testing::Test::HasFatalFailure()) return;
    DatabaseService service(root.path() + "/mysql");
    ProgramProcess program(root.path());
    const pid_t server = LaunchedServerOf(program, service, atTheSocket);
    ASSERT_GT(server, 0) << program.said();
    ExpectTheFreezeToBeSaidOnce(program, service.folder(), server);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_FALSE(program.output().contains("[Warning]")) << program.said();
    EXPECT_FALSE(program.output().contains("[Note]")) << program.said();
    EXPECT_TRUE(program.output().contains("The program had started it and has ended it")) << program.said();
    EXPECT_EQ(serversOfRoot(root.path()), 0);
    QString error;
    ASSERT_TRUE(service.StartDatabaseService({}, &error)) << error.toStdString();
    Database admin;
    EXPECT_NO_THROW(admin.open(PrivateServerAdmin(service.folder())));
    admin.close();
}

// The server the program launched stalls for 5.5 or 7 seconds (stopped by a signal, then let go on) a moment after
// its process appears or as its socket first greets: the start looks once more before it ends on the server, and
// goes on to the main window without a message.
void ExpectAStallAsTheServerStartsToBeWaitedOut(bool atTheSocket) {
    TempRoot root;
    StopAfterAFirstStart(root.path());
    if (::testing::Test::HasFatalFailure()) return;
    DatabaseService service(root.path() + "/mysql");
    for (const int stallMs : {5500, 7000}) {
        SCOPED_TRACE(stallMs);
        ProgramProcess program(root.path());
        const pid_t server = LaunchedServerOf(program, service, atTheSocket);
        ASSERT_GT(server, 0) << program.said();
        ASSERT_EQ(::kill(server, SIGSTOP), 0);
        QThread::msleep(stallMs);
        ::kill(server, SIGCONT);
        EXPECT_TRUE(program.waitForOutput(ProgramProcess::WindowShown, 60000)) << program.said();
        EXPECT_FALSE(program.output().contains(ProgramProcess::PromptShown)) << program.said();
        program.terminate();
        ASSERT_TRUE(program.waitForEnd(60000)) << program.said();
        EXPECT_EQ(serversOfRoot(root.path()), 0) << program.said();
    }
}

}  // namespace

TEST(Startup, AServerThatFreezesAsItStartsIsNamedWithinSeconds) { ExpectAServerFrozenAsItStartsToBeNamed(false); }

TEST(Startup, AServerThatFreezesAsItFirstGreetsIsNamedWithinSeconds) { ExpectAServerFrozenAsItStartsToBeNamed(true); }

TEST(Startup, AServerThatStallsAsItStartsIsWaitedOut) { ExpectAStallAsTheServerStartsToBeWaitedOut(false); }

TEST(Startup, AServerThatStallsAsItFirstGreetsIsWaitedOut) { ExpectAStallAsTheServerStartsToBeWaitedOut(true); }

// The server answers the program's first steps and freezes while a statement of the start waits on it (here the
// version step's update, held by another client's row lock so that the moment is sure): the start ends within
// seconds on the same one message, not at the statement's own answer limit.
TEST(Startup, AServerThatFreezesUnderAStatementOfTheStartIsNamedWithinSeconds) {
    TempRoot root;
    {
        ProgramProcess first(root.path(), {{"QYLCMA_QUIT_AFTER_START", "1"}});
        ASSERT_TRUE(first.waitForEnd(180000)) << first.said();
        ASSERT_EQ(first.exitCode(), 0) << first.said();
    }
    DatabaseService service(root.path() + "/mysql");
    QString error;
    ASSERT_TRUE(service.StartDatabaseService({}, &error)) << error.toStdString();
    const pid_t server = ServerPidOf(service);
    ASSERT_GT(server, 0);
    Database holder;
    holder.open(PrivateServerAdmin(service.folder()));
    holder.useDatabase("HALVORIC");
    holder.beginTransaction();
    holder.query(QString("SELECT * FROM ") + Tables::DBVersion + " FOR UPDATE");
    Database looker;
    looker.open(PrivateServerAdmin(service.folder()));

    ProgramProcess program(root.path());
    QElapsedTimer t;
    t.start();
    bool waiting = false;
    while (!waiting && t.elapsed() < 60000 && !program.ended()) {
        waiting = looker
                      .scalar(
                          "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() AND "
                          "INFO LIKE 'UPDATE %'")
                      .toInt() > 0;
        if (!waiting) QThread::msleep(20);
    }
    ASSERT_TRUE(waiting) << program.said();
    ExpectTheFreezeToBeSaidOnce(program, service.folder(), server);
    if (::testing::Test::HasFatalFailure()) return;
    // Running again, the server has lost nothing.
    holder.close();
    looker.close();
    Database admin;
    EXPECT_NO_THROW(admin.open(PrivateServerAdmin(service.folder())));
    EXPECT_EQ(admin.scalar(QString("SELECT COUNT(*) FROM HALVORIC.") + Tables::DBVersion).toInt(), 1);
    admin.close();
    EXPECT_TRUE(service.stop());
}

// A process named like the server holding its socket without answering ends the start the same way.
TEST(Startup, ASilentProcessOnTheServersSocketEndsTheStartWithOneMessageNamingIt) {
    TempRoot root;
    const QString folder = root.path() + "/mysql";
    ASSERT_TRUE(QDir().mkpath(folder));
    const pid_t holder = SilentServerOn(DatabaseService(folder).socketPath());
    ASSERT_GT(holder, 0);
    ExpectTheStartToSayNoAnswer(root.path(), folder, holder);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(serversOfRoot(root.path()), 0);
}

// A double-click that starts the program twice on a root whose server is stopped: only the start that
// holds the root's guard launches the server, the other hands over to it at once without launching one
// it would then have to stop, and the window is on screen within seconds, not after the minute a second
// server's stop took.
TEST(Startup, TwoStartsInTheSameSecondOnAStoppedServerShowOneWindowWithinSeconds) {
    TempRoot root;
    {
        ProgramProcess first(root.path(), {{"QYLCMA_QUIT_AFTER_START", "1"}});
        ASSERT_TRUE(first.waitForEnd(180000)) << first.said();
        ASSERT_EQ(first.exitCode(), 0) << first.said();
    }
    ASSERT_EQ(serversOfRoot(root.path()), 0);

    // The start that comes second, in the moment the first holds the root but has not launched the
    // server yet (this test stands in for the first): it hands over and never launches a server.
    {
        const QString key = SingleInstance::keyFor(root.path(), "QylCMA");
        FileLock guard(root.path() + "/." + QFileInfo(key).fileName() + ".lock");
        ASSERT_TRUE(guard.tryLock());
        SingleInstance first(key);
        ASSERT_TRUE(first.listen());
        bool asked = false;
        QObject::connect(&first, &SingleInstance::activateRequested, [&] { asked = true; });
        QElapsedTimer t;
        t.start();
        ProgramProcess second(root.path());
        int servers = 0;
        while (!second.ended() && t.elapsed() < 60000) {
            servers = qMax(servers, serversOfRoot(root.path()));
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        const qint64 elapsed = t.elapsed();
        ASSERT_TRUE(second.ended()) << second.said();
        EXPECT_EQ(second.exitCode(), 0) << second.said();
        EXPECT_TRUE(asked) << second.said();
        EXPECT_EQ(servers, 0) << "the second start launched a server. " << second.said();
        EXPECT_EQ(serversOfRoot(root.path()), 0);
        EXPECT_LT(elapsed, 15000) << second.said();
    }
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        QElapsedTimer t;
        t.start();
        ProgramProcess a(root.path());
        ProgramProcess b(root.path());
        ProgramProcess* shown = nullptr;
        ProgramProcess* handedOver = nullptr;
        while (t.elapsed() < 120000 && !(shown && handedOver)) {
            for (ProgramProcess* p : {&a, &b}) {
                if (!shown && p->output().contains(ProgramProcess::WindowShown)) shown = p;
                if (!handedOver && p->ended()) handedOver = p;
            }
            QThread::msleep(20);
        }
        const qint64 elapsed = t.elapsed();
        ASSERT_NE(shown, nullptr) << "no window. " << a.said() << "\n" << b.said();
        ASSERT_NE(handedOver, nullptr) << "both still run. " << a.said() << "\n" << b.said();
        ASSERT_NE(shown, handedOver) << shown->said();
        EXPECT_LT(elapsed, 30000) << a.said() << "\n" << b.said();
        EXPECT_EQ(handedOver->exitCode(), 0) << handedOver->said();
        EXPECT_FALSE(handedOver->output().contains(ProgramProcess::WindowShown)) << handedOver->said();
        EXPECT_FALSE(shown->output().contains(ProgramProcess::PromptShown)) << shown->said();
        EXPECT_EQ(serversOfRoot(root.path()), 1);
        // The end of the session ends it, and its server with it: the next round starts on a stopped server.
        shown->terminate();
        ASSERT_TRUE(shown->waitForEnd(60000)) << shown->said();
        EXPECT_EQ(shown->exitCode(), 0) << shown->said();
        EXPECT_EQ(serversOfRoot(root.path()), 0);
    }
}

// Another database server runs on the root's data folder (started by hand on settings of its own): the start ends
// within seconds on one message naming that server's process, ends the server it launched (which waits for the
// other's lock and would take the folder once the other ends, with no program to stop it), and no server of this
// start runs afterwards, also once the other has ended.
TEST(Startup, AnotherServerOnTheDataFolderIsNamedAndNoServerOfTheStartStays) {
    TempRoot root;
    StopAfterAFirstStart(root.path());
    if (::testing::Test::HasFatalFailure()) return;
    DatabaseService service(root.path() + "/mysql");
    // The other server: the folder's data, with a socket, process file, log and temporary folder of its own.
    DatabaseService otherPlace(root.path() + "/other");
    ASSERT_TRUE(QDir().mkpath(otherPlace.folder() + "/tmp"));
    QString settings = ReadFile(service.folder() + "/my.cnf");
    ASSERT_TRUE(settings.contains("datadir=" + service.folder() + "/data"));
    for (const char* file : {"/mysql.sock", "/mariadbd.pid", "/error.log", "/tmp\n"})
        settings.replace(service.folder() + file, otherPlace.folder() + file);
    ASSERT_TRUE(WriteFile(otherPlace.folder() + "/my.cnf", settings.toUtf8()));
    QProcess other;
    other.setProgram(DatabaseService::serverProgram());
    other.setArguments({"--defaults-file=" + otherPlace.folder() + "/my.cnf"});
    other.setProcessChannelMode(QProcess::ForwardedChannels);
    other.start();
    ASSERT_TRUE(other.waitForStarted());
    struct Ender {
        QProcess& p;
        ~Ender() {
            p.terminate();
            if (!p.waitForFinished(60000)) p.kill();
        }
    } ender{other};
    QElapsedTimer up;
    up.start();
    while (!otherPlace.isRunning() && up.elapsed() < 60000) QThread::msleep(50);
    ASSERT_TRUE(otherPlace.isRunning()) << ReadFile(otherPlace.errorLogPath()).toStdString();

    const QString said = TheStartsOneMessage(root.path(), 10000);
    EXPECT_TRUE(said.startsWith("Another database server (mariadbd, process " + QString::number(other.processId()) +
                                ") uses the data folder " + service.folder() + "/data"))
        << said.toStdString();
    EXPECT_EQ(serversOfRoot(root.path()), 0);

    // Once the other has ended, no server of the start takes the folder.
    other.terminate();
    ASSERT_TRUE(other.waitForFinished(60000));
    QThread::msleep(1500);
    EXPECT_EQ(serversOfRoot(root.path()), 0);
    EXPECT_FALSE(service.isRunning());
}

// The server stopped right after the main window shows, while the start's flush would run on it (stopped by a signal,
// as a dead disk holds it): the window repaints and takes a key within a second all along, the user's first action
// that needs the server says that it does not answer, and once the server goes on nothing is lost.
TEST(Startup, AServerStoppedAsTheWindowShowsLeavesTheWindowAnswering) {
    TempRoot root;
    ScriptedPrompt prompt;
    AppContext ctx(AppPaths(root.path()), &prompt);
    Startup startup(ctx);
    ASSERT_EQ(startup.Main(""), -1) << prompt.messages.join("\n").toStdString();
    MDICMA* window = startup.mainWindow();
    ASSERT_NE(window, nullptr);
    ctx.db.execText("CREATE TABLE KeptBeforeTheStop (n INT)");
    ctx.db.exec("INSERT INTO KeptBeforeTheStop VALUES (?)", {42});
    const pid_t server = ServerPidOf(DatabaseService(root.path() + "/mysql"));
    ASSERT_GT(server, 0);
    ASSERT_EQ(::kill(server, SIGSTOP), 0);
    struct Continue {
        pid_t p;
        ~Continue() { ::kill(p, SIGCONT); }
    } goOn{server};

    // For four seconds the window is asked to repaint every 20 ms, and a key comes every half second.
    QElapsedTimer t;
    t.start();
    qint64 lastPaint = 0;
    qint64 longestWithoutPaint = 0;
    qint64 keySent = -1;
    qint64 lastKey = 0;
    qint64 longestKeyWait = 0;
    int keysSeen = 0;
    EventWatch painted(window, [&](QEvent* e) {
        if (e->type() == QEvent::Paint) {
            longestWithoutPaint = qMax(longestWithoutPaint, t.elapsed() - lastPaint);
            lastPaint = t.elapsed();
        }
        if (e->type() == QEvent::KeyPress && keySent >= 0) {
            longestKeyWait = qMax(longestKeyWait, t.elapsed() - keySent);
            keySent = -1;
            ++keysSeen;
        }
    });
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, window, [&] {
        window->update();
        if (keySent < 0 && t.elapsed() - lastKey >= 500) {
            keySent = lastKey = t.elapsed();
            QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier));
            QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier));
        }
    });
    repaint.start(20);
    QEventLoop loop;
    QTimer::singleShot(4000, &loop, &QEventLoop::quit);
    loop.exec();
    repaint.stop();
    EXPECT_LT(longestWithoutPaint, 1000);
    EXPECT_GE(keysSeen, 4);
    EXPECT_LT(longestKeyWait, 1000);
    EXPECT_TRUE(ReadFile(root.path() + "/hv.log").contains("FlushServer")) << "the flush met the stopped server";

    // The first action that needs the server says so in the program's words.
    try {
        ctx.db.scalar("SELECT n FROM KeptBeforeTheStop");
        ADD_FAILURE() << "a stopped server answered";
    } catch (const NoAnswerError& e) {
        EXPECT_TRUE(e.description().contains("does not answer")) << e.description().toStdString();
    }

    ::kill(server, SIGCONT);
    EXPECT_EQ(ctx.db.scalar("SELECT n FROM KeptBeforeTheStop").toInt(), 42);
    ctx.db.exec("INSERT INTO KeptBeforeTheStop VALUES (?)", {43});
    EXPECT_EQ(ctx.db.scalar("SELECT SUM(n) FROM KeptBeforeTheStop").toInt(), 85);
    EXPECT_EQ(ctx.db.scalar(QString("SELECT COUNT(*) FROM ") + Tables::DBVersion).toInt(), 1);
    startup.letGo();
    ctx.db.close();
}

// The server cannot write its pid file (a folder stands in its place): the start ends on the server's own reason,
// which tells the user what to mend, not on what its socket answered after it ended.
TEST(Startup, APidFileThatIsAFolderEndsTheStartOnTheServersOwnReason) {
    TempRoot root;
    StopAfterAFirstStart(root.path());
    if (::testing::Test::HasFatalFailure()) return;
    const QString folder = root.path() + "/mysql";
    ASSERT_TRUE(QDir().mkpath(folder + "/mariadbd.pid"));
    const QString said = TheStartsOneMessage(root.path(), 60000);
    EXPECT_TRUE(said.startsWith("The database server in " + folder + " ended at start:\n")) << said.toStdString();
    EXPECT_TRUE(said.contains("can't create PID file: Is a directory")) << said.toStdString();
    EXPECT_TRUE(said.contains(folder + "/mariadbd.pid")) << said.toStdString();
    EXPECT_FALSE(said.contains("Can't connect")) << said.toStdString();
    EXPECT_EQ(serversOfRoot(root.path()), 0);
}

// The server the start launched answers, then ends (shut down from outside) while the start goes on, and another
// program takes its socket and keeps silent on it: the start ends on the server's own last lines, not on the
// silence of the program that answers now.
TEST(Startup, AServerThatEndsDuringTheStartIsToldInItsOwnWordsWhateverItsSocketThenAnswers) {
    TempRoot root;
    StopAfterAFirstStart(root.path());
    if (::testing::Test::HasFatalFailure()) return;
    const DatabaseService service(root.path() + "/mysql");
    pid_t holder = 0;
    bool ended = false;
    // Looked at whenever the start lets events through: as soon as the server greets, it is shut down and a
    // silent program takes its socket.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (ended || !QFile::exists(service.socketPath()) ||
            service.probeSocket() != DatabaseService::SocketState::Server)
            return;
        ended = true;
        const pid_t server = ServerPidOf(service);
        ASSERT_GT(server, 0);
        ASSERT_EQ(::kill(server, SIGTERM), 0);
        QElapsedTimer t;
        t.start();
        while (ServerProcessesOf(service.folder()) > 0 && t.elapsed() < 60000) QThread::msleep(10);
        QFile::remove(service.socketPath());
        holder = SilentServerOn(service.socketPath());
    });
    watch.start(5);
    const QString said = TheStartsOneMessage(root.path(), 60000);
    watch.stop();
    if (holder > 0) {
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
    }
    ASSERT_TRUE(ended) << "the server was not caught answering: " << said.toStdString();
    EXPECT_GT(holder, 0);
    EXPECT_TRUE(said.startsWith("The database server in " + service.folder() + " ended at start:\n"))
        << said.toStdString();
    EXPECT_TRUE(said.contains("Shutdown complete")) << said.toStdString();
    EXPECT_FALSE(said.contains("does not answer")) << said.toStdString();
    EXPECT_EQ(serversOfRoot(root.path()), 0);
}

// A program ended between the writing of a restore point and its rename leaves the whole archive under its part
// name (and the zip library's temporary file beside it). A start that finds the root held by a running program
// leaves them alone (that program may be writing them); the next start that holds the root removes them and keeps
// the restore points.
TEST(Startup, ARestorePointCutBeforeItsRenameIsRemovedByTheNextStartThatHoldsTheRoot) {
    TempRoot root;
    {
        ScriptedPrompt prompt;
        AppContext ctx(AppPaths(root.path()), &prompt);
        Startup startup(ctx);
        ASSERT_EQ(startup.Main(""), -1) << prompt.messages.join("\n").toStdString();
        startup.letGo();
        StopDatabaseServiceWhenIdle(ctx);
    }
    QDir dir(root.path());
    const QStringList points = dir.entryList({"tmp*.kbu"}, QDir::Files, QDir::Name);
    ASSERT_EQ(points.size(), 1);
    const QString made = root.path() + "/" + points.first();
    const QStringList cut = {root.path() + "/tmp261231235959.kbu.part",
                             root.path() + "/tmp261231235959.kbu.part.x1Y2z3"};
    auto leaveCut = [&] {
        for (const QString& part : cut) {
            QFile::remove(part);
            ASSERT_TRUE(QFile::copy(made, part));
        }
    };

    {
        ProgramProcess running(root.path());
        ASSERT_TRUE(running.waitForOutput(ProgramProcess::WindowShown, 120000)) << running.said();
        leaveCut();
        ScriptedPrompt prompt;
        AppContext ctx(AppPaths(root.path()), &prompt);
        Startup second(ctx);
        EXPECT_EQ(second.Main(""), 0) << "handed over to the running program";
        for (const QString& part : cut) EXPECT_TRUE(QFile::exists(part)) << part.toStdString();
        running.terminate();
        ASSERT_TRUE(running.waitForEnd(60000)) << running.said();
    }

    ScriptedPrompt prompt;
    AppContext ctx(AppPaths(root.path()), &prompt);
    Startup next(ctx);
    ASSERT_EQ(next.Main(""), -1) << prompt.messages.join("\n").toStdString();
    for (const QString& part : cut) EXPECT_FALSE(QFile::exists(part)) << part.toStdString();
    EXPECT_EQ(dir.entryList({"tmp*.kbu*"}, QDir::Files, QDir::Name), points);
    const RestorePoints::Scan scan = RestorePoints(ctx).ScanFile();
    EXPECT_EQ(scan.paths, QStringList{made});
    next.letGo();
    ctx.db.close();
}

// The server the start launched is shut down from outside just as the restore point is to be made: the start does
// not ask whether to go on without the restore point, it ends on one message, the server's own last lines.
TEST(Startup, AServerThatEndsAsTheRestorePointIsMadeIsToldOnceInItsOwnWords) {
    TempRoot root;
    StopAfterAFirstStart(root.path());
    if (::testing::Test::HasFatalFailure()) return;
    const DatabaseService service(root.path() + "/mysql");
    ScriptedPrompt prompt;
    // The restore switch's question comes when an earlier test left Shift down in the toolkit's state: the switch
    // stays on.
    prompt.answers = {Prompt::Answer::No, Prompt::Answer::Yes};
    AppContext ctx(AppPaths(root.path()), &prompt);
    Startup startup(ctx);
    bool ended = false;
    // Runs whenever the start lets events through, so also at the restore point's caption, before its step.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (ended || startup.stepCaptions().value(startup.stepCaptions().size() - 1) !=
                         "Creating Restore point [Please wait]...")
            return;
        ended = true;
        const pid_t server = ServerPidOf(service);
        ASSERT_GT(server, 0);
        ASSERT_EQ(::kill(server, SIGTERM), 0);
        QElapsedTimer t;
        t.start();
        while (ServerProcessesOf(service.folder()) > 0 && t.elapsed() < 60000) QThread::msleep(10);
    });
    watch.start(0);
    EXPECT_EQ(startup.Main(""), 1);
    watch.stop();
    ASSERT_TRUE(ended) << prompt.messages.join("\n---\n").toStdString();
    prompt.messages.removeIf([](const QString& m) { return m.startsWith("\nDo you want Turn"); });
    ASSERT_EQ(prompt.messages.size(), 1) << prompt.messages.join("\n---\n").toStdString();
    EXPECT_TRUE(prompt.messages[0].startsWith("The database server in " + service.folder() + " ended at start:\n"))
        << prompt.messages[0].toStdString();
    EXPECT_TRUE(prompt.messages[0].contains("Shutdown complete")) << prompt.messages[0].toStdString();
    EXPECT_EQ(startup.mainWindow(), nullptr);
    EXPECT_TRUE(QDir(root.path()).entryList({"tmp*.kbu*"}, QDir::Files).isEmpty());
    EXPECT_EQ(serversOfRoot(root.path()), 0);
}
