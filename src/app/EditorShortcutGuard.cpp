/*
 * An application-wide event filter that decides, for each key event on a widget, whether the key
 * stays with that widget or its window rather than going to a menu shortcut. On ShortcutOverride,
 * an editing key in an editor is accepted, so Qt delivers it as a key press instead of firing the
 * shortcut. An Alt+letter that accessKeyTarget finds in the window at work is accepted the same
 * way. On the KeyPress that follows, activate acts on that target and the event is consumed.
 * accessKeyTarget first finds the window through windowAtWork, then searches its children in a
 * fixed order, and the first match wins.
 */
#include "app/EditorShortcutGuard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcut>
#include <QShortcutEvent>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>

#include "controls/ButtonLayout.h"
#include "controls/Cmd.h"
#include "controls/FirstField.h"
#include "controls/FlexGrid.h"
#include "controls/TextWym.h"

namespace {

// The letter or digit of an Alt+key typed with Alt alone held; a null character otherwise.
QChar altLetter(const QKeyEvent* e) {
    // Only Alt by itself counts, so Alt+Shift+B or Ctrl+Alt+B never go to the window. Keys whose
    // name is longer than one character, such as F4 or Tab, are rejected below.
    if (!e || e->modifiers() != Qt::AltModifier) return {};
    const QString text = QKeySequence(e->key()).toString();
    if (text.size() != 1 || !text[0].isLetterOrNumber()) return {};
    // Lowered so it compares with the access keys, which accessKeyTarget lowers the same way.
    return text[0].toLower();
}

// Null-safe, so a label without a buddy fails here.
bool takesKey(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// A shortcut the window declares for itself on that Alt+key, in force where the keyboard is.
bool shortcutFits(const QShortcut* sc, const QWidget* focus, const QKeyEvent* e) {
    // A shortcut whose parent is not a widget gives a null owner, which takesKey refuses.
    auto* owner = qobject_cast<QWidget*>(sc->parent());
    if (!sc->isEnabled() || !takesKey(owner)) return false;
    const QKeyCombination typed(Qt::AltModifier, Qt::Key(e->key()));
    bool same = false;
    // Only a one-chord sequence equal to Alt plus the typed key matches; a two-step sequence that
    // starts with it does not.
    for (const QKeySequence& k : sc->keys()) same = same || (k.count() == 1 && k[0] == typed);
    if (!same) return false;
    // The window and application contexts always fit, since the shortcut was already found among
    // the window's own children.
    switch (sc->context()) {
        case Qt::WidgetShortcut:
            return focus == owner;
        case Qt::WidgetWithChildrenShortcut:
            return focus == owner || owner->isAncestorOf(focus);
        default:
            return true;
    }
}

}  // namespace

EditorShortcutGuard::EditorShortcutGuard(QObject* parent) : QObject(parent) {}

bool EditorShortcutGuard::isEditor(const QWidget* w) {
    if (!w) return false;
    // Item views and grids count as editors even when no cell is open, so Ctrl+C and the like stay
    // with a focused grid.
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const FlexGrid*>(w))
        return true;
    // A combo box that cannot be typed in leaves these keys to the menus.
    if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->isEditable();
    return false;
}

bool EditorShortcutGuard::isEditingKey(const QKeyEvent* e) {
    static const QKeySequence::StandardKey keys[] = {
        QKeySequence::Copy,
        QKeySequence::Cut,
        QKeySequence::Paste,
        QKeySequence::SelectAll,
        QKeySequence::Undo,
        QKeySequence::Redo,
        QKeySequence::Delete,
        QKeySequence::Backspace,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine,
        QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine,
        QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,
    };
    // matches() compares against the platform's bindings for each standard key.
    for (QKeySequence::StandardKey k : keys)
        if (e->matches(k)) return true;
    return false;
}

QWidget* EditorShortcutGuard::windowAtWork(QWidget* focus) {
    if (!focus) return nullptr;
    QWidget* window = nullptr;
    // Stops at the widget placed directly in a child window, or at a top-level dialog. When the
    // walk reaches the area itself, the active child window's widget is taken.
    for (QWidget* w = focus; w && !window; w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget()) || (w->isWindow() && qobject_cast<QDialog*>(w))) window = w;
        if (auto* area = qobject_cast<QMdiArea*>(w); area && !window && area->activeSubWindow())
            window = area->activeSubWindow()->widget();
    }
    // The focus is outside any child window, for example on the main tool bar. The active child
    // window of the top-level's area is used, and the last area found wins.
    if (!window) {
        for (QMdiArea* area : focus->window()->findChildren<QMdiArea*>())
            if (area->activeSubWindow()) window = area->activeSubWindow()->widget();
    }
    return window;
}

QObject* EditorShortcutGuard::accessKeyTarget(QWidget* focus, const QKeyEvent* e) {
    const QChar letter = altLetter(e);
    if (letter.isNull()) return nullptr;
    QWidget* window = windowAtWork(focus);
    if (!window) return nullptr;
    auto keyOf = [](const QString& caption) { return ButtonLayout::AccessKey(caption).toLower(); };
    // The keys the window declares for itself come first, then its buttons, tool-bar items, tabs and captions.
    for (QShortcut* sc : window->findChildren<QShortcut*>())
        if (shortcutFits(sc, focus, e)) return sc;
    // Drawn buttons are searched before plain ones. Among buttons with the same letter, the first
    // in findChildren order wins.
    for (cmd* b : window->findChildren<cmd*>())
        if (takesKey(b) && keyOf(b->caption()) == letter) return b;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (takesKey(b) && keyOf(b->text()) == letter) return b;
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        if (!takesKey(bar)) continue;
        for (QAction* a : bar->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator() && keyOf(a->text()) == letter) return a;
    }
    // The bar itself is returned, not the tab; activate looks up the tab again.
    for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
        if (!takesKey(tabs)) continue;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabEnabled(i) && tabs->isTabVisible(i) && keyOf(tabs->tabText(i)) == letter) return tabs;
    }
    // A caption counts only when the control it names can take the keyboard.
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisible() && takesKey(label->buddy()) && keyOf(label->text()) == letter) return label;
    return nullptr;
}

void EditorShortcutGuard::activate(QObject* target, const QKeyEvent* e) {
    if (auto* sc = qobject_cast<QShortcut*>(target)) {
        // The signal is emitted directly, so the shortcut's handlers run without Qt's shortcut
        // dispatch.
        emit sc->activated();
    } else if (auto* button = qobject_cast<cmd*>(target)) {
        // The drawn button gets a shortcut event built from the typed keys, with id 0.
        QShortcutEvent press(QKeySequence(e->keyCombination()), 0);
        QCoreApplication::sendEvent(button, &press);
    } else if (auto* plain = qobject_cast<QAbstractButton*>(target)) {
        // A tick or option of a grid window switched by its key gives the keyboard back to the grid it came from,
        // on the cell it was typing in, unless the switch sent it elsewhere itself.
        QPointer<FlexGrid> typing;
        // The grid holding the keyboard is found before the click, which may move the focus.
        for (QWidget* w = QApplication::focusWidget(); w && !typing; w = w->parentWidget())
            typing = qobject_cast<FlexGrid*>(w);
        // The focus moves to the button first, as a mouse click would.
        if (plain->focusPolicy() != Qt::NoFocus) plain->setFocus(Qt::ShortcutFocusReason);
        plain->click();
        // Only ticks and options, and only when the click left the focus on the button, send the
        // keyboard back to the grid.
        if (plain->isCheckable() && typing && QApplication::focusWidget() == plain && typing->isVisible() &&
            typing->isEnabled())
            FocusField(typing);
    } else if (auto* action = qobject_cast<QAction*>(target)) {
        action->trigger();
    } else if (auto* tabs = qobject_cast<QTabBar*>(target)) {
        const QChar letter = altLetter(e);
        for (int i = 0; i < tabs->count(); ++i)
            if (ButtonLayout::AccessKey(tabs->tabText(i)).toLower() == letter && tabs->isTabEnabled(i)) {
                tabs->setCurrentIndex(i);
                break;
            }
    } else if (auto* label = qobject_cast<QLabel*>(target)) {
        // A caption without a buddy does nothing.
        if (QWidget* buddy = label->buddy()) buddy->setFocus(Qt::ShortcutFocusReason);
    }
}

bool EditorShortcutGuard::eventFilter(QObject* watched, QEvent* event) {
    // Both event types are QKeyEvent, which makes the cast below valid.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        // No return here, so an Alt key still goes through the lookup below.
        if (event->type() == QEvent::ShortcutOverride && isEditor(widget) && isEditingKey(key)) key->accept();
        // An Alt+letter of the window at work comes before a menu of the same letter ("&Back" before
        // "&Blank Forms", the consultant register's Alt+F before "&FM Tools").
        if (QObject* target = accessKeyTarget(widget, key)) {
            // Accepting only reserves the key. The action happens on the following KeyPress, and
            // returning true there keeps the widget from seeing it.
            if (event->type() == QEvent::ShortcutOverride) {
                key->accept();
            } else {
                // A date or figure being typed is settled first, as leaving its box would settle it; a
                // refused date stops the key.
                auto* box = widget->parentWidget() ? qobject_cast<TextWym*>(widget->parentWidget()) : nullptr;
                // When the date box refuses its text, the key is swallowed and nothing is
                // activated.
                if (!box || box->settle()) activate(target, key);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
