#pragma once
#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

#include "proposal/ProjectCost.h"
#include "proposal/windows/HeadSummary.h"

class AppContext;
class FlexGrid;
class TextWym;
class cmd;
class QFrame;
class QLabel;
class UnsavedEdits;

// The cost of the current project: the summary of six heads, one head's assets, one asset's expenditure.
class frmProjectCost : public QWidget {
    Q_OBJECT
public:
    explicit frmProjectCost(AppContext& ctx, QWidget* parent = nullptr);
    // Opens the assets of a head (0 to 5, the summary's order).
    void OpenHead(int index);
    void CmdSave_Click();
    // Saves the assets and opens the expenditure of the cursor row's asset.
    void CmdDetails_Click();
    void cmdBack_Click();
    void CmdSaveExp_Click();
    void CmdBack2_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Store the open head's assets or the open asset's expenditure; false when nothing could be stored.
    bool saveAssets(bool showMessage);
    bool saveExpenditure();
    void ShowCostTotals();
    void assetAfterEdit(int row, int col);

    AppContext& ctx_;
    ProjectCost cost_;
    qint64 asset_ = 0;
    QString assetDescription_;
    // Assets and expenditure typed and not saved yet.
    UnsavedEdits* assetEdits_ = nullptr;
    UnsavedEdits* expenditureEdits_ = nullptr;

    QFrame* Frame1;
    QFrame* FrameMachine;
    QFrame* FrameDetail;
    QLabel* lblHeadCaption;
    QLabel* lblDetailCaption;
    QLabel* LblExpDtl;
    std::unique_ptr<HeadSummary> summary_;
    FlexGrid* Grid;
    FlexGrid* GridDtl;
    cmd* cmdExit;
    cmd* cmdBack;
    cmd* CmdBack2;
};
