/*
 * Walks the project menus of the main window for the sample partner-firm client. The tests create
 * a project, give it an item and a base year, and select projects from the list. They also enter a
 * consultant firm with members and fill the cost of project with an expenditure detail. SetUp
 * remembers client C001 with project 0 before starting the host, so the host opens with no project
 * chosen. Each test triggers menu actions by name, finds the child window, drives its buttons and
 * grids, and checks the main window's captions, the stored settings and the figures shown. Answers
 * in prompt.answers must be queued before the click that asks.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QToolBar>

#include "app/MDICMA.h"
#include "consultants/windows/FrmCaMaster.h"
#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/TextWym.h"
#include "core/ClientMaster.h"
#include "core/Database.h"
#include "platform/UserSettings.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

// The project windows in the main window: a project created from the menu, given an item and its
// settings, then selected from the list; the captions follow.
class ClientsMenuTest : public HostedWindowTest<MDICMA> {
protected:
    void SetUp() override {
        HostedWindowTest::SetUp();
        if (HasFatalFailure()) return;
        UsePartnerFirmClient(*ctx, root.path());
        RememberSelection(*ctx, "C001", 0);
        startHost();
        host->show();
        QApplication::processEvents();
    }
    // Returns the named child of type T, adding a non-fatal failure that names it when absent; a
    // null window yields null without searching.
    template <class T>
    T* control(QWidget* w, const char* name) {
        T* c = w ? w->findChild<T*>(name) : nullptr;
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Returns an empty string when the label is missing, so an absent caption fails as a text
    // mismatch rather than a crash.
    QString caption(const char* name) const {
        auto* l = host->findChild<QLabel*>(name);
        return l ? l->text() : QString();
    }
};

TEST_F(ClientsMenuTest, CreateAProjectGiveItAnItemAndSettingsThenSelectIt) {
    // A client without a project opens on the project list.
    EXPECT_EQ(children(), QStringList({"frmProject"}));

    trigger("MnuCreateProject");
    QWidget* project = child("frmProject");
    ASSERT_NE(project, nullptr);
    control<TextWym>(project, "TxtProjName")->setText("STEEL MILL");
    control<TextWym>(project, "TxtBankName")->setText("STATE BANK");
    control<QComboBox>(project, "cboBusiness")->setCurrentText("Manufacturer");
    // The save asks a question, answered Yes from the queue set here.
    prompt.answers = {Prompt::Answer::Yes};
    control<cmd>(project, "cmdSave")->click();
    QApplication::processEvents();
    EXPECT_EQ(ctx->state.CurrentProjectId, 1);
    EXPECT_EQ(caption("LblProject"), "STEEL MILL");

    trigger("MnuAddInfo");
    QWidget* info = child("frmAddInfo");
    ASSERT_NE(info, nullptr);
    // The item grid is filled after cmdFinished. setRows(3) adds a row after the typed one, and
    // CmdSave2 numbers the saved item 1 in column 0.
    control<cmd>(info, "cmdFinished")->click();
    auto* grid = control<FlexGrid>(info, "Grid");
    grid->setTextMatrix(1, 1, "Seamless Tube");
    grid->setRows(3);
    control<cmd>(info, "CmdSave2")->click();
    EXPECT_EQ(grid->TextMatrix(1, 0), "1") << prompt.messages.join("|").toStdString();
    // cmdBack returns to the settings view, where the base year is typed and saved.
    control<cmd>(info, "cmdBack")->click();
    control<TextWym>(info, "TxtBaseYear")->setText("2023");
    prompt.answers = {Prompt::Answer::Yes};
    control<cmd>(info, "CmdSave")->click();
    QApplication::processEvents();
    EXPECT_EQ(prompt.messages.last(), "Record Saved Successfully");
    EXPECT_EQ(caption("LblBaseYear"), "Base Year : 2023 / MANUFACTURER");

    trigger("MnuSelectProject");
    project = child("frmProject");
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(children(), QStringList({"frmProject"}));
    auto* list = control<FlexGrid>(project, "Grid");
    // Two rows: the list's first row plus the one project just created.
    ASSERT_EQ(list->Rows(), 2);
    list->Select(1, 2);
    control<cmd>(project, "cmdSelect")->click();
    QApplication::processEvents();
    // The project has an item, so no settings window follows.
    EXPECT_TRUE(children().isEmpty()) << children().join(",").toStdString();
    EXPECT_EQ(caption("LblProject"), "STEEL MILL");
    // The chosen project number is also written to the pCode setting.
    EXPECT_EQ(ctx->settings.GetSetting("QylCMA", "Setting", "pCode", ""), "1");
}

TEST_F(ClientsMenuTest, SelectingAProjectWithoutItemsOpensItsSettings) {
    // Project 4 is added as a trader with no items, unlike project 1 in the test above.
    ctx->db.exec("INSERT INTO DBCMAProjectMaster VALUES ('C001', 4, 'CLOTH TRADING', '', '', 'Trader')");
    trigger("MnuSelectProject");
    QWidget* project = child("frmProject");
    ASSERT_NE(project, nullptr);
    control<FlexGrid>(project, "Grid")->Select(1, 2);
    control<cmd>(project, "cmdSelect")->click();
    QApplication::processEvents();
    EXPECT_EQ(ctx->state.CurrentProjectId, 4);
    EXPECT_EQ(caption("LblProject"), "CLOTH TRADING");
    EXPECT_EQ(children(), QStringList({"frmAddInfo"}));
    // The settings window opened on the loaded project: a trader's raw-material button is off.
    EXPECT_FALSE(control<cmd>(child("frmAddInfo"), "cmdRaw")->isEnabled());
}

TEST_F(ClientsMenuTest, ConsultantMasterFromTheMenu) {
    trigger("MnuConsultantMaster");
    QWidget* master = child("FrmCaMaster");
    ASSERT_NE(master, nullptr);
    auto* bar = control<QToolBar>(master, "MyToolBar");
    ASSERT_NE(bar, nullptr);
    bar->findChild<QAction*>("New")->trigger();
    control<TextWym>(master, "txtName")->setText("SHAH & CO");
    auto* members = control<FlexGrid>(master, "fgMemberGrid");
    // Member row 1 gets a number, a name and check value 1 in column 7; the grid then grows to 3
    // rows, and row 2 gets check value 2.
    members->setTextMatrix(1, 2, "100200");
    members->setTextMatrix(1, 4, "A Shah");
    members->setCell(flexcpChecked, 1, 7, 1);
    members->setRows(3);
    members->setCell(flexcpChecked, 2, 7, 2);
    bar->findChild<QAction*>("Save")->trigger();
    EXPECT_EQ(prompt.messages.last(), "Saved Successfully!");
    // Firms shows the saved firms in fgSel: the list's first row and the one firm.
    bar->findChild<QAction*>("Firms")->trigger();
    auto* list = control<FlexGrid>(master, "fgSel");
    ASSERT_EQ(list->Rows(), 2);
    auto* frm = qobject_cast<FrmCaMaster*>(master);
    ASSERT_NE(frm, nullptr);
    // Choosing row 1 closes the list and loads that firm back into the entry view.
    frm->ChooseFirm(1);
    EXPECT_FALSE(frm->listOpen());
    EXPECT_EQ(control<TextWym>(master, "txtName")->text(), "SHAH & CO");
    // Esc in the entry view closes the window.
    for (QShortcut* sc : master->findChildren<QShortcut*>())
        if (sc->key() == QKeySequence(Qt::Key_Escape)) emit sc->activated();
    // Lets the window's closing complete before checking that it is gone.
    QApplication::processEvents();
    EXPECT_EQ(child("FrmCaMaster"), nullptr);
}

TEST_F(ClientsMenuTest, CostOfProjectFromTheMenu) {
    // The project and its settings are inserted directly, then LoadCurrentProject reads them into
    // the host before the menu opens the cost window.
    ctx->db.exec("INSERT INTO DBCMAProjectMaster VALUES ('C001', 1, 'STEEL MILL', '', '', 'Manufacturer')");
    ctx->db.exec(
        "INSERT INTO DBCMAAdditionalInfo (cCodeNo, nProjID, nUnitType, cBaseYear, nDataMonths, "
        "nProjectionYr, nQtyReq, nInputFig, iFirmID, cMemNo) VALUES ('C001', 1, 2, '2022', 12, 5, 1, 0, 0, 0)");
    ctx->state.CurrentProjectId = 1;
    host->LoadCurrentProject();
    // The 0.00 format gives the two-decimal texts compared below.
    ctx->state.AmountFormat = "0.00";
    trigger("MnuCostProject");
    QWidget* cost = child("frmProjectCost");
    ASSERT_NE(cost, nullptr);
    // cmdDetail3 opens the head whose detail caption is checked below; its grid starts with 2 rows
    // and is grown to 4 to hold two items.
    control<cmd>(cost, "cmdDetail3")->click();
    auto* grid = control<FlexGrid>(cost, "Grid");
    ASSERT_EQ(grid->Rows(), 2);
    grid->setRows(4);
    grid->setTextMatrix(1, 1, "Press");
    grid->setTextMatrix(1, 7, "1000.00");
    grid->setTextMatrix(2, 1, "Lathe");
    grid->setTextMatrix(2, 7, "500.00");
    grid->Select(1, 1);
    // With row 1 (Press) selected, CmdDetails opens the expenditure detail frame for that item.
    control<cmd>(cost, "CmdDetails")->click();
    auto* lines = control<FlexGrid>(cost, "GridDtl");
    ASSERT_TRUE(control<QFrame>(cost, "FrameDetail")->isVisible());
    EXPECT_EQ(control<QLabel>(cost, "lblDetailCaption")->text(), "Expenditure Detail of IMPMAC");
    lines->setTextMatrix(1, 1, "Freight");
    lines->setTextMatrix(1, 2, "25.50");
    lines->setRows(3);
    // Freight 25.50 is saved. Back in the item grid, row 1 shows it in column 8 and 1000.00 +
    // 25.50 = 1025.50 in column 9.
    control<cmd>(cost, "CmdSaveExp")->click();
    control<cmd>(cost, "CmdBack2")->click();
    EXPECT_EQ(grid->TextMatrix(1, 8), "25.50");
    EXPECT_EQ(grid->TextMatrix(1, 9), "1025.50");
    // Back on the head view, TxtImported sums both items, 1025.50 + 500.00 = 1525.50. The total
    // matches it since land stays 0.00.
    control<cmd>(cost, "cmdBack")->click();
    EXPECT_EQ(control<TextWym>(cost, "TxtImported")->text(), "1525.50");
    EXPECT_EQ(control<TextWym>(cost, "TxtTotal")->text(), "1525.50");
    EXPECT_EQ(control<TextWym>(cost, "TxtLand")->text(), "0.00");
}
