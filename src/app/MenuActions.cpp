/*
 * Carries out the main window's menu items and tool bar buttons as the menu tables describe them,
 * reaching the window only through MenuHost. run finds an item's entry by name and calls perform
 * inside Guarded. perform checks the consultant register when asked, closes the child windows
 * while keeping or restoring the program's codes, and runs the cash flow rebuild in one
 * transaction. It then opens the item's window or, when there is none, calls runSpecial. A tool
 * bar button maps to a menu item name and goes through run.
 */
#include "app/MenuActions.h"

#include <QDir>
#include <QFileInfo>
#include <exception>
#include <tuple>

#include "controls/DocumentWindow.h"
#include "controls/ErrorBoundary.h"
#include "core/AppContext.h"
#include "core/Database.h"
#include "core/DbError.h"
#include "core/FigureCodes.h"
#include "core/InputValidators.h"
#include "core/ProjectLock.h"
#include "core/Prompt.h"
#include "core/Tables.h"
#include "core/VendorSettings.h"
#include "engine/CashBalancing.h"
#include "platform/AppPaths.h"
#include "platform/Document.h"

// Fixed web pages for the Help menu. ContactUrl is used only when the vendor setting gives no
// contact address.
const char* const MenuActions::ContactUrl = "https://www.halvoric.com/contact-us";
const char* const MenuActions::KnowledgebaseUrl = "https://www.halvoric.com/knowledgebase";
const char* const MenuActions::TroubleshooterUrl = "https://www.halvoric.com/troubleshooter";
const char* const MenuActions::BugReportUrl = "https://www.halvoric.com/report-a-bug";

// Opens the editor on the shared document under the title "Word Editor".
void MenuHost::showDocumentEditor(std::shared_ptr<Document> document) {
    DocumentWindow::ShowEditor(document, nullptr, nullptr, "Word Editor");
}

MenuActions::MenuActions(AppContext& ctx, MenuHost& host) : ctx_(ctx), host_(host) {
    // Only the cash balancing step gets a default. rebuildPartnersCapital starts empty, and
    // perform skips any empty step.
    cashFlow.balanceCashInHand = [](AppContext& c) { BalanceCashInHand(c); };
}

bool MenuActions::run(const QString& itemName) {
    const MenuEntry* entry = FindMenuEntry(itemName);
    // Menus, separators and unknown names return false. A known item returns true once its handler
    // has been run, whatever the handler did.
    if (!entry || entry->kind != MenuEntryKind::Item) return false;
    Guarded(ctx_, itemName, QString(), [&] { perform(*entry); });
    return true;
}

bool MenuActions::runToolButton(const QString& key) {
    for (const ToolButtonEntry& b : ToolBarTable()) {
        if (b.key != key) continue;
        // A button with an empty target, such as Balance Sheet Debit Side, is accepted but does
        // nothing.
        if (!b.runs.isEmpty()) run(b.runs);
        return true;
    }
    return false;
}

void MenuActions::perform(const MenuEntry& entry) {
    const MenuAction& a = entry.action;
    // The register check comes before any window closes, so a bad member number leaves the user's
    // windows as they were.
    if (a.special == MenuSpecial::AdditionalInfo && !memberNumbersValid()) return;
    if (a.closeChildren) {
        // The codes the item sets before the closing go back when a window stays open with its typing.
        const ProgramState& s = ctx_.state;
        // A snapshot of the four codes setCodes can change, taken before any of them changes.
        const auto kept = std::make_tuple(s.FlagType, s.StatementType, s.FrmType, s.varGenForm);
        if (a.codeBeforeClose) setCodes(a);
        // unloadChildForms returns false when a window stays open. The codes then go back to the
        // snapshot and the item stops.
        if (!host_.unloadChildForms()) {
            std::tie(ctx_.state.FlagType, ctx_.state.StatementType, ctx_.state.FrmType, ctx_.state.varGenForm) = kept;
            return;
        }
    } else if (a.codeBeforeClose) {
        setCodes(a);
    }
    if (a.special == MenuSpecial::CashFlow) {
        // The partners' capital rows and the cash row must be current before the viewer computes. Both
        // are saved by one commit.
        RetryOnceOnDeadlock(ctx_.db, [&] {
            // The transaction is created inside the block, so any rerun by RetryOnceOnDeadlock
            // starts with a fresh transaction and lock.
            Transaction tx(ctx_.db);
            // Under the project's lock from the first read, in the amount format stored now.
            LockCurrentProject(ctx_.db, ctx_.state);
            if (cashFlow.rebuildPartnersCapital) cashFlow.rebuildPartnersCapital(ctx_);
            if (cashFlow.balanceCashInHand) cashFlow.balanceCashInHand(ctx_);
            tx.commit();
        });
    }
    // Codes set here come after the closing and the cash rebuild; an item with codeBeforeClose has
    // set them already.
    if (!a.codeBeforeClose) setCodes(a);
    // The viewer opened next (and only that) finds the cash balanced by this item's commit above.
    struct JustBalanced {
        // The destructor clears CashJustBalanced when perform returns or throws. The flag is
        // therefore true only while the window below opens, and only for the cash flow item when a
        // balancing step exists.
        bool& flag;
        JustBalanced(bool& f, bool set) : flag(f) { flag = set; }
        ~JustBalanced() { flag = false; }
    } justBalanced(ctx_.state.CashJustBalanced,
                   a.special == MenuSpecial::CashFlow && static_cast<bool>(cashFlow.balanceCashInHand));
    // An item with a window never reaches runSpecial, which is why AdditionalInfo and CashFlow do
    // nothing in the switch there.
    if (!a.window.isEmpty())
        host_.openWindow(a.window, a.front);
    else
        runSpecial(a.special);
}

void MenuActions::setCodes(const MenuAction& a) {
    ProgramState& s = ctx_.state;
    if (a.setFlagType) s.FlagType = a.flagType;
    // The comparison ignores case, so "Manufacturer" counts. Any other nature, including an empty
    // one, counts as trading.
    const bool manufacturer = s.BusinessNature.toUpper() == "MANUFACTURER";
    switch (a.statement) {
        case StatementRule::Unchanged:
            break;
        case StatementRule::Fixed:
            s.StatementType = a.statementType;
            break;
        case StatementRule::ByNature:
            s.StatementType = manufacturer ? stmt::ManufacturingAccount : stmt::TradingAccount;
            break;
        case StatementRule::SensitivityByNature:
            s.StatementType = manufacturer ? stmt::ManufacturingSensitivity : stmt::TradingSensitivity;
            break;
    }
    if (a.setFrmType) s.FrmType = a.frmType;
    if (a.setGenForm) s.varGenForm = a.genForm;
}

QString MenuActions::familyFolder() const {
    const QString data = QDir::cleanPath(ctx_.state.DataPath);
    // A blank DataPath falls back to the program root. Otherwise the result is the folder above
    // the data folder: "D:/F/Data/" cleans to "D:/F/Data" and gives "D:/F".
    if (ctx_.state.DataPath.trimmed().isEmpty()) return ctx_.paths.root();
    return QFileInfo(data).path();
}

bool MenuActions::memberNumbersValid() {
    // Reads the whole register. An empty register passes.
    QSqlQuery q = ctx_.db.query(QString("SELECT * FROM ") + Tables::dbCAMember + " ORDER BY cMemNo");
    while (q.next()) {
        const QString no = q.value("cMemNo").toString();
        // Stops at the first empty or non-digit number and shows one critical message. The message
        // does not name the row.
        if (no.isEmpty() || !IsAllDigits(no)) {
            ctx_.prompt->message(
                "Wrong Mem No. in Cusultant master,\nIt should be Only Number. Please remove and run again.",
                Prompt::Icon::Critical);
            return false;
        }
    }
    return true;
}

void MenuActions::notAvailable(const QString& what) {
    ctx_.prompt->message(what + " is not available on this system.", Prompt::Icon::Information);
}

void MenuActions::openWebPage(const QString& address) { host_.openUrl(QUrl(address)); }

void MenuActions::runSpecial(MenuSpecial s) {
    // Computed for every special, although only the messages that name a utility's path use it.
    const QString family = familyFolder();
    switch (s) {
        case MenuSpecial::None:
        case MenuSpecial::AdditionalInfo:
        case MenuSpecial::CashFlow:
            break;
        case MenuSpecial::Exit:
            host_.closeMainWindow();
            break;
        case MenuSpecial::WymTools:
            ctx_.prompt->message("Application Not Exist\n" + family + "/wym Support/Utility/Wym Tools.exe",
                                 Prompt::Icon::Information);
            break;
        case MenuSpecial::WordEditor:
            ctx_.state.ReportEditor->setText("");
            host_.showDocumentEditor(ctx_.state.ReportEditor);
            break;
        case MenuSpecial::Convertor:
            ctx_.prompt->message(family + "/wym Support/Utility/Converter.exe Not Found", Prompt::Icon::Information);
            break;
        case MenuSpecial::Calculator:
            notAvailable("The calculator");
            break;
        case MenuSpecial::DatabaseUtility:
            // The host is asked first, with false. The information message follows whatever the
            // host did.
            host_.runDatabaseUtility(false);
            ctx_.prompt->message("The family's database utilities are not installed on this machine.\nThe database " +
                                     ctx_.state.DbName + " on " + ctx_.state.DbServer +
                                     " is kept by its database server; restore points are made at start-up.",
                                 Prompt::Icon::Information);
            break;
        case MenuSpecial::HelpContents:
            notAvailable("The help file");
            break;
        case MenuSpecial::ShortcutKeys:
            host_.showShortcutKeys();
            break;
        case MenuSpecial::WhatsNew:
            host_.showWhatsNew();
            break;
        case MenuSpecial::ReportBug:
            openWebPage(BugReportUrl);
            break;
        case MenuSpecial::ContactUs: {
            const QString vendorDir =
                ctx_.state.VendorSettingsDir.isEmpty() ? ctx_.paths.vendorDir() : ctx_.state.VendorSettingsDir;
            const QString contact = ReadVendorSetting(vendorDir, "Contactus").trimmed();
            if (contact.isEmpty()) {
                openWebPage(ContactUrl);
                break;
            }
            // Only web addresses are handed on: the setting must not start programs or open files.
            const QUrl url = QUrl::fromUserInput(contact);
            if (url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty())
                host_.openUrl(url);
            else
                ctx_.prompt->message("The contact address \"" + contact + "\" is not a web address.",
                                     Prompt::Icon::Information);
            break;
        }
        case MenuSpecial::About: {
            // showAbout returns true when the host showed its own box. Otherwise a plain message
            // shows the title and version.
            if (host_.showAbout()) break;
            const QString title = ctx_.state.LauncherMode ? "HALVORIC" : ctx_.state.ProductTitle;
            ctx_.prompt->message(title + "\nVersion " + ProgramState::versionText(), Prompt::Icon::Information,
                                 "About " + title);
            break;
        }
        case MenuSpecial::CheckUpdates:
            // Only one product title gets this message. For any other title the item does nothing.
            if (ctx_.state.ProductTitle == "QylCMA")
                ctx_.prompt->message(family + "/Wym Support/update.exe file does not exists",
                                     Prompt::Icon::Information);
            break;
        case MenuSpecial::Knowledgebase:
            openWebPage(KnowledgebaseUrl);
            break;
        case MenuSpecial::Troubleshooter:
            openWebPage(TroubleshooterUrl);
            break;
        case MenuSpecial::SystemReport:
            notAvailable("The system report");
            break;
    }
}
