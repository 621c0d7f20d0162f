#pragma once
#include <QDateTime>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/ProgramState.h"

class AppPaths;
class Database;
class DatabaseService;
class Prompt;
class UserSettings;

// Everything a window or logic class needs: the connection, the program-wide state, the user
// settings, the file locations, the way to ask the user, and the clock.
//
// The connection, the file locations and the user settings live in a part of their own, so that this header
// (which nearly every file includes) names their classes only: a file that uses one of them includes its
// header itself, and a change there rebuilds only those files.
class AppContext {
    struct Owned;
    std::unique_ptr<Owned> owned_;  // made first: the references below point into it

public:
    // Without a prompt, messages go to hv.log and questions are answered Cancel or No.
    explicit AppContext(const AppPaths& paths, Prompt* prompt = nullptr);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    AppPaths& paths;
    Database& db;
    ProgramState state;
    UserSettings& settings;
    Prompt* prompt;  // not owned; never null after set-up
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // Brings the derived rows that the feature schedules keep (stored totals, the chart's years, linked loans,
    // valued closing stocks) up to date as a fresh computation gives them, writing derived rows only; run inside
    // the change's own transaction (settings save, item deletion) and at an opening in another amount format.
    // The program sets it at start; a context without it leaves those rows as they are.
    std::function<void(AppContext&)> refreshDerivedRows;
    // What the last refresh kept as stored instead of deriving it (a total over figures of items no longer
    // listed), for its caller to tell once the change is stored (TellDerivedRowNotes): never under the lock.
    QStringList derivedRowNotes;
    // The private server's start while it is under way (launched before the windows, finished by the
    // start-up step).
    std::unique_ptr<DatabaseService> privateServer;

    QDate today() const { return now().date(); }
    // Appends or rewrites the start-up failure log (<root>/hv.log).
    void writeLog(const QString& text, bool append = false) const;

private:
    std::unique_ptr<Prompt> silentPrompt_;
};
