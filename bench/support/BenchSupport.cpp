#include "BenchSupport.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/ClientMaster.h"
#include "core/Connection.h"
#include "core/DbError.h"
#include "core/StartupSteps.h"
#include "platform/DatabaseService.h"
#include "support/SampleClients.h"

BenchDatabase::BenchDatabase() {
    if (!root_.isValid()) {
        error_ = "Cannot create a temporary folder";
        return;
    }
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
    try {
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
    if (!schema.ok) error_ = "schema: " + schema.message;
}

BenchDatabase::~BenchDatabase() {
    if (ctx_) ctx_->db.close();
    if (started_) DatabaseService(ctx_->paths.mysqlDir()).stop();
    ctx_.reset();
}

namespace bench {

const char* const ServerNote =
    "server: the program's own private server, started by its start-up step with its options "
    "(durable commits: innodb_flush_log_at_trx_commit=1, fsync)";

bool Ready(const BenchDatabase& db) {
    if (db.error().isEmpty()) {
        std::printf("%s\n", ServerNote);
        return true;
    }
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

SampleProject SampleManufacturerForTheMainWindow(BenchDatabase& db) {
    AppContext& ctx = db.ctx();
    ctx.state.VendorSettingsDir = db.root() + "/wymsetting";
    ClientRecord client = BlankClientRecord();
    client.cCodeNo = "SMPMFG";
    client.cName = "SAMPLE";
    client.cLastName = "MANUFACTURER";
    client.cStatus = "11";
    ClientMaster(ctx).saveClient(client);
    const SampleProject sample = SampleProject::writeManufacturing(ctx.db, client.cCodeNo);
    SampleProject::writeBalanceSheetRows(ctx.db, sample);
    RememberSelection(ctx, sample.clientCode, sample.projectId);
    return sample;
}

void Report(const char* name, double medianMs, double targetMs, qint64 statements) {
    std::printf("%-52s median %8.2f ms   target %6.0f ms   %s", name, medianMs, targetMs,
                medianMs <= targetMs ? "met" : "MISSED");
    if (statements >= 0) std::printf("   %lld statements", static_cast<long long>(statements));
    std::printf("\n");
}

}  // namespace bench
