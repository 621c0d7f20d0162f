#include "entry/windows/frmFlagType.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/ButtonLayout.h"
#include "controls/ChildForms.h"
#include "controls/ClsGrdPrint.h"
#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FirstField.h"
#include "controls/FlexGrid.h"
#include "controls/FormBuilders.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/GridControlHelpers.h"
#include "controls/MessageBoxPrompt.h"
#include "controls/UnsavedEdits.h"
#include "controls/YearGridControlLayouts.h"
#include "core/AppContext.h"
#include "core/FigureCodes.h"
#include "core/Prompt.h"
#include "engine/ItemsOnFile.h"
#include "entry/windows/FrmCharts.h"
#include "platform/AppPaths.h"

namespace {

// The caption with an access key on its first letter that no other control of the window uses yet (`taken`
// gains it): the grid keeps Tab, so the check box and the balance button are reached by Alt and a letter, as the
// buttons are.
QString WithFreeAccessKey(const QString& caption, QString& taken) {
    if (!ButtonLayout::AccessKey(caption).isNull()) {
        taken += ButtonLayout::AccessKey(caption);
        return caption;
    }
    for (int i = 0; i < caption.size(); ++i) {
        const QChar letter = caption.at(i).toLower();
        if (!letter.isLetter() || taken.contains(letter)) continue;
        taken += letter;
        return caption.left(i) + '&' + caption.mid(i);
    }
    return caption;
}

}  // namespace

frmFlagType::frmFlagType(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName("frmFlagType");
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    LblCaption = new QLabel("INTEREST", Frame1);
    LblCaption->setObjectName("LblCaption");
    LblCaption->setAlignment(Qt::AlignCenter);
    QFont captionFont("Tahoma", 9.75);
    captionFont.setBold(true);
    LblCaption->setFont(captionFont);
    Grid = new FlexGrid(Frame1);
    Grid->setObjectName("Grid");
    LblMsg = new QLabel("Press DEL key for Delete Value or Record", Frame1);
    LblMsg->setObjectName("LblMsg");
    LblMsg->setStyleSheet("color: #000080;");  // dark blue: readable on the window colour
    ChkAuto = new QCheckBox("Auto Calculate", Frame1);
    ChkAuto->setObjectName("ChkAuto");
    CmdChart = NamedButton(Frame1, "CmdChart", "Balance TL", kEntryButtonSize);
    CmdSave = NamedButton(Frame1, "CmdSave", "&Save", kEntryButtonSize);
    cmdDelete = NamedButton(Frame1, "cmdDelete", "&Delete", kEntryButtonSize);
    cmdReport = NamedButton(Frame1, "cmdReport", "&Report", kEntryButtonSize);
    cmdExit = NamedButton(Frame1, "cmdExit", "&Back", kEntryButtonSize);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LblMsg);
    bottom->addWidget(ChkAuto);
    bottom->addStretch(1);
    for (cmd* b : {CmdChart, CmdSave, cmdDelete, cmdReport, cmdExit}) bottom->addWidget(b);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(LblCaption);
    frameLayout->addWidget(Grid, 1);
    frameLayout->addLayout(bottom);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(Frame1);

    connect(CmdSave, &cmd::Click, this, &frmFlagType::save);
    connect(cmdDelete, &cmd::Click, this, &frmFlagType::deleteAll);
    connect(cmdReport, &cmd::Click, this, &frmFlagType::report);
    connect(CmdChart, &cmd::Click, this, &frmFlagType::chart);
    connect(cmdExit, &cmd::Click, this, [this] { CloseChildWindow(this); });
    connect(ChkAuto, &QCheckBox::clicked, this, &frmFlagType::autoClicked);
    // Typing on a cell the schedule fills itself is answered with the schedule's reason, where it has one.
    connect(Grid, &FlexGrid::TypingRefused, this, [this](int row, int col) {
        QString message;
        if (!schedule_ || !schedule_->IsEditLocked(Grid->model(), row, col, message) || message.isEmpty()) return;
        ctx_.prompt->message(message, Prompt::Icon::Information);
        Grid->setFocus();
    });
    connect(Grid, &FlexGrid::AfterEdit, this, &frmFlagType::afterEdit);
    connect(Grid, &FlexGrid::KeyDown, this, [this](int& key, int) { keyDown(key); });

    ApplyFormStyle(this,
                   ctx_.state.VendorSettingsDir.isEmpty() ? ctx_.paths.vendorDir() : ctx_.state.VendorSettingsDir);
    ScaleFormToScreen(this, ctx_.state);
    unsaved_ = new UnsavedEdits(ctx_, this, [this] { return storeGrid(false); });
    unsaved_->watch(Grid);
    Guarded(ctx_, this, [&] { loadForCode(ctx_.state.FlagType); });
}

QString frmFlagType::loadedCode() const { return schedule_ ? schedule_->code() : QString(); }

void frmFlagType::layoutGrid(FlexGridModel&) {
    ctx_.state.ParticularsHeading = schedule_->captions().particularsHeading;
    if (schedule_->sensitivityLayout())
        FormatIncreaseGridFlag(*Grid, ctx_.state);
    else
        FormatYearGrid(*Grid, ctx_.state, false);
}

void frmFlagType::loadForCode(const QString& code) {
    const bool sensitivity = ctx_.state.StatementType == stmt::ManufacturingSensitivity ||
                             ctx_.state.StatementType == stmt::TradingSensitivity;
    schedule_ = std::make_unique<DetailSchedule>(ctx_, code, sensitivity);
    particularsLocked_ = false;
    ChkAuto->hide();
    CmdChart->hide();
    ChkAuto->setChecked(false);
    schedule_->SetCaptions();
    const DetailCaptions& c = schedule_->captions();
    setWindowTitle(c.windowCaption);
    LblCaption->setText(c.heading);
    QString taken;
    for (cmd* b : {CmdSave, cmdDelete, cmdReport, cmdExit}) taken += b->accessKey();
    if (c.showAuto && !sensitivity) {
        ChkAuto->setText(WithFreeAccessKey(c.autoCaption, taken));
        ChkAuto->show();
    }
    if (c.showChart) {
        CmdChart->setCaption(WithFreeAccessKey(c.chartCaption, taken));
        CmdChart->show();
    }
    layoutGrid(Grid->model());
    ReadOnlyCol();
    FormatGridParticular();
    DetailScheduleLayout::GreyTermLoansRow(Grid->model(), code.toUpper());
    if (sensitivity) {
        // The sensitivity figures are computed by the load itself; nothing is stored at load.
        schedule_->LoadSensitivityValues(Grid->model());
        Grid->setWordWrap(true);
        Grid->setAutoSizeMode(1);
        if (Grid->Cols() > 0) Grid->AutoSize(0, Grid->Cols() - 1);
        Grid->SelectFirstTypedCell();
        unsaved_->setChanged(false);
        return;
    }
    schedule_->RefreshDerivedRows();
    schedule_->LoadGridValues(Grid->model());
    const int flag = schedule_->StoredFlag();
    if (flag >= 0) ChkAuto->setChecked(flag == 1);
    Grid->setWordWrap(true);
    Grid->setAutoSizeMode(1);
    if (Grid->Cols() > 0) Grid->AutoSize(0, Grid->Cols() - 1);
    schedule_->AfterLoad(Grid->model(), ChkAuto->isChecked());
    // The first key typed lands in the first cell that takes it.
    Grid->SelectFirstTypedCell();
    unsaved_->setChanged(false);
}

void frmFlagType::ReadOnlyCol() {
    if (!schedule_) return;
    // The names of the items and of the fixed stock and investment rows are the schedule's own.
    const QString code = loadedCode();
    particularsLocked_ = schedule_->mode().particularsLocked || code == fc::SundryCreditors ||
                         code == fc::SundryDebtors || code == fc::StockInHand || code == fc::NonCurrentAssets;
    GridCellKinds kinds;
    kinds.kindOf = [this](int r, int c) {
        if (particularsLocked_ && c == 2) return CellKind::Locked;
        return schedule_->KindOf(Grid->model(), r, c, ChkAuto->isChecked());
    };
    kinds.addsRows = schedule_->mode().freeRows;
    Grid->setCellKinds(std::move(kinds));
}

void frmFlagType::FormatGridParticular() {
    if (schedule_) schedule_->FormatGridParticular(Grid->model());
}

void frmFlagType::afterEdit(int row, int col) {
    if (!schedule_) return;
    bool taken = false;
    Guarded(ctx_, this, [&] {
        taken = true;
        if (schedule_->sensitivityLayout())
            schedule_->AfterEditSensitivity(Grid->model(), {row, col});
        else
            taken = schedule_->Calc(Grid->model(), ChkAuto->isChecked()).AfterEdit({row, col});
    });
    // The grid moves on by the schedule's description of its cells.
    if (!taken) Grid->RefuseEdit();
}

void frmFlagType::keyDown(int& key) {
    if (key != 46 || !schedule_) return;
    const int row = Grid->Row();
    if (schedule_->mode().freeRows && Grid->ValueMatrix(row, 0) != 0) {
        if (ctx_.prompt->question("Are you sure you want to DELETE this record") == Prompt::Answer::Yes)
            Guarded(ctx_, this, [&] { schedule_->DeleteFreeRow(Grid->model(), row); });
        Grid->setFocus();
        return;
    }
    // A row not stored yet leaves the grid; an emptied cell is an edit like an empty text typed into it (the
    // schedule's after-edit rules move what follows from it, and it counts as typed), stored by the next save.
    GridDeleteKey(*Grid, key, schedule_->mode().freeRows, "2");
}

void frmFlagType::autoClicked() {
    if (!schedule_) return;
    const bool on = ChkAuto->isChecked();
    bool switched = false, asked = false;
    const bool done = Guarded(ctx_, this, [&] {
        if (loadedCode() == fc::StoresAndSpares && schedule_->sensitivityLayout()) {
            schedule_->CalcStoresAndSparesSensitivity(Grid->model());
            switched = true;
            return;
        }
        // A figure being typed is part of what the switch would replace.
        Grid->FinishEditing(false);
        // The switch asks before it replaces a typed figure; No leaves the box, the stored flag and every figure as
        // they were, and nothing is stored until the user agreed.
        if (!schedule_->SwitchAutoCalculate(
                Grid->model(), on, Grid->Row(), [this](FlexGridModel& g) { layoutGrid(g); }, &asked))
            return;
        // Cleared, the figures it placed are the user's own: those not stored so yet are stored by the next save.
        if (schedule_->KeptFiguresUnsaved()) unsaved_->setChanged();
        switched = true;
    });
    if (!switched) ChkAuto->setChecked(!on);
    // After a question (or a fault told) the keyboard goes back to the grid, on a cell that takes typing; a tick that
    // asked nothing leaves it on the box (Alt and its letter typed in the grid give it back to the grid itself).
    if (asked || !done) FocusField(Grid);
}

void frmFlagType::save() { storeGrid(true); }

bool frmFlagType::storeGrid(bool tell) {
    if (!schedule_) return true;
    Grid->FinishEditing(false);
    // A line of the user's own with figures is not stored without its particulars unless the user says so.
    if (!schedule_->sensitivityLayout() && schedule_->mode().freeRows &&
        !NameUnnamedLines(*Grid, ctx_, 2, Grid->Rows() - 1, 3, windowTitle()))
        return false;
    return Guarded(ctx_, this, [&] {
        const auto layout = [this](FlexGridModel& g) { layoutGrid(g); };
        const bool saved = schedule_->sensitivityLayout() ? schedule_->SaveSensitivityRows(Grid->model(), layout)
                                                          : schedule_->SaveGridValues(Grid->model(), layout);
        unsaved_->setChanged(false);
        if (saved && tell) ctx_.prompt->message("Record Saved Successfully", Prompt::Icon::Information);
        if (!schedule_->sensitivityLayout() && !schedule_->ItemsLeftOut().isEmpty())
            ctx_.prompt->message(ItemsOnFile::DeletedElsewhereMessage(schedule_->ItemsLeftOut()),
                                 Prompt::Icon::Warning);
        if (!schedule_->sensitivityLayout() && !schedule_->ItemsAddedElsewhere().isEmpty())
            ctx_.prompt->message(ItemsOnFile::AddedElsewhereMessage(schedule_->ItemsAddedElsewhere()),
                                 Prompt::Icon::Information);
    });
}

void frmFlagType::closeEvent(QCloseEvent* event) {
    if (schedule_ && !unsaved_->confirmClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmFlagType::deleteAll() {
    // The sensitivity layout stores no amounts of its own, so it offers nothing to delete.
    if (!schedule_ || schedule_->sensitivityLayout()) return;
    if (ctx_.prompt->question("Are You Sure, You Want To Delete The Records") == Prompt::Answer::Yes) {
        Guarded(ctx_, this, [&] {
            schedule_->DeleteAll();
            unsaved_->setChanged(false);
            schedule_->SetCaptions();
            layoutGrid(Grid->model());
            FormatGridParticular();
            schedule_->LoadGridValues(Grid->model());
        });
    }
    // Either way the keyboard is back in the grid, on a cell that takes typing: what is typed next lands there.
    FocusField(Grid);
}

void frmFlagType::report() {
    Guarded(ctx_, this, [&] {
        ClsGrdPrint print(ctx_);
        print.PrintGrid("", *Grid, true, "0,1,2,3", 1, "", LblCaption->text(), "", 0, "2", "", true, true, false);
    });
}

void frmFlagType::chart() {
    if (!schedule_) return;
    const QString code = loadedCode();
    FrmCharts dialog(ctx_, code == fc::TermLiabilities ? fc::TermLoanBalances : fc::InstalmentBalances, this);
    // Back typed behind the key that opened it waits until it closes: this window reloads its grid after it.
    ExecModal(dialog);
    if (Guarded(ctx_, this, [&] { schedule_->LoadGridValues(Grid->model()); })) unsaved_->setChanged(false);
}
