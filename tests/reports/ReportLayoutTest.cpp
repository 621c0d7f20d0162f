// The report grid frame: year columns and their dates and widths by the project's years, the captions
// by level, and the row counts and captions of Forms II and III.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/ProgramState.h"
#include "grid/FlexGridModel.h"
#include "reports/FormTables.h"
#include "reports/clsReportDesign.h"

namespace {

ProgramState Project(int unitType, int projectionYears, int baseYear, const QString& nature = "Trader") {
    ProgramState s;
    s.UnitType = unitType;
    s.ProjectionYears = projectionYears;
    s.BaseYear = baseYear;
    s.BusinessNature = nature;
    s.ParticularsHeading = "PARTICULARS";
    return s;
}

}  // namespace

TEST(ReportLayoutTest, YearColumnsByTheProjectsYears) {
    struct Case {
        int unitType, projectionYears, baseYear, width;
        const char* visible;    // year columns with room, in order
        const char* dates[10];  // heading row 1 of columns 7 .. 16
        int yearWidth;          // worked by hand: width / shares - (100 - U - P), halves to even
    };
    const Case cases[] = {
        // 0 actual years, 3 projected: 6 shares; 12000 / 6 - 97 = 1903.
        {0,
         3,
         2024,
         12000,
         "9,10,11,12",
         {"", "", "31/03/2024", "31/03/2025", "31/03/2026", "31/03/2027", "31/03/2028", "31/03/2029", "31/03/2030",
          "31/03/2031"},
         1903},
        // Both actual years, 7 projected: 12 shares; 12000 / 12 - 91 = 909.
        {2,
         7,
         2019,
         12000,
         "7,8,9,10,11,12,13,14,15,16",
         {"31/03/2019", "31/03/2020", "31/03/2021", "31/03/2022", "31/03/2023", "31/03/2024", "31/03/2025",
          "31/03/2026", "31/03/2027", "31/03/2028"},
         909},
        // One actual year: the second actual column is hidden and undated, the estimated year is B + 1.
        // 6 shares; 10001 / 6 - 97 = 1569.83 -> 1570.
        {1,
         2,
         2022,
         10001,
         "7,9,10,11",
         {"31/03/2022", "", "31/03/2023", "31/03/2024", "31/03/2025", "31/03/2026", "31/03/2027", "31/03/2028",
          "31/03/2029", "31/03/2030"},
         1570},
        // Halves go to the even twip: 9003 / 6 - 97 = 1403.5 -> 1404; 9009 / 6 - 97 = 1404.5 -> 1404.
        {0, 3, 2020, 9003, "9,10,11,12", {}, 1404},
        {0, 3, 2020, 9009, "9,10,11,12", {}, 1404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "UnitType " << c.unitType << ", years " << c.projectionYears);
        const ProgramState s = Project(c.unitType, c.projectionYears, c.baseYear);
        FlexGridModel g;
        ASSERT_TRUE(clsReportDesign(s).GetGridDetails(g, "BBTRMLON", c.width));
        EXPECT_EQ(g.Cols(), 17);
        QStringList visible;
        for (int col = 7; col <= 16; ++col)
            if (g.ColWidth(col) > 0) {
                visible << QString::number(col);
                EXPECT_EQ(g.ColWidth(col), c.yearWidth) << col;
            }
        EXPECT_EQ(visible.join(',').toStdString(), c.visible);
        EXPECT_EQ(g.ColWidth(5), 2 * c.yearWidth);
        for (int col : {0, 1, 6}) EXPECT_EQ(g.ColWidth(col), 0) << col;
        for (int col : {2, 3, 4}) EXPECT_EQ(g.ColWidth(col), 500) << col;
        if (c.dates[0]) {
            for (int i = 0; i < 10; ++i) EXPECT_EQ(g.TextMatrix(1, 7 + i).toStdString(), c.dates[i]) << 7 + i;
        }
    }
}

TEST(ReportLayoutTest, HeadingRowsAndCommonStyle) {
    const ProgramState s = Project(2, 5, 2022);
    FlexGridModel g;
    ASSERT_TRUE(clsReportDesign(s).GetGridDetails(g, "FORM3"));
    EXPECT_EQ(g.FixedRows(), 2);
    EXPECT_EQ(g.FixedCols(), 6);
    EXPECT_EQ(g.FrozenCols(), 1);
    EXPECT_EQ(g.TextMatrix(0, 1), "Mode");
    EXPECT_EQ(g.TextMatrix(0, 9), "ESTIMATED");
    EXPECT_EQ(g.RowHeight(0), 400);
    // Equal heading texts show as one cell: the particulars over 2-5, ACTUAL over 7-8, the projected years.
    EXPECT_EQ(g.GetMergedRange(0, 3), (FlexRange{0, 2, 0, 5}));
    EXPECT_EQ(g.GetMergedRange(0, 7), (FlexRange{0, 7, 0, 8}));
    EXPECT_EQ(g.GetMergedRange(0, 12), (FlexRange{0, 10, 0, 16}));
    EXPECT_TRUE(g.CellFontBold(0, 9));
    EXPECT_EQ(g.CellBackColor(1, 12), FlexColor(0xE0E0E0));
    EXPECT_EQ(g.BackColorFixed(), FlexColor(0xFFFFFF));
    // A level-1 section heading spans the caption columns; a level-2 caption merges over 4 and 5 only,
    // its serial in column 3. (The first line of each level in the form.)
    const ReportTable& form3 = Form3Table();
    const auto first = [&form3](int level) {
        const auto line =
            std::find_if(form3.begin(), form3.end(), [level](const ReportLine& l) { return l.level == level; });
        return FirstReportRow + int(line - form3.begin());
    };
    const int heading = first(1), caption = first(2);
    EXPECT_EQ(g.GetMergedRange(heading, 2), (FlexRange{heading, 2, heading, 5}));
    EXPECT_EQ(g.GetMergedRange(caption, 4), (FlexRange{caption, 4, caption, 5}));
    EXPECT_EQ(g.TextMatrix(caption, 3), QString(form3[caption - FirstReportRow].serial));
}

TEST(ReportLayoutTest, CaptionLevels) {
    struct Case {
        int level;
        const char* cols[4];  // columns 2 .. 5
        bool bold;
    };
    const Case cases[] = {
        {1, {"S", "Caption", "Caption", "Caption"}, true},
        {2, {"", "S", "Caption", "Caption"}, false},
        {3, {"", "", "S", "Caption"}, false},
        {4, {"", "", "", "Caption"}, false},
        {5, {"", "", "", ""}, false},
    };
    for (const Case& c : cases) {
        FlexGridModel g;
        g.setRows(3);
        g.setCols(17);
        clsReportDesign::SetRowCaption(g, 2, 2, c.level, "S", "Caption", true);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(g.TextMatrix(2, 2 + i).toStdString(), c.cols[i]) << "level " << c.level;
        EXPECT_EQ(g.CellFontBold(2, 5), c.bold) << "level " << c.level;
    }
}

TEST(ReportLayoutTest, FormFramesByBusinessNature) {
    struct Case {
        const char* code;
        const char* nature;
        int rows;
        int row;
        const char* caption;  // column 5 of that row
    };
    const ReportTable& trading = Form2Table(false);
    const ReportTable& manufacturing = Form2Table(true);
    const int tradingRows = ReportGridRows(trading), manufacturingRows = ReportGridRows(manufacturing);
    const int form3Rows = ReportGridRows(Form3Table());
    const Case cases[] = {
        {"FORM2", "Trader", tradingRows, tradingRows - 1, "(To agree with 1(iii))"},
        {"FORM2", "Service", tradingRows, ReportRow(trading, form2::SellingExpenses),
         "Selling General & Administrative"},
        {"FORM2", "manufacturer", manufacturingRows, manufacturingRows - 1, "Retained Profit/Net Profit (%) "},
        {"FORM3", "Manufacturer", form3Rows, form3Rows - 1, "Other liabilities not provided for"},
        {"FORM3", "Trader", form3Rows, ReportRow(Form3Table(), form3::CashAndBank), "Cash and bank balances"},
        {"BBTRMLON", "Trader", 3, 2, ""},  // the heading alone: the chart's rows come with its figures
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.nature);
        const ProgramState s = Project(1, 3, 2023, c.nature);
        FlexGridModel g;
        ASSERT_TRUE(clsReportDesign(s).GetGridDetails(g, c.code));
        EXPECT_EQ(g.Rows(), c.rows);
        EXPECT_EQ(g.TextMatrix(c.row, 5).toStdString(), c.caption);
        for (int col = 7; col <= 16; ++col) EXPECT_TRUE(g.TextMatrix(c.row, col).isEmpty());
    }
}

TEST(ReportLayoutTest, NoYearInUseOnlyClearsTheGrid) {
    const ProgramState s = Project(0, 0, 2024);
    FlexGridModel g;
    g.setRows(5);
    g.setCols(3);
    g.setTextMatrix(4, 2, "old");
    EXPECT_FALSE(clsReportDesign(s).GetGridDetails(g, "FORM2"));
    EXPECT_TRUE(g.TextMatrix(4, 2).isEmpty());
}
