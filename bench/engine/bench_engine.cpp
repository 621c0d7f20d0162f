// Computes the profit and loss accounts of the sample manufacturing project 50 times each on a private
// database server and prints the median time of one account and the statements one account runs; then
// the balance sheet as the statement viewer shows it (one cash balancing computing both sides, both
// halves read into the viewer's grid), the same after the profit and loss account, and each side alone; last the
// partners' capital save of the Cash Flow item for the sample run as a two-partner firm. For one run of the road it
// also prints what the server was asked (its session counters): requests, prepares, executes and statement resets, and
// how often the server prepared a statement anew by itself within an execute (its tables were made anew).
// Run by hand: build/bench/engine/bench_engine
#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

#include "BenchSupport.h"
#include "core/AppContext.h"
#include "engine/CashBalancing.h"
#include "engine/clsDBCalculation.h"
#include "entry/StatementViewer.h"
#include "grid/YearGridLayouts.h"
#include "projects/PartnerCapital.h"
#include "support/SampleProject.h"
#include "support/ServerCounters.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int rc = 0;
    {
        BenchDatabase db;
        if (!bench::Ready(db)) return 1;
        AppContext& ctx = db.ctx();
        const SampleProject sample = SampleProject::writeManufacturing(ctx.db);
        SampleProject::writeBalanceSheetRows(ctx.db, sample);
        sample.makeCurrent(ctx.state);
        clsDBCalculation engine(ctx);
        const int runs = 50;
        const bench::Measured mfc = bench::Measure(
            &ctx, [&] { engine.clsFuncGetPnLMFC("DBCMATmpTable"); }, runs);
        const bench::Measured trd = bench::Measure(
            &ctx, [&] { engine.clsFuncGetPnLTrad("DBCMATmpTable"); }, runs);
        ctx.state.StatementType = "PNLMFC-SA";
        const bench::Measured sa = bench::Measure(
            &ctx, [&] { engine.clsFuncGetPnLMFC("DBCMATmpTable"); }, runs);
        // The viewer's grid for the balance sheet, laid out as its window lays it out.
        ctx.state.StatementType = stmt::BalanceSheet;
        ctx.state.ParticularsHeading = "PARTICULARS";
        FlexGridModel grid;
        FormatYearGrid(grid, ctx.state, true);
        StatementViewer viewer(ctx);
        viewer.FormatGridParticular(grid);
        const bench::Measured road = bench::Measure(
            &ctx, [&] { viewer.RefreshStatement(grid); }, runs);
        const bench::Measured withAccount = bench::Measure(
            &ctx,
            [&] {
                engine.clsFuncGetPnLMFC("DBCMATmpTable");
                viewer.RefreshStatement(grid);
            },
            runs);
        const ServerCounters before = ServerCounters::Read(ctx.db);
        viewer.RefreshStatement(grid);
        const ServerCounters after = ServerCounters::Read(ctx.db);
        const bench::Measured cr = bench::Measure(
            &ctx, [&] { engine.clsFuncGetBalSheetCr("DBCMATmpTable"); }, runs);
        const bench::Measured dr = bench::Measure(
            &ctx, [&] { engine.clsFuncGetBalSheetDr("DBCMATmpTable"); }, runs);
        const bench::Measured cash = bench::Measure(
            &ctx, [&] { BalanceCashInHand(ctx); }, runs);
        const bench::Measured qty = bench::Measure(
            &ctx, [&] { engine.clsFuncGetDetailStatment("DBCMATmpTable"); }, runs);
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
        const bench::Measured capital = bench::Measure(
            &ctx, [&] { PartnerCapital::RebuildPartnersCapital(ctx); }, runs);
        std::printf("sample manufacturing project, %d runs each\n", runs);
        std::printf("manufacturing account:             median %.2f ms, %lld statements\n", mfc.medianMs,
                    static_cast<long long>(mfc.statements));
        std::printf("trading account:                   median %.2f ms, %lld statements\n", trd.medianMs,
                    static_cast<long long>(trd.statements));
        std::printf("manufacturing account, sensitivity: median %.2f ms, %lld statements\n", sa.medianMs,
                    static_cast<long long>(sa.statements));
        bench::Report("balance sheet in the statement viewer (no window)", road.medianMs, 20, road.statements);
        std::printf("profit and loss account, then the balance sheet as above: median %.2f ms, %lld statements\n",
                    withAccount.medianMs, static_cast<long long>(withAccount.statements));
        // The reading of the counters is one request itself.
        const long long byServer = after.reprepares - before.reprepares;
        std::printf(
            "  one warm balance sheet asks the server %lld requests: %lld prepares, %lld executes, %lld statement "
            "resets (and the server prepares %lld statements anew within their executes)\n",
            after.questions - before.questions - 1, after.prepares - before.prepares - byServer,
            after.executes - before.executes - byServer, after.resets - before.resets, byServer);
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
    }
    return rc;
}
