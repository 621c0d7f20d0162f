/*
 * Tests CurrentProject, which loads the selected client and project into the shared ProgramState
 * and returns a SelectionView. The view holds panel texts, captions, a follow-up list to open, and
 * the enabled state of each menu item. The fixture saves two clients, four projects (one without a
 * settings row) and one member. Each test then sets CurrentClientCode and CurrentProjectId and
 * calls LoadCurrentProject through load. Other tests cover saving and restoring the selection in
 * user settings, the one-line address, the items-of-goods query, and how the project lock adopts
 * the amount format stored in Listfill and triggers a refresh of derived rows.
 */
#include <QSet>

#include "core/ClientMaster.h"
#include "core/CurrentProject.h"
#include "core/Database.h"
#include "core/ProjectLock.h"
#include "platform/UserSettings.h"
#include "support/SampleClients.h"
#include "support/ServerCounters.h"
#include "support/TestServer.h"

namespace {

class CurrentProjectTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // If the base set-up failed fatally, stop here so no rows are written to a database that
        // was never prepared.
        if (HasFatalFailure()) return;
        ClientMaster clients(*ctx);
        // This sample record becomes client C001, named "RAMESH  KUMAR" with status 03, as the
        // later tests expect.
        ClientRecord c = PartnerFirmClientRecord();
        c.cHouseNo = "12";
        c.cHouseName = "Shanti Niwas";
        c.cStreet = "MG Road";
        c.cArea = "Andheri";
        c.cCity = "Mumbai";
        c.cPin = "400053";
        c.cState = "Maharashtra";
        clients.saveClient(c);
        ClientRecord d = BlankClientRecord();
        d.cCodeNo = "D'02";  // a code with an apostrophe reaches the server only as a value
        // Status 10 shows as PRIVATE LIMITED COMPANY in the status panel.
        d.cStatus = "10";
        d.cName = "ACME";
        d.cMidName = "STEEL";
        d.cLastName = "LTD";
        clients.saveClient(d);

        // Project 1 is a full manufacturer, project 2 a trader with quantities, project 3 has no
        // settings row, and D'02's project spells its nature in lower case.
        project("C001", 1, "Steel Rolling Mill", "Manufacturer");
        // Member 12 matches the member row stored as '012' only when numbers are compared.
        settings("C001", 1, "2013", /*qtyReq*/ 1, /*inputFig*/ 2, /*firm*/ 1, /*member*/ 12);
        project("C001", 2, "Cloth Trading", "Trader");
        // Member 99 has no dbCAMember row, which the missing-member test relies on.
        settings("C001", 2, "2014", 0, 3, 1, 99);
        project("C001", 3, "New Unit", "Manufacturer");  // no settings row
        project("D'02", 1, "Forging", "manufacturer");
        settings("D'02", 1, "2015", 0, 0, 1, 12);
        // Only one member row exists: firm 1, number '012'.
        ctx->db.exec(
            "INSERT INTO dbCAMember (iFirmID, cMemNo, cMemName, cAddress, cMemDesig, cSigning, cMemPAN) "
            "VALUES (1, '012', 'CA R SHARMA', '', 'PARTNER', 'Y', '')");
    }

    // Values are bound as parameters, so the apostrophe in D'02 never enters the SQL text.
    void project(const QString& code, int id, const QString& name, const QString& nature) {
        ctx->db.exec(
            "INSERT INTO DBCMAProjectMaster (cCodeNo, nProjID, cProjName, cBankName, cAddress, cBussNature) "
            "VALUES (?, ?, ?, '', '', ?)",
            {code, id, name, nature});
    }
    // Every settings row has unit type 2, 9 months of data, 5 projection years and depreciation
    // mode 1; the first load reports exactly these numbers.
    void settings(const QString& code, int id, const QString& baseYear, int qtyReq, int inputFig, int firm,
                  int member) {
        ctx->db.exec(
            "INSERT INTO DBCMAAdditionalInfo (cCodeNo, nProjID, nUnitType, cBaseYear, nDataMonths, nProjectionYr, "
            "nQtyReq, nInputFig, nDEPCal, iFirmID, cMemNo) VALUES (?, ?, 2, ?, 9, 5, ?, ?, 1, ?, ?)",
            {code, id, baseYear, qtyReq, inputFig, firm, member});
    }
    // Sets the selection the way the application does, then loads it; the results land both in the
    // returned view and in ctx->state.
    SelectionView load(const QString& code, int project) {
        ctx->state.CurrentClientCode = code;
        ctx->state.CurrentProjectId = project;
        return CurrentProject(*ctx).LoadCurrentProject();
    }
};

// Collects the names of disabled items, so tests compare sets regardless of menu order.
QSet<QString> disabledOf(const QList<MenuEnableState>& menus) {
    QSet<QString> off;
    for (const MenuEnableState& m : menus)
        if (!m.enabled) off.insert(m.name);
    return off;
}

// Items that stay disabled until the project has a settings row, as the case without settings
// shows.
const QSet<QString> kBaseYearItems = {"Installed Capacity",
                                      "Allocation Ratio",
                                      "Holding Period",
                                      "Profit And Loss A/c",
                                      "Balance Sheet",
                                      "&Reports",
                                      "&Blank Forms",
                                      "TBRPNL",
                                      "TBRBSCR",
                                      "TBRBSDR",
                                      "sep2",
                                      "FRM1",
                                      "FRM2",
                                      "FRM3",
                                      "FRM4",
                                      "FRM5",
                                      "FRM5II",
                                      "FRM5III",
                                      "FRM6",
                                      "RATIO",
                                      "CASHFLOW"};

}  // namespace

TEST_F(CurrentProjectTest, LoadsAFullManufacturingProject) {
    const SelectionView v = load("C001", 1);
    const ProgramState& s = ctx->state;
    EXPECT_EQ(s.CurrentClientName, "RAMESH  KUMAR") << "an empty middle name leaves two blanks";
    EXPECT_EQ(s.CurrentClientStatus, "03");
    EXPECT_EQ(s.CurrentProjectName, "Steel Rolling Mill");
    EXPECT_EQ(s.BusinessNature, "Manufacturer");
    EXPECT_EQ(s.UnitType, 2);
    EXPECT_EQ(s.BaseYear, 2013);
    EXPECT_EQ(s.DataMonths, 9);
    EXPECT_EQ(s.ProjectionYears, 5);
    EXPECT_FALSE(s.QtyDetailsOn) << "nQtyReq 1 means no quantities";
    EXPECT_EQ(s.DepCalcMode, 1);
    EXPECT_EQ(s.InputFigureUnit, 2);
    EXPECT_EQ(s.PreparedByFirmId, 1);
    EXPECT_EQ(s.PreparedByMemberNo, 12);
    EXPECT_EQ(s.PreparedByMemberName, "CA R SHARMA") << "member number compared as a number ('012' = 12)";

    EXPECT_EQ(v.clientPanel, "[C001] RAMESH  KUMAR");
    ASSERT_TRUE(v.statusPanel.has_value());
    EXPECT_EQ(*v.statusPanel, "PARTNERSHIP FIRM");
    EXPECT_EQ(v.projectCaption, "STEEL ROLLING MILL");
    EXPECT_EQ(v.baseYearCaption, "Base Year : 2013 / MANUFACTURER");
    EXPECT_EQ(v.inputFigureCaption, "Amount in Lakhs");
    EXPECT_EQ(v.followUp, SelectionView::FollowUp::None);
    // Quantity details are off, so their items are disabled. Production Ratio stays enabled
    // because the project is a manufacturer.
    EXPECT_EQ(disabledOf(v.menus), QSet<QString>({"Quantitaive Detail", "TBRDTLST"}));
}

// The enabling table for the selections the user meets: which items end up disabled.
TEST_F(CurrentProjectTest, MenuEnablingFollowsTheSelection) {
    const QSet<QString> clientItems = {"Create Project", "Select Project", "TBRPM"};
    const QSet<QString> projectItems = {"Project Report", "Means of Finance", "Additional Information", "TBRADDINFO"};
    const QSet<QString> qtyItems = {"Quantitaive Detail", "TBRDTLST"};
    const QSet<QString> mfgItems = {"Production Ratio", "TBRPR"};
    // One row per selection: its description, the code and project to load, and the exact set of
    // items expected to be disabled.
    struct Case {
        const char* what;
        QString code;
        int project;
        QSet<QString> disabled;
    } cases[] = {
        {"nothing saved", "", 0,
         clientItems + QSet<QString>{"&Transactions"} + projectItems + qtyItems + mfgItems + kBaseYearItems},
        // The project number stays as chosen, so the items that only need a number stay enabled.
        {"a client without that project", "C001", 7, qtyItems + mfgItems + kBaseYearItems},
        {"a project without settings", "C001", 3, qtyItems + kBaseYearItems},
        {"a full manufacturer", "C001", 1, qtyItems},
        {"a trader with quantities", "C001", 2, mfgItems},
    };
    // Cases run in order on one context, so each expected set must hold whatever the previous load
    // left in the state.
    for (const Case& c : cases) {
        const SelectionView v = load(c.code, c.project);
        EXPECT_EQ(disabledOf(v.menus), c.disabled) << c.what;
    }
}

TEST_F(CurrentProjectTest, ClientWithoutThatProjectOpensTheProjectList) {
    load("C001", 1);
    // FlagType is set to some other value so the test can see the load replace it with SLPROJ.
    ctx->state.FlagType = "FORM2";
    const SelectionView v = load("C001", 7);
    const ProgramState& s = ctx->state;
    EXPECT_EQ(v.followUp, SelectionView::FollowUp::ProjectList);
    EXPECT_EQ(s.FlagType, "SLPROJ");
    EXPECT_EQ(s.CurrentProjectId, 7) << "the number stays as chosen";
    EXPECT_EQ(s.CurrentProjectName, "");
    EXPECT_EQ(s.BusinessNature, "");
    EXPECT_EQ(s.BaseYear, 0);
    // The fields read from the settings row fall back to -1 or 0, and unit -1 shows as Rupees.
    EXPECT_EQ(s.InputFigureUnit, -1);
    EXPECT_EQ(s.PreparedByFirmId, -1);
    EXPECT_EQ(s.PreparedByMemberNo, -1);
    EXPECT_EQ(s.DataMonths, 9) << "months of data keep their value";
    EXPECT_EQ(v.inputFigureCaption, "Amount in Rupees");
    // An empty nature leaves the caption ending in "/ ".
    EXPECT_EQ(v.baseYearCaption, "Base Year : 0 / ");
}

TEST_F(CurrentProjectTest, ProjectWithoutSettingsShowsItsNameInRupees) {
    const SelectionView v = load("C001", 3);
    EXPECT_EQ(v.followUp, SelectionView::FollowUp::None);
    EXPECT_EQ(v.projectCaption, "NEW UNIT");
    // The nature still comes from the project master, so the caption has a nature even without a
    // settings row.
    EXPECT_EQ(v.baseYearCaption, "Base Year : 0 / MANUFACTURER");
    EXPECT_EQ(v.inputFigureCaption, "Amount in Rupees");
    EXPECT_EQ(ctx->state.BaseYear, 0);
}

TEST_F(CurrentProjectTest, MissingClientClearsEverythingOfThePreviousOne) {
    load("C001", 1);
    const SelectionView v = load("GONE", 1);
    const ProgramState& s = ctx->state;
    EXPECT_EQ(v.followUp, SelectionView::FollowUp::ClientList);
    EXPECT_EQ(s.CurrentClientCode, "");
    // The unknown code is cleared along with the project number, and the follow-up asks for the
    // client list.
    EXPECT_EQ(s.CurrentProjectId, 0);
    EXPECT_EQ(s.CurrentClientName, "");
    EXPECT_EQ(s.CurrentClientStatus, "");
    EXPECT_EQ(s.CurrentProjectName, "");
    EXPECT_EQ(s.BusinessNature, "");
    EXPECT_EQ(s.BaseYear, 0);
    EXPECT_FALSE(s.QtyDetailsOn);
    // The client panel keeps its "[code] name" form even when both parts are empty.
    EXPECT_EQ(v.clientPanel, "[] ");
    ASSERT_TRUE(v.statusPanel.has_value());
    EXPECT_EQ(*v.statusPanel, "Status") << "the previous client's status must not stay on show";
    EXPECT_EQ(v.projectCaption, "");
}

TEST_F(CurrentProjectTest, QuotedCodeAndLowerCaseNatureLoad) {
    const SelectionView v = load("D'02", 1);
    // Name parts are joined with single spaces here. C001's empty middle name leaves two spaces.
    EXPECT_EQ(ctx->state.CurrentClientName, "ACME STEEL LTD");
    EXPECT_EQ(*v.statusPanel, "PRIVATE LIMITED COMPANY");
    // The lower-case nature is shown upper-cased. It still counts as manufacturing, since no item
    // is disabled.
    EXPECT_EQ(v.baseYearCaption, "Base Year : 2015 / MANUFACTURER");
    EXPECT_TRUE(ctx->state.QtyDetailsOn);
    EXPECT_TRUE(disabledOf(v.menus).isEmpty());
}

TEST_F(CurrentProjectTest, MissingMemberAndStatusAndFormatRows) {
    ctx->state.AmountFormat = "0.00";
    // Project 2 stores unit 3, so v's caption reads Crores; this is checked at the end.
    const SelectionView v = load("C001", 2);  // member 99 does not exist
    EXPECT_EQ(ctx->state.PreparedByMemberName, "");
    EXPECT_EQ(ctx->state.AmountFormat, "0.00") << "no AMTFORMAT row leaves the format";
    // The stored AMTFORMAT row's cName becomes the workstation's amount format on the next load.
    ctx->db.exec("INSERT INTO Listfill (cType, cCode, cName) VALUES ('AMTFORMAT', '', '0.000')");
    // Code 77 has no Listfill Status row, so the view leaves the status panel unset.
    ctx->db.exec("UPDATE ListEmp SET cStatus = '77' WHERE cCodeNo = 'C001'");
    const SelectionView w = load("C001", 2);
    EXPECT_EQ(ctx->state.AmountFormat, "0.000");
    EXPECT_FALSE(w.statusPanel.has_value()) << "an unknown status code leaves panel 2 as it is";
    EXPECT_EQ(v.inputFigureCaption, "Amount in Crores");
}

TEST_F(CurrentProjectTest, SelectionIsKeptInTheUserSettings) {
    ctx->state.CurrentClientCode = "C001";
    ctx->state.CurrentProjectId = 2;
    CurrentProject(*ctx).SaveCurrentSelection();
    // The selection is stored as text under QylCMA/Setting, with the project number as "2".
    EXPECT_EQ(ctx->settings.GetSetting("QylCMA", "Setting", "cCode"), "C001");
    EXPECT_EQ(ctx->settings.GetSetting("QylCMA", "Setting", "pCode"), "2");

    ctx->state.CurrentClientCode.clear();
    ctx->state.CurrentProjectId = 0;
    // Restoring reads both values back and loads them, so the view reflects project 2.
    const SelectionView v = CurrentProject(*ctx).RestoreLastSelection();
    EXPECT_EQ(ctx->state.CurrentClientCode, "C001");
    EXPECT_EQ(ctx->state.CurrentProjectId, 2);
    EXPECT_EQ(v.projectCaption, "CLOTH TRADING");

    // A number with a letter in it parses as 0. A client with project 0 then gets FlagType SLPROJ,
    // as a missing project does.
    ctx->settings.SaveSetting("QylCMA", "Setting", "pCode", "x2");
    CurrentProject(*ctx).RestoreLastSelection();
    EXPECT_EQ(ctx->state.CurrentProjectId, 0) << "a project number that is not a number reads as 0";
    EXPECT_EQ(ctx->state.FlagType, "SLPROJ");
}

TEST_F(CurrentProjectTest, ClientAddressOnOneLine) {
    ctx->state.CurrentClientCode = " C001 ";
    // The code is trimmed before the lookup, so " C001 " finds C001.
    EXPECT_EQ(CurrentProject(*ctx).GetClientAddress(),
              "12, Shanti Niwas, MG Road, Andheri, Mumbai-400053, Maharashtra");
    ctx->state.CurrentClientCode = "NONE";
    EXPECT_EQ(CurrentProject(*ctx).GetClientAddress(), "");

    // Empty parts drop out instead of leaving ", ," or a dangling "-".
    ClientRecord c = BlankClientRecord();
    c.cCodeNo = "C003";
    c.cHouseNo = "7";
    c.cStreet = "Ring Road";
    c.cCity = "Surat";
    c.cState = "Gujarat";
    ClientMaster(*ctx).saveClient(c);
    ctx->state.CurrentClientCode = "C003";
    // With no pin, the city stands alone without a dash.
    EXPECT_EQ(CurrentProject(*ctx).GetClientAddress(), "7, Ring Road, Surat, Gujarat");
    // The record is reused with only the code and city changed, so C004 has neither city nor pin.
    c.cCodeNo = "C004";
    c.cCity.clear();
    ClientMaster(*ctx).saveClient(c);
    ctx->state.CurrentClientCode = "C004";
    EXPECT_EQ(CurrentProject(*ctx).GetClientAddress(), "7, Ring Road, Gujarat") << "neither city nor pin";
    ctx->state.CurrentClientCode = "D'02";
    // D'02 has no address parts, so the result is empty.
    EXPECT_EQ(CurrentProject(*ctx).GetClientAddress(), "");
}

TEST_F(CurrentProjectTest, ItemsOfGoodsByType) {
    const struct {
        int id;
        const char* type;
        const char* name;
    } items[] = {{3, "FG", "Rods"}, {1, "RM", "Billets"}, {2, "RM", "Coal"}, {4, "WIP", "Bars"}};
    for (const auto& i : items)
        ctx->db.exec(
            "INSERT INTO DBCMAItemGoodsDtl (cCodeNo, nProjID, nIGDID, cType, cParticular, nUnit) "
            "VALUES ('C001', 1, ?, ?, ?, 'MT')",
            {i.id, i.type, i.name});
    ctx->db.exec(
        "INSERT INTO DBCMAItemGoodsDtl (cCodeNo, nProjID, nIGDID, cType, cParticular, nUnit) "
        "VALUES ('C001', 2, 1, 'RM', 'Other project', 'MT')");
    // Loading project 1 makes it current; the row of project 2 must not appear in any list.
    load("C001", 1);
    CurrentProject cp(*ctx);
    auto names = [](QSqlQuery& q) {
        QStringList out;
        while (q.next()) out << q.value("cParticular").toString();
        return out;
    };
    QSqlQuery rows;
    // The call returns the row count and fills rows. The order groups types alphabetically (FG,
    // RM, WIP), not by nIGDID.
    EXPECT_EQ(cp.OpenItemGoodsList(rows, "ALL"), 4);
    EXPECT_EQ(names(rows), QStringList({"Rods", "Billets", "Coal", "Bars"}));
    EXPECT_EQ(cp.OpenItemGoodsList(rows, "RM"), 2);
    EXPECT_EQ(names(rows), QStringList({"Billets", "Coal"}));
    EXPECT_EQ(cp.OpenItemGoodsList(rows, "WIP", "FG"), 2);
    EXPECT_EQ(names(rows), QStringList({"Rods", "Bars"}));
    // The whole text is compared as one type value and matches no row.
    EXPECT_EQ(cp.OpenItemGoodsList(rows, "x' OR '1'='1"), 0);
}

TEST(CurrentProjectCaptions, InputFigureUnit) {
    const struct {
        int unit;
        const char* caption;
    } cases[] = {{-1, "Amount in Rupees"}, {0, "Amount in Rupees"}, {1, "Amount in Thousand"},
                 {2, "Amount in Lakhs"},   {3, "Amount in Crores"}, {7, "Amount in Crores"}};
    // Units 0 and below read as Rupees, and units above 3 read as Crores, as 7 shows.
    for (const auto& c : cases) EXPECT_EQ(CurrentProject::InputFigureCaption(c.unit), c.caption) << c.unit;
}

// The lock of every computation and save takes the format stored now: a workstation still in the format it opened
// the project in goes over to the stored one and is told once; the project's derived rows are refreshed when they
// were remembered in another format (or none), and only then; without a stored format the workstation keeps its own.
TEST_F(CurrentProjectTest, TheProjectsLockFollowsTheStoredFormat) {
    const struct Case {
        const char* name;
        std::optional<QString> stored;   // the database's format row; none: no row
        QString held;                    // the workstation's format before the lock
        std::optional<QString> derived;  // the project's remembered format; none: NULL
        QString expectFormat;
        bool told;
        bool refreshed;
    } cases[] = {
        {"as opened", QString("0.00"), "0.00", QString("0.00"), "0.00", false, false},
        {"changed elsewhere, rows already brought", QString("0"), "0.00", QString("0"), "0", true, false},
        {"changed elsewhere, rows of the old format", QString("0"), "0.00", QString("0.00"), "0", true, true},
        {"changed to none", QString(""), "0.00", QString("0.00"), "", true, true},
        {"rows never remembered", QString("0.00"), "0.00", std::nullopt, "0.00", false, true},
        {"no stored format", std::nullopt, "0.000", QString("0.000"), "0.000", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own stored format row, or from none.
        ctx->db.exec("DELETE FROM Listfill WHERE cType='AMTFORMAT'");
        if (c.stored) ctx->db.exec("INSERT INTO Listfill (cType, cName) VALUES ('AMTFORMAT', ?)", {*c.stored});
        // Load first so the lock has a current project; the remembered format is then written
        // straight into its settings row.
        load("C001", 1);
        ctx->db.exec("UPDATE DBCMAAdditionalInfo SET cDerivedFmt=? WHERE cCodeNo='C001' AND nProjID=1",
                     {c.derived ? QVariant(*c.derived) : QVariant(QMetaType(QMetaType::QString))});
        // The format the workstation holds before the lock runs.
        ctx->state.AmountFormat = c.held;
        QStringList told;
        // Records every note, so a case can check it was told exactly once or not at all.
        ctx->state.FormatFollowedNote = [&](const QString& note) { told << note; };
        int refreshes = 0;
        QString refreshedIn;
        // Counts refreshes and records the format in force at the call, which shows the format is
        // switched before the rows are refreshed.
        ctx->refreshDerivedRows = [&](AppContext& r) {
            ++refreshes;
            refreshedIn = r.state.AmountFormat;
            EXPECT_EQ(r.db.transactionDepth(), 1) << "inside the lock's transaction";
        };
        Transaction tx(ctx->db);
        // Counts the statements sent to the server while the lock runs.
        const ServerCounters::Sent sent =
            ServerCounters::By(ctx->db, [&] { RequireCurrentProject(ctx->db, ctx->state); });
        tx.commit();
        EXPECT_EQ(sent.statements, 1) << "the lock reads both formats with the project's row, in one statement";
        EXPECT_EQ(ctx->state.AmountFormat, c.expectFormat);
        // The note text comes from FormatFollowedNote for the adopted format.
        EXPECT_EQ(told, c.told ? QStringList{CurrentProject::FormatFollowedNote(c.expectFormat)} : QStringList{});
        EXPECT_EQ(refreshes, c.refreshed ? 1 : 0);
        if (c.refreshed) {
            EXPECT_EQ(refreshedIn, c.expectFormat);
        }
        // A lock inside an outer transaction leaves everything to the outer one.
        ctx->db.exec("DELETE FROM Listfill WHERE cType='AMTFORMAT'");
        ctx->db.exec("INSERT INTO Listfill (cType, cName) VALUES ('AMTFORMAT', '0.0000')");
        Transaction outer(ctx->db);
        // The outermost lock reads the stored format and adopts it.
        LockCurrentProject(ctx->db, ctx->state);
        EXPECT_EQ(ctx->state.AmountFormat, "0.0000") << "the outermost lock follows";
        // A manual change that only a second read would undo.
        ctx->state.AmountFormat = "0.0";
        {
            Transaction inner(ctx->db);
            LockCurrentProject(ctx->db, ctx->state);
            EXPECT_EQ(ctx->state.AmountFormat, "0.0") << "an inner lock reads nothing again";
            inner.commit();
        }
        outer.commit();
        // Both callbacks capture this iteration's locals by reference, so they are cleared before
        // those locals go out of scope.
        ctx->refreshDerivedRows = nullptr;
        ctx->state.FormatFollowedNote = nullptr;
    }
}
