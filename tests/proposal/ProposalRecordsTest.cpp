/*
 * Exercises the proposal record classes on plain FlexGridModel grids, with no windows, against a
 * test database: bank limits, cost of project with its expenditure lines, means of finance, loan
 * sanction, proposal status and documents attached. SetUp makes client C001 and project 1 current,
 * writes its master row and sets a two-decimal amount format, which texts such as "1.00" and
 * "4117.75" rely on. Rows are entered through type(), which fills the grid's last row and appends
 * a blank one. The classes then number, save, total and delete from those grids, while the
 * scripted prompt answers their questions and records their messages.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <optional>

#include "core/ClientMaster.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "proposal/BankLimits.h"
#include "proposal/DocumentsAttached.h"
#include "proposal/FinanceMeans.h"
#include "proposal/LoanSanction.h"
#include "proposal/ProjectCost.h"
#include "proposal/ProposalStatus.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

class ProposalRecordsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        ctx->state.CurrentClientCode = "C001";
        ctx->state.CurrentProjectId = 1;
        SampleProject::writeMasterRow(ctx->db, "C001", 1);
        ctx->state.AmountFormat = "0.00";
    }
    // Scalar query result as a 64-bit count.
    qint64 count(const QString& sql) { return ctx->db.scalar(sql).toLongLong(); }
    // Types a row of texts into the grid's blank entry row and adds a new blank row.
    static void type(FlexGridModel& g, const QMap<int, QString>& cells) {
        const int r = g.Rows() - 1;
        for (auto it = cells.begin(); it != cells.end(); ++it) g.setTextMatrix(r, it.key(), it.value());
        g.setRows(g.Rows() + 1);
    }
};

TEST_F(ProposalRecordsTest, BankLimitsTakeConsecutiveNumbersAndTheDateOfTheBox) {
    // RecID 7 belongs to project 1 and RecID 50 to project 2, so only the first is loaded and
    // numbered from.
    ctx->db.exec(
        "INSERT INTO DBCMALimitBank VALUES ('C001', 1, 7, '31/03/2022', 'Sbi', 'Cc', 1, 2, 3, 4, 5), "
        "('C001', 2, 50, '', 'Other project', '', 0, 0, 0, 0, 0)");
    BankLimits limits(*ctx);
    FlexGridModel g;
    // The returned date is the one on the saved row.
    EXPECT_EQ(limits.SetupLimitGrid(g, true), "31/03/2022");
    // Three heading rows (0 to 2), the one saved row of project 1 at row 3, and a blank entry row.
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.TextMatrix(1, 6), "31/03/2022");
    EXPECT_EQ(g.TextMatrix(0, 0), "RecID");
    EXPECT_EQ(g.TextMatrix(0, 4), g.TextMatrix(0, 5));
    EXPECT_EQ(g.TextMatrix(1, 4), "MINIMUM");
    // The serial in row 2 shows the column number in brackets.
    EXPECT_EQ(g.TextMatrix(2, 7), "(8)");
    // nExistLimit 1 shown with the two-decimal format.
    EXPECT_EQ(g.TextMatrix(3, 3), "1.00");
    // Fills row 4; row 5 is then filled and row 6 left blank.
    type(g, {{1, "Bank Of Baroda"}, {2, "Term Loan"}, {3, "100.50"}});
    type(g, {{1, "Hdfc"}, {7, "25"}});
    // The date passed in is written to every row, Sbi's included.
    ASSERT_TRUE(limits.SaveLimitRows(g, "31/03/2024"));
    EXPECT_EQ(prompt.messages, QStringList({"Record Saved Successfully"}));
    EXPECT_EQ(ctx->db
                  .scalar("SELECT GROUP_CONCAT(CONCAT(RecID, ' ', cBalDate, ' ', cBankName) ORDER BY RecID) "
                          "FROM DBCMALimitBank WHERE nProjID=1")
                  .toString(),
              "7 31/03/2024 Sbi,8 31/03/2024 Bank Of Baroda,9 31/03/2024 Hdfc");
    EXPECT_DOUBLE_EQ(ctx->db.scalar("SELECT nExistLimit FROM DBCMALimitBank WHERE RecID=8").toDouble(), 100.5);
    // The new RecID is written back into the grid: row 5 (Hdfc) gets 9.
    EXPECT_EQ(g.TextMatrix(5, 0), "9");

    // Form I: serials in the order read, no entry row.
    FlexGridModel form;
    limits.SetupLimitGrid(form, false);
    // Three heading rows and the three saved limits, rows 3 to 5.
    ASSERT_EQ(form.Rows(), 6);
    EXPECT_EQ(form.TextMatrix(0, 0), "S.No");
    EXPECT_EQ(form.TextMatrix(3, 0), "1");
    EXPECT_EQ(form.TextMatrix(5, 0), "3");
    EXPECT_EQ(form.TextMatrix(5, 1), "Hdfc");
    EXPECT_EQ(form.ColWidth(0), 600);

    // The Delete key asks only for a saved row; the Delete button on the entry row deletes nothing.
    prompt.messages.clear();
    // Row 6 gets an unsaved line and row 7 is added.
    type(g, {{1, "Unsaved"}});
    // Row 6 has no RecID, so it goes without a question.
    EXPECT_TRUE(limits.DeleteLimitRow(g, {6, 1}));
    EXPECT_TRUE(prompt.messages.isEmpty());
    prompt.answers = {Prompt::Answer::Yes};
    // Row 4 is Bank Of Baroda (RecID 8); Yes deletes it, leaving 2 of the 3 rows.
    EXPECT_TRUE(limits.DeleteLimitRow(g, {4, 1}));
    EXPECT_EQ(prompt.messages, QStringList({"Are you sure you want to DELETE this record"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBCMALimitBank WHERE nProjID=1"), 2);
    prompt.answers = {Prompt::Answer::Yes};
    // The rebuilt grid shows the date every saved row now carries.
    EXPECT_EQ(limits.DeleteCurrentRow(g, g.Rows() - 1), "31/03/2024");
    // The last row is the blank entry row, so no record goes; the rebuilt grid is three headings,
    // two saved rows and the entry row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBCMALimitBank WHERE nProjID=1"), 2);
    EXPECT_EQ(g.Rows(), 6);
}

// A grid cell being edited: what it held before the edit stays at hand, as the grid control keeps it.
class EditedGrid : public FlexGridModel {
public:
    // Records that cell (r, c) is being edited and what it held before, as ComputeAssetValue
    // compares against.
    void typed(int r, int c, const QString& before) { setEditedCell(EditedCell{r, c, before}); }
};

// VALUE = RATE x quantity when a new RATE is typed, or a new quantity in a row that has a RATE; a VALUE
// typed or stored without a RATE stands while the row is edited, so that the next save keeps it.
TEST_F(ProposalRecordsTest, AssetValueRule) {
    // One row's cells before ComputeAssetValue, and its VALUE and TOTAL after.
    struct Case {
        const char* what;
        QString head;
        int editedCol;
        std::optional<QString> before;  // the edited cell's text before the edit; none outside an edit
        QString number, area, rate, value, expenditure;
        QString expectedValue, expectedTotal;
    };
    using P = ProjectCost;
    // Worked values: 4 × 250.5 = 1002.00; LAND uses its area, 2 × 1500 = 3000.00, not the number
    // 9; new area 2.5 × 1000 = 2500.00 plus 100.00 expenditure gives 2600.00; a typed VALUE of
    // 75.00 stands against 3 × 10 = 30 and totals 80.00.
    const Case cases[] = {
        {"rate by number", "IMPMAC", P::ColRate, "0.00", "4", "", "250.5", "", "0.00", "1002.00", "1002.00"},
        {"rate by area", "LAND", P::ColRate, std::nullopt, "9", "2", "1500", "", "0.00", "3000.00", "3000.00"},
        {"a rupee price", "OTRAST", P::ColRate, "0.00", "1", "", "900000", "", "0.00", "900000.00", "900000.00"},
        {"new area", "BLDING", P::ColArea, "2", "", "2.5", "1000", "2000.00", "100.00", "2500.00", "2600.00"},
        {"typed value", "FURFIX", P::ColValue, "30.00", "3", "", "10", "75.00", "5.00", "75.00", "80.00"},
        // A stored VALUE without a RATE: the description, the supplier, a new number, the RATE walked
        // through unchanged leave it.
        {"description", "OTRAST", P::ColDescription, "Van", "1", "", "0.00", "900000.00", "0.00", "900000.00",
         "900000.00"},
        {"description", "BLDING", P::ColDescription, "Shed", "", "2.5", "1000", "999.00", "100.00", "999.00",
         "1099.00"},
        {"number without rate", "OTRAST", P::ColNumber, "1", "2", "", "0.00", "900000.00", "0.00", "900000.00",
         "900000.00"},
        {"rate unchanged", "OTRAST", P::ColRate, "0.00", "1", "", "0", "900000.00", "0.00", "900000.00", "900000.00"},
        {"area unchanged", "LAND", P::ColArea, "2", "", "2.0", "1500", "2500.00", "0.00", "2500.00", "2500.00"},
        // A RATE typed over it sets VALUE again, from the row's number.
        {"rate over value", "OTRAST", P::ColRate, "0.00", "2", "", "450000", "900000.00", "0.00", "900000.00",
         "900000.00"},
    };
    ProjectCost cost(*ctx);
    for (const Case& c : cases) {
        EditedGrid g;
        // Ten columns cover every ProjectCost column; only row 1 is used.
        g.setCols(10);
        g.setRows(3);
        g.setTextMatrix(1, ProjectCost::ColNumber, c.number);
        g.setTextMatrix(1, ProjectCost::ColArea, c.area);
        g.setTextMatrix(1, ProjectCost::ColRate, c.rate);
        g.setTextMatrix(1, ProjectCost::ColValue, c.value);
        g.setTextMatrix(1, ProjectCost::ColExpenditure, c.expenditure);
        // A case without a before-text runs with no edit in progress.
        if (c.before) g.typed(1, c.editedCol, *c.before);
        EXPECT_TRUE(cost.ComputeAssetValue(g, 1, c.editedCol, c.head)) << c.what;
        EXPECT_EQ(g.TextMatrix(1, ProjectCost::ColValue), c.expectedValue) << c.what;
        EXPECT_EQ(g.TextMatrix(1, ProjectCost::ColTotal), c.expectedTotal) << c.what;
    }
    // None of the accepted cases shows a message.
    EXPECT_TRUE(prompt.messages.isEmpty());

    // A RATE x quantity beyond the amount bound is refused: the typed number goes back, VALUE stays.
    EditedGrid g;
    g.setCols(10);
    g.setRows(3);
    g.setTextMatrix(1, ProjectCost::ColRate, "999999999999999.00");
    g.setTextMatrix(1, ProjectCost::ColValue, "999999999999999.00");
    g.setTextMatrix(1, ProjectCost::ColNumber, "2");
    g.typed(1, ProjectCost::ColNumber, "1");
    EXPECT_FALSE(cost.ComputeAssetValue(g, 1, ProjectCost::ColNumber, "OTRAST"));
    // The number goes back to the before-text "1".
    EXPECT_EQ(g.TextMatrix(1, ProjectCost::ColNumber), "1");
    EXPECT_EQ(g.TextMatrix(1, ProjectCost::ColValue), "999999999999999.00");
    EXPECT_EQ(prompt.messages, QStringList{"Amount cannot be grater than 99,99,99,99,99,99,999!"});
}

TEST_F(ProposalRecordsTest, AssetsNumberAcrossHeadsExpenditurePerAssetAndTotalsIncludeIt) {
    ProjectCost cost(*ctx);
    FlexGridModel g;
    cost.LoadAssetGrid(g, "LAND");
    // LAND hides the number column and shows area; IMPMAC hides area.
    EXPECT_EQ(g.ColWidth(ProjectCost::ColNumber), 0);
    EXPECT_EQ(g.ColWidth(ProjectCost::ColArea), 1200);
    // Columns 5, 6 and 7 take area, rate and value: 2 × 1500.00 = 3000.00.
    type(g, {{1, "Plot"}, {5, "2"}, {6, "1500.00"}, {7, "3000.00"}});
    ASSERT_TRUE(cost.SaveAssetRows(g, "LAND"));
    cost.LoadAssetGrid(g, "IMPMAC");
    EXPECT_EQ(g.ColWidth(ProjectCost::ColArea), 0);
    // Column 4 takes the number: press 4 × 250.50 = 1002.00, lathe 1 × 10.25.
    type(g, {{1, "Press"}, {4, "4"}, {6, "250.50"}, {7, "1002.00"}});
    type(g, {{1, "Lathe"}, {4, "1"}, {6, "10.25"}, {7, "10.25"}});
    ASSERT_TRUE(cost.SaveAssetRows(g, "IMPMAC"));
    // nPCID runs across heads: land 1, press 2, lathe 3.
    EXPECT_EQ(
        ctx->db.scalar("SELECT GROUP_CONCAT(CONCAT(nPCID, cType) ORDER BY nPCID) FROM DBCMAProjectCost").toString(),
        "1LAND,2IMPMAC,3IMPMAC");
    // Lines of the press, numbered per asset.
    FlexGridModel e;
    // The grid of expenditure lines for asset nPCID 2, the press.
    cost.LoadExpenditureGrid(e, "IMPMAC", 2);
    type(e, {{1, "Freight"}, {2, "100.10"}});
    type(e, {{1, "Duty"}, {2, "0.40"}});
    ASSERT_TRUE(cost.SaveExpenditureRows(e, "IMPMAC", 2));
    cost.LoadExpenditureGrid(e, "IMPMAC", 3);
    type(e, {{1, "Freight"}, {2, "5"}});
    ASSERT_TRUE(cost.SaveExpenditureRows(e, "IMPMAC", 3));
    // RecID restarts at 1 for each asset: press 1 and 2, lathe 1.
    EXPECT_EQ(ctx->db
                  .scalar("SELECT GROUP_CONCAT(CONCAT(nPCID, '/', RecID) ORDER BY nPCID, RecID) FROM "
                          "DBCMAProjectExp")
                  .toString(),
              "2/1,2/2,3/1");
    cost.LoadAssetGrid(g, "IMPMAC");
    // Press expenditure 100.10 + 0.40 = 100.50; total 1002.00 + 100.50 = 1102.50.
    EXPECT_EQ(g.TextMatrix(1, ProjectCost::ColExpenditure), "100.50");
    EXPECT_EQ(g.TextMatrix(1, ProjectCost::ColTotal), "1102.50");
    // Row 3, the row after the lathe, has its total cell grey too.
    EXPECT_EQ(g.CellBackColor(3, ProjectCost::ColTotal), FlexColor(0xE0E0E0));
    // Land 3000; imported 1002 + 10.25 + 100.50 + 5 = 1117.75; the total 4117.75.
    ProjectCost::Totals t = cost.ShowCostTotals();
    // Heads in order, with land first and imported machinery third.
    EXPECT_EQ(t.heads, QStringList({"3000.00", "0.00", "1117.75", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(t.total, "4117.75");
    // With whole numbers the total adds the rounded boxes: 3000 + 1118.
    ctx->state.AmountFormat = "0";
    EXPECT_EQ(cost.ShowCostTotals().total, "4118");

    // Deleting the press takes its lines; the lathe's stay.
    prompt.answers = {Prompt::Answer::Yes};
    EXPECT_TRUE(cost.DeleteAssetRow(g, {1, 1}, "IMPMAC"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBCMAProjectExp"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBCMAProjectCost"), 2);
}

TEST_F(ProposalRecordsTest, FinanceLinesNumberPerHead) {
    // An existing PROOWN line with RecID 4, to show numbering is kept per head.
    ctx->db.exec("INSERT INTO DBCMAMeansFinance VALUES ('C001', 1, 4, 'PROOWN', 'Capital', 500)");
    FinanceMeans means(*ctx);
    FlexGridModel g;
    means.LoadFinanceGrid(g, "LTLOAN");
    type(g, {{1, "Unsecured loan"}, {2, "200.25"}});
    type(g, {{1, "Deposit"}, {2, "50"}});
    // The LTLOAN lines get RecID 1 and 2, unaffected by PROOWN's 4.
    ASSERT_TRUE(means.SaveFinanceRows(g, "LTLOAN"));
    EXPECT_EQ(ctx->db
                  .scalar("SELECT GROUP_CONCAT(CONCAT(cType, RecID) ORDER BY cType, RecID) FROM "
                          "DBCMAMeansFinance")
                  .toString(),
              "LTLOAN1,LTLOAN2,PROOWN4");
    // An unsaved line goes without touching the table and is not in the totals.
    type(g, {{1, "Not saved"}, {2, "1000"}});
    // Row 3 is unsaved, so it goes with no question and no answer queued.
    EXPECT_TRUE(means.DeleteFinanceRow(g, {3, 1}, "LTLOAN"));
    FinanceMeans::Totals t = means.ShowFinanceTotals();
    // PROOWN 500.00, LTLOAN 200.25 + 50.00 = 250.25, total 750.25.
    EXPECT_EQ(t.heads, QStringList({"500.00", "250.25", "0.00", "0.00"}));
    EXPECT_EQ(t.total, "750.25");
}

TEST_F(ProposalRecordsTest, OneSanctionRecordPerProject) {
    LoanSanction sanction(*ctx);
    // No sanction row exists yet.
    EXPECT_FALSE(sanction.Load());
    // The quote and backslash in the limits text must come back intact (checked below).
    ASSERT_TRUE(sanction.Save("01/04/2024", "ORIGINAL", "CC 50 lakhs, o'draft \\ 5"));
    EXPECT_EQ(prompt.messages, QStringList({"Data save successfully"}));
    // No choice in the list stores a renewal.
    ASSERT_TRUE(sanction.Save("02/04/2024", "", "CC 60 lakhs"));
    // The second save replaced the first: still one row for the project.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBCMALoanSenctionDtl"), 1);
    auto r = sanction.Load();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->date, "02/04/2024");
    // An empty list choice is stored as renewal 1.
    EXPECT_EQ(r->renewal, 1);
    ASSERT_TRUE(sanction.Save("02/04/2024", "ORIGINAL", "o'draft \\ 5"));
    EXPECT_EQ(sanction.Load()->limits, "o'draft \\ 5");
    prompt.answers = {Prompt::Answer::Yes};
    // Delete asks first; the queued Yes confirms it.
    EXPECT_TRUE(sanction.Delete());
    EXPECT_EQ(prompt.messages.last(), "Are you sure, you want to Delete this records");
    EXPECT_FALSE(sanction.Load());
}

TEST_F(ProposalRecordsTest, ProposalStatusFilters) {
    ClientMaster clients(*ctx);
    ClientRecord a = BlankClientRecord();
    a.cCodeNo = "A1";
    a.cName = "ANIL";
    // An empty middle name leaves two spaces in "ANIL  SHAH".
    a.cMidName = "";
    a.cLastName = "SHAH";
    clients.saveClient(a);
    ClientRecord b = BlankClientRecord();
    b.cCodeNo = "B1";
    b.cName = "BINA";
    b.cLastName = "RAO";
    clients.saveClient(b);
    // A1 has projects 1 and 2, B1 has project 1.
    for (const auto& p : {std::tuple{"A1", 1, "MILL"}, std::tuple{"A1", 2, "SHOP"}, std::tuple{"B1", 1, "FARM"}})
        ctx->db.exec("INSERT INTO DBCMAProjectMaster VALUES (?, ?, ?, 'SBI', '', 'Trader')",
                     {std::get<0>(p), std::get<1>(p), std::get<2>(p)});
    // A1/1 has a sanction date; B1/1 has a row with an empty date; A1/2 has no row.
    ctx->db.exec(
        "INSERT INTO DBCMALoanSenctionDtl VALUES ('A1', 1, '01/04/2024', 'CC 10', 0), "
        "('B1', 1, '', 'pending', 0)");
    ProposalStatus status(*ctx);
    auto rows = [&](ProposalStatus::Filter f) {
        FlexGridModel g;
        status.FillGrid(g, f);
        QStringList out;
        // Row 0 is the heading; the first six columns of each row are joined with "|".
        for (int r = 1; r < g.Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < 6; ++c) cells << g.TextMatrix(r, c);
            out << cells.join("|");
        }
        // Sorted, so the checks do not depend on the order rows are read.
        out.sort();
        EXPECT_EQ(g.TextMatrix(0, 4), "DATE OF SANCTION");
        return out;
    };
    // Only the row with a sanction date counts as sanctioned.
    EXPECT_EQ(rows(ProposalStatus::Sanctioned), QStringList({"1|ANIL  SHAH|MILL|SBI|01/04/2024|CC 10"}));
    const QStringList pending = rows(ProposalStatus::Pending);
    ASSERT_EQ(pending.size(), 2);
    // Pending takes the project with no row and the row with an empty date; the serial is left out
    // of the match.
    EXPECT_TRUE(pending.join(",").contains("|ANIL  SHAH|SHOP|SBI||")) << pending.join(",").toStdString();
    EXPECT_TRUE(pending.join(",").contains("|BINA  RAO|FARM|SBI||pending"));
    EXPECT_EQ(rows(ProposalStatus::All).size(), 3);
    // Serials run from 1 in each filter.
    FlexGridModel g;
    // Serials 1 and 2 for the two pending rows.
    status.FillGrid(g, ProposalStatus::Pending);
    EXPECT_EQ(g.TextMatrix(1, 0), "1");
    EXPECT_EQ(g.TextMatrix(2, 0), "2");
}

TEST_F(ProposalRecordsTest, DocumentsKeepTheirSerialsUntilReopened) {
    DocumentsAttached docs(*ctx);
    FlexGridModel g;
    docs.LoadDocuments(g);
    // Column 2 takes the particular; column 1 shows the serial.
    type(g, {{2, "Balance sheet"}});
    type(g, {{2, "Projections"}});
    ASSERT_TRUE(docs.SaveDocuments(g));
    EXPECT_EQ(ctx->db.scalar("SELECT GROUP_CONCAT(CONCAT(RecID, cParticular) ORDER BY RecID) FROM DBCMADocAttached")
                  .toString(),
              "1Balance sheet,2Projections");
    type(g, {{2, "Sanction letter"}});
    // Row 1 edited in place: the save updates RecID 1 rather than adding a row.
    g.setTextMatrix(1, 2, "Audited Balance Sheet");
    ASSERT_TRUE(docs.SaveDocuments(g));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DBCMADocAttached"), 3);
    EXPECT_EQ(ctx->db.scalar("SELECT cParticular FROM DBCMADocAttached WHERE RecID=1").toString(),
              "Audited Balance Sheet");
    docs.LoadDocuments(g);
    EXPECT_EQ(g.TextMatrix(3, 1), "3");
    prompt.answers = {Prompt::Answer::Yes};
    // Row 2 is Projections; the queued Yes confirms its deletion.
    EXPECT_TRUE(docs.DeleteDocument(g, {2, 2}));
    // The sanction letter moves up but keeps its serial 3 until reloaded.
    EXPECT_EQ(g.TextMatrix(2, 1), "3");
    docs.LoadDocuments(g);
    // After reloading, the rows are numbered afresh, so the sanction letter shows 2.
    EXPECT_EQ(g.TextMatrix(2, 1), "2");
    EXPECT_EQ(g.TextMatrix(2, 2), "Sanction letter");
}

}  // namespace

// The bank limits and the cost of project saved again while the project shows whole numbers (a name
// changed): every amount keeps its paise, the rate its decimals.
TEST_F(ProposalRecordsTest, RecordsSavedInWholeNumbersKeepThePaiseOfTheirAmounts) {
    ctx->db.exec("INSERT INTO DBCMALimitBank VALUES ('C001', 1, 1, '31/03/2022', 'Sbi', 'Cc', 100.45, 2.5, 3, 4, 5)");
    ctx->db.exec(
        "INSERT INTO DBCMAProjectCost(cCodeNo,nProjID,nPCID,cType,cDescription,cSupNameAdd,cUnit,nNumber,nArea,"
        "nRate,nValue) VALUES('C001',1,1,'IMPMAC','PRESS','','NOS',2,0,12.345,24.69)");
    // Whole-number display: 100.45 shows as 100 and 24.69 as 25.
    ctx->state.AmountFormat = "0";
    BankLimits limits(*ctx);
    FlexGridModel g;
    limits.SetupLimitGrid(g, true);
    ASSERT_EQ(g.TextMatrix(3, 3), "100");
    g.setTextMatrix(3, 1, "State Bank");
    // Saving after the name change must keep the stored 100.45, not the shown 100.
    ASSERT_TRUE(limits.SaveLimitRows(g, "31/03/2022"));
    EXPECT_DOUBLE_EQ(ctx->db.scalar("SELECT nExistLimit FROM DBCMALimitBank WHERE RecID=1").toDouble(), 100.45);

    ProjectCost cost(*ctx);
    FlexGridModel a;
    cost.LoadAssetGrid(a, "IMPMAC");
    int press = -1;
    // The press's row is searched for; row 0 is the heading, so a found row is above 0.
    for (int r = 0; r < a.Rows(); ++r)
        if (a.TextMatrix(r, ProjectCost::ColDescription) == "PRESS") press = r;
    ASSERT_GT(press, 0);
    EXPECT_EQ(a.TextMatrix(press, ProjectCost::ColValue), "25");
    a.setTextMatrix(press, ProjectCost::ColDescription, "HYDRAULIC PRESS");
    // Saving after the description change keeps rate 12.345 and value 24.69, not the shown 25.
    ASSERT_TRUE(cost.SaveAssetRows(a, "IMPMAC"));
    QSqlQuery q = ctx->db.query("SELECT nRate,nValue FROM DBCMAProjectCost WHERE nPCID=1");
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 12.345);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 24.69);
}
