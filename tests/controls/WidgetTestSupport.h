#pragma once
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QWidget>

// Helpers for driving widgets offscreen.
namespace widgettest {

inline void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
}

inline void key(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
}

// Ctrl+V of `text` into `target`, as pasted from another program's clipboard.
inline void paste(QWidget* target, const QString& text) {
    QApplication::clipboard()->setText(text);
    key(target, Qt::Key_V, Qt::ControlModifier, "\x16");
}

// Types each character of `keys` ("\b" Backspace, "\r" Enter).
inline void type(QWidget* target, const QString& keys) {
    for (const QChar c : keys) {
        if (c == '\b') {
            key(target, Qt::Key_Backspace, Qt::NoModifier, "\b");
        } else if (c == '\r') {
            key(target, Qt::Key_Return, Qt::NoModifier, "\r");
        } else {
            const QChar up = c.toUpper();
            const int k = (up >= 'A' && up <= 'Z') || c.isDigit() ? int(up.unicode()) : int(Qt::Key_unknown);
            int code = k;
            switch (c.unicode()) {
                case '-':
                    code = Qt::Key_Minus;
                    break;
                case '.':
                    code = Qt::Key_Period;
                    break;
                case '/':
                    code = Qt::Key_Slash;
                    break;
                case '\'':
                    code = Qt::Key_Apostrophe;
                    break;
                case ' ':
                    code = Qt::Key_Space;
                    break;
                default:
                    break;
            }
            key(target, code, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
        }
    }
}

// Where the user's keys go inside `widget`: the focused widget when it is `widget` or inside it (a grid's
// open cell editor), else `widget` itself.
inline QWidget* focusedIn(QWidget* widget) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == widget || widget->isAncestorOf(f)) ? f : widget;
}

// Types each character of `keys` ("\t" the Tab key) where the user's keys go inside `widget`, letting the
// events run after each: a key that moves the focus sends the next one to its new place.
inline void typeFocused(QWidget* widget, const QString& keys) {
    for (const QChar c : keys) {
        if (c == '\t')
            key(focusedIn(widget), Qt::Key_Tab);
        else
            type(focusedIn(widget), QString(c));
        QApplication::processEvents();
    }
}

}  // namespace widgettest
