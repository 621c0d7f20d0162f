#include "core/AppContext.h"

#include <QDir>
#include <QFile>

namespace {
// Used until a window layer supplies a real prompt: messages go to the log only.
class SilentPrompt : public Prompt {
public:
    void message(const QString&, Icon, const QString&) override {}
    Answer question(const QString&, Buttons b, Icon, const QString&) override {
        return b == Buttons::Ok || b == Buttons::OkCancel ? Answer::Ok : Answer::No;
    }
    bool input(const QString&, const QString&, QString&) override { return false; }
};
SilentPrompt silentPrompt;
}  // namespace

AppContext::AppContext(const AppPaths& p, Prompt* pr)
    : paths(p), settings(p.userSettingsFile()), prompt(pr ? pr : &silentPrompt) {}

void AppContext::writeLog(const QString& text, bool append) const {
    QDir().mkpath(paths.root());
    QFile f(paths.logFile());
    if (!f.open(append ? (QIODevice::Append | QIODevice::Text)
                       : (QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)))
        return;
    f.write(text.toUtf8());
    if (!text.endsWith('\n')) f.write("\n");
}
