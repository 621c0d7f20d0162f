/*
 * Tests how ProjectSettings saves a project's settings: the checks that run before anything is
 * written, the question asked on the first save, the DBCMAAdditionalInfo row and its flags, the
 * amount format kept in Listfill, and the firm and member lists. The fixture makes client C001 and
 * project 1 current and inserts that project's master row. Its helpers add an item, read back the
 * stored format and count settings rows. Each test compares the messages the scripted prompt
 * recorded with the expected text.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/Database.h"
#include "core/Tables.h"
#include "projects/ProjectSettings.h"
#include "support/TestServer.h"

namespace {

class ProjectSettingsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // When the base setup has already failed fatally, the inserts below are skipped rather
        // than run against a database that is not there.
        if (HasFatalFailure()) return;
        ctx->state.CurrentClientCode = "C001";
        ctx->state.CurrentProjectId = 1;
        ctx->db.exec(
            "INSERT INTO DBCMAProjectMaster (cCodeNo, nProjID, cProjName, cBankName, cAddress, cBussNature) "
            "VALUES ('C001', 1, 'MILL', '', '', 'Manufacturer')");
    }
    // A single IGDFIN item for C001 project 1; without at least one item Save stops with NoItems.
    void addItem() { ctx->db.exec("INSERT INTO DBCMAItemGoodsDtl VALUES ('C001', 1, 1, 'IGDFIN', 'Bolts', 'Nos')"); }
    QString storedFormat() {
        // GROUP_CONCAT joins every AMTFORMAT row with commas, so a duplicate row would show up in
        // the string rather than be hidden.
        return ctx->db.scalar("SELECT GROUP_CONCAT(cName) FROM Listfill WHERE cType='AMTFORMAT'").toString();
    }
    qint64 settingsRows() { return ctx->db.scalar("SELECT COUNT(*) FROM DBCMAAdditionalInfo").toLongLong(); }
};

TEST_F(ProjectSettingsTest, ChecksComeBeforeAnythingIsWritten) {
    ProjectSettings settings(*ctx);
    ProjectSettings::Settings s;
    // A default Settings has a blank base year, and that is the first check.
    EXPECT_EQ(settings.Save(s, "0.00"), ProjectSettings::SaveResult::BaseYearBlank);
    s.baseYear = "2023";
    s.unitType = 2;
    s.projectionYears = 5;
    // With the base year filled in, the next check is for items; neither failure writes a settings
    // row.
    EXPECT_EQ(settings.Save(s, "0.00"), ProjectSettings::SaveResult::NoItems);
    EXPECT_EQ(prompt.messages, QStringList({"Base Year Date cannot be blank",
                                            "Kindly fill the details in the Creation of Items/Goods."}));
    EXPECT_EQ(settingsRows(), 0);

    // No to the first save's question writes nothing, not even the amount format.
    addItem();
    // A format that is already stored shows that a declined save leaves Listfill untouched.
    ctx->db.exec("INSERT INTO Listfill (cType, cName) VALUES ('AMTFORMAT', '0.000')");
    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::No};
    EXPECT_EQ(settings.Save(s, "0"), ProjectSettings::SaveResult::Declined);
    EXPECT_EQ(prompt.messages, QStringList({"You will not be able to edit the actual financial statements available "
                                            "last. Are you sure you want to continue?"}));
    EXPECT_EQ(settingsRows(), 0);
    EXPECT_EQ(storedFormat(), "0.000");
}

TEST_F(ProjectSettingsTest, FirstSaveCreatesTheRowWithItsFlagsAndLaterSavesKeepThem) {
    addItem();
    ProjectSettings settings(*ctx);
    // Designated initializers must follow the declaration order of Settings.
    ProjectSettings::Settings s{.unitType = 1,
                                .baseYear = "2021",
                                .dataMonths = 9,
                                .projectionYears = 6,
                                .qtyReq = 0,
                                .inputFig = 2,
                                .firmId = 4,
                                .memberNo = 1234};
    prompt.answers = {Prompt::Answer::Yes};
    ASSERT_EQ(settings.Save(s, "None"), ProjectSettings::SaveResult::Saved);
    EXPECT_EQ(prompt.messages.last(), "Record Saved Successfully");
    QSqlQuery q = ctx->db.query("SELECT * FROM DBCMAAdditionalInfo");
    ASSERT_TRUE(q.next());
    const QStringList cols = {"nUnitType", "cBaseYear", "nDataMonths", "nProjectionYr", "nQtyReq",  "nInputFig",
                              "nMPBFCal",  "nDEPCal",   "nQDTLCal",    "nClsStkR",      "nClsStkW", "nClsStkF",
                              "nSunCr",    "nSunDr",    "nLoanDir",    "iFirmID",       "cMemNo"};
    QStringList values;
    for (const QString& c : cols) values << q.value(c).toString();
    // nQDTLCal comes out 1 while the other computed flags are 0, and firmId 4 and memberNo 1234
    // land in iFirmID and cMemNo.
    EXPECT_EQ(values.join(","), "1,2021,9,6,0,2,0,0,1,0,0,0,0,0,0,4,1234");
    // "None" is the empty format, for the whole database.
    EXPECT_EQ(storedFormat(), "");
    EXPECT_EQ(ctx->state.AmountFormat, "");
    EXPECT_EQ(ProjectSettings::FormatChoice(ctx->state.AmountFormat), "None");

    // Flags set by the figure windows stay through a later save; no question comes again.
    ctx->db.exec("UPDATE DBCMAAdditionalInfo SET nDEPCal=1, nSunCr=1");
    prompt.messages.clear();
    s.baseYear = "2020";
    s.firmId = 0;
    s.memberNo = 0;
    ASSERT_EQ(settings.Save(s, "0.00"), ProjectSettings::SaveResult::Saved);
    EXPECT_EQ(prompt.messages, QStringList({"Record Saved Successfully"}));
    auto loaded = settings.LoadAdditionalInfo();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->baseYear, "2020");
    EXPECT_EQ(loaded->unitType, 1);
    EXPECT_EQ(loaded->firmId, 0);
    // "111" shows that both flags from the UPDATE and nQDTLCal from the first save survive the
    // second save.
    EXPECT_EQ(ctx->db.scalar("SELECT CONCAT(nDEPCal, nSunCr, nQDTLCal) FROM DBCMAAdditionalInfo").toString(), "111");
    EXPECT_EQ(storedFormat(), "0.00");
}

TEST_F(ProjectSettingsTest, FirmsAndMembersAsListed) {
    // Firm 9 has no members, so its member list holds only the leading entry.
    ctx->db.exec("INSERT INTO dbcamaster (iFirmID, cFirmName) VALUES (7, 'SHAH & CO'), (9, 'NO MEMBERS LLP')");
    ctx->db.exec(
        "INSERT INTO dbCAMember (iSignID, iFirmID, cMemNo, cMemName) VALUES (1, 7, '123456', 'A SHAH'), "
        "(2, 7, '42abc', 'B SHAH'), (3, 7, 'x', 'C SHAH')");
    ProjectSettings settings(*ctx);
    const auto firms = settings.FirmList();
    ASSERT_EQ(firms.size(), 2);
    EXPECT_EQ(firms[0].text, "SHAH & CO");
    EXPECT_EQ(firms[0].data, 7);
    const auto members = settings.MemberList(7);
    // The list opens with a "--NONE--" entry whose data is 0, then one entry per member whose data
    // comes from the leading digits of cMemNo: '123456' gives 123456, '42abc' gives 42 and 'x'
    // gives 0.
    ASSERT_EQ(members.size(), 4);
    EXPECT_EQ(members[0].text, "--NONE--");
    EXPECT_EQ(members[0].data, 0);
    EXPECT_EQ(members[1].data, 123456);
    EXPECT_EQ(members[2].data, 42);
    EXPECT_EQ(members[3].data, 0);
    EXPECT_EQ(settings.MemberList(9).size(), 1);

    ProgramState st;
    st.CurrentClientStatus = "03";
    // Partners are allowed only for status "03" when the flag is true; a false flag or status "01"
    // refuses them.
    EXPECT_TRUE(ProjectSettings::PartnersAllowed(st, true));
    EXPECT_FALSE(ProjectSettings::PartnersAllowed(st, false));
    st.CurrentClientStatus = "01";
    EXPECT_FALSE(ProjectSettings::PartnersAllowed(st, true));
}

}  // namespace
