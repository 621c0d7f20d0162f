#pragma once
#include "calculators/windows/FMWindow.h"

// One figure of depreciation by the method the FM Tools menu chose (FrmType "DR", "SLM", "SYD").
class FrmFMDepreciation : public FMWindow {
    Q_OBJECT
public:
    explicit FrmFMDepreciation(AppContext& ctx, QWidget* parent = nullptr);

    QString FrmType;

    void Calculate();
    void ClearInputs();
    void Report();

private:
    TextWym* txtinitialcost_;
    TextWym* txtsalvagevalue_;
    TextWym* txtlife_;
    TextWym* txtYDC_;
    TextWym* txtDDp_;
};
