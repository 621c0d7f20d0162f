#pragma once
#include <QObject>

class QKeyEvent;
class QWidget;

// Keeps the editing keys (copy, cut, paste, select all, undo, redo, delete...) with the text box or
// grid that has the focus, so that a menu shortcut on the same key (Ctrl+C opens the balance sheet,
// Ctrl+A the additional information) does not steal them; and gives an Alt+letter to the window at
// work before the menu bar's letters: the window's own keys, the access keys of its buttons, tool-bar
// items, side-panel items, tabs and captions. Installed once on the application.
class EditorShortcutGuard : public QObject {
    Q_OBJECT
public:
    explicit EditorShortcutGuard(QObject* parent = nullptr);

    // True for a widget that edits text or cells.
    static bool isEditor(const QWidget* widget);
    // True for a key that an editor uses for editing.
    static bool isEditingKey(const QKeyEvent* event);
    // The window the keys are typed in: the child window or dialog holding the focus, else the active
    // child window; nullptr when none.
    static QWidget* windowAtWork(QWidget* focus);
    // What an Alt+letter typed with the focus on `focus` acts on in the window at work: a key of the
    // window's own (a shortcut it declares), a drawn or plain button, a tool-bar action, a tab or a
    // caption whose access key is that letter; nullptr when the window has none (the menu bar's letter
    // then works).
    static QObject* accessKeyTarget(QWidget* focus, const QKeyEvent* event);
    // Acts on a target as its access key does: the window's key runs, a button or action is clicked, a
    // tab is shown, a caption moves the keyboard to the control it names.
    static void activate(QObject* target, const QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
