// The panel schedules window offscreen: groups, captions, side-panel switches, the buttons and keys.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include "controls/Cmd.h"
#include "controls/CodeWindow.h"
#include "controls/FlexGrid.h"
#include "controls/SidePanel.h"
#include "controls/UnsavedEdits.h"
#include "controls/WidgetTestSupport.h"
#include "engine/FiguresStore.h"
#include "grid/StoredFigure.h"
#include "panels/windows/PanelsWindows.h"
#include "panels/windows/frmPanel.h"
#include "support/BoxLimits.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

class frmPanelTest : public WindowTest {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterPanelsWindows(registry); }
    void SetUp() override {
        WindowTest::SetUp();
        SampleBalanceSheet::MakeCurrent(*ctx, {.unitType = 1, .projectionYears = 2});
        ctx->state.BaseYear = 2021;
        ctx->state.AmountFormat = "0.00";
    }
    frmPanel* openCode(const QString& code) { return openFor<frmPanel>("frmPanel", code); }
    static QStringList shownItems(frmPanel* w) {
        SidePanel* panel = w->findChild<SidePanel*>("SUI");
        QStringList keys;
        for (const QString& key : panel->keys())
            if (panel->isItemVisible(key)) keys << key;
        return keys;
    }
    int rows(const QString& code) { return int(FiguresStore(*ctx).rows(code).size()); }
};

// The panel grid's particulars are saved to the figures' cParticular.
TEST_F(frmPanelTest, ParticularsTakeWhatTheirColumnHolds) {
    frmPanel* w = openCode("STB-APPBNK");
    ASSERT_NE(w, nullptr);
    auto* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_NE(grid, nullptr);
    boxlimits::ExpectBoxesFit(ctx->db, *w, {{"Grid", grid->Rows() - 1, 2, "DBCMAProjectionDtl", "cParticular"}});
}

}  // namespace

TEST_F(frmPanelTest, OpeningCodeShowsItsGroupAndControls) {
    frmPanel* w = openCode("HCLSTK");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shownItems(w), (QStringList{"HCLSTK", "HSNDCR", "HSNDDR"}));
    EXPECT_EQ(w->findChild<SidePanel*>("SUI")->checkedKeys(), QStringList{"HCLSTK"});
    EXPECT_EQ(w->windowTitle(), "Holding Period");
    EXPECT_EQ(w->findChild<QLabel*>("LblCaption")->text(), "Holding Period in Days (Closing Stock)");
    EXPECT_FALSE(w->findChild<QCheckBox*>("ChkAutoValuation")->isHidden());
    EXPECT_TRUE(w->findChild<QCheckBox*>("ChkCalc")->isHidden());
    EXPECT_TRUE(w->findChild<cmd*>("CmdChart")->isHidden());
    EXPECT_EQ(w->findChild<QLabel*>("LblMsg")->text(), "Press DEL key for Delete Value");
    // Asked for a code outside the groups the open window reloads and shows no item.
    ShowWindowForCode(*host, "frmPanel", "QCSSTK");
    EXPECT_EQ(w->loadedCode(), "QCSSTK");
    EXPECT_TRUE(shownItems(w).isEmpty());
    EXPECT_FALSE(w->findChild<QCheckBox*>("ChkCalc")->isHidden());
}

TEST_F(frmPanelTest, BankSwitchSavesAndTheCashCreditRowRefusesEdits) {
    frmPanel* w = openCode("STB-APPBNK");
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    EXPECT_FALSE(w->findChild<cmd*>("CmdChart")->isHidden());
    grid->Select(3, 5);
    EXPECT_FALSE(grid->EditCell());
    ASSERT_FALSE(prompt.messages.isEmpty());
    EXPECT_EQ(prompt.messages.last(),
              "Cash credit limits are filled from the loans: enter them under Interest > Cash Credit Limit");
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 5);
    EXPECT_EQ(grid->CellBackColor(3, 5), QColor(0xE0, 0xE0, 0xE0));
    // The click stores the grid on screen first, without a message.
    const int messages = prompt.messages.size();
    w->findChild<SidePanel*>("SUI")->click("OB");
    QApplication::processEvents();
    EXPECT_EQ(rows("STB-APPBNK"), 2);
    EXPECT_EQ(prompt.messages.size(), messages);
    EXPECT_EQ(ctx->state.FlagType, "STB-OTRBNK");
    EXPECT_EQ(w->findChild<SidePanel*>("SUI")->checkedKeys(), QStringList{"OB"});
    EXPECT_EQ(w->windowTitle(), "Short Term Borrowings");
    EXPECT_EQ(w->findChild<QLabel*>("LblCaption")->text(), "Short Term Borrowings");
    EXPECT_TRUE(w->findChild<cmd*>("CmdChart")->isHidden());
}

TEST_F(frmPanelTest, SaveDeleteAndTheDeleteKey) {
    frmPanel* w = openCode("STB-APPBNK");
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    grid->setTextMatrix(4, 2, "Bills");
    grid->setTextMatrix(4, 5, "70.00");
    click(w, "cmdSave");
    EXPECT_EQ(prompt.messages.last(), "Record Saved Successfully");
    EXPECT_EQ(rows("STB-APPBNK"), 3);
    ASSERT_EQ(grid->Rows(), 6);
    // The Delete key on the stored row asks first.
    grid->Select(4, 5);
    prompt.answers = {Prompt::Answer::Yes};
    int key = 46;
    emit grid->KeyDown(key, 0);
    EXPECT_EQ(prompt.messages.last(), "Are you sure you want to DELETE this record");
    EXPECT_EQ(rows("STB-APPBNK"), 2);
    EXPECT_EQ(grid->Rows(), 5);
    // Delete all, refused then confirmed.
    prompt.answers = {Prompt::Answer::No};
    click(w, "cmdDelete");
    EXPECT_EQ(prompt.messages.last(), "Are You Sure, You Want To Delete The Records");
    EXPECT_EQ(rows("STB-APPBNK"), 2);
    prompt.answers = {Prompt::Answer::Yes};
    click(w, "cmdDelete");
    EXPECT_EQ(rows("STB-APPBNK"), 0);
    EXPECT_EQ(grid->Rows(), 5);
}

TEST_F(frmPanelTest, BalanceCcShowsTheNewCashCreditSum) {
    // Stands in for the loan balance grid: stores a new cash-credit sum and closes.
    host->registry().add("FrmCharts.CC-INTBAL", [](AppContext& c) {
        auto* dialog = new QDialog;
        QTimer::singleShot(0, dialog, [&c, dialog] {
            FiguresStore store(c);
            store.insertOwnedRows("STB-APPBNK", {{1001, 1, "(OF WHICH BP AND BD)", YearValues{}}});
            store.writeOwnedRow("STB-APPBNK", {1002, 2, "CASH CREDIT LIMITES", SampleBalanceSheet::Flat(640)}, false);
            dialog->accept();
        });
        return dialog;
    });
    frmPanel* w = openCode("STB-APPBNK");
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    click(w, "CmdChart");
    EXPECT_EQ(grid->TextMatrix(3, 2), "CASH CREDIT LIMITES");
    EXPECT_EQ(grid->TextMatrix(3, 5), "640.00");
    EXPECT_EQ(grid->CellBackColor(3, 5), QColor(0xE0, 0xE0, 0xE0));
}

TEST_F(frmPanelTest, ValuationBoxStoresItsFlagAndShowsItOnLoad) {
    SampleBalanceSheet::PutItem(*ctx, 1, "IGDWRK", "BILLETS");
    frmPanel* w = openCode("WIP-CLSSTK");
    auto* box = w->findChild<QCheckBox*>("ChkAutoValuation");
    ASSERT_FALSE(box->isHidden());
    EXPECT_FALSE(box->isChecked());
    box->click();
    QApplication::processEvents();
    EXPECT_EQ(ctx->db.scalar("SELECT nClsStkW FROM DBCMAAdditionalInfo").toInt(), 1);
    EXPECT_EQ(ctx->db.scalar("SELECT nClsStkR FROM DBCMAAdditionalInfo").toInt(), 0);
    EXPECT_TRUE(box->isChecked());
    // The opening screen has no valuation box.
    w->findChild<SidePanel*>("SUI")->click("WIP-OPNSTK");
    QApplication::processEvents();
    EXPECT_TRUE(box->isHidden());
}

TEST_F(frmPanelTest, YearColumnsShareTheGridWidth) {
    frmPanel* w = openCode("HCLSTK");
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    for (int width : {700, 1100}) {
        w->parentWidget()->resize(width, 600);
        QApplication::processEvents();
        // One actual, the estimated and two projected years; the particulars twice as wide.
        const int share = grid->ColWidth(3);
        EXPECT_EQ(grid->ColWidth(5), share);
        EXPECT_EQ(grid->ColWidth(7), share);
        EXPECT_EQ(grid->ColWidth(2), 2 * share);
        EXPECT_EQ(grid->ColWidth(4), 0);
        EXPECT_NEAR(share, PixelsToTwips(grid->width()) / 6.0 - 6, 1);
    }
}

// A tick of "Auto Calculation" that would write over typed closing stocks or quantities asks first, naming the items
// without holding days (their figures would become 0). No leaves the box, its flag and every figure as they were;
// Yes computes and stores at once, and the computed closings take no typing while the box is ticked; clearing the box
// keeps the computed figures, which take typing again.
TEST_F(frmPanelTest, AutoCalculationTicksAskBeforeTheyWriteOverTypedFigures) {
    using SampleBalanceSheet::Flat;
    using SampleBalanceSheet::Years;
    struct Case {
        const char* code;
        const char* box;
        const char* flag;
        const char* schedule;
        const char* computed;  // the second item's estimated and projected years afterwards
    };
    const Case cases[] = {
        // WIRE: (40 + 1600) x 90 / 450 = 328, then (328 + 1600) / 5 = 385.60, (385.60 + 1600) / 5 = 397.12.
        {"RM-CLSSTK", "ChkAutoValuation", "nClsStkR", "Value of Stock Raw Material (Closing Stock)",
         "328.00|385.60|397.12"},
        // Sales of 1000 held 36 days: 100 in every estimated and projected year.
        {"QCSSTK", "ChkCalc", "nQDTLCal", "Quantitative Detail Input (Closing Stock)", "100|100|100"},
        // Work in process takes its share of the factory cost, which the engine's account gives (none here):
        // 40 x 90 / 450 = 8, then 1.60 and 0.32. The account the trial computes is taken back with it.
        {"WIP-CLSSTK", "ChkAutoValuation", "nClsStkW", "Value of Stock Work in Process (Closing Stock)",
         "8.00|1.60|0.32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const bool quantities = QString(c.code) == "QCSSTK", wip = QString(c.code) == "WIP-CLSSTK";
        const char* itemType = quantities ? "IGDFIN" : wip ? "IGDWRK" : "IGDXRW";
        SampleBalanceSheet::PutItem(*ctx, 1, itemType, "COPPER");
        SampleBalanceSheet::PutItem(*ctx, 2, itemType, "WIRE");
        // COPPER's holding period was left blank (stored as 0), WIRE's is 90 days (36 for the quantities).
        SampleBalanceSheet::PutRow(*ctx, "HCLSTK", 1, 1, "COPPER", Flat(0));
        SampleBalanceSheet::PutRow(*ctx, "HCLSTK", 2, 2, "WIRE", Flat(quantities ? 36 : 90));
        if (quantities) {
            SampleBalanceSheet::PutRow(*ctx, "QOPSTK", 1, 1, "COPPER", Years({5}));
            SampleBalanceSheet::PutRow(*ctx, "QOPSTK", 2, 2, "WIRE", Years({50}));
            SampleBalanceSheet::PutDirectExp(*ctx, "QSALES", 2, 1, "WIRE", Flat(1000));
        } else if (wip) {
            SampleBalanceSheet::PutRow(*ctx, "AR-RMWIP", 1, 1, "COPPER", Flat(50));
            SampleBalanceSheet::PutRow(*ctx, "AR-RMWIP", 2, 2, "WIRE", Flat(50));
        } else {
            SampleBalanceSheet::PutDirectExp(*ctx, "PURAMT", 1, 1, "COPPER", Flat(100));
            SampleBalanceSheet::PutDirectExp(*ctx, "PURAMT", 2, 2, "WIRE", Flat(1600));
        }
        SampleBalanceSheet::PutRow(*ctx, c.code, 1, 1, "COPPER", Years({26, 0, 30, 32, 34}));
        SampleBalanceSheet::PutRow(*ctx, c.code, 2, 2, "WIRE", Years({40, 0, 42, 44, 46}));
        frmPanel* w = openCode(c.code);
        ASSERT_NE(w, nullptr);
        widgettest::showActive(*host);
        FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
        auto* box = w->findChild<QCheckBox*>(c.box);
        box->setFocus();
        ASSERT_TRUE(box->isVisible());
        ASSERT_FALSE(box->isChecked());
        const auto shown = [&](int row) {
            return grid->TextMatrix(row, 5) + "|" + grid->TextMatrix(row, 6) + "|" + grid->TextMatrix(row, 7);
        };
        const QString copper = shown(2), wire = shown(3);
        const QStringList stored = SampleBalanceSheet::Snapshot(*ctx);
        const auto flag = [&] {
            return ctx->db.scalar(QString("SELECT %1 FROM DBCMAAdditionalInfo").arg(c.flag)).toInt();
        };

        prompt.messages.clear();
        box->click();
        QApplication::processEvents();
        ASSERT_EQ(prompt.messages.size(), 1);
        const QString question = prompt.messages.first();
        for (const QString& part :
             {QString("Auto Calculation will replace figures typed in ") + c.schedule, QString("COPPER ("),
              QString("WIRE ("), QString("No holding period is typed for COPPER:")})
            EXPECT_TRUE(question.contains(part)) << part.toStdString() << " in\n" << question.toStdString();
        EXPECT_FALSE(box->isChecked()) << "No leaves the box clear";
        EXPECT_TRUE(grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()))
            << "the keyboard is back in the grid";
        EXPECT_EQ(flag(), 0);
        EXPECT_EQ(SampleBalanceSheet::Snapshot(*ctx), stored) << "No stores nothing";
        EXPECT_EQ(shown(2), copper);
        EXPECT_EQ(shown(3), wire);

        prompt.answers = {Prompt::Answer::Yes};
        box->click();
        QApplication::processEvents();
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(flag(), 1);
        EXPECT_EQ(shown(3), c.computed);
        EXPECT_EQ(FiguresStore(*ctx).rows(c.code, 1).first().values[2], 0) << "COPPER has no holding days";
        // While ticked the computed closings take no typing; the actual years do.
        EXPECT_FALSE(grid->model().TakesTyping(3, 5));
        EXPECT_FALSE(grid->model().TakesTyping(3, 6));
        EXPECT_TRUE(grid->model().TakesTyping(3, 3));

        // Cleared, the box computes nothing and the figures stay, now as typed ones.
        const QStringList computed = SampleBalanceSheet::Snapshot(*ctx);
        const int asked = prompt.messages.size();
        box->click();
        QApplication::processEvents();
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(flag(), 0);
        EXPECT_EQ(prompt.messages.size(), asked);
        EXPECT_EQ(SampleBalanceSheet::Snapshot(*ctx), computed);
        EXPECT_EQ(shown(3), c.computed);
        EXPECT_TRUE(grid->model().TakesTyping(3, 5));
        host->UnloadChildForms();
        QApplication::processEvents();
        ctx->db.exec("DELETE FROM DBCMAProjectionDtl");
        ctx->db.exec("DELETE FROM DBCMADirectExp");
        ctx->db.exec("DELETE FROM DBCMAItemGoodsDtl");
    }
}

// The holding periods' box (no flag of its own) ticked, a period typed fills the block; cleared, the filled periods
// are the user's, the window holds them unsaved, so Back asks, and Save stores them so.
TEST_F(frmPanelTest, ClearingTheHoldingPeriodsFillKeepsItsFiguresAsTheUsersToBeSaved) {
    SampleBalanceSheet::PutItem(*ctx, 1, "IGDFIN", "COPPER");
    SampleBalanceSheet::PutItem(*ctx, 2, "IGDFIN", "WIRE");
    frmPanel* w = openCode("HCLSTK");
    auto* box = w->findChild<QCheckBox*>("ChkAutoValuation");
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_FALSE(box->isChecked());
    box->click();
    QApplication::processEvents();
    ASSERT_TRUE(box->isChecked());
    grid->setTextMatrix(2, 5, "45");
    TakeTypedFigure(grid->model(), 2, 5);
    emit grid->AfterEdit(2, 5);
    ASSERT_EQ(grid->TextMatrix(3, 6), "45");
    ASSERT_TRUE(IsFilledFigure(grid->model(), 3, 6));
    box->click();
    QApplication::processEvents();
    ASSERT_FALSE(box->isChecked());
    EXPECT_EQ(FigureOriginOf(grid->model(), 3, 6), FigureOrigin::Typed);
    EXPECT_EQ(FigureOriginOf(grid->model(), 2, 5), FigureOrigin::Typed);

    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::Yes};  // Save
    click(w, "cmdBack");
    QApplication::processEvents();
    ASSERT_FALSE(prompt.messages.isEmpty());
    EXPECT_EQ(prompt.messages.first(), UnsavedEdits::Question);
    for (const FigureRow& row : FiguresStore(*ctx).rows("HCLSTK"))
        EXPECT_EQ(row.origins.text().mid(2, 3), "TTT") << row.cParticular.toStdString();
}
