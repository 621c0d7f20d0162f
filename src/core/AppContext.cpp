/*
 * Builds the program-wide context. The owned part that holds the paths, the database and the
 * settings is made first, so the public references can bind into it. A silent prompt stands in
 * when no prompt is passed; it logs through writeLog, which appends to or rewrites the log file
 * under the paths' root.
 */
#include "core/AppContext.h"

#include <QDir>
#include <QFile>

#include "core/CurrentProject.h"
#include "core/Database.h"
#include "core/Prompt.h"
#include "platform/AppPaths.h"
#include "platform/DatabaseService.h"
#include "platform/UserSettings.h"

struct AppContext::Owned {
    explicit Owned(const AppPaths& p) : paths(p), settings(p.userSettingsFile()) {}
    AppPaths paths;
    Database db;
    UserSettings settings;
};

namespace {
// Used until a window layer supplies a real prompt: nobody is there to answer, so every message is
// written to the log and every question gets the answer that changes nothing (Cancel, or No).
class SilentPrompt : public Prompt {
public:
    explicit SilentPrompt(const AppContext& ctx) : ctx_(ctx) {}
    void message(const QString& text, Icon, const QString& title) override { log("message", text, title); }
    Answer question(const QString& text, Buttons b, Icon, const QString& title) override {
        // A question with only Ok is answered Ok, a Yes/No question is answered No, and any other
        // set of buttons is answered Cancel.
        const Answer a = b == Buttons::Ok ? Answer::Ok : (b == Buttons::YesNo ? Answer::No : Answer::Cancel);
        log(a == Answer::Ok   ? "question answered Ok"
            : a == Answer::No ? "question answered No"
                              : "question answered Cancel",
            text, title);
        return a;
    }
    bool input(const QString& text, const QString& title, QString&, int) override {
        log("input cancelled", text, title);
        return false;
    }

private:
    void log(const char* what, const QString& text, const QString& title) const {
        // Each line is stamped by the context's clock, so a replaced now also sets the logged
        // times. A title appears in brackets only when one is given.
        ctx_.writeLog(ctx_.now().toString("dd/MM/yyyy HH:mm:ss") + " unattended " + what +
                          (title.isEmpty() ? QString() : " [" + title + "]") + ": " + text,
                      true);
    }
    const AppContext& ctx_;
};
}  // namespace

AppContext::AppContext(const AppPaths& p, Prompt* pr)
    : owned_(std::make_unique<Owned>(p)),
      paths(owned_->paths),
      db(owned_->db),
      settings(owned_->settings),
      prompt(pr),
      silentPrompt_(std::make_unique<SilentPrompt>(*this)) {
    // A null prompt falls back to the silent one, so prompt is never null after construction.
    if (!prompt) prompt = silentPrompt_.get();
    // The state's hook keeps a pointer to this context; the context cannot be copied or assigned.
    state.FollowStoredFormat = [this](const StoredFormats* read) { CurrentProject::FollowStoredFormat(*this, read); };
}

AppContext::~AppContext() = default;

void AppContext::writeLog(const QString& text, bool append) const {
    // The root folder is made first, because the log file cannot be opened in a folder that does
    // not exist.
    QDir().mkpath(paths.root());
    QFile f(paths.logFile());
    // When the file cannot be opened, the text is dropped and no error is reported.
    if (!f.open(append ? (QIODevice::Append | QIODevice::Text)
                       : (QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)))
        return;
    f.write(text.toUtf8());
    // A newline is added only when the text lacks one, so each entry ends on its own line.
    if (!text.endsWith('\n')) f.write("\n");
}
