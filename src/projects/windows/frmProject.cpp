/*
 * Keeps the client's projects in one window with three frames sharing a layout cell: the project
 * list, the add/edit form and the copy form, of which one is shown at a time. FlagType chooses the
 * first view: CreateProject opens the form directly, while anything else opens the list. fromList_
 * records whether the form was reached from the list, so Exit returns there or closes the window.
 * projectId_ is 0 for a new project and holds the edited or saved project's id otherwise. A save
 * goes through Projects::SaveProject and then has the project reloaded as the current one.
 */
#include "projects/windows/frmProject.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "controls/CentredFrame.h"
#include "controls/ChildForms.h"
#include "controls/ChildWindowActions.h"
#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FirstField.h"
#include "controls/FlexGrid.h"
#include "controls/FormBuilders.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/TextWym.h"
#include "controls/UnsavedEdits.h"
#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "core/clsDBUtility.h"
#include "engine/clsDBCalculation.h"

namespace {

// Every name field of both forms gets the same length limit and turns each typed key to capitals.
TextWym* textBox(QWidget* parent, const char* name, AppContext& ctx) {
    auto* t = new TextWym(parent, ctx.prompt);
    t->setObjectName(name);
    t->setMaxLength(Projects::TextLength);
    // Names are kept in capitals as they are typed.
    QObject::connect(t, &TextWym::KeyPress, t, [](int& key) { UpperCaseKeyAscii(key); });
    return t;
}

// A bordered panel, so each of the three frames reads as one block.
QFrame* frame(QWidget* parent, const char* name) {
    QFrame* f = NamedFrame(parent, name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

}  // namespace

frmProject::frmProject(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx), projects_(ctx) {
    QGridLayout* outer = CentringGrid(this, "frmProject", "Project");

    // The list of projects.
    FrameSelectProject = frame(this, "FrameSelectProject");
    Grid = NamedGrid(FrameSelectProject, "Grid", QSize(660, 300));
    QVBoxLayout* list =
        HeadingAboveGrid(FrameSelectProject, NamedLabel(FrameSelectProject, "lblProjects", "PROJECTS"), Grid);
    // The Copy button is built and connected like the others, but hidden below.
    cmdCopy = NamedButton(FrameSelectProject, "cmdCopy", "&Copy");
    cmdSelect = NamedButton(FrameSelectProject, "cmdSelect", "&Select");
    CmdCreate = NamedButton(FrameSelectProject, "CmdCreate", "&Create");
    CmdEdit = NamedButton(FrameSelectProject, "CmdEdit", "&Edit");
    CmdDelete = NamedButton(FrameSelectProject, "CmdDelete", "&Delete");
    cmdExit2 = NamedButton(FrameSelectProject, "cmdExit2", "E&xit");
    auto* listButtons = new QHBoxLayout;
    AddWidgets(listButtons, {cmdCopy, cmdSelect, CmdCreate, CmdEdit, CmdDelete, cmdExit2});
    cmdCopy->setVisible(false);
    list->addLayout(listButtons);

    // The add/edit frame.
    FrameAddProject = frame(this, "FrameAddProject");
    TxtProjName = textBox(FrameAddProject, "TxtProjName", ctx);
    TxtBankName = textBox(FrameAddProject, "TxtBankName", ctx);
    TxtBankAddress = textBox(FrameAddProject, "TxtBankAddress", ctx);
    cboBusiness = NamedCombo(FrameAddProject, "cboBusiness");
    auto* add = new QGridLayout(FrameAddProject);
    // AddCaptionedRows returns the next free row of the grid layout, and the Save and Exit row
    // goes there.
    const int addButtonsRow = AddCaptionedRows(add, FrameAddProject,
                                               {{"Name of Project", TxtProjName},
                                                {"Name of Bank", TxtBankName},
                                                {"Address of Branch", TxtBankAddress},
                                                {"Nature of Business", cboBusiness}});
    TxtProjName->setMinimumWidth(420);
    cmdSave = NamedButton(FrameAddProject, "cmdSave", "&Save");
    cmdExit = NamedButton(FrameAddProject, "cmdExit", "E&xit");
    add->addLayout(RightAlignedRow({cmdSave, cmdExit}), addButtonsRow, 0, 1, 2);

    // The copy frame.
    FrameCopyProject = frame(this, "FrameCopyProject");
    auto* copy = new QGridLayout(FrameCopyProject);
    auto* heading = new QLabel("COPY PROJECT", FrameCopyProject);
    heading->setAlignment(Qt::AlignCenter);
    copy->addWidget(heading, 0, 0, 1, 2);
    cboProjects = NamedCombo(FrameCopyProject, "cboProjects");
    TxtCopyProjName = textBox(FrameCopyProject, "TxtCopyProjName", ctx);
    // The captioned rows begin at row 1, under the heading in row 0.
    const int copyButtonsRow = AddCaptionedRows(
        copy, FrameCopyProject, {{"Existing Project Name", cboProjects}, {"New Name of Project", TxtCopyProjName}}, 1);
    cmdSave2 = NamedButton(FrameCopyProject, "cmdSave2", "&Save");
    cmdExit3 = NamedButton(FrameCopyProject, "cmdExit3", "E&xit");
    copy->addLayout(RightAlignedRow({cmdSave2, cmdExit3}), copyButtonsRow, 0, 1, 2);

    // All three frames sit in cell (1,1); which one is visible decides the view.
    outer->addWidget(FrameSelectProject, 1, 1);
    outer->addWidget(FrameAddProject, 1, 1);
    outer->addWidget(FrameCopyProject, 1, 1);

    connect(cmdSelect, &cmd::Click, this, [this] { cmdSelect_Click(); });
    connect(CmdCreate, &cmd::Click, this, [this] { CmdCreate_Click(); });
    connect(CmdEdit, &cmd::Click, this, [this] { CmdEdit_Click(); });
    connect(CmdDelete, &cmd::Click, this, [this] { CmdDelete_Click(); });
    connect(cmdExit2, &cmd::Click, this, [this] { CloseChildWindow(this); });
    connect(cmdSave, &cmd::Click, this, [this] { cmdSave_Click(); });
    connect(cmdExit, &cmd::Click, this, [this] { cmdExit_Click(); });
    connect(cmdCopy, &cmd::Click, this, [this] { cmdCopy_Click(); });
    connect(cmdSave2, &cmd::Click, this, [this] { cmdSave2_Click(); });
    connect(cmdExit3, &cmd::Click, this, [this] { cmdExit3_Click(); });
    // Double-click does what Select does, and the Delete key (46) does what Delete does.
    connect(Grid, &FlexGrid::DblClick, this, [this] { cmdSelect_Click(); });
    connect(Grid, &FlexGrid::KeyDown, this, [this](int& key, int) {
        if (key == 46) CmdDelete_Click();
    });

    // Load.
    ApplyFormStyle(this, ctx.state.VendorSettingsDir);
    ScaleFormToScreen(this, ctx.state);
    FillNatureOfBusiness();
    // Opened to create a project: projectId_ 0 marks it new. fromList_ stays false, so Exit closes
    // the window instead of showing the list.
    if (ctx.state.FlagType == win::CreateProject) {
        projectId_ = 0;
        FrameSelectProject->hide();
        cmdExit->setCancel(true);
        FrameAddProject->show();
    } else {
        Guarded(ctx_, this, [&] { FillProjectList(); });
        cmdExit2->setCancel(true);
        FrameAddProject->hide();
        FrameSelectProject->show();
    }
    FrameCopyProject->hide();
    fromList_ = false;
    // Only the add/edit form's inputs are tracked; the list and copy frames hold nothing to save.
    unsaved_ = new UnsavedEdits(ctx_, this, [this] { return saveProject(); });
    unsaved_->watchInputs(FrameAddProject);
}

void frmProject::closeEvent(QCloseEvent* event) {
    if (!unsaved_->confirmClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// The list is read-only. The cursor starts on row 1, column 2 when there is at least one row under
// the header.
void frmProject::FillProjectList() {
    projects_.FillProjectList(*Grid);
    Grid->setEditable(0);
    if (Grid->Rows() > 1) Grid->Select(1, 2);
}

// Returns 0 when the cursor is on a fixed row or there are no data rows; callers treat 0 as "no
// project chosen". The id comes from column 1.
int frmProject::cursorProject() const {
    if (Grid->Row() < Grid->FixedRows() || Grid->Rows() <= Grid->FixedRows()) return 0;
    return int(Grid->ValueMatrix(Grid->Row(), 1));
}

// Sets FlagType back to project selection and refills the list, so a project just saved or deleted
// shows.
void frmProject::showList() {
    ctx_.state.FlagType = win::SelectProject;
    cmdExit->setCancel(false);
    cmdExit2->setCancel(true);
    FrameAddProject->hide();
    FrameCopyProject->hide();
    FrameSelectProject->show();
    Guarded(ctx_, this, [&] { FillProjectList(); });
    GiveKeyboard(FrameSelectProject);
}

// Serves both Create and Edit. Marking fromList_ makes Exit come back to the list.
void frmProject::showAddFrame() {
    fromList_ = true;
    ctx_.state.FlagType = win::CreateProject;
    cmdExit2->setCancel(false);
    cmdExit->setCancel(true);
    FrameSelectProject->hide();
    FrameAddProject->show();
    GiveKeyboard(FrameAddProject);
}

// ctx and host are copied before CloseChildWindow, and the rest uses only these locals, not this
// window's members. The chosen id is written to program state before the project is saved and
// loaded.
void frmProject::cmdSelect_Click() {
    const int id = cursorProject();
    if (id == 0) return;
    AppContext& ctx = ctx_;
    QWidget* host = window();
    ctx.state.CurrentProjectId = id;
    CloseChildWindow(this);
    Guarded(ctx, host, [&] {
        // A window of the project on show that stays with its typing keeps that project: nothing opens.
        if (!ChildWindowActions::SaveAndLoadCurrentProject(ctx, host)) return;
        // A project without items of goods goes on to its settings.
        if (!clsDBCalculation(ctx).ChkEntryGoods()) ChildWindowActions::OpenWindow(host, "frmAddInfo");
    });
}

// Starts a new project with empty fields and an open nature list. The tracker is reset because
// clearing the fields is not typing.
void frmProject::CmdCreate_Click() {
    projectId_ = 0;
    TxtProjName->setText("");
    TxtBankName->setText("");
    TxtBankAddress->setText("");
    cboBusiness->setEnabled(true);
    cboBusiness->setCurrentIndex(0);
    unsaved_->setChanged(false);
    showAddFrame();
}

// Edits the project under the cursor. The nature of business is shown but locked, since the save
// is told whether the nature box is enabled. The tracker is reset so the loaded values do not
// count as edits.
void frmProject::CmdEdit_Click() {
    const int id = cursorProject();
    if (id == 0) return;
    showAddFrame();
    projectId_ = id;
    Guarded(ctx_, this, [&] {
        if (auto p = projects_.LoadProjectForEdit(id)) {
            TxtProjName->setText(p->name);
            TxtBankName->setText(p->bank);
            TxtBankAddress->setText(p->address);
            cboBusiness->setCurrentIndex(cboBusiness->findText(p->nature));
            cboBusiness->setEnabled(false);
        }
    });
    unsaved_->setChanged(false);
}

// The utility is given a callback that reloads the current project through this window. The list
// is refilled afterwards in its own guarded call.
void frmProject::CmdDelete_Click() {
    const int id = cursorProject();
    if (id == 0) return;
    Guarded(ctx_, this, [&] {
        clsDBUtility utility(ctx_);
        utility.reloadSelection = [this] { ChildWindowActions::LoadCurrentProject(ctx_, this); };
        utility.funcDelProject(id);
    });
    Guarded(ctx_, this, [&] { FillProjectList(); });
}

void frmProject::cmdSave_Click() { saveProject(); }

// Builds a Project from the form; its id is 0 for a new project. The enabled state of the nature
// box tells SaveProject whether a nature may still be chosen. Each refusal puts the cursor on the
// field involved, and the result is true only for Saved.
bool frmProject::saveProject() {
    Projects::Project p;
    p.id = projectId_;
    p.name = TxtProjName->text();
    p.bank = TxtBankName->text();
    p.address = TxtBankAddress->text();
    // With no nature chosen the nature is an empty string, never the text of an unselected combo.
    p.nature = cboBusiness->currentIndex() >= 0 ? cboBusiness->currentText() : QString();
    bool stored = false;
    Guarded(ctx_, this, [&] {
        switch (projects_.SaveProject(p, cboBusiness->isEnabled())) {
            case Projects::SaveResult::NameBlank:
                TxtProjName->setFocus();
                return;
            case Projects::SaveResult::NatureBlank:
            case Projects::SaveResult::Declined:
                cboBusiness->setFocus();
                return;
            case Projects::SaveResult::TooLong:
            case Projects::SaveResult::NotSaved:
                return;
            case Projects::SaveResult::Saved:
                break;
        }
        stored = true;
        unsaved_->setChanged(false);
        // The id, name, bank and address are read back from p after the save, so a first save
        // turns the form into an edit of the new project.
        projectId_ = p.id;
        TxtProjName->setText(p.name);
        TxtBankName->setText(p.bank);
        TxtBankAddress->setText(p.address);
        // Once saved, the nature is locked just as in Edit.
        cboBusiness->setEnabled(false);
        ChildWindowActions::SaveAndLoadCurrentProject(ctx_, this);
    });
    return stored;
}

// Unsaved typing is asked about first, and keeping it cancels the exit. The nature box is
// re-enabled for the next Create. Exit then goes back to the list or closes the window, depending
// on how the form was reached.
void frmProject::cmdExit_Click() {
    if (!unsaved_->confirmClose()) return;
    cboBusiness->setEnabled(true);
    if (fromList_) {
        showList();
        return;
    }
    CloseChildWindow(this);
}

// Swaps the list for the copy form and moves the cancel role to the copy form's Exit.
void frmProject::cmdCopy_Click() {
    FrameSelectProject->hide();
    FrameCopyProject->show();
    cmdExit2->setCancel(false);
    cmdExit3->setCancel(true);
    FillCopySourceCombo();
    GiveKeyboard(FrameCopyProject);
}

// The client's projects, any of which can be the source of a copy; none is selected.
void frmProject::FillCopySourceCombo() {
    cboProjects->clear();
    Guarded(ctx_, this, [&] {
        // Only the current client's projects, by bound client code in id order; each entry carries
        // its project id as item data.
        QSqlQuery q =
            ctx_.db.query("SELECT nProjID, cProjName FROM " + Database::quoteIdentifier(Tables::DBCMAProjectMaster) +
                              " WHERE cCodeNo=? ORDER BY nProjID",
                          {ctx_.state.CurrentClientCode});
        while (q.next()) cboProjects->addItem(q.value(1).toString(), q.value(0).toInt());
    });
    // Left unchosen, so a copy has no source until the user picks one.
    cboProjects->setCurrentIndex(-1);
}

// The natures of business a new project can take; none is selected until the user picks one.
void frmProject::FillNatureOfBusiness() {
    // Left unchosen, so a new project has no nature until the user picks one.
    cboBusiness->addItems(Projects::NatureOfBusiness());
    cboBusiness->setCurrentIndex(-1);
}

void frmProject::cmdSave2_Click() {
    // Source 0 means no project was chosen. The new name is turned to capitals, as typed names
    // are.
    const int source = cboProjects->currentIndex() >= 0 ? cboProjects->currentData().toInt() : 0;
    const QString name = TxtCopyProjName->text().toUpper();
    Guarded(ctx_, this, [&] {
        // A successful copy closes the window. On failure, focus goes to the source combo when
        // none was chosen, otherwise to the new name.
        if (projects_.CopyProject(source, name)) {
            CloseChildWindow(this);
            return;
        }
        if (source == 0)
            cboProjects->setFocus();
        else
            TxtCopyProjName->setFocus();
    });
}

// Returns to the list without refilling it, since cancelling the copy stored nothing.
void frmProject::cmdExit3_Click() {
    FrameCopyProject->hide();
    cmdExit3->setCancel(false);
    cmdExit2->setCancel(true);
    FrameSelectProject->show();
    GiveKeyboard(FrameSelectProject);
}
