// What the balance sheet costs the server as the user opens it: the statements its viewer sends from the
// opening to the painted grid, counted by the server itself.
#include <QApplication>

#include "controls/FlexGrid.h"
#include "core/FigureCodes.h"
#include "entry/windows/EntryWindows.h"
#include "entry/windows/frmBSCR.h"
#include "support/SampleProject.h"
#include "support/ServerCounters.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

// The statements one opening of the balance sheet sends on a warm connection, for the sample manufacturer (a company)
// whose figures did not change since the last opening: one transaction (its start and commit) with the project lock,
// which reads the amount format stored now (whatever another computer changed) in its own statement; the loan totals
// with one reading; the sundry creditors and the sundry debtors with one reading each (the project's choice, the
// computed items, the stored rows and their total); the project's closing-stock valuation flags, read by the normal
// account and again by the assets side before either reads a closing stock (none is ticked: nothing is valued); the
// stock in hand with one reading; the capital and reserve rolls and the rows the normal profit and loss account derives
// (tax, net profit, raw material, sales break-up), each read and, as they stand already, not written again; the normal
// account computed once, its own rows kept in memory; both sides of the balance sheet into their work tables (each
// emptied by one statement); the balancing cash read with both totals and, as it balances already, neither stored nor
// written into the assets side again; and the viewer's one reading of the two halves. Every statement is a round trip
// the user waits for: a change of the road that sends more (or fewer) sets this anew, with its reason in the commit.
constexpr qint64 BalanceSheetRoadStatements = 32;

class BalanceSheetRoadTest : public WindowTest {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterEntryWindows(registry); }

    // Opens the viewer on the balance sheet and lets it paint; what the server was sent meanwhile.
    ServerCounters openAndCount() {
        const ServerCounters before = ServerCounters::Read(ctx->db);
        ctx->state.StatementType = stmt::BalanceSheet;
        QWidget* viewer = host->openWindow("frmBSCR");
        QApplication::processEvents();
        if (viewer)
            if (auto* grid = viewer->findChild<FlexGrid*>("Grid")) grid->viewport()->repaint();
        const ServerCounters after = ServerCounters::Read(ctx->db);
        ServerCounters sent;
        sent.questions = after.questions - before.questions - 1;  // the reading itself is one
        sent.reprepares = after.reprepares - before.reprepares;
        sent.prepares = after.prepares - before.prepares - sent.reprepares;
        sent.executes = after.executes - before.executes - sent.reprepares;
        if (viewer) {
            CloseChildWindow(viewer);
            QApplication::processEvents();
        }
        return sent;
    }
};

TEST_F(BalanceSheetRoadTest, OpeningTheBalanceSheetSendsAKnownNumberOfStatements) {
    const SampleProject p = SampleProject::writeManufacturing(ctx->db);
    SampleProject::writeBalanceSheetRows(ctx->db, p);
    p.makeCurrent(ctx->state);
    ctx->state.AmountFormat = "0.00";

    // The first opening makes the work tables and the derived rows; the second updates those rows with
    // statements of its own; from the third on each opening sends the same.
    openAndCount();
    openAndCount();
    const ServerCounters warm = openAndCount();
    EXPECT_EQ(warm.questions, BalanceSheetRoadStatements)
        << "the balance sheet's road sends another number of statements: set the constant anew, with the reason";
    // On a warm connection every statement with values runs prepared as it was: its work tables are kept, so
    // the server prepares nothing anew, and no select list follows a table's columns.
    EXPECT_EQ(warm.prepares, 0);
    EXPECT_EQ(warm.reprepares, 0);
}

}  // namespace
