// The combined print of all forms for the sample manufacturing project, each to a PDF file: Group2 with
// every form and Group1 with every box, five runs each, with the median split into the computing and
// layout of the document (GenerateReports) and the writing of the PDF.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/combined-print/bench_combined_print
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "core/AppContext.h"
#include "engine/CashBalancing.h"
#include "engine/clsDBCalculation.h"
#include "platform/DocumentPainter.h"
#include "reports/CombinedPrint.h"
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
        ctx.state.PreparedByMemberName = "CA RAVI MEHTA";
        ctx.state.InputFigureUnit = 2;
        clsDBCalculation engine(ctx);
        engine.clsFuncGetPnLMFC("DBCMATmpTable");
        BalanceCashInHand(ctx);
        engine.clsFuncGetBalSheetCr("DBCMATmpTable");
        BalanceCashInHand(ctx);
        engine.clsFuncGetBalSheetDr("DBCMATmpTable");

        const std::pair<const char*, QSet<int>> prints[] = {
            {"Group2, every form", {13, 14, 15, 16, 17, 18, 19}},
            {"Group1, every box", {2, 3, 5, 6, 7, 8, 9, 10, 11, 12}},
        };
        for (const auto& [name, boxes] : prints) {
            std::vector<double> build, pdf, render;
            int pages = 0;
            for (int run = 0; run < 5; ++run) {
                CombinedPrint print(ctx);
                print.renderFormI = [&] { ctx.state.ReportEditor->setSelText("FORM I"); };
                QElapsedTimer t;
                t.start();
                print.RenderCmaForms(boxes);
                render.push_back(t.nsecsElapsed() / 1e6);
                t.restart();
                print.GenerateReports(boxes, 2);
                build.push_back(t.nsecsElapsed() / 1e6);
                t.restart();
                DocumentPainter painter(*ctx.state.ReportEditor);
                painter.writePdf(db.filePath("all.pdf"));
                pdf.push_back(t.nsecsElapsed() / 1e6);
                pages = painter.pageCount();
            }
            std::printf(
                "%s: computing and layout %.0f ms (the forms' rendering step alone %.0f ms), PDF %.0f ms, "
                "%d pages\n",
                name, bench::Median(build), bench::Median(render), bench::Median(pdf), pages);
        }
    }
    return 0;
}
