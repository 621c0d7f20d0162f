#pragma once
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "core/AppContext.h"

// A benchmark's own database: a fresh one on the private test server with the full schema, reached
// from a temporary program folder through a context whose connection is open; closed and dropped when
// it goes. When it could not be made, error() says why (printed by bench::Open).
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

private:
    QTemporaryDir root_;
    QString dbName_;
    QString error_;
    std::unique_ptr<AppContext> ctx_;
};

namespace bench {

// Prints the reason to stderr and returns false when the database could not be made.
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

}  // namespace bench
