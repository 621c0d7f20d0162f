// The statement viewer draws each statement as itself, whatever the user opened before and whether or not
// the main window's idle rehearsal drew a balance sheet off screen: the balance sheet on its two sides
// (liabilities, then assets under headings of their own), every profit and loss account (manufacturing,
// trading, both sensitivity codes) as plain figure rows under one heading. No figure row merges equal
// neighbouring years; each shown year is a cell of its own holding one figure, on the screen and in the
// printout. The statements are opened from the program's own menus in a road that takes every statement
// after every other one.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/MDICMA.h"
#include "controls/FlexGrid.h"
#include "core/ProgramState.h"
#include "entry/StatementViewer.h"
#include "entry/windows/frmBSCR.h"
#include "platform/Document.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

class StatementLayoutTest : public HostedWindowTest<MDICMA> {
protected:
    // The program as it starts on the chosen sample project: the main window shown, then its idle rehearsal
    // of the balance sheet, which draws a balance sheet viewer off screen.
    void start(const QString& nature) {
        UsePartnerFirmClient(*ctx, root.path());
        if (nature == "Trader") {
            const SampleProject p = SampleProject::writeTrading(ctx->db, "C001", 1);
            SampleProject::writeBalanceSheetRows(ctx->db, p);
            RememberSelection(*ctx, "C001", 1);
        } else {
            WriteChosenManufacturer(*ctx);
        }
        startHost();
        host->show();
        QApplication::processEvents();
        ASSERT_EQ(ctx->state.BusinessNature, nature);
        host->rehearseBalanceSheetAfterLoads();
        QApplication::processEvents();
        ASSERT_TRUE(children().isEmpty()) << children().join(',').toStdString();
    }

    frmBSCR* viewer() {
        QApplication::processEvents();
        return qobject_cast<frmBSCR*>(child("frmBSCR"));
    }

    // One step of the road: a menu item, the viewer laid out again at its next activation (as after a save
    // of the item-wise amounts), or the sensitivity DSCR and its Back, which opens the viewer anew.
    void step(const QString& what) {
        if (what == "relayout") {
            frmBSCR* v = viewer();
            ASSERT_NE(v, nullptr);
            ctx->state.RefreshStatementGrid = true;
            v->Form_Activate();
        } else if (what == "DSCR and back") {
            frmBSCR* v = viewer();
            ASSERT_NE(v, nullptr);
            click(v, "CmdDSCR");
            QWidget* dscr = child("frmForm2");
            ASSERT_NE(dscr, nullptr);
            click(dscr, "cmdBack");
        } else {
            trigger(what.toLatin1().constData());
        }
    }

    // The viewer on screen shows the statement of the current code as itself; its printout too.
    void checkViewer(const QString& expectedCode);
    // Walks the road for the sample of that business nature.
    void walk(const QString& nature);
};

// Rows of the printed document's tables, each as the texts of its cells.
QList<QStringList> PrintedRows(const Document& doc) {
    QList<QStringList> rows;
    for (const DocTable* t : Document::tables(doc.body()))
        for (const auto& row : t->rows) {
            QStringList cells;
            for (const DocCell& cell : row) cells << cell.text().trimmed();
            rows << cells;
        }
    return rows;
}

void StatementLayoutTest::checkViewer(const QString& expectedCode) {
    frmBSCR* v = viewer();
    ASSERT_NE(v, nullptr);
    FlexGrid* grid = v->findChild<FlexGrid*>("Grid");
    ASSERT_NE(grid, nullptr);
    const QString code = ctx->state.StatementType;
    ASSERT_EQ(code, expectedCode);
    const bool balanceSheet = code == "BSHT";
    const QStringList captions = StatementViewer::RowCaptions(code, ctx->state.BusinessNature);
    ASSERT_FALSE(captions.isEmpty());
    ASSERT_EQ(grid->Rows(), captions.size() + 2);
    ASSERT_EQ(grid->Cols(), 13);

    // The heading rows: the balance sheet's liabilities over rows 0 and 1, its assets over rows 11 and 12;
    // an account's one heading over rows 0 and 1.
    const QList<int> headingRows = balanceSheet ? QList<int>{0, 1, 11, 12} : QList<int>{0, 1};
    EXPECT_EQ(grid->FixedRows(), 2);
    EXPECT_EQ(grid->TextMatrix(0, 2), "PARTICULARS");
    EXPECT_EQ(grid->TextMatrix(1, 2), balanceSheet ? "LIABILITIES" : "PARTICULARS");
    if (balanceSheet) {
        EXPECT_EQ(grid->TextMatrix(11, 2), "PARTICULARS");
        EXPECT_EQ(grid->TextMatrix(12, 2), "ASSETS");
        for (int c = 3; c < grid->Cols(); ++c) {
            EXPECT_EQ(grid->TextMatrix(11, c), grid->TextMatrix(0, c)) << c;
            EXPECT_EQ(grid->TextMatrix(12, c), grid->TextMatrix(1, c)) << c;
        }
    } else {
        for (int r = 0; r < grid->Rows(); ++r)
            for (int c = 0; c < grid->Cols(); ++c) {
                EXPECT_NE(grid->TextMatrix(r, c), "LIABILITIES") << r << "," << c;
                EXPECT_NE(grid->TextMatrix(r, c), "ASSETS") << r << "," << c;
            }
    }

    QList<int> years;
    for (int c = 3; c <= 12; ++c)
        if (grid->isColVisible(c)) years << c;
    ASSERT_EQ(years.size(), ctx->state.UnitType + 1 + ctx->state.ProjectionYears);

    // Every figure row: its caption, and each shown year a cell of its own with one figure in the grid's
    // plain look (only the balance sheet's totals are bold).
    bool equalNeighbours = false;
    for (int r = 2; r < grid->Rows(); ++r) {
        if (headingRows.contains(r)) continue;
        const QString caption = captions[r - 2];
        SCOPED_TRACE(("row " + QString::number(r) + " " + caption).toStdString());
        EXPECT_EQ(grid->TextMatrix(r, 2), caption);
        // The share of raw material consumed in sales is worked out for the normal account only.
        const bool mayBeEmpty = caption.startsWith("% OF RAW MATERIAL") && code.endsWith("-SA");
        const bool total = balanceSheet && caption.trimmed() == "TOTAL";
        for (int i = 0; i < years.size(); ++i) {
            const int c = years[i];
            const QString text = grid->TextMatrix(r, c);
            EXPECT_TRUE(grid->GetMergedRange(r, c).isSingleCell())
                << "column " << c << " merged: " << text.toStdString();
            if (!mayBeEmpty || !text.isEmpty()) {
                EXPECT_TRUE(FlexGridModel::IsNumberText(text)) << c << ": " << text.toStdString();
            }
            const FlexCellStyle style = grid->cellStyle(r, c);
            EXPECT_FALSE(style.alignCenter) << c;
            EXPECT_EQ(style.bold, total) << c;
            EXPECT_EQ(style.backColor, grid->BackColor()) << c;
            if (i > 0 && !text.isEmpty() && text == grid->TextMatrix(r, years[i - 1])) equalNeighbours = true;
        }
        EXPECT_TRUE(grid->GetMergedRange(r, 2).isSingleCell());
    }
    // Equal neighbouring years on screen, so that a merge of them would show.
    if (!balanceSheet) {
        EXPECT_TRUE(equalNeighbours) << "no figure row shows equal neighbouring years";
    }

    // The printout: one printed row a grid row; a figure row is its caption and one cell a shown year,
    // each with the figure on the screen.
    ctx->state.ReportEditor->clear();
    click(v, "cmdReport");
    const QList<QStringList> printed = PrintedRows(*ctx->state.ReportEditor);
    ASSERT_EQ(printed.size(), grid->Rows());
    for (int r = 0; r < grid->Rows(); ++r) {
        if (!balanceSheet) {
            EXPECT_FALSE(printed[r].contains("LIABILITIES")) << r << ": " << printed[r].join('|').toStdString();
            EXPECT_FALSE(printed[r].contains("ASSETS")) << r;
        }
        if (headingRows.contains(r)) continue;
        QStringList expected{grid->TextMatrix(r, 2).trimmed()};
        for (int c : years) expected << grid->TextMatrix(r, c);
        EXPECT_EQ(printed[r], expected) << "printed row " << r;
    }
    if (balanceSheet) {
        EXPECT_EQ(printed[1].value(0), "LIABILITIES");
        EXPECT_EQ(printed[12].value(0), "ASSETS");
    }
}

void StatementLayoutTest::walk(const QString& nature) {
    start(nature);
    if (HasFatalFailure()) return;
    const bool manufacturer = nature == "Manufacturer";
    const QString account = manufacturer ? "PNLMFC" : "PNLTRD";
    const QString sensitivity = account + "-SA";
    const QString balanceSheet = "BSHT";
    const QString profitAndLoss = "MnuProfitnLoss", balance = "MnuBalSheetCR", sensitive = "MnuSensitivityAnalysis";
    // The first opening after the start, then every statement after every other one.
    const std::pair<QString, QString> road[] = {
        {profitAndLoss, account},   {balance, balanceSheet},   {sensitive, sensitivity},       {profitAndLoss, account},
        {sensitive, sensitivity},   {balance, balanceSheet},   {profitAndLoss, account},       {"relayout", account},
        {sensitive, sensitivity},   {"relayout", sensitivity}, {"DSCR and back", sensitivity}, {balance, balanceSheet},
        {"relayout", balanceSheet}, {sensitive, sensitivity},  {profitAndLoss, account},
    };
    QString before = "the start";
    for (const auto& [what, code] : road) {
        SCOPED_TRACE((nature + ": " + what + " after " + before).toStdString());
        step(what);
        if (HasFatalFailure()) return;
        checkViewer(code);
        if (HasFatalFailure()) return;
        before = what;
    }
}

}  // namespace

TEST_F(StatementLayoutTest, Manufacturer) { walk("Manufacturer"); }
TEST_F(StatementLayoutTest, Trader) { walk("Trader"); }
