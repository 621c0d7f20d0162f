// The cash-credit balances entered from the panel schedules window reach its grid and the balance sheet.
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "app/AppWindows.h"
#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

class PanelCashCreditTest : public WindowTest {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterAppWindows(registry); }
    void SetUp() override {
        WindowTest::SetUp();
        ctx->state.AmountFormat = "0.00";
    }
};

}  // namespace

TEST_F(PanelCashCreditTest, BalanceCcFromTheBalanceSheet) {
    SampleBalanceSheet::SeedManufacturer(*ctx);
    ctx->state.BaseYear = 2021;
    ctx->state.StatementType = "BSHT";
    QWidget* viewer = host->openWindow("frmBSCR");
    ASSERT_NE(viewer, nullptr);
    QApplication::processEvents();
    FlexGrid* sheet = viewer->findChild<FlexGrid*>("Grid");
    // Taken before the edit so the check on return is a plain difference: 650 − 450 = 200 added to
    // this cell.
    const double borrowingsBefore = sheet->ValueMatrix(5, 5);

    // Short-term borrowings: the applicant bank's schedule.
    sheet->Select(5, 3);
    click(viewer, "cmdDetails");
    QWidget* panel = host->findWindow("frmPanel");
    ASSERT_NE(panel, nullptr);
    FlexGrid* grid = panel->findChild<FlexGrid*>("Grid");
    EXPECT_EQ(grid->TextMatrix(3, 2), "CASH CREDIT LIMITES");
    EXPECT_EQ(grid->TextMatrix(3, 5), "450.00");

    // The loan balance grid: the estimated balance of the one cash credit goes from 450 to 650.
    bool edited = false;
    // CmdChart opens a modal dialog and its click does not return until that dialog closes. So a
    // zero-delay timer, which runs inside the dialog's own event loop, types 650 into the one cash
    // credit's balance cell (row 2, column 5) and presses cmdExit. If no modal dialog or no such
    // row shows, edited stays false and the assertion after the click fails.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        FlexGrid* balances = dialog->findChild<FlexGrid*>("Grid");
        if (balances && balances->Rows() > 2) {
            balances->setTextMatrix(2, 5, "650");
            edited = true;
        }
        dialog->findChild<cmd*>("cmdExit")->click();
    });
    click(panel, "CmdChart");
    ASSERT_TRUE(edited);
    EXPECT_EQ(grid->TextMatrix(3, 5), "650.00");

    click(panel, "cmdBack");
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(sheet->ValueMatrix(5, 5), borrowingsBefore + 200);
    // After the change, rows 9 and 21 must read the same in each column from 3 to 12. The column
    // is streamed so a mismatch names it.
    for (int c = 3; c <= 12; ++c) EXPECT_EQ(sheet->TextMatrix(9, c), sheet->TextMatrix(21, c)) << c;
}
