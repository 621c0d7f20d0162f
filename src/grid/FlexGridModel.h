#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "grid/GridCellKinds.h"

class QSqlQuery;

// The cells of a grid without any widget: what the FlexGrid control shows, and what printing,
// spreadsheet export and tests read. Rows and columns count from 0, fixed (heading) rows and columns
// first. Sizes are twips (15 twips to a pixel). Every member keeps the name the grid windows use.
//
// Conventions of the whole API (stable; other parts of the program build on it):
// - A getter carries the member's name (`TextMatrix(r, c)`), its setter the same name with "set"
//   in front (`setTextMatrix(r, c, text)`). Row or column -1 in a setter of a row or column
//   property (`setColWidth(-1, w)`, `setMergeRow(-1, true)`) applies it to every row or column.
// - Reading outside the grid gives an empty value (empty text, 0, false, an invalid colour);
//   writing outside the grid does nothing.
// - Alignment codes: 0 to 2 left, 3 to 5 centre, 6 to 8 right (top, middle, bottom each); 9 general
//   (text left, numbers right). -1 in a cell means "not set": the column's alignment applies.
// - Colours are QColor; an invalid QColor means "not set" (the grid's own colour applies).
//   FlexColor() turns a colour number of the &HBBGGRR kind into a QColor.
// - Cell settings of `Cell()` / `setCell()` use the numbers of FlexCellSetting.
// - Merging: cells merge when MergeCells is not 0, they hold the same non-empty text (compared by
//   MergeCompare), and the row (`MergeRow`) allows merging across or the column (`MergeCol`)
//   allows merging down. Fixed and scrollable cells never merge with each other. `GetMergedRange`
//   gives the block that holds a cell; a block is always a rectangle.
// - Hidden rows and columns (`RowHidden`, `ColHidden`) keep their set height or width; a row of
//   height 0 or a column of width 0 is not hidden, only shown without room.

constexpr int TwipsPerPixel = 15;
inline int TwipsToPixels(int twips) { return twips <= 0 ? 0 : (twips + TwipsPerPixel / 2) / TwipsPerPixel; }
inline int PixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

// A colour number as the program's layouts write them (&HBBGGRR: red in the low byte).
inline QColor FlexColor(quint32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
// The colour number of a QColor (&HBBGGRR); 0 for an invalid colour.
inline quint32 FlexColorNumber(const QColor& c) {
    return c.isValid() ? quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16) : 0;
}

// Settings of Cell() and setCell().
enum FlexCellSetting {
    flexcpText = 0,
    flexcpAlignment = 2,         // int, 0..9 (-1: not set)
    flexcpPicture = 3,           // QImage
    flexcpPictureAlignment = 4,  // int, 0..8 like alignment, 9 stretch
    flexcpChecked = 5,           // int: 0 none, 1 checked, 2 unchecked
    flexcpBackColor = 6,         // QColor (or a colour number)
    flexcpForeColor = 7,         // QColor (or a colour number)
    flexcpFontName = 11,         // QString
    flexcpFontSize = 12,         // double, points
    flexcpFontBold = 13,         // bool
    flexcpFontItalic = 14,       // bool
    flexcpFontUnderline = 15,    // bool
    flexcpFontStrikethru = 16,   // bool
    flexcpValue = 18,            // double (read only: ValueMatrix)
    flexcpData = 20,             // QVariant, user data
};

// Merge modes of MergeCells.
enum FlexMergeSettings {
    flexMergeNever = 0,
    flexMergeFree = 1,
    flexMergeRestrictRows = 2,     // cells merge across only where the cells above also merge
    flexMergeRestrictColumns = 3,  // cells merge down only where the cells to the left also merge
    flexMergeRestrictAll = 4,      // both restrictions
    flexMergeFixedOnly = 5,        // only fixed cells merge
    flexMergeSpill = 6,            // no merging (long texts are not spilled either)
    flexMergeOutline = 7,          // merges as flexMergeFree
};

// Functions of Aggregate.
enum FlexAggregate {
    flexSTSum = 2,
    flexSTCount = 4,  // cells that are not empty
    flexSTAverage = 5,
    flexSTMax = 6,
    flexSTMin = 7,
};

// A block of cells, corners included.
struct FlexRange {
    int row1 = -1;
    int col1 = -1;
    int row2 = -1;
    int col2 = -1;
    bool contains(int r, int c) const { return r >= row1 && r <= row2 && c >= col1 && c <= col2; }
    bool isSingleCell() const { return row1 == row2 && col1 == col2; }
    bool operator==(const FlexRange&) const = default;
};

// The border lines of one cell, widths in pixels (0: none).
struct FlexCellBorder {
    QColor color;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool isEmpty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

// What one cell sets for itself; unset parts fall back to the column and the grid.
struct FlexCellLook {
    int alignment = -1;  // -1: the column's (or fixed) alignment
    QImage picture;
    int pictureAlignment = 0;
    int checked = 0;  // 0 none, 1 checked, 2 unchecked
    QColor backColor;
    QColor foreColor;
    QString fontName;     // empty: the grid's font
    double fontSize = 0;  // 0: the grid's size
    int bold = -1;        // -1: the grid's setting, else 0 or 1
    int italic = -1;
    int underline = -1;
    int strikethru = -1;
    QVariant userData;
    FlexCellBorder border;
};

// The look a cell is drawn or printed with, every fallback applied.
struct FlexCellStyle {
    int alignment = 9;  // the code that applies (may be 9, general)
    bool alignRight = false;
    bool alignCenter = false;   // horizontal position of the text after resolving general
    int verticalAlignment = 1;  // 0 top, 1 middle, 2 bottom
    QColor backColor;
    QColor foreColor;
    QString fontName;
    double fontSize = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    bool fixed = false;
};

// What it holds: the rows and columns of one grid (per cell its text and, only where set, its own look;
// per row and column the size, hidden flag, merge flag, alignment and user data), the fixed and frozen
// counts, and the grid-wide font, colours, line styles and merge mode. Text is the one content: numbers
// are held as the text they are shown with, and ValueMatrix reads them back.
//
// Who writes it: the year-grid layouts and the report layouts lay out its shape and headings; the entry
// and panel row stores, the report data classes and the windows fill its cells (setDataSource for a query
// result, LoadGrid/loadGridBytes for a grid file); the user's edits arrive through the FlexGrid control,
// which is this model with a view on top. A model alone (a report filled for printing, a test) needs no
// widget.
//
// How the view reads it: FlexGrid inherits it and reads TextMatrix, cellStyle, cellLook and
// GetMergedRange while it paints; every setter ends in modelChanged(Content, Look or Shape), on which
// the control schedules one repaint (and, for Shape, one new layout of rows, columns and scroll bars),
// however many cells a fill changes. Printing (GridPrint) and export (GridExport, GridXmlExport) read
// the same members from a const model.
class FlexGridModel {
public:
    FlexGridModel();
    FlexGridModel(const FlexGridModel& other);
    // Copies the other grid's cells, shape and look; a grid control shows the result at once.
    FlexGridModel& operator=(const FlexGridModel& other);
    virtual ~FlexGridModel();

    // ---- Shape ----
    int Rows() const { return int(rows_.size()); }
    void setRows(int rows);
    int Cols() const { return int(cols_.size()); }
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int n);  // grows Rows when needed
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int n);  // grows Cols when needed
    // Rows and columns after the fixed ones that do not scroll.
    int FrozenRows() const { return frozenRows_; }
    void setFrozenRows(int n);
    int FrozenCols() const { return frozenCols_; }
    void setFrozenCols(int n);
    bool isFixedCell(int r, int c) const { return r < fixedRows_ || c < fixedCols_; }

    // Set widths and heights in twips; a hidden column keeps its width. -1 restores the default.
    int ColWidth(int c) const;
    void setColWidth(int c, int twips);
    // The set row height, never below RowHeightMin unless it is 0.
    int RowHeight(int r) const;
    void setRowHeight(int r, int twips);
    int RowHeightMin() const { return rowHeightMin_; }
    void setRowHeightMin(int twips);
    bool ColHidden(int c) const;
    void setColHidden(int c, bool hidden);
    bool RowHidden(int r) const;
    void setRowHidden(int r, bool hidden);
    // True when the column takes room on screen and on paper: not hidden and wider than 0.
    bool isColVisible(int c) const { return !ColHidden(c) && ColWidth(c) > 0; }
    bool isRowVisible(int r) const { return !RowHidden(r) && RowHeight(r) > 0; }
    static constexpr int DefaultColWidth = 960;
    static constexpr int DefaultRowHeight = 255;

    // ---- Column and row settings ----
    int ColAlignment(int c) const;  // default 9 (general)
    void setColAlignment(int c, int alignment);
    // Alignment of the column's fixed cells; -1 (the default) uses ColAlignment.
    int FixedAlignment(int c) const;
    void setFixedAlignment(int c, int alignment);
    // Choices of the column's drop-down editor, separated by "|" ("Fixed|Variable"); empty: a text box.
    QString ColComboList(int c) const;
    void setColComboList(int c, const QString& list);
    QVariant ColData(int c) const;
    void setColData(int c, const QVariant& data);
    QVariant RowData(int r) const;
    void setRowData(int r, const QVariant& data);

    // ---- Merging ----
    int MergeCells() const { return mergeCells_; }
    void setMergeCells(int mode);
    // 0 exact, 1 without regard to case, 2 also without surrounding blanks.
    int MergeCompare() const { return mergeCompare_; }
    void setMergeCompare(int mode);
    bool MergeRow(int r) const;
    void setMergeRow(int r, bool merge);
    bool MergeCol(int c) const;
    void setMergeCol(int c, bool merge);
    // First and last row and column of the merged block holding the cell; the cell itself when unmerged.
    FlexRange GetMergedRange(int r, int c) const;
    void GetMergedRange(int r, int c, int& r1, int& c1, int& r2, int& c2) const;

    // ---- Content ----
    QString TextMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, const QString& text);
    // The number the cell's text reads as (CellNumber).
    double ValueMatrix(int r, int c) const;
    // While a grid control stores a typed edit of this cell and raises AfterEdit for it: the text the
    // cell held before, so that a check refusing the typed text can put it back. Nothing for any other
    // cell or at any other time.
    std::optional<QString> TextBeforeEdit(int r, int c) const;

    // ---- What each cell is (see GridCellKinds) ----
    // The window's description of its cells. It is the window's rule, not content: copies of the grid
    // do not carry it. Without one every shown scrollable cell counts as typed.
    void setCellKinds(GridCellKinds kinds) { cellKinds_ = std::move(kinds); }
    bool hasCellKinds() const { return bool(cellKinds_.kindOf); }
    bool AddsRows() const { return cellKinds_.addsRows; }
    bool TabLeavesAfterLast() const { return cellKinds_.tabLeavesAfterLast; }
    // Fixed cells are headings; a scrollable cell is what the description says.
    CellKind CellKindAt(int r, int c) const;
    // The cell is shown (its row and column), scrollable, and typed or chosen.
    bool TakesTyping(int r, int c) const;
    // A cell setting of the first cell; see FlexCellSetting for the value types.
    QVariant Cell(int setting, int r, int c) const;
    // Sets a cell setting on every cell of the block (r2, c2 default to r1, c1).
    void setCell(int setting, int r1, int c1, int r2, int c2, const QVariant& value);
    void setCell(int setting, int r, int c, const QVariant& value) { setCell(setting, r, c, r, c, value); }
    // The cell's own settings, or nullptr when it has none.
    const FlexCellLook* cellLook(int r, int c) const;
    // Shorthands of the cell settings of one cell.
    bool CellFontBold(int r, int c) const { return Cell(flexcpFontBold, r, c).toBool(); }
    double CellFontSize(int r, int c) const { return Cell(flexcpFontSize, r, c).toDouble(); }
    int CellAlignment(int r, int c) const { return Cell(flexcpAlignment, r, c).toInt(); }
    QColor CellBackColor(int r, int c) const { return Cell(flexcpBackColor, r, c).value<QColor>(); }
    QColor CellForeColor(int r, int c) const { return Cell(flexcpForeColor, r, c).value<QColor>(); }
    // Border lines of every cell of a block: left/top/right/bottom edges of the block and the inner
    // vertical and horizontal lines, widths in pixels; a negative width leaves that edge as it is.
    void CellBorderRange(int r1, int c1, int r2, int c2, const QColor& color, int left, int top, int right, int bottom,
                         int vertical, int horizontal);

    // The block as text: a tab between cells, a carriage return between rows.
    QString ClipRange(int r1, int c1, int r2, int c2) const;
    // Spreads text of that kind over the block, from its top-left cell; what falls outside is dropped.
    // Returns the last cell written (row2 -1 when nothing was written).
    FlexRange setClipRange(int r1, int c1, int r2, int c2, const QString& text);
    // Sum, count, average, maximum or minimum of the block. Count counts cells that are not empty;
    // the others take the cells whose whole text is a number (IsWholeNumber); no such cell gives 0.
    double Aggregate(int function, int r1, int c1, int r2, int c2) const;

    // Clear what: 0 text and settings, 1 settings only, 2 text only, 3 user data only.
    // Clear where: 0 every cell, 1 the scrollable cells only, 2 the selection of a grid control
    // (nothing in a model alone). Shape, widths and merge flags stay.
    void Clear(int where = 0, int what = 0);
    void ClearRange(int r1, int c1, int r2, int c2, int what = 0);
    // Removes a row; a fixed row is never removed. Returns false when nothing was removed.
    bool RemoveItem(int row);
    // Adds a row before `row` (-1: at the end) with the tab-separated texts of `item`.
    void AddItem(const QString& item, int row = -1);
    // Rows from a query result: the field names go into the last fixed row (when there is one),
    // every record into a row after the fixed rows and every field into a column after the fixed
    // columns; Rows and Cols are set to fit. Dates read dd/MM/yyyy, numbers in their shortest text.
    void setDataSource(QSqlQuery& query);
    void setDataSource(QSqlQuery&& query) { setDataSource(query); }

    // ---- Grid-wide look ----
    QString FontName() const { return fontName_; }
    void setFontName(const QString& name);
    double FontSize() const { return fontSize_; }
    void setFontSize(double points);
    bool FontBold() const { return fontBold_; }
    void setFontBold(bool on);
    bool FontItalic() const { return fontItalic_; }
    void setFontItalic(bool on);
    bool FontUnderline() const { return fontUnderline_; }
    void setFontUnderline(bool on);
    QColor BackColor() const { return backColor_; }
    void setBackColor(const QColor& c);
    QColor ForeColor() const { return foreColor_; }
    void setForeColor(const QColor& c);
    QColor BackColorFixed() const { return backColorFixed_; }
    void setBackColorFixed(const QColor& c);
    QColor ForeColorFixed() const { return foreColorFixed_; }
    void setForeColorFixed(const QColor& c);
    QColor BackColorSel() const { return backColorSel_; }
    void setBackColorSel(const QColor& c);
    QColor ForeColorSel() const { return foreColorSel_; }
    void setForeColorSel(const QColor& c);
    QColor BackColorBkg() const { return backColorBkg_; }
    void setBackColorBkg(const QColor& c);
    QColor GridColor() const { return gridColor_; }
    void setGridColor(const QColor& c);
    QColor GridColorFixed() const { return gridColorFixed_; }
    void setGridColorFixed(const QColor& c);
    // Grid line styles: 0 none, 1 to 3 both directions, 4 to 7 horizontal only, 8 to 11 vertical
    // only, 12 and 13 both (drawn as raised heading cells in fixed cells).
    int GridLines() const { return gridLines_; }
    void setGridLines(int style);
    int GridLinesFixed() const { return gridLinesFixed_; }
    void setGridLinesFixed(int style);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);

    // The resolved look of a cell (cell settings, then column and fixed alignment, then the grid).
    FlexCellStyle cellStyle(int r, int c) const;
    // True when the whole text, blanks around it aside, is one number as CellNumber reads it.
    static bool IsWholeNumber(const QString& text);
    // True when general alignment puts this text on the right: the trimmed text is a number,
    // digit-group commas allowed ("12,34,567.00").
    static bool IsNumberText(const QString& text);

    // ---- Files ----
    // Format 0 writes and reads the grid's own file (text, shape, widths, merges and cell settings);
    // format 6 writes the grid as a spreadsheet (GridSpreadsheetFile), and no other format is written.
    // Returns false when nothing was written or the file is no grid file (the grid is then left as it
    // was). The flags are accepted and not used.
    static constexpr int SpreadsheetFormat = 6;
    bool SaveGrid(const QString& file, int format = 0, int flags = 0) const;
    bool LoadGrid(const QString& file, int format = 0);
    // The grid's own file contents (format 0), also used for copies in memory.
    QByteArray saveGridBytes() const;
    bool loadGridBytes(const QByteArray& bytes);

protected:
    enum class Change { Content, Look, Shape };
    // Told after every change; the grid control repaints or lays itself out again.
    virtual void modelChanged(Change) {}
    // The selected block of a grid control (Clear where 2); a model alone has none.
    virtual FlexRange selectionRange() const { return FlexRange{}; }
    // The typed edit being stored (see TextBeforeEdit); set by the grid control around AfterEdit.
    struct EditedCell {
        int row = -1;
        int col = -1;
        QString before;
    };
    const std::optional<EditedCell>& editedCell() const { return editedCell_; }
    void setEditedCell(const std::optional<EditedCell>& cell) { editedCell_ = cell; }

private:
    // A cell's own look, held apart from the cell: most cells have none, so a grid of thousands of cells
    // stays small to fill and to copy. Copies copy the look.
    class LookSlot {
    public:
        LookSlot() = default;
        LookSlot(const LookSlot& o) : look_(o.look_ ? std::make_unique<FlexCellLook>(*o.look_) : nullptr) {}
        LookSlot& operator=(const LookSlot& o) {
            if (this != &o) look_ = o.look_ ? std::make_unique<FlexCellLook>(*o.look_) : nullptr;
            return *this;
        }
        LookSlot(LookSlot&&) noexcept = default;
        LookSlot& operator=(LookSlot&&) noexcept = default;
        explicit operator bool() const { return bool(look_); }
        FlexCellLook& operator*() { return *look_; }
        const FlexCellLook& operator*() const { return *look_; }
        FlexCellLook* operator->() { return look_.get(); }
        const FlexCellLook* operator->() const { return look_.get(); }
        void emplace() { look_ = std::make_unique<FlexCellLook>(); }
        void reset() { look_.reset(); }

    private:
        std::unique_ptr<FlexCellLook> look_;
    };
    struct CellData {
        QString text;
        LookSlot look;
    };
    struct RowInfo {
        std::vector<CellData> cells;
        int height = -1;
        bool hidden = false;
        bool merge = false;
        QVariant data;
    };
    struct ColInfo {
        int width = -1;
        bool hidden = false;
        bool merge = false;
        int alignment = 9;
        int fixedAlignment = -1;
        QString comboList;
        QVariant data;
    };

    bool validCell(int r, int c) const { return r >= 0 && c >= 0 && r < Rows() && c < Cols(); }
    bool validRow(int r) const { return r >= 0 && r < Rows(); }
    bool validCol(int c) const { return c >= 0 && c < Cols(); }
    FlexCellLook& lookFor(int r, int c);
    bool textsMerge(const QString& a, const QString& b) const;
    bool mergesAcross(int r, int c) const;  // cell (r, c) with (r, c + 1)
    bool mergesDown(int r, int c) const;    // cell (r, c) with (r + 1, c)
    bool plainMergeAcross(int r, int c) const;
    bool plainMergeDown(int r, int c) const;
    void rowRun(int r, int c, int& c1, int& c2) const;
    void copyFrom(const FlexGridModel& other);

    std::vector<RowInfo> rows_;
    std::vector<ColInfo> cols_;
    int fixedRows_ = 1;
    int fixedCols_ = 0;
    int frozenRows_ = 0;
    int frozenCols_ = 0;
    int rowHeightMin_ = 0;
    int mergeCells_ = 0;
    int mergeCompare_ = 0;

    QString fontName_ = QStringLiteral("Tahoma");
    double fontSize_ = 8.25;
    bool fontBold_ = false;
    bool fontItalic_ = false;
    bool fontUnderline_ = false;
    QColor backColor_ = QColor(Qt::white);
    QColor foreColor_ = QColor(Qt::black);
    QColor backColorFixed_ = QColor(0xE0, 0xE0, 0xE0);
    QColor foreColorFixed_ = QColor(Qt::black);
    QColor backColorSel_ = QColor(0x00, 0x78, 0xD7);
    QColor foreColorSel_ = QColor(Qt::white);
    QColor backColorBkg_ = QColor(0x80, 0x80, 0x80);
    QColor gridColor_ = QColor(0xC0, 0xC0, 0xC0);
    QColor gridColorFixed_ = QColor(0x80, 0x80, 0x80);
    int gridLines_ = 1;
    int gridLinesFixed_ = 2;
    bool wordWrap_ = false;
    std::optional<EditedCell> editedCell_;
    GridCellKinds cellKinds_;
};
