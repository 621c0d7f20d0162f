#pragma once
#include <QString>
#include <functional>

struct ProgramState;

// The family's database-utility component. Its maintenance work has no counterpart on this
// platform, so a run only notes in the log what it was handed (never the password).
class DatabaseUtility {
public:
    // The connection text handed to the family's components: "Password=...|Port=...".
    static QString ConnectionText(const ProgramState& state);

    // Runs the component with the connection settings; `atStart` is true for the main window's
    // own calls (first activation, exit) and false for the Tools menu item.
    void RunDatabaseUtility(const ProgramState& state, bool atStart);

    int runCount() const { return runs_; }
    // Where a run is noted when the user asked for such notes (the main window sets it); nothing is
    // written to the console.
    std::function<void(const QString& line)> log;

private:
    int runs_ = 0;
};
