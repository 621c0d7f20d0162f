#include "support/PromptLog.h"

#include <QMutex>
#include <QStringList>
#include <cstdio>

namespace PromptLog {

namespace {

QMutex g_mutex;
QStringList g_shown;  // this test's prompts not printed yet

class Listener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        QMutexLocker lock(&g_mutex);
        g_shown.clear();
    }
    // At each failure: the prompts shown up to then, beside the failure they may explain.
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (!result.failed()) return;
        QMutexLocker lock(&g_mutex);
        if (g_shown.isEmpty()) return;
        std::fprintf(stdout, "Prompts shown so far in this test:\n%s\n", g_shown.join('\n').toLocal8Bit().constData());
        std::fflush(stdout);
        g_shown.clear();
    }
};

}  // namespace

void Note(const char* kind, const QString& text, const QString& answer) {
    QMutexLocker lock(&g_mutex);
    g_shown << QString("  %1 \"%2\"%3").arg(QLatin1String(kind), text, answer.isEmpty() ? QString() : " -> " + answer);
}

::testing::TestEventListener* NewListener() { return new Listener; }

}  // namespace PromptLog
