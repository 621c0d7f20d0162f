#pragma once
#include <QDialog>
#include <QString>

#include "engine/DerivedRows.h"

class AppContext;
class FlexGrid;
class QLabel;
class cmd;

// The loan balance grid: the year-end balances of one kind of loan, one row per loan, of which the
// actual years (and the estimated year of cash credit) can be corrected. Shown modal; Back stores the
// balances and rebuilds the schedules the balance sheet takes from them.
class FrmCharts : public QDialog {
    Q_OBJECT
public:
    FrmCharts(AppContext& ctx, const QString& varFlagStr, QWidget* parent = nullptr);

    // The loan code: "TL-INTBAL", "INST-INTBAL" or "CC-INTBAL".
    const QString varFlagStr;

    // Back: the save and rebuild, then the window closes (a failure is shown and nothing is stored).
    void Back();

public slots:
    // Esc does nothing: Back is the only way out.
    void reject() override {}

private:
    AppContext& ctx_;
    DerivedRows::Conditions derived_;
    QLabel* LblCaption;
    FlexGrid* Grid;
    cmd* cmdExit;
};
