#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

// The program's word-processor document: the one document that every printed report fills and the
// editor window shows. It keeps three areas (page header, body, page footer), each a list of
// paragraphs and tables, edited through a caret as the report code expects: positions are character
// offsets in the active area's text, sizes are twips, tables and their rows and columns count from 1.
//
// Position model of an area: a paragraph counts its characters and one paragraph mark when another
// block follows it; a table counts, row by row, every cell's text plus one cell-end mark, and one
// row-end mark after each row. So TableCellStart - 1 is the caret offset of a cell's first character,
// and for an empty last cell TableCellStart + 1 is the first position after the table.
//
// Pages are laid out and painted by DocumentPainter.

// A failure of a document operation (an unknown table, a cell outside a table, a table inside a table).
class DocumentError : public std::runtime_error {
public:
    explicit DocumentError(const QString& what) : std::runtime_error(what.toStdString()) {}
    QString description() const { return QString::fromStdString(what()); }
};

struct DocCharFormat {
    QString fontName = "Arial";
    double fontSize = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const DocCharFormat&) const = default;
};

struct DocRun {
    QString text;
    DocCharFormat format;
    bool pageNumberField = false;  // text is the label; the page number follows it when painted
};

// Paragraph alignment codes: 0 left, 1 right, 2 centre, 3 justified.
struct DocParagraph {
    QList<DocRun> runs;
    DocCharFormat markFormat;  // the format of text typed at its end (and of an empty paragraph)
    int alignment = 0;
    int lineSpacing = 100;  // per cent of the font's line height

    int length() const;
    QString text() const;
    bool hasPageNumberField() const;
};

// Cell attributes: 1 width (twips, 0 hides the cell), 5 to 8 the left, top, right and bottom border
// widths (twips, 0 none); other numbers are kept as given.
struct DocCell {
    std::vector<DocParagraph> paragraphs{DocParagraph()};
    QMap<int, int> attributes;

    int width() const { return attributes.value(1, 0); }
    int length() const;  // content without the cell-end mark
    QString text() const;
};

struct DocTable {
    int id = 0;
    std::vector<std::vector<DocCell>> rows;
};

struct DocBlock {
    bool isTable = false;
    DocParagraph paragraph;
    DocTable table;
};

// Where one paragraph of an area starts, and where it sits (row and column -1 outside tables).
struct DocParaEntry {
    int start = 0;
    int block = 0;
    int row = -1;
    int col = -1;
    int para = 0;
    int length = 0;
};

// One area of the document with its own caret.
struct DocStory {
    std::vector<DocBlock> blocks{DocBlock()};
    int selStart = 0;
    int selLength = 0;
    DocCharFormat caretFormat;  // the format of the next text typed at the caret

    // The paragraph positions, in document order; rebuilt after a change of text or structure.
    mutable std::vector<DocParaEntry> entryCache;
    mutable bool entryCacheValid = false;
    void touch() { entryCacheValid = false; }
};

// A kept copy of a document's body (GetDocumentContent), appended elsewhere with AppendDocumentContent.
struct DocumentContent {
    std::vector<DocBlock> blocks;
    bool isEmpty() const;
};

class Document {
public:
    enum Area { HeaderArea = 1, FooterArea = 4, BodyArea = 16 };

    Document();

    // Empties the document and restores the default page.
    void clear();

    // The active area's text (with "\n" for paragraph and row-end marks and "\t" for cell-end marks);
    // its length is the end position. Setting "" empties the whole document (header and footer
    // included, page set-up kept); other text replaces the active area's content.
    QString Text() const;
    void setText(const QString& text);

    int SelStart() const { return story().selStart; }
    void setSelStart(int position);
    int SelLength() const { return story().selLength; }
    void setSelLength(int length);
    QString SelText() const;
    // Inserts at the caret, in place of any selection, with the current attributes; "\n", "\r\n" and
    // "\r" start a new paragraph.
    void setSelText(const QString& text);

    // Character and paragraph attributes of the caret, or of the selection when there is one.
    int Alignment() const;
    void setAlignment(int alignment);
    bool FontBold() const { return story().caretFormat.bold; }
    void setFontBold(bool on);
    bool FontItalic() const { return story().caretFormat.italic; }
    void setFontItalic(bool on);
    bool FontUnderline() const { return story().caretFormat.underline; }
    void setFontUnderline(bool on);
    QString FontName() const { return story().caretFormat.fontName; }
    void setFontName(const QString& name);
    double FontSize() const { return story().caretFormat.fontSize; }
    void setFontSize(double points);
    int LineSpacing() const;
    void setLineSpacing(int percent);

    // Page set-up, twips.
    int PageWidth() const { return pageWidth_; }
    void setPageWidth(int v) { pageWidth_ = v; }
    int PageHeight() const { return pageHeight_; }
    void setPageHeight(int v) { pageHeight_ = v; }
    int PageMarginL() const { return marginL_; }
    void setPageMarginL(int v) { marginL_ = v; }
    int PageMarginR() const { return marginR_; }
    void setPageMarginR(int v) { marginR_ = v; }
    int PageMarginT() const { return marginT_; }
    void setPageMarginT(int v) { marginT_ = v; }
    int PageMarginB() const { return marginB_; }
    void setPageMarginB(int v) { marginB_ = v; }
    // "1" portrait, "2" landscape (read as a number, so "02" is landscape); the caller sets the size.
    void SetPageOrientation(const QString& code);
    bool isLandscape() const { return landscape_; }
    bool TableGridLines() const { return tableGridLines_; }
    void setTableGridLines(bool on) { tableGridLines_ = on; }

    // Header and footer: HeaderFooter holds the switches (1 header, 4 footer); setting it switches on
    // the areas whose bits it carries. HeaderFooterPosition(1) is the header's distance from the top edge.
    int HeaderFooter() const { return headerFooter_; }
    void setHeaderFooter(int flags);
    double HeaderFooterPosition(int index) const;
    void setHeaderFooterPosition(int index, double twips);
    // Later editing goes to the header (1), the footer (4) or the body (16). A header or footer is
    // switched on and its caret put at its end; the body keeps its caret.
    void HeaderFooterActivate(int area);
    int activeArea() const { return active_; }
    void HeaderFooterSelect(int area) { headerFooterSelect_ = area; }

    // Inserts the page-number field: the label followed by the page number, in a paragraph of its own at
    // the end of the header (area 1) or of the footer (area 2), with paragraph alignment `align`. It
    // also makes sure the footer holds table 100 (one row, three cells) for the preparer's line.
    void InsertPageNumberField(const QString& label, int area, bool flag, int style, int align);

    // Tables.
    void TableInsert(int rows, int columns, int position, int id);
    void TableInsertLines(int where, int count);
    int TableCellStart(int id, int row, int column) const;
    QString TableCellText(int id, int row, int column) const;
    void setTableCellText(int id, int row, int column, const QString& text);
    // Row 0 means every row, column 0 every column; reading row or column 0 gives the first one's value.
    int TableCellAttribute(int id, int row, int column, int attribute) const;
    void setTableCellAttribute(int id, int row, int column, int attribute, int value);
    int TableRows(int id) const;
    int TableColumns(int id, int row = 1) const;
    bool hasTable(int id) const;

    // Whole body as one value, and appending such a value at the end of the body.
    DocumentContent GetDocumentContent(int format = 3, bool selectionOnly = false) const;
    void AppendDocumentContent(const DocumentContent& content, int format = 3, bool atEnd = true);

    // Read access for the painter and for tests.
    const DocStory& header() const { return header_; }
    const DocStory& body() const { return body_; }
    // Replaces the body with edited blocks (the editor window); the caret goes to the end.
    void setBodyBlocks(std::vector<DocBlock> blocks);
    const DocStory& footer() const { return footer_; }
    bool headerOn() const { return headerFooter_ & HeaderArea; }
    bool footerOn() const { return headerFooter_ & FooterArea; }
    // Every table of an area in document order.
    static std::vector<const DocTable*> tables(const DocStory& story);

private:
    DocStory& story();
    const DocStory& story() const;
    DocStory& storyOf(int area);

    void applyCharFormat(const std::function<void(DocCharFormat&)>& change);

    struct TableRef {
        DocStory* story = nullptr;
        DocTable* table = nullptr;
    };
    TableRef findTable(int id) const;
    DocCell& cellAt(int id, int row, int column) const;

    DocStory header_, body_, footer_;
    int active_ = BodyArea;
    int headerFooter_ = 0;
    int headerFooterSelect_ = 0;
    double headerPosition_ = 720;
    double footerPosition_ = 0;
    int pageWidth_ = 11909, pageHeight_ = 16834;
    int marginL_ = 1440, marginR_ = 1440, marginT_ = 1440, marginB_ = 1440;
    bool landscape_ = false;
    bool tableGridLines_ = true;
};
