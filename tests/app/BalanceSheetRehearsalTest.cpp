// The main window rehearses the balance sheet's road once the program is idle after each project it loads,
// so that the first opening of the balance sheet finds its statements prepared and its derived rows stored; it
// does so in short steps, one at each turn of the event loop, so that the keys are answered meanwhile.
#include <gtest/gtest.h>
#include <signal.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>

#include "app/EventWatch.h"
#include "app/MDICMA.h"
#include "controls/FlexGrid.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "core/ProgramState.h"
#include "core/StartupSteps.h"
#include "engine/CashBalancing.h"
#include "platform/AppPaths.h"
#include "platform/ClientTimeouts.h"
#include "platform/DatabaseService.h"
#include "support/PrivateServerContext.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"
#include "support/ServerCounters.h"
#include "support/TempRoot.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

class BalanceSheetRehearsalTest : public HostedWindowTest<MDICMA> {
protected:
    void SetUp() override {
        HostedWindowTest::SetUp();
        if (HasFatalFailure()) return;
        UsePartnerFirmClient(*ctx, root.path());
        WriteChosenManufacturer(*ctx);
        startHost();
        host->show();
        QApplication::processEvents();
        // As after the program's start: nothing of the road prepared on the connection.
        const Database::Settings settings = ctx->db.settings();
        ctx->db.close();
        ctx->db.open(settings);
    }

    // What the project's stored figures are, in one value per table.
    QString stored() {
        QString sums;
        for (const char* table : {"DBCMAProjectionDtl", "DBCMAProjPartnerDtl", "DBCMAAdditionalInfo"}) {
            QSqlQuery q = ctx->db.query(QString("CHECKSUM TABLE ") + table);
            sums += q.next() ? q.value(1).toString() + "," : QString("?,");
        }
        return sums;
    }

    // Turns of the event loop until the rehearsal is over (how many it took).
    int rehearse() {
        int turns = 0;
        while (host->balanceSheetRehearsalPending() && turns < 100) {
            QApplication::processEvents();
            ++turns;
        }
        EXPECT_FALSE(host->balanceSheetRehearsalPending());
        return turns;
    }

    // Opens the balance sheet from its menu item and closes it again; what the server was sent.
    ServerCounters::Sent openBalanceSheet() {
        const ServerCounters::Sent sent = ServerCounters::By(ctx->db, [&] {
            trigger("MnuBalSheetCR");
            QApplication::processEvents();
            QWidget* viewer = child("frmBSCR");
            EXPECT_NE(viewer, nullptr);
            FlexGrid* grid = viewer ? viewer->findChild<FlexGrid*>("Grid") : nullptr;
            EXPECT_TRUE(grid && !grid->TextMatrix(2, 3).isEmpty()) << "the balance sheet was not shown";
        });
        host->UnloadChildForms();
        QApplication::processEvents();
        return sent;
    }

    // The first opening after the rehearsal sends what a later one does, and finds every statement prepared
    // and every row stored as it stores them.
    void expectFirstOpeningWarm() {
        const QString rehearsed = stored();
        const ServerCounters::Sent first = openBalanceSheet();
        EXPECT_EQ(first.prepares, 0);
        EXPECT_EQ(stored(), rehearsed) << "the first opening stored rows the rehearsal left otherwise";
        EXPECT_EQ(first.statements, openBalanceSheet().statements) << "the first opening sent more than a later one";
    }
};

TEST_F(BalanceSheetRehearsalTest, EachProjectLoadedIsRehearsedOnceIdle) {
    const qint64 beforeTurnedOn = ctx->db.statementCount;
    QApplication::processEvents();
    EXPECT_EQ(ctx->db.statementCount, beforeTurnedOn) << "a rehearsal ran before the start turned it on";

    // The sample's figures as typed, its derived rows never computed.
    ctx->state.StatementType = "PNLMFC";
    host->rehearseBalanceSheetAfterLoads();
    EXPECT_EQ(ctx->db.statementCount, beforeTurnedOn) << "the rehearsal must wait for an idle moment";
    rehearse();
    EXPECT_GT(ctx->db.statementCount, beforeTurnedOn);
    // Neither the road nor the viewer drawn off screen leaves a window or a changed state behind.
    EXPECT_TRUE(children().isEmpty()) << children().join(',').toStdString();
    EXPECT_EQ(ctx->state.StatementType, "PNLMFC");
    expectFirstOpeningWarm();

    // Another project, of a trader: its road differs, and it is rehearsed as soon as it is loaded.
    SampleProject::writeTrading(ctx->db, "C001", 2);
    ctx->state.CurrentProjectId = 2;
    host->LoadCurrentProject();
    ASSERT_EQ(ctx->state.BusinessNature.toUpper(), "TRADER");
    rehearse();
    expectFirstOpeningWarm();
}

// The user presses a key at every turn of the event loop from the moment the rehearsal is queued: it goes on in
// steps between them, and each key is answered in the turn it was pressed, never after the whole rehearsal.
TEST_F(BalanceSheetRehearsalTest, KeysAreAnsweredWhileTheRehearsalRuns) {
    struct KeyWatch : QObject {
        int answered = 0;
        bool rehearsalPendingAtLast = false;
        MDICMA* window = nullptr;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F13) return false;
            ++answered;
            rehearsalPendingAtLast = window->balanceSheetRehearsalPending();
            return true;
        }
    } keys;
    keys.window = host.get();
    host->installEventFilter(&keys);

    const qint64 before = ctx->db.statementCount;
    host->rehearseBalanceSheetAfterLoads();
    int turns = 0, answeredDuring = 0;
    qint64 mostStatements = 0;
    while (host->balanceSheetRehearsalPending() && turns < 100) {
        QCoreApplication::postEvent(host.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_F13, Qt::NoModifier));
        const qint64 turnStart = ctx->db.statementCount;
        QApplication::processEvents();
        mostStatements = std::max(mostStatements, ctx->db.statementCount - turnStart);
        ++turns;
        EXPECT_EQ(keys.answered, turns) << "a key waited for more than one turn";
        if (keys.rehearsalPendingAtLast) ++answeredDuring;
    }
    host->removeEventFilter(&keys);
    const qint64 all = ctx->db.statementCount - before;

    // The road in its steps and the viewer made and drawn in two more; keys answered between all of them.
    EXPECT_GE(turns, BalanceSheetRehearsalSteps + 2);
    EXPECT_GE(answeredDuring, BalanceSheetRehearsalSteps + 1);
    // No turn carries the bulk of the road.
    EXPECT_LT(mostStatements * 2, all) << "one turn sent " << mostStatements << " of the " << all << " statements";
    expectFirstOpeningWarm();
}

}  // namespace

// The program's own server freezes (stopped by a signal, as a dead disk holds it) while the rehearsal runs: the
// window answers a click within a second, the rehearsal stops at that first failure and tries again only after the
// user's next action; a statement of the user's own meets the program's words for a server that does not
// answer. Once the server runs again, the next action's rehearsal goes the whole road.
TEST(BalanceSheetRehearsalOnAFrozenServer, TheWindowAnswersAndTheRehearsalWaitsForTheUsersNextAction) {
    TempRoot root;
    DatabaseService service(root.path() + "/mysql");
    ScriptedPrompt prompt;
    AppContext ctx(AppPaths(root.path()), &prompt);
    QString error;
    const pid_t server = static_cast<pid_t>(OpenOnPrivateServer(ctx, service, &error));
    ASSERT_GT(server, 0) << error.toStdString();
    ctx.state.ProductTitle = "QylCMA";
    const StepResult schema = CreateSchema(ctx);
    ASSERT_TRUE(schema.ok) << schema.message.toStdString();
    UsePartnerFirmClient(ctx, root.path());
    WriteChosenManufacturer(ctx);
    auto window = std::make_unique<MDICMA>(ctx);
    window->show();
    QApplication::processEvents();
    ASSERT_EQ(ctx.state.CurrentProjectId, 1);
    const QString noAnswer =
        "The database server in " + service.folder() + " does not answer (process " + QString::number(server) + ").";

    // A click posted as the rehearsal begins, on a server frozen a moment before.
    int clicks = 0;
    auto clicked = std::make_unique<EventWatch>(window.get(), [&](QEvent* e) {
        if (e->type() == QEvent::MouseButtonPress) ++clicks;
    });
    auto clickAndWait = [&] {
        const int before = clicks;
        QCoreApplication::postEvent(
            window.get(), new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                          Qt::LeftButton, Qt::NoModifier));
        QElapsedTimer t;
        t.start();
        while (clicks == before && t.elapsed() < 30000) QApplication::processEvents();
        return t.elapsed();
    };
    // The rehearsal tried again after a click: how long until it was held again, or ran to its end.
    auto triedAgain = [&] {
        QElapsedTimer t;
        t.start();
        bool tried = false;
        do {
            QApplication::processEvents();
            tried = tried || !window->balanceSheetRehearsalHeld();
        } while ((!tried || window->balanceSheetRehearsalPending()) && t.elapsed() < 30000);
        EXPECT_TRUE(tried) << "the click did not start the rehearsal again";
        return t.elapsed();
    };
    window->rehearseBalanceSheetAfterLoads();
    ASSERT_EQ(::kill(server, SIGSTOP), 0);
    // No turn of the event loop (a click waits for one at most) holds the window for a second.
    qint64 longest = 0;
    QElapsedTimer all;
    all.start();
    while (window->balanceSheetRehearsalPending() && all.elapsed() < 30000) {
        QElapsedTimer turn;
        turn.start();
        QApplication::processEvents();
        longest = std::max(longest, turn.elapsed());
    }
    EXPECT_LT(longest, 1000) << "the window waited for the frozen server";
    EXPECT_TRUE(window->balanceSheetRehearsalHeld());
    // Nothing more is tried while the user does nothing.
    const qint64 held = ctx.db.statementCount;
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    EXPECT_EQ(ctx.db.statementCount, held);
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join("\n").toStdString();

    // The user's next click is answered and tries again, meeting the frozen server once more within a second.
    EXPECT_LT(clickAndWait(), 1000);
    EXPECT_LT(triedAgain(), 1000);
    EXPECT_TRUE(window->balanceSheetRehearsalHeld());

    // A statement the user asked for is told in the program's words.
    QElapsedTimer asked;
    asked.start();
    try {
        ctx.db.scalar("SELECT COUNT(*) FROM DBCMAProjectMaster");
        ADD_FAILURE() << "a frozen server answered";
    } catch (const NoAnswerError& e) {
        EXPECT_TRUE(e.description().startsWith(noAnswer)) << e.description().toStdString();
    }
    EXPECT_LT(asked.elapsed(), (ClientTimeouts::ConnectSeconds + 5) * 1000);

    // Running again, the server is reached at the user's next action and the road is gone to its end.
    ::kill(server, SIGCONT);
    const qint64 before = ctx.db.statementCount;
    clickAndWait();
    triedAgain();
    EXPECT_FALSE(window->balanceSheetRehearsalHeld());
    EXPECT_FALSE(window->balanceSheetRehearsalPending());
    EXPECT_GT(ctx.db.statementCount, before);
    clicked.reset();
    window.reset();
    ctx.db.close();
    EXPECT_TRUE(service.stop());
}
