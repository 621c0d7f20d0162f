#include "controls/WymSeparator.h"

#include <QPainter>

wymSeparator::wymSeparator(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Whatever height it is given, the separator keeps its own.
    setFixedHeight(kHeight);
}

void wymSeparator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Line1 at the top in grey, Line2 10 twips lower in white.
    p.fillRect(0, 0, width(), 1, QColor(0x80, 0x80, 0x80));
    p.fillRect(0, 1, width(), 1, Qt::white);
}
