/*
 * Shows a report Document in a window with an Edit tab, a rich-text editor with a formatting bar,
 * and a Preview tab that paints the laid-out pages at a chosen zoom. From there the report can be
 * printed or saved as PDF or OpenDocument text. Typed changes reach the shared Document only
 * through applyEdits, which writes the editor's blocks back and lays the pages out again.
 * Switching to Preview, printing, saving and closing all call it first. Only one editor exists at
 * a time: ShowEditor keeps it in a file-level pointer and reuses, reloads or replaces it. The ask
 * and show hooks set in the constructor carry every dialog used by close and save.
 */
#include "controls/DocumentWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/ErrorBoundary.h"
#include "controls/MessageBoxPrompt.h"
#include "core/AppContext.h"
#include "platform/Document.h"
#include "platform/DocumentPainter.h"
#include "platform/DocumentText.h"

namespace {
// The single editor window; the QPointer turns null once the window is deleted on close, so
// ShowEditor then builds a new one.
QPointer<DocumentWindow> editorWindow;
// Set by setMdiArea; when set and ShowEditor gets no parent, new editors open as sub-windows of
// this area.
QPointer<QMdiArea> workArea;
// Pixels of dark margin around and between the preview pages.
constexpr int PageGap = 12;
}  // namespace

// The pages one below the other; only the pages in view are painted, so long documents stay light.
class DocumentPagesView : public QWidget {
public:
    explicit DocumentPagesView(QWidget* parent) : QWidget(parent) { setObjectName("pages"); }

    // Page size in pixels is twips / 1440 * dpi: a width of 11906 twips at 96 dpi gives 793.7,
    // rounded to 794. The fixed size of 794 + 24 by n * (height + 12) + 12 lets the scroll area
    // scroll over every page.
    void setDocument(const Document& doc, double dpi) {
        // A new painter on each call, so the preview follows the document's current content; the
        // previous painter is released.
        painter_ = std::make_unique<DocumentPainter>(doc);
        dpi_ = dpi;
        const QSizeF twips = painter_->pageSizeTwips();
        pageSize_ = QSize(qRound(twips.width() / 1440 * dpi), qRound(twips.height() / 1440 * dpi));
        const int n = painter_->pageCount();
        setFixedSize(pageSize_.width() + 2 * PageGap, n * (pageSize_.height() + PageGap) + PageGap);
        update();
    }
    int pageCount() const { return painter_ ? painter_->pageCount() : 0; }
    // Page i starts at PageGap + i * (height + PageGap); with a height of 1123, page 2 starts at
    // 12 + 2 * 1135 = 2282.
    QRect pageRect(int page) const {
        return QRect(QPoint(PageGap, PageGap + page * (pageSize_.height() + PageGap)), pageSize_);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.fillRect(event->rect(), palette().dark());
        for (int i = 0; i < pageCount(); ++i) {
            const QRect r = pageRect(i);
            // Pages outside the exposed rectangle are skipped, so only pages in view are rendered.
            if (!r.intersects(event->rect())) continue;
            p.drawImage(r.topLeft(), painter_->renderPage(i, dpi_, true));
            p.setPen(Qt::black);
            // Shrunk by one pixel so the border falls inside the page image.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }

private:
    std::unique_ptr<DocumentPainter> painter_;
    double dpi_ = 96;
    QSize pageSize_;
};

// Created as a top-level window; ShowEditor turns it into a plain widget when it places it in the
// work area.
DocumentWindow::DocumentWindow(std::shared_ptr<Document> document, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(std::move(document)) {
    setObjectName("DocumentWindow");
    setWindowTitle("Report");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout;
    auto* cmdPrint = new QPushButton("&Print...", this);
    cmdPrint->setObjectName("cmdPrint");
    auto* cmdSavePdf = new QPushButton("Save as P&DF...", this);
    cmdSavePdf->setObjectName("cmdSavePdf");
    auto* cmdSaveOdt = new QPushButton("Save as &Text Document...", this);
    cmdSaveOdt->setObjectName("cmdSaveOdt");
    auto* cboZoom = new QComboBox(this);
    cboZoom->setObjectName("cboZoom");
    for (int z : {50, 75, 100, 125, 150, 200}) cboZoom->addItem(QString("%1 %").arg(z), z / 100.0);
    // Index 2 is 100 %; it is chosen before the zoom signal is connected, so no zoom change runs
    // here.
    cboZoom->setCurrentIndex(2);
    auto* cmdClose = new QPushButton("&Close", this);
    cmdClose->setObjectName("cmdClose");
    lblPages_ = new QLabel(this);
    lblPages_->setObjectName("lblPages");
    bar->addWidget(cmdPrint);
    bar->addWidget(cmdSavePdf);
    bar->addWidget(cmdSaveOdt);
    bar->addWidget(cboZoom);
    bar->addStretch();
    bar->addWidget(lblPages_);
    bar->addWidget(cmdClose);
    layout->addLayout(bar);

    auto* formatBar = new QWidget(this);
    formatBar->setObjectName("formatBar");
    buildFormatBar(formatBar);
    layout->addWidget(formatBar);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabView");
    txtBody_ = new QTextEdit(tabs_);
    txtBody_->setObjectName("txtBody");
    txtBody_->setAcceptRichText(true);
    // The wrap width is set from the page width in loadEditor, so lines break roughly as they do
    // on the page.
    txtBody_->setLineWrapMode(QTextEdit::FixedPixelWidth);
    tabs_->addTab(txtBody_, "&Edit");
    scroll_ = new QScrollArea(tabs_);
    scroll_->setObjectName("pagePreview");
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    pages_ = new DocumentPagesView(scroll_);
    scroll_->setWidget(pages_);
    tabs_->addTab(scroll_, "Pre&view");
    layout->addWidget(tabs_, 1);

    // Replaceable hook used by closeEvent; its result is compared with the Yes, No and Cancel
    // buttons.
    askSaveChanges = [this] {
        QMessageBox box(QMessageBox::Question, windowTitle(), "Do you want to save the changes made to the document?",
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        box.setDefaultButton(QMessageBox::Yes);
        return QMessageBox::StandardButton(ExecAnsweringFreshKeys(box));
    };
    // An empty name means the dialog was cancelled, which both save-as methods treat as giving up.
    askFileName = [this](const QString& title, const QString& filter) {
        return QFileDialog::getSaveFileName(this, title, QString(), filter);
    };
    showError = [this](const QString& text) { warn(text); };

    // Each file action runs through guarded, so an exception becomes a message instead of leaving
    // the slot.
    connect(cmdPrint, &QPushButton::clicked, this, [this] { guarded([this] { printDocument(); }); });
    connect(cmdSavePdf, &QPushButton::clicked, this, [this] { guarded([this] { saveAsPdfAsk(); }); });
    connect(cmdSaveOdt, &QPushButton::clicked, this, [this] { guarded([this] { saveAsOdtAsk(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &DocumentWindow::closeWindow);
    connect(cboZoom, &QComboBox::currentIndexChanged, this,
            [this, cboZoom](int) { setZoom(cboZoom->currentData().toDouble()); });
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // Opening Preview (index 1) writes typed changes into the document and lays the pages out
        // again.
        if (index == 1) applyEdits();
    });
    connect(txtBody_, &QTextEdit::currentCharFormatChanged, this,
            [this](const QTextCharFormat&) { syncFormatButtons(); });
    connect(txtBody_, &QTextEdit::cursorPositionChanged, this, &DocumentWindow::syncFormatButtons);
    resize(1000, 700);
    refresh();
}

void DocumentWindow::warn(const QString& text) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), FitMessageToScreen(text), QMessageBox::Ok, this);
    ExecAnsweringFreshKeys(box);
}

// With an AppContext, which only ShowEditor sets, the shared Guarded handler runs the action.
// Without one, any exception is caught here and its description is shown in a warning.
void DocumentWindow::guarded(const std::function<void()>& action) {
    if (ctx_) {
        Guarded(*ctx_, this, action);
        return;
    }
    try {
        action();
    } catch (...) {
        warn(DescribeCurrentException().shown);
    }
}

void DocumentWindow::buildFormatBar(QWidget* bar) {
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // Makes an auto-raised tool button; with a key sequence it also adds a shortcut that clicks
    // the button and names the key in the tooltip in the platform's own notation.
    auto tool = [&](const char* name, const QString& text, const QString& tip, const QKeySequence& key,
                    bool checkable) {
        auto* b = new QToolButton(bar);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(key.isEmpty() ? tip : tip + " (" + key.toString(QKeySequence::NativeText) + ")");
        b->setCheckable(checkable);
        b->setAutoRaise(true);
        if (!key.isEmpty()) {
            auto* sc = new QShortcut(key, this);
            // Active only while focus is inside this window, so shortcuts of other windows do not
            // clash.
            sc->setContext(Qt::WidgetWithChildrenShortcut);
            connect(sc, &QShortcut::activated, b, &QToolButton::click);
        }
        row->addWidget(b);
        return b;
    };
    cmdBold_ = tool("cmdBold", "B", "Bold", QKeySequence::Bold, true);
    QFont f = cmdBold_->font();
    f.setBold(true);
    cmdBold_->setFont(f);
    cmdItalic_ = tool("cmdItalic", "I", "Italic", QKeySequence::Italic, true);
    f = cmdItalic_->font();
    f.setItalic(true);
    cmdItalic_->setFont(f);
    cmdUnderline_ = tool("cmdUnderline", "U", "Underline", QKeySequence::Underline, true);
    f = cmdUnderline_->font();
    f.setUnderline(true);
    cmdUnderline_->setFont(f);
    // clicked carries the new checked state; focus goes back to the editor so typing continues in
    // that format.
    connect(cmdBold_, &QToolButton::clicked, this, [this](bool on) {
        txtBody_->setFontWeight(on ? QFont::Bold : QFont::Normal);
        txtBody_->setFocus();
    });
    connect(cmdItalic_, &QToolButton::clicked, this, [this](bool on) {
        txtBody_->setFontItalic(on);
        txtBody_->setFocus();
    });
    connect(cmdUnderline_, &QToolButton::clicked, this, [this](bool on) {
        txtBody_->setFontUnderline(on);
        txtBody_->setFocus();
    });
    const struct {
        const char* name;
        const char* text;
        const char* tip;
        Qt::Alignment align;
    } aligns[] = {{"cmdAlignLeft", "Left", "Align left", Qt::AlignLeft},
                  {"cmdAlignCentre", "Centre", "Centre", Qt::AlignHCenter},
                  {"cmdAlignRight", "Right", "Align right", Qt::AlignRight},
                  {"cmdJustify", "Justify", "Justify", Qt::AlignJustify}};
    for (const auto& a : aligns) {
        QToolButton* b = tool(a.name, a.text, a.tip, QKeySequence(), false);
        // Copied out so the lambda captures the value and not a reference to the loop element.
        const Qt::Alignment align = a.align;
        connect(b, &QToolButton::clicked, this, [this, align] {
            txtBody_->setAlignment(align);
            txtBody_->setFocus();
        });
    }
    cboFont_ = new QFontComboBox(bar);
    cboFont_->setObjectName("cboFont");
    row->addWidget(cboFont_);
    cboSize_ = new QComboBox(bar);
    cboSize_->setObjectName("cboSize");
    cboSize_->setEditable(true);
    for (int size : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36}) cboSize_->addItem(QString::number(size));
    row->addWidget(cboSize_);
    // syncFormatButtons sets the combo's font itself while loading_ is set; without this check
    // that would re-apply the family to the text.
    connect(cboFont_, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        if (loading_) return;
        txtBody_->setFontFamily(font.family());
        txtBody_->setFocus();
    });
    // textActivated fires on choosing an item or on Enter. Text that is not a positive number,
    // such as "abc", gives 0 and changes no size.
    connect(cboSize_, &QComboBox::textActivated, this, [this](const QString& text) {
        const double size = text.toDouble();
        if (size > 0) txtBody_->setFontPointSize(size);
        txtBody_->setFocus();
    });
    QToolButton* undo = tool("cmdUndo", "Undo", "Undo", QKeySequence(), false);
    QToolButton* redo = tool("cmdRedo", "Redo", "Redo", QKeySequence(), false);
    connect(undo, &QToolButton::clicked, this, [this] { txtBody_->undo(); });
    connect(redo, &QToolButton::clicked, this, [this] { txtBody_->redo(); });
    row->addStretch();
}

// Mirrors the caret's character format in the bar; the button signals are blocked while their
// checked state is set.
void DocumentWindow::syncFormatButtons() {
    const QTextCharFormat f = txtBody_->currentCharFormat();
    const QSignalBlocker b1(cmdBold_), b2(cmdItalic_), b3(cmdUnderline_);
    // Any weight from DemiBold up counts as bold, so semi-bold text shows the button as pressed.
    cmdBold_->setChecked(f.fontWeight() >= QFont::DemiBold);
    cmdItalic_->setChecked(f.fontItalic());
    cmdUnderline_->setChecked(f.fontUnderline());
    loading_ = true;
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty()) cboFont_->setCurrentFont(QFont(families.first()));
    // A size of 0 means the format carries none, and the box is then left as it was.
    if (f.fontPointSize() > 0) cboSize_->setEditText(QString::number(f.fontPointSize()));
    loading_ = false;
}

// The editor is reused for the same document and reloaded by refresh, which drops typing not yet
// applied. For another document, the old window is asked to close and a new one is built.
DocumentWindow* DocumentWindow::ShowEditor(std::shared_ptr<Document> document, QWidget* parent, AppContext* ctx,
                                           const QString& title) {
    if (!editorWindow || editorWindow->document_ != document) {
        if (editorWindow) editorWindow->close();
        // Placed in the work area only when no parent is given and an area has been registered.
        QMdiArea* area = parent ? nullptr : workArea.data();
        editorWindow = new DocumentWindow(std::move(document), parent);
        editorWindow->setAttribute(Qt::WA_DeleteOnClose);
        if (area) {
            editorWindow->setWindowFlags(Qt::Widget);
            QMdiSubWindow* sub = area->addSubWindow(editorWindow);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            // The sub-window fills the area's viewport.
            sub->setGeometry(QRect(QPoint(0, 0), area->viewport()->size()));
        }
    } else {
        editorWindow->refresh();
    }
    // The context is replaced only when one is given, so a later call without one keeps the
    // earlier.
    if (ctx) editorWindow->ctx_ = ctx;
    editorWindow->setWindowTitle(title.isEmpty() ? QString("Report") : title);
    // Inside the work area, the sub-window frame is what must be shown and raised.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(editorWindow->parentWidget());
    if (!frame) frame = editorWindow;
    frame->show();
    frame->raise();
    frame->activateWindow();
    editorWindow->txtBody_->setFocus();
    return editorWindow;
}

DocumentWindow* DocumentWindow::current() { return editorWindow; }

void DocumentWindow::setMdiArea(QMdiArea* area) { workArea = area; }

// The factor scales the screen's logical DPI: 96 at 150 % renders pages at 144 DPI.
void DocumentWindow::setZoom(double zoom) {
    zoom_ = zoom;
    relayout();
}

// loading_ makes the font box ignore the format changes caused while the editor is filled.
void DocumentWindow::loadEditor() {
    loading_ = true;
    DocumentText::Fill(document_->body().blocks, *txtBody_->document());
    // Text width in twips divided by 15 (twips per pixel at 96 DPI): 11906 - 1440 - 1440 = 9026
    // gives 601 pixels, never under 100.
    const int width =
        std::max(100, (document_->PageWidth() - document_->PageMarginL() - document_->PageMarginR()) / 15);
    txtBody_->setLineWrapColumnOrWidth(width);
    // The fill is neither an edit nor something to undo.
    txtBody_->document()->setModified(false);
    txtBody_->document()->clearUndoRedoStacks();
    // The filling leaves the caret behind the last line; the report is read from its first page.
    txtBody_->moveCursor(QTextCursor::Start);
    loading_ = false;
}

// Reloads the editor from the document and lays out the pages, then scrolls both views back to the
// top left.
void DocumentWindow::refresh() {
    loadEditor();
    relayout();
    for (QAbstractScrollArea* view :
         {static_cast<QAbstractScrollArea*>(txtBody_), static_cast<QAbstractScrollArea*>(scroll_)}) {
        view->verticalScrollBar()->setValue(0);
        view->horizontalScrollBar()->setValue(0);
    }
}

void DocumentWindow::relayout() {
    pages_->setDocument(*document_, logicalDpiX() * zoom_);
    pageCount_ = pages_->pageCount();
    lblPages_->setText(QString("%1 page(s)").arg(pageCount_));
}

bool DocumentWindow::isEdited() const { return txtBody_->document()->isModified(); }

// Writes back only when the editor is modified, but always lays out again. The modified flag stays
// set, so closing still asks to save.
void DocumentWindow::applyEdits() {
    if (txtBody_->document()->isModified()) document_->setBodyBlocks(DocumentText::Read(*txtBody_->document()));
    relayout();
}

// Returns false after logging and showing the error; the editor's modified flag is left as it was.
bool DocumentWindow::saveAsPdf(const QString& fileName) {
    applyEdits();
    QString error;
    if (DocumentPainter(*document_).writePdf(fileName, &error)) return true;
    reportWriteError(fileName, error);
    return false;
}

// Only a successful text-document save clears the modified flag.
bool DocumentWindow::saveAsOdt(const QString& fileName) {
    applyEdits();
    QString error;
    if (DocumentText::WriteOdt(*document_, fileName, &error)) {
        txtBody_->document()->setModified(false);
        return true;
    }
    reportWriteError(fileName, error);
    return false;
}

// With a context, the failure is also logged with a time stamp; the message box is shown in both
// cases.
void DocumentWindow::reportWriteError(const QString& fileName, const QString& error) {
    if (ctx_)
        ctx_->writeLog(ctx_->now().toString("dd/MM/yyyy HH:mm:ss") + " " + objectName() + ": cannot write " + fileName +
                           ": " + error,
                       true);
    showError(QString("The file %1 could not be written: %2").arg(fileName, error));
}

void DocumentWindow::saveAsPdfAsk() {
    const QString file = askFileName("Save as PDF", "PDF document (*.pdf)");
    if (file.isEmpty()) return;
    // The extension is added unless present in any case: "report" becomes "report.pdf", and
    // "A.PDF" stays as typed.
    saveAsPdf(file.endsWith(".pdf", Qt::CaseInsensitive) ? file : file + ".pdf");
}

// Returns false when cancelled or failed, which keeps closeEvent from closing.
bool DocumentWindow::saveAsOdtAsk() {
    const QString file = askFileName("Save as text document", "OpenDocument text (*.odt)");
    if (file.isEmpty()) return false;
    return saveAsOdt(file.endsWith(".odt", Qt::CaseInsensitive) ? file : file + ".odt");
}

// Esc reaches the window from the text edit and the buttons, which do not use it.
void DocumentWindow::keyPressEvent(QKeyEvent* event) {
    // Only a plain Esc closes; Esc with modifiers goes on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Inside the work area the frame is closed, which closes this window with it.
void DocumentWindow::closeWindow() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// Cancel keeps the window open, and so does Yes when the save is declined or fails; No closes
// without saving.
void DocumentWindow::closeEvent(QCloseEvent* event) {
    if (isEdited()) {
        const int answer = askSaveChanges();
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !saveAsOdtAsk())) {
            event->ignore();
            return;
        }
        // What the user typed stays in the document for the next preview or print.
        applyEdits();
        txtBody_->document()->setModified(false);
    }
    event->accept();
    // Closed directly (not through its frame): the frame in the work area goes too.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        QMetaObject::invokeMethod(sub, &QWidget::close, Qt::QueuedConnection);
}

void DocumentWindow::printDocument() {
    applyEdits();
    // The dialog offers pages 1 to the page count, at least 1. The full-page setting is set again
    // after the dialog.
    QPrinter printer(QPrinter::HighResolution);
    const DocumentPainter painter(*document_);
    printer.setFullPage(true);
    painter.preparePrinter(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, std::max(1, painter.pageCount()));
    if (dialog.exec() != QDialog::Accepted) return;
    printer.setFullPage(true);
    // The dialog counts pages from 1 and the painter from 0: pages 2 to 3 print as 1 to 2.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        painter.print(printer, printer.fromPage() - 1, printer.toPage() - 1);
    else
        painter.print(printer);
}
