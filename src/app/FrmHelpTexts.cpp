/*
 * Builds the Help menu's two windows on one pattern: makeDialog creates a dialog that deletes
 * itself when closed and hands back its vertical layout, the caller adds the content, and finish
 * appends a Close button and shows the dialog modeless. ShowShortcutKeys fills a read-only,
 * row-selecting three-column table from ShortcutKeyTable, and ShowWhatsNew shows WhatsNewText in a
 * read-only text box.
 */
#include "app/FrmHelpTexts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/HelpTexts.h"

namespace {
// The layout comes back through the reference argument so each caller can add its content before
// finish puts the button row last.
QDialog* makeDialog(QWidget* parent, const char* name, const QString& title, QVBoxLayout*& layout) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    // The returned pointer is only good until the user closes the window, because Qt deletes the
    // dialog then.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    layout = new QVBoxLayout(dialog);
    return dialog;
}

void finish(QDialog* dialog, QVBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    buttons->setObjectName("cmdClose");
    // Both the Close button and Escape emit rejected, so either one closes and so deletes the
    // dialog.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // show rather than exec: the call returns at once and the dialog stays modeless.
    dialog->show();
    dialog->raise();
}
}  // namespace

QDialog* ShowShortcutKeys(QWidget* parent) {
    QVBoxLayout* layout;
    QDialog* dialog = makeDialog(parent, "FrmShortcutKeys", "Shortcut Keys", layout);
    const QList<ShortcutKeyRow> rows = ShortcutKeyTable();
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 3, dialog);
    table->setObjectName("grdShortcutKeys");
    table->setHorizontalHeaderLabels({"Group", "Command", "Keys"});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int r = 0; r < rows.size(); ++r) {
        const ShortcutKeyRow& row = rows.at(r);
        // A group is named only on its first row.
        const bool firstOfGroup = r == 0 || rows.at(r - 1).group != row.group;
        // The check looks only at the row before, so ShortcutKeyTable must list each group's rows
        // together; rows "File", "File", "Edit" show as "File", blank, "Edit".
        table->setItem(r, 0, new QTableWidgetItem(firstOfGroup ? row.group : QString()));
        table->setItem(r, 1, new QTableWidgetItem(row.command));
        table->setItem(r, 2, new QTableWidgetItem(row.keys));
    }
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table->resizeColumnToContents(0);
    table->resizeColumnToContents(2);
    layout->addWidget(table);
    dialog->resize(420, 560);
    finish(dialog, layout);
    return dialog;
}

QDialog* ShowWhatsNew(QWidget* parent) {
    QVBoxLayout* layout;
    QDialog* dialog = makeDialog(parent, "FrmWhatsNew", "What's New", layout);
    auto* text = new QPlainTextEdit(dialog);
    text->setObjectName("txtWhatsNew");
    text->setReadOnly(true);
    text->setPlainText(WhatsNewText());
    layout->addWidget(text);
    dialog->resize(520, 560);
    finish(dialog, layout);
    return dialog;
}
