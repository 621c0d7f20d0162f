/*
 * Shows a computed financial statement in a grid, with buttons for drill-down, printing, export, a
 * DSCR sensitivity window and a unit converter. The constructor builds, styles and scales the
 * widgets, lays the grid out with FormatStatementGrid, and hooks Form_Activate to every activation
 * of the child window. Each activation first commits cells still being edited in sibling MDI
 * windows. It then lays the grid out again only when ctx_.state.RefreshStatementGrid is set, and
 * has viewer_ recompute and show the statement. ctx_.state.StatementType chooses the layout and
 * the drill-down sections, and closing the window clears it.
 */
#include "entry/windows/frmBSCR.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

#include "controls/ChildForms.h"
#include "controls/ClsGrdPrint.h"
#include "controls/Cmd.h"
#include "controls/CodeWindow.h"
#include "controls/ErrorBoundary.h"
#include "controls/FirstField.h"
#include "controls/FlexGrid.h"
#include "controls/FormBuilders.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/WindowHost.h"
#include "controls/YearGridControlLayouts.h"
#include "controls/clsExportExcel.h"
#include "core/AppContext.h"
#include "core/FigureCodes.h"
#include "entry/StatementDrillDown.h"
#include "entry/windows/frmConvertValue.h"
#include "platform/AppPaths.h"

frmBSCR::frmBSCR(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx), viewer_(ctx) {
    setObjectName("frmBSCR");
    // With the title-bar buttons removed, Back is the window's own way out, through
    // CloseChildWindow.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));

    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    lblHeading = new QLabel(Frame1);
    lblHeading->setObjectName("lblHeading");
    lblHeading->setAlignment(Qt::AlignCenter);
    QFont headingFont("Tahoma", 10);
    headingFont.setBold(true);
    lblHeading->setFont(headingFont);
    Grid = new FlexGrid(Frame1);
    Grid->setObjectName("Grid");

    cmdDetails = NamedButton(Frame1, "cmdDetails", "&Details", kEntryButtonSize);
    cmdReport = NamedButton(Frame1, "cmdReport", "&Report", kEntryButtonSize);
    CmdExport = NamedButton(Frame1, "CmdExport", "&Export", kEntryButtonSize);
    CmdDSCR = NamedButton(Frame1, "CmdDSCR", "D&SCR", kEntryButtonSize);
    CmdConvert = NamedButton(Frame1, "CmdConvert", "&Convert", kEntryButtonSize);
    cmdBack = NamedButton(Frame1, "cmdBack", "&Back", kEntryButtonSize);
    // FormatGridParticular decides whether DSCR shows, from the captions of the current
    // StatementType.
    CmdDSCR->hide();
    CmdConvert->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (cmd* b : {cmdDetails, cmdReport, CmdExport, CmdDSCR, CmdConvert, cmdBack}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(lblHeading);
    frameLayout->addWidget(Grid, 1);
    frameLayout->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(Frame1);

    connect(cmdDetails, &cmd::Click, this, &frmBSCR::showDetails);
    connect(cmdReport, &cmd::Click, this, &frmBSCR::report);
    connect(CmdExport, &cmd::Click, this, &frmBSCR::exportGrid);
    connect(CmdDSCR, &cmd::Click, this, &frmBSCR::dscr);
    connect(CmdConvert, &cmd::Click, this, &frmBSCR::convert);
    connect(cmdBack, &cmd::Click, this, [this] { CloseChildWindow(this); });
    connect(Grid, &FlexGrid::DblClick, this, &frmBSCR::showDetails);
    connect(Grid, &FlexGrid::KeyDown, this, [this](int& keyCode, int) {
        // Key code 13 is Enter, so Enter on a row does what a double-click does.
        if (keyCode == 13) showDetails();
    });
    connect(Grid, &FlexGrid::BeforeEdit, this, [](int, int col, bool& cancel) {
        // Any column index above 4 cancels the edit before it starts; columns 0 to 4 are left to
        // the grid's own editable setting.
        if (col > 4) cancel = true;
    });

    // Load: the common look, the scaling, the layout; nothing is computed before the activation.
    ApplyFormStyle(this,
                   ctx_.state.VendorSettingsDir.isEmpty() ? ctx_.paths.vendorDir() : ctx_.state.VendorSettingsDir);
    ScaleFormToScreen(this, ctx_.state);
    FormatStatementGrid();
    // The statement is computed only in Form_Activate, so each activation shows figures stored
    // since the last one.
    ConnectChildActivation(this, [this] { Form_Activate(); });
}

void frmBSCR::FormatStatementGrid() {
    // Set before FormatYearGrid, which is handed ctx_.state.
    ctx_.state.ParticularsHeading = "PARTICULARS";
    // The two sides (liabilities over assets, rows 11 and 12 heading the assets) belong to the balance
    // sheet alone; every other statement gets the plain year layout, which also clears whatever an
    // earlier layout of this grid left (rows, merges, styles and captions).
    FormatYearGrid(*Grid, ctx_.state, ctx_.state.StatementType == stmt::BalanceSheet);
    Grid->setEditable(0);
    FormatGridParticular();
    // Later activations skip the relayout until something sets the flag again; frmDirectExp's save
    // does so after storing.
    ctx_.state.RefreshStatementGrid = false;
}

void frmBSCR::FormatGridParticular() {
    const StatementCaptions captions = viewer_.FormatGridParticular(*Grid);
    // An empty caption or heading leaves the previous text in place rather than blanking it.
    if (!captions.windowCaption.isEmpty()) setWindowTitle(captions.windowCaption);
    if (!captions.heading.isEmpty()) lblHeading->setText(captions.heading);
    CmdDSCR->setVisible(captions.showDscr);
}

void frmBSCR::FillStatement(const QString& section) {
    viewer_.FillStatement(*Grid, section);
    // Word wrap and auto-size let long particulars fit. The Cols() > 4 test keeps AutoSize(0, 4)
    // from naming a column the grid lacks; a 3-column grid skips sizing.
    Grid->setWordWrap(true);
    Grid->setAutoSizeMode(1);
    if (Grid->Cols() > 4) Grid->AutoSize(0, 4);
}

void frmBSCR::commitOpenEditors() {
    WindowHost* host = WindowHost::of(this);
    if (!host || !host->mdiArea()) return;
    // The grids are gathered before any commit, so committing never runs while the sub-window list
    // is being walked.
    QList<QPointer<FlexGrid>> open;
    for (QMdiSubWindow* sub : host->mdiArea()->subWindowList()) {
        // Skips this window and sub-windows without a widget.
        if (!sub->widget() || sub->widget() == this) continue;
        for (FlexGrid* grid : sub->widget()->findChildren<FlexGrid*>())
            if (grid->isEditing()) open << grid;
    }
    // A commit may store the figure at once or ask about it; the grid may be gone by then.
    for (const QPointer<FlexGrid>& grid : open)
        if (grid && grid->isEditing()) grid->FinishEditing(false);
}

void frmBSCR::Form_Activate() {
    // An activation raised during the refresh, for example by a question a commit asks, returns at
    // once instead of nesting a second refresh.
    if (refreshing_) return;
    refreshing_ = true;
    // A figure still in the editor of the window the user came from is committed first (stored at once
    // where that window stores as it is typed), so the statement shows what is stored.
    commitOpenEditors();
    Guarded(ctx_, this, [&] {
        if (ctx_.state.RefreshStatementGrid) FormatStatementGrid();
        viewer_.RefreshStatement(*Grid);
    });
    Grid->setWordWrap(true);
    Grid->setAutoSizeMode(1);
    if (Grid->Cols() > 4) Grid->AutoSize(0, 4);
    FocusField(Grid);  // on a row of the statement, so that Details opens the row the cursor shows
    refreshing_ = false;
}

void frmBSCR::showDetails() {
    // An empty section means the row has no drill-down, and nothing opens.
    const QString section = StatementViewer::SectionForRow(ctx_.state.StatementType, Grid->Row());
    if (!section.isEmpty()) SelectOption(section);
}

void frmBSCR::SelectOption(const QString& tDetailOpt) {
    const std::optional<DrillDownTarget> target =
        SelectOptionTarget(tDetailOpt, Grid->Row(), ctx_.state.CurrentClientStatus, ctx_.state.BusinessNature);
    if (!target) return;
    // Set before the window opens: frmDirectExp loads for ctx_.state.FlagType in its constructor.
    ctx_.state.FlagType = target->code;
    WindowHost* host = WindowHost::of(this);
    if (!host) return;
    Guarded(ctx_, this, [&] {
        QWidget* window = ShowWindowForCode(*host, target->window, target->code);
        if (!window) return;
        // The target can ask to hide the child named "Frame2", which in frmDirectExp holds the
        // Auto and Manual options.
        if (target->hideFrame2)
            if (auto* frame = window->findChild<QWidget*>("Frame2")) frame->hide();
        host->raiseWindow(window);
    });
}

void frmBSCR::report() {
    Guarded(ctx_, this, [&] {
        ClsGrdPrint print(ctx_);
        print.PrintGrid("", *Grid, true, "0,1,2,3", 1, "", lblHeading->text(), "", 0, "2", "", true, true, false);
    });
}

void frmBSCR::exportGrid() {
    Guarded(ctx_, this, [&] {
        clsExportExcel exporter(ctx_);
        // Each hook replaces the exporter's default only when it is set.
        if (askExportFileName) exporter.askFileName = askExportFileName;
        if (openExportedFile) exporter.openFile = openExportedFile;
        exporter.funcExpExcel(*Grid, windowTitle(), this);
    });
}

void frmBSCR::dscr() {
    WindowHost* host = WindowHost::of(this);
    if (!host) return;
    Guarded(ctx_, this, [&] {
        // This window too (deleted once this handler returns); a window that stays with its typing stops it.
        if (!host->UnloadChildForms()) return;
        // Set only after the unload went through, so a refused unload leaves FlagType as it was.
        ctx_.state.FlagType = rpt::DscrSensitivity;
        host->openWindow("frmForm2");
    });
}

void frmBSCR::convert() {
    WindowHost* host = WindowHost::of(this);
    if (!host) return;
    Guarded(ctx_, this, [&] {
        // If openWindow returns no frmConvertValue, the cast yields null and no grid is handed
        // over.
        if (auto* converter = qobject_cast<frmConvertValue*>(host->openWindow("frmConvertValue")))
            converter->setvGrid(*Grid, lblHeading->text());
    });
}

void frmBSCR::closeEvent(QCloseEvent* event) {
    // Cleared so that windows opened later no longer see this statement's type, such as
    // frmDirectExp's sensitivity test and the converter's skipped rows.
    ctx_.state.StatementType.clear();
    QWidget::closeEvent(event);
}
