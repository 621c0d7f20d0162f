/*
 * Tests ClientList, which fills a FlexGridModel with clients from the assessment-year table and
 * the client master, laid out by the column order table EmpListSort. The fixture stores clients in
 * both tables, including a hidden row and one marked 0. codes() fills a grid for a code and name
 * filter and returns the codes listed under the heading row. The tests check listing order and
 * filtering, column headings and contents, unknown column names, and taking a row into the context
 * state. They also check what happens when the layout table or a queried table is missing.
 */
#include <QSqlQuery>

#include "clients/ClientList.h"
#include "core/ClientMaster.h"
#include "core/Database.h"
#include "grid/FlexGridModel.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"

namespace {

// Builds a blank record with only the code and the three name parts set.
ClientRecord client(const QString& code, const QString& first, const QString& middle, const QString& last) {
    ClientRecord c = BlankClientRecord();
    c.cCodeNo = code;
    c.cName = first;
    c.cMidName = middle;
    c.cLastName = last;
    return c;
}

// Clients of both tables:
//   assessment-year table (session ''): A010 ABE ZULU, C002 ABHAY S PATIL; (session '2024-25'): C009
//   client master: C001 RAMESH KUMAR, C002 ABHAY S PATIL, B100 ABRAHAM, C003 ZED (hidden),
//                  C004 MEERA RAO (iShowInCMA 0), C009 NITA
class ClientListTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Skips the inserts when the base SetUp had a fatal failure.
        if (HasFatalFailure()) return;
        ClientMaster m(*ctx);
        ClientRecord ramesh = PartnerFirmClientRecord();
        ramesh.cPAN = "abcde1234f";
        ramesh.cFather = "  SURESH KUMAR ";
        ramesh.dDOB = "01/04/1980";
        ramesh.cGrpCode = "G1";
        m.saveGroup("G1", "Sharma Group");
        m.saveClient(ramesh);
        m.saveClient(client("C002", "ABHAY", "S", "PATIL"));
        // The second argument stores into the assessment-year table under the given session. C002
        // is in both tables, and the list must still show it once.
        m.saveClient(client("C002", "ABHAY", "S", "PATIL"), "");
        m.saveClient(client("A010", "ABE", "", "ZULU"), "");
        m.saveClient(client("B100", "ABRAHAM", "", ""));
        ClientRecord hidden = client("C003", "ZED", "", "");
        hidden.hidden = true;
        m.saveClient(hidden);
        m.saveClient(client("C004", "MEERA", "", "RAO"));
        // C004 is set to 0 directly in SQL, distinct from the -1 that hiding stores.
        ctx->db.exec("UPDATE ListEmp SET iShowInCMA = 0 WHERE cCodeNo = 'C004'");
        m.saveClient(client("C009", "NITA", "", ""));
        m.saveClient(client("C009", "NITA", "", ""), "2024-25");
    }

    // Row 0 is the heading, so client rows start at 1; the count FillClientList returns must equal
    // the rows listed.
    QStringList codes(const QString& code, const QString& name) {
        ClientList list(*ctx);
        FlexGridModel grid;
        const int n = list.FillClientList(grid, code, name);
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r) out << list.codeAt(grid, r);
        EXPECT_EQ(n, out.size());
        return out;
    }
};

TEST_F(ClientListTest, StageOneFirstOnceEachHiddenLeftOutNamePrefixWithSingleBlanksAndCodePrefix) {
    struct Case {
        const char* code;
        const char* name;
        QStringList expected;
    };
    // Traced: stage one gives A010 (ABE ZULU) before C002 (ABHAY S PATIL), then stage two gives
    // B100 ABRAHAM, C004 MEERA, C009 NITA and C001 RAMESH. Filters are prefixes: "C" keeps C002
    // from stage one and C004, C009 and C001 after it. "B" with "M" finds nothing, since B100's
    // name is ABRAHAM.
    const Case cases[] = {
        // Stage one (sorted by name), then the rest of the client master (sorted by name); C002 once;
        // C003 (-1) never; C004 (0) and NULL listed; C009's assessment row is of another session.
        {"", "", {"A010", "C002", "B100", "C004", "C009", "C001"}},
        {"", "AB", {"A010", "C002", "B100"}},
        {"", "ABR", {"B100"}},
        {"", "ABHAY S P", {"C002"}},
        {"", "RAMESH K", {"C001"}},
        {"", "RAMESH  K", {}},  // an empty middle name gives no double blank
        {"", "ABE Z", {"A010"}},
        {"C", "", {"C002", "C004", "C009", "C001"}},
        {"C00", "R", {"C001"}},
        {"C", "AB", {"C002"}},
        {"B", "M", {}},
        {"", "ZED", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(codes(c.code, c.name), c.expected) << c.code << " / " << c.name;
}

TEST_F(ClientListTest, ColumnsFollowTheColumnOrderTableWithTheirContents) {
    ClientRecord full = client("D001", "ACME", "", "TRADERS");
    full.cHouseNo = "12";
    full.cHouseName = "Shanti Kunj";
    full.cStreet = "MG Road";
    full.cArea = " Camp ";
    full.cCity = "Pune";
    full.cState = "Maharashtra";
    full.cPin = "411001";
    full.cStdCode = "020";
    full.cPhone = "2345678";
    full.cMobile = "9800000000";
    full.cFax = "2345679";
    full.cEmail = "a@b.in";
    full.cWebsite = "acme.in";
    // The default layout gives nine headed columns, one fixed heading row and no fixed column.
    ClientMaster(*ctx).saveClient(full);

    ClientList list(*ctx);
    FlexGridModel grid;
    list.FillClientList(grid, "", "");
    ASSERT_EQ(grid.Cols(), 9);
    EXPECT_EQ(grid.TextMatrix(0, 0), "Code No");
    EXPECT_EQ(grid.TextMatrix(0, 1), "Name");
    EXPECT_EQ(grid.TextMatrix(0, 2), "Status");
    EXPECT_EQ(grid.TextMatrix(0, 3), "DO Birth/Incorporation");
    EXPECT_EQ(grid.TextMatrix(0, 4), "PAN");
    EXPECT_EQ(grid.TextMatrix(0, 5), "Father Name");
    EXPECT_EQ(grid.TextMatrix(0, 6), "Address");
    EXPECT_EQ(grid.TextMatrix(0, 7), "Area");
    EXPECT_EQ(grid.TextMatrix(0, 8), "Group Name");
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 0);
    for (int c = 0; c < 9; ++c) EXPECT_LE(grid.ColAlignment(c), 2) << "left-aligned column " << c;

    auto rowOf = [&](const QString& code) {
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 0) == code) return r;
        return -1;
    };
    const int ramesh = rowOf("C001");
    ASSERT_GT(ramesh, 0);
    // Status appears as the text PARTNERSHIP FIRM, the PAN upper-cased, the father's name trimmed
    // and the group code G1 replaced by its saved name.
    EXPECT_EQ(grid.TextMatrix(ramesh, 2), "PARTNERSHIP FIRM");
    EXPECT_EQ(grid.TextMatrix(ramesh, 3), "01/04/1980");
    EXPECT_EQ(grid.TextMatrix(ramesh, 4), "ABCDE1234F");
    EXPECT_EQ(grid.TextMatrix(ramesh, 5), "SURESH KUMAR");
    EXPECT_EQ(grid.TextMatrix(ramesh, 8), "Sharma Group");
    const int acme = rowOf("D001");
    ASSERT_GT(acme, 0);
    // The shown name keeps a double blank for the empty middle name, unlike the name filter. The
    // address joins house number through website with blanks and keeps the area's own blanks,
    // while the Area column is trimmed.
    EXPECT_EQ(grid.TextMatrix(acme, 1), "ACME  TRADERS");
    EXPECT_EQ(grid.TextMatrix(acme, 6),
              "12 Shanti Kunj MG Road  Camp  Pune Maharashtra 411001 020 2345678 9800000000 2345679 a@b.in acme.in");
    EXPECT_EQ(grid.TextMatrix(acme, 7), "Camp");
    EXPECT_EQ(grid.TextMatrix(acme, 8), "") << "no group";
    EXPECT_EQ(grid.TextMatrix(acme, 2), "") << "no status";
    // RowData holds the code as well as column 0.
    EXPECT_EQ(grid.RowData(acme).toString(), "D001");
}

TEST_F(ClientListTest, UnknownAndMissingParticularsTakeNoColumn) {
    // The replaced layout gives three columns in the stored order. The unknown 'Nonsense' row
    // takes none, and Status, not listed, has position -1.
    ctx->db.exec("DELETE FROM EmpListSort");
    ctx->db.exec(
        "INSERT INTO EmpListSort (iSrNo, cParticular) VALUES (1, 'Name'), (2, 'Code No'), (3, 'Nonsense'), "
        "(4, 'Area')");
    ClientRecord c = client("E001", "EKTA", "", "");
    c.cArea = "Kothrud";
    c.cStatus = "01";
    ClientMaster(*ctx).saveClient(c);
    ClientList list(*ctx);
    FlexGridModel grid;
    list.FillClientList(grid, "E", "");
    ASSERT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 0), "Name");
    EXPECT_EQ(grid.TextMatrix(0, 1), "Code No");
    EXPECT_EQ(grid.TextMatrix(0, 2), "Area");
    EXPECT_EQ(list.position(ClientList::Status), -1);
    EXPECT_EQ(list.position(ClientList::Area), 2);
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 2), "Kothrud");
    // The selection still takes code and name from their columns.
    EXPECT_TRUE(list.takeRow(grid, 1));
    EXPECT_EQ(ctx->state.CurrentClientCode, "E001");
    EXPECT_EQ(ctx->state.CurrentClientName, "EKTA  ");
    EXPECT_FALSE(list.takeRow(grid, 0)) << "the heading row is no client";
}

TEST_F(ClientListTest, AFailingColumnLayoutAsksAndAFailingQueryLeavesTheHeading) {
    // Without EmpListSort the layout query fails, the preset Yes answers the continue question,
    // and the grid gets no columns.
    ctx->db.exec("DROP TABLE EmpListSort");
    prompt.answers = {Prompt::Answer::Yes};
    ClientList list(*ctx);
    FlexGridModel grid;
    list.FillClientList(grid, "", "");
    EXPECT_EQ(grid.Cols(), 0) << "no column to show, nothing thrown";
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].endsWith("\nDo you want continue...?")) << prompt.messages[0].toStdString();

    // PrepareClientDatabase brings back a layout, as the "Code No" heading at the end shows.
    // Without the assessment-year table, stage two lists the master's six clients less hidden
    // C003: five.
    ClientMaster(*ctx).PrepareClientDatabase();
    ctx->db.exec("DROP TABLE ListEmpAssesYear");
    const int n = list.FillClientList(grid, "", "");
    EXPECT_EQ(n, 5) << "stage two still lists the client master";
    ctx->db.exec("DROP TABLE ListEmp");
    // With ListEmp gone too, the query fails, 0 is returned and only the heading row remains.
    EXPECT_EQ(list.FillClientList(grid, "", ""), 0);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.TextMatrix(0, 0), "Code No");
}

}  // namespace
