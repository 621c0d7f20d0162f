/*
 * Exercises the client window and its ClientEditor child against a database with clients C001 and
 * C002, each owning a project numbered 2. Tests build the window through open() and keep it in a
 * QPointer, so TearDown's delete does nothing once a test has deleted the window itself. stored()
 * reads values back from ListEmp, so checks see what the database holds rather than what the
 * editor shows. The window's ClientSaved handler is also called directly to test switching the
 * current client, its prompt and the settings it writes.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include "clients/windows/ClientEditor.h"
#include "clients/windows/frmCreateClient.h"
#include "controls/Cmd.h"
#include "controls/TextWym.h"
#include "controls/WidgetTestSupport.h"
#include "core/ClientColumns.h"
#include "core/ClientMaster.h"
#include "core/Database.h"
#include "platform/UserSettings.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"

namespace {

class FrmCreateClientTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        ClientMaster m(*ctx);
        m.saveClient(PartnerFirmClientRecord());  // C001
        ClientRecord other = BlankClientRecord();
        other.cCodeNo = "C002";
        other.cName = "ANIL";
        m.saveClient(other);
        // Both clients get a project 2 with different names, so switching client while keeping
        // project 2 shows whose project name was loaded.
        ctx->db.exec("INSERT INTO DBCMAProjectMaster (cCodeNo, nProjID, cProjName) VALUES ('C001', 2, 'Mill')");
        ctx->db.exec("INSERT INTO DBCMAProjectMaster (cCodeNo, nProjID, cProjName) VALUES ('C002', 2, 'Shop')");
    }
    void TearDown() override {
        delete window.data();
        DbTest::TearDown();
    }
    frmCreateClient& open() {
        window = new frmCreateClient(*ctx);
        widgettest::showActive(*window);
        return *window;
    }
    ClientEditor* editor() { return window->findChild<ClientEditor*>("ClientMaster1"); }
    QLineEdit* line(const char* name) { return editor()->findChild<QLineEdit*>(name); }
    QString stored(const QString& code, const QString& column) {
        // The column name is decoded into the expression ClientColumns gives; the code goes in as
        // a bound parameter, so codes containing quotes and backslashes are matched as typed.
        const QString e = ClientColumns::DecodeClientColumns(*ctx, column, "False", 0);
        return ctx->db.scalar("SELECT " + e + " FROM ListEmp WHERE cCodeNo = ?", {code}).toString();
    }

    QPointer<frmCreateClient> window;
};

TEST_F(FrmCreateClientTest, OpensOnTheCurrentClientOrEmptyWithALoneTab) {
    open();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(window->windowTitle(), "Client");
    EXPECT_EQ(editor()->lastShownCode(), "\t") << "no current client: a lone Tab";
    EXPECT_TRUE(editor()->isNewClient());
    EXPECT_EQ(line("txtCode")->text(), "");
    // With no client loaded, the editor takes the window's background colour.
    EXPECT_EQ(editor()->backColor(), window->palette().color(QPalette::Window));
    // Deleted by hand so the second open() starts from a fresh window with C001 current.
    delete window.data();

    ctx->state.CurrentClientCode = "C001";
    open();
    EXPECT_EQ(editor()->lastShownCode(), "\tC001");
    EXPECT_FALSE(editor()->isNewClient());
    // The stored name is split across the first and last name boxes.
    EXPECT_EQ(line("txtName")->text(), "RAMESH");
    EXPECT_EQ(line("txtLastName")->text(), "KUMAR");
    EXPECT_EQ(editor()->findChild<QComboBox*>("cboStatus")->currentText(), "PARTNERSHIP FIRM");
    // An existing client's code cannot be edited.
    EXPECT_TRUE(line("txtCode")->isReadOnly());
}

TEST_F(FrmCreateClientTest, SavingTheCurrentClientAsksNothingAndAnotherCodeIsOffered) {
    ctx->state.CurrentClientCode = "C001";
    ctx->state.CurrentProjectId = 2;
    open();
    QStringList saved;
    // Collects every ClientSaved signal so the test can count saves and check their codes.
    QObject::connect(editor(), &ClientEditor::ClientSaved, [&](const QString& code) { saved << code; });
    line("txtCity")->setText("Pune");
    editor()->findChild<cmd*>("cmdSave")->click();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0], "C001");
    EXPECT_TRUE(prompt.messages.isEmpty()) << "the current client's code asks nothing";
    EXPECT_EQ(stored("C001", "cCity"), "Pune");

    // Another client, answered No: client and project stay.
    window->ClientSaved("C002");
    // Calling the window's handler directly with a code that is not current asks before switching.
    EXPECT_EQ(prompt.messages, QStringList({"Do you want change current ?"}));
    EXPECT_EQ(ctx->state.CurrentClientCode, "C001");
    EXPECT_EQ(ctx->state.CurrentProjectId, 2);
    // Yes: the new client is current, with the project number kept and the selection saved.
    prompt.answers = {Prompt::Answer::Yes};
    window->ClientSaved("C002");
    EXPECT_EQ(ctx->state.CurrentClientCode, "C002");
    EXPECT_EQ(ctx->state.CurrentProjectId, 2);
    // Shop is C002's project 2, looked up after the switch.
    EXPECT_EQ(ctx->state.CurrentProjectName, "Shop");
    EXPECT_EQ(ctx->settings.GetSetting("QylCMA", "Setting", "cCode", ""), "C002");
    EXPECT_TRUE(window->isVisible()) << "the window stays open";
    window->ClientSaved("");
    EXPECT_EQ(prompt.messages.size(), 2) << "an empty code: nothing";
}

TEST_F(FrmCreateClientTest, TheEditorCreatesFindsAndRefusesADuplicate) {
    open();
    QStringList saved;
    QObject::connect(editor(), &ClientEditor::ClientSaved, [&](const QString& code) { saved << code; });
    // The code, middle name and street hold apostrophes and backslashes, characters with special
    // meaning in SQL string literals, to check they are stored and read back unchanged.
    line("txtCode")->setText("N'1\\");
    line("txtName")->setText("Zoë");
    line("txtMidName")->setText("O'Neil");
    line("txtStreet")->setText("Back\\Lane");
    // Typed in lower case; it is stored upper-cased.
    line("txtPAN")->setText("panapplied");
    editor()->findChild<cmd*>("cmdSave")->click();
    ASSERT_EQ(saved.size(), 1) << prompt.messages.join("|").toStdString();
    EXPECT_EQ(saved[0], "N'1\\");
    EXPECT_EQ(stored("N'1\\", "cmidname"), "O'Neil");
    EXPECT_EQ(stored("N'1\\", "cStreet"), "Back\\Lane");
    EXPECT_EQ(stored("N'1\\", "cPAN"), "PANAPPLIED");
    // The saved code is not the current one, so saving asks whether to make it current.
    EXPECT_EQ(prompt.messages, QStringList({"Do you want change current ?"}));

    // A new client under the same code is refused and nothing is stored.
    editor()->findChild<cmd*>("cmdNew")->click();
    line("txtCode")->setText("N'1\\");
    line("txtName")->setText("OTHER");
    editor()->findChild<cmd*>("cmdSave")->click();
    EXPECT_EQ(saved.size(), 1);
    EXPECT_EQ(prompt.messages.last(), "Client Code already exists.");
    // The first client stored under this code keeps its name.
    EXPECT_EQ(stored("N'1\\", "cName"), "Zoë");

    // Found by name and opened from the find list.
    line("txtFind")->setText("Zo");
    auto* found = editor()->findChild<QListWidget*>("lstFind");
    ASSERT_EQ(found->count(), 1);
    // Activating the one match loads that client into the editor as an existing client.
    emit found->itemActivated(found->item(0));
    EXPECT_EQ(line("txtName")->text(), "Zoë");
    EXPECT_EQ(line("txtPAN")->text(), "PANAPPLIED");
    EXPECT_FALSE(editor()->isNewClient());
}

TEST_F(FrmCreateClientTest, EscAndCloseRequestCloseTheWindow) {
    open();
    line("txtName")->setFocus();
    widgettest::key(line("txtName"), Qt::Key_Escape);
    // Lets posted events run so the close requested by Esc takes effect before visibility is
    // checked.
    QApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
    delete window.data();
    open();
    editor()->findChild<cmd*>("cmdClose")->click();
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
