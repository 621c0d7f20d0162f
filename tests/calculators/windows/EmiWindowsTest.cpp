/*
 * Drives the EMI calculator and the comparative EMI table offscreen through their named controls
 * and checks the grid text cell by cell against worked figures. CalcWindowTest opens each window
 * with a scripted prompt that records every message, while the report test uses DbTest because the
 * print heading reads the client from the database. The report is painted to a PDF and read back
 * as text, and the export swaps the file dialog and the opener for lambdas so the written workbook
 * can be found and read.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include "CalcWindowTestSupport.h"
#include "calculators/windows/CalculatorWindows.h"
#include "calculators/windows/FrmFMCom_EMI.h"
#include "calculators/windows/FrmFMEMI.h"
#include "controls/FlexGrid.h"
#include "platform/Document.h"
#include "platform/DocumentPainter.h"
#include "support/WindowTest.h"
#include "support/XlsxReader.h"

using namespace calctest;

// Figures worked by financial_cases.py in tests/calculators (closed-form instalments, the loan run
// period by period).

namespace {

// Gathers every column's text of row r, so a whole row compares in one check; row 0 is the
// heading.
QStringList row(const FlexGridModel& g, int r) {
    QStringList cells;
    for (int c = 0; c < g.Cols(); ++c) cells << g.TextMatrix(r, c);
    return cells;
}

// Runs pdftotext with -layout so each table row stays on one text line, which the regexes below
// rely on. It waits at most 30 s; if the tool is absent or too slow the text is empty and the
// contains checks fail.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

using EmiWindow = CalcWindowTest;

// The defaults are 100,000 at 5% over 36 months, so there is one heading row plus 36 rows. Cells
// show whole numbers: 100,000 × 5/1200 = 416.67 shows as 417, and 36 × 2,997.09 − 100,000 = 7,895
// of total interest.
TEST_F(EmiWindow, OpensWithTheDefaultMonthlySchedule) {
    auto w = open<FrmFMEMI>();
    EXPECT_EQ(w->windowTitle(), "EMI Calculator");
    EXPECT_EQ(text(w.get(), "CboMOP"), "Monthly");
    EXPECT_EQ(text(w.get(), "Label1(2)"), "Duration(in Month)");
    const FlexGrid& g = *w->grid();
    ASSERT_EQ(g.Rows(), 37);
    EXPECT_EQ(row(g, 0), (QStringList{"Month", "E.M.I.", "Principal", "Interest", "Principal Outstanding",
                                      "Cummulative Interest"}));
    // 2,997.09 a month; the first month's interest 416.67, principal 2,580.42.
    EXPECT_EQ(row(g, 1), (QStringList{"1", "2997", "2580", "417", "97420", "417"}));
    EXPECT_EQ(row(g, 36), (QStringList{"36", "2997", "2985", "12", "0", "7895"}));
    EXPECT_EQ(g.ColWidth(0), 1000);
    EXPECT_EQ(g.ColWidth(3), 1500);
    EXPECT_EQ(g.RowHeight(0), 600);
    EXPECT_TRUE(g.CellFontBold(0, 2));
}

// Each case changes only the controls it names and keeps the rest, such as the 100,000 amount and
// the 5% rate, from the defaults.
TEST_F(EmiWindow, ScheduleByModeTimingAndRate) {
    auto w = open<FrmFMEMI>();
    // Quarterly at 5%: 1.25% a quarter over 12 quarters, 9,025.83 each.
    choose(w.get(), "CboMOP", "Quarterly");
    EXPECT_EQ(text(w.get(), "Label1(2)"), "Duration(in Quarter)");
    set(w.get(), "txtnomonth", "12");
    click(w.get(), "cmdcalculate");
    ASSERT_EQ(w->grid()->Rows(), 13);
    EXPECT_EQ(row(*w->grid(), 1), (QStringList{"1", "9026", "7776", "1250", "92224", "1250"}));
    // The first heading stays "Month" in every mode; only the duration label follows the mode.
    EXPECT_EQ(w->grid()->TextMatrix(0, 0), "Month");
    choose(w.get(), "CboMOP", "Half Yearly");
    EXPECT_EQ(text(w.get(), "Label1(2)"), "Duration(in Half Year)");
    choose(w.get(), "CboMOP", "Yearly");
    EXPECT_EQ(text(w.get(), "Label1(2)"), "Duration(in Year)");

    // Monthly, paid at the start of each month: the first instalment is all principal.
    choose(w.get(), "CboMOP", "Monthly");
    set(w.get(), "txtnomonth", "36");
    tick(w.get(), "ChkPayEarly", true);
    click(w.get(), "cmdcalculate");
    // Paid at the start, nothing is yet owed for a period, so the first 2,985 is all principal.
    // The second period's interest is 97,015 × 5/1200 = 404.23, shown as 404.
    EXPECT_EQ(row(*w->grid(), 1), (QStringList{"1", "2985", "2985", "0", "97015", "0"}));
    EXPECT_EQ(w->grid()->TextMatrix(2, 3), "404");

    // A negative rate passes the check and gives equal principal instalments without interest.
    tick(w.get(), "ChkPayEarly", false);
    set(w.get(), "txtamount", "1000");
    set(w.get(), "txtintrate", "-5");
    set(w.get(), "txtnomonth", "10");
    // 1,000 over 10 instalments at no interest gives 100 each, and the principal outstanding falls
    // by 100 a row.
    click(w.get(), "cmdcalculate");
    ASSERT_EQ(w->grid()->Rows(), 11);
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(row(*w->grid(), r),
                  (QStringList{QString::number(r), "100", "100", "0", QString::number(1000 - 100 * r), "0"}));
}

// Clear unticks ChkPayEarly and moves the focus to the amount, but keeps the 36-month grid. Every
// failed check then empties it to the heading alone, which the lambda checks after each step.
TEST_F(EmiWindow, ChecksAfterClearLeaveOnlyTheHeading) {
    auto w = open<FrmFMEMI>();
    tick(w.get(), "ChkPayEarly", true);
    click(w.get(), "cmdclear");
    EXPECT_EQ(focused(), "txtamount");
    EXPECT_FALSE(w->findChild<QCheckBox*>("ChkPayEarly")->isChecked());
    EXPECT_EQ(w->grid()->Rows(), 37);  // Clear keeps the grid
    expectChecks(w.get(), "cmdcalculate",
                 {
                     {nullptr, nullptr, "Loan Amount cannot be blank", "txtamount"},
                     {"txtamount", "50000", "Rate of Interest cannot be blank", "txtintrate"},
                     {"txtintrate", "9", "Duration in Months cannot be blank", "txtnomonth"},
                 },
                 [&](const CheckStep& s) { EXPECT_EQ(w->grid()->Rows(), 1) << s.message; });
}

// The print heading reads the current client from the database.
using EmiReport = DbTest;

// cmd1 builds the landscape report document in the shared state; cmdReport writes the workbook.
TEST_F(EmiReport, ReportAndExport) {
    auto w = std::make_unique<FrmFMEMI>(*ctx);
    widgettest::showActive(*w);
    click(w.get(), "cmd1");
    const Document& doc = *ctx->state.ReportEditor;
    EXPECT_TRUE(doc.isLandscape());
    const QString pdf = TestOutputDir() + "/emi-report.pdf";
    QString error;
    ASSERT_TRUE(DocumentPainter(doc).writePdf(pdf, &error)) << error.toStdString();
    const QString pages = pdfText(pdf);
    EXPECT_TRUE(pages.contains("EMI Report"));
    EXPECT_TRUE(pages.contains(QRegularExpression("Month\\s+E.M.I.\\s+Principal\\s+Interest")));
    EXPECT_TRUE(pages.contains(QRegularExpression("\\b1\\s+2997\\s+2580\\s+417\\s+97420\\s+417\\b")));
    EXPECT_TRUE(pages.contains(QRegularExpression("\\b36\\s+2997\\s+2985\\s+12\\s+0\\s+7895\\b")));

    const QString xlsx = TestOutputDir() + "/emi-export.xlsx";
    QFile::remove(xlsx);
    w->askExportFile = [&](const QString&, QWidget*) { return xlsx; };
    QString opened;
    w->openExportedFile = [&](const QString& f) { opened = f; };
    click(w.get(), "cmdReport");
    EXPECT_EQ(opened, xlsx);
    const XlsxSheet sheet = ReadXlsx(xlsx);
    ASSERT_TRUE(sheet.ok);
    // Scans every sheet row rather than fixed cells, and matches the first and last instalments by
    // their key cells only.
    bool first = false, last = false;
    for (int r = 1; r <= sheet.maxRow(); ++r) {
        const QString a = sheet.text(QString("A%1").arg(r)), b = sheet.text(QString("B%1").arg(r));
        const QString e = sheet.text(QString("E%1").arg(r)), f = sheet.text(QString("F%1").arg(r));
        if (a == "1" && b == "2997" && e == "97420") first = true;
        if (a == "36" && e == "0" && f == "7895") last = true;
    }
    EXPECT_TRUE(first);
    EXPECT_TRUE(last);
}

using ComparativeEmiWindow = CalcWindowTest;

// The columns are "Year" plus (5 − 1) / 0.25 + 1 = 17 rate columns. The rows are the heading plus
// years 1 to 100 on a 100,000 loan, so 1% over 12 months gives 8,378.54.
TEST_F(ComparativeEmiWindow, TableSizesAndFigures) {
    auto w = open<FrmFMCom_EMI>();
    EXPECT_EQ(w->windowTitle(), "Comparitive EMI");
    const FlexGrid& g = *w->grid();
    ASSERT_EQ(g.Cols(), 18);  // "Year" and 1% to 5% in steps of 0.25
    ASSERT_EQ(g.Rows(), 101);
    EXPECT_EQ(g.TextMatrix(0, 0), "Year");
    EXPECT_EQ(g.TextMatrix(0, 1), "1.00%");
    EXPECT_EQ(g.TextMatrix(0, 2), "1.25%");
    EXPECT_EQ(g.TextMatrix(0, 17), "5.00%");
    EXPECT_EQ(g.TextMatrix(1, 0), "1");
    EXPECT_EQ(g.TextMatrix(1, 1), "8378.54");
    EXPECT_EQ(g.TextMatrix(100, 0), "100");
    EXPECT_EQ(g.TextMatrix(100, 17), "419.52");

    tick(w.get(), "Check1", true);
    click(w.get(), "cmdcalculate");
    // Check1 pays in advance, so 886.01 is lower than the 886.93 paid in arrears for the same
    // cell.
    EXPECT_EQ(g.TextMatrix(10, 2), "886.01");  // 1.25% over 120 months, paid in advance

    // A range of one rate gives a single rate column beside "Year".
    choose(w.get(), "FromCombo", "7");
    choose(w.get(), "Tocombo", "7");
    click(w.get(), "cmdcalculate");
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.Rows(), 101);

    // The widest range: 393 rate columns, computed and shown quickly.
    choose(w.get(), "FromCombo", "1");
    // From 1% to 99% there are (99 − 1) / 0.25 + 1 = 393 rate columns. The timer runs through the
    // repaint so the drawing counts toward the 1,500 ms, and the time is printed for reference.
    choose(w.get(), "Tocombo", "99");
    QElapsedTimer timer;
    timer.start();
    click(w.get(), "cmdcalculate");
    w->grid()->repaint();
    const qint64 ms = timer.elapsed();
    EXPECT_EQ(g.Cols(), 394);
    EXPECT_EQ(g.TextMatrix(0, 393), "99.00%");
    std::printf("comparative table 1%% to 99%%: %lld ms\n", static_cast<long long>(ms));
    EXPECT_LT(ms, 1500);
}

// A refused range keeps the 18 columns the window opened with.
TEST_F(ComparativeEmiWindow, ChecksKeepTheTable) {
    auto w = open<FrmFMCom_EMI>();
    choose(w.get(), "FromCombo", "6");
    choose(w.get(), "Tocombo", "5");
    click(w.get(), "cmdcalculate");
    EXPECT_EQ(prompt.messages, QStringList{"Please Check Interest Rate"});
    EXPECT_EQ(focused(), "FromCombo");
    EXPECT_EQ(w->grid()->Cols(), 18);
    // The lists compare as numbers: 10 lies above 9.
    choose(w.get(), "FromCombo", "9");
    choose(w.get(), "Tocombo", "10");
    click(w.get(), "cmdcalculate");
    // From 9% to 10% there are 5 rate columns plus "Year". Column 1 is then 9% over one year,
    // 8,745.15, which must survive the later Clear and the refused check.
    EXPECT_EQ(w->grid()->Cols(), 6);

    click(w.get(), "cmdclear");
    EXPECT_EQ(text(w.get(), "txtamount"), "");
    prompt.messages.clear();
    click(w.get(), "cmdcalculate");
    EXPECT_EQ(prompt.messages, QStringList{"Loan Amount can not be blank"});
    EXPECT_EQ(focused(), "txtamount");
    EXPECT_EQ(w->grid()->Cols(), 6);
    EXPECT_EQ(w->grid()->TextMatrix(1, 1), "8745.15");
}

// The host registers the calculator windows so the table can open an EMI window by name in the
// same MDI area.
TEST_F(ComparativeEmiWindow, DoubleClickOpensTheEmiCalculator) {
    WindowTestHost host(*ctx);
    RegisterCalculatorWindows(host.registry());
    widgettest::showActive(host);
    auto* table = qobject_cast<FrmFMCom_EMI*>(host.openWindow("FrmFMCom_EMI"));
    ASSERT_NE(table, nullptr);

    // 1.25% for 10 years: 120 months of 886.93.
    auto* emi = qobject_cast<FrmFMEMI*>(table->OpenEmiForCell(10, 2));
    ASSERT_NE(emi, nullptr);
    EXPECT_EQ(text(emi, "txtamount"), "100000.00");
    EXPECT_EQ(text(emi, "txtintrate"), "1.25");
    EXPECT_EQ(text(emi, "txtnomonth"), "120");
    EXPECT_EQ(emi->grid()->Rows(), 121);
    EXPECT_EQ(emi->grid()->TextMatrix(1, 1), "887");
    EXPECT_EQ(host.mdiArea()->subWindowList().size(), 2);  // the table stays open

    // The heading row gives a duration of 0, the "Year" column the rate text "Year": both refused.
    prompt.messages.clear();
    // Both refusals come from the EMI window's own checks, so the messages are its texts.
    table->OpenEmiForCell(0, 3);
    EXPECT_EQ(prompt.messages, QStringList{"Duration in Months cannot be blank"});
    prompt.messages.clear();
    table->OpenEmiForCell(5, 0);
    EXPECT_EQ(prompt.messages, QStringList{"Rate of Interest cannot be blank"});
}
