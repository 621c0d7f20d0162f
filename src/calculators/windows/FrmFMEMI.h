#pragma once
#include "calculators/windows/FMWindow.h"

class FlexGrid;

// The instalment of a loan and its repayment schedule for a mode of payment; prints and exports
// the schedule.
class FrmFMEMI : public FMWindow {
    Q_OBJECT
public:
    explicit FrmFMEMI(AppContext& ctx, QWidget* parent = nullptr);

    void Calculate();
    void Clear();
    void Report();
    void Export();
    // Fills the amount, rate and duration (the comparative table's double-click) and computes.
    void LoadValues(const QString& amount, const QString& rate, const QString& months);

    FlexGrid* grid() const { return Grid_; }

private:
    void FillPaymentModes();
    void modeChanged();

    QComboBox* CboMOP_;
    TextWym* txtamount_;
    TextWym* txtintrate_;
    TextWym* txtnomonth_;
    QCheckBox* ChkPayEarly_;
    FlexGrid* Grid_;
    double rateFactor_ = 0.01;
};
