/*
 * A modal find dialog over a FlexGrid: FrmFindDialogShow must come first, to keep the grid and its
 * current column as the start, or FindNext returns false. Each FindNext hands the text, the
 * match-case tick, the direction and the current row and start column to WymGridRules::FindNext.
 * On a hit it selects the cell, opens its editor with the found text selected and scrolls to its
 * row. The start column then moves past the hit so the next call goes on from there; a miss resets
 * it to 0 and tells the user.
 */
#include "controls/Frmfind.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "grid/WymGridRules.h"

Frmfind::Frmfind(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("Frmfind");
    setWindowTitle("Find");
    // A fixed-size dialog with only a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* label = new QLabel("Find What", this);
    txtfindstr_ = new QLineEdit(this);
    txtfindstr_->setObjectName("txtfindstr");
    label->setBuddy(txtfindstr_);
    chkmatchcase_ = new QCheckBox("Match &Case", this);
    chkmatchcase_->setObjectName("chkmatchcase");
    auto* frame = new QGroupBox("Direnction", this);
    optup_ = new QRadioButton("&Up", frame);
    optup_->setObjectName("optup");
    optdown_ = new QRadioButton("&Down", frame);
    optdown_->setObjectName("optdown");
    optdown_->setChecked(true);
    auto* dir = new QHBoxLayout(frame);
    dir->addWidget(optup_);
    dir->addWidget(optdown_);
    cmdfind_ = new cmd("Find Next", this);
    cmdfind_->setObjectName("cmdfind");
    cmdfind_->setDefault(true);
    // Starts disabled because the field starts empty; the textChanged connection below enables it
    // once something is typed.
    cmdfind_->setEnabled(false);
    cmdfind_->setMinimumSize(90, 25);
    cmdexit_ = new cmd("Cancel", this);
    cmdexit_->setObjectName("cmdexit");
    cmdexit_->setCancel(true);
    cmdexit_->setMinimumSize(90, 25);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(txtfindstr_, 0, 1, 1, 2);
    grid->addWidget(cmdfind_, 0, 3);
    grid->addWidget(chkmatchcase_, 1, 0, 1, 2);
    grid->addWidget(frame, 1, 2);
    grid->addWidget(cmdexit_, 1, 3, Qt::AlignTop);
    // The layout's size, widened to at least 380 by 100, becomes the fixed size.
    setFixedSize(sizeHint().expandedTo(QSize(380, 100)));

    connect(txtfindstr_, &QLineEdit::textChanged, this,
            [this](const QString& t) { cmdfind_->setEnabled(!t.isEmpty()); });
    // Return searches only when Find Next is enabled, that is, when the field holds text.
    connect(txtfindstr_, &QLineEdit::returnPressed, this, [this] {
        if (cmdfind_->isEnabled()) FindNext();
    });
    connect(cmdfind_, &cmd::Click, this, [this] { FindNext(); });
    connect(cmdexit_, &cmd::Click, this, &QDialog::reject);
}

void Frmfind::FrmFindDialogShow(FlexGrid& vGrid) {
    grid_ = &vGrid;
    // A negative current column is taken as 0.
    startCol_ = std::max(0, vGrid.Col());
}

bool Frmfind::FindNext() {
    if (!grid_) return false;
    const QString text = txtfindstr_->text();
    if (text.isEmpty()) return false;
    // The search starts at the grid's current row, with a negative row taken as 0, and at
    // startCol_.
    const auto hit = WymGridRules::FindNext(*grid_, text, chkmatchcase_->isChecked(), optup_->isChecked(),
                                            std::max(0, grid_->Row()), startCol_);
    if (!hit) {
        // After a miss the next search starts again at column 0; a hit at column 3 had set it to
        // 4.
        startCol_ = 0;
        ctx_.prompt->message("Can not find \"" + text + "\"", Prompt::Icon::Information);
        return false;
    }
    grid_->Select(hit->row, hit->col);
    // A heading cell is selected, never edited.
    if (!grid_->isFixedCell(hit->row, hit->col) && grid_->EditCell()) {
        grid_->setEditSelStart(hit->position);
        grid_->setEditSelLength(int(text.size()));
    }
    grid_->setTopRow(hit->row);
    // The next Find Next starts one column past this hit, so it never returns the same cell twice
    // in a row.
    startCol_ = hit->col + 1;
    return true;
}
