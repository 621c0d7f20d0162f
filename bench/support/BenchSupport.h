#pragma once
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "core/AppContext.h"
#include "support/SampleProject.h"

// A benchmark's own database: its own private server, started by the program's own start-up step in a
// fresh temporary root (so configured exactly as the program's: durable commits, the same server
// options), one database on it with the full schema, reached through a context whose connection is open.
// The server is stopped and the folder removed when it goes, and also when the benchmark fails on the
// way: an exception nobody catches, an abort, a crash or an interrupt (Ctrl+C, kill) still stop the
// server and remove the folder before the program ends. When it could not be made, error() says why
// (printed by bench::Ready).
class BenchDatabase {
public:
    BenchDatabase();
    ~BenchDatabase();
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

    const QString& error() const { return error_; }
    AppContext& ctx() { return *ctx_; }
    // A file of that name in the benchmark's temporary folder.
    QString filePath(const QString& name) const { return root_.filePath(name); }
    QString root() const { return root_.path(); }

    // Stops the server and removes the folder now (what the destructor does); the context goes with it.
    void shutDown();

private:
    QTemporaryDir root_;
    QString error_;
    std::unique_ptr<AppContext> ctx_;
    bool started_ = false;
};

namespace bench {

// The line every benchmark prints first: what server it measures on.
extern const char* const ServerNote;

// Prints the reason to stderr and returns false when the database could not be made; else prints
// the server note.
bool Ready(const BenchDatabase& db);

// The median of some times (0 for none).
double Median(std::vector<double> times);

struct Measured {
    double medianMs = 0;
    qint64 statements = 0;  // statements one run sends (0 without a context)
};

// Runs `work` once to warm up, once more counting the statements it sends on `ctx` (when given), then
// `runs` times timed; the median of the timed runs.
Measured Measure(AppContext* ctx, const std::function<void()>& work, int runs);
inline double MedianMs(const std::function<void()>& work, int runs) { return Measure(nullptr, work, runs).medianMs; }

// The sample manufacturing project of a company client, written and kept in the user settings as the
// one a main window opens on (its vendor folder in the benchmark's root).
SampleProject SampleManufacturerForTheMainWindow(BenchDatabase& db);

// The machine's load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them.
QString LoadAverages();

// One result line: the name, the median, the target, whether it is met and the load averages.
void Report(const char* name, double medianMs, double targetMs, qint64 statements = -1);

}  // namespace bench
