#pragma once

class QDialog;
class QWidget;

// The Help menu's two text windows: the table of shortcut keys and the version history. Both
// open modeless over the parent and close themselves when dismissed.
QDialog* ShowShortcutKeys(QWidget* parent);
QDialog* ShowWhatsNew(QWidget* parent);
