#include "app/MDICMA.h"

#include <QMdiArea>

#include "core/AppContext.h"

MDICMA::MDICMA(AppContext& ctx) : ctx_(ctx) {
    setObjectName("MDICMA");
    setWindowTitle(ctx.state.ProductTitle);
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("mdiArea");
    setCentralWidget(mdi_);
    resize(1024, 700);
}

void MDICMA::bringToFront() {
    if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}
