// Painting the four areas of the grid: cells, their checks, pictures and texts, grid lines, borders
// and the focus rectangle.
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QStaticText>
#include <algorithm>

#include "controls/FlexGrid.h"
#include "controls/FlexGridInternal.h"

using flexgrid::kCheckSize;
using flexgrid::kPadding;
using flexgrid::qtAlignment;

namespace {

// In drawsHorizontal and drawsVertical, style 0 draws no lines. Styles 4–7 draw no vertical lines,
// and 8–11 draw no horizontal lines. Styles 7 and 11 therefore draw neither.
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

// The most recently used font is returned without hashing. When the cache holds more than 50000
// texts in total it is emptied. An entry whose lineHeight is still 0 is new, and its metrics are
// measured once.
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

// Laid out on first use with the given font and no transform, as plain text so that markup
// characters are drawn literally.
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

// Line breaks, paragraph separators and tabs send a text to the drawText path instead.
bool singleLine(const QString& text) {
    for (const QChar ch : text)
        if (ch == u'\n' || ch == u'\r' || ch == u'\t' || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator)
            return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- painting

QFont FlexGrid::fontFor(const FlexCellStyle& s) const {
    QFont f(s.fontName);
    // A size that is not positive falls back to 8.25 points.
    f.setPointSizeF(s.fontSize > 0 ? s.fontSize : 8.25);
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    f.setStrikeOut(s.strikethru);
    return f;
}

void FlexGrid::paintEvent(QPaintEvent* event) {
    // Cleared even when redraw_ is off, so that later updates can be asked for again.
    updatePending_ = false;
    if (!redraw_) return;
    ensureLayout();
    QPainter p(viewport());
    const int fw = fixedWidthPx(), fh = fixedHeightPx();
    const int w = viewport()->width(), h = viewport()->height();
    const int nsr = nonScrollRows(), nsc = nonScrollCols();
    // The four panes: the fixed corner, the fixed rows over the scrolling columns, the fixed
    // columns beside the scrolling rows, and the scrolling body. Each pane gives its row and
    // column ranges, its origin and its clip.
    Pane panes[4] = {
        {0, nsr, 0, nsc, 0, 0, QRect(0, 0, fw, fh), QRect()},
        {0, nsr, leftCol_, Cols(), fw, 0, QRect(fw, 0, w - fw, fh), QRect()},
        {topRow_, Rows(), 0, nsc, 0, fh, QRect(0, fh, fw, h - fh), QRect()},
        {topRow_, Rows(), leftCol_, Cols(), fw, fh, QRect(fw, fh, w - fw, h - fh), QRect()},
    };
    // The background shows only where no cell is: the cells paint every pixel of their own rectangles.
    QRegion background(event->rect());
    for (const Pane& pane : panes) {
        if (pane.clip.isEmpty() || pane.r0 >= pane.rEnd || pane.c0 >= pane.cEnd) continue;
        // The pane's cells from its first row and column onward, which can reach past the clip,
        // hence the intersection.
        const QRect cells(pane.x0, pane.y0, colPos_[pane.cEnd] - colPos_[pane.c0],
                          rowPos_[pane.rEnd] - rowPos_[pane.r0]);
        background -= cells.intersected(pane.clip);
    }
    for (const QRect& r : background) p.fillRect(r, BackColorBkg());
    for (Pane& pane : panes) {
        if (pane.clip.isEmpty() || pane.r0 >= pane.rEnd || pane.c0 >= pane.cEnd) continue;
        // Only the part of the pane that the event exposes is painted.
        pane.exposed = pane.clip.intersected(event->rect());
        if (pane.exposed.isEmpty()) continue;
        paintPane(p, pane);
    }
}

void FlexGrid::paintPane(QPainter& p, const Pane& pane) {
    const QRect& exposed = pane.exposed;
    p.save();
    p.setClipRect(pane.clip);
    // The kept font and pen are forgotten for each pane, because save and restore can change the
    // painter's state.
    paintFontValid_ = false;
    paintPenValid_ = false;
    std::vector<FlexRange> drawn;  // merged blocks already painted in this pane
    const bool merging = MergeCells() != flexMergeNever;
    // Only the rows and columns that reach into the exposed part are painted (a merged block reaching in
    // from outside is found from its cells inside); the rest of the pane keeps its pixels.
    auto firstReaching = [](const std::vector<int>& pos, int first, int end, int offset) {
        const auto from = pos.begin() + first, to = pos.begin() + end;
        return std::max(first, int(std::upper_bound(from, to, pos[size_t(first)] + offset) - pos.begin()) - 1);
    };
    const int r1 = firstReaching(rowPos_, pane.r0, pane.rEnd, exposed.top() - pane.y0);
    const int c1 = firstReaching(colPos_, pane.c0, pane.cEnd, exposed.left() - pane.x0);
    // Stops at the first row that starts below the exposed part; hidden rows and columns are
    // skipped.
    for (int r = r1; r < pane.rEnd && pane.y(*this, r) < exposed.bottom() + 1; ++r) {
        if (rowPx(r) == 0) continue;
        for (int c = c1; c < pane.cEnd && pane.x(*this, c) < exposed.right() + 1; ++c) {
            if (colPx(c) == 0) continue;
            FlexRange block{r, c, r, c};
            if (merging) {
                block = GetMergedRange(r, c);
                if (!block.isSingleCell()) {
                    // A merged block reached from several of its cells is painted only by the
                    // first of them.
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
    // Style, look, selection and text all come from the block's top-left cell.
    const FlexCellStyle s = cellStyle(r, c);
    const FlexCellLook* look = cellLook(r, c);
    const FlexRange sel = selection();
    const bool isCursor = b.contains(row_, col_);
    const bool showSel = highLight_ == 1 || (highLight_ == 2 && hasFocus());
    bool selected = showSel && !s.fixed && sel.row1 >= 0 && sel.contains(r, c);
    // A cursor cell inside the selection is drawn unselected when it shows a focus rectangle.
    if (selected && isCursor && focusRect_ != 0) selected = false;  // the cursor cell shows its focus rectangle
    const QColor back = selected ? BackColorSel() : s.backColor;
    const QColor fore = selected ? ForeColorSel() : s.foreColor;
    p.fillRect(rect, back);

    QRect content = rect.adjusted(kPadding, 1, -kPadding - 1, -2);
    // A value of 1 draws a ticked box and 2 an empty box; in both cases the text moves right of
    // the box.
    if (look && (look->checked == 1 || look->checked == 2)) {
        paintPenValid_ = false;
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
        // Alignment 9 stretches the picture over the cell. Any other picture is only ever scaled
        // down, keeping its aspect. a/3 picks left, centre or right for 0–2, 3–5 or 6–8, and a%3
        // picks top, centre or bottom, so 7 means right and centre.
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
            // The text area gives way to a picture placed at the left or right.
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
        if (!paintPenValid_ || fore != paintPenColor_) {
            p.setPen(fore);
            paintPenColor_ = fore;
            paintPenValid_ = true;
        }
        Qt::Alignment align = qtAlignment(s);
        bool drawn = false;
        if (singleLine(text)) {
            // One line: placed as the aligned drawText would place it, from the kept layout.
            FontTexts& texts = textsFor(p.font());
            const QStaticText& prepared = preparedText(texts, p.font(), text);
            const double width = prepared.size().width(), height = texts.lineHeight;
            // A wrapping grid whose line is wider than the content area falls back to drawText,
            // which can wrap.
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
                // Clipping is set only when the text overflows, since saving and restoring the
                // painter has a cost.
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

    // Grid lines on the right and bottom edges, one pixel wide: filled as one-pixel rectangles, which
    // cover the pixels a one-pixel pen would without building a pen per cell.
    const int style = s.fixed ? GridLinesFixed() : GridLines();
    const QColor& lineColor = s.fixed ? GridColorFixed() : GridColor();
    const QRect topEdge(rect.left(), rect.top(), rect.width(), 1), leftEdge(rect.left(), rect.top(), 1, rect.height());
    if (s.fixed && raisedStyle(style)) {
        if (drawsHorizontal(style)) p.fillRect(topEdge, Qt::white);
        if (drawsVertical(style)) p.fillRect(leftEdge, Qt::white);
    }
    if (drawsHorizontal(style)) p.fillRect(topEdge.translated(0, rect.height() - 1), lineColor);
    if (drawsVertical(style)) p.fillRect(leftEdge.translated(rect.width() - 1, 0), lineColor);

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
        paintPenValid_ = false;
        p.setPen(QPen(from->color.isValid() ? from->color : QColor(Qt::black), width, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(a, z);
    };
    // Each line is moved inward by about half its width, so that a wide stroke stays inside the
    // block: a right edge 3 pixels wide is drawn at right - 1.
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

    // There is no focus rectangle while a cell is being edited. Style 1 is dotted, 2 is two pixels
    // wide, 4 and 5 are lit and shaded edges in opposite orders, and any other nonzero style is a
    // solid one-pixel rectangle.
    if (isCursor && focusRect_ != 0 && !editing_) {
        paintPenValid_ = false;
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
