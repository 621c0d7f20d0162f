#include "app/EditorShortcutGuard.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QShortcutEvent>
#include <QTextEdit>

#include "controls/ButtonLayout.h"
#include "controls/Cmd.h"
#include "controls/FlexGrid.h"

EditorShortcutGuard::EditorShortcutGuard(QObject* parent) : QObject(parent) {}

bool EditorShortcutGuard::isEditor(const QWidget* w) {
    if (!w) return false;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const FlexGrid*>(w))
        return true;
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
    for (QKeySequence::StandardKey k : keys)
        if (e->matches(k)) return true;
    return false;
}

QWidget* EditorShortcutGuard::accessKeyButton(QWidget* focus, const QKeyEvent* e) {
    if (!focus || e->modifiers() != Qt::AltModifier) return nullptr;
    const QString text = QKeySequence(e->key()).toString();
    if (text.size() != 1 || !text[0].isLetterOrNumber()) return nullptr;
    // The window the key is typed in: the child window or dialog holding the focus, or the active child.
    QWidget* window = nullptr;
    for (QWidget* w = focus; w && !window; w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget()) || (w->isWindow() && qobject_cast<QDialog*>(w))) window = w;
        if (auto* area = qobject_cast<QMdiArea*>(w); area && !window && area->activeSubWindow())
            window = area->activeSubWindow()->widget();
    }
    if (!window) {
        for (QMdiArea* area : focus->window()->findChildren<QMdiArea*>())
            if (area->activeSubWindow()) window = area->activeSubWindow()->widget();
    }
    if (!window) return nullptr;
    const QChar letter = text[0].toUpper();
    for (cmd* b : window->findChildren<cmd*>())
        if (b->isVisible() && b->isEnabled() && ButtonLayout::AccessKey(b->caption()).toUpper() == letter) return b;
    return nullptr;
}

bool EditorShortcutGuard::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::ShortcutOverride && isEditor(widget) && isEditingKey(key)) key->accept();
        // The access key of a button of the window at work comes before a menu of the same letter
        // ("&Back" before "&Blank Forms").
        if (QWidget* button = accessKeyButton(widget, key)) {
            if (event->type() == QEvent::ShortcutOverride) {
                key->accept();
            } else {
                QShortcutEvent press(QKeySequence(key->keyCombination()), 0);
                QCoreApplication::sendEvent(button, &press);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
