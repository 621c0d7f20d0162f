/*
 * Checks that the loan window, the depreciation chart and the asset register limit each text box
 * or grid text column to what the database column it is saved to can hold. The fixture writes a
 * trading sample project under the code WBOX and sets the shared state the windows read. Each
 * block then builds a window, sizes and shows it, and passes ExpectBoxesFit a list of boxes or
 * grid cells with their table and column.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTabWidget>

#include "controls/Cmd.h"
#include "schedules/AssetRegisterRules.h"
#include "schedules/windows/FrmCashCrLimit.h"
#include "schedules/windows/FrmDepreciationChart.h"
#include "schedules/windows/FrmDepreciationChart2015.h"
#include "support/BoxLimits.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

using boxlimits::ExpectBoxesFit;

class ScheduleBoxLimitsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A fatal failure in the base setup leaves no database to write to, so the sample project
        // is skipped.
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
        // A -1 row and column mark a plain box; for Grid they name the cell checked, here column 2
        // of the last row.
        ExpectBoxesFit(ctx->db, w,
                       {{"TxtParticular", -1, -1, "DBCMAInterestDtl", "cParticular", 75},
                        {"TxtDateDis", -1, -1, "DBCMAInterestDtl", "cDateDis"},
                        {"TxtDateRePay", -1, -1, "DBCMAInterestDtl", "cDateRePay"},
                        {"Grid", grid->Rows() - 1, 2, "DBCMAInterestDtl", "cParticular"}});
    }
    {
        // Clearing the project's chart rows means row 1 is checked without any stored depreciation
        // rows.
        ctx->db.exec("DELETE FROM DBCMADepChart WHERE cCodeNo='WBOX'");
        frmDepreciationChart w(*ctx);
        w.resize(1100, 600);
        w.show();
        ExpectBoxesFit(ctx->db, w, {{"Grid", 1, 1, "DBCMADepChart", "cParticular"}});
    }
    {
        // The asset register: a saved class opens its assets.
        frmDepreciationChart2015 w(*ctx);
        w.resize(1100, 600);
        w.show();
        auto* classes = w.findChild<FlexGrid*>("Grid_Main");
        ASSERT_NE(classes, nullptr);
        // A failed EditCell ends only this lambda, not the test, though it still records a fatal
        // failure.
        auto typeCell = [](FlexGrid* g, int row, int col, const QString& text) {
            g->Select(row, col);
            ASSERT_TRUE(g->EditCell());
            g->setEditText(text);
            g->FinishEditing();
        };
        typeCell(classes, 1, 2, "TANGIBLE");
        typeCell(classes, 1, 3, "PLANT AND MACHINERY");
        // Saving stores the typed class, so clicking its row's column 4 opens the asset grids
        // checked below.
        emit w.findChild<cmd*>("CmdSave")->Click();
        classes->Select(1, 4);
        emit classes->Click();
        using namespace AssetRegisterRules;
        ExpectBoxesFit(ctx->db, w,
                       {{"Grid_Opening", 1, Opening::Name, "DBCMA_DepChild", "DC_AsstDesc", 200},
                        {"Grid_Addition", 1, Addition::Name, "DBCMA_DepChild", "DC_AsstDesc", 200}});
    }
}

}  // namespace
