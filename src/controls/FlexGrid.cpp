#include "controls/FlexGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <optional>

#include "controls/VbKeys.h"

// One of the four areas of the view: the fixed and frozen corner, the heading rows over the
// scrolling columns, the heading columns beside the scrolling rows, and the scrolling cells.
struct FlexGrid::Pane {
    int r0, rEnd;  // rows [r0, rEnd)
    int c0, cEnd;  // columns [c0, cEnd)
    int x0, y0;    // where row r0 and column c0 start on the viewport
    QRect clip;
    int x(const FlexGrid& g, int c) const { return x0 + g.colPos_[c] - g.colPos_[c0]; }
    int y(const FlexGrid& g, int r) const { return y0 + g.rowPos_[r] - g.rowPos_[r0]; }
};

namespace {

constexpr int kPadding = 2;

// What separates the words of a caption.
const QRegularExpression& blanks() {
    static const QRegularExpression re(QStringLiteral("\\s+"));
    return re;
}
constexpr int kCheckSize = 13;

Qt::Alignment qtAlignment(const FlexCellStyle& s) {
    Qt::Alignment a = s.alignRight ? Qt::AlignRight : (s.alignCenter ? Qt::AlignHCenter : Qt::AlignLeft);
    a |= s.verticalAlignment == 0 ? Qt::AlignTop : (s.verticalAlignment == 2 ? Qt::AlignBottom : Qt::AlignVCenter);
    return a;
}

bool drawsHorizontal(int style) { return style != 0 && !(style >= 8 && style <= 11) && style != 7; }
bool drawsVertical(int style) { return style != 0 && !(style >= 4 && style <= 7) && style != 11; }
bool raisedStyle(int style) {
    return style == 2 || style == 3 || style == 5 || style == 6 || style == 9 || style == 10 || style >= 12;
}

// Single-line cell texts laid out once per font and kept: a grid repaints the same texts again and
// again (scrolling, the cursor moving), and laying a text out is most of what drawing it costs.
struct FontTexts {
    QHash<QString, QStaticText> texts;
    double lineHeight = 0;  // ascent + descent: the height drawText gives one line
};

FontTexts& textsFor(const QFont& font) {
    static QHash<QString, FontTexts> cache;
    static QFont last;
    static FontTexts* lastTexts = nullptr;
    if (lastTexts && font == last) return *lastTexts;
    int entries = 0;
    for (const FontTexts& f : cache) entries += int(f.texts.size());
    if (entries > 50000) cache.clear();
    FontTexts& t = cache[font.key()];
    if (t.lineHeight == 0) {
        const QFontMetricsF fm(font);
        t.lineHeight = fm.ascent() + fm.descent();
    }
    last = font;
    lastTexts = &t;
    return t;
}

const QStaticText& preparedText(FontTexts& cache, const QFont& font, const QString& text) {
    auto it = cache.texts.find(text);
    if (it == cache.texts.end()) {
        QStaticText prepared(text);
        prepared.setTextFormat(Qt::PlainText);
        prepared.prepare(QTransform(), font);
        it = cache.texts.insert(text, prepared);
    }
    return *it;
}

bool singleLine(const QString& text) {
    for (const QChar ch : text)
        if (ch == u'\n' || ch == u'\r' || ch == u'\t' || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator)
            return false;
    return true;
}

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    installEventFilter(this);  // Tab between cells (eventFilter)
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setBorderStyle(1);
    clampCursor();
    updateScrollBars();
}

FlexGrid::~FlexGrid() {
    closingEditor_ = true;  // no AfterEdit while the grid goes away
}

// ---------------------------------------------------------------- model changes and layout

void FlexGrid::modelChanged(Change change) {
    // Heading texts and fonts set the narrowest a column is drawn.
    if (change != Change::Shape && !headingsChanged_ && std::min(FixedRows(), Rows()) > 0) {
        headingsChanged_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                headingsChanged_ = false;
                layoutDirty_ = true;
                updateScrollBars();
            },
            Qt::QueuedConnection);
    }
    if (change == Change::Shape) {
        layoutDirty_ = true;
        clampCursor();
        if (editing_ && (editRow_ >= Rows() || editCol_ >= Cols())) FinishEditing(true);
        if (!scrollUpdatePending_) {
            scrollUpdatePending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    scrollUpdatePending_ = false;
                    updateScrollBars();
                },
                Qt::QueuedConnection);
        }
    }
    if (!redraw_ || updatePending_) return;
    updatePending_ = true;
    viewport()->update();
}

void FlexGrid::ensureLayout() const {
    if (!layoutDirty_ && layoutWidth_ == viewport()->width() && colPos_.size() == size_t(Cols() + 1) &&
        rowPos_.size() == size_t(Rows() + 1))
        return;
    layoutColumns();
    rowPos_.assign(size_t(Rows() + 1), 0);
    for (int r = 0; r < Rows(); ++r)
        rowPos_[r + 1] = rowPos_[r] + (isRowVisible(r) ? std::max(1, TwipsToPixels(RowHeight(r))) : 0);
    layoutDirty_ = false;
}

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
    const int pad = 2 * kPadding + 3;
    int oneLine = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) oneLine = std::max(oneLine, fm.horizontalAdvance(line));
    if (!WordWrap()) return oneLine + pad;
    const FlexRange b = GetMergedRange(row, col);
    int height = -3;
    for (int r = b.row1; r <= b.row2 && r < Rows(); ++r)
        height += isRowVisible(r) ? std::max(1, TwipsToPixels(RowHeight(r))) : 0;
    int longestWord = 0;
    for (const QString& word : text.split(blanks(), Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, fm.horizontalAdvance(word));
    auto fits = [&](int w) {
        return fm.boundingRect(QRect(0, 0, w, 100000), Qt::TextWordWrap, text).height() <= height;
    };
    int lo = longestWord, hi = oneLine;
    if (lo >= hi || !fits(hi)) return hi + pad;
    while (lo < hi) {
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
    const int n = Cols();
    layoutWidth_ = viewport()->width();
    std::vector<double> design(size_t(n), 0), least(size_t(n), 0);
    double designTotal = 0;
    for (int c = 0; c < n; ++c) {
        if (!isColVisible(c)) continue;
        design[size_t(c)] = std::max(1, TwipsToPixels(ColWidth(c)));
        least[size_t(c)] = HeadingTextWidth(c);
        designTotal += design[size_t(c)];
    }
    // The captions of the fixed columns beside the rows (serial numbers, short row captions) keep their
    // words whole; a grid that wraps breaks longer captions between words.
    for (int c = 0; c < std::min(FixedCols(), n); ++c) {
        if (design[size_t(c)] <= 0) continue;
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
            for (int k = b.col1; k <= b.col2 && k < n; ++k) spanDesign += design[size_t(k)];
            if (spanDesign <= 0) continue;
            const int text = headingWidthFor(r, c, TextMatrix(r, c));
            for (int k = b.col1; k <= b.col2 && k < n; ++k)
                least[size_t(k)] = std::max(least[size_t(k)], std::ceil(text * design[size_t(k)] / spanDesign));
        }
    }
    std::vector<double> width(size_t(n), 0);
    const double avail = layoutWidth_;
    const bool scale = designTotal > 0 && avail > 0 && (fitColumns_ || designTotal < avail);
    if (scale) {
        // Columns held at their heading width take theirs; the others share what is left by design.
        std::vector<bool> held(size_t(n), false);
        double factor = 1;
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
        auto* self = const_cast<FlexGrid*>(this);
        self->rowRefitPending_ = true;
        QMetaObject::invokeMethod(
            self,
            [self] {
                self->rowRefitPending_ = false;
                const RowFit fit = self->rowFit_;
                if (fit.col1 < 0 || fit.col2 >= self->Cols() || self->autoSizeMode_ == 0) return;
                self->AutoSize(fit.col1, fit.col2, fit.equal, fit.extraSpace);
            },
            Qt::QueuedConnection);
    }
}

void FlexGrid::setFitColumns(bool on) {
    if (fitColumns_ == on) return;
    fitColumns_ = on;
    layoutDirty_ = true;
    updateScrollBars();
    viewport()->update();
}

int FlexGrid::ColPixelWidth(int col) const {
    if (col < 0 || col >= Cols()) return 0;
    ensureLayout();
    return colPx(col);
}

int FlexGrid::fixedHeightPx() const {
    ensureLayout();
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
    int t = from;
    while (t - 1 >= first && used + size(t - 1) <= avail) used += size(--t);
    return t;
}

int FlexGrid::maxTopRow() const {
    ensureLayout();
    const int first = nonScrollRows();
    if (Rows() <= first) return first;
    const int avail = viewport()->height() - fixedHeightPx();
    const int t = walkBackWhileFits(Rows(), 0, first, avail, [this](int r) { return rowPx(r); });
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
    if (inScrollUpdate_) return;
    inScrollUpdate_ = true;
    ensureLayout();
    setVerticalScrollBarPolicy((scrollBars_ & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy((scrollBars_ & 1) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const int firstRow = nonScrollRows(), firstCol = nonScrollCols();
    topRow_ = std::clamp(topRow_, firstRow, std::max(firstRow, maxTopRow()));
    leftCol_ = std::clamp(leftCol_, firstCol, std::max(firstCol, maxLeftCol()));
    QScrollBar* v = verticalScrollBar();
    v->setRange(firstRow, std::max(firstRow, maxTopRow()));
    v->setPageStep(
        std::max(1, (viewport()->height() - fixedHeightPx()) / std::max(1, TwipsToPixels(RowHeight(firstRow)))));
    v->setValue(topRow_);
    QScrollBar* h = horizontalScrollBar();
    h->setRange(firstCol, std::max(firstCol, maxLeftCol()));
    h->setPageStep(std::max(1, (Cols() - firstCol) / 4));
    h->setValue(leftCol_);
    inScrollUpdate_ = false;
}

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
    updateScrollBars();
    if (editing_)
        if (QWidget* ed = editor()) ed->setGeometry(cellRect(editRow_, editCol_));
}

QSize FlexGrid::sizeHint() const { return QSize(480, 240); }

void FlexGrid::setTopRow(int row) {
    ensureLayout();
    const int first = nonScrollRows();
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
    scrollBars_ = std::clamp(which, 0, 3);
    updateScrollBars();
}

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

bool FlexGrid::cellAt(const QPoint& pos, int& row, int& col) const {
    ensureLayout();
    row = col = -1;
    const int fw = fixedWidthPx(), fh = fixedHeightPx();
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
    if ((scrollRow && row < topRow_) || (scrollCol && col < leftCol_)) return QRect();
    const FlexRange b = GetMergedRange(row, col);
    const Pane pane{
        scrollRow ? topRow_ : 0,         0,      scrollCol ? leftCol_ : 0, 0, scrollCol ? fixedWidthPx() : 0,
        scrollRow ? fixedHeightPx() : 0, QRect()};
    const QRect rc(QPoint(pane.x(*this, b.col1), pane.y(*this, b.row1)),
                   QPoint(pane.x(*this, b.col2 + 1) - 1, pane.y(*this, b.row2 + 1) - 1));
    return rc.intersected(viewport()->rect());
}

// ---------------------------------------------------------------- painting

QFont FlexGrid::fontFor(const FlexCellStyle& s) const {
    QFont f(s.fontName);
    f.setPointSizeF(s.fontSize > 0 ? s.fontSize : 8.25);
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    f.setStrikeOut(s.strikethru);
    return f;
}

void FlexGrid::paintEvent(QPaintEvent* event) {
    updatePending_ = false;
    if (!redraw_) return;
    ensureLayout();
    QPainter p(viewport());
    p.fillRect(event->rect(), BackColorBkg());
    const int fw = fixedWidthPx(), fh = fixedHeightPx();
    const int w = viewport()->width(), h = viewport()->height();
    const int nsr = nonScrollRows(), nsc = nonScrollCols();
    const Pane panes[4] = {
        {0, nsr, 0, nsc, 0, 0, QRect(0, 0, fw, fh)},
        {0, nsr, leftCol_, Cols(), fw, 0, QRect(fw, 0, w - fw, fh)},
        {topRow_, Rows(), 0, nsc, 0, fh, QRect(0, fh, fw, h - fh)},
        {topRow_, Rows(), leftCol_, Cols(), fw, fh, QRect(fw, fh, w - fw, h - fh)},
    };
    for (const Pane& pane : panes) {
        if (pane.clip.isEmpty() || pane.r0 >= pane.rEnd || pane.c0 >= pane.cEnd) continue;
        if (!pane.clip.intersects(event->rect())) continue;
        paintPane(p, pane);
    }
}

void FlexGrid::paintPane(QPainter& p, const Pane& pane) {
    p.save();
    p.setClipRect(pane.clip);
    paintFontValid_ = false;
    std::vector<FlexRange> drawn;  // merged blocks already painted in this pane
    const bool merging = MergeCells() != flexMergeNever;
    for (int r = pane.r0; r < pane.rEnd && pane.y(*this, r) < pane.clip.bottom() + 1; ++r) {
        if (rowPx(r) == 0) continue;
        for (int c = pane.c0; c < pane.cEnd && pane.x(*this, c) < pane.clip.right() + 1; ++c) {
            if (colPx(c) == 0) continue;
            FlexRange block{r, c, r, c};
            if (merging) {
                block = GetMergedRange(r, c);
                if (!block.isSingleCell()) {
                    if (std::find(drawn.begin(), drawn.end(), block) != drawn.end()) continue;
                    drawn.push_back(block);
                }
            }
            const QRect rect(QPoint(pane.x(*this, block.col1), pane.y(*this, block.row1)),
                             QPoint(pane.x(*this, block.col2 + 1) - 1, pane.y(*this, block.row2 + 1) - 1));
            paintBlock(p, block, rect);
        }
    }
    p.restore();
}

void FlexGrid::paintBlock(QPainter& p, const FlexRange& b, const QRect& rect) {
    const int r = b.row1, c = b.col1;
    const FlexCellStyle s = cellStyle(r, c);
    const FlexCellLook* look = cellLook(r, c);
    const FlexRange sel = selection();
    const bool isCursor = b.contains(row_, col_);
    const bool showSel = highLight_ == 1 || (highLight_ == 2 && hasFocus());
    bool selected = showSel && !s.fixed && sel.row1 >= 0 && sel.contains(r, c);
    if (selected && isCursor && focusRect_ != 0) selected = false;  // the cursor cell shows its focus rectangle
    const QColor back = selected ? BackColorSel() : s.backColor;
    const QColor fore = selected ? ForeColorSel() : s.foreColor;
    p.fillRect(rect, back);

    QRect content = rect.adjusted(kPadding, 1, -kPadding - 1, -2);
    if (look && (look->checked == 1 || look->checked == 2)) {
        const QRect box(content.left(), content.center().y() - kCheckSize / 2, kCheckSize, kCheckSize);
        p.setPen(QPen(fore, 1));
        p.setBrush(Qt::white);
        p.drawRect(box.adjusted(0, 0, -1, -1));
        if (look->checked == 1) {
            p.setPen(QPen(Qt::black, 2));
            p.drawLine(box.left() + 3, box.center().y(), box.left() + 5, box.bottom() - 3);
            p.drawLine(box.left() + 5, box.bottom() - 3, box.right() - 3, box.top() + 3);
        }
        p.setBrush(Qt::NoBrush);
        content.setLeft(content.left() + kCheckSize + 3);
    }
    if (look && !look->picture.isNull()) {
        const QImage& img = look->picture;
        if (look->pictureAlignment == 9) {
            p.drawImage(rect, img);
        } else {
            QSize size = img.size();
            if (size.width() > rect.width() || size.height() > rect.height())
                size.scale(rect.size(), Qt::KeepAspectRatio);
            const int a = look->pictureAlignment;
            const int x =
                a <= 2 ? rect.left() : (a <= 5 ? rect.center().x() - size.width() / 2 : rect.right() - size.width());
            const int v = a % 3;
            const int y =
                v == 0 ? rect.top() : (v == 1 ? rect.center().y() - size.height() / 2 : rect.bottom() - size.height());
            p.drawImage(QRect(QPoint(x, y), size), img);
            if (a >= 6) content.setRight(content.right() - size.width());
            if (a <= 2) content.setLeft(content.left() + size.width());
        }
    }
    const QString& text = TextMatrix(r, c);
    if (!text.isEmpty()) {
        // Most cells share the grid's font: build and set a font only when it changes.
        if (!paintFontValid_ || s.fontName != paintFontName_ || s.fontSize != paintFontSize_ ||
            paintFontFlags_ != (s.bold | s.italic << 1 | s.underline << 2 | s.strikethru << 3)) {
            paintFontName_ = s.fontName;
            paintFontSize_ = s.fontSize;
            paintFontFlags_ = s.bold | s.italic << 1 | s.underline << 2 | s.strikethru << 3;
            paintFontValid_ = true;
            p.setFont(fontFor(s));
        }
        p.setPen(fore);
        Qt::Alignment align = qtAlignment(s);
        bool drawn = false;
        if (singleLine(text)) {
            // One line: placed as the aligned drawText would place it, from the kept layout.
            FontTexts& texts = textsFor(p.font());
            const QStaticText& prepared = preparedText(texts, p.font(), text);
            const double width = prepared.size().width(), height = texts.lineHeight;
            if (!(WordWrap() && width > content.width())) {
                double x = content.left(), y = content.top();
                if (align & Qt::AlignRight)
                    x += content.width() - width;
                else if (align & Qt::AlignHCenter)
                    x += (content.width() - width) / 2;
                if (align & Qt::AlignBottom)
                    y += content.height() - height;
                else if (align & Qt::AlignVCenter)
                    y += (content.height() - height) / 2;
                const bool clip = width > content.width() || height > content.height();
                if (clip) {
                    p.save();
                    p.setClipRect(content, Qt::IntersectClip);
                }
                p.drawStaticText(QPointF(x, y), prepared);
                if (clip) p.restore();
                drawn = true;
            }
        }
        if (!drawn) {
            int flags = int(align);
            if (WordWrap()) flags |= Qt::TextWordWrap;
            p.drawText(content, flags, text);
        }
    }

    // Grid lines on the right and bottom edges.
    const int style = s.fixed ? GridLinesFixed() : GridLines();
    const QColor lineColor = s.fixed ? GridColorFixed() : GridColor();
    if (s.fixed && raisedStyle(style)) {
        p.setPen(QColor(Qt::white));
        if (drawsHorizontal(style)) p.drawLine(rect.topLeft(), rect.topRight());
        if (drawsVertical(style)) p.drawLine(rect.topLeft(), rect.bottomLeft());
    }
    p.setPen(lineColor);
    if (drawsHorizontal(style)) p.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (drawsVertical(style)) p.drawLine(rect.topRight(), rect.bottomRight());

    // Cell borders: the block's edges come from its corner cells.
    auto border = [&](int br, int bc) -> const FlexCellBorder* {
        const FlexCellLook* l = cellLook(br, bc);
        return l && !l->border.isEmpty() ? &l->border : nullptr;
    };
    const FlexCellBorder* tl = border(b.row1, b.col1);
    const FlexCellBorder* tr = border(b.row1, b.col2);
    const FlexCellBorder* bl = border(b.row2, b.col1);
    auto edge = [&](const FlexCellBorder* from, int width, QPoint a, QPoint z) {
        if (!from || width <= 0) return;
        p.setPen(QPen(from->color.isValid() ? from->color : QColor(Qt::black), width, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(a, z);
    };
    if (tl)
        edge(tl, tl->left, QPoint(rect.left() + tl->left / 2, rect.top()),
             QPoint(rect.left() + tl->left / 2, rect.bottom()));
    if (tl)
        edge(tl, tl->top, QPoint(rect.left(), rect.top() + tl->top / 2),
             QPoint(rect.right(), rect.top() + tl->top / 2));
    if (tr)
        edge(tr, tr->right, QPoint(rect.right() - (tr->right - 1) / 2, rect.top()),
             QPoint(rect.right() - (tr->right - 1) / 2, rect.bottom()));
    if (bl)
        edge(bl, bl->bottom, QPoint(rect.left(), rect.bottom() - (bl->bottom - 1) / 2),
             QPoint(rect.right(), rect.bottom() - (bl->bottom - 1) / 2));

    if (isCursor && focusRect_ != 0 && !editing_) {
        const QRect f = rect.adjusted(1, 1, -2, -2);
        switch (focusRect_) {
            case 1:
                p.setPen(QPen(fore, 1, Qt::DotLine));
                p.drawRect(f);
                break;
            case 2:
                p.setPen(QPen(fore, 2));
                p.drawRect(f.adjusted(0, 0, -1, -1));
                break;
            case 4:
            case 5:
                p.setPen(focusRect_ == 4 ? QColor(Qt::white) : QColor(Qt::darkGray));
                p.drawLine(f.topLeft(), f.topRight());
                p.drawLine(f.topLeft(), f.bottomLeft());
                p.setPen(focusRect_ == 4 ? QColor(Qt::darkGray) : QColor(Qt::white));
                p.drawLine(f.bottomLeft(), f.bottomRight());
                p.drawLine(f.topRight(), f.bottomRight());
                break;
            default:
                p.setPen(QPen(fore, 1));
                p.drawRect(f);
                break;
        }
    }
}

// ---------------------------------------------------------------- selection

void FlexGrid::clampCursor() {
    if (Rows() == 0 || Cols() == 0) {
        row_ = col_ = rowSel_ = colSel_ = -1;
    } else {
        const bool headingsMoved = lastFixedRows_ != FixedRows() || lastFixedCols_ != FixedCols();
        if (row_ < 0 || (headingsMoved && row_ < FixedRows())) row_ = rowSel_ = std::min(FixedRows(), Rows() - 1);
        if (col_ < 0 || (headingsMoved && col_ < FixedCols())) col_ = colSel_ = std::min(FixedCols(), Cols() - 1);
        row_ = std::clamp(row_, 0, Rows() - 1);
        col_ = std::clamp(col_, 0, Cols() - 1);
        rowSel_ = std::clamp(rowSel_ < 0 ? row_ : rowSel_, 0, Rows() - 1);
        colSel_ = std::clamp(colSel_ < 0 ? col_ : colSel_, 0, Cols() - 1);
    }
    lastFixedRows_ = FixedRows();
    lastFixedCols_ = FixedCols();
    topRow_ = std::max(topRow_, nonScrollRows());
    leftCol_ = std::max(leftCol_, nonScrollCols());
}

FlexRange FlexGrid::selection() const {
    if (row_ < 0 || col_ < 0) return FlexRange{};
    return FlexRange{std::min(row_, rowSel_), std::min(col_, colSel_), std::max(row_, rowSel_),
                     std::max(col_, colSel_)};
}

void FlexGrid::applySelectionMode(int& row, int& col, int& rowSel, int& colSel) const {
    (void)row;
    (void)rowSel;
    if (selectionMode_ == 1 || selectionMode_ == 3) {
        col = std::min(FixedCols(), Cols() - 1);
        colSel = Cols() - 1;
    } else if (selectionMode_ == 2) {
        row = std::min(FixedRows(), Rows() - 1);
        rowSel = Rows() - 1;
    }
}

void FlexGrid::moveSelection(int row, int col, int rowSel, int colSel) {
    if (Rows() == 0 || Cols() == 0) return;
    row = std::clamp(row, 0, Rows() - 1);
    col = std::clamp(col, 0, Cols() - 1);
    rowSel = std::clamp(rowSel, 0, Rows() - 1);
    colSel = std::clamp(colSel, 0, Cols() - 1);
    applySelectionMode(row, col, rowSel, colSel);
    if (row == row_ && col == col_ && rowSel == rowSel_ && colSel == colSel_) return;
    if (editing_) FinishEditing(false);
    const int oldRowSel = rowSel_, oldColSel = colSel_;
    const bool cellMoved = row != row_ || col != col_;
    row_ = row;
    col_ = col;
    rowSel_ = rowSel;
    colSel_ = colSel;
    viewport()->update();
    if (cellMoved) emit RowColChange();
    emit AfterSelChange(oldRowSel, oldColSel, rowSel_, colSel_);
}

void FlexGrid::setRow(int row) {
    if (row < 0 || row >= Rows()) return;
    moveSelection(row, col_, row, colSel_);
}

void FlexGrid::setCol(int col) {
    if (col < 0 || col >= Cols()) return;
    moveSelection(row_, col, rowSel_, col);
}

void FlexGrid::setRowSel(int row) {
    if (row < 0 || row >= Rows()) return;
    moveSelection(row_, col_, row, colSel_);
}

void FlexGrid::setColSel(int col) {
    if (col < 0 || col >= Cols()) return;
    moveSelection(row_, col_, rowSel_, col);
}

void FlexGrid::Select(int row, int col, int row2, int col2) {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return;
    if (row2 < 0 || row2 >= Rows()) row2 = row;
    if (col2 < 0 || col2 >= Cols()) col2 = col;
    moveSelection(row, col, row2, col2);
}

void FlexGrid::setSelectionMode(int mode) {
    selectionMode_ = std::clamp(mode, 0, 3);
    if (row_ >= 0) moveSelection(row_, col_, rowSel_, colSel_);
    viewport()->update();
}

int FlexGrid::CellLeft() const { return PixelsToTwips(cellRect(row_, col_).left() + viewport()->x()); }
int FlexGrid::CellTop() const { return PixelsToTwips(cellRect(row_, col_).top() + viewport()->y()); }
int FlexGrid::CellWidth() const { return PixelsToTwips(cellRect(row_, col_).width()); }
int FlexGrid::CellHeight() const { return PixelsToTwips(cellRect(row_, col_).height()); }

QString FlexGrid::Clip() const {
    const FlexRange s = selection();
    return s.row1 < 0 ? QString() : ClipRange(s.row1, s.col1, s.row2, s.col2);
}

void FlexGrid::setClip(const QString& text) {
    const FlexRange s = selection();
    if (s.row1 < 0) return;
    const FlexRange set = setClipRange(s.row1, s.col1, s.row2, s.col2, text);
    // A pasted text takes no more than its column's own limit, as the editor would: the grid shows
    // what will be stored.
    if (colEditMaxLength_.empty()) return;
    for (int r = set.row1; r <= set.row2; ++r)
        for (int c = set.col1; c <= set.col2; ++c) {
            const int limit = ColEditMaxLength(c);
            const QString cell = TextMatrix(r, c);
            if (limit <= 0 || cell.size() <= limit) continue;
            QString cut = cell.left(limit);
            if (cut.back().isHighSurrogate()) cut.chop(1);  // never half a character
            setTextMatrix(r, c, cut);
        }
}

void FlexGrid::setText(const QString& text) { setCellSetting(flexcpText, text); }

void FlexGrid::setCellSetting(int setting, const QVariant& value) {
    if (row_ < 0 || col_ < 0) return;
    if (fillStyle_ == 1) {
        const FlexRange s = selection();
        setCell(setting, s.row1, s.col1, s.row2, s.col2, value);
    } else {
        setCell(setting, row_, col_, value);
    }
}

void FlexGrid::CellBorder(const QColor& color, int left, int top, int right, int bottom, int vertical, int horizontal) {
    const FlexRange s = selection();
    if (s.row1 >= 0)
        CellBorderRange(s.row1, s.col1, s.row2, s.col2, color, left, top, right, bottom, vertical, horizontal);
}

// ---------------------------------------------------------------- auto-size

void FlexGrid::AutoSize(int col1, int col2, bool equal, int extraSpace) {
    if (col2 < 0) col2 = col1;
    if (col1 > col2) std::swap(col1, col2);
    col1 = std::max(col1, 0);
    col2 = std::min(col2, Cols() - 1);
    if (col1 > col2) return;
    if (autoSizeMode_ != 0) rowFit_ = {col1, col2, equal, extraSpace};
    ensureLayout();
    // Most cells share a font: measure with the metrics of the last font until the font changes.
    std::optional<QFontMetrics> lastMetrics;
    QString lastName;
    double lastSize = 0;
    int lastFlags = -1;
    auto metrics = [&](const FlexCellStyle& s) -> const QFontMetrics& {
        const int flags = s.bold | s.italic << 1 | s.underline << 2 | s.strikethru << 3;
        if (!lastMetrics || s.fontName != lastName || s.fontSize != lastSize || flags != lastFlags) {
            lastMetrics.emplace(fontFor(s));
            lastName = s.fontName;
            lastSize = s.fontSize;
            lastFlags = flags;
        }
        return *lastMetrics;
    };
    if (autoSizeMode_ == 0) {
        std::vector<int> widths;
        for (int c = col1; c <= col2; ++c) {
            int best = 0;
            for (int r = 0; r < Rows(); ++r) {
                const QString& text = TextMatrix(r, c);
                if (text.isEmpty()) continue;
                const FlexRange b = GetMergedRange(r, c);
                if (b.col1 != b.col2) continue;  // a block over several columns does not size one
                const QFontMetrics& fm = metrics(cellStyle(r, c));
                int w = 0;
                for (const QString& line : text.split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(line));
                const FlexCellLook* l = cellLook(r, c);
                if (l && l->checked) w += kCheckSize + 3;
                best = std::max(best, w + 2 * kPadding + 3);
            }
            widths.push_back(PixelsToTwips(best) + extraSpace);
        }
        const int widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
        for (int c = col1; c <= col2; ++c) setColWidth(c, equal ? widest : widths[size_t(c - col1)]);
    } else {
        std::vector<int> heights(size_t(Rows()), 0);
        for (int r = 0; r < Rows(); ++r) {
            if (RowHeight(r) == 0) continue;  // rows kept at height 0 stay so
            int best = 0;
            for (int c = col1; c <= col2; ++c) {
                const QString& text = TextMatrix(r, c);
                const FlexRange b = GetMergedRange(r, c);
                if (b.row1 != b.row2) continue;
                const QFontMetrics& fm = metrics(cellStyle(r, c));
                int width = 0;
                for (int k = b.col1; k <= b.col2; ++k) width += colPx(k);
                width = std::max(1, width - 2 * kPadding - 1);
                const int flags = WordWrap() ? int(Qt::TextWordWrap) : 0;
                const QRect br =
                    fm.boundingRect(QRect(0, 0, width, 100000), flags, text.isEmpty() ? QStringLiteral("X") : text);
                best = std::max(best, br.height() + 3);
            }
            heights[size_t(r)] = PixelsToTwips(best) + extraSpace;
        }
        const int tallest = heights.empty() ? 0 : *std::max_element(heights.begin(), heights.end());
        for (int r = 0; r < Rows(); ++r)
            if (heights[size_t(r)] > 0) setRowHeight(r, equal ? tallest : heights[size_t(r)]);
    }
}

// ---------------------------------------------------------------- look

void FlexGrid::setFocusRect(int style) {
    focusRect_ = std::clamp(style, 0, 5);
    viewport()->update();
}

void FlexGrid::setHighLight(int mode) {
    highLight_ = std::clamp(mode, 0, 2);
    viewport()->update();
}

void FlexGrid::setAppearance(int appearance) {
    appearance_ = appearance;
    setBorderStyle(borderStyle_);
}

void FlexGrid::setBorderStyle(int style) {
    borderStyle_ = style;
    if (style == 0) {
        setFrameStyle(QFrame::NoFrame);
    } else {
        setFrameStyle(QFrame::StyledPanel | (appearance_ == 0 ? QFrame::Plain : QFrame::Sunken));
    }
}

void FlexGrid::setRedraw(bool on) {
    redraw_ = on;
    if (on) {
        updatePending_ = false;
        layoutDirty_ = true;
        updateScrollBars();
        viewport()->update();
    }
}

// ---------------------------------------------------------------- keys

int FlexGrid::ShiftOf(Qt::KeyboardModifiers m) { return VbKeys::ShiftMask(m); }

int FlexGrid::KeyCodeOf(int key, Qt::KeyboardModifiers m) {
    if (const int vk = VbKeys::VirtualKey(key, m & Qt::KeypadModifier)) return vk;
    // Shifted punctuation gives the code of the key it is typed on; any other key its own number.
    switch (key) {
        case Qt::Key_Colon:
            return 186;
        case Qt::Key_Less:
            return 188;
        case Qt::Key_Underscore:
            return 189;
        case Qt::Key_Greater:
            return 190;
        case Qt::Key_Question:
            return 191;
        case Qt::Key_AsciiTilde:
            return 192;
        case Qt::Key_BraceLeft:
            return 219;
        case Qt::Key_Bar:
            return 220;
        case Qt::Key_BraceRight:
            return 221;
        case Qt::Key_QuoteDbl:
            return 222;
        default:
            return key & 0xFFFF;
    }
}

// The most characters the editor may hold: EditMaxLength (none: QLineEdit's own cap), yet never fewer
// than `held`, so that a longer text already in the cell is not cut when its editor opens; once the user
// shortens it, the cap comes down with it.
static int editorCap(int editMaxLength, int held) { return std::max(editMaxLength > 0 ? editMaxLength : 32767, held); }

// The character code of a key press (8 Backspace, 13 Enter, 27 Escape, printable characters); 0 for none.
static int keyAsciiOf(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return 13;
    if (e->key() == Qt::Key_Escape) return 27;
    if (e->key() == Qt::Key_Backspace) return 8;
    const QString t = e->text();
    if (t.isEmpty() || e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
    const QChar ch = t.at(0);
    return ch.unicode() >= 32 && ch.unicode() != 127 ? ch.unicode() : 0;
}

void FlexGrid::moveByKey(int keyCode, bool extend) {
    if (Rows() == 0 || Cols() == 0) return;
    int r = extend ? rowSel_ : row_, c = extend ? colSel_ : col_;
    const int firstRow = FixedRows(), firstCol = FixedCols();
    if (firstRow >= Rows() || firstCol >= Cols()) return;
    auto nextRow = [&](int from, int step) {
        for (int k = from + step; k >= firstRow && k < Rows(); k += step)
            if (isRowVisible(k)) return k;
        return from;
    };
    auto nextCol = [&](int from, int step) {
        for (int k = from + step; k >= firstCol && k < Cols(); k += step)
            if (isColVisible(k)) return k;
        return from;
    };
    ensureLayout();
    const int page =
        std::max(1, (viewport()->height() - fixedHeightPx()) / std::max(1, TwipsToPixels(RowHeight(firstRow))) - 1);
    switch (keyCode) {
        case 37:
            c = nextCol(std::max(c, firstCol), -1);
            break;
        case 39:
            c = nextCol(std::max(c, firstCol - 1), 1);
            break;
        case 38:
            r = nextRow(std::max(r, firstRow), -1);
            break;
        case 40:
            r = nextRow(std::max(r, firstRow - 1), 1);
            break;
        case 36:
            c = nextCol(firstCol - 1, 1);
            break;
        case 35:
            c = nextCol(Cols(), -1);
            break;
        case 33:
            for (int i = 0; i < page; ++i) r = nextRow(std::max(r, firstRow), -1);
            break;
        case 34:
            for (int i = 0; i < page; ++i) r = nextRow(std::max(r, firstRow - 1), 1);
            break;
        default:
            return;
    }
    r = std::max(r, firstRow);
    c = std::max(c, firstCol);
    if (extend)
        moveSelection(row_, col_, r, c);
    else
        moveSelection(r, c, r, c);
    ShowCell(r, c);
}

void FlexGrid::keyPressEvent(QKeyEvent* e) {
    if (editing_) {
        // Keys that reach the grid while a cell is edited belong to the editor.
        QWidget* ed = editor();
        if (!ed || forwardingKey_) {
            e->ignore();
            return;
        }
        forwardingKey_ = true;
        QCoreApplication::sendEvent(ed, e);
        forwardingKey_ = false;
        e->accept();
        return;
    }
    const int vk = KeyCodeOf(e->key(), e->modifiers());
    const int shift = ShiftOf(e->modifiers());
    int code = vk;
    emit KeyDown(code, shift);
    e->accept();
    if (code == 0) return;
    switch (code) {
        case 33:
        case 34:
        case 35:
        case 36:
        case 37:
        case 38:
        case 39:
        case 40:
            moveByKey(code, (shift & 1) && allowSelection_);
            return;
        case 113:  // F2
            if (editable_ != 0) startEdit(QString(), false);
            return;
        default:
            break;
    }
    if (code != vk) return;  // the handler turned it into another key that the grid does not act on
    int keyAscii = keyAsciiOf(e);
    if (keyAscii == 0) {
        if (vk == 9) QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    emit KeyPress(keyAscii);
    if (keyAscii == 0 || keyAscii == 8 || keyAscii == 13 || keyAscii == 27) return;
    if (editable_ == 0 || row_ < 0 || col_ < 0) return;
    if (keyAscii == 32 && Cell(flexcpChecked, row_, col_).toInt() != 0) {
        toggleCheck(row_, col_);
        return;
    }
    startEdit(QString(QChar(keyAscii)), true);
}

void FlexGrid::keyReleaseEvent(QKeyEvent* e) {
    int code = KeyCodeOf(e->key(), e->modifiers());
    emit KeyUp(code, ShiftOf(e->modifiers()));
    e->accept();
}

bool FlexGrid::focusNextPrevChild(bool next) {
    if (editing_) FinishEditing(false);
    return QAbstractScrollArea::focusNextPrevChild(next);
}

bool FlexGrid::adjacentCell(int& row, int& col, bool next) const {
    const int firstRow = FixedRows(), firstCol = FixedCols();
    int r = std::max(row, firstRow), c = col;
    const int step = next ? 1 : -1;
    for (int n = 0; n < Rows() * Cols() + 1; ++n) {
        c += step;
        if (c >= Cols()) {
            c = firstCol;
            ++r;
        } else if (c < firstCol) {
            c = Cols() - 1;
            --r;
        }
        if (r < firstRow || r >= Rows()) return false;
        if (isRowVisible(r) && isColVisible(c)) {
            row = r;
            col = c;
            return true;
        }
    }
    return false;
}

bool FlexGrid::tabMove(bool next) {
    if (row_ < 0 || col_ < 0) return false;
    const int r0 = row_, c0 = col_;
    if (editing_) FinishEditing(false);
    // A window whose after-edit step moves on as Enter does has already gone to the next cell.
    if (next && (row_ != r0 || col_ != c0)) return true;
    int r = r0, c = c0;
    if (!adjacentCell(r, c, next)) return false;
    Select(r, c);
    ShowCell(r, c);
    setFocus(Qt::TabFocusReason);
    return true;
}

void FlexGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    if (highLight_ == 2) viewport()->update();
}

void FlexGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    if (highLight_ == 2) viewport()->update();
}

// ---------------------------------------------------------------- mouse

int FlexGrid::resizeEdgeAt(const QPoint& pos, bool& isColumn) const {
    ensureLayout();
    constexpr int grip = 3;
    if ((allowUserResizing_ & 1) && pos.y() < fixedHeightPx()) {
        for (int c = 0; c < Cols(); ++c) {
            if (colPx(c) == 0) continue;
            const int right = colX(c + 1);
            if (c >= nonScrollCols() && c < leftCol_) continue;
            if (std::abs(pos.x() - right) <= grip) {
                isColumn = true;
                return c;
            }
        }
    }
    if ((allowUserResizing_ & 2) && pos.x() < fixedWidthPx()) {
        for (int r = 0; r < Rows(); ++r) {
            if (rowPx(r) == 0) continue;
            if (r >= nonScrollRows() && r < topRow_) continue;
            if (std::abs(pos.y() - rowY(r + 1)) <= grip) {
                isColumn = false;
                return r;
            }
        }
    }
    return -1;
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
    if (editing_) FinishEditing(false);
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = e->position().toPoint();
    int r = -1, c = -1;
    cellAt(pos, r, c);
    mouseRow_ = r;
    mouseCol_ = c;
    pressedInGrid_ = true;
    const int shift = ShiftOf(e->modifiers());
    if (e->button() == Qt::LeftButton && allowUserResizing_) {
        bool isColumn = false;
        const int edge = resizeEdgeAt(pos, isColumn);
        if (edge >= 0) {
            resizing_ = edge;
            resizingColumn_ = isColumn;
            resizeOrigin_ = isColumn ? pos.x() : pos.y();
            resizeStartSize_ = isColumn ? colPx(edge) : rowPx(edge);
            resizeScale_ = isColumn && colPx(edge) > 0 ? TwipsToPixels(ColWidth(edge)) / double(colPx(edge)) : 1.0;
        }
    }
    const QPoint onControl = pos + viewport()->pos();
    emit MouseDown(VbKeys::MouseButton(e->button()), shift, PixelsToTwips(onControl.x()), PixelsToTwips(onControl.y()));
    if (resizing_ >= 0 || e->button() != Qt::LeftButton || r < 0) return;
    if (r >= FixedRows() && c >= FixedCols()) {
        if ((shift & 1) && allowSelection_)
            moveSelection(row_, col_, r, c);
        else
            moveSelection(r, c, r, c);
        dragSelecting_ = allowSelection_;
        ShowCell(r, c);
    } else if (allowBigSelection_ && allowSelection_ && r < FixedRows() && c >= FixedCols() && Rows() > FixedRows()) {
        moveSelection(FixedRows(), c, Rows() - 1, c);
    } else if (allowBigSelection_ && allowSelection_ && c < FixedCols() && r >= FixedRows() && Cols() > FixedCols()) {
        moveSelection(r, FixedCols(), r, Cols() - 1);
    }
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    int r = -1, c = -1;
    cellAt(pos, r, c);
    mouseRow_ = r;
    mouseCol_ = c;
    if (resizing_ >= 0) {
        const int delta = (resizingColumn_ ? pos.x() : pos.y()) - resizeOrigin_;
        const int size = std::max(0, resizeStartSize_ + delta);
        if (resizingColumn_)
            setColWidth(resizing_, PixelsToTwips(int(std::lround(size * resizeScale_))));
        else
            setRowHeight(resizing_, PixelsToTwips(size));
        return;
    }
    if (allowUserResizing_ && !(e->buttons() & Qt::LeftButton)) {
        bool isColumn = false;
        const int edge = resizeEdgeAt(pos, isColumn);
        viewport()->setCursor(edge < 0 ? Qt::ArrowCursor : (isColumn ? Qt::SplitHCursor : Qt::SplitVCursor));
    }
    if (dragSelecting_ && (e->buttons() & Qt::LeftButton) && r >= FixedRows() && c >= FixedCols()) {
        moveSelection(row_, col_, r, c);
        ShowCell(r, c);
    }
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    const bool wasResizing = resizing_ >= 0;
    resizing_ = -1;
    dragSelecting_ = false;
    const QPoint onControl = pos + viewport()->pos();
    emit MouseUp(VbKeys::MouseButton(e->button()), ShiftOf(e->modifiers()), PixelsToTwips(onControl.x()),
                 PixelsToTwips(onControl.y()));
    if (!pressedInGrid_) return;
    pressedInGrid_ = false;
    if (wasResizing) return;
    int r = -1, c = -1;
    if (e->button() == Qt::LeftButton && editable_ != 0 && cellAt(pos, r, c) && r == row_ && c == col_ &&
        r >= FixedRows() && c >= FixedCols() && Cell(flexcpChecked, r, c).toInt() != 0)
        toggleCheck(r, c);
    emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    int r = -1, c = -1;
    cellAt(pos, r, c);
    mouseRow_ = r;
    mouseCol_ = c;
    emit DblClick();
    if (e->button() == Qt::LeftButton && editable_ == 2 && r >= FixedRows() && c >= FixedCols() && r == row_ &&
        c == col_ && Cell(flexcpChecked, r, c).toInt() == 0)
        startEdit(QString(), false);
}

// ---------------------------------------------------------------- editing

void FlexGrid::setEditable(int mode) {
    editable_ = std::clamp(mode, 0, 2);
    if (editable_ == 0 && editing_) FinishEditing(false);
}

bool FlexGrid::EditCell() { return startEdit(QString(), false); }

QWidget* FlexGrid::editor() const {
    if (lineEditor_) return lineEditor_;
    if (comboEditor_) return comboEditor_;
    return nullptr;
}

bool FlexGrid::toggleCheck(int row, int col) {
    const int state = Cell(flexcpChecked, row, col).toInt();
    if (state == 0) return false;
    bool cancel = false;
    emit BeforeEdit(row, col, cancel);
    if (cancel) return false;
    setCell(flexcpChecked, row, col, state == 1 ? 2 : 1);
    emit AfterEdit(row, col);
    return true;
}

bool FlexGrid::startEdit(const QString& typed, bool fromTyping) {
    if (editing_) return true;
    if (row_ < 0 || col_ < 0 || row_ >= Rows() || col_ >= Cols()) return false;
    const int r = row_, c = col_;
    bool cancel = false;
    emit BeforeEdit(r, c, cancel);
    if (cancel || r != row_ || c != col_) return false;
    emit StartEdit(r, c, cancel);
    if (cancel || r != row_ || c != col_) return false;
    ShowCell(r, c);
    // A grid that is not on screen (a window not shown yet) still edits, with the editor hidden.
    const QRect rc = cellRect(r, c);
    const FlexCellStyle style = cellStyle(r, c);
    const QString list = ColComboList(c);
    if (!list.isEmpty()) {
        auto* combo = new QComboBox(viewport());
        combo->setObjectName(QStringLiteral("flexGridCombo"));
        const bool editableList = list.startsWith(QLatin1Char('|'));
        combo->setEditable(editableList);
        if (editableList && editLimit(c) > 0)
            combo->lineEdit()->setMaxLength(editorCap(editLimit(c), int(TextMatrix(r, c).size())));
        combo->addItems(list.split(QLatin1Char('|'), Qt::SkipEmptyParts));
        combo->setFont(fontFor(style));
        int index = combo->findText(TextMatrix(r, c), Qt::MatchFixedString);
        if (fromTyping) {
            for (int i = 0; i < combo->count(); ++i)
                if (combo->itemText(i).startsWith(typed, Qt::CaseInsensitive)) {
                    index = i;
                    break;
                }
        }
        if (editableList && index < 0)
            combo->setEditText(fromTyping ? typed : TextMatrix(r, c));
        else
            combo->setCurrentIndex(index);
        combo->installEventFilter(this);
        if (combo->lineEdit()) combo->lineEdit()->installEventFilter(this);
        // A choice from the list stores the cell and brings the focus back to the grid, on the next cell
        // (unless the window's after-edit step has moved on already).
        connect(combo, &QComboBox::activated, this, [this] {
            const int r0 = editRow_, c0 = editCol_;
            FinishEditing(false);
            if (row_ == r0 && col_ == c0) {
                int nextRow = r0, nextCol = c0;
                if (adjacentCell(nextRow, nextCol, true)) Select(nextRow, nextCol);
            }
            setFocus(Qt::OtherFocusReason);
        });
        comboEditor_ = combo;
    } else {
        auto* edit = new QLineEdit(viewport());
        edit->setObjectName(QStringLiteral("flexGridEditor"));
        edit->setFrame(false);
        edit->setFont(fontFor(style));
        edit->setMaxLength(editorCap(editLimit(c), fromTyping ? 0 : int(TextMatrix(r, c).size())));
        edit->setAlignment((qtAlignment(style) & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter)) |
                           Qt::AlignVCenter);
        if (fromTyping) {
            edit->setText(typed);
            edit->end(false);
        } else {
            edit->setText(TextMatrix(r, c));
            edit->selectAll();
        }
        connect(edit, &QLineEdit::textChanged, this, [this, edit, c](const QString& text) {
            edit->setMaxLength(editorCap(editLimit(c), int(text.size())));
        });
        edit->installEventFilter(this);
        lineEditor_ = edit;
    }
    editing_ = true;
    editRow_ = r;
    editCol_ = c;
    QWidget* ed = editor();
    ed->setGeometry(rc);
    ed->setVisible(!rc.isEmpty());
    if (!rc.isEmpty()) {
        ed->setFocus(Qt::OtherFocusReason);
        if (comboEditor_ && !fromTyping && isVisible()) comboEditor_->showPopup();
    }
    viewport()->update();
    return true;
}

void FlexGrid::closeEditor() {
    QWidget* ed = editor();
    lineEditor_ = nullptr;
    comboEditor_ = nullptr;
    if (!ed) return;
    const bool hadFocus = ed->hasFocus() || (ed->focusWidget() && ed->focusWidget()->hasFocus());
    ed->removeEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(ed)) {
        combo->disconnect(this);
        if (combo->lineEdit()) combo->lineEdit()->removeEventFilter(this);
    }
    ed->hide();
    ed->setObjectName(QString());  // only the open editor answers to its name
    ed->deleteLater();
    if (hadFocus) setFocus(Qt::OtherFocusReason);
}

void FlexGrid::FinishEditing(bool cancel) {
    if (!editing_ || closingEditor_) return;
    closingEditor_ = true;
    QString text;
    if (lineEditor_) text = lineEditor_->text();
    if (comboEditor_) text = comboEditor_->currentText();
    const int r = editRow_, c = editCol_;
    editing_ = false;
    editRow_ = editCol_ = -1;
    closeEditor();
    closingEditor_ = false;
    viewport()->update();
    if (cancel || r >= Rows() || c >= Cols()) return;
    // While AfterEdit runs, the cell's old text stays at hand for a check that refuses the typed one.
    const std::optional<EditedCell> outer = editedCell();
    setEditedCell(EditedCell{r, c, TextMatrix(r, c)});
    setTextMatrix(r, c, text);
    const QPointer<FlexGrid> alive(this);
    emit AfterEdit(r, c);
    if (alive) setEditedCell(outer);
}

QString FlexGrid::EditText() const {
    if (lineEditor_) return lineEditor_->text();
    if (comboEditor_) return comboEditor_->currentText();
    return QString();
}

void FlexGrid::setEditText(const QString& text) {
    if (lineEditor_) {
        lineEditor_->setMaxLength(editorCap(editLimit(editCol_), int(text.size())));
        lineEditor_->setText(text);
    }
    if (comboEditor_) {
        const int i = comboEditor_->findText(text, Qt::MatchFixedString);
        if (i >= 0)
            comboEditor_->setCurrentIndex(i);
        else if (comboEditor_->isEditable())
            comboEditor_->setEditText(text);
    }
}

int FlexGrid::EditSelStart() const {
    if (!lineEditor_) return 0;
    return lineEditor_->hasSelectedText() ? lineEditor_->selectionStart() : lineEditor_->cursorPosition();
}

void FlexGrid::setEditSelStart(int start) {
    if (lineEditor_) lineEditor_->setCursorPosition(std::clamp(start, 0, int(lineEditor_->text().size())));
}

int FlexGrid::EditSelLength() const { return lineEditor_ ? int(lineEditor_->selectedText().size()) : 0; }

void FlexGrid::setEditSelLength(int length) {
    if (!lineEditor_) return;
    const int start = EditSelStart();
    lineEditor_->setSelection(start, std::clamp(length, 0, int(lineEditor_->text().size()) - start));
}

void FlexGrid::setEditMaxLength(int length) {
    editMaxLength_ = std::max(0, length);
    if (lineEditor_) lineEditor_->setMaxLength(editorCap(editLimit(editCol_), int(lineEditor_->text().size())));
}

int FlexGrid::ColEditMaxLength(int col) const {
    const auto it = colEditMaxLength_.find(col);
    return it == colEditMaxLength_.end() ? 0 : it->second;
}

void FlexGrid::setColEditMaxLength(int col, int length) {
    if (length > 0)
        colEditMaxLength_[col] = length;
    else
        colEditMaxLength_.erase(col);
    if (lineEditor_ && col == editCol_)
        lineEditor_->setMaxLength(editorCap(editLimit(editCol_), int(lineEditor_->text().size())));
}

// The limit of an editor in `col`: the column's own and EditMaxLength, the smaller where both are set.
int FlexGrid::editLimit(int col) const {
    const int own = ColEditMaxLength(col);
    if (own <= 0) return editMaxLength_;
    return editMaxLength_ > 0 ? std::min(own, editMaxLength_) : own;
}

bool FlexGrid::handleEditorKey(QKeyEvent* e) {
    const int vk = KeyCodeOf(e->key(), e->modifiers());
    if (vk == 16 || vk == 17 || vk == 18) return false;
    const int shift = ShiftOf(e->modifiers());
    int code = vk;
    emit KeyDownEdit(editRow_, editCol_, code, shift);
    if (!editing_ || code == 0) return true;  // swallowed, or a handler ended the edit
    const bool changed = code != vk;
    if (code == 13 || code == 27) {
        int keyAscii = code;
        emit KeyPressEdit(editRow_, editCol_, keyAscii);
        if (!editing_ || keyAscii == 0) return true;
        FinishEditing(code == 27);
        return true;
    }
    if ((code == 38 || code == 40) && !comboEditor_) {
        FinishEditing(false);
        moveByKey(code, false);
        return true;
    }
    if (code == 9) {
        if (!tabMove(!(shift & 1)) && !editing_) QAbstractScrollArea::focusNextPrevChild(!(shift & 1));
        return true;
    }
    if (changed) return true;  // turned into a key the editor has no use for
    const int original = keyAsciiOf(e);
    if (original == 0) return false;  // caret keys and the like: the editor's own
    int keyAscii = original;
    emit KeyPressEdit(editRow_, editCol_, keyAscii);
    if (!editing_ || keyAscii == 0) return true;
    if (keyAscii == original) return false;
    if (lineEditor_) {
        if (keyAscii == 8)
            lineEditor_->backspace();
        else
            lineEditor_->insert(QString(QChar(keyAscii)));
    }
    return true;
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
    // Tab and Shift+Tab on an editable grid move from cell to cell before they would move the focus on.
    if (watched == this && event->type() == QEvent::KeyPress && editable_ != 0) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            tabMove(k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier)))
            return true;
    }
    QWidget* ed = editor();
    const bool isEditor = ed && (watched == ed || (comboEditor_ && watched == comboEditor_->lineEdit()));
    if (isEditor) {
        if (event->type() == QEvent::KeyPress) {
            // The editor gets the key here and now; a key it leaves alone goes no further, so it
            // never comes back to the grid as its parent's.
            if (!handleEditorKey(static_cast<QKeyEvent*>(event))) static_cast<QObject*>(watched)->event(event);
            return true;
        }
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                event->accept();
                return true;
            }
        }
        if (event->type() == QEvent::FocusOut) {
            const auto* f = static_cast<QFocusEvent*>(event);
            if (f->reason() != Qt::PopupFocusReason) {
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        QWidget* current = editor();
                        if (!editing_ || !current) return;
                        QWidget* focus = QApplication::focusWidget();
                        if (focus && (focus == current || current->isAncestorOf(focus))) return;
                        if (comboEditor_ && comboEditor_->view() && comboEditor_->view()->isVisible()) return;
                        FinishEditing(false);
                    },
                    Qt::QueuedConnection);
            }
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
