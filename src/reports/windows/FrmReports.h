#pragma once
#include <QSet>
#include <QWidget>
#include <array>

class AppContext;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class cmd;

// The combined print of all forms (the All Forms menu item): the user picks Group1 (detail tables,
// the account and the balance sheet, convertible to another unit) or Group2 (CMA Forms I to VI),
// ticks what to print, and Report builds one document (CombinedPrint) shown in the editor window.
class FrmReports : public QWidget {
    Q_OBJECT
public:
    explicit FrmReports(AppContext& ctx, QWidget* parent = nullptr);

    // Group1 enables its boxes and the conversion, Group2 its forms; either way every box is cleared.
    void EnableGroup();
    void cmdPrint_Click();
    void cmdBack_Click();
    // The ticked boxes and the chosen conversion unit.
    QSet<int> tickedBoxes() const;
    int conversionUnit() const;

private:
    AppContext& ctx_;
    QFrame* Frame1;
    QLabel* LblCaption;
    QGroupBox* fraSelectGrp;
    QRadioButton* optGroup1;
    QRadioButton* optGroup2;
    QFrame* fraGroup1;
    QFrame* fraGroup2;
    QGroupBox* fraConversion;
    std::array<QRadioButton*, 4> OptConvType{};
    std::array<QCheckBox*, 20> ChkRpt{};
    cmd* cmdPrint;
    cmd* cmdBack;
};
