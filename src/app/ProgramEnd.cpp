#include "app/ProgramEnd.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdlib>

#include "core/AppContext.h"
#include "core/StartupSteps.h"

namespace {

AppContext* g_context = nullptr;
bool g_exitWatched = false;
bool g_requested = false;
int g_signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char c = 1;
    // Nothing else is safe inside a signal handler: the event loop reads the byte.
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[0], &c, 1);
}

// exit() called from inside the toolkit (the display was lost) skips the rest of main().
void atProcessExit() {
    if (g_context) StopDatabaseServiceWhenIdle(*g_context);
    g_context = nullptr;
}

}  // namespace

namespace ProgramEnd {

void CatchSignals() {
    if (g_signalPipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) return;
        struct sigaction sa {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        for (int s : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(s, &sa, nullptr);
    }
    static bool listening = false;
    if (listening || !QCoreApplication::instance()) return;
    listening = true;
    // A signal that came before the application existed waits in the pipe and is read now.
    auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char c;
        [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[1], &c, 1);
        g_requested = true;
        QCoreApplication::exit(0);
    });
}

bool Requested() { return g_requested; }

void WatchExit(AppContext& ctx) {
    g_context = &ctx;
    if (!g_exitWatched) std::atexit(atProcessExit);
    g_exitWatched = true;
}

void Finish(AppContext& ctx) {
    if (g_context == &ctx) g_context = nullptr;
    StopDatabaseServiceWhenIdle(ctx);
}

}  // namespace ProgramEnd
