/*
 * Computes one depreciation figure from four inputs by the method in FrmType, which is copied from
 * the program state when the window is built. FMDepreciation::Calculate does the work, and present
 * writes its result into the locked fifth box.
 */
#include "calculators/windows/FrmFMDepreciation.h"

#include <QGroupBox>
#include <QLabel>

#include "calculators/FMDepreciation.h"
#include "calculators/clsReportFMTool.h"
#include "controls/Cmd.h"
#include "controls/TextWym.h"
#include "core/AppContext.h"

FrmFMDepreciation::FrmFMDepreciation(AppContext& ctx, QWidget* parent)
    : FMWindow(ctx, "FrmFMDepreciation", "Depreciation", parent), FrmType(ctx.state.FrmType) {
    makeFrame("frmmain", QString());
    txtinitialcost_ = addBox("Label1(0)", "Initial Cost", "txtinitialcost", 1, "0.00");
    txtsalvagevalue_ = addBox("Label1(1)", "Salvage Value", "txtsalvagevalue", 1, "0.00");
    txtlife_ = addBox("Label1(2)", "Life (in months)", "txtlife", 2, "0");
    txtYDC_ = addBox("Label1(3)", "Year for Depreciation Calculation", "txtYDC", 2, "0");
    txtDDp_ = addBox("Label1(4)", "Depreciation for deisired period", "txtDDp", 1, "0.00");
    // A computed result: locked against typing, yet in dark text and not greyed out.
    txtDDp_->setLocked(true);
    connect(addButton("cmdcalculate", "&Calculate"), &cmd::Click, this, [this] { Calculate(); });
    connect(addButton("cmdclear", "Clear"), &cmd::Click, this, [this] { ClearInputs(); });
    connect(addButton("cmdReport", "&Report"), &cmd::Click, this, [this] { Report(); });
    connect(addButton("cmdExit", "E&xit"), &cmd::Click, this, [this] { close(); });

    applyStyle();
    // The title is set after applyStyle and names the method.
    frame_->setTitle(FMDepreciation::MethodCaption(FrmType));
    // For "SLM" the year box and its label are disabled, and the result label is renamed.
    if (FrmType == "SLM") {
        txtYDC_->setEnabled(false);
        findChild<QLabel*>("Label1(3)")->setEnabled(false);
        findChild<QLabel*>("Label1(4)")->setText("Depreciation Per Year");
    }
}

void FrmFMDepreciation::Calculate() {
    const DepreciationInputs in{txtinitialcost_->text(), txtsalvagevalue_->text(), txtlife_->text(), txtYDC_->text()};
    present(FMDepreciation::Calculate(FrmType, in), txtDDp_);
}

void FrmFMDepreciation::ClearInputs() {
    // The locked result box is cleared too.
    for (TextWym* box : {txtinitialcost_, txtsalvagevalue_, txtlife_, txtYDC_, txtDDp_}) box->setText(QString());
}

void FrmFMDepreciation::Report() {
    QList<ReportLine> lines;
    const TextWym* boxes[5] = {txtinitialcost_, txtsalvagevalue_, txtlife_, txtYDC_, txtDDp_};
    // Label1(i) is the label of boxes[i], so captions and values stay paired. For SLM the report
    // shows the renamed result label.
    for (int i = 0; i < 5; ++i) lines << ReportLine{caption(i), boxes[i]->text()};
    // The frame's title, set from the method, becomes the report's heading.
    report([&](clsReportFMTool& tool) { tool.RptFrmFMDepreciation(frame_->title(), lines); });
}
