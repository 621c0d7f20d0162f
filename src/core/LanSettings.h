#pragma once
#include <QString>
#include <QStringList>

class AppContext;
struct ProgramState;

// Which line of config.lan this program uses.
struct LanChoice {
    QStringList fields;          // the fields of the line taken
    bool appendDefault = false;  // no line of this title: the default line is to be appended
    bool malformed = false;      // a line of another layout ended the reading
};

// The outcome of a start-up step that may end the program.
struct StepResult {
    bool ok = true;
    bool fatal = false;  // the program ends after the message
    QString message;     // shown to the user when not empty
    static StepResult success() { return {}; }
    static StepResult failure(const QString& m, bool fatal) { return {false, fatal, m}; }
};

// The default line of this program: title,HALVORIC,wym,localhost,<program folder>,1,,3306
QString DefaultLanLine(const QString& title, const QString& programDir);
// Chooses the line of `title` among the file's lines (the reading rule of config.lan).
LanChoice ChooseLanLine(const QStringList& lines, const QString& title, const QString& programDir);
// Sets the connection settings from a chosen line ("wym" becomes "root", an empty port "3306").
void ApplyLanFields(const QStringList& fields, ProgramState& state);
// True when the server name means the private database of this machine.
bool IsLocalServer(const QString& server);

// Reads config.lan (creating it or this program's line when missing), sets the connection
// settings, checks them and creates the program's databases. Other failures go to hv.log.
StepResult ReadLanSettings(AppContext& ctx, const QString& title);
// The connection settings of the LAN line without changing the file (for starting the server
// before the LAN settings are read).
QStringList PeekLanFields(AppContext& ctx, const QString& title);
