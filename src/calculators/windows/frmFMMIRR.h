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
    // The option of the flows' source clicked: the flows typed under "Manual" are replaced (by the project's, or by
    // an empty grid) only when the user agrees; No keeps the option and the flows as they were.
    void modeClicked(int index);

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
    int mode_ = 0;  // the option the grid's flows were given under
};
