#pragma once
#include "calculators/windows/FMWindow.h"

class FlexGrid;

// The monthly instalment of one loan for a range of rates against tenures of 1 to 100 years; a
// double-click on a cell opens the EMI calculator on that rate and tenure.
class FrmFMCom_EMI : public FMWindow {
    Q_OBJECT
public:
    explicit FrmFMCom_EMI(AppContext& ctx, QWidget* parent = nullptr);

    void Calculate();
    void Clear();
    void Report();
    void Export();
    // A double-click on a cell: opens the EMI calculator on the cell's rate and tenure; returns it
    // (none without a main window).
    QWidget* OpenEmiForCell(int row, int col);

    FlexGrid* grid() const { return Grid_; }

private:
    TextWym* txtamount_;
    QComboBox* FromCombo_;
    QComboBox* Tocombo_;
    QCheckBox* Check1_;
    FlexGrid* Grid_;
};
