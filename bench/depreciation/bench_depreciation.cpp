// A project of 50 asset blocks with three additions and two deletions each: loading one year (compute
// and write every block, fill the grid), which follows every cell edit, and the recomputation of all ten
// years; 50 runs each, median and statements of one run. Run by hand: build/bench/depreciation/bench_depreciation
#include <QCoreApplication>
#include <cstdio>

#include "BenchSupport.h"
#include "core/AppContext.h"
#include "core/Database.h"
#include "grid/FlexGridModel.h"
#include "schedules/DepreciationChart.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    {
        BenchDatabase db;
        if (!bench::Ready(db)) return 1;
        AppContext& ctx = db.ctx();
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
        const bench::Measured one = bench::Measure(
            &ctx, [&] { chart.LoadChartGrid(grid, year); }, runs);
        const bench::Measured all = bench::Measure(
            &ctx, [&] { chart.RecalcAllYears(); }, runs);
        std::printf("50 blocks, %d runs each\n", runs);
        std::printf("one year (compute, write, fill the grid): median %.2f ms, %lld statements\n", one.medianMs,
                    static_cast<long long>(one.statements));
        std::printf("all ten years:                            median %.2f ms, %lld statements\n", all.medianMs,
                    static_cast<long long>(all.statements));
    }
    return 0;
}
