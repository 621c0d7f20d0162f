#include "panels/windows/frmPanel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/ChildForms.h"
#include "controls/ClsGrdPrint.h"
#include "controls/Cmd.h"
#include "controls/EntryWindowParts.h"
#include "controls/ErrorBoundary.h"
#include "controls/FirstField.h"
#include "controls/FlexGrid.h"
#include "controls/FormBuilders.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/GridControlHelpers.h"
#include "controls/MessageBoxPrompt.h"
#include "controls/SidePanel.h"
#include "controls/UnsavedEdits.h"
#include "controls/WindowHost.h"
#include "controls/WindowRegistry.h"
#include "controls/YearGridControlLayouts.h"
#include "core/AppContext.h"
#include "core/FigureCodes.h"
#include "core/Prompt.h"
#include "core/TypedOverwrite.h"
#include "engine/ItemsOnFile.h"
#include "platform/AppPaths.h"

namespace {

// The loan balance grid of the cash-credit loans, opened by name.
const char* const CashCreditBalances = "FrmCharts.CC-INTBAL";

}  // namespace

frmPanel::frmPanel(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName("frmPanel");
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    Frame1->setStyleSheet("#Frame1 { background-color: #E0E0E0; }");
    QFont frameFont("Tahoma", 8);
    frameFont.setBold(true);
    Frame1->setFont(frameFont);
    SUI = new SidePanel(Frame1);
    SUI->setObjectName("SUI");
    for (const PanelLayout::Item& item : PanelLayout::Items()) {
        SUI->addItem(item.key, item.caption);
        SUI->setItemVisible(item.key, false);
        if (!item.toolTip.isEmpty() && SUI->button(item.key)) SUI->button(item.key)->setToolTip(item.toolTip);
    }
    LblCaption = MakeGridCaption(Frame1);
    Grid = new FlexGrid(Frame1);
    Grid->setObjectName("Grid");
    LblMsg = new QLabel("Press DEL key for Delete Value", Frame1);
    LblMsg->setObjectName("LblMsg");
    LblMsg->setStyleSheet("color: #000080;");  // dark blue: readable on the window colour
    ChkAutoValuation = new QCheckBox("&Auto Calculation", Frame1);
    ChkAutoValuation->setObjectName("ChkAutoValuation");
    ChkCalc = new QCheckBox("&Auto Calculation", Frame1);
    ChkCalc->setObjectName("ChkCalc");
    CmdChart = NamedButton(Frame1, "CmdChart", "Balance CC", kEntryButtonSize);
    cmdSave = NamedButton(Frame1, "cmdSave", "&Save", kEntryButtonSize);
    cmdDelete = NamedButton(Frame1, "cmdDelete", "&Delete", kEntryButtonSize);
    cmdReport = NamedButton(Frame1, "cmdReport", "&Report", kEntryButtonSize);
    cmdBack = NamedButton(Frame1, "cmdBack", "&Back", kEntryButtonSize);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LblMsg);
    bottom->addWidget(CmdChart);
    bottom->addWidget(ChkAutoValuation);
    bottom->addWidget(ChkCalc);
    bottom->addStretch(1);
    for (cmd* b : {cmdSave, cmdDelete, cmdReport, cmdBack}) bottom->addWidget(b);
    auto* gridSide = new QVBoxLayout;
    gridSide->addWidget(LblCaption);
    gridSide->addWidget(Grid, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(SUI);
    middle->addSpacing(10);
    middle->addLayout(gridSide, 1);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addLayout(middle, 1);
    frameLayout->addLayout(bottom);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(Frame1);

    connect(SUI, &SidePanel::ItemClick, this, &frmPanel::itemClick);
    connect(cmdSave, &cmd::Click, this, &frmPanel::save);
    connect(cmdDelete, &cmd::Click, this, &frmPanel::deleteAll);
    connect(cmdReport, &cmd::Click, this, &frmPanel::report);
    connect(CmdChart, &cmd::Click, this, &frmPanel::chart);
    connect(cmdBack, &cmd::Click, this, [this] { CloseChildWindow(this); });
    connect(ChkCalc, &QCheckBox::clicked, this, &frmPanel::calcClicked);
    connect(ChkAutoValuation, &QCheckBox::clicked, this, &frmPanel::valuationClicked);
    connect(Grid, &FlexGrid::StartEdit, this,
            [this](int, int col, bool&) { Grid->setEditMaxLength(col == 2 ? PanelStore::ParticularLength : 0); });
    // Typing on a cell the loans fill is answered with where its figures come from.
    connect(Grid, &FlexGrid::TypingRefused, this, [this](int row, int col) {
        QString message;
        GridCursor moveTo;
        if (!schedule_ || !schedule_->Rules(Grid->model(), false).IsEditLocked(row, col, message, moveTo) ||
            message.isEmpty())
            return;
        ctx_.prompt->message(message, Prompt::Icon::Information);
        if (moveTo.row >= 0 && moveTo.row < Grid->Rows()) Grid->Select(moveTo.row, moveTo.col);
        Grid->setFocus();
    });
    connect(Grid, &FlexGrid::AfterEdit, this, &frmPanel::afterEdit);
    connect(Grid, &FlexGrid::KeyDown, this, [this](int& key, int) { keyDown(key); });
    Grid->installEventFilter(this);
    unsaved_ = new UnsavedEdits(ctx_, this, [this] { return linesNamed() && storeGrid(false); });
    unsaved_->watch(Grid);

    ApplyFormStyle(this,
                   ctx_.state.VendorSettingsDir.isEmpty() ? ctx_.paths.vendorDir() : ctx_.state.VendorSettingsDir);
    ScaleFormToScreen(this, ctx_.state);
    Guarded(ctx_, this, [&] { loadForCode(ctx_.state.FlagType); });
}

bool frmPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid && event->type() == QEvent::Resize && Grid->Cols() == 13)
        ShareYearGridWidth(Grid->model(), ctx_.state, PixelsToTwips(Grid->width()));
    return QWidget::eventFilter(watched, event);
}

void frmPanel::closeEvent(QCloseEvent* event) {
    if (schedule_ && !unsaved_->confirmClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool frmPanel::storeGrid(bool tell) {
    if (!schedule_) return true;
    return Guarded(ctx_, this, [&] {
        const bool saved = schedule_->SaveGridValues(Grid->model());
        unsaved_->setChanged(false);
        SetCaptions();
        showFlags();
        if (saved && tell) ctx_.prompt->message("Record Saved Successfully", Prompt::Icon::Information);
        tellItemsLeftOut();
    });
}

void frmPanel::tellItemsLeftOut() {
    const QStringList leftOut = schedule_ ? schedule_->TakeItemsLeftOut() : QStringList{};
    if (!leftOut.isEmpty()) ctx_.prompt->message(ItemsOnFile::DeletedElsewhereMessage(leftOut), Prompt::Icon::Warning);
    const QStringList added = schedule_ ? schedule_->TakeItemsAddedElsewhere() : QStringList{};
    if (!added.isEmpty()) ctx_.prompt->message(ItemsOnFile::AddedElsewhereMessage(added), Prompt::Icon::Information);
}

QString frmPanel::loadedCode() const { return schedule_ ? schedule_->code() : QString(); }

void frmPanel::loadForCode(const QString& code) {
    schedule_ = std::make_unique<PanelSchedule>(ctx_, code);
    schedule_->layout = [this](FlexGridModel&) { FormatYearGrid(*Grid, ctx_.state, false); };
    schedule_->SetCaptions();
    SetCaptions();
    SUI->uncheckAll();
    for (const PanelLayout::Item& item : PanelLayout::Items()) SUI->setItemVisible(item.key, false);
    const PanelLayout::Group group = schedule_->group();
    for (const QString& key : group.keys) SUI->setItemVisible(key, true);
    if (!group.checked.isEmpty()) SUI->setChecked(group.checked, true);
    UpdateGrid();
    unsaved_->setChanged(false);
}

void frmPanel::SetCaptions() {
    ChkAutoValuation->hide();
    ChkCalc->hide();
    CmdChart->hide();
    const PanelLayout::Captions& c = schedule_->captions();
    setWindowTitle(c.windowCaption);
    LblCaption->setText(c.heading);
    ChkAutoValuation->setVisible(c.showValuation);
    ChkCalc->setVisible(c.showCalc);
    CmdChart->setVisible(c.showChart);
}

void frmPanel::showFlags() {
    const PanelStore::Flags& f = schedule_->flags();
    if (!f.found) return;
    LoadingFlags = true;
    ChkCalc->setChecked(f.calc);
    ChkAutoValuation->setChecked(f.valuation);
    LoadingFlags = false;
}

void frmPanel::describeCells() {
    if (!schedule_) return;
    Grid->setCellKinds(schedule_->Rules(Grid->model(), false).CellKinds());
    // The first key typed lands in the first cell that takes it.
    Grid->SelectFirstTypedCell();
}

void frmPanel::UpdateGrid() {
    if (!schedule_) return;
    if (Guarded(ctx_, this, [&] {
            schedule_->UpdateGrid(Grid->model());
            describeCells();
            showFlags();
        }))
        unsaved_->setChanged(false);
}

bool frmPanel::linesNamed() {
    if (!schedule_) return true;
    Grid->FinishEditing();
    return !schedule_->mode().freeRows || NameUnnamedLines(*Grid, ctx_, 2, Grid->Rows() - 1, 3, windowTitle());
}

void frmPanel::itemClick(const QString& key) {
    if (!schedule_) return;
    SUI->setFocus();
    // The grid on screen is stored before the switch: a borrowing with figures and no name is asked about.
    if (!linesNamed()) return;
    if (Guarded(ctx_, this, [&] {
            const bool known = schedule_->SwitchTo(Grid->model(), key, Grid->Row());
            describeCells();
            SUI->uncheckAll();
            if (known) SUI->setChecked(key, true);
            SetCaptions();
            showFlags();
            tellItemsLeftOut();
        }))
        unsaved_->setChanged(false);
}

void frmPanel::save() {
    if (!schedule_ || !linesNamed()) return;
    storeGrid(true);
}

void frmPanel::deleteAll() {
    if (!schedule_) return;
    if (ctx_.prompt->question("Are You Sure, You Want To Delete The Records") != Prompt::Answer::Yes) return;
    Guarded(ctx_, this, [&] {
        schedule_->DeleteAll(Grid->model());
        unsaved_->setChanged(false);
        SetCaptions();
        showFlags();
    });
}

void frmPanel::report() {
    Guarded(ctx_, this, [&] {
        ClsGrdPrint print(ctx_);
        print.PrintGrid("", *Grid, true, "0,1,2,3", 1, "", LblCaption->text(), "", 0, "2", "", true, true, false);
    });
}

void frmPanel::chart() {
    if (!schedule_ || schedule_->code() != fc::ApplicantBankBorrowings) return;
    WindowHost* host = WindowHost::of(this);
    std::unique_ptr<QWidget> window(host ? host->registry().create(CashCreditBalances, ctx_) : nullptr);
    if (auto* dialog = qobject_cast<QDialog*>(window.get())) {
        dialog->setParent(this, dialog->windowFlags());
        // Back typed behind the key that opened it waits until it closes: this window updates its grid after it.
        ExecModal(*dialog);
    }
    window.reset();
    // The cash-credit row shows the balances just stored.
    UpdateGrid();
}

void frmPanel::calcClicked(bool checked) { boxClicked(ChkCalc, checked); }

void frmPanel::valuationClicked(bool checked) { boxClicked(ChkAutoValuation, checked); }

void frmPanel::boxClicked(QCheckBox* box, bool checked) {
    if (LoadingFlags || !schedule_) return;
    const bool calcBox = box == ChkCalc;
    // A tick that would write over typed figures asks first; until the user agrees nothing is stored and the box
    // stays clear. Clearing it computes nothing: the figures it computed stay, as the user's own.
    // Cleared where it stores no flag, the figures it placed are the user's own, stored by the next save.
    if (!checked && !calcBox && schedule_->KeepFilledAsTyped(Grid->model())) unsaved_->setChanged();
    // A figure being typed is part of what the tick would replace.
    Grid->FinishEditing(false);
    bool agreed = !checked, asked = false, done = true;
    for (bool ask = checked; ask;) {
        ask = false;
        done = Guarded(ctx_, this, [&] {
            const OverwritePlan plan = schedule_->PlanOfTick(Grid->model(), calcBox);
            asked = asked || !plan.empty();
            agreed = AgreeToOverwrite(*ctx_.prompt, plan);
        });
        if (!agreed) break;
        done = Guarded(ctx_, this, [&] {
            try {
                if (schedule_->BoxClicked(Grid->model(), calcBox, checked)) unsaved_->setChanged(false);
            } catch (const PanelSchedule::StoredMeanwhile& e) {
                // Another workstation stored figures the question did not name: they are shown and asked about.
                ctx_.prompt->message(e.what(), Prompt::Icon::Information);
                asked = true;
                ask = true;
            }
        });
    }
    if (!checked)
        done = Guarded(ctx_, this, [&] {
            if (schedule_->BoxClicked(Grid->model(), calcBox, false)) unsaved_->setChanged(false);
        });
    if (!agreed) {
        LoadingFlags = true;
        box->setChecked(false);
        LoadingFlags = false;
    }
    showFlags();
    // While the box is ticked the closings it computes take no typing; cleared, they take it again.
    Grid->setCellKinds(schedule_->Rules(Grid->model(), false).CellKinds());
    // After a question (or a fault told) the keyboard is back in the grid, on the cell it was typing in; a tick that
    // asked nothing leaves it on the box, so that a second Space clears it again (Alt+A typed in the grid gives it
    // back to the grid itself).
    if (asked || !done) FocusField(Grid);
}

void frmPanel::afterEdit(int row, int col) {
    if (!schedule_) return;
    bool taken = false;
    Guarded(ctx_, this, [&] {
        taken = schedule_->Rules(Grid->model(), ChkAutoValuation->isChecked()).AfterEdit({row, col});
    });
    // Enter and Tab go on alike by the code's description of its cells (the grid moves).
    if (!taken) Grid->RefuseEdit();
}

void frmPanel::keyDown(int& key) {
    if (key != 46 || !schedule_) return;
    if (!schedule_->mode().freeRows) {
        // An emptied cell is an edit like an empty text typed into it: the code's rules move what follows
        // from it (totals, closings, the fourth quarter, a remainder), it counts as typed and the next save
        // stores it. A cell the rules fill takes no Delete.
        GridDeleteKey(*Grid, key, false, "2");
        return;
    }
    Guarded(ctx_, this, [&] {
        schedule_->DeleteKey(Grid->model(), Grid->Row(), Grid->Col(), [this] {
            return ctx_.prompt->question("Are you sure you want to DELETE this record") == Prompt::Answer::Yes;
        });
    });
    Grid->setFocus();
}
