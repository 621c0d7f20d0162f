/*
 * Sets up a throwaway private database server in a temporary folder for each benchmark, and
 * provides helpers that time, summarise and report runs. The BenchDatabase constructor installs an
 * uncaught-exception handler and fatal-signal handlers once. It then copies the root folder and
 * pid-file paths into fixed buffers, starts the server through the program's start-up step, and
 * creates the qylbench database and its schema. Each failure is kept in error(), which Ready
 * prints. shutDown clears those globals, so handlers that fire later find nothing left to stop or
 * delete. Measure warms up, counts statements when given a context, then times the runs and
 * returns their median.
 */
#include "BenchSupport.h"

#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

#include "core/ClientMaster.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "core/DbError.h"
#include "core/StartupSteps.h"
#include "platform/AppPaths.h"
#include "platform/DatabaseService.h"
#include "support/SampleClients.h"

namespace {

// What a failing benchmark must still undo, kept where a signal handler can reach it: the server process
// and the root folder of the one benchmark database alive.
std::atomic<pid_t> g_serverPid{0};
// The buffers are fixed arrays rather than QStrings, so the signal handler can read them without
// allocating.
char g_root[4096];
// The extra room over g_root holds the "/mysql/mariadbd.pid" suffix.
char g_pidFile[4200];
// Only onTerminate uses g_current; the signal path goes through the fixed buffers alone.
BenchDatabase* g_current = nullptr;

// The server's process from its pid file, with calls that are safe in a signal handler; 0 when unknown.
pid_t PidFromFile() {
    // An empty path means no server is known.
    if (!g_pidFile[0]) return 0;
    const int fd = ::open(g_pidFile, O_RDONLY);
    if (fd < 0) return 0;
    char text[32] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    pid_t pid = 0;
    // Parsing stops at the first non-digit, so "12345\n" gives 12345, and an empty or failed read
    // gives 0.
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) pid = pid * 10 + (text[i] - '0');
    return pid;
}

// nftw calls this once per entry. With FTW_DEPTH, children come before their folder, so each
// folder is empty when it is removed.
int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

// Only calls that are safe in a signal handler: the server is asked to end and waited for (up to 15 s),
// then the folder goes.
void stopAndRemoveFromSignal() {
    // exchange(0) makes a second call, such as a signal during onTerminate, skip the kill rather
    // than repeat it.
    pid_t pid = g_serverPid.exchange(0);
    if (pid == 0) pid = PidFromFile();  // interrupted while the server was starting
    if (pid > 0 && ::kill(pid, SIGTERM) == 0) {
        const timespec tick{0, 50 * 1000 * 1000};
        // kill(pid, 0) only tests whether the process still exists. 300 ticks of 50 ms cap the
        // wait at 15 s.
        for (int i = 0; i < 300 && ::kill(pid, 0) == 0; ++i) ::nanosleep(&tick, nullptr);
    }
    g_pidFile[0] = 0;
    if (g_root[0]) {
        ::nftw(g_root, removeEntry, 16, FTW_DEPTH | FTW_PHYS);
        g_root[0] = 0;
    }
}

void onFatalSignal(int sig) {
    stopAndRemoveFromSignal();
    // The default action is restored and the signal raised again, so the process ends as that
    // signal would have ended it.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// An exception that left main(): says what it was, stops the server and removes the folder, then ends.
void onTerminate() {
    // Rethrowing the current exception is the only way to learn its type; the catches go from the
    // most specific to any.
    if (std::exception_ptr failure = std::current_exception()) {
        try {
            std::rethrow_exception(failure);
        } catch (const DbError& e) {
            std::fprintf(stderr, "benchmark failed: %s [%s]\n", qPrintable(e.description()), qPrintable(e.statement()));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "benchmark failed\n");
        }
    }
    // The live BenchDatabase is shut down normally first. The signal-safe cleanup then covers
    // whatever that left behind.
    if (g_current) g_current->shutDown();
    stopAndRemoveFromSignal();
    // abort() raises SIGABRT, which would otherwise re-enter onFatalSignal.
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

void installGuard() {
    // The static flag installs the handlers once per process, however many BenchDatabase objects
    // are made.
    static bool installed = false;
    if (installed) return;
    installed = true;
    std::set_terminate(onTerminate);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(sig, onFatalSignal);
}

}  // namespace

BenchDatabase::BenchDatabase() {
    installGuard();
    if (!root_.isValid()) {
        error_ = "Cannot create a temporary folder";
        return;
    }
    // From here on a failure removes the root (and stops the server once it runs).
    const QByteArray root = QFile::encodeName(root_.path());
    const QByteArray pidFile = root + "/mysql/mariadbd.pid";
    // If the path does not fit, the globals stay empty, so the handlers neither read a pid file
    // nor remove the folder.
    if (size_t(pidFile.size()) < sizeof g_pidFile) {
        std::memcpy(g_root, root.constData(), size_t(root.size()) + 1);
        std::memcpy(g_pidFile, pidFile.constData(), size_t(pidFile.size()) + 1);
    }
    g_current = this;
    ctx_ = std::make_unique<AppContext>(AppPaths(root_.path()));
    ProgramState& st = ctx_->state;
    st.DbServer = "LOCALHOST";
    st.DbName = "qylbench";
    st.DbUser = "root";
    st.DbPort = "3306";
    st.DataPath = root_.path();
    // The program's own step: no config.lan, so the private server of the root, with its options.
    const StepResult started = StartDatabaseService(*ctx_);
    if (!started.ok) {
        error_ = "private server: " + started.message;
        return;
    }
    started_ = true;
    // The pid is read only after the start-up step reports success.
    g_serverPid = PidFromFile();
    try {
        // The admin connection opens with an empty database name, since qylbench may not exist
        // yet.
        Database admin;
        admin.open(ConnectionSettings(*ctx_, QString()));
        admin.execText("CREATE DATABASE IF NOT EXISTS qylbench");
        admin.close();
        ctx_->db.open(ConnectionSettings(*ctx_, st.DbName));
    } catch (const DbError& e) {
        error_ = "connection: " + e.description();
        return;
    }
    const StepResult schema = CreateSchema(*ctx_);
    // A schema failure only sets error_. The server keeps running until shutDown.
    if (!schema.ok) error_ = "schema: " + schema.message;
}

BenchDatabase::~BenchDatabase() { shutDown(); }

void BenchDatabase::shutDown() {
    // g_current is cleared only if it still points here, so shutting down one object leaves
    // another's registration alone.
    if (g_current == this) g_current = nullptr;
    if (ctx_) {
        try {
            // Close errors are swallowed so the server is still stopped and the folder still
            // removed.
            ctx_->db.close();
        } catch (...) {
        }
        if (started_) DatabaseService(ctx_->paths.mysqlDir()).stop();
    }
    started_ = false;
    ctx_.reset();
    // The globals are cleared so a later signal or terminate finds nothing to kill or delete.
    g_serverPid = 0;
    g_pidFile[0] = 0;
    g_root[0] = 0;
    root_.remove();
}

namespace bench {

const char* const ServerNote =
    "server: the program's own private server, started by its start-up step with its options "
    "(durable commits: innodb_flush_log_at_trx_commit=1, fsync)";

bool Ready(const BenchDatabase& db) {
    if (db.error().isEmpty()) {
        std::printf("%s\nload averages at the start: %s\n", ServerNote, qPrintable(LoadAverages()));
        return true;
    }
    std::fprintf(stderr, "%s\n", qPrintable(db.error()));
    return false;
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    if (!n) return 0;
    // An even count averages the two middle values: {1, 2, 3, 10} gives 2.5. An empty list gives
    // 0.
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

Measured Measure(AppContext* ctx, const std::function<void()>& work, int runs) {
    Measured m;
    // The warm-up run is neither timed nor counted. The counted run is also untimed, so work runs
    // runs + 2 times when a context is given.
    work();  // warm up
    if (ctx) {
        const qint64 before = ctx->db.statementCount;
        work();
        m.statements = ctx->db.statementCount - before;
    }
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    m.medianMs = Median(std::move(times));
    return m;
}

SampleProject SampleManufacturerForTheMainWindow(BenchDatabase& db) {
    AppContext& ctx = db.ctx();
    // The vendor settings folder sits under the benchmark root, so it goes when the root is
    // removed.
    ctx.state.VendorSettingsDir = db.root() + "/wymsetting";
    ClientRecord client = BlankClientRecord();
    client.cCodeNo = "SMPMFG";
    client.cName = "SAMPLE";
    client.cLastName = "MANUFACTURER";
    client.cStatus = "11";
    ClientMaster(ctx).saveClient(client);
    const SampleProject sample = SampleProject::writeManufacturing(ctx.db, client.cCodeNo);
    SampleProject::writeBalanceSheetRows(ctx.db, sample);
    // The client and project are remembered as the selection, so the main window opens on this
    // sample.
    RememberSelection(ctx, sample.clientCode, sample.projectId);
    return sample;
}

QString LoadAverages() {
    QFile file("/proc/loadavg");
    // Without /proc/loadavg the load is shown as "?".
    if (!file.open(QIODevice::ReadOnly)) return "?";
    // The first three fields are the 1-, 5- and 15-minute load averages.
    return QString::fromLatin1(file.readAll()).section(' ', 0, 2);
}

void Report(const char* name, double medianMs, double targetMs, qint64 statements) {
    std::printf("%-52s median %8.2f ms   target %6.0f ms   %s", name, medianMs, targetMs,
                medianMs <= targetMs ? "met" : "MISSED");
    // A negative count leaves the statements out of the line.
    if (statements >= 0) std::printf("   %lld statements", static_cast<long long>(statements));
    std::printf("   load %s\n", qPrintable(LoadAverages()));
}

}  // namespace bench
