#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <future>
#include <optional>
#include <thread>

#include "app/FrmSplash.h"
#include "app/MDICMA.h"
#include "app/Startup.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "core/StartupSteps.h"
#include "core/Tables.h"
#include "platform/AppPaths.h"
#include "platform/DatabaseService.h"
#include "platform/FileLock.h"
#include "platform/SingleInstance.h"
#include "platform/UserSettings.h"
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

    runEvents(1000);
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
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QYLCMA_ROOT", root.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QYLCMA_BINARY, {});
    ASSERT_TRUE(first.waitForStarted());
    // Wait until the first has its main window (the LAN file is written before it).
    const QString key = SingleInstance::keyFor(root.path(), "QylCMA");
    bool up = false;
    for (int i = 0; i < 300 && !up; ++i) {
        QThread::msleep(100);
        up = QFile::exists(root.path() + "/config.lan") && QFile::exists(root.path() + "/mysql/mysql.sock");
    }
    ASSERT_TRUE(up) << first.readAllStandardError().toStdString();
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QYLCMA_BINARY, {});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

// Two starts in the same instant on a fresh root: one program runs, the other hands over to it and
// ends; the server is initialised once and its data folder is whole.
TEST(Startup, TwoStartsAtOnceOnAFreshRootGiveOneProgramAndOneServer) {
    TempRoot root;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QYLCMA_ROOT", root.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess a, b;
    for (QProcess* p : {&a, &b}) {
        p->setProcessEnvironment(env);
        p->start(QYLCMA_BINARY, {});
    }
    ASSERT_TRUE(a.waitForStarted());
    ASSERT_TRUE(b.waitForStarted());
    QProcess* ended = nullptr;
    QProcess* running = nullptr;
    for (int i = 0; i < 300 && !ended; ++i) {
        if (a.waitForFinished(100))
            ended = &a, running = &b;
        else if (b.waitForFinished(100))
            ended = &b, running = &a;
    }
    ASSERT_NE(ended, nullptr) << "neither start handed over";
    EXPECT_EQ(ended->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ended->exitCode(), 0) << ended->readAllStandardError().toStdString();
    DatabaseService service(root.path() + "/mysql");
    bool up = false;
    for (int i = 0; i < 600 && !up; ++i) {
        up = service.isRunning() && QFile::exists(root.path() + "/config.lan");
        if (!up) QThread::msleep(100);
    }
    EXPECT_TRUE(up);
    EXPECT_EQ(running->state(), QProcess::Running) << running->readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(root.path() + "/mysql/data/mysql/global_priv.frm"));
    running->kill();
    running->waitForFinished();
}

namespace {

// The server processes started on a root's settings (starting, running or stopping).
int serversOfRoot(const QString& root) { return ServerProcessesOf(root + "/mysql"); }

}  // namespace

// Two programs started at once on one root, again and again: whichever launches the server, when both
// have ended no server of the root is left running.
TEST(Startup, TwoStartsAtOnceLeaveNoServerRunningOnceBothEnd) {
    TempRoot root;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QYLCMA_ROOT", root.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QYLCMA_QUIT_AFTER_START", "1");
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        QProcess a, b;
        for (QProcess* p : {&a, &b}) {
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::MergedChannels);
            p->start(QYLCMA_BINARY, {});
        }
        for (QProcess* p : {&a, &b}) {
            ASSERT_TRUE(p->waitForFinished(120000)) << p->readAll().toStdString();
            EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
        }
        EXPECT_EQ(serversOfRoot(root.path()), 0);
        EXPECT_FALSE(DatabaseService(root.path() + "/mysql").isRunning());
    }
}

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
        ScriptedPrompt prompt;
        AppContext ctx(AppPaths(base), &prompt);
        Startup startup(ctx);
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(startup.Main(""), 1);
        EXPECT_LT(t.elapsed(), 5000);
        EXPECT_EQ(startup.mainWindow(), nullptr);
        ASSERT_EQ(prompt.messages.size(), 1) << prompt.messages.join("\n---\n").toStdString();
        if (deep) {
            EXPECT_TRUE(prompt.messages[0].contains("at most 107")) << prompt.messages[0].toStdString();
        } else {
            EXPECT_TRUE(prompt.messages[0].contains("held by")) << prompt.messages[0].toStdString();
            EXPECT_TRUE(prompt.messages[0].contains(QString::number(QCoreApplication::applicationPid())));
        }
        EXPECT_EQ(serversOfRoot(base), 0);
    }
}
