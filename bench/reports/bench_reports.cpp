// Opens the balance sheet (Ctrl+C) on the real main window for the sample manufacturing project, as the user
// does: from the menu item's action to the statement viewer painted, first after the start and then warm,
// with the statements one opening sends and what the server made of them. The project's figures were typed in
// an earlier run and not computed since, and the program starts on a new connection; once its window is on
// screen the program rehearses the balance sheet's road while the user is not waiting (timed on its own, with
// the longest a key pressed meanwhile waits), and the first opening follows;
// for comparison, a first opening on another new connection without the rehearsal. Then opens every report of the
// Reports menu the same way: from the menu item's action to the viewer filled and painted (the children closed,
// the statements computed, the grid laid out, filled and painted). Each several times; the median
// beside the target, with the statements one opening sends. Then the report viewer's load alone
// (engine, layout, fill) for the same forms, to tell the window's share from the computing.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/reports/bench_reports
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "app/MDICMA.h"
#include "controls/FlexGrid.h"
#include "core/AppContext.h"
#include "core/Database.h"
#include "grid/FlexGridModel.h"
#include "reports/ReportLoader.h"
#include "support/SampleProject.h"
#include "support/ServerCounters.h"

namespace {

constexpr int kRuns = 7;
constexpr double kTargetMs = 200;
constexpr int kBalanceSheetRuns = 15;
constexpr double kBalanceSheetTargetMs = 20;
// The longest a key may wait for work the user did not ask for.
constexpr double kKeyWaitTargetMs = 30;

FlexGrid* viewerGrid(MDICMA& w, const char* viewer = "frmForm2") {
    for (QMdiSubWindow* s : w.mdiArea()->subWindowList())
        if (s->widget() && s->widget()->objectName() == viewer) return s->widget()->findChild<FlexGrid*>("Grid");
    return nullptr;
}

// The balance sheet as the user waits for it: the menu item's action (Ctrl+C) to the viewer painted.
void BalanceSheetAsTheUserWaits(MDICMA& window, AppContext& ctx) {
    QAction* item = window.findChild<QAction*>("MnuBalSheetCR");
    if (!item) {
        std::printf("Balance sheet: no menu item MnuBalSheetCR\n");
        return;
    }
    auto open = [&] {
        item->trigger();
        QApplication::processEvents();
        if (FlexGrid* grid = viewerGrid(window, "frmBSCR")) grid->viewport()->repaint();
    };
    std::printf("balance sheet from the menu's action (Ctrl+C) to the statement viewer painted:\n");
    // What the start-up does once the main window is on screen: the current project's road rehearsed in steps,
    // one at each turn of the event loop (the time is the program's, not the user's: nobody has asked for
    // anything yet). Meanwhile the user presses a key at every turn: each waits for the step before it.
    struct KeyWatch : QObject {
        QElapsedTimer sent;
        double longestMs = 0;
        int answered = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F13) {
                longestMs = std::max(longestMs, double(sent.nsecsElapsed()) / 1e6);
                ++answered;
                return true;
            }
            return false;
        }
    } keys;
    window.installEventFilter(&keys);
    QElapsedTimer rehearsal;
    rehearsal.start();
    const qint64 rehearsalBefore = ctx.db.statementCount;
    window.rehearseBalanceSheetAfterLoads();
    int turns = 0;
    while (window.balanceSheetRehearsalPending()) {
        keys.sent.start();
        QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_F13, Qt::NoModifier));
        QApplication::processEvents();
        ++turns;
    }
    window.removeEventFilter(&keys);
    std::printf(
        "  the rehearsal of the road once the window is on screen (the user not waiting): %.2f ms, %lld "
        "statements, in %d turns of the event loop\n",
        double(rehearsal.nsecsElapsed()) / 1e6, static_cast<long long>(ctx.db.statementCount - rehearsalBefore), turns);
    bench::Report("  the longest wait of a key meanwhile", keys.longestMs, kKeyWaitTargetMs);
    QElapsedTimer first;
    first.start();
    const qint64 before = ctx.db.statementCount;
    open();
    const double firstMs = double(first.nsecsElapsed()) / 1e6;
    bench::Report("balance sheet, first opening after the start", firstMs, kBalanceSheetTargetMs,
                  ctx.db.statementCount - before);
    const bench::Measured warm = bench::Measure(&ctx, open, kBalanceSheetRuns);
    bench::Report("balance sheet, warm (median)", warm.medianMs, kBalanceSheetTargetMs, warm.statements);
    const ServerCounters was = ServerCounters::Read(ctx.db);
    open();
    const ServerCounters is = ServerCounters::Read(ctx.db);
    const long long byServer = is.reprepares - was.reprepares;
    std::printf(
        "  one warm opening asks the server %lld requests: %lld prepares, %lld executes (and the server prepares "
        "%lld statements anew within their executes)\n\n",
        is.questions - was.questions - 1, is.prepares - was.prepares - byServer, is.executes - was.executes - byServer,
        byServer);
    window.UnloadChildForms();
    QApplication::processEvents();

    // The same first opening on another new connection, without the rehearsal (the toolkit and the server
    // are warm by now, so this is the least it costs).
    const Database::Settings settings = ctx.db.settings();
    ctx.db.close();
    ctx.db.open(settings);
    QElapsedTimer bare;
    bare.start();
    const qint64 bareBefore = ctx.db.statementCount;
    open();
    bench::Report("for comparison: first opening, no rehearsal", double(bare.nsecsElapsed()) / 1e6,
                  kBalanceSheetTargetMs, ctx.db.statementCount - bareBefore);
    std::printf("\n");
    window.UnloadChildForms();
    QApplication::processEvents();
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
        // Typed in an earlier run and not computed since (its derived rows do not stand yet, as after any change
        // of a figure); the program starts on a new connection.
        sample.makeCurrent(ctx.state);
        const Database::Settings settings = ctx.db.settings();
        ctx.db.close();
        ctx.db.open(settings);

        MDICMA window(ctx);
        window.resize(1366, 768);
        window.showMaximized();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        BalanceSheetAsTheUserWaits(window, ctx);

        const std::pair<const char*, const char*> items[] = {
            {"MnuRptForm2", "Form II"},
            {"MnuRptForm3", "Form III"},
            {"MnuRptForm4", "Form IV"},
            {"MnuRptForm5I", "Form V Method I"},
            {"MnuRptForm5II", "Form V Method II"},
            {"MnuForm5_Nayak_Committee", "Form V Nayak"},
            {"MnuRptForm6", "Form VI"},
            {"MnuCashFlow", "Cash flow"},
            {"MnuRptFinRatios", "Financial ratios"},
            {"MnuRptFinRatiosWF", "Financial ratios with calculation"},
            {"MnuRptFRDSCR", "DSCR"},
            {"MnuDebtEquityAnalysis", "Debt-equity"},
            {"mnuBreakEven", "Break-even"},
            {"MnuRptProjReport", "Project report"},
        };
        std::printf(
            "sample manufacturing project on the main window, %d openings each, from the menu's action\n"
            "to the viewer filled and painted:\n",
            kRuns);
        double worst = 0;
        // Given menu item names, only those are timed.
        const QStringList only = QCoreApplication::arguments().mid(1);
        for (const auto& [itemName, title] : items) {
            if (!only.isEmpty() && !only.contains(itemName)) continue;
            QAction* item = window.findChild<QAction*>(itemName);
            if (!item) {
                std::printf("%s: no menu item %s\n", title, itemName);
                continue;
            }
            const bench::Measured m = bench::Measure(
                &ctx,
                [&] {
                    item->trigger();
                    QApplication::processEvents();
                    if (FlexGrid* grid = viewerGrid(window)) grid->viewport()->repaint();
                },
                kRuns);
            worst = std::max(worst, m.medianMs);
            bench::Report(title, m.medianMs, kTargetMs, m.statements);
        }
        if (worst > 0) bench::Report("slowest form", worst, kTargetMs);

        std::printf("\nthe viewer's load alone (engine, layout, fill; no window):\n");
        window.UnloadChildForms();
        FlexGridModel grid;
        for (const char* code : {"FORM2", "FORM3", "FORM4", "FORM5", "FORM6", "CASHFLOW", "RATIO", "FR-DSCR"}) {
            const bench::Measured m = bench::Measure(
                &ctx,
                [&] {
                    ctx.state.FlagType = code;
                    ReportLoader(ctx).Load(grid);
                },
                kRuns);
            bench::Report(code, m.medianMs, kTargetMs, m.statements);
        }
    }
    return 0;
}
