#pragma once
#include <QString>
#include <QWidget>

#include "proposal/BankLimits.h"

class AppContext;
class FlexGrid;
class FlexGridModel;
class TextWym;
class cmd;
class QFrame;
class QLabel;
class UnsavedEdits;

// Form I of the current project: all limits from the banks. Prints Form I of a grid model without any window
// (the Report button, the unseen load and the combined print of all forms). `unseen` prints without a
// heading and without opening the editor. False when the print failed (the user has been told).
bool PrintFormI(AppContext& ctx, const FlexGridModel& grid, bool unseen, bool collectIntoDocument = false);

// The existing and proposed limits of the current project: editable (varGenForm true) or shown as the
// bank's Form I (varGenForm false). Loaded with tFlagVal "FORM1" it lays out Form I and prints it at once.
class frmGenInfo : public QWidget {
    Q_OBJECT
public:
    explicit frmGenInfo(AppContext& ctx, const QString& tFlagVal = QString(), QWidget* parent = nullptr);

    const QString tFlagVal;
    bool editing() const { return editing_; }

    void CmdSave_Click();
    void cmdDelete_Click();
    void cmdReport_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Stores the rows and the balance-sheet date; false when nothing could be stored.
    bool saveRows();
    void SetupLimitGrid();
    void gridAfterEdit();
    void gridKeyDown(int& key);

    AppContext& ctx_;
    BankLimits limits_;
    bool editing_ = false;
    UnsavedEdits* unsaved_ = nullptr;  // rows or date typed and not saved

    QFrame* Frame1;
    QLabel* Label1;
    QLabel* LblDate;
    TextWym* TxtDateBal;
    FlexGrid* Grid;
    cmd* CmdSave;
    cmd* cmdDelete;
    cmd* cmdReport;
    cmd* cmdExit;
};
