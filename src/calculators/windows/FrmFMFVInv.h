#pragma once
#include "calculators/windows/FMWindow.h"

// Future value of a monthly saving, present value of a monthly income or the total interest paid
// on a loan, by the mode the FM Tools menu chose (FrmType "FV", "PV", "IP").
class FrmFMFVInv : public FMWindow {
    Q_OBJECT
public:
    explicit FrmFMFVInv(AppContext& ctx, QWidget* parent = nullptr);

    QString FrmType;

    void Calculate();
    void Clear();
    void Report();

private:
    TextWym* txt1_;
    TextWym* txt2_;
    TextWym* txt3_;
    TextWym* txtoutput_;
    QCheckBox* chkpayearly_;
};
