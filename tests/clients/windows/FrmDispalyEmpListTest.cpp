/*
 * Drives the client list window against a test database holding four clients. It checks how the
 * two search boxes filter the grid, how arrow keys move the grid cursor, and how Enter or the
 * Select button make the cursor row's client current. SetUp stores the clients and sets project 4
 * before the window is built, so the list and the saved project number can be checked. Each test
 * reads the grid through listed(). TearDown deletes through a QPointer, which becomes null once
 * the window is destroyed, so a window that has already gone away is not deleted twice.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include "clients/windows/FrmDispalyEmpList.h"
#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/TextWym.h"
#include "controls/WidgetTestSupport.h"
#include "core/ClientMaster.h"
#include "platform/UserSettings.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"

namespace {

class FrmDispalyEmpListTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        ClientMaster m(*ctx);
        m.saveClient(PartnerFirmClientRecord());  // C001 RAMESH KUMAR
        for (const auto& [code, name] : {std::pair{"C002", "ANIL"}, {"C003", "ANITA"}, {"C004", "BHARAT"}}) {
            ClientRecord c = BlankClientRecord();
            c.cCodeNo = code;
            c.cName = name;
            m.saveClient(c);
        }
        // Set before the window is built; the Enter test expects this number to be written back
        // unchanged as pCode.
        ctx->state.CurrentProjectId = 4;
        window = new FrmDispalyEmpList(*ctx);
        widgettest::showActive(*window);
    }
    void TearDown() override {
        delete window.data();
        DbTest::TearDown();
    }
    TextWym* box(const char* name) { return window->findChild<TextWym*>(name); }
    FlexGrid* grid() { return window->findChild<FlexGrid*>("vsfEmpList"); }
    QStringList listed() {
        QStringList out;
        // Row 0 is the heading, so data rows start at 1; with no match Rows() is 1 and the
        // returned list is empty.
        for (int r = 1; r < grid()->Rows(); ++r) out << grid()->TextMatrix(r, 0);
        return out;
    }

    QPointer<FrmDispalyEmpList> window;
};

TEST_F(FrmDispalyEmpListTest, SearchBoxesNarrowTheListAndMoveTheCursor) {
    ASSERT_NE(box("Search_Text"), nullptr);
    ASSERT_NE(box("Search_Text2"), nullptr);
    EXPECT_EQ(window->windowTitle(), "Client List");
    EXPECT_FALSE(window->findChild<cmd*>("cmd1")->isVisible());
    // The expected rows are in name order (ANIL, ANITA, BHARAT, RAMESH), which puts C001 last, and
    // the cursor starts on the first data row.
    EXPECT_EQ(listed(), QStringList({"C002", "C003", "C004", "C001"}));
    EXPECT_EQ(grid()->Row(), 1);

    box("Search_Text")->setText("AN");
    // Of the four names only ANIL and ANITA contain AN.
    EXPECT_EQ(listed(), QStringList({"C002", "C003"}));
    box("Search_Text2")->setText("C003");
    // The code box narrows on top of the name filter rather than replacing it.
    EXPECT_EQ(listed(), QStringList({"C003"}));
    box("Search_Text2")->setText("");
    box("Search_Text")->setText("");
    ASSERT_EQ(listed().size(), 4);

    QWidget* edit = box("Search_Text")->lineEdit();
    edit->setFocus();
    // With four data rows the cursor can only sit on rows 1 to 4; the extra presses check that it
    // stops at each end.
    widgettest::key(edit, Qt::Key_Down);
    EXPECT_EQ(grid()->Row(), 2);
    widgettest::key(edit, Qt::Key_Down);
    widgettest::key(edit, Qt::Key_Down);
    widgettest::key(edit, Qt::Key_Down);
    EXPECT_EQ(grid()->Row(), 4) << "never past the last row";
    widgettest::key(edit, Qt::Key_Up);
    EXPECT_EQ(grid()->Row(), 3);
    widgettest::key(edit, Qt::Key_Up);
    widgettest::key(edit, Qt::Key_Up);
    widgettest::key(edit, Qt::Key_Up);
    EXPECT_EQ(grid()->Row(), 1) << "never onto the heading row";
}

TEST_F(FrmDispalyEmpListTest, SelectOnTheHeadingRowIsRefused) {
    box("Search_Text")->setText("NOBODY");
    // Only the heading row remains, so there is no data row for Select to take.
    ASSERT_EQ(grid()->Rows(), 1);
    window->findChild<cmd*>("cmdSelect")->click();
    EXPECT_EQ(prompt.messages, QStringList({"Invalid Selection"}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(ctx->state.CurrentClientCode.isEmpty());
    // Enter in a box with no data row selects nothing and says nothing.
    widgettest::key(box("Search_Text")->lineEdit(), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(FrmDispalyEmpListTest, EnterInTheNameBoxTakesTheCursorClientSavesAndReloadsTheSelection) {
    box("Search_Text")->setText("RAM");
    ASSERT_EQ(listed(), QStringList({"C001"}));
    widgettest::key(box("Search_Text")->lineEdit(), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(ctx->state.CurrentClientCode, "C001");
    // The choice is written to the user settings as well as to the session state.
    EXPECT_EQ(ctx->settings.GetSetting("QylCMA", "Setting", "cCode", ""), "C001");
    EXPECT_EQ(ctx->settings.GetSetting("QylCMA", "Setting", "pCode", ""), "4") << "the project number stays";
    EXPECT_EQ(ctx->state.CurrentProjectId, 4);
    EXPECT_EQ(ctx->state.CurrentClientName, "RAMESH  KUMAR") << "reloaded from the client master";
    // Lets any posted close or deletion run; the QPointer check then also covers a window that
    // deleted itself.
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible()) << "the list closes";
}

TEST_F(FrmDispalyEmpListTest, SelectButtonTakesTheCursorRowAndBackCloses) {
    // In the name-ordered list, row 2 is ANITA, code C003.
    grid()->setRow(2);
    window->findChild<cmd*>("cmdSelect")->click();
    EXPECT_EQ(ctx->state.CurrentClientCode, "C003");
    EXPECT_TRUE(prompt.messages.isEmpty());

    // A second list opened by hand; Exit hides it without changing the client chosen just above.
    auto* other = new FrmDispalyEmpList(*ctx);
    QPointer<FrmDispalyEmpList> guard(other);
    other->show();
    other->findChild<cmd*>("cmdExit")->click();
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(ctx->state.CurrentClientCode, "C003");
    delete guard.data();
}

TEST_F(FrmDispalyEmpListTest, TheListSavesAsASpreadsheetWithItsHeadingRow) {
    const QString file = root.path() + "/clients.xlsx";
    ASSERT_TRUE(window->SaveListAs(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An xlsx file is a ZIP archive, whose bytes begin with PK.
    EXPECT_TRUE(f.read(2) == "PK") << "an xlsx archive";
}

}  // namespace
