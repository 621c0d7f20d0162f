#include "controls/DocumentWindow.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "controls/ErrorBoundary.h"
#include "core/AppContext.h"
#include "platform/DocumentPainter.h"

namespace {
QPointer<DocumentWindow> editorWindow;
constexpr int PageGap = 12;
}  // namespace

// The pages one below the other; only the pages in view are painted, so long documents stay light.
class DocumentPagesView : public QWidget {
public:
    explicit DocumentPagesView(QWidget* parent) : QWidget(parent) { setObjectName("pages"); }

    void setDocument(const Document& doc, double dpi) {
        painter_ = std::make_unique<DocumentPainter>(doc);
        dpi_ = dpi;
        const QSizeF twips = painter_->pageSizeTwips();
        pageSize_ = QSize(qRound(twips.width() / 1440 * dpi), qRound(twips.height() / 1440 * dpi));
        const int n = painter_->pageCount();
        setFixedSize(pageSize_.width() + 2 * PageGap, n * (pageSize_.height() + PageGap) + PageGap);
        update();
    }
    int pageCount() const { return painter_ ? painter_->pageCount() : 0; }
    QRect pageRect(int page) const {
        return QRect(QPoint(PageGap, PageGap + page * (pageSize_.height() + PageGap)), pageSize_);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.fillRect(event->rect(), palette().dark());
        for (int i = 0; i < pageCount(); ++i) {
            const QRect r = pageRect(i);
            if (!r.intersects(event->rect())) continue;
            p.drawImage(r.topLeft(), painter_->renderPage(i, dpi_, true));
            p.setPen(Qt::black);
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }

private:
    std::unique_ptr<DocumentPainter> painter_;
    double dpi_ = 96;
    QSize pageSize_;
};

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
    pages_ = new DocumentPagesView(scroll_);
    scroll_->setWidget(pages_);
    layout->addWidget(scroll_);

    connect(cmdPrint, &QPushButton::clicked, this, [this] { guarded([this] { printDocument(); }); });
    connect(cmdSavePdf, &QPushButton::clicked, this, [this] { guarded([this] { saveAsPdfAsk(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cboZoom, &QComboBox::currentIndexChanged, this,
            [this, cboZoom](int) { setZoom(cboZoom->currentData().toDouble()); });
    resize(1000, 760);
    refresh();
}

void DocumentWindow::guarded(const std::function<void()>& action) {
    if (ctx_) {
        Guarded(*ctx_, this, action);
        return;
    }
    try {
        action();
    } catch (...) {
        QMessageBox::warning(this, windowTitle(), DescribeCurrentException().shown);
    }
}

DocumentWindow* DocumentWindow::ShowEditor(std::shared_ptr<Document> document, QWidget* parent, AppContext* ctx) {
    if (!editorWindow || editorWindow->document_ != document) {
        if (editorWindow) editorWindow->close();
        editorWindow = new DocumentWindow(std::move(document), parent);
        editorWindow->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        editorWindow->refresh();
    }
    if (ctx) editorWindow->ctx_ = ctx;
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
    pages_->setDocument(*document_, logicalDpiX() * zoom_);
    pageCount_ = pages_->pageCount();
    lblPages_->setText(QString("%1 page(s)").arg(pageCount_));
}

bool DocumentWindow::saveAsPdf(const QString& fileName) {
    QString error;
    if (DocumentPainter(*document_).writePdf(fileName, &error)) return true;
    if (ctx_)
        ctx_->writeLog(ctx_->now().toString("dd/MM/yyyy HH:mm:ss") + " " + objectName() + ": cannot write " + fileName +
                           ": " + error,
                       true);
    QMessageBox::warning(this, windowTitle(), QString("The file %1 could not be written: %2").arg(fileName, error));
    return false;
}

void DocumentWindow::saveAsPdfAsk() {
    const QString file = QFileDialog::getSaveFileName(this, "Save as PDF", QString(), "PDF document (*.pdf)");
    if (file.isEmpty()) return;
    saveAsPdf(file.endsWith(".pdf", Qt::CaseInsensitive) ? file : file + ".pdf");
}

void DocumentWindow::printDocument() {
    QPrinter printer(QPrinter::HighResolution);
    const DocumentPainter painter(*document_);
    printer.setFullPage(true);
    painter.preparePrinter(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, std::max(1, painter.pageCount()));
    if (dialog.exec() != QDialog::Accepted) return;
    printer.setFullPage(true);
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        painter.print(printer, printer.fromPage() - 1, printer.toPage() - 1);
    else
        painter.print(printer);
}
