#pragma once
#include <QWidget>

class QLabel;
class AppContext;

// The start-up window: the product line over the picture and the caption of the running step.
class FrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit FrmSplash(AppContext& ctx);
    // Shows the caption, lets pending events run (so Shift can be seen), then returns.
    void step(const QString& caption);
    void setLoadFinished();
    bool loadFinished() const { return loadFinished_; }
    QString productLine() const;
    QString progressCaption() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    void checkShift();
    AppContext& ctx_;
    QLabel* image_;
    QLabel* name_;
    QLabel* shadow_;
    QLabel* progress_;
    bool loadFinished_ = false;
};
