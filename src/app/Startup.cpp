#include "app/Startup.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <exception>
#include <functional>
#include <utility>

#include "app/FrmSplash.h"
#include "app/MDICMA.h"
#include "core/AppContext.h"
#include "core/CommandLine.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "core/Prompt.h"
#include "core/RestorePoints.h"
#include "core/StartupSteps.h"
#include "core/VendorSettings.h"
#include "core/VersionFile.h"
#include "platform/AppPaths.h"
#include "platform/ClientTimeouts.h"
#include "platform/DatabaseService.h"
#include "platform/FileLock.h"
#include "platform/SingleInstance.h"
#include "platform/UserSettings.h"

namespace {

// Runs a piece of work once the window it watches has been drawn for the first time (its first
// exposure, when the drawing is done), or after a second at the latest; a piece of work that cannot run
// yet (it returns false) is tried again a little later. Owned by the main window: nothing runs after it.
class AfterShow : public QObject {
public:
    AfterShow(QObject* owner, std::function<bool()> work) : QObject(owner), work_(std::move(work)) {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (work_()) {
                deleteLater();
                return;
            }
            timer_.start(200);
        });
        timer_.start(1000);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The drawing follows the exposure in the same delivery: the work is queued behind it.
        if (event->type() == QEvent::Expose && !exposed_) {
            exposed_ = true;
            watched->removeEventFilter(this);
            timer_.start(0);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> work_;
    QTimer timer_;
    bool exposed_ = false;
};

// The program title: the vendor's product name, or the built-in title.
QString productTitle(const AppPaths& paths) {
    const QString title = ReadVendorSetting(paths.vendorDir(), "ProductName");
    return title.isEmpty() ? QString(ProgramState::BuiltInTitle) : title;
}

// The guard of one root and title: a lock file in the root, named after the single-instance socket.
QString rootGuardPath(const QString& root, const QString& title) {
    return root + "/." + SingleInstance::nameFor(root, title) + ".lock";
}

}  // namespace

Startup::Startup(AppContext& ctx) : ctx_(ctx) {}
Startup::~Startup() = default;

std::unique_ptr<FileLock> Startup::TakeRootGuardAtOnce(const AppContext& ctx) {
    const QString root = ctx.paths.root();
    if (!QDir().mkpath(root)) return nullptr;
    auto guard = std::make_unique<FileLock>(rootGuardPath(root, productTitle(ctx.paths)));
    if (!guard->tryLock()) return nullptr;
    return guard;
}

void Startup::adoptRootGuard(std::unique_ptr<FileLock> guard) {
    if (guard && guard->isLocked()) rootGuard_ = std::move(guard);
}

void Startup::letGo() {
    instance_.reset();
    rootGuard_.reset();
}

// Shows a step's message; true when start-up goes on.
bool Startup::report(const StepResult& r) {
    // A private server found not answering ends the start on that one message, whatever the step made of its
    // failure: the next step would only wait on it again.
    const bool silent = serverWatch_ && serverWatch_->silent();
    // The server this start launched has ended: the start ends on the server's own words, whatever the step made
    // of its end (a refused connection, a socket another program holds, silence), for they tell what to mend.
    if (!r.ok || silent) {
        const QString why = DatabaseService(ctx_.paths.mysqlDir()).whyEnded(launchedServer_);
        if (!why.isEmpty()) {
            launchedServer_ = {};
            ctx_.prompt->message(why, Prompt::Icon::Critical, ctx_.state.ProductTitle);
            return false;
        }
    }
    if (!silent && !r.fatal) {
        if (!r.message.isEmpty()) ctx_.prompt->message(r.message, Prompt::Icon::Critical, ctx_.state.ProductTitle);
        return true;
    }
    // The step's own words for a server that does not answer are kept (they may say that the start ended it).
    QString message = silent && !r.message.contains(" does not answer") ? serverWatch_->noAnswerText() : r.message;
    // The server this start launched does not stay behind it: one that answers is stopped at the program's end,
    // one that does not is ended now, and the message says so.
    const qint64 launched = std::exchange(launchedServer_, {}).pid;
    if (launched > 0) {
        const DatabaseService service(ctx_.paths.mysqlDir());
        if (service.endUnanswering(launched)) message = service.endedText(launched);
    }
    if (!message.isEmpty()) ctx_.prompt->message(message, Prompt::Icon::Critical, ctx_.state.ProductTitle);
    return false;
}

int Startup::Main(const QString& commandLine) {
    ProgramState& st = ctx_.state;
    try {
        st.VendorSettingsDir = ctx_.paths.vendorDir();
        st.VendorLogoName = ReadVendorSetting(st.VendorSettingsDir, "VendorLogoName");
        if (st.VendorLogoName.isEmpty()) st.VendorLogoName = "Qyl";
        st.ProductTitle = productTitle(ctx_.paths);
        st.VendorShortName = ReadVendorSetting(st.VendorSettingsDir, "VendorShortName");

        instance_ = std::make_unique<SingleInstance>(SingleInstance::keyFor(ctx_.paths.root(), st.ProductTitle));
        // One program per root and title: the guard is taken before anything is written (or was taken
        // before the start). A start that finds it taken hands over to the program holding it (which may
        // still be starting).
        if (!rootGuard_ || rootGuard_->path() != rootGuardPath(ctx_.paths.root(), st.ProductTitle)) {
            rootGuard_.reset();
            const int held = takeRootGuard();
            if (held >= 0) return held;
        }
        // A second start during the splash is answered once the main window exists.
        QObject::connect(instance_.get(), &SingleInstance::activateRequested, instance_.get(), [this] {
            if (mainWindow_)
                mainWindow_->bringToFront();
            else
                activationPending_ = true;
        });
        instance_->listen();
        // Only now, with the root's guard held, can no program be writing a restore point in the root: what one
        // that was ended half-way left behind goes.
        RestorePoints(ctx_).RemoveUnfinished();

        QString error;
        if (!WriteVersionIni(ctx_.paths.programDir(), ProgramState::BuiltInTitle, ProgramState::versionText(), &error))
            ctx_.writeLog("VERSION FILE\n" + error, true);
        if (!st.VendorShortName.isEmpty())
            ctx_.settings.SaveSetting("Wym", "Footer", "Note", "- A " + st.VendorShortName + " Software Product");

        ApplyCommandLine(commandLine, st);
        const int rc = st.LauncherMode ? runLauncher() : runSplash();
        if (rc >= 0) {
            serverWatch_.reset();
            return rc;
        }

        if (!window_) window_ = std::make_unique<MDICMA>(ctx_, MDICMA::Stage::WindowOnly);
        window_->finishSetUp();
        serverWatch_.reset();
        mainWindow_ = std::move(window_);
        mainWindow_->showMaximized();
        if (activationPending_) mainWindow_->bringToFront();
        whenShown();
        return -1;
    } catch (const DbError& e) {
        report(StepResult::failure(e.description(), true));
    } catch (const std::exception& e) {
        report(StepResult::failure(QString::fromLocal8Bit(e.what()), true));
    }
    serverWatch_.reset();
    return 1;
}

int Startup::takeRootGuard() {
    const QString root = ctx_.paths.root();
    if (!QDir().mkpath(root))
        return fail("The folder " + root + " cannot be created. Please check that it can be written.");
    rootGuard_ = std::make_unique<FileLock>(rootGuardPath(root, ctx_.state.ProductTitle));
    if (rootGuard_->tryLock()) return -1;
    if (!rootGuard_->error().isEmpty())
        return fail("The folder " + root + " cannot be written: " + rootGuard_->error());
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 15000) {
        if (instance_->ActivatePreviousInstance(1000)) return 0;
        if (rootGuard_->tryLock()) return -1;  // the other start ended meanwhile
        QThread::msleep(200);
    }
    return fail("The program is already running on " + root + " and does not answer.");
}

int Startup::fail(const QString& message) {
    ctx_.prompt->message(message, Prompt::Icon::Critical, ctx_.state.ProductTitle);
    return 1;
}

int Startup::runLauncher() {
    if (!report(OpenConnection(ctx_))) return 1;
    if (!report(CheckForUpdateAtStart(ctx_, ctx_.state.ProductTitle))) return 1;
    if (!report(CreateSchemaWhenNeeded(ctx_))) return 1;
    return -1;
}

int Startup::runSplash() {
    FrmSplash splash(ctx_);
    auto step = [&](const QString& caption) {
        captions_ << caption;
        splash.step(caption);
    };
    splash.show();
    // The Windows component registration has no counterpart here; its caption still shows.
    step("Registering & Initializing Components...");
    // The start-up benchmark measures process start to the splash shown.
    if (qEnvironmentVariableIsSet("QYLCMA_START_TIMES"))
        std::fprintf(stderr, "qylcma-splash-shown %lld\n", QDateTime::currentMSecsSinceEpoch());
    step("Sql Service is Opening");
    // From here on a server that stops answering ends the start within seconds, whichever step waits on it.
    serverWatch_ = WatchPrivateServer(ctx_);
    // The server launched first comes up (or a new data folder is made) while the main window is built
    // unseen and the splash stays painted.
    window_ = std::make_unique<MDICMA>(ctx_, MDICMA::Stage::WindowOnly);
    if (!report(StartDatabaseService(
            ctx_, [] { QApplication::processEvents(); }, &launchedServer_)))
        return 1;
    step("Checking LAN setting...");
    if (!report(ReadLanSettings(ctx_, ctx_.state.ProductTitle))) return 1;
    step("Opening Database...");
    if (!report(OpenConnection(ctx_))) return 1;
    // The splash stays painted while a restore point is made.
    const auto waiting = [] { QApplication::processEvents(); };
    step("Checking Previous version...");
    if (!report(CheckDatabaseVersion(ctx_, waiting))) return 1;
    step("Creating Restore point [Please wait]...");
    if (!report(CreateRestorePoint(ctx_, false, waiting))) return 1;
    step("Creating & Checking Database...");
    if (!report(CreateSchemaWhenNeeded(ctx_))) return 1;
    step("Checking Version...");
    if (!report(CheckForUpdateAtStart(ctx_, ctx_.state.ProductTitle))) return 1;
    splash.setLoadFinished();
    captions_ << "Loading...";
    splash.close();
    // The splash's close flushes the server; the flush runs once the main window is on screen.
    flushPending_ = true;
    return -1;
}

void Startup::whenShown() {
    if (!mainWindow_) return;
    QWindow* window = mainWindow_->windowHandle();
    auto* watcher = new AfterShow(mainWindow_.get(), [this] {
        if (flushPending_) {
            // Never inside a transaction of the window's own (a flush would commit it half-way).
            if (ctx_.db.transactionDepth() != 0) return false;
            flushPending_ = false;
            // Work the user did not ask for never holds the window: a statement the server keeps waiting while it
            // greets nobody (stopped, or stuck on a dead disk) is broken off, and the user's first action that
            // needs the server says that it does not answer.
            Database::AnswerWatch watch(ctx_.db, ClientTimeouts::UnaskedWorkPatienceMs);
            FlushServer(ctx_);
        }
        // After the flush (which closes the server's tables): the project loaded now, and each one loaded
        // later, has its balance sheet's road rehearsed.
        mainWindow_->rehearseBalanceSheetAfterLoads();
        return true;
    });
    if (window) window->installEventFilter(watcher);
}
