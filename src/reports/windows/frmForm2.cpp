/*
 * A report viewer widget that builds a heading, a read-only grid, a notes panel and three buttons,
 * and fills the grid the first time it is shown. Load picks the report code: tFlagVal in batch,
 * otherwise the program state's FlagType. It sets the title, heading and notes from that code's
 * table entry, then hands the grid's model to a ReportLoader, which can show the viewer and print
 * through callbacks. After that it sizes the columns. Print and Export work on the filled model.
 * Back either closes the viewer or, for the DSCR sensitivity report, opens the statement window. A
 * failed or empty on-screen load closes the viewer through a deferred close.
 */
#include "reports/windows/frmForm2.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/ClsGrdPrint.h"
#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FlexGrid.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/WindowHost.h"
#include "controls/clsExportExcel.h"
#include "core/AppContext.h"
#include "core/FigureCodes.h"
#include "core/Prompt.h"
#include "reports/ReportCodes.h"
#include "reports/clsReportDesign.h"

frmForm2::frmForm2(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName("frmForm2");
    setWindowTitle("FORM II");

    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    lblHeading = new QLabel(Frame1);
    lblHeading->setObjectName("lblHeading");
    lblHeading->setFont(QFont("Tahoma", 9, QFont::Bold));
    lblHeading->setAlignment(Qt::AlignCenter);
    lblHeading->setWordWrap(true);
    Grid = new FlexGrid(Frame1);
    Grid->setObjectName("Grid");
    Grid->setEditable(0);
    // The report layout shares the grid's width among the captions and the year columns.
    Grid->setFitColumns(true);

    // The notes panel starts hidden and disabled, holding the DSCR note text; Load replaces that
    // text and shows the panel only when the code's entry names notes.
    FrameNotes = new QFrame(Frame1);
    FrameNotes->setObjectName("FrameNotes");
    FrameNotes->setFrameShape(QFrame::NoFrame);
    FrameNotes->setEnabled(false);
    FrameNotes->hide();
    txtNote = new QPlainTextEdit(FrameNotes);
    txtNote->setObjectName("txtNote");
    txtNote->setReadOnly(true);
    txtNote->setFont(QFont("Verdana", 8));
    txtNote->setPlainText(ReportNoteText(ReportNotes::Dscr));
    txtNote->hide();
    // The panel is disabled, so the note is kept readable while its parent is disabled.
    KeepReadableWhenDisabled(txtNote);
    auto* notesLayout = new QVBoxLayout(FrameNotes);
    notesLayout->setContentsMargins(0, 0, 0, 0);
    notesLayout->addWidget(txtNote);

    CmdExport = new cmd("&Export", Frame1);
    CmdExport->setObjectName("CmdExport");
    cmdPrint = new cmd("&Report", Frame1);
    cmdPrint->setObjectName("cmdPrint");
    cmdBack = new cmd("&Back", Frame1);
    cmdBack->setObjectName("cmdBack");
    for (cmd* b : {CmdExport, cmdPrint, cmdBack}) b->setFixedSize(90, 26);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdExport);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdBack);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(lblHeading);
    // Stretch factor 1 gives the grid all spare height; heading, notes and buttons keep their
    // natural size.
    frameLayout->addWidget(Grid, 1);
    frameLayout->addWidget(FrameNotes);
    frameLayout->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(Frame1);

    connect(cmdPrint, &cmd::Click, this, [this] { cmdPrint_Click(); });
    connect(CmdExport, &cmd::Click, this, [this] { CmdExport_Click(); });
    connect(cmdBack, &cmd::Click, this, [this] { cmdBack_Click(); });
}

void frmForm2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // loaded_ is set before Load runs, so the show() inside the loader's showViewer callback, and
    // any later show, never loads again.
    if (loaded_) return;
    loaded_ = true;
    // When hosted in an MDI sub-window, that sub-window is maximized before loading.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->setWindowState(Qt::WindowMaximized);
    Load();
}

bool frmForm2::Load() {
    // A non-empty tFlagVal marks a batch run; on screen it stays empty.
    const bool batch = !tFlagVal.isEmpty();
    if (!batch) {
        // On screen the form is styled and scaled; in batch only the Preparing code is scaled, and
        // every other code is neither styled nor scaled.
        ApplyFormStyle(this, ctx_.state.VendorSettingsDir);
        ScaleFormToScreen(this, ctx_.state);
    } else if (tFlagVal == rpt::Preparing) {
        ScaleFormToScreen(this, ctx_.state);
    }

    const QString code = batch ? tFlagVal : ctx_.state.FlagType;
    // An unknown code keeps the constructor's "FORM II" title and an empty heading.
    if (const ReportCodeEntry* e = FindReportCode(code)) {
        setWindowTitle(e->caption);
        lblHeading->setText(e->heading);
        if (e->notes != ReportNotes::None) {
            txtNote->setPlainText(ReportNoteText(e->notes));
            FrameNotes->show();
            txtNote->show();
        }
    }

    // The loan window sets the repayment method of the chart it shows in the program state.
    if (!batch) vReportType = ctx_.state.vReportType;
    ReportLoader loader(ctx_);
    loader.vReportType = vReportType;
    // The viewport width is passed in twips only above 3000; otherwise gridWidth keeps whatever
    // value the loader gives it.
    const int width = PixelsToTwips(Grid->viewport()->width());
    if (width > 3000) loader.gridWidth = width;
    QPointer<frmForm2> self(this);
    // The QPointer makes the callback do nothing once the viewer is gone. processEvents without
    // user input lets the window paint during the load while clicks wait.
    loader.showViewer = [self] {
        if (!self) return;
        if (!self->isVisible()) self->show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The loader's model argument is ignored; printGrid always prints this window's Grid.
    loader.print = [this](const FlexGridModel&, const ReportPrintSettings& settings) { printGrid(settings); };

    auto finish = [this] {
        // When the loader did not lay the grid out, the columns keep their current widths.
        if (!lastLoad_.laidOut) return;
        // Beside each year's ratio stands its calculation ("252.02/155.04"), a word no wrapping shortens:
        // those columns take the width of their texts and the grid scrolls across the years instead of
        // squeezing them into the window.
        const bool calculations = lastLoad_.entry && lastLoad_.entry->formulaLayout;
        Grid->setFitColumns(!calculations);
        if (calculations) {
            Grid->setAutoSizeMode(0);
            for (int c = Grid->FixedCols(); c < Grid->Cols(); ++c)
                if (Grid->isColVisible(c)) Grid->AutoSize(c);
        }
        // After the optional per-column sizing, every column from 0 to the last is auto-sized
        // again under mode 1.
        Grid->setAutoSizeMode(1);
        Grid->AutoSize(0, Grid->Cols() - 1);
    };
    if (batch) {
        // Batch loads run unguarded, so an exception leaves Load. No message is shown, and the
        // result is false only when no year is in use.
        lastLoad_ = loader.Load(Grid->model(), tFlagVal);
        finish();
        return !lastLoad_.noYearInUse;
    }
    // On screen a failed load is reported and the viewer closes, so a half-filled form is never
    // shown as complete.
    if (!Guarded(ctx_, this, [&] { lastLoad_ = loader.Load(Grid->model(), tFlagVal); })) {
        closeViewer();
        return false;
    }
    if (lastLoad_.noYearInUse) {
        // The no-year case is reported with the window's title before the viewer closes.
        ctx_.prompt->message(NoYearInUseMessage(), Prompt::Icon::Information, windowTitle());
        closeViewer();
        return false;
    }
    finish();
    // All loader notices go into one message box, one per line.
    if (!lastLoad_.notices.isEmpty())
        ctx_.prompt->message(lastLoad_.notices.join('\n'), Prompt::Icon::Information, windowTitle());
    return true;
}

void frmForm2::printGrid(const ReportPrintSettings& s) {
    ClsGrdPrint print(ctx_);
    print.PreparedByLine = s.preparedByLine;
    // The model is first turned into a document grid for the chosen orientation. The estimate line
    // gets a date from the program state.
    print.PrintGrid("", clsReportDesign::DocumentGrid(Grid->model(), s.orientation), true, s.merge, s.border,
                    s.firstLine, s.title, "", 0, s.orientation,
                    clsReportDesign::EstimateLineWithDate(s.estimateLine, ctx_.state), s.unitLine, s.showEditor, true);
}

void frmForm2::cmdPrint_Click() {
    Guarded(ctx_, this, [&] {
        // The print settings come from the state's FlagType and whether this is a batch run; when
        // there are none, nothing is printed.
        const auto settings = ReportPrintFor(ctx_.state.FlagType, !tFlagVal.isEmpty());
        if (settings) printGrid(*settings);
    });
}

void frmForm2::CmdExport_Click() {
    Guarded(ctx_, this, [&] {
        clsExportExcel exporter(ctx_);
        // The file-dialog and open-file hooks replace the exporter's own only when set.
        if (askExportFileName) exporter.askFileName = askExportFileName;
        if (openExportedFile) exporter.openFile = openExportedFile;
        exporter.funcExpExcel(Grid->model(), windowTitle(), this);
    });
}

void frmForm2::cmdBack_Click() {
    ProgramState& s = ctx_.state;
    // Only the DSCR sensitivity report goes back to a statement. BusinessNature is compared
    // case-insensitively, so "manufacturer" picks the manufacturing sensitivity and any other
    // value picks trading.
    if (s.FlagType == rpt::DscrSensitivity) {
        WindowHost* host = WindowHost::of(this);
        const QString statement =
            s.BusinessNature.toUpper() == "MANUFACTURER" ? stmt::ManufacturingSensitivity : stmt::TradingSensitivity;
        // A window that stays open with its typing keeps the user there.
        if (host && !host->UnloadChildForms()) return;
        // Without a window host, the state is still updated but no window opens.
        s.FlagType.clear();
        s.StatementType = statement;
        if (host) host->openWindow("frmBSCR");
        return;
    }
    closeViewer();
}

void frmForm2::closeViewer() {
    // Closed once the current event is done (a load runs inside the first show).
    QPointer<QWidget> target = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!target) target = this;
    QTimer::singleShot(0, target, [target] {
        if (target) target->close();
    });
}
