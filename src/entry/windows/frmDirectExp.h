#pragma once
#include <QSet>
#include <QString>
#include <QWidget>

#include "controls/CodeWindow.h"
#include "core/TypedOverwrite.h"
#include "entry/DetailScheduleLayout.h"
#include "entry/GrowthProjection.h"
#include "entry/ItemAmountLayout.h"

class AppContext;
class FlexGrid;
class QCheckBox;
class QFrame;
class QLabel;
class QRadioButton;
class UnsavedEdits;
class cmd;

// The item-wise amounts window: sales, quantities sold, purchases, other income and the direct and
// indirect expenses, item by item or line by line, every year after the first with its growth.
class frmDirectExp : public QWidget, public CodeWindow {
    Q_OBJECT
public:
    explicit frmDirectExp(AppContext& ctx, QWidget* parent = nullptr);

    QString loadedCode() const override { return code_; }
    void loadForCode(const QString& code) override;
    void ReadOnlyCol();
    // Under the sensitivity statements the Auto/Manual choice only shows or hides the percentages.
    void ShowPercentColumnsSensitivity(bool autoMode);

protected:
    // Figures typed and not saved are saved, discarded or kept (the window stays) as the user says.
    void closeEvent(QCloseEvent* event) override;

private:
    GrowthProjection rule();
    GrowthProjection rule(FlexGridModel& grid, bool autoMode);
    void loadSensitivity();
    // The mode switch (Auto or Manual) on a grid: shows or hides the percentage columns, then on the expense
    // layout fills the direct expenses' growth from the sales, on the amount layout the computed
    // amounts (unless asked not to: the grid then keeps its amounts). Returns the items whose estimated and projected
    // amounts the mode computes (computedItems_). On the window's own grid it takes them as computedItems_.
    QSet<double> applyMode(FlexGridModel& grid, bool autoMode, bool computeAmounts = true);
    void ApplyModeExpenses(FlexGridModel& grid, bool autoMode);
    QSet<double> ApplyModeAmounts(FlexGridModel& grid, bool autoMode, bool computeAmounts);
    // The mode switch and the growth step of the current cell, as a choice of Auto or Manual runs them: the
    // estimated and projected years computed, the actual years as typed. Returns what applyMode does.
    QSet<double> switchMode(FlexGridModel& grid, bool autoMode, int row, int col);
    // A choice of Auto or Manual as it would come out on the grid now, with what it would write over typed figures.
    struct ModeSwitch {
        FlexGridModel grid;
        QSet<double> computedItems;
        OverwritePlan plan;
    };
    ModeSwitch workOutModeSwitch(bool autoMode, int row, int col);
    // A choice of Auto or Manual: asks first when it would write over typed figures; at Yes the switch is worked out
    // again under the project's lock and applied as named (another workstation's save meanwhile is told and asked
    // about again).
    void modeChosen(bool autoMode);
    // The after-edit step of a typed cell; a refused figure stops there (the grid keeps the cell as it was).
    void afterEdit(int row, int col);
    // Gives the grid the layout's description of its cells, which every key and move reads.
    void describeCells();
    void keyDown(int& key);
    void save();
    // Stores the grid; `tell` reports a save that wrote. False when it failed (the failure is shown).
    bool storeGrid(bool tell);
    void deleteAll();
    void report();

    AppContext& ctx_;
    UnsavedEdits* unsaved_ = nullptr;
    QString code_;
    bool expense_ = false;
    bool sensitivity_ = false;
    bool autoMode_ = false;
    // In Auto mode, the items whose estimated and projected sales or purchase amounts the program computes from
    // quantities and prices: those cells are derived, they take no typing.
    QSet<double> computedItems_;
    bool loading_ = false;
    DetailEntryMode mode_;

    QFrame* Frame1;
    QLabel* LblCaption;
    FlexGrid* Grid;
    QFrame* Frame2;
    QRadioButton* OptAuto0;
    QRadioButton* OptAuto1;
    QCheckBox* ChkAuto;
    cmd* CmdSave;
    cmd* cmdDelete;
    cmd* cmdReport;
    cmd* cmdExit;
};
