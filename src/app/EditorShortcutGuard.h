#pragma once
#include <QObject>

class QKeyEvent;
class QWidget;

// Keeps the editing keys (copy, cut, paste, select all, undo, redo, delete...) with the text box or
// grid that has the focus, so that a menu shortcut on the same key (Ctrl+C opens the balance sheet,
// Ctrl+A the additional information) does not steal them; and the access keys of the buttons of the
// window at work from the menu bar's letters. Installed once on the application.
class EditorShortcutGuard : public QObject {
    Q_OBJECT
public:
    explicit EditorShortcutGuard(QObject* parent = nullptr);

    // True for a widget that edits text or cells.
    static bool isEditor(const QWidget* widget);
    // True for a key that an editor uses for editing.
    static bool isEditingKey(const QKeyEvent* event);
    // The button of the window at work (the child window or dialog with the focus, else the active
    // child window) whose caption's access key is that Alt+letter; nullptr when none.
    static QWidget* accessKeyButton(QWidget* focus, const QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
