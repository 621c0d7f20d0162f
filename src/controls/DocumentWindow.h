#pragma once
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/Document.h"

class AppContext;
class DocumentPagesView;
class QLabel;
class QScrollArea;

// The editor window of the report document: shows every page as it will print, and prints it or
// saves it as a PDF file. One window serves the program; ShowEditor brings it up on the document.
class DocumentWindow : public QWidget {
    Q_OBJECT
public:
    explicit DocumentWindow(std::shared_ptr<Document> document, QWidget* parent = nullptr);

    // Opens (or refreshes and raises) the program's editor window on the document. With a context,
    // a failed print or PDF is written to hv.log and shown through it.
    static DocumentWindow* ShowEditor(std::shared_ptr<Document> document, QWidget* parent = nullptr,
                                      AppContext* ctx = nullptr);
    // The open editor window, if any.
    static DocumentWindow* current();

    // Lays the pages out again and redraws the preview.
    void refresh();
    int pageCount() const { return pageCount_; }
    double zoom() const { return zoom_; }
    void setZoom(double zoom);

    // Writes the document as a PDF file; on failure tells the user the file and the reason.
    bool saveAsPdf(const QString& fileName);

private slots:
    void printDocument();
    void saveAsPdfAsk();

private:
    // Runs a button's action so that a failure is shown and the window stays open.
    void guarded(const std::function<void()>& action);

    AppContext* ctx_ = nullptr;
    std::shared_ptr<Document> document_;
    QScrollArea* scroll_ = nullptr;
    DocumentPagesView* pages_ = nullptr;
    QLabel* lblPages_ = nullptr;
    int pageCount_ = 0;
    double zoom_ = 1.0;
};
