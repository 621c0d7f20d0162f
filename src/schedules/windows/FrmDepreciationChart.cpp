/*
 * Shows the depreciation chart and lets the user edit it. The chart is a grid of asset blocks for
 * the year picked in the list, and it is read, stored and recomputed through chart_. Each edited
 * or pasted chart row is stored at once and the grid is reloaded, so the computed columns follow.
 * A second frame takes over the window for the additions or deletions of one block. Those lines
 * are stored only by its Save, or by the unsaved-edits prompt on Back or close. Closing the window
 * recomputes every year once.
 */
#include "schedules/windows/FrmDepreciationChart.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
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
#include "controls/UnsavedEdits.h"
#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/Prompt.h"
#include "core/ValueHelpers.h"
#include "grid/GridHelpers.h"

namespace {

// The frames' buttons are at least this size.
constexpr QSize kButtonSize{80, 26};

// Columns the chart fills itself, listed as the column numbers ColumnListHas reads. Column 0 is
// locked apart from this list.
const char* kLockedColumns = "5,6,7,8,9,10,11,13,14,15,16";

const char* kNameFirst = "Type the name of the block first: its figures are kept with it.";

}  // namespace

// The frames' signals are connected in buildControls, but loaded_ stays false until the end. This
// keeps the year list's index change from reloading the grid while it is filled. The method ticked
// here with setChecked emits no clicked signal, so methodClicked does not run.
frmDepreciationChart::frmDepreciationChart(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx), chart_(ctx) {
    setObjectName("frmDepreciationChart");
    setWindowTitle("Depreciation Chart");
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    ApplyFormStyle(this, ctx_.state.VendorSettingsDir);
    FrameChart->show();
    FrameDtl->hide();
    cmdExit->setCancel(true);
    lblMessage->clear();
    // The method choice is offered only for a company chart.
    FrameMethod->setVisible(chart_.IsCompany());
    // The stored method is put into the shared state, which decides the radio button below; 1
    // ticks SLM and any other value ticks WDV.
    Guarded(ctx_, this, [this] { ctx_.state.DepCalcMode = chart_.StoredMethod(); });
    (ctx_.state.DepCalcMode == 1 ? OptMethod1 : OptMethod0)->setChecked(true);
    FillYearCombo();
    Guarded(ctx_, this, [this] { LoadChartGrid(); });
    loaded_ = true;
}

// Builds the chart frame and the detail frame, one above the other. Only one of them is shown at a
// time.
void frmDepreciationChart::buildControls() {
    auto* outer = new QVBoxLayout(this);
    FrameChart = new QFrame(this);
    FrameChart->setObjectName("FrameChart");
    auto* column = new QVBoxLayout(FrameChart);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Select Year", FrameChart));
    CboYears = new QComboBox(FrameChart);
    CboYears->setObjectName("CboYears");
    top->addWidget(CboYears);
    top->addStretch(1);
    lblHeading = new QLabel("DEPRECIATION CHART", FrameChart);
    lblHeading->setObjectName("lblHeading");
    top->addWidget(lblHeading);
    top->addStretch(1);
    column->addLayout(top);
    Grid = new FlexGrid(FrameChart);
    Grid->setObjectName("Grid");
    Grid->setEditable(2);
    SetFirstField(FrameChart, Grid);  // the chart is typed into; the year list only chooses what it shows
    column->addWidget(Grid, 1);
    lblMessage = new QLabel(FrameChart);
    lblMessage->setObjectName("lblMessage");
    lblMessage->setStyleSheet("color: red;");
    column->addWidget(lblMessage);
    auto* bottom = new QHBoxLayout;
    FrameMethod = new QGroupBox("Depreciation Method", FrameChart);
    FrameMethod->setObjectName("FrameMethod");
    auto* methods = new QHBoxLayout(FrameMethod);
    OptMethod0 = new QRadioButton("WDV", FrameMethod);
    OptMethod0->setObjectName("OptMethod0");
    OptMethod1 = new QRadioButton("Straight Line Method (SLM)", FrameMethod);
    OptMethod1->setObjectName("OptMethod1");
    methods->addWidget(OptMethod0);
    methods->addWidget(OptMethod1);
    bottom->addWidget(FrameMethod);
    LblMsg = new QLabel("Press DEL key for Delete Record", FrameChart);
    LblMsg->setObjectName("LblMsg");
    bottom->addWidget(LblMsg);
    bottom->addStretch(1);
    cmdAdditions = NamedButton(FrameChart, "cmdAdditions", "&Additions", kButtonSize);
    cmdDeletions = NamedButton(FrameChart, "cmdDeletions", "&Deletions", kButtonSize);
    cmdReport = NamedButton(FrameChart, "cmdReport", "&Report", kButtonSize);
    cmdSave = NamedButton(FrameChart, "cmdSave", "&Save", kButtonSize);
    // Chart rows are stored as each cell is edited, so this Save button stays hidden. saveClick is
    // still connected to it.
    cmdSave->hide();
    cmdExit = NamedButton(FrameChart, "cmdExit", "&Back", kButtonSize);
    for (cmd* b : {cmdAdditions, cmdDeletions, cmdReport, cmdSave, cmdExit}) bottom->addWidget(b);
    column->addLayout(bottom);
    outer->addWidget(FrameChart, 1);

    FrameDtl = new QGroupBox(this);
    FrameDtl->setObjectName("FrameDtl");
    auto* detail = new QVBoxLayout(FrameDtl);
    lblBlock = new QLabel(FrameDtl);
    lblBlock->setObjectName("lblBlock");
    detail->addWidget(lblBlock);
    auto* grids = new QHBoxLayout;
    GridDtl = new FlexGrid(FrameDtl);
    GridDtl->setObjectName("GridDtl");
    GridDtl->setEditable(2);
    grids->addWidget(GridDtl, 3);
    GrdAddDtl = new FlexGrid(FrameDtl);
    GrdAddDtl->setObjectName("GrdAddDtl");
    grids->addWidget(GrdAddDtl, 1);
    detail->addLayout(grids, 1);
    auto* detailButtons = new QHBoxLayout;
    detailButtons->addStretch(1);
    cmdDtlSave = NamedButton(FrameDtl, "cmdDtlSave", "&Save", kButtonSize);
    cmdDtlBack = NamedButton(FrameDtl, "cmdDtlBack", "&Back", kButtonSize);
    detailButtons->addWidget(cmdDtlSave);
    detailButtons->addWidget(cmdDtlBack);
    detail->addLayout(detailButtons);
    outer->addWidget(FrameDtl, 1);

    // Reloads the chart for the newly chosen year, but only once the constructor has finished.
    connect(CboYears, &QComboBox::currentIndexChanged, this, [this](int) {
        if (loaded_) Guarded(ctx_, this, [this] { LoadChartGrid(); });
    });
    // A year chosen, the keyboard goes back to the chart, so that the arrows move along its rows.
    connect(CboYears, &QComboBox::activated, this, [this](int) { Grid->setFocus(Qt::OtherFocusReason); });
    connect(Grid, &FlexGrid::AfterEdit, this, [this](int row, int col) { gridAfterEdit(row, col); });
    connect(Grid, &FlexGrid::Pasted, this,
            [this](int first, int last) { storeChartRows(first, last, Grid->Row(), Grid->Col()); });
    connect(Grid, &FlexGrid::KeyDown, this, [this](int& keyCode, int shift) { gridKeyDown(keyCode, shift); });
    // The chart computes its locked columns; a new block's line opens under a typed last one.
    Grid->setCellKinds(
        {[](int, int c) {
             // Column 0 holds the block's id and is never typed; the listed columns are computed
             // and the rest are typed.
             return c == 0 ? CellKind::Locked : ColumnListHas(kLockedColumns, c) ? CellKind::Computed : CellKind::Typed;
         },
         true});
    GridDtl->setCellKinds({[](int, int c) { return c == 0 ? CellKind::Locked : CellKind::Typed; }, true});
    connect(Grid, &FlexGrid::StartEdit, this,
            [this](int, int col, bool&) { Grid->setEditMaxLength(col == 1 ? DepreciationChart::NameLength : 0); });
    connect(OptMethod0, &QRadioButton::clicked, this, [this] { methodClicked(); });
    connect(OptMethod1, &QRadioButton::clicked, this, [this] { methodClicked(); });
    connect(cmdAdditions, &cmd::Click, this, [this] { openDetail(false); });
    connect(cmdDeletions, &cmd::Click, this, [this] { openDetail(true); });
    connect(cmdReport, &cmd::Click, this, [this] { reportClick(); });
    connect(cmdSave, &cmd::Click, this, [this] { saveClick(); });
    connect(cmdExit, &cmd::Click, this, [this] { CloseChildWindow(this); });
    connect(GridDtl, &FlexGrid::AfterEdit, this, [this](int row, int col) { detailAfterEdit(row, col); });
    connect(GridDtl, &FlexGrid::KeyDown, this, [this](int& keyCode, int shift) { detailKeyDown(keyCode, shift); });
    connect(GridDtl, &FlexGrid::StartEdit, this, [this](int, int col, bool&) {
        // Caps the detail line's name in column 1, in the same way as the chart.
        GridDtl->setEditMaxLength(col == 1 ? DepreciationChart::LineNameLength : 0);
    });
    connect(GrdAddDtl, &FlexGrid::DblClick, this, [this] { sideListDblClick(); });
    connect(cmdDtlSave, &cmd::Click, this, [this] { detailSaveClick(); });
    connect(cmdDtlBack, &cmd::Click, this, [this] { detailBackClick(); });
    // The chart's rows are stored as they are typed; the additions and deletions of a block only by Save.
    detailEdits_ = new UnsavedEdits(ctx_, this, [this] { return saveDetailRows(false); });
    detailEdits_->watch(GridDtl);
}

// Called only from the constructor, before loaded_ is set, so selecting index 0 here does not
// reload the grid.
void frmDepreciationChart::FillYearCombo() {
    years_ = chart_.years();
    CboYears->clear();
    for (const auto& y : years_) CboYears->addItem(y.text);
    if (!years_.isEmpty()) CboYears->setCurrentIndex(0);
}

DepreciationRules::YearEntry frmDepreciationChart::chosenYear() const {
    // An empty year list gives index -1, which is raised to 0. Any index past the list then yields
    // an empty YearEntry.
    const int index = std::max(0, CboYears->currentIndex());
    return index < years_.size() ? years_[index] : DepreciationRules::YearEntry{};
}

void frmDepreciationChart::LoadChartGrid() {
    // With no years there is nothing to show, and the grid stays as it is.
    if (years_.isEmpty()) return;
    // Whatever text the load returns is shown in red under the grid; an empty text clears the
    // label.
    lblMessage->setText(chart_.LoadChartGrid(Grid->model(), chosenYear()));
    Grid->AutoSize(0, DepreciationChart::Columns - 1);
    // After a reload the cursor may sit on the header row or on a computed cell, so it moves to
    // the first typed cell.
    if (Grid->Row() < Grid->FixedRows() || !Grid->TakesTyping(Grid->Row(), Grid->Col())) Grid->SelectFirstTypedCell();
}

void frmDepreciationChart::closeEvent(QCloseEvent* event) {
    // A figure still in the chart's editor is stored as Enter would store it, before the years are
    // recomputed and the window the user returns to shows them.
    Grid->FinishEditing(false);
    // Unsaved detail lines may be kept by the user, and then the window stays open.
    if (!detailEdits_->confirmClose()) {
        event->ignore();
        return;
    }
    // The flag keeps the recalculation of all years to a single run, even if another close event
    // arrives.
    if (!recalculated_) {
        recalculated_ = true;
        Guarded(ctx_, this, [this] { chart_.RecalcAllYears(); });
    }
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------- chart grid

void frmDepreciationChart::gridAfterEdit(int row, int col) {
    // The rate is no amount: it keeps its decimals and is stored as typed (shown "0.00" after the reload).
    if (col != 2 && !FormatGridCell(Grid->model(), {row, col}, ctx_, "1", "", "", "")) {
        // A value that will not format is refused, so the editor reopens on it and nothing is
        // stored.
        Grid->RefuseEdit();
        return;
    }
    // A figure belongs to its block: on a line without the block's name it would not be stored.
    if (col != 1 && Grid->TextMatrix(row, 1).trimmed().isEmpty() && !Grid->TextMatrix(row, col).trimmed().isEmpty()) {
        ctx_.prompt->message(kNameFirst, Prompt::Icon::Information);
        Grid->RefuseEdit();
        return;
    }
    // Runs after any column's edit and rewrites the rate cell each time. A rate that is not finite
    // becomes 0. A rate above 100, say 150, is shown as "0", while 12.5 is kept through
    // NumberText15.
    double rate = CellNumber(Grid->TextMatrix(row, 2));
    if (!std::isfinite(rate)) rate = 0;
    Grid->setTextMatrix(row, 2, rate > 100 ? "0" : NumberText15(rate));
    // A pasted block is stored when it is taken whole (Pasted).
    if (!Grid->isPasting()) storeChartRows(row, row, row, col);
}

// Stores rows first to last, stopping at the end of the grid. It then reloads the chart and puts
// the cursor back on (row, col).
void frmDepreciationChart::storeChartRows(int first, int last, int row, int col) {
    Guarded(ctx_, this, [&] {
        for (int r = first; r <= last && r < Grid->Rows(); ++r) chart_.SaveChartRow(Grid->model(), r, chosenYear());
        LoadChartGrid();
        // The reloaded chart keeps the cursor on the edited cell; the grid moves on from there.
        if (row < Grid->Rows()) Grid->Select(row, col);
    });
    // In a company chart, a row that FullyDepreciatedShowsZero accepts from columns 3, 4 and 15
    // shows 0 in column 11. This is written after the reload and only into the grid.
    for (int r = first; r <= last && r < Grid->Rows(); ++r)
        if (chart_.IsCompany() && DepreciationRules::FullyDepreciatedShowsZero(
                                      Grid->TextMatrix(r, 3), Grid->TextMatrix(r, 4), Grid->TextMatrix(r, 15)))
            Grid->setTextMatrix(r, 11, "0");
    // The grid moves on past the computed columns by its description.
}

void frmDepreciationChart::gridKeyDown(int& keyCode, int) {
    // Only key code 46 is handled, the DEL key named in the hint under the grid; row 0 is the
    // header.
    if (keyCode != 46) return;
    const int row = Grid->Row();
    if (row < 1) return;
    const double id = CellNumber(Grid->TextMatrix(row, 0));
    // A line with no id in column 0 was never stored, so it is just cleared from the grid.
    if (id == 0) {
        GridDeleteKey(*Grid, keyCode, true, "");
        return;
    }
    if (ctx_.prompt->question("Are you sure you want to DELETE this record\n\nIt will delete entry from all years.",
                              Prompt::Buttons::YesNo, Prompt::Icon::Question) == Prompt::Answer::Yes) {
        // The block goes from every year. The row is removed only when the delete ran without
        // failing.
        if (Guarded(ctx_, this, [this, id] { chart_.DeleteBlock(id); })) Grid->RemoveItem(row);
    }
    Grid->setFocus();
}

// Changes to the method are ignored until the constructor has finished.
void frmDepreciationChart::methodClicked() {
    if (!loaded_) return;
    // WDV is 0 and SLM is 1. The chart is stored with that method and reloaded.
    const int method = OptMethod0->isChecked() ? 0 : 1;
    Guarded(ctx_, this, [this, method] {
        chart_.SetMethod(method);
        LoadChartGrid();
    });
    const int row = Grid->Row();
    // After the reload, a company row whose columns 3 and 4 hold equal numbers shows 0 in column
    // 11. This is done for the current row only.
    if (chart_.IsCompany() && row >= 1 && row < Grid->Rows() &&
        CellNumber(Grid->TextMatrix(row, 3)) == CellNumber(Grid->TextMatrix(row, 4)))
        Grid->setTextMatrix(row, 11, "0");
}

void frmDepreciationChart::saveClick() {
    const int row = Grid->Row();
    Guarded(ctx_, this, [this, row] {
        // The "Saved" message appears only when SaveChartRow reports that the row changed.
        const bool changed = chart_.SaveChartRow(Grid->model(), row, chosenYear());
        LoadChartGrid();
        if (changed) ctx_.prompt->message("Record Saved Successfully", Prompt::Icon::Information);
    });
}

void frmDepreciationChart::reportClick() {
    Guarded(ctx_, this, [this] {
        ClsGrdPrint print(ctx_);
        // The printout is titled with the heading and the chosen year's text.
        print.PrintGrid("", Grid->model(), true, "0,1,2,3", 1, "", lblHeading->text() + " " + CboYears->currentText(),
                        "", 0, "2", "", true, true, false);
    });
}

// ---------------------------------------------------------------- additions and deletions

void frmDepreciationChart::openDetail(bool deletions) {
    const int row = Grid->Row();
    // Needs a named block row that is not the header or the grid's last line. With two rows or
    // fewer there is none.
    if (Grid->Rows() <= 2 || row < 1 || row >= Grid->Rows() - 1 || Grid->TextMatrix(row, 1).isEmpty()) return;
    // The block is stored and reloaded first, so that its id in column 0 can be read. If that
    // fails, the detail frame is not opened.
    if (!Guarded(ctx_, this, [this, row] {
            chart_.SaveChartRow(Grid->model(), row, chosenYear());
            LoadChartGrid();
        }))
        return;
    deletionMode_ = deletions;
    GrdAddDtl->setVisible(deletions);
    // Company deletions are stored at each edit in detailAfterEdit, so Save is hidden for them.
    cmdDtlSave->setVisible(!deletions || !chart_.IsCompany());
    blockId_ = CellNumber(Grid->TextMatrix(row, 0));
    blockName_ = Grid->TextMatrix(row, 1);
    FrameDtl->setTitle(deletions ? "Deletion Details" : "Addition Detail");
    lblBlock->setText(blockName_);
    // Esc now goes to the detail frame's Back instead of the chart's; detailBackClick swaps them
    // back.
    cmdExit->setCancel(false);
    cmdDtlBack->setCancel(true);
    FrameChart->hide();
    FrameDtl->show();
    // Marks the lines as unchanged before they load, so loading alone does not count as an unsaved
    // edit.
    detailEdits_->setChanged(false);
    Guarded(ctx_, this, [this] {
        LoadDetailGrid();
        if (deletionMode_) {
            chart_.FillAdditionDatesList(GrdAddDtl->model(), blockId_);
            GrdAddDtl->AutoSize(0, 1);
        }
    });
    GiveKeyboard(FrameDtl);
}

void frmDepreciationChart::LoadDetailGrid() {
    chart_.LoadDetailGrid(GridDtl->model(), blockId_, deletionMode_);
    GridDtl->AutoSize(0, GridDtl->Cols() - 1);
    for (int c = 1; c < GridDtl->Cols(); ++c)
        if (GridDtl->ColWidth(c) < 1500) GridDtl->setColWidth(c, 1500);
    GridDtl->SelectFirstTypedCell();
}

void frmDepreciationChart::detailAfterEdit(int row, int col) {
    // The formatting column lists differ between additions and deletions.
    if (!FormatGridCell(GridDtl->model(), {row, col}, ctx_, deletionMode_ ? "1,5,6" : "1", deletionMode_ ? "2,3" : "2",
                        "", "")) {
        GridDtl->RefuseEdit();
        // The flag tells saveDetailRows that this entry was refused during its FinishEditing.
        detailRefused_ = true;
        return;
    }
    // In a company chart, deletion lines are stored in full after every accepted cell, and the
    // edited row is then checked against the chosen year.
    if (deletionMode_ && chart_.IsCompany()) {
        Guarded(ctx_, this, [this, row] {
            chart_.SaveDetailRows(GridDtl->model(), blockId_, true);
            chart_.ValidateDeletionRow(GridDtl->model(), row, blockId_, chosenYear());
        });
    }
}

// Works like the chart's DEL key, but removes one addition or deletion line of the open block.
void frmDepreciationChart::detailKeyDown(int& keyCode, int) {
    if (keyCode != 46) return;
    const int row = GridDtl->Row();
    if (row < 1) return;
    const double id = CellNumber(GridDtl->TextMatrix(row, 0));
    if (id == 0) {
        GridDeleteKey(*GridDtl, keyCode, true, "");
        return;
    }
    if (ctx_.prompt->question("Are you sure you want to DELETE this record", Prompt::Buttons::YesNo,
                              Prompt::Icon::Question) == Prompt::Answer::Yes) {
        if (Guarded(ctx_, this, [this, id] { chart_.DeleteLine(blockId_, id, deletionMode_); }))
            GridDtl->RemoveItem(row);
    }
    GridDtl->setFocus();
}

void frmDepreciationChart::sideListDblClick() {
    const QString status = ctx_.state.CurrentClientStatus.trimmed();
    // The list copies a date only for the client statuses 10, 11 and 12.
    if (status != "10" && status != "11" && status != "12") return;
    const int listRow = GrdAddDtl->Row();
    if (GrdAddDtl->Rows() <= 1 || listRow < 1) return;
    const int row = GridDtl->Row();
    if (row < 1 || row >= GridDtl->Rows()) return;
    // Copies column 0 of the picked list row into column 3 of the current line. It then runs the
    // edit handler as if the value had been typed, which formats it and, for company deletions,
    // stores it.
    GridDtl->setTextMatrix(row, 3, GrdAddDtl->TextMatrix(listRow, 0));
    GridDtl->setCol(3);
    detailAfterEdit(row, 3);
}

void frmDepreciationChart::detailSaveClick() { saveDetailRows(true); }

// tell chooses whether a successful save shows its message. The result feeds the unsaved-edits
// prompt, which stays when the save is refused or fails.
bool frmDepreciationChart::saveDetailRows(bool tell) {
    // An entry still being typed is read first; one refused stops the save, so the user sees the cell back.
    detailRefused_ = false;
    // Finishing the edit fires detailAfterEdit, which sets detailRefused_ when it refuses the
    // value.
    GridDtl->FinishEditing();
    if (detailRefused_) return false;
    // A line is never stored without its date: it would count in no year of the chart.
    if (const auto undated = DepreciationChart::FindUndatedLine(GridDtl->model(), deletionMode_)) {
        ctx_.prompt->message(undated->message, Prompt::Icon::Information);
        // The cursor is put on column 2 of the first undated line.
        GridDtl->Select(undated->row, 2);
        GridDtl->setFocus();
        return false;
    }
    const bool stored = Guarded(ctx_, this, [this, tell] {
        if (chart_.SaveDetailRows(GridDtl->model(), blockId_, deletionMode_) && tell)
            ctx_.prompt->message("Record Saved Successfully", Prompt::Icon::Information);
        GridDtl->AutoSize(0, GridDtl->Cols() - 1);
    });
    // The lines count as saved only when the store ran without failing.
    if (stored) detailEdits_->setChanged(false);
    return stored;
}

void frmDepreciationChart::detailBackClick() {
    // If the user stays with unsaved lines, the detail frame stays open.
    if (!detailEdits_->confirmClose()) return;
    cmdDtlBack->setCancel(false);
    cmdExit->setCancel(true);
    FrameDtl->hide();
    FrameChart->show();
    // The chart is reloaded, because the block's saved additions or deletions can change its
    // computed columns.
    Guarded(ctx_, this, [this] { LoadChartGrid(); });
    GiveKeyboard(FrameChart);
}
