/*
 * Builds a column of checkable tool buttons, one per key, under a bold heading that shows only
 * while it has text, with a stretch below that keeps the items at the top. list_ holds each item's
 * key, image number and button in the order added, and every lookup by key goes through find's
 * linear search. A click undoes the button's own toggle and only emits ItemClick, then hands the
 * keyboard to the panel's parent. clear deletes the buttons, so pointers returned by button() must
 * not be used after it.
 */
#include "controls/SidePanel.h"

#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/FirstField.h"

namespace {

// The ticked item is the one at work and is drawn highlighted; the others lie flat until the pointer is
// over them. The item that has the keyboard is outlined.
const char* const kItemLook =
    "QToolButton { border: 1px solid #A0A0A0; border-radius: 2px; padding: 4px 6px; background: transparent;"
    " color: #202020; }"
    "QToolButton:hover { background: #DCE6F4; border-color: #7F9DB9; }"
    "QToolButton:checked { background: #316AC5; border-color: #1F4E8C; color: white; }"
    // The item Tab has brought the keyboard to (Space chooses it).
    "QToolButton:focus { border: 2px dotted #1F4E8C; }"
    "QToolButton:checked:focus { border: 2px dotted white; }";

}  // namespace

SidePanel::SidePanel(QWidget* parent) : QWidget(parent) {
    // Set on the panel, the sheet reaches every item button added later.
    setStyleSheet(kItemLook);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);
    heading_ = new QLabel(this);
    heading_->setObjectName("lblSidePanelCaption");
    heading_->setAlignment(Qt::AlignCenter);
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    heading_->hide();
    outer->addWidget(heading_);
    // Items get a layout of their own, placed before the stretch, so each new item lands below the
    // last one and above the empty space.
    items_ = new QVBoxLayout;
    items_->setSpacing(2);
    outer->addLayout(items_);
    outer->addStretch(1);
}

void SidePanel::setCaption(const QString& caption) {
    heading_->setText(caption);
    heading_->setVisible(!caption.isEmpty());
}

QString SidePanel::caption() const { return heading_->text(); }

void SidePanel::clear() {
    // Only the item buttons go; the heading and the layouts stay for new items.
    for (Item& item : list_) {
        items_->removeWidget(item.button);
        delete item.button;
    }
    list_.clear();
}

void SidePanel::addItem(const QString& key, const QString& caption, int image) {
    // A duplicate key keeps its image, position and ticked state; only the text changes.
    if (const Item* existing = find(key)) {
        existing->button->setText(caption);
        return;
    }
    Item item;
    item.key = key;
    item.image = image;
    item.button = new QToolButton(this);
    // The object name is the key, so the button can be found by its key.
    item.button->setObjectName(key);
    item.button->setText(caption);
    item.button->setCheckable(true);
    item.button->setAutoRaise(true);
    item.button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    item.button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The window decides what is ticked: a click only reports the key.
    connect(item.button, &QToolButton::clicked, this, [this, key, b = item.button](bool) {
        // The button has already toggled itself before clicked fires. Flipping it back leaves the
        // tick as it was: an unticked item clicked ends unticked until the window calls
        // setChecked.
        b->setChecked(!b->isChecked());
        // A handler of ItemClick may delete the panel, so nothing of it is touched afterwards
        // unless the guard still holds it.
        QPointer<SidePanel> self(this);
        emit ItemClick(key);
        // The keys typed after a switch go to what the item shows (the grid beside the panel), not to the panel.
        if (self && parentWidget() && isVisible()) GiveKeyboard(parentWidget());
    });
    items_->addWidget(item.button);
    list_ << item;
}

const SidePanel::Item* SidePanel::find(const QString& key) const {
    // The pointer points into list_, so it stays valid only until list_ next grows or is cleared.
    for (const Item& item : list_)
        if (item.key == key) return &item;
    return nullptr;
}

bool SidePanel::contains(const QString& key) const { return find(key) != nullptr; }

QStringList SidePanel::keys() const {
    QStringList out;
    for (const Item& item : list_) out << item.key;
    return out;
}

QString SidePanel::itemCaption(const QString& key) const {
    const Item* item = find(key);
    return item ? item->button->text() : QString();
}

int SidePanel::itemImage(const QString& key) const {
    const Item* item = find(key);
    // An unknown key reads as 0, the same as an item added without an image.
    return item ? item->image : 0;
}

void SidePanel::setItemVisible(const QString& key, bool visible) {
    if (const Item* item = find(key)) item->button->setVisible(visible);
}

bool SidePanel::isItemVisible(const QString& key) const {
    const Item* item = find(key);
    // isHidden reports the item's own flag, so a hidden panel still reports its shown items as
    // visible.
    return item && !item->button->isHidden();
}

void SidePanel::setChecked(const QString& key, bool checked) {
    // A tick set by code emits no ItemClick; only click() does.
    if (const Item* item = find(key)) item->button->setChecked(checked);
}

bool SidePanel::isChecked(const QString& key) const {
    const Item* item = find(key);
    return item && item->button->isChecked();
}

void SidePanel::uncheckAll() {
    for (const Item& item : list_) item.button->setChecked(false);
}

QStringList SidePanel::checkedKeys() const {
    QStringList out;
    for (const Item& item : list_)
        if (item.button->isChecked()) out << item.key;
    return out;
}

QToolButton* SidePanel::button(const QString& key) const {
    const Item* item = find(key);
    return item ? item->button : nullptr;
}

void SidePanel::click(const QString& key) {
    // Runs the same click handler as the user, so ItemClick is emitted and the keyboard handed on,
    // while the tick stays unchanged.
    if (const Item* item = find(key)) item->button->click();
}
