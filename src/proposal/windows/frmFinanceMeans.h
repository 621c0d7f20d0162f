#pragma once
#include <QList>
#include <QWidget>
#include <memory>

#include "proposal/FinanceMeans.h"
#include "proposal/windows/HeadSummary.h"

class AppContext;
class FlexGrid;
class TextWym;
class cmd;
class QFrame;
class QLabel;
class UnsavedEdits;

// The means of finance of the current project: a summary of four heads, and the lines of one head.
class frmFinanceMeans : public QWidget {
    Q_OBJECT
public:
    explicit frmFinanceMeans(AppContext& ctx, QWidget* parent = nullptr);
    // Opens the lines of a head (0 to 3, the summary's order).
    void OpenHead(int index);
    void CmdSave_Click();
    void cmdBack2_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowFinanceTotals();
    // Stores the open head's lines; false when nothing could be stored.
    bool saveLines();

    AppContext& ctx_;
    FinanceMeans means_;
    UnsavedEdits* unsaved_ = nullptr;  // the open head's lines typed and not saved
    QFrame* Frame1;
    QFrame* FrameMachine;
    QLabel* lblHead;
    std::unique_ptr<HeadSummary> summary_;
    FlexGrid* Grid;
    cmd* CmdExit;
    cmd* cmdBack2;
};
