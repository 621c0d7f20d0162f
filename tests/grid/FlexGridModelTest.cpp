/*
 * Checks how grid cell text is read as numbers and how the grid model keeps its shape, visibility,
 * merges, values, cell settings and files. CellNumber reads a leading number. IsWholeNumber and
 * IsNumberText judge the whole text: the first backs the aggregates, and the second backs general
 * right alignment. Each test builds its own FlexGridModel, so no state is shared between tests.
 * Merging, styling and the file round trip all use the same two-row year heading, built by
 * yearHeading.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>

#include "core/CellNumber.h"
#include "grid/FlexGridModel.h"

// CellNumber stops at the first character that cannot extend a number: "1,234" gives 1, "1.2.3"
// gives 1.2, "1e" gives 1, and "- 5" gives 0 because the sign must touch a digit. IsWholeNumber
// holds only when the whole text, apart from the blanks around it, is one number.
TEST(CellNumber, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
        bool whole;  // IsWholeNumber
    } cases[] = {
        {"1,234", 1, false},  {"-12.5", -12.5, true}, {"abc", 0, false},      {"", 0, false},
        {"12abc", 12, false}, {"  +7", 7, true},      {" 3.25 ", 3.25, true}, {".5", 0.5, true},
        {"-.5", -0.5, true},  {"1.2.3", 1.2, false},  {"1e3", 1000, true},    {"2E-2", 0.02, true},
        {"1e", 1, false},     {"5e+", 5, false},      {"-", 0, false},        {".", 0, false},
        {"- 5", 0, false},    {"(-) 5", 0, false},    {"0012", 12, true},     {"99999999999999999", 1e17, true},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(CellNumber(c.text), c.value) << c.text;
        EXPECT_EQ(FlexGridModel::IsWholeNumber(c.text), c.whole) << c.text;
    }
    // An exponent out of range gives a signed infinity, or 0 when the number is too small.
    EXPECT_TRUE(std::isinf(CellNumber("1e999")));
    EXPECT_LT(CellNumber("-1e999"), 0);
    EXPECT_EQ(CellNumber("1e-999"), 0);
}

// Digit-group commas may fall anywhere between digits before the point, as in 12,34,567.00. A
// doubled comma, a leading or trailing comma, or a comma after the point makes the text no number.
TEST(FlexGridModel, NumberTextForGeneralAlignment) {
    struct Case {
        const char* text;
        bool number;
    } cases[] = {{"12,34,567.00", true}, {" -1,234 ", true}, {"1.5", true},    {"1,,2", false}, {",12", false},
                 {"12,", false},         {"12.5,0", false},  {"Sales", false}, {"", false},     {"12 abc", false}};
    for (const Case& c : cases) EXPECT_EQ(FlexGridModel::IsNumberText(c.text), c.number) << c.text;
}

// Growing the columns keeps text in place. A write outside the grid is dropped, and a read there
// gives an empty string.
TEST(FlexGridModel, ShapeKeepsTextAndClampsFixedRows) {
    FlexGridModel g;
    g.setCols(3);
    g.setRows(4);
    g.setFixedRows(2);
    g.setTextMatrix(3, 2, "x");
    EXPECT_EQ(g.TextMatrix(3, 2), "x");
    g.setTextMatrix(9, 9, "outside");  // ignored
    EXPECT_EQ(g.TextMatrix(9, 9), "");
    g.setCols(5);
    EXPECT_EQ(g.TextMatrix(3, 2), "x");
    // Shrinking the rows below the fixed rows lowers FixedRows to the row count.
    g.setRows(1);
    EXPECT_EQ(g.FixedRows(), 1);
    // Asking for more fixed columns than exist grows Cols to match.
    g.setFixedCols(7);
    EXPECT_EQ(g.Cols(), 7);
}

// Hidden is a flag apart from the width. A column that is 0 wide or hidden is not visible, and
// un-hiding a column brings back its old width.
TEST(FlexGridModel, HiddenIsNotZeroWidth) {
    FlexGridModel g;
    g.setCols(3);
    g.setColWidth(0, 0);
    g.setColWidth(1, 1500);
    g.setColHidden(1, true);
    EXPECT_EQ(g.ColWidth(0), 0);
    EXPECT_FALSE(g.ColHidden(0));
    EXPECT_FALSE(g.isColVisible(0));
    EXPECT_EQ(g.ColWidth(1), 1500);  // a hidden column keeps its width
    EXPECT_TRUE(g.ColHidden(1));
    EXPECT_FALSE(g.isColVisible(1));
    g.setColHidden(1, false);
    EXPECT_TRUE(g.isColVisible(1));
    EXPECT_EQ(g.ColWidth(2), FlexGridModel::DefaultColWidth);

    // The minimum height lifts 200 to 300, but a height of 0 is left at 0.
    g.setRowHeightMin(300);
    g.setRowHeight(1, 200);
    EXPECT_EQ(g.RowHeight(1), 300);
    g.setRowHeight(1, 0);
    EXPECT_EQ(g.RowHeight(1), 0);  // zero height stays zero
}

// Two heading rows of a year grid: "ACTUAL", "ESTIMATED" and "PROJECTED YEARS" over the years.
static void yearHeading(FlexGridModel& g) {
    g.setCols(9);
    g.setRows(4);
    g.setFixedRows(2);
    g.setFixedCols(0);
    const char* top[] = {"",
                         "Mode",
                         "PARTICULARS",
                         "ACTUAL",
                         "ACTUAL",
                         "ESTIMATED",
                         "PROJECTED YEARS",
                         "PROJECTED YEARS",
                         "PROJECTED YEARS"};
    const char* second[] = {"",           "",           "PARTICULARS", "31/03/2023", "31/03/2024",
                            "31/03/2025", "31/03/2026", "31/03/2027",  "31/03/2028"};
    for (int c = 0; c < 9; ++c) {
        g.setTextMatrix(0, c, top[c]);
        g.setTextMatrix(1, c, second[c]);
    }
    // Fixed-only merging lets row 0 join equal neighbours. Column 2 merges down across both
    // heading rows because both hold PARTICULARS.
    g.setMergeCells(flexMergeFixedOnly);
    g.setMergeRow(0, true);
    g.setMergeCol(2, true);
}

// A FlexRange lists row1, col1, row2, col2, so {0, 6, 0, 8} is row 0 across columns 6 to 8, the
// three PROJECTED YEARS cells. (1,3) stays alone because merging is switched on for row 0, not row
// 1.
TEST(FlexGridModel, MergedRanges) {
    FlexGridModel g;
    yearHeading(g);
    g.setTextMatrix(2, 3, "5");
    g.setTextMatrix(2, 4, "5");
    g.setMergeRow(2, true);  // a data row: fixed-only merging leaves it alone
    struct Case {
        int r, c;
        FlexRange expected;
    } cases[] =
        {
            {0, 7, {0, 6, 0, 8}}, {0, 6, {0, 6, 0, 8}}, {0, 3, {0, 3, 0, 4}},
            {0, 5, {0, 5, 0, 5}}, {0, 2, {0, 2, 1, 2}}, {1, 2, {0, 2, 1, 2}},
            {1, 3, {1, 3, 1, 3}}, {2, 3, {2, 3, 2, 3}}, {0, 0, {0, 0, 0, 0}},  // empty cells never merge
        };
    for (const Case& c : cases) EXPECT_EQ(g.GetMergedRange(c.r, c.c), c.expected) << c.r << "," << c.c;

    // Free merging lets the data row's two equal 5s join across columns 3 and 4; never-merging
    // gives every cell its own range.
    g.setMergeCells(flexMergeFree);
    EXPECT_EQ(g.GetMergedRange(2, 3), (FlexRange{2, 3, 2, 4}));
    g.setMergeCells(flexMergeNever);
    EXPECT_EQ(g.GetMergedRange(0, 7), (FlexRange{0, 7, 0, 7}));

    g.setMergeCells(flexMergeFree);
    // Compare mode 1 lets "Projected Years" join the upper-case neighbours, while mode 0 needs
    // exact text, so (0,8) stands alone.
    g.setMergeCompare(1);
    g.setTextMatrix(0, 8, "Projected Years");
    EXPECT_EQ(g.GetMergedRange(0, 8), (FlexRange{0, 6, 0, 8}));
    g.setMergeCompare(0);
    EXPECT_EQ(g.GetMergedRange(0, 8), (FlexRange{0, 8, 0, 8}));
}

TEST(FlexGridModel, ValueMatrixAggregateAndClip) {
    FlexGridModel g;
    g.setCols(3);
    g.setRows(4);
    g.setFixedRows(1);
    const char* texts[3][3] = {{"10", "1,234", "abc"}, {"-2.5", "", "12abc"}, {"4", "7", " 3 "}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) g.setTextMatrix(r + 1, c, texts[r][c]);
    // ValueMatrix reads the leading number: "1,234" gives 1, "12abc" gives 12, and "abc" or ""
    // gives 0.
    EXPECT_DOUBLE_EQ(g.ValueMatrix(1, 1), 1);
    EXPECT_DOUBLE_EQ(g.ValueMatrix(2, 0), -2.5);
    EXPECT_DOUBLE_EQ(g.ValueMatrix(1, 2), 0);
    EXPECT_DOUBLE_EQ(g.ValueMatrix(2, 2), 12);
    EXPECT_DOUBLE_EQ(g.ValueMatrix(2, 1), 0);

    // Numbers: 10, -2.5, 4, 7, 3 (whole texts only).
    EXPECT_DOUBLE_EQ(g.Aggregate(flexSTSum, 1, 0, 3, 2), 21.5);
    // Count takes the 8 non-empty cells of the 9, while sum, average and max take only the
    // whole-number texts: 10 - 2.5 + 4 + 7 + 3 = 21.5, and 21.5 / 5 = 4.3.
    EXPECT_DOUBLE_EQ(g.Aggregate(flexSTCount, 1, 0, 3, 2), 8);
    EXPECT_DOUBLE_EQ(g.Aggregate(flexSTAverage, 1, 0, 3, 2), 4.3);
    EXPECT_DOUBLE_EQ(g.Aggregate(flexSTMax, 1, 0, 3, 2), 10);
    EXPECT_DOUBLE_EQ(g.Aggregate(flexSTMin, 3, 2, 1, 0), -2.5);  // corners in any order
    // A range holding no number gives 0.
    EXPECT_DOUBLE_EQ(g.Aggregate(flexSTMax, 1, 2, 1, 2), 0);     // no number at all

    // Cells are joined by tabs and rows by \r; the empty cell at (2,1) leaves a trailing tab.
    EXPECT_EQ(g.ClipRange(1, 0, 2, 1), "10\t1,234\r-2.5\t");
    // Pasting a two-line block into a one-row selection keeps to the selection.
    const FlexRange last = g.setClipRange(3, 0, 3, 2, "a\tb\r\nc\td\r\n");
    EXPECT_EQ(g.TextMatrix(3, 0), "a");
    EXPECT_EQ(g.TextMatrix(3, 1), "b");
    EXPECT_EQ(g.TextMatrix(3, 2), " 3 ");
    // The paste is cut to the selected row and is only two columns wide, so column 2 keeps " 3 ".
    // The returned range ends where text was actually written.
    EXPECT_EQ(last.row2, 3);
    EXPECT_EQ(last.col2, 1);
}

TEST(FlexGridModel, CellSettingsAndStyle) {
    FlexGridModel g;
    g.setCols(3);
    g.setRows(3);
    // The range form sets bold on row 0, columns 0 to 2.
    g.setCell(flexcpFontBold, 0, 0, 0, 2, true);
    g.setCell(flexcpBackColor, 1, 1, qlonglong(0xFFC0C0));  // &HFFC0C0: light blue
    g.setCell(flexcpAlignment, 1, 2, 7);
    g.setCell(flexcpData, 0, 1, QString("Hide"));
    g.setCell(flexcpChecked, 2, 0, 1);
    EXPECT_TRUE(g.CellFontBold(0, 2));
    EXPECT_FALSE(g.CellFontBold(1, 2));
    // The colour number is read with its low byte as red, so 0xFFC0C0 comes back as red C0, green
    // C0 and blue FF.
    EXPECT_EQ(g.CellBackColor(1, 1), QColor(0xC0, 0xC0, 0xFF));
    EXPECT_EQ(g.Cell(flexcpData, 0, 1).toString(), "Hide");
    EXPECT_EQ(g.Cell(flexcpChecked, 2, 0).toInt(), 1);
    EXPECT_EQ(g.CellAlignment(1, 2), 7);
    EXPECT_TRUE(g.cellStyle(1, 2).alignRight);

    g.setTextMatrix(2, 1, "12,34,567.00");
    g.setTextMatrix(2, 2, "Total");
    // With no alignment set, number text aligns right and other text does not.
    EXPECT_TRUE(g.cellStyle(2, 1).alignRight);  // general alignment: numbers right
    EXPECT_FALSE(g.cellStyle(2, 2).alignRight);

    g.setTextMatrix(1, 0, "kept");
    // Clear with these arguments drops cell settings only: bold and the looks go, and the text
    // stays.
    g.Clear(0, 1);  // settings only
    EXPECT_FALSE(g.CellFontBold(0, 2));
    EXPECT_EQ(g.TextMatrix(1, 0), "kept");
    EXPECT_EQ(g.cellLook(1, 1), nullptr);
}

TEST(FlexGridModel, RemoveItemKeepsFixedRows) {
    FlexGridModel g;
    g.setCols(2);
    g.setRows(4);
    g.setFixedRows(2);
    g.setTextMatrix(2, 0, "a");
    g.setTextMatrix(3, 0, "b");
    // Fixed rows can't be removed, and neither can a row past the end; removing row 2 moves b up
    // into it.
    EXPECT_FALSE(g.RemoveItem(0));
    EXPECT_FALSE(g.RemoveItem(1));
    EXPECT_TRUE(g.RemoveItem(2));
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(2, 0), "b");
    EXPECT_TRUE(g.RemoveItem(2));
    EXPECT_FALSE(g.RemoveItem(2));
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.FixedRows(), 2);
    // AddItem splits its text on tabs into the columns of a new row.
    g.AddItem("x\ty\tz");
    EXPECT_EQ(g.TextMatrix(2, 1), "y");
}

// Saves a grid with a heading, a zero width, a hidden column, a tab inside a cell, bold, data,
// borders and a combo list, then loads it into a fresh model and checks each of them.
TEST(FlexGridModel, GridFileRoundTrip) {
    FlexGridModel g;
    yearHeading(g);
    g.setColWidth(0, 0);
    g.setColHidden(4, true);
    g.setTextMatrix(2, 2, "Sales\twith a tab");
    g.setCell(flexcpFontBold, 2, 2, true);
    g.setCell(flexcpData, 3, 3, 42);
    g.CellBorderRange(1, 3, 1, 8, Qt::black, 1, 1, 1, 1, 1, 1);
    g.setColComboList(3, "Fixed|Variable");
    QTemporaryDir dir;
    const QString file = dir.filePath("grid.fgd");
    ASSERT_TRUE(g.SaveGrid(file, 0));

    FlexGridModel h;
    ASSERT_TRUE(h.LoadGrid(file, 0));
    EXPECT_EQ(h.Rows(), 4);
    EXPECT_EQ(h.Cols(), 9);
    EXPECT_EQ(h.FixedRows(), 2);
    EXPECT_EQ(h.ColWidth(0), 0);
    EXPECT_TRUE(h.ColHidden(4));
    EXPECT_EQ(h.TextMatrix(2, 2), "Sales\twith a tab");
    EXPECT_TRUE(h.CellFontBold(2, 2));
    EXPECT_EQ(h.Cell(flexcpData, 3, 3).toInt(), 42);
    EXPECT_EQ(h.cellLook(1, 5)->border.left, 1);
    EXPECT_EQ(h.ColComboList(3), "Fixed|Variable");
    // The merge settings come back, so the heading merges as before.
    EXPECT_EQ(h.GetMergedRange(0, 7), (FlexRange{0, 6, 0, 8}));

    // Files that are no grid file, or ask for absurd sizes, leave the grid untouched.
    for (const QByteArray& bad : {QByteArray("not json"), QByteArray(R"({"format":"other","version":1})"),
                                  QByteArray(R"({"format":"QylCMA grid","version":1,"rows":100000000,"cols":100})")}) {
        // Text that is not a grid file, a file of another format, and a file asking for 100000000
        // rows are each refused, and the loaded 4 rows stay.
        EXPECT_FALSE(h.loadGridBytes(bad));
        EXPECT_EQ(h.Rows(), 4);
    }
    EXPECT_FALSE(h.LoadGrid(dir.filePath("missing.fgd")));
    // Format 3 is not written, so SaveGrid fails.
    EXPECT_FALSE(g.SaveGrid(file, 3));  // a format the grid does not write
}
