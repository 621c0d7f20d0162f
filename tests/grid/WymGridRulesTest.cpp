#include <gtest/gtest.h>

#include "grid/GridAutoFilter.h"
#include "grid/WymGridRules.h"

using namespace WymGridRules;

namespace {

// A grid with one heading row and the given column texts, one string per row ("a|b|c").
FlexGridModel gridOf(const QStringList& rows, int fixedRows = 1) {
    FlexGridModel g;
    int cols = 0;
    for (const QString& r : rows) cols = std::max(cols, int(r.split('|').size()));
    g.setCols(cols);
    g.setRows(int(rows.size()));
    g.setFixedRows(fixedRows);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split('|');
        for (int c = 0; c < cells.size(); ++c) g.setTextMatrix(r, c, cells[c]);
    }
    return g;
}

std::vector<int> shownRows(const FlexGridModel& g) {
    std::vector<int> out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        if (!g.RowHidden(r)) out.push_back(r);
    return out;
}

}  // namespace

TEST(WymGridSummary, FunctionsAndVisibility) {
    // Column 1 holds 2.5, 4.25, 10 in rows 1 to 3, text in row 4, an Indian-grouped amount in row 5.
    const FlexGridModel g = gridOf({"H|AMT", "a|2.5", "b|4.25", "c|10", "d|text", "e|1,25,000.50", "f|"});
    struct Case {
        SummaryFunction f;
        int row, endRow;
        QString text;
        bool visible;
    };
    const Case cases[] = {
        {SummaryFunction::Sum, 1, 3, "Sum=16.75", true},
        {SummaryFunction::Sum, 3, 1, "Sum=16.75", false},  // upward: no numeric cell counts
        {SummaryFunction::Average, 1, 3, "Average=5.58", true},
        {SummaryFunction::Max, 1, 3, "Max=10", true},
        {SummaryFunction::Min, 1, 3, "Min=2.5", true},
        {SummaryFunction::Count, 1, 4, "Count=4", true},
        {SummaryFunction::Count, 4, 4, "Count=1", true},  // one text cell still counts
        {SummaryFunction::Count, 4, 2, "Count=3", true},
        {SummaryFunction::Sum, 3, 4, "Sum=10", false},  // one numeric cell hides every function but Count
        {SummaryFunction::Max, 3, 4, "Max=10", false},
        {SummaryFunction::Sum, 3, 5, "Sum=125010.5", true},  // grouped amounts at their full value
        {SummaryFunction::None, 1, 3, "", false},
    };
    for (const Case& c : cases) {
        const Summary s = SelectionSummary(g, c.f, c.row, 1, c.endRow);
        EXPECT_EQ(s.text, c.text) << SummaryCaption(c.f).toStdString() << " " << c.row << "-" << c.endRow;
        EXPECT_EQ(s.visible, c.visible) << SummaryCaption(c.f).toStdString() << " " << c.row << "-" << c.endRow;
    }
}

TEST(WymGridNavigation, ButtonsAtBothEndsAndGoToLine) {
    FlexGridModel g = gridOf({"H", "1", "2", "3", "4"});  // rows 0..4, one heading row
    struct Case {
        Move m;
        int from;
        int to;  // -1: stays
    };
    const Case cases[] = {
        {Move::Top, 3, 1},       {Move::Next, 1, 2},      {Move::Next, 4, -1},  // last row stays
        {Move::Previous, 3, 2},  {Move::Previous, 1, -1},                       // first data row stays
        {Move::Previous, 0, -1}, {Move::Bottom, 1, 4},
    };
    for (const Case& c : cases) {
        const auto t = NavigationTarget(g, c.m, c.from);
        EXPECT_EQ(t.value_or(-1), c.to) << int(c.m) << " from " << c.from;
    }
    struct Line {
        QString typed;
        int row;
        bool shown;
    };
    const Line lines[] = {{"0", 1, true},  {"-3", 1, true}, {"", 1, true},     {"9", 4, true},
                          {"4", 4, false}, {"2", 2, false}, {"3abc", 3, false}};
    for (const Line& l : lines) {
        const GoToLine t = GoToLineTarget(g, l.typed);
        EXPECT_EQ(t.row, l.row) << l.typed.toStdString();
        EXPECT_EQ(t.showReached, l.shown) << l.typed.toStdString();
    }
}

TEST(WymGridFilter, MenuValuesCaseAndStacking) {
    FlexGridModel g = gridOf({"NO|TOWN|KIND", "1|PUNE|A", "2|Pune|B", "3||A", "4|Nashik|A", "5|PUNE|B"});
    GridAutoFilter f;
    EXPECT_EQ(GridAutoFilter::MenuItems(g, 1), QStringList({"(Select All)", "(Blank)", "PUNE", "Pune", "Nashik"}))
        << "each writing once, exact, in row order, empties left out";

    // Either writing keeps the rows of both.
    f.Choose(g, 1, 3, "Pune");
    EXPECT_EQ(shownRows(g), std::vector<int>({1, 2, 5}));
    EXPECT_EQ(GridAutoFilter::MenuItems(g, 2), QStringList({"(Select All)", "(Blank)", "A", "B"}));
    // A second column narrows further.
    f.Choose(g, 2, 3, "B");
    EXPECT_EQ(shownRows(g), std::vector<int>({2, 5}));
    EXPECT_TRUE(g.Cell(flexcpPicture, 0, 1).value<QImage>() == f.picselected);
    // "(Select All)" shows all and resets every arrow.
    f.Choose(g, 2, 0, "(Select All)");
    EXPECT_EQ(shownRows(g), std::vector<int>({1, 2, 3, 4, 5}));
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(g.Cell(flexcpPicture, 0, c).value<QImage>() == f.Picture1);
    // "(Blank)" keeps the empty ones.
    f.Choose(g, 1, 1, "(Blank)");
    EXPECT_EQ(shownRows(g), std::vector<int>({3}));
}

TEST(WymGridFilter, SwitchingOffRestoresWidthsHeightAndRows) {
    FlexGridModel g = gridOf({"H1|H2|X", "a|b|c", "d|e|f"}, 2);  // two heading rows: arrows in row 1
    g.setColWidth(0, 1200);
    g.setColWidth(1, 0);
    g.setRowHeight(1, 300);
    GridAutoFilter f;
    EXPECT_EQ(GridAutoFilter::FilterRow(g), 1);
    f.TurnOn(g);
    EXPECT_EQ(g.ColWidth(0), 1300);
    EXPECT_EQ(g.ColWidth(2), FlexGridModel::DefaultColWidth + 100);
    EXPECT_EQ(g.RowHeight(1), 400);
    EXPECT_FALSE(g.Cell(flexcpPicture, 1, 2).value<QImage>().isNull());
    EXPECT_EQ(g.Cell(flexcpPictureAlignment, 1, 2).toInt(), 7);
    f.Choose(g, 0, 2, "zzz");
    EXPECT_TRUE(g.RowHidden(2));
    f.TurnOff(g);
    EXPECT_EQ(g.ColWidth(0), 1200);
    EXPECT_EQ(g.ColWidth(1), 0);
    EXPECT_EQ(g.ColWidth(2), FlexGridModel::DefaultColWidth);
    EXPECT_EQ(g.RowHeight(1), 300);
    EXPECT_TRUE(g.Cell(flexcpPicture, 1, 2).value<QImage>().isNull());
    EXPECT_EQ(shownRows(g).size(), 1u);  // the one data row (row 2)
    EXPECT_EQ(GridAutoFilter::FilterRow(gridOf({"a", "b"}, 0)), 0) << "no heading rows: row 0";
}

TEST(WymGridPaste, Plans) {
    const FlexGridModel g = gridOf({"H|A|B|C", "1|||", "2|||", "3|||", "4|||", "5|||", "6|||"});
    struct Case {
        const char* name;
        QString clip;
        int row, col, rowSel, colSel, keptEnd;
        std::vector<std::array<int, 3>> blocks;  // row, rowSel, colSel
    };
    const Case cases[] = {
        {"two cells into one cell", "x\ty", 2, 1, 2, 1, 2, {{2, 2, 2}}},
        {"CR LF is one break, a closing one adds no row", "x\r\ny\r\n", 2, 1, 2, 1, 2, {{2, 3, 1}}},
        {"a block past the last row stays in the grid", "x\ry\rz", 5, 3, 5, 3, 5, {{5, 6, 3}}},
        {"a two-row block repeated down a five-row selection", "x\ty\rz\tw", 1, 1, 5, 2, 5, {{1, 2, 2}, {3, 4, 2}}},
        {"a selection shorter than the block is filled as it is", "x\ry\rz", 1, 1, 2, 1, 2, {{1, 2, 1}}},
        {"an empty clipboard pastes nothing", "", 1, 1, 1, 1, 1, {}},
    };
    for (const Case& c : cases) {
        const PastePlan p = PlanPaste(g, c.clip, c.row, c.col, c.rowSel, c.colSel, c.keptEnd);
        ASSERT_EQ(p.blocks.size(), c.blocks.size()) << c.name;
        for (size_t i = 0; i < c.blocks.size(); ++i) {
            EXPECT_EQ(p.blocks[i].row, c.blocks[i][0]) << c.name;
            EXPECT_EQ(p.blocks[i].rowSel, c.blocks[i][1]) << c.name;
            EXPECT_EQ(p.blocks[i].colSel, c.blocks[i][2]) << c.name;
        }
        EXPECT_FALSE(p.text.contains('\n')) << c.name;
    }
}

TEST(WymGridFind, DirectionCaseAndHiddenColumns) {
    FlexGridModel g = gridOf({"NAME|CITY|NOTE", "Ravi|PUNE|call", "Asha|Mumbai|pune office", "Kiran|Thane|x"});
    g.setColHidden(2, true);
    g.setRowHidden(3, true);
    // Down from the start of row 1: PUNE in capitals found without match case.
    auto hit = FindNext(g, "pune", false, false, 1, 0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->row, 1);
    EXPECT_EQ(hit->col, 1);
    EXPECT_EQ(hit->position, 0);
    // Going on after it: the hidden column 2 ("pune office") is skipped, nothing further.
    EXPECT_FALSE(FindNext(g, "pune", false, false, 1, 2));
    // With match case the capitals do not match.
    EXPECT_FALSE(FindNext(g, "pune", true, false, 1, 0));
    // Hidden rows are searched.
    hit = FindNext(g, "hane", false, false, 1, 0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->row, 3);
    EXPECT_EQ(hit->position, 1);
    // Down from the last row: nothing; up from it reaches the heading row 0.
    EXPECT_FALSE(FindNext(g, "CITY", false, false, 3, 0));
    hit = FindNext(g, "CITY", false, true, 3, 0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->row, 0);
    // Within a row the columns run left to right in both directions; the start column applies to the
    // first row only.
    hit = FindNext(g, "a", false, true, 2, 1);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->row, 2);
    EXPECT_EQ(hit->col, 1);
    hit = FindNext(g, "Ravi", false, true, 2, 1);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->row, 1);
    EXPECT_EQ(hit->col, 0);
}

TEST(WymGridColumnSettings, ListsShownAndUserHiddenColumns) {
    FlexGridModel g = gridOf({"TOP|TOP|TOP|TOP|TOP", "Code|Name|Key|Wide0|City", "1|A|k|w|P"}, 2);
    g.setColHidden(2, true);  // hidden by the program: never listed
    g.setColWidth(3, 0);      // zero-wide: never listed
    auto list = ColumnSettingsList(g);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].caption, "Code") << "captions from the second of two heading rows";
    EXPECT_EQ(list[1].caption, "Name");
    EXPECT_EQ(list[2].caption, "City");
    EXPECT_TRUE(list[0].ticked && list[1].ticked && list[2].ticked);

    ApplyColumnSetting(g, 1, false);
    EXPECT_TRUE(g.ColHidden(1));
    EXPECT_EQ(g.Cell(flexcpData, 1, 1).toString(), "Hide");
    list = ColumnSettingsList(g);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].col, 1);
    EXPECT_FALSE(list[1].ticked) << "a column the user hid is listed unticked";
    ApplyColumnSetting(g, 1, true);
    EXPECT_FALSE(g.ColHidden(1));
    EXPECT_EQ(g.Cell(flexcpData, 1, 1).toString(), "");
}
