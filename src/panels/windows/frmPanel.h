#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "controls/CodeWindow.h"
#include "panels/PanelSchedule.h"

class AppContext;
class FlexGrid;
class QCheckBox;
class QFrame;
class QLabel;
class SidePanel;
class UnsavedEdits;
class cmd;

// The panel schedules window: stocks, reserves, bank borrowings, sales break-up, quantities, holding
// periods and allocation ratios, one code of a small group at a time, chosen in the side panel.
class frmPanel : public QWidget, public CodeWindow {
    Q_OBJECT
public:
    explicit frmPanel(AppContext& ctx, QWidget* parent = nullptr);

    // The code on screen (the side-panel clicks change it).
    QString loadedCode() const override;
    void loadForCode(const QString& code) override;

    // Rebuilds the grid of the code on screen from the database (the reserves are totalled and saved).
    void UpdateGrid();
    // Gives the grid the code's description of its cells (PanelRules::KindOf), at every load and switch.
    void describeCells();

    // The work behind the window (tests).
    PanelSchedule* schedule() const { return schedule_.get(); }

protected:
    // The year columns share the grid's width whenever the grid is resized.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Figures typed and not saved are saved, discarded or kept (the window stays) as the user says.
    void closeEvent(QCloseEvent* event) override;

private:
    void SetCaptions();
    void showFlags();
    void itemClick(const QString& key);
    void save();
    void deleteAll();
    void report();
    void chart();
    void calcClicked(bool checked);
    void valuationClicked(bool checked);
    // The click of either box: asks before a tick computes over typed figures, then stores and computes.
    void boxClicked(QCheckBox* box, bool checked);
    void afterEdit(int row, int col);
    void keyDown(int& key);
    // Stores the grid; `tell` reports a save that wrote. False when it failed (the failure is shown).
    bool storeGrid(bool tell);
    // Says which items' rows a save left out (deleted on another computer meanwhile).
    void tellItemsLeftOut();
    // Lines of free rows that hold figures but no particulars are named (or kept so) by the user; false
    // when the user went back to one.
    bool linesNamed();

    AppContext& ctx_;
    std::unique_ptr<PanelSchedule> schedule_;
    bool LoadingFlags = false;
    UnsavedEdits* unsaved_ = nullptr;

    QFrame* Frame1;
    SidePanel* SUI;
    FlexGrid* Grid;
    QLabel* LblCaption;
    QLabel* LblMsg;
    QCheckBox* ChkAutoValuation;
    QCheckBox* ChkCalc;
    cmd* CmdChart;
    cmd* cmdSave;
    cmd* cmdDelete;
    cmd* cmdReport;
    cmd* cmdBack;
};
