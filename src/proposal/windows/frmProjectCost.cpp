/*
 * Edits the current project's cost in three frames that share one grid cell, with only one visible
 * at a time: a summary of six heads with totals, the asset grid of one head, and the expenditure
 * grid of one asset. OpenHead records the head in ctx.state.FlagType and loads its assets. Details
 * saves the assets, reads the cursor row's id into asset_ and loads that asset's expenditure. Each
 * Back button steps up one level, first asking about unsaved edits on the level it leaves. Two
 * UnsavedEdits watchers, one per grid, track changes separately.
 */
#include "proposal/windows/frmProjectCost.h"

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
#include "controls/FormBuilders.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/GridControlHelpers.h"
#include "controls/GridTextLimits.h"
#include "controls/TextWym.h"
#include "controls/UnsavedEdits.h"
#include "core/AppContext.h"

namespace {
// Kept in the order of ProjectCost::Heads(), because OpenHead picks the head by the summary's
// index.
const char* const BoxNames[6] = {"TxtLand", "TxtBuilding", "TxtImported", "TxtIndigenous", "TxtFurniture", "TxtOthers"};
const char* const Labels[6] = {"&Land",
                               "&Building",
                               "&Imported Plant and Machinery",
                               "I&ndigenous Plant and Machinery",
                               "&Furniture and Fixture",
                               "&Other Assets"};
}  // namespace

frmProjectCost::frmProjectCost(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx), cost_(ctx) {
    QGridLayout* outer = CentringGrid(this, "frmProjectCost", "Details of Cost of Project");

    Frame1 = NamedFrame(this, "Frame1");
    {
        auto* g = new QGridLayout(Frame1);
        auto* title = new QLabel("Details of Cost of Project", Frame1);
        title->setAlignment(Qt::AlignCenter);
        g->addWidget(title, 0, 0, 1, 4);
        summary_ = std::make_unique<HeadSummary>(
            ctx, Frame1, g, QStringList{Labels[0], Labels[1], Labels[2], Labels[3], Labels[4], Labels[5]},
            QStringList{BoxNames[0], BoxNames[1], BoxNames[2], BoxNames[3], BoxNames[4], BoxNames[5]}, "TxtTotal",
            HeadSummary::Placement{2, 3}, [this](int head) { OpenHead(head); });
        cmdExit = NamedButton(Frame1, "cmdExit", "E&xit");
        // With six heads, nextRow() is 6 + 2 = 8, the row under TOTAL.
        g->addWidget(cmdExit, summary_->nextRow(), 3);
    }
    FrameMachine = NamedFrame(this, "FrameMachine");
    {
        lblHeadCaption = NamedLabel(FrameMachine, "lblHeadCaption");
        Grid = NamedGrid(FrameMachine, "Grid", QSize(820, 320));
        auto* details = NamedButton(FrameMachine, "CmdDetails", "&Details");
        auto* save = NamedButton(FrameMachine, "CmdSave", "&Save");
        cmdBack = NamedButton(FrameMachine, "cmdBack", "&Back");
        HeadingAboveGrid(FrameMachine, lblHeadCaption, Grid)->addLayout(RightAlignedRow({details, save, cmdBack}));
        connect(details, &cmd::Click, this, [this] { CmdDetails_Click(); });
        connect(save, &cmd::Click, this, [this] { CmdSave_Click(); });
    }
    FrameDetail = NamedFrame(this, "FrameDetail");
    {
        lblDetailCaption = NamedLabel(FrameDetail, "lblDetailCaption");
        LblExpDtl = NamedLabel(FrameDetail, "LblExpDtl");
        GridDtl = NamedGrid(FrameDetail, "GridDtl", QSize(640, 300));
        auto* save = NamedButton(FrameDetail, "CmdSaveExp", "&Save");
        CmdBack2 = NamedButton(FrameDetail, "CmdBack2", "&Back");
        QVBoxLayout* detail = HeadingAboveGrid(FrameDetail, lblDetailCaption, GridDtl);
        // Index 1 puts the asset description label second in the layout that HeadingAboveGrid
        // returns.
        detail->insertWidget(1, LblExpDtl);
        detail->addLayout(RightAlignedRow({save, CmdBack2}));
        connect(save, &cmd::Click, this, [this] { CmdSaveExp_Click(); });
    }
    outer->addWidget(Frame1, 1, 1);
    outer->addWidget(FrameMachine, 1, 1);
    outer->addWidget(FrameDetail, 1, 1);

    connect(cmdExit, &cmd::Click, this, [this] { CloseChildWindow(this); });
    connect(cmdBack, &cmd::Click, this, [this] { cmdBack_Click(); });
    connect(CmdBack2, &cmd::Click, this, [this] { CmdBack2_Click(); });
    // EXPENDITURE and TOTAL are computed; the other columns up to the last take typing, and a typed last
    // line opens the next.
    Grid->setCellKinds({[](int, int c) {
                            // The id column is checked first, so it stays Locked even if
                            // LockedColumns also lists it.
                            if (c == ProjectCost::ColId) return CellKind::Locked;
                            return ColumnListHas(ProjectCost::LockedColumns, c) ? CellKind::Computed : CellKind::Typed;
                        },
                        true});
    connect(Grid, &FlexGrid::KeyDown, this, [this](int& key, int) {
        // Key 46 deletes nothing while the cursor is in a computed column; anywhere else it
        // deletes the cursor's row of the open head.
        if (key != 46 || ColumnListHas(ProjectCost::LockedColumns, Grid->Col())) return;
        Guarded(ctx_, this, [&] {
            cost_.DeleteAssetRow(*Grid, GridCursor{Grid->Row(), Grid->Col()}, ctx_.state.FlagType);
        });
        Grid->setFocus();
    });
    connect(Grid, &FlexGrid::AfterEdit, this, [this](int row, int col) { assetAfterEdit(row, col); });
    // A double-click on an asset row acts like the Details button, with the same row checks and
    // save.
    connect(Grid, &FlexGrid::DblClick, this, [this] { CmdDetails_Click(); });
    LimitGridTexts(*Grid, ProjectCost::AssetTextLimits());
    ConnectParticularLinesGrid(*GridDtl, ctx_, this, [this](const GridCursor& cursor) {
        // Expenditure deletes also need asset_, the asset whose lines are open.
        cost_.DeleteExpenditureRow(*GridDtl, cursor, ctx_.state.FlagType, asset_);
    });

    ApplyFormStyle(this, ctx.state.VendorSettingsDir);
    ScaleFormToScreen(this, ctx.state);
    cmdExit->setCancel(true);
    FrameMachine->hide();
    FrameDetail->hide();
    // A save made through the asset watcher shows the store's message, unlike the silent save that
    // Details makes.
    assetEdits_ = new UnsavedEdits(ctx_, this, [this] { return saveAssets(true); });
    assetEdits_->watch(Grid);
    expenditureEdits_ = new UnsavedEdits(ctx_, this, [this] { return saveExpenditure(); });
    expenditureEdits_->watch(GridDtl);
    ShowCostTotals();
}

void frmProjectCost::closeEvent(QCloseEvent* event) {
    // Expenditure is asked about first; if that close is declined, the asset watcher is never
    // asked, because || short-circuits.
    if (!expenditureEdits_->confirmClose() || !assetEdits_->confirmClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool frmProjectCost::saveAssets(bool showMessage) {
    Grid->FinishEditing();
    bool stored = false;
    // The open head reaches the store through FlagType, which OpenHead sets and cmdBack clears.
    Guarded(ctx_, this, [&] { stored = cost_.SaveAssetRows(*Grid, ctx_.state.FlagType, showMessage); });
    if (stored) assetEdits_->setChanged(false);
    return stored;
}

bool frmProjectCost::saveExpenditure() {
    GridDtl->FinishEditing();
    bool stored = false;
    // Expenditure is keyed by both the head and asset_, the id that CmdDetails took from the asset
    // row.
    Guarded(ctx_, this, [&] { stored = cost_.SaveExpenditureRows(*GridDtl, ctx_.state.FlagType, asset_); });
    if (stored) expenditureEdits_->setChanged(false);
    return stored;
}

void frmProjectCost::ShowCostTotals() {
    summary_->Show(this, [this] { return cost_.ShowCostTotals(); });
}

void frmProjectCost::OpenHead(int index) {
    const QString head = ProjectCost::Heads().value(index);
    ctx_.state.FlagType = head;
    Frame1->hide();
    cmdExit->setCancel(false);
    cmdBack->setCancel(true);
    lblHeadCaption->setText(ProjectCost::HeadCaption(head));
    FrameMachine->show();
    // The changed flag is cleared after the load, so the loaded rows count as saved.
    Guarded(ctx_, this, [&] { cost_.LoadAssetGrid(*Grid, head); });
    assetEdits_->setChanged(false);
    Grid->setEditable(2);
    Grid->Select(1, 1);
    GiveKeyboard(FrameMachine);
}

void frmProjectCost::assetAfterEdit(int row, int col) {
    // RATE is a price per unit: two decimals, bounded as an amount. A refused figure changes nothing else.
    const QString rate = QString::number(ProjectCost::ColRate);
    // The rate is turned into its column number as text, the same form as the column lists such as
    // "1,2,3" that FormatGridCell takes.
    if (!FormatGridCell(Grid->model(), GridCursor{row, col}, ctx_, "1,2,3", "", "4,5", rate, {.amounts = rate})) {
        Grid->RefuseEdit();
        return;
    }
    // The grid moves on by its description; a line it opens looks like the one it follows (grey computed
    // columns).
    cost_.ComputeAssetValue(Grid->model(), row, col, ctx_.state.FlagType);
}

void frmProjectCost::CmdSave_Click() { saveAssets(true); }

void frmProjectCost::CmdDetails_Click() {
    const int row = Grid->Row();
    // Details needs a real asset row: not row 0, not a grid of two rows or fewer, and not the last
    // row, the line that a typed last line opens. With 5 rows, only rows 1 to 3 pass.
    if (row < 1 || Grid->Rows() <= 2 || row >= Grid->Rows() - 1) return;
    Grid->FinishEditing();
    // Here ok is Guarded's result; the value SaveAssetRows returns is not read.
    bool ok = Guarded(ctx_, this, [&] { cost_.SaveAssetRows(*Grid, ctx_.state.FlagType, false); });
    if (ok) assetEdits_->setChanged(false);
    // The row check is repeated after the save, against the grid's row count at that point.
    if (!ok || row >= Grid->Rows() - 1) return;
    asset_ = qint64(Grid->ValueMatrix(row, ProjectCost::ColId));
    assetDescription_ = Grid->TextMatrix(row, ProjectCost::ColDescription);
    // A zero id stops here, and the asset grid stays on show.
    if (asset_ == 0) return;
    lblDetailCaption->setText("Expenditure Detail of " + ctx_.state.FlagType);
    LblExpDtl->setText(assetDescription_);
    cmdBack->setCancel(false);
    CmdBack2->setCancel(true);
    FrameMachine->hide();
    FrameDetail->show();
    Guarded(ctx_, this, [&] { cost_.LoadExpenditureGrid(*GridDtl, ctx_.state.FlagType, asset_); });
    expenditureEdits_->setChanged(false);
    GridDtl->setEditable(2);
    GridDtl->Select(1, 1);
    GiveKeyboard(FrameDetail);
}

void frmProjectCost::cmdBack_Click() {
    // Assets typed and not saved are asked about, not dropped.
    if (!assetEdits_->confirmClose()) return;
    // FlagType is cleared on leaving the head, so no head is recorded while the summary shows.
    ctx_.state.FlagType.clear();
    FrameMachine->hide();
    cmdBack->setCancel(false);
    cmdExit->setCancel(true);
    Frame1->show();
    ShowCostTotals();
    GiveKeyboard(Frame1);
}

void frmProjectCost::CmdSaveExp_Click() { saveExpenditure(); }

void frmProjectCost::CmdBack2_Click() {
    if (!expenditureEdits_->confirmClose()) return;
    CmdBack2->setCancel(false);
    cmdBack->setCancel(true);
    FrameDetail->hide();
    FrameMachine->show();
    // The asset grid is reloaded from the store for the head still in FlagType. Any asset edits
    // were already stored by Details before the expenditure frame opened.
    Guarded(ctx_, this, [&] { cost_.LoadAssetGrid(*Grid, ctx_.state.FlagType); });
    assetEdits_->setChanged(false);
    GiveKeyboard(FrameMachine);
}
