/*
 * Drives two schedule-making windows through their refusal checks, a successful Calculate, the
 * Report buttons and Clear. The written-down-value test shows that a refused Calculate leaves the
 * earlier schedule in the grid, and that the report copies the inputs and one row per schedule
 * line. The deposit test fixes the context clock and moves between the input, setup and result
 * frames. It shows that rows edited in the setup grid survive frame switches and change the next
 * Calculate.
 */
#include <QGroupBox>

#include "CalcWindowTestSupport.h"
#include "calculators/windows/FrmFMDepreciationWDV.h"
#include "calculators/windows/FrmFMFDR.h"
#include "controls/FlexGrid.h"
#include "platform/Document.h"

// Rows worked by schedule_cases.py in tests/calculators.

using namespace calctest;

using WdvWindow = CalcWindowTest;

TEST_F(WdvWindow, ChecksScheduleClearAndReport) {
    auto w = open<FrmFMDepreciationWDV>();
    EXPECT_EQ(w->windowTitle(), "Depreciation");
    EXPECT_EQ(w->findChild<QGroupBox*>("frmmain")->title(), "Depreciation - Written Down Value");
    // Before any Calculate the grid holds only its heading row.
    EXPECT_EQ(w->grid()->Rows(), 1);
    EXPECT_EQ(w->grid()->TextMatrix(0, 1), "Period");
    set(w.get(), "txtAmount", "");
    // The rows fill boxes in the order the checks run, so each click gets one check further.
    // txtAmount is emptied beforehand so its check can fire. The last row sets a calculation date
    // one day before the purchase date. After every refusal the grid must still be at its heading
    // row.
    expectChecks(w.get(), "cmdcalculate",
                 {
                     {"txtRate", "", "Interest Rate cannot be blank", "txtRate"},
                     {"txtRate", "15", "Cost of Assests cannot be blank", "txtAmount"},
                     {"txtAmount", "100000", "Date of Purchase/use cannot be blank", "txtDate_Inv"},
                     {"txtDate_Inv", "15/06/2015", "Date of calculation cannot be blank", "txtDate_Calc"},
                     {"txtDate_Calc", "14/06/2015", "Date of calculation cannot be before then Date of purchase !",
                      "txtDate_Inv"},
                 },
                 [&](const CheckStep& s) { EXPECT_EQ(w->grid()->Rows(), 1) << s.message; });
    set(w.get(), "txtDate_Calc", "20/05/2017");
    prompt.messages.clear();
    click(w.get(), "cmdcalculate");
    EXPECT_TRUE(prompt.messages.isEmpty());
    // A clean run gives the heading plus two schedule lines. The report below likewise has three
    // rows, the last covering 01/04/2016 To 31/03/2017.
    ASSERT_EQ(w->grid()->Rows(), 3);
    EXPECT_EQ(w->grid()->TextMatrix(2, 4), "25137.30");

    // A failed check leaves the schedule as it was.
    set(w.get(), "txtDate_Calc", "20/05/2216");
    click(w.get(), "cmdcalculate");
    // 20/05/2216 lies almost 201 years after 15/06/2015, past the 100-year limit.
    EXPECT_EQ(lastMessage(), "Date of calculation cannot be more than 100 years after the date of purchase");
    EXPECT_EQ(w->grid()->Rows(), 3);

    set(w.get(), "txtDate_Calc", "20/05/2017");
    click(w.get(), "cmdReport");
    const Document& doc = *ctx->state.ReportEditor;
    EXPECT_EQ(doc.TableCellText(200, 1, 1), "Depreciation - Written Down Value");
    EXPECT_EQ(doc.TableCellText(201, 1, 1), "RATE OF DEPRECIATION (%)");
    EXPECT_EQ(doc.TableCellText(201, 3, 2), "15/06/2015");
    // Table 202 mirrors the schedule grid: a heading row and two period rows.
    EXPECT_EQ(doc.TableRows(202), 3);
    EXPECT_EQ(doc.TableCellText(202, 3, 2), "01/04/2016 To 31/03/2017");

    click(w.get(), "cmdclear");
    for (const char* box : {"txtRate", "txtAmount", "txtDate_Inv", "txtDate_Calc"})
        EXPECT_EQ(text(w.get(), box), "") << box;
    EXPECT_EQ(w->grid()->Rows(), 1);
}

using FdrWindow = CalcWindowTest;

TEST_F(FdrWindow, FramesSetupRowsAndReports) {
    // Fixing the clock makes the default calculation date filled in on opening predictable:
    // 15/08/2016.
    ctx->now = [] { return QDateTime(QDate(2016, 8, 15), QTime(10, 0)); };
    auto w = open<FrmFMFDR>();
    EXPECT_EQ(w->windowTitle(), "Future Value of Investment");
    EXPECT_EQ(text(w.get(), "txtdtcalc"), "15/08/2016");
    EXPECT_EQ(text(w.get(), "Combo_Due"), "Quarterly");
    EXPECT_EQ(text(w.get(), "Combo_Ded"), "Quarterly");
    // Only the input frame shows at first; the setup and result frames are reached through buttons
    // used below.
    EXPECT_TRUE(w->inputFrame()->isVisible());
    EXPECT_FALSE(w->setupFrame()->isVisible());
    EXPECT_FALSE(w->resultFrame()->isVisible());

    set(w.get(), "txtamount", "100000");
    set(w.get(), "txtirate", "10");
    set(w.get(), "txtdtinv", "15/05/2015");
    set(w.get(), "txttdsrate", "10");
    // TDS deducted less often than interest falls due is refused.
    choose(w.get(), "Combo_Due", "Yearly");
    click(w.get(), "cmdcalculate");
    EXPECT_EQ(prompt.messages, QStringList{"Specify TDS Deducted according to Interest Due Period"});
    EXPECT_EQ(focused(), "Combo_Ded");
    EXPECT_TRUE(w->inputFrame()->isVisible());

    choose(w.get(), "Combo_Due", "Quarterly");
    click(w.get(), "cmdcalculate");
    // A successful Calculate replaces the input frame with the result frame.
    EXPECT_FALSE(w->inputFrame()->isVisible());
    EXPECT_TRUE(w->resultFrame()->isVisible());
    const FlexGrid& result = *w->resultGrid();
    ASSERT_EQ(result.Rows(), 7);
    EXPECT_EQ(result.TextMatrix(3, 3), "644.00");
    EXPECT_EQ(result.TextMatrix(6, 4), "112257.26");

    // The setup rows stay while the window is open; an edit there changes the next Calculate.
    click(w.get(), "cmdexit2");
    EXPECT_TRUE(w->inputFrame()->isVisible());
    click(w.get(), "cmd1");
    EXPECT_TRUE(w->setupFrame()->isVisible());
    FlexGrid& setup = *w->tdsgrid();
    ASSERT_EQ(setup.Rows(), 3);
    // Row 1 receives 10000 in column 2 and 20 in column 3. The setup report made by cmd3 shows the
    // 10000 in its own row 2, column 3.
    setup.setRow(1);
    setup.setCol(2);
    ASSERT_TRUE(setup.EditCell());
    setup.setEditText("10000");
    setup.FinishEditing();
    setup.setCol(3);
    ASSERT_TRUE(setup.EditCell());
    setup.setEditText("20");
    setup.FinishEditing();
    click(w.get(), "cmd3");
    EXPECT_EQ(ctx->state.ReportEditor->TableCellText(200, 1, 1), "TDS Rate Setup");
    EXPECT_EQ(ctx->state.ReportEditor->TableCellText(202, 2, 3), "10000");
    click(w.get(), "cmdexit1");
    // Recalculating with the edited setup changes cell (3,3) from 644.00 to 0.00 and the final
    // figure from 112257.26 to 113215.24. The setup grid keeps its three rows.
    click(w.get(), "cmdcalculate");
    EXPECT_EQ(result.TextMatrix(3, 3), "0.00");
    EXPECT_EQ(result.TextMatrix(6, 4), "113215.24");
    EXPECT_EQ(setup.Rows(), 3);

    // cmd4 reports the result frame under the window title, with an eight-row table 202.
    click(w.get(), "cmd4");
    EXPECT_EQ(ctx->state.ReportEditor->TableCellText(200, 1, 1), "Future Value of Investment");
    EXPECT_EQ(ctx->state.ReportEditor->TableRows(202), 8);

    click(w.get(), "cmdexit2");
    // The input-frame report uses its own heading, different from the window title.
    click(w.get(), "cmdReport");
    const Document& doc = *ctx->state.ReportEditor;
    EXPECT_EQ(doc.TableCellText(200, 1, 1), "Fix Deposit Receipt (FDR) Interest");
    EXPECT_EQ(doc.TableCellText(201, 3, 1), "INTEREST DUE");
    EXPECT_EQ(doc.TableCellText(201, 3, 2), "Quarterly");
    EXPECT_EQ(doc.TableCellText(201, 4, 1), "DATE OF INVESTMENT [DD/MM/YYYY]");

    // After Clear the amount and then the investment date are refused.
    widgettest::showActive(*w);  // the report's editor took the focus
    // Clear puts "0" rather than an empty text in every box, and the checks treat "0" as blank.
    click(w.get(), "cmdclear");
    for (const char* box : {"txtamount", "txtirate", "txtdtinv", "txttdsrate", "txtdtcalc"})
        EXPECT_EQ(text(w.get(), box), "0") << box;
    prompt.messages.clear();
    click(w.get(), "cmdcalculate");
    EXPECT_EQ(prompt.messages, QStringList{"Amount can not be blank"});
    EXPECT_EQ(focused(), "txtamount");
    set(w.get(), "txtamount", "5000");
    set(w.get(), "txtirate", "8");
    prompt.messages.clear();
    click(w.get(), "cmdcalculate");
    EXPECT_EQ(prompt.messages, QStringList{"Investment Date can not be blank"});
    EXPECT_EQ(focused(), "txtdtinv");
}
