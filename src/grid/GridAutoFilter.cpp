/*
 * Draws the drop-down arrows of a grid's auto filter and applies its choices by hiding rows of the
 * grid model. The constructor paints the three arrow pictures once. TurnOn and TurnOff add and
 * take back the same room in the filter row and every column, so they are meant to be called in
 * pairs. MenuItems lists a column's values from the rows still shown, and Choose only hides rows,
 * except for (Select All), which shows them all and resets every arrow.
 */
#include "grid/GridAutoFilter.h"

#include <QPainter>
#include <QPolygonF>
#include <QSet>

namespace {

// A small downward arrow on a button face.
QImage arrowPicture(const QColor& face, const QColor& arrow, bool sunken) {
    // A 13-pixel square with a grey border that is darker when sunken, and a triangle moved one
    // pixel down and right when sunken, so the arrow looks pressed.
    QImage img(13, 13, QImage::Format_ARGB32_Premultiplied);
    img.fill(face);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(sunken ? 0x40 : 0xA0, sunken ? 0x40 : 0xA0, sunken ? 0x40 : 0xA0));
    p.drawRect(QRectF(0.5, 0.5, 12, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(arrow);
    const double shift = sunken ? 1 : 0;
    p.drawPolygon(
        QPolygonF({QPointF(3 + shift, 5 + shift), QPointF(10 + shift, 5 + shift), QPointF(6.5 + shift, 9 + shift)}));
    return img;
}

}  // namespace

GridAutoFilter::GridAutoFilter()
    : Picture1(arrowPicture(QColor(0xEC, 0xEC, 0xEC), Qt::black, false)),
      picselected(arrowPicture(QColor(0xEC, 0xEC, 0xEC), QColor(0x00, 0x3C, 0xC8), false)),
      Image1(arrowPicture(QColor(0xC8, 0xC8, 0xC8), Qt::black, true)) {}

int GridAutoFilter::FilterRow(const FlexGridModel& grid) { return grid.FixedRows() > 0 ? grid.FixedRows() - 1 : 0; }

void GridAutoFilter::TurnOn(FlexGridModel& grid) const {
    const int fr = FilterRow(grid);
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setCell(flexcpPicture, fr, c, Picture1);
        grid.setCell(flexcpPictureAlignment, fr, c, ArrowAlignment);
        grid.setColWidth(c, grid.ColWidth(c) + ArrowRoom);
    }
    grid.setRowHeight(fr, grid.RowHeight(fr) + ArrowRoom);
}

void GridAutoFilter::TurnOff(FlexGridModel& grid) const {
    const int fr = FilterRow(grid);
    // Clamped at zero, so switching off a grid whose row or columns were not widened gives no
    // negative size.
    grid.setRowHeight(fr, std::max(0, grid.RowHeight(fr) - ArrowRoom));
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setCell(flexcpPicture, fr, c, QImage());
        grid.setColWidth(c, std::max(0, grid.ColWidth(c) - ArrowRoom));
    }
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) grid.setRowHidden(r, false);
}

QStringList GridAutoFilter::MenuItems(const FlexGridModel& grid, int col) {
    QStringList items{SelectAll, Blank};
    if (col < 0 || col >= grid.Cols()) return items;
    QSet<QString> listed;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        // Rows hidden by an earlier choice are skipped, so the menu offers only values that can
        // still narrow the rows.
        if (grid.RowHidden(r)) continue;
        const QString text = grid.TextMatrix(r, col);
        if (text.isEmpty() || listed.contains(text)) continue;
        listed.insert(text);
        items << text;
    }
    return items;
}

void GridAutoFilter::Choose(FlexGridModel& grid, int col, int index, const QString& caption) const {
    const int fr = FilterRow(grid);
    if (index == 0) {
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) grid.setRowHidden(r, false);
        for (int c = 0; c < grid.Cols(); ++c) {
            grid.setCell(flexcpPicture, fr, c, Picture1);
            grid.setCell(flexcpPictureAlignment, fr, c, ArrowAlignment);
        }
        return;
    }
    if (col < 0 || col >= grid.Cols()) return;
    // (Blank) hides every row that has text, leaving the column's empty rows, and leaves the arrow
    // picture as it is.
    if (index == 1) {
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            if (!grid.TextMatrix(r, col).isEmpty()) grid.setRowHidden(r, true);
        return;
    }
    // The column's arrow is marked as filtered, and rows already hidden stay hidden, so choices on
    // different columns add up.
    grid.setCell(flexcpPicture, fr, col, picselected);
    grid.setCell(flexcpPictureAlignment, fr, col, ArrowAlignment);
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, col).compare(caption, Qt::CaseInsensitive) != 0) grid.setRowHidden(r, true);
}
