#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class AppContext;
struct ProgramState;

// The settings of the current project (DBCMAAdditionalInfo): actual years in use, base year, months of
// the first year's data, projection years, quantities wanted, unit of the figures and the preparing
// consultant; and the amount format of the whole database.
class ProjectSettings {
public:
    explicit ProjectSettings(AppContext& ctx);

    struct Settings {
        int unitType = 0;  // actual years in use: 0, 1 or 2
        QString baseYear;
        int dataMonths = 12;
        int projectionYears = 2;
        int qtyReq = 1;    // position in the list: 0 "Yes", 1 "No"
        int inputFig = 0;  // 0 rupees, 1 thousands, 2 lakhs, 3 crores
        int firmId = 0;
        int memberNo = 0;
    };
    // One entry of the firm or member list: its caption and its number.
    struct ListEntry {
        QString text;
        int data = 0;
    };

    // "None" and the nine amount formats, in list order.
    static QStringList DecimalFormats();
    // The list entry that shows an amount format ("None" for the empty format).
    static QString FormatChoice(const QString& amountFormat);

    // The amount format stored for the whole database now ("" for "None"); the workstation's own when none is
    // stored.
    QString StoredFormat();
    // The stored settings of the current project, if it has any.
    std::optional<Settings> LoadAdditionalInfo();
    // The consultant firms, in the order read.
    QList<ListEntry> FirmList();
    // "--NONE--" (0), then the firm's members with their membership numbers. A number that is not a whole
    // number is listed with the number its text begins with, 0 when none.
    QList<ListEntry> MemberList(int firmId);

    enum class SaveResult { Saved, NotMatched, BaseYearBlank, BaseYearOutOfRange, OutOfRange, NoItems, Declined };
    // The Save button: the checks (a blank base year, then the values the window offers, then the items
    // of goods), on a first save the question, then the settings row, the amount format and (for a row that
    // existed) the rows derived from the settings (refreshDerivedRows) in one transaction under the project's
    // lock. A failure stores nothing, leaves the program-wide settings as they were and throws DbError saying so. A
    // refused value shows its message and nothing is written. Saved shows "Record Saved Successfully"; the caller then
    // reloads the current project. The amount format ("None" or a format) is written whenever the settings statement
    // ran, also when it matched no row. `formatShown`: the choice the window's box showed when it was filled; a box
    // still at it (the user left the format alone) keeps the format stored at the save, which another workstation
    // may have changed since, so that a save of other settings never puts an older format back.
    SaveResult Save(const Settings& settings, const QString& formatChoice,
                    const std::optional<QString>& formatShown = std::nullopt);
    // Run once the settings are stored, before "Record Saved Successfully" is shown: the window shows what was
    // stored (the format kept) while the user reads the message.
    std::function<void()> onStored;

    // The base-year box's limit, "2000:9999": a base year is a whole number of four digits within it.
    static constexpr int FirstBaseYear = 2000;
    static constexpr int LastBaseYear = 9999;
    static QString BaseYearLimit();
    static bool BaseYearInLimit(const QString& baseYear);
    static constexpr int MaxProjectionYears = 7;
    // The choices the window offers: 1 to 12 months of data, 1 to 7 projection years, 0 to 2 actual
    // years, quantities Yes or No, one of the four figure units and one of the listed amount formats.
    // "" when the settings keep to them, else the message for the first that does not.
    static QString CheckChoices(const Settings& settings, const QString& formatChoice);

    // True when the partner list can be opened: a settings row exists and the client is a partnership.
    static bool PartnersAllowed(const ProgramState& state, bool hasSettingsRow);

private:
    AppContext& ctx_;
};
