/*
 * Opens four calculator windows in turn, fills their inputs, presses Report and reads back the
 * shared report document kept in the context state. Each report is checked for the window's
 * heading in table 200 and for its caption and value columns in table 201. The report must carry
 * the window's labels and box texts exactly as they stand, spelling and odd values included. Every
 * window writes into the same document, so each block of checks sees the report of the window used
 * last.
 */
#include "CalcWindowTestSupport.h"
#include "calculators/windows/FrmFMDepreciation.h"
#include "calculators/windows/FrmFMFVInv.h"
#include "calculators/windows/FrmFMIR.h"
#include "calculators/windows/frmFMALIRR.h"
#include "platform/Document.h"

// The Report buttons print what the windows show: captions as shown, texts as they stand.

using namespace calctest;

namespace {
// Reads rows 1 through TableRows inclusive, so report rows are 1-based here. An empty table gives
// an empty list.
QStringList column(const Document& doc, int id, int col) {
    QStringList texts;
    for (int r = 1; r <= doc.TableRows(id); ++r) texts << doc.TableCellText(id, r, col);
    return texts;
}
}  // namespace

using ReportButtons = CalcWindowTest;

TEST_F(ReportButtons, EachCalculatorPrintsItsCaptionsAndValues) {
    const Document& doc = *ctx->state.ReportEditor;

    // Straight line: the 90000 between cost and salvage, spread over 60 months taken as 5 years,
    // gives 18000.00 a year. The year box is never set, yet it is reported as "0".
    auto dep = open<FrmFMDepreciation>("SLM");
    set(dep.get(), "txtinitialcost", "100000");
    set(dep.get(), "txtsalvagevalue", "10000");
    set(dep.get(), "txtlife", "60");
    click(dep.get(), "cmdcalculate");
    click(dep.get(), "cmdReport");
    EXPECT_EQ(doc.TableCellText(200, 1, 1), "Depreciation - Straight Line Method (SLM)");
    EXPECT_EQ(column(doc, 201, 1), (QStringList{"INITIAL COST", "SALVAGE VALUE", "LIFE (IN MONTHS)",
                                                "YEAR FOR DEPRECIATION CALCULATION", "Depreciation Per Year"}));
    EXPECT_EQ(column(doc, 201, 2), (QStringList{"100000", "10000", "60", "0", "18000.00"}));

    // PV mode: 5000 a month for 24 months at 1% a month discounts to 106216.94. The unticked
    // early-payment box is reported with an empty value.
    auto fv = open<FrmFMFVInv>("PV");
    set(fv.get(), "txt1", "12");
    set(fv.get(), "txt2", "24");
    set(fv.get(), "txt3", "5000");
    click(fv.get(), "cmdcalculate");
    click(fv.get(), "cmdReport");
    EXPECT_EQ(doc.TableCellText(200, 1, 1), "Future Value of Investment");
    EXPECT_EQ(column(doc, 201, 1),
              (QStringList{"Annual percentage rate (%)", "Total number of payments", "Monthly income",
                           "Payment at the begining of the period", "Present Value"}));
    EXPECT_EQ(column(doc, 201, 2), (QStringList{"12", "24", "5000", "", "106216.94"}));

    // No Calculate is pressed, so the rate row shows 0.00. The ticked early-payment box is
    // reported as "a", and the table carries two differently written advance-EMI rows.
    auto ir = open<FrmFMIR>();
    set(ir.get(), "txtamount", "100000");
    set(ir.get(), "txtemi", "8884.88");
    set(ir.get(), "txtduration", "12");
    tick(ir.get(), "ChkPayEarly", true);
    click(ir.get(), "cmdReport");
    EXPECT_EQ(doc.TableCellText(200, 1, 1), "Interest Rate");
    EXPECT_EQ(
        column(doc, 201, 1),
        (QStringList{"LOAN AMOUNT", "EMI", "DURATION (IN MONTHS)", "HOW MANY MONTHS DO YOU EXPECT TO SAVE (IN MONTHS)",
                     "NO. OF ADVANCE EMI", "No. of Advance E.M.I.", "INTREST RATE (P.A.) %"}));
    EXPECT_EQ(column(doc, 201, 2), (QStringList{"100000", "8884.88", "12", "0", "0", "a", "0.00"}));

    // With default inputs only, the report is a 12-row table: input captions and values in columns
    // 1 and 2, outputs in columns 3 and 4, each side headed in row 1.
    auto al = open<frmFMALIRR>();
    click(al.get(), "cmdcalculate");
    click(al.get(), "cmdReport");
    EXPECT_EQ(doc.TableCellText(200, 1, 1), "Auto Loan IRR Calculator");
    EXPECT_EQ(doc.TableRows(201), 12);
    EXPECT_EQ(column(doc, 201, 1).mid(0, 3), (QStringList{"Input", "COST", "LOAN AMOUNT"}));
    EXPECT_EQ(doc.TableCellText(201, 10, 1), "MFR. SUBV INCLUDED IN IRR");
    EXPECT_EQ(doc.TableCellText(201, 10, 2), "YES");
    EXPECT_EQ(doc.TableCellText(201, 11, 2), "Dealer");
    EXPECT_EQ(column(doc, 201, 3).mid(0, 3), (QStringList{"Output", "MARGIN MONEY TO DEALER", "GROSS LTV (%)"}));
    EXPECT_EQ(doc.TableCellText(201, 2, 4), "0.00");
    EXPECT_EQ(doc.TableCellText(201, 7, 4), "0");
}
