// The production ratio and quantitative statement windows offscreen.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/SidePanel.h"
#include "core/Database.h"
#include "entry/windows/EntryWindows.h"
#include "entry/windows/frmProdRatio.h"
#include "entry/windows/frmQuantitativeView.h"
#include "platform/Document.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

using SampleBalanceSheet::Flat;

// Fixture that opens the entry windows on a seeded balance sheet with base year 2019 and four
// items: STEEL (id 1) under IGDXRW, BLANKS (id 3) under IGDWRK, and TUBES and PIPES (ids 4 and 5)
// under IGDFIN.
class frmProdRatioTest : public WindowTest {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterEntryWindows(registry); }
    void SetUp() override {
        WindowTest::SetUp();
        // With these settings the quantitative view lists four years, from 31/03/2019 to the
        // projected 31/03/2022.
        SampleBalanceSheet::MakeCurrent(*ctx, {.unitType = 2, .projectionYears = 1});
        ctx->state.BaseYear = 2019;
        SampleBalanceSheet::PutItem(*ctx, 1, "IGDXRW", "STEEL");
        SampleBalanceSheet::PutItem(*ctx, 3, "IGDWRK", "BLANKS");
        SampleBalanceSheet::PutItem(*ctx, 4, "IGDFIN", "TUBES");
        SampleBalanceSheet::PutItem(*ctx, 5, "IGDFIN", "PIPES");
    }
    // Counts the stored ratios of one mode (cType), so that saves and deletes can be checked mode
    // by mode.
    int ratioRows(const QString& mode) {
        return ctx->db.scalar("SELECT COUNT(*) FROM DBCMAProductRatio WHERE cType=?", {mode}).toInt();
    }
    // Takes the document by value, switches it to its header area and returns that text, which is
    // where the reports put the window's heading.
    static QString headerText(Document doc) {
        doc.HeaderFooterActivate(Document::HeaderArea);
        return doc.Text();
    }
};

}  // namespace

TEST_F(frmProdRatioTest, PanelModesSaveDeleteAndKeys) {
    // The flag set before opening picks the starting mode: PRFIN checks the panel's FG item.
    ctx->state.FlagType = "PRFIN";
    auto* w = qobject_cast<frmProdRatio*>(host->openWindow("frmProdRatio"));
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), "Product Ratio");
    auto* panel = w->findChild<SidePanel*>("SUI");
    EXPECT_EQ(panel->checkedKeys(), QStringList{"FG"});
    EXPECT_EQ(panel->itemCaption("WIP"), "Work in Progress");
    auto* heading = w->findChild<QLabel*>("lblHeading");
    EXPECT_EQ(heading->text(),
              "Enter Quantity of Work in Process / Raw Materials used for per Unit production of Finished Goods");
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    // Two rows come ahead of the items, then BLANKS (row 2) and STEEL (row 3); five columns come
    // ahead, with the name in column 4, then TUBES (5) and PIPES (6).
    ASSERT_EQ(grid->Rows(), 4);  // BLANKS, STEEL
    ASSERT_EQ(grid->Cols(), 7);  // TUBES, PIPES

    // Only ratio cells take typing; a ratio is rewritten as its plain number.
    EXPECT_FALSE(grid->TakesTyping(2, 4));
    EXPECT_TRUE(grid->TakesTyping(2, 5));
    grid->setTextMatrix(2, 5, "2.50");
    // AfterEdit is emitted by hand, as the grid control would emit it, so that the window rewrites
    // 2.50 as 2.5.
    emit grid->AfterEdit(2, 5);
    EXPECT_EQ(grid->TextMatrix(2, 5), "2.5");
    // Enter moves along the ratios and from the last one to the first of the next row.
    grid->Select(2, 6);
    QTest::keyClicks(grid, "3");
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(2, 6), "3");
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 5);
    int key = 0;
    // The Delete key empties a ratio, never the item's name.
    grid->Select(3, 4);
    // 46 is the code that the comment above calls Delete; on the name column (3,4) it leaves STEEL
    // in place.
    key = 46;
    emit grid->KeyDown(key, 0);
    EXPECT_EQ(grid->TextMatrix(3, 4), "STEEL");

    click(w, "cmdSave");
    EXPECT_EQ(prompt.messages.last(), "Record Saved Successfully");
    // Every pair of input row and output column is stored, blank ones too: 2 x 2 = 4 rows.
    EXPECT_EQ(ratioRows("PRFIN"), 4);

    // Leaving a mode stores its matrix first.
    grid->setTextMatrix(3, 6, "4");
    // Switching to WIP writes the PRFIN matrix first, so the 4 at (3,6) is stored as STEEL
    // (nIGDIDr=1) against PIPES (nIGDIDc=5) without a click on Save.
    panel->click("WIP");
    QApplication::processEvents();
    EXPECT_EQ(ctx->state.FlagType, "PRWRK");
    EXPECT_EQ(panel->checkedKeys(), QStringList{"WIP"});
    EXPECT_EQ(heading->text(), "Enter Quantity of Raw Materials used for per Unit production of Work in Process");
    EXPECT_EQ(ctx->db.scalar("SELECT nValue FROM DBCMAProductRatio WHERE nIGDIDr=1 AND nIGDIDc=5").toDouble(), 4);
    // In WIP mode STEEL is the only input and BLANKS the only output, which leaves one ratio cell
    // at (2,5).
    ASSERT_EQ(grid->Rows(), 3);  // STEEL
    ASSERT_EQ(grid->Cols(), 6);  // BLANKS
    grid->setTextMatrix(2, 5, "3");
    click(w, "cmdSave");
    EXPECT_EQ(ratioRows("PRWRK"), 1);

    // Delete answered No keeps everything; Yes takes only the mode on screen.
    prompt.answers = {Prompt::Answer::No};
    click(w, "cmdDelete");
    EXPECT_EQ(prompt.messages.last(), "Are You Sure, You Want To Delete The Records");
    EXPECT_EQ(ratioRows("PRWRK"), 1);
    prompt.answers = {Prompt::Answer::Yes};
    click(w, "cmdDelete");
    // Yes removes the rows of the mode on screen only: the four PRFIN rows stay, and the ratio
    // cell is emptied.
    EXPECT_EQ(ratioRows("PRWRK"), 0);
    EXPECT_EQ(ratioRows("PRFIN"), 4);
    EXPECT_EQ(grid->TextMatrix(2, 5), "");

    // The report goes to the shared report editor, whose header carries the heading of the WIP
    // mode.
    click(w, "cmdReport");
    ASSERT_NE(ctx->state.ReportEditor, nullptr);
    EXPECT_TRUE(headerText(*ctx->state.ReportEditor).contains("Enter Quantity of Raw Materials"));
    click(w, "cmdBack");
    EXPECT_TRUE(host->openWindows().isEmpty());
}

// With no IGDFIN items the grid has no ratio columns, so Enter (13) on the name cell (2,4) has
// nowhere to go, and Save neither stores a row nor shows a message.
TEST_F(frmProdRatioTest, WithoutOutputItemsEnterStays) {
    ctx->db.exec("DELETE FROM DBCMAItemGoodsDtl WHERE cType='IGDFIN'");
    ctx->state.FlagType = "PRFIN";
    auto* w = qobject_cast<frmProdRatio*>(host->openWindow("frmProdRatio"));
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    EXPECT_EQ(grid->Cols(), 5);
    grid->Select(2, 4);
    int key = 13;
    emit grid->KeyDownEdit(2, 4, key, 0);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 4);
    const qsizetype messages = prompt.messages.size();
    click(w, "cmdSave");
    EXPECT_EQ(prompt.messages.size(), messages);  // nothing stored, nothing reported
}

// Seeds TUBES and STEEL stock rows, sales of TUBES and a PRFIN ratio of 2 STEEL per TUBE, then
// reads the view for the first year and for the estimated year.
TEST_F(frmProdRatioTest, QuantitativeViewShowsTheYearsAndWarns) {
    // TUBES open the first year with 500, sell 100 and close with 10: production -390.
    ctx->db.exec("DELETE FROM DBCMAItemGoodsDtl WHERE nIGDID IN (3,5)");
    SampleBalanceSheet::PutRow(*ctx, "QOPSTK", 4, 1, "", SampleBalanceSheet::Years({500}));
    // TUBES get an opening of 500 in the first year only, and a closing of 10 in every year.
    SampleBalanceSheet::PutRow(*ctx, "QCSSTK", 4, 2, "", Flat(10));
    SampleBalanceSheet::PutRow(*ctx, "QOPSTK", 1, 3, "", YearValues{});
    SampleBalanceSheet::PutRow(*ctx, "QCSSTK", 1, 4, "", Flat(5));
    SampleBalanceSheet::PutDirectExp(*ctx, "QSALES", 4, 1, "TUBES", Flat(100));
    SampleBalanceSheet::PutRatio(*ctx, "PRFIN", 1, 4, 2);
    auto* w = qobject_cast<frmQuantitativeView*>(host->openWindow("frmQuantitativeView"));
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), "Quantitative Details");
    EXPECT_EQ(w->findChild<QLabel*>("lblHeading")->text(),
              "QUANTITATIVE DETAILS OF FINISHED GOODS, WIP AND RAW MATERIAL");
    auto* years = w->findChild<QComboBox*>("CboYears");
    ASSERT_EQ(years->count(), 4);
    EXPECT_EQ(years->itemText(3), "Projected 1 [31/03/2022]");
    EXPECT_EQ(years->currentIndex(), 0);
    EXPECT_EQ(w->YearColumnName(2), "nEstimated");
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_EQ(grid->Rows(), 3);
    // First year: tubes 500 + (-390) = 100 sold + 10; steel consumes -390 x 2.
    EXPECT_EQ(grid->TextMatrix(1, 2), "TUBES");
    // First year: 10 + 100 - 500 = -390, and the cell is marked red.
    EXPECT_EQ(grid->TextMatrix(1, 4), "-390");
    EXPECT_EQ(grid->CellBackColor(1, 4), QColor(255, 0, 0));
    // STEEL's figure in column 6 is -390 x 2 = -780.
    EXPECT_EQ(grid->TextMatrix(2, 6), "-780");
    EXPECT_EQ(w->findChild<QLabel*>("LblMsgStr")->text(),
              "Negative figures in production are apperiang in the years : [31/03/2019]. Please Rectify.");
    // Another year reads the same work table again.
    years->setCurrentIndex(2);
    QApplication::processEvents();
    // At the estimated year TUBES open with the earlier closing of 10, so production is 10 + 100 -
    // 10 = 100, STEEL shows 100 x 2 = 200, and the cell turns white.
    EXPECT_EQ(grid->TextMatrix(1, 3), "10");
    EXPECT_EQ(grid->TextMatrix(1, 4), "100");
    EXPECT_EQ(grid->TextMatrix(2, 4), "200");
    EXPECT_EQ(grid->CellBackColor(1, 4), QColor(255, 255, 255));
    click(w, "cmdReport");
    ASSERT_NE(ctx->state.ReportEditor, nullptr);
    EXPECT_TRUE(headerText(*ctx->state.ReportEditor)
                    .contains("Estimated [31/03/2021](QUANTITATIVE DETAILS OF FINISHED GOODS, WIP AND RAW MATERIAL)"));
    click(w, "cmdExit");
    EXPECT_TRUE(host->openWindows().isEmpty());
}
