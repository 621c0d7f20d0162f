/*
 * Tests ConsultantRegister's firm and member logic on in-memory FlexGridModel grids against a test
 * database. Covered are the order of SaveFirm's checks, how new firms are numbered and how a
 * second save updates them, the refusal to delete firms or members still referenced elsewhere, and
 * the static field checks and grid moves. members() builds a grid the way typing does: it fills
 * the entry row, then appends a new one. Each test constructs a register over ctx; messages and
 * answers pass through the shared prompt, which tests clear or preload.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "consultants/ConsultantRegister.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "support/TestServer.h"

namespace {

using R = ConsultantRegister;

class ConsultantRegisterTest : public DbTest {
protected:
    // A member grid with the given rows above the entry row: Mem No., PAN, name, ticked.
    struct Member {
        // Grid texts for one member row.
        QString no, pan, name;
        // Becomes flexcpChecked 1 when true and 2 when false.
        bool signs = false;
    };
    FlexGridModel members(const QList<Member>& rows) {
        FlexGridModel g;
        // Firm 0 loads no members, leaving the heading and one empty entry row, so the first
        // member lands in row 1.
        R(*ctx).FillMemberGrid(g, 0);
        for (const Member& m : rows) {
            // Always fills the current last row, the entry row, then appends a fresh one; two
            // members give rows 0 to 3.
            const int r = g.Rows() - 1;
            g.setTextMatrix(r, R::ColMemNo, m.no);
            g.setTextMatrix(r, R::ColPan, m.pan);
            g.setTextMatrix(r, R::ColName, m.name);
            g.setTextMatrix(r, R::ColDesignation, "PARTNER");
            g.setCell(flexcpChecked, r, R::ColSignatory, m.signs ? 1 : 2);
            R::AddEntryRow(g);
        }
        return g;
    }
    qint64 count(const QString& sql) { return ctx->db.scalar(sql).toLongLong(); }
};

TEST_F(ConsultantRegisterTest, SaveChecksInOrderWriteNothing) {
    struct Case {
        QString firmName;
        QList<Member> rows;
        QString message;
    };
    // Each case should fail on exactly one check. Its lone message names that check, so the list
    // also pins the order: firm name, any member, a signatory, blank number, numeric number, then
    // duplicate numbers.
    const Case cases[] = {
        {"", {{"1", "", "A", true}}, "Please Enter Company Name "},
        {"SHAH & CO", {}, "Enter Member Details"},
        {"SHAH & CO", {{"1", "", "A", false}}, "Please Select Signing Authority"},
        {"SHAH & CO", {{"1", "", "A", true}, {"", "ABCDE1234F", "", false}}, "Blank Mem No. are not allowed."},
        {"SHAH & CO", {{"1", "", "A", true}, {"12a", "", "B", false}}, "Only Number Value allowed in Mem No"},
        {"SHAH & CO", {{"7", "", "A", true}, {"7", "", "B", false}}, "Duplicate Member No not allowed"},
        // A wholly empty row above the entry row has the entry row's empty number.
        {"SHAH & CO", {{"7", "", "A", true}, {"", "", "", false}}, "Duplicate Member No not allowed"},
    };
    for (const Case& c : cases) {
        // Cleared per case so that each case's single message is checked on its own.
        prompt.messages.clear();
        FlexGridModel g = members(c.rows);
        R::Firm f;
        f.name = c.firmName;
        EXPECT_FALSE(R(*ctx).SaveFirm(f, g)) << c.message.toStdString();
        EXPECT_EQ(prompt.messages, QStringList({c.message}));
        // A refused save writes neither the firm nor any member.
        EXPECT_EQ(count("SELECT COUNT(*) FROM dbcamaster"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM dbCAMember"), 0);
        if (c.message.startsWith("Only Number")) {
            // The rejected number 12a in row 2 is also cleared from the grid.
            EXPECT_EQ(g.TextMatrix(2, R::ColMemNo), "");
        }
    }
}

TEST_F(ConsultantRegisterTest, ANewFirmStoresItsMembersUnderTheGeneratedNumberAndASecondSaveUpdates) {
    // Another installation's firm took the first numbers.
    ctx->db.exec("INSERT INTO dbcamaster (cFirmName) VALUES ('OTHER'), ('OTHER TWO')");
    R reg(*ctx);
    // Names and the address carry apostrophes and backslashes to check they are stored as typed.
    FlexGridModel g = members({{"111", "ABCDE1234F", "O'Neil \\ Shah", true}, {"222", "", "B Mehta", false}});
    g.setTextMatrix(1, R::ColAddress, "12, Tilak's Road \\ Pune");
    R::Firm f;
    f.name = "D'SOUZA & CO \\ PUNE";
    f.city = "PUNE";
    f.pin = "411001";
    ASSERT_TRUE(reg.SaveFirm(f, g));
    EXPECT_EQ(prompt.messages, QStringList({"Saved Successfully!"}));
    // SaveFirm writes the new number back into f; the second save passes the same f and updates
    // firm 3 instead of adding a fourth.
    EXPECT_EQ(f.id, 3);
    EXPECT_EQ(f.name, "D'SOUZA & CO \\ PUNE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM dbCAMember WHERE iFirmID=3"), 2);
    EXPECT_EQ(ctx->db.scalar("SELECT cMemName FROM dbCAMember WHERE cMemNo='111'").toString(), "O'Neil \\ Shah");
    EXPECT_EQ(ctx->db.scalar("SELECT cAddress FROM dbCAMember WHERE cMemNo='111'").toString(),
              "12, Tilak's Road \\ Pune");
    // Ordered by number, 111 was ticked and 222 was not, giving Y then N.
    EXPECT_EQ(ctx->db.scalar("SELECT GROUP_CONCAT(cSigning ORDER BY cMemNo) FROM dbCAMember").toString(), "Y,N");
    // The member grid was reloaded with the stored numbers and the entry row.
    ASSERT_EQ(g.Rows(), 4);
    // Reloaded member rows carry a sign id from the database.
    EXPECT_NE(g.TextMatrix(1, R::ColSignId), "");
    EXPECT_EQ(g.TextMatrix(3, R::ColMemNo), "");

    g.setTextMatrix(2, R::ColName, "B Mehta Jr");
    f.city = "MUMBAI";
    ASSERT_TRUE(reg.SaveFirm(f, g));
    // Member and firm counts stay at 2 and 3, so the second save updated in place.
    EXPECT_EQ(count("SELECT COUNT(*) FROM dbCAMember"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM dbcamaster"), 3);
    EXPECT_EQ(ctx->db.scalar("SELECT cCity FROM dbcamaster WHERE iFirmID=3").toString(), "MUMBAI");
    EXPECT_EQ(ctx->db.scalar("SELECT cMemName FROM dbCAMember WHERE cMemNo='222'").toString(), "B Mehta Jr");
}

TEST_F(ConsultantRegisterTest, AFirmInUseByAnyProjectIsKeptAndAnyOtherGoesWithItsMembers) {
    ctx->db.exec("INSERT INTO dbcamaster (iFirmID, cFirmName) VALUES (1, 'IN USE'), (2, 'FREE')");
    ctx->db.exec("INSERT INTO dbCAMember (iFirmID, cMemNo) VALUES (1, '1'), (2, '2'), (2, '3')");
    // Another client's project names the first firm; the current project names none.
    ctx->db.exec("INSERT INTO DBCMAAdditionalInfo (cCodeNo, nProjID, iFirmID) VALUES ('C999', 4, 1)");
    ctx->state.CurrentClientCode = "C001";
    // Project 1 of C001 names no firm, so the refusal of firm 1 can only come from the C999 row.
    ctx->state.CurrentProjectId = 1;
    R reg(*ctx);
    R::Firm none;
    // A Firm with no id set is refused before anything else.
    EXPECT_FALSE(reg.DeleteFirm(none));
    R::Firm used;
    used.id = 1;
    used.name = "IN USE";
    EXPECT_FALSE(reg.DeleteFirm(used));
    EXPECT_EQ(prompt.messages,
              QStringList({"Please Select Firm and Try again.", " [ IN USE ]  is Active with some Client"}));
    R::Firm free;
    free.id = 2;
    free.name = "FREE";
    prompt.messages.clear();
    // The delete asks first; No leaves both tables untouched and returns false.
    prompt.answers = {Prompt::Answer::No};
    EXPECT_FALSE(reg.DeleteFirm(free));
    EXPECT_EQ(prompt.messages, QStringList({"Are You Sure do you want to Delete the Firm 'FREE' ?"}));
    prompt.answers = {Prompt::Answer::Yes};
    EXPECT_TRUE(reg.DeleteFirm(free));
    // Firm 2 and both its members are gone; firm 1 and its member remain.
    EXPECT_EQ(count("SELECT COUNT(*) FROM dbcamaster"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM dbCAMember"), 1);
}

TEST_F(ConsultantRegisterTest, AMemberInUseElsewhereIsKept) {
    ctx->db.exec("INSERT INTO dbCAMember (iSignID, iFirmID, cMemNo) VALUES (5, 1, '1'), (6, 1, '2')");
    R reg(*ctx);
    FlexGridModel g;
    // Without the family's signature table no member is in use there.
    reg.FillMemberGrid(g, 1);
    // Heading, the two members and the entry row.
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_FALSE(reg.DeleteRow_Auditor(g, 3, 1));  // the entry row holds no member
    // Row 1 holds sign id 5; with no dbcasel table it is deleted and its grid row removed.
    EXPECT_TRUE(reg.DeleteRow_Auditor(g, 1, 1));
    EXPECT_EQ(prompt.messages, QStringList({"Auditor Deleted Successfully"}));
    EXPECT_EQ(g.Rows(), 3);
    // Listing sign id 6 in a new dbcasel table marks the member now in row 1 as in use.
    ctx->db.execText("CREATE TABLE dbcasel (iSignId int NOT NULL)");
    ctx->db.exec("INSERT INTO dbcasel VALUES (6)");
    prompt.messages.clear();
    EXPECT_FALSE(reg.DeleteRow_Auditor(g, 1, 1));
    EXPECT_EQ(prompt.messages, QStringList({"This Auditor is Active with some client"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM dbCAMember"), 1);
    // Once the reference is gone, the same delete succeeds.
    ctx->db.exec("DELETE FROM dbcasel");
    EXPECT_TRUE(reg.DeleteRow_Auditor(g, 1, 1));
    EXPECT_EQ(count("SELECT COUNT(*) FROM dbCAMember"), 0);
}

TEST_F(ConsultantRegisterTest, FieldChecksAndGridMoves) {
    // Five and seven digits are refused, six pass, and an empty PIN passes.
    EXPECT_EQ(R::CheckPin("41100"), "Invalid Pin code No.");
    EXPECT_EQ(R::CheckPin("4110011"), "Invalid Pin code No.");
    EXPECT_EQ(R::CheckPin(""), "");
    EXPECT_EQ(R::CheckPin("411001"), "");
    // CheckPan takes the string by reference and upper-cases it in place, even when it then
    // refuses it.
    QString pan = "abcde1234f";
    EXPECT_EQ(R::CheckPan(pan), "");
    EXPECT_EQ(pan, "ABCDE1234F");
    pan = "panapplied";
    // PANAPPLIED is accepted as it stands.
    EXPECT_EQ(R::CheckPan(pan), "");
    EXPECT_EQ(pan, "PANAPPLIED");
    pan = "abcd";
    EXPECT_EQ(R::CheckPan(pan), "PAN Should Be Of 10 Characters.");
    EXPECT_EQ(pan, "ABCD");
    pan = "ABCDE12345";
    // The length is right, so the check on the tenth character refuses the final digit.
    EXPECT_EQ(R::CheckPan(pan), "10th Character Should Be Like [A-Z].");
    EXPECT_EQ(R::CheckEmail("ca@shah.in"), "");
    EXPECT_EQ(R::CheckEmail("ca@shah"), "Invalid Email Id.");

    FlexGridModel g = members({{"1", "", "A", true}, {"2", "", "B", false}});
    // Ticking the second member unticks the first.
    g.setCell(flexcpChecked, 2, R::ColSignatory, 1);
    // Row 2 was just ticked, so row 1 is unticked and entry row 3 stays unticked.
    R::KeepOneSignatory(g, 2);
    EXPECT_EQ(g.Cell(flexcpChecked, 1, R::ColSignatory).toInt(), 2);
    EXPECT_EQ(g.Cell(flexcpChecked, 3, R::ColSignatory).toInt(), 2);
    // Enter moves to the next column; from the last to Mem No. of the next row, adding a row at the end.
    GridCursor c{3, 5};
    // Column 5 is not the last column, so only the column advances.
    R::INCR_CELLlocal(g, c);
    EXPECT_EQ(c, (GridCursor{3, 6}));
    c = {3, 7};
    // From column 7 on row 3, the last row, the cursor wraps to column 2 of a new row 4, and Rows
    // grows from 4 to 5.
    R::INCR_CELLlocal(g, c);
    EXPECT_EQ(c, (GridCursor{4, 2}));
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.Cell(flexcpChecked, 4, R::ColSignatory).toInt(), 2);
    // A PAN typed on the entry row adds the next entry row.
    g.setTextMatrix(4, R::ColPan, "X");
    // Row 4 is now the last row, so typing its PAN appends row 5 as the next entry row.
    R::MemberEdited(g, 4, R::ColPan);
    EXPECT_EQ(g.Rows(), 6);
}

}  // namespace
