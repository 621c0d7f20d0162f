/*
 * Builds reports into a Document with clsReportFMTool and reads them back through the document's
 * table calls. Table 200 holds the title, 201 the caption and value lines, 202 a grid and 203 a
 * result block. The helpers find a table by id, read a column, take a cell's first run format, and
 * test whether attributes 5 to 8 of every cell equal 1. The last test paints a report to PDF and
 * reads its text back with pdftotext.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "calculators/clsReportFMTool.h"
#include "grid/FlexGridModel.h"
#include "platform/Document.h"
#include "platform/DocumentPainter.h"
#include "support/TestServer.h"

namespace {

// Returns null when no table has the id, so cellFormat, which dereferences the result, needs the
// table to exist.
const DocTable* table(const Document& doc, int id) {
    for (const DocTable* t : Document::tables(doc.body()))
        if (t->id == id) return t;
    return nullptr;
}

QList<int> tableIds(const Document& doc) {
    QList<int> ids;
    for (const DocTable* t : Document::tables(doc.body())) ids << t->id;
    return ids;
}

// The format of the first run of a cell.
DocCharFormat cellFormat(const Document& doc, int id, int row, int col) {
    // Rows and columns are counted from 1, as in the Document calls, so 1 is subtracted before
    // indexing.
    const DocCell& cell = table(doc, id)->rows[size_t(row - 1)][size_t(col - 1)];
    for (const DocParagraph& p : cell.paragraphs)
        if (!p.runs.isEmpty()) return p.runs.first().format;
    // If no paragraph has a run, the first paragraph's mark format is used, which needs at least
    // one paragraph.
    return cell.paragraphs.front().markFormat;
}

QStringList column(const Document& doc, int id, int col) {
    QStringList texts;
    for (int r = 1; r <= doc.TableRows(id); ++r) texts << doc.TableCellText(id, r, col);
    return texts;
}

FlexGridModel smallGrid(int rows, int cols) {
    FlexGridModel g;
    g.setCols(cols);
    g.setRows(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) g.setTextMatrix(r, c, QString("r%1c%2").arg(r).arg(c));
    return g;
}

bool ruled(const Document& doc, int id) {
    // Stops at the first cell where any of attributes 5 to 8 differs from 1. Columns are counted
    // per row, so rows of different width are still covered.
    for (int r = 1; r <= doc.TableRows(id); ++r)
        for (int c = 1; c <= doc.TableColumns(id, r); ++c)
            for (int a = 5; a <= 8; ++a)
                if (doc.TableCellAttribute(id, r, c, a) != 1) return false;
    return true;
}

}  // namespace

// A ticked check line shows "a" in bold Webdings in its value cell. Captions are bold and other
// values plain at size 8.
TEST(ReportTool, CaptionsAndValuesWithTheTickOnlyWhenTicked) {
    Document doc;
    clsReportFMTool tool(doc);
    const QList<ReportLine> lines{{"HOW MUCH DO YOU PLAN TO SAVE EACH MONTH?", "1000.00"},
                                  {"EXPECTED INTEREST ANNUAL PERCENTAGE RATE (%)", "12.00"},
                                  {"HOW MANY MONTHS DO YOU EXPECT TO SAVE (IN MONTHS)", "12"},
                                  ReportLine::check("Payment at the begining of the month     ", true),
                                  {"FUTURE VALUE", "12809"}};
    tool.RptFrmFMFVInv(lines);
    EXPECT_EQ(tableIds(doc), (QList<int>{200, 201}));
    EXPECT_EQ(doc.TableCellText(200, 1, 1), "Future Value of Investment");
    EXPECT_EQ(doc.TableRows(200), 2);
    EXPECT_EQ(doc.TableRows(201), 5);
    EXPECT_EQ(doc.TableColumns(201), 2);
    EXPECT_EQ(column(doc, 201, 1),
              (QStringList{lines[0].caption, lines[1].caption, lines[2].caption, lines[3].caption, "FUTURE VALUE"}));
    EXPECT_EQ(column(doc, 201, 2), (QStringList{"1000.00", "12.00", "12", "a", "12809"}));
    EXPECT_EQ(cellFormat(doc, 201, 4, 2).fontName, "Webdings");
    EXPECT_TRUE(cellFormat(doc, 201, 4, 2).bold);
    EXPECT_TRUE(cellFormat(doc, 201, 1, 1).bold);
    EXPECT_FALSE(cellFormat(doc, 201, 1, 2).bold);
    EXPECT_EQ(cellFormat(doc, 201, 1, 2).fontSize, 8);
    EXPECT_NE(cellFormat(doc, 201, 5, 2).fontName, "Webdings");
    // After a report, the tool's next table id is one past the last one written, here 202.
    EXPECT_EQ(tool.tableId(), 202);

    // Unticked, on the interest-rate report: every cell bold, the box's value empty.
    tool.RptFrmFMIR({{"LOAN AMOUNT", "100000.00"},
                     {"EMI", "8884.88"},
                     {"DURATION (IN MONTHS)", "12"},
                     {"HOW MANY MONTHS DO YOU EXPECT TO SAVE (IN MONTHS)", "0"},
                     {"NO. OF ADVANCE EMI", "0"},
                     ReportLine::check("No. of Advance E.M.I.", false),
                     {"INTREST RATE (P.A.) %", "12.00"}});
    EXPECT_EQ(tableIds(doc), (QList<int>{200, 201}));  // a new report starts clean
    EXPECT_EQ(doc.TableCellText(200, 1, 1), "Interest Rate");
    EXPECT_EQ(doc.TableRows(201), 7);
    EXPECT_EQ(column(doc, 201, 2), (QStringList{"100000.00", "8884.88", "12", "0", "0", "", "12.00"}));
    EXPECT_TRUE(cellFormat(doc, 201, 1, 2).bold);
}

TEST(ReportTool, GridTablesRuledWithTheirWidths) {
    Document doc;
    clsReportFMTool tool(doc);
    const FlexGridModel schedule = smallGrid(3, 5);
    tool.RptFrmFMDepreciationWDV({{"RATE OF DEPRECIATION (%)", "15.00"},
                                  {"COST OF ASSESTS", "100000.00"},
                                  {"DATE OF PURCHASE/USE [DD/MM/YYYY]", "15/06/2015"},
                                  {"DATE OF CALCULATION [DD/MM/YYYY]", "20/05/2017"}},
                                 schedule);
    EXPECT_EQ(tableIds(doc), (QList<int>{200, 201, 202}));
    EXPECT_EQ(doc.TableCellText(200, 1, 1), "Depreciation - Written Down Value");
    // Table 201 ends with one empty row after the four inputs. Table 202 copies every grid row,
    // row 0 included, one for one.
    EXPECT_EQ(column(doc, 201, 2), (QStringList{"15.00", "100000.00", "15/06/2015", "20/05/2017", ""}));
    EXPECT_EQ(doc.TableRows(202), 3);
    EXPECT_EQ(doc.TableColumns(202), 5);
    EXPECT_EQ(doc.TableCellText(202, 1, 1), "r0c0");
    EXPECT_EQ(doc.TableCellText(202, 3, 5), "r2c4");
    // Attribute 1 is set per column: 800 in the first column and 2000 in the fourth.
    EXPECT_EQ(doc.TableCellAttribute(202, 2, 1, 1), 800);
    EXPECT_EQ(doc.TableCellAttribute(202, 2, 4, 1), 2000);
    EXPECT_TRUE(ruled(doc, 202));
    EXPECT_FALSE(ruled(doc, 201));

    // The grid report: no table 201, one empty row more than the grid.
    tool.RPTFrmFMFDR2("TDS Rate Setup", smallGrid(2, 4));
    // The grid table keeps id 202 even when no table 201 is written.
    EXPECT_EQ(tableIds(doc), (QList<int>{200, 202}));
    EXPECT_EQ(doc.TableCellText(200, 1, 1), "TDS Rate Setup");
    EXPECT_EQ(doc.TableRows(202), 3);
    EXPECT_EQ(column(doc, 202, 4), (QStringList{"r0c3", "r1c3", ""}));
    EXPECT_TRUE(ruled(doc, 202));
}

TEST(ReportTool, CashFlowReportsWithAndWithoutRates) {
    Document doc;
    clsReportFMTool tool(doc);
    const FlexGridModel flows = smallGrid(4, 3);
    const ReportLine loan{"Loan Rate", "10.00"}, reinvest{"Reinvestment rate", "12.00"};
    // Row 1 of table 201 holds the flow count. The four-row grid becomes a five-row table 202. In
    // table 203, row 1 pairs the loan rate with the result and row 2 holds the reinvestment rate.
    tool.RPTfrmFMMIRR("Modified Internal Rate of Return", "3", flows, loan, reinvest, {"MIRR", "12.25%."});
    EXPECT_EQ(tableIds(doc), (QList<int>{200, 201, 202, 203}));
    EXPECT_EQ(doc.TableCellText(201, 1, 1), "No. of cash Flows");
    EXPECT_EQ(doc.TableCellText(201, 1, 2), "3");
    EXPECT_EQ(doc.TableCellAttribute(201, 1, 2, 1), 2500);
    EXPECT_EQ(doc.TableRows(202), 5);
    EXPECT_EQ(doc.TableCellAttribute(202, 1, 1, 1), 700);
    EXPECT_EQ(doc.TableCellAttribute(202, 1, 3, 1), 2000);
    EXPECT_TRUE(ruled(doc, 202));
    EXPECT_EQ((QStringList{doc.TableCellText(203, 1, 1), doc.TableCellText(203, 1, 2), doc.TableCellText(203, 1, 3),
                           doc.TableCellText(203, 1, 4), doc.TableCellText(203, 2, 1), doc.TableCellText(203, 2, 2)}),
              (QStringList{"Loan Rate", "10.00", "MIRR", "12.25%.", "Reinvestment rate", "12.00"}));

    // Changing only the title and the result line leaves the loan and reinvestment cells of table
    // 203 empty.
    tool.RPTfrmFMMIRR("Internal Rate of Return", "3", flows, loan, reinvest, {"IRR", "12.32"});
    EXPECT_EQ((QStringList{doc.TableCellText(203, 1, 1), doc.TableCellText(203, 1, 2), doc.TableCellText(203, 1, 3),
                           doc.TableCellText(203, 1, 4), doc.TableCellText(203, 2, 1)}),
              (QStringList{"", "", "IRR", "12.32", ""}));

    QList<ReportLine> inputs, outputs;
    for (int i = 0; i < 10; ++i) inputs << ReportLine{QString("IN%1").arg(i), QString::number(i)};
    for (int i = 0; i < 6; ++i) outputs << ReportLine{QString("OUT%1").arg(i), QString::number(100 + i)};
    // Inputs fill columns 1–2 and outputs columns 3–4, each under its heading. The heading plus 10
    // inputs make 11 rows and an empty row makes 12, so output cells from row 8 on are empty.
    tool.RPTfrmFMALIRR("Input", inputs, "Output", outputs);
    EXPECT_EQ(tableIds(doc), (QList<int>{200, 201}));
    EXPECT_EQ(doc.TableRows(201), 12);
    EXPECT_EQ(doc.TableColumns(201), 4);
    EXPECT_EQ(doc.TableCellAttribute(201, 3, 2, 1), 2500);
    EXPECT_EQ(column(doc, 201, 1).mid(0, 3), (QStringList{"Input", "IN0", "IN1"}));
    EXPECT_EQ(doc.TableCellText(201, 11, 2), "9");
    EXPECT_EQ(doc.TableCellText(201, 12, 1), "");
    EXPECT_EQ(column(doc, 201, 3).mid(0, 8),
              (QStringList{"Output", "OUT0", "OUT1", "OUT2", "OUT3", "OUT4", "OUT5", ""}));
    // OUT5 sits in row 7, since the heading is row 1 and OUT0 is row 2.
    EXPECT_EQ(doc.TableCellText(201, 7, 4), "105");
}

TEST(ReportTool, PrintedReportReadsBack) {
    Document doc;
    clsReportFMTool(doc).RPTFrmFMFDR({{"AMOUNT INVESTED", "100000.00"},
                                      {"RATE OF INTEREST RATE (%)", "10.00"},
                                      {"INTEREST DUE", "Quarterly"},
                                      {"DATE OF INVESTMENT [DD/MM/YYYY]", "15/05/2015"},
                                      {"TDS RATE (%)", "10.00"},
                                      {"TDS DEDUCTED", "Half-Yearly"},
                                      {"DATE OF CALCULATION [DD/MM/YYYY]", "15/08/2016"}});
    const QString pdf = TestOutputDir() + "/fdr-report.pdf";
    QString error;
    ASSERT_TRUE(DocumentPainter(doc).writePdf(pdf, &error)) << error.toStdString();
    QProcess p;
    // -layout keeps a caption and its value on one line, so the patterns can match the whitespace
    // between them. "-" sends the text to standard output.
    p.start("pdftotext", {"-layout", pdf, "-"});
    // Waits at most 30 seconds for pdftotext.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Fix Deposit Receipt (FDR) Interest"));
    EXPECT_TRUE(text.contains(QRegularExpression("AMOUNT INVESTED\\s+100000.00")));
    EXPECT_TRUE(text.contains(QRegularExpression("TDS DEDUCTED\\s+Half-Yearly")));
    EXPECT_TRUE(text.contains(QRegularExpression("DATE OF CALCULATION \\[DD/MM/YYYY\\]\\s+15/08/2016")));
}
