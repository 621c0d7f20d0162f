// The detail schedule window and the loan balance grid offscreen.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/UnsavedEdits.h"
#include "controls/WidgetTestSupport.h"
#include "engine/FiguresStore.h"
#include "entry/windows/EntryWindows.h"
#include "entry/windows/FrmCharts.h"
#include "entry/windows/frmBSCR.h"
#include "entry/windows/frmFlagType.h"
#include "support/BoxLimits.h"
#include "support/SampleBalanceSheet.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

class frmFlagTypeTest : public WindowTest {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterEntryWindows(registry); }
    void SetUp() override {
        WindowTest::SetUp();
        ctx->state.AmountFormat = "0.00";
    }
    void bareProject() {
        SampleBalanceSheet::MakeCurrent(*ctx, {.unitType = 2, .projectionYears = 3});
        ctx->state.BaseYear = 2021;
    }
    frmFlagType* openCode(const QString& code) { return openFor<frmFlagType>("frmFlagType", code); }
};

// The particulars of the year grids are saved to the figures' cParticular.
TEST_F(frmFlagTypeTest, YearGridParticularsTakeWhatTheirColumnHolds) {
    bareProject();
    frmFlagType* w = openCode("NOPINC");
    ASSERT_NE(w, nullptr);
    auto* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_NE(grid, nullptr);
    boxlimits::ExpectBoxesFit(ctx->db, *w, {{"Grid", grid->Rows() - 1, 2, "DBCMAProjectionDtl", "cParticular"}});
}

}  // namespace

TEST_F(frmFlagTypeTest, TermLoansRowRefusesEditsWithTheMessage) {
    bareProject();
    frmFlagType* w = openCode("TRMLIA");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Term Liability");
    EXPECT_FALSE(w->findChild<cmd*>("CmdChart")->isHidden());
    EXPECT_EQ(w->findChild<QCheckBox*>("ChkAuto")->text(), "&Include Loan from Directors In Net Worth");
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    grid->Select(4, 5);
    EXPECT_FALSE(grid->EditCell());
    ASSERT_FALSE(prompt.messages.isEmpty());
    EXPECT_EQ(prompt.messages.last(), "Kindly enter the details in Interest in Profit & Loss A/c");
    grid->Select(3, 5);
    EXPECT_TRUE(grid->EditCell());
    grid->FinishEditing(true);
    // The check box stores the project flag.
    w->findChild<QCheckBox*>("ChkAuto")->click();
    EXPECT_EQ(ctx->db.scalar("SELECT nLoanDir FROM DBCMAAdditionalInfo").toInt(), 1);
}

// The instalments due within a year, which the engine writes from the loans, look read-only and say where
// they are entered; the other rows take typing.
TEST_F(frmFlagTypeTest, InstalmentsRowIsFilledFromTheLoans) {
    bareProject();
    frmFlagType* w = openCode("OCULIA");
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    int row = -1;
    for (int r = 2; r < grid->Rows(); ++r)
        if (grid->ValueMatrix(r, 1) == 1004) row = r;
    ASSERT_GE(row, 2);
    EXPECT_EQ(grid->CellBackColor(row, 5), QColor(0xE0, 0xE0, 0xE0));
    grid->Select(row, 5);
    EXPECT_FALSE(grid->EditCell());
    ASSERT_FALSE(prompt.messages.isEmpty());
    EXPECT_EQ(prompt.messages.last(), DetailSchedule::InstalmentsRowMessage);
    grid->Select(row - 1, 5);
    EXPECT_TRUE(grid->EditCell());
    grid->FinishEditing(true);
}

TEST_F(frmFlagTypeTest, DeleteKeyOnAStoredFreeRowAsksFirst) {
    bareProject();
    SampleBalanceSheet::PutRow(*ctx, "NOPINC", 0, 1, "RENT", SampleBalanceSheet::Flat(10));
    SampleBalanceSheet::PutRow(*ctx, "NOPINC", 0, 2, "INTEREST", SampleBalanceSheet::Flat(20));
    frmFlagType* w = openCode("NOPINC");
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_EQ(grid->Rows(), 5);
    grid->Select(2, 3);
    prompt.answers = {Prompt::Answer::No};
    int key = 46;
    emit grid->KeyDown(key, 0);
    EXPECT_EQ(prompt.messages.last(), "Are you sure you want to DELETE this record");
    EXPECT_EQ(FiguresStore(*ctx).rows("NOPINC").size(), 2);
    EXPECT_EQ(grid->Rows(), 5);
    prompt.answers = {Prompt::Answer::Yes};
    key = 46;
    emit grid->KeyDown(key, 0);
    EXPECT_EQ(FiguresStore(*ctx).rows("NOPINC").size(), 1);
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(2, 2), "INTEREST");
    // The entry row is never removed.
    const int asked = prompt.messages.size();
    grid->Select(3, 3);
    key = 46;
    emit grid->KeyDown(key, 0);
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(prompt.messages.size(), asked);
    // Delete All answered No changes nothing.
    prompt.answers = {Prompt::Answer::No};
    click(w, "cmdDelete");
    EXPECT_EQ(prompt.messages.last(), "Are You Sure, You Want To Delete The Records");
    EXPECT_EQ(FiguresStore(*ctx).rows("NOPINC").size(), 1);
}

TEST_F(frmFlagTypeTest, FixedRowDeleteKeyEmptiesYearsOnly) {
    bareProject();
    frmFlagType* w = openCode("INVDTL");
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    grid->setTextMatrix(2, 5, "10.00");
    grid->Select(2, 5);
    int key = 46;
    emit grid->KeyDown(key, 0);
    // Emptied as an empty text typed there would be: the figure the save stores, 0.
    EXPECT_EQ(grid->TextMatrix(2, 5), "0.00");
    grid->Select(2, 2);
    key = 46;
    emit grid->KeyDown(key, 0);
    EXPECT_EQ(grid->TextMatrix(2, 2), "SHORT TERM INVESTMENTS");
}

TEST_F(frmFlagTypeTest, LoanBalanceGridKeysAndBack) {
    bareProject();
    SampleBalanceSheet::PutRow(*ctx, "TL-INTBAL", 0, 1, "LOAN A", SampleBalanceSheet::Flat(100));
    SampleBalanceSheet::PutRow(*ctx, "TL-INTBAL", 0, 2, "LOAN B", SampleBalanceSheet::Flat(200));
    FrmCharts dialog(*ctx, "tl-intbal");
    FlexGrid* grid = dialog.findChild<FlexGrid*>("Grid");
    EXPECT_EQ(dialog.findChild<QLabel*>("LblCaption")->text(), "BALANCE OF TERM LOAN");
    ASSERT_EQ(grid->Rows(), 4);
    // Enter goes from a typed balance to the next one of the row, then to the next loan's first.
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 3);
    QTest::keyClicks(grid, "100");
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(2, 3), "100.00");
    EXPECT_EQ(grid->Col(), 4);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 3);
    int key = 0;
    for (int col : {3, 4, 5, 6}) {
        grid->Select(3, col);
        key = 46;
        emit grid->KeyDown(key, 0);
    }
    EXPECT_EQ(grid->TextMatrix(3, 3), "0.00");
    EXPECT_EQ(grid->TextMatrix(3, 4), "0.00");
    EXPECT_EQ(grid->TextMatrix(3, 5), "200");
    EXPECT_EQ(grid->TextMatrix(3, 6), "200");
    grid->Select(2, 5);
    EXPECT_FALSE(grid->EditCell());  // the estimated year of a term loan is not edited here
    dialog.Back();
    const QList<FigureRow> total = FiguresStore(*ctx).rows("TRMLIA", 1003);
    ASSERT_EQ(total.size(), 1);
    EXPECT_DOUBLE_EQ(total[0].values[0], 100);
    EXPECT_DOUBLE_EQ(total[0].values[2], 300);
}

TEST_F(frmFlagTypeTest, StoresSavedFromTheViewerShowInTheAccount) {
    const SampleProject p = SampleProject::writeManufacturing(ctx->db);
    p.makeCurrent(ctx->state);
    ctx->state.StatementType = "PNLMFC";
    auto* viewer = qobject_cast<frmBSCR*>(host->openWindow("frmBSCR"));
    QApplication::processEvents();
    FlexGrid* account = viewer->findChild<FlexGrid*>("Grid");
    ASSERT_EQ(account->TextMatrix(7, 5), "31.00");
    account->Select(7, 2);
    click(viewer, "cmdDetails");
    auto* w = qobject_cast<frmFlagType*>(host->findWindow("frmFlagType"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->loadedCode(), "STRSPR");
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    // Ten more purchased in the estimated year, the closing stock as it was: ten more consumed.
    const double purchase = grid->ValueMatrix(4, 5);
    grid->setTextMatrix(4, 5, QString::number(purchase + 10));
    emit grid->AfterEdit(4, 5);
    const double consumed = grid->ValueMatrix(6, 5) + grid->ValueMatrix(13, 5);
    ASSERT_GT(consumed, 0);
    click(w, "CmdSave");
    EXPECT_EQ(prompt.messages.last(), "Record Saved Successfully");
    click(w, "cmdExit");
    EXPECT_EQ(account->TextMatrix(7, 5), QString::number(consumed, 'f', 2));
}

TEST_F(frmFlagTypeTest, StoresScheduleUnderTheSensitivityAccount) {
    bareProject();
    ctx->state.StatementType = "PNLMFC-SA";
    SampleBalanceSheet::PutRow(*ctx, "STRSPR", 1002, 3, "ADD: PURCHASE", SampleBalanceSheet::Flat(2000));
    ctx->db.exec("UPDATE DBCMAProjectionDtl SET nIncrOrDecrese='Decrease',nIncrOrDecPer=5 WHERE cType='STRSPR'");
    frmFlagType* w = openCode("STRSPR");
    ASSERT_NE(w, nullptr);
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_EQ(grid->Cols(), 15);
    EXPECT_EQ(grid->TextMatrix(0, 3), "Increase / Decrease");
    EXPECT_TRUE(w->findChild<QCheckBox*>("ChkAuto")->isHidden());
    EXPECT_EQ(grid->TextMatrix(4, 5), "2000.00");
    EXPECT_EQ(grid->TextMatrix(4, 7), "1900.00");
    EXPECT_EQ(grid->TextMatrix(6, 7), "1900.00");  // consumption
    // Years and the other rows' cells stay closed.
    for (auto [row, col] : {std::pair{4, 7}, std::pair{3, 3}, std::pair{6, 4}}) {
        grid->Select(row, col);
        EXPECT_FALSE(grid->EditCell()) << row << "," << col;
    }
    grid->Select(4, 4);
    EXPECT_TRUE(grid->EditCell());
    grid->FinishEditing(true);
    grid->setTextMatrix(4, 4, "10");
    emit grid->AfterEdit(4, 4);
    EXPECT_EQ(grid->TextMatrix(4, 7), "1800.00");
    // Delete does nothing here.
    const qsizetype asked = prompt.messages.size();
    click(w, "cmdDelete");
    EXPECT_EQ(prompt.messages.size(), asked);
    EXPECT_EQ(FiguresStore(*ctx).rows("STRSPR").size(), 1);
    click(w, "CmdSave");
    EXPECT_EQ(prompt.messages.last(), "Record Saved Successfully");
    const QList<FigureRow> purchase = FiguresStore(*ctx).rows("STRSPR", 1002);
    ASSERT_EQ(purchase.size(), 1);
    EXPECT_EQ(purchase[0].nIncrOrDecrese, "Decrease");
    EXPECT_EQ(purchase[0].nIncrOrDecPer, 10);
    EXPECT_EQ(purchase[0].values[2], 2000);
    EXPECT_EQ(FiguresStore(*ctx).rows("STRSPR").size(), 14);
    EXPECT_FALSE(FiguresStore(*ctx).exists("STKHND"));
    EXPECT_EQ(grid->TextMatrix(4, 7), "1800.00");
}

// Saving the cash and bank balances balances the balance sheet through the cash in hand, and the grid
// shows the cash as balanced.
TEST_F(frmFlagTypeTest, CashSaveShowsTheBalancedCash) {
    bareProject();
    SampleBalanceSheet::PutRow(*ctx, "TRMLIA", 1001, 1, "DEBENTURES", SampleBalanceSheet::Flat(500));
    frmFlagType* w = openCode("CSHBNK");
    ASSERT_NE(w, nullptr);
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_EQ(grid->ValueMatrix(3, 1), 1002);  // the bank balance
    grid->setTextMatrix(3, 3, "200");
    emit grid->AfterEdit(3, 3);
    click(w, "CmdSave");
    EXPECT_EQ(prompt.messages.last(), "Record Saved Successfully");
    EXPECT_DOUBLE_EQ(SampleBalanceSheet::RowValues(*ctx, "CSHBNK", 1001)[0], 300);
    EXPECT_EQ(grid->TextMatrix(2, 3), "300.00");
    EXPECT_EQ(grid->TextMatrix(3, 3), "200.00");
}

// The cash-credit balances typed by keyboard: Enter or Tab after each figure goes on through the shown years
// the grid takes (the actual years in use and the estimated year), then to the next loan's first; a year not
// in use and the years the grid does not take are passed by.
TEST_F(frmFlagTypeTest, LoanBalancesTypedAlongARow) {
    for (int unitType = 0; unitType <= 2; ++unitType) {
        SCOPED_TRACE(unitType);
        SampleBalanceSheet::MakeCurrent(*ctx, {.id = 1 + unitType, .unitType = unitType, .projectionYears = 3});
        ctx->state.BaseYear = 2021;
        SampleBalanceSheet::PutRow(*ctx, "CC-INTBAL", 0, 1, "BANK A", SampleBalanceSheet::Flat(0));
        SampleBalanceSheet::PutRow(*ctx, "CC-INTBAL", 0, 2, "BANK B", SampleBalanceSheet::Flat(0));
        FrmCharts dialog(*ctx, "CC-INTBAL");
        dialog.show();
        QApplication::processEvents();
        FlexGrid* grid = dialog.findChild<FlexGrid*>("Grid");
        ASSERT_EQ(grid->Rows(), 4);
        QList<int> years;
        if (unitType >= 1) years << 3;
        if (unitType == 2) years << 4;
        years << 5;
        grid->Select(2, years.first());
        grid->setFocus();
        QString keys;
        for (int i = 0; i < years.size(); ++i) keys += QString::number(100 * (i + 1)) + (i % 2 ? "\t" : "\r");
        widgettest::typeFocused(grid, keys);
        for (int i = 0; i < years.size(); ++i) EXPECT_EQ(grid->ValueMatrix(2, years[i]), 100 * (i + 1));
        EXPECT_EQ(grid->Row(), 3);
        EXPECT_EQ(grid->Col(), years.first());
        EXPECT_EQ(grid->ValueMatrix(3, years.first()), 0);
        dialog.Back();
    }
}
// Creditors computed from the holding periods: ticking the box shows the computed figures at once (the estimated
// and projected years of each item, and the total), takes them out of typing, and Save and a new opening keep them;
// the actual years stay as typed.
TEST_F(frmFlagTypeTest, AutoCalculatedCreditorsShowAtOnce) {
    for (const QString format : {"0", "0.00"}) {
        SCOPED_TRACE(format.toStdString());
        SampleBalanceSheet::MakeCurrent(
            *ctx, {.id = format == "0" ? 1 : 2, .nature = "Trader", .unitType = 1, .projectionYears = 2});
        ctx->state.BaseYear = 2021;
        ctx->state.AmountFormat = format;
        SampleBalanceSheet::PutItem(*ctx, 1, "IGDFIN", "CLOTH");
        SampleBalanceSheet::PutDirectExp(*ctx, "PURAMT", 1, 1, "CLOTH", SampleBalanceSheet::Flat(3650));
        SampleBalanceSheet::PutRow(*ctx, "HSNDCR", 1, 1, "CLOTH", SampleBalanceSheet::Flat(40));
        SampleBalanceSheet::PutRow(*ctx, "SNDCRD", 1, 1, "CLOTH", SampleBalanceSheet::Flat(7));
        frmFlagType* w = openCode("SNDCRD");
        ASSERT_NE(w, nullptr);
        FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
        auto* box = w->findChild<QCheckBox*>("ChkAuto");
        ASSERT_FALSE(box->isChecked());
        EXPECT_EQ(grid->ValueMatrix(2, 5), 7);
        EXPECT_TRUE(grid->TakesTyping(2, 5));
        // The typed 7 would be replaced: the box asks first, and Yes computes at once.
        prompt.messages.clear();
        prompt.answers = {Prompt::Answer::Yes};
        box->click();
        QApplication::processEvents();
        ASSERT_EQ(prompt.messages.size(), 1);
        EXPECT_TRUE(prompt.messages.first().contains("CLOTH (")) << prompt.messages.first().toStdString();
        // 3650 x 40 / 360 = 405.56 (405.555... held as the format shows it).
        const double computed = format == "0" ? 406 : 405.56;
        auto expectComputed = [&](const char* when) {
            for (int c : {5, 6, 7}) {
                EXPECT_DOUBLE_EQ(grid->ValueMatrix(2, c), computed) << when << " " << c;
                EXPECT_FALSE(grid->TakesTyping(2, c)) << when << " " << c;
            }
            EXPECT_DOUBLE_EQ(grid->ValueMatrix(2, 3), 7) << when;  // the actual year as typed
            EXPECT_TRUE(grid->TakesTyping(2, 3)) << when;
            EXPECT_DOUBLE_EQ(grid->ValueMatrix(3, 5), computed) << when << ": the total";
        };
        expectComputed("ticked");
        prompt.messages.clear();
        w->findChild<cmd*>("CmdSave")->click();
        QApplication::processEvents();
        EXPECT_EQ(prompt.messages.value(0), "Record Saved Successfully");
        expectComputed("saved");
        host->UnloadChildForms();
        w = openCode("SNDCRD");
        grid = w->findChild<FlexGrid*>("Grid");
        EXPECT_TRUE(w->findChild<QCheckBox*>("ChkAuto")->isChecked());
        expectComputed("reopened");
        // Cleared again, the items take typing.
        w->findChild<QCheckBox*>("ChkAuto")->click();
        QApplication::processEvents();
        EXPECT_TRUE(grid->TakesTyping(2, 5));
        host->UnloadChildForms();
    }
}

// The balances of a cash credit linked with the profit and loss account are its schedule's: they take no typing in
// the loan balance grid, while an unlinked one's are typed.
TEST_F(frmFlagTypeTest, LinkedCashCreditBalancesTakeNoTyping) {
    bareProject();
    SampleBalanceSheet::PutRow(*ctx, "CC-INTBAL", 0, 1, "LINKED BANK", SampleBalanceSheet::Flat(500));
    SampleBalanceSheet::PutRow(*ctx, "CC-INTBAL", 0, 2, "TYPED BANK", SampleBalanceSheet::Flat(0));
    ctx->db.exec("INSERT INTO DBCMAInterestDtl (cCodeNo, nProjID, nIntID, cType, nLinkPnl) VALUES (?, ?, 1, ?, 1)",
                 {ctx->state.CurrentClientCode, ctx->state.CurrentProjectId, "BBCASHCR"});
    FrmCharts dialog(*ctx, "CC-INTBAL");
    FlexGrid* grid = dialog.findChild<FlexGrid*>("Grid");
    ASSERT_EQ(grid->Rows(), 4);
    for (int c : {3, 4, 5}) {
        EXPECT_EQ(grid->CellKindAt(2, c), CellKind::Computed) << c;
        EXPECT_TRUE(grid->TakesTyping(3, c)) << c;
    }
    // The keyboard starts on the typed loan.
    EXPECT_EQ(grid->Row(), 3);
}

// A fill box: the figures the fill placed are its own, so a figure typed again at the start asks nothing; once
// the box is cleared they are the user's, and a fill over them asks, keeping them on No.
TEST_F(frmFlagTypeTest, FiguresAFillPlacedAreTheUsersOnceTheBoxIsCleared) {
    bareProject();
    frmFlagType* w = openCode("PRVTAX");
    ASSERT_NE(w, nullptr);
    widgettest::showActive(*host);
    auto* grid = w->findChild<FlexGrid*>("Grid");
    auto* box = w->findChild<QCheckBox*>("ChkAuto");
    const auto type = [&](int col, const QString& text) {
        grid->Select(3, col);
        grid->setFocus();
        widgettest::typeFocused(grid, text + "\r");
        QApplication::processEvents();
    };
    if (!box->isChecked()) box->click();
    ASSERT_TRUE(box->isChecked());
    prompt.messages.clear();
    type(3, "30");
    type(3, "40");
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join("\n").toStdString();
    EXPECT_EQ(grid->ValueMatrix(3, 5), 40);
    box->click();
    box->click();
    ASSERT_TRUE(box->isChecked());
    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::No};
    type(3, "35");
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages.first().startsWith("Auto Calculate will replace figures typed in "))
        << prompt.messages.first().toStdString();
    EXPECT_EQ(grid->ValueMatrix(3, 3), 35);
    EXPECT_EQ(grid->ValueMatrix(3, 4), 40);
    EXPECT_EQ(grid->ValueMatrix(3, 5), 40);
}

// The tax percentage's fill box stores no flag: cleared, the figures its fill placed are the user's in the window,
// which holds them unsaved (Back asks; Cancel stays), and Save stores them so. Opened again (the box clear, as at
// every opening) and ticked, a fill over them asks.
TEST_F(frmFlagTypeTest, ClearingAFillBoxWithoutAFlagAsksAtBackAndStoresItsFiguresAsTheUsers) {
    bareProject();
    frmFlagType* w = openCode("PRVTAX");
    ASSERT_NE(w, nullptr);
    widgettest::showActive(*host);
    const auto type = [&](frmFlagType* window, int col, const QString& text) {
        auto* grid = window->findChild<FlexGrid*>("Grid");
        grid->Select(3, col);
        grid->setFocus();
        widgettest::typeFocused(grid, text + "\r");
        QApplication::processEvents();
    };
    auto* box = w->findChild<QCheckBox*>("ChkAuto");
    ASSERT_FALSE(box->isChecked());
    box->click();
    type(w, 3, "30");
    click(w, "CmdSave");  // the fill's figures stored as the program's
    const auto percentOrigins = [&] {
        const QList<FigureRow> rows = FiguresStore(*ctx).rows("PRVTAX", 1002);
        return rows.isEmpty() ? QString() : rows.first().origins.text().left(6);
    };
    EXPECT_EQ(percentOrigins(), "TPPPPP");
    box->click();
    ASSERT_FALSE(box->isChecked());

    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::Cancel};
    click(w, "cmdExit");
    QApplication::processEvents();
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_EQ(prompt.messages.first(), UnsavedEdits::Question);
    ASSERT_EQ(host->findWindow("frmFlagType"), w);
    EXPECT_EQ(percentOrigins(), "TPPPPP") << "nothing stored before the user says so";
    prompt.answers = {Prompt::Answer::Yes};  // Save
    click(w, "cmdExit");
    QApplication::processEvents();
    EXPECT_EQ(percentOrigins(), "TTTTTT");

    frmFlagType* again = openCode("PRVTAX");
    ASSERT_NE(again, nullptr);
    widgettest::showActive(*host);
    again->findChild<QCheckBox*>("ChkAuto")->click();
    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::No};
    type(again, 3, "35");
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages.first().contains("30.00 -> 35.00")) << prompt.messages.first().toStdString();
}
