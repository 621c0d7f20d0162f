#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QToolBar>
#include <QWindow>

#include "app/EditorShortcutGuard.h"
#include "app/MainMenuBinder.h"
#include "app/MainMenus.h"
#include "app/MenuActions.h"
#include "controls/FlexGrid.h"
#include "support/TestServer.h"

// Qt's own entry to the shortcut map, as a key press from the window system reaches it: the focus
// widget is offered the key first, then the menu shortcuts. True when a shortcut took the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false, ushort count = 1);

namespace {

class CountingHost : public MenuHost {
public:
    QStringList opened;
    int closes = 0;
    void unloadChildForms() override { ++closes; }
    bool openWindow(const QString& name, bool) override {
        opened << name;
        return false;
    }
    void closeMainWindow() override {}
    bool openUrl(const QUrl&) override { return false; }
    void runDatabaseUtility(bool) override {}
    void showShortcutKeys() override {}
    void showWhatsNew() override {}
};

class MainMenuBinderTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ctx->state.BusinessNature = "MANUFACTURER";
        actions = std::make_unique<MenuActions>(*ctx, host);
        window = std::make_unique<QMainWindow>();
        binder = new MainMenuBinder(*window, *actions);
    }
    void TearDown() override {
        window.reset();
        actions.reset();
        DbTest::TearDown();
    }
    CountingHost host;
    std::unique_ptr<MenuActions> actions;
    std::unique_ptr<QMainWindow> window;
    MainMenuBinder* binder = nullptr;
};

}  // namespace

TEST_F(MainMenuBinderTest, BuildsTheTreeAndTheToolBarFromTheTables) {
    QStringList top;
    for (QAction* a : window->menuBar()->actions()) top << a->text();
    EXPECT_EQ(top,
              QStringList({"&Master", "&Transactions", "&Reports", "&Blank Forms", "&FM Tools", "T&ools", "&Help"}));
    // Every item is found by its name with its caption, key and visibility.
    for (const MenuEntry& e : MainMenuTable()) {
        if (e.kind != MenuEntryKind::Item) continue;
        QAction* a = window->findChild<QAction*>(e.name);
        ASSERT_NE(a, nullptr) << e.name.toStdString();
        EXPECT_EQ(a->text(), e.caption);
        EXPECT_EQ(a->shortcut(), QKeySequence(e.shortcut, QKeySequence::PortableText)) << e.name.toStdString();
        EXPECT_EQ(a->isVisible(), e.visible);
    }
    // Separators stand where the tree has them.
    QStringList master;
    for (QAction* a : binder->menu("MnuMaster")->actions()) master << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(master, QStringList({"Client Master", "Select Client", "-", "Create Project", "Select Project", "-",
                                   "Consultant Master", "-", "E&xit"}));
    EXPECT_EQ(binder->menu("MnuQuantitativeDtl")->menuAction()->text(), "Quantitaive Detail");

    QToolBar* bar = window->findChild<QToolBar*>("Toolbar1");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 22);
    EXPECT_EQ(bar->actions()[3]->objectName(), "Sep1");
    EXPECT_TRUE(bar->actions()[3]->isSeparator());
    EXPECT_EQ(bar->actions()[6]->toolTip(), "Profit and Loss Account");

    window->findChild<QAction*>("MnuRptForm3")->trigger();
    bar->actions()[11]->trigger();  // FRM2
    bar->actions()[8]->trigger();   // TBRBSDR: nothing
    EXPECT_EQ(host.opened, QStringList({"frmForm2", "frmForm2"}));
    EXPECT_EQ(ctx->state.FlagType, "FORM2");
}

namespace {

// One line per entry of a built menu: "-" for a separator, else caption | shortcut | name, with
// "(hidden)" after an item that does not show and ">" before a submenu.
QStringList menuLines(const QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            out << "-";
            continue;
        }
        if (a->menu()) {
            out << ">" + a->text() + " | | " + a->menu()->objectName();
            continue;
        }
        QString line = a->text() + " | " + a->shortcut().toString(QKeySequence::PortableText) + " | " + a->objectName();
        if (!a->isVisible()) line += " (hidden)";
        out << line;
    }
    return out;
}

}  // namespace

// The whole tree and tool bar as the user sees them, written out from the menu definitions of the
// program (captions as they stand, odd spellings and double blanks included).
TEST_F(MainMenuBinderTest, TreeAndToolBarReadExactlyAsDefined) {
    const struct {
        const char* caption;
        QStringList lines;
    } menus[] = {
        {"&Master",
         {"Client Master | Ctrl+M | MnuCreateClient", "Select Client | F8 | MnuSelectClient", "-",
          "Create Project | Ctrl+N | MnuCreateProject", "Select Project | F9 | MnuSelectProject", "-",
          "Consultant Master |  | MnuConsultantMaster", "-", "E&xit |  | MnuExit"}},
        {"&Transactions",
         {"Proposed Limit of Bank |  | MnuLimitBank", "Cost of Project |  | MnuCostProject",
          "Means of Finance |  | MnuMeansFinance", "Additional Information | Ctrl+A | MnuAddInfo", "-",
          "Installed Capacity |  | MnuInstalledCap", "Holding Period | Ctrl+H | MnuHoldingPeriod",
          ">Quantitaive Detail | | MnuQuantitativeDtl", "-", "Allocation Ratio |  | MnuAlocationRatio",
          "Profit And Loss A/c | Ctrl+L | MnuProfitnLoss", "Balance Sheet | Ctrl+C | MnuBalSheetCR",
          "Depreciation Register |  | MnuDepRegister", "Loan Sanction Detail |  | MnuProposalStatus"}},
        {"Quantitaive Detail",
         {"Production Ratio | Ctrl+R | MnuProductRatio", "Sales Details |  | MnuSalesQty",
          "Stock Details |  | MnuInputDetail", "Detailed Statement | F4 | MnuDetailStatement",
          "Sales Price |  | MnuSalesPrice", "Purchase Price |  | MnuPurchasePrice"}},
        {"&Reports",
         {"Brief History and Notes |  | MnuRptNotes (hidden)",
          "Project Report |  | MnuRptProjReport",
          "Form&1 (Bank Limits Particulars) | Shift+F1 | MnuRptForm1",
          "Form&2 (Operating Statement) | Shift+F2 | MnuRptForm2",
          "Form&3 (Balance Sheet Analysis) | Shift+F3 | MnuRptForm3",
          "Form&4 (CA/CL Comparative Statement) | Shift+F4 | MnuRptForm4",
          "Form&5 Working Capital Bank finance  (Method I) | Shift+F5 | MnuRptForm5I",
          "Form&5 Working Capital Bank finance (Method II) |  | MnuRptForm5II",
          "Form&5 (Nayak Committee) |  | MnuForm5_Nayak_Committee",
          "Form&6 (Funds Flow Statement) | Shift+F6 | MnuRptForm6",
          "Financial Ratios |  | MnuRptFinRatios",
          "Financial Ratios With Calculation |  | MnuRptFinRatiosWF",
          "Financial Ratios DSCR |  | MnuRptFRDSCR",
          "Debt Equity Analysis |  | MnuDebtEquityAnalysis",
          "Break Even Aanlysis |  | mnuBreakEven",
          "Sensitivity Analysis |  | MnuSensitivityAnalysis",
          "Cash Flow |  | MnuCashFlow",
          "All Forms |  | MnuRptAllForms",
          "Proposal Status |  | MnuRptProposalStatus",
          "-",
          "Document Attached |  | Mnudocattach",
          "MPBF (NAYAK COMMITTEE) |  | MnuMPBF (hidden)"}},
        {"&Blank Forms",
         {"Form&2  (Operating Statement) |  | MnuBlkForm2", "Form&3 (Balance Sheet Analysis) |  | MnuBlkForm3",
          "Form&4 (CA/CL Comparative Statement) |  | MnuBlkForm4",
          "Form&5 (Working Capital Bank finance) |  | MnuBlkForm5", "Form&6  (Funds Flow Statement) |  | MnuBlkForm6",
          "Financial Ratios |  | MnuBlkFinRatios", "Cash Flow |  | MnuBlkCashFlow"}},
        {"&FM Tools",
         {">Depreciation | | MnuDepreciation", ">Investment | | MnuInvestment", "-", "&Present Value (PV) |  | MnuPV",
          "-", ">In&terest | | MnuInterest", ">&EMI Calculator | | MnuEMICalculator",
          ">Cash Flo&ws Function | | MnuCashFlowsFunction", "-", "&Auto Loan Calc |  | MnuAutoLoanCalc"}},
        {"Depreciation",
         {"Reducing |  | MnuDepreciationRed", "Straight Line Method (SLM) |  | MnuDepreciationSLM",
          "Salvage Yearly depreciation (SYD) |  | MnuDepreciationSYD",
          "Written Down Value (WDV) |  | MnuDepreciationWDV"}},
        {"Investment",
         {"Future Value (FV) |  | MnuInvestmentFV", "Fix Deposit Receipt (FDR) Interest |  | MnuInvestmentFDR"}},
        {"In&terest", {"&Total Interest paid on loan |  | MnuInterestTotal", "&Interest Rate |  | MnuInterestIR"}},
        {"&EMI Calculator", {"EMI |  | MnuEMICalculatorEMI", "Comparative EMI |  | MnuEMICalculatorCom"}},
        {"Cash Flo&ws Function",
         {"&Internal Rate of Return |  | MnuCashFlowsFunctionIRR",
          "&Modified Internal Rate of Return  |  | MnuCashFlowsFunctionMIRR",
          "&Net Present Value |  | MnuCashFlowsFunctionNPV"}},
        {"T&ools",
         {"Reminder Pad |  | MnuReminderPad", "Reminder Report |  | MnuReminderReport", "-",
          "Wym Tools | Ctrl+F1 | MnuToolWym", "Word Editor | Ctrl+F2 | MnuToolWord", "-",
          "Convertor | Ctrl+F7 | MnuToolConvertor", "Calculator | Ctrl+F5 | MnuToolCalc", "-",
          "Database &Utilities |  | mnuBakupRestore"}},
        {"&Help",
         {"Contents... | F1 | mnuContents", "-", "Shortcut Keys... |  | mnuShortcutKeys",
          "What's New... |  | mnuWhatsNew", "Report a Bug... |  | mnuReportaBug", "Contact Us... |  | mnuContactUs",
          "About CMA... |  | mnuAbout", "Check for Updates... |  | mnuCheckforUpgrades",
          "Knowledgebase... |  | mnuknowledgebase", "Troubleshooter... |  | mnutroubleshooter", "-",
          "Generate System Report... |  | mnuGenerateSystemReport"}},
    };
    int checked = 0;
    for (QMenu* m : window->findChildren<QMenu*>()) {
        for (const auto& e : menus) {
            if (m->menuAction()->text() != e.caption) continue;
            EXPECT_EQ(menuLines(m), e.lines) << e.caption;
            ++checked;
        }
    }
    EXPECT_EQ(checked, int(std::size(menus)));

    // The tool bar: key and tip of each button in order; the Reports item a click runs.
    const struct {
        const char* key;
        const char* tip;  // "" for a separator or no tip
        const char* runs;
    } buttons[] = {
        {"TBRCM", "Create/Edit Client", "MnuCreateClient"},
        {"TBRPM", "Create/Edit Project", "MnuCreateProject"},
        {"TBRADDINFO", "Additional Information", "MnuAddInfo"},
        {"Sep1", "", ""},
        {"TBRPR", "Production Ratio", "MnuProductRatio"},
        {"TBRDTLST", "Detailed Statement", "MnuDetailStatement"},
        {"TBRPNL", "Profit and Loss Account", "MnuProfitnLoss"},
        {"TBRBSCR", "Balance Sheet", "MnuBalSheetCR"},
        {"TBRBSDR", "Balance Sheet Debit Side", ""},
        {"sep2", "", ""},
        {"FRM1", "FORM 1 (Bank Limits Particulars)", "MnuRptForm1"},
        {"FRM2", "FORM 2 (Operating Statement)", "MnuRptForm2"},
        {"FRM3", "FORM 3 (Balance Sheet Analysis)", "MnuRptForm3"},
        {"FRM4", "FORM 4 (CA/CL Comparative Statement)", "MnuRptForm4"},
        {"FRM5", "FORM 5 Working Capital Bank finance  (Method I)", "MnuRptForm5I"},
        {"FRM5II", "FORM 5  Working Capital Bank finance (Method II)", "MnuRptForm5II"},
        {"FRM5III", "FORM V AS PER NAYAK COMMITTEE", "MnuForm5_Nayak_Committee"},
        {"FRM6", "FORM 6 (Funds Flow Statement)", "MnuRptForm6"},
        {"RATIO", "Financial Ratio", "MnuRptFinRatios"},
        {"CASHFLOW", "Cash Flow", "MnuCashFlow"},
        {"sep3", "", ""},
        {"EXIT", "", "MnuExit"},
    };
    const QList<QAction*> bar = binder->toolBar()->actions();
    ASSERT_EQ(bar.size(), int(std::size(buttons)));
    for (int i = 0; i < bar.size(); ++i) {
        const auto& b = buttons[i];
        SCOPED_TRACE(b.key);
        EXPECT_EQ(bar[i]->objectName(), b.key);
        const bool separator = QString(b.key).startsWith("sep", Qt::CaseInsensitive);
        EXPECT_EQ(bar[i]->isSeparator(), separator);
        if (!separator && *b.tip) {
            EXPECT_EQ(bar[i]->toolTip(), b.tip);
        }
        EXPECT_EQ(ToolBarTable()[i].runs, b.runs);
    }
}

TEST_F(MainMenuBinderTest, FocusedEditorKeepsCopyAndSelectAll) {
    auto* central = new QWidget;
    auto* edit = new QLineEdit(central);
    auto* grid = new QTableWidget(3, 3, central);
    auto* flex = new FlexGrid(central);
    edit->move(0, 0);
    grid->move(0, 40);
    flex->move(0, 200);
    window->setCentralWidget(central);
    window->show();
    QApplication::setActiveWindow(window.get());
    window->activateWindow();
    QWindow* handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);

    auto press = [&](int key) { return qt_sendShortcutOverrideEvent(handle, 0, key, Qt::ControlModifier); };
    // A text box with the focus keeps Ctrl+C and Ctrl+A.
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    EXPECT_FALSE(press(Qt::Key_C));
    EXPECT_FALSE(press(Qt::Key_A));
    // So does a grid.
    grid->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(press(Qt::Key_C));
    flex->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), flex);
    EXPECT_FALSE(press(Qt::Key_C));
    EXPECT_TRUE(host.opened.isEmpty());
    // A shortcut that is no editing key still works from the text box.
    edit->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(press(Qt::Key_L));
    EXPECT_EQ(host.opened, QStringList{"frmBSCR"});
    EXPECT_EQ(ctx->state.StatementType, "PNLMFC");
    // Without an editor in focus Ctrl+C opens the balance sheet.
    window->menuBar()->setFocus();
    central->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(press(Qt::Key_C));
    EXPECT_EQ(ctx->state.StatementType, "BSHT");
}
