#include "controls/MessageBoxPrompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "controls/TextLengthLimit.h"

// The road a key takes through the shortcuts when the platform delivers it (the test library's too): the control is
// asked first whether it takes the key itself, then the shortcut map; true when a shortcut took it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace {

// A key read sooner than this after a box came up was typed before the user could see the box.
constexpr qint64 kSettleMs = 300;
// The rows of text a box shows on a 1366x768 screen with its buttons, the characters a box wraps into one
// row, and the most characters of one line.
constexpr int kMostRows = 36;
constexpr int kRowChars = 40;
constexpr int kMostLineChars = 300;

// True when `object` is the box or lies inside it (its popups too, which are windows of their own).
bool insideBox(const QObject* object, const QWidget& box) {
    for (const QObject* o = object; o; o = o->parent())
        if (o == &box) return true;
    return false;
}

// While a box (or a window run modal) is up, what reaches the windows beneath it waits for the answer: a key, a
// shortcut, a click or a close given to a window under the box (typed right behind the key that raised the question,
// before the box took the keyboard) would act in the middle of the code that asks, and a window closed there would go
// from under that code and its answer. Once the box is answered they go on, in their order, as if given after the
// answer: Back typed behind an edit leaves after the edit's question, by way of the question about unsaved typing. Only
// the box in front decides; a box beneath it waits like any other window.
//
// A box run by ExecAnsweringFreshKeys answers only keys given after it has been up, active, for kSettleMs: a key that
// reaches it sooner was typed before anyone could read it, behind the key that raised it, and is meant for the
// window. It waits too, and goes on to the control that had the keyboard when the box came up (through the
// window's shortcuts, as typed there): Back typed right behind a figure whose question it raised leaves after
// the question, and a figure typed ahead lands where it was typed for, never answering the box.
class InputWaitsForAnswer : public QObject {
public:
    explicit InputWaitsForAnswer(QDialog& box, bool freshKeysOnly = false)
        : box_(box), freshKeysOnly_(freshKeysOnly), beneath_(QApplication::focusWidget()) {
        boxes().append(this);
        qApp->installEventFilter(this);
    }
    ~InputWaitsForAnswer() override {
        qApp->removeEventFilter(this);
        boxes().removeAll(this);
        // Given again behind whatever the asking code still does: the event loop takes them after it. A key whose
        // control went meanwhile (the cell editor the answer closed) goes to the control that has its window's
        // keyboard.
        for (Held& h : held_) {
            QMetaObject::invokeMethod(
                qApp,
                [receiver = h.receiver, window = h.window, close = h.close, typedAhead = h.typedAhead,
                 event = std::shared_ptr<QEvent>(std::move(h.event))] {
                    QObject* to = receiver;
                    if (!to && window && !close) to = window->focusWidget() ? window->focusWidget() : window.data();
                    if (!to) return;
                    if (close) {
                        if (auto* widget = qobject_cast<QWidget*>(to); widget && widget->isVisible()) widget->close();
                        return;
                    }
                    // A key the box took before it was read never met the window's shortcuts: it meets them now, in
                    // the window it was typed in, which has the keyboard back from the box.
                    if (const auto* k = static_cast<const QKeyEvent*>(event.get());
                        typedAhead && k->type() == QEvent::KeyPress) {
                        if (window && window->isVisible() && QApplication::activeWindow() != window) {
                            if (QApplication::activeModalWidget()) return;  // another box is up: it is not the window's
                            window->activateWindow();
                            QApplication::setActiveWindow(window);
                        }
                        if (qt_sendShortcutOverrideEvent(to, k->timestamp(), k->key(), k->modifiers(), k->text(),
                                                         k->isAutoRepeat(), k->count()))
                            return;
                    }
                    QCoreApplication::sendEvent(to, event.get());
                },
                Qt::QueuedConnection);
        }
    }
    InputWaitsForAnswer(const InputWaitsForAnswer&) = delete;
    InputWaitsForAnswer& operator=(const InputWaitsForAnswer&) = delete;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (freshKeysOnly_ && target == &box_ && event->type() == QEvent::WindowActivate && !up_.isValid()) up_.start();
        // A window of the platform hands its events on to its widgets, which are looked at there.
        if (target->isWindowType() || boxes().isEmpty() || boxes().last() != this) return false;
        if (insideBox(target, box_)) return freshKeysOnly_ && typedAhead(event);
        std::unique_ptr<QEvent> copy;
        bool close = false;
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                copy = copyOf(static_cast<QKeyEvent*>(event));
                break;
            case QEvent::Shortcut: {
                const auto* s = static_cast<QShortcutEvent*>(event);
                copy = std::make_unique<QShortcutEvent>(s->key(), s->shortcutId(), s->isAmbiguous());
                break;
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick: {
                const auto* m = static_cast<QMouseEvent*>(event);
                copy = std::make_unique<QMouseEvent>(m->type(), m->position(), m->scenePosition(), m->globalPosition(),
                                                     m->button(), m->buttons(), m->modifiers());
                break;
            }
            case QEvent::Close:
                close = true;
                break;
            default:
                return false;
        }
        auto* widget = qobject_cast<QWidget*>(target);
        held_.push_back(Held{target, widget ? widget->window() : nullptr, std::move(copy), close, false});
        // A close waits refused (the window stays for now); every other event is taken.
        if (close)
            event->ignore();
        else
            event->accept();
        return true;
    }

private:
    struct Held {
        QPointer<QObject> receiver;
        QPointer<QWidget> window;
        std::unique_ptr<QEvent> event;
        bool close = false;
        bool typedAhead = false;  // reached the box before it was read
    };

    static std::unique_ptr<QKeyEvent> copyOf(const QKeyEvent* k) {
        return std::make_unique<QKeyEvent>(k->type(), k->key(), k->modifiers(), k->nativeScanCode(),
                                           k->nativeVirtualKey(), k->nativeModifiers(), k->text(), k->isAutoRepeat(),
                                           k->count());
    }

    // A key given to the box before it has been up, active, for kSettleMs: taken from the box, so that it answers
    // nothing and no shortcut of the box acts on it, and held for the control that had the keyboard beneath.
    bool typedAhead(QEvent* event) {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
        // Active without its activation seen here (it came before the box was watched): up from now.
        if (!up_.isValid() && QApplication::activeWindow() == &box_) up_.start();
        if (up_.isValid() && up_.elapsed() >= kSettleMs) return false;
        if (type != QEvent::ShortcutOverride && beneath_)
            held_.push_back(
                Held{beneath_.data(), beneath_->window(), copyOf(static_cast<QKeyEvent*>(event)), false, true});
        event->accept();
        return true;
    }
    // The boxes up, the one in front last.
    static QList<InputWaitsForAnswer*>& boxes() {
        static QList<InputWaitsForAnswer*> up;
        return up;
    }

    QDialog& box_;
    const bool freshKeysOnly_;
    const QPointer<QWidget> beneath_;  // the control that had the keyboard when the box came up
    QElapsedTimer up_;
    std::vector<Held> held_;
};

}  // namespace

int ExecAnsweringFreshKeys(QDialog& box) {
    InputWaitsForAnswer waiting(box, true);
    return box.exec();
}

int ExecModal(QDialog& dialog) {
    InputWaitsForAnswer waiting(dialog);
    return dialog.exec();
}

QString FitMessageToScreen(const QString& text) {
    QStringList lines = text.split('\n');
    for (QString& line : lines)
        if (line.size() > kMostLineChars) line = line.left(kMostLineChars - 3) + "...";
    const auto rows = [](const QString& line) {
        return std::max<qsizetype>(1, (line.size() + kRowChars - 1) / kRowChars);
    };
    qsizetype total = 0;
    for (const QString& line : lines) total += rows(line);
    if (total <= kMostRows) return lines.join('\n');
    // The lines that fit with one row left for the count of the others.
    qsizetype used = 0, kept = 0;
    while (kept < lines.size() && used + rows(lines[kept]) <= kMostRows - 1) used += rows(lines[kept++]);
    const qsizetype more = lines.size() - kept;
    lines = lines.mid(0, kept);
    lines << QStringLiteral("... and %1 more").arg(more);
    return lines.join('\n');
}

// Every box is also written to the standard error with its text: a box that nobody answers (a program
// started without a screen to look at, or by a test) still says what it asks.
static void writeOut(const char* kind, const QString& title, const QString& text) {
    std::fprintf(stderr, "qylcma-prompt %s \"%s\": %s\n", kind, title.toLocal8Bit().constData(),
                 text.toLocal8Bit().constData());
    std::fflush(stderr);
}

static QMessageBox::Icon toIcon(Prompt::Icon i) {
    switch (i) {
        case Prompt::Icon::Information:
            return QMessageBox::Information;
        case Prompt::Icon::Warning:
            return QMessageBox::Warning;
        case Prompt::Icon::Critical:
            return QMessageBox::Critical;
        case Prompt::Icon::Question:
            return QMessageBox::Question;
        default:
            return QMessageBox::NoIcon;
    }
}

void MessageBoxPrompt::message(const QString& text, Icon icon, const QString& title) {
    writeOut("message", title.isEmpty() ? title_ : title, text);
    QMessageBox box(toIcon(icon), title.isEmpty() ? title_ : title, FitMessageToScreen(text), QMessageBox::Ok, parent_);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);  // an address or path can be copied
    ExecAnsweringFreshKeys(box);
}

Prompt::Answer MessageBoxPrompt::question(const QString& text, Buttons buttons, Icon icon, const QString& title) {
    writeOut("question", title.isEmpty() ? title_ : title, text);
    QMessageBox::StandardButtons b = QMessageBox::Ok;
    switch (buttons) {
        case Buttons::Ok:
            b = QMessageBox::Ok;
            break;
        case Buttons::OkCancel:
            b = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case Buttons::YesNo:
            b = QMessageBox::Yes | QMessageBox::No;
            break;
        case Buttons::YesNoCancel:
            b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
        case Buttons::YesNoDefaultNo:
            b = QMessageBox::Yes | QMessageBox::No;
            break;
        case Buttons::SaveDiscardCancel:
            b = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
            break;
    }
    QMessageBox box(toIcon(icon), title.isEmpty() ? title_ : title, FitMessageToScreen(text), b, parent_);
    if (buttons == Buttons::YesNoDefaultNo) box.setDefaultButton(QMessageBox::No);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (buttons == Buttons::SaveDiscardCancel) {
        box.setDefaultButton(QMessageBox::Save);
        // Each answer has its Alt key, as every button of the program has: keyboard users pick Discard too.
        for (const auto& [button, caption] :
             {std::pair{QMessageBox::Save, "&Save"}, std::pair{QMessageBox::Discard, "&Discard"},
              std::pair{QMessageBox::Cancel, "&Cancel"}})
            if (QAbstractButton* answer = box.button(button)) answer->setText(caption);
    }
    switch (ExecAnsweringFreshKeys(box)) {
        case QMessageBox::Yes:
        case QMessageBox::Save:
            return Answer::Yes;
        case QMessageBox::No:
        case QMessageBox::Discard:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return Answer::Ok;
    }
}

bool MessageBoxPrompt::input(const QString& text, const QString& title, QString& value, int length) {
    writeOut("input", title.isEmpty() ? title_ : title, text);
    QInputDialog box(parent_);
    box.setWindowTitle(title.isEmpty() ? title_ : title);
    box.setLabelText(FitMessageToScreen(text));
    box.setInputMode(QInputDialog::TextInput);
    // Typing stops at the field's length (a longer text given to the box is shown whole, not cut unseen).
    if (auto* line = box.findChild<QLineEdit*>(); line && length > 0)
        line->setMaxLength(std::max(length, int(value.size())));
    box.setTextValue(value);
    // Its box takes a paste as every box of the program does: without control characters, and one longer than
    // the field refused with the other boxes' message.
    GuardPastes(&box, [this](const QString& m) { message(m, Icon::Information, QString()); });
    if (ExecAnsweringFreshKeys(box) != QDialog::Accepted) return false;
    value = box.textValue();
    return true;
}
