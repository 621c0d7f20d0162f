#pragma once
// What the sources of the grid control share: the areas it is drawn in, the cell padding and the
// alignment and key helpers. Only FlexGrid's own sources include this.
#include <QKeyEvent>
#include <QRect>

#include "controls/FlexGrid.h"

// One of the four areas of the view: the fixed and frozen corner, the heading rows over the
// scrolling columns, the heading columns beside the scrolling rows, and the scrolling cells.
struct FlexGrid::Pane {
    int r0, rEnd;  // rows [r0, rEnd)
    int c0, cEnd;  // columns [c0, cEnd)
    int x0, y0;    // where row r0 and column c0 start on the viewport
    QRect clip;
    QRect exposed;  // the part of clip to paint now
    int x(const FlexGrid& g, int c) const { return x0 + g.colPos_[c] - g.colPos_[c0]; }
    int y(const FlexGrid& g, int r) const { return y0 + g.rowPos_[r] - g.rowPos_[r0]; }
};

namespace flexgrid {

constexpr int kPadding = 2;
constexpr int kCheckSize = 13;

inline Qt::Alignment qtAlignment(const FlexCellStyle& s) {
    Qt::Alignment a = s.alignRight ? Qt::AlignRight : (s.alignCenter ? Qt::AlignHCenter : Qt::AlignLeft);
    a |= s.verticalAlignment == 0 ? Qt::AlignTop : (s.verticalAlignment == 2 ? Qt::AlignBottom : Qt::AlignVCenter);
    return a;
}

// The character code of a key press (8 Backspace, 13 Enter, 27 Escape, printable characters); 0 for none.
inline int keyAsciiOf(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return 13;
    if (e->key() == Qt::Key_Escape) return 27;
    if (e->key() == Qt::Key_Backspace) return 8;
    const QString t = e->text();
    if (t.isEmpty() || e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
    const QChar ch = t.at(0);
    return ch.unicode() >= 32 && ch.unicode() != 127 ? ch.unicode() : 0;
}

}  // namespace flexgrid
