#include "controls/ChildForms.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "controls/FirstField.h"

namespace {

// Keeps a child window maximised: the MDI area restores a maximised child when another one is
// activated or added, and a child without a title bar could not be maximised again by the user.
class KeepMaximised : public QObject {
public:
    explicit KeepMaximised(QMdiSubWindow* sub) : QObject(sub), sub_(sub) { sub->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == sub_ && event->type() == QEvent::WindowStateChange && !pending_ &&
            !(sub_->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
            pending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    pending_ = false;
                    if (sub_ && sub_->isVisible()) sub_->setWindowState(Qt::WindowMaximized);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QMdiSubWindow> sub_;
    bool pending_ = false;
};

constexpr Qt::WindowFlags kChildFrame = Qt::SubWindow | Qt::FramelessWindowHint;
// Marks a frame that MakeFramelessMaximised has set up.
constexpr const char* kFramedProperty = "qylFramelessMaximised";

}  // namespace

void MakeFramelessMaximised(QWidget* window) {
    auto* sub = window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
    if (!sub || sub->property(kFramedProperty).toBool()) return;
    sub->setProperty(kFramedProperty, true);
    const bool shown = sub->isVisible();
    sub->setWindowFlags(kChildFrame);  // hides a frame that is shown
    sub->setOption(QMdiSubWindow::RubberBandResize, false);
    new KeepMaximised(sub);
    if (shown)
        sub->showMaximized();
    else
        sub->setWindowState(Qt::WindowMaximized);
}

namespace {

// Gives a window that opens the keyboard: in the control it chose itself while it was built, else in its first
// field.
void GiveKeyboardAtOpen(QWidget* window, QWidget* ownChoice) {
    EnterGridsByTabAtTheirEdge(window);
    if (TakesKeyboard(ownChoice, window))
        FocusField(ownChoice);
    else
        GiveKeyboard(window);
}

}  // namespace

QMdiSubWindow* ShowChildWindow(QMdiArea* area, QWidget* window) {
    // The control a window gave the keyboard while it was built (before the frame around it picks one).
    const QPointer<QWidget> ownChoice = window->focusWidget();
    if (qobject_cast<QDialog*>(window)) {
        // A dialog still open over this main window (one that exists once) only comes to the front:
        // giving it its parent again would hide it and make its window anew.
        if (window->isVisible() && window->parentWidget() == area->window()) {
            window->raise();
            window->activateWindow();
            return nullptr;
        }
        // Dialogs keep their design size, centred over the main window.
        window->setParent(area->window(), window->windowFlags() | Qt::Dialog);
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
        const QRect frame = area->window()->geometry();
        QSize size = window->size().expandedTo(window->minimumSizeHint());
        window->resize(size);
        window->move(frame.center() - QPoint(size.width() / 2, size.height() / 2));
        window->show();
        window->raise();
        window->activateWindow();
        GiveKeyboardAtOpen(window, ownChoice);
        return nullptr;
    }
    // Every other window is a maximised child without a title bar or control box: Back or Exit closes it.
    area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    // A window that closes gives the work area back to the one that was active before it (the window it
    // was opened from), not to the first one opened.
    area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = area->addSubWindow(window, kChildFrame);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A window that closes itself (its Exit, Esc) takes its frame with it: an empty maximised frame would
    // cover the work area in grey and take the keys. The frame closes once control is back in the event
    // loop; one that goes first takes the pending close with it.
    QObject::connect(window, &QObject::destroyed, area, [frame = QPointer<QMdiSubWindow>(sub)] {
        if (frame)
            QMetaObject::invokeMethod(
                frame,
                [frame] {
                    if (frame) frame->close();
                },
                Qt::QueuedConnection);
    });
    MakeFramelessMaximised(window);
    window->show();
    sub->show();
    area->setActiveSubWindow(sub);
    GiveKeyboardAtOpen(window, ownChoice);
    return sub;
}

bool UnloadChildForms(QMdiArea* area, QWidget* keep) {
    if (!area) return true;
    // The window in front first: the one the user last worked in is asked first, and the closing stops at the
    // first that stays, with everything behind it as it was.
    QList<QPointer<QMdiSubWindow>> open;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::ActivationHistoryOrder)) open.prepend(sub);
    for (const QPointer<QMdiSubWindow>& sub : open) {
        if (!sub || !sub->isVisible() || (keep && sub->widget() == keep)) continue;
        if (sub->close() || !sub || !sub->isVisible()) continue;
        // It stays: the user goes back to it, its typing as it was.
        if (sub->isMinimized()) sub->setWindowState(Qt::WindowMaximized);
        area->setActiveSubWindow(sub);
        sub->raise();
        return false;
    }
    return true;
}

namespace {
constexpr const char* kOpenedForClient = "qylOpenedForClient";
constexpr const char* kOpenedForProject = "qylOpenedForProject";
constexpr const char* kOpenedForName = "qylOpenedForName";
}  // namespace

void MarkOpenedFor(QWidget* window, const ProgramState& state) {
    if (!window) return;
    window->setProperty(kOpenedForClient, state.CurrentClientCode);
    window->setProperty(kOpenedForProject, state.CurrentProjectId);
    window->setProperty(kOpenedForName, state.CurrentProjectName);
}

std::optional<OpenedFor> OpenedForOf(const QWidget* window) {
    if (!window || !window->property(kOpenedForProject).isValid()) return std::nullopt;
    return OpenedFor{window->property(kOpenedForClient).toString(), window->property(kOpenedForProject).toInt(),
                     window->property(kOpenedForName).toString()};
}

namespace {
QPointer<QWidget> g_savingWindow;

std::optional<OpenedFor> markedAround(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto marked = OpenedForOf(w)) return marked;
    return std::nullopt;
}
}  // namespace

std::optional<OpenedFor> ProjectOfWindowInUse() {
    if (g_savingWindow) return markedAround(g_savingWindow);
    return markedAround(QApplication::focusWidget());
}

SaveFromWindow::SaveFromWindow(QWidget* window) : previous_(g_savingWindow) { g_savingWindow = window; }

SaveFromWindow::~SaveFromWindow() { g_savingWindow = previous_; }

namespace {

// Watches the MDI area that holds a child window and reports when the window becomes the active one.
class ActivationWatcher : public QObject {
public:
    ActivationWatcher(QWidget* window, std::function<void()> onActivate)
        : QObject(window), window_(window), onActivate_(std::move(onActivate)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show && !hooked_) hook();
        return false;
    }

private:
    void hook() {
        auto* sub = qobject_cast<QMdiSubWindow*>(window_->parentWidget());
        QMdiArea* area = sub ? sub->mdiArea() : nullptr;
        if (!area) return;
        hooked_ = true;
        sub_ = sub;
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
            // The area reports no active window while something outside it has the focus.
            if (!active) return;
            const bool comesBack = active == sub_ && last_ != sub_;
            last_ = active;
            if (comesBack) onActivate_();
        });
        if (area->activeSubWindow() == sub) {
            last_ = sub;
            QPointer<ActivationWatcher> self(this);
            QMetaObject::invokeMethod(
                this,
                [self] {
                    if (self) self->onActivate_();
                },
                Qt::QueuedConnection);
        }
    }

    QWidget* window_;
    std::function<void()> onActivate_;
    bool hooked_ = false;
    QPointer<QMdiSubWindow> sub_;
    QPointer<QMdiSubWindow> last_;
};

}  // namespace

void ConnectChildActivation(QWidget* window, std::function<void()> onActivate) {
    new ActivationWatcher(window, std::move(onActivate));
}

void CloseChildWindow(QWidget* window) {
    if (!window) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}
