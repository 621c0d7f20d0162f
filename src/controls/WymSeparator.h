#pragma once
#include <QWidget>

// The etched separator between a group of fields and the row of buttons under it: a grey line
// with a white line just below it, across the full width, always 50 twips (about 3 pixels) high.
class wymSeparator : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 3;  // 50 twips at 15 twips to a pixel, rounded
    explicit wymSeparator(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {100, kHeight}; }
    QSize minimumSizeHint() const override { return {0, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
