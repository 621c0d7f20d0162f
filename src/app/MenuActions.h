#pragma once
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "app/MainMenus.h"

class AppContext;
class Document;

// What the menu handlers need from the main window. The window supplies the real one; tests supply a
// recorder.
class MenuHost {
public:
    virtual ~MenuHost() = default;
    // Closes every child window (each runs its own close handler). False when one stayed open (the user
    // cancelled its question about unsaved typing): the item then does nothing more.
    virtual bool unloadChildForms() = 0;
    // Opens a window through the window registry; false when no window of that name is registered.
    virtual bool openWindow(const QString& name, bool front) = 0;
    // The main window's own close (its close question decides).
    virtual void closeMainWindow() = 0;
    // Hands a web address to the desktop; false when nothing opened it.
    virtual bool openUrl(const QUrl& url) = 0;
    virtual void runDatabaseUtility(bool atExit) = 0;
    virtual void showShortcutKeys() = 0;
    virtual void showWhatsNew() = 0;
    // Opens (or raises) the editor window on the report document.
    virtual void showDocumentEditor(std::shared_ptr<Document> document);
    // Shows the About box; false when this host has none (a message box shows the same lines).
    virtual bool showAbout() { return false; }
};

// The steps of the Cash Flow item before the report viewer opens: the partners' capital window supplies
// its rebuild when it is built (a step nobody supplied is passed over); the cash balancing is the engine's.
struct CashFlowSteps {
    std::function<void(AppContext&)> rebuildPartnersCapital;  // the partners' capital Save, run unseen
    std::function<void(AppContext&)> balanceCashInHand;
};

// Runs the handler of a menu item or tool-bar button by its name.
class MenuActions {
public:
    MenuActions(AppContext& ctx, MenuHost& host);

    // Runs the menu item of that name (an objectName of the menu table). A failing statement is shown to
    // the user and ends the handler. An item that closes the child windows first stops when one of them stays
    // open (Cancel on its question about unsaved typing): nothing opens and the program-wide codes are as they
    // were, so the window left open reads what it read before. Returns false when the name is unknown.
    bool run(const QString& itemName);
    // Runs the tool-bar button of that key.
    bool runToolButton(const QString& key);

    CashFlowSteps cashFlow;

    // The maker's web pages.
    static const char* const ContactUrl;
    static const char* const KnowledgebaseUrl;
    static const char* const TroubleshooterUrl;
    static const char* const BugReportUrl;

    // The parent folder of the data path, where the family's programs are looked for.
    QString familyFolder() const;
    // True when every consultant member number is made of digits; otherwise shows the message.
    bool memberNumbersValid();

private:
    void perform(const MenuEntry& entry);
    void setCodes(const MenuAction& a);
    void runSpecial(MenuSpecial s);
    void notAvailable(const QString& what);
    void openWebPage(const QString& address);

    AppContext& ctx_;
    MenuHost& host_;
};
