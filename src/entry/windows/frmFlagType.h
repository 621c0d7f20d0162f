#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "controls/CodeWindow.h"
#include "entry/DetailSchedule.h"

class AppContext;
class FlexGrid;
class QCheckBox;
class QFrame;
class QLabel;
class UnsavedEdits;
class cmd;

// The detail schedule window: the yearly figures of one detail code (capital, term liabilities,
// creditors, tax, stocks, stores and spares, prices, capacity ...) in a year grid, with their
// calculations, saved to the project's yearly figures.
class frmFlagType : public QWidget, public CodeWindow {
    Q_OBJECT
public:
    explicit frmFlagType(AppContext& ctx, QWidget* parent = nullptr);

    QString loadedCode() const override;
    void loadForCode(const QString& code) override;

    // Lays out the rows of the loaded code and sets the entry mode.
    void FormatGridParticular();
    void ReadOnlyCol();

    // The detail schedule behind the window (tests).
    DetailSchedule* schedule() const { return schedule_.get(); }

protected:
    // Figures typed and not saved are saved, discarded or kept (the window stays) as the user says.
    void closeEvent(QCloseEvent* event) override;

private:
    void layoutGrid(FlexGridModel& grid);
    void save();
    // Stores the grid; `tell` reports a save that wrote. False when it failed (the failure is shown).
    bool storeGrid(bool tell);
    void deleteAll();
    void report();
    void chart();
    void autoClicked();
    void afterEdit(int row, int col);
    void keyDown(int& keyCode);

    AppContext& ctx_;
    std::unique_ptr<DetailSchedule> schedule_;
    bool particularsLocked_ = false;
    UnsavedEdits* unsaved_ = nullptr;

    QFrame* Frame1;
    QLabel* LblCaption;
    FlexGrid* Grid;
    cmd* CmdChart;
    QLabel* LblMsg;
    QCheckBox* ChkAuto;
    cmd* CmdSave;
    cmd* cmdDelete;
    cmd* cmdReport;
    cmd* cmdExit;
};
