/*
 * Builds a cash-flow window with a mode frame for the source of the flows (Manual or Auto) and a
 * main frame. The main frame holds the flow count, a grid of flows, the loan and reinvestment
 * rates and a locked result box. Typing a count rebuilds the grid through FMMIRR::SetGrid, and
 * each cell edit is filled down by FMMIRR::FillDown. Changing the source goes through modeClicked,
 * which asks before replacing typed flows, and then SelectMode, which resets everything and, under
 * Auto, loads the project's flows and calculates.
 */
#include "calculators/windows/frmFMMIRR.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <algorithm>

#include "calculators/FMMIRR.h"
#include "calculators/clsReportFMTool.h"
#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FlexGrid.h"
#include "controls/TextWym.h"
#include "controls/TextWymRules.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/StartupSteps.h"
#include "core/TypedOverwrite.h"
#include "grid/GridOverwritePlan.h"

frmFMMIRR::frmFMMIRR(AppContext& ctx, QWidget* parent)
    : FMWindow(ctx, "frmFMMIRR", "Modified Internal Rate of Return", parent), FrmType(ctx.state.FrmType) {
    Frame2_ = makeFrame("Frame2", "IRR Mode Selection");
    optManual_ = new QRadioButton("Manual", Frame2_);
    optManual_->setObjectName("OptIRRModeSelection(0)");
    optAuto_ = new QRadioButton("Auto", Frame2_);
    optAuto_->setObjectName("OptIRRModeSelection(1)");
    optManual_->setChecked(true);
    frameGrid()->addWidget(optManual_, 0, 0);
    frameGrid()->addWidget(optAuto_, 0, 1);

    Frame1_ = makeFrame("Frame1", "Modified Internal Rate of Return");
    addLabel("Label1", "No. of cash Flows", 0);
    No_Row_ = new TextWym(Frame1_, ctx_.prompt);
    No_Row_->setObjectName("No_Row");
    No_Row_->setTextType(0);
    // A limit of two characters keeps the count of flows at 99 or fewer.
    No_Row_->setMaxLength(2);
    frameGrid()->addWidget(No_Row_, 0, 1);
    Grid_ = new FlexGrid(Frame1_);
    Grid_->setObjectName("Grid");
    Grid_->setMinimumSize(520, 260);
    Grid_->setEditable(2);
    frameGrid()->addWidget(Grid_, 1, 0, 1, 2);
    frameinput_ = new QWidget(Frame1_);
    frameinput_->setObjectName("frameinput");
    auto* rates = new QGridLayout(frameinput_);
    rates->setContentsMargins(0, 0, 0, 0);
    auto rateBox = [&](const QString& labelName, const QString& caption, const QString& name, int row) {
        auto* label = new QLabel(caption, frameinput_);
        label->setObjectName(labelName);
        auto* box = new TextWym(frameinput_, ctx_.prompt);
        box->setObjectName(name);
        box->setTextType(1);
        box->setTextLimit(TextWymRules::kPercentLimit);
        box->setAlignment(1);
        rates->addWidget(label, row, 0);
        rates->addWidget(box, row, 1);
        return box;
    };
    Loan_Rate_ = rateBox("Label2", "Loan Rate", "Loan_Rate", 0);
    Inv_Rate_ = rateBox("Label3", "Reinvestment rate", "Inv_Rate", 1);
    frameGrid()->addWidget(frameinput_, 2, 0, 1, 2);
    LblResult_ = addLabel("LblResult", "MIRR", 3);
    Result_ = new TextWym(Frame1_, ctx_.prompt);
    Result_->setObjectName("Result");
    // A computed result: locked against typing, yet in dark text and not greyed out.
    Result_->setLocked(true);
    Result_->setAlignment(1);
    frameGrid()->addWidget(Result_, 3, 1);
    connect(addButton("Command1", "&Calculate"), &cmd::Click, this, [this] { Calculate(); });
    connect(addButton("cmdReport", "&Report"), &cmd::Click, this, [this] { Report(); });
    connect(addButton("cmdExit", "E&xit"), &cmd::Click, this, [this] { close(); });

    applyStyle();
    QString frameCaption, resultLabel;
    // If CaptionsOfMode does not know FrmType, the designed captions stay and both frames remain
    // visible; otherwise IRR shows the source choice and hides the rates, and the other modes do
    // the reverse.
    if (FMMIRR::CaptionsOfMode(FrmType, frameCaption, resultLabel)) {
        Frame1_->setTitle(frameCaption);
        LblResult_->setText(resultLabel);
        Frame2_->setVisible(FrmType == "IRR");
        frameinput_->setVisible(FrmType != "IRR");
    }
    FMMIRR::ResetGrid(*Grid_);

    // Any change to the count text that is made without blocked signals rebuilds the grid.
    connect(No_Row_, &TextWym::Change, this, [this] { countChanged(); });
    connect(Grid_, &FlexGrid::AfterEdit, this, [this](int row, int col) { FMMIRR::FillDown(*Grid_, row, col); });
    connect(optManual_, &QRadioButton::clicked, this, [this] { modeClicked(0); });
    connect(optAuto_, &QRadioButton::clicked, this, [this] { modeClicked(1); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { close(); });
    // The count and the rates are selected whole when entered.
    for (TextWym* box : {No_Row_, Loan_Rate_, Inv_Rate_}) box->lineEdit()->installEventFilter(this);
}

bool frmFMMIRR::eventFilter(QObject* watched, QEvent* event) {
    // The FocusIn selection is deferred through the event loop so that it follows the edit's own
    // focus handling. On FocusOut from the count, Rows() > 1 means a row 1 exists to select. A
    // current column of 0 is raised to 1, so from column 0 the selection lands on cell (1, 1).
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    } else if (event->type() == QEvent::FocusOut && watched == No_Row_->lineEdit()) {
        // Leaving the count puts the grid on its first flow, at the direction to type.
        if (Grid_->Rows() > 1) Grid_->Select(1, std::max(1, Grid_->Col()));
    }
    // Neither case consumes the event.
    return FMWindow::eventFilter(watched, event);
}

void frmFMMIRR::countChanged() { FMMIRR::SetGrid(*Grid_, No_Row_->text()); }

void frmFMMIRR::modeClicked(int index) {
    // Only flows typed under Manual are guarded; flows that came from the project are replaced
    // without asking.
    if (mode_ == 0) {
        Grid_->FinishEditing(false);
        // The replacement is built on a copy of the model, so nothing on screen changes until the
        // user agrees.
        FlexGridModel after = Grid_->model();
        FMMIRR::ResetGrid(after);
        try {
            if (index == 1) FMMIRR::LoadProjectCashFlows(ctx_, after);
        } catch (...) {
            // The project's flows could not be read: SelectMode tells; the typed ones would go all the same.
        }
        OverwritePlan plan;
        plan.schedule = Frame1_->title();
        plan.action = index == 1 ? optAuto_->text() : optManual_->text();
        // Only column 2 is compared, with column 0 giving each changed row its caption in the
        // prompt.
        GridOverwriteSpec spec;
        spec.cols = {2};
        spec.captionCol = 0;
        AddGridChanges(plan, Grid_->model(), after, spec);
        // The click has already checked the new option, so on refusal the option matching mode_ is
        // checked again.
        if (!AgreeToOverwrite(*ctx_.prompt, plan)) {
            (mode_ == 0 ? optManual_ : optAuto_)->setChecked(true);
            return;
        }
    }
    // Reached at once under Auto, or under Manual once the user agrees.
    SelectMode(index);
}

void frmFMMIRR::SelectMode(int index) {
    (index == 0 ? optManual_ : optAuto_)->setChecked(true);
    mode_ = index;
    // Signals are blocked so that clearing the count does not rebuild the grid through
    // countChanged; ResetGrid below resets it instead.
    No_Row_->blockSignals(true);
    No_Row_->setText(QString());
    No_Row_->blockSignals(false);
    Result_->setText(QString());
    FMMIRR::ResetGrid(*Grid_);
    // The count becomes editable again even if an earlier Auto load had disabled it.
    No_Row_->setEnabled(true);
    if (index == 0) {
        No_Row_->lineEdit()->setFocus();
        return;
    }
    try {
        // LoadProjectCashFlows fills the grid, returns the count as text, and throws when the
        // project's figures cannot be read.
        const QString count = FMMIRR::LoadProjectCashFlows(ctx_, *Grid_);
        // Set without signals so that SetGrid does not rebuild over the loaded flows; the count is
        // then disabled, since it follows the project.
        No_Row_->blockSignals(true);
        No_Row_->setText(count);
        No_Row_->blockSignals(false);
        No_Row_->setEnabled(false);
        Calculate();
    } catch (...) {
        // The project's figures could not be read: logged, and shown as "Error:" and the reason.
        const FailureText failure = DescribeCurrentException();
        // After a failure the count stays empty and editable, and the grid stays reset.
        ctx_.writeLog(ctx_.now().toString("dd/MM/yyyy HH:mm:ss") + " frmFMMIRR: " + failure.log + "\n", true);
        message("Error:" + failure.shown, Prompt::Icon::Critical);
    }
}

void frmFMMIRR::Calculate() {
    // Commits a cell still being edited, so its value is counted.
    Grid_->FinishEditing();
    const CalcOutcome outcome =
        FMMIRR::Calculate(FrmType, No_Row_->text(), *Grid_, Loan_Rate_->text(), Inv_Rate_->text());
    // The result box changes only when the outcome carries a result, and present is called in
    // every case.
    if (outcome.hasResult) Result_->setText(outcome.result);
    present(outcome);
}

void frmFMMIRR::Report() {
    // The rate captions are fixed text, while the result caption is read from LblResult_, which
    // CaptionsOfMode may have changed.
    const ReportLine loan{"Loan Rate", Loan_Rate_->text()};
    const ReportLine reinvestment{"Reinvestment rate", Inv_Rate_->text()};
    const ReportLine result{LblResult_->text(), Result_->text()};
    report([&](clsReportFMTool& tool) {
        tool.RPTfrmFMMIRR(Frame1_->title(), No_Row_->text(), *Grid_, loan, reinvestment, result);
    });
}

void frmFMMIRR::closeEvent(QCloseEvent* event) {
    FlushServer(ctx_);
    FMWindow::closeEvent(event);
}
