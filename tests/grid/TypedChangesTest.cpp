// What a computation tried on a copy of a year grid would write over its typed figures.
#include <gtest/gtest.h>

#include "grid/TypedChanges.h"

namespace {

// Two heading rows, the particulars in column 2, an amount (3), a growth (4) and an amount (5) column.
FlexGridModel yearGrid(const std::vector<QStringList>& lines) {
    FlexGridModel g;
    g.setCols(6);
    g.setRows(2 + int(lines.size()));
    g.setFixedRows(2);
    const QStringList heading{"", "", "PARTICULARS", "2024", "%", "2025"};
    for (int c = 0; c < 6; ++c) g.setTextMatrix(1, c, heading[c]);
    for (int r = 0; r < int(lines.size()); ++r)
        for (int c = 0; c < lines[r].size(); ++c) g.setTextMatrix(2 + r, c, lines[r][c]);
    return g;
}

}  // namespace

TEST(TypedChanges, OnlyTypedFiguresThatChangeAreNamed) {
    for (const char* typed : {"12", "0.50", "-3", "1,200.00"}) EXPECT_TRUE(ShowsTypedFigure(typed)) << typed;
    for (const char* nothing : {"", "  ", "0", "0.00", "-0.00"}) EXPECT_FALSE(ShowsTypedFigure(nothing)) << nothing;

    const FlexGridModel before = yearGrid({{"1", "1", "COPPER", "26.00", "0.00", "30.00"},
                                           {"2", "2", "WIRE", "", "5.00", "40.00"},
                                           {"3", "3", "TOTAL", "26.00", "", "70.00"}});
    FlexGridModel after = yearGrid({{"1", "1", "COPPER", "26.00", "9.09", "28.36"},
                                    {"2", "2", "WIRE", "12.00", "10.00", "40.00"},
                                    {"3", "3", "TOTAL", "38.00", "", "68.36"}});
    OverwritePlan plan;
    plan.schedule = "PURCHASES";
    plan.action = "Manual";
    TypedChangeOptions options;
    // The total is computed; a blank or 0 cell taking a figure is no typed figure replaced.
    options.kindOf = [](int row, int) { return row == 4 ? CellKind::Computed : CellKind::Typed; };
    const QList<QPair<int, int>> cells = AddTypedChanges(plan, before, after, 3, options);
    EXPECT_EQ(cells, (QList<QPair<int, int>>{{2, 5}, {3, 4}}));
    ASSERT_EQ(plan.changes.size(), 2);
    EXPECT_EQ(plan.changes[0].row, "COPPER");
    EXPECT_EQ(plan.changes[0].year, "2025");
    EXPECT_EQ(plan.changes[1].year, "2025 %") << "a growth column is named by its year";

    // A year not in use is left out; rows are matched as told, and a row gone from the copy is not compared.
    after.setTextMatrix(3, 4, "5.00");
    OverwritePlan unused;
    FlexGridModel narrower = before;
    narrower.setColWidth(5, 0);
    options.afterRow = [](int row) { return row == 3 ? -1 : row; };
    EXPECT_TRUE(AddTypedChanges(unused, narrower, after, 3, options).isEmpty());
}
