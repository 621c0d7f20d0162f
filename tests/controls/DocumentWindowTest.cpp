#include <gtest/gtest.h>

#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "controls/DocumentWindow.h"
#include "platform/Document.h"

namespace {

QString pdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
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
    EXPECT_EQ(DocumentWindow::ShowEditor(doc), w);
    doc->setPageHeight(3000);
    for (int i = 0; i < 60; ++i) doc->setSelText("\nline");
    w->refresh();
    EXPECT_GT(w->pageCount(), 3);
    EXPECT_GT(pages->height(), 3 * 3000 / 1440 * 90);
    QTemporaryDir dir;
    EXPECT_TRUE(w->saveAsPdf(dir.path() + "/x.pdf"));
    EXPECT_TRUE(pdfText(dir.path() + "/x.pdf").contains("Preview text"));
    w->close();
}
