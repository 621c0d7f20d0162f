// The project report: cost heads with their assets, area lines and expenditure, the finance heads,
// the group and grand totals, and an empty project.
#include <gtest/gtest.h>

#include "core/Database.h"
#include "core/Tables.h"
#include "grid/FlexGridModel.h"
#include "reports/ReportLoader.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

namespace {

// Sets up the project PRTEST with unitType 2 and gives helpers that write its cost heads, their
// expenditure and its means of finance straight into the database, then lay out the CRPROJ report
// and read its rows back as text.
class ProjectReportTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        SampleBalanceSheet::Project p;
        p.code = "PRTEST";
        p.unitType = 2;
        SampleBalanceSheet::MakeCurrent(*ctx, p);
    }
    // Every insert starts with this pair, so the rows belong to the project that SetUp made
    // current; it is read at call time, after MakeCurrent.
    QVariantList key() const { return {ctx->state.CurrentClientCode, ctx->state.CurrentProjectId}; }
    // The id goes to nPCID, which also orders the lines within a head: PRESS (6), LATHE (4) and
    // DRILL (5) are written in that order but shown as LATHE, DRILL, PRESS.
    void asset(double id, const QString& type, const QString& description, const QString& unit, double area,
               double rate, double value) {
        ctx->db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nPCID,cType,cDescription,cSupNameAdd,cUnit,nNumber,nArea,"
                             "nRate,nValue) VALUES(?,?,?,?,?,'',?,0,?,?,?)")
                         .arg(Tables::DBCMAProjectCost),
                     key() + QVariantList{id, type, description, unit, area, rate, value});
    }
    // The first argument is the nPCID of the asset the expenditure belongs to; spent(3, ...) puts
    // CIVIL WORK and ELECTRICAL under the factory shed, whose sub total is 500 + 20 + 30 = 550.
    void spent(double id, double recId, const QString& particular, double value) {
        ctx->db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nPCID,RecID,cType,cParticular,nValue) "
                             "VALUES(?,?,?,?,'EXP',?,?)")
                         .arg(Tables::DBCMAProjectExp),
                     key() + QVariantList{id, recId, particular, value});
    }
    // Finance lines carry no nPCID, only a RecID within their type; TERM LOAN C is written first
    // with RecID 3 and still shows after A and B.
    void finance(double recId, const QString& type, const QString& particular, double value) {
        ctx->db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,RecID,cType,cParticular,nValue) VALUES(?,?,?,?,?,?)")
                         .arg(Tables::DBCMAMeansFinance),
                     key() + QVariantList{recId, type, particular, value});
    }
    // Fails the current test unless the report was both laid out and filled; the grid is returned
    // by value for the test to read.
    FlexGridModel load() {
        ctx->state.FlagType = "CRPROJ";
        FlexGridModel g;
        const ReportLoadResult r = ReportLoader(*ctx).Load(g);
        EXPECT_TRUE(r.laidOut && r.filled);
        return g;
    }
    // Columns 0 to 6 of a row.
    static std::string row(const FlexGridModel& g, int r) {
        // Empty cells leave adjacent bars, so "||||||" is a row with all seven columns empty.
        QStringList t;
        for (int c = 0; c <= 6; ++c) t << g.TextMatrix(r, c);
        return t.join('|').toStdString();
    }
    // Group totals: land 150000 + 250000 = 400000, building 550, machinery 100 + 200.4 + 300.4 =
    // 600.8, together 401150.80; finance 400000 + 600.5 = 400600.50.
    void fixture() {
        asset(1, "LAND", "PLOT 7, MIDC", "SQFT", 1000.5, 150, 150000);
        asset(2, "LAND", "PLOT 8", "SQFT", 2500, 100, 250000);
        asset(3, "BLDING", "FACTORY SHED", "SQFT", 2000, 250.5, 500);
        spent(3, 1, "CIVIL WORK", 20);
        spent(3, 2, "ELECTRICAL", 30);
        asset(6, "INDMAC", "PRESS", "", 0, 0, 300.4);
        asset(4, "INDMAC", "LATHE", "", 0, 0, 100);
        asset(5, "INDMAC", "DRILL", "", 0, 0, 200.4);
        finance(1, "PROOWN", "CAPITAL", 400000);
        finance(3, "PROLON", "TERM LOAN C", 300.5);
        finance(1, "PROLON", "TERM LOAN A", 100);
        finance(2, "PROLON", "TERM LOAN B", 200);
    }
};

}  // namespace

TEST_F(ProjectReportTest, CostHeadsAssetsAndFinance) {
    fixture();
    const FlexGridModel g = load();
    // With the fixture the report fills 45 rows in 8 columns, 4 of them fixed and no fixed rows.
    ASSERT_EQ(g.Rows(), 45);
    EXPECT_EQ(g.Cols(), 8);
    EXPECT_EQ(g.FixedCols(), 4);
    EXPECT_EQ(g.FixedRows(), 0);
    // Only the listed rows are checked; rows such as 22, 24 and 27 to 30 are left out.
    const std::pair<int, const char*> rows[] = {
        {0, "COST OF PROJECT:|COST OF PROJECT:|||||"},
        {1, "||||||"},  // a head of two assets: one empty row before its heading
        {2, "1|       LAND|       LAND|       LAND|||"},
        {3, "|      (1)   |Land Situated at PLOT 7, MIDC|Land Situated at PLOT 7, MIDC|||"},
        // 1000.5 rounds to the even 1000.
        {4, "||1000SQFT @ 150.00|1000SQFT @ 150.00|150000.00|     150000.00|"},
        {5, "|      (2)   |Land Situated at PLOT 8|Land Situated at PLOT 8|||"},
        {6, "||2500SQFT @ 100.00|2500SQFT @ 100.00|250000.00|     250000.00|"},
        {7, "||||||400000.00"},
        {8, "2|       BUILDING|       BUILDING|       BUILDING|||"},
        {9, "|      (1)   |Building Situated at FACTORY SHED|Building Situated at FACTORY SHED|||"},
        {10, "||2000SQFT @ 250.50|2000SQFT @ 250.50|500.00||"},
        {11, "||Add: Expenditure Incurred|Add: Expenditure Incurred|||"},
        {12, "||(1)|CIVIL WORK|     20.00||"},
        {13, "||(2)|ELECTRICAL|     30.00||"},
        {14, "|||Sub Total||     550.00|"},
        {15, "||||||550.00"},
        {16, "||||||"},  // three assets: two empty rows
        {17, "||||||"},
        {18,
         "3|       Indegeniuos Plant And Machinery|       Indegeniuos Plant And Machinery|       Indegeniuos "
         "Plant And Machinery|||"},
        {19, "|      (1)   |LATHE|LATHE|||"},
        {20, "||||100.00|     100.00|"},
        {21, "|      (2)   |DRILL|DRILL|||"},
        {23, "|      (3)   |PRESS|PRESS|||"},
        {25, "||||||600.80"},
        {26, "|Total Cost of Project|Total Cost of Project|Total Cost of Project|||401150.80"},
        {31, "MEANS OF FINANCE:|MEANS OF FINANCE:|||||"},
        {33, "|      (1)   |PROMOTER'S AND OWENER'S CONTRIBUTION|PROMOTER'S AND OWENER'S CONTRIBUTION|||"},
        {34, "||(1)|CAPITAL|     400000.00||"},
        {35, "||||||"},  // a head of one line has no sub total
        {37, "|      (2)   |PROPOSED LOAN|PROPOSED LOAN|||"},
        {38, "||(1)|TERM LOAN A|     100.00||"},
        {39, "||(2)|TERM LOAN B|     200.00||"},
        {40, "||(3)|TERM LOAN C|     300.50||"},
        {41, "|||Sub Total||     600.50|"},
        {42, "||||||"},
        {43, "|Total Means of Finance|Total Means of Finance|Total Means of Finance|||400600.50"},
    };
    for (const auto& [r, text] : rows) EXPECT_EQ(row(g, r), text) << "row " << r;
    EXPECT_TRUE(g.CellFontBold(0, 0));
    // The asset's caption is underlined in its description column.
    EXPECT_TRUE(g.Cell(flexcpFontUnderline, 3, 2).toBool());
    EXPECT_TRUE(g.CellFontBold(26, 6));
    EXPECT_EQ(g.ColWidth(3), 3000);
}

// With AmountFormat "0" the cost groups add the amounts as shown, while the finance sub total
// rounds the sum of the raw lines.
TEST_F(ProjectReportTest, GroupTotalsAddTheShownAmounts) {
    fixture();
    ctx->state.AmountFormat = "0";
    const FlexGridModel g = load();
    EXPECT_EQ(g.TextMatrix(24, 5).toStdString(), "     300");
    EXPECT_EQ(g.TextMatrix(25, 6).toStdString(), "600");  // 100 + 200 + 300, not 600.8
    // 400000 + 550 + 600 from the shown group totals; the raw 401150.8 would round to 401151.
    EXPECT_EQ(g.TextMatrix(26, 6).toStdString(), "401150");
    EXPECT_EQ(g.TextMatrix(41, 5).toStdString(), "     601");  // the sub total of the raw lines
    EXPECT_EQ(g.TextMatrix(43, 6).toStdString(), "400601");    // 400600.5 from the raw values
}

// With no cost or finance rows the report keeps its two headings and two totals in nine rows, each
// total 0.00 under the default amount format.
TEST_F(ProjectReportTest, EmptyProjectShowsHeadingsAndZeroTotals) {
    const FlexGridModel g = load();
    ASSERT_EQ(g.Rows(), 9);
    EXPECT_EQ(row(g, 0), "COST OF PROJECT:|COST OF PROJECT:|||||");
    EXPECT_EQ(row(g, 1), "|Total Cost of Project|Total Cost of Project|Total Cost of Project|||0.00");
    EXPECT_EQ(row(g, 6), "MEANS OF FINANCE:|MEANS OF FINANCE:|||||");
    EXPECT_EQ(row(g, 7), "|Total Means of Finance|Total Means of Finance|Total Means of Finance|||0.00");
}
