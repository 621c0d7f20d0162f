#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

#include "app/QylApplication.h"
#include "controls/BusyCursor.h"
#include "core/DbError.h"
#include "platform/AppPaths.h"
#include "support/TestServer.h"

class QylApplicationTest : public DbTest {};

// The last net: a failure that escaped every window's own guard is logged and shown, the delivery
// answers false and the program goes on; a wait cursor left behind by the failed action is taken away.
TEST_F(QylApplicationTest, TheLastNetLogsShowsAndGoesOn) {
    EXPECT_TRUE(QylApplication::DeliverGuarded(ctx.get(), [] { return true; }));
    EXPECT_TRUE(prompt.messages.isEmpty());

    QApplication::setOverrideCursor(Qt::WaitCursor);
    EXPECT_FALSE(QylApplication::DeliverGuarded(ctx.get(), []() -> bool {
        throw DbError("DELETE FROM DBCMAProjectMaster WHERE cCodeNo=?", "Lost connection to server during query");
    }));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_EQ(prompt.messages[0], "Lost connection to server during query");
    QFile log(ctx->paths.logFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(
        logged.contains("unhandled failure: Lost connection to server during query [DELETE FROM "
                        "DBCMAProjectMaster WHERE cCodeNo=?]"))
        << logged.toStdString();

    // Without a context (before start-up has one) the failure is still caught.
    EXPECT_FALSE(QylApplication::DeliverGuarded(nullptr, []() -> bool { throw std::runtime_error("early"); }));
}

// The program's busy cursor is the wait cursor over the whole program, in pairs.
TEST(BusyCursor, ShowsAndTakesAwayTheWaitCursor) {
    ShowBusyCursor(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    {
        WaitCursor nested;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    ShowBusyCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
