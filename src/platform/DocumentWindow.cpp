/*
 * A top-level preview window for a shared Document: a button bar (print, save as PDF, zoom, close,
 * page count) above a scroll area that shows each page as a rendered image. Every display change
 * goes through refresh(), which rebuilds all page labels from a fresh DocumentPainter, so a zoom
 * change and a repeated ShowEditor call both repaint from the document's current content.
 * ShowEditor keeps at most one such window through a guarded pointer that empties itself when the
 * window, deleted on close, goes away.
 */
#include "platform/DocumentWindow.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/DocumentPainter.h"

namespace {
// Guarded pointer: it turns null once the window is deleted, which WA_DeleteOnClose makes happen
// on close, so the next ShowEditor builds a new window.
QPointer<DocumentWindow> editorWindow;
}

DocumentWindow::DocumentWindow(std::shared_ptr<Document> document, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(std::move(document)) {
    setObjectName("DocumentWindow");
    setWindowTitle("REPORTS");
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* cmdPrint = new QPushButton("&Print...", this);
    cmdPrint->setObjectName("cmdPrint");
    auto* cmdSavePdf = new QPushButton("Save as P&DF...", this);
    cmdSavePdf->setObjectName("cmdSavePdf");
    auto* cboZoom = new QComboBox(this);
    cboZoom->setObjectName("cboZoom");
    // Each entry carries its factor as item data, e.g. "150 %" holds 1.5; index 2 is 100 %. The
    // index is set before the signal is connected, so it triggers no refresh here.
    for (int z : {50, 75, 100, 125, 150, 200}) cboZoom->addItem(QString("%1 %").arg(z), z / 100.0);
    cboZoom->setCurrentIndex(2);
    auto* cmdClose = new QPushButton("&Close", this);
    cmdClose->setObjectName("cmdClose");
    lblPages_ = new QLabel(this);
    lblPages_->setObjectName("lblPages");
    bar->addWidget(cmdPrint);
    bar->addWidget(cmdSavePdf);
    bar->addWidget(cboZoom);
    bar->addStretch();
    bar->addWidget(lblPages_);
    bar->addWidget(cmdClose);
    layout->addLayout(bar);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("pagePreview");
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    pagesHost_ = new QWidget;
    pagesLayout_ = new QVBoxLayout(pagesHost_);
    pagesLayout_->setSpacing(12);
    scroll_->setWidget(pagesHost_);
    scroll_->setWidgetResizable(true);
    layout->addWidget(scroll_);

    connect(cmdPrint, &QPushButton::clicked, this, &DocumentWindow::printDocument);
    connect(cmdSavePdf, &QPushButton::clicked, this, &DocumentWindow::saveAsPdfAsk);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cboZoom, &QComboBox::currentIndexChanged, this,
            [this, cboZoom](int) { setZoom(cboZoom->currentData().toDouble()); });
    resize(1000, 760);
    refresh();
}

DocumentWindow* DocumentWindow::ShowEditor(std::shared_ptr<Document> document, QWidget* parent) {
    // A window on another document (another shared pointer) is closed and replaced; one on the
    // same document is only refreshed, so it keeps its zoom and scroll position.
    if (!editorWindow || editorWindow->document_ != document) {
        if (editorWindow) editorWindow->close();
        editorWindow = new DocumentWindow(std::move(document), parent);
        editorWindow->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        editorWindow->refresh();
    }
    editorWindow->show();
    editorWindow->raise();
    editorWindow->activateWindow();
    return editorWindow;
}

DocumentWindow* DocumentWindow::current() { return editorWindow; }

void DocumentWindow::setZoom(double zoom) {
    zoom_ = zoom;
    refresh();
}

void DocumentWindow::refresh() {
    // The old page labels are taken out and deleted first; without this each refresh would append
    // a second set of pages below the first.
    while (QLayoutItem* item = pagesLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const DocumentPainter painter(*document_);
    pageCount_ = painter.pageCount();
    // Pages are rendered at the screen's logical DPI scaled by the zoom, e.g. 96 × 1.5 = 144 dpi
    // at 150 %.
    const double dpi = logicalDpiX() * zoom_;
    for (int i = 0; i < pageCount_; ++i) {
        auto* page = new QLabel;
        page->setObjectName(QString("page%1").arg(i + 1));
        page->setPixmap(QPixmap::fromImage(painter.renderPage(i, dpi, true)));
        page->setFrameShape(QFrame::Box);
        pagesLayout_->addWidget(page, 0, Qt::AlignHCenter);
    }
    lblPages_->setText(QString("%1 page(s)").arg(pageCount_));
}

bool DocumentWindow::saveAsPdf(const QString& fileName) {
    QString error;
    if (DocumentPainter(*document_).writePdf(fileName, &error)) return true;
    QMessageBox::warning(this, windowTitle(), QString("The file %1 could not be written: %2").arg(fileName, error));
    return false;
}

void DocumentWindow::saveAsPdfAsk() {
    const QString file = QFileDialog::getSaveFileName(this, "Save as PDF", QString(), "PDF document (*.pdf)");
    if (file.isEmpty()) return;
    // The suffix is added only when missing in any letter case: "report" becomes "report.pdf",
    // "a.PDF" stays as it is.
    saveAsPdf(file.endsWith(".pdf", Qt::CaseInsensitive) ? file : file + ".pdf");
}

void DocumentWindow::printDocument() {
    QPrinter printer(QPrinter::HighResolution);
    const DocumentPainter painter(*document_);
    painter.preparePrinter(printer);
    QPrintDialog dialog(&printer, this);
    // The dialog's page range is 1 to the page count, held at least 1 so that a document without
    // pages still gives a valid range.
    dialog.setMinMax(1, std::max(1, painter.pageCount()));
    // A cancelled dialog prints nothing.
    if (dialog.exec() != QDialog::Accepted) return;
    painter.print(printer);
}
