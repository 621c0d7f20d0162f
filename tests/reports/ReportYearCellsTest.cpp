// No report merges equal neighbouring years: in every form, statement and analysis of the report viewer,
// filled or blank, each shown year of a figure row is a cell of its own, on the screen and in the printout,
// whatever report the same grid showed before.
#include <gtest/gtest.h>

#include "core/FigureCodes.h"
#include "grid/FlexGridModel.h"
#include "grid/GridPrint.h"
#include "platform/Document.h"
#include "reports/ReportCodes.h"
#include "reports/ReportLoader.h"
#include "reports/clsReportDesign.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

class ReportYearCellsTest : public DbTest {};

// Rows of the printed document's tables, each as the texts of its cells.
QList<QStringList> PrintedRows(const Document& doc) {
    QList<QStringList> rows;
    for (const DocTable* t : Document::tables(doc.body()))
        for (const auto& row : t->rows) {
            QStringList cells;
            for (const DocCell& cell : row) cells << cell.text();
            rows << cells;
        }
    return rows;
}

}  // namespace

TEST_F(ReportYearCellsTest, EveryShownYearIsACellOfItsOwn) {
    const QString codes[] = {
        rpt::Form2,           rpt::Form3,         rpt::Form4,      rpt::Form5,      rpt::Form5Method2,
        rpt::Form5Nayak,      rpt::Form6,         rpt::CashFlow,   rpt::Ratios,     rpt::Dscr,
        rpt::DscrSensitivity, rpt::InterestChart, rpt::DebtEquity, rpt::BreakEven,  rpt::RatiosWithCalculation,
        rpt::BlankForm2,      rpt::BlankForm3,    rpt::BlankForm4, rpt::BlankForm5, rpt::BlankForm6,
        rpt::BlankCashFlow,   rpt::BlankRatios,
    };
    for (const bool manufacturer : {true, false}) {
        SCOPED_TRACE(manufacturer ? "manufacturer" : "trader");
        const SampleProject p = manufacturer ? SampleProject::writeManufacturing(ctx->db, "YMFC")
                                             : SampleProject::writeTrading(ctx->db, "YTRD");
        SampleProject::writeBalanceSheetRows(ctx->db, p);
        p.makeCurrent(ctx->state);
        // One grid for every report in turn, as a window that shows one report after another.
        FlexGridModel grid;
        for (const QString& code : codes) {
            SCOPED_TRACE(code.toStdString());
            ctx->state.FlagType = code;
            ASSERT_TRUE(ReportLoader(*ctx).Load(grid).laidOut);
            QList<int> years;
            for (int c = grid.FixedCols(); c < grid.Cols(); ++c)
                if (grid.isColVisible(c)) years << c;
            ASSERT_FALSE(years.isEmpty());
            for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
                for (int c : years)
                    EXPECT_TRUE(grid.GetMergedRange(r, c).isSingleCell())
                        << "row " << r << ", column " << c << ": " << grid.TextMatrix(r, c).toStdString();

            // The printout as the viewer prints it: each printed figure row ends in one cell a shown year.
            const std::optional<ReportPrintSettings> settings = ReportPrintFor(code, false);
            ASSERT_TRUE(settings.has_value());
            const FlexGridModel printedGrid = clsReportDesign::DocumentGrid(grid, settings->orientation);
            GridPrint print(*ctx);
            ASSERT_TRUE(print.PrintGrid("", printedGrid, true, settings->merge, settings->border, settings->firstLine,
                                        settings->title, "", 0, settings->orientation, settings->estimateLine,
                                        settings->unitLine, false));
            const QList<QStringList> printed = PrintedRows(*ctx->state.ReportEditor);
            int printedRow = 0;
            for (int r = 0; r < printedGrid.Rows(); ++r) {
                if (!printedGrid.isRowVisible(r) || GridPrint::CountPrintCells(printedGrid, r) == 0) continue;
                ASSERT_LT(printedRow, printed.size());
                const QStringList& cells = printed[printedRow++];
                if (r < printedGrid.FixedRows()) continue;
                QStringList shown;
                for (int c : years) shown << printedGrid.TextMatrix(r, c);
                EXPECT_EQ(cells.mid(cells.size() - shown.size()), shown) << "printed row of grid row " << r;
            }
            EXPECT_EQ(printedRow, printed.size());
        }
    }
}
