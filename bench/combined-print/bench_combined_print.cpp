// The combined print of all forms for the sample manufacturing project on the real main window, as the
// user runs it: the All Forms window, Group2 with every form ticked, "Report" clicked, to the editor
// window shown with the document. Several runs; the median beside the target. Then the same print
// without the window (the computing and the layout of the document) and the writing of its PDF.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/combined-print/bench_combined_print
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "app/MDICMA.h"
#include "controls/Cmd.h"
#include "controls/DocumentWindow.h"
#include "core/AppContext.h"
#include "core/Database.h"
#include "platform/DocumentPainter.h"
#include "reports/CombinedPrint.h"
#include "support/SampleProject.h"

namespace {

constexpr int kRuns = 5;

QWidget* childWindow(MDICMA& w, const QString& name) {
    for (QMdiSubWindow* s : w.mdiArea()->subWindowList())
        if (s->widget() && s->widget()->objectName() == name) return s->widget();
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    {
        BenchDatabase db;
        if (!bench::Ready(db)) return 1;
        AppContext& ctx = db.ctx();
        const SampleProject sample = bench::SampleManufacturerForTheMainWindow(db);

        MDICMA window(ctx);
        window.resize(1366, 768);
        window.showMaximized();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();

        std::vector<double> times;
        int pages = 0;
        for (int run = 0; run <= kRuns; ++run) {
            window.findChild<QAction*>("MnuRptAllForms")->trigger();
            QApplication::processEvents();
            QWidget* reports = childWindow(window, "FrmReports");
            if (!reports) {
                std::fprintf(stderr, "the All Forms window did not open\n");
                return 1;
            }
            if (auto* group2 = reports->findChild<QAbstractButton*>("optGroup2")) group2->click();
            for (int box = 13; box <= 19; ++box)
                if (auto* b = reports->findChild<QAbstractButton*>(QString("ChkRpt%1").arg(box))) b->setChecked(true);
            QElapsedTimer t;
            t.start();
            reports->findChild<cmd*>("cmdPrint")->click();
            QApplication::processEvents();
            if (DocumentWindow* editor = DocumentWindow::current()) editor->repaint();
            if (run > 0) times.push_back(t.nsecsElapsed() / 1e6);  // the first run warms up
            pages = DocumentPainter(*ctx.state.ReportEditor).pageCount();
            if (DocumentWindow* editor = DocumentWindow::current()) editor->close();
            window.UnloadChildForms();
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        std::printf("combined print, Group2 with every form, from \"Report\" to the editor shown (%d pages):\n", pages);
        bench::Report("combined print of all forms", bench::Median(times), 2000);

        // Without the window: computing and layout of the document, then its PDF.
        sample.makeCurrent(ctx.state);
        std::vector<double> build, pdf;
        for (int run = 0; run < kRuns; ++run) {
            CombinedPrint print(ctx);
            print.renderFormI = [&] { ctx.state.ReportEditor->setSelText("FORM I"); };
            QElapsedTimer t;
            t.start();
            print.GenerateReports({14, 15, 16, 17, 18, 19}, 2);
            build.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            DocumentPainter(*ctx.state.ReportEditor).writePdf(db.filePath("all.pdf"));
            pdf.push_back(t.nsecsElapsed() / 1e6);
        }
        bench::Report("  its computing and layout (no window)", bench::Median(build), 2000);
        bench::Report("  writing its PDF", bench::Median(pdf), 2000);
    }
    return 0;
}
