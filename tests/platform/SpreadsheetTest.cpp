/*
 * Tests Spreadsheet: conversion between zero-based column indices and letters, and row and column
 * edits that shift cells and merged ranges. It then saves xlsx files and reads them back with
 * ReadXlsx to check the sheet name, merges, styles, borders, column widths and number formats. It
 * also checks how saving treats NUL characters and over-long text, using the comments part inside
 * the zip. SheetRange literals read as first row, first column, last row, last column.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/Spreadsheet.h"
#include "support/XlsxReader.h"

TEST(SpreadsheetAddresses, LettersBeyondZ) {
    // Letters count like bijective base 26: 26 is AA, 701 (26 + 26·26 − 1) is ZZ, and 702 starts
    // the three-letter AAA.
    const std::pair<int, const char*> cases[] = {{0, "A"},   {25, "Z"},  {26, "AA"},  {29, "AD"},
                                                 {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& [index, letters] : cases) {
        EXPECT_EQ(Spreadsheet::columnLetter(index), letters);
        EXPECT_EQ(Spreadsheet::columnIndex(letters), index);
    }
    int r = 0, c = 0;
    // Rows are one-based in an address, so row 12 becomes index 11; AD becomes column 29.
    ASSERT_TRUE(Spreadsheet::parseAddress("AD12", &r, &c));
    EXPECT_EQ(r, 11);
    EXPECT_EQ(c, 29);
    // Letters must come before digits, and row 0 is rejected.
    EXPECT_FALSE(Spreadsheet::parseAddress("12A", &r, &c));
    EXPECT_FALSE(Spreadsheet::parseAddress("A0", &r, &c));
}

TEST(SpreadsheetModel, RowAndColumnOperationsMoveCellsAndMerges) {
    Spreadsheet s;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) s.setValue(r, c, QString("%1%2").arg(r).arg(c));
    s.merge({0, 1, 0, 3});
    // Five rows are inserted at the top, moving both the cells and the merge down by 5.
    s.insertRows(0, 5);
    EXPECT_EQ(s.text(5, 0), "00");
    EXPECT_EQ(s.merges().front(), (SheetRange{5, 1, 5, 3}));
    // Column 3 shifts left into 2, and the merge over columns 1–3 loses one column.
    s.deleteColumn(2);
    EXPECT_EQ(s.text(5, 2), "03");
    EXPECT_EQ(s.merges().front(), (SheetRange{5, 1, 5, 2}));
    s.deleteColumn(1);  // the merged block shrinks to one cell and is dropped
    EXPECT_TRUE(s.merges().empty());
    // Row 6 held the original row 1, so the original row 2 ("20…") moves up to 6.
    s.deleteRow(6);
    EXPECT_EQ(s.text(6, 0), "20");
    // The row count is 5 inserted + 4 − 1 deleted = 8, and the column count is 4 − 2 = 2.
    EXPECT_EQ(s.rowCount(), 8);
    EXPECT_EQ(s.columnCount(), 2);

    // A rejected name leaves the default "Sheet1" in place.
    EXPECT_FALSE(s.setSheetName("Bad/Name"));
    EXPECT_FALSE(s.setSheetName(QString(32, 'x')));
    EXPECT_EQ(s.sheetName(), "Sheet1");
    EXPECT_TRUE(s.setSheetName("Balance Sheet"));
}

TEST(SpreadsheetFile, WrittenAndReadBack) {
    Spreadsheet s;
    s.setSheetName("Report");
    s.setValue(0, 0, "Heading");
    s.setValue(0, 1, "x");  // cleared by the merge below
    s.clearRange({0, 1, 0, 2});
    s.merge({0, 0, 0, 2});
    s.setBold({0, 0, 0, 2}, true);
    s.setAlignment({0, 0, 0, 2}, Spreadsheet::HAlign::Centre);
    s.setWrap({0, 0, 0, 0}, true);
    s.setFontSize({0, 0, 0, 2}, 12);
    s.setValue(1, 0, "Sales");
    s.setValue(1, 1, 1234.5);
    // Column 29 is AD, so the ranges below span B or A through AD.
    s.setValue(1, 29, 7.0);
    s.setNumberFormat({1, 1, 1, 29}, "0.00");
    // The checks below read border[] as left, top, right, bottom. M2 sits on the outline's top
    // edge and has inside verticals on both sides, but no bottom line, because no inside
    // horizontal was asked for.
    s.setOutline({1, 0, 2, 29});
    s.setInsideVertical({1, 0, 2, 29});
    s.setColumnWidth(0, 30);

    QTemporaryDir dir;
    const QString file = dir.filePath("out.xlsx");
    QString error;
    ASSERT_TRUE(s.save(file, &error)) << error.toStdString();
    const XlsxSheet x = ReadXlsx(file);
    ASSERT_TRUE(x.ok);
    EXPECT_EQ(x.name, "Report");
    EXPECT_TRUE(x.merged("A1:C1"));
    EXPECT_EQ(x.text("A1"), "Heading");
    EXPECT_TRUE(x.at("A1").bold);
    EXPECT_TRUE(x.at("A1").wrap);
    EXPECT_EQ(x.at("A1").fontSize, 12);
    // B1 lies inside the merge A1:C1 and carries the centre alignment, written as "center".
    EXPECT_EQ(x.at("B1").align, "center");
    EXPECT_EQ(x.text("B1"), "");
    EXPECT_TRUE(x.at("B2").isNumber);
    EXPECT_DOUBLE_EQ(x.at("B2").number, 1234.5);
    EXPECT_EQ(x.at("B2").numberFormat, "0.00");
    EXPECT_EQ(x.at("AD2").numberFormat, "0.00");
    EXPECT_TRUE(x.at("A2").border[0]);
    EXPECT_TRUE(x.at("AD3").border[2]);
    EXPECT_TRUE(x.at("AD3").border[3]);
    EXPECT_TRUE(x.at("M2").border[1]);
    EXPECT_TRUE(x.at("M2").border[0] && x.at("M2").border[2]);
    EXPECT_FALSE(x.at("M2").border[3]);
    EXPECT_NEAR(x.columnWidths.value(0), 30, 1);

    // A file that cannot be written says why.
    EXPECT_FALSE(s.save("/nonexistent-folder/out.xlsx", &error));
    EXPECT_FALSE(error.isEmpty());
}

// Deleting column 1 removes the first column of the merge at row 0, yet its text and wrap style
// move to the new first cell.
TEST(SpreadsheetModel, DeletingTheFirstLineOfAMergeKeepsItsContent) {
    Spreadsheet s;
    s.setValue(0, 1, "HEAD");
    s.setWrap({0, 1, 0, 1}, true);
    s.merge({0, 1, 0, 3});
    s.setValue(2, 0, "TOP");
    s.merge({2, 0, 4, 0});
    s.deleteColumn(1);
    EXPECT_EQ(s.merges().front(), (SheetRange{0, 1, 0, 2}));
    EXPECT_EQ(s.text(0, 1), "HEAD");
    EXPECT_TRUE(s.style(0, 1).wrap);
    // Deleting row 2 removes the top row of the vertical merge, which shrinks to rows 2–3 and
    // keeps "TOP".
    s.deleteRow(2);
    EXPECT_EQ(s.merges().back(), (SheetRange{2, 0, 3, 0}));
    EXPECT_EQ(s.text(2, 0), "TOP");
    // A block that shrinks to one cell keeps the content too.
    s.deleteColumn(1);
    // The row-0 merge shrinks to one cell and is dropped, leaving only the vertical merge.
    EXPECT_EQ(s.merges().size(), 1u);
    EXPECT_EQ(s.text(0, 1), "HEAD");
}

// A NUL character cannot stand in a cell: it is left out with a note, and the text on both sides of it
// is kept (the library would otherwise end the text there).
TEST(SpreadsheetFile, ANulInACellIsLeftOutAndTheRestKept) {
    QTemporaryDir dir;
    const QString path = dir.filePath("nul.xlsx");
    Spreadsheet s;
    s.setValue(0, 0, QString("left") + QChar(0) + "right" + QChar(0));
    // After the NUL is dropped, the text is cut to 32,767 characters: "a" plus 32,766 b.
    s.setValue(1, 0, QString("a") + QChar(0) + QString(40000, 'b'));  // also over-long: both notes
    s.setValue(2, 0, "plain");
    QString error;
    ASSERT_TRUE(s.save(path, &error)) << error.toStdString();
    const XlsxSheet x = ReadXlsx(path);
    ASSERT_TRUE(x.ok);
    EXPECT_EQ(x.text("A1"), "leftright");
    EXPECT_EQ(x.text("A2"), "a" + QString(32766, 'b'));
    EXPECT_EQ(x.text("A3"), "plain");

    int err = 0;
    // The notes are read straight from the comments part of the zip: two NUL notes (A1 and A2),
    // one cut note (A2), and none for A3.
    zip_t* z = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &err);
    ASSERT_NE(z, nullptr);
    const QString notes = QString::fromUtf8(xlsxPart(z, "xl/comments1.xml"));
    zip_close(z);
    const QString nul = "A NUL character, which a cell cannot hold, was left out of this text.";
    EXPECT_EQ(notes.count(nul), 2) << notes.toStdString();
    EXPECT_EQ(notes.count("This text was cut to 32,767 characters"), 1);
    EXPECT_TRUE(notes.contains("ref=\"A1\"") && notes.contains("ref=\"A2\"") && !notes.contains("ref=\"A3\""));
}

// A number is written as the spreadsheet holds it, to 15 significant digits: the file carries no binary
// tail (722.56 is not written 722.5599999999999) and reads back as the very number the cell was given.
TEST(SpreadsheetFile, NumbersAreWrittenWithoutBinaryTails) {
    const struct {
        double value;
        const char* written;
    } cases[] = {
        {722.56, "722.56"}, {89.76, "89.76"},
        {0.1 + 0.2, "0.3"}, {-1234567.89, "-1234567.89"},
        {100, "100"},       {123456789012.34, "123456789012.34"},
        {1e20, "1E+20"},    {0, "0"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("numbers.xlsx");
    Spreadsheet s;
    int row = 0;
    // The values fill column A from row 0, and the text goes in the row after them.
    for (const auto& c : cases) s.setValue(row++, 0, c.value);
    s.setValue(row, 0, QString("722.5599999999999"));  // a text stays as it is
    QString error;
    ASSERT_TRUE(s.save(path, &error)) << error.toStdString();
    const XlsxSheet x = ReadXlsx(path);
    ASSERT_TRUE(x.ok);
    row = 0;
    for (const auto& c : cases) {
        // The row is increased before use, so the first value is read from A1.
        const XlsxCell cell = x.at("A" + QString::number(++row));
        SCOPED_TRACE(c.written);
        EXPECT_TRUE(cell.isNumber);
        EXPECT_EQ(cell.text, c.written);
        // The written text, parsed again, must equal the number the cell was given.
        EXPECT_EQ(cell.number, QString(c.written).toDouble());
    }
    EXPECT_EQ(x.text("A" + QString::number(row + 1)), "722.5599999999999");
}
