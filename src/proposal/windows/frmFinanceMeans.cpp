/*
 * Shows the means of finance in two frames placed in the same grid cell, with only one visible at
 * a time: a summary of four heads with their totals, and the line grid of one chosen head. A
 * head's Details button stores the head's name in ctx.state.FlagType, loads that head's lines and
 * swaps the frames. Back asks about unsaved lines, swaps the frames back and rereads the totals.
 * Saving, deleting and the totals all go through FinanceMeans, with the shared FlagType naming the
 * open head. One UnsavedEdits watcher on the grid is checked both by Back and by closing the
 * window.
 */
#include "proposal/windows/frmFinanceMeans.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/CentredFrame.h"
#include "controls/ChildForms.h"
#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FirstField.h"
#include "controls/FlexGrid.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/GridControlHelpers.h"
#include "controls/TextWym.h"
#include "controls/UnsavedEdits.h"
#include "core/AppContext.h"

namespace {
// Kept in the same order as Labels and as FinanceMeans::Heads(), because the summary's head index
// picks the head by its position.
const char* const BoxNames[4] = {"txtPromoter", "txtLongTermLoan", "txtOtherMeans", "txtProposed"};
const char* const Labels[4] = {"&Promoter's / Owner's Contribution",
                               "&Long Terms Loans && Advance (Other then proposed Term Loan)",
                               "&Other Means of Finance", "P&roposed Loan"};
}  // namespace

frmFinanceMeans::frmFinanceMeans(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx), means_(ctx) {
    QGridLayout* outer = CentringGrid(this, "frmFinanceMeans", "Means of Finance");

    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    auto* g = new QGridLayout(Frame1);
    auto* title = new QLabel("Means of Finance", Frame1);
    title->setAlignment(Qt::AlignCenter);
    g->addWidget(title, 0, 0, 1, 4);
    // Placement{3, 2} puts the amount boxes in column 3 and the Details buttons in column 2, the
    // reverse of the default {2, 3}.
    summary_ =
        std::make_unique<HeadSummary>(ctx, Frame1, g, QStringList{Labels[0], Labels[1], Labels[2], Labels[3]},
                                      QStringList{BoxNames[0], BoxNames[1], BoxNames[2], BoxNames[3]}, "txtTotal",
                                      HeadSummary::Placement{3, 2}, [this](int head) { OpenHead(head); });
    CmdExit = new cmd("E&xit", Frame1);
    CmdExit->setObjectName("CmdExit");
    // Exit goes on the row below TOTAL: with four heads, nextRow() gives 4 + 2 = 6.
    g->addWidget(CmdExit, summary_->nextRow(), 3);

    FrameMachine = new QFrame(this);
    FrameMachine->setObjectName("FrameMachine");
    auto* v = new QVBoxLayout(FrameMachine);
    lblHead = new QLabel(FrameMachine);
    lblHead->setObjectName("lblHead");
    lblHead->setAlignment(Qt::AlignCenter);
    v->addWidget(lblHead);
    Grid = new FlexGrid(FrameMachine);
    Grid->setObjectName("Grid");
    Grid->setMinimumSize(700, 320);
    v->addWidget(Grid);
    auto* h = new QHBoxLayout;
    auto* save = new cmd("&Save", FrameMachine);
    save->setObjectName("CmdSave");
    cmdBack2 = new cmd("&Back", FrameMachine);
    cmdBack2->setObjectName("cmdBack2");
    h->addStretch();
    h->addWidget(save);
    h->addWidget(cmdBack2);
    v->addLayout(h);
    outer->addWidget(Frame1, 1, 1);
    // Both frames share cell (1, 1) of the centring grid; the constructor hides FrameMachine at
    // its end, so only the summary shows at first.
    outer->addWidget(FrameMachine, 1, 1);

    connect(CmdExit, &cmd::Click, this, [this] { CloseChildWindow(this); });
    connect(save, &cmd::Click, this, [this] { CmdSave_Click(); });
    connect(cmdBack2, &cmd::Click, this, [this] { cmdBack2_Click(); });
    ConnectParticularLinesGrid(*Grid, ctx_, this, [this](const GridCursor& cursor) {
        // The delete learns which head is open from FlagType, which OpenHead set.
        means_.DeleteFinanceRow(*Grid, cursor, ctx_.state.FlagType);
    });

    ApplyFormStyle(this, ctx.state.VendorSettingsDir);
    ScaleFormToScreen(this, ctx.state);
    CmdExit->setCancel(true);
    unsaved_ = new UnsavedEdits(ctx_, this, [this] { return saveLines(); });
    unsaved_->watch(Grid);
    ShowFinanceTotals();
    FrameMachine->hide();
}

void frmFinanceMeans::closeEvent(QCloseEvent* event) {
    // When confirmClose returns false the event is ignored and the window stays open.
    if (!unsaved_->confirmClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmFinanceMeans::ShowFinanceTotals() {
    summary_->Show(this, [this] { return means_.ShowFinanceTotals(); });
}

void frmFinanceMeans::OpenHead(int index) {
    const QString head = FinanceMeans::Heads().value(index);
    ctx_.state.FlagType = head;
    // The grid is loaded before the changed flag is cleared, so any change the load makes to the
    // watched grid does not count as an unsaved edit.
    Guarded(ctx_, this, [&] { means_.LoadFinanceGrid(*Grid, head); });
    unsaved_->setChanged(false);
    Grid->setEditable(2);
    Frame1->hide();
    // The cancel role moves from Exit to Back while the lines show, so cancelling leaves the head
    // rather than the window.
    CmdExit->setCancel(false);
    cmdBack2->setCancel(true);
    lblHead->setText(FinanceMeans::HeadCaption(head));
    FrameMachine->show();
    // Selects cell (1, 1) and hands the keyboard to the lines frame, so typing can start at once.
    Grid->Select(1, 1);
    GiveKeyboard(FrameMachine);
}

void frmFinanceMeans::CmdSave_Click() { saveLines(); }

bool frmFinanceMeans::saveLines() {
    // FinishEditing commits a cell still open in the editor, so the amount being typed is among
    // the lines that get stored.
    Grid->FinishEditing();
    bool stored = false;
    Guarded(ctx_, this, [&] { stored = means_.SaveFinanceRows(*Grid, ctx_.state.FlagType); });
    // The changed flag is cleared only after a successful store; a failed save leaves the lines
    // marked as unsaved.
    if (stored) unsaved_->setChanged(false);
    return stored;
}

void frmFinanceMeans::cmdBack2_Click() {
    // Lines typed and not saved are asked about, not dropped.
    if (!unsaved_->confirmClose()) return;
    Frame1->show();
    cmdBack2->setCancel(false);
    CmdExit->setCancel(true);
    FrameMachine->hide();
    // The totals are reread on return, so amounts saved while the head was open show in the
    // summary boxes.
    ShowFinanceTotals();
    GiveKeyboard(Frame1);
}
