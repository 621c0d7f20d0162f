// Benchmark of the grid control: a 500-row by 24-column grid filled from a query result on a private
// MariaDB server, painted, then scrolled page by page through all its rows. Prints the median of
// nine runs, the fill and first paint beside its target of 15 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSqlQuery>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "controls/FlexGrid.h"
#include "core/Database.h"

namespace {

// fillTable inserts RecID 1 to 500, and main reports Rows() minus the fixed rows, so this count
// shows up again in the printed grid size.
constexpr int kRows = 500;
constexpr int kAmountCols = 22;  // with RecID and cParticular: 24 columns
constexpr int kRuns = 9;
constexpr double kTargetMs = 15;

// The same loop builds the column list and the matching "?" list, so each INSERT binds exactly 24
// values. The CREATE has no IF NOT EXISTS, so this is called once per database.
void fillTable(Database& db) {
    QString columns = "RecID INT PRIMARY KEY, cParticular VARCHAR(60)";
    QString marks = "?, ?";
    for (int i = 1; i <= kAmountCols; ++i) {
        columns += QString(", n%1 DOUBLE").arg(i);
        marks += ", ?";
    }
    db.execText("CREATE TABLE GridBench (" + columns + ")");
    // All 500 inserts share one transaction, committed after the last row, so the setup does not
    // pay a durable commit per row.
    Transaction t(db);
    for (int r = 1; r <= kRows; ++r) {
        QVariantList values{r, QString("Particular of row %1").arg(r)};
        // Each amount is r × 1000 + i × 12.35. For example, row 2, column n3 holds 2000 + 37.05 =
        // 2037.05.
        for (int i = 1; i <= kAmountCols; ++i) values << (r * 1000.0 + i * 12.35);
        db.exec("INSERT INTO GridBench VALUES (" + marks + ")", values);
    }
    t.commit();
}

}  // namespace

int main(int argc, char** argv) {
    // The Qt platform is chosen when QApplication is constructed, so the offscreen fallback must
    // be set before it when neither a display nor a platform is given.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchDatabase benchDb;
    if (!bench::Ready(benchDb)) return 1;
    Database& db = benchDb.ctx().db;
    fillTable(db);

    FlexGrid grid;
    grid.resize(1280, 720);
    grid.show();
    QApplication::processEvents();

    std::vector<double> queryMs, fillMs, paintMs, scrollMs, pageMs;
    for (int run = 0; run < kRuns; ++run) {
        // Each run first cuts the grid back to a single row, so every fill starts from the same
        // shape rather than from the previous run's 501 rows.
        grid.setRows(1);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        QElapsedTimer timer;
        timer.start();
        // One timer spans the query, the fill and the paint. The differences between its three
        // readings give each step's share.
        QSqlQuery q = db.query("SELECT * FROM GridBench ORDER BY RecID");
        const double tQuery = timer.nsecsElapsed() / 1e6;
        grid.setDataSource(q);
        const double tFill = timer.nsecsElapsed() / 1e6;
        QApplication::processEvents();  // scroll bars follow the new shape
        // repaint() paints at once rather than scheduling, so the elapsed time includes the
        // painting itself.
        grid.viewport()->repaint();
        const double tPaint = timer.nsecsElapsed() / 1e6;
        queryMs.push_back(tQuery);
        fillMs.push_back(tFill - tQuery);
        paintMs.push_back(tPaint - tFill);

        QElapsedTimer scroll;
        scroll.start();
        int pages = 0;
        // The step is clamped to at least 1, so the loop below always advances even if the scroll
        // bar reports a page step of 0.
        const int step = std::max(1, grid.verticalScrollBar()->pageStep());
        // Tops run from the first data row in page steps up to the scroll bar's maximum. For
        // example, with a step of 30 and a maximum of 470, the tops are 1, 31, …, 451, which is 16
        // pages.
        for (int top = grid.FixedRows(); top <= grid.verticalScrollBar()->maximum(); top += step) {
            grid.setTopRow(top);
            grid.viewport()->repaint();
            ++pages;
        }
        const double tScroll = scroll.nsecsElapsed() / 1e6;
        scrollMs.push_back(tScroll);
        // The guard avoids dividing by zero when the grid fits on one page and the loop never
        // runs.
        pageMs.push_back(pages ? tScroll / pages : 0);
        grid.setTopRow(0);
    }
    // Auto sizing is timed once, after the loop, so word wrap and the fitted heights never affect
    // the timed runs.
    QElapsedTimer sizing;
    sizing.start();
    grid.setWordWrap(true);
    grid.setAutoSizeMode(1);
    grid.AutoSize(0, grid.Cols() - 1);
    const double tAutoSize = sizing.nsecsElapsed() / 1e6;

    std::printf("grid %d rows x %d columns, median of %d runs\n", grid.Rows() - grid.FixedRows(), grid.Cols(), kRuns);
    std::printf("  query:                 %7.2f ms\n", bench::Median(queryMs));
    std::printf("  fill from the result:  %7.2f ms\n", bench::Median(fillMs));
    std::printf("  first paint:           %7.2f ms\n", bench::Median(paintMs));
    // This line adds the three medians; it is not the median of per-run totals.
    std::printf("  query + fill + paint:  %7.2f ms\n",
                bench::Median(queryMs) + bench::Median(fillMs) + bench::Median(paintMs));
    std::printf("  scroll through all:    %7.2f ms (%.2f ms per page)\n", bench::Median(scrollMs),
                bench::Median(pageMs));
    std::printf("  row heights fitted:    %7.2f ms (once)\n", tAutoSize);
    // The target covers fill plus first paint only. The query time is left out of it.
    bench::Report("fill and first paint, 500 x 24", bench::Median(fillMs) + bench::Median(paintMs), kTargetMs);
    return 0;
}
