#pragma once
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <optional>

class AppContext;
struct ProgramState;
struct StoredFormats;

// One enabled state that the selection decides: a menu item found by its caption, or a tool-bar
// button found by its key.
struct MenuEnableState {
    enum class Kind { MenuCaption, ToolbarKey };
    Kind kind;
    QString name;
    bool enabled;
};

// What the main window shows for the loaded selection, and which list it must open next.
struct SelectionView {
    enum class FollowUp { None, ClientList, ProjectList };
    QString clientPanel;                 // status panel 1: "[code] name"
    std::optional<QString> statusPanel;  // status panel 2; unset when the panel keeps its text
    QString projectCaption;              // LblProject
    QString baseYearCaption;             // LblBaseYear
    QString inputFigureCaption;          // LblInputFig
    FollowUp followUp = FollowUp::None;
    QList<MenuEnableState> menus;
};

// The current client and project: kept in the user's settings between runs, loaded into the
// program-wide state that every data window, the engine and the reports read.
class CurrentProject {
public:
    explicit CurrentProject(AppContext& ctx);

    // Loads the client and project named by CurrentClientCode and CurrentProjectId, with the
    // project's settings and preparer, and returns what the main window shows.
    SelectionView LoadCurrentProject();
    // Reads the saved selection from the user's settings and loads it.
    SelectionView RestoreLastSelection();
    // Only reads the saved selection into CurrentClientCode and CurrentProjectId.
    void ReadLastSelection();
    // Keeps the current client code and project number in the user's settings.
    void SaveCurrentSelection();

    // The current client's address on one line (print and export headings).
    QString GetClientAddress();
    // Opens the items of goods of the current project ("ALL" types, one type, or either of two)
    // into rows, ordered by type and item number; returns the number of rows.
    int OpenItemGoodsList(QSqlQuery& rows, const QString& itemType, const QString& secondType = QString());

    // The enabled state of the project menus and buttons for the current variables.
    static QList<MenuEnableState> EnableProjectMenus(const ProgramState& state);
    // "Amount in Rupees", "Amount in Thousand", "Amount in Lakhs" or "Amount in Crores".
    static QString InputFigureCaption(int inputFigureUnit);
    static QString BaseYearCaption(const ProgramState& state);

    // Where the selection is kept: application = program title, this section, keys cCode and pCode.
    static constexpr const char* SettingsSection = "Setting";

    // The settings column that remembers the amount format the project's derived rows were last computed in
    // (NULL when not known: a project from before the column, or one never refreshed).
    static constexpr const char* DerivedFormatColumn = "cDerivedFmt";
    // Marks the current project's derived rows as computed in the current amount format; run by the refresh of
    // derived rows inside its transaction.
    static void RememberDerivedFormat(AppContext& ctx);
    // Inside the transaction of a computation or save, under the project's lock (which runs it): takes the amount
    // format stored in the database now when it differs from the workstation's (telling the user so), and brings
    // the current project's derived rows to it when they were remembered in another one. `read`: the format and
    // the remembered one as the lock's own statement read them; null: read here.
    static void FollowStoredFormat(AppContext& ctx, const StoredFormats* read = nullptr);
    // What the user is told when this workstation takes a format changed on another computer.
    static QString FormatFollowedNote(const QString& format);

private:
    void resetProjectSettings();
    void loadProjectSettings();
    // Brings the derived rows of the opened project to the current amount format when they were last computed
    // in another (or an unknown) one: the refresh under the project's lock in one transaction. A failure keeps
    // everything as stored and tells the user; the next opening tries again.
    void bringDerivedRowsToFormat();

    AppContext& ctx_;
    bool settingsRow_ = false;
    std::optional<QString> derivedFormat_;  // the remembered format of the opened project, if known
};
