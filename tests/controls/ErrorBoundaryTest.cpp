/*
 * Checks that Guarded returns true when its callback finishes and false when it throws a database
 * error, a DocumentError or a std::runtime_error. In each failure case the test expects one
 * message on the prompt, a log entry, and the window's widgets left unchanged.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>

#include "controls/ErrorBoundary.h"
#include "core/Database.h"
#include "core/DbError.h"
#include "platform/AppPaths.h"
#include "platform/Document.h"
#include "support/TestServer.h"

class ErrorBoundaryTest : public DbTest {};

TEST_F(ErrorBoundaryTest, FailuresAreLoggedShownAndTheWindowKeepsWhatWasTyped) {
    QWidget window;
    window.setObjectName("frmSample");
    window.setWindowTitle("Sample");
    auto* edit = new QLineEdit(&window);
    edit->setText("typed by the user");

    bool ran = false;
    EXPECT_TRUE(Guarded(*ctx, &window, [&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(prompt.messages.isEmpty());

    // A statement the server refuses: its message is shown, the statement goes to the log.
    EXPECT_FALSE(Guarded(*ctx, &window, [&] { ctx->db.exec("INSERT INTO NoSuchTable VALUES(1)"); }));
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains("NoSuchTable", Qt::CaseInsensitive)) << prompt.messages[0].toStdString();
    // The user sees the server's complaint but not the SQL text, which is expected only in the log
    // (see the checks below).
    EXPECT_FALSE(prompt.messages[0].contains("INSERT"));

    EXPECT_FALSE(Guarded(*ctx, &window, [] { throw DocumentError("The printer is not ready"); }));
    EXPECT_FALSE(Guarded(*ctx, &window, [] { throw std::runtime_error("disk full"); }));
    // Prompt messages build up across calls: one from the database failure plus one from each
    // throw makes three.
    ASSERT_EQ(prompt.messages.size(), 3);
    EXPECT_EQ(prompt.messages[1], "The printer is not ready");
    EXPECT_EQ(prompt.messages[2], "disk full");

    QFile log(ctx->paths.logFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    // Log entries start with the window's object name and a colon.
    EXPECT_TRUE(logged.contains("frmSample: "));
    EXPECT_TRUE(logged.contains("INSERT INTO NoSuchTable VALUES(1)"));
    EXPECT_TRUE(logged.contains("disk full"));
    // After all three failures, the text in the line edit is still there.
    EXPECT_EQ(edit->text(), "typed by the user");
}
