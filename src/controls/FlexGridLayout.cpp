// Where rows and columns are drawn: the drawn column widths, the scroll position and bars, and the
// cells at a point of the viewport.
#include <QRegularExpression>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <optional>

#include "controls/FlexGrid.h"
#include "controls/FlexGridInternal.h"

using flexgrid::kPadding;

namespace {

// What separates the words of a caption.
const QRegularExpression& blanks() {
    // Built once on first use and shared by every caller; it matches runs of whitespace, so
    // splitting with Qt::SkipEmptyParts yields the words of a caption.
    static const QRegularExpression re(QStringLiteral("\\s+"));
    return re;
}

}  // namespace

// Rebuilds the layout only when it is marked dirty, the viewport width has changed, or the row or
// column count no longer matches. colPos_ and rowPos_ hold running totals with one more entry than
// items: entry i is where item i starts and the last entry is the total. Heights 20, hidden and 15
// give 0, 20, 20, 35.
void FlexGrid::ensureLayout() const {
    // The size checks catch rows or columns added or removed even when layoutDirty_ was not set.
    if (!layoutDirty_ && layoutWidth_ == viewport()->width() && colPos_.size() == size_t(Cols() + 1) &&
        rowPos_.size() == size_t(Rows() + 1))
        return;
    // Columns first: layoutColumns also records the width the layout was made for.
    layoutColumns();
    rowPos_.assign(size_t(Rows() + 1), 0);
    for (int r = 0; r < Rows(); ++r)
        rowPos_[r + 1] = rowPos_[r] + (isRowVisible(r) ? std::max(1, TwipsToPixels(RowHeight(r))) : 0);
    // Cleared only once both arrays are rebuilt.
    layoutDirty_ = false;
}

// The widest heading in the fixed rows that covers this column alone. An out-of-range column or an
// empty heading contributes 0.
int FlexGrid::HeadingTextWidth(int col) const {
    if (col < 0 || col >= Cols()) return 0;
    int widest = 0;
    for (int r = 0; r < std::min(FixedRows(), Rows()); ++r) {
        const QString& text = TextMatrix(r, col);
        if (text.isEmpty()) continue;
        const FlexRange b = GetMergedRange(r, col);
        if (b.col1 != b.col2) continue;  // a heading over several columns is shared out among them
        widest = std::max(widest, headingWidthFor(r, col, text));
    }
    return widest;
}

// The narrowest width that shows a heading whole: on one line, or, in a grid that wraps words, on
// as many lines as the heading cell's height holds (never narrower than its longest word).
int FlexGrid::headingWidthFor(int row, int col, const QString& text) const {
    const QFontMetrics fm(fontFor(cellStyle(row, col)));
    // Padding on both sides plus 3 pixels; the row captions in layoutColumns use the same
    // allowance.
    const int pad = 2 * kPadding + 3;
    int oneLine = 0;
    // The widest line when the text is broken only at its own newlines.
    for (const QString& line : text.split(QLatin1Char('\n'))) oneLine = std::max(oneLine, fm.horizontalAdvance(line));
    if (!WordWrap()) return oneLine + pad;
    const FlexRange b = GetMergedRange(row, col);
    // Starts at -3 so that 3 pixels of the merged block's height are left as margin; hidden rows
    // add nothing.
    int height = -3;
    for (int r = b.row1; r <= b.row2 && r < Rows(); ++r)
        height += isRowVisible(r) ? std::max(1, TwipsToPixels(RowHeight(r))) : 0;
    int longestWord = 0;
    for (const QString& word : text.split(blanks(), Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, fm.horizontalAdvance(word));
    // Whether the text, wrapped at width w in a box tall enough never to cut it, stays within the
    // heading's height.
    auto fits = [&](int w) {
        return fm.boundingRect(QRect(0, 0, w, 100000), Qt::TextWordWrap, text).height() <= height;
    };
    // Binary search between the longest word and the one-line width for the narrowest width that
    // still fits; this relies on a narrower width never needing fewer lines.
    int lo = longestWord, hi = oneLine;
    // A single word, or a text too tall even on one line, takes its one-line width. With a
    // one-line width of 80, a longest word of 45 and room for two lines, the search runs over
    // 45..80.
    if (lo >= hi || !fits(hi)) return hi + pad;
    while (lo < hi) {
        // hi always stays a width that fits and lo moves past widths that do not, so the loop ends
        // with lo == hi at the narrowest fitting width.
        const int mid = (lo + hi) / 2;
        if (fits(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return hi + pad;
}

// The drawn widths: the design widths applied to the viewport's width (grown to fill it, or with
// FitColumns scaled to fill it exactly), never below the heading texts; what does not fit scrolls.
void FlexGrid::layoutColumns() const {
    // design holds each visible column's width converted to pixels; least holds the width its
    // texts need.
    const int n = Cols();
    layoutWidth_ = viewport()->width();
    std::vector<double> design(size_t(n), 0), least(size_t(n), 0);
    double designTotal = 0;
    for (int c = 0; c < n; ++c) {
        // Hidden columns keep design and width 0, so they take no space and are left out of the
        // scaling.
        if (!isColVisible(c)) continue;
        design[size_t(c)] = std::max(1, TwipsToPixels(ColWidth(c)));
        least[size_t(c)] = HeadingTextWidth(c);
        designTotal += design[size_t(c)];
    }
    // The captions of the fixed columns beside the rows (serial numbers, short row captions) keep their
    // words whole; a grid that wraps breaks longer captions between words.
    for (int c = 0; c < std::min(FixedCols(), n); ++c) {
        if (design[size_t(c)] <= 0) continue;
        // Emplaced again for every cell, because the font can differ from cell to cell.
        std::optional<QFontMetrics> fm;
        for (int r = FixedRows(); r < Rows(); ++r) {
            const QString& text = TextMatrix(r, c);
            if (text.isEmpty() || !isRowVisible(r)) continue;
            const FlexRange b = GetMergedRange(r, c);
            if (b.col1 != b.col2) continue;
            fm.emplace(fontFor(cellStyle(r, c)));
            int w = 0;
            if (WordWrap()) {
                for (const QString& word : text.split(blanks(), Qt::SkipEmptyParts))
                    w = std::max(w, fm->horizontalAdvance(word));
            } else {
                w = fm->horizontalAdvance(text);
            }
            least[size_t(c)] = std::max(least[size_t(c)], double(w + 2 * kPadding + 3));
        }
    }
    // A heading over several columns asks each of them for a share by its design width.
    for (int r = 0; r < std::min(FixedRows(), Rows()); ++r) {
        for (int c = 0; c < n; ++c) {
            const FlexRange b = GetMergedRange(r, c);
            if (b.col1 == b.col2 || b.col1 != c || b.row1 != r || TextMatrix(r, c).isEmpty()) continue;
            double spanDesign = 0;
            // Hidden columns add 0 design here, so they also get a share of 0.
            for (int k = b.col1; k <= b.col2 && k < n; ++k) spanDesign += design[size_t(k)];
            if (spanDesign <= 0) continue;
            const int text = headingWidthFor(r, c, TextMatrix(r, c));
            // Each column's share is proportional to its design width and rounded up. A heading
            // needing 150 over columns designed at 60 and 40 asks 90 and 60.
            for (int k = b.col1; k <= b.col2 && k < n; ++k)
                least[size_t(k)] = std::max(least[size_t(k)], std::ceil(text * design[size_t(k)] / spanDesign));
        }
    }
    std::vector<double> width(size_t(n), 0);
    const double avail = layoutWidth_;
    // FitColumns scales in both directions so that the columns fill the viewport exactly;
    // otherwise columns only grow, and only when they would leave the viewport partly empty. In
    // every other case each column takes its design width, raised to its least, and the rest
    // scrolls.
    const bool scale = designTotal > 0 && avail > 0 && (fitColumns_ || designTotal < avail);
    if (scale) {
        // Columns held at their heading width take theirs; the others share what is left by design.
        std::vector<bool> held(size_t(n), false);
        double factor = 1;
        // Each pass computes the factor for the free columns and holds any whose scaled width
        // would fall below its least. It repeats until a pass holds nothing more, so there are at
        // most n passes. With 300 available, designs of 100 and 100 and leasts of 0 and 180: the
        // first pass gives factor 1.5 and holds the second column at 180; the second pass gives
        // factor 1.2, so 120 + 180 = 300.
        for (bool changed = true; changed;) {
            changed = false;
            double heldTotal = 0, freeDesign = 0;
            for (int c = 0; c < n; ++c) {
                if (design[size_t(c)] <= 0) continue;
                if (held[size_t(c)])
                    heldTotal += least[size_t(c)];
                else
                    freeDesign += design[size_t(c)];
            }
            // When the held columns take more than is available, the factor drops below 1, or
            // below 0 with FitColumns. With no free column left, the factor is not used.
            factor = freeDesign > 0 ? (avail - heldTotal) / freeDesign : 1;
            if (!fitColumns_) factor = std::max(factor, 1.0);
            for (int c = 0; c < n; ++c) {
                if (design[size_t(c)] <= 0 || held[size_t(c)]) continue;
                if (design[size_t(c)] * factor < least[size_t(c)]) held[size_t(c)] = changed = true;
            }
        }
        for (int c = 0; c < n; ++c)
            if (design[size_t(c)] > 0)
                width[size_t(c)] = held[size_t(c)] ? least[size_t(c)] : design[size_t(c)] * factor;
    } else {
        for (int c = 0; c < n; ++c)
            if (design[size_t(c)] > 0) width[size_t(c)] = std::max(design[size_t(c)], least[size_t(c)]);
    }
    // Kept so that a change in the drawn widths can be detected below.
    const std::vector<int> before = colPos_;
    colPos_.assign(size_t(n + 1), 0);
    // Rounded by running total, so that columns that fill the viewport end exactly at its edge.
    double running = 0;
    for (int c = 0; c < n; ++c) {
        if (width[size_t(c)] <= 0) {
            colPos_[c + 1] = colPos_[c];
            continue;
        }
        running += width[size_t(c)];
        // Whole-pixel minimums and floors of the running total keep every column at its minimum.
        colPos_[c + 1] = std::max(colPos_[c] + 1, int(std::floor(running + 1e-6)));
    }
    // Wrapped texts take other heights in columns of other widths: the rows are fitted again.
    if (rowFit_.col1 >= 0 && WordWrap() && colPos_ != before && !rowRefitPending_) {
        // layoutColumns is const, but it runs inside ensureLayout, so the refit is queued on the
        // mutable object instead of being run here.
        auto* self = const_cast<FlexGrid*>(this);
        self->rowRefitPending_ = true;
        // Queued so that AutoSize runs after the current layout or paint has returned, rather than
        // inside ensureLayout.
        QMetaObject::invokeMethod(
            self,
            [self] {
                self->rowRefitPending_ = false;
                const RowFit fit = self->rowFit_;
                // Checked again when the refit runs, since the recorded range, the column count or
                // autoSizeMode_ may have changed in the meantime.
                if (fit.col1 < 0 || fit.col2 >= self->Cols() || self->autoSizeMode_ == 0) return;
                self->AutoSize(fit.col1, fit.col2, fit.equal, fit.extraSpace);
            },
            Qt::QueuedConnection);
    }
}

void FlexGrid::setFitColumns(bool on) {
    if (fitColumns_ == on) return;
    fitColumns_ = on;
    // Marked dirty so that updateScrollBars, through ensureLayout, lays the columns out again.
    layoutDirty_ = true;
    updateScrollBars();
    viewport()->update();
}

// The drawn width, which is 0 for a hidden or out-of-range column.
int FlexGrid::ColPixelWidth(int col) const {
    if (col < 0 || col >= Cols()) return 0;
    ensureLayout();
    return colPx(col);
}

int FlexGrid::fixedHeightPx() const {
    ensureLayout();
    // Where the first scrolling row starts, which is the total height of the rows that do not
    // scroll.
    return rowPos_[nonScrollRows()];
}

int FlexGrid::fixedWidthPx() const {
    ensureLayout();
    return colPos_[nonScrollCols()];
}

// Walks back from item `from` (rows or columns), which has `used` pixels in view already, over the
// items before it while they still fit in `avail` pixels, never before `first`; the item it stops at.
template <class Size>
static int walkBackWhileFits(int from, int used, int first, int avail, Size size) {
    // With from 10, used 0, avail 50 and items 9, 8 and 7 at 20 pixels each, it takes 9 and 8 (40
    // pixels) and stops at 8, because adding 7 would reach 60.
    int t = from;
    while (t - 1 >= first && used + size(t - 1) <= avail) used += size(--t);
    return t;
}

int FlexGrid::maxTopRow() const {
    ensureLayout();
    const int first = nonScrollRows();
    if (Rows() <= first) return first;
    const int avail = viewport()->height() - fixedHeightPx();
    // Starting past the last row with nothing used, the walk finds the highest top row that still
    // shows the last row whole.
    const int t = walkBackWhileFits(Rows(), 0, first, avail, [this](int r) { return rowPx(r); });
    // If not even the last row fits, the walk returns Rows(), which is clamped to the last row.
    return std::clamp(t, first, Rows() - 1);
}

int FlexGrid::maxLeftCol() const {
    ensureLayout();
    const int first = nonScrollCols();
    if (Cols() <= first) return first;
    const int avail = viewport()->width() - fixedWidthPx();
    const int t = walkBackWhileFits(Cols(), 0, first, avail, [this](int c) { return colPx(c); });
    return std::clamp(t, first, Cols() - 1);
}

void FlexGrid::updateScrollBars() {
    // The guard stops re-entry: changing the policies, ranges or values can resize the viewport or
    // scroll it, which leads back here through resizeEvent or scrollContentsBy.
    if (inScrollUpdate_) return;
    inScrollUpdate_ = true;
    ensureLayout();
    // Bit 2 of scrollBars_ enables the vertical bar and bit 1 the horizontal one.
    setVerticalScrollBarPolicy((scrollBars_ & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy((scrollBars_ & 1) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const int firstRow = nonScrollRows(), firstCol = nonScrollCols();
    // The positions are clamped before the ranges are set, so the setValue calls below stay in
    // range.
    topRow_ = std::clamp(topRow_, firstRow, std::max(firstRow, maxTopRow()));
    leftCol_ = std::clamp(leftCol_, firstCol, std::max(firstCol, maxLeftCol()));
    QScrollBar* v = verticalScrollBar();
    v->setRange(firstRow, std::max(firstRow, maxTopRow()));
    // Estimated from the height of the first scrolling row alone.
    v->setPageStep(
        std::max(1, (viewport()->height() - fixedHeightPx()) / std::max(1, TwipsToPixels(RowHeight(firstRow)))));
    v->setValue(topRow_);
    QScrollBar* h = horizontalScrollBar();
    h->setRange(firstCol, std::max(firstCol, maxLeftCol()));
    // A quarter of the scrolling columns, and at least 1.
    h->setPageStep(std::max(1, (Cols() - firstCol) / 4));
    h->setValue(leftCol_);
    inScrollUpdate_ = false;
}

// The scroll bar values are row and column indices, not pixels, so the deltas are ignored and the
// whole viewport is repainted. An open editor follows its cell and is hidden when the cell scrolls
// out of view.
void FlexGrid::scrollContentsBy(int, int) {
    topRow_ = verticalScrollBar()->value();
    leftCol_ = horizontalScrollBar()->value();
    if (editing_) {
        const QRect rc = cellRect(editRow_, editCol_);
        if (QWidget* ed = editor()) {
            if (rc.isEmpty())
                ed->hide();
            else {
                ed->setGeometry(rc);
                ed->show();
            }
        }
    }
    viewport()->update();
}

void FlexGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Runs after the base class has resized the viewport, so the new width makes ensureLayout lay
    // the columns out again.
    updateScrollBars();
    if (editing_)
        if (QWidget* ed = editor()) ed->setGeometry(cellRect(editRow_, editCol_));
}

QSize FlexGrid::sizeHint() const { return QSize(480, 240); }

void FlexGrid::setTopRow(int row) {
    ensureLayout();
    const int first = nonScrollRows();
    // Clamped between the first scrolling row and maxTopRow; when every row fits, both bounds are
    // the first scrolling row.
    topRow_ = std::clamp(row, first, std::max(first, maxTopRow()));
    updateScrollBars();
    viewport()->update();
}

void FlexGrid::setLeftCol(int col) {
    ensureLayout();
    const int first = nonScrollCols();
    leftCol_ = std::clamp(col, first, std::max(first, maxLeftCol()));
    updateScrollBars();
    viewport()->update();
}

// Only scrolling rows and columns cause scrolling. A cell above or left of the view becomes the
// first shown. A cell whose end lies past the view is shown as the last whole item, by walking
// back from it with its own size already counted.
void FlexGrid::ShowCell(int row, int col) {
    ensureLayout();
    if (row >= nonScrollRows() && row < Rows()) {
        const int avail = viewport()->height() - fixedHeightPx();
        if (row < topRow_) {
            setTopRow(row);
        } else if (rowPos_[row + 1] - rowPos_[topRow_] > avail) {
            setTopRow(walkBackWhileFits(row, rowPx(row), nonScrollRows(), avail, [this](int r) { return rowPx(r); }));
        }
    }
    if (col >= nonScrollCols() && col < Cols()) {
        const int avail = viewport()->width() - fixedWidthPx();
        if (col < leftCol_) {
            setLeftCol(col);
        } else if (colPos_[col + 1] - colPos_[leftCol_] > avail) {
            setLeftCol(walkBackWhileFits(col, colPx(col), nonScrollCols(), avail, [this](int c) { return colPx(c); }));
        }
    }
}

void FlexGrid::setScrollBars(int which) {
    // Values outside 0..3 are clamped into it.
    scrollBars_ = std::clamp(which, 0, 3);
    updateScrollBars();
}

// Fixed columns sit at their own offsets; a scrolling column is shifted so that leftCol_ starts at
// the fixed width. A column before leftCol_ lands left of the fixed area.
int FlexGrid::colX(int c) const {
    ensureLayout();
    if (c < nonScrollCols()) return colPos_[c];
    return fixedWidthPx() + colPos_[c] - colPos_[std::min(leftCol_, Cols())];
}

int FlexGrid::rowY(int r) const {
    ensureLayout();
    if (r < nonScrollRows()) return rowPos_[r];
    return fixedHeightPx() + rowPos_[r] - rowPos_[std::min(topRow_, Rows())];
}

// Inside the fixed band, a point is searched among the fixed items; elsewhere it is turned into a
// layout offset from topRow_ or leftCol_. If either axis misses (past the last item, or an item
// scrolled out), both outputs are -1 and the result is false.
bool FlexGrid::cellAt(const QPoint& pos, int& row, int& col) const {
    ensureLayout();
    row = col = -1;
    const int fw = fixedWidthPx(), fh = fixedHeightPx();
    // Intervals are half-open, so an item with zero size can never be found.
    auto find = [](const std::vector<int>& position, int from, int to, int offset) {
        for (int i = from; i < to; ++i)
            if (offset >= position[i] && offset < position[i + 1]) return i;
        return -1;
    };
    if (pos.y() < fh)
        row = find(rowPos_, 0, nonScrollRows(), pos.y());
    else
        row = find(rowPos_, topRow_, Rows(), pos.y() - fh + rowPos_[std::min(topRow_, Rows())]);
    if (pos.x() < fw)
        col = find(colPos_, 0, nonScrollCols(), pos.x());
    else
        col = find(colPos_, leftCol_, Cols(), pos.x() - fw + colPos_[std::min(leftCol_, Cols())]);
    if (row < 0 || col < 0) {
        row = col = -1;
        return false;
    }
    return true;
}

QRect FlexGrid::cellRect(int row, int col) const {
    ensureLayout();
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return QRect();
    const bool scrollRow = row >= nonScrollRows(), scrollCol = col >= nonScrollCols();
    // A cell scrolled out before topRow_ or leftCol_ gives an empty rectangle, even when its
    // merged block still reaches into view.
    if ((scrollRow && row < topRow_) || (scrollCol && col < leftCol_)) return QRect();
    const FlexRange b = GetMergedRange(row, col);
    const Pane pane{scrollRow ? topRow_ : 0,
                    0,
                    scrollCol ? leftCol_ : 0,
                    0,
                    scrollCol ? fixedWidthPx() : 0,
                    scrollRow ? fixedHeightPx() : 0,
                    QRect(),
                    QRect()};
    // For a merged cell the rectangle spans the whole block, from its first row and column to the
    // end of its last.
    const QRect rc(QPoint(pane.x(*this, b.col1), pane.y(*this, b.row1)),
                   QPoint(pane.x(*this, b.col2 + 1) - 1, pane.y(*this, b.row2 + 1) - 1));
    // Clipped to the viewport, so a partly visible cell gives its visible part and a cell entirely
    // outside the viewport gives an empty rectangle.
    return rc.intersected(viewport()->rect());
}
