#pragma once
#include <QWidget>
#include <functional>
#include <memory>

class AppContext;
class Document;
class DocumentPagesView;
class QComboBox;
class QFontComboBox;
class QLabel;
class QMdiArea;
class QScrollArea;
class QTabWidget;
class QTextEdit;
class QToolButton;

// The editor window of the report document (the family's word processor): the body is edited as
// rich text (paragraphs and table cells; bold, italic, underline, alignment, font and size, undo and
// redo, the standard keys), the pages are previewed as they print with the page header, footer and
// page number, and the document is printed or saved as PDF or as an OpenDocument text file. What
// was typed is what prints, previews and saves. One window serves the program; inside the main
// window it is a child window sized to the work area; Esc closes it, asking first to save edits.
class DocumentWindow : public QWidget {
    Q_OBJECT
public:
    explicit DocumentWindow(std::shared_ptr<Document> document, QWidget* parent = nullptr);

    // Opens (or refreshes and raises) the program's editor window on the document, captioned
    // `title`. Inside the main window's work area when one was given (setMdiArea). With a context,
    // a failed print or save is written to hv.log and shown through it.
    static DocumentWindow* ShowEditor(std::shared_ptr<Document> document, QWidget* parent = nullptr,
                                      AppContext* ctx = nullptr, const QString& title = QString());
    // The open editor window, if any.
    static DocumentWindow* current();
    // The main window's work area, where the editor opens as a child window.
    static void setMdiArea(QMdiArea* area);

    // Loads the document into the editor and lays the pages out again; edits not yet taken into the
    // document are dropped.
    void refresh();
    int pageCount() const { return pageCount_; }
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    // The body's text edit.
    QTextEdit* editor() const { return txtBody_; }
    // True when the user changed the body since it was loaded or saved.
    bool isEdited() const;
    // Takes the editor's body into the document and redraws the preview.
    void applyEdits();

    // Writes the document as a PDF or an OpenDocument text file; on failure tells the user the file
    // and the reason.
    bool saveAsPdf(const QString& fileName);
    bool saveAsOdt(const QString& fileName);

    // Replaceable (tests): the question before edits are dropped (QMessageBox::Yes, No or Cancel),
    // the save dialog, and how a failure is told.
    std::function<int()> askSaveChanges;
    std::function<QString(const QString& title, const QString& filter)> askFileName;
    std::function<void(const QString& text)> showError;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void printDocument();
    void saveAsPdfAsk();
    bool saveAsOdtAsk();

private:
    // Runs a button's action so that a failure is shown and the window stays open.
    void guarded(const std::function<void()>& action);
    // A warning box over the window.
    void warn(const QString& text);
    // A file that could not be written: logged (with a context) and shown.
    void reportWriteError(const QString& fileName, const QString& error);
    void buildFormatBar(QWidget* bar);
    void loadEditor();
    void syncFormatButtons();
    void relayout();
    void closeWindow();

    AppContext* ctx_ = nullptr;
    std::shared_ptr<Document> document_;
    QTabWidget* tabs_ = nullptr;
    QTextEdit* txtBody_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    DocumentPagesView* pages_ = nullptr;
    QLabel* lblPages_ = nullptr;
    QToolButton* cmdBold_ = nullptr;
    QToolButton* cmdItalic_ = nullptr;
    QToolButton* cmdUnderline_ = nullptr;
    QFontComboBox* cboFont_ = nullptr;
    QComboBox* cboSize_ = nullptr;
    int pageCount_ = 0;
    double zoom_ = 1.0;
    bool loading_ = false;
};
