/*
 * Checks the two ways a grid is written out: GridXmlExport writes an XML file with one element per
 * column, named from its heading, and GridControlSheet builds a spreadsheet that is saved as xlsx
 * and read back cell by cell. The XML tests compare an exact file and then parse a file built from
 * awkward headings. The sheet tests run on a database with a client set for the report heading,
 * and they cover the title rows, dropped rows and columns, formula mode, borders and merges, and
 * the depreciation chart formulas.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <iterator>

#include "grid/GridControlSheet.h"
#include "grid/GridXmlExport.h"
#include "platform/UserSettings.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"
#include "support/XlsxReader.h"

TEST(GridXmlExport, ExactFileForSymbolsHiddenRowsAndColumns) {
    FlexGridModel g;
    g.setRows(3);
    g.setCols(6);
    // Column 2 has an empty heading; it is left out of the file, and "skip" never appears in it.
    const QStringList headings = {"S.No", "Name (Client)", "", "%", "P&L / Net", "Rate=, 'x'"};
    const QStringList row1 = {"1", "A & B <C>", "skip", "50%", "\"q\" a/b", "(1,000)"};
    for (int c = 0; c < 6; ++c) {
        g.setTextMatrix(0, c, headings[c]);
        g.setTextMatrix(1, c, row1[c]);
    }
    g.setTextMatrix(2, 0, "2");
    g.setTextMatrix(2, 1, "x=y");
    // Unlike the spreadsheet export, the XML keeps hidden column 1 and hidden row 2.
    g.setColHidden(1, true);
    g.setRowHidden(2, true);
    // Element names drop parentheses, "=", "," and quotes, turn blanks and "&" into "_" and "/"
    // into "-", and use DATA for "%". Values drop "%", parentheses, commas and "=", and also turn
    // "/" into "-", so (1,000) becomes 1000. The heading attribute keeps the typed text, escaped.
    const QString expected =
        "<Data_MAIN>\n"
        "<Data_Dtl>\n"
        "<S.No heading=\"S.No\">1</S.No>\n"
        "<Name_Client heading=\"Name (Client)\">A &amp; B &lt;C&gt;</Name_Client>\n"
        "<DATA heading=\"%\">50</DATA>\n"
        "<P_L_-_Net heading=\"P&amp;L / Net\">&quot;q&quot; a-b</P_L_-_Net>\n"
        "<Rate_x heading=\"Rate=, 'x'\">1000</Rate_x>\n"
        "</Data_Dtl>\n"
        "<Data_Dtl>\n"
        "<S.No heading=\"S.No\">2</S.No>\n"
        "<Name_Client heading=\"Name (Client)\">xy</Name_Client>\n"
        "<DATA heading=\"%\"></DATA>\n"
        "<P_L_-_Net heading=\"P&amp;L / Net\"></P_L_-_Net>\n"
        "<Rate_x heading=\"Rate=, 'x'\"></Rate_x>\n"
        "</Data_Dtl>\n"
        "</Data_MAIN>\n";
    QTemporaryDir dir;
    const QString file = dir.filePath("grid.xml");
    QString error;
    ASSERT_TRUE(GridXmlExport::WriteGridXml(g, file, &error)) << error.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), expected);

    EXPECT_EQ(GridXmlExport::ElementName("Amount (Rs)"), "Amount_Rs");
    // A folder that doesn't exist makes the write fail, and the reason is filled in.
    EXPECT_FALSE(GridXmlExport::WriteGridXml(g, "/proc/no-such-dir/grid.xml", &error));
    EXPECT_FALSE(error.isEmpty()) << "the reason of a failed write is given";
}

// Every heading gives a file that an XML parser reads back whole: each column's element holds the cell's
// text and carries the heading as it was typed.
TEST(GridXmlExport, AnyHeadingGivesAWellFormedFileThatKeepsTheHeading) {
    // A name that would start with a digit, "-" or "." gets a leading "_". Characters that can't
    // stand in a name become "_", while letters such as Ü are kept.
    const struct {
        const char* heading;
        const char* element;
    } cases[] = {
        {"31/03/2013", "_31-03-2013"},
        {"A&B", "A_B"},
        {"2013-14", "_2013-14"},
        {"-5", "_-5"},
        {".net", "_.net"},
        {"<Amount>", "_Amount_"},
        {"Rs. \"Lakhs\"", "Rs.__Lakhs_"},
        {"Qty: MT", "Qty__MT"},
        {"Sales ₹ (in lakhs)", "Sales___in_lakhs"},
        {"Ünits", "Ünits"},
        {"%", "DATA"},
        {"a\tb", "a_b"},
        {"xml", "xml"},
    };
    const int n = int(std::size(cases));
    FlexGridModel g;
    g.setRows(3);
    g.setCols(n);
    for (int c = 0; c < n; ++c) {
        g.setTextMatrix(0, c, QString::fromUtf8(cases[c].heading));
        g.setTextMatrix(1, c, QString("v%1 & <x>").arg(c));
        g.setTextMatrix(2, c, QString("\x01") + "w" + QString::number(c));  // a control character is dropped
    }
    QTemporaryDir dir;
    const QString file = dir.filePath("grid.xml");
    QString error;
    ASSERT_TRUE(GridXmlExport::WriteGridXml(g, file, &error)) << error.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    // The file is parsed back: one Data_MAIN root, two Data_Dtl rows, and each row's elements in
    // column order.
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name().toString(), "Data_MAIN");
    int row = 0;
    while (xml.readNextStartElement()) {
        ASSERT_EQ(xml.name().toString(), "Data_Dtl");
        ++row;
        int c = 0;
        while (xml.readNextStartElement()) {
            ASSERT_LT(c, n);
            SCOPED_TRACE(cases[c].heading);
            EXPECT_EQ(xml.name().toString(), QString::fromUtf8(cases[c].element));
            EXPECT_EQ(xml.attributes().value("heading").toString(), QString::fromUtf8(cases[c].heading));
            const QString text = xml.readElementText();
            // Row 1 reads back unescaped as typed, and row 2 without its control character.
            EXPECT_EQ(text, row == 1 ? QString("v%1 & <x>").arg(c) : "w" + QString::number(c));
            ++c;
        }
        EXPECT_EQ(c, n);
    }
    EXPECT_EQ(row, 2);
    // Reading past the root's end shows whether the parser found an error anywhere in the file.
    xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
}

// Uses a database with a report-heading client, so that the client's name fills cell A1.
class GridControlSheetTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        UseReportHeadingClient(*ctx);
    }
    // Builds the sheet, saves it in the test's temporary folder and reads it back; a failed save
    // is reported as a test failure.
    XlsxSheet build(const FlexGridModel& g, const GridControlSheet::Options& o) {
        const Spreadsheet s = GridControlSheet::Build(*ctx, g, o);
        const QString file = dir.filePath("out.xlsx");
        QString error;
        EXPECT_TRUE(s.save(file, &error)) << error.toStdString();
        return ReadXlsx(file);
    }
    QTemporaryDir dir;
};

TEST_F(GridControlSheetTest, HiddenColumnsGoZeroWideAndFirstStayGridStartsOnRowFour) {
    FlexGridModel g;
    g.setRows(3);
    g.setCols(4);
    for (int c = 0; c < 4; ++c) {
        g.setTextMatrix(0, c, QString("C%1").arg(c));
        g.setTextMatrix(1, c, QString("r1c%1").arg(c));
        g.setTextMatrix(2, c, QString("r2c%1").arg(c));
    }
    g.setColHidden(0, true);  // column 0 always stays
    g.setColWidth(1, 0);      // zero-wide stays
    g.setColHidden(2, true);  // removed
    g.setRowHidden(1, true);  // removed
    GridControlSheet::Options o;
    o.RptCaption = "Reminder Report";
    // Sheet layout: the client name in A1 at size 12, the caption in A3, and grid row 0 on row 4.
    const XlsxSheet x = build(g, o);
    ASSERT_TRUE(x.ok);
    EXPECT_EQ(x.text("A1"), ctx->state.CurrentClientName);
    EXPECT_EQ(x.at("A1").fontSize, 12);
    EXPECT_EQ(x.text("A3"), "Reminder Report");
    // The title merge spans the three columns that are written, A to C.
    EXPECT_TRUE(x.merged("A1:C1")) << x.merges.join(",").toStdString();
    EXPECT_EQ(x.text("A4"), "C0");
    EXPECT_EQ(x.text("B4"), "C1");
    EXPECT_EQ(x.text("C4"), "C3");
    // Hidden column 2 is dropped, so grid column 3 lands in C; hidden row 1 is dropped, so grid
    // row 2 lands on sheet row 5.
    EXPECT_EQ(x.text("A5"), "r2c0") << "the hidden row 1 is gone";
    EXPECT_EQ(x.text("C5"), "r2c3");
    EXPECT_TRUE(x.at("A4").bold);
    // White sheet with black text and no grid lines.
    EXPECT_EQ(x.at("B5").fillRgb, "FFFFFF");
    EXPECT_EQ(x.at("B5").fontRgb, "000000");
    EXPECT_FALSE(x.gridlinesShown);
}

TEST_F(GridControlSheetTest, FormulaModeOnAndOff) {
    FlexGridModel g;
    g.setRows(3);
    g.setCols(3);
    g.setTextMatrix(0, 0, "ITEM");
    g.setTextMatrix(1, 0, "Less");
    g.setTextMatrix(1, 1, "(-) 500");
    g.setTextMatrix(1, 2, "1000");
    // The cell's data holds a formula for C5; its text 1000 is what gets written when formula mode
    // is off.
    g.setCell(flexcpData, 1, 2, "=B2*2");
    g.setTextMatrix(2, 1, "(-) 7.5");
    g.setCell(flexcpData, 2, 0, "Total");
    GridControlSheet::Options o;

    XlsxSheet x = build(g, o);
    EXPECT_EQ(x.text("B5"), "(-) 500") << "without the setting the text stays";
    EXPECT_TRUE(x.at("C5").formula.isEmpty());
    EXPECT_DOUBLE_EQ(x.at("C5").number, 1000);

    // Formula mode is read from the HV/LX/FUN setting, here "1".
    ctx->settings.SaveSetting("HV", "LX", "FUN", "1");
    o.formulaMode = GridControlSheet::FormulaModeOn(ctx->settings);
    ASSERT_TRUE(o.formulaMode);
    x = build(g, o);
    // With formula mode on, "(-) 500" is written as -500.
    EXPECT_TRUE(x.at("B5").isNumber);
    EXPECT_DOUBLE_EQ(x.at("B5").number, -500);
    EXPECT_DOUBLE_EQ(x.at("B6").number, -7.5);
    // The formula written for grid row 1 follows that row to sheet row 5.
    EXPECT_EQ(x.at("C5").formula, "B5*2");
    EXPECT_EQ(x.text("A6"), "Total") << "user data without \"=\" is written as an entry";
}

TEST_F(GridControlSheetTest, ThirtyColumnsHeadedBorderedAndMergedToTheLast) {
    FlexGridModel g;
    g.setRows(4);
    g.setCols(30);
    for (int c = 0; c < 30; ++c) g.setTextMatrix(0, c, QString("H%1").arg(c));
    g.setTextMatrix(2, 0, "TOTAL");
    g.setMergeRow(2, true);
    GridControlSheet::Options o;
    o.BorderAll = true;
    const XlsxSheet x = build(g, o);
    EXPECT_TRUE(x.merged("A1:AD1"));
    EXPECT_TRUE(x.merged("A3:AD3"));
    // Grid row 2 is a merge row, so its sheet row 6 is merged across all 30 columns, A to AD.
    EXPECT_TRUE(x.merged("A6:AD6")) << "the whole-row merge of grid row 2";
    EXPECT_EQ(x.text("AD4"), "H29");
    // BorderAll draws a box around the grid, and the header row is bold.
    EXPECT_TRUE(x.at("AD4").border[2]) << "the right edge reaches the last column";
    EXPECT_TRUE(x.at("AD4").bold);
    EXPECT_TRUE(x.at("AD5").border[0] && x.at("AD5").border[1]);
    EXPECT_TRUE(x.at("AD7").border[3]) << "the box closes under the last row";
}

TEST_F(GridControlSheetTest, DepreciationChartFormulas) {
    FlexGridModel g;
    g.setRows(3);
    g.setCols(18);
    g.setTextMatrix(1, 3, "Plant");
    g.setTextMatrix(1, 8, "500");
    g.setTextMatrix(1, 17, "120");
    g.setTextMatrix(1, 9, "80");
    g.setTextMatrix(1, 16, "30");
    g.setTextMatrix(2, 3, "Building");
    g.setCell(flexcpChecked, 2, 15, 1);
    GridControlSheet::Options o;
    o.bFromDeprChartAddFormula = true;
    const XlsxSheet x = build(g, o);
    EXPECT_DOUBLE_EQ(x.at("O5").number, 380);  // 500 - 120
    EXPECT_DOUBLE_EQ(x.at("P5").number, 50);   // 80 - 30
    EXPECT_EQ(x.at("I5").formula, "MAX(((E5+G5-H5-(P5/2))*F5/100), 0)");
    EXPECT_EQ(x.at("K5").formula, "ROUND(MAX(E5+G5-H5-I5, 0), 0)");
    EXPECT_EQ(x.at("I6").formula, "0");
    EXPECT_EQ(x.at("K6").formula, "0");
    // The check on grid row 2, column 15 is shown as Yes in M6.
    EXPECT_EQ(x.text("M6"), "Yes");
}
