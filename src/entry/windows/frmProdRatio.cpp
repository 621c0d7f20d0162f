/*
 * Runs the production ratio window: a side panel picks the finished-goods or the work-in-process
 * matrix, the grid shows its ratios, and Save, Delete, Report and Back act on it. The chosen
 * matrix's mode lives in ctx_.state.FlagType, which FormatGrid, storeMatrix, deleteRatios and the
 * panel switch all read, so it must be set before any of them runs. Each load, store and delete
 * builds a fresh ProductionRatios over the grid's model inside Guarded, so a fault is shown and
 * stops the step instead of escaping. UnsavedEdits watches the grid and, when it needs a save,
 * calls storeMatrix without the success message.
 */
#include "entry/windows/frmProdRatio.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "controls/ChildForms.h"
#include "controls/ClsGrdPrint.h"
#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FlexGrid.h"
#include "controls/FormBuilders.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/GridControlHelpers.h"
#include "controls/SidePanel.h"
#include "controls/UnsavedEdits.h"
#include "core/AppContext.h"
#include "core/FigureCodes.h"
#include "core/Prompt.h"
#include "engine/ItemsOnFile.h"
#include "entry/ProductionRatios.h"
#include "grid/GridHelpers.h"
#include "platform/AppPaths.h"

frmProdRatio::frmProdRatio(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName("frmProdRatio");
    setWindowTitle("Product Ratio");
    // The title bar loses its minimise, maximise and close buttons, so leaving goes through Back,
    // and closeEvent asks about unsaved ratios.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    Frame1->setFrameShape(QFrame::NoFrame);
    lblHeading = new QLabel(Frame1);
    lblHeading->setObjectName("lblHeading");
    lblHeading->setAlignment(Qt::AlignCenter);
    lblHeading->setWordWrap(true);
    lblHeading->setAutoFillBackground(true);
    lblHeading->setStyleSheet("background-color: rgb(180, 196, 216);");
    QFont headingFont("Tahoma", 9.75);
    headingFont.setBold(true);
    lblHeading->setFont(headingFont);
    SUI = new SidePanel(Frame1);
    SUI->setObjectName("SUI");
    SUI->addItem("FG", "Finished Goods");
    SUI->addItem("WIP", "Work in Progress");
    SUI->setFixedWidth(150);
    Grid = new FlexGrid(Frame1);
    Grid->setObjectName("Grid");
    Grid->setScrollBars(3);
    Grid->setEditable(2);
    cmdSave = NamedButton(Frame1, "cmdSave", "&Save", kEntryButtonSize);
    cmdDelete = NamedButton(Frame1, "cmdDelete", "&Delete", kEntryButtonSize);
    cmdReport = NamedButton(Frame1, "cmdReport", "&Report", kEntryButtonSize);
    cmdBack = NamedButton(Frame1, "cmdBack", "&Back", kEntryButtonSize);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(SUI);
    middle->addWidget(Grid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    for (cmd* b : {cmdSave, cmdDelete, cmdReport, cmdBack}) bottom->addWidget(b);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(lblHeading);
    frameLayout->addLayout(middle, 1);
    frameLayout->addLayout(bottom);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(Frame1);

    connect(SUI, &SidePanel::ItemClick, this, &frmProdRatio::itemClick);
    connect(cmdSave, &cmd::Click, this, &frmProdRatio::save);
    connect(cmdDelete, &cmd::Click, this, &frmProdRatio::deleteRatios);
    connect(cmdReport, &cmd::Click, this, &frmProdRatio::report);
    // Back asks about ratios typed and not saved.
    connect(cmdBack, &cmd::Click, this, [this] { CloseChildWindow(this); });
    // This must come before the load at the end of the constructor: loadMatrix calls
    // unsaved_->setChanged, which needs the object to exist.
    unsaved_ = new UnsavedEdits(ctx_, this, [this] { return storeMatrix(false); });
    unsaved_->watch(Grid);
    connect(Grid, &FlexGrid::KeyDown, this, [this](int& key, int) { keyDown(key); });
    // Only the ratios take typing; the item names and numbers are the matrix's own.
    Grid->setCellKinds(
        {[](int, int c) { return c >= ProductionRatios::FirstRatioCol ? CellKind::Typed : CellKind::Locked; }});
    connect(Grid, &FlexGrid::AfterEdit, this, &frmProdRatio::afterEdit);

    ApplyFormStyle(this,
                   ctx_.state.VendorSettingsDir.isEmpty() ? ctx_.paths.vendorDir() : ctx_.state.VendorSettingsDir);
    ScaleFormToScreen(this, ctx_.state);
    // The opener sets the mode; the panel shows it.
    if (ctx_.state.FlagType.toUpper() != fc::RawPerWip) ctx_.state.FlagType = fc::InputsPerFinished;
    SUI->setChecked(ctx_.state.FlagType == fc::InputsPerFinished ? "FG" : "WIP", true);
    // FormatGrid lays out rows and columns for the mode just fixed; loadMatrix then fills them, so
    // the order cannot be swapped.
    Guarded(ctx_, this, [&] {
        FormatGrid();
        loadMatrix();
    });
}

void frmProdRatio::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // shown_ limits maximising to the first show; later shows leave the sub-window's state as the
    // user set it.
    if (shown_) return;
    shown_ = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->setWindowState(Qt::WindowMaximized);
}

void frmProdRatio::closeEvent(QCloseEvent* event) {
    if (!unsaved_->confirmClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// The heading and the layout both follow FlagType, so callers set the mode first, as itemClick
// does before calling this.
void frmProdRatio::FormatGrid() {
    const QString mode = ctx_.state.FlagType;
    lblHeading->setText(ProductionRatios::HeadingText(mode));
    ProductionRatios(ctx_).FormatGrid(Grid->model(), mode);
    GridAlignCenter();
}

void frmProdRatio::GridAlignCenter() { ProductionRatios::GridAlignCenter(Grid->model()); }

// The freshly loaded figures match what is stored, so the change mark is cleared, and the first
// typed cell takes the keyboard.
void frmProdRatio::loadMatrix() {
    ProductionRatios(ctx_).LoadRatioMatrix(Grid->model());
    Grid->SelectFirstTypedCell();
    unsaved_->setChanged(false);
}

void frmProdRatio::itemClick(const QString& key) {
    // Keys other than the two panel items do nothing.
    if (key != "FG" && key != "WIP") return;
    Guarded(ctx_, this, [&] {
        // The matrix being left is stored first; a failure keeps it on screen.
        QStringList leftOut;
        // This save runs while FlagType still names the matrix being left; setting the new mode
        // first would store these ratios under the wrong matrix.
        ProductionRatios(ctx_).SaveRatioMatrix(Grid->model(), ctx_.state.FlagType, &leftOut);
        tellItemsLeftOut(leftOut);
        // Clearing every panel item before checking the new one leaves exactly one shown as
        // chosen.
        SUI->uncheckAll();
        ctx_.state.FlagType = key == "FG" ? fc::InputsPerFinished : fc::RawPerWip;
        SUI->setChecked(key, true);
        FormatGrid();
        // loadMatrix clears the change mark, so the stored matrix being left no longer counts as
        // unsaved.
        loadMatrix();
    });
}

void frmProdRatio::save() { storeMatrix(true); }

bool frmProdRatio::storeMatrix(bool tell) {
    // A cell still being typed is committed first, so its figure is part of what is stored.
    Grid->FinishEditing();
    const bool stored = Guarded(ctx_, this, [&] {
        QStringList leftOut;
        const bool saved = ProductionRatios(ctx_).SaveRatioMatrix(Grid->model(), ctx_.state.FlagType, &leftOut);
        if (saved && tell) ctx_.prompt->message("Record Saved Successfully", Prompt::Icon::Information);
        tellItemsLeftOut(leftOut);
        GridAlignCenter();
    });
    // Guarded reports whether the lambda ran without a fault; only then are the ratios treated as
    // stored, so a failed save keeps the close question alive.
    if (stored) unsaved_->setChanged(false);
    return stored;
}

void frmProdRatio::tellItemsLeftOut(const QStringList& leftOut) {
    // An empty list shows nothing; otherwise one warning names every item left out.
    if (!leftOut.isEmpty()) ctx_.prompt->message(ItemsOnFile::DeletedElsewhereMessage(leftOut), Prompt::Icon::Warning);
}

void frmProdRatio::deleteRatios() {
    // Any answer other than Yes leaves the ratios and the change mark untouched.
    if (ctx_.prompt->question("Are You Sure, You Want To Delete The Records") != Prompt::Answer::Yes) return;
    Guarded(ctx_, this, [&] {
        ProductionRatios(ctx_).DeleteRatios(Grid->model(), ctx_.state.FlagType);
        // The change mark is cleared only once the delete ran without a fault.
        unsaved_->setChanged(false);
        GridAlignCenter();
    });
}

void frmProdRatio::report() {
    Guarded(ctx_, this, [&] {
        ClsGrdPrint print(ctx_);
        // The printed title is the heading shown above the grid.
        print.PrintGrid("", *Grid, true, "0,1,2,3", 1, "", lblHeading->text(), "", 0, "2", "", true, true, false);
    });
}

void frmProdRatio::keyDown(int& key) {
    // The Delete key empties a ratio cell as an edit of it (it counts as typed); the item names stay. The
    // emptied cell is stored by the next save.
    GridDeleteKey(*Grid, key, false, "4");
}

void frmProdRatio::afterEdit(int row, int col) {
    bool taken = false;
    Guarded(ctx_, this, [&] {
        // FormatGridCell decides whether the typed figure stands; the column number is passed only
        // for columns past 4, an empty string otherwise. If the lambda faults, taken stays false.
        taken = FormatGridCell(Grid->model(), GridCursor{row, col}, ctx_, "4", "",
                               col > 4 ? QString::number(col) : QString(), "");
    });
    // A refused or faulted edit makes the grid refuse the typing.
    if (!taken) Grid->RefuseEdit();
}
