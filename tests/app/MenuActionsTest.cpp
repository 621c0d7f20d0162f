/*
 * Tests for the menu handlers. Each test builds MenuActions over the test context and a
 * RecordingHost, which records every request a handler makes of the main window: closing the
 * children, opening a window and whether it comes to the front, opening a URL, and the other host
 * calls. The tests then compare those records and the codes left in ProgramState with what is
 * expected. kItems lists the expected result of every acting item, and expectItem checks one run
 * against it, both for menu items and for the tool-bar buttons that stand for them. The fixture
 * sets marker codes and database rows, so an unchanged code or a passing member check is the
 * default.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>

#include "app/MainMenuBinder.h"
#include "app/MainMenus.h"
#include "app/MenuActions.h"
#include "core/Database.h"
#include "platform/Document.h"
#include "support/TestServer.h"

namespace {

// Records what the handlers asked of the main window.
class RecordingHost : public MenuHost {
public:
    // The state is held by reference so that unloadChildForms can read FlagType at the moment of
    // closing. The referenced ProgramState must outlive the host.
    explicit RecordingHost(ProgramState& s) : state(s) {}
    ProgramState& state;
    int closes = 0;
    QString flagAtClose;  // FlagType when the children were closed
    QStringList opened;
    // Has one entry per openWindow call, so fronts[i] belongs to opened[i].
    QList<bool> fronts;
    QList<QUrl> urls;
    QStringList calls;

    // Answers true, so the handler goes on as if the children closed. The FlagType snapshot shows
    // whether an item set its code before or after closing.
    bool unloadChildForms() override {
        ++closes;
        flagAtClose = state.FlagType;
        return true;
    }
    // Records the name and the front flag, then answers false. OrderHost answers true instead.
    bool openWindow(const QString& name, bool front) override {
        opened << name;
        fronts << front;
        return false;
    }
    void closeMainWindow() override { calls << "close"; }
    // URLs are kept in call order; ContactOpensOnlyWebAddresses checks them by position.
    bool openUrl(const QUrl& url) override {
        urls << url;
        return true;
    }
    // The bool is passed to QString::arg as an integer, so false prints as "0". That gives the
    // "dbutil:0" expected after the backup item.
    void runDatabaseUtility(bool atExit) override { calls << QString("dbutil:%1").arg(atExit); }
    void showShortcutKeys() override { calls << "shortcuts"; }
    void showWhatsNew() override { calls << "whatsnew"; }
    // Records the document's text, so the expected "editor:" with nothing after it proves that the
    // word editor got an emptied document.
    void showDocumentEditor(std::shared_ptr<Document> document) override { calls << "editor:" + document->Text(); }
};

// Gives each test a database with known member and project rows, and a ProgramState whose codes
// are marker values.
class MenuActionsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The table is created if missing, then emptied, so exactly these two members exist. Both
        // member numbers are digits only, so the additional-information check passes unless a test
        // adds a bad row.
        ctx->db.execText(
            "CREATE TABLE IF NOT EXISTS dbCAMember (iFirmID INT, cMemNo VARCHAR(20), cMemName VARCHAR(100))");
        ctx->db.exec("DELETE FROM dbCAMember");
        ctx->db.exec("INSERT INTO dbCAMember (iFirmID, cMemNo, cMemName) VALUES (1, '101', 'A'), (2, '7', 'B')");
        // The current project exists, as loading it requires (computations lock its master row).
        ctx->db.exec(
            "INSERT INTO DBCMAProjectMaster (cCodeNo, nProjID, cProjName, cBankName, cAddress, cBussNature) "
            "VALUES ('C001', 1, 'MILL', '', '', 'Manufacturer')");
        // The "OLD", "OLDST" and "OLDFT" markers let a test see that a handler left a code
        // untouched.
        ProgramState& s = ctx->state;
        s.FlagType = "OLD";
        s.StatementType = "OLDST";
        s.FrmType = "OLDFT";
        s.BusinessNature = "Manufacturer";
        // The tool paths expected in ToolsAndHelpItemsWithoutStandInsSayWhatIsMissing lie under
        // this folder's parent.
        s.DataPath = "/data/wym/QylCMA";
        s.CurrentClientCode = "C001";
        s.CurrentProjectId = 1;
        // Built after the state is filled, because it keeps a reference to ctx->state.
        hostPtr = std::make_unique<RecordingHost>(s);
    }
    // The host goes first, while the context it refers to still exists.
    void TearDown() override {
        hostPtr.reset();
        DbTest::TearDown();
    }
    std::unique_ptr<RecordingHost> hostPtr;
    RecordingHost& host() { return *hostPtr; }
};

// The expected effect of running one item. closed means the children were closed exactly once. The
// three codes are the values left afterwards, where a marker means untouched. window is the single
// window asked for, and front is the flag expected with it.
struct ItemCase {
    const char* item;
    bool closed;
    const char* flag;
    const char* statement;
    const char* frmType;
    const char* window;  // "" none
    bool front;
};

// Every item of the tree that acts, with the codes it leaves and the window it asks for.
const ItemCase kItems[] = {
    {"MnuCreateClient", true, "OLD", "OLDST", "OLDFT", "frmCreateClient", false},
    {"MnuSelectClient", true, "OLD", "OLDST", "OLDFT", "FrmDispalyEmpList", true},
    {"MnuCreateProject", true, "CRPROJ", "OLDST", "OLDFT", "frmProject", true},
    {"MnuSelectProject", true, "SLPROJ", "OLDST", "OLDFT", "frmProject", true},
    {"MnuConsultantMaster", true, "OLD", "OLDST", "OLDFT", "FrmCaMaster", true},
    {"MnuLimitBank", true, "OLD", "OLDST", "OLDFT", "frmGenInfo", true},
    {"MnuCostProject", true, "OLD", "OLDST", "OLDFT", "frmProjectCost", false},
    {"MnuMeansFinance", true, "OLD", "OLDST", "OLDFT", "frmFinanceMeans", false},
    {"MnuAddInfo", true, "OLD", "OLDST", "OLDFT", "frmAddInfo", true},
    {"MnuInstalledCap", true, "INSCAP", "OLDST", "OLDFT", "frmFlagType", false},
    {"MnuHoldingPeriod", true, "HCLSTK", "OLDST", "OLDFT", "frmPanel", false},
    {"MnuProductRatio", true, "PRFIN", "OLDST", "OLDFT", "frmProdRatio", false},
    {"MnuSalesQty", true, "QSALES", "OLDST", "OLDFT", "frmDirectExp", false},
    {"MnuInputDetail", true, "QOPSTK", "OLDST", "OLDFT", "frmPanel", false},
    {"MnuDetailStatement", true, "OLD", "OLDST", "OLDFT", "frmQuantitativeView", false},
    {"MnuSalesPrice", true, "SLSPRC", "OLDST", "OLDFT", "frmFlagType", true},
    {"MnuPurchasePrice", true, "PURPRC", "OLDST", "OLDFT", "frmFlagType", false},
    {"MnuAlocationRatio", true, "AR-RMWIP", "OLDST", "OLDFT", "frmPanel", false},
    {"MnuProfitnLoss", true, "", "PNLMFC", "OLDFT", "frmBSCR", false},
    {"MnuBalSheetCR", true, "OLD", "BSHT", "OLDFT", "frmBSCR", true},
    {"MnuDepRegister", true, "OLD", "OLDST", "OLDFT", "frmDepreciationChart2015", false},
    {"MnuProposalStatus", true, "MIS", "OLDST", "OLDFT", "FrmSenctionDtl", false},
    {"MnuRptNotes", false, "OLD", "OLDST", "OLDFT", "", false},
    {"MnuRptProjReport", true, "CRPROJ", "OLDST", "OLDFT", "frmForm2", false},
    {"MnuRptForm1", true, "OLD", "OLDST", "OLDFT", "frmGenInfo", true},
    {"MnuRptForm2", true, "FORM2", "OLDST", "OLDFT", "frmForm2", false},
    {"MnuRptForm3", true, "FORM3", "OLDST", "OLDFT", "frmForm2", false},
    {"MnuRptForm4", true, "FORM4", "OLDST", "OLDFT", "frmForm2", false},
    {"MnuRptForm5I", true, "FORM5", "OLDST", "OLDFT", "frmForm2", false},
    {"MnuRptForm5II", true, "FORM5II", "OLDST", "OLDFT", "frmForm2", false},
    {"MnuForm5_Nayak_Committee", true, "FORM5III", "OLDST", "OLDFT", "frmForm2", false},
    {"MnuRptForm6", true, "FORM6", "OLDST", "OLDFT", "frmForm2", false},
    {"MnuRptFinRatios", true, "RATIO", "OLDST", "OLDFT", "frmForm2", false},
    {"MnuRptFinRatiosWF", true, "RATIO_WF", "OLDST", "OLDFT", "frmForm2", false},
    {"MnuRptFRDSCR", true, "FR-DSCR", "OLDST", "OLDFT", "frmForm2", false},
    {"MnuDebtEquityAnalysis", true, "FR-DEA", "OLDST", "OLDFT", "frmForm2", false},
    {"mnuBreakEven", true, "BR_EVEN", "OLDST", "OLDFT", "frmForm2", false},
    {"MnuSensitivityAnalysis", true, "", "PNLMFC-SA", "OLDFT", "frmBSCR", false},
    {"MnuCashFlow", true, "CASHFLOW", "OLDST", "OLDFT", "frmForm2", false},
    {"MnuRptAllForms", true, "OLD", "OLDST", "OLDFT", "FrmReports", true},
    {"MnuRptProposalStatus", true, "OLD", "OLDST", "OLDFT", "FrmProposalStatus", false},
    {"Mnudocattach", true, "OLD", "OLDST", "OLDFT", "FrmDocAttached", true},
    {"MnuMPBF", false, "OLD", "OLDST", "OLDFT", "", false},
    {"MnuBlkForm2", true, "BLKFORM2", "OLDST", "OLDFT", "frmForm2", false},
    {"MnuBlkForm3", true, "BLKFORM3", "OLDST", "OLDFT", "frmForm2", false},
    {"MnuBlkForm4", true, "BLKFORM4", "OLDST", "OLDFT", "frmForm2", false},
    {"MnuBlkForm5", true, "BLKFORM5", "OLDST", "OLDFT", "frmForm2", false},
    {"MnuBlkForm6", true, "BLKFORM6", "OLDST", "OLDFT", "frmForm2", false},
    {"MnuBlkFinRatios", true, "BLKRATIO", "OLDST", "OLDFT", "frmForm2", false},
    {"MnuBlkCashFlow", true, "BLKCASHFLOW", "OLDST", "OLDFT", "frmForm2", false},
    {"MnuDepreciationRed", true, "OLD", "OLDST", "DR", "FrmFMDepreciation", false},
    {"MnuDepreciationSLM", true, "OLD", "OLDST", "SLM", "FrmFMDepreciation", false},
    {"MnuDepreciationSYD", true, "OLD", "OLDST", "SYD", "FrmFMDepreciation", false},
    {"MnuDepreciationWDV", true, "OLD", "OLDST", "OLDFT", "FrmFMDepreciationWDV", false},
    {"MnuInvestmentFV", true, "OLD", "OLDST", "FV", "FrmFMFVInv", false},
    {"MnuInvestmentFDR", true, "OLD", "OLDST", "OLDFT", "FrmFMFDR", false},
    {"MnuPV", true, "OLD", "OLDST", "PV", "FrmFMFVInv", false},
    {"MnuInterestTotal", true, "OLD", "OLDST", "IP", "FrmFMFVInv", false},
    {"MnuInterestIR", true, "OLD", "OLDST", "OLDFT", "FrmFMIR", false},
    {"MnuEMICalculatorEMI", true, "OLD", "OLDST", "OLDFT", "FrmFMEMI", false},
    {"MnuEMICalculatorCom", true, "OLD", "OLDST", "OLDFT", "FrmFMCom_EMI", false},
    {"MnuCashFlowsFunctionIRR", true, "OLD", "OLDST", "IRR", "frmFMMIRR", true},
    {"MnuCashFlowsFunctionMIRR", true, "OLD", "OLDST", "MIRR", "frmFMMIRR", true},
    {"MnuCashFlowsFunctionNPV", true, "OLD", "OLDST", "NPV", "frmFMMIRR", true},
    {"MnuAutoLoanCalc", true, "OLD", "OLDST", "OLDFT", "frmFMALIRR", true},
    {"MnuReminderPad", false, "OLD", "OLDST", "OLDFT", "FrmQylPAD", false},
    {"MnuReminderReport", false, "OLD", "OLDST", "OLDFT", "FrmQylReminderList", false},
    {"MnuToolWym", false, "OLD", "OLDST", "OLDFT", "", false},
    {"MnuToolWord", false, "OLD", "OLDST", "OLDFT", "", false},
    {"MnuToolConvertor", false, "OLD", "OLDST", "OLDFT", "", false},
    {"MnuToolCalc", false, "OLD", "OLDST", "OLDFT", "", false},
    {"mnuBakupRestore", false, "OLD", "OLDST", "OLDFT", "", false},
    {"mnuContents", false, "OLD", "OLDST", "OLDFT", "", false},
    {"mnuShortcutKeys", false, "OLD", "OLDST", "OLDFT", "", false},
    {"mnuWhatsNew", false, "OLD", "OLDST", "OLDFT", "", false},
    {"mnuReportaBug", false, "OLD", "OLDST", "OLDFT", "", false},
    {"mnuContactUs", false, "OLD", "OLDST", "OLDFT", "", false},
    {"mnuAbout", false, "OLD", "OLDST", "OLDFT", "", false},
    {"mnuCheckforUpgrades", false, "OLD", "OLDST", "OLDFT", "", false},
    {"mnuknowledgebase", false, "OLD", "OLDST", "OLDFT", "", false},
    {"mnutroubleshooter", false, "OLD", "OLDST", "OLDFT", "", false},
    {"mnuGenerateSystemReport", false, "OLD", "OLDST", "OLDFT", "", false},
    {"MnuExit", false, "OLD", "OLDST", "OLDFT", "", false},
};

// SCOPED_TRACE labels every failure with the route ("menu" or "button KEY") and the item. Closes
// are compared with 1 or 0, so a double close fails. ASSERT_EQ requires exactly one opened window
// before fronts.first() is read, and on failure it leaves only this function.
void expectItem(const ItemCase& c, const RecordingHost& h, const ProgramState& s, const QString& via) {
    SCOPED_TRACE((via + " " + c.item).toStdString());
    EXPECT_EQ(h.closes, c.closed ? 1 : 0);
    EXPECT_EQ(s.FlagType, c.flag);
    EXPECT_EQ(s.StatementType, c.statement);
    EXPECT_EQ(s.FrmType, c.frmType);
    // An empty window field means the handler may not call openWindow at all.
    if (QString(c.window).isEmpty()) {
        EXPECT_TRUE(h.opened.isEmpty()) << h.opened.join(",").toStdString();
    } else {
        ASSERT_EQ(h.opened, QStringList{c.window});
        EXPECT_EQ(h.fronts.first(), c.front);
    }
}

}  // namespace

// A fresh host and fresh MenuActions for each row keep the counts at zero. The codes are reset to
// the markers because every row shares ctx->state.
TEST_F(MenuActionsTest, EveryItemClosesSetsCodesAndOpensItsWindow) {
    QSet<QString> covered;
    for (const ItemCase& c : kItems) {
        RecordingHost h(ctx->state);
        ProgramState& s = ctx->state;
        s.FlagType = "OLD";
        s.StatementType = "OLDST";
        s.FrmType = "OLDFT";
        MenuActions actions(*ctx, h);
        prompt.messages.clear();
        ASSERT_TRUE(actions.run(c.item)) << c.item;
        // c.window[0] == 0 is true only for rows with an empty window, so only those items may
        // show a message. For example, MnuRptNotes may prompt, but MnuCreateClient must stay
        // silent.
        EXPECT_TRUE(prompt.messages.isEmpty() || c.window[0] == 0) << c.item << prompt.messages.join("|").toStdString();
        expectItem(c, h, s, "menu");
        covered << c.item;
    }
    // The table names every item of the tree.
    for (const MenuEntry& e : MainMenuTable())
        if (e.kind == MenuEntryKind::Item) {
            // Checks one direction only: every Item of the tree must have a row, while an extra
            // row goes unnoticed.
            EXPECT_TRUE(covered.contains(e.name)) << e.name.toStdString();
        }
}

// Maps each acting button key to the menu item it must behave as. A key not in the map gives an
// empty string from value(), which the loop treats as a button that does nothing.
TEST_F(MenuActionsTest, ToolBarButtonsRunTheirMenuItems) {
    const QMap<QString, QString> runs = {
        {"TBRCM", "MnuCreateClient"},
        {"TBRPM", "MnuCreateProject"},
        {"TBRADDINFO", "MnuAddInfo"},
        {"TBRPR", "MnuProductRatio"},
        {"TBRDTLST", "MnuDetailStatement"},
        {"TBRPNL", "MnuProfitnLoss"},
        {"TBRBSCR", "MnuBalSheetCR"},
        {"FRM1", "MnuRptForm1"},
        {"FRM2", "MnuRptForm2"},
        {"FRM3", "MnuRptForm3"},
        {"FRM4", "MnuRptForm4"},
        {"FRM5", "MnuRptForm5I"},
        {"FRM5II", "MnuRptForm5II"},
        {"FRM5III", "MnuForm5_Nayak_Committee"},
        {"FRM6", "MnuRptForm6"},
        {"RATIO", "MnuRptFinRatios"},
        {"CASHFLOW", "MnuCashFlow"},
        {"EXIT", "MnuExit"},
    };
    // The table has 22 buttons and the map has 18 keys, so four are expected to do nothing.
    // Pinning the size forces a new button to be added to the map.
    ASSERT_EQ(ToolBarTable().size(), 22u);
    for (const ToolButtonEntry& b : ToolBarTable()) {
        RecordingHost h(ctx->state);
        ProgramState& s = ctx->state;
        s.FlagType = "OLD";
        s.StatementType = "OLDST";
        s.FrmType = "OLDFT";
        MenuActions actions(*ctx, h);
        // Every key in the table, a separator included, must be accepted with true.
        ASSERT_TRUE(actions.runToolButton(b.key));
        const QString item = runs.value(b.key);
        if (item.isEmpty()) {
            // Separators and the debit-side button do nothing.
            EXPECT_EQ(h.closes, 0) << b.key.toStdString();
            EXPECT_TRUE(h.opened.isEmpty() && h.calls.isEmpty()) << b.key.toStdString();
            EXPECT_EQ(s.FlagType, "OLD");
            continue;
        }
        // The button is held to the same row as its menu item, so both routes must give the same
        // codes, closes and window.
        for (const ItemCase& c : kItems)
            if (item == c.item) expectItem(c, h, s, "button " + b.key);
    }
    // Only a key outside the table returns false.
    EXPECT_FALSE(MenuActions(*ctx, host()).runToolButton("NOSUCH"));
}

// Matching the nature to "Manufacturer" ignores case, as the three spellings show. Any other
// value, the empty string included, gives the trading code. Both items also clear FlagType from
// "X" to "".
TEST_F(MenuActionsTest, StatementCodesFollowTheBusinessNature) {
    const struct {
        const char* nature;
        const char* item;
        const char* statement;
    } cases[] = {
        {"Manufacturer", "MnuProfitnLoss", "PNLMFC"},
        {"MANUFACTURER", "MnuProfitnLoss", "PNLMFC"},
        {"Service Industry", "MnuProfitnLoss", "PNLTRD"},
        {"Trader", "MnuProfitnLoss", "PNLTRD"},
        {"manufacturer", "MnuSensitivityAnalysis", "PNLMFC-SA"},
        {"", "MnuSensitivityAnalysis", "PNLTRD-SA"},
    };
    for (const auto& c : cases) {
        RecordingHost h(ctx->state);
        ctx->state.BusinessNature = c.nature;
        ctx->state.FlagType = "X";
        MenuActions(*ctx, h).run(c.item);
        EXPECT_EQ(ctx->state.StatementType, c.statement) << c.nature;
        EXPECT_EQ(ctx->state.FlagType, "");
        EXPECT_EQ(h.opened, QStringList{"frmBSCR"});
    }
}

// The first run shows "PRFIN" when the children are closed, so that code is set before closing.
// The second run closes while the flag still reads "PRFIN" and only then sets "HCLSTK".
TEST_F(MenuActionsTest, ProductionRatioSetsItsCodeBeforeClosingOthersAfter) {
    MenuActions actions(*ctx, host());
    actions.run("MnuProductRatio");
    EXPECT_EQ(host().flagAtClose, "PRFIN");
    RecordingHost h2(ctx->state);
    MenuActions(*ctx, h2).run("MnuHoldingPeriod");
    EXPECT_EQ(h2.flagAtClose, "PRFIN") << "the code is set after the children are closed";
    EXPECT_EQ(ctx->state.FlagType, "HCLSTK");
}

// Both items open frmGenInfo (see kItems); only varGenForm tells the editable form from the
// report.
TEST_F(MenuActionsTest, BankLimitsOpenEditableAndFormOneAsReport) {
    MenuActions actions(*ctx, host());
    actions.run("MnuLimitBank");
    EXPECT_TRUE(ctx->state.varGenForm);
    actions.run("MnuRptForm1");
    EXPECT_FALSE(ctx->state.varGenForm);
}

// The bad number belongs to firm 9, which is not a firm of the fixture's members. So the check
// reads every row of dbCAMember, not just the current firm's.
TEST_F(MenuActionsTest, MemberNumberWithALetterBlocksAdditionalInformation) {
    // Another firm's member: the check covers every row.
    ctx->db.exec("INSERT INTO dbCAMember (iFirmID, cMemNo, cMemName) VALUES (9, '12A', 'C')");
    MenuActions actions(*ctx, host());
    actions.run("MnuAddInfo");
    // A blocked run neither closes the children nor opens a window.
    EXPECT_EQ(host().closes, 0);
    EXPECT_TRUE(host().opened.isEmpty());
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_EQ(prompt.messages[0],
              "Wrong Mem No. in Cusultant master,\nIt should be Only Number. Please remove and run again.");
    // The tool-bar button runs the same check.
    actions.runToolButton("TBRADDINFO");
    EXPECT_TRUE(host().opened.isEmpty());
    // The button adds a second message, the same check run again.
    EXPECT_EQ(prompt.messages.size(), 2);
    // An empty member number blocks too; numbers only let it through.
    ctx->db.exec("UPDATE dbCAMember SET cMemNo = '' WHERE cMemNo = '12A'");
    // An empty member number also blocks, and it adds the third message.
    actions.run("MnuAddInfo");
    EXPECT_TRUE(host().opened.isEmpty());
    ctx->db.exec("DELETE FROM dbCAMember WHERE cMemNo = ''");
    actions.run("MnuAddInfo");
    EXPECT_EQ(host().opened, QStringList{"frmAddInfo"});
    // The passing run adds no message, so the count stays at three.
    EXPECT_EQ(prompt.messages.size(), 3);
}

// OrderHost writes every step into one shared list. openWindow also logs FlagType and
// CashJustBalanced as they stand when the viewer opens.
TEST_F(MenuActionsTest, CashFlowRunsItsStepsInOrderBeforeTheViewer) {
    QStringList order;
    struct OrderHost : RecordingHost {
        QStringList* order;
        OrderHost(ProgramState& s, QStringList* o) : RecordingHost(s), order(o) {}
        bool unloadChildForms() override {
            *order << "close";
            return true;
        }
        bool openWindow(const QString& name, bool) override {
            *order << "open " + name + " " + state.FlagType + (state.CashJustBalanced ? " balanced" : "");
            return true;
        }
    } h(ctx->state, &order);
    MenuActions actions(*ctx, h);
    // The partners-capital and cash steps are replaced by loggers, so only their order is tested
    // here.
    actions.cashFlow.rebuildPartnersCapital = [&](AppContext&) { order << "partners"; };
    actions.cashFlow.balanceCashInHand = [&](AppContext&) { order << "cash"; };
    actions.run("MnuCashFlow");
    // The viewer opened next is told the cash was balanced just now (its load need not do it again), and
    // nothing after it is.
    EXPECT_EQ(order, QStringList({"close", "partners", "cash", "open frmForm2 CASHFLOW balanced"}));
    // The balanced mark holds only while the viewer opens and is cleared after it.
    EXPECT_FALSE(ctx->state.CashJustBalanced);
    order.clear();
    actions.run("MnuRptForm2");
    EXPECT_EQ(order, QStringList({"close", "open frmForm2 FORM2"}));

    // A failing step is shown and the viewer does not open on stale figures.
    order.clear();
    // A query on a missing table makes the cash step fail. The error text, which names the table,
    // reaches the prompt, and the list stops after "partners" with no open.
    actions.cashFlow.balanceCashInHand = [&](AppContext& c) { c.db.exec("SELECT * FROM NoSuchTable"); };
    actions.run("MnuCashFlow");
    EXPECT_EQ(order, QStringList({"close", "partners"}));
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains("nosuchtable", Qt::CaseInsensitive));
}

// Runs the real steps with three projection years. Share capital of 100 sits in each column with
// no assets, so balancing must create the cash-and-bank row for group 1001.
TEST_F(MenuActionsTest, CashFlowBalancesTheCashRowOfTheCurrentProject) {
    ProgramState& s = ctx->state;
    s.CurrentClientCode = "C001";
    s.CurrentProjectId = 1;
    s.UnitType = 2;
    s.ProjectionYears = 3;
    s.BaseYear = 2013;
    // Share capital without anything on the assets side: the cash row takes the difference.
    ctx->db.exec(
        "INSERT INTO DBCMAProjectionDtl (cCodeNo, nProjID, nIGDID, RecID, cType, cParticular, nActual1, nActual2, "
        "nEstimated, nProjected1, nProjected2, nProjected3, nProjected4, nProjected5, nProjected6, nProjected7) "
        "VALUES ('C001', 1, 1001, 1, 'SHRCAP', 'OPENING BALANCE', 100, 100, 100, 100, 100, 100, 0, 0, 0, 0)");
    MenuActions actions(*ctx, host());
    actions.run("MnuCashFlow");
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join("\n").toStdString();
    EXPECT_EQ(host().opened, QStringList{"frmForm2"});
    // Exactly one CSHBNK row, so the step did not add a second row.
    EXPECT_EQ(ctx->db
                  .scalar("SELECT COUNT(*) FROM DBCMAProjectionDtl WHERE cCodeNo = 'C001' AND nProjID = 1 AND "
                          "cType = 'CSHBNK' AND nIGDID = 1001")
                  .toInt(),
              1);
}

TEST_F(MenuActionsTest, ToolsAndHelpItemsWithoutStandInsSayWhatIsMissing) {
    MenuActions actions(*ctx, host());
    const struct {
        const char* item;
        const char* message;
    } cases[] = {
        {"MnuToolWym", "Application Not Exist\n/data/wym/wym Support/Utility/Wym Tools.exe"},
        {"MnuToolConvertor", "/data/wym/wym Support/Utility/Converter.exe Not Found"},
        {"MnuToolCalc", "The calculator is not available on this system."},
        {"mnuContents", "The help file is not available on this system."},
        {"mnuGenerateSystemReport", "The system report is not available on this system."},
        {"mnuCheckforUpgrades", "/data/wym/Wym Support/update.exe file does not exists"},
        {"mnuAbout", "QylCMA\nVersion 12.4.2"},
    };
    for (const auto& c : cases) {
        prompt.messages.clear();
        actions.run(c.item);
        // Each item shows exactly one message; none of these items opens a window.
        EXPECT_EQ(prompt.messages, QStringList{c.message}) << c.item;
    }
    // The update item acts only for the program's own title; About names the launcher in launcher mode.
    ctx->state.ProductTitle = "OtherCMA";
    prompt.messages.clear();
    actions.run("mnuCheckforUpgrades");
    EXPECT_TRUE(prompt.messages.isEmpty());
    // Launcher mode changes the name in the About text but keeps the version line.
    ctx->state.LauncherMode = true;
    actions.run("mnuAbout");
    EXPECT_EQ(prompt.messages, QStringList{"HALVORIC\nVersion 12.4.2"});

    ctx->state.ReportEditor->setText("left from the last print");
    actions.run("MnuToolWord");
    actions.run("mnuBakupRestore");
    actions.run("mnuShortcutKeys");
    actions.run("mnuWhatsNew");
    actions.run("MnuExit");
    // The word editor got an emptied document despite the old text. The backup utility runs with
    // atExit false. The calls arrive in run order, with Exit last.
    EXPECT_EQ(host().calls, QStringList({"editor:", "dbutil:0", "shortcuts", "whatsnew", "close"}));
    // None of these items closes the child windows.
    EXPECT_EQ(host().closes, 0);
}

// The contact address is read from wym.dat in VendorSettingsDir. With no file, the built-in
// ContactUrl is used.
TEST_F(MenuActionsTest, ContactOpensOnlyWebAddresses) {
    const QString vendorDir = root.path() + "/wymsetting";
    ctx->state.VendorSettingsDir = vendorDir;
    QDir().mkpath(vendorDir);
    auto setContact = [&](const QString& value) {
        QFile f(vendorDir + "/wym.dat");
        // Truncate makes each call replace the earlier setting.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("Contactus=" + value + "\n").toUtf8());
    };
    MenuActions actions(*ctx, host());
    actions.run("mnuContactUs");  // no setting: the maker's page
    setContact("https://vendor.example/contact");
    actions.run("mnuContactUs");
    setContact("www.vendor.example");
    actions.run("mnuContactUs");
    setContact("/usr/bin/xterm");
    actions.run("mnuContactUs");
    setContact("file:///etc/passwd");
    actions.run("mnuContactUs");
    // Of five runs, three open a URL: the default, the https address, and the bare www address.
    // The plain path and the file: URL are each refused with a message, which gives the two
    // messages checked below.
    ASSERT_EQ(host().urls.size(), 3);
    EXPECT_EQ(host().urls[0], QUrl(MenuActions::ContactUrl));
    EXPECT_EQ(host().urls[1], QUrl("https://vendor.example/contact"));
    // A bare host name is given the http scheme.
    EXPECT_EQ(host().urls[2].scheme(), "http");
    EXPECT_EQ(host().urls[2].host(), "www.vendor.example");
    EXPECT_EQ(prompt.messages.size(), 2);
    actions.run("mnuknowledgebase");
    actions.run("mnutroubleshooter");
    actions.run("mnuReportaBug");
    ASSERT_EQ(host().urls.size(), 6);
    // The three help items each add one URL, making six. left(4) accepts both http and https.
    for (const QUrl& u : host().urls) EXPECT_EQ(u.scheme().left(4), "http");
}

// Separators carry no name and are skipped. Each other entry must have a unique name and a parent
// that resolves. Each non-empty shortcut must be unique across the whole tree.
TEST(MainMenuTable, CaptionsShortcutsAndNamesAreUnique) {
    QSet<QString> names, shortcuts;
    int items = 0;
    for (const MenuEntry& e : MainMenuTable()) {
        if (e.kind == MenuEntryKind::Separator) continue;
        EXPECT_FALSE(names.contains(e.name)) << e.name.toStdString();
        names << e.name;
        if (!e.parent.isEmpty()) {
            EXPECT_NE(FindMenuEntry(e.parent), nullptr) << e.name.toStdString();
        }
        if (!e.shortcut.isEmpty()) {
            EXPECT_FALSE(shortcuts.contains(e.shortcut)) << e.shortcut.toStdString();
            shortcuts << e.shortcut;
        }
        if (e.kind == MenuEntryKind::Item) ++items;
    }
    // Only Item entries are counted, not menus.
    EXPECT_EQ(items, 83);
    EXPECT_EQ(FindMenuEntry("MnuBalSheetCR")->shortcut, "Ctrl+C");
    // Captions are compared exactly, keeping the double blank and the trailing blank.
    EXPECT_EQ(FindMenuEntry("MnuRptForm5I")->caption, "Form&5 Working Capital Bank finance  (Method I)");
    EXPECT_EQ(FindMenuEntry("MnuCashFlowsFunctionMIRR")->caption, "&Modified Internal Rate of Return ");
}
