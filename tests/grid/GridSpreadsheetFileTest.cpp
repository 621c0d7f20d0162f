/*
 * Checks that saving in format 6 writes an xlsx workbook that reads back as plain cells: texts at
 * their references, the grouped "1,234.50" as the number 1234.5, the mixed "12abc" as text, and a
 * path that cannot be written as a false return.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "grid/FlexGridModel.h"
#include "grid/GridSpreadsheetFile.h"
#include "support/XlsxReader.h"

TEST(GridSpreadsheetFile, SaveGridFormatSixWritesEveryCellAsAPlainCell) {
    FlexGridModel grid;
    grid.setRows(3);
    grid.setCols(30);
    grid.setFixedRows(1);
    grid.setTextMatrix(0, 0, "PARTICULARS");
    grid.setTextMatrix(0, 29, "LAST");
    grid.setTextMatrix(1, 0, "SALES");
    grid.setTextMatrix(1, 1, "1,234.50");
    grid.setTextMatrix(2, 1, "12abc");
    grid.setColHidden(2, true);
    QTemporaryDir dir;
    const QString file = dir.path() + "/grid.xlsx";
    ASSERT_TRUE(grid.SaveGrid(file, 6, 1));
    const XlsxSheet sheet = ReadXlsx(file);
    ASSERT_TRUE(sheet.ok);
    EXPECT_EQ(sheet.text("A1"), "PARTICULARS");
    // Column index 29 is the thirtieth column, so past the 26 single letters it lands on the
    // two-letter reference AD.
    EXPECT_EQ(sheet.text("AD1"), "LAST") << "columns beyond Z";
    EXPECT_EQ(sheet.text("A2"), "SALES");
    EXPECT_TRUE(sheet.at("B2").isNumber);
    EXPECT_DOUBLE_EQ(sheet.at("B2").number, 1234.5);
    EXPECT_FALSE(sheet.at("B3").isNumber);
    EXPECT_EQ(sheet.text("B3"), "12abc");
    EXPECT_FALSE(grid.SaveGrid("/proc/no-such-dir/x.xlsx", 6, 1)) << "a file that cannot be written is a failure";
}
