#include "reports/windows/FrmReports.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/CentredFrame.h"
#include "controls/Cmd.h"
#include "controls/DocumentWindow.h"
#include "controls/FormBuilders.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/LongWorkProgress.h"
#include "controls/WindowHost.h"
#include "controls/WindowRegistry.h"
#include "core/AppContext.h"
#include "core/FailureLog.h"
#include "core/Prompt.h"
#include "platform/Document.h"
#include "reports/CombinedPrint.h"
#include "reports/ReportLoader.h"

namespace {

// Opens every failure message, followed by the error's own text.
const QString kFailed = "Some error has been occured during report generation. Please try again.";

struct Box {
    // The slot in ChkRpt and the number passed to the print for this box.
    int index;
    const char* caption;
    int group;  // 0: hidden
};

// Each index 0 to 19 appears once, so every ChkRpt slot gets a box, hidden ones included. That is
// why ChkRpt[4] and ChkRpt[10] are used without a null check.
const Box kBoxes[] = {
    {0, "COST OF PROJECT", 0},
    {1, "MEANS OF FINANCE", 0},
    {2, "INSTALLED CAPACITY", 1},
    {3, "HOLDING PERIOD", 1},
    {4, "PRODUCTION RATIO", 0},
    {5, "SALES DETAILS", 1},
    {6, "STOCK DETAILS", 1},
    {7, "DETAILED STATEMENT", 1},
    {8, "SALES PRICE", 1},
    {9, "PURCHASE PRICE", 1},
    {10, "ALLOCATION RATIO", 1},
    {11, "PROFIT AND LOSS A/C", 1},
    {12, "BALANCE SHEET", 1},
    {13, "FORM 1", 2},
    {14, "FORM 2", 2},
    {15, "FORM 3", 2},
    {16, "FORM 4", 2},
    {17, "FORM 5-I", 2},
    {18, "FORM 5-II", 2},
    {19, "FORM 6", 2},
};

}  // namespace

FrmReports::FrmReports(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    Frame1 = CentredFrame(this, "FrmReports", "Report");
    auto* v = new QVBoxLayout(Frame1);

    LblCaption = HeadingLabel(Frame1, "REPORTS", "LblCaption");
    QFont bold = LblCaption->font();
    bold.setBold(true);
    bold.setPointSize(12);
    LblCaption->setFont(bold);
    v->addWidget(LblCaption);

    fraSelectGrp = NamedGroup(Frame1, "fraSelectGrp", "Select Group");
    optGroup1 = new QRadioButton("Group1", fraSelectGrp);
    optGroup1->setObjectName("optGroup1");
    optGroup2 = new QRadioButton("Group2", fraSelectGrp);
    optGroup2->setObjectName("optGroup2");
    AddWidgets(new QHBoxLayout(fraSelectGrp), {optGroup1, optGroup2});
    v->addWidget(fraSelectGrp);

    auto* boxes = new QHBoxLayout;
    fraGroup1 = NamedFrame(Frame1, "fraGroup1");
    fraGroup2 = NamedFrame(Frame1, "fraGroup2");
    auto* g1 = new QVBoxLayout(fraGroup1);
    auto* g2 = new QVBoxLayout(fraGroup2);
    for (const Box& b : kBoxes) {
        // Hidden boxes are still created, owned by the Group1 frame but kept out of any layout.
        QWidget* owner = b.group == 2 ? fraGroup2 : fraGroup1;
        auto* box = new QCheckBox(b.caption, owner);
        box->setObjectName(QString("ChkRpt%1").arg(b.index));
        ChkRpt[std::size_t(b.index)] = box;
        if (b.group == 0) {
            box->hide();
            continue;
        }
        (b.group == 2 ? g2 : g1)->addWidget(box);
    }
    g1->addStretch(1);
    g2->addStretch(1);
    boxes->addWidget(fraGroup1);
    boxes->addWidget(fraGroup2);
    v->addLayout(boxes);

    fraConversion = NamedGroup(Frame1, "fraConversion", "Conversion of Figures");
    const QList<QRadioButton*> units =
        NamedRadioButtons(fraConversion, "OptConvType", {"Rs", "Thausand", "Lakh", "Crore"});
    auto* conv = new QHBoxLayout(fraConversion);
    // The four options fill OptConvType in order, so a checked option's position is its unit
    // number, 0 to 3.
    for (int i = 0; i < 4; ++i) conv->addWidget(OptConvType[std::size_t(i)] = units[i]);
    v->addWidget(fraConversion);

    cmdPrint = NamedButton(Frame1, "cmdPrint", "&Report");
    cmdBack = NamedButton(Frame1, "cmdBack", "&Back");
    for (cmd* b : {cmdPrint, cmdBack}) b->setFixedSize(90, 26);
    v->addLayout(RightAlignedRow({cmdPrint, cmdBack}, 1));

    connect(optGroup1, &QRadioButton::clicked, this, [this] { EnableGroup(); });
    connect(optGroup2, &QRadioButton::clicked, this, [this] { EnableGroup(); });
    connect(cmdPrint, &cmd::Click, this, [this] { cmdPrint_Click(); });
    connect(cmdBack, &cmd::Click, this, [this] { cmdBack_Click(); });

    // Load.
    ApplyFormStyle(this, ctx_.state.VendorSettingsDir);
    ScaleFormToScreen(this, ctx_.state);
    const bool manufacturing = ctx_.state.BusinessNature.toUpper() == "MANUFACTURER";
    // Box 10, which is shown, and box 4, which is hidden, are usable only for a manufacturer.
    ChkRpt[10]->setEnabled(manufacturing);
    ChkRpt[4]->setEnabled(manufacturing);
    // A project whose settings were never saved has no input unit: its figures count as rupees.
    const int unit = ctx_.state.InputFigureUnit;
    // Any unit outside 0 to 3 selects the first option.
    OptConvType[std::size_t(unit >= 0 && unit <= 3 ? unit : 0)]->setChecked(true);
    optGroup1->setChecked(true);
    // Called last so that the frames match Group1 and every shown box starts unticked.
    EnableGroup();
}

void FrmReports::EnableGroup() {
    const bool one = optGroup1->isChecked();
    fraGroup1->setEnabled(one);
    fraConversion->setEnabled(one);
    fraGroup2->setEnabled(!one);
    // Boxes 0, 1 and 4 are skipped; they are hidden, and tickedBoxes ignores them.
    for (int i = 2; i <= 19; ++i)
        if (i != 4) ChkRpt[std::size_t(i)]->setChecked(false);
}

QSet<int> FrmReports::tickedBoxes() const {
    QSet<int> ticked;
    for (const Box& b : kBoxes)
        if (b.group != 0 && ChkRpt[std::size_t(b.index)]->isChecked() && ChkRpt[std::size_t(b.index)]->isEnabled())
            ticked.insert(b.index);
    return ticked;
}

int FrmReports::conversionUnit() const {
    for (int i = 0; i < 4; ++i)
        if (OptConvType[std::size_t(i)]->isChecked()) return i;
    // With no option checked, the unit falls back to 0.
    return 0;
}

void FrmReports::cmdPrint_Click() {
    CombinedPrint print(ctx_);
    // The print takes seconds: the step under way is shown and the windows beneath take no input.
    LongWorkProgress progress(this, "REPORTS");
    // These callbacks capture progress by reference, so they are valid only while GenerateReports
    // runs inside this function.
    print.progress = [&progress](const QString& step) { progress.step(step); };
    print.renderFormI = [this] {
        // The bank-limits window, loaded to print Form I without showing itself.
        WindowHost* host = WindowHost::of(this);
        // Without a host, or when the registry makes no form, the print stops with an error.
        // Otherwise the form is deleted right after creation, and an empty document 3 in the
        // report editor also stops the print.
        QWidget* form = host ? host->registry().create("frmGenInfoFORM1", ctx_) : nullptr;
        if (!form) throw CombinedPrintError("The bank-limits form is not available.");
        delete form;
        if (ctx_.state.ReportEditor->GetDocumentContent(3, false).isEmpty())
            throw CombinedPrintError("Form I could not be printed.");
    };
    print.showEditor = [this, &progress] {
        // The progress window closes before the editor opens, so the editor is not blocked.
        progress.finish();
        if (DocumentWindow* editor = DocumentWindow::ShowEditor(ctx_.state.ReportEditor, nullptr, &ctx_))
            editor->setWindowTitle("REPORTS");
    };
    const QSet<int> boxes = tickedBoxes();
    const int unit = conversionUnit();
    QString failure;
    try {
        print.GenerateReports(boxes, unit);
        // A successful print shows no message here.
        return;
    } catch (const CombinedPrintError& e) {
        progress.finish();
        LogCurrentException(ctx_, "combined print");
        // A project with no year in use is reported as information, not as a failed print.
        if (e.description() == NoYearInUseMessage()) {
            ctx_.prompt->message(e.description(), Prompt::Icon::Information, windowTitle());
            return;
        }
        failure = kFailed + "\n" + e.description();
        // The failing form's name, when the error carries one, goes on a line of its own.
        if (!e.form().isEmpty()) failure += "\n" + e.form();
    } catch (...) {
        progress.finish();
        // Any other exception is shown with the text the failure log returns for it.
        failure = kFailed + "\n" + LogCurrentException(ctx_, "combined print").shown;
    }
    // Both failure paths end in one critical message under the window's title.
    ctx_.prompt->message(failure, Prompt::Icon::Critical, windowTitle());
}

void FrmReports::cmdBack_Click() {
    // Inside an MDI area the sub-window is closed; otherwise this widget itself is closed.
    QPointer<QWidget> target = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!target) target = this;
    // Closing waits for the event loop, so it does not happen inside the button's own click. The
    // QPointer test skips the close if the target was deleted in the meantime.
    QTimer::singleShot(0, target, [target] {
        if (target) target->close();
    });
}
