#include "app/Startup.h"

#include <exception>

#include "app/FrmSplash.h"
#include "app/MDICMA.h"
#include "core/AppContext.h"
#include "core/CommandLine.h"
#include "core/Connection.h"
#include "core/StartupSteps.h"
#include "core/VendorSettings.h"
#include "core/VersionFile.h"
#include "grid/GridSpreadsheetFile.h"
#include "platform/SingleInstance.h"

Startup::Startup(AppContext& ctx) : ctx_(ctx) {}
Startup::~Startup() = default;

// Shows a step's message; true when start-up goes on.
bool Startup::report(const StepResult& r) {
    if (!r.message.isEmpty()) ctx_.prompt->message(r.message, Prompt::Icon::Critical, ctx_.state.ProductTitle);
    return !r.fatal;
}

int Startup::Main(const QString& commandLine) {
    ProgramState& st = ctx_.state;
    RegisterGridSpreadsheetFormat();
    try {
        QString error;
        if (!WriteVersionIni(ctx_.paths.programDir(), ProgramState::BuiltInTitle, ProgramState::versionText(), &error))
            ctx_.writeLog("VERSION FILE\n" + error, true);

        st.VendorSettingsDir = ctx_.paths.vendorDir();
        st.VendorLogoName = ReadVendorSetting(st.VendorSettingsDir, "VendorLogoName");
        if (st.VendorLogoName.isEmpty()) st.VendorLogoName = "Qyl";
        st.ProductTitle = ReadVendorSetting(st.VendorSettingsDir, "ProductName");
        if (st.ProductTitle.isEmpty()) st.ProductTitle = ProgramState::BuiltInTitle;
        st.VendorShortName = ReadVendorSetting(st.VendorSettingsDir, "VendorShortName");
        if (!st.VendorShortName.isEmpty())
            ctx_.settings.SaveSetting("Wym", "Footer", "Note", "- A " + st.VendorShortName + " Software Product");

        instance_ = std::make_unique<SingleInstance>(SingleInstance::keyFor(ctx_.paths.root(), st.ProductTitle));
        if (instance_->ActivatePreviousInstance()) return 0;
        instance_->listen();
        // A second start during the splash is answered once the main window exists.
        QObject::connect(instance_.get(), &SingleInstance::activateRequested, instance_.get(), [this] {
            if (mainWindow_)
                mainWindow_->bringToFront();
            else
                activationPending_ = true;
        });

        ApplyCommandLine(commandLine, st);
        const int rc = st.LauncherMode ? runLauncher() : runSplash();
        if (rc >= 0) return rc;

        mainWindow_ = std::make_unique<MDICMA>(ctx_);
        mainWindow_->showMaximized();
        if (activationPending_) mainWindow_->bringToFront();
        return -1;
    } catch (const DbError& e) {
        ctx_.prompt->message(e.description(), Prompt::Icon::Critical, st.ProductTitle);
    } catch (const std::exception& e) {
        ctx_.prompt->message(QString::fromLocal8Bit(e.what()), Prompt::Icon::Critical, st.ProductTitle);
    }
    return 1;
}

int Startup::runLauncher() {
    if (!report(OpenConnection(ctx_))) return 1;
    if (!report(CheckForUpdateAtStart(ctx_, ctx_.state.ProductTitle))) return 1;
    if (!report(CreateSchema(ctx_))) return 1;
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
    step("Sql Service is Opening");
    report(StartDatabaseService(ctx_));
    step("Checking LAN setting...");
    if (!report(ReadLanSettings(ctx_, ctx_.state.ProductTitle))) return 1;
    step("Opening Database...");
    if (!report(OpenConnection(ctx_))) return 1;
    step("Checking Previous version...");
    if (!report(CheckDatabaseVersion(ctx_))) return 1;
    step("Creating Restore point [Please wait]...");
    if (!report(CreateRestorePoint(ctx_, false))) return 1;
    step("Creating & Checking Database...");
    if (!report(CreateSchema(ctx_))) return 1;
    step("Checking Version...");
    if (!report(CheckForUpdateAtStart(ctx_, ctx_.state.ProductTitle))) return 1;
    splash.setLoadFinished();
    captions_ << "Loading...";
    splash.close();
    FlushServer(ctx_);
    return -1;
}
