#pragma once
#include <QString>
#include <vector>

// The menu tree and the tool bar of the main window as plain data: what each item is called, how it
// reads and what it does. The window builds its menus from these tables and MenuActions runs the
// handlers, so the whole behaviour can be driven without a display.

// What an item does besides the common "close children, set codes, open a window" pattern.
enum class MenuSpecial {
    None,
    AdditionalInfo,  // member-number check of the consultant register before the window opens
    CashFlow,        // rebuild the partners' capital rows and the cash row, then the report viewer
    Exit,            // closes the main window (its own close question)
    WymTools,
    WordEditor,  // empties the report document and opens the editor window on it
    Convertor,
    Calculator,
    DatabaseUtility,
    HelpContents,
    ShortcutKeys,
    WhatsNew,
    ReportBug,
    ContactUs,
    About,
    CheckUpdates,
    Knowledgebase,
    Troubleshooter,
    SystemReport,
};

// How an item sets the statement code.
enum class StatementRule {
    Unchanged,
    Fixed,                // statementType as given
    ByNature,             // "PNLMFC" for a manufacturer, else "PNLTRD"
    SensitivityByNature,  // "PNLMFC-SA" for a manufacturer, else "PNLTRD-SA"
};

struct MenuAction {
    bool closeChildren = true;     // close every child window first
    bool codeBeforeClose = false;  // set the codes before closing (Production Ratio)
    bool setFlagType = false;
    QString flagType;
    StatementRule statement = StatementRule::Unchanged;
    QString statementType;
    bool setFrmType = false;
    QString frmType;
    bool setGenForm = false;
    bool genForm = false;
    QString window;  // the window opened through the registry; empty: none
    bool front = false;
    MenuSpecial special = MenuSpecial::None;
};

enum class MenuEntryKind { Menu, Item, Separator };

struct MenuEntry {
    MenuEntryKind kind = MenuEntryKind::Item;
    QString parent;    // objectName of the menu that holds it; empty for a top-level menu
    QString name;      // objectName of the QMenu or QAction
    QString caption;   // "&" marks the access key
    QString shortcut;  // portable key text ("Ctrl+M"), empty for none
    bool visible = true;
    MenuAction action;
};

struct ToolButtonEntry {
    QString key;  // objectName of the button's QAction
    QString tip;  // empty for none
    bool separator = false;
    QString runs;  // the menu item whose handler a click runs; empty: nothing
};

// The whole menu tree, parents before their children, in display order.
const std::vector<MenuEntry>& MainMenuTable();
// The 22 buttons of the tool bar Toolbar1, in order.
const std::vector<ToolButtonEntry>& ToolBarTable();
// The entry of a menu item or menu by its name; nullptr when there is none.
const MenuEntry* FindMenuEntry(const QString& name);
