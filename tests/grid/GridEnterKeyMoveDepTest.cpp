// The Enter move of the per-asset register's grids.
#include <gtest/gtest.h>

#include "grid/GridHelpers.h"

TEST(GridEnterKeyMoveDep, SkipsZeroWidthColumnsAndCopiesTheRowsColours) {
    FlexGridModel g;
    g.setCols(6);
    g.setRows(3);
    g.setFixedRows(1);
    g.setColWidth(2, 0);      // no room: skipped
    g.setColHidden(3, true);  // hidden with a width: not skipped
    g.setTextMatrix(2, 1, "Lathe");
    g.setCell(flexcpBackColor, 2, 4, FlexColor(0xE0E0E0));
    GridCursor cursor{2, 1};
    int key = 13;
    GridEnterKeyMoveDep(g, cursor, key, 5, 1, true);
    EXPECT_EQ(cursor, (GridCursor{2, 3}));
    ASSERT_EQ(g.Rows(), 4) << "a row holding a value gets a new row below";
    EXPECT_EQ(g.CellBackColor(3, 4), FlexColor(0xE0E0E0));
    // From the last column to the first of the next row.
    cursor = {2, 5};
    GridEnterKeyMoveDep(g, cursor, key, 5, 1, true);
    EXPECT_EQ(cursor, (GridCursor{3, 1}));
    // A blank last row adds nothing; keys other than Enter, Right and Down do nothing.
    cursor = {3, 1};
    GridEnterKeyMoveDep(g, cursor, key, 5, 1, true);
    EXPECT_EQ(g.Rows(), 4);
    int other = 9;
    cursor = {2, 1};
    GridEnterKeyMoveDep(g, cursor, other, 5, 1, true);
    EXPECT_EQ(cursor, (GridCursor{2, 1}));
}
