#pragma once
#include "calculators/windows/FMWindow.h"

class FlexGrid;
class QRadioButton;

// IRR, MIRR or NPV of typed cash flows by the mode the FM Tools menu chose (FrmType "IRR",
// "MIRR", "NPV"); for the IRR the flows can come from the current project ("Auto").
class frmFMMIRR : public FMWindow {
    Q_OBJECT
public:
    explicit frmFMMIRR(AppContext& ctx, QWidget* parent = nullptr);

    QString FrmType;

    void Calculate();
    void Report();
    // The mode option: 0 "Manual", 1 "Auto".
    void SelectMode(int index);

    FlexGrid* grid() const { return Grid_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void countChanged();

    QGroupBox* Frame1_;
    QGroupBox* Frame2_;
    TextWym* No_Row_;
    FlexGrid* Grid_;
    QWidget* frameinput_;
    TextWym* Loan_Rate_;
    TextWym* Inv_Rate_;
    QLabel* LblResult_;
    TextWym* Result_;
    QRadioButton* optManual_;
    QRadioButton* optAuto_;
};
