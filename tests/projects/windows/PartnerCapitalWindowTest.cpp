#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/UnsavedEdits.h"
#include "controls/WidgetTestSupport.h"
#include "core/Database.h"
#include "grid/FormatAmount.h"
#include "platform/Document.h"
#include "platform/DocumentPainter.h"
#include "projects/PartnerCapital.h"
#include "projects/windows/FrmPartnerProjDtl.h"
#include "support/PartnerAccounts.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

class PartnerCapitalWindowTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        SampleProject p = SampleProject::writeTrading(ctx->db);
        SampleProject::writePartners(ctx->db, p);
        p.makeCurrent(ctx->state);
        ctx->state.CurrentClientStatus = "03";
        ctx->state.AmountFormat = "0.00";
        ctx->state.VendorSettingsDir = root.path() + "/wymsetting";
        ctx->db.exec(
            "UPDATE DBCMAPartnerDtl SET nActual1=50, nActual2=50, nEstimated=50, nProjected1=50, "
            "nProjected2=50, nProjected3=50, nProjected4=50, nProjected5=50, nProjected6=50, nProjected7=50");
        ctx->db.exec("DELETE FROM DBCMAProjPartnerDtl");
    }
    QStringList stored() {
        QStringList out;
        QSqlQuery q = ctx->db.query("SELECT * FROM DBCMAProjPartnerDtl ORDER BY RecID");
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
            out << cells.join("|");
        }
        return out;
    }
};

TEST_F(PartnerCapitalWindowTest, TypingRecomputesTheTotalsAndCaptionsStayLocked) {
    FrmPartnerProjDtl w(*ctx);
    widgettest::showActive(w);
    EXPECT_EQ(w.windowTitle(), "Share Capital");
    EXPECT_EQ(ctx->state.FlagType, "SHRCAP");
    FlexGrid* g = w.grid();
    ASSERT_EQ(g->Rows(), 16);
    EXPECT_EQ(g->TextMatrix(1, 3), "PARTICULARS");
    EXPECT_EQ(g->TextMatrix(1, 4), "31/03/2022");
    // The opening balance of the first year: the totals follow at once.
    g->Select(3, 4);
    g->setFocus();
    widgettest::type(g, "500\r");
    EXPECT_EQ(g->TextMatrix(3, 4), "500.00");
    // The account as golden/derive_partner_capital.py rolls it: 500 and the year's share, which opens the
    // second year.
    const auto shown = [](const char* caseName, int nIGDID, int year) {
        return FormatAmount(ExpectedPartnerRow(caseName, 1, nIGDID).values[year], "0.00");
    };
    EXPECT_EQ(g->TextMatrix(6, 4), shown("trd-50-50-opening-500", 1004, 0));
    EXPECT_EQ(g->TextMatrix(8, 4), shown("trd-50-50-opening-500", 1006, 0));
    EXPECT_EQ(g->TextMatrix(3, 5), shown("trd-50-50-opening-500", 1001, 1));
    EXPECT_EQ(g->Row(), 4) << "Enter passes the openings the account carries from the year before";
    EXPECT_EQ(g->Col(), 4);
    // Nothing can be typed over a caption (the accounts' own, opened by the account computed at the load).
    g->Select(4, 3);
    const QString caption = g->TextMatrix(4, 3);
    EXPECT_TRUE(caption.startsWith("ADDITION")) << caption.toStdString();
    widgettest::type(g, "x");
    EXPECT_EQ(g->TextMatrix(4, 3), caption);
    // The Delete key empties an amount, never a caption, and the totals follow.
    g->Select(3, 4);
    widgettest::key(g, Qt::Key_Delete);
    EXPECT_EQ(g->TextMatrix(3, 4), "0.00");
    EXPECT_EQ(g->TextMatrix(8, 4), shown("trd-50-50-new", 1006, 0));
    g->Select(3, 3);
    widgettest::key(g, Qt::Key_Delete);
    EXPECT_EQ(g->TextMatrix(3, 3), "OPENING BALANCE");
}

// Closing with typed figures not saved asks Save / Discard / Cancel; saved figures close without a question.
TEST_F(PartnerCapitalWindowTest, UnsavedFiguresAskBeforeTheWindowCloses) {
    FrmPartnerProjDtl w(*ctx);
    widgettest::showActive(w);
    // The partners' accounts as the account computed at the load opened them (opening 0, the shares).
    const QStringList opened = stored();
    EXPECT_EQ(opened.size(), 12);
    FlexGrid* g = w.grid();
    g->Select(3, 4);
    g->setFocus();
    widgettest::type(g, "500\r");
    prompt.answers = {Prompt::Answer::Cancel};
    EXPECT_FALSE(w.close());
    EXPECT_EQ(prompt.messages.last(), UnsavedEdits::Question);
    EXPECT_EQ(g->TextMatrix(3, 4), "500.00") << "Cancel keeps the window and the figure";
    EXPECT_EQ(stored(), opened);

    prompt.answers = {Prompt::Answer::Yes};
    EXPECT_TRUE(w.close());
    EXPECT_NE(stored(), opened) << "Save stores the figures";

    FrmPartnerProjDtl again(*ctx);
    widgettest::showActive(again);
    EXPECT_EQ(again.grid()->TextMatrix(3, 4), "500.00");
    prompt.messages.clear();
    EXPECT_TRUE(again.close());
    EXPECT_TRUE(prompt.messages.isEmpty()) << "nothing typed: no question";
}

TEST_F(PartnerCapitalWindowTest, SaveInTheWindowAndTheUnseenSaveStoreTheSameRows) {
    {
        FrmPartnerProjDtl w(*ctx);
        w.findChild<cmd*>("CmdSave")->click();
    }
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join("|").toStdString();
    const QStringList saved = stored();
    ASSERT_EQ(saved.size(), 12);
    ctx->db.exec("DELETE FROM DBCMAProjPartnerDtl");
    PartnerCapital::RebuildPartnersCapital(*ctx);
    EXPECT_EQ(stored(), saved);
}

// The accounts kept to the paisa, opened and saved while the project shows whole numbers, then again once it
// shows the paise: the typed figures keep their paise throughout, and the round trip leaves every stored
// figure as it was (the accounts' computed lines follow the format in between).
TEST_F(PartnerCapitalWindowTest, ARoundTripThroughWholeNumbersLeavesTheAccountsAsStored) {
    const auto openAndSave = [this] {
        FrmPartnerProjDtl w(*ctx);
        w.findChild<cmd*>("CmdSave")->click();
        return w.grid()->TextMatrix(3, 4);
    };
    {
        FrmPartnerProjDtl w(*ctx);
        widgettest::showActive(w);
        FlexGrid* g = w.grid();
        g->Select(3, 4);
        g->setFocus();
        widgettest::type(g, "500.37\r");
        w.findChild<cmd*>("CmdSave")->click();
    }
    const QStringList saved = stored();
    ASSERT_TRUE(saved.value(0).contains("|500.37|")) << saved.join('\n').toStdString();
    ctx->state.AmountFormat = "0";
    EXPECT_EQ(openAndSave(), "500.37") << "a typed figure the format would cut shows whole";
    EXPECT_TRUE(stored().value(0).contains("|500.37|"));
    ctx->state.AmountFormat = "0.00";
    openAndSave();
    EXPECT_EQ(stored(), saved);
}

TEST_F(PartnerCapitalWindowTest, DeleteAsksThenTakesEveryPartnersRowsAndReportPrintsLandscape) {
    PartnerCapital::RebuildPartnersCapital(*ctx);
    ctx->db.exec("UPDATE DBCMAProjPartnerDtl SET nActual1=500 WHERE nIGDID=1001");
    auto typedOpenings = [&] {
        return ctx->db.scalar("SELECT COUNT(*) FROM DBCMAProjPartnerDtl WHERE nIGDID=1001 AND nActual1<>0").toInt();
    };
    FrmPartnerProjDtl w(*ctx);
    prompt.answers = {Prompt::Answer::No};
    w.findChild<cmd*>("cmdDelete")->click();
    EXPECT_EQ(prompt.messages, QStringList({"Are You Sure, You Want To Delete The Records"}));
    EXPECT_EQ(stored().size(), 12);
    EXPECT_EQ(typedOpenings(), 2);
    prompt.answers = {Prompt::Answer::Yes};
    w.findChild<cmd*>("cmdDelete")->click();
    // What was entered is gone; the account computed for the rebuilt grid opens the partners' accounts again
    // with their shares of the profit (opening 0, nothing added).
    EXPECT_EQ(typedOpenings(), 0);
    EXPECT_EQ(stored().size(), 12);

    w.findChild<cmd*>("cmdReport")->click();
    const QString pdf = TestOutputDir() + "/share-capital.pdf";
    QString error;
    ASSERT_TRUE(DocumentPainter(*ctx->state.ReportEditor).writePdf(pdf, &error)) << error.toStdString();
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("Details of Share Capital")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("RAMESH"));
    EXPECT_TRUE(printed.contains("CLOSING BALANCE"));
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString details = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpression size("Page size:\\s+([0-9.]+) x ([0-9.]+)");
    const auto m = size.match(details);
    ASSERT_TRUE(m.hasMatch()) << details.toStdString();
    EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble()) << "landscape";
}

}  // namespace
