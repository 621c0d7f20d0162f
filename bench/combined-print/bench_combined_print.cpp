// The combined print of all forms for the sample manufacturing project, each to a PDF file: Group2 with
// every form and Group1 with every box, five runs each, with the median split into the computing and
// layout of the document (GenerateReports) and the writing of the PDF.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/combined-print/bench_combined_print
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/AppContext.h"
#include "core/Connection.h"
#include "core/StartupSteps.h"
#include "engine/CashBalancing.h"
#include "engine/clsDBCalculation.h"
#include "platform/DocumentPainter.h"
#include "reports/CombinedPrint.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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
                painter.writePdf(root.filePath("all.pdf"));
                pdf.push_back(t.nsecsElapsed() / 1e6);
                pages = painter.pageCount();
            }
            std::printf(
                "%s: computing and layout %.0f ms (the forms' rendering step alone %.0f ms), PDF %.0f ms, "
                "%d pages\n",
                name, median(build), median(render), median(pdf), pages);
        }
        ctx.db.close();
    }
    server.dropDatabase(dbName);
    return 0;
}
