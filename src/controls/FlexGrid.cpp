#include "controls/FlexGrid.h"

#include <QPaintEvent>
#include <QPainter>

FlexGrid::FlexGrid(QWidget* parent) : QAbstractScrollArea(parent) {}

FlexGrid::~FlexGrid() = default;

void FlexGrid::modelChanged(Change) {
    if (updatePending_) return;
    updatePending_ = true;
    viewport()->update();
}

void FlexGrid::paintEvent(QPaintEvent*) {
    updatePending_ = false;
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), BackColorBkg());
    int y = 0;
    for (int r = 0; r < Rows() && y < viewport()->height(); ++r) {
        if (!isRowVisible(r)) continue;
        const int h = TwipsToPixels(RowHeight(r));
        int x = 0;
        for (int c = 0; c < Cols() && x < viewport()->width(); ++c) {
            if (!isColVisible(c)) continue;
            const int w = TwipsToPixels(ColWidth(c));
            const FlexCellStyle s = cellStyle(r, c);
            const QRect rect(x, y, w, h);
            p.fillRect(rect, s.backColor);
            p.setPen(s.foreColor);
            p.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | (s.alignRight ? Qt::AlignRight : Qt::AlignLeft),
                       TextMatrix(r, c));
            p.setPen(GridColor());
            p.drawRect(rect.adjusted(0, 0, -1, -1));
            x += w;
        }
        y += h;
    }
}
