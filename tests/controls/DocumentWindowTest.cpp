/*
 * Exercises DocumentWindow as preview and editor of a Document. It covers page counting and
 * painting, reuse of one window for the same document, typing with bold formatting, and saving as
 * PDF and ODT. It also covers Escape with unsaved edits inside an MDI work area, and grid prints
 * whose tables are edited or split over pages. Saved PDFs are read back with the pdftotext tool
 * and ODT content is pulled from the zip with libzip, so the checks look at what was written to
 * disk.
 */
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include "WidgetTestSupport.h"
#include "controls/ClsGrdPrint.h"
#include "controls/DocumentWindow.h"
#include "platform/Document.h"
#include "platform/DocumentPainter.h"
#include "platform/DocumentText.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"
#include "support/XlsxReader.h"

namespace {

// Runs pdftotext with -layout, which keeps the words of one printed line together, and returns its
// standard output after waiting at most 30 seconds.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QByteArray zipPart(const QString& file, const char* part) {
    int err = 0;
    zip_t* z = zip_open(file.toLocal8Bit().constData(), ZIP_RDONLY, &err);
    // A file that cannot be opened as a zip yields an empty array, which the callers' checks then
    // fail on.
    if (!z) return {};
    // The named part is read from the open archive; an ODT is a zip package, so this works for it
    // too.
    const QByteArray data = xlsxPart(z, part);
    zip_close(z);
    return data;
}

}  // namespace

TEST(DocumentWindowTest, ShowsPagesAndSavesPdf) {
    auto doc = std::make_shared<Document>();
    doc->setSelText("Preview text");
    DocumentWindow* w = DocumentWindow::ShowEditor(doc);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->pageCount(), 1);
    EXPECT_NE(w->findChild<QPushButton*>("cmdPrint"), nullptr);
    QWidget* pages = w->findChild<QWidget*>("pages");
    ASSERT_NE(pages, nullptr);
    EXPECT_FALSE(pages->grab().isNull());
    // Showing again refreshes the same window.
    doc->setSelText("\nmore");
    // ShowEditor on the same document returns the existing window instead of opening a second one.
    EXPECT_EQ(DocumentWindow::ShowEditor(doc), w);
    doc->setPageHeight(3000);
    for (int i = 0; i < 60; ++i) doc->setSelText("\nline");
    w->refresh();
    EXPECT_GT(w->pageCount(), 3);
    // With integer arithmetic the bound is 9000 / 1440 = 6, times 90 = 540 pixels.
    EXPECT_GT(pages->height(), 3 * 3000 / 1440 * 90);
    QTemporaryDir dir;
    EXPECT_TRUE(w->saveAsPdf(dir.path() + "/x.pdf"));
    EXPECT_TRUE(pdfText(dir.path() + "/x.pdf").contains("Preview text"));
    w->close();
}

TEST(DocumentEditorTest, WordEditorTypedTextWithABoldWordSavesAsPdfAndOdt) {
    auto doc = std::make_shared<Document>();
    DocumentWindow* w = DocumentWindow::ShowEditor(doc, nullptr, nullptr, "Word Editor");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Word Editor");
    QTextEdit* body = w->editor();
    ASSERT_NE(body, nullptr);
    auto* bold = w->findChild<QToolButton*>("cmdBold");
    ASSERT_NE(bold, nullptr);
    // "\r" starts a new paragraph, so the second block holds "Second bold end".
    widgettest::type(body, "First line\rSecond ");
    // The bold button turns bold on for "bold" and off again before " end".
    bold->click();
    widgettest::type(body, "bold");
    bold->click();
    widgettest::type(body, " end");
    EXPECT_TRUE(w->isEdited());

    QTemporaryDir dir;
    ASSERT_TRUE(w->saveAsPdf(dir.filePath("typed.pdf")));
    const QString text = pdfText(dir.filePath("typed.pdf"));
    EXPECT_TRUE(text.contains("First line")) << text.toStdString();
    EXPECT_TRUE(text.contains("Second bold end")) << text.toStdString();
    // The document itself holds what was typed, the bold run included.
    ASSERT_GE(doc->body().blocks.size(), 2u);
    bool boldRun = false;
    for (const DocRun& r : doc->body().blocks[1].paragraph.runs)
        if (r.text == "bold") boldRun = r.format.bold;
    EXPECT_TRUE(boldRun);

    ASSERT_TRUE(w->saveAsOdt(dir.filePath("typed.odt")));
    // Saving clears the edited flag.
    EXPECT_FALSE(w->isEdited()) << "a saved document closes without a question";
    const QString content = QString::fromUtf8(zipPart(dir.filePath("typed.odt"), "content.xml"));
    ASSERT_FALSE(content.isEmpty());
    EXPECT_TRUE(content.contains("First line"));
    const int run = content.indexOf(">bold</text:span>");
    ASSERT_GT(run, 0) << content.toStdString();
    // The span's style makes it bold.
    const int nameAt = content.lastIndexOf("text:style-name=\"", run);
    // 17 is the length of text:style-name=" so mid takes the style name up to its closing quote.
    const QString style = content.mid(nameAt + 17, content.indexOf('"', nameAt + 17) - nameAt - 17);
    const int styleAt = content.indexOf("style:name=\"" + style + "\"");
    ASSERT_GT(styleAt, 0);
    // The bold attribute is looked for within 300 characters of the style's name.
    EXPECT_TRUE(content.mid(styleAt, 300).contains("fo:font-weight=\"bold\""))
        << content.mid(styleAt, 300).toStdString();
    w->close();
}

TEST(DocumentEditorTest, EscAsksBeforeDroppingEditsAndTheWorkAreaHoldsTheWindow) {
    QMdiArea area;
    area.resize(900, 600);
    area.show();
    // With a work area set, the editor opens as a sub-window filling the viewport.
    DocumentWindow::setMdiArea(&area);
    auto doc = std::make_shared<Document>();
    doc->setSelText("Text");
    DocumentWindow* w = DocumentWindow::ShowEditor(doc, nullptr, nullptr, "Reminder Report");
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(sub, nullptr) << "a child window of the work area";
    EXPECT_EQ(sub->geometry(), QRect(QPoint(0, 0), area.viewport()->size()));
    EXPECT_EQ(w->windowTitle(), "Reminder Report");

    int asked = 0;
    int answer = QMessageBox::Cancel;
    // askSaveChanges stands in place of the question dialog, and its answer decides whether Escape
    // closes the window.
    w->askSaveChanges = [&] {
        ++asked;
        return answer;
    };
    w->editor()->moveCursor(QTextCursor::End);
    widgettest::type(w->editor(), " more");
    widgettest::key(w->editor(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(DocumentWindow::current(), w) << "Cancel keeps the window";
    answer = QMessageBox::No;
    widgettest::key(w->editor(), Qt::Key_Escape);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(asked, 2);
    // No drops the edits and closes the window, leaving the work area empty.
    EXPECT_EQ(DocumentWindow::current(), nullptr);
    EXPECT_TRUE(area.subWindowList().isEmpty());
    // The area is unset so that windows opened by later tests do not go into this local area,
    // which ends with the test.
    DocumentWindow::setMdiArea(nullptr);
}

class DocumentEditorPrintTest : public DbTest {};

TEST_F(DocumentEditorPrintTest, AGridPrintChangedByTypingPrintsTheChange) {
    UseReportHeadingClient(*ctx);
    FlexGridModel g;
    g.setRows(3);
    g.setCols(2);
    g.setTextMatrix(0, 0, "ITEM");
    g.setTextMatrix(0, 1, "AMOUNT");
    g.setTextMatrix(1, 0, "Sales");
    g.setTextMatrix(1, 1, "1500.00");
    g.setTextMatrix(2, 0, "Purchases");
    g.setTextMatrix(2, 1, "900.00");
    ClsGrdPrint print(*ctx);
    // PrintGrid shows its result in the report editor, which becomes the current DocumentWindow.
    ASSERT_TRUE(print.PrintGrid("", g, false, "", 1, "", "FORM II", "", 2, "1", "", false, true));
    DocumentWindow* w = DocumentWindow::current();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "FORM II");
    // Select "1500.00" in its cell and type over it.
    QTextCursor found = w->editor()->document()->find("1500.00");
    ASSERT_FALSE(found.isNull());
    w->editor()->setTextCursor(found);
    // Typing replaces the selected cell text.
    widgettest::type(w->editor(), "1750.25");

    QTemporaryDir dir;
    ASSERT_TRUE(w->saveAsPdf(dir.filePath("form.pdf")));
    const QString text = pdfText(dir.filePath("form.pdf"));
    EXPECT_TRUE(text.contains("1750.25")) << text.toStdString();
    EXPECT_FALSE(text.contains("1500.00"));
    EXPECT_TRUE(text.contains("Purchases"));
    // The page header and page number survive editing the body.
    EXPECT_TRUE(text.contains("FORM II")) << "the page header stays";
    EXPECT_TRUE(text.contains("Page : 1"));
    // The table keeps its cells, widths and borders.
    const auto tables = Document::tables(ctx->state.ReportEditor->body());
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->id, 202);
    EXPECT_EQ(tables[0]->rows[1][1].text(), "1750.25");
    EXPECT_GT(tables[0]->rows[1][1].width(), 0);
    EXPECT_EQ(tables[0]->rows[0][0].attributes.value(6), 1);
    // Answering No lets the edited window close without asking.
    w->askSaveChanges = [] { return int(QMessageBox::No); };
    w->close();
}

TEST_F(DocumentEditorPrintTest, ATableOverSeveralPagesIsClosedAndOpenedAtEveryBreak) {
    FlexGridModel g;
    g.setRows(100);
    g.setCols(3);
    // Three columns of 2000 twips make up the 6000-twip table width used below.
    g.setColWidth(-1, 2000);
    for (int r = 0; r < 100; ++r)
        for (int c = 0; c < 3; ++c) g.setTextMatrix(r, c, QString("r%1c%2").arg(r).arg(c));
    // A merged heading row: the rows below form a second table, whose rows carry no top line.
    g.setMergeCells(flexMergeFree);
    // A merged first row splits the grid into a heading table and a second table below it.
    g.setMergeRow(0, true);
    for (int c = 0; c < 3; ++c) g.setTextMatrix(0, c, "HEADING");
    ClsGrdPrint print(*ctx);
    // No page heading: the body's table is all a page shows.
    ASSERT_TRUE(print.PrintGrid("", g, false, "", 1, "", "", "", 2, "2", "", false, false));
    const DocumentPainter painter(*ctx->state.ReportEditor);
    ASSERT_EQ(painter.pageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        const QImage img = painter.renderPage(page, 300).convertToFormat(QImage::Format_Grayscale8);
        // The longest dark run of a pixel row.
        auto darkRun = [&](int y) {
            int best = 0, run = 0;
            const uchar* line = img.constScanLine(y);
            for (int x = 0; x < img.width(); ++x) {
                // A pixel darker than 160 in grey counts as ink, and darkRun returns the longest
                // unbroken stretch on the row.
                run = line[x] < 160 ? run + 1 : 0;
                best = std::max(best, run);
            }
            return best;
        };
        int first = -1, last = -1;
        for (int y = 0; y < img.height(); ++y)
            if (darkRun(y) > 0) {
                if (first < 0) first = y;
                last = y;
            }
        ASSERT_GE(first, 0) << page;
        // 6000 twips at 300 dpi is 1250 pixels, less 8 gives 1242; a run longer than half of that,
        // 621, counts as a table rule rather than text.
        const int tableWidth = qRound(6000 / 1440.0 * 300) - 8;
        // The first and last inked rows, or their neighbours when a rule is two pixels thick, must
        // hold such a rule, so each page break closes the table at the bottom and reopens it at
        // the top.
        EXPECT_GT(std::max(darkRun(first), darkRun(first + 1)), tableWidth / 2) << "top rule on page " << page + 1;
        EXPECT_GT(std::max(darkRun(last), darkRun(last - 1)), tableWidth / 2) << "bottom rule on page " << page + 1;
    }
}

// A long report opens at its first page, in the editor and in the preview, also when shown again after the
// preview was scrolled down.
TEST(DocumentWindowTest, ALongReportOpensAtItsFirstPage) {
    auto doc = std::make_shared<Document>();
    doc->setPageHeight(3000);
    doc->setSelText("FIRST PAGE HEADING");
    for (int i = 0; i < 200; ++i) doc->setSelText(QString("\nline %1").arg(i));
    DocumentWindow* w = DocumentWindow::ShowEditor(doc, nullptr, nullptr, "Combined Print");
    ASSERT_NE(w, nullptr);
    w->resize(900, 600);
    widgettest::showActive(*w);
    auto* body = w->findChild<QTextEdit*>("txtBody");
    ASSERT_NE(body, nullptr);
    ASSERT_GT(body->verticalScrollBar()->maximum(), 0) << "the text is longer than the box";
    // Opening puts the cursor and the text scroll at the start, even though the text was added at
    // the end.
    EXPECT_EQ(body->textCursor().position(), 0);
    EXPECT_EQ(body->verticalScrollBar()->value(), 0);
    auto* preview = w->findChild<QScrollArea*>("pagePreview");
    ASSERT_NE(preview, nullptr);
    // Tab 1 shows the page preview, and events are processed so it lays out and gets a scroll
    // range.
    w->findChild<QTabWidget*>("tabView")->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_GT(preview->verticalScrollBar()->maximum(), 0);
    preview->verticalScrollBar()->setValue(preview->verticalScrollBar()->maximum());
    doc->setSelText("\nlast line");
    EXPECT_EQ(DocumentWindow::ShowEditor(doc), w);
    QApplication::processEvents();
    // Showing the same document again resets the preview scroll, the cursor and the text scroll to
    // the start.
    EXPECT_EQ(preview->verticalScrollBar()->value(), 0);
    EXPECT_EQ(body->textCursor().position(), 0);
    EXPECT_EQ(body->verticalScrollBar()->value(), 0);
    w->close();
}
