#pragma once
#include <QWidget>

#include "schedules/AssetRegister.h"

class AppContext;
class FlexGrid;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class cmd;
class UnsavedEdits;

// The per-asset depreciation register ("Depreciation Chart"): the asset classes of a year, and the
// opening assets and additions of one class on two tabs.
class frmDepreciationChart2015 : public QWidget {
    Q_OBJECT

public:
    explicit frmDepreciationChart2015(AppContext& ctx, QWidget* parent = nullptr);

    QString MethodFlag = "WDV";
    int CurrentDepID = 0;
    QString FYOpeningDate;
    QString FYEndDate;
    QString ActiveDetailFlag;

    QString yearCode() const;
    void LoadMainGrid();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    // Store the chart of the chosen year, or the open class's assets; false when they could not be stored.
    bool saveMain(bool tell);
    bool saveDetails();
    // The year list moved: asks about the year being left, then loads the chosen one (or goes back).
    void yearChosen();
    void refreshMethodFlag();
    void mainBeforeEdit(int row, int col, bool& cancel);
    void mainAfterEdit(int row, int col);
    void mainClick();
    void saveClick();
    void deleteClick();
    void assetBeforeEdit(bool opening, int row, int col, bool& cancel);
    void assetAfterEdit(bool opening, int row, int col);
    void restoreLook(bool opening);
    void deleteRowClick();
    void saveDetailClick();
    void backClick();
    void linkStyle();

    AppContext& ctx_;
    AssetRegister register_;
    QList<DepreciationRules::YearEntry> years_;
    bool loading_ = false;
    int shownYear_ = -1;                   // the year whose chart the grid holds
    UnsavedEdits* mainEdits_ = nullptr;    // the chart's rows typed and not saved
    UnsavedEdits* detailEdits_ = nullptr;  // the open class's assets typed and not saved

    QFrame* Frame1 = nullptr;
    QLabel* LblCaption = nullptr;
    QRadioButton* OptMethod0 = nullptr;
    QRadioButton* OptMethod1 = nullptr;
    QComboBox* CboYears = nullptr;
    FlexGrid* Grid_Main = nullptr;
    cmd* CmdDelete = nullptr;
    cmd* cmdPrint = nullptr;
    cmd* CmdSave = nullptr;
    cmd* cmdExit = nullptr;

    QGroupBox* FrameChild = nullptr;
    QLabel* Label_Heading = nullptr;
    QTabWidget* SSTab1 = nullptr;
    FlexGrid* Grid_Opening = nullptr;
    FlexGrid* Grid_Addition = nullptr;
    cmd* CmdDeleteDtl = nullptr;
    cmd* CmdSaveDtl = nullptr;
    cmd* CmdBack = nullptr;
};
