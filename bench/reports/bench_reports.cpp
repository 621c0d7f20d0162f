// Opens Forms II, III and VI, the debt-equity, break-even and project reports of the sample
// manufacturing project 20 times each as the report viewer loads them (profit and loss account, layout
// and fill; no painting) on a private database server and prints the median time and the statements
// one load runs; then the time to print Form III into a PDF file and to fill the interest chart of a
// 240-instalment loan.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/reports/bench_reports
// The ratio, ratio-with-calculation, DSCR and cash flow reports are timed the same way.
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "controls/ClsGrdPrint.h"
#include "core/AppContext.h"
#include "core/Connection.h"
#include "core/StartupSteps.h"
#include "core/Tables.h"
#include "engine/CashBalancing.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "platform/DocumentPainter.h"
#include "reports/ReportLoader.h"
#include "reports/clsReportData.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

struct Result {
    double medianMs;
    qint64 statements;
};

Result measure(AppContext& ctx, const std::function<void()>& run, int runs) {
    run();  // warm up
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
    const double median = runs % 2 ? times[runs / 2] : (times[runs / 2 - 1] + times[runs / 2]) / 2;
    return {median, statements};
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
        const SampleProject sample = SampleProject::writeManufacturing(ctx.db);
        SampleProject::writeBalanceSheetRows(ctx.db, sample);
        sample.makeCurrent(ctx.state);
        // The balance sheet as the user has seen it before the forms.
        clsDBCalculation engine(ctx);
        engine.clsFuncGetPnLMFC("DBCMATmpTable");
        BalanceCashInHand(ctx);
        engine.clsFuncGetBalSheetCr("DBCMATmpTable");
        BalanceCashInHand(ctx);
        engine.clsFuncGetBalSheetDr("DBCMATmpTable");

        const int runs = 20;
        FlexGridModel grid;
        auto load = [&](const char* code) {
            return [&ctx, &grid, code] {
                ctx.state.FlagType = code;
                ReportLoader(ctx).Load(grid);
            };
        };
        const Result form2 = measure(ctx, load("FORM2"), runs);
        const Result form3 = measure(ctx, load("FORM3"), runs);
        const Result form6 = measure(ctx, load("FORM6"), runs);
        const Result debtEquity = measure(ctx, load("FR-DEA"), runs);
        const Result breakEven = measure(ctx, load("BR_EVEN"), runs);
        const Result project = measure(ctx, load("CRPROJ"), runs);
        // The interest chart of a 240-instalment loan: the table written, then only the fill timed.
        std::vector<double> chartTimes;
        for (int i = 0; i < runs; ++i) {
            ctx.db.execText(QString("CREATE TEMPORARY TABLE %1 (RecID int NOT NULL, cDate varchar(15) NOT NULL, nOPBal "
                                    "double NOT NULL, nInstEMI double NOT NULL, nInterest double NOT NULL, nCLBal "
                                    "double NOT NULL, nAnnualInterest double NOT NULL, nPrincipalAmount double NOT "
                                    "NULL)")
                                .arg(Tables::DBTmpInterestChart));
            QStringList rows;
            for (int k = 0; k < 240; ++k)
                rows << QString("(%1,'%2',%3,1200,800,%4,0,400)")
                            .arg(k + 1)
                            .arg(QDate(2025, 4, 30).addMonths(k).toString("dd/MM/yyyy"))
                            .arg(100000 - k * 400)
                            .arg(99600 - k * 400);
            ctx.db.execText(QString("INSERT INTO %1 VALUES ").arg(Tables::DBTmpInterestChart) + rows.join(','));
            clsReportData data(ctx);
            QElapsedTimer t;
            t.start();
            data.FillInterestChart(grid);
            chartTimes.push_back(t.nsecsElapsed() / 1e6);
        }
        std::sort(chartTimes.begin(), chartTimes.end());
        for (const char* code : {"RATIO", "RATIO_WF", "FR-DSCR", "CASHFLOW"}) {
            const Result r = measure(ctx, load(code), runs);
            std::printf("%s load: median %.2f ms, %lld statements\n", code, r.medianMs,
                        static_cast<long long>(r.statements));
        }

        ctx.state.FlagType = "FORM3";
        ReportLoader(ctx).Load(grid);
        const auto settings = ReportPrintFor("FORM3", false);
        const QString pdf = root.filePath("form3.pdf");
        const Result print = measure(
            ctx,
            [&] {
                ClsGrdPrint(ctx).PrintGrid("", grid, true, settings->merge, settings->border, settings->firstLine,
                                           settings->title, "", 0, settings->orientation, settings->estimateLine,
                                           settings->unitLine, false, true);
                DocumentPainter(*ctx.state.ReportEditor).writePdf(pdf);
            },
            5);
        std::printf("sample manufacturing project, %d loads each\n", runs);
        std::printf("Form II load:  median %.2f ms, %lld statements\n", form2.medianMs,
                    static_cast<long long>(form2.statements));
        std::printf("Form III load: median %.2f ms, %lld statements\n", form3.medianMs,
                    static_cast<long long>(form3.statements));
        std::printf("Form III print to PDF: median %.2f ms\n", print.medianMs);
        for (const auto& [name, r] : {std::pair{"Form VI", form6}, std::pair{"Debt-equity", debtEquity},
                                      std::pair{"Break-even", breakEven}, std::pair{"Project report", project}})
            std::printf("%s load: median %.2f ms, %lld statements\n", name, r.medianMs,
                        static_cast<long long>(r.statements));
        std::printf("Interest chart fill, 240 instalments: median %.2f ms\n", chartTimes[chartTimes.size() / 2]);
        ctx.db.close();
    }
    server.dropDatabase(dbName);
    return 0;
}
