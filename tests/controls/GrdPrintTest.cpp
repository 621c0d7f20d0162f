/*
 * Drives ClsGrdPrint::PrintGrid on FlexGridModel grids and inspects the Document left in the
 * state's ReportEditor: body tables, header paragraphs, footer tables and finally a PDF.
 * GrdPrintTest builds on DbTest, loads a client for the report heading and fills the state fields
 * behind the heading and preparer lines. Its print helper fixes most PrintGrid arguments. makeGrid
 * and mergeRun shape the grids, and paragraphTexts lists the non-table paragraphs of a story. The
 * cases cover splitting rows into tables, sharing out widths, alignment and fonts, heading lines,
 * footer numbering, failure reporting and page count.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>

#include "controls/ClsGrdPrint.h"
#include "core/Database.h"
#include "grid/ClsGrdPrintHeading.h"
#include "platform/Document.h"
#include "platform/DocumentPainter.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"

namespace {

// A grid of `cols` columns 1000 twips wide, the heading row fixed, texts "r<row>c<col>".
FlexGridModel makeGrid(int rows, int cols) {
    FlexGridModel g;
    g.setRows(rows);
    g.setCols(cols);
    g.setFixedRows(1);
    g.setColWidth(-1, 1000);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) g.setTextMatrix(r, c, QString("r%1c%2").arg(r).arg(c));
    return g;
}

// Merges columns c1..c2 of a row by giving them the same text.
void mergeRun(FlexGridModel& g, int row, int c1, int c2, const QString& text) {
    // A run merges only when free merging is on, the row is marked mergeable and its cells hold
    // equal text, so all three are set.
    g.setMergeCells(flexMergeFree);
    g.setMergeRow(row, true);
    for (int c = c1; c <= c2; ++c) g.setTextMatrix(row, c, text);
}

QStringList paragraphTexts(const DocStory& story) {
    // Table blocks are skipped, so only plain paragraphs are listed, in story order.
    QStringList out;
    for (const DocBlock& b : story.blocks)
        if (!b.isTable) out << b.paragraph.text();
    return out;
}

class GrdPrintTest : public DbTest {
protected:
    // The heading lines checked later come from this setup. The loaded client gives the name,
    // address and project lines, BusinessNature is shown upper-cased after the base year, and
    // PreparedByMemberName fills the footer's preparer cell.
    void SetUp() override {
        DbTest::SetUp();
        UseReportHeadingClient(*ctx);
        ProgramState& s = ctx->state;
        s.BusinessNature = "Manufacturer";
        s.InputFigureUnit = 2;
        s.PreparedByMemberName = "R. Mehta";
    }
    Document& doc() { return *ctx->state.ReportEditor; }
    // Defaults are header FORM II, border 1 and orientation "2". The tests show that "2" gives a
    // landscape page and "1" a portrait one.
    bool print(const FlexGridModel& g, const QString& header = "FORM II", const QString& footer = QString(),
               int border = 1, const QString& orient = "2", const QString& header1 = QString(),
               const QString& estimate = QString(), bool amountType = false) {
        ClsGrdPrint p(*ctx);
        return p.PrintGrid("", g, false, "", border, header1, header, footer, 2, orient, estimate, amountType, false);
    }
};

}  // namespace

TEST_F(GrdPrintTest, TablesFollowThePrintedCellCount) {
    FlexGridModel g = makeGrid(4, 5);
    mergeRun(g, 2, 1, 3, "MERGED");  // row 2 prints 3 cells
    ASSERT_TRUE(print(g));
    // Rows 0–1 print five cells, row 2 three and row 3 five again. Each change of cell count opens
    // a new table, numbered from 202 upward: 202 holds two rows, 203 the merged row and 204 row 3.
    const auto tables = Document::tables(doc().body());
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0]->id, 202);
    EXPECT_EQ(tables[0]->rows.size(), 2u);
    EXPECT_EQ(tables[1]->id, 203);
    EXPECT_EQ(tables[1]->rows[0].size(), 3u);
    EXPECT_EQ(tables[1]->rows[0][1].text(), "MERGED");
    EXPECT_EQ(tables[2]->id, 204);
    // TableCellText counts rows and columns from 1, so row 2 column 5 of table 202 is grid cell
    // r1c4.
    EXPECT_EQ(doc().TableCellText(202, 2, 5), "r1c4");
    EXPECT_EQ(doc().TableCellText(204, 1, 1), "r3c0");

    // Ten rows of five cells share one table.
    const FlexGridModel ten = makeGrid(10, 5);
    // With no change in cell count, all ten rows stay in table 202.
    ASSERT_TRUE(print(ten));
    ASSERT_EQ(Document::tables(doc().body()).size(), 1u);
    EXPECT_EQ(doc().TableRows(202), 10);
}

TEST_F(GrdPrintTest, MergedHeadingIsOneCellAndWidthsAreProportional) {
    FlexGridModel g = makeGrid(3, 5);
    mergeRun(g, 0, 1, 3, "YEARS");
    g.setColHidden(2, true);  // hidden between visible ones: its share goes to column 3
    g.setColWidth(0, 2000);
    ASSERT_TRUE(print(g, "FORM II", {}, 1, "1"));
    // With orientation "1" the expected text width is 11909 − 567 − 250 = 11092 twips. The total
    // 6060 is 60 plus every column's width, the hidden column included.
    const double textWidth = 11909 - 567 - 250;
    const double total = 60 + 2000 + 4 * 1000;
    const auto tables = Document::tables(doc().body());
    ASSERT_EQ(tables.size(), 2u);
    // Heading: column 0, the merged run 1..3 as one cell, column 4.
    ASSERT_EQ(tables[0]->rows[0].size(), 3u);
    EXPECT_EQ(tables[0]->rows[0][1].text(), "YEARS");
    // The printable width is rounded down to a multiple of three: 11092 / 3 → 3697, × 3 = 11091.
    // Column 0 then expects 2000 / 6060 × 11091 ≈ 3660 twips, and the merged run, hidden column
    // included, 3000 / 6060 × 11091 ≈ 5491.
    const double printable = 3 * int(textWidth / 3);
    EXPECT_NEAR(tables[0]->rows[0][0].width(), 2000 / total * printable, 1);
    EXPECT_NEAR(tables[0]->rows[0][1].width(), 3000 / total * printable, 1);
    // Below: columns 0, 1, 3, 4; column 3 takes the hidden column 2's share.
    ASSERT_EQ(tables[1]->rows[0].size(), 4u);
    EXPECT_NEAR(tables[1]->rows[0][1].width(), 1000 / total * printable, 1);
    EXPECT_NEAR(tables[1]->rows[0][2].width(), 2000 / total * printable, 1);
    EXPECT_EQ(tables[1]->rows[0][2].text(), "r1c3");
    // Borders: every table has left, right and bottom lines, only the first a top line.
    EXPECT_EQ(tables[0]->rows[0][0].attributes.value(6), 1);
    EXPECT_EQ(tables[1]->rows[0][0].attributes.value(6), 0);
    EXPECT_EQ(tables[1]->rows[1][3].attributes.value(8), 1);

    // A hidden last column gives its share to nobody: the table is narrower than the page.
    FlexGridModel h = makeGrid(2, 4);
    h.setColHidden(3, true);
    ASSERT_TRUE(print(h, "X", {}, 0));
    double sum = 0;
    for (const DocCell& c : Document::tables(doc().body())[0]->rows[0]) sum += c.width();
    // Only the three visible columns, 3000 twips, are shared out of the 4060 total. On the
    // landscape width 16834 − 817 = 16017 they sum to about 3000 / 4060 × 16017 ≈ 11835.
    EXPECT_NEAR(sum, 3000 / 4060.0 * (16834 - 567 - 250), 3);
    // Border 0 was passed here, and attribute 5 of the first cell is expected to be clear.
    EXPECT_EQ(Document::tables(doc().body())[0]->rows[0][0].attributes.value(5), 0);
}

TEST_F(GrdPrintTest, HiddenFirstRowTakesWidthsFromTheFirstPrintedRow) {
    FlexGridModel g = makeGrid(3, 3);
    // With row 0 hidden, the first printed row is r1c0. It must supply the column widths and carry
    // the top line, with no prompt message shown.
    g.setRowHidden(0, true);
    ASSERT_TRUE(print(g));
    EXPECT_TRUE(prompt.messages.isEmpty());
    const auto tables = Document::tables(doc().body());
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->rows.size(), 2u);
    EXPECT_EQ(tables[0]->rows[0][0].text(), "r1c0");
    EXPECT_GT(tables[0]->rows[0][0].width(), 0);
    EXPECT_EQ(tables[0]->rows[0][0].attributes.value(6), 1);  // the top line still closes the print
}

TEST_F(GrdPrintTest, CellAlignmentAndFonts) {
    FlexGridModel g = makeGrid(3, 3);
    g.setColAlignment(1, 7);  // right, even for words
    g.setTextMatrix(1, 2, "12,34,567.00");
    g.setTextMatrix(2, 2, "Words");
    g.setCell(flexcpAlignment, 2, 0, 4);  // the cell's own centre
    g.setCell(flexcpFontBold, 1, 0, true);
    g.setCell(flexcpFontItalic, 1, 0, true);
    g.setFixedAlignment(2, 4);
    struct Case {
        int row, col, expected;
    } cases[] = {{1, 1, 1}, {1, 2, 1}, {2, 2, 0}, {2, 0, 2}, {0, 2, 2}, {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ClsGrdPrint::GetCellAlignment(g, c.row, c.col), c.expected) << c.row << "," << c.col;
    ASSERT_TRUE(print(g));
    const DocTable* t = Document::tables(doc().body())[0];
    // Each printed paragraph's alignment equals the GetCellAlignment code of its grid cell.
    EXPECT_EQ(t->rows[1][1].paragraphs[0].alignment, 1);
    EXPECT_EQ(t->rows[2][0].paragraphs[0].alignment, 2);
    const DocCharFormat f = t->rows[1][0].paragraphs[0].runs[0].format;
    EXPECT_TRUE(f.bold);
    EXPECT_TRUE(f.italic);
    // Runs are expected in Tahoma 8, with bold and italic taken from each cell and a line spacing
    // of 140.
    EXPECT_EQ(f.fontName, "Tahoma");
    EXPECT_EQ(f.fontSize, 8);
    EXPECT_FALSE(t->rows[2][1].paragraphs[0].runs[0].format.bold);
    EXPECT_EQ(t->rows[2][1].paragraphs[0].lineSpacing, 140);
}

TEST_F(GrdPrintTest, PageHeadingLinesAndPreparer) {
    FlexGridModel g = makeGrid(2, 3);
    // Passing amountType as true adds the amount unit line to the header.
    ASSERT_TRUE(print(g, "FORM II", {}, 1, "2", {}, {}, true));
    EXPECT_TRUE(doc().isLandscape());
    EXPECT_EQ(doc().PageWidth(), 16834);
    EXPECT_EQ(doc().PageMarginT(), 1701);
    const QStringList lines = paragraphTexts(doc().header());
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines.mid(0, 4).join('|').toStdString(),
              "ACME TRADERS|12, Shanti Kunj, MG Road, Camp, Pune-411001, Maharashtra|Expansion 2025|FORM II");
    EXPECT_TRUE(lines.contains("Base Year : 2024 / MANUFACTURER"));
    EXPECT_TRUE(lines.contains("Amount in Lakhs  "));
    // The header ends with "Page : " followed by a page-number field, which the PDF test later
    // sees printed as each page's own number.
    EXPECT_EQ(lines.last(), "Page : ");
    EXPECT_TRUE(doc().header().blocks.back().paragraph.hasPageNumberField());
    EXPECT_EQ(Document::tables(doc().footer())[0]->rows[0][0].text(), "PREPARED BY -R. Mehta");

    // header1 and the estimate line come first and after the project when given.
    ASSERT_TRUE(print(g, "FORM III", {}, 1, "2", "CMA DATA", "As per balance sheet"));
    EXPECT_EQ(
        paragraphTexts(doc().header()).mid(0, 6).join('|').toStdString(),
        "CMA DATA|ACME TRADERS|12, Shanti Kunj, MG Road, Camp, Pune-411001, Maharashtra|Expansion 2025|As per balance "
        "sheet|FORM III");

    // Without the preparer's line (a blank form) the cell stays empty; so it does without a preparer.
    const struct {
        bool preparedByLine;
        QString preparer, expected;
    } cases[] = {{false, "R. Mehta", ""}, {true, "", ""}, {true, "S. Rao", "PREPARED BY -S. Rao"}};
    // Each case needs a fresh ClsGrdPrint to set PreparedByLine. The preparer cell is row 1,
    // column 1 of footer table 100.
    for (const auto& c : cases) {
        ctx->state.PreparedByMemberName = c.preparer;
        ClsGrdPrint p(*ctx);
        p.PreparedByLine = c.preparedByLine;
        ASSERT_TRUE(p.PrintGrid("", g, false, "", 1, "", "FORM II", "", 2, "2", "", false, false));
        EXPECT_EQ(doc().TableCellText(100, 1, 1), c.expected) << c.preparer.toStdString();
    }
}

TEST_F(GrdPrintTest, WithoutHeaderOnlyTablesAndTheFooterLine) {
    FlexGridModel g = makeGrid(2, 3);
    ASSERT_TRUE(print(g, QString(), "Note at the foot", 1, "1"));
    EXPECT_FALSE(doc().headerOn());
    EXPECT_FALSE(doc().hasTable(100));
    EXPECT_FALSE(doc().isLandscape());
    ASSERT_TRUE(doc().footerOn());
    EXPECT_EQ(paragraphTexts(doc().footer()), QStringList{"Note at the foot"});
    EXPECT_EQ(doc().footer().blocks[0].paragraph.alignment, 2);
}

TEST_F(GrdPrintTest, EachPrintStartsAFreshDocumentUnlessCollecting) {
    const FlexGridModel g = makeGrid(2, 3);
    // Two prints in a row still leave one table, because each print starts a new document.
    ASSERT_TRUE(print(g));
    ASSERT_TRUE(print(g));
    EXPECT_EQ(Document::tables(doc().body()).size(), 1u);
    ClsGrdPrint collect(*ctx);
    collect.CollectIntoDocument = true;
    // With CollectIntoDocument set, the table is appended to the existing body, making two.
    ASSERT_TRUE(collect.PrintGrid("", g, false, "", 1, "", "FORM II", "", 0, "2", "", false, false, false));
    EXPECT_EQ(Document::tables(doc().body()).size(), 2u);
}

TEST_F(GrdPrintTest, SetFooterNumbersItsTable) {
    // The id is passed by reference and updated: 0 → 1, 150 → 151, and 1, 2, 3 become 101, 201,
    // 301 (and 5 becomes 501 below).
    const struct { int in, out; } cases[] = {{0, 1}, {1, 101}, {2, 201}, {3, 301}, {150, 151}};
    for (const auto& c : cases) {
        // Writing Report first lets the check below show that the footer table is added after
        // existing text, not in its place.
        doc().clear();
        doc().setSelText("Report");
        int id = c.in;
        ClsGrdPrint(*ctx).SetFooter(id, "", "R. Mehta");
        EXPECT_EQ(id, c.out);
        EXPECT_EQ(doc().TableRows(id), 2);
        EXPECT_EQ(doc().TableColumns(id), 3);
        EXPECT_EQ(doc().TableCellText(id, 1, 1), "PREPARED BY - R. Mehta");
    }
    const DocTable* t = Document::tables(doc().body())[0];
    EXPECT_EQ(t->rows[0][0].paragraphs[0].runs[0].format.fontSize, 9);
    EXPECT_EQ(paragraphTexts(doc().body()).first(), "Report");

    int id = 5;
    // A fourth argument of true puts the table in the page footer and switches the footer on; an
    // empty preparer leaves the cell empty.
    ClsGrdPrint(*ctx).SetFooter(id, "", "", true);
    EXPECT_EQ(id, 501);
    EXPECT_TRUE(doc().footerOn());
    EXPECT_EQ(Document::tables(doc().footer()).size(), 1u);
    EXPECT_EQ(doc().TableCellText(501, 1, 1), "");
}

TEST_F(GrdPrintTest, AFailureShowsItsDescription) {
    // Notes whether the hourglass is still up while the message shows.
    struct CursorPrompt : ScriptedPrompt {
        bool waitCursor = true;
        void message(const QString& text, Icon icon, const QString& title) override {
            waitCursor = QApplication::overrideCursor() != nullptr;
            ScriptedPrompt::message(text, icon, title);
        }
    } cursorPrompt;
    ctx->prompt = &cursorPrompt;
    // Dropping ListEmp makes PrintGrid fail, and the single message shown must name that table.
    ctx->db.execText("DROP TABLE ListEmp");
    const FlexGridModel g = makeGrid(2, 2);
    EXPECT_FALSE(print(g));
    ctx->prompt = &prompt;
    ASSERT_EQ(cursorPrompt.messages.size(), 1);
    EXPECT_TRUE(cursorPrompt.messages[0].contains("ListEmp", Qt::CaseInsensitive))
        << cursorPrompt.messages[0].toStdString();
    EXPECT_FALSE(cursorPrompt.waitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(GrdPrintTest, ThreePageLandscapePrintToPdf) {
    // 100 rows of a statement-like grid, amounts right-aligned.
    FlexGridModel g = makeGrid(80, 8);
    g.setColWidth(0, 3500);
    mergeRun(g, 0, 1, 7, "PROJECTED YEARS");
    for (int r = 1; r < 80; ++r) {
        g.setTextMatrix(r, 0, QString("Particular %1").arg(r));
        for (int c = 1; c < 8; ++c) g.setTextMatrix(r, c, QString::number(r * 1000 + c * 0.25, 'f', 2));
    }
    ASSERT_TRUE(print(g, "FORM II (OPERATING STATEMENT)", {}, 1, "2", {}, {}, true));
    // DocumentPainter lays out the finished document; 80 landscape rows with the repeated header
    // and footer are expected to fill exactly three pages.
    const DocumentPainter painter(doc());
    ASSERT_EQ(painter.pageCount(), 3);
    const QString pdf = TestOutputDir() + "/grid-print.pdf";
    QString error;
    ASSERT_TRUE(painter.writePdf(pdf, &error)) << error.toStdString();

    QProcess text;
    // pdftotext separates pages with form feeds, which the split below relies on; the wait for the
    // external tool is limited to 30 seconds.
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(pages[p].contains("ACME TRADERS")) << p;
        EXPECT_TRUE(pages[p].contains("FORM II (OPERATING STATEMENT)")) << p;
        EXPECT_TRUE(pages[p].contains("Base Year : 2024 / MANUFACTURER")) << p;
        // Header and footer repeat on every page, and the page-number field prints as that page's
        // own number.
        EXPECT_TRUE(pages[p].contains(QString("Page : %1").arg(p + 1))) << p;
        EXPECT_TRUE(pages[p].contains("PREPARED BY -R. Mehta")) << p;
    }
    EXPECT_TRUE(pages[0].contains("PROJECTED YEARS"));
    EXPECT_TRUE(pages[2].contains("Particular 79"));

    // Page 1 as a picture for a person to look at.
    QProcess png;
    // Only page 1 is rendered, at 80 dpi, to a single PNG under TestOutputDir, and only the file's
    // existence is checked.
    png.start("pdftoppm",
              {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", pdf, TestOutputDir() + "/grid-print-page1"});
    ASSERT_TRUE(png.waitForFinished(30000));
    EXPECT_TRUE(QFile::exists(TestOutputDir() + "/grid-print-page1.png"));
}
