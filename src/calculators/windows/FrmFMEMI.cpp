/*
 * An EMI calculator whose mode of payment sets the duration caption and a rate factor kept in
 * rateFactor_. Calculate passes the inputs and that factor to FMEMI::Calculate, which fills the
 * grid. The factor comes only from modeChanged, so modeChanged must run before any calculation, as
 * it does in the constructor. LoadValues lets another window fill the three boxes and recalculate.
 */
#include "calculators/windows/FrmFMEMI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "calculators/FMEMI.h"
#include "controls/ClsGrdPrint.h"
#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/TextWym.h"
#include "controls/TextWymRules.h"
#include "controls/clsExportExcel.h"

FrmFMEMI::FrmFMEMI(AppContext& ctx, QWidget* parent) : FMWindow(ctx, "FrmFMEMI", "EMI Calculator", parent) {
    makeFrame("frmmain", "EMI Calculator");
    CboMOP_ = addCombo("Label2", "Mode of Payment", "CboMOP", QStringList());
    txtamount_ = addBox("Label1(0)", "Loan amount", "txtamount", 1, "100000");
    txtintrate_ = addBox("Label1(1)", "Interest rate (%)", "txtintrate", 1, "5");
    txtintrate_->setTextLimit(TextWymRules::kPercentLimit);
    txtnomonth_ = addBox("Label1(2)", "Duration (in months)", "txtnomonth", 2, "36");
    ChkPayEarly_ = addCheck("ChkPayEarly", "Payment at the begining of the month");
    Grid_ = new FlexGrid(frame_);
    Grid_->setObjectName("Grid");
    Grid_->setMinimumSize(820, 360);
    frameGrid()->addWidget(Grid_, frameGrid()->rowCount(), 0, 1, 2);
    connect(addButton("cmdcalculate", "&Calculate"), &cmd::Click, this, [this] { Calculate(); });
    connect(addButton("cmdclear", "Clear"), &cmd::Click, this, [this] { Clear(); });
    connect(addButton("cmd1", "&Report"), &cmd::Click, this, [this] { Report(); });
    connect(addButton("cmdReport", "Excel"), &cmd::Click, this, [this] { Export(); });
    connect(addButton("cmdExit", "E&xit"), &cmd::Click, this, [this] { close(); });

    applyStyle();
    // activated fires only on the user's choice, so the constructor calls modeChanged itself after
    // picking the first mode.
    connect(CboMOP_, &QComboBox::activated, this, [this] { modeChanged(); });
    FillPaymentModes();
    CboMOP_->setCurrentIndex(0);
    modeChanged();
    Calculate();
}

// The four modes of payment, monthly first.
void FrmFMEMI::FillPaymentModes() { CboMOP_->addItems(FMEMI::PaymentModes()); }

void FrmFMEMI::modeChanged() {
    const QString mode = CboMOP_->currentText();
    findChild<QLabel*>("Label1(2)")->setText(FMEMI::DurationCaption(mode));
    // rateFactor_ is handed to FMEMI for the chosen mode; Calculate reads it afterwards.
    FMEMI::PeriodUnitOfMode(mode, rateFactor_);
}

void FrmFMEMI::Calculate() {
    EmiInputs in{txtamount_->text(), txtintrate_->text(), txtnomonth_->text(), rateFactor_, ChkPayEarly_->isChecked()};
    const CalcOutcome outcome = FMEMI::Calculate(in, *Grid_);
    present(outcome);
}

// The mode, the rate factor and the grid keep their values; focus returns to the amount.
void FrmFMEMI::Clear() {
    txtamount_->setText(QString());
    txtintrate_->setText(QString());
    txtnomonth_->setText(QString());
    ChkPayEarly_->setChecked(false);
    focusOn("txtamount");
}

void FrmFMEMI::Report() {
    guarded([&] {
        ClsGrdPrint(ctx_).PrintGrid(QString(), *Grid_, true, QString(), 10, "EMI Report", " ", QString(), 0, "2",
                                    QString(), true, true, false);
    });
}

void FrmFMEMI::Export() { exportGrid(*Grid_); }

// The mode of payment is left as selected, and the new values are calculated at once.
void FrmFMEMI::LoadValues(const QString& amount, const QString& rate, const QString& months) {
    txtamount_->setText(amount);
    txtintrate_->setText(rate);
    txtnomonth_->setText(months);
    Calculate();
}
