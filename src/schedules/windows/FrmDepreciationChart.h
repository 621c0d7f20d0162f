#pragma once
#include <QWidget>

#include "schedules/DepreciationChart.h"

class AppContext;
class FlexGrid;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class cmd;
class UnsavedEdits;

// The depreciation chart ("Depreciation Chart"): the asset blocks of the current project for the year
// chosen, computed by the client's rule, and the additions and deletions of one block in a second frame.
class frmDepreciationChart : public QWidget {
    Q_OBJECT

public:
    explicit frmDepreciationChart(AppContext& ctx, QWidget* parent = nullptr);

    // The year entry chosen in CboYears.
    DepreciationRules::YearEntry chosenYear() const;
    void LoadChartGrid();

protected:
    // Leaving the window, however it closes, recomputes every year so the openings chain.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void FillYearCombo();
    void gridAfterEdit(int row, int col);
    // Stores the chart's rows first..last as shown and loads the chart again; the cursor goes back to (row, col).
    void storeChartRows(int first, int last, int row, int col);
    void gridKeyDown(int& keyCode, int shift);
    void methodClicked();
    void openDetail(bool deletions);
    void reportClick();
    void saveClick();
    void detailAfterEdit(int row, int col);
    void detailKeyDown(int& keyCode, int shift);
    void detailSaveClick();
    // Stores the open block's additions or deletions; false when they could not be stored.
    bool saveDetailRows(bool tell);
    void detailBackClick();
    void sideListDblClick();
    void LoadDetailGrid();

    AppContext& ctx_;
    DepreciationChart chart_;
    QList<DepreciationRules::YearEntry> years_;
    bool loaded_ = false;
    bool recalculated_ = false;
    UnsavedEdits* detailEdits_ = nullptr;  // additions or deletions typed and not saved
    bool deletionMode_ = false;
    bool detailRefused_ = false;  // the last edit of the detail grid was refused
    double blockId_ = 0;
    QString blockName_;

    QFrame* FrameChart = nullptr;
    QComboBox* CboYears = nullptr;
    QLabel* lblHeading = nullptr;
    FlexGrid* Grid = nullptr;
    QGroupBox* FrameMethod = nullptr;
    QRadioButton* OptMethod0 = nullptr;
    QRadioButton* OptMethod1 = nullptr;
    cmd* cmdAdditions = nullptr;
    cmd* cmdDeletions = nullptr;
    cmd* cmdReport = nullptr;
    cmd* cmdExit = nullptr;
    cmd* cmdSave = nullptr;
    QLabel* LblMsg = nullptr;
    QLabel* lblMessage = nullptr;

    QGroupBox* FrameDtl = nullptr;
    QLabel* lblBlock = nullptr;
    FlexGrid* GridDtl = nullptr;
    FlexGrid* GrdAddDtl = nullptr;
    cmd* cmdDtlSave = nullptr;
    cmd* cmdDtlBack = nullptr;
};
