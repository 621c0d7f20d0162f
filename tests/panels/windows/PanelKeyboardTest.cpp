// The panel schedules window driven from the keyboard as a user types: rows of years with Enter and Tab,
// the opening stock kept after Back, the engine-filled cash-credit row, unsaved figures on Back.
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/SidePanel.h"
#include "controls/UnsavedEdits.h"
#include "controls/WidgetTestSupport.h"
#include "core/Database.h"
#include "engine/FiguresStore.h"
#include "panels/windows/PanelsWindows.h"
#include "panels/windows/frmPanel.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

class PanelKeyboardTest : public WindowTest {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterPanelsWindows(registry); }
    void SetUp() override {
        WindowTest::SetUp();
        widgettest::showActive(*host);
        SampleBalanceSheet::MakeCurrent(*ctx, {.unitType = 2, .projectionYears = 7});
        ctx->state.BaseYear = 2021;
        ctx->state.AmountFormat = "0.00";
        SampleBalanceSheet::PutItem(*ctx, 1, "IGDFIN", "CLOTH");
        SampleBalanceSheet::PutItem(*ctx, 2, "IGDFIN", "YARN");
        SampleBalanceSheet::PutItem(*ctx, 3, "IGDXRW", "COTTON");
    }
    frmPanel* openCode(const QString& code) {
        auto* w = openFor<frmPanel>("frmPanel", code);
        grid = w ? w->findChild<FlexGrid*>("Grid") : nullptr;
        return w;
    }
    // Keys go where the user's keys go: the grid's open editor, else the grid.
    QWidget* target() const { return widgettest::focusedIn(grid); }
    void type(const QString& keys) { widgettest::typeFocused(grid, keys); }
    void useUnitType(int unitType) {
        ctx->state.UnitType = unitType;
        ctx->db.exec("UPDATE DBCMAAdditionalInfo SET nUnitType=?", {unitType});
    }
    int openSubWindows() const { return int(host->openWindows().size()); }
    FlexGrid* grid = nullptr;
};

}  // namespace

// A row of years typed with Enter, or with Tab, fills consecutive years (nine with one actual year, whose
// second actual year is a hidden column; ten with two); on a closing-stock grid and on the free rows of the
// other bank's borrowings alike.
TEST_F(PanelKeyboardTest, EnterAndTabFillConsecutiveYears) {
    struct Case {
        int unitType;
        QString code;
        int row;
        QChar separator;
    };
    for (const Case& c :
         {Case{1, "STK-CLSSTK", 2, '\r'}, Case{2, "STK-CLSSTK", 2, '\r'}, Case{1, "STK-CLSSTK", 3, '\t'},
          Case{2, "STK-CLSSTK", 3, '\t'}, Case{1, "STB-OTRBNK", 3, '\r'}}) {
        SCOPED_TRACE(
            (c.code + " " + (c.separator == '\r' ? "Enter" : "Tab") + " " + QString::number(c.unitType)).toStdString());
        useUnitType(c.unitType);
        frmPanel* w = openCode(c.code);
        ASSERT_NE(w, nullptr);
        if (c.code == "STB-OTRBNK") {
            grid->Select(c.row, 2);
            grid->setFocus();
            type("Canara\r");
        } else {
            grid->Select(c.row, 3);
            grid->setFocus();
        }
        QList<int> years{3};
        if (c.unitType == 2) years << 4;
        for (int col = 5; col <= 12; ++col) years << col;
        QString keys;
        for (int i = 0; i < years.size(); ++i) keys += QString::number(800 + 80 * i) + c.separator;
        type(keys);
        for (int i = 0; i < years.size(); ++i)
            EXPECT_EQ(grid->TextMatrix(c.row, years[i]), QString::number(800 + 80 * i) + ".00") << "year " << i;
        if (c.unitType == 1) {
            EXPECT_EQ(grid->TextMatrix(c.row, 4), "") << "the hidden year takes nothing";
        }
        prompt.answers = {Prompt::Answer::No};
        click(w, "cmdBack");
        ASSERT_EQ(openSubWindows(), 0);
    }
}

// Tab moves back with Shift; past the grid's last cell the focus leaves the grid.
TEST_F(PanelKeyboardTest, ShiftTabMovesBackCellByCell) {
    openCode("STK-CLSSTK");
    grid->Select(2, 5);
    grid->setFocus();
    type("7");
    widgettest::key(target(), Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(grid->TextMatrix(2, 5), "7.00");
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 4);
    widgettest::key(target(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->Col(), 3);
}

// Figures typed into the cash-credit row, which the loans fill, are refused with a word on where they are
// entered; they never land in another cell or become the name of the row below.
TEST_F(PanelKeyboardTest, EngineFilledRowSaysWhereItsFiguresAreEntered) {
    FiguresStore store(*ctx);
    store.insertOwnedRows("STB-APPBNK", {{1001, 1, "(OF WHICH BP AND BD)", YearValues{}}});
    store.writeOwnedRow("STB-APPBNK", {1002, 2, "CASH CREDIT LIMITES", SampleBalanceSheet::Flat(640)}, false);
    openCode("STB-APPBNK");
    ASSERT_EQ(grid->TextMatrix(3, 2), "CASH CREDIT LIMITES");
    EXPECT_EQ(grid->CellBackColor(3, 5), QColor(0xE0, 0xE0, 0xE0)) << "the row looks read-only";
    grid->Select(3, 5);
    grid->setFocus();
    type("90\r");
    ASSERT_FALSE(prompt.messages.isEmpty());
    EXPECT_EQ(prompt.messages.last(),
              "Cash credit limits are filled from the loans: enter them under Interest > Cash Credit Limit");
    EXPECT_EQ(grid->TextMatrix(3, 5), "640.00");
    for (int r = 4; r < grid->Rows(); ++r)
        for (int c = 2; c <= 12; ++c) EXPECT_EQ(grid->TextMatrix(r, c), "") << r << "," << c;
}

// Back, or the frame's X, with typed figures not saved asks Save / Discard / Cancel: Cancel keeps the window
// and the figure, Save stores it, Discard drops it; with nothing typed the window closes without a question.
TEST_F(PanelKeyboardTest, UnsavedFiguresAskBeforeTheWindowCloses) {
    auto stored = [&] { return SampleBalanceSheet::RowValues(*ctx, "STK-CLSSTK", 1)[2]; };
    frmPanel* w = openCode("STK-CLSSTK");
    grid->Select(2, 5);
    grid->setFocus();
    type("500");  // still in the cell's editor
    prompt.answers = {Prompt::Answer::Cancel};
    click(w, "cmdBack");
    EXPECT_EQ(prompt.messages.last(), UnsavedEdits::Question);
    ASSERT_EQ(openSubWindows(), 1) << "Cancel keeps the window";
    EXPECT_EQ(grid->TextMatrix(2, 5), "500.00");
    EXPECT_EQ(stored(), 0);

    prompt.answers = {Prompt::Answer::Yes};
    host->mdiArea()->subWindowList().first()->close();  // the frame's X
    QApplication::processEvents();
    EXPECT_EQ(openSubWindows(), 0);
    EXPECT_EQ(stored(), 500) << "Save stores the figure";

    w = openCode("STK-CLSSTK");
    EXPECT_EQ(grid->TextMatrix(2, 5), "500.00");
    grid->Select(2, 6);
    grid->setFocus();
    type("650\r");
    prompt.answers = {Prompt::Answer::No};
    click(w, "cmdBack");
    EXPECT_EQ(openSubWindows(), 0);
    EXPECT_EQ(SampleBalanceSheet::RowValues(*ctx, "STK-CLSSTK", 1)[3], 0) << "Discard drops the figure";

    // Saved, or untouched, the window closes without a question.
    w = openCode("STK-CLSSTK");
    grid->Select(2, 6);
    grid->setFocus();
    type("650\r");
    click(w, "cmdSave");
    const int asked = prompt.messages.size();
    click(w, "cmdBack");
    EXPECT_EQ(openSubWindows(), 0);
    EXPECT_EQ(prompt.messages.size(), asked);
}

// The first year's opening stock of raw material, typed and saved, is there again after Back; also after the
// closing stock was saved in between (which carries the later years' openings).
TEST_F(PanelKeyboardTest, OpeningStockTypedAndSavedSurvivesBack) {
    for (int unitType : {2, 1, 0}) {
        SCOPED_TRACE(unitType);
        ctx->db.exec("DELETE FROM DBCMAProjectionDtl WHERE cType IN ('RM-OPNSTK','RM-CLSSTK')");
        useUnitType(unitType);
        const int first = unitType == 0 ? 5 : 3;
        frmPanel* w = openCode("RM-OPNSTK");
        ASSERT_EQ(grid->TextMatrix(2, 2), "COTTON");
        grid->Select(2, first);
        grid->setFocus();
        type("250\r");
        click(w, "cmdSave");
        EXPECT_EQ(prompt.messages.last(), "Record Saved Successfully");
        w->findChild<SidePanel*>("SUI")->click("RM-CLSSTK");
        QApplication::processEvents();
        grid->Select(2, first);
        grid->setFocus();
        type("300\r");
        click(w, "cmdSave");
        click(w, "cmdBack");
        ASSERT_EQ(openSubWindows(), 0);
        EXPECT_EQ(SampleBalanceSheet::RowValues(*ctx, "RM-OPNSTK", 3)[first - 3], 250);

        openCode("RM-OPNSTK");
        EXPECT_EQ(grid->TextMatrix(2, first), "250.00");
        host->UnloadChildForms();
        QApplication::processEvents();
    }
}

// "Auto Calculation" on the holding-period and allocation screens is ticked by a click on its box or its
// label, stays ticked, and switches on the fill of later years (and, for holding days, of the rows below);
// a second click switches it off again. Nothing of it is stored.
TEST_F(PanelKeyboardTest, AutoCalculationTicksAndFillsOnHoldingPeriodsAndAllocation) {
    SampleBalanceSheet::PutItem(*ctx, 4, "IGDWRK", "BILLETS");
    SampleBalanceSheet::PutItem(*ctx, 5, "IGDWRK", "RODS");
    SampleBalanceSheet::PutItem(*ctx, 6, "IGDXRW", "DYE");
    auto clickAt = [](QWidget* w, QPoint at) {
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        }
        QApplication::processEvents();
    };
    struct Case {
        QString opening;  // the screen the menu opens
        QString key;      // the side-panel item of the screen tried
        QString typed;    // typed into the first year of the first row
        QString filled;   // what the first row then holds in every later year
        QString lastRow;  // what the last row holds in the first and the last year ("" untouched)
    };
    const Case cases[] = {
        {"HCLSTK", "HCLSTK", "400", "360", "360"},  // capped at 360 and filled into the rows below
        {"HCLSTK", "HSNDCR", "45", "45", "45"},      {"HCLSTK", "HSNDDR", "30", "30", "30"},
        {"AR-RMWIP", "AR-RMWIP", "70", "70", "30"},  // the last item takes the rest of 100
        {"AR-RMWIP", "AR-WIPFG", "120", "100", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        frmPanel* w = openCode(c.opening);
        ASSERT_NE(w, nullptr);
        if (c.key != c.opening) {
            w->findChild<SidePanel*>("SUI")->click(c.key);
            QApplication::processEvents();
        }
        auto* box = w->findChild<QCheckBox*>("ChkAutoValuation");
        ASSERT_TRUE(box->isVisible());
        ASSERT_FALSE(box->isChecked());
        // On the box, then on its caption: off again, then on.
        clickAt(box, QPoint(6, box->height() / 2));
        EXPECT_TRUE(box->isChecked()) << "a click on the box ticks it";
        clickAt(box, QPoint(box->width() - 8, box->height() / 2));
        EXPECT_FALSE(box->isChecked()) << "a click on the caption clears it";
        clickAt(box, QPoint(box->width() - 8, box->height() / 2));
        ASSERT_TRUE(box->isChecked());
        const int last = grid->Rows() - 1;
        ASSERT_GE(last, 3);
        grid->Select(2, 3);
        grid->setFocus();
        type(c.typed + "\r");
        for (int col = 3; col <= 12; ++col) EXPECT_EQ(grid->TextMatrix(2, col), c.filled) << "column " << col;
        EXPECT_EQ(grid->TextMatrix(last, 3), c.lastRow);
        EXPECT_EQ(grid->TextMatrix(last, 12), c.lastRow);
        EXPECT_TRUE(box->isChecked()) << "the box stays ticked while typing";
        EXPECT_EQ(ctx->db.scalar("SELECT nClsStkR + nClsStkW + nClsStkF FROM DBCMAAdditionalInfo").toInt(), 0);

        // Unticked, a typed value stays in its cell alone (the allocation still balances its column).
        box->click();
        ASSERT_FALSE(box->isChecked());
        grid->Select(2, 5);
        grid->setFocus();
        type("20\r");
        EXPECT_EQ(grid->TextMatrix(2, 5), "20");
        EXPECT_EQ(grid->TextMatrix(2, 6), c.filled);
        prompt.answers = {Prompt::Answer::No};
        click(w, "cmdBack");
        ASSERT_EQ(openSubWindows(), 0);
    }
}

// An allocation's last item takes no typing: it holds what the items above it leave of 100, shown and stored
// as soon as the screen opens. A lone work-in-process item holds 100 in every year; of two finished goods
// with nothing typed the second holds 100, and 70 typed for the first leaves it 30.
TEST_F(PanelKeyboardTest, AnAllocationsLastItemHoldsTheRestOf100) {
    SampleBalanceSheet::PutItem(*ctx, 4, "IGDWRK", "BILLETS");
    auto stored = [&](const QString& code) {
        QStringList out;
        for (const FigureRow& row : FiguresStore(*ctx).rows(code)) {
            QStringList years;
            for (int y = 0; y < YearValues::Count; ++y) years << QString::number(row.values[y]);
            out << row.cParticular + " " + years.join(',');
        }
        return out;
    };
    const QString all100 = "100,100,100,100,100,100,100,100,100,100";
    const QString none = "0,0,0,0,0,0,0,0,0,0";
    for (int pass = 0; pass < 2; ++pass) {  // opened afresh, then again over what the first opening stored
        SCOPED_TRACE(pass);
        frmPanel* w = openCode("AR-RMWIP");
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(grid->Rows(), 3);
        EXPECT_EQ(grid->TextMatrix(2, 2), "BILLETS");
        for (int col = 3; col <= 12; ++col) {
            EXPECT_EQ(grid->TextMatrix(2, col), "100") << "column " << col;
            EXPECT_FALSE(grid->TakesTyping(2, col)) << "column " << col;
        }
        EXPECT_EQ(stored("AR-RMWIP"), QStringList{"BILLETS " + all100});
        grid->Select(2, 5);
        grid->setFocus();
        type("50\r");
        EXPECT_EQ(grid->TextMatrix(2, 5), "100");
        EXPECT_FALSE(w->findChild<UnsavedEdits*>()->isChanged());
        click(w, "cmdBack");
        ASSERT_EQ(openSubWindows(), 0) << "nothing typed, nothing asked on Back";
    }

    frmPanel* w = openCode("AR-WIPFG");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(2, 5), "0.00");  // stored with its remainder, shown in the screen's format
    EXPECT_EQ(grid->TextMatrix(3, 5), "100");
    EXPECT_EQ(stored("AR-WIPFG"), (QStringList{"CLOTH " + none, "YARN " + all100}));
    grid->Select(2, 5);
    grid->setFocus();
    type("70\r");
    EXPECT_EQ(grid->TextMatrix(3, 5), "30");
    click(w, "cmdSave");
    EXPECT_EQ(stored("AR-WIPFG"),
              (QStringList{"CLOTH 0,0,70,0,0,0,0,0,0,0", "YARN 100,100,30,100,100,100,100,100,100,100"}));
    click(w, "cmdBack");
}
