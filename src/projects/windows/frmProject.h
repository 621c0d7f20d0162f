#pragma once
#include <QWidget>

#include "projects/Projects.h"

class AppContext;
class FlexGrid;
class TextWym;
class cmd;
class UnsavedEdits;
class QComboBox;
class QFrame;
class QLabel;

// The projects of the current client: the list (FlagType "SLPROJ"), the add/edit frame ("CRPROJ") and
// the copy frame. Save and Select make the project current.
class frmProject : public QWidget {
    Q_OBJECT
public:
    explicit frmProject(AppContext& ctx, QWidget* parent = nullptr);

    void cmdSelect_Click();
    void CmdCreate_Click();
    void CmdEdit_Click();
    void CmdDelete_Click();
    void cmdSave_Click();
    void cmdExit_Click();
    void cmdCopy_Click();
    void cmdSave2_Click();
    void cmdExit3_Click();

    // The project being edited (0: a new project not yet saved).
    int editedProject() const { return projectId_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Stores the project of the add frame; false when refused or failed.
    bool saveProject();
    void FillProjectList();
    void FillNatureOfBusiness();
    void FillCopySourceCombo();
    // The project number of the cursor row of the list, 0 when the cursor is on no project.
    int cursorProject() const;
    void showList();
    void showAddFrame();

    AppContext& ctx_;
    Projects projects_;
    UnsavedEdits* unsaved_ = nullptr;  // the project's name, bank, address or nature typed and not saved
    int projectId_ = 0;
    bool fromList_ = false;

    QFrame* FrameSelectProject;
    QFrame* FrameAddProject;
    QFrame* FrameCopyProject;
    FlexGrid* Grid;
    cmd* cmdCopy;
    cmd* cmdSelect;
    cmd* CmdCreate;
    cmd* CmdEdit;
    cmd* CmdDelete;
    cmd* cmdExit2;
    TextWym* TxtProjName;
    TextWym* TxtBankName;
    TextWym* TxtBankAddress;
    QComboBox* cboBusiness;
    cmd* cmdSave;
    cmd* cmdExit;
    QComboBox* cboProjects;
    TextWym* TxtCopyProjName;
    cmd* cmdSave2;
    cmd* cmdExit3;
};
