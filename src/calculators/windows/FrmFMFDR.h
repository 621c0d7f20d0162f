#pragma once
#include "calculators/windows/FMWindow.h"

class FlexGrid;

// The growth of a fixed deposit with tax deducted at source: the input frame, the TDS setup frame
// (kept while the window is open) and the result frame, one shown at a time.
class FrmFMFDR : public FMWindow {
    Q_OBJECT
public:
    explicit FrmFMFDR(AppContext& ctx, QWidget* parent = nullptr);

    void Calculate();
    void Clear();
    void ShowFrame(QGroupBox* frame);
    void Report();
    void ReportGrid(const QString& heading, const FlexGrid& grid);

    FlexGrid* tdsgrid() const { return tdsgrid_; }
    FlexGrid* resultGrid() const { return ResultGrid_; }
    QGroupBox* inputFrame() const { return frmmain_; }
    QGroupBox* setupFrame() const { return frametdssetup_; }
    QGroupBox* resultFrame() const { return frameresult_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* frmmain_;
    QGroupBox* frametdssetup_;
    QGroupBox* frameresult_;
    TextWym* txtamount_;
    TextWym* txtirate_;
    QComboBox* Combo_Due_;
    TextWym* txtdtinv_;
    TextWym* txttdsrate_;
    QComboBox* Combo_Ded_;
    TextWym* txtdtcalc_;
    FlexGrid* tdsgrid_;
    FlexGrid* ResultGrid_;
};
