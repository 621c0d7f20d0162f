#pragma once
#include <QStringList>
#include <QWidget>

class AppContext;
class FlexGrid;
class QFrame;
class QLabel;
class SidePanel;
class cmd;
class UnsavedEdits;

// The production ratio matrix: the quantity of each input item used per unit of each output item,
// for finished goods ("FG", mode "PRFIN") or work in process ("WIP", mode "PRWRK"), chosen in the side
// panel; the mode lives in FlagType while the window is open.
class frmProdRatio : public QWidget {
    Q_OBJECT
public:
    explicit frmProdRatio(AppContext& ctx, QWidget* parent = nullptr);

    // Lays the grid out for the mode in FlagType, then centres the headings.
    void FormatGrid();
    void GridAlignCenter();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void loadMatrix();
    void itemClick(const QString& key);
    void save();
    // Stores the matrix on screen; false when it could not be stored.
    bool storeMatrix(bool tell);
    // Names the items whose ratios a save left out because another workstation deleted them.
    void tellItemsLeftOut(const QStringList& leftOut);
    void deleteRatios();
    void report();
    void keyDown(int& key);
    void afterEdit(int row, int col);

    AppContext& ctx_;
    bool shown_ = false;
    UnsavedEdits* unsaved_ = nullptr;  // ratios typed and not saved

    QFrame* Frame1;
    QLabel* lblHeading;
    SidePanel* SUI;
    FlexGrid* Grid;
    cmd* cmdSave;
    cmd* cmdDelete;
    cmd* cmdReport;
    cmd* cmdBack;
};
