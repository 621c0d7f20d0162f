#pragma once
#include <QLabel>

// A one-line caption that never widens its window: text too long for the room it gets is cut with
// "…", and the whole text shows in its tool tip. text() keeps the whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The text as it is painted in the label's present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* e) override;

private:
    void updateTip();
};
