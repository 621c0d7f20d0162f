// The report viewer on screen (offscreen): opened as the report menu items open it, printed to a PDF
// and exported to a spreadsheet that are read back, Back to the statement viewer, and the loads that
// cannot show a form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "controls/ChildForms.h"
#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/WindowHost.h"
#include "controls/WindowRegistry.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "platform/AppPaths.h"
#include "platform/Document.h"
#include "platform/DocumentPainter.h"
#include "reports/FormTables.h"
#include "reports/windows/ReportWindows.h"
#include "reports/windows/frmForm2.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"
#include "support/XlsxReader.h"

namespace {

// Adds report windows and a plain widget named frmBSCR to the host, sets up a current
// manufacturing sample project, and provides helpers to open a report as the menu does, drain the
// event queue and read a printed PDF back as text.
class frmForm2Test : public WindowTest {
protected:
    // The frmBSCR entry gives Back from a sensitivity report a window to open, and the widget's
    // object name matches the key so that host->openNames() can report it.
    void registerWindows(WindowRegistry& registry) override {
        RegisterReportWindows(registry);
        registry.add("frmBSCR", [](AppContext&) -> QWidget* {
            auto* w = new QWidget;
            w->setObjectName("frmBSCR");
            return w;
        });
    }
    // The base SetUp runs first because it provides ctx. The amount format "0.00" is why figures
    // read as "96.00" and "150000.00" below. The preparer's name is set here so that tests can
    // look for it in prints and check that blank forms leave it out.
    void SetUp() override {
        WindowTest::SetUp();
        UseReportHeadingClient(*ctx);
        SampleProject p = SampleProject::writeManufacturing(ctx->db, "C001", 1);
        p.makeCurrent(ctx->state);
        ctx->state.AmountFormat = "0.00";
        ctx->state.PreparedByMemberName = "CA RAVI MEHTA";
    }
    // What a report menu item does: close the child windows, set the code, open the viewer.
    frmForm2* openReport(const QString& code) {
        // Closing every child first means each report opens in a fresh viewer. processEvents lets
        // events queued by the closing run before the next report's code is set.
        host->UnloadChildForms();
        QApplication::processEvents();
        // The viewer takes its report from FlagType when it opens, so the code must be set before
        // openWindow.
        ctx->state.FlagType = code;
        // qobject_cast yields nullptr when no frmForm2 comes back, for example after a load that
        // closes the viewer, so tests that use the window assert it first.
        return qobject_cast<frmForm2*>(host->openWindow("frmForm2"));
    }
    // Three passes rather than one, so that events posted while one pass runs are also handled.
    // This is a fixed count, not a wait on any condition.
    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // Waits at most 30 seconds and returns only standard output. If the tool is missing or fails,
    // the result is empty, and the text checks fail instead of the test hanging.
    static QString run(const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(30000);
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    // Prints the viewer's grid and writes the document as a PDF; returns its text.
    QString printToPdf(frmForm2* w, const QString& name, QString* info = nullptr) {
        // cmdPrint_Click builds the printout in ctx->state.ReportEditor; DocumentPainter then
        // writes that document as a PDF into the temporary directory. pdfinfo supplies the page
        // size and page count, and "pdftotext -layout" keeps columns in their places on each line,
        // with "-" sending the text to standard output.
        w->cmdPrint_Click();
        const QString file = dir.filePath(name);
        EXPECT_TRUE(DocumentPainter(*ctx->state.ReportEditor).writePdf(file));
        if (info) *info = run("pdfinfo", {file});
        return run("pdftotext", {"-layout", file, "-"});
    }

    // The interest chart's work table, as the loan window makes it.
    void createChartTable() {
        // The column order is the order the inserts below rely on: record, date, opening balance,
        // instalment, interest, closing balance, annual interest, principal.
        ctx->db.execText(QString("CREATE TEMPORARY TABLE %1 (RecID int NOT NULL, cDate varchar(15) NOT NULL, nOPBal "
                                 "double NOT NULL, nInstEMI double NOT NULL, nInterest double NOT NULL, nCLBal double "
                                 "NOT NULL, nAnnualInterest double NOT NULL, nPrincipalAmount double NOT NULL)")
                             .arg(Tables::DBTmpInterestChart));
    }

    // Removed when the fixture is destroyed; it holds each test's PDF and xlsx files.
    QTemporaryDir dir;
};

}  // namespace

// Form III opened from its menu code: the screen grid, its PDF in landscape, and its spreadsheet
// export, compared cell by cell with the screen.
TEST_F(frmForm2Test, FormThreeFromTheMenuPrintedAndExported) {
    frmForm2* w = openReport("FORM3");
    ASSERT_NE(w, nullptr);
    settle();
    EXPECT_EQ(w->windowTitle(), "FORM III");
    EXPECT_EQ(w->findChild<QLabel*>("lblHeading")->text(), "FORM III (ANALYSIS OF BALANCE SHEET)");
    EXPECT_FALSE(w->findChild<QWidget*>("FrameNotes")->isVisible());
    auto* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Rows(), ReportGridRows(Form3Table()));
    // Grid row 1 holds the year dates, and column 7 is the first year.
    EXPECT_EQ(grid->TextMatrix(1, 7), "31/03/2022");
    // The sample's provision for tax (worked in the engine's golden files): 96 in the first year.
    EXPECT_EQ(grid->TextMatrix(ReportRowOfName(Form3Table(), "TaxProvision"), 7), "96.00");
    EXPECT_FALSE(grid->TextMatrix(ReportRowOfName(Form3Table(), "CurrentAssets"), 9).isEmpty());
    for (const char* name : {"Frame1", "txtNote", "CmdExport", "cmdPrint", "cmdBack"})
        EXPECT_NE(w->findChild<QWidget*>(name), nullptr) << name;

    QString info;
    const QString text = printToPdf(w, "form3.pdf", &info);
    // pdfinfo gives the page size in points; 841.89 x 595.28 is A4 with the width larger, that is
    // landscape. The rounded form is accepted as well, since some pdfinfo builds print whole
    // points.
    EXPECT_TRUE(info.contains("841.89 x 595.28") || info.contains("842 x 595")) << info.toStdString();
    for (const char* expected :
         {"FORM III (ANALYSIS OF BALANCE SHEET)", "ACME TRADERS", "Expansion 2025", "As per balance sheet",
          "Base Year : 2022", "Page : 1", "PREPARED BY -", "CA RAVI MEHTA", "Current Liabilites", "31/03/2022"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains("31/03/2029"));
    EXPECT_FALSE(text.contains("31/03/2030")) << "a year the project does not use";

    const QString xlsx = dir.filePath("form3.xlsx");
    QStringList opened;
    // Both hooks are replaced so that the export opens no file dialog and launches no program;
    // opened records each path the window tries to open.
    w->askExportFileName = [&](const QString&, QWidget*) { return xlsx; };
    w->openExportedFile = [&](const QString& f) { opened << f; };
    w->CmdExport_Click();
    EXPECT_EQ(opened, QStringList{xlsx});
    const XlsxSheet s = ReadXlsx(xlsx);
    ASSERT_TRUE(s.ok);
    // Captions in A to D, eight years in use in E to L; the two unused projected years are gone.
    EXPECT_EQ(s.maxColumn(), 12);
    EXPECT_TRUE(s.merged("A6:D6")) << s.merges.join(' ').toStdString();
    EXPECT_TRUE(s.merged("E6:F6"));
    EXPECT_TRUE(s.merged("H6:L6"));
    EXPECT_EQ(s.text("E7"), "31/03/2022");
    EXPECT_EQ(s.text("L7"), "31/03/2029");
    // Every figure is written as the screen shows it, without a binary tail (89.76, not 89.76000000000001).
    QSet<QString> shown;
    for (int r = 0; r < grid->Rows(); ++r)
        for (int c = 0; c < grid->Cols(); ++c) {
            bool number = false;
            const double v = QString(grid->TextMatrix(r, c)).remove(',').toDouble(&number);
            if (number) shown << QString::number(v, 'g', 15);
        }
    int figures = 0;
    for (const XlsxCell& cell : s.cells) {
        if (!cell.isNumber) continue;
        ++figures;
        EXPECT_TRUE(shown.contains(cell.text)) << cell.text.toStdString();
    }
    // Guards against passing with no comparisons: at least 51 numeric cells must have been
    // checked.
    EXPECT_GT(figures, 50);
}

// Form II's document: every column as wide as its longest text, so each serial stands on one line with
// its caption, and the estimate line names the date of the estimated year.
TEST_F(frmForm2Test, FormTwoDocumentKeepsSerialsOnOneLineAndDatesItsEstimate) {
    // Set before the viewer opens so that the figures are laid out without decimals.
    ctx->state.AmountFormat = "0";
    frmForm2* w = openReport("FORM2");
    ASSERT_NE(w, nullptr);
    settle();
    QString info;
    const QString text = printToPdf(w, "form2.pdf", &info);
    // QFile::copy does not overwrite an existing file, so the copy from an earlier run is removed
    // first.
    QFile::remove(TestOutputDir() + "/form2-document.pdf");
    QFile::copy(dir.filePath("form2.pdf"), TestOutputDir() + "/form2-document.pdf");  // to look at
    // The estimated year is the base year plus UnitType. For example, a base year of 2022 with a
    // UnitType of 2 expects "31/03/2024".
    const QString estimated = "31/03/" + QString::number(ctx->state.BaseYear + ctx->state.UnitType);
    EXPECT_TRUE(text.contains("estimate for the year ended/ending " + estimated)) << text.toStdString();
    const QStringList lines = text.split('\n');
    // True when some line has the serial at its start or after a space, then whitespace, then the
    // caption. escape makes "(i.)" match as literal text.
    const auto lineWith = [&](const QString& serial, const QString& caption) {
        const QRegularExpression re("(^|\\s)" + QRegularExpression::escape(serial) + "\\s+" +
                                    QRegularExpression::escape(caption));
        for (const QString& line : lines)
            if (re.match(line).hasMatch()) return true;
        return false;
    };
    const std::pair<const char*, const char*> rows[] = {
        {"1.", "Gross Income"},     {"(i.)", "Domestic Sales"},   {"(a.)", "Imported"},
        {"(b.)", "Indigenous"},     {"(iii.)", "Power and fuel"}, {"(viii.)", "Add: Opening stock-in-process"},
        {"3.", "Net sales (1 - 2)"}};
    for (const auto& [serial, caption] : rows) EXPECT_TRUE(lineWith(serial, caption)) << serial << " " << caption;
    // A trimmed line that is only "(a", "(b", "(ii" or "13" means a serial column was too narrow
    // and wrapped.
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        EXPECT_FALSE(t == "(a" || t == "(b" || t == "(ii" || t == "13") << "a serial broken over lines";
    }
    // If pdfinfo gives no "Pages:" line, captured(1) is empty, toInt returns 0 and the EXPECT_GE
    // fails.
    const QRegularExpression pages("Pages:\\s+(\\d+)");
    const int count = pages.match(info).captured(1).toInt();
    EXPECT_GE(count, 1);
    EXPECT_LE(count, 2) << "Form II fits two landscape pages";
}

TEST_F(frmForm2Test, BlankFormPrintsWithoutThePreparer) {
    frmForm2* w = openReport("BLKFORM3");
    settle();
    auto* grid = w->findChild<FlexGrid*>("Grid");
    const int total = ReportRowOfName(Form3Table(), "CurrentAssets");
    // On a blank form the caption is still filled in, but the year column 9 stays empty.
    EXPECT_EQ(grid->TextMatrix(total, 5), "Total Current Assets(add 27 To 34)");
    EXPECT_TRUE(grid->TextMatrix(total, 9).isEmpty());
    const QString text = printToPdf(w, "blank.pdf");
    EXPECT_TRUE(text.contains("FORM III (ANALYSIS OF BALANCE SHEET)"));
    EXPECT_FALSE(text.contains("CA RAVI MEHTA")) << text.toStdString();
}

// Back from the sensitivity DSCR opens the statement viewer with the statement that matches the
// business nature, and clears the report code.
TEST_F(frmForm2Test, BackFromTheSensitivityDscrReturnsToTheStatementViewer) {
    struct Case {
        const char* nature;
        const char* statement;
    };
    for (const Case& c : {Case{"Manufacturer", "PNLMFC-SA"}, Case{"Trader", "PNLTRD-SA"}}) {
        SCOPED_TRACE(c.nature);
        ctx->state.BusinessNature = c.nature;
        // Cleared so that the check below shows Back set the statement type itself.
        ctx->state.StatementType.clear();
        frmForm2* w = openReport("FR-DSCR-SA");
        settle();
        EXPECT_TRUE(w->findChild<QPlainTextEdit*>("txtNote")->isVisible());
        w->cmdBack_Click();
        settle();
        EXPECT_EQ(ctx->state.StatementType, c.statement);
        EXPECT_TRUE(ctx->state.FlagType.isEmpty());
        EXPECT_EQ(host->openNames(), QStringList{"frmBSCR"});
    }
    // Back from any other report only closes the viewer.
    ctx->state.StatementType = "BSHT";
    frmForm2* w = openReport("FORM2");
    settle();
    w->cmdBack_Click();
    settle();
    EXPECT_TRUE(host->openNames().isEmpty());
    EXPECT_EQ(ctx->state.FlagType, "FORM2");
    EXPECT_EQ(ctx->state.StatementType, "BSHT");
}

TEST_F(frmForm2Test, LoadsThatCannotShowAFormCloseTheViewer) {
    // No year in use.
    ctx->state.UnitType = 0;
    ctx->state.ProjectionYears = 0;
    openReport("FORM2");
    settle();
    EXPECT_TRUE(prompt.messages.contains("No year is in use for this project. Please check the project settings."));
    EXPECT_TRUE(host->openNames().isEmpty());

    // A statement that fails: the message is shown and logged, and no half-filled form stays open.
    ctx->state.UnitType = 2;
    ctx->state.ProjectionYears = 5;
    prompt.messages.clear();
    // With the depreciation chart table renamed, the statement's query fails. The test expects
    // exactly one message and no viewer left open.
    ctx->db.execText(QString("RENAME TABLE %1 TO MovedAway").arg(Tables::DBCMADepChart));
    openReport("FORM2");
    settle();
    EXPECT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(host->openNames().isEmpty());
    // The failure must also be written to the application log under the window's name.
    QFile log(ctx->paths.logFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLocal8Bit(log.readAll()).contains("frmForm2"));
}

// Form V printed in landscape, the Nayak form's notes under the grid, and Form IV exported.
TEST_F(frmForm2Test, FormFivePrintedAndFormFourExported) {
    frmForm2* w = openReport("FORM5");
    settle();
    EXPECT_EQ(w->windowTitle(), "FORM V I Method of Lending");
    QString info;
    const QString text = printToPdf(w, "form5.pdf", &info);
    EXPECT_TRUE(info.contains("841.89 x 595.28") || info.contains("842 x 595")) << info.toStdString();
    for (const char* expected : {"FORM V (COMPUTATION OF MAXIMUM PERMISSIBLE BANK FINANCE FOR WORKING CAPITAL)",
                                 "ACME TRADERS", "Item 3 minus item 5", "Page : 1", "CA RAVI MEHTA"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();

    // The Nayak form shows its notes under the grid.
    w = openReport("FORM5III");
    settle();
    auto* notes = w->findChild<QPlainTextEdit*>("txtNote");
    EXPECT_TRUE(notes->isVisible());
    EXPECT_TRUE(notes->toPlainText().startsWith("NOTES:"));

    w = openReport("FORM4");
    settle();
    auto* grid = w->findChild<FlexGrid*>("Grid");
    EXPECT_EQ(grid->Rows(), ReportGridRows(Form4Table(true)));
    const QString xlsx = dir.filePath("form4.xlsx");
    w->askExportFileName = [&](const QString&, QWidget*) { return xlsx; };
    w->openExportedFile = [](const QString&) {};
    w->CmdExport_Click();
    const XlsxSheet s = ReadXlsx(xlsx);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.maxColumn(), 12);
    // Spreadsheet rows sit six below grid rows: grid row 1 (the dates) is row 7 and grid row 2 is
    // row 8, matching E7 in the Form III export.
    EXPECT_EQ(s.text("A8"), "A.");  // grid row 2, the first report row
    EXPECT_EQ(s.text("E7"), "31/03/2022");
}

// The debt-equity note appears under the grid on screen but is left out of the printout; the
// printed heading has its own spelling, "DEBT- EQUITY ANALYSIS".
TEST_F(frmForm2Test, DebtEquityNoteOnScreenNotInThePrint) {
    frmForm2* w = openReport("FR-DEA");
    ASSERT_NE(w, nullptr);
    settle();
    EXPECT_EQ(w->findChild<QLabel*>("lblHeading")->text(), "DEBT EQUITY ANALYSIS");
    EXPECT_TRUE(w->findChild<QWidget*>("FrameNotes")->isVisible());
    const QString note = w->findChild<QPlainTextEdit*>("txtNote")->toPlainText();
    EXPECT_TRUE(note.contains("Ideal Debt Equity Ratio is 2:1.")) << note.toStdString();
    auto* grid = w->findChild<FlexGrid*>("Grid");
    EXPECT_EQ(grid->Rows(), ReportGridRows(DebtEquityTable(false)));
    EXPECT_EQ(grid->TextMatrix(ReportRowOfName(DebtEquityTable(false), "DebtEquityRatio"), 5),
              "Debt Equity Ratio (Total (A) / Total (B)");
    const QString text = printToPdf(w, "dea.pdf");
    EXPECT_TRUE(text.contains("DEBT- EQUITY ANALYSIS")) << text.toStdString();
    EXPECT_TRUE(text.contains("Debt Equity Ratio"));
    EXPECT_FALSE(text.contains("Ideal Debt Equity")) << text.toStdString();
}

// The loan window leaves the schedule in the work table and the repayment method in the program
// state; the viewer shows the chart with the method's columns and prints it upright.
TEST_F(frmForm2Test, InterestChartFromTheLoanWindowPrintedInPortrait) {
    // Two schedule rows with interest of 15.5 and 7.25. The 22.75 expected in the grid and in the
    // print is their sum.
    createChartTable();
    ctx->db.exec(QString("INSERT INTO %1 VALUES(1,'28/02/2026',2000,1000,15.5,1000,0,1000),"
                         "(2,'31/03/2026',1000,1000,7.25,0,0,1000)")
                     .arg(Tables::DBTmpInterestChart));
    // true selects the layout in which grid column 13 and the printed PRINCIPAL heading are
    // hidden; false, further below, shows every column.
    ctx->state.vReportType = true;
    frmForm2* w = openReport("BBTRMLON");
    ASSERT_NE(w, nullptr);
    settle();
    EXPECT_EQ(w->windowTitle(), "INTEREST CHART");
    auto* grid = w->findChild<FlexGrid*>("Grid");
    EXPECT_EQ(grid->TextMatrix(3, 12), "22.75");
    EXPECT_TRUE(grid->model().ColHidden(13));
    QString info;
    const QString text = printToPdf(w, "chart.pdf", &info);
    // The width and height are swapped compared with the landscape checks, so the chart prints in
    // portrait.
    EXPECT_TRUE(info.contains("595.28 x 841.89") || info.contains("595 x 842")) << info.toStdString();
    for (const char* expected :
         {"INTEREST CHART", "OPENING", "ANNUAL", "28/02/2026", "31/03/2026", "15.5", "22.75", "PREPARED BY -"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("PRINCIPAL")) << "hidden for the fixed-principal method";
}

TEST_F(frmForm2Test, ProjectReportPrinted) {
    // Both rows carry the current client code and project id so that the report picks them up.
    // 1000 sq ft at 150 gives the value 150000, which is printed with the "0.00" format as
    // "150000.00".
    ctx->db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nPCID,cType,cDescription,cSupNameAdd,cUnit,nNumber,nArea,"
                         "nRate,nValue) VALUES(?,?,1,'LAND','PLOT 7','','SQFT',0,1000,150,150000)")
                     .arg(Tables::DBCMAProjectCost),
                 {ctx->state.CurrentClientCode, ctx->state.CurrentProjectId});
    ctx->db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,RecID,cType,cParticular,nValue) VALUES(?,?,1,'PROOWN',"
                         "'CAPITAL',150000)")
                     .arg(Tables::DBCMAMeansFinance),
                 {ctx->state.CurrentClientCode, ctx->state.CurrentProjectId});
    frmForm2* w = openReport("CRPROJ");
    ASSERT_NE(w, nullptr);
    settle();
    EXPECT_EQ(w->windowTitle(), "Cost Of Project And Means of Finance");
    auto* grid = w->findChild<FlexGrid*>("Grid");
    EXPECT_EQ(grid->TextMatrix(0, 0), "COST OF PROJECT:");
    const QString text = printToPdf(w, "project.pdf");
    for (const char* expected :
         {"COST OF PROJECT AND MEANS OF FINANCE", "COST OF PROJECT:", "Land Situated at PLOT 7", "1000SQFT @ 150.00",
          "Total Cost of Project", "MEANS OF FINANCE:", "CAPITAL", "Total Means of Finance", "150000.00"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

// The All Forms window: the groups enable their own boxes and clear every tick; the allocation
// ratio only for a manufacturer; the unit option follows the project's input unit.
TEST_F(frmForm2Test, AllFormsWindowGroupsAndUnits) {
    // Three cases: a manufacturer with input unit 2, a trader with 3, and a trader with -1, which
    // falls to option 0.
    struct Case {
        const char* nature;
        int inputUnit;
        const char* selected;
    };
    const Case cases[] = {
        {"Manufacturer", 2, "OptConvType2"}, {"Trader", 3, "OptConvType3"}, {"Trader", -1, "OptConvType0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inputUnit);
        ctx->state.BusinessNature = c.nature;
        ctx->state.InputFigureUnit = c.inputUnit;
        // The previous window is closed so that each case opens a new one that reads the new
        // nature and unit.
        host->UnloadChildForms();
        settle();
        QWidget* w = host->openWindow("FrmReports");
        ASSERT_NE(w, nullptr);
        settle();
        EXPECT_EQ(w->windowTitle(), "Report");
        EXPECT_EQ(w->findChild<QLabel*>("LblCaption")->text(), "REPORTS");
        EXPECT_TRUE(w->findChild<QRadioButton*>(c.selected)->isChecked());
        // ChkRpt10, the allocation ratio, is enabled only for a manufacturer.
        EXPECT_EQ(w->findChild<QCheckBox*>("ChkRpt10")->isEnabled(), QString(c.nature) == "Manufacturer");
        EXPECT_FALSE(w->findChild<QCheckBox*>("ChkRpt0")->isVisible());
        auto* group1 = w->findChild<QRadioButton*>("optGroup1");
        auto* group2 = w->findChild<QRadioButton*>("optGroup2");
        EXPECT_TRUE(group1->isChecked());
        EXPECT_TRUE(w->findChild<QWidget*>("fraGroup1")->isEnabled());
        EXPECT_FALSE(w->findChild<QWidget*>("fraGroup2")->isEnabled());
        // A box is ticked in one group and the other group is then chosen, in both directions, to
        // show that every switch clears the ticks.
        w->findChild<QCheckBox*>("ChkRpt11")->setChecked(true);
        group2->click();
        EXPECT_FALSE(w->findChild<QCheckBox*>("ChkRpt11")->isChecked()) << "switching groups clears the boxes";
        EXPECT_TRUE(w->findChild<QWidget*>("fraGroup2")->isEnabled());
        EXPECT_FALSE(w->findChild<QWidget*>("fraConversion")->isEnabled());
        w->findChild<QCheckBox*>("ChkRpt15")->setChecked(true);
        group1->click();
        EXPECT_FALSE(w->findChild<QCheckBox*>("ChkRpt15")->isChecked());
    }
}

// A print from the window: Form III into the editor document; a failure shows the message and no editor.
TEST_F(frmForm2Test, AllFormsPrintAndFailure) {
    // Group 2 with ChkRpt15 prints Form III; the check then looks for its heading and a caption in
    // the editor's text.
    QWidget* w = host->openWindow("FrmReports");
    settle();
    w->findChild<QRadioButton*>("optGroup2")->click();
    w->findChild<QCheckBox*>("ChkRpt15")->setChecked(true);
    w->findChild<cmd*>("cmdPrint")->Click();
    settle();
    EXPECT_TRUE(ctx->state.ReportEditor->Text().contains("FORM III (ANALYSIS OF BALANCE SHEET)"));
    EXPECT_TRUE(ctx->state.ReportEditor->Text().contains("Current Liabilites"));

    // Form I needs the bank-limits window, which this host does not have.
    w->findChild<QCheckBox*>("ChkRpt13")->setChecked(true);
    // The editor is cleared so that nothing from the first print can satisfy later checks.
    ctx->state.ReportEditor->clear();
    w->findChild<cmd*>("cmdPrint")->Click();
    settle();
    // Asserted so that last() is never called on an empty list.
    ASSERT_FALSE(prompt.messages.isEmpty());
    const QString last = prompt.messages.last();
    EXPECT_TRUE(last.startsWith("Some error has been occured during report generation. Please try again."))
        << last.toStdString();
    EXPECT_TRUE(last.contains("Particulars of the existing/proposed limits from the banks")) << last.toStdString();
}

// The ratio and funds are read from year column 9 on screen before printing, so the PDF is checked
// against exactly what the viewer shows.
TEST_F(frmForm2Test, DscrPrintedInLandscapeWithoutItsNote) {
    frmForm2* w = openReport("FR-DSCR");
    settle();
    auto* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_EQ(grid->Rows(), ReportGridRows(DscrTable()));
    const QString ratio = grid->TextMatrix(ReportRow(DscrTable(), statementLine::DebtServiceCoverage), 9);
    const QString funds = grid->TextMatrix(ReportRowOfName(DscrTable(), "Rec5"), 9);
    ASSERT_FALSE(ratio.isEmpty());
    EXPECT_TRUE(w->findChild<QPlainTextEdit*>("txtNote")->isVisible());
    QString info;
    const QString text = printToPdf(w, "dscr.pdf", &info);
    EXPECT_TRUE(info.contains("841.89 x 595.28") || info.contains("842 x 595")) << info.toStdString();
    for (const QString& expected : {QString("FINANCIAL RATIOS - DSCR"), QString("Debts to be serviced"), ratio, funds})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("The ideal ratio")) << text.toStdString();
}

TEST_F(frmForm2Test, RatiosWithCalculationExported) {
    // The calculation view has 28 columns. For the current-ratio row, column 12 holds the
    // estimated year's division and column 13 its result.
    frmForm2* w = openReport("RATIO_WF");
    settle();
    EXPECT_EQ(w->windowTitle(), "FINANCIAL RATIO WITH CALCULATION");
    auto* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_EQ(grid->Cols(), 28);
    const int currentRatio = ReportRowOfName(RatioTable(), "Rec8");
    const QString calculation = grid->TextMatrix(currentRatio, 12);  // estimated year
    const QString value = grid->TextMatrix(currentRatio, 13);
    ASSERT_TRUE(calculation.contains('/')) << calculation.toStdString();
    const QString xlsx = dir.filePath("ratios.xlsx");
    w->askExportFileName = [&](const QString&, QWidget*) { return xlsx; };
    w->openExportedFile = [](const QString&) {};
    w->CmdExport_Click();
    const XlsxSheet s = ReadXlsx(xlsx);
    ASSERT_TRUE(s.ok);
    QStringList texts;
    // Numbers are formatted with two decimals to compare with the screen's "0.00" texts; text
    // cells are compared as stored.
    for (const XlsxCell& c : s.cells) texts << (c.isNumber ? QString::number(c.number, 'f', 2) : c.text);
    for (const QString& expected : {QString("Formula"), QString("Current Assets/Current Liabilities"),
                                    QString("Calculation"), calculation, value})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
}

// The monthly interest chart of a large loan in rupees printed from the report viewer: every date and every
// figure stands on one line of its cell; the headings wrap at their spaces instead.
TEST_F(frmForm2Test, ThePrintedInterestChartKeepsEveryDateAndFigureOnOneLine) {
    // Fourteen month-end rows starting at 30/04/2024. Each month's interest is 1 % of the balance,
    // the instalment is fixed, and the balance falls by the principal, which is the instalment
    // minus the interest.
    createChartTable();
    QStringList dates;
    QDate d(2024, 4, 30);
    double balance = 987654321.10;
    for (int i = 1; i <= 14; ++i, d = d.addMonths(1)) {
        // The day is moved to the month's last day because addMonths keeps the day number.
        // 30/04/2024 plus one month is 30/05/2024, and this line turns it into 31/05/2024.
        d = QDate(d.year(), d.month(), d.daysInMonth());
        dates << d.toString("dd/MM/yyyy");
        const double interest = balance * 0.01;
        ctx->db.exec(QString("INSERT INTO %1 VALUES(?,?,?,?,?,?,0,?)").arg(Tables::DBTmpInterestChart),
                     {i, dates.last(), balance, 23456789.91, interest, balance - 23456789.91 + interest,
                      23456789.91 - interest});
        balance -= 23456789.91 - interest;
    }
    ctx->state.vReportType = false;  // the EMI layout: every column shown
    frmForm2* w = openReport("BBTRMLON");
    ASSERT_NE(w, nullptr);
    settle();
    const QString text = printToPdf(w, "interest-chart.pdf");
    for (const QString& date : dates)
        EXPECT_TRUE(text.contains(date)) << date.toStdString() << "\n" << text.toStdString();
    // First month: 987654321.10 × 0.01 = 9876543.211, printed with two decimals as "9876543.21".
    EXPECT_TRUE(text.contains("9876543.21")) << "the first month's interest";
}
