#include <gtest/gtest.h>

#include "schedules/windows/FrmCashCrLimit.h"
#include "schedules/windows/FrmDepreciationChart.h"
#include "support/BoxLimits.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

using boxlimits::ExpectBoxesFit;

class ScheduleBoxLimitsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        const SampleProject p = SampleProject::writeTrading(ctx->db, "WBOX");
        p.makeCurrent(ctx->state);
        ctx->state.AmountFormat = "0.00";
        ctx->state.BaseYear = 2010;
        ctx->state.UnitType = 1;
        ctx->state.ProjectionYears = 2;
        ctx->state.CurrentClientStatus = "01";
    }
};

// The loan and depreciation windows' boxes and grid text columns against the columns they are saved to.
TEST_F(ScheduleBoxLimitsTest, EveryTextBoxTakesWhatItsColumnHolds) {
    {
        FrmCashCrLimit w(*ctx);
        w.resize(1000, 600);
        w.show();
        auto* grid = w.findChild<FlexGrid*>("Grid");
        ASSERT_NE(grid, nullptr);
        ExpectBoxesFit(ctx->db, w,
                       {{"TxtParticular", -1, -1, "DBCMAInterestDtl", "cParticular", 75},
                        {"TxtDateDis", -1, -1, "DBCMAInterestDtl", "cDateDis"},
                        {"TxtDateRePay", -1, -1, "DBCMAInterestDtl", "cDateRePay"},
                        {"Grid", grid->Rows() - 1, 2, "DBCMAInterestDtl", "cParticular"}});
    }
    {
        ctx->db.exec("DELETE FROM DBCMADepChart WHERE cCodeNo='WBOX'");
        frmDepreciationChart w(*ctx);
        w.resize(1100, 600);
        w.show();
        ExpectBoxesFit(ctx->db, w, {{"Grid", 1, 1, "DBCMADepChart", "cParticular"}});
    }
}

}  // namespace
