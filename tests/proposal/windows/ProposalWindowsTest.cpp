/*
 * Drives the proposal windows of one seeded client through their widgets and checks what the
 * grids, the prompts and the database hold afterwards. The fixture seeds client C001 with project
 * 1 and a single bank-limit row, and points the shared state at them, so every window loads that
 * project. Typing and keys go through the widgettest helpers. Answers to questions are queued in
 * prompt.answers and shown messages are read back from prompt.messages. Printing is checked by
 * writing the shared ReportEditor document to a PDF and reading it back as text with pdftotext.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>

#include "controls/Cmd.h"
#include "controls/DocumentWindow.h"
#include "controls/FlexGrid.h"
#include "controls/TextWym.h"
#include "controls/UnsavedEdits.h"
#include "controls/WidgetTestSupport.h"
#include "controls/WindowRegistry.h"
#include "core/ClientMaster.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "platform/Document.h"
#include "platform/DocumentPainter.h"
#include "proposal/windows/FrmProposalStatus.h"
#include "proposal/windows/FrmSenctionDtl.h"
#include "proposal/windows/ProposalWindows.h"
#include "proposal/windows/frmGenInfo.h"
#include "proposal/windows/frmProjectCost.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"

namespace {

class ProposalWindowsTest : public DbTest {
protected:
    // The base setup runs first, and a fatal failure there stops here because the inserts below
    // need its database. The client code and project id must match the inserted rows, since each
    // window reads them from the state to find its records. AmountFormat "0.00" is why amounts
    // read back with two decimals, for example the limit 800 printed as "800.00".
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        UsePartnerFirmClient(*ctx, root.path());
        ctx->db.exec("INSERT INTO DBCMAProjectMaster VALUES ('C001', 1, 'STEEL MILL', 'SBI', '', 'Manufacturer')");
        ctx->state.CurrentClientCode = "C001";
        ctx->state.CurrentProjectId = 1;
        ctx->state.AmountFormat = "0.00";
        ctx->db.exec(
            "INSERT INTO DBCMALimitBank VALUES ('C001', 1, 3, '31/03/2024', 'State Bank', 'Cash Credit', "
            "500, 100, 450, 420, 800)");
    }
    // Looks a widget up by object name among all descendants. A miss is a non-fatal failure that
    // names the widget, and null is returned.
    template <class T>
    T* child(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Renders whatever the windows have put into the shared ReportEditor to a PDF under the test
    // output directory. It then runs pdftotext with -layout, sending its output to standard output
    // ("-"), and waits up to 30 seconds. Callers only test for substrings in the result; if
    // pdftotext cannot run, the text is empty and those checks fail.
    QString pdfText(const QString& name) {
        const QString pdf = TestOutputDir() + "/" + name;
        QString error;
        EXPECT_TRUE(DocumentPainter(*ctx->state.ReportEditor).writePdf(pdf, &error)) << error.toStdString();
        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput());
    }
};

TEST_F(ProposalWindowsTest, LimitsEditingTheDateHeadsTheBalanceColumn) {
    // With varGenForm set, the window opens in editing mode with the balance-sheet date field in
    // use.
    ctx->state.varGenForm = true;
    frmGenInfo w(*ctx);
    EXPECT_TRUE(w.editing());
    auto* grid = child<FlexGrid>(w, "Grid");
    EXPECT_EQ(grid->Rows(), 5);
    EXPECT_EQ(grid->Editable(), 2);
    auto* date = child<TextWym>(w, "TxtDateBal");
    EXPECT_EQ(date->text(), "31/03/2024");
    date->lineEdit()->setFocus();
    // The field is emptied first so the typed date replaces the old one instead of adding to it.
    // After typing, the heading cell at row 1, column 6 reads the new date.
    date->setText("");
    widgettest::type(date->lineEdit(), "31/03/2025");
    EXPECT_EQ(grid->TextMatrix(1, 6), "31/03/2025");
    // An amount above 999999999999999 is refused by the cell formatter; the cell keeps its figure.
    grid->Select(4, 3);
    grid->setFocus();
    const QString before = grid->TextMatrix(4, 3);
    // The trailing carriage return ends the edit; the refusal message and the unchanged cell are
    // checked after it.
    widgettest::type(grid, "1000000000000000\r");
    EXPECT_EQ(prompt.messages, QStringList({"Amount cannot be grater than 99,99,99,99,99,99,999!"}));
    EXPECT_EQ(grid->TextMatrix(4, 3), before);
}

TEST_F(ProposalWindowsTest, FormIModeAndTheUnseenPrint) {
    ctx->state.varGenForm = false;
    {
        frmGenInfo w(*ctx);
        EXPECT_FALSE(w.editing());
        // isVisibleTo(&w) is used because the window is never shown, so isVisible would be false
        // for every child alike.
        EXPECT_FALSE(child<cmd>(w, "CmdSave")->isVisibleTo(&w));
        EXPECT_FALSE(child<cmd>(w, "cmdDelete")->isVisibleTo(&w));
        EXPECT_FALSE(child<TextWym>(w, "TxtDateBal")->isVisibleTo(&w));
        EXPECT_TRUE(child<cmd>(w, "cmdReport")->isVisibleTo(&w));
        auto* grid = child<FlexGrid>(w, "Grid");
        EXPECT_EQ(grid->Rows(), 4);
        EXPECT_EQ(grid->Editable(), 0);
        EXPECT_EQ(grid->TextMatrix(3, 0), "1");
        // The Delete key does nothing in Form I.
        grid->Select(3, 1);
        widgettest::key(grid, Qt::Key_Delete);
        EXPECT_EQ(grid->Rows(), 4);
        EXPECT_TRUE(prompt.messages.isEmpty());
    }
    // The combined print's unseen load: Form I whatever varGenForm holds, no editor.
    ctx->state.varGenForm = true;
    // Any document window left open is closed first, so the check below only sees one this load
    // might have opened.
    if (DocumentWindow* open = DocumentWindow::current()) open->close();
    frmGenInfo unseen(*ctx, "FORM1");
    EXPECT_FALSE(unseen.editing());
    EXPECT_EQ(child<FlexGrid>(unseen, "Grid")->TextMatrix(0, 0), "S.No");
    EXPECT_TRUE(DocumentWindow::current() == nullptr || !DocumentWindow::current()->isVisible());
    const QString printed = pdfText("form1.pdf");
    EXPECT_TRUE(printed.contains("Name of bank")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("MINIMUM"));
    EXPECT_TRUE(printed.contains("State Bank"));
    EXPECT_TRUE(printed.contains("31/03/2024"));
    EXPECT_TRUE(printed.contains("800.00"));
}

TEST_F(ProposalWindowsTest, NothingCanBeTypedIntoExpenditureAndTotal) {
    frmProjectCost w(*ctx);
    // The window is shown and activated so that typed keys reach the focused grid.
    widgettest::showActive(w);
    // OpenHead leaves the summary for the grid of one head, here index 2.
    w.OpenHead(2);
    auto* grid = child<FlexGrid>(w, "Grid");
    grid->Select(1, 8);
    grid->setFocus();
    // Column 8 refuses typing: the cell stays empty and no editor opens.
    widgettest::type(grid, "12");
    EXPECT_EQ(grid->TextMatrix(1, 8), "");
    EXPECT_FALSE(grid->isEditing());
    // Enter still moves on; the Delete key does nothing there.
    grid->Select(1, 7);
    // 99 typed into column 7 and committed shows as "99.00" there and in column 9, which follows
    // it.
    widgettest::type(grid, "99\r");
    EXPECT_EQ(grid->TextMatrix(1, 7), "99.00");
    EXPECT_EQ(grid->TextMatrix(1, 9), "99.00");
    grid->Select(1, 9);
    widgettest::key(grid, Qt::Key_Delete);
    EXPECT_EQ(grid->Rows(), 3);
    // Details on the entry row does nothing.
    grid->Select(2, 1);
    // Row 2 is the empty entry row; Details there leaves the FrameMachine grid frame in view.
    child<cmd>(w, "CmdDetails")->click();
    EXPECT_TRUE(child<QFrame>(w, "FrameMachine")->isVisible());
}

// In a rupee project RATE is a price per unit: a van at Rs 9,00,000 is taken, VALUE = RATE x NUMBER, and
// both come back after a save and a new opening of the window.
TEST_F(ProposalWindowsTest, ARupeePriceIsTakenAsAnAmountAndKept) {
    // AmountFormat "0" drops the decimals from VALUE and TOTAL, while RATE still shows two, as the
    // checks below show.
    ctx->state.AmountFormat = "0";
    // The head is looked up by its code, so the test does not depend on where OtherAssets sits in
    // the list of heads.
    const int otherAssets = int(ProjectCost::Heads().indexOf(fc::OtherAssets));
    {
        frmProjectCost w(*ctx);
        widgettest::showActive(w);
        w.OpenHead(otherAssets);
        auto* grid = child<FlexGrid>(w, "Grid");
        grid->Select(1, ProjectCost::ColDescription);
        grid->setFocus();
        // Each carriage return commits a cell and moves to the next, filling description,
        // supplier, unit, number 2 and rate 900000 in turn. VALUE is then 2 x 900000 = 1800000,
        // and the row's TOTAL equals it.
        widgettest::type(grid, "Delivery Van\rPune Motors\rNOS\r2\r900000\r");
        EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join('|').toStdString();
        EXPECT_EQ(grid->TextMatrix(1, ProjectCost::ColRate), "900000.00");
        EXPECT_EQ(grid->TextMatrix(1, ProjectCost::ColValue), "1800000");
        EXPECT_EQ(grid->TextMatrix(1, ProjectCost::ColTotal), "1800000");
        child<cmd>(w, "CmdSave")->click();
        EXPECT_EQ(prompt.messages, QStringList{"Record Saved Successfully"});
    }
    // The first window is destroyed by now. The stored row holds the number, the per-unit rate and
    // their product.
    EXPECT_EQ(ctx->db.scalar("SELECT CONCAT(nNumber, '/', nRate, '/', nValue) FROM DBCMAProjectCost").toString(),
              "2/900000/1800000");
    frmProjectCost w(*ctx);
    widgettest::showActive(w);
    // Reopened, the summary field for other assets shows the stored total before any head is
    // opened.
    EXPECT_EQ(child<TextWym>(w, "TxtOthers")->text(), "1800000");
    w.OpenHead(otherAssets);
    auto* grid = child<FlexGrid>(w, "Grid");
    EXPECT_EQ(grid->TextMatrix(1, ProjectCost::ColDescription), "Delivery Van");
    EXPECT_EQ(grid->TextMatrix(1, ProjectCost::ColRate), "900000.00");
    EXPECT_EQ(grid->TextMatrix(1, ProjectCost::ColValue), "1800000");
}

// A row stored with a VALUE and no RATE (typed straight into VALUE) keeps its VALUE when its other cells
// are edited and the grid is saved again.
TEST_F(ProposalWindowsTest, AStoredValueWithoutARateStandsWhenTheRowIsEdited) {
    ctx->state.AmountFormat = "0";
    // The row is inserted directly with number 1, rate 0 and value 900000, as if VALUE had been
    // typed without a RATE.
    ctx->db.exec(
        "INSERT INTO DBCMAProjectCost (cCodeNo, nProjID, nPCID, cType, cDescription, cSupNameAdd, cUnit, nNumber, "
        "nArea, nRate, nValue) VALUES ('C001', 1, 1, ?, 'Delivery Van', 'Pune Motors', 'NOS', 1, 0, 0, 900000)",
        {QString(fc::OtherAssets)});
    frmProjectCost w(*ctx);
    widgettest::showActive(w);
    w.OpenHead(int(ProjectCost::Heads().indexOf(fc::OtherAssets)));
    auto* grid = child<FlexGrid>(w, "Grid");
    EXPECT_EQ(grid->TextMatrix(1, ProjectCost::ColRate), "0.00");
    EXPECT_EQ(grid->TextMatrix(1, ProjectCost::ColValue), "900000");
    // A new supplier, the unit typed again, the RATE left as it was: the VALUE stands.
    grid->Select(1, ProjectCost::ColSupplier);
    grid->setFocus();
    widgettest::type(grid, "Pune Motors Ltd\rNOS\r");
    grid->Select(1, ProjectCost::ColRate);
    // The rate cell is opened and closed unchanged. VALUE and TOTAL must still read 900000, not 1
    // x 0 = 0.
    ASSERT_TRUE(grid->EditCell());
    grid->FinishEditing();
    EXPECT_EQ(grid->TextMatrix(1, ProjectCost::ColValue), "900000");
    EXPECT_EQ(grid->TextMatrix(1, ProjectCost::ColTotal), "900000");
    // Saving stores the new supplier with rate 0 and value 900000, and the grid keeps the value
    // after the save.
    child<cmd>(w, "CmdSave")->click();
    EXPECT_EQ(ctx->db.scalar("SELECT CONCAT(cSupNameAdd, '/', nRate, '/', nValue) FROM DBCMAProjectCost").toString(),
              "Pune Motors Ltd/0/900000");
    EXPECT_EQ(grid->TextMatrix(1, ProjectCost::ColValue), "900000");
    // A RATE typed for it sets VALUE from the row's number again.
    grid->Select(1, ProjectCost::ColRate);
    // Number 1 x rate 850000 gives a VALUE of 850000.
    widgettest::type(grid, "850000\r");
    EXPECT_EQ(grid->TextMatrix(1, ProjectCost::ColValue), "850000");
}

TEST_F(ProposalWindowsTest, SanctionWithoutAChoiceIsARenewal) {
    {
        FrmSenctionDtl w(*ctx);
        // Neither original nor renewal is chosen before saving, and the saved record comes back as
        // RENEWAL.
        child<TextWym>(w, "txtDateSanc")->setText("01/04/2024");
        // The apostrophe in the limit text must survive the save and come back unchanged.
        child<QPlainTextEdit>(w, "txtSancLimit")->setPlainText("CC 10 lakhs, o'draft");
        child<cmd>(w, "CmdSave")->click();
        EXPECT_EQ(prompt.messages, QStringList({"Data save successfully"}));
        EXPECT_EQ(child<QComboBox>(w, "txtOrgnRenewal")->currentText(), "RENEWAL");
        EXPECT_EQ(child<QPlainTextEdit>(w, "txtSancLimit")->toPlainText(), "CC 10 lakhs, o'draft");
    }
    // A second window loads the saved row. Delete asks a question, answered Yes here, then clears
    // the fields and removes the row.
    FrmSenctionDtl again(*ctx);
    EXPECT_EQ(child<TextWym>(again, "txtDateSanc")->text(), "01/04/2024");
    prompt.answers = {Prompt::Answer::Yes};
    child<cmd>(again, "cmdDelete")->click();
    EXPECT_EQ(child<TextWym>(again, "txtDateSanc")->text(), "");
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMALoanSenctionDtl").toInt(), 0);
}

TEST_F(ProposalWindowsTest, ProposalStatusPrintsAndExports) {
    // A sanction row for C001 project 1, so the project counts as sanctioned.
    ctx->db.exec("INSERT INTO DBCMALoanSenctionDtl VALUES ('C001', 1, '01/04/2024', 'CC 10', 0)");
    FrmProposalStatus w(*ctx);
    // Row 0 is the header; row 1 is the seeded project, with its name in column 2.
    ASSERT_EQ(w.grid()->Rows(), 2);
    EXPECT_EQ(w.grid()->TextMatrix(1, 2), "STEEL MILL");
    // The pending list holds only the header, since the one project has a sanction; the sanctioned
    // list holds it again.
    child<cmd>(w, "CmdPending")->click();
    EXPECT_EQ(w.grid()->Rows(), 1);
    child<cmd>(w, "CmdSenction")->click();
    EXPECT_EQ(w.grid()->Rows(), 2);
    child<cmd>(w, "cmdPrint")->click();
    const QString printed = pdfText("proposal-status.pdf");
    EXPECT_TRUE(printed.contains("Proposal Status")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("STEEL MILL"));
    const QString file = root.path() + "/status.xlsx";
    // The export takes the target path as its argument, so no file dialog is involved.
    w.CmdExport_Click(file);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_GT(QFile(file).size(), 0);
}

}  // namespace

// The combined print of all forms loads Form I by its registered name and finds it in the document.
TEST_F(ProposalWindowsTest, FormILoadedUnseenByName) {
    // The registry maps the name "frmGenInfoFORM1" to the print load of Form I. The document is
    // cleared first so the printed text can only come from this load.
    WindowRegistry registry;
    RegisterProposalWindows(registry);
    ctx->state.ReportEditor->clear();
    // The unique_ptr owns the created widget and deletes it at the end of the test.
    std::unique_ptr<QWidget> w(registry.create("frmGenInfoFORM1", *ctx));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    const QString printed = pdfText("form1-by-name.pdf");
    EXPECT_TRUE(printed.contains("State Bank")) << printed.toStdString();
}

// A cost-of-project row and a Form I row typed and left without Save are asked about, not dropped.
TEST_F(ProposalWindowsTest, TypedRowsAreAskedAboutOnEveryWayOut) {
    {
        frmProjectCost w(*ctx);
        widgettest::showActive(w);
        // Head index 3; its saved total later appears in TxtIndigenous.
        w.OpenHead(3);
        auto* grid = child<FlexGrid>(w, "Grid");
        grid->Select(1, 1);
        grid->setFocus();
        // Typed in lower case; the stored row checked below has description and supplier in title
        // case.
        widgettest::type(grid, "power press\rabc machines\rnos\r1\r");
        grid->Select(1, ProjectCost::ColRate);
        widgettest::type(grid, "95\r");
        EXPECT_EQ(grid->TextMatrix(1, ProjectCost::ColValue), "95.00");
        // Back, Cancel: the row stays on screen; Back, Save: stored and the summary shows it.
        prompt.answers = {Prompt::Answer::Cancel};
        child<cmd>(w, "cmdBack")->click();
        EXPECT_EQ(prompt.messages, QStringList{UnsavedEdits::Question});
        EXPECT_TRUE(child<QFrame>(w, "FrameMachine")->isVisible());
        prompt.answers = {Prompt::Answer::Yes};
        child<cmd>(w, "cmdBack")->click();
        EXPECT_TRUE(child<QFrame>(w, "Frame1")->isVisible());
        EXPECT_EQ(ctx->db
                      .scalar("SELECT CONCAT(cDescription, '/', cSupNameAdd, '/', nNumber, '/', nValue) FROM "
                              "DBCMAProjectCost")
                      .toString(),
                  "Power Press/Abc Machines/1/95");
        EXPECT_EQ(child<TextWym>(w, "TxtIndigenous")->text(), "95.00");

        // The asset's expenditure: typed, the window closed with the others, Discard drops it.
        w.OpenHead(3);
        grid->Select(1, 1);
        child<cmd>(w, "CmdDetails")->click();
        auto* detail = child<FlexGrid>(w, "GridDtl");
        ASSERT_TRUE(detail->isVisible());
        detail->Select(1, 1);
        detail->setFocus();
        widgettest::type(detail, "advance\r20\r");
        prompt.messages.clear();
        // No discards the edit: close() returns true and nothing reaches the expenditure table.
        prompt.answers = {Prompt::Answer::No};
        EXPECT_TRUE(w.close());
        EXPECT_EQ(prompt.messages, QStringList{UnsavedEdits::Question});
        EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMAProjectExp").toInt(), 0);
    }
    {
        // Form I: a new bank row with the balance-sheet date, Exit, Save.
        ctx->state.varGenForm = true;
        frmGenInfo w(*ctx);
        widgettest::showActive(w);
        auto* date = child<TextWym>(w, "TxtDateBal");
        date->lineEdit()->setFocus();
        // The text is selected first so the typed date replaces the old one.
        date->lineEdit()->selectAll();
        widgettest::type(date->lineEdit(), "31/03/2025");
        auto* grid = child<FlexGrid>(w, "Grid");
        // The last grid row is the empty row for a new entry.
        const int row = grid->Rows() - 1;
        grid->Select(row, 1);
        grid->setFocus();
        // Bank name, facility and amount 300, each committed by a carriage return.
        widgettest::type(grid, "canara bank\rterm loan\r300\r");
        prompt.messages.clear();
        // Cancel refuses the close, so close() returns false. Exit answered Yes then saves before
        // leaving.
        prompt.answers = {Prompt::Answer::Cancel};
        EXPECT_FALSE(w.close());
        EXPECT_EQ(prompt.messages, QStringList{UnsavedEdits::Question});
        prompt.answers = {Prompt::Answer::Yes};
        child<cmd>(w, "cmdExit")->click();
        // Two rows carry the new balance-sheet date after the save, and the typed bank name is
        // stored in title case.
        EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMALimitBank WHERE cBalDate='31/03/2025'").toInt(), 2);
        EXPECT_EQ(ctx->db.scalar("SELECT nExistLimit FROM DBCMALimitBank WHERE cBankName='Canara Bank'").toDouble(),
                  300);
    }
}
