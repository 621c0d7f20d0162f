/*
 * Builds a single-frame window. Calculate passes the loan amount, instalment, duration, number of
 * advance instalments and the check box to FMInterestRate::Calculate and shows the rate in the
 * locked output box. Report prints every box, including the expected-saving months, which the
 * calculation does not read.
 */
#include "calculators/windows/FrmFMIR.h"

#include <QCheckBox>
#include <QLabel>

#include "calculators/FMInterestRate.h"
#include "calculators/clsReportFMTool.h"
#include "controls/Cmd.h"
#include "controls/TextWym.h"
#include "core/AppContext.h"

FrmFMIR::FrmFMIR(AppContext& ctx, QWidget* parent) : FMWindow(ctx, "FrmFMIR", "Interest Rate", parent) {
    makeFrame("frmmain", "Interest Rate");
    txtamount_ = addBox("Label1(0)", "Loan amount", "txtamount", 1, "0.00");
    txtemi_ = addBox("Label1(1)", "EMI", "txtemi", 1, "0.00");
    txtduration_ = addBox("Label1(2)", "Duration (in months)", "txtduration", 2, "0");
    txtmonth_ = addBox("Label1(3)", "How many months do you expect to save (in months)", "txtmonth", 2, "0");
    txtnoemi_ = addBox("Label1(5)", "No. of advance EMI", "txtnoemi", 2, "0");
    ChkPayEarly_ = addCheck("ChkPayEarly", "No. of Advance E.M.I.");
    txtoutput_ = addBox("Label1(4)", "Intrest Rate (P.A.) %", "txtoutput", 1, "0.00");
    txtoutput_->setLocked(true);
    connect(addButton("cmdcalculate", "&Calculate"), &cmd::Click, this, [this] { Calculate(); });
    connect(addButton("cmdclear", "Clear"), &cmd::Click, this, [this] { Clear(); });
    connect(addButton("cmdReport", "&Report"), &cmd::Click, this, [this] { Report(); });
    connect(addButton("cmdExit", "E&xit"), &cmd::Click, this, [this] { close(); });
    applyStyle();
}

void FrmFMIR::Calculate() {
    const InterestRateInputs in{txtamount_->text(), txtemi_->text(), txtduration_->text(), txtnoemi_->text(),
                                ChkPayEarly_->isChecked()};
    present(FMInterestRate::Calculate(in), txtoutput_);
}

void FrmFMIR::Clear() {
    // Only these four inputs are emptied; the saving months, the check box and the last rate keep
    // their values.
    for (TextWym* box : {txtamount_, txtnoemi_, txtemi_, txtduration_}) box->setText(QString());
}

void FrmFMIR::Report() {
    const QList<ReportLine> lines{
        {caption(0), txtamount_->text()},   {caption(1), txtemi_->text()},
        {caption(2), txtduration_->text()}, {caption(3), txtmonth_->text()},
        {caption(5), txtnoemi_->text()},    ReportLine::check(ChkPayEarly_->text(), ChkPayEarly_->isChecked()),
        {caption(4), txtoutput_->text()}};
    report([&](clsReportFMTool& tool) { tool.RptFrmFMIR(lines); });
}
