#pragma once
#include <QWidget>

#include "projects/PartnerCapital.h"

class AppContext;
class FlexGrid;
class cmd;
class QFrame;
class QLabel;
class UnsavedEdits;

// The partners' capital accounts of the current project: one block per partner over the year columns,
// totals following every edit, each partner's share of the net profit from the profit and loss account.
class FrmPartnerProjDtl : public QWidget {
    Q_OBJECT
public:
    explicit FrmPartnerProjDtl(AppContext& ctx, QWidget* parent = nullptr);

    // The Save button's action (also run without the window being shown); shows no message. True when
    // the last statement matched a row.
    bool CmdSave_click();
    void cmdDelete_Click();
    void cmdReport_Click();

    FlexGrid* grid() const { return Grid; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int gridWidthTwips() const;
    void gridAfterEdit();
    void showAmounts();

    AppContext& ctx_;
    PartnerCapital capital_;
    // The project's answers to the derived rows' conditions, read at load.
    DerivedRows::Conditions derived_;

    QFrame* Frame1;
    QLabel* LblCaption;
    FlexGrid* Grid;
    QLabel* LblMsg;
    cmd* CmdSave;
    cmd* cmdDelete;
    cmd* cmdReport;
    cmd* cmdExit;
    UnsavedEdits* unsaved_ = nullptr;
};
