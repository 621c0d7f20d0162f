/*
 * Builds a fixed-deposit window with three frames, of which ShowFrame keeps exactly one visible:
 * the inputs, a TDS rate setup grid and a result grid. Calculate commits any open edit in the TDS
 * grid and hands FMFDR::Calculate the boxes, the month counts stored in the two lists and the TDS
 * grid. FMFDR fills the result grid, and the window switches to the result frame only on success.
 * Each frame has its own Report button: the input frame lists the typed values, and the other two
 * print their grid.
 */
#include "calculators/windows/FrmFMFDR.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

#include "calculators/FMFDR.h"
#include "calculators/clsReportFMTool.h"
#include "controls/Cmd.h"
#include "controls/FirstField.h"
#include "controls/FlexGrid.h"
#include "controls/TextWym.h"
#include "controls/TextWymRules.h"
#include "core/AppContext.h"

FrmFMFDR::FrmFMFDR(AppContext& ctx, QWidget* parent) : FMWindow(ctx, "FrmFMFDR", "Future Value of Investment", parent) {
    frmmain_ = makeFrame("frmmain", "Fix Deposit Receipt (FDR) Interest");
    txtamount_ = addBox("Label1(0)", "Amount Invested", "txtamount", 1, "0.00");
    txtirate_ = addBox("Label1(1)", "Rate of Interest rate (%)", "txtirate", 1, "0.00");
    Combo_Due_ = addCombo("Label1(2)", "Interest Due", "Combo_Due", QStringList());
    txtdtinv_ = addBox("Label1(4)", "Date of Investment [DD/MM/YYYY]", "txtdtinv", 3, QString());
    txttdsrate_ = addBox("Label1(3)", "TDS Rate (%)", "txttdsrate", 1, "0.00");
    // The interest and TDS rates get the percentage limit; the amount does not.
    for (TextWym* rate : {txtirate_, txttdsrate_}) rate->setTextLimit(TextWymRules::kPercentLimit);
    Combo_Ded_ = addCombo("Label1(5)", "TDS Deducted", "Combo_Ded", QStringList());
    txtdtcalc_ = addBox("Label1(6)", "Date of Calculation [DD/MM/YYYY]", "txtdtcalc", 3, QString());
    txtdtinv_->setScheduleDate("Date of Investment");
    txtdtcalc_->setScheduleDate("Date of Calculation");
    // The setup grid is built only in the constructor and is not cleared when its frame is hidden,
    // so rates typed there stay in use for later calculations.
    connect(addButton("cmd1", "&TDS Rate Setup"), &cmd::Click, this, [this] { ShowFrame(frametdssetup_); });
    connect(addButton("cmdcalculate", "&Calculate"), &cmd::Click, this, [this] { Calculate(); });
    connect(addButton("cmdclear", "Clear"), &cmd::Click, this, [this] { Clear(); });
    connect(addButton("cmdReport", "&Report"), &cmd::Click, this, [this] { Report(); });
    connect(addButton("cmdExit", "E&xit"), &cmd::Click, this, [this] { close(); });

    frametdssetup_ = makeFrame("frametdssetup", "TDS Rate Setup");
    tdsgrid_ = new FlexGrid(frametdssetup_);
    tdsgrid_->setObjectName("tdsgrid");
    tdsgrid_->setMinimumSize(660, 300);
    frameGrid()->addWidget(tdsgrid_, 0, 0);
    connect(addButton("cmd3", "&Report"), &cmd::Click, this, [this] { ReportGrid("TDS Rate Setup", *tdsgrid_); });
    connect(addButton("cmdexit1", "E&xit"), &cmd::Click, this, [this] { ShowFrame(frmmain_); });

    frameresult_ = makeFrame("frameresult", "Future Value of Investment");
    ResultGrid_ = new FlexGrid(frameresult_);
    ResultGrid_->setObjectName("ResultGrid");
    ResultGrid_->setMinimumSize(760, 360);
    frameGrid()->addWidget(ResultGrid_, 0, 0);
    connect(addButton("cmd4", "&Report"), &cmd::Click, this,
            [this] { ReportGrid("Future Value of Investment", *ResultGrid_); });
    connect(addButton("cmdexit2", "E&xit"), &cmd::Click, this, [this] { ShowFrame(frmmain_); });

    applyStyle();
    Combo_Due_->addItems(FMFDR::PeriodNames());
    Combo_Ded_->addItems(FMFDR::PeriodNames());
    for (QComboBox* combo : {Combo_Due_, Combo_Ded_}) {
        // Each period name carries its number of months as item data, and Calculate sends that
        // number, not the name shown.
        for (int i = 0; i < combo->count(); ++i) combo->setItemData(i, FMFDR::PeriodMonths(combo->itemText(i)));
        combo->setCurrentIndex(0);
        combo->installEventFilter(this);
    }
    // The calculation date starts at the application's current date, in the dd/MM/yyyy form the
    // date boxes use.
    txtdtcalc_->setText(ctx_.today().toString("dd/MM/yyyy"));
    FMFDR::SetTdsGrid(*tdsgrid_);
    tdsgrid_->setEditable(2);
    FMFDR::SetResultGrid(*ResultGrid_);
    ShowFrame(frmmain_);
}

bool FrmFMFDR::eventFilter(QObject* watched, QEvent* event) {
    // Enter in either list moves on to the next control.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only lists are handled here; Enter in a text box and every other event go on to
        // FMWindow. Returning true consumes the key, so the list never receives it.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<QComboBox*>(watched)) {
            focusNextChild();
            return true;
        }
    }
    return FMWindow::eventFilter(watched, event);
}

void FrmFMFDR::ShowFrame(QGroupBox* frame) {
    for (QGroupBox* f : {frmmain_, frametdssetup_, frameresult_}) f->setVisible(f == frame);
    // Focus moves only once the window is shown, so the call at the end of the constructor just
    // sets which frame is visible.
    if (isVisible()) GiveKeyboard(frame);
}

void FrmFMFDR::Calculate() {
    // Commits a TDS cell still being edited, so a rate typed but not yet confirmed is included.
    tdsgrid_->FinishEditing();
    const FdrInputs in{txtamount_->text(), txtirate_->text(),   Combo_Due_->currentData().toInt(),
                       txtdtinv_->text(),  txttdsrate_->text(), Combo_Ded_->currentData().toInt(),
                       txtdtcalc_->text()};
    // The TDS grid is read as input, and the result grid is filled by FMFDR.
    const CalcOutcome outcome = FMFDR::Calculate(in, *tdsgrid_, *ResultGrid_);
    // On failure the input frame stays in view and neither grid is resized.
    if (outcome.failed()) {
        present(outcome);
        return;
    }
    // Both grids fit their columns to the new content before the result frame is shown.
    tdsgrid_->AutoSize(0, tdsgrid_->Cols() - 1);
    ResultGrid_->AutoSize(0, ResultGrid_->Cols() - 1);
    ShowFrame(frameresult_);
}

void FrmFMFDR::Clear() {
    // Every text box, the dates included, is reset to "0"; both lists keep their choice and the
    // TDS grid is untouched.
    for (TextWym* box : {txtamount_, txtirate_, txtdtinv_, txttdsrate_, txtdtcalc_}) box->setText("0");
}

void FrmFMFDR::Report() {
    // Lines follow the on-screen order of the boxes, which puts Label1(4), the investment date,
    // before Label1(3), the TDS rate.
    const QList<ReportLine> lines{{caption(0), txtamount_->text()},        {caption(1), txtirate_->text()},
                                  {caption(2), Combo_Due_->currentText()}, {caption(4), txtdtinv_->text()},
                                  {caption(3), txttdsrate_->text()},       {caption(5), Combo_Ded_->currentText()},
                                  {caption(6), txtdtcalc_->text()}};
    report([&](clsReportFMTool& tool) { tool.RPTFrmFMFDR(lines); });
}

void FrmFMFDR::ReportGrid(const QString& heading, const FlexGrid& grid) {
    report([&](clsReportFMTool& tool) { tool.RPTFrmFMFDR2(heading, grid); });
}
