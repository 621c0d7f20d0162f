/*
 * Checks that a context built with no window layer answers every question, message and input on
 * its own and writes each one to the log file, and that caught exceptions are turned into a short
 * text for the user and a longer one for the log. Both tests build a context on a fresh temporary
 * folder and fix the clock, so the log's contents can be matched to the letter.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/AppContext.h"
#include "core/DbError.h"
#include "core/FailureLog.h"
#include "core/Prompt.h"
#include "platform/AppPaths.h"

namespace {

// An unreadable or missing log gives an empty string, so the checks that follow fail instead of
// the test crashing.
QString readLog(const AppContext& ctx) {
    QFile f(ctx.paths.logFile());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

// Without a window layer nobody can answer: every question gets the answer that changes nothing, and
// every message and question is written to hv.log instead of vanishing.
TEST(UnattendedPrompt, AnswersCancelOrNoAndLogsEverything) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    AppContext ctx(AppPaths(root.path()));
    // A fixed clock makes every log line start with "31/03/2026 09:15:00".
    ctx.now = [] { return QDateTime(QDate(2026, 3, 31), QTime(9, 15, 0)); };
    ASSERT_NE(ctx.prompt, nullptr);

    struct Case {
        Prompt::Buttons buttons;
        Prompt::Answer answer;
        const char* logged;
    };
    // Each button set gets the answer that changes nothing: Ok when Ok is the only choice, Cancel
    // whenever Cancel is offered, and No for Yes/No.
    const Case cases[] = {{Prompt::Buttons::Ok, Prompt::Answer::Ok, "question answered Ok"},
                          {Prompt::Buttons::OkCancel, Prompt::Answer::Cancel, "question answered Cancel"},
                          {Prompt::Buttons::YesNo, Prompt::Answer::No, "question answered No"},
                          {Prompt::Buttons::YesNoCancel, Prompt::Answer::Cancel, "question answered Cancel"}};
    int n = 0;
    for (const Case& c : cases) {
        // The running number makes each question's text unique, so the check finds this case's
        // line and not one left by an earlier case.
        const QString text = QString("Delete project %1?").arg(++n);
        EXPECT_EQ(ctx.prompt->question(text, c.buttons, Prompt::Icon::Question, "Confirm"), c.answer) << n;
        const QString log = readLog(ctx);
        EXPECT_TRUE(log.contains(QString("31/03/2026 09:15:00 unattended ") + c.logged + " [Confirm]: " + text))
            << log.toStdString();
    }
    ctx.prompt->message("Record saved", Prompt::Icon::Information);
    QString value = "kept";
    // A cancelled input returns false and leaves the caller's value as it was.
    EXPECT_FALSE(ctx.prompt->input("Password", "Restore", value, 50));
    EXPECT_EQ(value, "kept");
    const QString log = readLog(ctx);
    EXPECT_TRUE(log.contains("unattended message: Record saved")) << log.toStdString();
    EXPECT_TRUE(log.contains("unattended input cancelled [Restore]: Password")) << log.toStdString();
}

TEST(FailureLog, CaughtFailuresAreDescribedAndLogged) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    AppContext ctx(AppPaths(root.path()));
    ctx.now = [] { return QDateTime(QDate(2026, 3, 31), QTime(9, 15, 0)); };
    try {
        throw DbError("UPDATE Listfill SET cName=?", "Lock wait timeout exceeded");
    } catch (...) {
        // For a database error, the user sees only the server's message, while the log adds the
        // statement in brackets.
        const FailureText t = LogCurrentException(ctx, "database upkeep");
        EXPECT_EQ(t.shown, "Lock wait timeout exceeded");
        EXPECT_EQ(t.log, "Lock wait timeout exceeded [UPDATE Listfill SET cName=?]");
    }
    try {
        throw std::runtime_error("disk full");
    } catch (...) {
        EXPECT_EQ(LogCurrentException(ctx, "FlushServer").shown, "disk full");
    }
    try {
        throw 42;
    } catch (...) {
        // DescribeCurrentException describes a thrown int with the generic text and writes
        // nothing, so the log below holds only the two lines from LogCurrentException.
        EXPECT_EQ(DescribeCurrentException().shown, "The action could not be completed.");
    }
    EXPECT_EQ(readLog(ctx),
              "31/03/2026 09:15:00 database upkeep: Lock wait timeout exceeded [UPDATE Listfill SET cName=?]\n"
              "31/03/2026 09:15:00 FlushServer: disk full\n");
}
