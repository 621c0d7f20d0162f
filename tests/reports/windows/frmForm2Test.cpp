// The report viewer on screen (offscreen): opened as the report menu items open it, printed to a PDF
// and exported to a spreadsheet that are read back, Back to the statement viewer, and the loads that
// cannot show a form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

#include "controls/ChildForms.h"
#include "controls/FlexGrid.h"
#include "controls/WindowHost.h"
#include "controls/WindowRegistry.h"
#include "core/Tables.h"
#include "platform/DocumentPainter.h"
#include "platform/XlsxReader.h"
#include "reports/windows/ReportWindows.h"
#include "reports/windows/frmForm2.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

// A main window as far as the viewer needs one: child windows by name, closing them all.
class TestHost : public QMainWindow, public WindowHost {
public:
    explicit TestHost(AppContext& ctx) : ctx_(ctx) {
        mdi_ = new QMdiArea(this);
        setCentralWidget(mdi_);
        resize(1200, 800);
        RegisterReportWindows(registry_);
        registry_.add("frmBSCR", [](AppContext&) -> QWidget* {
            auto* w = new QWidget;
            w->setObjectName("frmBSCR");
            return w;
        });
    }
    QWidget* openWindow(const QString& name) override {
        QWidget* w = registry_.create(name, ctx_);
        if (w) ShowChildWindow(mdi_, w);
        return w;
    }
    void UnloadChildForms() override { ::UnloadChildForms(mdi_); }
    void LoadCurrentProject() override {}
    void RestoreLastSelection() override {}
    void SaveCurrentSelection() override {}
    WindowRegistry& registry() override { return registry_; }
    QMdiArea* mdiArea() const override { return mdi_; }

    // What a report menu item does: close the child windows, set the code, open the viewer.
    frmForm2* openReport(const QString& code) {
        UnloadChildForms();
        QApplication::processEvents();
        ctx_.state.FlagType = code;
        return qobject_cast<frmForm2*>(openWindow("frmForm2"));
    }
    QStringList openNames() const {
        QStringList names;
        for (QMdiSubWindow* s : mdi_->subWindowList())
            if (s->widget() && s->isVisible()) names << s->widget()->objectName();
        return names;
    }

private:
    AppContext& ctx_;
    QMdiArea* mdi_;
    WindowRegistry registry_;
};

class frmForm2Test : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        UseReportHeadingClient(*ctx);
        SampleProject p = SampleProject::writeManufacturing(ctx->db, "C001", 1);
        p.makeCurrent(ctx->state);
        ctx->state.AmountFormat = "0.00";
        ctx->state.PreparedByMemberName = "CA RAVI MEHTA";
        host = std::make_unique<TestHost>(*ctx);
        host->show();
    }
    void TearDown() override {
        host.reset();
        DbTest::TearDown();
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    static QString run(const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(30000);
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    // Prints the viewer's grid and writes the document as a PDF; returns its text.
    QString printToPdf(frmForm2* w, const QString& name, QString* info = nullptr) {
        w->cmdPrint_Click();
        const QString file = dir.filePath(name);
        EXPECT_TRUE(DocumentPainter(*ctx->state.ReportEditor).writePdf(file));
        if (info) *info = run("pdfinfo", {file});
        return run("pdftotext", {"-layout", file, "-"});
    }

    std::unique_ptr<TestHost> host;
    QTemporaryDir dir;
};

}  // namespace

TEST_F(frmForm2Test, FormThreeFromTheMenuPrintedAndExported) {
    frmForm2* w = host->openReport("FORM3");
    ASSERT_NE(w, nullptr);
    settle();
    EXPECT_EQ(w->windowTitle(), "FORM III");
    EXPECT_EQ(w->findChild<QLabel*>("lblHeading")->text(), "FORM III (ANALYSIS OF BALANCE SHEET)");
    EXPECT_FALSE(w->findChild<QWidget*>("FrameNotes")->isVisible());
    auto* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Rows(), 88);
    EXPECT_EQ(grid->TextMatrix(1, 7), "31/03/2022");
    // The sample's provision for tax (worked in the engine's golden files): 96 in the first year.
    EXPECT_EQ(grid->TextMatrix(11, 7), "96.00");
    EXPECT_FALSE(grid->TextMatrix(57, 9).isEmpty());
    for (const char* name : {"Frame1", "txtNote", "CmdExport", "cmdPrint", "cmdBack"})
        EXPECT_NE(w->findChild<QWidget*>(name), nullptr) << name;

    QString info;
    const QString text = printToPdf(w, "form3.pdf", &info);
    EXPECT_TRUE(info.contains("841.89 x 595.28") || info.contains("842 x 595")) << info.toStdString();
    for (const char* expected :
         {"FORM III (ANALYSIS OF BALANCE SHEET)", "ACME TRADERS", "Expansion 2025", "As per balance sheet",
          "Base Year : 2022", "Page : 1", "PREPARED BY -", "CA RAVI MEHTA", "Current Liabilites", "31/03/2022"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains("31/03/2029"));
    EXPECT_FALSE(text.contains("31/03/2030")) << "a year the project does not use";

    const QString xlsx = dir.filePath("form3.xlsx");
    QStringList opened;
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
}

TEST_F(frmForm2Test, BlankFormPrintsWithoutThePreparer) {
    frmForm2* w = host->openReport("BLKFORM3");
    settle();
    auto* grid = w->findChild<FlexGrid*>("Grid");
    EXPECT_EQ(grid->TextMatrix(57, 5), "Total Current Assets(add 27 To 34)");
    EXPECT_TRUE(grid->TextMatrix(57, 9).isEmpty());
    const QString text = printToPdf(w, "blank.pdf");
    EXPECT_TRUE(text.contains("FORM III (ANALYSIS OF BALANCE SHEET)"));
    EXPECT_FALSE(text.contains("CA RAVI MEHTA")) << text.toStdString();
}

TEST_F(frmForm2Test, BackFromTheSensitivityDscrReturnsToTheStatementViewer) {
    struct Case {
        const char* nature;
        const char* statement;
    };
    for (const Case& c : {Case{"Manufacturer", "PNLMFC-SA"}, Case{"Trader", "PNLTRD-SA"}}) {
        SCOPED_TRACE(c.nature);
        ctx->state.BusinessNature = c.nature;
        ctx->state.StatementType.clear();
        frmForm2* w = host->openReport("FR-DSCR-SA");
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
    frmForm2* w = host->openReport("FORM2");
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
    host->openReport("FORM2");
    settle();
    EXPECT_TRUE(prompt.messages.contains("No year is in use for this project. Please check the project settings."));
    EXPECT_TRUE(host->openNames().isEmpty());

    // A statement that fails: the message is shown and logged, and no half-filled form stays open.
    ctx->state.UnitType = 2;
    ctx->state.ProjectionYears = 5;
    prompt.messages.clear();
    ctx->db.execText(QString("RENAME TABLE %1 TO MovedAway").arg(Tables::DBCMADepChart));
    host->openReport("FORM2");
    settle();
    EXPECT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(host->openNames().isEmpty());
    QFile log(ctx->paths.logFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLocal8Bit(log.readAll()).contains("frmForm2"));
}

TEST_F(frmForm2Test, FormFivePrintedAndFormFourExported) {
    frmForm2* w = host->openReport("FORM5");
    settle();
    EXPECT_EQ(w->windowTitle(), "FORM V I Method of Lending");
    QString info;
    const QString text = printToPdf(w, "form5.pdf", &info);
    EXPECT_TRUE(info.contains("841.89 x 595.28") || info.contains("842 x 595")) << info.toStdString();
    for (const char* expected : {"FORM V (COMPUTATION OF MAXIMUM PERMISSIBLE BANK FINANCE FOR WORKING CAPITAL)",
                                 "ACME TRADERS", "Item 3 minus item 5", "Page : 1", "CA RAVI MEHTA"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();

    // The Nayak form shows its notes under the grid.
    w = host->openReport("FORM5III");
    settle();
    auto* notes = w->findChild<QPlainTextEdit*>("txtNote");
    EXPECT_TRUE(notes->isVisible());
    EXPECT_TRUE(notes->toPlainText().startsWith("NOTES:"));

    w = host->openReport("FORM4");
    settle();
    auto* grid = w->findChild<FlexGrid*>("Grid");
    EXPECT_EQ(grid->Rows(), 33);
    const QString xlsx = dir.filePath("form4.xlsx");
    w->askExportFileName = [&](const QString&, QWidget*) { return xlsx; };
    w->openExportedFile = [](const QString&) {};
    w->CmdExport_Click();
    const XlsxSheet s = ReadXlsx(xlsx);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.maxColumn(), 12);
    EXPECT_EQ(s.text("A8"), "A.");  // grid row 2, the first report row
    EXPECT_EQ(s.text("E7"), "31/03/2022");
}
