#include <QDateTime>
#include <QTimer>
#include <cstdio>

#include "app/MDICMA.h"
#include "app/ProgramEnd.h"
#include "app/QylApplication.h"
#include "app/Startup.h"
#include "controls/AppIcon.h"
#include "controls/MessageBoxPrompt.h"
#include "core/AppContext.h"
#include "core/StartupSteps.h"
#include "platform/AppPaths.h"
#include "platform/FileLock.h"
#include "platform/FontAliases.h"

int main(int argc, char** argv) {
    ProgramEnd::CatchSignals();
    MessageBoxPrompt prompt(ProgramState::BuiltInTitle);
    AppContext ctx{AppPaths(), &prompt};
    // The private server starts first: it comes up while the toolkit, the fonts and the windows load. Only
    // the program that holds the root's guard launches it: a second start in the same moment hands over
    // to the first and never has a server of its own to stop.
    std::unique_ptr<FileLock> rootGuard = Startup::TakeRootGuardAtOnce(ctx);
    if (rootGuard) {
        QStringList early;
        for (int i = 1; i < argc; ++i) early << QString::fromLocal8Bit(argv[i]);
        LaunchDatabaseService(ctx, early.join(' '));
    }
    // The fonts the windows and prints ask for map onto metric-compatible ones; fontconfig reads the
    // file when the first font is needed, so it is put in place before the application starts.
    FontAliases::Install(ctx.paths.programDir());
    QylApplication app(argc, argv);
    QApplication::setWindowIcon(AppIcon());
    QApplication::setDesktopFileName("qylcma");
    app.attach(ctx);
    ProgramEnd::CatchSignals();
    // The command line is one comma-separated text.
    const QString commandLine = QCoreApplication::arguments().mid(1).join(' ');
    Startup startup(ctx);
    startup.adoptRootGuard(std::move(rootGuard));
    const int rc = startup.Main(commandLine);
    if (rc >= 0) {
        startup.letGo();
        ProgramEnd::Finish(ctx);
        return rc;
    }
    ProgramEnd::WatchExit(ctx);
    prompt.setTitle(ctx.state.ProductTitle);
    prompt.setParent(startup.mainWindow());
    // The start-up benchmark measures process start to the main window shown.
    if (qEnvironmentVariableIsSet("QYLCMA_START_TIMES"))
        std::fprintf(stderr, "qylcma-main-window-shown %lld\n", QDateTime::currentMSecsSinceEpoch());
    // exit, not quit: quit would ask the main window's close question.
    if (qEnvironmentVariableIsSet("QYLCMA_QUIT_AFTER_START"))
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    // A signal during the start ends the program as soon as the start is done.
    const int code = ProgramEnd::Requested() ? 0 : app.exec();
    // The private server ends with the last program that uses it; a start from now on no longer waits
    // for this program.
    startup.letGo();
    ProgramEnd::Finish(ctx);
    return code;
}
