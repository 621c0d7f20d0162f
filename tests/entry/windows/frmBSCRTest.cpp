// The statement viewer window offscreen: refresh at activation, drill-down, report, export, DSCR
// and the unit converter.
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>

#include "controls/Cmd.h"
#include "controls/CodeWindow.h"
#include "controls/FlexGrid.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "entry/windows/EntryWindows.h"
#include "entry/windows/frmBSCR.h"
#include "entry/windows/frmConvertValue.h"
#include "platform/Document.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

// Stands in for a drill-down target: remembers the code it loaded with and how often it loaded.
class CodeProbe : public QWidget, public CodeWindow {
public:
    // The constructor's load runs before Frame2 exists, so its findChild finds nothing. Frame2
    // starts as a child that was never hidden, and isHidden() reads false until the viewer hides
    // it.
    CodeProbe(AppContext& ctx, const QString& name) : ctx_(ctx) {
        setObjectName(name);
        loadForCode(ctx.state.FlagType);
        auto* frame = new QWidget(this);
        frame->setObjectName("Frame2");
    }
    QString loadedCode() const override { return code_; }
    // Every load counts and shows Frame2 again. A test can then tell a viewer that hid the frame
    // after loading, as for the direct expenses, from one that left it, and a real reload from a
    // window that was only raised.
    void loadForCode(const QString& code) override {
        code_ = code;
        ++loads;
        if (auto* frame = findChild<QWidget*>("Frame2")) frame->show();
    }
    // The constructor's load is counted too: a window opened on one code and then loaded with
    // another reads 2.
    int loads = 0;

private:
    AppContext& ctx_;
    QString code_;
};

class frmBSCRTest : public WindowTest {
protected:
    // The probes take the names of the real drill-down targets and are added after the entry
    // windows. The tests cast what opens under those names to CodeProbe and expect it to be
    // non-null.
    void registerWindows(WindowRegistry& registry) override {
        RegisterEntryWindows(registry);
        for (const char* name : {"frmFlagType", "frmDirectExp", "frmPanel", "FrmPartnerProjDtl"})
            registry.add(name, [name](AppContext& c) { return new CodeProbe(c, name); });
    }
    void SetUp() override {
        WindowTest::SetUp();
        // Figures are compared as text with two decimals, e.g. "1400.00".
        ctx->state.AmountFormat = "0.00";
    }

    // StatementType has to be set before the window opens. processEvents lets the viewer's
    // activation fill the grid before the test reads it.
    frmBSCR* openViewer(const QString& statement) {
        ctx->state.StatementType = statement;
        auto* viewer = qobject_cast<frmBSCR*>(host->openWindow("frmBSCR"));
        QApplication::processEvents();
        return viewer;
    }
    static FlexGrid* gridOf(QWidget* w) { return w->findChild<FlexGrid*>("Grid"); }
    // Only visible windows count. The result is null when no window has that name or when the
    // widget under it is not a CodeProbe.
    CodeProbe* probe(const QString& name) {
        for (QWidget* w : host->openWindows())
            if (w->objectName() == name && w->isVisible()) return dynamic_cast<CodeProbe*>(w);
        return nullptr;
    }
    // Closes a window and lets the area activate the next one.
    void closeWindow(QWidget* w) {
        CloseChildWindow(w);
        QApplication::processEvents();
    }

    static QString headerText(Document doc) {
        doc.HeaderFooterActivate(Document::HeaderArea);
        return doc.Text();
    }
};

}  // namespace

TEST_F(frmBSCRTest, ShowsTheAccountAtActivationAndEmptiesTheCodeAtClose) {
    const SampleProject p = SampleProject::writeManufacturing(ctx->db);
    p.makeCurrent(ctx->state);
    frmBSCR* viewer = openViewer("PNLMFC");
    ASSERT_NE(viewer, nullptr);
    FlexGrid* grid = gridOf(viewer);
    EXPECT_EQ(viewer->windowTitle(), "Profit And Loss Account");
    EXPECT_EQ(viewer->findChild<QLabel*>("lblHeading")->text(), "PROFIT / LOSS ACCOUNT");
    // A plain profit and loss account lays out 28 rows, the grid is read-only, and the DSCR and
    // convert buttons show only for other statements.
    EXPECT_EQ(grid->Rows(), 28);
    EXPECT_EQ(grid->TextMatrix(2, 3), "1400.00");
    EXPECT_EQ(grid->TextMatrix(23, 5), "424.00");
    EXPECT_EQ(grid->Editable(), 0);
    EXPECT_TRUE(viewer->findChild<cmd*>("CmdDSCR")->isHidden());
    EXPECT_TRUE(viewer->findChild<cmd*>("CmdConvert")->isHidden());
    // Back leaves StatementType empty, so no later activation lays out a statement again.
    click(viewer, "cmdBack");
    EXPECT_EQ(ctx->state.StatementType, "");
}

TEST_F(frmBSCRTest, ClosingADetailWindowRecomputesAndRefreshFlagRelaysTheGrid) {
    const SampleProject p = SampleProject::writeManufacturing(ctx->db);
    p.makeCurrent(ctx->state);
    frmBSCR* viewer = openViewer("PNLMFC");
    FlexGrid* grid = gridOf(viewer);
    ASSERT_EQ(grid->TextMatrix(7, 3), "25.00");
    // Drill into the stores line; meanwhile the stores figures change.
    grid->Select(7, 2);
    click(viewer, "cmdDetails");
    CodeProbe* detail = probe("frmFlagType");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->loadedCode(), "STRSPR");
    EXPECT_EQ(ctx->state.FlagType, "STRSPR");
    // The stores figure changes in the database behind the viewer. Only a recomputation at the
    // detail window's close can turn 25.00 into 125.00.
    ctx->db.exec("UPDATE DBCMAProjectionDtl SET nActual1=nActual1+100 WHERE cType='STRSPR' AND nIGDID=1004");
    // The viewer consumes this flag: it reads false after the close.
    ctx->state.RefreshStatementGrid = true;
    // Cutting the grid to 5 rows shows that the refresh lays the grid out again (back to 28)
    // rather than only rewriting figures.
    grid->setRows(5);
    closeWindow(detail);
    EXPECT_EQ(grid->Rows(), 28);
    EXPECT_FALSE(ctx->state.RefreshStatementGrid);
    EXPECT_EQ(grid->TextMatrix(7, 3), "125.00");
}

TEST_F(frmBSCRTest, EngineFailureEmptiesTheYearsWithOneMessage) {
    const SampleProject p = SampleProject::writeTrading(ctx->db);
    p.makeCurrent(ctx->state);
    frmBSCR* viewer = openViewer("PNLTRD");
    FlexGrid* grid = gridOf(viewer);
    ASSERT_FALSE(grid->TextMatrix(2, 3).isEmpty());
    EXPECT_EQ(grid->TextMatrix(2, 2), "SALES");
    // With the table renamed, the recomputation at the close cannot read the item amounts. The
    // test expects exactly one message, every year column (3 to 12) blank, and the captions kept.
    ctx->db.execText("RENAME TABLE DBCMADirectExp TO DBCMADirectExpAway");
    grid->Select(2, 2);
    click(viewer, "cmdDetails");
    const int before = prompt.messages.size();
    closeWindow(probe("frmDirectExp"));
    ASSERT_EQ(prompt.messages.size(), before + 1);
    for (int r = 2; r < grid->Rows(); ++r)
        for (int c = 3; c <= 12; ++c) EXPECT_EQ(grid->TextMatrix(r, c), "") << r << "," << c;
    EXPECT_EQ(grid->TextMatrix(2, 2), "SALES");
}

TEST_F(frmBSCRTest, DrillDownByDoubleClickDetailsAndEnter) {
    const SampleProject p = SampleProject::writeTrading(ctx->db);
    p.makeCurrent(ctx->state);
    // This client status gives the partnership layout that the capital drill-down below relies on.
    ctx->state.CurrentClientStatus = "03";
    frmBSCR* viewer = openViewer("BSHT");
    FlexGrid* grid = gridOf(viewer);
    // Capital of a partnership: the partners' accounts.
    grid->Select(2, 3);
    emit grid->DblClick();
    QApplication::processEvents();
    ASSERT_NE(probe("FrmPartnerProjDtl"), nullptr);
    EXPECT_EQ(ctx->state.FlagType, "SHRCAP");
    // Enter on the assets half.
    grid->Select(20, 3);
    // 13 is the Enter key code. KeyDown takes the key by reference, so a variable is needed.
    int key = 13;
    emit grid->KeyDown(key, 0);
    QApplication::processEvents();
    ASSERT_NE(probe("frmFlagType"), nullptr);
    EXPECT_EQ(probe("frmFlagType")->loadedCode(), "CSHBNK");
    // The same window asked for another code loads afresh and stays one window.
    grid->Select(17, 3);
    click(viewer, "cmdDetails");
    int flagTypes = 0;
    for (QWidget* w : host->openWindows())
        if (w->objectName() == "frmFlagType") ++flagTypes;
    EXPECT_EQ(flagTypes, 1);
    EXPECT_EQ(probe("frmFlagType")->loadedCode(), "STKHND");
    // One window and two loads: the constructor's load for CSHBNK and a reload for STKHND, with no
    // second frmFlagType created.
    EXPECT_EQ(probe("frmFlagType")->loads, 2);
    // The same code again only raises it.
    click(viewer, "cmdDetails");
    EXPECT_EQ(probe("frmFlagType")->loads, 2);
    // Totals and headings open nothing.
    ctx->state.FlagType = "UNCHANGED";
    for (int row : {0, 1, 9, 11, 12, 21}) {
        grid->Select(row, 3);
        click(viewer, "cmdDetails");
        EXPECT_EQ(ctx->state.FlagType, "UNCHANGED") << row;
    }
    // A target not registered yet: the code is set and nothing opens.
    const int open = host->openWindows().size();
    grid->Select(13, 3);
    click(viewer, "cmdDetails");
    EXPECT_EQ(ctx->state.FlagType, "FXDAST");
    EXPECT_EQ(host->openWindows().size(), open);
    EXPECT_TRUE(host->opened.contains("frmDepreciationChart"));
}

TEST_F(frmBSCRTest, ExpensesHideTheAutoFrameAndServiceOtherIncomeOpensNothing) {
    const SampleProject p = SampleProject::writeTrading(ctx->db);
    p.makeCurrent(ctx->state);
    frmBSCR* viewer = openViewer("PNLTRD");
    FlexGrid* grid = gridOf(viewer);
    grid->Select(2, 3);
    click(viewer, "cmdDetails");
    CodeProbe* items = probe("frmDirectExp");
    ASSERT_NE(items, nullptr);
    // The sales lines leave Frame2 shown. After loading EXPDIR the viewer hides it, since the
    // probe itself shows the frame on every load.
    EXPECT_FALSE(items->findChild<QWidget*>("Frame2")->isHidden());
    grid->Select(6, 3);
    click(viewer, "cmdDetails");
    EXPECT_EQ(items->loadedCode(), "EXPDIR");
    EXPECT_TRUE(items->findChild<QWidget*>("Frame2")->isHidden());
    closeWindow(items);
    closeWindow(viewer);

    ctx->state.BusinessNature = "Service Industry";
    viewer = openViewer("PNLTRD-SA");
    grid = gridOf(viewer);
    EXPECT_EQ(grid->TextMatrix(2, 2), "GROSS RECEIPTS");
    // FlagType is emptied so that any code set by the drill-down would show. Gross receipts' other
    // income must set none and open nothing.
    ctx->state.FlagType.clear();
    grid->Select(3, 3);
    click(viewer, "cmdDetails");
    EXPECT_EQ(probe("frmDirectExp"), nullptr);
    EXPECT_EQ(ctx->state.FlagType, "");
}

TEST_F(frmBSCRTest, DscrClosesTheChildrenAndAsksForTheReportViewer) {
    const SampleProject p = SampleProject::writeManufacturing(ctx->db);
    p.makeCurrent(ctx->state);
    frmBSCR* viewer = openViewer("PNLMFC-SA");
    EXPECT_EQ(viewer->findChild<QLabel*>("lblHeading")->text(), "SENSITIVITY ANALYSIS");
    EXPECT_FALSE(viewer->findChild<cmd*>("CmdDSCR")->isHidden());
    // DSCR sets FlagType to the report's code, empties StatementType and asks for frmForm2. No
    // child window stays open afterwards, the viewer included.
    click(viewer, "CmdDSCR");
    EXPECT_EQ(ctx->state.FlagType, "FR-DSCR-SA");
    EXPECT_EQ(ctx->state.StatementType, "");
    EXPECT_TRUE(host->opened.contains("frmForm2"));
    EXPECT_TRUE(host->openWindows().isEmpty());
}

TEST_F(frmBSCRTest, BalanceSheetReportAndExport) {
    const SampleProject p = SampleProject::writeManufacturing(ctx->db);
    SampleProject::writeBalanceSheetRows(ctx->db, p);
    p.makeCurrent(ctx->state);
    frmBSCR* viewer = openViewer("BSHT");
    FlexGrid* grid = gridOf(viewer);
    EXPECT_EQ(viewer->windowTitle(), "Balance Sheet");
    // Rows 9 and 21 are the two halves' totals, and the test expects them equal in every year
    // column.
    for (int c = 3; c <= 12; ++c) EXPECT_EQ(grid->TextMatrix(9, c), grid->TextMatrix(21, c)) << c;

    click(viewer, "cmdReport");
    const Document& doc = *ctx->state.ReportEditor;
    EXPECT_TRUE(headerText(doc).contains("BALANCE SHEET")) << headerText(doc).toStdString();
    EXPECT_TRUE(doc.Text().contains("CASH IN HAND AND BANK BALANCE"));

    // Both hooks are replaced, so the export writes to a path inside the test's folder without a
    // dialog and without opening the file. The test checks that the file has content and that the
    // path passed on is the same one.
    const QString file = root.path() + "/balance.xlsx";
    viewer->askExportFileName = [&](const QString&, QWidget*) { return file; };
    QString openedFile;
    viewer->openExportedFile = [&](const QString& f) { openedFile = f; };
    click(viewer, "CmdExport");
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    EXPECT_EQ(openedFile, file);
}

TEST_F(frmBSCRTest, ConverterShowsTheCallersGridInAnotherUnit) {
    const SampleProject p = SampleProject::writeManufacturing(ctx->db);
    p.makeCurrent(ctx->state);  // figures in lakhs
    frmBSCR* viewer = openViewer("PNLMFC");
    click(viewer, "CmdConvert");
    auto* converter = qobject_cast<frmConvertValue*>(host->findWindow("frmConvertValue"));
    ASSERT_NE(converter, nullptr);
    FlexGrid* grid = gridOf(converter);
    EXPECT_EQ(converter->findChild<QLabel*>("LblFigure")->text(), "Figure In Lakhs");
    EXPECT_EQ(grid->TextMatrix(2, 3), "1400.00");
    click(converter, "CmdCrore");
    // The grid starts in lakhs: 1400 lakhs is 14 crore (100 lakhs to a crore), 140000 thousand
    // (100 thousand to a lakh) and 140000000 rupees. The captions are left as they are.
    EXPECT_EQ(grid->TextMatrix(2, 3), "14");
    click(converter, "CmdThusnd");
    EXPECT_EQ(grid->TextMatrix(2, 3), "140000");
    EXPECT_EQ(grid->TextMatrix(2, 2), "SALES (NET OF RETURN AND EXCISE DUTY)");
    click(converter, "CmdLakh");
    EXPECT_EQ(grid->TextMatrix(2, 3), "1400.00");
    // The caller closes: the copy still converts.
    closeWindow(viewer);
    click(converter, "CmdRs");
    EXPECT_EQ(grid->TextMatrix(2, 3), "140000000");
    // The label keeps the unit the figures came in, whatever unit is shown. The report's header
    // names the unit chosen last, here rupees, and the caller's heading.
    EXPECT_EQ(converter->findChild<QLabel*>("LblFigure")->text(), "Figure In Lakhs");
    click(converter, "cmdReport");
    EXPECT_TRUE(headerText(*ctx->state.ReportEditor).contains("PROFIT / LOSS ACCOUNT"));
    EXPECT_TRUE(headerText(*ctx->state.ReportEditor).contains("Amount in Rupees"));
}
