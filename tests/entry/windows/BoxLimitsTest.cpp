/*
 * Opens the flag-type entry window for the "NOPINC" code on a sample balance sheet with three
 * projection years and base year 2021. It then checks through boxlimits::ExpectBoxesFit that the
 * grid's particulars column takes no more text than DBCMAProjectionDtl.cParticular stores. SetUp
 * shows the host, with the entry windows registered, before the project is made current, and
 * TearDown drops the host before the database fixture.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "EntryTestHost.h"
#include "entry/windows/EntryWindows.h"
#include "entry/windows/frmFlagType.h"
#include "support/BoxLimits.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

namespace {

class EntryBoxLimitsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A fatal failure in the database fixture ends SetUp here, so no host is built on it.
        if (HasFatalFailure()) return;
        host = std::make_unique<EntryTestHost>(*ctx);
        RegisterEntryWindows(host->registry());
        host->show();
        ctx->state.AmountFormat = "0.00";
        SampleBalanceSheet::Project p;
        p.unitType = 2;
        p.projectionYears = 3;
        SampleBalanceSheet::MakeCurrent(*ctx, p);
        ctx->state.BaseYear = 2021;
    }
    void TearDown() override {
        // The host holds a reference to ctx, so it and its windows go before DbTest tears the
        // context down.
        host.reset();
        DbTest::TearDown();
    }
    std::unique_ptr<EntryTestHost> host;
};

// The particulars of the year grids are saved to the figures' cParticular.
TEST_F(EntryBoxLimitsTest, YearGridParticularsTakeWhatTheirColumnHolds) {
    ctx->state.FlagType = "NOPINC";
    auto* w = qobject_cast<frmFlagType*>(host->openWindow("frmFlagType"));
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    auto* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_NE(grid, nullptr);
    // Rows() - 1 is the grid's last line, and column 2 holds its particulars.
    boxlimits::ExpectBoxesFit(ctx->db, *w, {{"Grid", grid->Rows() - 1, 2, "DBCMAProjectionDtl", "cParticular"}});
}

}  // namespace
