#include "schedules/windows/FrmCashCrLimit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/ChildForms.h"
#include "controls/ClsGrdPrint.h"
#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FirstField.h"
#include "controls/FlexGrid.h"
#include "controls/FormBuilders.h"
#include "controls/FormStyle.h"
#include "controls/GridControlHelpers.h"
#include "controls/SidePanel.h"
#include "controls/TextWym.h"
#include "controls/UnsavedEdits.h"
#include "controls/WindowHost.h"
#include "controls/YearGridControlLayouts.h"
#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/FigureCodes.h"
#include "core/Prompt.h"
#include "core/Tables.h"
#include "core/TypedOverwrite.h"
#include "schedules/LoanDates.h"
#include "schedules/windows/FrmShowEMI.h"

namespace {

// The boxes tell their refusals (a date, a figure, a paste) through the program's prompt.
TextWym* makeBox(QWidget* parent, Prompt* prompt, const char* name, int type, int maxLength = 0) {
    auto* box = new TextWym(parent, prompt);
    box->setObjectName(name);
    box->setTextType(type);
    if (maxLength > 0) box->setMaxLength(maxLength);
    return box;
}

// The frames' buttons are at least this size.
constexpr QSize kButtonSize{80, 26};

// The back of a cell the window computes.
const QColor kComputedBack(0xE0, 0xE0, 0xE0);

// Told when the link's change, worked out again as it is stored, is no longer the one the user agreed to.
const char* const kLinkChangedMeanwhile =
    "The loan's figures were changed on another workstation while the question was on screen, so the link was not "
    "made. It asks again with the figures as they stand now.";

// The terms a change was worked out from, as the link reads them (none: the stored ones).
bool sameTerms(const std::optional<LoanRegister::Details>& a, const std::optional<LoanRegister::Details>& b) {
    if (!a || !b) return !a && !b;
    const auto number = [](const QString& text) { return CellNumber(text.trimmed().isEmpty() ? "0" : text); };
    return a->particular == b->particular && number(a->amount) == number(b->amount) && a->disbursed == b->disbursed &&
           a->repayment == b->repayment && number(a->rate) == number(b->rate) &&
           number(a->period) == number(b->period) && a->method == b->method && a->mode == b->mode &&
           a->modePosition == b->modePosition;
}

}  // namespace

FrmCashCrLimit::FrmCashCrLimit(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx), loans_(ctx) {
    setObjectName("FrmCashCrLimit");
    setWindowTitle("Interest");
    setAttribute(Qt::WA_DeleteOnClose);
    openWindowByName = [this](const QString& name) -> QWidget* {
        WindowHost* host = WindowHost::of(this);
        return host ? host->openWindow(name) : nullptr;
    };
    buildControls();
    unsaved_ = new UnsavedEdits(ctx_, this,
                                [this] { return LoansNamed() && Guarded(ctx_, this, [this] { SaveInterestRows(); }); });
    unsaved_->watch(Grid);
    // The link tick is stored by Back itself for a saved loan; the typed terms are what a way out could lose.
    detailsEdits_ = new UnsavedEdits(ctx_, this, [this] { return saveDetails(); });
    detailsEdits_->watchInputs(Frame1, {ChkCalc});
    formLoad();
}

void FrmCashCrLimit::buildControls() {
    auto* outer = new QVBoxLayout(this);

    // ---- Main panel ----
    FramePanel = NamedFrame(this, "FramePanel");
    auto* panelRow = new QHBoxLayout(FramePanel);
    MyToolBar = new SidePanel(FramePanel);
    MyToolBar->setObjectName("MyToolBar");
    MyToolBar->setCaption("Loans");
    MyToolBar->setFixedWidth(150);
    panelRow->addWidget(MyToolBar);
    auto* gridColumn = new QVBoxLayout;
    LblCaption = NamedLabel(FramePanel, "LblCaption");
    LblCaption->setAlignment(Qt::AlignCenter);
    gridColumn->addWidget(LblCaption);
    Grid = NamedGrid(FramePanel, "Grid");
    gridColumn->addWidget(Grid, 1);
    cmdDetails = NamedButton(FramePanel, "cmdDetails", "&Detail", kButtonSize);
    cmdPrint = NamedButton(FramePanel, "cmdPrint", "&Print", kButtonSize);
    CmdSave = NamedButton(FramePanel, "CmdSave", "&Save", kButtonSize);
    cmdDelete = NamedButton(FramePanel, "cmdDelete", "&Delete", kButtonSize);
    cmdExit = NamedButton(FramePanel, "cmdExit", "&Exit", kButtonSize);
    LblMsg = NamedLabel(FramePanel, "LblMsg", "Press DEL key for Delete Record");
    QHBoxLayout* buttons = RightAlignedRow({cmdDetails, cmdPrint, CmdSave, cmdDelete, cmdExit}, 1);
    buttons->insertWidget(0, LblMsg);
    gridColumn->addLayout(buttons);
    panelRow->addLayout(gridColumn, 1);
    outer->addWidget(FramePanel, 1);

    // ---- Details frame ----
    Frame1 = NamedGroup(this, "Frame1", QString());
    auto* details = new QGridLayout(Frame1);
    CboMOP = NamedCombo(Frame1, "CboMOP");
    CboMOP->setEnabled(false);
    TxtParticular = makeBox(Frame1, ctx_.prompt, "TxtParticular", 0, 75);
    TxtAmtDis = makeBox(Frame1, ctx_.prompt, "TxtAmtDis", 1);
    TxtDateDis = makeBox(Frame1, ctx_.prompt, "TxtDateDis", 3, LoanRegister::DateLength);
    TxtIntRate = makeBox(Frame1, ctx_.prompt, "TxtIntRate", 1, 5);
    TxtIntRate->setTextLimit("0:100");
    int r = AddCaptionedRows(details, Frame1,
                             {{"MODE OF PAYMENT", CboMOP},
                              {"PARTICULAR", TxtParticular},
                              {"AMOUNT DISBURSED", TxtAmtDis},
                              {"DATE OF DISBURSEMENT", TxtDateDis},
                              {"RATE OF INTEREST", TxtIntRate}});

    Frame2 = NamedFrame(Frame1, "Frame2");
    auto* repay = new QGridLayout(Frame2);
    repay->setContentsMargins(0, 0, 0, 0);
    TxtDateRePay = makeBox(Frame2, ctx_.prompt, "TxtDateRePay", 3, LoanRegister::DateLength);
    TxtRePayPrd = makeBox(Frame2, ctx_.prompt, "TxtRePayPrd", 2);
    lblRePayPrd = NamedLabel(Frame2, "lblRePayPrd", "REPAYMENT PERIOD");
    const QList<QRadioButton*> methods =
        NamedRadioButtons(Frame2, "OptMethod", {"Fixed Principal Method", "EMI Method"});
    OptMethod0 = methods[0];
    OptMethod1 = methods[1];
    AddCaptionedRows(repay, Frame2, {{"DATE OF REPAYMENT", TxtDateRePay}});
    AddGridRows(repay, {{lblRePayPrd, TxtRePayPrd}, {new QLabel("METHOD", Frame2)}}, 1);
    auto* methodRow = new QHBoxLayout;
    AddWidgets(methodRow, {OptMethod0, OptMethod1});
    repay->addLayout(methodRow, 2, 1);
    details->addWidget(Frame2, r++, 0, 1, 2);

    ChkCalc = new QCheckBox("LINK WITH PROFIT AND LOSS ACCOUNT", Frame1);
    ChkCalc->setObjectName("ChkCalc");
    details->addWidget(ChkCalc, r++, 0, 1, 2);
    cmdShowChart = NamedButton(Frame1, "cmdShowChart", "Show &Chart", kButtonSize);
    CmdSave2 = NamedButton(Frame1, "CmdSave2", "&Save", kButtonSize);
    cmdBack = NamedButton(Frame1, "cmdBack", "&Back", kButtonSize);
    details->addLayout(RightAlignedRow({cmdShowChart, CmdSave2, cmdBack}, 1), r++, 0, 1, 2);
    outer->addWidget(Frame1, 0, Qt::AlignCenter);

    // ---- Events ----
    connect(MyToolBar, &SidePanel::ItemClick, this, [this](const QString& key) { switchLoanType(key); });
    connect(Grid, &FlexGrid::AfterEdit, this, [this](int row, int col) { gridAfterEdit(row, col); });
    // The loan's name and its years take typing, but for the years a linked loan's link computes; a typed last
    // line opens the next.
    Grid->setCellKinds({[this](int row, int col) { return kindOf(row, col); }, true});
    connect(Grid, &FlexGrid::KeyDown, this, [this](int& keyCode, int shift) { gridKeyDown(keyCode, shift); });
    connect(Grid, &FlexGrid::DblClick, this, [this] { gridDblClick(); });
    connect(Grid, &FlexGrid::StartEdit, this,
            [this](int, int col, bool&) { Grid->setEditMaxLength(col == 2 ? LoanRegister::ParticularLength : 0); });
    connect(cmdDetails, &cmd::Click, this, [this] { cmdDetailsClick(); });
    connect(CmdSave, &cmd::Click, this, [this] { cmdSaveClick(); });
    connect(cmdDelete, &cmd::Click, this, [this] { cmdDeleteClick(); });
    connect(cmdPrint, &cmd::Click, this, [this] { cmdPrintClick(); });
    connect(cmdExit, &cmd::Click, this, [this] { CloseChildWindow(this); });
    connect(CboMOP, &QComboBox::currentIndexChanged, this, [this](int) { updatePeriodLabel(); });
    // The month-end and repayment rules follow the boxes' own reading of the typed date, on Tab, Enter and a
    // save reached from the box alike.
    TxtDateDis->setDateRule([this](const QString& date) { return dateDisLostFocus(date); });
    TxtDateDis->setScheduleDate("Date of Disbursement");
    TxtDateRePay->setScheduleDate("Date of Repayment");
    TxtDateRePay->setDateRule([this](const QString& date) { return dateRePayLostFocus(date); });
    connect(ChkCalc, &QCheckBox::clicked, this, [this](bool checked) { linkClicked(checked); });
    connect(CmdSave2, &cmd::Click, this, [this] { cmdSave2Click(); });
    connect(cmdBack, &cmd::Click, this, [this] { cmdBackClick(); });
    connect(cmdShowChart, &cmd::Click, this, [this] { cmdShowChartClick(); });
}

void FrmCashCrLimit::formLoad() {
    ApplyFormStyle(this, ctx_.state.VendorSettingsDir);
    SetupLoanToolbar();
    FillModeOfPayment();
    ctx_.state.ParticularsHeading = "PARTICULARS";
    ctx_.state.FlagType = fc::CashCredit;
    LblCaption->setText(MyToolBar->itemCaption(fc::CashCredit));
    MyToolBar->setChecked(fc::CashCredit, true);
    Guarded(ctx_, this, [this] { layoutAndLoadGrid(); });
    Frame1->hide();
    CboMOP->setCurrentIndex(0);
    updatePeriodLabel();
    cmdExit->setCancel(true);
}

void FrmCashCrLimit::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

void FrmCashCrLimit::closeEvent(QCloseEvent* event) {
    if (!detailsEdits_->confirmClose() || !unsaved_->confirmClose()) {
        event->ignore();
        return;
    }
    // Leaving with a loan's details open (the chart's Back, a menu, the main window) links the loan as
    // its Back would.
    if (Frame1->isVisible() && CurrentLoanId != 0) linkOpenLoan(false);
    QWidget::closeEvent(event);
}

void FrmCashCrLimit::SetupLoanToolbar() {
    MyToolBar->clear();
    MyToolBar->addItem(fc::CashCredit, "Cash Credit Limit", 1);
    MyToolBar->addItem(fc::TermLoan, "Term Loan Interest", 2);
    MyToolBar->addItem(fc::OtherLoan, "Other Loan", 4);
}

void FrmCashCrLimit::FillModeOfPayment() {
    CboMOP->clear();
    CboMOP->addItems({"Monthly", "Quarterly", "Half Yearly", "Yearly"});
}

void FrmCashCrLimit::updatePeriodLabel() {
    lblRePayPrd->setText("REPAYMENT PERIOD(" + LoanDates::PeriodWord(CboMOP->currentText().toUpper()) + ")");
}

void FrmCashCrLimit::layoutAndLoadGrid() {
    FormatYearGrid(*Grid, ctx_.state, false);
    unsaved_->setChanged(false);
    derived_ = DerivedRows::Conditions::Read(ctx_);
    if (Grid->Rows() < 3) return;  // no years in use
    loans_.LoadInterestRows(Grid->model());
    // The computed years look as the other windows' computed rows do.
    for (int r = 2; r < Grid->Rows(); ++r)
        for (int c = 3; c < Grid->Cols(); ++c)
            if (kindOf(r, c) == CellKind::Computed) Grid->model().setCell(flexcpBackColor, r, c, kComputedBack);
    Grid->SelectFirstTypedCell();
}

CellKind FrmCashCrLimit::kindOf(int row, int col) const {
    if (col < 2) return CellKind::Locked;
    if (col == 2) return CellKind::Typed;
    // A row typed in the grid has no number yet: it is no loan the link could compute.
    const double loanId = row >= 2 && row < Grid->Rows() ? CellNumber(Grid->TextMatrix(row, 0)) : 0;
    return loanId != 0 && DerivedRows::IsDerived(derived_, loans_.loanType(), 0, col - 3,
                                                 DerivedRows::FirstShownYear(ctx_.state.UnitType),
                                                 Tables::DBCMAInterestDtl, loanId)
               ? CellKind::Computed
               : CellKind::Typed;
}

bool FrmCashCrLimit::LoansNamed() {
    Grid->FinishEditing(false);
    return NameUnnamedLines(*Grid, ctx_, 2, Grid->Rows() - 1, 3, windowTitle());
}

bool FrmCashCrLimit::SaveInterestRows() {
    const bool changed = loans_.StoreInterestRows(Grid->model());
    layoutAndLoadGrid();
    return changed;
}

void FrmCashCrLimit::switchLoanType(const QString& key) {
    if (!MyToolBar->contains(key)) return;
    // The grid of the type being left is stored first; a failure keeps the window on that type.
    if (!LoansNamed() || !Guarded(ctx_, this, [this] { SaveInterestRows(); })) return;
    MyToolBar->uncheckAll();
    MyToolBar->setChecked(key, true);
    ctx_.state.FlagType = key;
    LblCaption->setText(MyToolBar->itemCaption(key));
    Guarded(ctx_, this, [this] { layoutAndLoadGrid(); });
    cmdDetails->setEnabled(key != fc::OtherLoan);
}

// ---------------------------------------------------------------- grid

void FrmCashCrLimit::gridAfterEdit(int, int) {
    if (!FormatGridCell(*Grid, ctx_, "2", "", "", "")) Grid->RefuseEdit();
}

void FrmCashCrLimit::gridKeyDown(int& keyCode, int) {
    if (keyCode != 46) return;
    const int row = Grid->Row();
    if (row < 2) return;
    const double id = CellNumber(Grid->TextMatrix(row, 0));
    if (id == 0) {
        GridDeleteKey(*Grid, keyCode, true, "");
        return;
    }
    if (ctx_.prompt->question("Are you sure you want to DELETE this record", Prompt::Buttons::YesNo,
                              Prompt::Icon::Question) == Prompt::Answer::Yes) {
        if (Guarded(ctx_, this, [this, id] { loans_.DeleteLoan(id); })) Grid->RemoveItem(row);
    }
    Grid->setFocus();
}

void FrmCashCrLimit::gridDblClick() {
    if (Grid->Col() >= Grid->Cols() - 1) {
        Grid->setCol(Grid->Col() - 1);
    } else {
        Grid->setCol(Grid->Col() + 1);
    }
    cmdDetailsClick();
}

// ---------------------------------------------------------------- main buttons

void FrmCashCrLimit::cmdSaveClick() {
    if (!LoansNamed()) return;
    Guarded(ctx_, this, [this] {
        if (SaveInterestRows()) ctx_.prompt->message("Record Saved Successfully", Prompt::Icon::Information);
    });
}

void FrmCashCrLimit::cmdDeleteClick() {
    if (ctx_.prompt->question("Are You Sure, You Want To Delete The All Records", Prompt::Buttons::YesNo,
                              Prompt::Icon::Question) != Prompt::Answer::Yes)
        return;
    Guarded(ctx_, this, [this] {
        loans_.DeleteAllLoans();
        layoutAndLoadGrid();
    });
}

void FrmCashCrLimit::cmdPrintClick() {
    Guarded(ctx_, this, [this] {
        ClsGrdPrint print(ctx_);
        print.PrintGrid("", Grid->model(), true, "", 1, "", LblCaption->text(), "", 0, "2", "", true, true, false);
    });
}

// ---------------------------------------------------------------- details

void FrmCashCrLimit::showRepaymentFrame(bool shown) {
    Frame2->setVisible(shown);
    cmdShowChart->setVisible(shown);
}

void FrmCashCrLimit::cmdDetailsClick() {
    if (loans_.loanType() == fc::OtherLoan) return;
    if (!LoansNamed()) return;
    const int row = Grid->Row();
    const bool ok = Guarded(ctx_, this, [this, row] {
        const double id = row >= 2 && row < Grid->Rows() ? CellNumber(Grid->TextMatrix(row, 0)) : 0;
        SaveInterestRows();
        // The noted row's loan, numbered by the store when it was typed in the grid.
        CurrentLoanId = row >= 2 && row < Grid->Rows() ? CellNumber(Grid->TextMatrix(row, 0)) : id;
    });
    if (!ok) return;
    showRepaymentFrame(loans_.loanType() != fc::CashCredit);
    cmdExit->setCancel(false);
    cmdBack->setCancel(true);
    Frame1->setTitle("Detail of " + LblCaption->text());
    FramePanel->hide();
    Frame1->show();
    ChkCalc->setChecked(false);
    agreedLink_.reset();
    Guarded(ctx_, this, [this] { LoadLoanDetails(); });
    detailsEdits_->setChanged(false);
    GiveKeyboard(Frame1);
}

void FrmCashCrLimit::LoadLoanDetails() {
    const std::optional<LoanRegister::Details> d = loans_.LoadLoanDetails(CurrentLoanId);
    if (d) {
        (d->method == 1 ? OptMethod1 : OptMethod0)->setChecked(true);
        TxtParticular->setText(d->particular);
        TxtAmtDis->setText(d->amount);
        TxtDateDis->setText(d->disbursed);
        TxtDateRePay->setText(d->repayment);
        TxtIntRate->setText(d->rate);
        TxtRePayPrd->setText(d->period);
        if (!d->mode.isEmpty()) {
            const int index = CboMOP->findText(d->mode, Qt::MatchFixedString);
            if (index >= 0) CboMOP->setCurrentIndex(index);
        }
        ChkCalc->setChecked(d->linked);
    } else {
        OptMethod0->setChecked(true);
        for (TextWym* box : {TxtParticular, TxtAmtDis, TxtDateDis, TxtDateRePay, TxtIntRate, TxtRePayPrd})
            box->setText(QString());
    }
    updatePeriodLabel();
}

QString FrmCashCrLimit::dateDisLostFocus(const QString& date) const { return LoanDates::MonthEndText(date); }

QString FrmCashCrLimit::dateRePayLostFocus(const QString& date) const {
    return LoanDates::RepaymentDateRule(TxtDateDis->text(), date, CboMOP->currentIndex());
}

LoanRegister::Details FrmCashCrLimit::detailsFromBoxes() const {
    LoanRegister::Details d;
    d.particular = TxtParticular->text();
    d.amount = TxtAmtDis->text();
    d.disbursed = TxtDateDis->text();
    d.repayment = TxtDateRePay->text();
    d.rate = TxtIntRate->text();
    d.period = TxtRePayPrd->text();
    d.method = OptMethod1->isChecked() ? 1 : 0;
    d.mode = CboMOP->currentText();
    d.modePosition = CboMOP->currentIndex();
    d.linked = ChkCalc->isChecked();
    return d;
}

LoanSchedule::Method FrmCashCrLimit::selectedMethod() const {
    return OptMethod1->isChecked() ? LoanSchedule::Method::Emi : LoanSchedule::Method::FixedPrincipal;
}

void FrmCashCrLimit::cmdSave2Click() { saveDetails(); }

bool FrmCashCrLimit::saveDetails() {
    const LoanRegister::Details d = detailsFromBoxes();
    if (const auto refusal = loans_.CheckDetails(d)) {
        ctx_.prompt->message(refusal->message, Prompt::Icon::Information);
        if (QWidget* box = findChild<QWidget*>(refusal->focus)) box->setFocus();
        return false;
    }
    bool saved = false;
    const bool stored = Guarded(ctx_, this, [this, &d, &saved] {
        // A linked loan's interest and balances follow its saved terms at once, stored with them.
        if (d.linked && loans_.loanType() != fc::OtherLoan && linkAsked(d)) {
            saved = true;
        } else {
            LoanRegister::Details terms = d;
            terms.linked = ChkCalc->isChecked();
            saved = loans_.SaveLoanDetails(terms, CurrentLoanId);
        }
        layoutAndLoadGrid();
    });
    if (stored) detailsEdits_->setChanged(false);
    if (saved) ctx_.prompt->message("Record Saved Successfully", Prompt::Icon::Information);
    return stored;
}

bool FrmCashCrLimit::linkOpenLoan(bool reportNoData) {
    const QString type = loans_.loanType();
    return Guarded(ctx_, this, [this, type, reportNoData] {
        // The tick is part of the stored loan's terms: it comes back when the details are opened again, and the
        // grid, laid out after it, shows the loan's years computed or typed as it says.
        LoanRegister::Outcome outcome = LoanRegister::Outcome::NoData;
        if (CurrentLoanId != 0 && type != fc::OtherLoan) {
            if (!ChkCalc->isChecked())
                loans_.StoreLink(CurrentLoanId, false);
            else
                linkAsked(std::nullopt, &outcome);
        }
        layoutAndLoadGrid();
        if (reportNoData && ChkCalc->isChecked() && outcome == LoanRegister::Outcome::NoData && type != fc::CashCredit)
            ctx_.prompt->message("Please enter data and save!", Prompt::Icon::Information);
    });
}

bool FrmCashCrLimit::linkAsked(const std::optional<LoanRegister::Details>& terms, LoanRegister::Outcome* outcome) {
    const LoanSchedule::Method method = selectedMethod();
    const int mode = CboMOP->currentIndex();
    // The change agreed to at the tick stands for these terms; any other is worked out now.
    const bool agreed = agreedLink_ && agreedLink_->loanId == CurrentLoanId && sameTerms(agreedLink_->terms, terms);
    OverwritePlan plan = agreed ? agreedLink_->plan : loans_.PlanLink(CurrentLoanId, method, mode, terms);
    agreedLink_.reset();
    bool asked = agreed;
    for (;;) {
        plan.schedule = LblCaption->text();
        if (!asked && !AgreeToOverwrite(*ctx_.prompt, plan)) {
            ChkCalc->setChecked(false);
            return false;
        }
        OverwritePlan now;
        if (loans_.LinkAsAgreed(CurrentLoanId, method, mode, terms, plan, &now, outcome)) return true;
        ctx_.prompt->message(kLinkChangedMeanwhile, Prompt::Icon::Information);
        plan = now;
        asked = false;
    }
}

void FrmCashCrLimit::linkClicked(bool checked) {
    // Unlinking keeps the figures the link computed, as the program's, when the details are left. Linking asks
    // before the link replaces a typed figure, worked out from the terms typed in the details: No leaves the tick
    // and every figure as they were.
    agreedLink_.reset();
    if (!checked || loans_.loanType() == fc::OtherLoan) return;
    // The terms as the boxes hold them, unless they are the stored ones.
    std::optional<LoanRegister::Details> stored;
    if (CurrentLoanId != 0) Guarded(ctx_, this, [this, &stored] { stored = loans_.LoadLoanDetails(CurrentLoanId); });
    const bool asStored = stored && sameTerms(stored, detailsFromBoxes());
    const std::optional<LoanRegister::Details> terms =
        asStored ? std::nullopt : std::optional<LoanRegister::Details>(detailsFromBoxes());
    bool linked = false;
    Guarded(ctx_, this, [this, &linked, &terms, asStored] {
        OverwritePlan plan = loans_.PlanLink(CurrentLoanId, selectedMethod(), CboMOP->currentIndex(), terms);
        plan.schedule = LblCaption->text();
        if (!AgreeToOverwrite(*ctx_.prompt, plan)) return;
        agreedLink_ = AgreedLink{CurrentLoanId, terms, plan};
        // Typed terms are linked when they are saved, if the change is still the one agreed to.
        linked = !asStored || linkAsked(std::nullopt);
        if (asStored) layoutAndLoadGrid();
    });
    if (!linked) ChkCalc->setChecked(false);
}

void FrmCashCrLimit::cmdBackClick() {
    // Terms typed and not saved are asked about, not dropped.
    if (!detailsEdits_->confirmClose()) return;
    ChartMode = false;
    showRepaymentFrame(true);
    cmdBack->setCancel(false);
    cmdExit->setCancel(true);
    Frame1->hide();
    FramePanel->show();
    // The grid is laid out and reloaded once it is shown again, so that a loan saved in the details is
    // listed at once.
    linkOpenLoan(true);
    GiveKeyboard(FramePanel);
}

// ---------------------------------------------------------------- chart

void FrmCashCrLimit::cmdShowChartClick() {
    if (CboMOP->currentIndex() < 0) return;
    ChartMode = true;
    Guarded(ctx_, this, [this] {
        const LoanRegister::Chart chart = loans_.WriteChart(CurrentLoanId, selectedMethod(), CboMOP->currentIndex());
        if (chart.outcome == LoanRegister::Outcome::NoData) {
            ctx_.prompt->message("Please enter data and save!", Prompt::Icon::Information);
            return;
        }
        if (chart.outcome != LoanRegister::Outcome::Done) return;
        if (chart.monthly) {
            ShowInterestChart();
        } else {
            ShowPeriodicChart(chart.period);
        }
    });
}

void FrmCashCrLimit::ShowInterestChart() {
    // The report viewer lists the work table under the interest chart's report code.
    ctx_.state.FlagType = fc::TermLoan;
    ctx_.state.vReportType = OptMethod0->isChecked();
    if (WindowHost* host = WindowHost::of(this)) {
        for (QMdiSubWindow* sub : host->mdiArea()->subWindowList()) {
            if (sub->widget() && sub->widget()->objectName() == "frmForm2") sub->close();
        }
    }
    if (QWidget* viewer = openWindowByName("frmForm2")) {
        viewer->raise();
        viewer->activateWindow();
    }
}

void FrmCashCrLimit::ShowPeriodicChart(int period) {
    // An open chart window is filled again with the new schedule.
    if (WindowHost* host = WindowHost::of(this)) {
        for (QMdiSubWindow* sub : host->mdiArea()->subWindowList()) {
            if (auto* open = qobject_cast<FrmShowEMI*>(sub->widget())) {
                open->prd = period;
                Guarded(ctx_, open, [open] { open->FillChartGrid(); });
                host->mdiArea()->setActiveSubWindow(sub);
                return;
            }
        }
    }
    if (auto* chart = qobject_cast<FrmShowEMI*>(openWindowByName("FrmShowEMI"))) {
        chart->prd = period;
        chart->raise();
    }
}
