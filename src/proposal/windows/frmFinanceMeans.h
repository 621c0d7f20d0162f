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

// The means of finance of the current project: a summary of four heads, and the lines of one head.
class frmFinanceMeans : public QWidget {
    Q_OBJECT
public:
    explicit frmFinanceMeans(AppContext& ctx, QWidget* parent = nullptr);
    // Opens the lines of a head (0 to 3, the summary's order).
    void OpenHead(int index);
    void CmdSave_Click();
    void cmdBack2_Click();

private:
    void ShowFinanceTotals();

    AppContext& ctx_;
    FinanceMeans means_;
    QFrame* Frame1;
    QFrame* FrameMachine;
    QLabel* lblHead;
    std::unique_ptr<HeadSummary> summary_;
    FlexGrid* Grid;
    cmd* CmdExit;
    cmd* cmdBack2;
};
