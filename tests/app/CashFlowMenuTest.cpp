#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include "app/MDICMA.h"
#include "controls/FlexGrid.h"
#include "core/ClientMaster.h"
#include "core/Database.h"
#include "grid/FormatAmount.h"
#include "reports/FormTables.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

// The Cash Flow item on the real main window: it balances the cash row and opens the viewer filled
// with the cash flow statement.
class CashFlowMenuTest : public HostedWindowTest<MDICMA> {
protected:
    void SetUp() override {
        HostedWindowTest::SetUp();
        if (HasFatalFailure()) return;
        UsePartnerFirmClient(*ctx, root.path());
        WriteChosenManufacturer(*ctx);
        startHost();
        host->show();
    }
};

TEST_F(CashFlowMenuTest, OpensTheFilledViewer) {
    ctx->db.exec("DELETE FROM DBCMAProjectionDtl WHERE cType='CSHBNK'");
    QAction* item = host->findChild<QAction*>("MnuCashFlow");
    ASSERT_NE(item, nullptr);
    item->trigger();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(ctx->state.FlagType, "CASHFLOW");
    // The cash row was balanced before the statement was computed.
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMAProjectionDtl WHERE cType='CSHBNK' AND nIGDID=1001").toInt(),
              1);
    QWidget* viewer = child("frmForm2");
    ASSERT_NE(viewer, nullptr);
    FlexGrid* grid = viewer->findChild<FlexGrid*>("Grid");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->Rows(), ReportGridRows(CashFlowTable()));
    const auto row = RowsOf(CashFlowTable());
    const int closing = row(statementLine::ClosingCash), profit = row(2);
    // The first actual year closes with the balanced cash of its balance sheet.
    const double cash =
        ctx->db
            .scalar("SELECT SUM(nActual1) FROM DBCMAProjectionDtl WHERE cType='CSHBNK' AND cCodeNo=? AND nProjID=?",
                    {ctx->state.CurrentClientCode, ctx->state.CurrentProjectId})
            .toDouble();
    EXPECT_EQ(grid->TextMatrix(closing, 7), FormatAmount(cash, "0.00"));
    EXPECT_TRUE(grid->TextMatrix(profit, 7).isEmpty());
    EXPECT_FALSE(grid->TextMatrix(closing, 9).isEmpty());
    EXPECT_FALSE(grid->TextMatrix(profit, 9).isEmpty());
}
