#include "projects/windows/FrmPartnerProjDtl.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/CentredFrame.h"
#include "controls/ChildForms.h"
#include "controls/ClsGrdPrint.h"
#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FlexGrid.h"
#include "controls/FormBuilders.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/GridControlHelpers.h"
#include "controls/UnsavedEdits.h"
#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/Prompt.h"
#include "grid/FormatAmount.h"

FrmPartnerProjDtl::FrmPartnerProjDtl(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx), capital_(ctx) {
    QGridLayout* outer = CentringGrid(this, "FrmPartnerProjDtl", "Share Capital");
    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    auto* v = new QVBoxLayout(Frame1);
    LblCaption = new QLabel("Details of Share Capital", Frame1);
    LblCaption->setObjectName("LblCaption");
    LblCaption->setAlignment(Qt::AlignCenter);
    v->addWidget(LblCaption);
    Grid = new FlexGrid(Frame1);
    Grid->setObjectName("Grid");
    Grid->setMinimumSize(860, 360);
    Grid->setFitColumns(true);  // the years share the grid's width
    v->addWidget(Grid, 1);
    LblMsg = new QLabel("Press DEL key for Delete Value and press SAVE button", Frame1);
    LblMsg->setObjectName("LblMsg");
    v->addWidget(LblMsg);
    auto* h = new QHBoxLayout;
    CmdSave = NamedButton(Frame1, "CmdSave", "&Save");
    cmdDelete = NamedButton(Frame1, "cmdDelete", "&Delete");
    cmdReport = NamedButton(Frame1, "cmdReport", "&Report");
    cmdExit = NamedButton(Frame1, "cmdExit", "&Back");
    h->addStretch();
    for (cmd* b : {CmdSave, cmdDelete, cmdReport, cmdExit}) h->addWidget(b);
    v->addLayout(h);
    // The grid of every partner's years takes the whole window.
    outer->addWidget(Frame1, 0, 0, 3, 3);

    connect(CmdSave, &cmd::Click, this, [this] { Guarded(ctx_, this, [&] { CmdSave_click(); }); });
    connect(cmdDelete, &cmd::Click, this, [this] { cmdDelete_Click(); });
    connect(cmdReport, &cmd::Click, this, [this] { cmdReport_Click(); });
    connect(cmdExit, &cmd::Click, this, [this] { CloseChildWindow(this); });
    // The partners' names, the captions and the rows the program derives (the shares of the profit, totals,
    // closing balances and carried openings) take no typing; Enter and Tab go from a row's last shown year to
    // the next typed row's first.
    Guarded(ctx_, this, [&] { derived_ = DerivedRows::Conditions::Read(ctx_); });
    Grid->setCellKinds({[this](int r, int c) { return PartnerCapital::KindOf(ctx_.state.UnitType, r, c, derived_); }});
    // Delete empties a typed cell as an edit of it: the totals and closings follow it and it counts as typed; a
    // cell that takes no typing (a share of the profit, a total) is not emptied.
    connect(Grid, &FlexGrid::KeyDown, this, [this](int& key, int) { GridDeleteKey(*Grid, key, false, "3"); });
    connect(Grid, &FlexGrid::AfterEdit, this, [this](int, int) { gridAfterEdit(); });
    // Back, the frame's X or closing with the other windows asks before typed figures are dropped.
    unsaved_ = new UnsavedEdits(ctx_, this, [this] { return Guarded(ctx_, this, [&] { CmdSave_click(); }); });
    unsaved_->watch(Grid);

    // Load.
    ApplyFormStyle(this, ctx.state.VendorSettingsDir);
    LblCaption->setText("Details of Share Capital");
    LblMsg->setStyleSheet("color: #000080; font-weight: bold;");  // readable on the window colour
    ScaleFormToScreen(this, ctx.state);
    cmdExit->setCancel(true);
    Grid->setEditable(2);
    Guarded(ctx_, this, [&] { capital_.Load(*Grid, gridWidthTwips()); });
    PartnerCapital::ComputeCapitalTotals(*Grid, ctx_.state.UnitType);
    showAmounts();
    Grid->SelectFirstTypedCell();
}

void FrmPartnerProjDtl::showAmounts() {
    // The loaded and computed amounts in the amount format, as the typed ones are.
    for (int r = Grid->FixedRows(); r < Grid->Rows(); ++r) {
        for (int c = 4; c < Grid->Cols(); ++c) {
            const QString text = Grid->TextMatrix(r, c);
            int end = 0;
            const double value = CellNumber(text, &end);
            if (text.isEmpty() || end != text.size()) continue;
            const QString shown = ShownAmount(value, ctx_.state.AmountFormat);
            if (shown != text) Grid->setTextMatrix(r, c, shown);
        }
    }
}

int FrmPartnerProjDtl::gridWidthTwips() const { return PixelsToTwips(Grid->width()); }

bool FrmPartnerProjDtl::CmdSave_click() {
    Grid->FinishEditing();
    const bool saved = capital_.SaveCapitalRows(*Grid, gridWidthTwips());
    unsaved_->setChanged(false);
    showAmounts();
    return saved;
}

void FrmPartnerProjDtl::cmdDelete_Click() {
    if (ctx_.prompt->question("Are You Sure, You Want To Delete The Records", Prompt::Buttons::YesNo,
                              Prompt::Icon::Question) != Prompt::Answer::Yes)
        return;
    if (Guarded(ctx_, this, [&] { capital_.DeleteCapitalRows(*Grid, gridWidthTwips()); })) unsaved_->setChanged(false);
    showAmounts();
}

void FrmPartnerProjDtl::closeEvent(QCloseEvent* event) {
    if (!unsaved_->confirmClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void FrmPartnerProjDtl::cmdReport_Click() {
    Guarded(ctx_, this, [&] {
        ClsGrdPrint print(ctx_);
        print.PrintGrid("", *Grid, true, "0,1,2,3", 1, "", LblCaption->text(), "", 0, "2", "", true, true, false);
    });
}

void FrmPartnerProjDtl::gridAfterEdit() {
    if (!FormatGridCell(*Grid, ctx_, "3", "", "", "")) {
        Grid->RefuseEdit();
        return;
    }
    PartnerCapital::ComputeCapitalTotals(*Grid, ctx_.state.UnitType);
    showAmounts();
}
