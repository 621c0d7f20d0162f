#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/YearValues.h"

class Document;

// The client and project a window was opened for.
struct OpenedFor {
    QString clientCode;
    int projectId = 0;
    QString projectName;  // for the messages
};

// What the project's lock reads with the project's row, in the same statement: the amount format stored in the
// database (unset without its row; "" for "None") and, when the project has a settings row, the format its derived
// rows were last computed in (unset when not known).
struct StoredFormats {
    std::optional<QString> amountFormat;
    bool settingsRow = false;
    std::optional<QString> derivedFormat;
};

// A call that belongs to the context that set it (its connection, its main window). Copying a ProgramState into
// another context's (a second workstation in a test, a saved state put back) keeps the target's own call, so one
// context never runs another's work on the other's connection; a move carries it along.
template <class Signature>
class ContextHook {
public:
    ContextHook() = default;
    ContextHook(const ContextHook&) {}
    ContextHook(ContextHook&&) noexcept = default;
    ContextHook& operator=(const ContextHook&) { return *this; }
    ContextHook& operator=(ContextHook&&) noexcept = default;
    ContextHook& operator=(std::function<Signature> f) {
        fn_ = std::move(f);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    template <class... Args>
    auto operator()(Args&&... args) const {
        return fn_(std::forward<Args>(args)...);
    }

private:
    std::function<Signature> fn_;
};

// The program-wide values that the opener of a window sets and the window reads, and the current
// client, project and connection settings. One instance lives in the AppContext.
struct ProgramState {
    // Builds the empty report document (defined where Document is complete, so this header stays light).
    ProgramState();
    // Program title and version.
    static constexpr const char* BuiltInTitle = "QylCMA";
    static constexpr int VersionMajor = 12;
    static constexpr int VersionMinor = 4;
    static constexpr int VersionRevision = 2;
    static QString versionText() {
        return QString("%1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionRevision);
    }

    QString ProductTitle = BuiltInTitle;  // the program title after the vendor's ProductName
    QString VendorLogoName = "Qyl";
    QString VendorShortName;
    QString VendorSettingsDir;

    // Connection settings, set once at start-up.
    QString DbName;
    QString DbServer;
    QString DbUser;
    QString DbPassword;
    QString DbPort;
    QString DataPath;
    bool LauncherMode = false;

    bool RestorePromptFlag = false;

    // Screen and statement codes handed to the next window.
    QString FlagType;
    QString StatementType;

    // Current client and project and the project's settings.
    QString CurrentClientCode;
    QString CurrentClientName;
    QString CurrentClientStatus;
    int CurrentProjectId = 0;
    QString CurrentProjectName;
    int UnitType = 0;  // actual years in use
    int BaseYear = 0;
    int DataMonths = 12;
    int ProjectionYears = 0;
    int InputFigureUnit = 0;  // 0 rupees, 1 thousands, 2 lakhs, 3 crores
    QString BusinessNature;
    QString AmountFormat = "0.00";

    // The project the window in use (the one whose save runs) was opened for; the main window sets it, and a save
    // of typed figures is refused when it is not the current project. Unset, or empty, when no window is in use.
    ContextHook<std::optional<OpenedFor>()> ProjectOfWindowInUse;

    QString ParticularsHeading;
    // Set by a save that changed the item-wise amounts: the statement viewer lays its grid out again.
    bool RefreshStatementGrid = false;

    // Scratch record of ten yearly amounts, cleared by each computation that fills it.
    YearValues YearAmounts;

    // --- Members of the opened windows that their opener sets (menus) ---
    // Method or kind chosen for the calculator windows ("DR", "SLM", "SYD", "FV", "PV", "IP", "IRR", "MIRR", "NPV").
    QString FrmType;
    // The bank-limits window opens editable (true) or as the Form I report (false).
    bool varGenForm = false;
    // The interest chart shown by the report viewer is of a fixed-principal loan (its principal columns hidden).
    bool vReportType = false;
    // Set by the Cash Flow menu item while it opens the viewer, right after it balanced the cash of the current
    // project: the viewer's load that follows need not balance it again. Its load takes it back.
    bool CashJustBalanced = false;

    // --- Statement engine ---
    // Shows or ends the busy cursor while a statement is computed or a document built; the program sets
    // it to the wait cursor (QylApplication::attach); empty in tests and in programs without windows.
    std::function<void(bool busy)> BusyCursor;

    // --- The amount format stored in the database ---
    // Brings this workstation to the amount format stored in the database and the current project's derived
    // rows to it (CurrentProject::FollowStoredFormat); the project's lock runs it in every computation and save,
    // so what is computed and stored is in the format stored at that moment, handing it what it read with the
    // project's row (null: the call reads them itself). The context sets it.
    ContextHook<void(const StoredFormats* read)> FollowStoredFormat;
    // Tells the user in passing that the format was changed on another computer and this one follows it now
    // (the main window shows it without waiting for an answer: it comes inside a computation's transaction).
    ContextHook<void(const QString& note)> FormatFollowedNote;

    // --- Current project: further settings, the preparer, and window scaling (main window) ---
    bool QtyDetailsOn = false;  // quantities wanted for the project
    int DepCalcMode = 0;
    int PreparedByFirmId = 0;
    int PreparedByMemberNo = 0;
    QString PreparedByMemberName;
    double ScreenScaleFactor = 0;  // screen height / 600; 0 until first set (readers then use 1)

    // --- Printing and export: the one report document ---
    // The word-processor document every print fills and the editor window shows (ReportEditor).
    std::shared_ptr<Document> ReportEditor;
};
