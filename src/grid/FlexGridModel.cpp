/*
 * Holds a spreadsheet-like grid in memory: rows that each carry one cell per column, column and
 * row settings, fixed and frozen counts, a grid-wide font and colors, and a look per cell that is
 * made only when a cell gets a setting of its own. Mutators keep every row at exactly Cols() cells
 * and the fixed and frozen counts inside the grid. Most of them then report a Shape, Look or
 * Content change through modelChanged. Reads go through cellStyle, which lays a cell's look over
 * column alignment over grid defaults, and through GetMergedRange, which grows a cell into its
 * merged block. SaveGrid and LoadGrid carry the whole grid to and from a file.
 */
#include "grid/FlexGridModel.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <limits>

#include "core/CellNumber.h"
#include "core/QueryCellTexts.h"
#include "core/ValueHelpers.h"
#include "grid/GridSpreadsheetFile.h"
#include "platform/SafeSave.h"

namespace {

// Anything outside -1..9 becomes -1, unset, rather than the nearest bound, so a bad value falls
// back to the column's alignment.
int clampAlignment(int a) { return (a >= -1 && a <= 9) ? a : -1; }

// Takes a QColor, a color name as text, or a non-negative integer passed to FlexColor. Null
// values, negative numbers and anything else give an invalid color, which cellStyle treats as
// unset.
QColor colorFromVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QColor();
    if (v.canConvert<QColor>() && v.typeId() == QMetaType::QColor) return v.value<QColor>();
    if (v.typeId() == QMetaType::QString) return QColor(v.toString());
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (ok && n >= 0) return FlexColor(quint32(n));
    return QColor();
}

// A font switch of one cell: 1 on, 0 off, -1 unset (the grid's own font applies).
int onOffOrUnset(const QVariant& v) { return v.isValid() ? int(v.toBool()) : -1; }

// Puts the corners of a block in order, the top left first.
void orderCorners(int& r1, int& c1, int& r2, int& c2) {
    if (r1 > r2) std::swap(r1, r2);
    if (c1 > c2) std::swap(c1, c2);
}

// Cuts an ordered block down to the cells of a grid of `rows` by `cols`; a block wholly outside
// comes out empty (r1 > r2 or c1 > c2).
void clipToGrid(int& r1, int& c1, int& r2, int& c2, int rows, int cols) {
    r1 = std::max(r1, 0);
    c1 = std::max(c1, 0);
    r2 = std::min(r2, rows - 1);
    c2 = std::min(c2, cols - 1);
}

// The frozen rows (or columns) kept within the scrollable ones: `count` in all, `fixed` of them fixed.
int frozenWithin(int frozen, int count, int fixed) { return std::clamp(frozen, 0, std::max(0, count - fixed)); }

// Hands `set` the item at `index`, or every item when the index is -1; false for any other index
// outside the list (nothing is set).
template <class Item, class Set>
bool setOneOrAll(std::vector<Item>& items, int index, Set set) {
    if (index == -1) {
        for (Item& item : items) set(item);
        return true;
    }
    if (index < 0 || index >= int(items.size())) return false;
    set(items[size_t(index)]);
    return true;
}

}  // namespace

// Columns are set first, so the two rows setRows adds are each made with two cells.
FlexGridModel::FlexGridModel() {
    setCols(2);
    setRows(2);
}

// The copy goes through copyFrom and, being a new grid, reports no change.
FlexGridModel::FlexGridModel(const FlexGridModel& other) { copyFrom(other); }

// Assignment reports one Shape change after copying; self-assignment does nothing and reports
// nothing.
FlexGridModel& FlexGridModel::operator=(const FlexGridModel& other) {
    if (this != &other) {
        copyFrom(other);
        modelChanged(Change::Shape);
    }
    return *this;
}

FlexGridModel::~FlexGridModel() = default;

// Cells outside the grid and fixed cells are always Heading. Elsewhere the cellKinds_ callback
// decides, and without a callback every cell is Typed.
CellKind FlexGridModel::CellKindAt(int r, int c) const {
    if (!validCell(r, c) || isFixedCell(r, c)) return CellKind::Heading;
    return cellKinds_.kindOf ? cellKinds_.kindOf(r, c) : CellKind::Typed;
}

// A cell in a hidden row or column takes no typing even when its kind would.
bool FlexGridModel::TakesTyping(int r, int c) const {
    return validCell(r, c) && isRowVisible(r) && isColVisible(c) && KindTakesTyping(CellKindAt(r, c));
}

// Copies member by member. cellKinds_ and editedCell_ are not among them, so each model keeps its
// own callback and cell in edit.
void FlexGridModel::copyFrom(const FlexGridModel& o) {
    rows_ = o.rows_;
    cols_ = o.cols_;
    fixedRows_ = o.fixedRows_;
    fixedCols_ = o.fixedCols_;
    frozenRows_ = o.frozenRows_;
    frozenCols_ = o.frozenCols_;
    rowHeightMin_ = o.rowHeightMin_;
    mergeCells_ = o.mergeCells_;
    mergeCompare_ = o.mergeCompare_;
    fontName_ = o.fontName_;
    fontSize_ = o.fontSize_;
    fontBold_ = o.fontBold_;
    fontItalic_ = o.fontItalic_;
    fontUnderline_ = o.fontUnderline_;
    backColor_ = o.backColor_;
    foreColor_ = o.foreColor_;
    backColorFixed_ = o.backColorFixed_;
    foreColorFixed_ = o.foreColorFixed_;
    backColorSel_ = o.backColorSel_;
    foreColorSel_ = o.foreColorSel_;
    backColorBkg_ = o.backColorBkg_;
    gridColor_ = o.gridColor_;
    gridColorFixed_ = o.gridColorFixed_;
    gridLines_ = o.gridLines_;
    gridLinesFixed_ = o.gridLinesFixed_;
    wordWrap_ = o.wordWrap_;
}

// ---------------------------------------------------------------- shape

void FlexGridModel::setRows(int rows) {
    // A negative count becomes 0, and an unchanged count reports nothing. New rows get one cell
    // per column, the fixed count is cut to the new total and frozen rows are bounded again: 5
    // rows with 1 fixed and 3 frozen, cut to 3 rows, leave 2 frozen.
    rows = std::max(0, rows);
    if (rows == Rows()) return;
    const int oldRows = Rows();
    rows_.resize(rows);
    for (int r = oldRows; r < rows; ++r) rows_[r].cells.resize(cols_.size());
    if (fixedRows_ > rows) fixedRows_ = rows;
    frozenRows_ = frozenWithin(frozenRows_, rows, fixedRows_);
    modelChanged(Change::Shape);
}

// Resizes the cells of every row so each keeps exactly Cols() cells, then bounds fixed and frozen
// columns the way setRows does for rows.
void FlexGridModel::setCols(int cols) {
    cols = std::max(0, cols);
    if (cols == Cols()) return;
    cols_.resize(cols);
    for (RowInfo& row : rows_) row.cells.resize(cols);
    if (fixedCols_ > cols) fixedCols_ = cols;
    frozenCols_ = frozenWithin(frozenCols_, cols, fixedCols_);
    modelChanged(Change::Shape);
}

// Asking for more fixed rows than exist grows the grid to that many rows, which then leaves no
// room for frozen rows.
void FlexGridModel::setFixedRows(int n) {
    n = std::max(0, n);
    if (n > Rows()) setRows(n);
    fixedRows_ = n;
    frozenRows_ = frozenWithin(frozenRows_, Rows(), fixedRows_);
    modelChanged(Change::Shape);
}

void FlexGridModel::setFixedCols(int n) {
    n = std::max(0, n);
    if (n > Cols()) setCols(n);
    fixedCols_ = n;
    frozenCols_ = frozenWithin(frozenCols_, Cols(), fixedCols_);
    modelChanged(Change::Shape);
}

// Frozen rows are counted among the scrollable ones, so the value is clamped to
// 0..Rows()-FixedRows().
void FlexGridModel::setFrozenRows(int n) {
    frozenRows_ = frozenWithin(n, Rows(), fixedRows_);
    modelChanged(Change::Shape);
}

void FlexGridModel::setFrozenCols(int n) {
    frozenCols_ = frozenWithin(n, Cols(), fixedCols_);
    modelChanged(Change::Shape);
}

// A stored -1 means the default width, and a column outside the grid reads as 0 wide.
int FlexGridModel::ColWidth(int c) const {
    if (!validCol(c)) return 0;
    const int w = cols_[c].width;
    return w < 0 ? DefaultColWidth : w;
}

void FlexGridModel::setColWidth(int c, int twips) {
    // Widths below -1 become -1, the default. Index -1 sets every column; a bad index changes
    // nothing and reports nothing.
    if (setOneOrAll(cols_, c, [&](ColInfo& col) { col.width = std::max(-1, twips); })) modelChanged(Change::Shape);
}

// Height 0 is returned as is. Any other height, including the default that -1 stands for, is
// raised to rowHeightMin_, so 200 with a minimum of 300 reads as 300.
int FlexGridModel::RowHeight(int r) const {
    if (!validRow(r)) return 0;
    const int h = rows_[r].height;
    if (h == 0) return 0;
    return std::max(h < 0 ? DefaultRowHeight : h, rowHeightMin_);
}

void FlexGridModel::setRowHeight(int r, int twips) {
    if (setOneOrAll(rows_, r, [&](RowInfo& row) { row.height = std::max(-1, twips); })) modelChanged(Change::Shape);
}

void FlexGridModel::setRowHeightMin(int twips) {
    rowHeightMin_ = std::max(0, twips);
    modelChanged(Change::Shape);
}

bool FlexGridModel::ColHidden(int c) const { return validCol(c) && cols_[c].hidden; }

void FlexGridModel::setColHidden(int c, bool hidden) {
    if (setOneOrAll(cols_, c, [&](ColInfo& col) { col.hidden = hidden; })) modelChanged(Change::Shape);
}

bool FlexGridModel::RowHidden(int r) const { return validRow(r) && rows_[r].hidden; }

void FlexGridModel::setRowHidden(int r, bool hidden) {
    if (setOneOrAll(rows_, r, [&](RowInfo& row) { row.hidden = hidden; })) modelChanged(Change::Shape);
}

// ---------------------------------------------------------------- column and row settings

int FlexGridModel::ColAlignment(int c) const { return validCol(c) ? cols_[c].alignment : 9; }

// Only 0..9 is accepted for a column and anything else is ignored, so a column alignment can never
// be unset, unlike the fixed alignment, which takes -1.
void FlexGridModel::setColAlignment(int c, int alignment) {
    if (alignment < 0 || alignment > 9) return;
    setOneOrAll(cols_, c, [&](ColInfo& col) { col.alignment = alignment; });
    modelChanged(Change::Look);
}

int FlexGridModel::FixedAlignment(int c) const { return validCol(c) ? cols_[c].fixedAlignment : -1; }

// -1 lets the column's own alignment apply to its fixed cells too, as cellStyle reads it; values
// outside -1..9 become -1.
void FlexGridModel::setFixedAlignment(int c, int alignment) {
    alignment = clampAlignment(alignment);
    setOneOrAll(cols_, c, [&](ColInfo& col) { col.fixedAlignment = alignment; });
    modelChanged(Change::Look);
}

QString FlexGridModel::ColComboList(int c) const { return validCol(c) ? cols_[c].comboList : QString(); }

// Combo lists, column data and row data are plain storage: setting them reports no change.
void FlexGridModel::setColComboList(int c, const QString& list) {
    setOneOrAll(cols_, c, [&](ColInfo& col) { col.comboList = list; });
}

QVariant FlexGridModel::ColData(int c) const { return validCol(c) ? cols_[c].data : QVariant(); }

// Only a single valid column is set here; -1 does not reach every column.
void FlexGridModel::setColData(int c, const QVariant& data) {
    if (validCol(c)) cols_[c].data = data;
}

QVariant FlexGridModel::RowData(int r) const { return validRow(r) ? rows_[r].data : QVariant(); }

void FlexGridModel::setRowData(int r, const QVariant& data) {
    if (validRow(r)) rows_[r].data = data;
}

// ---------------------------------------------------------------- merging

void FlexGridModel::setMergeCells(int mode) {
    // Modes outside 0..7 are clamped to the nearest bound, unlike alignments, which fall back to
    // unset.
    mergeCells_ = std::clamp(mode, 0, 7);
    modelChanged(Change::Look);
}

void FlexGridModel::setMergeCompare(int mode) {
    mergeCompare_ = std::clamp(mode, 0, 2);
    modelChanged(Change::Look);
}

bool FlexGridModel::MergeRow(int r) const { return validRow(r) && rows_[r].merge; }

void FlexGridModel::setMergeRow(int r, bool merge) {
    if (setOneOrAll(rows_, r, [&](RowInfo& row) { row.merge = merge; })) modelChanged(Change::Look);
}

bool FlexGridModel::MergeCol(int c) const { return validCol(c) && cols_[c].merge; }

void FlexGridModel::setMergeCol(int c, bool merge) {
    if (setOneOrAll(cols_, c, [&](ColInfo& col) { col.merge = merge; })) modelChanged(Change::Look);
}

// Empty texts never merge. Mode 1 ignores case, mode 2 also ignores surrounding spaces and refuses
// texts that are blank after trimming, and any other mode needs exact equality: "Sales " and
// "sales" merge only in mode 2.
bool FlexGridModel::textsMerge(const QString& a, const QString& b) const {
    if (a.isEmpty() || b.isEmpty()) return false;
    switch (mergeCompare_) {
        case 1:
            return a.compare(b, Qt::CaseInsensitive) == 0;
        case 2: {
            const QString ta = a.trimmed(), tb = b.trimmed();
            return !ta.isEmpty() && ta.compare(tb, Qt::CaseInsensitive) == 0;
        }
        default:
            return a == b;
    }
}

// Whether cell (r, c) joins its right neighbour, judged on this pair alone. The mode must allow
// merging, both cells must exist, the row must be marked for merging, and in the fixed-only mode
// both cells must be fixed.
bool FlexGridModel::plainMergeAcross(int r, int c) const {
    if (mergeCells_ == flexMergeNever || mergeCells_ == flexMergeSpill) return false;
    if (!validCell(r, c) || !validCell(r, c + 1) || !rows_[r].merge) return false;
    if (c + 1 == fixedCols_) return false;  // fixed and scrollable cells stay apart
    if (mergeCells_ == flexMergeFixedOnly && !(isFixedCell(r, c) && isFixedCell(r, c + 1))) return false;
    return textsMerge(rows_[r].cells[c].text, rows_[r].cells[c + 1].text);
}

// The downward counterpart of plainMergeAcross. The column must be marked for merging, and the
// pair may not span the last fixed row and the first scrollable one.
bool FlexGridModel::plainMergeDown(int r, int c) const {
    if (mergeCells_ == flexMergeNever || mergeCells_ == flexMergeSpill) return false;
    if (!validCell(r, c) || !validCell(r + 1, c) || !cols_[c].merge) return false;
    if (r + 1 == fixedRows_) return false;
    if (mergeCells_ == flexMergeFixedOnly && !(isFixedCell(r, c) && isFixedCell(r + 1, c))) return false;
    return textsMerge(rows_[r].cells[c].text, rows_[r + 1].cells[c].text);
}

// In the restricted row modes, the pair must also merge across in every row above it up to row 0.
// A single break above therefore stops the merge in every row below.
bool FlexGridModel::mergesAcross(int r, int c) const {
    if (!plainMergeAcross(r, c)) return false;
    if (mergeCells_ == flexMergeRestrictRows || mergeCells_ == flexMergeRestrictAll) {
        // Only where the cells above merge across too, all the way up.
        for (int k = r - 1; k >= 0; --k)
            if (!plainMergeAcross(k, c)) return false;
    }
    return true;
}

// In the restricted column modes, the pair must also merge down in every column to its left down
// to column 0.
bool FlexGridModel::mergesDown(int r, int c) const {
    if (!plainMergeDown(r, c)) return false;
    if (mergeCells_ == flexMergeRestrictColumns || mergeCells_ == flexMergeRestrictAll) {
        for (int k = c - 1; k >= 0; --k)
            if (!plainMergeDown(r, k)) return false;
    }
    return true;
}

// Finds the run of adjacent merging cells around c in row r and returns it as c1..c2. With texts A
// A A B in a merge row, c = 1 gives 0..2, and a row not marked for merging gives just c.
void FlexGridModel::rowRun(int r, int c, int& c1, int& c2) const {
    c1 = c2 = c;
    if (!MergeRow(r)) return;
    while (c1 > 0 && mergesAcross(r, c1 - 1)) --c1;
    while (c2 + 1 < Cols() && mergesAcross(r, c2)) ++c2;
}

// Grows (r, c) first across its row run, then up and down. A neighbouring row joins while both
// rows of the pair run over exactly the same columns and every one of those columns merges down.
// Outside the grid, or in the never and spill modes, the cell is its own block.
FlexRange FlexGridModel::GetMergedRange(int r, int c) const {
    FlexRange range{r, c, r, c};
    if (!validCell(r, c) || mergeCells_ == flexMergeNever || mergeCells_ == flexMergeSpill) return range;
    rowRun(r, c, range.col1, range.col2);
    // Rows join the block when they run over the same columns and every column merges down.
    auto joins = [&](int upper) {
        int a1, a2, b1, b2;
        rowRun(upper, range.col1, a1, a2);
        rowRun(upper + 1, range.col1, b1, b2);
        if (a1 != range.col1 || a2 != range.col2 || b1 != range.col1 || b2 != range.col2) return false;
        for (int k = range.col1; k <= range.col2; ++k)
            if (!mergesDown(upper, k)) return false;
        return true;
    };
    while (range.row1 > 0 && joins(range.row1 - 1)) --range.row1;
    while (range.row2 + 1 < Rows() && joins(range.row2)) ++range.row2;
    return range;
}

void FlexGridModel::GetMergedRange(int r, int c, int& r1, int& c1, int& r2, int& c2) const {
    const FlexRange m = GetMergedRange(r, c);
    r1 = m.row1;
    c1 = m.col1;
    r2 = m.row2;
    c2 = m.col2;
}

// ---------------------------------------------------------------- content

QString FlexGridModel::TextMatrix(int r, int c) const { return validCell(r, c) ? rows_[r].cells[c].text : QString(); }

// A write to a cell outside the grid is dropped without a change report.
void FlexGridModel::setTextMatrix(int r, int c, const QString& text) {
    if (!validCell(r, c)) return;
    rows_[r].cells[c].text = text;
    modelChanged(Change::Content);
}

// The number CellNumber reads from the cell's text at each call; no value is kept apart from the
// text.
double FlexGridModel::ValueMatrix(int r, int c) const { return CellNumber(TextMatrix(r, c)); }

// Gives the text from before the edit only for the cell currently being edited; any other cell
// gives nothing.
std::optional<QString> FlexGridModel::TextBeforeEdit(int r, int c) const {
    if (editedCell_ && editedCell_->row == r && editedCell_->col == c) return editedCell_->before;
    return std::nullopt;
}

// Creates the cell's look on first use. The caller must pass a valid cell, since no bounds check
// is made here.
FlexCellLook& FlexGridModel::lookFor(int r, int c) {
    LookSlot& look = rows_[r].cells[c].look;
    if (!look) look.emplace();
    return *look;
}

// Unlike lookFor, this never allocates: a cell without settings of its own gives null.
const FlexCellLook* FlexGridModel::cellLook(int r, int c) const {
    if (!validCell(r, c)) return nullptr;
    const LookSlot& look = rows_[r].cells[c].look;
    return look ? &*look : nullptr;
}

// Colors and fonts come through cellStyle, so they report what the cell shows, including grid and
// fixed defaults. Alignment, picture, check state and data are the cell's own values, read from a
// default look when it has none.
QVariant FlexGridModel::Cell(int setting, int r, int c) const {
    if (!validCell(r, c)) return QVariant();
    const FlexCellLook* look = cellLook(r, c);
    const FlexCellLook none;
    const FlexCellLook& l = look ? *look : none;
    const FlexCellStyle style = cellStyle(r, c);
    switch (setting) {
        case flexcpText:
            return TextMatrix(r, c);
        case flexcpAlignment:
            return l.alignment;
        case flexcpPicture:
            return l.picture.isNull() ? QVariant() : QVariant(l.picture);
        case flexcpPictureAlignment:
            return l.pictureAlignment;
        case flexcpChecked:
            return l.checked;
        case flexcpBackColor:
            return style.backColor;
        case flexcpForeColor:
            return style.foreColor;
        case flexcpFontName:
            return style.fontName;
        case flexcpFontSize:
            return style.fontSize;
        case flexcpFontBold:
            return style.bold;
        case flexcpFontItalic:
            return style.italic;
        case flexcpFontUnderline:
            return style.underline;
        case flexcpFontStrikethru:
            return style.strikethru;
        case flexcpValue:
            return ValueMatrix(r, c);
        case flexcpData:
            return l.userData;
        default:
            return QVariant();
    }
}

// A negative r2 or c2 means the single row or column of r1 or c1. The block is ordered and
// clipped, and a block wholly outside changes nothing. Text goes straight into the cells without
// making looks; every other setting makes a look in each cell of the block.
void FlexGridModel::setCell(int setting, int r1, int c1, int r2, int c2, const QVariant& value) {
    if (r2 < 0) r2 = r1;
    if (c2 < 0) c2 = c1;
    orderCorners(r1, c1, r2, c2);
    clipToGrid(r1, c1, r2, c2, Rows(), Cols());
    if (r1 > r2 || c1 > c2) return;
    // The color is converted once for the whole block; for other settings it stays unused.
    const QColor color =
        (setting == flexcpBackColor || setting == flexcpForeColor) ? colorFromVariant(value) : QColor();
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            if (setting == flexcpText) {
                rows_[r].cells[c].text = value.toString();
                continue;
            }
            FlexCellLook& l = lookFor(r, c);
            switch (setting) {
                case flexcpAlignment:
                    // An invalid variant unsets the alignment, and so does any value outside
                    // -1..9.
                    l.alignment = clampAlignment(value.isValid() ? value.toInt() : -1);
                    break;
                case flexcpPicture:
                    l.picture = value.value<QImage>();
                    break;
                case flexcpPictureAlignment:
                    l.pictureAlignment = std::clamp(value.toInt(), 0, 9);
                    break;
                case flexcpChecked:
                    l.checked = std::clamp(value.toInt(), 0, 2);
                    break;
                case flexcpBackColor:
                    l.backColor = color;
                    break;
                case flexcpForeColor:
                    l.foreColor = color;
                    break;
                case flexcpFontName:
                    l.fontName = value.toString();
                    break;
                case flexcpFontSize:
                    // Negative sizes become 0, which cellStyle reads as unset.
                    l.fontSize = std::max(0.0, value.toDouble());
                    break;
                case flexcpFontBold:
                    // The variant's bool turns a font switch on or off, and an invalid variant
                    // gives the switch back to the grid's font.
                    l.bold = onOffOrUnset(value);
                    break;
                case flexcpFontItalic:
                    l.italic = onOffOrUnset(value);
                    break;
                case flexcpFontUnderline:
                    l.underline = onOffOrUnset(value);
                    break;
                case flexcpFontStrikethru:
                    l.strikethru = onOffOrUnset(value);
                    break;
                case flexcpData:
                    l.userData = value;
                    break;
                default:
                    break;
            }
        }
    }
    // Text writes report Content; every other setting reports Look.
    modelChanged(setting == flexcpText ? Change::Content : Change::Look);
}

// Edges on the outside of the block take left, top, right and bottom, and edges between cells
// inside it take vertical and horizontal. A negative width keeps that edge as it was, while the
// color is set on every cell. In a 2 by 2 block the top-left cell gets left, top, right = vertical
// and bottom = horizontal.
void FlexGridModel::CellBorderRange(int r1, int c1, int r2, int c2, const QColor& color, int left, int top, int right,
                                    int bottom, int vertical, int horizontal) {
    orderCorners(r1, c1, r2, c2);
    clipToGrid(r1, c1, r2, c2, Rows(), Cols());
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            FlexCellBorder& b = lookFor(r, c).border;
            const int l = c == c1 ? left : vertical;
            const int rt = c == c2 ? right : vertical;
            const int t = r == r1 ? top : horizontal;
            const int bt = r == r2 ? bottom : horizontal;
            if (l >= 0) b.left = l;
            if (rt >= 0) b.right = rt;
            if (t >= 0) b.top = t;
            if (bt >= 0) b.bottom = bt;
            b.color = color;
        }
    }
    modelChanged(Change::Look);
}

// Rows are joined by \r and cells by \t, with no trailing separator. The block is not clipped, so
// cells outside the grid give empty text.
QString FlexGridModel::ClipRange(int r1, int c1, int r2, int c2) const {
    orderCorners(r1, c1, r2, c2);
    QString out;
    for (int r = r1; r <= r2; ++r) {
        if (r > r1) out += QLatin1Char('\r');
        for (int c = c1; c <= c2; ++c) {
            if (c > c1) out += QLatin1Char('\t');
            out += TextMatrix(r, c);
        }
    }
    return out;
}

// Line breaks of any kind become \r and one closing break is dropped. Lines then fill rows and
// tab-separated fields fill columns, both kept inside the block and the grid. The result is the
// top-left corner with the furthest row and column written, and row2 and col2 stay -1 when nothing
// was written. Pasting "1\t2\r\n3\t4\r\n" into 0,0..5,5 gives 0,0..1,1.
FlexRange FlexGridModel::setClipRange(int r1, int c1, int r2, int c2, const QString& text) {
    orderCorners(r1, c1, r2, c2);
    FlexRange last{r1, c1, -1, -1};
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    if (t.endsWith(QLatin1Char('\r'))) t.chop(1);  // a closing line break adds no row
    const QStringList lines = t.split(QLatin1Char('\r'));
    for (int i = 0; i < lines.size() && r1 + i <= r2; ++i) {
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        for (int j = 0; j < fields.size() && c1 + j <= c2; ++j) {
            const int r = r1 + i, c = c1 + j;
            if (!validCell(r, c)) continue;
            rows_[r].cells[c].text = fields[j];
            last.row2 = std::max(last.row2, r);
            last.col2 = std::max(last.col2, c);
        }
    }
    modelChanged(Change::Content);
    return last;
}

// Count counts every non-blank text, numbers or not. Sum, average, maximum and minimum use only
// texts IsWholeNumber accepts, and give 0 when there are none. For "10", "abc", "" and "20" the
// sum is 30, the count 3 and the average 15. Unknown functions give 0.
double FlexGridModel::Aggregate(int function, int r1, int c1, int r2, int c2) const {
    orderCorners(r1, c1, r2, c2);
    clipToGrid(r1, c1, r2, c2, Rows(), Cols());
    double sum = 0, mx = -std::numeric_limits<double>::infinity(), mn = std::numeric_limits<double>::infinity();
    int numbers = 0, filled = 0;
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            const QString& text = rows_[r].cells[c].text;
            if (!text.trimmed().isEmpty()) ++filled;
            if (!IsWholeNumber(text)) continue;
            const double v = CellNumber(text);
            ++numbers;
            sum += v;
            mx = std::max(mx, v);
            mn = std::min(mn, v);
        }
    }
    switch (function) {
        case flexSTSum:
            return sum;
        case flexSTCount:
            return filled;
        case flexSTAverage:
            return numbers ? sum / numbers : 0;
        case flexSTMax:
            return numbers ? mx : 0;
        case flexSTMin:
            return numbers ? mn : 0;
        default:
            return 0;
    }
}

// `what` picks what is cleared: 0 text and look, 1 look only, 2 text only, 3 only the user data of
// cells that have a look.
void FlexGridModel::ClearRange(int r1, int c1, int r2, int c2, int what) {
    orderCorners(r1, c1, r2, c2);
    clipToGrid(r1, c1, r2, c2, Rows(), Cols());
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            CellData& cell = rows_[r].cells[c];
            if (what == 0 || what == 2) cell.text.clear();
            if (what == 0 || what == 1) cell.look.reset();
            if (what == 3 && cell.look) cell.look->userData = QVariant();
        }
    }
    modelChanged(Change::Look);
}

// `where` 1 is the area past the fixed rows and columns, 2 the current selection (nothing when
// there is none), and anything else the whole grid.
void FlexGridModel::Clear(int where, int what) {
    if (where == 1) {
        ClearRange(fixedRows_, fixedCols_, Rows() - 1, Cols() - 1, what);
    } else if (where == 2) {
        const FlexRange sel = selectionRange();
        if (sel.row1 >= 0 && sel.col1 >= 0) ClearRange(sel.row1, sel.col1, sel.row2, sel.col2, what);
    } else
        ClearRange(0, 0, Rows() - 1, Cols() - 1, what);
}

// -1 removes the last row. Fixed rows and indexes outside the grid are refused with false.
bool FlexGridModel::RemoveItem(int row) {
    if (row == -1) row = Rows() - 1;
    if (!validRow(row) || row < fixedRows_) return false;
    rows_.erase(rows_.begin() + row);
    frozenRows_ = frozenWithin(frozenRows_, Rows(), fixedRows_);
    modelChanged(Change::Shape);
    return true;
}

// An index outside 0..Rows() appends the row. The item is split on tabs into columns from column 0
// on, and surplus fields are dropped.
void FlexGridModel::AddItem(const QString& item, int row) {
    if (row < 0 || row > Rows()) row = Rows();
    RowInfo info;
    info.cells.resize(cols_.size());
    const QStringList fields = item.split(QLatin1Char('\t'));
    for (int c = 0; c < fields.size() && c < Cols(); ++c) info.cells[c].text = fields[c];
    rows_.insert(rows_.begin() + row, std::move(info));
    modelChanged(Change::Shape);
}

// Replaces every row past the fixed ones with the query's rows. The columns become the fixed ones
// plus one per field, and the last fixed row gets the field names. Data starts at column
// FixedCols(), leaving the fixed columns of data rows empty. Fixed rows keep their other texts.
void FlexGridModel::setDataSource(QSqlQuery& query) {
    const QSqlRecord record = query.record();
    const int fields = record.count();
    setCols(fixedCols_ + fields);
    std::vector<RowInfo> data;
    // size() is only a hint and is -1 when the driver cannot report it; the rows are read with
    // next() either way.
    if (query.size() > 0) data.reserve(size_t(query.size()));
    const QueryCellTexts texts(query);
    while (query.next()) {
        RowInfo row;
        row.cells.resize(cols_.size());
        for (int f = 0; f < fields; ++f) row.cells[fixedCols_ + f].text = texts.text(f);
        data.push_back(std::move(row));
    }
    // The grid is cut back to its fixed rows only after the whole query is read, and the data rows
    // are then moved in behind them.
    rows_.resize(fixedRows_);
    for (RowInfo& row : rows_) row.cells.resize(cols_.size());
    if (fixedRows_ > 0)
        for (int f = 0; f < fields; ++f) rows_[fixedRows_ - 1].cells[fixedCols_ + f].text = record.fieldName(f);
    rows_.insert(rows_.end(), std::make_move_iterator(data.begin()), std::make_move_iterator(data.end()));
    frozenRows_ = frozenWithin(frozenRows_, Rows(), fixedRows_);
    modelChanged(Change::Shape);
}

// ---------------------------------------------------------------- look

#define FLEX_SETTER(name, member, type, kind) \
    void FlexGridModel::set##name(type v) {   \
        member = v;                           \
        modelChanged(Change::kind);           \
    }
// A font name change is reported as Shape, like a font size change; the other settings report only
// Look.
FLEX_SETTER(FontName, fontName_, const QString&, Shape)
FLEX_SETTER(FontBold, fontBold_, bool, Look)
FLEX_SETTER(FontItalic, fontItalic_, bool, Look)
FLEX_SETTER(FontUnderline, fontUnderline_, bool, Look)
FLEX_SETTER(BackColor, backColor_, const QColor&, Look)
FLEX_SETTER(ForeColor, foreColor_, const QColor&, Look)
FLEX_SETTER(BackColorFixed, backColorFixed_, const QColor&, Look)
FLEX_SETTER(ForeColorFixed, foreColorFixed_, const QColor&, Look)
FLEX_SETTER(BackColorSel, backColorSel_, const QColor&, Look)
FLEX_SETTER(ForeColorSel, foreColorSel_, const QColor&, Look)
FLEX_SETTER(BackColorBkg, backColorBkg_, const QColor&, Look)
FLEX_SETTER(GridColor, gridColor_, const QColor&, Look)
FLEX_SETTER(GridColorFixed, gridColorFixed_, const QColor&, Look)
FLEX_SETTER(WordWrap, wordWrap_, bool, Look)
#undef FLEX_SETTER

void FlexGridModel::setFontSize(double points) {
    // A zero or negative size is ignored and the current size stays.
    if (points <= 0) return;
    fontSize_ = points;
    modelChanged(Change::Shape);
}

// Grid line styles are clamped into 0..13.
void FlexGridModel::setGridLines(int style) {
    gridLines_ = std::clamp(style, 0, 13);
    modelChanged(Change::Look);
}

void FlexGridModel::setGridLinesFixed(int style) {
    gridLinesFixed_ = std::clamp(style, 0, 13);
    modelChanged(Change::Look);
}

// Like IsWholeNumber, but allows digit-group commas. Each comma must sit before the decimal point
// and the exponent with a digit on both sides: "1,234.5" and "12,34" pass, while "1,,2", ",5" and
// "1.2,3" fail. The commas are then removed and the rest is checked.
bool FlexGridModel::IsNumberText(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return false;
    // Digit-group commas are allowed between digits of the whole part.
    const int point = t.indexOf(QLatin1Char('.'));
    // The position of the first e or E, or the text's length when there is none.
    const int ePos = [&] {
        for (int i = 0; i < t.size(); ++i)
            if (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E')) return i;
        return int(t.size());
    }();
    const int wholeEnd = point >= 0 ? std::min(point, ePos) : ePos;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i] != QLatin1Char(',')) continue;
        if (i >= wholeEnd) return false;
        const bool digitBefore = i > 0 && t[i - 1].isDigit();
        const bool digitAfter = i + 1 < wholeEnd && t[i + 1].isDigit();
        if (!digitBefore || !digitAfter) return false;
    }
    t.remove(QLatin1Char(','));
    return IsWholeNumber(t);
}

// True only when CellNumber reads at least one character from the text and nothing but whitespace
// follows what it read.
bool FlexGridModel::IsWholeNumber(const QString& text) {
    int end = 0;
    CellNumber(text, &end);
    if (end == 0) return false;
    for (int i = end; i < text.size(); ++i)
        if (!text.at(i).isSpace()) return false;
    return true;
}

// Lays settings from broad to narrow. It starts from the grid font and the normal or fixed colors,
// then the column alignment, then for fixed cells the column's fixed alignment when set, and last
// every set value of the cell's own look.
FlexCellStyle FlexGridModel::cellStyle(int r, int c) const {
    FlexCellStyle s;
    s.fixed = isFixedCell(r, c);
    s.fontName = fontName_;
    s.fontSize = fontSize_;
    s.bold = fontBold_;
    s.italic = fontItalic_;
    s.underline = fontUnderline_;
    s.backColor = s.fixed ? backColorFixed_ : backColor_;
    s.foreColor = s.fixed ? foreColorFixed_ : foreColor_;
    int align = ColAlignment(c);
    if (s.fixed && FixedAlignment(c) >= 0) align = FixedAlignment(c);
    if (const FlexCellLook* l = cellLook(r, c)) {
        if (l->alignment >= 0) align = l->alignment;
        if (l->backColor.isValid()) s.backColor = l->backColor;
        if (l->foreColor.isValid()) s.foreColor = l->foreColor;
        if (!l->fontName.isEmpty()) s.fontName = l->fontName;
        if (l->fontSize > 0) s.fontSize = l->fontSize;
        if (l->bold >= 0) s.bold = l->bold;
        if (l->italic >= 0) s.italic = l->italic;
        if (l->underline >= 0) s.underline = l->underline;
        if (l->strikethru >= 0) s.strikethru = l->strikethru;
    }
    s.alignment = align;
    // Alignment 9 right-aligns only text IsNumberText accepts, with vertical value 1. Values 0..8
    // run in threes: 0..2 left, 3..5 centre, 6..8 right, with vertical value align % 3, so 7 is
    // right with vertical 1.
    if (align == 9) {
        s.alignRight = IsNumberText(TextMatrix(r, c));
        s.verticalAlignment = 1;
    } else {
        s.alignCenter = align >= 3 && align <= 5;
        s.alignRight = align >= 6 && align <= 8;
        s.verticalAlignment = align % 3;
    }
    return s;
}

// ---------------------------------------------------------------- files

bool FlexGridModel::SaveGrid(const QString& file, int format, int) const {
    // The spreadsheet format goes to the spreadsheet writer. Format 0 is the JSON of
    // saveGridBytes, written by SaveFileContent, and any other format fails. The third argument is
    // ignored.
    if (format == SpreadsheetFormat) return SaveGridAsSpreadsheet(*this, file);
    if (format != 0) return false;
    return SaveFileContent(file, saveGridBytes());
}

bool FlexGridModel::LoadGrid(const QString& file, int format) {
    if (format != 0) return false;
    // Regular files only: a device or a pipe could be read for ever or block.
    if (!QFileInfo(file).isFile()) return false;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return false;
    // A grid file is never large: nothing past the limit is read, and a larger file is refused.
    constexpr qint64 limit = 256 * 1024 * 1024;
    const QByteArray bytes = in.read(limit + 1);
    if (bytes.size() > limit) return false;
    // Parsing and checking are left to loadGridBytes, which leaves the grid as it was when it
    // fails.
    return loadGridBytes(bytes);
}
