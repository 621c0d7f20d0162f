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
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "controls/ClsGrdPrint.h"
#include "core/AppContext.h"
#include "core/Tables.h"
#include "engine/CashBalancing.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "platform/DocumentPainter.h"
#include "reports/ReportLoader.h"
#include "reports/clsReportData.h"
#include "support/SampleProject.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    {
        BenchDatabase db;
        if (!bench::Ready(db)) return 1;
        AppContext& ctx = db.ctx();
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
        const bench::Measured form2 = bench::Measure(&ctx, load("FORM2"), runs);
        const bench::Measured form3 = bench::Measure(&ctx, load("FORM3"), runs);
        const bench::Measured form6 = bench::Measure(&ctx, load("FORM6"), runs);
        const bench::Measured debtEquity = bench::Measure(&ctx, load("FR-DEA"), runs);
        const bench::Measured breakEven = bench::Measure(&ctx, load("BR_EVEN"), runs);
        const bench::Measured project = bench::Measure(&ctx, load("CRPROJ"), runs);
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
        for (const char* code : {"RATIO", "RATIO_WF", "FR-DSCR", "CASHFLOW"}) {
            const bench::Measured r = bench::Measure(&ctx, load(code), runs);
            std::printf("%s load: median %.2f ms, %lld statements\n", code, r.medianMs,
                        static_cast<long long>(r.statements));
        }

        ctx.state.FlagType = "FORM3";
        ReportLoader(ctx).Load(grid);
        const auto settings = ReportPrintFor("FORM3", false);
        const QString pdf = db.filePath("form3.pdf");
        const bench::Measured print = bench::Measure(
            &ctx,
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
        std::printf("Interest chart fill, 240 instalments: median %.2f ms\n", bench::Median(chartTimes));
    }
    return 0;
}
