// The main window rehearses the balance sheet's road once the program is idle after each project it loads,
// so that the first opening of the balance sheet finds its statements prepared.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include "app/MDICMA.h"
#include "controls/FlexGrid.h"
#include "core/Database.h"
#include "core/ProgramState.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"
#include "support/ServerCounters.h"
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

    // Opens the balance sheet from its menu item and closes it again; the statements the server prepared.
    qint64 openBalanceSheet() {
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
        return sent.prepares;
    }
};

TEST_F(BalanceSheetRehearsalTest, EachProjectLoadedIsRehearsedOnceIdle) {
    const QString figures = stored();
    const qint64 beforeTurnedOn = ctx->db.statementCount;
    QApplication::processEvents();
    EXPECT_EQ(ctx->db.statementCount, beforeTurnedOn) << "a rehearsal ran before the start turned it on";

    ctx->state.StatementType = "PNLMFC";
    host->rehearseBalanceSheetAfterLoads();
    EXPECT_EQ(ctx->db.statementCount, beforeTurnedOn) << "the rehearsal must wait for an idle moment";
    QApplication::processEvents();
    EXPECT_GT(ctx->db.statementCount, beforeTurnedOn);
    EXPECT_EQ(stored(), figures) << "the rehearsal left a trace in the stored figures";
    // Neither the road nor the viewer drawn off screen leaves a window or a changed state behind.
    EXPECT_TRUE(children().isEmpty()) << children().join(',').toStdString();
    EXPECT_EQ(ctx->state.StatementType, "PNLMFC");
    EXPECT_EQ(openBalanceSheet(), 0);

    // Another project, of a trader: its road differs, and it is rehearsed as soon as it is loaded.
    SampleProject::writeTrading(ctx->db, "C001", 2);
    ctx->state.CurrentProjectId = 2;
    host->LoadCurrentProject();
    ASSERT_EQ(ctx->state.BusinessNature.toUpper(), "TRADER");
    QApplication::processEvents();
    EXPECT_EQ(openBalanceSheet(), 0);
}

}  // namespace
