#include <QTimer>

#include "app/MDICMA.h"
#include "app/QylApplication.h"
#include "app/Startup.h"
#include "controls/AppIcon.h"
#include "controls/MessageBoxPrompt.h"
#include "core/AppContext.h"
#include "core/StartupSteps.h"
#include "platform/FontAliases.h"

int main(int argc, char** argv) {
    // The fonts the windows and prints ask for map onto metric-compatible ones; fontconfig reads the
    // file when the first font is needed, so it is put in place before the application starts.
    FontAliases::Install(AppPaths().programDir());
    QylApplication app(argc, argv);
    QApplication::setWindowIcon(AppIcon());
    QApplication::setDesktopFileName("qylcma");
    MessageBoxPrompt prompt(ProgramState::BuiltInTitle);
    AppContext ctx{AppPaths(), &prompt};
    app.attach(ctx);
    // The command line is one comma-separated text.
    const QString commandLine = QCoreApplication::arguments().mid(1).join(' ');
    Startup startup(ctx);
    const int rc = startup.Main(commandLine);
    if (rc >= 0) {
        StopDatabaseServiceWhenIdle(ctx);
        return rc;
    }
    prompt.setTitle(ctx.state.ProductTitle);
    prompt.setParent(startup.mainWindow());
    // The start-up benchmark measures process start to the main window shown.
    // exit, not quit: quit would ask the main window's close question.
    if (qEnvironmentVariableIsSet("QYLCMA_QUIT_AFTER_START"))
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    const int code = app.exec();
    // The private server ends with the last program that uses it.
    StopDatabaseServiceWhenIdle(ctx);
    return code;
}
