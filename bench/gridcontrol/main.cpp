// Benchmark of the grid control's tools on a 5,000-row, 10-column grid: rebuilding the auto filter's
// menu, applying a value, and the XML export. Prints the median of several runs and whether each
// stays within its budget (100, 100 and 300 ms).
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "controls/FlexGrid.h"
#include "controls/WymGridControl.h"
#include "core/AppContext.h"
#include "grid/GridXmlExport.h"
#include "platform/AppPaths.h"

namespace {

constexpr int kRows = 5000;
constexpr int kCols = 10;
constexpr int kRuns = 7;

// The vector is taken by copy, so sorting leaves the caller's data alone. For an even count this
// picks the upper middle; with 7 runs it is index 3.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double timeMs(const std::function<void()>& fn) {
    QElapsedTimer t;
    t.start();
    fn();
    return double(t.nsecsElapsed()) / 1e6;
}

// Redraw is off during the 50,010 cell writes (5,001 rows by 10 columns). Column 1 repeats r % 40,
// so it holds only 40 distinct towns for the filter menu to list.
void fill(FlexGrid& g) {
    g.setRedraw(false);
    g.setRows(kRows + 1);
    g.setCols(kCols);
    g.setFixedRows(1);
    for (int c = 0; c < kCols; ++c) g.setTextMatrix(0, c, QString("Column %1").arg(c));
    for (int r = 1; r <= kRows; ++r) {
        g.setTextMatrix(r, 0, QString::number(r));
        g.setTextMatrix(r, 1, QString("Town %1").arg(r % 40));
        for (int c = 2; c < kCols; ++c) g.setTextMatrix(r, c, QString::number(r * 12.35 + c, 'f', 2));
    }
    g.setRedraw(true);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    AppContext ctx{AppPaths(root.path())};
    WymGridControl ctl(ctx);
    // The popup hook returns nullptr without showing the menu, so OpenFilterMenu is timed for
    // building the menu only.
    ctl.popup = [](QMenu&, const QPoint&) { return nullptr; };
    ctl.resize(1000, 600);
    ctl.show();
    fill(ctl.FlexGrid());
    app.processEvents();

    std::vector<double> menu, apply, xml;
    // Each run turns the filter on, times the menu on column 1 and one choice, then turns the
    // filter off before the export.
    for (int i = 0; i < kRuns; ++i) {
        ctl.setAutoFilter(true);
        menu.push_back(timeMs([&] { ctl.OpenFilterMenu(1); }));
        apply.push_back(timeMs([&] {
            // i % 5 varies the chosen item from 2 to 6 across runs.
            ctl.ChooseFilterItem(2 + i % 5);
            app.processEvents();
        }));
        ctl.setAutoFilter(false);
        app.processEvents();
        // Every run overwrites the same file in the temporary folder.
        xml.push_back(timeMs([&] { GridXmlExport::WriteGridXml(ctl.FlexGrid(), root.filePath("bench.xml")); }));
    }
    const struct {
        const char* what;
        double ms;
        double budget;
    } results[] = {{"filter menu rebuilt", median(menu), 100},
                   {"filter value applied", median(apply), 100},
                   {"XML export", median(xml), 300}};
    bool ok = true;
    for (const auto& r : results) {
        // A result equal to its budget counts as within it. Any result over budget makes the exit
        // code 1.
        std::printf("%-22s %8.1f ms (budget %.0f ms)%s\n", r.what, r.ms, r.budget, r.ms <= r.budget ? "" : "  OVER");
        ok = ok && r.ms <= r.budget;
    }
    return ok ? 0 : 1;
}
