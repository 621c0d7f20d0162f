// A project of 50 asset blocks with three additions and two deletions each: loading one year (compute
// and write every block, fill the grid), which follows every cell edit, and the recomputation of all ten
// years; 50 runs each, median and statements of one run. Run by hand: build/bench/depreciation/bench_depreciation
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/AppContext.h"
#include "core/Connection.h"
#include "core/StartupSteps.h"
#include "grid/FlexGridModel.h"
#include "schedules/DepreciationChart.h"
#include "support/TestServer.h"

namespace {

struct Result {
    double medianMs;
    qint64 statements;
};

Result measure(AppContext& ctx, const std::function<void()>& run, int runs) {
    run();
    const qint64 before = ctx.db.statementCount;
    run();
    const qint64 statements = ctx.db.statementCount - before;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {(times[runs / 2 - 1] + times[runs / 2]) / 2, statements};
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
        ctx.state.CurrentClientCode = "BENCH";
        ctx.state.CurrentProjectId = 1;
        ctx.state.CurrentClientStatus = "11";
        ctx.state.BaseYear = 2020;
        ctx.state.UnitType = 2;
        ctx.state.ProjectionYears = 7;
        ctx.state.AmountFormat = "0.00";
        const QStringList codes = DepreciationRules::YearCodes();
        for (int b = 1; b <= 50; ++b) {
            for (const QString& code : codes)
                ctx.db.exec("INSERT INTO DBCMADepChart VALUES('BENCH',1,?,?,?,15,100000,20000,0,0,0,0,0,0)",
                            {b, code, QString("Block %1").arg(b)});
            for (int a = 1; a <= 3; ++a)
                ctx.db.exec("INSERT INTO DBCMADepAddDtl VALUES('BENCH',1,?,?,'Added',?,5000)",
                            {b, a, QString("15/0%1/202%2").arg(a + 3).arg(a)});
            for (int d = 1; d <= 2; ++d)
                ctx.db.exec("INSERT INTO DBCMADepDelDtl VALUES('BENCH',1,?,?,'Sold',?,2000,500,1,'')",
                            {b, d, QString("10/1%1/202%2").arg(d).arg(d + 1)});
        }
        DepreciationChart chart(ctx);
        FlexGridModel grid;
        const int runs = 50;
        const auto year = chart.years()[2];
        const Result one = measure(
            ctx, [&] { chart.LoadChartGrid(grid, year); }, runs);
        const Result all = measure(
            ctx, [&] { chart.RecalcAllYears(); }, runs);
        std::printf("50 blocks, %d runs each\n", runs);
        std::printf("one year (compute, write, fill the grid): median %.2f ms, %lld statements\n", one.medianMs,
                    static_cast<long long>(one.statements));
        std::printf("all ten years:                            median %.2f ms, %lld statements\n", all.medianMs,
                    static_cast<long long>(all.statements));
        ctx.db.close();
    }
    server.dropDatabase(dbName);
    return 0;
}
