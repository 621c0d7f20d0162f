/*
 * Drives the consultant firm window through its toolbar, text boxes and member grid against a test
 * database. SetUp points the vendor settings directory into the test root before any window is
 * built. The tests check field validation and filtering of typed characters, and that focus stays
 * on a refused field. They also check how the e-mail and remark boxes change case when left, and
 * the save, list, choose and back cycle with its toolbar changes. The last test checks that texts
 * longer than usual survive a save in widened columns. Windows live on the stack, so each is
 * destroyed when its test ends.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>

#include "consultants/windows/FrmCaMaster.h"
#include "controls/FlexGrid.h"
#include "controls/TextWym.h"
#include "controls/WidgetTestSupport.h"
#include "core/ClientMaster.h"
#include "core/Database.h"
#include "support/TestServer.h"

namespace {

class FrmCaMasterTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        // Set before any window is built; the path lies under the test root.
        ctx->state.VendorSettingsDir = root.path() + "/wymsetting";
    }
    TextWym* box(QWidget& w, const char* name) {
        auto* t = w.findChild<TextWym*>(name);
        // Records a non-fatal failure naming the missing box; the caller still gets the null
        // pointer.
        EXPECT_NE(t, nullptr) << name;
        return t;
    }
};

TEST_F(FrmCaMasterTest, FieldChecksAndTypedApostrophes) {
    FrmCaMaster w(*ctx);
    widgettest::showActive(w);
    auto* bar = w.findChild<QToolBar*>("MyToolBar");
    ASSERT_NE(bar, nullptr);
    QStringList keys;
    // Separators are skipped; each action is listed as object name and text, with & marking the
    // mnemonic letter.
    for (QAction* a : bar->actions())
        if (!a->isSeparator()) keys << a->objectName() + "=" + a->text();
    EXPECT_EQ(keys, QStringList({"Firms=Sele&ct", "New=&Add New", "Delete=&Delete Firm", "Save=&Save", "Exit=E&xit"}));
    EXPECT_GT(w.findChild<QComboBox*>("cmbState")->count(), 0);

    box(w, "txtPinCode")->setText("41100");
    // Five digits fail validation: the box is cleared and one message is shown.
    EXPECT_FALSE(w.txtPinCode_Validate());
    EXPECT_EQ(box(w, "txtPinCode")->text(), "");
    EXPECT_EQ(prompt.messages, QStringList({"Invalid Pin code No."}));
    box(w, "txtPinCode")->setText("411001");
    EXPECT_TRUE(w.txtPinCode_Validate());

    box(w, "txtpanNo")->setText("abcde1234f");
    EXPECT_TRUE(w.txtpanNo_Validate());
    EXPECT_EQ(box(w, "txtpanNo")->text(), "ABCDE1234F");
    box(w, "txtpanNo")->setText("panapplied");
    EXPECT_TRUE(w.txtpanNo_Validate());
    EXPECT_EQ(box(w, "txtpanNo")->text(), "PANAPPLIED");

    prompt.messages.clear();
    box(w, "txtemail")->setText("CA@Shah");
    // This address is refused with one message.
    EXPECT_FALSE(w.txtemail_Validate());
    EXPECT_EQ(prompt.messages, QStringList({"Invalid Email Id."}));
    box(w, "txtemail")->setText("CA@Shah.IN");
    EXPECT_TRUE(w.txtemail_Validate());
    // An accepted address is lower-cased in the box.
    EXPECT_EQ(box(w, "txtemail")->text(), "ca@shah.in");

    // Letters cannot be typed into the PIN; an apostrophe typed into a name becomes a grave accent.
    box(w, "txtPinCode")->setText("");
    box(w, "txtPinCode")->lineEdit()->setFocus();
    // The letter is dropped as it is typed, leaving 41.
    widgettest::type(box(w, "txtPinCode")->lineEdit(), "4a1");
    EXPECT_EQ(box(w, "txtPinCode")->text(), "41");
    box(w, "txtName")->lineEdit()->setFocus();
    widgettest::type(box(w, "txtName")->lineEdit(), "D'SOUZA");
    // The apostrophe is turned into a grave accent as it is typed.
    EXPECT_EQ(box(w, "txtName")->text(), "D`SOUZA");
}

// A refused PIN, PAN or e-mail, left by Tab or Enter, keeps the keyboard: the correction typed while the message
// is up lands in that box, not in the next one.
TEST_F(FrmCaMasterTest, ARefusedFieldKeepsTheKeyboard) {
    FrmCaMaster w(*ctx);
    widgettest::showActive(w);
    struct Case {
        const char* box;
        const char* refused;
        const char* correction;
    } cases[] = {
        {"txtPinCode", "41100", "411001"},
        {"txtpanNo", "ABC12", "ABCDE1234F"},
        {"txtemail", "ca@shah", "ca@shah.in"},
    };
    for (const auto way : {Qt::Key_Tab, Qt::Key_Return}) {
        for (const Case& c : cases) {
            // Names the box and the refused text in any failure inside the loop.
            SCOPED_TRACE(QString("%1: %2").arg(c.box, c.refused).toStdString());
            TextWym* field = box(w, c.box);
            field->setText("");
            // TabFocusReason mimics arriving by keyboard; processEvents lets focus settle before
            // typing.
            field->lineEdit()->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            widgettest::type(field->lineEdit(), c.refused);
            prompt.messages.clear();
            const QString correction = c.correction;
            // When the message is shown, a zero-delay timer types the correction into whatever has
            // focus at that moment, so the test sees which box holds the keyboard while the
            // message is up.
            prompt.onMessage = [correction](const QString&) {
                QTimer::singleShot(0, [correction] { widgettest::type(QApplication::focusWidget(), correction); });
            };
            // Tab and Return each leave the box, which runs its validation; the text argument
            // matches the key.
            widgettest::key(field->lineEdit(), way, Qt::NoModifier, way == Qt::Key_Tab ? "\t" : "\r");
            QApplication::processEvents();
            // Cleared so later messages in the test do not trigger typing.
            prompt.onMessage = nullptr;
            EXPECT_EQ(prompt.messages.size(), 1);
            EXPECT_TRUE(field->lineEdit()->hasFocus());
            // Case-insensitive because the PAN and e-mail boxes change case; endsWith accepts the
            // box whether or not the refused text was cleared first.
            EXPECT_TRUE(field->text().endsWith(correction, Qt::CaseInsensitive)) << field->text().toStdString();
        }
    }
}

// The e-mail as the user types it and leaves the box: lower-cased, never put into proper case, and saved so;
// a web address in the remarks keeps its case while the words around it are put into proper case.
TEST_F(FrmCaMasterTest, TheEmailBoxLeftIsLowerCasedAndSavedSo) {
    FrmCaMaster w(*ctx);
    widgettest::showActive(w);
    box(w, "txtName")->setText("Mra & Co");
    // The lower-case and the mixed-case spelling must come out the same.
    for (const char* typed : {"mra.ca@example.com", "Mra.Ca@Example.COM"}) {
        TextWym* email = box(w, "txtemail");
        email->setText("");
        email->lineEdit()->setFocus();
        QApplication::processEvents();
        widgettest::type(email->lineEdit(), typed);
        box(w, "txtremark")->lineEdit()->setFocus();  // the box is left
        QApplication::processEvents();
        EXPECT_EQ(email->text(), "mra.ca@example.com") << typed;
    }
    TextWym* remark = box(w, "txtremark");
    remark->lineEdit()->setFocus();
    QApplication::processEvents();
    widgettest::type(remark->lineEdit(), "see www.mraca.in/team or write to Office@MraCa.in");
    box(w, "txtemail")->lineEdit()->setFocus();
    QApplication::processEvents();
    // Words are put into proper case; the web address and the e-mail address keep their case.
    EXPECT_EQ(remark->text(), "See www.mraca.in/team Or Write To Office@MraCa.in");
    auto* members = w.findChild<FlexGrid*>("fgMemberGrid");
    ASSERT_NE(members, nullptr);
    // Row 1 gets the member number in column 2, the name in column 4 and a ticked signatory in
    // column 7; three rows leave row 2 as the entry row.
    members->setTextMatrix(1, 2, "123456");
    members->setTextMatrix(1, 4, "M R Acharya");
    members->setCell(flexcpChecked, 1, 7, 1);
    members->setRows(3);
    w.ToolClick("Save");
    EXPECT_EQ(prompt.messages.last(), "Saved Successfully!");
    // The stored e-mail is the lower-cased one.
    EXPECT_EQ(ctx->db.scalar("SELECT cEmail FROM dbcamaster").toString(), "mra.ca@example.com");
}

TEST_F(FrmCaMasterTest, SaveListChooseAndBack) {
    FrmCaMaster w(*ctx);
    // The window is never shown in this test; saving works on a hidden window.
    box(w, "txtName")->setText("SHAH & CO");
    auto* members = w.findChild<FlexGrid*>("fgMemberGrid");
    ASSERT_NE(members, nullptr);
    members->setTextMatrix(1, 2, "123456");
    members->setTextMatrix(1, 4, "A Shah");
    members->setCell(flexcpChecked, 1, 7, 1);
    members->setRows(3);
    members->setCell(flexcpChecked, 2, 7, 2);
    w.ToolClick("Save");
    EXPECT_EQ(prompt.messages, QStringList({"Saved Successfully!"}));
    // The first firm in an empty table gets number 1, shown in the id box.
    EXPECT_EQ(box(w, "txtFirmID")->text(), "1");

    w.ToolClick("New");
    EXPECT_EQ(box(w, "txtName")->text(), "");
    // New leaves only the heading and entry rows.
    EXPECT_EQ(members->Rows(), 2);
    w.ToolClick("Firms");
    EXPECT_TRUE(w.listOpen());
    auto* bar = w.findChild<QToolBar*>("MyToolBar");
    // While the firm list is open, Save is disabled and Exit reads Back.
    EXPECT_FALSE(bar->findChild<QAction*>("Save")->isEnabled());
    EXPECT_EQ(bar->findChild<QAction*>("Exit")->text(), "&Back");
    w.ToolClick("Save");  // nothing while the list is open
    EXPECT_EQ(prompt.messages.size(), 1);
    auto* list = w.findChild<FlexGrid*>("fgSel");
    // The heading plus the one saved firm; column 2 holds the name.
    ASSERT_EQ(list->Rows(), 2);
    EXPECT_EQ(list->TextMatrix(1, 2), "SHAH & CO");
    // Choosing row 1 closes the list, loads the firm and its members, and restores Exit.
    w.ChooseFirm(1);
    EXPECT_FALSE(w.listOpen());
    EXPECT_EQ(box(w, "txtName")->text(), "SHAH & CO");
    EXPECT_EQ(members->TextMatrix(1, 4), "A Shah");
    EXPECT_EQ(bar->findChild<QAction*>("Exit")->text(), "E&xit");
}

// A firm stored in columns kept wider than the program's (a database of another make, which the start keeps as
// wide as it is): its name and its member's name show whole and a save keeps every character.
TEST_F(FrmCaMasterTest, TextsLongerThanTheProgramsLengthsInWiderColumnsSurviveASave) {
    Database& db = ctx->db;
    // MySQL-style MODIFY widens the two name columns.
    db.execText("ALTER TABLE dbcamaster MODIFY cFirmName varchar(200) NOT NULL");
    db.execText("ALTER TABLE dbCAMember MODIFY cMemName varchar(255) NOT NULL");
    QString name;
    // Appends Firm0, Firm1 and so on until at least 150 characters, then cuts to 149 and ends with
    // é, giving 150 characters, one of them outside ASCII.
    for (int i = 0; name.size() < 150; ++i) name += QString("Firm%1 ").arg(i);
    name = name.left(149) + QString::fromUtf8("\u00e9");
    const QString member = QString("Partner ").repeated(20).trimmed();  // 167 characters
    db.exec("INSERT INTO dbcamaster (cFirmName, cRegNo) VALUES (?, 'R1')", {name});
    // A member of firm 1, the id the firm row gets in an empty table, marked as signing.
    db.exec("INSERT INTO dbCAMember (iFirmID, cMemNo, cMemName, cSigning) VALUES (1, '123456', ?, 'Y')", {member});
    FrmCaMaster w(*ctx);
    // The firm is loaded only through the list, as a user would load it.
    w.ToolClick("Firms");
    w.ChooseFirm(1);
    EXPECT_EQ(box(w, "txtName")->text(), name);
    auto* members = w.findChild<FlexGrid*>("fgMemberGrid");
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(members->TextMatrix(1, 4), member);
    w.ToolClick("Save");
    EXPECT_EQ(prompt.messages, QStringList({"Saved Successfully!"}));
    EXPECT_EQ(db.scalar("SELECT cFirmName FROM dbcamaster").toString(), name);
    EXPECT_EQ(db.scalar("SELECT cMemName FROM dbCAMember").toString(), member);
    // Beyond what the wider column takes, the save refuses, naming the field, as for any text too long.
    box(w, "txtName")->setMaxLength(0);
    // 150 + 51 = 201 characters, one more than the 200 the widened column holds.
    box(w, "txtName")->setText(name + QString("x").repeated(51));
    w.ToolClick("Save");
    EXPECT_EQ(prompt.messages.last(), "Firm Name cannot be longer than 200 characters.");
    // The refused save leaves the stored name as it was.
    EXPECT_EQ(db.scalar("SELECT cFirmName FROM dbcamaster").toString(), name);
}

}  // namespace
