#include "BenchSupport.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/StartupSteps.h"
#include "support/TestConnection.h"
#include "support/TestServer.h"

BenchDatabase::BenchDatabase() {
    TestServer& server = TestServer::instance();
    if (!server.error().isEmpty()) {
        error_ = "test database server: " + server.error();
        return;
    }
    dbName_ = server.createDatabase();
    ctx_ = std::make_unique<AppContext>(AppPaths(root_.path()));
    ConnectToTestDatabase(*ctx_, root_.path(), dbName_);
    const StepResult schema = CreateSchema(*ctx_);
    if (!schema.ok) error_ = "schema: " + schema.message;
}

BenchDatabase::~BenchDatabase() {
    if (ctx_) ctx_->db.close();
    ctx_.reset();
    if (!dbName_.isEmpty()) TestServer::instance().dropDatabase(dbName_);
}

namespace bench {

bool Ready(const BenchDatabase& db) {
    if (db.error().isEmpty()) return true;
    std::fprintf(stderr, "%s\n", qPrintable(db.error()));
    return false;
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    if (!n) return 0;
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

Measured Measure(AppContext* ctx, const std::function<void()>& work, int runs) {
    Measured m;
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

}  // namespace bench
