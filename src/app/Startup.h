#pragma once
#include <QStringList>
#include <memory>

#include "platform/DatabaseService.h"

class AppContext;
class MDICMA;
class FileLock;
class SingleInstance;

// Brings the program from nothing to the open main window: version file, vendor settings,
// single instance, command line, then the launcher road or the splash road.
class Startup {
public:
    explicit Startup(AppContext& ctx);
    ~Startup();

    // Returns -1 when the main window is open and the event loop should run, else the exit code.
    int Main(const QString& commandLine);

    // Before the application exists: the root's guard when it is free, taken without waiting (the program
    // that holds it may launch the private server at once); null when another program of the root holds it
    // (that one launches the server, and this start hands over to it) or the root cannot be written.
    static std::unique_ptr<FileLock> TakeRootGuardAtOnce(const AppContext& ctx);
    // The guard taken before the start: Main does not take it again.
    void adoptRootGuard(std::unique_ptr<FileLock> guard);
    // The program is ending: it answers no second start any more and lets go of the root, so that a start
    // from now on goes ahead at once (it waits for the server's stop through the server's own start lock).
    void letGo();

    MDICMA* mainWindow() const { return mainWindow_.get(); }
    SingleInstance* singleInstance() const { return instance_.get(); }
    // The captions the splash showed, in order (for tests and diagnostics).
    const QStringList& stepCaptions() const { return captions_; }

private:
    int runSplash();
    int runLauncher();
    bool report(const struct StepResult& r);
    // Takes the root's guard: -1 when taken, otherwise the exit code (0: handed over to the running
    // program).
    int takeRootGuard();
    int fail(const QString& message);
    // Once the main window has been drawn: flushes the server (when the splash's close asked for it), then
    // turns on the main window's rehearsal of the balance sheet's road.
    void whenShown();

    AppContext& ctx_;
    std::unique_ptr<FileLock> rootGuard_;
    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<MDICMA> window_;  // built during the start, shown once the start is done
    std::unique_ptr<MDICMA> mainWindow_;
    // The private server watched from its start to the main window on screen.
    std::unique_ptr<ServerSilenceWatch> serverWatch_;
    // The server process this start launched: a start that gives up leaves it neither running nor frozen, and one
    // whose server has ended says why in the server's own words.
    ServerLaunch launchedServer_;
    QStringList captions_;
    bool activationPending_ = false;
    bool flushPending_ = false;
};
