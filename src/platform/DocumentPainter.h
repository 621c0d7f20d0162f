#pragma once
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class Document;
class QPainter;
class QPagedPaintDevice;

// Lays a Document out on pages and paints them. Every page carries the page header (with the page
// number filled in) at the top and the page footer at the bottom; the body flows between them, a
// paragraph line or a table row at a time (a table row is never split; a table's heading rows are
// repeated where it runs over a page). The same painting serves the
// printer, PDF files and the on-screen preview. Coordinates are twips; fonts are sized in twips too,
// so the layout is the same on every device.
class DocumentPainter {
public:
    explicit DocumentPainter(const Document& document);
    ~DocumentPainter();
    DocumentPainter(const DocumentPainter&) = delete;
    DocumentPainter& operator=(const DocumentPainter&) = delete;

    // A cell attribute that marks a row heading the columns of its table (any value but 0): such rows
    // are printed again at the top of every page the table's rows run onto.
    static constexpr int HeadingRowAttribute = 100;

    int pageCount() const;
    QSizeF pageSizeTwips() const;
    // Paints page `page` (0-based) on a painter whose device shows the whole page.
    void paintPage(QPainter& painter, int page, bool screen = false) const;
    QImage renderPage(int page, double dpi, bool screen = false) const;
    // The body text placed on a page, one line per paragraph line or table row (cells joined by "|").
    QStringList pageBodyText(int page) const;

    // Writes the pages as a PDF through SafeSave (the old file stays on failure); false with a reason on failure.
    bool writePdf(const QString& fileName, QString* error = nullptr) const;
    // Paints pages `from` to `to` (0-based, clipped to the document; -1 for the last) on a paged device
    // (a printer already set up by the caller, a PDF writer).
    void print(QPagedPaintDevice& device, int from = 0, int to = -1) const;
    // Sets the device's paper and orientation from the document.
    void preparePrinter(QPagedPaintDevice& device) const;

    struct Flow;

private:
    // Places the body items on pages: a table's heading rows are printed again on every page its rows
    // run onto, and neither they nor the few lines before a table are left alone at a page's foot.
    void paginate();
    // The height that must fit below item i for it to stay on the page.
    double keptHeight(int i) const;
    static constexpr int KeptLinesBeforeTable = 4;

    const Document& doc_;
    double headerTop_ = 0, bodyTop_ = 0, bodyBottom_ = 0, footerTop_ = 0;
    std::unique_ptr<Flow> body_;
    // Positions of the body items on each page.
    std::vector<std::vector<std::pair<int, double>>> pages_;
};
