#include "controls/LongWorkProgress.h"

#include <QApplication>
#include <QProgressDialog>
#include <limits>

LongWorkProgress::LongWorkProgress(QWidget* parent, const QString& title, int steps, int showAfterMs)
    : showAfterMs_(showAfterMs) {
    started_.start();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    dialog_ = new QProgressDialog(parent);
    dialog_->setObjectName("LongWorkProgress");
    dialog_->setWindowTitle(title);
    dialog_->setWindowModality(Qt::ApplicationModal);
    // The work cannot be stopped half-way: no cancel button, and closing the dialog does nothing.
    dialog_->setCancelButton(nullptr);
    dialog_->setWindowFlags(dialog_->windowFlags() & ~Qt::WindowCloseButtonHint);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    // Shown by this class alone (at once or after showAfterMs), never by the dialog's own timer.
    dialog_->setMinimumDuration(std::numeric_limits<int>::max());
    dialog_->setMinimumWidth(420);
    dialog_->setRange(0, steps);  // 0..0: a busy bar without a count
    dialog_->setValue(0);
    dialog_->hide();
    cursor_.emplace();
    if (showAfterMs_ <= 0) showNow();
}

LongWorkProgress::~LongWorkProgress() { finish(); }

QProgressDialog* LongWorkProgress::dialog() const { return dialog_; }

void LongWorkProgress::finish() {
    if (dialog_) {
        // Input that came during the work reaches the modal dialog and is dropped there.
        if (dialog_->isVisible()) QCoreApplication::processEvents();
        delete dialog_;
    }
    cursor_.reset();
}

void LongWorkProgress::step(const QString& name) {
    current_ = name;
    if (!dialog_) return;
    dialog_->setLabelText(name);
    if (dialog_->maximum() > 0 && done_ < dialog_->maximum()) dialog_->setValue(done_++);
    if (!dialog_->isVisible() && started_.elapsed() >= showAfterMs_) showNow();
    if (dialog_->isVisible()) letPaint();
}

void LongWorkProgress::showNow() {
    if (!dialog_) return;
    if (current_.isEmpty()) dialog_->setLabelText(dialog_->windowTitle());
    dialog_->show();
    dialog_->raise();
    letPaint();
}

void LongWorkProgress::letPaint() {
    // The dialog is modal: the events run here cannot start other work in the windows beneath.
    QCoreApplication::processEvents();
}
