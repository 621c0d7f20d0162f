#pragma once
#include <QString>
#include <QWidget>

#include "projects/ItemGoodsGrid.h"
#include "projects/ProjectSettings.h"

class AppContext;
class FlexGrid;
class FlexGridModel;
class TextWym;
class cmd;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class UnsavedEdits;

// The settings of the current project (Frame1) and the lists of its items of goods and partners
// (FrameCreate, in the mode held in FlagType).
class frmAddInfo : public QWidget {
    Q_OBJECT
public:
    explicit frmAddInfo(AppContext& ctx, QWidget* parent = nullptr);

    // Fills the three lists of the projection frame with their choices and defaults.
    void fillMonth();
    // The partner grid's layout on the grid passed in.
    void FormatGridS(FlexGridModel& grid);

    void CmdSave_Click();
    void cmdExit_Click();
    // Opens the grid frame in a mode: "IGDXRW", "IGDWRK", "IGDFIN" or "ADDPNR".
    void OpenMode(const QString& mode);
    void CmdSave2_Click();
    void cmdBack_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Stores the settings (Frame1) or the open list; false when nothing could be stored (refused, failed).
    bool saveSettings();
    // Selects the amount format in its box; a save that finds the box still at it keeps the format stored then.
    void showFormat(const QString& amountFormat);
    bool saveList();
    // The project's settings (Frame1), and the list of items or partners (FrameCreate).
    void buildSettingsFrame();
    void buildCreateFrame();
    void FillFirmCombo();
    void firmChosen();
    void memberChosen();
    // Shows the stored settings; returns whether the project has a settings row.
    bool LoadAdditionalInfo();
    void selectNumber(QComboBox* combo, int value);
    int gridWidthTwips() const;
    void gridAfterEdit(int row, int col);
    void gridKeyDown(int& key);

    AppContext& ctx_;
    ProjectSettings settings_;
    ItemGoodsGrid lists_;
    // What the user typed into the settings and into the open list, and not saved yet.
    UnsavedEdits* settingsEdits_ = nullptr;
    QString formatShown_;
    UnsavedEdits* listEdits_ = nullptr;

    QFrame* Frame1;
    cmd* cmdRaw;
    cmd* cmdWork;
    cmd* cmdFinished;
    QLabel* lblRaw;
    QLabel* lblWork;
    QLabel* lblFinished;
    QGroupBox* FrameUnitType;
    QRadioButton* OptUnitType[3];
    TextWym* TxtBaseYear;
    QComboBox* cboMonth;
    QComboBox* cboProjectionMonth;
    QComboBox* cboQDetails;
    QRadioButton* OptInFig[4];
    QComboBox* cmdDecimalRound;
    QComboBox* CmbPreparedByFirmName;
    QComboBox* CmbPreparedByPartnerName;
    cmd* cmdAddPartner;
    QLabel* Label10;
    cmd* CmdSave;
    cmd* cmdExit;

    QFrame* FrameCreate;
    QLabel* lblCreateCaption;
    FlexGrid* Grid;
    cmd* CmdSave2;
    cmd* cmdBack;
};
