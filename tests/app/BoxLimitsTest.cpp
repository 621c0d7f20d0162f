/*
 * Checks that the text boxes and grid cells of the client, consultant, project and proposal
 * windows accept text up to the length of the database column each one is saved to. It also checks
 * that longer text is cut in the window and then stored exactly as shown. Each block builds one
 * window on the fixture's shared context, sometimes drives it into the mode or head that shows a
 * grid, and passes it to ExpectBoxesFit with its list of box-to-column pairs. The second test
 * types and pastes over-long text, saves, and reads the stored value back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "clients/windows/ClientEditor.h"
#include "consultants/windows/FrmCaMaster.h"
#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/WidgetTestSupport.h"
#include "core/ClientMaster.h"
#include "projects/windows/frmAddInfo.h"
#include "projects/windows/frmProject.h"
#include "proposal/windows/FrmDocAttached.h"
#include "proposal/windows/FrmSenctionDtl.h"
#include "proposal/windows/frmFinanceMeans.h"
#include "proposal/windows/frmGenInfo.h"
#include "proposal/windows/frmProjectCost.h"
#include "support/BoxLimits.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"

namespace {

using boxlimits::Box;
using boxlimits::ExpectBoxesFit;

// Fixture on a database holding the partner-firm sample client plus one project, C001/1, made
// current through ctx->state together with its business nature and amount format, so every window
// built on ctx sees the same client and project.
class ClientBoxLimitsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A fatal failure in the base setup leaves no usable context, so the seeding below is
        // skipped.
        if (HasFatalFailure()) return;
        UsePartnerFirmClient(*ctx, root.path());
        // The insert is positional with no column list, so the values must follow the column order
        // of DBCMAProjectMaster; the state fields below point at this same client and project.
        ctx->db.exec("INSERT INTO DBCMAProjectMaster VALUES ('C001', 1, 'STEEL MILL', 'SBI', '', 'Manufacturer')");
        ctx->state.CurrentClientCode = "C001";
        ctx->state.CurrentProjectId = 1;
        ctx->state.BusinessNature = "Manufacturer";
        ctx->state.AmountFormat = "0.00";
    }
};

// Every box and grid text column of the client windows against the column it is saved to.
TEST_F(ClientBoxLimitsTest, EveryTextBoxTakesWhatItsColumnHolds) {
    {
        ClientEditor w(*ctx);
        // An entry with -1, -1 names a plain box, while a grid entry gives the cell's row and
        // column instead; both are followed by the table and column the text is saved to.
        ExpectBoxesFit(ctx->db, w,
                       {{"txtCode", -1, -1, "ListEmp", "cCodeNo"},
                        {"txtName", -1, -1, "ListEmp", "cName", 100},
                        {"txtMidName", -1, -1, "ListEmp", "cmidname", 100},
                        {"txtLastName", -1, -1, "ListEmp", "clastname", 100},
                        {"txtDob", -1, -1, "ListEmp", "dDOB", 10},
                        {"txtPAN", -1, -1, "ListEmp", "cPAN", 10},
                        {"txtFather", -1, -1, "ListEmp", "cFather", 100},
                        {"txtWebSite", -1, -1, "ListEmp", "cWebsite", 100},
                        {"txtHouseNo", -1, -1, "ListEmp", "cHouseNo", 50},
                        {"txtHouseName", -1, -1, "ListEmp", "cHouseName", 100},
                        {"txtStreet", -1, -1, "ListEmp", "cStreet", 100},
                        {"txtArea", -1, -1, "ListEmp", "cArea", 100},
                        {"txtCity", -1, -1, "ListEmp", "cCity", 50},
                        {"txtPin", -1, -1, "ListEmp", "cPin", 6},
                        {"txtStdCode", -1, -1, "ListEmp", "cStdCode", 10},
                        {"txtPhone", -1, -1, "ListEmp", "cPhone", 30},
                        {"txtMobile", -1, -1, "ListEmp", "cMobile", 30},
                        {"txtFax", -1, -1, "ListEmp", "cFax", 30},
                        {"txtEmail", -1, -1, "ListEmp", "cEmail", 100}});
    }
    {
        FrmCaMaster w(*ctx);
        ExpectBoxesFit(ctx->db, w,
                       {{"txtRegNo", -1, -1, "dbcamaster", "cRegNo", 25},
                        {"txtpanNo", -1, -1, "dbcamaster", "cPanNo", 10},
                        {"txtName", -1, -1, "dbcamaster", "cFirmName", 60},
                        {"txthno", -1, -1, "dbcamaster", "cHouseNo", 35},
                        {"txtHname", -1, -1, "dbcamaster", "cHouseName", 35},
                        {"txtStreet", -1, -1, "dbcamaster", "cStreet", 35},
                        {"txtarea", -1, -1, "dbcamaster", "cArea", 35},
                        {"txtCity", -1, -1, "dbcamaster", "cCity", 30},
                        {"txtPinCode", -1, -1, "dbcamaster", "cPIN", 6},
                        {"txtStdCode", -1, -1, "dbcamaster", "cSTDCode", 5},
                        {"txtPhone", -1, -1, "dbcamaster", "cPhNo", 8},
                        {"txtMobile", -1, -1, "dbcamaster", "cMobileNo", 12},
                        {"txtFax", -1, -1, "dbcamaster", "cFAXNo", 13},
                        {"txtemail", -1, -1, "dbcamaster", "cEmail", 40},
                        {"txtremark", -1, -1, "dbcamaster", "cRemarks"},
                        {"fgMemberGrid", 1, 2, "dbCAMember", "cMemNo"},
                        {"fgMemberGrid", 1, 3, "dbCAMember", "cMemPAN"},
                        {"fgMemberGrid", 1, 4, "dbCAMember", "cMemName"},
                        {"fgMemberGrid", 1, 6, "dbCAMember", "cAddress"}});
    }
    {
        // TxtCopyProjName is paired with the same cProjName column as TxtProjName, so both boxes
        // are held to one column.
        frmProject w(*ctx);
        ExpectBoxesFit(ctx->db, w,
                       {{"TxtProjName", -1, -1, "DBCMAProjectMaster", "cProjName", 75},
                        {"TxtBankName", -1, -1, "DBCMAProjectMaster", "cBankName", 75},
                        {"TxtBankAddress", -1, -1, "DBCMAProjectMaster", "cAddress", 75},
                        {"TxtCopyProjName", -1, -1, "DBCMAProjectMaster", "cProjName", 75}});
    }
    {
        frmAddInfo w(*ctx);
        ExpectBoxesFit(ctx->db, w, {{"TxtBaseYear", -1, -1, "DBCMAAdditionalInfo", "cBaseYear"}});
        // The base year box is checked as the window opens; the item grid's cells are checked only
        // after OpenMode switches the window into this mode.
        w.OpenMode("IGDXRW");
        ExpectBoxesFit(
            ctx->db, w,
            {{"Grid", 1, 1, "DBCMAItemGoodsDtl", "cParticular"}, {"Grid", 1, 2, "DBCMAItemGoodsDtl", "nUnit"}});
    }
    {
        // varGenForm is set before the window is constructed, so the window is built with the flag
        // already on.
        ctx->state.varGenForm = true;
        frmGenInfo w(*ctx);
        ExpectBoxesFit(ctx->db, w,
                       {{"TxtDateBal", -1, -1, "DBCMALimitBank", "cBalDate"},
                        {"Grid", 3, 1, "DBCMALimitBank", "cBankName"},
                        {"Grid", 3, 2, "DBCMALimitBank", "cNature"}});
    }
    {
        frmFinanceMeans w(*ctx);
        // OpenHead(0) fills the grid for one head before its particulars column is checked.
        w.OpenHead(0);
        ExpectBoxesFit(ctx->db, w, {{"Grid", 1, 1, "DBCMAMeansFinance", "cParticular"}});
    }
    {
        frmProjectCost w(*ctx);
        // The window is shown and activated before OpenHead(2). The detail grid GridDtl is checked
        // only after a row is named and selected and CmdDetails_Click has run for it.
        widgettest::showActive(w);
        w.OpenHead(2);
        ExpectBoxesFit(ctx->db, w,
                       {{"Grid", 1, 1, "DBCMAProjectCost", "cDescription"},
                        {"Grid", 1, 2, "DBCMAProjectCost", "cSupNameAdd"},
                        {"Grid", 1, 3, "DBCMAProjectCost", "cUnit"}});
        auto* grid = w.findChild<FlexGrid*>("Grid");
        grid->setTextMatrix(1, 1, "Lathe");
        grid->Select(1, 1);
        w.CmdDetails_Click();
        ExpectBoxesFit(ctx->db, w, {{"GridDtl", 1, 1, "DBCMAProjectExp", "cParticular"}});
    }
    {
        FrmDocAttached w(*ctx);
        ExpectBoxesFit(ctx->db, w, {{"Grid", 1, 2, "DBCMADocAttached", "cParticular"}});
    }
    {
        FrmSenctionDtl w(*ctx);
        ExpectBoxesFit(ctx->db, w,
                       {{"txtDateSanc", -1, -1, "DBCMALoanSenctionDtl", "cDateSanc"},
                        {"txtSancLimit", -1, -1, "DBCMALoanSenctionDtl", "cSancLimit"}});
    }
}

// Text typed or pasted beyond a box's limit is cut where the box shows it, and the save stores what the
// box shows, whole.
TEST_F(ClientBoxLimitsTest, OverLongTextIsCutInTheBoxAndStoredWhole) {
    // 200 repeats of this two-character string make 400 characters to paste.
    const QString devanagari = QString::fromUtf8("\xe0\xa4\x95\xe0\xa4\xbe");  // two characters, six bytes
    {
        FrmSenctionDtl w(*ctx);
        widgettest::showActive(w);
        auto* limits = w.findChild<QPlainTextEdit*>("txtSancLimit");
        // A paste into the middle keeps the text around it and cuts the paste.
        limits->setPlainText("CC 10 lakhs\nTL 5 lakhs");
        QTextCursor c = limits->textCursor();
        // Position 11 is just after "CC 10 lakhs" and before the newline, so the paste lands
        // between the two lines.
        c.setPosition(11);
        limits->setTextCursor(c);
        QApplication::clipboard()->setText(devanagari.repeated(200));
        limits->paste();
        const QString shown = limits->toPlainText();
        // The text kept around the paste is 22 characters (11, a newline, 10), so 232 of the 400
        // pasted characters survive to make 254.
        ASSERT_EQ(shown.size(), 254);
        EXPECT_TRUE(shown.startsWith("CC 10 lakhs" + devanagari));
        EXPECT_TRUE(shown.endsWith("\nTL 5 lakhs"));
        // Typing at the end adds nothing more.
        limits->moveCursor(QTextCursor::End);
        // The box is already full, so typing at the end leaves the shown text exactly as it was.
        widgettest::type(limits, "xyz");
        EXPECT_EQ(limits->toPlainText(), shown);
        w.findChild<cmd*>("CmdSave")->click();
        EXPECT_EQ(prompt.messages, QStringList({"Data save successfully"}));
        // The stored value must equal the shown 254-character text in full, after the save has
        // reported success.
        EXPECT_EQ(ctx->db.scalar("SELECT cSancLimit FROM DBCMALoanSenctionDtl").toString(), shown);
    }
    {
        prompt.messages.clear();
        FrmDocAttached w(*ctx);
        widgettest::showActive(w);
        auto* grid = w.findChild<FlexGrid*>("Grid");
        grid->Select(1, 2);
        grid->setFocus();
        // Typing "a" on the focused, selected cell starts the cell editor, which is then fetched
        // as a QLineEdit.
        widgettest::type(grid, "a");
        auto* editor = qobject_cast<QLineEdit*>(grid->editor());
        ASSERT_NE(editor, nullptr);
        // The 400 characters go in after the typed "a", and Return commits the editor's text into
        // the cell.
        editor->insert(devanagari.repeated(200));
        widgettest::type(editor, "\r");
        const QString cell = grid->TextMatrix(1, 2);
        // The 250 includes the typed "a", so 249 pasted characters are kept.
        EXPECT_EQ(cell.size(), 250);
        w.CmdSave_Click();
        EXPECT_EQ(prompt.messages, QStringList({"Record Saved Successfully"}));
        // The save is called directly, and the stored cParticular must match the 250-character
        // cell exactly.
        EXPECT_EQ(ctx->db.scalar("SELECT cParticular FROM DBCMADocAttached").toString(), cell);
    }
    {
        // A member's address: the writer refuses what the grid would not take, naming the field.
        prompt.messages.clear();
        FrmCaMaster w(*ctx);
        auto* grid = w.findChild<FlexGrid*>("fgMemberGrid");
        grid->setTextMatrix(1, 2, "1");
        grid->setTextMatrix(1, 4, "A MEMBER");
        // 256 characters is one more than the 255 the expected message names; setting it straight
        // into the grid bypasses any editor limit.
        grid->setTextMatrix(1, 6, QString(256, 'x'));
        grid->setCell(flexcpChecked, 1, 7, 1);
        grid->setRows(3);
        w.findChild<TextWym*>("txtName")->setText("FIRM");
        w.ToolClick("Save");
        EXPECT_TRUE(prompt.messages.contains("Address cannot be longer than 255 characters."))
            << prompt.messages.join('|').toStdString();
        // The refusal leaves dbCAMember empty: no member row is written.
        EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM dbCAMember").toInt(), 0);
    }
}

}  // namespace
