#pragma once
#include <QWidget>

class AppContext;
class FlexGrid;
class QFrame;
class QLabel;
class cmd;

// The chart window of a quarterly, half-yearly or yearly loan: the schedule of the interest-chart
// work table row by row, with each financial year's interest and principal on its last row.
class FrmShowEMI : public QWidget {
    Q_OBJECT

public:
    explicit FrmShowEMI(AppContext& ctx, QWidget* parent = nullptr);

    // Period code of the schedule shown; set by the loan window, not read here.
    int prd = 0;

    void SetChartGrid();
    void FillChartGrid();

private:
    void cmdPClick();
    void cmdExClick();

    AppContext& ctx_;
    QFrame* FraEMI = nullptr;
    QLabel* lblHeading = nullptr;
    FlexGrid* Grid = nullptr;
    cmd* cmdP = nullptr;
    cmd* cmdEx = nullptr;
    cmd* cmdBack = nullptr;
};
