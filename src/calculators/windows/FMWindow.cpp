/*
 * Base class of the calculator windows. Subclasses stack frames with makeFrame, then fill the
 * frame made last with addBox, addCombo, addCheck and addButton, which share one row counter per
 * frame. applyStyle comes after the controls, followed by any setup that must come after it. Slots
 * run through guarded, and results come back through present, which writes the result, shows the
 * message and moves the focus, in that order.
 */
#include "calculators/windows/FMWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "calculators/clsReportFMTool.h"
#include "controls/Cmd.h"
#include "controls/DocumentWindow.h"
#include "controls/ErrorBoundary.h"
#include "controls/FormBuilders.h"
#include "controls/FormStyle.h"
#include "controls/TextWym.h"
#include "controls/clsExportExcel.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "platform/AppPaths.h"
#include "platform/Document.h"

FMWindow::FMWindow(AppContext& ctx, const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
    setObjectName(name);
    setWindowTitle(caption);
    // No control box: the window closes through its Exit button.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint));
}

QGroupBox* FMWindow::makeFrame(const QString& frameName, const QString& caption) {
    // Frames sit in the middle of the window, stretches all round; a window of several frames
    // shows one at a time.
    if (!frames_) {
        auto* outer = new QVBoxLayout(this);
        auto* middle = new QHBoxLayout;
        frames_ = new QVBoxLayout;
        frames_->setSpacing(24);
        middle->addStretch(1);
        middle->addLayout(frames_);
        middle->addStretch(1);
        outer->addStretch(1);
        outer->addLayout(middle);
        outer->addStretch(1);
    }
    // The new frame becomes frame_, the target of every later add, and its row counter restarts at
    // 0.
    frame_ = new QGroupBox(caption, this);
    frame_->setObjectName(frameName);
    frames_->addWidget(frame_, 0, Qt::AlignHCenter);
    nextRow_ = 0;
    auto* inner = new QVBoxLayout(frame_);
    grid_ = new QGridLayout;
    grid_->setHorizontalSpacing(12);
    inner->addLayout(grid_);
    buttonRow_ = new QWidget(frame_);
    auto* buttons = new QHBoxLayout(buttonRow_);
    buttons->setContentsMargins(0, 8, 0, 0);
    // The leading stretch pushes the buttons added later to the right of the row.
    buttons->addStretch(1);
    inner->addWidget(buttonRow_);
    return frame_;
}

QLabel* FMWindow::addLabel(const QString& labelName, const QString& caption, int row, int column) {
    auto* label = new QLabel(caption, frame_);
    label->setObjectName(labelName);
    grid_->addWidget(label, row, column);
    // The counter rises to at least row + 1, so a label placed at row 3 sends the next box to row
    // 4. A label placed above the counter leaves it unchanged.
    nextRow_ = std::max(nextRow_, row + 1);
    return label;
}

TextWym* FMWindow::addBox(const QString& labelName, const QString& caption, const QString& boxName, int textType,
                          const QString& text) {
    const int row = nextRow_;
    addLabel(labelName, caption, row);
    auto* box = new TextWym(frame_, ctx_.prompt);
    box->setObjectName(boxName);
    box->setTextType(textType);
    box->setAlignment(1);
    box->setText(text);
    box->setMinimumWidth(160);
    grid_->addWidget(box, row, 1);
    nextRow_ = row + 1;
    return box;
}

QCheckBox* FMWindow::addCheck(const QString& name, const QString& caption) {
    auto* check = new QCheckBox(caption, frame_);
    check->setObjectName(name);
    // The check box takes a row of its own and spans both columns.
    grid_->addWidget(check, nextRow_++, 0, 1, 2);
    return check;
}

QComboBox* FMWindow::addCombo(const QString& labelName, const QString& caption, const QString& name,
                              const QStringList& items) {
    const int row = nextRow_;
    addLabel(labelName, caption, row);
    auto* combo = new QComboBox(frame_);
    combo->setObjectName(name);
    combo->addItems(items);
    grid_->addWidget(combo, row, 1);
    nextRow_ = row + 1;
    return combo;
}

cmd* FMWindow::addButton(const QString& name, const QString& caption) {
    // The name is passed as UTF-8 bytes; every button is 90 by 26.
    cmd* button = NamedButton(buttonRow_, name.toUtf8().constData(), caption, QSize(90, 26));
    buttonRow_->layout()->addWidget(button);
    return button;
}

void FMWindow::applyStyle() {
    // The vendor settings directory from the program state wins; the default path is used only
    // when it is empty.
    const QString vendorDir =
        ctx_.state.VendorSettingsDir.isEmpty() ? ctx_.paths.vendorDir() : ctx_.state.VendorSettingsDir;
    ApplyFormStyle(this, vendorDir);
}

void FMWindow::guarded(const std::function<void()>& work) { Guarded(ctx_, this, work); }

void FMWindow::report(const std::function<void(clsReportFMTool&)>& write) {
    // The tool writes into the program's report editor document. If writing throws, ShowEditor is
    // never reached.
    guarded([&] {
        clsReportFMTool tool(*ctx_.state.ReportEditor);
        write(tool);
        DocumentWindow::ShowEditor(ctx_.state.ReportEditor);
    });
}

QString FMWindow::caption(const QString& labelName) const {
    const auto* label = findChild<QLabel*>(labelName);
    // Returns an empty string when no label of that name exists.
    return label ? label->text() : QString();
}

void FMWindow::message(const QString& text, Prompt::Icon icon) { ctx_.prompt->message(text, icon); }

void FMWindow::focusOn(const QString& controlName) {
    // An empty name, or one with no matching child, does nothing.
    if (controlName.isEmpty()) return;
    if (auto* w = findChild<QWidget*>(controlName)) {
        // A typed box takes focus through its inner line edit.
        if (auto* box = qobject_cast<TextWym*>(w))
            box->lineEdit()->setFocus();
        else
            w->setFocus();
    }
}

void FMWindow::present(const CalcOutcome& outcome, TextWym* result) {
    // The result box is written only when the outcome has a result and a box was given; an empty
    // message shows nothing.
    if (outcome.hasResult && result) result->setText(outcome.result);
    if (!outcome.message.isEmpty()) message(outcome.message, outcome.icon);
    focusOn(outcome.focus);
}

void FMWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The parent sub-window is maximised on the first show only; later shows leave its size alone.
    if (maximised_) return;
    maximised_ = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
}

void FMWindow::exportGrid(const FlexGridModel& grid) {
    guarded([&] {
        clsExportExcel exporter(ctx_);
        // Each hook replaces the exporter's own only when it is set, so an unset hook leaves the
        // exporter's default in place.
        if (askExportFile) exporter.askFileName = askExportFile;
        if (openExportedFile) exporter.openFile = openExportedFile;
        exporter.funcExpExcel(grid, windowTitle(), this);
    });
}
