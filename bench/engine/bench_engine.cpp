// Computes the profit and loss accounts of the sample manufacturing project 50 times each on a private
// database server and prints the median time of one account and the statements one account runs; then
// the whole balance-sheet road as the statement viewer runs it (profit and loss account, cash
// balancing, liabilities, cash balancing again, assets) and each side alone; last the partners' capital
// save of the Cash Flow item for the sample run as a two-partner firm.
// Run by hand: build/bench/engine/bench_engine
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "clients/PartnerCapital.h"
#include "core/AppContext.h"
#include "core/Connection.h"
#include "core/StartupSteps.h"
#include "engine/CashBalancing.h"
#include "engine/clsDBCalculation.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

struct Result {
    double medianMs;
    qint64 statements;
};

Result measure(AppContext& ctx, const std::function<void()>& compute, int runs) {
    compute();  // warm up
    const qint64 before = ctx.db.statementCount;
    compute();
    const qint64 statements = ctx.db.statementCount - before;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        compute();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    const double median = runs % 2 ? times[runs / 2] : (times[runs / 2 - 1] + times[runs / 2]) / 2;
    return {median, statements};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestServer& server = TestServer::instance();
    if (!server.error().isEmpty()) {
        std::fprintf(stderr, "test database server: %s\n", qPrintable(server.error()));
        return 1;
    }
    QTemporaryDir root;
    const QString dbName = server.createDatabase();
    int rc = 0;
    {
        AppContext ctx{AppPaths(root.path())};
        ctx.state.DbServer = "LOCALHOST";
        ctx.state.DbName = dbName;
        ctx.state.DbUser = "root";
        QFile::link(server.root() + "/mysql", root.path() + "/mysql");
        ctx.db.open(ConnectionSettings(ctx, dbName));
        const StepResult schema = CreateSchema(ctx);
        if (!schema.ok) {
            std::fprintf(stderr, "schema: %s\n", qPrintable(schema.message));
            return 1;
        }
        const SampleProject sample = SampleProject::writeManufacturing(ctx.db);
        SampleProject::writeBalanceSheetRows(ctx.db, sample);
        sample.makeCurrent(ctx.state);
        clsDBCalculation engine(ctx);
        const int runs = 50;
        const Result mfc = measure(
            ctx, [&] { engine.clsFuncGetPnLMFC("DBCMATmpTable"); }, runs);
        const Result trd = measure(
            ctx, [&] { engine.clsFuncGetPnLTrad("DBCMATmpTable"); }, runs);
        ctx.state.StatementType = "PNLMFC-SA";
        const Result sa = measure(
            ctx, [&] { engine.clsFuncGetPnLMFC("DBCMATmpTable"); }, runs);
        ctx.state.StatementType.clear();
        const Result road = measure(
            ctx,
            [&] {
                engine.clsFuncGetPnLMFC("DBCMATmpTable");
                BalanceCashInHand(ctx);
                engine.clsFuncGetBalSheetCr("DBCMATmpTable");
                BalanceCashInHand(ctx);
                engine.clsFuncGetBalSheetDr("DBCMATmpTable");
            },
            runs);
        const Result cr = measure(
            ctx, [&] { engine.clsFuncGetBalSheetCr("DBCMATmpTable"); }, runs);
        const Result dr = measure(
            ctx, [&] { engine.clsFuncGetBalSheetDr("DBCMATmpTable"); }, runs);
        const Result cash = measure(
            ctx, [&] { BalanceCashInHand(ctx); }, runs);
        const Result qty = measure(
            ctx, [&] { engine.clsFuncGetDetailStatment("DBCMATmpTable"); }, runs);
        // The Cash Flow step of a partnership: the sample run as a two-partner firm, its capital accounts
        // loaded, the profit shares recomputed and saved without a window.
        SampleProject::writePartners(ctx.db, sample);
        ctx.db.exec(
            "UPDATE DBCMAPartnerDtl SET nActual1=60, nActual2=60, nEstimated=60, nProjected1=60, "
            "nProjected2=60, nProjected3=60, nProjected4=60, nProjected5=60, nProjected6=60, "
            "nProjected7=60 WHERE nPID=1");
        ctx.db.exec(
            "UPDATE DBCMAPartnerDtl SET nActual1=40, nActual2=40, nEstimated=40, nProjected1=40, "
            "nProjected2=40, nProjected3=40, nProjected4=40, nProjected5=40, nProjected6=40, "
            "nProjected7=40 WHERE nPID=2");
        ctx.state.CurrentClientStatus = "03";
        const Result capital = measure(
            ctx, [&] { PartnerCapital::RebuildPartnersCapital(ctx); }, runs);
        std::printf("sample manufacturing project, %d runs each\n", runs);
        std::printf("manufacturing account:             median %.2f ms, %lld statements\n", mfc.medianMs,
                    static_cast<long long>(mfc.statements));
        std::printf("trading account:                   median %.2f ms, %lld statements\n", trd.medianMs,
                    static_cast<long long>(trd.statements));
        std::printf("manufacturing account, sensitivity: median %.2f ms, %lld statements\n", sa.medianMs,
                    static_cast<long long>(sa.statements));
        std::printf("balance-sheet road (P&L, cash, liabilities, cash, assets): median %.2f ms, %lld statements\n",
                    road.medianMs, static_cast<long long>(road.statements));
        std::printf("liabilities side:                  median %.2f ms, %lld statements\n", cr.medianMs,
                    static_cast<long long>(cr.statements));
        std::printf("assets side:                       median %.2f ms, %lld statements\n", dr.medianMs,
                    static_cast<long long>(dr.statements));
        std::printf("cash balancing:                    median %.2f ms, %lld statements\n", cash.medianMs,
                    static_cast<long long>(cash.statements));
        std::printf("quantitative statement:            median %.2f ms, %lld statements\n", qty.medianMs,
                    static_cast<long long>(qty.statements));
        std::printf("partners' capital save (Cash Flow step): median %.2f ms, %lld statements\n", capital.medianMs,
                    static_cast<long long>(capital.statements));
        ctx.db.close();
    }
    server.dropDatabase(dbName);
    return rc;
}
