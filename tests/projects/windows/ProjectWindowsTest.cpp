/*
 * Drives the project windows frmAddInfo and frmProject through their named child widgets against a
 * test database, checking what they show, what they store and what they ask. The fixture's SetUp
 * stores a partner-firm client and makes C001 current. project() then inserts a project row and
 * copies its id and nature into ctx->state, which the windows read when they are built, so that
 * state is set before each window is constructed. Widgets are found by object name through
 * child(), and keys and pastes go through widgettest. The scripted prompt takes its answers from
 * prompt.answers, filled before the click that asks, and records the messages in prompt.messages.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/TextWym.h"
#include "controls/UnsavedEdits.h"
#include "controls/WidgetTestSupport.h"
#include "core/ClientMaster.h"
#include "core/Database.h"
#include "projects/windows/frmAddInfo.h"
#include "projects/windows/frmProject.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"

namespace {

// Fixture for every test in this file; each test sets ctx->state (status, nature, flag type)
// before it constructs the window under test.
class ProjectWindowsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // After a fatal failure in DbTest::SetUp the context may not be usable, so nothing further
        // is written.
        if (HasFatalFailure()) return;
        ClientMaster(*ctx).saveClient(PartnerFirmClientRecord());
        ctx->state.CurrentClientCode = "C001";
        // Settings files the windows write go under the test's own root directory.
        ctx->state.VendorSettingsDir = root.path() + "/wymsetting";
    }
    void project(int id, const QString& nature) {
        // The row's nature and the state's BusinessNature are set from the same argument, so a
        // window built afterwards sees one consistent project; the name is always 'MILL' and the
        // two middle columns are empty.
        ctx->db.exec("INSERT INTO DBCMAProjectMaster VALUES ('C001', ?, 'MILL', '', '', ?)", {id, nature});
        ctx->state.CurrentProjectId = id;
        ctx->state.BusinessNature = nature;
    }
    // Two partners, 60 and 40 from the estimated year on (the share is copied into the later years).
    static void typePartners(FlexGrid& grid) {
        // The grid takes the typed keys only while it has focus.
        grid.setFocus();
        // Row 3 is the first partner line; column 2 takes the name and column 5 the estimated
        // year's share.
        grid.Select(3, 2);
        widgettest::type(&grid, "ravi\r");
        grid.Select(3, 5);
        widgettest::type(&grid, "60\r");
        // Enter passes the later years (the share was copied into them) and opens the next line.
        for (int i = 0; i < 12 && grid.Row() == 3; ++i) widgettest::type(&grid, "\r");
        ASSERT_EQ(grid.Row(), 4);
        grid.Select(4, 2);
        widgettest::type(&grid, "mohan\r");
        grid.Select(4, 5);
        widgettest::type(&grid, "40\r");
    }
    template <class T>
    T* child(QWidget& w, const char* name) {
        // A missing widget is reported by name and nullptr is returned; EXPECT is used because
        // gtest's ASSERT needs a void return.
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

TEST_F(ProjectWindowsTest, ItemButtonsAndThirdCaptionFollowTheNature) {
    struct Case {
        QString nature;
        bool rawEnabled;
        QString finished;
        QString heading;  // the items grid's heading: the label's access key is no text there
    };
    // Only Manufacturer enables the raw-material and work buttons; the third caption changes case
    // by nature and reads CONSUMABLE for a service industry.
    const Case cases[] = {{"Manufacturer", true, "&FINISHED/TRADED GOODS", "FINISHED/TRADED GOODS"},
                          {"Trader", false, "&Finished/Traded Goods", "Finished/Traded Goods"},
                          {"Service Industry", false, "&CONSUMABLE", "CONSUMABLE"}};
    for (const Case& c : cases) {
        ctx->state.BusinessNature = c.nature;
        // A new window per case, because the nature is read when the window is built.
        frmAddInfo w(*ctx);
        EXPECT_EQ(child<cmd>(w, "cmdRaw")->isEnabled(), c.rawEnabled) << c.nature.toStdString();
        EXPECT_EQ(child<cmd>(w, "cmdWork")->isEnabled(), c.rawEnabled);
        EXPECT_TRUE(child<cmd>(w, "cmdFinished")->isEnabled());
        EXPECT_EQ(child<QLabel>(w, "lblFinished")->text(), c.finished);
        // The heading is set when the third list is opened, so it is checked only after this
        // click.
        child<cmd>(w, "cmdFinished")->click();
        EXPECT_EQ(child<QLabel>(w, "lblCreateCaption")->text(), c.heading);
    }
}

TEST_F(ProjectWindowsTest, FirstSaveLocksTheUnitTypeAndPartnersOpenOnlyForAPartnership) {
    project(1, "Trader");
    // With status 03 the partner button opens only after the first save; with 01, further down, it
    // stays shut even with saved settings.
    ctx->state.CurrentClientStatus = "03";
    ctx->db.exec("INSERT INTO DBCMAItemGoodsDtl VALUES ('C001', 1, 1, 'IGDFIN', 'Cloth', 'Mtr')");
    {
        // Scoped so this window is destroyed before the next one is built from the saved row.
        frmAddInfo w(*ctx);
        EXPECT_FALSE(child<cmd>(w, "cmdAddPartner")->isEnabled());
        EXPECT_TRUE(child<QGroupBox>(w, "FrameUnitType")->isEnabled());
        // Defaults for a project with no saved settings: 12 data months, 2 projection years, no
        // quantity details.
        EXPECT_EQ(child<QComboBox>(w, "cboMonth")->currentText(), "12");
        EXPECT_EQ(child<QComboBox>(w, "cboProjectionMonth")->currentText(), "2");
        EXPECT_EQ(child<QComboBox>(w, "cboQDetails")->currentText(), "No");
        child<QRadioButton>(w, "OptUnitType1")->setChecked(true);
        child<QRadioButton>(w, "OptInFig2")->setChecked(true);
        child<TextWym>(w, "TxtBaseYear")->setText("2022");
        child<QComboBox>(w, "cmdDecimalRound")->setCurrentText("None");
        // The save asks first; the queued Yes lets it go ahead.
        prompt.answers = {Prompt::Answer::Yes};
        child<cmd>(w, "CmdSave")->click();
        EXPECT_EQ(prompt.messages.last(), "Record Saved Successfully");
        // Once saved, the unit type is locked and partners can be added.
        EXPECT_FALSE(child<QGroupBox>(w, "FrameUnitType")->isEnabled());
        EXPECT_TRUE(child<cmd>(w, "cmdAddPartner")->isEnabled());
        // The project-wide settings were loaded again.
        EXPECT_EQ(ctx->state.UnitType, 1);
        EXPECT_EQ(ctx->state.BaseYear, 2022);
        EXPECT_EQ(ctx->state.InputFigureUnit, 2);
    }
    // A fresh window reads the saved row back: the unit type stays locked and the saved choices
    // show.
    frmAddInfo again(*ctx);
    EXPECT_FALSE(child<QGroupBox>(again, "FrameUnitType")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(again, "OptUnitType1")->isChecked());
    EXPECT_EQ(child<TextWym>(again, "TxtBaseYear")->text(), "2022");
    EXPECT_EQ(child<QComboBox>(again, "cmdDecimalRound")->currentText(), "None");
    EXPECT_TRUE(child<cmd>(again, "cmdAddPartner")->isEnabled());

    ctx->state.CurrentClientStatus = "01";
    frmAddInfo proprietor(*ctx);
    EXPECT_FALSE(child<cmd>(proprietor, "cmdAddPartner")->isEnabled());
}

TEST_F(ProjectWindowsTest, PreparerChoicesAsSaved) {
    project(1, "Trader");
    ctx->db.exec("INSERT INTO DBCMAItemGoodsDtl VALUES ('C001', 1, 1, 'IGDFIN', 'Cloth', 'Mtr')");
    // Firm 3 has no members and firm 5 has one (member 111), so both paths of the member list are
    // covered.
    ctx->db.exec("INSERT INTO dbcamaster (iFirmID, cFirmName) VALUES (3, 'EMPTY & CO'), (5, 'SHAH & CO')");
    ctx->db.exec("INSERT INTO dbCAMember (iSignID, iFirmID, cMemNo, cMemName) VALUES (1, 5, '111', 'A SHAH')");
    // Reads the stored firm id and member number as "firm/member".
    auto stored = [&] {
        return ctx->db.scalar("SELECT CONCAT(iFirmID, '/', cMemNo) FROM DBCMAAdditionalInfo").toString();
    };
    frmAddInfo w(*ctx);
    auto* firms = child<QComboBox>(w, "CmbPreparedByFirmName");
    auto* members = child<QComboBox>(w, "CmbPreparedByPartnerName");
    // The first firm is chosen at load; it has no members, so the member list stays unchosen.
    EXPECT_EQ(firms->currentText(), "EMPTY & CO");
    EXPECT_EQ(members->currentIndex(), -1);
    child<TextWym>(w, "TxtBaseYear")->setText("2022");
    prompt.answers = {Prompt::Answer::Yes};
    child<cmd>(w, "CmdSave")->click();
    // Nothing has been picked yet, so firm 0 and member 0 are stored even though EMPTY & CO is on
    // show.
    EXPECT_EQ(stored(), "0/0");

    // setCurrentIndex does not raise Qt's activated signal, so the test emits it to run the
    // window's handler for a user's pick.
    firms->setCurrentIndex(1);
    emit firms->activated(1);
    // Picking firm 5 fills its members, headed by --NONE--, which is chosen.
    EXPECT_EQ(members->currentText(), "--NONE--");
    child<cmd>(w, "CmdSave")->click();
    // --NONE-- stores member 0 with firm 5.
    EXPECT_EQ(stored(), "5/0");

    members->setCurrentIndex(1);
    emit members->activated(1);
    child<cmd>(w, "CmdSave")->click();
    // Picking the real member stores its number 111.
    EXPECT_EQ(stored(), "5/111");
}

TEST_F(ProjectWindowsTest, ItemGridTypingAddsRowsAndSaves) {
    project(1, "Manufacturer");
    frmAddInfo w(*ctx);
    // Shown and active, so typed keys reach the grid and isVisible below is meaningful.
    widgettest::showActive(w);
    child<cmd>(w, "cmdRaw")->click();
    // The raw-material list sets FlagType IGDXRW, which is also the cType its rows are saved with.
    EXPECT_EQ(ctx->state.FlagType, "IGDXRW");
    EXPECT_TRUE(child<QFrame>(w, "FrameCreate")->isVisible());
    EXPECT_EQ(child<QLabel>(w, "lblCreateCaption")->text(), "Raw Material");
    auto* grid = child<FlexGrid>(w, "Grid");
    grid->Select(1, 1);
    grid->setFocus();
    // Enter commits the cell; the typed text comes out proper-cased.
    widgettest::type(grid, "steel rod\r");
    // Proper case, the cursor moved on to the unit.
    EXPECT_EQ(grid->TextMatrix(1, 1), "Steel Rod");
    // After the item Enter moves to the unit column.
    EXPECT_EQ(grid->Col(), 2);
    widgettest::type(grid, "kg\r");
    // Finishing the unit opens a new blank line: heading, "Steel Rod", blank.
    EXPECT_EQ(grid->Rows(), 3);
    child<cmd>(w, "CmdSave2")->click();
    // Id 1, type IGDXRW, the proper-cased name, and the unit also proper-cased from "kg" to "Kg".
    EXPECT_EQ(ctx->db.scalar("SELECT CONCAT(nIGDID, cType, cParticular, nUnit) FROM DBCMAItemGoodsDtl").toString(),
              "1IGDXRWSteel RodKg");
    child<cmd>(w, "cmdBack")->click();
    // Back leaves the item grid for the settings frame.
    EXPECT_TRUE(child<QFrame>(w, "Frame1")->isVisible());
}

TEST_F(ProjectWindowsTest, ProjectWindowCreatesEditsAndRefusesToDeleteTheOpenProject) {
    ctx->state.FlagType = "CRPROJ";
    frmProject w(*ctx);
    // The window is never shown, so isVisibleTo(&w) is used; it tells whether the frame would be
    // visible when w is shown.
    EXPECT_FALSE(child<QFrame>(w, "FrameSelectProject")->isVisibleTo(&w));
    EXPECT_TRUE(child<QFrame>(w, "FrameAddProject")->isVisibleTo(&w));
    // No nature is chosen at first, and the save below is refused for it.
    EXPECT_EQ(child<QComboBox>(w, "cboBusiness")->currentIndex(), -1);
    child<TextWym>(w, "TxtProjName")->setText("Steel Mill");
    child<cmd>(w, "cmdSave")->click();
    // Only the blank-nature message appears; no question is asked and nothing is saved.
    EXPECT_EQ(prompt.messages, QStringList({"Nature of business cannot be blank"}));
    // Index 1 is Manufacturer, as the Edit check further down reads back.
    child<QComboBox>(w, "cboBusiness")->setCurrentIndex(1);
    prompt.answers = {Prompt::Answer::Yes};
    child<cmd>(w, "cmdSave")->click();
    EXPECT_EQ(ctx->state.CurrentProjectId, 1);
    // The new project becomes current as id 1, its name stored in capitals.
    EXPECT_EQ(ctx->state.CurrentProjectName, "STEEL MILL");
    // The nature cannot be changed once the project is saved.
    EXPECT_FALSE(child<QComboBox>(w, "cboBusiness")->isEnabled());
    EXPECT_EQ(w.editedProject(), 1);

    // A second project, id 2, so one can be deleted while project 1 stays open.
    ctx->db.exec("INSERT INTO DBCMAProjectMaster VALUES ('C001', 2, 'OTHER', '', '', 'Trader')");
    ctx->state.FlagType = "SLPROJ";
    // SLPROJ opens the window on its project list.
    frmProject list(*ctx);
    auto* grid = child<FlexGrid>(list, "Grid");
    // Heading plus the two projects.
    ASSERT_EQ(grid->Rows(), 3);
    // The open project is refused; the list stays.
    grid->Select(1, 2);
    // Row 1 holds project 1, the current project; the refusal comes without any question.
    prompt.messages.clear();
    child<cmd>(list, "CmdDelete")->click();
    EXPECT_EQ(prompt.messages, QStringList({"Selected Project not remove."}));
    EXPECT_EQ(grid->Rows(), 3);
    // Another project goes after Yes, and the list is refilled.
    grid->Select(2, 2);
    // Row 2 is project 2; the queued Yes confirms its deletion and the list shrinks to heading
    // plus one.
    prompt.answers = {Prompt::Answer::Yes};
    child<cmd>(list, "CmdDelete")->click();
    EXPECT_EQ(grid->Rows(), 2);
    // Edit loads the project with its nature fixed.
    grid->Select(1, 2);
    // Row 1 is again STEEL MILL, now loaded for editing.
    child<cmd>(list, "CmdEdit")->click();
    EXPECT_EQ(child<TextWym>(list, "TxtProjName")->text(), "STEEL MILL");
    EXPECT_EQ(child<QComboBox>(list, "cboBusiness")->currentText(), "Manufacturer");
    EXPECT_FALSE(child<QComboBox>(list, "cboBusiness")->isEnabled());
    // Exit returns to the project list and leaves FlagType at SLPROJ.
    child<cmd>(list, "cmdExit")->click();
    EXPECT_TRUE(child<QFrame>(list, "FrameSelectProject")->isVisibleTo(&list));
    EXPECT_EQ(ctx->state.FlagType, "SLPROJ");
}

}  // namespace

// Items and partners typed and left by Back (or Exit) are asked about: Cancel stays, Save stores, Discard drops.
TEST_F(ProjectWindowsTest, BackAsksBeforeTypedItemsOrPartnersAreDropped) {
    // A Manufacturer with status 03 and a saved settings row, so the window opens with partners
    // allowed (see the first-save test).
    project(1, "Manufacturer");
    ctx->state.CurrentClientStatus = "03";
    ctx->state.UnitType = 0;
    ctx->state.ProjectionYears = 2;
    ctx->state.BaseYear = 2024;
    ctx->db.exec(
        "INSERT INTO DBCMAAdditionalInfo (cCodeNo, nProjID, nUnitType, cBaseYear, nDataMonths, nProjectionYr, nQtyReq, "
        "nInputFig, nMPBFCal, nDEPCal, nQDTLCal, nClsStkR, nClsStkW, nClsStkF, nSunCr, nSunDr, nLoanDir, iFirmID, "
        "cMemNo, cNetPftPost) VALUES ('C001', 1, 0, '2024', 12, 2, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')");
    frmAddInfo w(*ctx);
    widgettest::showActive(w);
    auto* grid = child<FlexGrid>(w, "Grid");
    // Reads one integer from the database.
    const auto stored = [this](const char* sql) { return ctx->db.scalar(sql).toInt(); };

    // Two finished goods, Back: the question; Cancel keeps them on screen.
    child<cmd>(w, "cmdFinished")->click();
    // Row 1, column 1 is the first item cell; each Enter moves from name to unit to the next line.
    grid->Select(1, 1);
    grid->setFocus();
    // Two items, each name then unit: "steel tubes"/"mt" and "steel pipes"/"mt".
    widgettest::type(grid, "steel tubes\rmt\rsteel pipes\rmt\r");
    prompt.answers = {Prompt::Answer::Cancel};
    child<cmd>(w, "cmdBack")->click();
    // Exactly one question, the unsaved-edits one.
    EXPECT_EQ(prompt.messages, QStringList{UnsavedEdits::Question});
    EXPECT_TRUE(child<QFrame>(w, "FrameCreate")->isVisible());
    EXPECT_EQ(grid->TextMatrix(2, 1), "Steel Pipes");
    // Back again, Save: both stored, the settings shown.
    prompt.messages.clear();
    // Yes saves before leaving.
    prompt.answers = {Prompt::Answer::Yes};
    child<cmd>(w, "cmdBack")->click();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM DBCMAItemGoodsDtl WHERE cType='IGDFIN'"), 2);
    EXPECT_TRUE(child<QFrame>(w, "Frame1")->isVisible());
    // Nothing typed since: Back asks nothing.
    child<cmd>(w, "cmdFinished")->click();
    // With nothing typed since the save, Back must leave without a prompt.
    prompt.messages.clear();
    child<cmd>(w, "cmdBack")->click();
    EXPECT_TRUE(prompt.messages.isEmpty());

    // Two partners with their shares; Back and Discard drops them.
    ASSERT_TRUE(child<cmd>(w, "cmdAddPartner")->isEnabled());
    // A saved settings row and status 03 keep the partner button open.
    child<cmd>(w, "cmdAddPartner")->click();
    typePartners(*grid);
    prompt.messages.clear();
    // No discards: nothing reaches the partner table.
    prompt.answers = {Prompt::Answer::No};
    child<cmd>(w, "cmdBack")->click();
    EXPECT_EQ(prompt.messages, QStringList{UnsavedEdits::Question});
    EXPECT_EQ(stored("SELECT COUNT(*) FROM DBCMAPartnerDtl"), 0);
    EXPECT_TRUE(child<QFrame>(w, "Frame1")->isVisible());
    // Typed again and left by closing the window: Save stores both with their shares.
    child<cmd>(w, "cmdAddPartner")->click();
    // Same two partners, ravi 60 and mohan 40.
    typePartners(*grid);
    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::Yes};
    // close() returns true, so the close was accepted after the save.
    EXPECT_TRUE(w.close());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM DBCMAPartnerDtl"), 2);
    // The partner name is stored proper-cased as Mohan with its estimated share of 40.
    EXPECT_EQ(stored("SELECT nEstimated FROM DBCMAPartnerDtl WHERE cName='Mohan'"), 40);
}

// A base year pasted with a grouping comma and blanks around it, saved at once from the box (the save's
// access key settles the box), is the year pasted; a pasted text that is no year is refused and nothing
// is saved; the limit's 2000 is never put in its place.
TEST_F(ProjectWindowsTest, APastedBaseYearIsReadWholeBeforeASaveFromTheBox) {
    project(1, "Trader");
    ctx->db.exec("INSERT INTO DBCMAItemGoodsDtl VALUES ('C001', 1, 1, 'IGDFIN', 'Cloth', 'Mtr')");
    frmAddInfo w(*ctx);
    widgettest::showActive(w);
    auto* box = child<TextWym>(w, "TxtBaseYear");
    // Each paste starts from a valid 2022, with the whole text selected, so the paste replaces it
    // entirely.
    const auto paste = [&](const QString& text) {
        box->setText("2022");
        box->lineEdit()->setFocus(Qt::TabFocusReason);
        // Lets the focus change be handled before the selection is made.
        QApplication::processEvents();
        box->lineEdit()->selectAll();
        widgettest::paste(box->lineEdit(), text);
        prompt.messages.clear();
        // What the save's access key does before it presses Save.
        if (box->settle()) child<cmd>(w, "CmdSave")->click();
    };
    prompt.answers = {Prompt::Answer::Yes};
    paste(" 2,025 ");
    // value() gives an empty string when no message came, where last() on an empty list must not
    // be called.
    EXPECT_EQ(prompt.messages.value(prompt.messages.size() - 1), "Record Saved Successfully");
    EXPECT_EQ(ctx->db.scalar("SELECT cBaseYear FROM DBCMAAdditionalInfo").toString(), "2025");
    EXPECT_EQ(ctx->state.BaseYear, 2025);
    // A comma inside the digits is not a grouping the box accepts: refused, the box goes back to
    // 2022, and 2025 stays stored.
    paste("20,25");
    EXPECT_EQ(prompt.messages, QStringList{"\"20,25\" is not a number."});
    EXPECT_EQ(box->text(), "2022");
    EXPECT_EQ(ctx->db.scalar("SELECT cBaseYear FROM DBCMAAdditionalInfo").toString(), "2025");
    // 1999 is below the 2000:9999 limit: the box shows 2000, settle() returns false and no save
    // runs, so only the limit message appears.
    paste("1999");
    EXPECT_EQ(prompt.messages, QStringList{"Your input limit is '2000:9999'"});
    EXPECT_EQ(box->text(), "2000");
    EXPECT_EQ(ctx->db.scalar("SELECT cBaseYear FROM DBCMAAdditionalInfo").toString(), "2025")
        << "a clamped year is shown before anything is saved";
}
