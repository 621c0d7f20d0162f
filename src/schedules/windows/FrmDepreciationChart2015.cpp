/*
 * Shows a project's depreciation classes for a chosen year and, for one saved class, the detail of
 * its opening balances and additions, all loaded and stored through register_. Two frames share
 * the window: Frame1 holds the classes' grid, the WDV/SLM choice and the year list, and FrameChild
 * holds the two detail grids on tabs. Clicking a class's "Fill Details" cell swaps to FrameChild,
 * and Back stores the details and swaps back. Two UnsavedEdits objects track the classes' grid and
 * the detail grids separately, saving through saveMain and saveDetails. MethodFlag follows the
 * radio buttons, while FYOpeningDate, FYEndDate and CurrentDepID are set in mainClick before the
 * detail grids load; the detail checks, computations and saves read them.
 */
#include "schedules/windows/FrmDepreciationChart2015.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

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
#include "schedules/AssetRegisterRules.h"

using namespace AssetRegisterRules;

namespace {

// The frames' buttons are at least this size.
constexpr QSize kButtonSize{80, 26};

// Copies one row's text, column by column, so the row rules can compute on a plain list;
// assetAfterEdit writes the result back.
QStringList rowCells(const FlexGrid& g, int row) {
    QStringList cells;
    for (int c = 0; c < g.Cols(); ++c) cells << g.TextMatrix(row, c);
    return cells;
}

}  // namespace

frmDepreciationChart2015::frmDepreciationChart2015(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), register_(ctx) {
    setObjectName("frmDepreciationChart2015");
    setWindowTitle("Depreciation Chart");
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    // Saving when the user leaves goes through saveMain without the success message, so closing or
    // switching year stores the classes quietly.
    mainEdits_ = new UnsavedEdits(ctx_, this, [this] { return saveMain(false); });
    mainEdits_->watch(Grid_Main);
    // Changing the method counts as an unsaved edit even though no cell changed, because saveMain
    // stores the method with the classes.
    for (QRadioButton* method : {OptMethod0, OptMethod1})
        connect(method, &QRadioButton::clicked, this, [this] { mainEdits_->setChanged(); });
    detailEdits_ = new UnsavedEdits(ctx_, this, [this] { return saveDetails(); });
    detailEdits_->watch(Grid_Opening);
    detailEdits_->watch(Grid_Addition);
    ApplyFormStyle(this, ctx_.state.VendorSettingsDir);
    LblCaption->setText("DEPRECIATION CHART");
    FrameChild->hide();
    Frame1->show();
    cmdExit->setCancel(true);
    years_ = register_.years();
    // loading_ keeps the currentIndexChanged handler from running yearChosen while the list fills;
    // the grid is loaded once, below.
    loading_ = true;
    for (const auto& y : years_) CboYears->addItem(y.text);
    loading_ = false;
    Guarded(ctx_, this, [this] { LoadMainGrid(); });
    refreshMethodFlag();
}

void frmDepreciationChart2015::buildControls() {
    auto* outer = new QVBoxLayout(this);
    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    auto* column = new QVBoxLayout(Frame1);
    LblCaption = new QLabel(Frame1);
    LblCaption->setObjectName("LblCaption");
    LblCaption->setAlignment(Qt::AlignCenter);
    column->addWidget(LblCaption);
    auto* top = new QHBoxLayout;
    OptMethod0 = new QRadioButton("&WDV", Frame1);
    OptMethod0->setObjectName("OptMethod0");
    OptMethod0->setChecked(true);
    OptMethod1 = new QRadioButton("Straight &Line Method (SLM)", Frame1);
    OptMethod1->setObjectName("OptMethod1");
    top->addWidget(OptMethod0);
    top->addWidget(OptMethod1);
    top->addStretch(1);
    auto* label = new QLabel("Select Year", Frame1);
    label->setObjectName("Label1");
    top->addWidget(label);
    CboYears = new QComboBox(Frame1);
    CboYears->setObjectName("CboYears");
    top->addWidget(CboYears);
    column->addLayout(top);
    Grid_Main = new FlexGrid(Frame1);
    Grid_Main->setObjectName("Grid_Main");
    Grid_Main->setEditable(2);
    SetFirstField(Frame1, Grid_Main);  // the classes are typed into; the year list only chooses what is shown
    column->addWidget(Grid_Main, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    CmdDelete = NamedButton(Frame1, "CmdDelete", "&Delete", kButtonSize);
    cmdPrint = NamedButton(Frame1, "cmdPrint", "&Report", kButtonSize);
    CmdSave = NamedButton(Frame1, "CmdSave", "&Save", kButtonSize);
    cmdExit = NamedButton(Frame1, "cmdExit", "&Back", kButtonSize);
    for (cmd* b : {CmdDelete, cmdPrint, CmdSave, cmdExit}) buttons->addWidget(b);
    column->addLayout(buttons);
    outer->addWidget(Frame1, 1);

    FrameChild = new QGroupBox("DETAIL OF OPENING/ADDITION", this);
    FrameChild->setObjectName("FrameChild");
    auto* detail = new QVBoxLayout(FrameChild);
    Label_Heading = new QLabel(FrameChild);
    Label_Heading->setObjectName("Label_Heading");
    Label_Heading->setAlignment(Qt::AlignRight);
    detail->addWidget(Label_Heading);
    SSTab1 = new QTabWidget(FrameChild);
    SSTab1->setObjectName("SSTab1");
    Grid_Opening = new FlexGrid;
    Grid_Opening->setObjectName("Grid_Opening");
    Grid_Opening->setEditable(2);
    Grid_Addition = new FlexGrid;
    Grid_Addition->setObjectName("Grid_Addition");
    Grid_Addition->setEditable(2);
    // Each tab is a panel holding its grid.
    auto tabPanel = [](const char* name, QWidget* grid) {
        auto* panel = new QWidget;
        panel->setObjectName(name);
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grid);
        return panel;
    };
    SSTab1->addTab(tabPanel("Frame_Opening", Grid_Opening), "Detail of Opening Balance");
    SSTab1->addTab(tabPanel("Frame_Addition", Grid_Addition), "Detail of Addition");
    detail->addWidget(SSTab1, 1);
    auto* detailButtons = new QHBoxLayout;
    detailButtons->addStretch(1);
    CmdDeleteDtl = NamedButton(FrameChild, "CmdDeleteDtl", "&Delete Row", kButtonSize);
    CmdSaveDtl = NamedButton(FrameChild, "CmdSaveDtl", "&Save", kButtonSize);
    CmdBack = NamedButton(FrameChild, "CmdBack", "&Back", kButtonSize);
    for (cmd* b : {CmdDeleteDtl, CmdSaveDtl, CmdBack}) detailButtons->addWidget(b);
    detail->addLayout(detailButtons);
    outer->addWidget(FrameChild, 1);

    connect(CboYears, &QComboBox::currentIndexChanged, this, [this](int) {
        // Index changes made while loading_ is set are ignored; yearChosen relies on this to move
        // the list back and forth without calling itself.
        if (!loading_) yearChosen();
    });
    // A year chosen, the keyboard goes back to the classes' grid, so that the arrows move along its rows.
    connect(CboYears, &QComboBox::activated, this, [this](int) { Grid_Main->setFocus(Qt::OtherFocusReason); });
    connect(OptMethod0, &QRadioButton::toggled, this, [this](bool) { refreshMethodFlag(); });
    connect(OptMethod1, &QRadioButton::toggled, this, [this](bool) { refreshMethodFlag(); });
    connect(Grid_Main, &FlexGrid::BeforeEdit, this,
            [this](int row, int col, bool& cancel) { mainBeforeEdit(row, col, cancel); });
    connect(Grid_Main, &FlexGrid::AfterEdit, this, [this](int row, int col) { mainAfterEdit(row, col); });
    connect(Grid_Main, &FlexGrid::Click, this, [this] { mainClick(); });
    connect(CmdSave, &cmd::Click, this, [this] { saveClick(); });
    connect(CmdDelete, &cmd::Click, this, [this] { deleteClick(); });
    connect(cmdExit, &cmd::Click, this, [this] { close(); });
    connect(Grid_Opening, &FlexGrid::BeforeEdit, this,
            [this](int row, int col, bool& cancel) { assetBeforeEdit(true, row, col, cancel); });
    connect(Grid_Addition, &FlexGrid::BeforeEdit, this,
            [this](int row, int col, bool& cancel) { assetBeforeEdit(false, row, col, cancel); });
    connect(Grid_Opening, &FlexGrid::AfterEdit, this, [this](int row, int col) { assetAfterEdit(true, row, col); });
    connect(Grid_Addition, &FlexGrid::AfterEdit, this, [this](int row, int col) { assetAfterEdit(false, row, col); });
    // The classes' types and categories take typing (an intangible class has no category; the serial
    // number follows the row); the details' figures computed from them do not, nor does the depreciation
    // of a row left on Auto.
    Grid_Main->setCellKinds({[this](int r, int c) {
                                 // Columns 0 and 1 (the stored id and the serial) and column 4
                                 // (the link) never take typing; e.g. a row whose column 2 reads
                                 // INTANGIBLE also has column 3 locked.
                                 if (c < 2 || c >= 4) return CellKind::Locked;
                                 if (c == 3 && Grid_Main->TextMatrix(r, 2) == "INTANGIBLE") return CellKind::Locked;
                                 return Grid_Main->ColComboList(c).isEmpty() ? CellKind::Typed : CellKind::Choice;
                             },
                             true});
    for (const bool opening : {true, false}) {
        FlexGrid* g = opening ? Grid_Opening : Grid_Addition;
        const int autoCol = opening ? int(Opening::AutoManual) : int(Addition::AutoManual);
        g->setCellKinds({[g, opening, autoCol](int r, int c) {
                             // A locked cell in column 0 or 1 shows as plainly locked; a locked
                             // cell further right shows as a computed value.
                             if (IsLocked(opening, c, g->TextMatrix(r, autoCol)))
                                 return c <= 1 ? CellKind::Locked : CellKind::Computed;
                             return g->ColComboList(c).isEmpty() ? CellKind::Typed : CellKind::Choice;
                         },
                         true});
    }
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) {
        // ActiveDetailFlag tells deleteRowClick which grid to act on: page 0 is the opening
        // balances, any other page the additions.
        ActiveDetailFlag = index == 0 ? "O" : "A";
        // The keys typed next go into the grid of the page just shown.
        if (FrameChild->isVisible()) GiveKeyboard(SSTab1->currentWidget());
    });
    connect(CmdSaveDtl, &cmd::Click, this, [this] { saveDetailClick(); });
    connect(CmdDeleteDtl, &cmd::Click, this, [this] { deleteRowClick(); });
    connect(CmdBack, &cmd::Click, this, [this] { backClick(); });
}

QString frmDepreciationChart2015::yearCode() const {
    // Maps the list's current index to the year code that every load and save is keyed by;
    // yearChosen briefly sets the index back so a save on leaving uses the old year.
    return DepreciationRules::YearTypeOfComboItem(years_, CboYears->currentIndex());
}

void frmDepreciationChart2015::refreshMethodFlag() {
    // Falls back to WDV when neither button is checked.
    MethodFlag = OptMethod0->isChecked() ? "WDV" : OptMethod1->isChecked() ? "SLM" : "WDV";
}

void frmDepreciationChart2015::linkStyle() {
    // Row 0 is the header. Only rows whose column 4 holds text are styled as a link, so a row with
    // no class shows none.
    for (int r = 1; r < Grid_Main->Rows(); ++r) {
        if (Grid_Main->TextMatrix(r, 4).isEmpty()) continue;
        Grid_Main->setCell(flexcpFontBold, r, 4, true);
        Grid_Main->setCell(flexcpBackColor, r, 4, FlexColor(0xC0C0C0));
        Grid_Main->setCell(flexcpAlignment, r, 4, 4);
    }
}

void frmDepreciationChart2015::LoadMainGrid() {
    // shownYear_ records which year the grid holds, so yearChosen can tell a real change and store
    // under the year being left.
    shownYear_ = CboYears->currentIndex();
    const QString method = register_.LoadMainGrid(Grid_Main->model(), yearCode());
    // An empty method from the load leaves the radio buttons as they are; any value other than WDV
    // checks SLM.
    if (!method.isEmpty()) (method == "WDV" ? OptMethod0 : OptMethod1)->setChecked(true);
    refreshMethodFlag();
    // Freshly loaded rows are not edits.
    mainEdits_->setChanged(false);
}

void frmDepreciationChart2015::yearChosen() {
    const int chosen = CboYears->currentIndex();
    // shownYear_ below zero means no year was loaded yet, so there is nothing to store.
    if (chosen != shownYear_ && shownYear_ >= 0) {
        // The rows typed for the year being left are stored under that year.
        loading_ = true;
        // The list shows the old year again while confirmClose may call saveMain, because yearCode
        // reads the list; e.g. leaving index 2 for 3 stores under index 2 and then shows 3. If the
        // user declines to leave, the list stays on the old year.
        CboYears->setCurrentIndex(shownYear_);
        const bool leave = mainEdits_->confirmClose();
        if (leave) CboYears->setCurrentIndex(chosen);
        loading_ = false;
        if (!leave) return;
    }
    Guarded(ctx_, this, [this] { LoadMainGrid(); });
}

void frmDepreciationChart2015::closeEvent(QCloseEvent* event) {
    // The detail grids are asked first; if either asks to stay, the window remains open.
    if (!detailEdits_->confirmClose() || !mainEdits_->confirmClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool frmDepreciationChart2015::saveMain(bool tell) {
    // Ends an open cell editor so the text still being typed is part of the save.
    Grid_Main->FinishEditing();
    refreshMethodFlag();
    bool changed = false;
    const bool stored = Guarded(ctx_, this, [this, &changed] {
        // SaveMainGrid reports whether anything was written; the reload that follows also clears
        // the unsaved flag through LoadMainGrid.
        changed = register_.SaveMainGrid(Grid_Main->model(), yearCode(), MethodFlag);
        LoadMainGrid();
    });
    if (changed && tell) ctx_.prompt->message("Record Saved Successfully", Prompt::Icon::Information);
    // The result is whether the guarded block succeeded, whatever changed holds.
    return stored;
}

bool frmDepreciationChart2015::saveDetails() {
    refreshMethodFlag();
    bool changed = false;
    const bool stored = Guarded(ctx_, this, [this, &changed] {
        // Rows not yet computed are computed with the current method and year dates before
        // storing; then the class's row is updated from the stored details.
        AssetRegister::ComputeUncomputedRows(Grid_Opening->model(), Grid_Addition->model(), MethodFlag, FYOpeningDate,
                                             FYEndDate);
        changed = register_.SaveDetailGrids(Grid_Opening->model(), Grid_Addition->model(), CurrentDepID, yearCode());
        register_.UpdateMainRowFromDetails(Grid_Opening->model(), Grid_Addition->model(), CurrentDepID, yearCode());
    });
    // The flag stays set on failure, so the edits are still offered for saving.
    if (stored) detailEdits_->setChanged(false);
    return stored;
}

// ---------------------------------------------------------------- classes

void frmDepreciationChart2015::mainBeforeEdit(int row, int col, bool& cancel) {
    // Column 4 is the link cell; it is opened by a click, never typed into.
    if (col >= 4) {
        cancel = true;
        return;
    }
    const QString type = Grid_Main->TextMatrix(row, 2);
    // Editing a class that already has a type or category numbers it after the row above and marks
    // its link; e.g. a row under serial 3 gets 4. With fewer than three rows the serial is left as
    // it is.
    if ((col == 2 || col == 3) && (!type.isEmpty() || !Grid_Main->TextMatrix(row, 3).isEmpty())) {
        if (Grid_Main->Rows() >= 3 && !type.isEmpty())
            Grid_Main->setTextMatrix(row, 1, QString::number(int(CellNumber(Grid_Main->TextMatrix(row - 1, 1))) + 1));
        Grid_Main->setTextMatrix(row, 4, "Fill Details");
        linkStyle();
    }
    // An intangible class's category is fixed to its type and cannot be edited.
    if (col == 3 && type == "INTANGIBLE") {
        Grid_Main->setTextMatrix(row, 3, "INTANGIBLE");
        cancel = true;
    }
}

void frmDepreciationChart2015::mainAfterEdit(int row, int col) {
    if ((col == 2 || col == 3) &&
        (!Grid_Main->TextMatrix(row, 2).isEmpty() || !Grid_Main->TextMatrix(row, 3).isEmpty())) {
        Grid_Main->setTextMatrix(row, 4, "Fill Details");
        linkStyle();
    }
    // An intangible class has no sub-type to choose: it is named as its type.
    if (col == 2 && Grid_Main->TextMatrix(row, 2) == "INTANGIBLE") Grid_Main->setTextMatrix(row, 3, "INTANGIBLE");
}

void frmDepreciationChart2015::saveClick() { saveMain(true); }

void frmDepreciationChart2015::deleteClick() {
    const int row = Grid_Main->Row();
    // Column 0 holds the stored id; 0, or no selected row, means the class was never saved, so
    // there is nothing to delete.
    const int id = row >= 1 ? int(CellNumber(Grid_Main->TextMatrix(row, 0))) : 0;
    if (id == 0) {
        ctx_.prompt->message("Selected Row Data not Saved.", Prompt::Icon::Information);
        return;
    }
    if (ctx_.prompt->question("Are You Sure, You Want To Delete selected Records And Related All Child Record.",
                              Prompt::Buttons::YesNo, Prompt::Icon::Question) != Prompt::Answer::Yes)
        return;
    Guarded(ctx_, this, [this, id] {
        register_.DeleteClass(id);
        // The grid is reloaded from the store so it shows what remains after the delete.
        LoadMainGrid();
    });
}

void frmDepreciationChart2015::mainClick() {
    // The detail context is cleared first, so a click that stops at a check leaves no class or
    // year dates from an earlier opening.
    FYOpeningDate.clear();
    FYEndDate.clear();
    CurrentDepID = 0;
    const int row = Grid_Main->Row();
    if (Grid_Main->Col() != 4 || row < 1) return;
    if (Grid_Main->TextMatrix(row, 4).isEmpty()) {
        ctx_.prompt->message("Please Fill Asset Type and Asset Category", Prompt::Icon::Information);
        return;
    }
    if (Grid_Main->TextMatrix(row, 2).isEmpty() || Grid_Main->TextMatrix(row, 3).isEmpty()) {
        ctx_.prompt->message("Please Fill Both Field", Prompt::Icon::Information);
        return;
    }
    CurrentDepID = int(CellNumber(Grid_Main->TextMatrix(row, 0)));
    if (CurrentDepID == 0) {
        ctx_.prompt->message("Save Data before you enter Fill Details.", Prompt::Icon::Information);
        return;
    }
    const QString category = Grid_Main->TextMatrix(row, 3);
    Label_Heading->setText(category);
    // Only plant and machinery may run double or triple shifts; every other category offers SINGLE
    // alone.
    const QString shifts = category == "PLANT AND MACHINERY" ? "SINGLE|DOUBLE|TRIPLE" : "SINGLE";
    // An index of -1 from an empty list is treated as the first year.
    const int index = std::max(0, CboYears->currentIndex());
    if (index >= years_.size()) return;
    const auto& year = years_[index];
    FYOpeningDate = DateToText(year.start());
    FYEndDate = DateToText(year.end());
    const bool ok = Guarded(ctx_, this, [this, index] {
        // For any year but the first, the class is carried forward from the year before it in the
        // list before its details are loaded.
        if (index > 0) register_.CarryForwardFromPreviousYear(CurrentDepID, years_[index - 1].code, yearCode());
        register_.LoadDetailGrids(Grid_Opening->model(), Grid_Addition->model(), CurrentDepID, yearCode());
    });
    // On a failed load the main frame stays shown.
    if (!ok) return;
    detailEdits_->setChanged(false);
    Grid_Opening->setColComboList(Opening::Shift, shifts);
    Grid_Addition->setColComboList(Addition::Shift, shifts);
    Frame1->hide();
    FrameChild->show();
    SSTab1->setCurrentIndex(0);
    ActiveDetailFlag = "O";
    // Escape now belongs to the detail frame's Back instead of the main frame's Back.
    cmdExit->setCancel(false);
    CmdBack->setCancel(true);
    GiveKeyboard(FrameChild);
}

// ---------------------------------------------------------------- assets

void frmDepreciationChart2015::assetBeforeEdit(bool opening, int row, int col, bool& cancel) {
    FlexGrid* g = opening ? Grid_Opening : Grid_Addition;
    // A positive limit caps the cell's typed length; zero leaves the editor's length as it was.
    const int limit = EditLimit(opening, col);
    if (limit > 0) g->setEditMaxLength(limit);
    const int autoCol = opening ? int(Opening::AutoManual) : int(Addition::AutoManual);
    const int depCol = opening ? int(Opening::DepForYear) : int(Addition::DepForYear);
    // The depreciation-for-year cell looks editable only on a Manual row; on any other row it is
    // greyed.
    if (col == depCol) {
        const bool manual = g->TextMatrix(row, autoCol).toUpper() == "MANUAL";
        g->setCell(flexcpBackColor, row, col, manual ? palette().window().color() : FlexColor(0xE0E0E0));
    }
    // Cells that IsLocked rejects for this row's Auto/Manual value cannot be edited.
    if (IsLocked(opening, col, g->TextMatrix(row, autoCol))) cancel = true;
}

void frmDepreciationChart2015::restoreLook(bool opening) {
    FlexGrid* g = opening ? Grid_Opening : Grid_Addition;
    QList<int> grey;
    if (opening) {
        using namespace Opening;
        // Computed columns of each grid; DepForYear is always grey among the additions, while the
        // opening grid colours it per row in assetBeforeEdit.
        grey = {OpeningWDV,   NodUsefulLife, Unexpired,  NodCharge, AmtForCharge, Effect,   ProfitLoss,
                ClosingGross, ClosingAccDep, ClosingNet, Rate,      FYOpening,    FYClosing};
    } else {
        using namespace Addition;
        grey = {NodUsefulLife, Unexpired,     NodCharge,  AmtForCharge, DepForYear, ProfitLoss,
                ClosingGross,  ClosingAccDep, ClosingNet, Rate,         FYOpening,  FYClosing};
    }
    for (int c : grey)
        if (g->Rows() > 1) g->setCell(flexcpBackColor, 1, c, g->Rows() - 1, c, FlexColor(0xE0E0E0));
}

void frmDepreciationChart2015::assetAfterEdit(bool opening, int row, int col) {
    FlexGrid* g = opening ? Grid_Opening : Grid_Addition;
    // The check validates the entry against the financial year's dates and returns either the text
    // to keep or the messages to show.
    const CellCheck check = opening ? CheckOpeningCell(col, g->TextMatrix(row, col), FYOpeningDate, FYEndDate)
                                    : CheckAdditionCell(col, g->TextMatrix(row, col), FYOpeningDate, FYEndDate);
    // A refused entry changes nothing: the cell keeps what it held and the row is not computed again.
    if (!check.messages.isEmpty()) {
        g->RefuseEdit();
        for (const QString& m : check.messages)
            ctx_.prompt->message(m, check.errorIcon ? Prompt::Icon::Critical : Prompt::Icon::Information);
        return;
    }
    g->setTextMatrix(row, col, check.text);
    // The row is recomputed from the edited column through a copy, and each column of the copy is
    // written back, up to the grid's width.
    QStringList cells = rowCells(*g, row);
    if (opening) {
        ComputeOpeningRow(cells, col, MethodFlag, FYOpeningDate, FYEndDate);
    } else {
        ComputeAdditionRow(cells, col, MethodFlag, FYOpeningDate, FYEndDate);
    }
    for (int c = 0; c < cells.size() && c < g->Cols(); ++c) g->setTextMatrix(row, c, cells[c]);
    // The computed columns are greyed again after the row is rewritten.
    restoreLook(opening);
}

void frmDepreciationChart2015::saveDetailClick() {
    // Unlike saveDetails, this stores the grids as they stand, without computing pending rows or
    // updating the class's row; the unsaved flag is cleared within the guarded block, after the
    // save call returns.
    Guarded(ctx_, this, [this] {
        if (register_.SaveDetailGrids(Grid_Opening->model(), Grid_Addition->model(), CurrentDepID, yearCode()))
            ctx_.prompt->message("Record Saved Successfully", Prompt::Icon::Information);
        detailEdits_->setChanged(false);
    });
}

void frmDepreciationChart2015::deleteRowClick() {
    // No active page means the detail frame was never opened.
    if (ActiveDetailFlag.isEmpty()) return;
    const bool opening = ActiveDetailFlag == "O";
    FlexGrid* g = opening ? Grid_Opening : Grid_Addition;
    const int row = g->Row();
    if (row < 1 || row >= g->Rows()) return;
    const int recId = int(CellNumber(g->TextMatrix(row, 0)));
    if (recId == 0) {
        // An unsaved row goes alone; the other unsaved entries stay.
        if (row < g->Rows() - 1) g->RemoveItem(row);
        return;
    }
    const QString question = opening ? "Are You Sure, You Want To Delete Selected Opening Record."
                                     : "Are You Sure, You Want To Delete Selected Addition Record.";
    if (ctx_.prompt->question(question, Prompt::Buttons::YesNo, Prompt::Icon::Question) != Prompt::Answer::Yes) return;
    // The row leaves the grid only when the guarded delete of the stored record succeeded.
    if (Guarded(ctx_, this, [&] { register_.DeleteAsset(CurrentDepID, yearCode(), recId, opening); }))
        g->RemoveItem(row);
}

void frmDepreciationChart2015::backClick() {
    // Back stores the class's assets; a failure keeps the frame open with what the user typed.
    if (!saveDetails()) return;
    CmdBack->setCancel(false);
    cmdExit->setCancel(true);
    FrameChild->hide();
    Frame1->show();
    // Reloading shows the class's row as saveDetails updated it.
    Guarded(ctx_, this, [this] { LoadMainGrid(); });
    GiveKeyboard(Frame1);
}
