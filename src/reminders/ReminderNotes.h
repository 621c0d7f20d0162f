#pragma once
#include <QString>

class AppContext;
class FlexGridModel;

// The reminder notes: one RTF note per client and program in TblQylPAD, the welcome note of an
// empty table, the pad's placement kept per client in the user's settings, and the report of all
// notes of this program.
class ReminderNotes {
public:
    // The program whose notes these are: this program's name, whatever its file is called.
    static constexpr const char* cPrjName = "QylCMA";
    // Sizes of the pad in twips.
    static constexpr int DefaultWidth = 6000;
    static constexpr int DefaultHeight = 3000;
    static constexpr int MinWidth = 6000;
    static constexpr int MinHeight = 2000;

    explicit ReminderNotes(AppContext& ctx);

    struct Note {
        QString rtf;           // empty: an empty pad
        bool welcome = false;  // the built-in welcome note of an empty table
    };
    // The client's note; with none, the welcome note when the table holds no note at all, else nothing.
    Note Load(const QString& clientCode);
    // Saves the note under the client: an empty plain text deletes the client's row.
    void Save(const QString& clientCode, const QString& rtf, const QString& plainText);

    static QString WelcomeNote();

    // The placement setting of a client ("left|top|width|height" in twips); `fallback` when missing.
    QString Placement(const QString& clientCode, const QString& fallback) const;
    void SavePlacement(const QString& clientCode, int left, int top, int width, int height);
    static QString PlacementText(int left, int top, int width, int height);
    // The height to roll down to: the stored height when the setting has four parts and that height
    // is above the header's, else 2000.
    static int RolledDownHeight(const QString& setting, int headerHeight);

    // Fills the report grid: a hidden fixed column, the hidden note, "S.No" ("1.", "2."...), the
    // client's name and the note's plain text, one row per note of this program. Returns the rows.
    int FillReport(FlexGridModel& grid);
    // The columns of the report grid.
    static constexpr int NoteColumn = 1;
    static constexpr int NumberColumn = 2;
    static constexpr int NameColumn = 3;
    static constexpr int ReminderColumn = 4;

private:
    AppContext& ctx_;
};
