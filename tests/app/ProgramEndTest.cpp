// The private server ends with the last program of its root, whichever road ends the program.
#include <gtest/gtest.h>
#include <signal.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "app/MDICMA.h"
#include "app/ProgramEnd.h"
#include "app/Startup.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "platform/AppPaths.h"
#include "platform/DatabaseService.h"
#include "support/ProgramProcess.h"
#include "support/TempRoot.h"
#include "support/TestServer.h"

namespace {

// The server processes started on a root's private data folder.
QList<qint64> serversOf(const QString& root) {
    const QByteArray own = "--defaults-file=" + QFile::encodeName(root + "/mysql/my.cnf");
    QList<qint64> pids;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number) continue;
        QFile cmdline("/proc/" + entry + "/cmdline");
        if (!cmdline.open(QIODevice::ReadOnly) || !cmdline.readAll().split('\0').contains(own)) continue;
        QFile stat("/proc/" + entry + "/stat");
        if (stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z")) continue;
        pids << pid;
    }
    return pids;
}

}  // namespace

// Master > Exit answered Yes: the program's server ends with it, unless a second program of the same
// root (a program of the family with its own title) still uses it; then it ends with that one, here
// by the close of its main window.
TEST(ProgramEnd, ExitStopsThePrivateServerUnlessAnotherProgramOfTheRootUsesIt) {
    TempRoot root;
    ScriptedPrompt prompt;
    AppContext first(AppPaths(root.path()), &prompt);
    Startup a(first);
    ASSERT_EQ(a.Main(""), -1) << prompt.messages.join("\n").toStdString();
    DatabaseService service(root.path() + "/mysql");
    ASSERT_TRUE(service.isRunning());
    ASSERT_EQ(serversOf(root.path()).size(), 1);

    ASSERT_TRUE(QDir().mkpath(root.path() + "/wymsetting"));
    ASSERT_TRUE(WriteFile(root.path() + "/wymsetting/wym.dat", "ProductName=Qyl Sibling\n"));
    ScriptedPrompt otherPrompt;
    AppContext second(AppPaths(root.path()), &otherPrompt);
    Startup b(second);
    ASSERT_EQ(b.Main(""), -1) << otherPrompt.messages.join("\n").toStdString();
    EXPECT_EQ(second.state.ProductTitle, "Qyl Sibling");

    QAction* exit = a.mainWindow()->findChild<QAction*>("MnuExit");
    ASSERT_NE(exit, nullptr);
    prompt.answers = {Prompt::Answer::Yes};
    exit->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(a.mainWindow()->isVisible());
    ProgramEnd::Finish(first);
    EXPECT_TRUE(service.isRunning()) << "the second program still uses it";
    EXPECT_EQ(serversOf(root.path()).size(), 1);

    otherPrompt.answers = {Prompt::Answer::Yes};
    ASSERT_TRUE(b.mainWindow()->close());
    QElapsedTimer t;
    t.start();
    ProgramEnd::Finish(second);
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_FALSE(service.isRunning());
    EXPECT_TRUE(serversOf(root.path()).isEmpty()) << "no server of the root is left";
}

// The real program, ended as the end of a session ends it (a termination signal): no server of its
// root is left. With a second program of the root running, the server stays until that one ends too.
TEST(ProgramEnd, TheRealProgramLeavesNoServerBehindAtTheEndOfTheSession) {
    TempRoot root;
    DatabaseService service(root.path() + "/mysql");
    // Up: the server answers and the program has checked the schema on it.
    auto waitUntilUp = [&](ProgramProcess& p, const QString& title) {
        for (int i = 0; i < 1200; ++i) {
            if (!p.running()) return false;
            if (service.isRunning() && QFile(root.path() + "/config.lan").open(QIODevice::ReadOnly)) {
                QFile lan(root.path() + "/config.lan");
                if (lan.open(QIODevice::ReadOnly) && lan.readAll().contains(title.toUtf8() + ",HALVORIC")) {
                    try {
                        Database db;
                        db.open(PrivateServerAdmin(service.folder()));
                        // Both programs' connections are open once each has its main window.
                        if (db.scalar("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() "
                                      "AND USER NOT IN ('system user', 'event_scheduler', 'unauthenticated user')")
                                .toInt() >= (title == "QylCMA" ? 1 : 2))
                            return true;
                    } catch (const DbError&) {
                    }
                }
            }
            QThread::msleep(100);
        }
        return false;
    };
    {
        ProgramProcess first(root.path());
        ASSERT_TRUE(waitUntilUp(first, "QylCMA")) << first.said();
        // Let the program reach its event loop.
        QThread::msleep(1500);
        first.terminate();
        ASSERT_TRUE(first.waitForEnd(30000)) << first.said();
        EXPECT_TRUE(first.endedNormally()) << first.said();
        EXPECT_EQ(first.exitCode(), 0) << first.said();
        EXPECT_FALSE(service.isRunning());
        EXPECT_TRUE(serversOf(root.path()).isEmpty()) << "no server of the root is left";
    }

    // Two programs of the root: the first ends, the server stays for the second.
    ProgramProcess again(root.path());
    ASSERT_TRUE(waitUntilUp(again, "QylCMA")) << again.said();
    ASSERT_TRUE(QDir().mkpath(root.path() + "/wymsetting"));
    ASSERT_TRUE(WriteFile(root.path() + "/wymsetting/wym.dat", "ProductName=Qyl Sibling\n"));
    ProgramProcess sibling(root.path());
    ASSERT_TRUE(waitUntilUp(sibling, "Qyl Sibling")) << sibling.said();
    QThread::msleep(1500);
    again.terminate();
    ASSERT_TRUE(again.waitForEnd(30000)) << again.said();
    EXPECT_TRUE(service.isRunning()) << "the sibling still uses it";
    sibling.terminate();
    ASSERT_TRUE(sibling.waitForEnd(30000)) << sibling.said();
    EXPECT_EQ(sibling.exitCode(), 0) << sibling.said();
    EXPECT_FALSE(service.isRunning());
    EXPECT_TRUE(serversOf(root.path()).isEmpty()) << "no server of the root is left";
}
