/*
 * The start-up window, fixed in size and centred on the primary screen, shows the vendor's picture
 * (or a gradient), the product line with a white shadow, and a caption for the running step.
 * Start-up code calls step for each stage; each call lets pending events run and checks for Shift,
 * which sets RestorePromptFlag in the shared state. After setLoadFinished, the window closes
 * itself when it loses activation.
 */
#include "app/FrmSplash.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include "core/AppContext.h"
#include "core/VendorSettings.h"

FrmSplash::FrmSplash(AppContext& ctx) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), ctx_(ctx) {
    setObjectName("FrmSplash");
    // Integer division gives a fixed 451 x 307 pixels.
    setFixedSize(6765 / 15, 4605 / 15);
    // Closing only hides the window, so its owner can still query it afterwards.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);

    image_ = new QLabel(this);
    image_->setObjectName("Image1");
    // Taken after setFixedSize, so the picture covers the whole window.
    image_->setGeometry(rect());
    image_->setScaledContents(true);
    const QString pic = VendorPicturePath(ctx.state.VendorSettingsDir, "SPLASH");
    if (!pic.isEmpty()) {
        image_->setPixmap(QPixmap(pic));
    } else {
        // An empty path means the vendor has no SPLASH picture.
        image_->setStyleSheet("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f7fb, stop:1 #c9d6e8);");
    }

    const QString line = ctx.state.VendorLogoName + " CMA/FM Tool (Ver. " + ProgramState::versionText() + ")";
    QFont f("Arial", 12, QFont::Bold);
    shadow_ = new QLabel(line, this);
    shadow_->setObjectName("lblName1");
    shadow_->setFont(f);
    shadow_->setStyleSheet("color: white; background: transparent;");
    // The white copy lies one pixel to the left of and below the blue line: its shadow.
    shadow_->setGeometry(39, 61, width() - 60, 30);
    name_ = new QLabel(line, this);
    name_->setObjectName("lblpName");
    name_->setFont(f);
    name_->setStyleSheet("color: blue; background: transparent;");
    name_->setGeometry(40, 60, width() - 60, 30);

    progress_ = new QLabel(this);
    progress_->setObjectName("Lblprogress");
    QFont small("Verdana");
    small.setPointSizeF(8.25);
    progress_->setFont(small);
    progress_->setStyleSheet("color: darkred; background: transparent;");
    // Laid out from height() and width(), so it sits 30 pixels above the bottom edge with 12-pixel
    // margins.
    progress_->setGeometry(12, height() - 30, width() - 24, 20);

    // With no primary screen the window keeps its default position.
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

QString FrmSplash::productLine() const { return name_->text(); }
QString FrmSplash::progressCaption() const { return progress_->text(); }

void FrmSplash::step(const QString& caption) {
    progress_->setText(caption);
    // Lets queued key presses reach keyPressEvent while start-up work keeps the event loop busy.
    QApplication::processEvents();
    checkShift();
}

void FrmSplash::setLoadFinished() {
    loadFinished_ = true;
    step("Loading...");
}

void FrmSplash::checkShift() {
    // Exact equality: Shift held together with Ctrl or Alt does not count. Nothing here clears the
    // flag once set.
    if (QGuiApplication::queryKeyboardModifiers() == Qt::ShiftModifier) ctx_.state.RestorePromptFlag = true;
}

void FrmSplash::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() == Qt::ShiftModifier || (e->key() == Qt::Key_Shift && e->modifiers() == Qt::ShiftModifier))
        ctx_.state.RestorePromptFlag = true;
    QWidget::keyPressEvent(e);
}

bool FrmSplash::event(QEvent* e) {
    // Before setLoadFinished, losing activation leaves the window open through loading.
    if (e->type() == QEvent::WindowDeactivate && loadFinished_) close();
    return QWidget::event(e);
}
