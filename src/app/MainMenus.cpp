/*
 * Builds, once per run, the data tables that the binder uses to make the main window's menus and
 * tool bar, and that MenuActions reads to decide what each click does. Small helper functions fill
 * MenuEntry and MenuAction records. buildTable lists every menu, separator and item with parents
 * ahead of their children, and buildToolBar lists Toolbar1's buttons, each naming the menu item it
 * runs. Both tables live in function-local statics, so every call returns the same vectors and
 * FindMenuEntry can hand out pointers into them for the rest of the run.
 */
#include "app/MainMenus.h"

#include "core/FigureCodes.h"

namespace {

// A submenu, or a top-level menu when parent is empty. It has no action of its own, and its name
// is the key that child entries give as their parent.
MenuEntry menu(const QString& parent, const QString& name, const QString& caption) {
    MenuEntry e;
    e.kind = MenuEntryKind::Menu;
    e.parent = parent;
    e.name = name;
    e.caption = caption;
    return e;
}

// Separators carry no name, and FindMenuEntry rejects an empty name, so a separator is never
// returned by a lookup.
MenuEntry separator(const QString& parent) {
    MenuEntry e;
    e.kind = MenuEntryKind::Separator;
    e.parent = parent;
    e.caption = "-";
    return e;
}

// kind keeps its default, Item. The shortcut is portable key text, or empty for none.
MenuEntry item(const QString& parent, const QString& name, const QString& caption, const QString& shortcut,
               MenuAction action) {
    MenuEntry e;
    e.parent = parent;
    e.name = name;
    e.caption = caption;
    e.shortcut = shortcut;
    e.action = std::move(action);
    return e;
}

// Opens a window after closing the children.
MenuAction open(const QString& window, bool front = false) {
    // closeChildren keeps its default of true, so the item closes every child window before its
    // own window opens.
    MenuAction a;
    a.window = window;
    a.front = front;
    return a;
}

// Sets FlagType, then opens a window.
MenuAction flag(const QString& code, const QString& window, bool front = false) {
    // An empty code, as for Profit And Loss, still sets FlagType, in that case to empty.
    MenuAction a = open(window, front);
    a.setFlagType = true;
    a.flagType = code;
    return a;
}

// Only FrmType is set. Several calculator variants share one window and differ only in this code;
// for example "DR", "SLM" and "SYD" all open FrmFMDepreciation.
MenuAction frmType(const QString& type, const QString& window, bool front = false) {
    MenuAction a = open(window, front);
    a.setFrmType = true;
    a.frmType = type;
    return a;
}

// Proposed Limit of Bank passes true and Form 1 passes false. Both open frmGenInfo in front after
// the children close.
MenuAction genInfo(bool editable) {
    MenuAction a = open("frmGenInfo", true);
    a.setGenForm = true;
    a.genForm = editable;
    return a;
}

// No window is set, so perform ends in runSpecial. Every caller passes false, so the open windows
// stay.
MenuAction special(MenuSpecial s, bool closeChildren) {
    MenuAction a;
    a.special = s;
    a.closeChildren = closeChildren;
    return a;
}

// An item of the Tools or Help menus: the other windows stay open.
MenuAction beside(const QString& window) {
    MenuAction a = open(window);
    a.closeChildren = false;
    return a;
}

// No window and no special: perform closes nothing and runSpecial(None) does nothing, so a trigger
// is a no-op. Used for the two hidden report items.
MenuAction nothing() {
    MenuAction a;
    a.closeChildren = false;
    return a;
}

// Order matters. The binder looks each parent up among the menus built so far, so every menu entry
// precedes its items and submenus. The order here is also the display order.
std::vector<MenuEntry> buildTable() {
    std::vector<MenuEntry> t;
    auto add = [&t](MenuEntry e) { t.push_back(std::move(e)); };

    // Master
    const QString M = "MnuMaster";
    add(menu("", M, "&Master"));
    add(item(M, "MnuCreateClient", "Client Master", "Ctrl+M", open("frmCreateClient")));
    add(item(M, "MnuSelectClient", "Select Client", "F8", open("FrmDispalyEmpList", true)));
    add(separator(M));
    // Create Project and Select Project open the same window and differ only in the FlagType code
    // set before it opens.
    add(item(M, "MnuCreateProject", "Create Project", "Ctrl+N", flag(win::CreateProject, "frmProject", true)));
    add(item(M, "MnuSelectProject", "Select Project", "F9", flag(win::SelectProject, "frmProject", true)));
    add(separator(M));
    add(item(M, "MnuConsultantMaster", "Consultant Master", "", open("FrmCaMaster", true)));
    add(separator(M));
    add(item(M, "MnuExit", "E&xit", "", special(MenuSpecial::Exit, false)));

    // Transactions
    const QString T = "MnuTransaction";
    add(menu("", T, "&Transactions"));
    add(item(T, "MnuLimitBank", "Proposed Limit of Bank", "", genInfo(true)));
    add(item(T, "MnuCostProject", "Cost of Project", "", open("frmProjectCost")));
    add(item(T, "MnuMeansFinance", "Means of Finance", "", open("frmFinanceMeans")));
    {
        // This item has both a window and a special. MenuActions checks the consultant member
        // numbers first and opens frmAddInfo only when every number is all digits.
        MenuAction a = open("frmAddInfo", true);
        a.special = MenuSpecial::AdditionalInfo;
        // Ctrl+A here and Ctrl+C below are also editing keys; the binder's guard keeps them for a
        // focused text box or grid.
        add(item(T, "MnuAddInfo", "Additional Information", "Ctrl+A", a));
    }
    add(separator(T));
    add(item(T, "MnuInstalledCap", "Installed Capacity", "", flag(fc::InstalledCapacity, "frmFlagType")));
    // Holding Period, Stock Details and Allocation Ratio all open frmPanel and differ only in the
    // FlagType code.
    add(item(T, "MnuHoldingPeriod", "Holding Period", "Ctrl+H", flag(fc::ClosingStockDays, "frmPanel")));
    const QString Q = "MnuQuantitativeDtl";
    // A submenu of Transactions. The five items after it give Q as their parent, so it must come
    // first.
    add(menu(T, Q, "Quantitaive Detail"));
    {
        // codeBeforeClose sets FlagType before the children close. If a child refuses to close,
        // MenuActions puts the old codes back.
        MenuAction a = flag(fc::InputsPerFinished, "frmProdRatio");
        a.codeBeforeClose = true;
        add(item(Q, "MnuProductRatio", "Production Ratio", "Ctrl+R", a));
    }
    add(item(Q, "MnuSalesQty", "Sales Details", "", flag(fc::QuantitySold, "frmDirectExp")));
    add(item(Q, "MnuInputDetail", "Stock Details", "", flag(fc::OpeningQuantity, "frmPanel")));
    add(item(Q, "MnuDetailStatement", "Detailed Statement", "F4", open("frmQuantitativeView")));
    add(item(Q, "MnuSalesPrice", "Sales Price", "", flag(fc::SalesPrice, "frmFlagType", true)));
    add(item(Q, "MnuPurchasePrice", "Purchase Price", "", flag(fc::PurchasePrice, "frmFlagType")));
    add(separator(T));
    add(item(T, "MnuAlocationRatio", "Allocation Ratio", "", flag(fc::RawToWipAllocation, "frmPanel")));
    {
        // FlagType becomes empty, and the statement code follows the business nature: a
        // manufacturer gets the manufacturing account, any other nature the trading account.
        MenuAction a = flag("", "frmBSCR");
        a.statement = StatementRule::ByNature;
        add(item(T, "MnuProfitnLoss", "Profit And Loss A/c", "Ctrl+L", a));
    }
    {
        // Uses open, not flag, so FlagType keeps whatever value it had; the statement code is
        // fixed to the balance sheet.
        MenuAction a = open("frmBSCR", true);
        a.statement = StatementRule::Fixed;
        a.statementType = stmt::BalanceSheet;
        add(item(T, "MnuBalSheetCR", "Balance Sheet", "Ctrl+C", a));
    }
    add(item(T, "MnuDepRegister", "Depreciation Register", "", open("frmDepreciationChart2015")));
    // The sanction window is chosen through a window code placed in FlagType, not a figure code.
    add(item(T, "MnuProposalStatus", "Loan Sanction Detail", "", flag(win::LoanSanction, "FrmSenctionDtl")));

    // Reports
    const QString R = "MnuReports";
    add(menu("", R, "&Reports"));
    // Every report opens the same viewer, frmForm2, without bringing it to the front. The report
    // is chosen only by the FlagType code.
    auto report = [](const QString& code) { return flag(code, "frmForm2"); };
    {
        // Hidden and inert: the item is built invisible, and a trigger does nothing.
        MenuEntry e = item(R, "MnuRptNotes", "Brief History and Notes", "", nothing());
        e.visible = false;
        add(e);
    }
    add(item(R, "MnuRptProjReport", "Project Report", "", report(rpt::ProjectReport)));
    add(item(R, "MnuRptForm1", "Form&1 (Bank Limits Particulars)", "Shift+F1", genInfo(false)));
    add(item(R, "MnuRptForm2", "Form&2 (Operating Statement)", "Shift+F2", report(rpt::Form2)));
    add(item(R, "MnuRptForm3", "Form&3 (Balance Sheet Analysis)", "Shift+F3", report(rpt::Form3)));
    add(item(R, "MnuRptForm4", "Form&4 (CA/CL Comparative Statement)", "Shift+F4", report(rpt::Form4)));
    add(item(R, "MnuRptForm5I", "Form&5 Working Capital Bank finance  (Method I)", "Shift+F5", report(rpt::Form5)));
    add(item(R, "MnuRptForm5II", "Form&5 Working Capital Bank finance (Method II)", "", report(rpt::Form5Method2)));
    add(item(R, "MnuForm5_Nayak_Committee", "Form&5 (Nayak Committee)", "", report(rpt::Form5Nayak)));
    add(item(R, "MnuRptForm6", "Form&6 (Funds Flow Statement)", "Shift+F6", report(rpt::Form6)));
    add(item(R, "MnuRptFinRatios", "Financial Ratios", "", report(rpt::Ratios)));
    add(item(R, "MnuRptFinRatiosWF", "Financial Ratios With Calculation", "", report(rpt::RatiosWithCalculation)));
    add(item(R, "MnuRptFRDSCR", "Financial Ratios DSCR", "", report(rpt::Dscr)));
    add(item(R, "MnuDebtEquityAnalysis", "Debt Equity Analysis", "", report(rpt::DebtEquity)));
    add(item(R, "mnuBreakEven", "Break Even Aanlysis", "", report(rpt::BreakEven)));
    {
        // Same window as Profit And Loss, with the sensitivity variant of the statement code,
        // again chosen by business nature.
        MenuAction a = flag("", "frmBSCR");
        a.statement = StatementRule::SensitivityByNature;
        add(item(R, "MnuSensitivityAnalysis", "Sensitivity Analysis", "", a));
    }
    {
        // Adds the CashFlow special to a report. Before frmForm2 opens, MenuActions rebuilds the
        // partners' capital and cash rows in one transaction.
        MenuAction a = report(rpt::CashFlow);
        a.special = MenuSpecial::CashFlow;
        add(item(R, "MnuCashFlow", "Cash Flow", "", a));
    }
    add(item(R, "MnuRptAllForms", "All Forms", "", open("FrmReports", true)));
    add(item(R, "MnuRptProposalStatus", "Proposal Status", "", open("FrmProposalStatus")));
    add(separator(R));
    add(item(R, "Mnudocattach", "Document Attached", "", open("FrmDocAttached", true)));
    {
        // Hidden and inert, like the notes item above.
        MenuEntry e = item(R, "MnuMPBF", "MPBF (NAYAK COMMITTEE)", "", nothing());
        e.visible = false;
        add(e);
    }

    // Blank Forms
    const QString B = "MnuBlankForms";
    add(menu("", B, "&Blank Forms"));
    // The blank forms reuse frmForm2 with their own report codes.
    add(item(B, "MnuBlkForm2", "Form&2  (Operating Statement)", "", report(rpt::BlankForm2)));
    add(item(B, "MnuBlkForm3", "Form&3 (Balance Sheet Analysis)", "", report(rpt::BlankForm3)));
    add(item(B, "MnuBlkForm4", "Form&4 (CA/CL Comparative Statement)", "", report(rpt::BlankForm4)));
    add(item(B, "MnuBlkForm5", "Form&5 (Working Capital Bank finance)", "", report(rpt::BlankForm5)));
    add(item(B, "MnuBlkForm6", "Form&6  (Funds Flow Statement)", "", report(rpt::BlankForm6)));
    add(item(B, "MnuBlkFinRatios", "Financial Ratios", "", report(rpt::BlankRatios)));
    add(item(B, "MnuBlkCashFlow", "Cash Flow", "", report(rpt::BlankCashFlow)));

    // FM Tools: the calculators
    const QString F = "MnuFMTools";
    add(menu("", F, "&FM Tools"));
    // A nested menu under FM Tools. Its items give the literal name "MnuDepreciation" as parent,
    // which must match this name exactly.
    add(menu(F, "MnuDepreciation", "Depreciation"));
    add(item("MnuDepreciation", "MnuDepreciationRed", "Reducing", "", frmType("DR", "FrmFMDepreciation")));
    add(item("MnuDepreciation", "MnuDepreciationSLM", "Straight Line Method (SLM)", "",
             frmType("SLM", "FrmFMDepreciation")));
    add(item("MnuDepreciation", "MnuDepreciationSYD", "Salvage Yearly depreciation (SYD)", "",
             frmType("SYD", "FrmFMDepreciation")));
    add(item("MnuDepreciation", "MnuDepreciationWDV", "Written Down Value (WDV)", "", open("FrmFMDepreciationWDV")));
    add(menu(F, "MnuInvestment", "Investment"));
    add(item("MnuInvestment", "MnuInvestmentFV", "Future Value (FV)", "", frmType("FV", "FrmFMFVInv")));
    add(item("MnuInvestment", "MnuInvestmentFDR", "Fix Deposit Receipt (FDR) Interest", "", open("FrmFMFDR")));
    add(separator(F));
    // PV shares FrmFMFVInv with the FV and total-interest items; only FrmType differs.
    add(item(F, "MnuPV", "&Present Value (PV)", "", frmType("PV", "FrmFMFVInv")));
    add(separator(F));
    add(menu(F, "MnuInterest", "In&terest"));
    add(item("MnuInterest", "MnuInterestTotal", "&Total Interest paid on loan", "", frmType("IP", "FrmFMFVInv")));
    add(item("MnuInterest", "MnuInterestIR", "&Interest Rate", "", open("FrmFMIR")));
    add(menu(F, "MnuEMICalculator", "&EMI Calculator"));
    add(item("MnuEMICalculator", "MnuEMICalculatorEMI", "EMI", "", open("FrmFMEMI")));
    add(item("MnuEMICalculator", "MnuEMICalculatorCom", "Comparative EMI", "", open("FrmFMCom_EMI")));
    add(menu(F, "MnuCashFlowsFunction", "Cash Flo&ws Function"));
    // IRR, MIRR and NPV share frmFMMIRR, opened in front, and differ only in FrmType.
    add(item("MnuCashFlowsFunction", "MnuCashFlowsFunctionIRR", "&Internal Rate of Return", "",
             frmType("IRR", "frmFMMIRR", true)));
    add(item("MnuCashFlowsFunction", "MnuCashFlowsFunctionMIRR", "&Modified Internal Rate of Return ", "",
             frmType("MIRR", "frmFMMIRR", true)));
    add(item("MnuCashFlowsFunction", "MnuCashFlowsFunctionNPV", "&Net Present Value", "",
             frmType("NPV", "frmFMMIRR", true)));
    add(separator(F));
    add(item(F, "MnuAutoLoanCalc", "&Auto Loan Calc", "", open("frmFMALIRR", true)));

    // Tools: nothing here closes the open windows
    const QString O = "MnuTools";
    add(menu("", O, "T&ools"));
    // beside keeps every child window open while the reminder window opens.
    add(item(O, "MnuReminderPad", "Reminder Pad", "", beside("FrmQylPAD")));
    add(item(O, "MnuReminderReport", "Reminder Report", "", beside("FrmQylReminderList")));
    add(separator(O));
    // Tools items without a window go straight to runSpecial and close nothing.
    add(item(O, "MnuToolWym", "Wym Tools", "Ctrl+F1", special(MenuSpecial::WymTools, false)));
    add(item(O, "MnuToolWord", "Word Editor", "Ctrl+F2", special(MenuSpecial::WordEditor, false)));
    add(separator(O));
    add(item(O, "MnuToolConvertor", "Convertor", "Ctrl+F7", special(MenuSpecial::Convertor, false)));
    add(item(O, "MnuToolCalc", "Calculator", "Ctrl+F5", special(MenuSpecial::Calculator, false)));
    add(separator(O));
    add(item(O, "mnuBakupRestore", "Database &Utilities", "", special(MenuSpecial::DatabaseUtility, false)));

    // Help: nothing here closes the open windows
    const QString H = "MnuHelp";
    add(menu("", H, "&Help"));
    // Every Help item is a special with closeChildren false, so none of them touches the open
    // windows.
    add(item(H, "mnuContents", "Contents...", "F1", special(MenuSpecial::HelpContents, false)));
    add(separator(H));
    add(item(H, "mnuShortcutKeys", "Shortcut Keys...", "", special(MenuSpecial::ShortcutKeys, false)));
    add(item(H, "mnuWhatsNew", "What's New...", "", special(MenuSpecial::WhatsNew, false)));
    add(item(H, "mnuReportaBug", "Report a Bug...", "", special(MenuSpecial::ReportBug, false)));
    add(item(H, "mnuContactUs", "Contact Us...", "", special(MenuSpecial::ContactUs, false)));
    add(item(H, "mnuAbout", "About CMA...", "", special(MenuSpecial::About, false)));
    add(item(H, "mnuCheckforUpgrades", "Check for Updates...", "", special(MenuSpecial::CheckUpdates, false)));
    add(item(H, "mnuknowledgebase", "Knowledgebase...", "", special(MenuSpecial::Knowledgebase, false)));
    add(item(H, "mnutroubleshooter", "Troubleshooter...", "", special(MenuSpecial::Troubleshooter, false)));
    add(separator(H));
    add(item(H, "mnuGenerateSystemReport", "Generate System Report...", "", special(MenuSpecial::SystemReport, false)));
    return t;
}

// Each button carries the name of the menu item it runs, so a click goes through the same handler
// as the menu item. Separators carry neither a tip nor a target.
std::vector<ToolButtonEntry> buildToolBar() {
    auto b = [](const QString& key, const QString& tip, const QString& runs) {
        return ToolButtonEntry{key, tip, false, runs};
    };
    auto sep = [](const QString& key) { return ToolButtonEntry{key, "", true, ""}; };
    // The Balance Sheet Debit Side button has no target, so MenuActions accepts its click and does
    // nothing. EXIT has no tip, so the binder labels it with its key.
    return {
        b("TBRCM", "Create/Edit Client", "MnuCreateClient"),
        b("TBRPM", "Create/Edit Project", "MnuCreateProject"),
        b("TBRADDINFO", "Additional Information", "MnuAddInfo"),
        sep("Sep1"),
        b("TBRPR", "Production Ratio", "MnuProductRatio"),
        b("TBRDTLST", "Detailed Statement", "MnuDetailStatement"),
        b("TBRPNL", "Profit and Loss Account", "MnuProfitnLoss"),
        b("TBRBSCR", "Balance Sheet", "MnuBalSheetCR"),
        b("TBRBSDR", "Balance Sheet Debit Side", ""),
        sep("sep2"),
        b("FRM1", "FORM 1 (Bank Limits Particulars)", "MnuRptForm1"),
        b("FRM2", "FORM 2 (Operating Statement)", "MnuRptForm2"),
        b("FRM3", "FORM 3 (Balance Sheet Analysis)", "MnuRptForm3"),
        b("FRM4", "FORM 4 (CA/CL Comparative Statement)", "MnuRptForm4"),
        b("FRM5", "FORM 5 Working Capital Bank finance  (Method I)", "MnuRptForm5I"),
        b("FRM5II", "FORM 5  Working Capital Bank finance (Method II)", "MnuRptForm5II"),
        b("FRM5III", "FORM V AS PER NAYAK COMMITTEE", "MnuForm5_Nayak_Committee"),
        b("FRM6", "FORM 6 (Funds Flow Statement)", "MnuRptForm6"),
        // These two buttons are keyed by the code of the report they open.
        b(rpt::Ratios, "Financial Ratio", "MnuRptFinRatios"),

        b(rpt::CashFlow, "Cash Flow", "MnuCashFlow"),
        sep("sep3"),
        b("EXIT", "", "MnuExit"),
    };
}

}  // namespace

// Built on the first call only. The static keeps the entries at fixed addresses for the rest of
// the run, which the pointers returned by FindMenuEntry rely on.
const std::vector<MenuEntry>& MainMenuTable() {
    static const std::vector<MenuEntry> table = buildTable();
    return table;
}

// Built on the first call, like the menu table, and never changed afterwards.
const std::vector<ToolButtonEntry>& ToolBarTable() {
    static const std::vector<ToolButtonEntry> table = buildToolBar();
    return table;
}

// A linear search in table order. With a repeated name the first entry wins, and menus are found
// as well as items.
const MenuEntry* FindMenuEntry(const QString& name) {
    if (name.isEmpty()) return nullptr;
    for (const MenuEntry& e : MainMenuTable())
        if (e.name == name) return &e;
    return nullptr;
}
