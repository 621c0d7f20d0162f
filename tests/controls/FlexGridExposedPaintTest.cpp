// A grid paints only the part of its viewport that is exposed: pieces painted one by one give the very
// pixels of one whole paint, with headings, frozen and merged cells, borders, selection and the cursor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include "controls/FlexGrid.h"

namespace {

// A busy grid: heading rows and columns, a frozen column, merged heading and particulars, wrapped and
// clipped texts, bold and coloured cells, a border, a selection and the cursor, scrolled part way.
void Fill(FlexGrid& g) {
    g.setRows(80);
    g.setCols(14);
    g.setFixedRows(2);
    g.setFixedCols(1);
    g.setFrozenCols(1);
    g.setMergeCells(flexMergeFree);
    g.setMergeRow(0, true);
    g.setMergeCol(1, true);
    g.setColWidth(1, 2600);
    for (int c = 2; c < 14; ++c) g.setColWidth(c, 900 + 60 * c);
    for (int c = 0; c < 14; ++c) {
        g.setTextMatrix(0, c, c < 6 ? "ACTUAL YEARS" : "PROJECTED YEARS");
        g.setTextMatrix(1, c, QString("31/03/%1").arg(2020 + c));
    }
    for (int r = 2; r < 80; ++r) {
        g.setTextMatrix(r, 0, QString::number(r));
        g.setTextMatrix(r, 1, r % 7 < 3 ? "GROUP OF ITEMS" : QString("Particular of row %1 that is long").arg(r));
        for (int c = 2; c < 14; ++c) g.setTextMatrix(r, c, QString::number(r * 1234.5 + c * 0.37, 'f', 2));
    }
    g.setCell(flexcpFontBold, 10, 1, 12, 13, true);
    g.setCell(flexcpBackColor, 20, 3, 24, 6, QColor(255, 255, 200));
    g.setCell(flexcpForeColor, 30, 2, 30, 13, QColor(200, 0, 0));
    g.setCell(flexcpAlignment, 2, 2, 79, 13, 7);
    g.Select(15, 4, 18, 8);
    g.setTopRow(6);
}

QImage Painted(FlexGrid& g, const QList<QRect>& pieces) {
    QImage image(g.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(255, 0, 255));
    for (const QRect& piece : pieces) g.viewport()->render(&image, piece.topLeft(), QRegion(piece));
    return image;
}

TEST(FlexGridExposedPaint, PiecesPaintTheSamePixelsAsTheWhole) {
    FlexGrid g;
    g.resize(900, 420);
    g.show();
    Fill(g);
    QApplication::processEvents();
    const QRect all = g.viewport()->rect();
    const QImage whole = Painted(g, {all});
    // Strips and tiles whose edges fall inside cells, merged blocks and the heading rows.
    QList<QRect> tiles;
    for (int y = 0; y < all.height(); y += 37)
        for (int x = 0; x < all.width(); x += 113) tiles << QRect(x, y, 113, 37).intersected(all);
    QList<QRect> strips;
    for (int y = 0; y < all.height(); y += 11) strips << QRect(0, y, all.width(), 11).intersected(all);
    for (const auto& pieces : {tiles, strips}) {
        const QImage pieced = Painted(g, pieces);
        ASSERT_EQ(pieced.size(), whole.size());
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) differing += pieced.pixel(x, y) != whole.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
