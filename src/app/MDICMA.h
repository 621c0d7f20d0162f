#pragma once
#include <QMainWindow>

class QMdiArea;
class AppContext;

// The main window: an MDI frame in which every piece of work opens as a child window.
class MDICMA : public QMainWindow {
    Q_OBJECT
public:
    explicit MDICMA(AppContext& ctx);
    QMdiArea* mdiArea() const { return mdi_; }
    AppContext& context() { return ctx_; }

public slots:
    // Restores the window when minimised and brings it to the front.
    void bringToFront();

private:
    AppContext& ctx_;
    QMdiArea* mdi_;
};
