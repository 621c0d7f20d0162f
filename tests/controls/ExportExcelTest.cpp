#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "controls/clsExportExcel.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"
#include "support/XlsxReader.h"

namespace {

class ExportExcelTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        UseReportHeadingClient(*ctx);
        ProgramState& s = ctx->state;
        s.BusinessNature = "Trader";
        s.InputFigureUnit = 1;
        s.AmountFormat = "0.00";
    }

    // A statement-like grid: row number (width 0), particulars, a hidden column, five year columns;
    // heading row 0 with "PROJECTED YEARS" merged over the last three; data rows 1..rows-1.
    static FlexGridModel statementGrid(int rows) {
        FlexGridModel g;
        g.setRows(rows);
        g.setCols(8);
        g.setFixedRows(1);
        g.setColWidth(-1, 1200);
        g.setColWidth(0, 0);
        g.setColWidth(1, 3000);
        g.setColHidden(2, true);
        for (int c = 3; c < 8; ++c) g.setColAlignment(c, 7);
        g.setColAlignment(1, 1);
        g.setTextMatrix(0, 1, "PARTICULARS");
        g.setTextMatrix(0, 3, "ACTUAL");
        g.setTextMatrix(0, 4, "ESTIMATED");
        g.setMergeCells(flexMergeFree);
        g.setMergeRow(0, true);
        for (int c = 5; c < 8; ++c) g.setTextMatrix(0, c, "PROJECTED YEARS");
        for (int r = 1; r < rows; ++r) {
            g.setTextMatrix(r, 0, QString::number(r));
            g.setTextMatrix(r, 1, QString("Item %1").arg(r));
            g.setTextMatrix(r, 2, "secret");
            for (int c = 3; c < 8; ++c) g.setTextMatrix(r, c, QString::number(r * 100 + c + 0.5, 'f', 2));
        }
        return g;
    }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(ExportExcelTest, SheetLayoutOfAStatement) {
    FlexGridModel g = statementGrid(30);
    g.setRowHidden(3, true);
    g.setTextMatrix(4, 4, "1,23,456.50");
    clsExportExcel x(*ctx);
    const QString file = dir.filePath("bs.xlsx");
    ASSERT_TRUE(x.ExportGridToExcel(file, g, true, "Balance Sheet"));
    const XlsxSheet s = ReadXlsx(file);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.name, "Balance Sheet");
    // Kept columns: particulars and the five years (A..F); the zero-width and hidden ones are gone.
    EXPECT_EQ(s.maxColumn(), 6);
    for (const QString& a : s.cells.keys()) EXPECT_NE(s.text(a), "secret") << a.toStdString();
    // Heading lines.
    EXPECT_EQ(s.text("A1"), "ACME TRADERS");
    EXPECT_EQ(s.text("A2"), "12, Shanti Kunj, MG Road, Camp, Pune-411001, Maharashtra");
    EXPECT_EQ(s.text("A3"), "Expansion 2025");
    EXPECT_EQ(s.text("A4"), "Balance Sheet");
    for (const char* m : {"A1:F1", "A2:F2", "A3:F3", "A4:F4"}) EXPECT_TRUE(s.merged(m)) << m;
    EXPECT_EQ(s.at("A1").fontSize, 11);
    EXPECT_EQ(s.at("A2").fontSize, 10);
    EXPECT_TRUE(s.at("A1").bold);
    EXPECT_EQ(s.at("A1").align, "center");
    // Base-year line over A..C, unit caption over the last three columns.
    EXPECT_TRUE(s.merged("A5:C5"));
    EXPECT_EQ(s.text("A5"), "Base Year : 2024 / TRADER");
    EXPECT_EQ(s.at("A5").align, "left");
    EXPECT_TRUE(s.merged("D5:F5"));
    EXPECT_EQ(s.text("D5"), "Amount in Thousand");
    EXPECT_EQ(s.at("D5").align, "right");
    // Grid row 0 on sheet row 6 with its merged heading kept and wrapped.
    EXPECT_EQ(s.text("A6"), "PARTICULARS");
    EXPECT_TRUE(s.at("A6").bold);
    EXPECT_TRUE(s.merged("D6:F6"));
    EXPECT_EQ(s.text("D6"), "PROJECTED YEARS");
    EXPECT_TRUE(s.at("D6").wrap);
    // Data rows: grid row 1 on sheet row 7; the hidden grid row 3 is gone, so row 4 follows row 2.
    EXPECT_EQ(s.text("A7"), "Item 1");
    EXPECT_EQ(s.text("A8"), "Item 2");
    EXPECT_EQ(s.text("A9"), "Item 4");
    EXPECT_TRUE(s.at("B9").isNumber);
    EXPECT_DOUBLE_EQ(s.at("C9").number, 123456.5);
    EXPECT_EQ(s.at("A7").align, "left");
    EXPECT_EQ(s.at("B7").align, "right");
    // Amount format on the balance-sheet rows 8..16 and 19..27 (before the hidden row went).
    EXPECT_EQ(s.at("B8").numberFormat, "0.00");
    EXPECT_EQ(s.at("B7").numberFormat, "");
    EXPECT_EQ(s.at("B18").numberFormat, "0.00");  // sheet row 19 moved up by the hidden row
    // Borders: box and every inner edge.
    EXPECT_TRUE(s.at("A6").border[0] && s.at("A6").border[1]);
    EXPECT_TRUE(s.at("F20").border[2]);
    EXPECT_TRUE(s.at("C10").border[0] && s.at("C10").border[1] && s.at("C10").border[2] && s.at("C10").border[3]);
    EXPECT_TRUE(s.at("C34").border[3]);  // the last grid row closes the box
}

TEST_F(ExportExcelTest, ThirtyColumnsAreFullyHeadedAndBordered) {
    FlexGridModel g;
    g.setRows(4);
    g.setCols(30);
    g.setColWidth(-1, 900);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 30; ++c) g.setTextMatrix(r, c, r == 0 ? QString("H%1").arg(c) : QString("v%1").arg(c));
    clsExportExcel x(*ctx);
    const QString file = dir.filePath("wide.xlsx");
    ASSERT_TRUE(x.ExportGridToExcel(file, g, false, "Wide"));
    const XlsxSheet s = ReadXlsx(file);
    ASSERT_TRUE(s.ok);
    EXPECT_TRUE(s.merged("A1:AD1"));
    EXPECT_TRUE(s.merged("A5:AA5"));
    EXPECT_TRUE(s.merged("AB5:AD5"));
    EXPECT_EQ(s.text("AD6"), "H29");
    EXPECT_TRUE(s.at("AD6").bold);
    EXPECT_TRUE(s.at("AD6").border[1] && s.at("AD6").border[2]);
    EXPECT_TRUE(s.at("AD9").border[3]);
    EXPECT_TRUE(s.at("AC8").border[2]);  // line between columns
    // Without all borders the middle rows have a box of their own but no inner horizontal lines.
    EXPECT_TRUE(s.at("M7").border[1]);
    EXPECT_FALSE(s.at("M7").border[3]);
    EXPECT_TRUE(s.at("M8").border[3]);
}

TEST_F(ExportExcelTest, NarrowGridsAndHiddenFirstColumn) {
    struct Case {
        int cols;
        const char* unitMerge;
    } cases[] = {{4, "B5:D5"}, {3, "A5:C5"}};
    for (const Case& c : cases) {
        FlexGridModel g;
        g.setRows(3);
        g.setCols(c.cols + 1);
        g.setColHidden(0, true);  // column A holds grid column 1
        g.setColAlignment(1, 4);
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col <= c.cols; ++col) g.setTextMatrix(r, col, QString("t%1%2").arg(r).arg(col));
        clsExportExcel x(*ctx);
        const QString file = dir.filePath(QString("n%1.xlsx").arg(c.cols));
        ASSERT_TRUE(x.ExportGridToExcel(file, g, true, "Narrow"));
        const XlsxSheet s = ReadXlsx(file);
        EXPECT_EQ(s.text("A6"), "t01");
        EXPECT_EQ(s.at("A7").align, "center");
        EXPECT_TRUE(s.merged(c.unitMerge)) << c.cols;
        EXPECT_EQ(s.text("A5"), c.cols == 4 ? "Base Year : 2024 / TRADER" : "Amount in Thousand");
    }
}

TEST_F(ExportExcelTest, DialogCancelWriteFailureAndOpening) {
    const FlexGridModel g = statementGrid(4);
    clsExportExcel x(*ctx);
    QStringList opened;
    QString askedTitle;
    x.openFile = [&](const QString& f) { opened << f; };
    x.askFileName = [&](const QString& title, QWidget*) {
        askedTitle = title;
        return QString();
    };
    x.funcExpExcel(g, "Form II");
    EXPECT_EQ(askedTitle, "Form II [Export To Excel]");
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    const QString file = dir.filePath("f2.xlsx");
    x.askFileName = [&](const QString& title, QWidget*) {
        askedTitle = title;
        return file;
    };
    x.funcExpExcel(g, QString(61, 'x'));
    EXPECT_EQ(askedTitle, " [Export To Excel]");
    EXPECT_EQ(opened, QStringList{file});
    EXPECT_TRUE(ReadXlsx(file).ok);

    // A file that cannot be written: a message naming it and the reason; nothing is opened.
    const QString bad = dir.filePath("missing/f.xlsx");
    x.askFileName = [&](const QString&, QWidget*) { return bad; };
    x.funcExpExcel(g, "Form II");
    EXPECT_EQ(opened.size(), 1);
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains(bad));
}

TEST_F(ExportExcelTest, MergedHeadingStartingInAHiddenColumnKeepsItsText) {
    // Grid row 0 merges columns 0..2 under one text; column 0 is hidden, so the sheet keeps the
    // merge over the two shown columns, with the text and its wrapping.
    FlexGridModel g;
    g.setRows(3);
    g.setCols(4);
    g.setFixedRows(1);
    g.setColHidden(0, true);
    g.setMergeCells(flexMergeFree);
    g.setMergeRow(0, true);
    for (int c = 0; c < 3; ++c) g.setTextMatrix(0, c, "PARTICULARS");
    g.setTextMatrix(0, 3, "YEAR");
    for (int r = 1; r < 3; ++r)
        for (int c = 0; c < 4; ++c) g.setTextMatrix(r, c, QString("t%1%2").arg(r).arg(c));
    clsExportExcel x(*ctx);
    const QString file = dir.filePath("hiddenstart.xlsx");
    ASSERT_TRUE(x.ExportGridToExcel(file, g, true, "Form"));
    const XlsxSheet s = ReadXlsx(file);
    ASSERT_TRUE(s.ok);
    EXPECT_TRUE(s.merged("A6:B6"));
    EXPECT_EQ(s.text("A6"), "PARTICULARS");
    EXPECT_TRUE(s.at("A6").wrap);
    EXPECT_EQ(s.text("C6"), "YEAR");
    EXPECT_EQ(s.text("A7"), "t11");
}
