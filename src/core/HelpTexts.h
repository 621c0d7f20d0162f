#pragma once
#include <QList>
#include <QString>

// The fixed texts of the Help menu: the table of shortcut keys and the version history.

struct ShortcutKeyRow {
    QString group;
    QString command;
    QString keys;
};

// The keyboard shortcuts of the main window's menus, grouped by menu, in display order.
QList<ShortcutKeyRow> ShortcutKeyTable();
// The version history, newest version first.
QString WhatsNewText();
