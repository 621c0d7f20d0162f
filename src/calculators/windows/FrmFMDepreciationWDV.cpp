/*
 * Lays out a written-down-value schedule: four inputs, then a grid that FMDepreciationWDV fills.
 * Inputs are validated first, and only valid inputs reach the schedule. Clearing the inputs resets
 * the grid to its empty schedule, and every change to the grid is followed by an AutoSize of all
 * its columns.
 */
#include "calculators/windows/FrmFMDepreciationWDV.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "calculators/FMDepreciationWDV.h"
#include "calculators/clsReportFMTool.h"
#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/TextWym.h"
#include "controls/TextWymRules.h"
#include "core/AppContext.h"

FrmFMDepreciationWDV::FrmFMDepreciationWDV(AppContext& ctx, QWidget* parent)
    : FMWindow(ctx, "FrmFMDepreciationWDV", "Depreciation", parent) {
    makeFrame("frmmain", "Depreciation - Written Down Value");
    txtRate_ = addBox("Label1(0)", "Rate of Depreciation (%)", "txtRate", 1, "0.00");
    // The rate box takes the percent limit.
    txtRate_->setTextLimit(TextWymRules::kPercentLimit);
    txtAmount_ = addBox("Label1(1)", "Cost of Assests", "txtAmount", 1, "0.00");
    txtDate_Inv_ = addBox("Label1(2)", "Date of Purchase/Use [DD/MM/YYYY]", "txtDate_Inv", 3, QString());
    txtDate_Calc_ = addBox("Label1(3)", "Date of Calculation [DD/MM/YYYY]", "txtDate_Calc", 3, QString());
    // Each date box is given its schedule caption.
    txtDate_Inv_->setScheduleDate("Date of Purchase/Use");
    txtDate_Calc_->setScheduleDate("Date of Calculation");
    Grid_ = new FlexGrid(frame_);
    Grid_->setObjectName("Grid");
    Grid_->setMinimumSize(760, 300);
    frameGrid()->addWidget(Grid_, frameGrid()->rowCount(), 0, 1, 2);
    connect(addButton("cmdcalculate", "&Calculate"), &cmd::Click, this, [this] { Calculate(); });
    connect(addButton("cmdclear", "Clear"), &cmd::Click, this, [this] { ClearInputs(); });
    connect(addButton("cmdReport", "&Report"), &cmd::Click, this, [this] { Report(); });
    connect(addButton("cmdExit", "E&xit"), &cmd::Click, this, [this] { close(); });
    applyStyle();
    // The empty schedule is set up after applyStyle.
    FMDepreciationWDV::SetScheduleGrid(*Grid_);
    Grid_->AutoSize(0, Grid_->Cols() - 1);
}

void FrmFMDepreciationWDV::Calculate() {
    const WdvInputs in{txtRate_->text(), txtAmount_->text(), txtDate_Inv_->text(), txtDate_Calc_->text()};
    CalcOutcome failure;
    // A failed check shows its outcome and leaves the grid as it was; a successful calculation
    // shows no message.
    if (!FMDepreciationWDV::ValidateInputs(in, failure)) {
        present(failure);
        return;
    }
    FMDepreciationWDV::CalculateSchedule(in, *Grid_);
    Grid_->AutoSize(0, Grid_->Cols() - 1);
}

void FrmFMDepreciationWDV::ClearInputs() {
    for (TextWym* box : {txtAmount_, txtDate_Inv_, txtDate_Calc_, txtRate_}) box->setText(QString());
    FMDepreciationWDV::SetScheduleGrid(*Grid_);
    Grid_->AutoSize(0, Grid_->Cols() - 1);
}

void FrmFMDepreciationWDV::Report() {
    const TextWym* boxes[4] = {txtRate_, txtAmount_, txtDate_Inv_, txtDate_Calc_};
    QList<ReportLine> lines;
    // Captions Label1(0) to Label1(3) pair with the boxes in the same order, and the report puts
    // the grid after them as table 202.
    for (int i = 0; i < 4; ++i) lines << ReportLine{caption(i), boxes[i]->text()};
    report([&](clsReportFMTool& tool) { tool.RptFrmFMDepreciationWDV(lines, *Grid_); });
}
