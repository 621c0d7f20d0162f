/*
 * Builds one three-input window whose meaning depends on FrmType, copied once from the shared
 * state when the window is created. It is laid out with the designed captions, which
 * FMFVInv::SetCaptionsByType may then replace for the chosen mode. Calculate passes the three
 * texts, the current captions and the check box to FMFVInv and puts the result in the locked
 * output box.
 */
#include "calculators/windows/FrmFMFVInv.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include "calculators/FMFVInv.h"
#include "calculators/clsReportFMTool.h"
#include "controls/Cmd.h"
#include "controls/TextWym.h"
#include "controls/TextWymRules.h"
#include "core/AppContext.h"

FrmFMFVInv::FrmFMFVInv(AppContext& ctx, QWidget* parent)
    : FMWindow(ctx, "FrmFMFVInv", "Future Value of Investment", parent), FrmType(ctx.state.FrmType) {
    const FVInvCaptions designed = FMFVInv::DesignedCaptions();
    makeFrame("frmmain", designed.frame);
    txt1_ = addBox("Label1(0)", designed.label0, "txt1", 1, "0.00");
    txt2_ = addBox("Label1(1)", designed.label1, "txt2", 1, "0.00");
    txt3_ = addBox("Label1(2)", designed.label2, "txt3", 2, "0");
    // The rate of interest is the first box of the present value, the second of the other modes.
    (FrmType == "PV" ? txt1_ : txt2_)->setTextLimit(TextWymRules::kPercentLimit);
    chkpayearly_ = addCheck("chkpayearly", designed.check);
    txtoutput_ = addBox("Label1(4)", designed.label4, "txtoutput", 1, "0.00");
    txtoutput_->setLocked(true);
    connect(addButton("cmdcalculate", "&Calculate"), &cmd::Click, this, [this] { Calculate(); });
    connect(addButton("cmdclear", "Clear"), &cmd::Click, this, [this] { Clear(); });
    connect(addButton("cmdReport", "&Report"), &cmd::Click, this, [this] { Report(); });
    connect(addButton("cmdExit", "E&xit"), &cmd::Click, this, [this] { close(); });

    applyStyle();
    // The captions of the other modes are written after the styling and keep their case.
    if (const auto captions = FMFVInv::SetCaptionsByType(FrmType)) {
        frame_->setTitle(captions->frame);
        findChild<QLabel*>("Label1(0)")->setText(captions->label0);
        findChild<QLabel*>("Label1(1)")->setText(captions->label1);
        findChild<QLabel*>("Label1(2)")->setText(captions->label2);
        chkpayearly_->setText(captions->check);
        findChild<QLabel*>("Label1(4)")->setText(captions->label4);
    }
}

void FrmFMFVInv::Calculate() {
    const QString texts[3] = {txt1_->text(), txt2_->text(), txt3_->text()};
    // Captions are read from the screen, so checks name the captions of the current mode.
    const QString labels[3] = {findChild<QLabel*>("Label1(0)")->text(), findChild<QLabel*>("Label1(1)")->text(),
                               findChild<QLabel*>("Label1(2)")->text()};
    // A warning from Chkval is shown, and Compute still runs after it.
    if (const auto warning = FMFVInv::Chkval(texts, labels)) present(*warning);
    present(FMFVInv::Compute(FrmType, texts[0], texts[1], texts[2], chkpayearly_->isChecked()), txtoutput_);
}

void FrmFMFVInv::Clear() {
    // The output is reset to "0" along with the three inputs; the check box keeps its state.
    for (TextWym* box : {txt1_, txt2_, txt3_, txtoutput_}) box->setText("0");
}

void FrmFMFVInv::Report() {
    const QList<ReportLine> lines{{caption(0), txt1_->text()},
                                  {caption(1), txt2_->text()},
                                  {caption(2), txt3_->text()},
                                  ReportLine::check(chkpayearly_->text(), chkpayearly_->isChecked()),
                                  {caption(4), txtoutput_->text()}};
    report([&](clsReportFMTool& tool) { tool.RptFrmFMFVInv(lines); });
}
