/*
 * A modal dialog that lists a grid's columns as tickable items and applies each tick change to the
 * grid at once. FrmShowColumnSetting stores the grid and fills the list from
 * WymGridRules::ColumnSettingsList, keeping each item's column index in its user data. A user's
 * tick, Select and Invert all reach WymGridRules::ApplyColumnSetting through apply. The shared
 * filling_ flag stops the itemChanged handler from applying check changes the code makes itself.
 */
#include "controls/FrmColumnSetting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/FormStyle.h"
#include "core/AppContext.h"
#include "grid/WymGridRules.h"

FrmColumnSetting::FrmColumnSetting(AppContext& ctx, QWidget* parent) : QDialog(parent) {
    setObjectName("FrmColumnSetting");
    setWindowTitle("Column Settings");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* label = new QLabel("Column:", this);
    lstbox_ = new QListWidget(this);
    lstbox_->setObjectName("lstbox");
    lstbox_->setFont(QFont("Verdana", 8));
    label->setBuddy(lstbox_);
    cmdselect_ = new cmd("Select", this);
    cmdselect_->setObjectName("cmdselect");
    cmdinvert_ = new cmd("Invert", this);
    cmdinvert_->setObjectName("cmdinvert");
    CmdClose_ = new cmd("E&xit", this);
    CmdClose_->setObjectName("CmdClose");
    CmdClose_->setCancel(true);
    // A shared minimum size for the three buttons.
    for (cmd* b : {cmdselect_, cmdinvert_, CmdClose_}) b->setMinimumSize(80, 25);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdselect_);
    buttons->addWidget(cmdinvert_);
    buttons->addStretch();
    buttons->addWidget(CmdClose_);
    auto* box = new QVBoxLayout(this);
    box->addWidget(label);
    box->addWidget(lstbox_);
    box->addLayout(buttons);
    resize(320, 360);
    ApplyFormStyle(this, ctx.state.VendorSettingsDir);

    connect(lstbox_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // Skips check changes made by the code itself; those paths call apply directly.
        if (!filling_) apply(item);
    });
    connect(cmdselect_, &cmd::Click, this, &FrmColumnSetting::SelectAll);
    connect(cmdinvert_, &cmd::Click, this, &FrmColumnSetting::Invert);
    connect(CmdClose_, &cmd::Click, this, &QDialog::accept);
}

void FrmColumnSetting::FrmShowColumnSetting(FlexGrid& vGrid) {
    grid_ = &vGrid;
    // filling_ stays set for the whole fill, so creating items with their first tick state applies
    // nothing to the grid.
    filling_ = true;
    lstbox_->clear();
    for (const auto& entry : WymGridRules::ColumnSettingsList(vGrid)) {
        auto* item = new QListWidgetItem(entry.caption, lstbox_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.ticked ? Qt::Checked : Qt::Unchecked);
        // Each item keeps the grid column it stands for, so apply does not rely on the item's
        // place in the list.
        item->setData(Qt::UserRole, entry.col);
        lstbox_->setCurrentRow(0);
    }
    filling_ = false;
}

void FrmColumnSetting::apply(QListWidgetItem* item) {
    // Until FrmShowColumnSetting has named a grid, ticks change only the list.
    if (!grid_ || !item) return;
    WymGridRules::ApplyColumnSetting(*grid_, item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
}

// apply runs once for every item, already ticked ones included.
void FrmColumnSetting::SelectAll() {
    for (int i = 0; i < lstbox_->count(); ++i) {
        QListWidgetItem* item = lstbox_->item(i);
        filling_ = true;
        item->setCheckState(Qt::Checked);
        filling_ = false;
        apply(item);
    }
}

// Each item is flipped and applied once; the flag stops the itemChanged handler from applying it
// again.
void FrmColumnSetting::Invert() {
    for (int i = 0; i < lstbox_->count(); ++i) {
        QListWidgetItem* item = lstbox_->item(i);
        filling_ = true;
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        filling_ = false;
        apply(item);
    }
}
