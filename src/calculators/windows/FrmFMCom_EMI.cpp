/*
 * Shows a grid of instalments for one loan amount over a range of whole rates, filled by
 * FMComEMI::Calculate. The window builds its frame, styles it, then fills the two rate lists and
 * calculates once, so the grid is full when it opens. A double-click turns a grid cell into a
 * request and loads it into an EMI calculator opened through the window host.
 */
#include "calculators/windows/FrmFMCom_EMI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>

#include "calculators/FMComEMI.h"
#include "calculators/windows/FrmFMEMI.h"
#include "controls/ClsGrdPrint.h"
#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/TextWym.h"
#include "controls/WindowHost.h"

namespace {
// Whole rates 1 to 99, as text, for both lists.
QStringList wholeRates() {
    QStringList rates;
    for (int i = 1; i <= 99; ++i) rates << QString::number(i);
    return rates;
}
}  // namespace

FrmFMCom_EMI::FrmFMCom_EMI(AppContext& ctx, QWidget* parent)
    : FMWindow(ctx, "FrmFMCom_EMI", "Comparitive EMI", parent) {
    makeFrame("frmmain", "Comparitive EMI");
    txtamount_ = addBox("Label1(0)", "Loan amount", "txtamount", 1, "100000.00");
    FromCombo_ = addCombo("Label1(1)", "Minimum Interest Rate (%)", "FromCombo", QStringList());
    Tocombo_ = addCombo("Label1(2)", "Maximum Interest Rate (%)", "Tocombo", QStringList());
    Check1_ = addCheck("Check1", "Payment at the begining of the month");
    Grid_ = new FlexGrid(frame_);
    Grid_->setObjectName("Grid");
    Grid_->setMinimumSize(900, 420);
    // The grid takes a new row below the controls and spans both columns.
    frameGrid()->addWidget(Grid_, frameGrid()->rowCount(), 0, 1, 2);
    connect(addButton("cmdcalculate", "&Calculate"), &cmd::Click, this, [this] { Calculate(); });
    connect(addButton("cmdclear", "Clear"), &cmd::Click, this, [this] { Clear(); });
    connect(addButton("cmd1", "Report"), &cmd::Click, this, [this] { Report(); });
    connect(addButton("cmdReport", "&Export"), &cmd::Click, this, [this] { Export(); });
    connect(addButton("cmdExit", "E&xit"), &cmd::Click, this, [this] { close(); });
    connect(Grid_, &FlexGrid::DblClick, this, [this] {
        // Uses the cell under the mouse when there is one, otherwise the grid's current cell.
        const bool onCell = Grid_->MouseRow() >= 0 && Grid_->MouseCol() >= 0;
        OpenEmiForCell(onCell ? Grid_->MouseRow() : Grid_->Row(), onCell ? Grid_->MouseCol() : Grid_->Col());
    });

    applyStyle();
    // The lists are filled after applyStyle; the defaults 1 and 5 then set the range of the first
    // calculation.
    FromCombo_->addItems(wholeRates());
    Tocombo_->addItems(wholeRates());
    FromCombo_->setCurrentText("1");
    Tocombo_->setCurrentText("5");
    Calculate();
}

void FrmFMCom_EMI::Calculate() {
    // The lists hold whole numbers and are compared as numbers.
    const double minRate = FromCombo_->currentText().toDouble();
    const double maxRate = Tocombo_->currentText().toDouble();
    present(FMComEMI::Calculate(txtamount_->text(), minRate, maxRate, Check1_->isChecked(), *Grid_));
}

// Only the amount is cleared; the rates, the check box and the grid keep their values.
void FrmFMCom_EMI::Clear() { txtamount_->setText(QString()); }

void FrmFMCom_EMI::Report() {
    guarded([&] {
        ClsGrdPrint(ctx_).PrintGrid(QString(), *Grid_, true, QString(), 10, "Comparitive EMI Report", " ", QString(), 0,
                                    "2", QString(), true, true, false);
    });
}

void FrmFMCom_EMI::Export() { exportGrid(*Grid_); }

QWidget* FrmFMCom_EMI::OpenEmiForCell(int row, int col) {
    const FMComEMI::EmiRequest request = FMComEMI::RequestForCell(*Grid_, row, col, txtamount_->text());
    WindowHost* host = WindowHost::of(this);
    // Without a host no window is opened, and nullptr comes back.
    if (!host) return nullptr;
    auto* emi = qobject_cast<FrmFMEMI*>(host->openWindow("FrmFMEMI"));
    // A window of another type gives a null cast, so nothing is loaded and nullptr is returned;
    // LoadValues also recalculates the EMI window.
    if (emi) emi->LoadValues(request.amount, request.rate, request.months);
    return emi;
}
