#pragma once
#include "calculators/windows/FMWindow.h"

class QLineEdit;

// The figures of a vehicle loan: margin money, loan-to-value ratios, business and customer IRR
// and the amount disbursed.
class frmFMALIRR : public FMWindow {
    Q_OBJECT
public:
    explicit frmFMALIRR(AppContext& ctx, QWidget* parent = nullptr);

    void Calculate();
    void Clear();
    void Report();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TextWym* input(const QString& labelName, const QString& caption, const QString& name);
    QLineEdit* output(const QString& labelName, const QString& caption, const QString& name);

    QGridLayout* inputGrid_ = nullptr;
    QGridLayout* outputGrid_ = nullptr;
    QList<TextWym*> inputs_;
    QList<QLineEdit*> outputs_;
    QComboBox* Combo1_ = nullptr;
    QComboBox* Combo3_ = nullptr;
};
