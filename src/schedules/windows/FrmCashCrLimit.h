#pragma once
#include <QWidget>
#include <functional>

#include "engine/DerivedRows.h"
#include "grid/GridCellKinds.h"
#include "schedules/LoanRegister.h"

class AppContext;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class SidePanel;
class TextWym;
class UnsavedEdits;
class cmd;

// The loan window ("Interest"): the cash-credit limits, term loans and other loans of the current
// project with their interest for every year, the terms of one loan, the yearly computation of its
// interest and balance rows, and its interest chart.
class FrmCashCrLimit : public QWidget {
    Q_OBJECT

public:
    explicit FrmCashCrLimit(AppContext& ctx, QWidget* parent = nullptr);

    // The loan number whose details are open (0 for a new loan).
    double CurrentLoanId = 0;
    // True while a schedule is run for the chart.
    bool ChartMode = false;

    // Opens a window by name (the report viewer, the chart window); the main window's by default.
    std::function<QWidget*(const QString& name)> openWindowByName;

    // Side bar item click: switches the loan type.
    void switchLoanType(const QString& key);
    // Stores the grid, lays it out again and reloads it; true when a row changed.
    bool SaveInterestRows();
    // A loan with interest figures but no particulars is named by the user (or kept so) before the grid
    // is stored; false when the user went back to it.
    bool LoansNamed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void formLoad();
    void SetupLoanToolbar();
    void FillModeOfPayment();
    void layoutAndLoadGrid();
    // What a cell of the grid is: a linked loan's computed years are the link's, every other year is typed.
    CellKind kindOf(int row, int col) const;
    void LoadLoanDetails();
    void showRepaymentFrame(bool shown);
    void updatePeriodLabel();

    // Handlers.
    void gridAfterEdit(int row, int col);
    void gridKeyDown(int& keyCode, int shift);
    void gridDblClick();
    void cmdDetailsClick();
    void cmdSaveClick();
    void cmdDeleteClick();
    void cmdPrintClick();
    // The date rules of the two date boxes, given the date a box has read: the disbursement date at its
    // month end, the repayment date by the repayment rule.
    QString dateDisLostFocus(const QString& date) const;
    QString dateRePayLostFocus(const QString& date) const;
    void cmdSave2Click();
    // Checks and stores the open loan's terms; false when refused or failed.
    bool saveDetails();
    // The link tick clicked: asks first when the link, from the terms typed in the details, would replace a typed
    // figure. Yes links a stored loan whose terms are as stored at once; typed terms are linked by their save.
    void linkClicked(bool checked);
    // Links the open loan, with the terms given (typed in the details: saved with the link) or as stored, asking
    // first when the link would replace a typed figure, unless the user agreed to just that change at the tick.
    // Another workstation's change meanwhile is told and asked about again. False when the user kept the typed
    // figures: the tick is cleared and nothing is stored.
    bool linkAsked(const std::optional<LoanRegister::Details>& terms, LoanRegister::Outcome* outcome = nullptr);
    void cmdBackClick();
    void cmdShowChartClick();

    LoanRegister::Details detailsFromBoxes() const;
    // Links the open loan with the profit and loss account when its tick is set; false when a statement
    // failed (the failure is shown).
    bool linkOpenLoan(bool reportNoData);
    LoanSchedule::Method selectedMethod() const;
    void ShowInterestChart();
    void ShowPeriodicChart(int period);

    AppContext& ctx_;
    LoanRegister loans_;
    UnsavedEdits* unsaved_ = nullptr;
    UnsavedEdits* detailsEdits_ = nullptr;  // the open loan's terms typed and not saved
    DerivedRows::Conditions derived_;       // the loans linked as stored, read with the grid
    // The change the user agreed to at the tick, for terms typed and not saved yet: their save links them.
    struct AgreedLink {
        double loanId = 0;
        std::optional<LoanRegister::Details> terms;  // none: as stored
        OverwritePlan plan;
    };
    std::optional<AgreedLink> agreedLink_;

    QFrame* FramePanel = nullptr;
    SidePanel* MyToolBar = nullptr;
    QLabel* LblCaption = nullptr;
    FlexGrid* Grid = nullptr;
    cmd* cmdDetails = nullptr;
    cmd* cmdPrint = nullptr;
    cmd* CmdSave = nullptr;
    cmd* cmdDelete = nullptr;
    cmd* cmdExit = nullptr;
    QLabel* LblMsg = nullptr;

    QGroupBox* Frame1 = nullptr;
    QComboBox* CboMOP = nullptr;
    TextWym* TxtParticular = nullptr;
    TextWym* TxtAmtDis = nullptr;
    TextWym* TxtDateDis = nullptr;
    TextWym* TxtIntRate = nullptr;
    QFrame* Frame2 = nullptr;
    TextWym* TxtDateRePay = nullptr;
    TextWym* TxtRePayPrd = nullptr;
    QLabel* lblRePayPrd = nullptr;
    QRadioButton* OptMethod0 = nullptr;
    QRadioButton* OptMethod1 = nullptr;
    QCheckBox* ChkCalc = nullptr;
    cmd* cmdShowChart = nullptr;
    cmd* CmdSave2 = nullptr;
    cmd* cmdBack = nullptr;
};
