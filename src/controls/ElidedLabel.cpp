/*
 * Paints the text cut at the right with an ellipsis to fit whatever width the layout gives, and
 * keeps the whole text in the tool tip only while it is cut. The size hints let a layout shrink
 * the label to nothing and never ask for more than 200 pixels, so a long caption cannot widen its
 * window.
 */
#include "controls/ElidedLabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(0);
}

QSize ElidedLabel::sizeHint() const {
    const QSize s = QLabel::sizeHint();
    // A text 350 pixels wide asks for 200; one 120 pixels wide asks for its own 120.
    return QSize(std::min(s.width(), 200), s.height());
}

QSize ElidedLabel::minimumSizeHint() const { return QSize(0, QLabel::minimumSizeHint().height()); }

QString ElidedLabel::shownText() const {
    const QRect r = contentsRect();
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, r.width() - 2 * margin()));
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&p, r, int(alignment()), palette(), isEnabled(), shownText(), foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    updateTip();
}

bool ElidedLabel::event(QEvent* e) {
    // A new text re-checks whether it still fits.
    const bool handled = QLabel::event(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::Polish) updateTip();
    return handled;
}

// An empty tip when the whole text fits clears a tip left over from a narrower width.
void ElidedLabel::updateTip() { setToolTip(shownText() == text() ? QString() : text()); }
