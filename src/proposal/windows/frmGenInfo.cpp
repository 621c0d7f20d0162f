/*
 * Edits or prints the current project's bank limits (Form I), using one grid and a balance-sheet
 * date box. The constructor builds a single frame and wires the buttons and grid events to
 * BankLimits. It then picks the mode. With an empty tFlagVal and varGenForm set, the window is
 * editable and shows its Save, Delete and date controls. Otherwise it is read-only, and a
 * non-empty flag also prints the grid unseen straight away. PrintFormI serves the Report button as
 * well as the unseen load and needs no window. An UnsavedEdits watcher tracks inputs only while
 * editing.
 */
#include "proposal/windows/frmGenInfo.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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
#include "controls/GridTextLimits.h"
#include "controls/TextWym.h"
#include "controls/UnsavedEdits.h"
#include "core/AppContext.h"

namespace {
const char* const Heading = "Particulars of the existing/proposed limits from the banks";
}  // namespace

bool PrintFormI(AppContext& ctx, const FlexGridModel& grid, bool unseen, bool collectIntoDocument) {
    ClsGrdPrint print(ctx);
    // The collect flag is passed through unchanged; this window's own calls leave it at its
    // default of false.
    print.CollectIntoDocument = collectIntoDocument;
    // Unseen passes an empty title and false where !unseen stands; every other argument is the
    // same in both modes.
    return print.PrintGrid("", grid, true, "", 1, "", unseen ? QString() : QString(Heading).toUpper(), "", 0, "2", "",
                           true, !unseen, true);
}

frmGenInfo::frmGenInfo(AppContext& ctx, const QString& flag, QWidget* parent)
    : QWidget(parent), tFlagVal(flag), ctx_(ctx), limits_(ctx) {
    QGridLayout* outer = CentringGrid(this, "frmGenInfo", "Proposed Limit of Bank");
    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    auto* v = new QVBoxLayout(Frame1);
    Label1 = new QLabel(Heading, Frame1);
    Label1->setObjectName("Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    v->addWidget(Label1);
    v->addWidget(new QLabel("(Limits from all Banks and Financial Institutions as on date of applicaton)", Frame1));
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel("(Amount --- Amount in Rs.)", Frame1));
    line->addStretch();
    LblDate = new QLabel("Balance Sheet As On", Frame1);
    LblDate->setObjectName("LblDate");
    // The date box accepts at most 15 characters and is filled from the stored rows by
    // SetupLimitGrid.
    TxtDateBal = new TextWym(Frame1, ctx.prompt);
    TxtDateBal->setObjectName("TxtDateBal");
    TxtDateBal->setTextType(3);
    TxtDateBal->setMaxLength(15);
    TxtDateBal->setAlignment(1);
    line->addWidget(LblDate);
    line->addWidget(TxtDateBal);
    v->addLayout(line);
    Grid = new FlexGrid(Frame1);
    Grid->setObjectName("Grid");
    Grid->setMinimumSize(780, 320);
    v->addWidget(Grid);
    auto* h = new QHBoxLayout;
    CmdSave = NamedButton(Frame1, "CmdSave", "&Save");
    cmdDelete = NamedButton(Frame1, "cmdDelete", "&Delete");
    cmdReport = NamedButton(Frame1, "cmdReport", "&Report");
    cmdExit = NamedButton(Frame1, "cmdExit", "E&xit");
    h->addStretch();
    for (cmd* b : {CmdSave, cmdDelete, cmdReport, cmdExit}) h->addWidget(b);
    v->addLayout(h);
    outer->addWidget(Frame1, 1, 1);

    connect(CmdSave, &cmd::Click, this, [this] { CmdSave_Click(); });
    connect(cmdDelete, &cmd::Click, this, [this] { cmdDelete_Click(); });
    connect(cmdReport, &cmd::Click, this, [this] { cmdReport_Click(); });
    connect(cmdExit, &cmd::Click, this, [this] { CloseChildWindow(this); });
    // The date is pushed into the grid both on each change and when editing finishes, so the grid
    // follows the box however the box is left.
    connect(TxtDateBal, &TextWym::Change, this, [this] { BankLimits::SetBalanceDate(*Grid, TxtDateBal->text()); });
    connect(TxtDateBal->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { BankLimits::SetBalanceDate(*Grid, TxtDateBal->text()); });
    LimitGridTexts(*Grid, BankLimits::TextLimits());
    connect(Grid, &FlexGrid::AfterEdit, this, [this](int, int) { gridAfterEdit(); });
    // The limits' columns 1 to 7 take typing; a typed last line opens the next.
    Grid->setCellKinds({[](int, int c) { return c >= 1 && c <= 7 ? CellKind::Typed : CellKind::Locked; }, true});
    connect(Grid, &FlexGrid::KeyDown, this, [this](int& key, int) { gridKeyDown(key); });

    // Load: the unseen print of the combined report always lays out Form I.
    if (tFlagVal.isEmpty()) ApplyFormStyle(this, ctx.state.VendorSettingsDir);
    ScaleFormToScreen(this, ctx.state);
    // Editing needs both an empty flag and varGenForm, so the FORM1 load is always read-only
    // whatever varGenForm says.
    editing_ = tFlagVal.isEmpty() && ctx.state.varGenForm;
    // Runs after editing_ is set, because SetupLimitGrid passes the mode to BankLimits and chooses
    // the grid's edit mode from it.
    Guarded(ctx_, this, [&] { SetupLimitGrid(); });
    // Save, Delete, the date box and its label are built in every mode and only hidden when the
    // window is not editing.
    for (QWidget* w : std::initializer_list<QWidget*>{CmdSave, cmdDelete, LblDate, TxtDateBal}) w->setVisible(editing_);
    cmdExit->setCancel(true);
    unsaved_ = new UnsavedEdits(ctx_, this, [this] { return saveRows(); });
    // Frame1's inputs are watched only while editing, so changes are tracked only in the editable
    // window.
    if (editing_) unsaved_->watchInputs(Frame1);
    // The FORM1 load prints right after the grid is set up; the window itself is not shown here.
    if (!tFlagVal.isEmpty()) Guarded(ctx_, this, [&] { PrintFormI(ctx_, *Grid, true); });
}

void frmGenInfo::SetupLimitGrid() {
    // BankLimits fills the grid and returns the stored balance-sheet date, which then goes into
    // the date box.
    const QString date = limits_.SetupLimitGrid(*Grid, editing_);
    Grid->setEditable(editing_ ? 2 : 0);
    TxtDateBal->setText(date);
}

void frmGenInfo::closeEvent(QCloseEvent* event) {
    if (!unsaved_->confirmClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmGenInfo::CmdSave_Click() { saveRows(); }

bool frmGenInfo::saveRows() {
    // A date still being typed is read as leaving the box reads it; one that is no date is refused, and
    // nothing is written over the rows' stored date.
    if (!TxtDateBal->settle()) return false;
    Grid->FinishEditing();
    bool stored = false;
    // The date is read after settle(), so the store gets the settled text of the box.
    Guarded(ctx_, this, [&] { stored = limits_.SaveLimitRows(*Grid, TxtDateBal->text()); });
    if (stored) unsaved_->setChanged(false);
    return stored;
}

void frmGenInfo::cmdDelete_Click() {
    Guarded(ctx_, this, [&] {
        // A null result leaves the grid and the box as they were. Any other result, even an empty
        // string, reopens editing and puts the returned date in the box.
        const QString date = limits_.DeleteCurrentRow(*Grid, Grid->Row());
        if (!date.isNull()) {
            Grid->setEditable(2);
            TxtDateBal->setText(date);
        }
    });
}

void frmGenInfo::cmdReport_Click() {
    // Report prints unseen, without a heading, when the window came from the FORM1 load, and with
    // the heading otherwise.
    Guarded(ctx_, this, [&] { PrintFormI(ctx_, *Grid, !tFlagVal.isEmpty()); });
}

void frmGenInfo::gridAfterEdit() {
    if (!FormatGridCell(*Grid, ctx_, "1,2", "", "", "")) Grid->RefuseEdit();
}

void frmGenInfo::gridKeyDown(int& key) {
    // Other keys, and any key in a read-only window, pass through untouched.
    if (key != 46 || !editing_) return;
    Guarded(ctx_, this, [&] { limits_.DeleteLimitRow(*Grid, GridCursor{Grid->Row(), Grid->Col()}); });
    // The grid gets focus back after the delete attempt, whether or not the delete succeeded.
    Grid->setFocus();
}
