#pragma once
#include <QDateTime>
#include <functional>
#include <memory>

#include "core/Database.h"
#include "core/ProgramState.h"
#include "core/Prompt.h"
#include "platform/AppPaths.h"
#include "platform/UserSettings.h"

class DatabaseService;

// Everything a window or logic class needs: the connection, the program-wide state, the user
// settings, the file locations, the way to ask the user, and the clock.
class AppContext {
public:
    // Without a prompt, messages go to hv.log and questions are answered Cancel or No.
    explicit AppContext(const AppPaths& paths, Prompt* prompt = nullptr);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    AppPaths paths;
    Database db;
    ProgramState state;
    UserSettings settings;
    Prompt* prompt;  // not owned; never null after set-up
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // The private server's start while it is under way (launched before the windows, finished by the
    // start-up step).
    std::unique_ptr<DatabaseService> privateServer;

    QDate today() const { return now().date(); }
    // Appends or rewrites the start-up failure log (<root>/hv.log).
    void writeLog(const QString& text, bool append = false) const;

private:
    std::unique_ptr<Prompt> silentPrompt_;
};
