#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/Document.h"
#include "platform/DocumentPainter.h"
#include "support/TestServer.h"

namespace {

QString pdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Writes text into a cell the way the report code does: caret to the cell's start, then the text.
void writeCell(Document& d, int table, int row, int col, const QString& text, bool bold = false, int align = 0) {
    d.setSelStart(d.TableCellStart(table, row, col) - 1);
    d.setFontBold(bold);
    d.setAlignment(align);
    d.setSelText(text);
}

}  // namespace

TEST(DocumentModel, CaretTextAndParagraphs) {
    Document d;
    d.setSelText("Hello");
    d.setSelText("\r\nWorld");
    EXPECT_EQ(d.Text(), "Hello\nWorld");
    EXPECT_EQ(d.SelStart(), 11);
    d.setSelStart(5);
    d.setSelText(" there");
    EXPECT_EQ(d.Text(), "Hello there\nWorld");
    // Replacing a selection.
    d.setSelStart(0);
    d.setSelLength(5);
    EXPECT_EQ(d.SelText(), "Hello");
    d.setSelText("Hi");
    EXPECT_EQ(d.Text(), "Hi there\nWorld");
    d.setText("");
    EXPECT_EQ(d.Text(), "");
    EXPECT_EQ(d.SelStart(), 0);
}

TEST(DocumentModel, FormatsFollowTheCaretAndTheSelection) {
    Document d;
    d.setFontName("Tahoma");
    d.setFontSize(8);
    d.setSelText("plain ");
    d.setFontBold(true);
    d.setSelText("bold");
    const auto& runs = d.body().blocks[0].paragraph.runs;
    ASSERT_EQ(runs.size(), 2);
    EXPECT_FALSE(runs[0].format.bold);
    EXPECT_TRUE(runs[1].format.bold);
    EXPECT_EQ(runs[1].format.fontName, "Tahoma");
    // The caret takes the format of the character before it.
    d.setSelStart(3);
    EXPECT_FALSE(d.FontBold());
    d.setSelStart(8);
    EXPECT_TRUE(d.FontBold());
    // A selection changes only its own characters.
    d.setSelStart(0);
    d.setSelLength(5);
    d.setFontUnderline(true);
    d.setSelLength(0);
    EXPECT_EQ(d.body().blocks[0].paragraph.runs[0].text, "plain");
    EXPECT_TRUE(d.body().blocks[0].paragraph.runs[0].format.underline);
    EXPECT_FALSE(d.body().blocks[0].paragraph.runs[1].format.underline);
    d.setAlignment(2);
    EXPECT_EQ(d.Alignment(), 2);
}

TEST(DocumentModel, TablePositionsAndCells) {
    Document d;
    d.setSelText("Title\n");
    d.setFontSize(9);
    d.TableInsert(2, 3, -1, 200);
    // "Title" and its mark take positions 0 to 5; the table starts at 6.
    EXPECT_EQ(d.TableCellStart(200, 1, 1), 7);
    EXPECT_EQ(d.TableRows(200), 2);
    writeCell(d, 200, 1, 1, "ab", true, 1);
    writeCell(d, 200, 1, 2, "c");
    EXPECT_EQ(d.TableCellStart(200, 1, 2), 7 + 3);
    EXPECT_EQ(d.TableCellStart(200, 2, 1), 7 + 3 + 2 + 1 + 1);
    EXPECT_EQ(d.TableCellText(200, 1, 1), "ab");
    EXPECT_EQ(d.Text(), "Title\nab\tc\t\t\n\t\t\t\n");

    // Text written after the attributes takes them; appended text keeps the earlier text.
    const DocCell& cell = d.body().blocks[1].table.rows[0][0];
    EXPECT_TRUE(cell.paragraphs[0].runs[0].format.bold);
    EXPECT_EQ(cell.paragraphs[0].runs[0].format.fontSize, 9);
    EXPECT_EQ(cell.paragraphs[0].alignment, 1);
    d.setSelStart(d.TableCellStart(200, 1, 1) + d.TableCellText(200, 1, 1).size() - 1);
    d.setSelText("cd");
    EXPECT_EQ(d.TableCellText(200, 1, 1), "abcd");

    // The start of the empty last cell plus one is the first position below the table.
    d.setSelStart(d.TableCellStart(200, 2, 3) + 1);
    d.setSelText("below");
    EXPECT_TRUE(d.Text().endsWith("\nbelow"));
    EXPECT_EQ(d.body().blocks.back().paragraph.text(), "below");

    // Setting a cell's text while the caret stands in it uses the caret's attributes.
    d.setSelStart(d.TableCellStart(200, 2, 2) - 1);
    d.setFontItalic(true);
    d.setTableCellText(200, 2, 2, "x");
    EXPECT_TRUE(d.body().blocks[1].table.rows[1][1].paragraphs[0].runs[0].format.italic);
    EXPECT_EQ(d.TableCellText(200, 2, 2), "x");
}

TEST(DocumentModel, TableRowsWidthsAndBorders) {
    Document d;
    d.setPageWidth(11909);
    d.setPageMarginL(567);
    d.setPageMarginR(250);
    d.TableInsert(1, 4, -1, 202);
    EXPECT_EQ(d.TableCellAttribute(202, 0, 1, 1), (11909 - 567 - 250) / 4);
    d.setTableCellAttribute(202, 1, 2, 1, 0);  // hides column 2
    d.setTableCellAttribute(202, 0, 0, 5, 10);
    d.setTableCellAttribute(202, 0, 0, 6, 10);
    writeCell(d, 202, 1, 1, "first", true);
    // Rows inserted below copy widths, borders and formats of the caret's row.
    d.setSelStart(d.TableCellStart(202, 1, 4) - 1);
    d.TableInsertLines(2, 1);
    EXPECT_EQ(d.TableRows(202), 2);
    EXPECT_EQ(d.TableCellAttribute(202, 2, 2, 1), 0);
    EXPECT_EQ(d.TableCellAttribute(202, 2, 3, 5), 10);
    d.setTableCellText(202, 2, 1, "second");
    EXPECT_TRUE(d.body().blocks[0].table.rows[1][0].paragraphs[0].runs[0].format.bold);

    // A second table placed at the end of the text follows the first directly.
    d.setSelStart(d.Text().size());
    d.TableInsert(1, 2, -1, 203);
    ASSERT_EQ(d.body().blocks.size(), 3u);
    EXPECT_TRUE(d.body().blocks[0].isTable);
    EXPECT_TRUE(d.body().blocks[1].isTable);

    EXPECT_THROW(d.TableCellStart(999, 1, 1), DocumentError);
    EXPECT_THROW(d.TableCellText(202, 3, 1), DocumentError);
    d.setSelStart(d.TableCellStart(203, 1, 1) - 1);
    EXPECT_THROW(d.TableInsert(1, 1, -1, 204), DocumentError);
}

TEST(DocumentModel, HeaderFooterPageFieldAndFooterTable) {
    Document d;
    d.setHeaderFooter(d.HeaderFooter() + 1);
    d.setHeaderFooter(1);
    d.HeaderFooterActivate(Document::HeaderArea);
    d.setSelText("CLIENT\nPROJECT\n");
    d.InsertPageNumberField("Page : ", 1, false, 0x30000, 2);
    d.HeaderFooterActivate(Document::FooterArea);
    d.setTableCellText(100, 1, 1, "PREPARED BY -Someone");
    d.HeaderFooterActivate(Document::BodyArea);
    d.setSelText("body");
    EXPECT_TRUE(d.headerOn());
    EXPECT_TRUE(d.footerOn());
    EXPECT_EQ(d.Text(), "body");
    EXPECT_TRUE(d.header().blocks.back().paragraph.hasPageNumberField());
    EXPECT_EQ(d.header().blocks.back().paragraph.alignment, 2);
    ASSERT_EQ(Document::tables(d.footer()).size(), 1u);
    EXPECT_EQ(Document::tables(d.footer())[0]->rows[0][0].text(), "PREPARED BY -Someone");
    // A body table with the footer table's number is found from the body first.
    d.TableInsert(1, 1, -1, 100);
    d.setTableCellText(100, 1, 1, "in body");
    EXPECT_EQ(Document::tables(d.footer())[0]->rows[0][0].text(), "PREPARED BY -Someone");
    // Emptying the document empties every area.
    d.setText("");
    EXPECT_FALSE(d.headerOn());
    EXPECT_FALSE(d.hasTable(100));
}

TEST(DocumentModel, ContentGetAndAppend) {
    Document a;
    a.setSelText("Form one");
    a.TableInsert(1, 2, -1, 202);
    a.setTableCellText(202, 1, 1, "x");
    const DocumentContent first = a.GetDocumentContent(3, false);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_TRUE(Document().GetDocumentContent().isEmpty());

    Document all;
    all.setSelText("REPORT\n");
    all.AppendDocumentContent(first, 3, true);
    all.setSelStart(all.Text().size());
    all.setSelText("\nHEADING TWO");
    all.AppendDocumentContent(first, 3, true);
    EXPECT_EQ(all.Text(), "REPORT\nForm one\nx\t\t\n\nHEADING TWO\nForm one\nx\t\t\n");
}

TEST(DocumentPainting, PagesCarryHeaderPageNumberAndFooter) {
    Document d;
    d.SetPageOrientation("2");
    d.setPageWidth(16834);
    d.setPageHeight(11909);
    d.setPageMarginL(567);
    d.setPageMarginR(250);
    d.setPageMarginT(1701);
    d.setPageMarginB(250);
    d.setHeaderFooter(1);
    d.HeaderFooterActivate(1);
    d.setAlignment(2);
    d.setFontBold(true);
    d.setSelText("ACME TRADERS\nFORM II\n");
    d.InsertPageNumberField("Page : ", 1, false, 0x30000, 2);
    d.HeaderFooterActivate(4);
    d.setTableCellText(100, 1, 1, "PREPARED BY -R. Mehta");
    d.HeaderFooterActivate(16);
    d.setFontName("Tahoma");
    d.setFontSize(8);
    d.TableInsert(1, 3, -1, 202);
    d.setTableCellAttribute(202, 0, 0, 8, 10);
    d.setTableCellAttribute(202, 1, 2, 1, 0);  // a hidden cell prints nothing
    d.setTableCellText(202, 1, 1, "Row 1");
    d.setTableCellText(202, 1, 2, "HIDDEN");
    for (int r = 2; r <= 120; ++r) {
        d.setSelStart(d.TableCellStart(202, r - 1, 3) - 1);
        d.TableInsertLines(2, 1);
        d.setTableCellText(202, r, 1, QString("Row %1").arg(r));
        d.setTableCellText(202, r, 3, QString::number(r * 1000.5, 'f', 2));
    }
    const DocumentPainter painter(d);
    ASSERT_GE(painter.pageCount(), 3);
    // Rows flow in order over the pages, none lost, none twice.
    int next = 1;
    for (int p = 0; p < painter.pageCount(); ++p)
        for (const QString& line : painter.pageBodyText(p))
            if (line.startsWith("Row ")) {
                EXPECT_EQ(line.section('|', 0, 0), QString("Row %1").arg(next++));
            }
    EXPECT_EQ(next, 121);

    const QString pdf = TestOutputDir() + "/document-pages.pdf";
    QString error;
    ASSERT_TRUE(painter.writePdf(pdf, &error)) << error.toStdString();
    const QString text = pdfText(pdf);
    const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), painter.pageCount());
    for (int p = 0; p < pages.size(); ++p) {
        EXPECT_TRUE(pages[p].contains("ACME TRADERS")) << p;
        EXPECT_TRUE(pages[p].contains(QString("Page : %1").arg(p + 1))) << p;
        EXPECT_TRUE(pages[p].contains("PREPARED BY -R. Mehta")) << p;
    }
    EXPECT_FALSE(text.contains("HIDDEN"));
    EXPECT_TRUE(text.contains("120060.00"));
}

TEST(DocumentPainting, ClosingEmptyParagraphOpensNoPage) {
    Document d;
    d.setPageHeight(4000);
    d.setPageMarginT(500);
    d.setPageMarginB(500);
    // Fill the page with lines until a second page starts, then go back one line.
    int lines = 0;
    for (;;) {
        d.setText("");
        for (int i = 0; i < lines; ++i) d.setSelText(i ? "\nline" : "line");
        if (DocumentPainter(d).pageCount() > 1) break;
        ++lines;
    }
    d.setText("");
    for (int i = 0; i < lines - 1; ++i) d.setSelText(i ? "\nline" : "line");
    d.TableInsert(1, 1, -1, 5);  // leaves the closing empty paragraph after the table
    ASSERT_EQ(d.body().blocks.back().paragraph.length(), 0);
    // The table row may move to page 2, but the empty paragraph never opens a page of its own.
    const DocumentPainter painter(d);
    EXPECT_LE(painter.pageCount(), 2);
    EXPECT_FALSE(painter.pageBodyText(painter.pageCount() - 1).isEmpty());
}

TEST(DocumentPainting, WritingToAnUnwritablePlaceFails) {
    Document d;
    d.setSelText("x");
    QString error;
    EXPECT_FALSE(DocumentPainter(d).writePdf("/nonexistent-folder/out.pdf", &error));
    EXPECT_FALSE(error.isEmpty());
}

namespace {

// A landscape page of the report layout with a title line and a table of `rows` rows after `lead`
// lines of text; the table's first row heads its columns.
Document tableAfterLines(int lead, int rows) {
    Document d;
    d.SetPageOrientation("2");
    d.setPageWidth(16834);
    d.setPageHeight(11909);
    d.setPageMarginT(1000);
    d.setPageMarginB(1000);
    for (int i = 0; i < lead; ++i) d.setSelText(QString("line %1\n").arg(i + 1));
    d.setFontBold(true);
    d.setSelText("FORM TITLE\n");
    d.setFontBold(false);
    d.setSelStart(d.Text().size());
    d.TableInsert(1, 2, -1, 7);
    d.setTableCellAttribute(7, 0, 0, 8, 10);
    d.setTableCellText(7, 1, 1, "PARTICULARS");
    d.setTableCellText(7, 1, 2, "31/03/2025");
    for (int r = 2; r <= rows; ++r) {
        d.setSelStart(d.TableCellStart(7, r - 1, 2) - 1);
        d.TableInsertLines(2, 1);
        d.setTableCellText(7, r, 1, QString("Row %1").arg(r - 1));
        d.setTableCellText(7, r, 2, QString::number(r));
    }
    d.setTableCellAttribute(7, 1, 0, DocumentPainter::HeadingRowAttribute, 1);
    return d;
}

}  // namespace

// A table that runs over pages has its heading row at the top of every page it reaches; its rows
// still come once each, in order.
TEST(DocumentPainting, TableHeadingsRepeatOnEveryPage) {
    const Document d = tableAfterLines(0, 150);
    const DocumentPainter painter(d);
    ASSERT_GE(painter.pageCount(), 3);
    int next = 1;
    for (int p = 0; p < painter.pageCount(); ++p) {
        const QStringList lines = painter.pageBodyText(p);
        const int heading = int(lines.indexOf("PARTICULARS|31/03/2025"));
        EXPECT_GE(heading, 0) << "page " << p + 1;
        if (p > 0) {
            EXPECT_EQ(heading, 0) << "page " << p + 1;
        }
        for (const QString& line : lines) {
            if (line.startsWith("Row ")) {
                EXPECT_EQ(line.section('|', 0, 0), QString("Row %1").arg(next++));
            }
        }
    }
    EXPECT_EQ(next, 150);

    const QString pdf = TestOutputDir() + "/document-repeated-headings.pdf";
    ASSERT_TRUE(painter.writePdf(pdf));
    const QStringList pages = pdfText(pdf).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), painter.pageCount());
    for (int p = 0; p < pages.size(); ++p) EXPECT_TRUE(pages[p].contains("PARTICULARS")) << p;
}

// Where a table's title would come last on a page (or its heading row with no row under it), they
// move to the next page with the table's first rows; a table without heading rows flows as before.
TEST(DocumentPainting, TitleAndHeadingsStayWithTheFirstRows) {
    // Find the number of lines before the table that leaves room on page 1 for the title only.
    for (int lead = 20; lead < 80; ++lead) {
        const Document d = tableAfterLines(lead, 3);
        const DocumentPainter painter(d);
        for (int p = 0; p < painter.pageCount(); ++p) {
            const QStringList lines = painter.pageBodyText(p);
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_NE(lines.last(), "FORM TITLE") << "lead " << lead << " page " << p + 1;
            EXPECT_NE(lines.last(), "PARTICULARS|31/03/2025") << "lead " << lead << " page " << p + 1;
            // The title is on the page of the heading row and the first row.
            if (lines.contains("FORM TITLE")) {
                EXPECT_TRUE(lines.contains("PARTICULARS|31/03/2025")) << "lead " << lead;
                EXPECT_TRUE(lines.contains("Row 1|2")) << "lead " << lead;
            }
        }
    }
}
