#pragma once
#include "calculators/windows/FMWindow.h"

class FlexGrid;

// Depreciation of one asset by the written-down-value method, financial year by financial year.
class FrmFMDepreciationWDV : public FMWindow {
    Q_OBJECT
public:
    explicit FrmFMDepreciationWDV(AppContext& ctx, QWidget* parent = nullptr);

    void Calculate();
    void ClearInputs();
    void Report();

    FlexGrid* grid() const { return Grid_; }

private:
    TextWym* txtRate_;
    TextWym* txtAmount_;
    TextWym* txtDate_Inv_;
    TextWym* txtDate_Calc_;
    FlexGrid* Grid_;
};
