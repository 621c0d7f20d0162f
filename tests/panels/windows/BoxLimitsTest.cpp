/*
 * Checks that the particulars column of the panel grid for the STB-APPBNK schedule takes what
 * DBCMAProjectionDtl.cParticular can hold. SetUp builds the database fixture, a shown test host
 * with the panels windows registered, and a current two-year sample balance sheet. Only after that
 * does the test open frmPanel and hand the grid's last row to boxlimits::ExpectBoxesFit.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "PanelTestHost.h"
#include "panels/windows/PanelsWindows.h"
#include "panels/windows/frmPanel.h"
#include "support/BoxLimits.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

namespace {

class PanelBoxLimitsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // If DbTest::SetUp failed fatally, no host is built over the broken context.
        if (HasFatalFailure()) return;
        host = std::make_unique<PanelTestHost>(*ctx);
        RegisterPanelsWindows(host->registry());
        host->show();
        SampleBalanceSheet::Project p;
        p.unitType = 1;
        p.projectionYears = 2;
        SampleBalanceSheet::MakeCurrent(*ctx, p);
        ctx->state.BaseYear = 2021;
        ctx->state.AmountFormat = "0.00";
    }
    void TearDown() override {
        host.reset();
        DbTest::TearDown();
    }
    std::unique_ptr<PanelTestHost> host;
};

// The panel grid's particulars are saved to the figures' cParticular.
TEST_F(PanelBoxLimitsTest, ParticularsTakeWhatTheirColumnHolds) {
    // The window is opened by name alone, so FlagType has to name its schedule first.
    ctx->state.FlagType = "STB-APPBNK";
    auto* w = qobject_cast<frmPanel*>(host->openWindow("frmPanel"));
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    auto* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_NE(grid, nullptr);
    boxlimits::ExpectBoxesFit(ctx->db, *w, {{"Grid", grid->Rows() - 1, 2, "DBCMAProjectionDtl", "cParticular"}});
}

}  // namespace
