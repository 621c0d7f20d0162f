// The item-wise amounts window offscreen.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <utility>

#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/UnsavedEdits.h"
#include "controls/WidgetTestSupport.h"
#include "core/AppContext.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "entry/windows/EntryWindows.h"
#include "entry/windows/frmBSCR.h"
#include "entry/windows/frmDirectExp.h"
#include "grid/StoredFigure.h"
#include "platform/AppPaths.h"
#include "support/SampleBalanceSheet.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

class frmDirectExpTest : public WindowTest {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterEntryWindows(registry); }
    void SetUp() override {
        WindowTest::SetUp();
        ctx->state.AmountFormat = "0.00";
    }
    // A trader's indirect expenses (base year 2021), opened on screen; null when the window did not open.
    frmDirectExp* openIndirectExpenses(int unitType = 2, int projectionYears = 2) {
        SampleBalanceSheet::MakeCurrent(*ctx,
                                        {.nature = "Trader", .unitType = unitType, .projectionYears = projectionYears});
        ctx->state.BaseYear = 2021;
        ctx->state.FlagType = "EXPINDIR";
        auto* w = qobject_cast<frmDirectExp*>(host->openWindow("frmDirectExp"));
        if (w) widgettest::showActive(*host);
        return w;
    }
    // The rows stored so far taken as typed in Manual mode, and the window opened on `code` from the trading
    // account, on screen; null when the window did not open.
    frmDirectExp* openTypedInManual(const char* code) {
        ctx->db.exec("UPDATE DBCMADirectExp SET nOptAuto=1");
        ctx->state.StatementType = "PNLTRD";
        ctx->state.FlagType = code;
        auto* w = qobject_cast<frmDirectExp*>(host->openWindow("frmDirectExp"));
        if (w) widgettest::showActive(*host);
        return w;
    }
    // COPPER's purchases typed and saved in Manual mode, 2021 to 2026, shown in the purchases window.
    frmDirectExp* openCopperPurchases() {
        SampleBalanceSheet::MakeCurrent(*ctx, {.nature = "Trader", .unitType = 2, .projectionYears = 3});
        ctx->state.BaseYear = 2021;
        SampleBalanceSheet::PutItem(*ctx, 1, "IGDFIN", "COPPER");
        SampleBalanceSheet::PutDirectExp(*ctx, "PURAMT", 1, 1, "COPPER",
                                         SampleBalanceSheet::Years({20, 24, 26, 30, 32, 34}));
        return openTypedInManual("PURAMT");
    }
    // Steel Box's and Grey Castings' sales typed and saved in Manual mode, 2024 to 2030, shown in the sales window.
    frmDirectExp* openSteelBoxSales() {
        SampleBalanceSheet::MakeCurrent(*ctx, {.nature = "Trader", .unitType = 2, .projectionYears = 4});
        ctx->state.BaseYear = 2024;
        SampleBalanceSheet::PutItem(*ctx, 1, "IGDFIN", "Steel Box");
        SampleBalanceSheet::PutItem(*ctx, 2, "IGDFIN", "Grey Castings");
        SampleBalanceSheet::PutDirectExp(*ctx, "SLSAMT", 1, 1, "Steel Box",
                                         SampleBalanceSheet::Years({300, 330, 360, 396, 432, 468, 504}));
        SampleBalanceSheet::PutDirectExp(*ctx, "SLSAMT", 2, 2, "Grey Castings",
                                         SampleBalanceSheet::Years({50, 60, 70, 80, 90, 100, 110}));
        return openTypedInManual("SLSAMT");
    }
};

// The amounts of a sales row, 2024 to 2030.
QString SalesYears(const FlexGrid& grid, int row) {
    QStringList out;
    for (int c = 3; c <= 15; c += 2) out << grid.TextMatrix(row, c);
    return out.join('|');
}

}  // namespace

TEST_F(frmDirectExpTest, LayoutsPerCode) {
    SampleBalanceSheet::MakeCurrent(*ctx, {.nature = "Service Industry", .unitType = 2, .projectionYears = 2});
    ctx->state.BaseYear = 2021;
    SampleBalanceSheet::PutItem(*ctx, 4, "IGDFIN", "CONSULTING");
    ctx->state.FlagType = "SLSAMT";
    auto* w = qobject_cast<frmDirectExp*>(host->openWindow("frmDirectExp"));
    ASSERT_NE(w, nullptr);
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    EXPECT_EQ(w->windowTitle(), "Gross Receipt Details");
    EXPECT_EQ(grid->Rows(), 6);
    EXPECT_EQ(grid->TextMatrix(2, 2), "CONSULTING");
    EXPECT_EQ(grid->TextMatrix(3, 2), "TOTAL");
    EXPECT_EQ(grid->TextMatrix(4, 2), "% of Gross Receipts(Overseas)");
    EXPECT_FALSE(w->findChild<QCheckBox*>("ChkAuto")->isHidden());
    grid->Select(2, 2);
    EXPECT_FALSE(grid->EditCell());  // item names are not edited
    // The same window asked for the direct expenses loads them afresh.
    w->loadForCode("EXPDIR");
    EXPECT_EQ(w->windowTitle(), "Direct Expenses");
    EXPECT_EQ(grid->Cols(), 23);
    EXPECT_EQ(grid->TextMatrix(2, 2), "Factory Wages");
    EXPECT_EQ(grid->TextMatrix(3, 3), "Variable");
    EXPECT_EQ(grid->Rows(), 5);
    grid->Select(2, 2);
    EXPECT_FALSE(grid->EditCell());
    // Delete All answered No changes nothing.
    prompt.answers = {Prompt::Answer::No};
    click(w, "cmdDelete");
    EXPECT_EQ(prompt.messages.last(), "Are You Sure, You Want To Delete The Records");
}

TEST_F(frmDirectExpTest, SalesSavedFromTheViewerShowInTheAccount) {
    const SampleProject p = SampleProject::writeTrading(ctx->db);
    p.makeCurrent(ctx->state);
    ctx->state.StatementType = "PNLTRD";
    auto* viewer = qobject_cast<frmBSCR*>(host->openWindow("frmBSCR"));
    QApplication::processEvents();
    FlexGrid* account = viewer->findChild<FlexGrid*>("Grid");
    const double before = account->ValueMatrix(2, 5);
    account->Select(2, 2);
    click(viewer, "cmdDetails");
    auto* w = qobject_cast<frmDirectExp*>(host->findWindow("frmDirectExp"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->loadedCode(), "SLSAMT");
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    // One hundred more of the first item in the estimated year.
    const double item = grid->ValueMatrix(2, 7);
    grid->setTextMatrix(2, 7, QString::number(item + 100));
    emit grid->AfterEdit(2, 7);
    click(w, "CmdSave");
    EXPECT_EQ(prompt.messages.last(), "Record Saved Successfully");
    EXPECT_TRUE(ctx->state.RefreshStatementGrid);
    click(w, "cmdExit");
    EXPECT_FALSE(ctx->state.RefreshStatementGrid);
    EXPECT_EQ(account->TextMatrix(2, 5), QString::number(before + 100, 'f', 2));
}

TEST_F(frmDirectExpTest, OtherIncomeDeleteKeyAndAProjectWithoutYears) {
    SampleBalanceSheet::MakeCurrent(*ctx, {.nature = "Trader", .unitType = 2, .projectionYears = 2});
    ctx->state.BaseYear = 2021;
    // Other income from the trading account: three fixed heads, no Auto/Manual choice.
    ctx->state.StatementType = "PNLTRD";
    ctx->state.FlagType = "OTRINC";
    auto* w = qobject_cast<frmDirectExp*>(host->openWindow("frmDirectExp"));
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    EXPECT_EQ(grid->TextMatrix(4, 2), "COMMISSION AND BROKERAGE RECEIVED");
    EXPECT_TRUE(w->findChild<QWidget*>("Frame2")->isHidden());
    EXPECT_TRUE(w->findChild<QCheckBox*>("ChkAuto")->isHidden());
    grid->Select(3, 2);
    EXPECT_FALSE(grid->TakesTyping(3, 2));  // the names are locked
    EXPECT_FALSE(grid->EditCell());
    int key = 0;

    // Indirect expenses: a stored line is deleted after the question, answered No it stays.
    w->loadForCode("EXPINDIR");
    grid->setTextMatrix(2, 2, "Rent");
    grid->setTextMatrix(2, 4, "120");
    grid->setRows(4);
    click(w, "CmdSave");
    ASSERT_EQ(grid->TextMatrix(2, 0), "1");
    grid->Select(2, 4);
    prompt.answers = {Prompt::Answer::No};
    key = 46;
    emit grid->KeyDown(key, 0);
    EXPECT_EQ(prompt.messages.last(), "Are you sure you want to DELETE this record");
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMADirectExp WHERE cType='EXPINDIR'").toInt(), 1);
    prompt.answers = {Prompt::Answer::Yes};
    key = 46;
    emit grid->KeyDown(key, 0);
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMADirectExp WHERE cType='EXPINDIR'").toInt(), 0);
    EXPECT_EQ(grid->TextMatrix(2, 2), "");

    // Without years in use there is no grid to save.
    ctx->state.UnitType = 0;
    ctx->state.ProjectionYears = 0;
    w->loadForCode("EXPINDIR");
    const int messages = prompt.messages.size();
    click(w, "CmdSave");
    EXPECT_EQ(prompt.messages.size(), messages);
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMADirectExp").toInt(), 0);
}

TEST_F(frmDirectExpTest, PurchasesByStatementAndDirectExpensesGrowingWithSales) {
    const SampleProject p = SampleProject::writeManufacturing(ctx->db);
    p.makeCurrent(ctx->state);
    for (const auto& [statement, first] :
         {std::pair<QString, QString>{"PNLMFC", "STEEL COIL"}, {"PNLTRD", "STEEL TUBES"}}) {
        SCOPED_TRACE(statement.toStdString());
        ctx->state.StatementType = statement;
        ctx->state.FlagType = "PURAMT";
        host->UnloadChildForms();
        QApplication::processEvents();
        auto* w = qobject_cast<frmDirectExp*>(host->openWindow("frmDirectExp"));
        EXPECT_EQ(w->findChild<FlexGrid*>("Grid")->TextMatrix(2, 2).left(first.size()), first);
    }
    // Direct expenses in Auto mode take the growth of the account's sales: 1400, 1540, 1680 ...
    ctx->state.StatementType = "PNLMFC";
    ctx->state.FlagType = "EXPDIR";
    auto* w = qobject_cast<frmDirectExp*>(host->findWindow("frmDirectExp"));
    w->loadForCode("EXPDIR");
    w->findChild<QRadioButton*>("OptAuto0")->click();
    QApplication::processEvents();
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    EXPECT_EQ(grid->TextMatrix(2, 5), "10");    // 1540 over 1400
    EXPECT_EQ(grid->TextMatrix(2, 7), "9.09");  // 1680 over 1540
    EXPECT_TRUE(grid->ColHidden(5));
}

TEST_F(frmDirectExpTest, SensitivityDirectionsChangeTheSensitivityAccount) {
    SampleBalanceSheet::MakeCurrent(*ctx, {.nature = "Trader", .unitType = 2, .projectionYears = 2});
    ctx->state.BaseYear = 2021;
    SampleBalanceSheet::PutItem(*ctx, 1, "IGDFIN", "TUBES");
    SampleBalanceSheet::PutDirectExp(*ctx, "SLSAMT", 1, 1, "TUBES", SampleBalanceSheet::Flat(500));
    SampleBalanceSheet::PutDirectExp(*ctx, "SLSAMT", 1001, 2, "TOTAL", SampleBalanceSheet::Flat(500));
    ctx->state.StatementType = "PNLTRD-SA";
    auto* viewer = qobject_cast<frmBSCR*>(host->openWindow("frmBSCR"));
    QApplication::processEvents();
    FlexGrid* account = viewer->findChild<FlexGrid*>("Grid");
    EXPECT_EQ(account->TextMatrix(2, 5), "500.00");  // estimated sales
    account->Select(2, 2);
    click(viewer, "cmdDetails");
    auto* w = qobject_cast<frmDirectExp*>(host->findWindow("frmDirectExp"));
    ASSERT_NE(w, nullptr);
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_EQ(grid->Cols(), 24);
    EXPECT_TRUE(w->findChild<QWidget*>("cmdDelete")->isHidden());
    EXPECT_TRUE(w->findChild<QRadioButton*>("OptAuto0")->isHidden());
    EXPECT_TRUE(w->findChild<QRadioButton*>("OptAuto1")->isHidden());
    EXPECT_TRUE(w->findChild<QCheckBox*>("ChkAuto")->isHidden());
    EXPECT_TRUE(grid->ColHidden(8));  // the estimated year's growth
    for (auto [row, col] : {std::pair{2, 9}, std::pair{2, 2}, std::pair{3, 3}}) {
        grid->Select(row, col);
        EXPECT_FALSE(grid->EditCell()) << row << "," << col;
    }
    grid->Select(2, 4);
    EXPECT_TRUE(grid->EditCell());
    grid->FinishEditing(true);
    grid->setTextMatrix(2, 3, "Decrease");
    grid->setTextMatrix(2, 4, "20");
    emit grid->AfterEdit(2, 4);
    EXPECT_EQ(grid->TextMatrix(2, 9), "400.00");
    EXPECT_EQ(grid->TextMatrix(3, 9), "400.00");  // the total
    click(w, "CmdSave");
    EXPECT_EQ(prompt.messages.last(), "Record Saved Successfully");
    EXPECT_TRUE(ctx->state.RefreshStatementGrid);
    EXPECT_EQ(ctx->db.scalar("SELECT nEstimated FROM DBCMADirectExp WHERE cType='SLSAMT' AND RecID=1").toDouble(), 500);
    click(w, "cmdExit");
    EXPECT_FALSE(ctx->state.RefreshStatementGrid);
    EXPECT_EQ(account->TextMatrix(2, 5), "400.00");
    EXPECT_EQ(account->TextMatrix(2, 7), "400.00");  // second projected year
    EXPECT_EQ(account->TextMatrix(2, 4), "500.00");  // second actual year
}

// A choice from the Fixed/Variable drop-down brings the keyboard back to the grid, on the next cell: digits
// typed next land there.
TEST_F(frmDirectExpTest, DropDownChoiceReturnsTheKeysToTheNextCell) {
    frmDirectExp* w = openIndirectExpenses();
    ASSERT_NE(w, nullptr);
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    grid->Select(2, 2);
    grid->setFocus();
    widgettest::typeFocused(grid, "Rent\r");
    ASSERT_EQ(grid->Col(), 3);
    ASSERT_TRUE(grid->EditCell());
    auto* combo = grid->findChild<QComboBox*>("flexGridCombo");
    ASSERT_NE(combo, nullptr);
    // A choice from the list: the list closes, then the choice is made.
    combo->setCurrentIndex(combo->findText("Variable"));
    combo->hidePopup();
    emit combo->activated(combo->currentIndex());
    QApplication::processEvents();
    EXPECT_EQ(grid->TextMatrix(2, 3), "Variable");
    EXPECT_EQ(grid->Col(), 4);
    widgettest::typeFocused(grid, "120\r");
    EXPECT_EQ(grid->TextMatrix(2, 4), "120.00");
    EXPECT_EQ(grid->TextMatrix(2, 3), "Variable");
}

// The expense type typed in full takes its choice, and none of its letters reaches the amount beside it:
// the amount typed next is the one stored.
TEST_F(frmDirectExpTest, AnExpenseTypeTypedInFullStaysInItsCell) {
    frmDirectExp* w = openIndirectExpenses();
    ASSERT_NE(w, nullptr);
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    for (const char* typed : {"Variable", "fixed"}) {
        SCOPED_TRACE(typed);
        grid->Select(2, 2);
        grid->setFocus();
        widgettest::typeFocused(grid, QString("Rent\r") + typed + "\t120\r");
        EXPECT_EQ(grid->TextMatrix(2, 3), QString(typed) == "fixed" ? "Fixed" : "Variable");
        EXPECT_EQ(grid->TextMatrix(2, 4), "120.00");
        EXPECT_EQ(grid->TextMatrix(2, 2), "Rent");
    }
}

// The indirect expenses typed as a user does: the name, Enter (which stops on the Fixed/Variable column),
// the first year's amount, Tab, the next year's growth, Enter. The digits go past the drop-down into the
// amount, the growth into the next year's "%", and the next year grows from the amount.
TEST_F(frmDirectExpTest, DigitsTypedOnTheExpenseTypeGoToTheAmount) {
    struct Case {
        int unitType;
        int firstYear;  // the first shown amount column
        int growth;     // the next shown year's "%" and amount
        int next;
    };
    // With one actual year the second actual year is hidden and the next shown year is the estimated one.
    for (const Case& c : {Case{2, 4, 5, 6}, Case{1, 4, 7, 8}, Case{0, 8, 9, 10}}) {
        SCOPED_TRACE(c.unitType);
        ctx->db.exec("DELETE FROM DBCMADirectExp");
        frmDirectExp* w = openIndirectExpenses(c.unitType, 3);
        ASSERT_NE(w, nullptr);
        FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
        grid->Select(2, 2);
        grid->setFocus();
        widgettest::typeFocused(grid, "Rent\r600\t5\r");
        EXPECT_EQ(grid->TextMatrix(2, 2), "Rent");
        EXPECT_EQ(grid->TextMatrix(2, c.firstYear), "600.00");
        EXPECT_EQ(grid->ValueMatrix(2, c.growth), 5);
        EXPECT_EQ(grid->TextMatrix(2, c.next), "630.00");
        EXPECT_NE(grid->TextMatrix(2, 3), "600");
        click(w, "CmdSave");
        EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMADirectExp WHERE cType='EXPINDIR'").toInt(), 1);
        prompt.answers = {Prompt::Answer::No};
        click(w, "cmdExit");
        QApplication::processEvents();
    }
}

// A line that holds figures but no particulars is not stored without a word: Save asks for its
// particulars. Cancel stores nothing and puts the cursor on the line; a name typed in the box is stored
// with the line; an empty box stores it as it is. Back asks the same through its Save.
TEST_F(frmDirectExpTest, SaveAsksForTheParticularsOfALineWithFigures) {
    frmDirectExp* w = openIndirectExpenses();
    ASSERT_NE(w, nullptr);
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    auto stored = [&](const QString& where = QString()) {
        return ctx->db
            .scalar("SELECT COUNT(*) FROM DBCMADirectExp WHERE cType='EXPINDIR'" +
                    (where.isEmpty() ? QString() : " AND " + where))
            .toInt();
    };
    auto typeFigureLine = [&] {
        // A figure in the first year of the blank line, typed without its particulars.
        grid->Select(grid->Rows() - 1, 4);
        grid->setFocus();
        widgettest::typeFocused(grid, "500\r");
    };
    typeFigureLine();
    const int line = 2;
    ASSERT_EQ(grid->ValueMatrix(line, 4), 500);
    ASSERT_EQ(grid->TextMatrix(line, 2), "");

    // Cancel: nothing stored, the cursor on the line's particulars, the figure kept.
    prompt.inputs.clear();
    click(w, "CmdSave");
    ASSERT_FALSE(prompt.messages.isEmpty());
    EXPECT_TRUE(prompt.messages.last().startsWith("Line 1 holds figures (31/03/2021 500.00) but no particulars"))
        << prompt.messages.last().toStdString();
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(grid->Row(), line);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->ValueMatrix(line, 4), 500);

    // Named in the box: stored under that name.
    prompt.inputs = {"office rent"};
    click(w, "CmdSave");
    EXPECT_EQ(prompt.messages.last(), "Record Saved Successfully");
    EXPECT_EQ(stored("cParticular='Office Rent' AND nActual1=500"), 1);
    EXPECT_EQ(stored(), 1);

    // Another unnamed line: an empty box stores it as it is.
    typeFigureLine();
    prompt.inputs = {""};
    click(w, "CmdSave");
    EXPECT_EQ(stored("cParticular='' AND nActual1=500"), 1);
    EXPECT_EQ(stored(), 2);

    // Back with an unnamed line typed: Save from the question, Cancel in the box keeps the window open.
    typeFigureLine();
    prompt.answers = {Prompt::Answer::Yes};
    prompt.inputs.clear();
    click(w, "cmdExit");
    QApplication::processEvents();
    EXPECT_NE(host->findWindow("frmDirectExp"), nullptr);
    EXPECT_EQ(stored(), 2);
}

// The Delete key on a manufacturer's sales: an export amount emptied takes its percentage with it, so that a later
// total does not bring it back; an excise percentage emptied takes its amount; an item emptied leaves a total that
// the amounts follow.
TEST_F(frmDirectExpTest, TheDeleteKeyOnTheSalesRows) {
    SampleBalanceSheet::MakeCurrent(*ctx, {.nature = "Manufacturer", .unitType = 2, .projectionYears = 2});
    ctx->state.BaseYear = 2021;
    SampleBalanceSheet::PutItem(*ctx, 1, "IGDFIN", "BOLTS");
    SampleBalanceSheet::PutItem(*ctx, 2, "IGDFIN", "NUTS");
    ctx->state.StatementType = "PNLMFC";
    ctx->state.FlagType = "SLSAMT";
    auto* w = qobject_cast<frmDirectExp*>(host->openWindow("frmDirectExp"));
    ASSERT_NE(w, nullptr);
    widgettest::showActive(*host);
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_EQ(grid->TextMatrix(8, 2), "Amt of Excise Duty");
    const auto type = [&](int row, const char* text) {
        grid->Select(row, 3);
        grid->setFocus();
        widgettest::typeFocused(grid, QString(text) + "\r");
    };
    const auto press = [&](int row) {
        grid->Select(row, 3);
        int key = 46;
        emit grid->KeyDown(key, 0);
    };
    type(2, "100");
    type(3, "50");
    type(6, "10");
    type(7, "4");
    EXPECT_EQ(grid->TextMatrix(5, 3), "6.67");
    EXPECT_EQ(grid->TextMatrix(8, 3), "6.00");
    press(6);
    EXPECT_EQ(grid->TextMatrix(5, 3), "0.00");
    press(7);
    EXPECT_EQ(grid->TextMatrix(8, 3), "0.00");
    type(6, "15");
    type(8, "9");
    press(3);
    EXPECT_EQ(grid->TextMatrix(4, 3), "100.00");
    EXPECT_EQ(grid->TextMatrix(6, 3), "10.00");
    EXPECT_EQ(grid->TextMatrix(8, 3), "6.00");
    type(2, "200");
    EXPECT_EQ(grid->TextMatrix(6, 3), "20.00");
    EXPECT_EQ(grid->TextMatrix(5, 3), "10.00");
}

// An export or excise amount above its year's total is refused with a message naming the total, and the cell keeps
// what it held (its percentage too); one within the total is taken. In rupees and in whole lakhs, for a trader, a
// service unit and a manufacturer.
TEST_F(frmDirectExpTest, AnExportOrExciseAmountAboveTheYearsTotalIsRefused) {
    struct Case {
        const char* nature;
        const char* format;
        const char* amountRow;  // the caption of the amount row typed
    };
    const Case cases[] = {{"Trader", "0.00", "Amt of Export Sales"},
                          {"Service Industry", "0", "Amt of Gross Receipts(Overseas)"},
                          {"Manufacturer", "0.00", "Amt of Export Sales"},
                          {"Manufacturer", "0", "Amt of Excise Duty"}};
    int variant = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(k.nature, k.format, k.amountRow).toStdString());
        host->UnloadChildForms();
        SampleBalanceSheet::MakeCurrent(
            *ctx, {.code = QString("EXP%1").arg(++variant), .nature = k.nature, .unitType = 2, .projectionYears = 2});
        ctx->state.BaseYear = 2021;
        ctx->state.AmountFormat = k.format;
        SampleBalanceSheet::PutItem(*ctx, 1, "IGDFIN", "BOLTS");
        ctx->state.StatementType = QString(k.nature) == "Manufacturer" ? "PNLMFC" : "PNLTRD";
        ctx->state.FlagType = "SLSAMT";
        auto* w = qobject_cast<frmDirectExp*>(host->openWindow("frmDirectExp"));
        ASSERT_NE(w, nullptr);
        widgettest::showActive(*host);
        FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
        int amountRow = -1;
        for (int r = 2; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 2) == k.amountRow) amountRow = r;
        ASSERT_GT(amountRow, 2);
        const auto type = [&](int row, int col, const QString& text) {
            grid->Select(row, col);
            grid->setFocus();
            widgettest::typeFocused(grid, text + "\r");
            QApplication::processEvents();
        };
        type(2, 3, "100");
        type(amountRow, 3, "40");
        const QString heldAmount = grid->TextMatrix(amountRow, 3), heldPercent = grid->TextMatrix(amountRow - 1, 3);
        EXPECT_EQ(grid->ValueMatrix(amountRow, 3), 40);
        prompt.messages.clear();
        type(amountRow, 3, "100.5");
        ASSERT_EQ(prompt.messages.size(), 1);
        const QString total = QString(k.format) == "0" ? "100" : "100.00";
        EXPECT_EQ(
            prompt.messages[0],
            QString("The %1 of 31/03/2021 cannot be greater than that year's TOTAL, %2.").arg(k.amountRow, total));
        EXPECT_EQ(grid->TextMatrix(amountRow, 3), heldAmount);
        EXPECT_EQ(grid->TextMatrix(amountRow - 1, 3), heldPercent);
        // A year without sales takes no export at all (the domestic sales would go below nothing).
        prompt.messages.clear();
        int totalRow = -1;
        for (int r = 2; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 2) == "TOTAL") totalRow = r;
        ASSERT_EQ(grid->ValueMatrix(totalRow, 9), 0);
        type(amountRow, 9, "5");
        ASSERT_EQ(prompt.messages.size(), 1);
        EXPECT_TRUE(prompt.messages[0].contains("TOTAL, 0")) << prompt.messages[0].toStdString();
        EXPECT_EQ(grid->ValueMatrix(amountRow, 9), 0);
        // The whole total is taken.
        prompt.messages.clear();
        type(amountRow, 3, "100");
        EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join(" / ").toStdString();
        EXPECT_EQ(grid->ValueMatrix(amountRow, 3), 100);
        // A percentage above 100 would give an amount above the total: refused the same way.
        prompt.messages.clear();
        type(amountRow - 1, 3, "150");
        ASSERT_EQ(prompt.messages.size(), 1);
        EXPECT_TRUE(prompt.messages[0].endsWith("TOTAL, " + total + ".")) << prompt.messages[0].toStdString();
        EXPECT_EQ(grid->ValueMatrix(amountRow, 3), 100);
        // An amount the growth carries into the next year, above that year's total: refused, naming that year.
        type(2, 5, "50");
        prompt.messages.clear();
        type(amountRow, 3, "80");
        ASSERT_EQ(prompt.messages.size(), 1);
        EXPECT_TRUE(prompt.messages[0].contains("of 31/03/2022 cannot")) << prompt.messages[0].toStdString();
        EXPECT_EQ(grid->ValueMatrix(amountRow, 3), 100);
        EXPECT_LE(grid->ValueMatrix(amountRow, 5), grid->ValueMatrix(totalRow, 5));
        prompt.defaultAnswer = Prompt::Answer::No;
    }
    host->UnloadChildForms();
}

// The growth switches of the purchases ask before they write over typed amounts: the Auto / Manual choice and an
// edit with "Auto Calculate" ticked. No keeps the choice and every figure; Yes computes as before; going back keeps
// what was computed, and a save stores it.
TEST_F(frmDirectExpTest, GrowthSwitchesAskBeforeTheyWriteOverTypedAmounts) {
    auto* w = openCopperPurchases();
    ASSERT_NE(w, nullptr);
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    auto* autoOption = w->findChild<QRadioButton*>("OptAuto0");
    auto* manualOption = w->findChild<QRadioButton*>("OptAuto1");
    auto* carry = w->findChild<QCheckBox*>("ChkAuto");
    ASSERT_EQ(grid->TextMatrix(2, 2), "COPPER");
    const auto amounts = [&] {
        QStringList out;
        for (int c = 3; c <= 13; c += 2) out << grid->TextMatrix(2, c);
        return out.join('|');
    };
    const QString typed = "20.00|24.00|26.00|30.00|32.00|34.00";
    ASSERT_EQ(amounts(), typed);
    ASSERT_TRUE(manualOption->isChecked());
    carry->setChecked(true);
    grid->Select(2, 7);

    // Auto changes no typed amount here (only the actual years follow their growth): nothing to ask.
    autoOption->click();
    QApplication::processEvents();
    EXPECT_TRUE(autoOption->isChecked());
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join("\n").toStdString();
    EXPECT_EQ(amounts(), typed);

    // Manual with "Auto Calculate" grows every later year by the estimated year's 8.33 %: asked, No keeps all, and the
    // keyboard is back in the grid.
    manualOption->setFocus();
    manualOption->click();
    QApplication::processEvents();
    ASSERT_EQ(prompt.messages.size(), 1);
    const QString question = prompt.messages.first();
    for (const char* part : {"Manual will replace figures typed in", "COPPER (", "30.00 -> 28.17", "34.00 -> 33.06"})
        EXPECT_TRUE(question.contains(part)) << part << " in\n" << question.toStdString();
    EXPECT_TRUE(autoOption->isChecked()) << "No keeps the choice";
    EXPECT_TRUE(grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(grid->Col(), 7);
    EXPECT_EQ(amounts(), typed);
    EXPECT_EQ(ctx->db.scalar("SELECT nProjected1 FROM DBCMADirectExp WHERE cType='PURAMT'").toDouble(), 30);

    // Yes computes at once.
    prompt.answers = {Prompt::Answer::Yes};
    manualOption->click();
    QApplication::processEvents();
    EXPECT_TRUE(manualOption->isChecked());
    EXPECT_EQ(amounts(), "20.00|24.00|26.00|28.17|30.52|33.06");

    // The years the switch computed are the program's: an edit with the box ticked carries its growth over them
    // without a question.
    const int asked = prompt.messages.size();
    grid->setTextMatrix(2, 7, "27");
    emit grid->AfterEdit(2, 7);
    EXPECT_EQ(prompt.messages.size(), asked) << prompt.messages.last().toStdString();
    EXPECT_EQ(amounts(), "20.00|24.00|27.00|30.38|34.18|38.45");

    // Typing along the row: the years the box carried are its own, so the next carry asks nothing.
    const int along = prompt.messages.size();
    grid->setTextMatrix(2, 9, "30");
    emit grid->AfterEdit(2, 9);
    EXPECT_EQ(prompt.messages.size(), along);
    EXPECT_EQ(amounts(), "20.00|24.00|27.00|30.00|33.33|37.03");
    // Cleared, they are the user's own: ticked again, the carry asks, and No leaves them; the edit's own growth
    // follows it, as with the box cleared. Yes carries.
    carry->setChecked(false);
    carry->setChecked(true);
    grid->setTextMatrix(2, 9, "31");
    emit grid->AfterEdit(2, 9);
    ASSERT_EQ(prompt.messages.size(), along + 1);
    EXPECT_TRUE(prompt.messages.last().contains("Auto Calculate will replace")) << prompt.messages.last().toStdString();
    EXPECT_EQ(amounts(), "20.00|24.00|27.00|31.00|33.33|37.03");
    EXPECT_EQ(grid->TextMatrix(2, 8), "14.81");
    prompt.answers = {Prompt::Answer::Yes};
    grid->setTextMatrix(2, 9, "31");
    emit grid->AfterEdit(2, 9);
    EXPECT_EQ(amounts(), "20.00|24.00|27.00|31.00|35.59|40.86");

    // Back to Auto keeps what was computed, and a save stores it.
    const int before = prompt.messages.size();
    autoOption->click();
    QApplication::processEvents();
    EXPECT_EQ(prompt.messages.size(), before);
    EXPECT_EQ(amounts(), "20.00|24.00|27.00|31.00|35.59|40.86");
    click(w, "CmdSave");
    EXPECT_EQ(ctx->db.scalar("SELECT nProjected3 FROM DBCMADirectExp WHERE cType='PURAMT'").toDouble(), 40.86);
}

// Auto on the direct expenses gives every line the sales' growth: a growth the user typed is asked about first, and
// No keeps the choice and the percentage.
TEST_F(frmDirectExpTest, DirectExpensesInAutoAskBeforeTakingTheSalesGrowthOverTypedPercentages) {
    SampleBalanceSheet::MakeCurrent(*ctx, {.nature = "Trader", .unitType = 2, .projectionYears = 2});
    ctx->state.BaseYear = 2021;
    SampleBalanceSheet::PutDirectExp(*ctx, "EXPDIR", 0, 1, "Freight", SampleBalanceSheet::Years({10, 11, 12, 13}));
    ctx->db.exec("UPDATE DBCMADirectExp SET nOptAuto=1,nEstimatedPer=5");
    ctx->state.StatementType = "PNLTRD";
    ctx->state.FlagType = "EXPDIR";
    auto* w = qobject_cast<frmDirectExp*>(host->openWindow("frmDirectExp"));
    ASSERT_NE(w, nullptr);
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_EQ(grid->TextMatrix(2, 2), "Freight");
    ASSERT_EQ(grid->TextMatrix(2, 7), "5.00");  // the estimated year's growth
    auto* autoOption = w->findChild<QRadioButton*>("OptAuto0");
    autoOption->click();
    QApplication::processEvents();
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages.first().contains("Freight (31/03/2023 %: 5.00 -> 0"))
        << prompt.messages.first().toStdString();
    EXPECT_FALSE(autoOption->isChecked());
    EXPECT_FALSE(grid->ColHidden(7));
    EXPECT_EQ(grid->TextMatrix(2, 7), "5.00");
    prompt.answers = {Prompt::Answer::Yes};
    autoOption->click();
    QApplication::processEvents();
    EXPECT_TRUE(autoOption->isChecked());
    EXPECT_TRUE(grid->ColHidden(7));
    EXPECT_EQ(grid->TextMatrix(2, 7), "0");
}

// The Auto / Manual choice computes the estimated and projected sales from quantities and prices, and the actual years
// keep what the user typed, wherever the cursor stands. Its question names each typed figure whose stored value
// changes, by that value: not a figure computed again alike ("720.00" and 720, 871.20 and 871.2), and a figure typed
// finer than it shows that becomes another one (12000.004 and 12000) with the digits that tell them apart.
TEST_F(frmDirectExpTest, TheAutoChoiceComputesTheLaterYearsAndKeepsTheActualYearsAsTyped) {
    SampleBalanceSheet::MakeCurrent(*ctx, {.nature = "Trader", .unitType = 2, .projectionYears = 2});
    ctx->state.BaseYear = 2024;
    ctx->state.QtyDetailsOn = true;
    using SampleBalanceSheet::Years;
    SampleBalanceSheet::PutItem(*ctx, 1, "IGDFIN", "Grey Castings");
    SampleBalanceSheet::PutItem(*ctx, 2, "IGDFIN", "Steel Box");
    SampleBalanceSheet::PutDirectExp(*ctx, "SLSAMT", 1, 1, "Grey Castings", Years({540, 630, 720, 810, 900}));
    SampleBalanceSheet::PutDirectExp(*ctx, "SLSAMT", 2, 2, "Steel Box", Years({100, 110, 871.2, 12000.004, 500}));
    SampleBalanceSheet::PutDirectExp(*ctx, "QSALES", 1, 1, "Grey Castings", Years({0, 0, 72, 80, 90}));
    SampleBalanceSheet::PutDirectExp(*ctx, "QSALES", 2, 2, "Steel Box", Years({0, 0, 8.712, 120, 5}));
    SampleBalanceSheet::PutRow(*ctx, "SLSPRC", 1, 1, "Grey Castings", Years({0, 0, 10, 10, 10}));
    SampleBalanceSheet::PutRow(*ctx, "SLSPRC", 2, 2, "Steel Box", Years({0, 0, 100, 100, 100}));
    auto* w = openTypedInManual("SLSAMT");
    ASSERT_NE(w, nullptr);
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    auto* autoOption = w->findChild<QRadioButton*>("OptAuto0");
    auto* manualOption = w->findChild<QRadioButton*>("OptAuto1");
    ASSERT_TRUE(manualOption->isChecked());
    ASSERT_EQ(grid->TextMatrix(3, 2), "Steel Box");
    ASSERT_EQ(grid->TextMatrix(4, 2), "TOTAL");
    const auto years = [&](int row) {
        QStringList out;
        for (int c = 3; c <= 11; c += 2) out << grid->TextMatrix(row, c);
        return out.join('|');
    };
    ASSERT_EQ(years(2), "540.00|630.00|720.00|810.00|900.00");
    // The cursor on the first actual year, where a growth step would give the second through its 0.00 %.
    grid->Select(2, 3);

    const QString question =
        "Auto will replace figures typed in SALES AMOUNT DETAILS:\n"
        "\nGrey Castings (31/03/2027: 810.00 -> 800.00)"
        "\nSteel Box (31/03/2027: 12000.004 -> 12000)"
        "\n\nReplace the typed figures? (No keeps them as they are.)";
    autoOption->click();
    QApplication::processEvents();
    ASSERT_EQ(prompt.messages, QStringList{question});
    EXPECT_TRUE(manualOption->isChecked()) << "No keeps the choice";
    EXPECT_EQ(years(2), "540.00|630.00|720.00|810.00|900.00");

    prompt.answers = {Prompt::Answer::Yes};
    autoOption->click();
    QApplication::processEvents();
    ASSERT_EQ(prompt.messages, QStringList({question, question}));
    EXPECT_TRUE(autoOption->isChecked());
    EXPECT_EQ(years(2), "540.00|630.00|720.00|800.00|900.00");
    EXPECT_EQ(years(3), "100.00|110.00|871.20|12000.00|500.00");
    EXPECT_EQ(years(4), "640.00|740.00|1591.20|12800.00|1400.00") << "the total follows the items";

    // Back to Manual with "Auto Calculate" ticked and the cursor on an actual year: nothing is grown over the
    // actual years or from them.
    w->findChild<QCheckBox*>("ChkAuto")->setChecked(true);
    grid->Select(3, 5);
    manualOption->click();
    QApplication::processEvents();
    EXPECT_TRUE(manualOption->isChecked());
    EXPECT_EQ(prompt.messages.size(), 2);
    EXPECT_EQ(years(2), "540.00|630.00|720.00|800.00|900.00");
    EXPECT_EQ(years(3), "100.00|110.00|871.20|12000.00|500.00");

    click(w, "CmdSave");
    QSqlQuery q = ctx->db.query(
        "SELECT nActual1,nActual2,nEstimated,nProjected1 FROM DBCMADirectExp WHERE cType='SLSAMT' AND nIGDID=2");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 100);
    EXPECT_EQ(q.value(1).toDouble(), 110);
    EXPECT_EQ(q.value(2).toDouble(), 871.2);
    EXPECT_EQ(q.value(3).toDouble(), 12000);
}

// A block of growth percentages pasted with "Auto Calculate" ticked asks once: about the typed years the last
// percentage would carry into, not the years the block's own percentages give. No keeps those years and lands the
// block; Yes carries.
TEST_F(frmDirectExpTest, APastedRowOfGrowthAsksOnceAndNoKeepsWhatItWouldCarry) {
    auto* w = openSteelBoxSales();
    ASSERT_NE(w, nullptr);
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_EQ(grid->TextMatrix(2, 2), "Steel Box");
    ASSERT_EQ(grid->TextMatrix(1, 6), "%");
    ASSERT_EQ(grid->TextMatrix(1, 7), "31/03/2026");
    w->findChild<QCheckBox*>("ChkAuto")->setChecked(true);
    const QString typed = "300.00|330.00|360.00|396.00|432.00|468.00|504.00";
    ASSERT_EQ(SalesYears(*grid, 2), typed);

    // 10 % in 2026, 2027 and 2028: 363.00, 399.30, 439.23 are the block's own; 2029 and 2030 would be carried.
    EXPECT_TRUE(grid->PasteText("10\t10\t10", 2, 6));
    ASSERT_EQ(prompt.messages.size(), 1) << prompt.messages.join("\n").toStdString();
    const QString question = prompt.messages.first();
    EXPECT_TRUE(question.startsWith("Auto Calculate will replace figures typed in SALES AMOUNT DETAILS:"))
        << question.toStdString();
    EXPECT_TRUE(question.contains("Steel Box (31/03/2029: 468.00 -> 483.15, 31/03/2030: 504.00 -> "))
        << question.toStdString();
    for (const char* blocks : {"396.00", "432.00", "360.00", "Grey Castings"})
        EXPECT_FALSE(question.contains(blocks)) << blocks << " in\n" << question.toStdString();
    EXPECT_EQ(SalesYears(*grid, 2), "300.00|330.00|363.00|399.30|439.23|468.00|504.00");
    for (int c : {6, 8, 10}) EXPECT_EQ(grid->TextMatrix(2, c), "10.00");
    EXPECT_EQ(grid->TextMatrix(2, 12), "0.00");
    EXPECT_EQ(SalesYears(*grid, 3), "50.00|60.00|70.00|80.00|90.00|100.00|110.00");
    EXPECT_EQ(grid->TextMatrix(4, 2), "TOTAL");
    EXPECT_EQ(grid->TextMatrix(4, 13), "568.00") << "the total follows the block";

    // The same block again, answered Yes: the later years grow by it.
    prompt.answers = {Prompt::Answer::Yes};
    EXPECT_TRUE(grid->PasteText("10\t10\t10", 2, 6));
    ASSERT_EQ(prompt.messages.size(), 2);
    EXPECT_EQ(prompt.messages[1], question);
    EXPECT_TRUE(SalesYears(*grid, 2).startsWith("300.00|330.00|363.00|399.30|439.23|483.15|"));
    EXPECT_NE(grid->TextMatrix(2, 15), "504.00");
    EXPECT_EQ(grid->TextMatrix(2, 12), "10.00");
}

// A block of years pasted from the first actual year lands as it is: no question for the years the block gives
// itself (the second actual year after the first), one question for the typed years after the block that
// "Auto Calculate" would carry into, for every line of the block at once.
TEST_F(frmDirectExpTest, APastedBlockOfYearsAsksOnlyAboutTheYearsAfterIt) {
    auto* w = openSteelBoxSales();
    ASSERT_NE(w, nullptr);
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_EQ(grid->TextMatrix(3, 2), "Grey Castings");
    // Put growths beside the actual years that a first year's edit would carry into the second.
    grid->setTextMatrix(2, 4, "5.00");
    grid->setTextMatrix(3, 4, "5.00");

    EXPECT_TRUE(grid->PasteText("100\t110\t121\r\n200\t220\t242\r\n", 2, 3));
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join("\n").toStdString();
    EXPECT_EQ(SalesYears(*grid, 2), "100.00|110.00|121.00|396.00|432.00|468.00|504.00");
    EXPECT_EQ(SalesYears(*grid, 3), "200.00|220.00|242.00|80.00|90.00|100.00|110.00");

    // With "Auto Calculate" ticked the growth of the last year pasted would go on over the typed years after it.
    w->findChild<QCheckBox*>("ChkAuto")->setChecked(true);
    EXPECT_TRUE(grid->PasteText("100\t110\t132\r\n200\t220\t264\r\n", 2, 3));
    ASSERT_EQ(prompt.messages.size(), 1) << prompt.messages.join("\n").toStdString();
    const QString question = prompt.messages.first();
    for (const char* named : {"Steel Box (31/03/2027: 396.00 -> 158.40", "Grey Castings (31/03/2027: 80.00 -> 316.80"})
        EXPECT_TRUE(question.contains(named)) << named << " in\n" << question.toStdString();
    EXPECT_FALSE(question.contains("31/03/2025")) << question.toStdString();
    EXPECT_EQ(SalesYears(*grid, 2), "100.00|110.00|132.00|396.00|432.00|468.00|504.00");
    EXPECT_EQ(SalesYears(*grid, 3), "200.00|220.00|264.00|80.00|90.00|100.00|110.00");
}

namespace {

// Grey Castings computed from quantities and prices (72, 80, 90 at 10), Steel Box without a price; both typed and
// saved in Manual mode, 2024 to 2028.
void PutGreyCastingsAndSteelBox(AppContext& ctx, const QString& code = "BSC001") {
    using SampleBalanceSheet::Years;
    SampleBalanceSheet::MakeCurrent(ctx, {.code = code, .nature = "Trader", .unitType = 2, .projectionYears = 2});
    ctx.state.BaseYear = 2024;
    ctx.state.QtyDetailsOn = true;
    SampleBalanceSheet::PutItem(ctx, 1, "IGDFIN", "Grey Castings");
    SampleBalanceSheet::PutItem(ctx, 2, "IGDFIN", "Steel Box");
    SampleBalanceSheet::PutDirectExp(ctx, "SLSAMT", 1, 1, "Grey Castings", Years({540, 630, 720, 810, 900}));
    SampleBalanceSheet::PutDirectExp(ctx, "SLSAMT", 2, 2, "Steel Box", Years({100, 110, 120, 130, 140}));
    ctx.db.exec("UPDATE DBCMADirectExp SET cOrigin='TTTTTTTTTT' WHERE cCodeNo=?", {code});
    SampleBalanceSheet::PutDirectExp(ctx, "QSALES", 1, 1, "Grey Castings", Years({0, 0, 72, 80, 90}));
    SampleBalanceSheet::PutRow(ctx, "SLSPRC", 1, 1, "Grey Castings", Years({0, 0, 10, 10, 10}));
}

QString StoredOrigins(AppContext& ctx, int item) {
    return ctx.db
        .scalar("SELECT cOrigin FROM DBCMADirectExp WHERE cCodeNo=? AND cType='SLSAMT' AND nIGDID=?",
                {ctx.state.CurrentClientCode, item})
        .toString();
}

// A prompt that runs `whileAsked` once, while its next question is on the screen.
struct PromptWhileAsked : ScriptedPrompt {
    std::function<void()> whileAsked;
    Answer question(const QString& text, Buttons buttons, Icon icon, const QString& title) override {
        if (whileAsked) std::exchange(whileAsked, {})();
        return ScriptedPrompt::question(text, buttons, icon, title);
    }
};

}  // namespace

// Under Auto the estimated and projected sales of an item computed from its quantities and prices are the program's:
// derived cells that take no typing, stored as placed, and so again once the window opens anew. The actual years and
// an item without a price take typing as before; back in Manual the computed years take typing again and stay the
// program's until typed over.
TEST_F(frmDirectExpTest, UnderAutoTheComputedSalesTakeNoTypingAndAreStoredAsThePrograms) {
    PutGreyCastingsAndSteelBox(*ctx);
    auto* w = openTypedInManual("SLSAMT");
    ASSERT_NE(w, nullptr);
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_EQ(grid->TextMatrix(2, 2), "Grey Castings");
    EXPECT_TRUE(grid->TakesTyping(2, 7));
    prompt.answers = {Prompt::Answer::Yes};
    w->findChild<QRadioButton*>("OptAuto0")->click();
    QApplication::processEvents();
    ASSERT_TRUE(w->findChild<QRadioButton*>("OptAuto0")->isChecked());
    ASSERT_EQ(SalesYears(*grid, 2).left(34), "540.00|630.00|720.00|800.00|900.00");

    const auto expectCells = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int c : {7, 9, 11}) {
            EXPECT_EQ(grid->CellKindAt(2, c), CellKind::Computed) << c;
            EXPECT_EQ(FigureOriginOf(grid->model(), 2, c), FigureOrigin::Placed) << c;
        }
        for (int c : {3, 5}) EXPECT_TRUE(grid->TakesTyping(2, c)) << c;
        for (int c : {3, 5, 7, 9, 11}) EXPECT_TRUE(grid->TakesTyping(3, c)) << "no price, " << c;
    };
    expectCells("switched to Auto");
    // Keys typed on a computed year do not land there; the actual year takes them.
    grid->Select(2, 7);
    grid->setFocus();
    widgettest::typeFocused(grid, "999\r");
    EXPECT_EQ(grid->TextMatrix(2, 7), "720.00");
    grid->Select(2, 5);
    widgettest::typeFocused(grid, "650\r");
    EXPECT_EQ(grid->TextMatrix(2, 5), "650.00");

    click(w, "CmdSave");
    EXPECT_EQ(StoredOrigins(*ctx, 1), "TTPPPPPPPP");
    EXPECT_EQ(StoredOrigins(*ctx, 2), "TTTTTTTTTT");
    expectCells("opened again in Auto");

    w->findChild<QRadioButton*>("OptAuto1")->click();
    QApplication::processEvents();
    ASSERT_TRUE(w->findChild<QRadioButton*>("OptAuto1")->isChecked());
    EXPECT_TRUE(grid->TakesTyping(2, 9));
    EXPECT_EQ(FigureOriginOf(grid->model(), 2, 9), FigureOrigin::Placed);
}

// At Yes the Auto choice is worked out again under the project's lock: when another workstation saved a price the
// question was worked out from while it was on the screen, the user is told and asked again, naming the figures as
// they would be now. Yes then places those; No keeps Manual and every figure.
TEST_F(frmDirectExpTest, TheAutoChoiceAsksAgainWhenAnotherWorkstationSavedAPriceMeanwhile) {
    const QString asked =
        "Auto will replace figures typed in SALES AMOUNT DETAILS:\n\nGrey Castings (31/03/2027: "
        "810.00 -> %1)\n\nReplace the typed figures? (No keeps them as they are.)";
    for (const Prompt::Answer again : {Prompt::Answer::Yes, Prompt::Answer::No}) {
        const auto yesOrNo = [](Prompt::Answer a) { return QString(a == Prompt::Answer::Yes ? "YES" : "NO"); };
        SCOPED_TRACE(yesOrNo(again).toStdString());
        host->UnloadChildForms();
        PutGreyCastingsAndSteelBox(*ctx, yesOrNo(again));
        auto* w = openTypedInManual("SLSAMT");
        ASSERT_NE(w, nullptr);
        FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
        ScriptedPrompt otherPrompt;
        AppContext other(AppPaths(root.path()), &otherPrompt);
        other.state = ctx->state;
        other.db.open(ConnectionSettings(other, dbName));
        PromptWhileAsked asking;
        asking.answers = {Prompt::Answer::Yes, again};
        asking.whileAsked = [&] {
            other.db.exec(
                "UPDATE DBCMAProjectionDtl SET nProjected1=11 WHERE cCodeNo=? AND cType='SLSPRC' AND nIGDID=1",
                {other.state.CurrentClientCode});
        };
        ctx->prompt = &asking;
        w->findChild<QRadioButton*>("OptAuto0")->click();
        QApplication::processEvents();
        ctx->prompt = &prompt;
        ASSERT_EQ(asking.messages.size(), 3) << asking.messages.join("\n---\n").toStdString();
        EXPECT_EQ(asking.messages[0], asked.arg("800.00"));
        EXPECT_TRUE(
            asking.messages[1].startsWith("The figures of SALES AMOUNT DETAILS were changed on another computer while "
                                          "the question was on the screen"))
            << asking.messages[1].toStdString();
        EXPECT_EQ(asking.messages[2], asked.arg("880.00"));
        const bool yes = again == Prompt::Answer::Yes;
        EXPECT_EQ(w->findChild<QRadioButton*>("OptAuto0")->isChecked(), yes);
        EXPECT_EQ(SalesYears(*grid, 2).left(34),
                  yes ? "540.00|630.00|720.00|880.00|900.00" : "540.00|630.00|720.00|810.00|900.00");
        EXPECT_EQ(FigureOriginOf(grid->model(), 2, 9), yes ? FigureOrigin::Placed : FigureOrigin::Typed);
        EXPECT_EQ(grid->CellKindAt(2, 9), yes ? CellKind::Computed : CellKind::Typed);
        other.db.close();
        prompt.answers = {Prompt::Answer::No};
    }
}

// Cleared by the user, "Auto Calculate" makes the years its carry placed the user's and no other placed figure (the
// second actual year the growth of the first placed with the box clear stays the program's). The box stores no flag:
// the window holds them unsaved, so Back asks, and Save stores them so, as a second workstation reads them.
TEST_F(frmDirectExpTest, ClearingAutoCalculateKeepsItsCarryAsTheUsersAndBackAsksToSaveIt) {
    auto* w = openCopperPurchases();
    ASSERT_NE(w, nullptr);
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    auto* carry = w->findChild<QCheckBox*>("ChkAuto");
    ASSERT_EQ(grid->TextMatrix(2, 2), "COPPER");
    const auto type = [&](int col, const QString& text) {
        grid->setTextMatrix(2, col, text);
        TakeTypedFigure(grid->model(), 2, col);
        emit grid->AfterEdit(2, col);
    };
    // The first actual year typed with the box clear: the second follows through its growth.
    prompt.defaultAnswer = Prompt::Answer::Yes;
    type(3, "22");
    ASSERT_EQ(FigureOriginOf(grid->model(), 2, 5), FigureOrigin::Placed);
    // Ticked, the estimated year carries its growth over the projected years.
    carry->setChecked(true);
    type(7, "27");
    for (int c : {9, 11, 13}) ASSERT_EQ(FillOf(grid->model(), 2, c), GrowthProjection::kAutoCalculate) << c;
    const QString carried = grid->TextMatrix(2, 13);
    carry->setChecked(false);
    for (int c : {9, 11, 13}) EXPECT_EQ(FigureOriginOf(grid->model(), 2, c), FigureOrigin::Typed) << c;
    EXPECT_EQ(FigureOriginOf(grid->model(), 2, 5), FigureOrigin::Placed) << "another writer's";
    EXPECT_EQ(grid->TextMatrix(2, 13), carried) << "the figures stay";

    prompt.messages.clear();
    prompt.defaultAnswer = Prompt::Answer::No;
    prompt.answers = {Prompt::Answer::Yes};  // Save
    click(w, "cmdExit");
    QApplication::processEvents();
    ASSERT_FALSE(prompt.messages.isEmpty());
    EXPECT_EQ(prompt.messages.first(), UnsavedEdits::Question);
    AppContext other(AppPaths(root.path()), &prompt);
    other.state = ctx->state;
    other.db.open(ConnectionSettings(other, dbName));
    const QString origins =
        other.db.scalar("SELECT cOrigin FROM DBCMADirectExp WHERE cType='PURAMT' AND nIGDID=1").toString();
    EXPECT_EQ(origins.mid(0, 6), "TPTTTT") << origins.toStdString();
}
