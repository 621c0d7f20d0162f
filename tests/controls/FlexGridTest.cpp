#include <gtest/gtest.h>

#include "controls/FlexGrid.h"

TEST(FlexGrid, ModelIsTheGridsOwnCells) {
    FlexGrid grid;
    grid.setCols(4);
    grid.setRows(3);
    grid.setTextMatrix(1, 2, "abc");
    const FlexGridModel& m = grid.model();
    EXPECT_EQ(m.TextMatrix(1, 2), "abc");
    FlexGridModel copy = grid.model();
    copy.setTextMatrix(1, 2, "changed");
    EXPECT_EQ(grid.TextMatrix(1, 2), "abc");
    grid.model() = copy;
    EXPECT_EQ(grid.TextMatrix(1, 2), "changed");
}
