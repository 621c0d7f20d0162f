#pragma once
#include "calculators/windows/FMWindow.h"

// The annual interest rate of a loan from its amount, instalment, duration and advance instalments.
class FrmFMIR : public FMWindow {
    Q_OBJECT
public:
    explicit FrmFMIR(AppContext& ctx, QWidget* parent = nullptr);

    void Calculate();
    void Clear();
    void Report();

private:
    TextWym* txtamount_;
    TextWym* txtemi_;
    TextWym* txtduration_;
    TextWym* txtmonth_;
    TextWym* txtnoemi_;
    TextWym* txtoutput_;
    QCheckBox* ChkPayEarly_;
};
