/*
 * Builds an auto-loan window of two side-by-side group boxes. One holds eight text inputs and two
 * lists, the other six read-only outputs, each added a row at a time by input, output or a local
 * helper. input and output also record their boxes in inputs_ and outputs_, which Calculate, Clear
 * and Report address by position, so the order of those calls fixes which field is which.
 * Calculate copies every box into FMAutoLoan's structures and writes all of them back afterwards.
 */
#include "calculators/windows/frmFMALIRR.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>

#include "calculators/FMAutoLoan.h"
#include "calculators/clsReportFMTool.h"
#include "controls/Cmd.h"
#include "controls/TextWym.h"
#include "core/AppContext.h"
#include "core/StartupSteps.h"

frmFMALIRR::frmFMALIRR(AppContext& ctx, QWidget* parent)
    : FMWindow(ctx, "frmFMALIRR", "Auto Loan IRR Calculator", parent) {
    makeFrame("Frame1", "Auto Loan IRR Calculator");
    auto* inputFrame = new QGroupBox("Input", frame_);
    inputFrame->setObjectName("Frame2");
    inputGrid_ = new QGridLayout(inputFrame);
    auto* outputFrame = new QGroupBox("Output", frame_);
    outputFrame->setObjectName("Frame3");
    outputGrid_ = new QGridLayout(outputFrame);
    frameGrid()->addWidget(inputFrame, 0, 0, Qt::AlignTop);
    frameGrid()->addWidget(outputFrame, 0, 1, Qt::AlignTop);

    // The order of these eight calls must match the fields in Calculate's inputTexts and the
    // Label1 to Label8 names that Report builds from the index.
    input("Label1", "Cost", "Cost1");
    input("Label2", "Loan Amount", "Loan_amt");
    input("Label3", "EMI", "EMI");
    input("Label4", "Tenure (In months)", "Tenor");
    input("Label5", "Advance EMI (s)", "ADV_EMI");
    input("Label6", "Subvention - Dealer", "S_dealer");
    input("Label7", "Subvention - DMA", "s_dma");
    input("Label8", "Subvention - MFR.", "s_mfr");
    // Same row layout as input, but for a list; lists are not added to inputs_.
    auto combo = [&](const QString& labelName, const QString& caption, const QString& name) {
        const int row = inputGrid_->rowCount();
        auto* label = new QLabel(caption, inputFrame);
        label->setObjectName(labelName);
        auto* box = new QComboBox(inputFrame);
        box->setObjectName(name);
        inputGrid_->addWidget(label, row, 0);
        inputGrid_->addWidget(box, row, 1);
        return box;
    };
    Combo1_ = combo("Label11", "Mfr. subv included in IRR", "Combo1");
    Combo3_ = combo("Label9", "No. of Advance EMI (s) to", "Combo3");

    // These six must stay in the order of outputTexts in Calculate and outputLabels in Report.
    output("Label12", "Margin Money to Dealer", "MMD");
    output("Label13", "Gross LTV (%)", "Gross_LTV");
    output("Label14", "Net. LTV (%)", "Net_Ltv");
    output("Label16", "Business IRR (%)", "b_Irr");
    output("Label17", "Customer IRR (%)", "CIRR");
    output("Label18", "Disbursed Amount", "Dis_Amt");

    connect(addButton("cmdcalculate", "&Calculate"), &cmd::Click, this, [this] { Calculate(); });
    connect(addButton("cmdclear", "Clear"), &cmd::Click, this, [this] { Clear(); });
    connect(addButton("cmdReport", "&Report"), &cmd::Click, this, [this] { Report(); });
    connect(addButton("cmdExit", "E&xit"), &cmd::Click, this, [this] { close(); });

    applyStyle();
    // The first entry of each list is the default.
    Combo1_->addItems({"YES", "NO"});
    Combo1_->setCurrentIndex(0);
    Combo3_->addItems({"Dealer", "Financier"});
    Combo3_->setCurrentIndex(0);
    for (QComboBox* box : {Combo1_, Combo3_}) box->installEventFilter(this);
    // The filter goes on the inner line edit, so that eventFilter's QLineEdit check matches it.
    for (TextWym* box : inputs_) box->lineEdit()->installEventFilter(this);
    // Esc closes the window from any of its controls.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // WidgetWithChildrenShortcut limits Esc to times when focus is inside this window.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { close(); });
}

bool frmFMALIRR::eventFilter(QObject* watched, QEvent* event) {
    // A zero-delay timer defers the selection until after the line edit's own handling of the
    // focus change.
    if (event->type() == QEvent::FocusIn) {
        // An input is selected whole when entered.
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    } else if (event->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(watched)) {
        // Enter in a list moves on to the next control.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    // Nothing is consumed here except Enter in a list, so the base filter still sees every other
    // event.
    return FMWindow::eventFilter(watched, event);
}

TextWym* frmFMALIRR::input(const QString& labelName, const QString& caption, const QString& name) {
    // Each call appends a row below those already added.
    const int row = inputGrid_->rowCount();
    auto* label = new QLabel(caption, inputGrid_->parentWidget());
    label->setObjectName(labelName);
    auto* box = new TextWym(inputGrid_->parentWidget(), ctx_.prompt);
    box->setObjectName(name);
    box->setTextType(0);
    box->setMinimumWidth(140);
    inputGrid_->addWidget(label, row, 0);
    inputGrid_->addWidget(box, row, 1);
    inputs_ << box;
    return box;
}

QLineEdit* frmFMALIRR::output(const QString& labelName, const QString& caption, const QString& name) {
    const int row = outputGrid_->rowCount();
    auto* label = new QLabel(caption, outputGrid_->parentWidget());
    label->setObjectName(labelName);
    auto* box = new QLineEdit(outputGrid_->parentWidget());
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    box->setStyleSheet("QLineEdit { background-color: #E0E0E0; }");
    box->setMinimumWidth(140);
    outputGrid_->addWidget(label, row, 0);
    outputGrid_->addWidget(box, row, 1);
    outputs_ << box;
    return box;
}

void frmFMALIRR::Calculate() {
    AutoLoanInputs in;
    QString* inputTexts[8] = {&in.cost, &in.loan, &in.emi, &in.tenure, &in.advanceEmis, &in.dealer, &in.dma, &in.mfr};
    // Texts are copied by position: inputs_[0] into cost through inputs_[7] into mfr.
    for (int i = 0; i < 8; ++i) *inputTexts[i] = inputs_[i]->text();
    in.mfrInIrr = Combo1_->currentText();
    in.advanceEmisTo = Combo3_->currentText();
    AutoLoanOutputs out;
    QString* outputTexts[6] = {&out.marginMoney, &out.grossLtv,    &out.netLtv,
                               &out.businessIrr, &out.customerIrr, &out.disbursed};
    // The current output texts go in too, so FMAutoLoan starts from what is shown.
    for (int i = 0; i < 6; ++i) *outputTexts[i] = outputs_[i]->text();
    FMAutoLoan::Calculate(in, out);
    // Inputs as well as outputs are written back, so the calculation may rewrite what the user
    // typed.
    for (int i = 0; i < 8; ++i) inputs_[i]->setText(*inputTexts[i]);
    for (int i = 0; i < 6; ++i) outputs_[i]->setText(*outputTexts[i]);
}

void frmFMALIRR::Clear() {
    for (TextWym* box : inputs_) box->setText(QString());
    // Clear leaves both lists as chosen and then returns focus to Cost1.
    for (QLineEdit* box : outputs_) box->clear();
    focusOn("Cost1");
}

void frmFMALIRR::closeEvent(QCloseEvent* event) {
    FlushServer(ctx_);
    FMWindow::closeEvent(event);
}

void frmFMALIRR::Report() {
    QList<ReportLine> inputs;
    // Input captions are looked up as Label1 to Label8, one for each position in inputs_, followed
    // by the two list captions.
    for (int i = 0; i < 8; ++i) inputs << ReportLine{caption(QString("Label%1").arg(i + 1)), inputs_[i]->text()};
    inputs << ReportLine{caption("Label11"), Combo1_->currentText()};
    inputs << ReportLine{caption("Label9"), Combo3_->currentText()};
    QList<ReportLine> outputs;
    // These names match the output() calls in the constructor, in the same order.
    const char* const outputLabels[6] = {"Label12", "Label13", "Label14", "Label16", "Label17", "Label18"};
    for (int i = 0; i < 6; ++i) outputs << ReportLine{caption(outputLabels[i]), outputs_[i]->text()};
    report([&](clsReportFMTool& tool) {
        // The two group boxes' titles head the input and output sections of the report.
        tool.RPTfrmFMALIRR(findChild<QGroupBox*>("Frame2")->title(), inputs, findChild<QGroupBox*>("Frame3")->title(),
                           outputs);
    });
}
