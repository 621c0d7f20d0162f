#include "entry/windows/frmDirectExp.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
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
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/GridControlHelpers.h"
#include "controls/UnsavedEdits.h"
#include "controls/YearGridControlLayouts.h"
#include "core/AgreeUnderLock.h"
#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "core/Prompt.h"
#include "core/Tables.h"
#include "core/TypedOverwrite.h"
#include "engine/ItemsOnFile.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "entry/ComputedAmounts.h"
#include "entry/ItemAmountSensitivity.h"
#include "entry/ItemAmountStore.h"
#include "grid/GridHelpers.h"
#include "grid/GridOverwritePlan.h"
#include "grid/StoredFigure.h"
#include "platform/AppPaths.h"

frmDirectExp::frmDirectExp(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName("frmDirectExp");
    setWindowTitle("Direct Expense");
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    LblCaption = new QLabel("INTEREST", Frame1);
    LblCaption->setObjectName("LblCaption");
    LblCaption->setAlignment(Qt::AlignCenter);
    QFont captionFont("Tahoma", 9.75);
    captionFont.setBold(true);
    LblCaption->setFont(captionFont);
    Grid = new FlexGrid(Frame1);
    Grid->setObjectName("Grid");
    Frame2 = new QFrame(Frame1);
    Frame2->setObjectName("Frame2");
    OptAuto0 = new QRadioButton("&Auto", Frame2);
    OptAuto0->setObjectName("OptAuto0");
    OptAuto1 = new QRadioButton("&Manual", Frame2);
    OptAuto1->setObjectName("OptAuto1");
    auto* options = new QHBoxLayout(Frame2);
    options->setContentsMargins(0, 0, 0, 0);
    options->addWidget(OptAuto0);
    options->addWidget(OptAuto1);
    ChkAuto = new QCheckBox("Auto &Calculate", Frame1);  // Alt+A is the option "Auto"
    ChkAuto->setObjectName("ChkAuto");
    CmdSave = NamedButton(Frame1, "CmdSave", "&Save", kEntryButtonSize);
    cmdDelete = NamedButton(Frame1, "cmdDelete", "&Delete All", kEntryButtonSize);
    cmdReport = NamedButton(Frame1, "cmdReport", "&Report", kEntryButtonSize);
    cmdExit = NamedButton(Frame1, "cmdExit", "&Back", kEntryButtonSize);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Frame2);
    bottom->addWidget(ChkAuto);
    bottom->addStretch(1);
    for (cmd* b : {CmdSave, cmdDelete, cmdReport, cmdExit}) bottom->addWidget(b);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(LblCaption);
    frameLayout->addWidget(Grid, 1);
    frameLayout->addLayout(bottom);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(Frame1);

    connect(CmdSave, &cmd::Click, this, &frmDirectExp::save);
    connect(cmdDelete, &cmd::Click, this, &frmDirectExp::deleteAll);
    connect(cmdReport, &cmd::Click, this, &frmDirectExp::report);
    connect(cmdExit, &cmd::Click, this, [this] { CloseChildWindow(this); });
    connect(OptAuto0, &QRadioButton::toggled, this, &frmDirectExp::modeChosen);
    // Cleared by the user, the years its carry placed are the user's own, stored so at the next save (the question
    // before closing asks about them like about typing). The box is no stored flag: a load clears it with the figures
    // the window stored as they were.
    connect(ChkAuto, &QCheckBox::toggled, this, [this](bool on) {
        if (on || loading_) return;
        const auto byTheBox = [this](int r, int c) {
            return FillOf(Grid->model(), r, c) == GrowthProjection::kAutoCalculate;
        };
        if (!KeepPlacedFiguresAsTyped(Grid->model(), byTheBox).isEmpty()) unsaved_->setChanged();
    });
    connect(Grid, &FlexGrid::AfterEdit, this, &frmDirectExp::afterEdit);
    connect(Grid, &FlexGrid::KeyDown, this, [this](int& key, int) { keyDown(key); });

    ApplyFormStyle(this,
                   ctx_.state.VendorSettingsDir.isEmpty() ? ctx_.paths.vendorDir() : ctx_.state.VendorSettingsDir);
    ScaleFormToScreen(this, ctx_.state);
    unsaved_ = new UnsavedEdits(ctx_, this, [this] { return storeGrid(false); });
    unsaved_->watch(Grid);
    Guarded(ctx_, this, [&] { loadForCode(ctx_.state.FlagType); });
}

void frmDirectExp::ReadOnlyCol() { mode_ = ItemAmountLayout::ReadOnlyCol(code_, ctx_.state); }

GrowthProjection frmDirectExp::rule() {
    if (sensitivity_) return ItemAmountSensitivity(ctx_, Grid->model(), code_).rule(autoMode_);
    return rule(Grid->model(), autoMode_);
}

GrowthProjection frmDirectExp::rule(FlexGridModel& grid, bool autoMode) {
    GrowthProjection::Settings s = GrowthProjection::SettingsFor(
        ctx_.state, code_, expense_ ? GrowthProjection::Layout::Expenses : GrowthProjection::Layout::Amounts, autoMode);
    s.autoCalcShown = !ChkAuto->isHidden();
    s.autoCalcTicked = ChkAuto->isChecked();
    s.schedule = LblCaption->text().simplified();
    return GrowthProjection(grid, s);
}

void frmDirectExp::loadForCode(const QString& code) {
    loading_ = true;
    code_ = code.toUpper();
    expense_ = ItemAmountLayout::IsExpenseCode(code_);
    sensitivity_ = ctx_.state.StatementType == stmt::ManufacturingSensitivity ||
                   ctx_.state.StatementType == stmt::TradingSensitivity;
    const ItemAmountLayout::Captions c = ItemAmountLayout::SetCaptions(code_, ctx_.state);
    setWindowTitle(c.windowCaption);
    LblCaption->setText(c.heading);
    Frame2->setVisible(c.showFrame2);
    OptAuto0->setVisible(!sensitivity_);
    OptAuto1->setVisible(!sensitivity_);
    // Delete All would take the amounts too, which this layout does not show; it is not offered.
    cmdDelete->setVisible(!sensitivity_);
    if (sensitivity_) {
        loadSensitivity();
        describeCells();
        Grid->SelectFirstTypedCell();
        loading_ = false;
        unsaved_->setChanged(false);
        return;
    }
    ctx_.state.ParticularsHeading = c.particularsHeading;
    const QList<GoodsItem> items = c.itemType.isEmpty() ? QList<GoodsItem>{} : ReadGoodsItems(ctx_, c.itemType);
    if (expense_)
        FormatExpenseTypeGrid(*Grid, ctx_.state);
    else
        FormatExpenseGrid(*Grid, ctx_.state);
    ReadOnlyCol();
    describeCells();
    ItemAmountLayout::BuildFixedRows(Grid->model(), code_, ctx_.state, items);
    ChkAuto->setChecked(false);
    ChkAuto->hide();
    autoMode_ = false;
    OptAuto1->setChecked(true);
    const ItemAmountStore store(ctx_, code_, expense_);
    const int stored =
        expense_ ? store.LoadExpenseRows(Grid->model()) : store.LoadAmountRows(Grid->model(), mode_.freeRows);
    if (stored == 0) {
        OptAuto0->setChecked(true);
        autoMode_ = true;
        // The stored amounts stand; only the sales are computed again from quantities and prices.
        applyMode(Grid->model(), true, code_ == fc::Sales);
    } else {
        rule().TogglePercentColumns();
    }
    // A grid of the user's own lines ends with its blank entry line, also below fixed heads that fill it (the
    // manufacturer's other income opens on its three heads).
    KeepEntryLine(Grid->model(), Grid->Rows() - 1);
    if (code_ == fc::Sales || code_ == fc::Purchases || code_ == fc::QuantitySold || expense_) ChkAuto->show();
    // The sales total is the items' sum; the export and excise amounts follow a total that is no longer the
    // stored one.
    if (code_ == fc::Sales) rule().SumSalesTotal();
    // The first key typed lands in the first cell that takes it.
    Grid->SelectFirstTypedCell();
    loading_ = false;
    unsaved_->setChanged(false);
}

void frmDirectExp::loadSensitivity() {
    ChkAuto->setChecked(false);
    ChkAuto->hide();
    autoMode_ = true;
    OptAuto0->setChecked(true);
    ItemAmountSensitivity sensitivity(ctx_, Grid->model(), code_);
    mode_ = sensitivity.mode();
    sensitivity.LoadSensitivityLayout([this](FlexGridModel&) { FormatIncreaseGrid(*Grid, ctx_.state); });
}

void frmDirectExp::ShowPercentColumnsSensitivity(bool autoMode) {
    autoMode_ = autoMode;
    rule().TogglePercentColumns();
}

QSet<double> frmDirectExp::applyMode(FlexGridModel& grid, bool autoMode, bool computeAmounts) {
    QSet<double> computed;
    if (expense_)
        ApplyModeExpenses(grid, autoMode);
    else
        computed = ApplyModeAmounts(grid, autoMode, computeAmounts);
    if (&grid == &Grid->model()) computedItems_ = computed;
    return computed;
}

void frmDirectExp::ApplyModeExpenses(FlexGridModel& grid, bool autoMode) {
    GrowthProjection g = rule(grid, autoMode);
    g.TogglePercentColumns();
    // The direct expenses grow with sales.
    g.FillDirectExpenseGrowth(ctx_);
}

QSet<double> frmDirectExp::ApplyModeAmounts(FlexGridModel& grid, bool autoMode, bool computeAmounts) {
    rule(grid, autoMode).TogglePercentColumns();
    if (computeAmounts) return FillComputedAmounts(ctx_, grid, code_, autoMode);
    return ItemsWithComputedAmounts(ctx_, grid, code_, autoMode);
}

QSet<double> frmDirectExp::switchMode(FlexGridModel& grid, bool autoMode, int row, int col) {
    const QSet<double> computed = applyMode(grid, autoMode);
    if (grid.Rows() <= 3 && grid.Cols() > 0) grid.setRows(grid.FixedRows() + 2);
    // The current row follows the new mode at once, from its estimated year on.
    rule(grid, autoMode).StepAtModeSwitch(row, col);
    return computed;
}

frmDirectExp::ModeSwitch frmDirectExp::workOutModeSwitch(bool autoMode, int row, int col) {
    ModeSwitch change{Grid->model(), {}, {}};
    change.computedItems = switchMode(change.grid, autoMode, row, col);
    change.plan.schedule = LblCaption->text().simplified();
    change.plan.action = autoMode ? "Auto" : "Manual";
    // The growth columns Auto mode hides hold typed figures too.
    GridOverwriteSpec spec;
    spec.cols = ColumnsFrom(*Grid, rule().FirstYearCol());
    spec.hiddenCols = true;
    spec.typedBefore = [this](int r, int c) { return Grid->CellKindAt(r, c) == CellKind::Typed; };
    AddGridChanges(change.plan, Grid->model(), change.grid, spec);
    return change;
}

void frmDirectExp::modeChosen(bool autoMode) {
    if (loading_ || autoMode == autoMode_) return;
    if (sensitivity_) {
        ShowPercentColumnsSensitivity(autoMode);
        unsaved_->setChanged();
        return;
    }
    // The switch is tried on a copy of the grid first; when it would write over typed figures the user is asked,
    // and No keeps the choice and every figure as they were.
    Grid->FinishEditing(false);
    const int row = Grid->Row(), col = Grid->Col();
    bool agreed = false, asked = false;
    const bool done = Guarded(ctx_, this, [&] {
        OverwritePlan plan;
        {
            Transaction tx(ctx_.db);  // never committed: what the engine stores while the trial computes is taken back
            plan = workOutModeSwitch(autoMode, row, col).plan;
        }
        agreed = AgreeAndApplyUnderLock(
            *ctx_.prompt, plan,
            [&](const OverwritePlan& named) -> std::optional<OverwritePlan> {
                // The quantities, prices and statements the switch reads stay as they are until the grid has it.
                Transaction tx(ctx_.db);
                LockCurrentProject(ctx_.db, ctx_.state);
                ModeSwitch now = workOutModeSwitch(autoMode, row, col);
                if (!now.plan.empty() && !SameChanges(now.plan, named)) return now.plan;
                tx.commit();
                Grid->model() = now.grid;
                computedItems_ = now.computedItems;
                autoMode_ = autoMode;
                return std::nullopt;
            },
            &asked);
    });
    if (!agreed) {
        loading_ = true;
        (autoMode_ ? OptAuto0 : OptAuto1)->setChecked(true);
        loading_ = false;
    } else {
        // The Auto or Manual mode is stored with the rows.
        unsaved_->setChanged();
    }
    // After a question (or a fault told) the keyboard is back in the grid, on the cell it was typing in; a choice
    // that asked nothing leaves it on the option (Alt+A/M typed in the grid give it back to the grid themselves).
    if (asked || !done) FocusField(Grid);
}

void frmDirectExp::afterEdit(int row, int col) {
    bool taken = false;
    Guarded(ctx_, this, [&] {
        if (sensitivity_) {
            taken = ItemAmountSensitivity(ctx_, Grid->model(), code_).AfterEditSensitivity({row, col});
            return;
        }
        GrowthProjection g = rule();
        taken = expense_ ? g.AfterEditExpense(ctx_, row, col) : g.AfterEditAmount(ctx_, row, col);
    });
    // The grid moves on to the next cell that takes typing (see describeCells).
    if (!taken) Grid->RefuseEdit();
}

void frmDirectExp::describeCells() {
    GridCellKinds kinds;
    if (sensitivity_) {
        kinds.kindOf = [this](int r, int c) { return ItemAmountSensitivity(ctx_, Grid->model(), code_).KindOf(r, c); };
        kinds.addsRows = mode_.freeRows;
    } else {
        kinds.kindOf = [this](int r, int c) {
            // Under Auto the estimated and projected years of an item computed from quantities and prices are the
            // program's.
            if (autoMode_ && c >= FirstComputedAmountCol && r >= 2 && !Grid->TextMatrix(r, 1).isEmpty() &&
                computedItems_.contains(Grid->ValueMatrix(r, 1)))
                return CellKind::Computed;
            return ItemAmountLayout::KindOf(Grid->model(), code_, mode_, r, c);
        };
        kinds.addsRows = mode_.freeRows || expense_;
    }
    Grid->setCellKinds(std::move(kinds));
}

void frmDirectExp::keyDown(int& key) {
    if (key != 46) return;
    const int row = Grid->Row();
    const bool freeRows = mode_.freeRows || expense_;
    const double recId = Grid->ValueMatrix(row, 0);
    // The fixed heads of the direct expenses stay; their cells are emptied like any fixed row's.
    const bool fixedHead = code_ == fc::DirectExpenses && Grid->ValueMatrix(row, 1) > 1000;
    if (recId != 0 && freeRows && !fixedHead) {
        if (ctx_.prompt->question("Are you sure you want to DELETE this record") == Prompt::Answer::Yes)
            Guarded(ctx_, this, [&] {
                ItemAmountStore(ctx_, code_, expense_).DeleteRow(recId);
                Grid->RemoveItem(row);
            });
        Grid->setFocus();
        return;
    }
    // A row not stored yet leaves the grid; an emptied cell is an edit like an empty text typed into it: the
    // total, the grown years and the export and excise rows follow it, and it counts as typed.
    GridDeleteKey(*Grid, key, freeRows && recId == 0 && !fixedHead, "2");
}

bool frmDirectExp::storeGrid(bool tell) {
    if (sensitivity_) {
        const bool ok = Guarded(ctx_, this, [&] {
            QStringList notStored;
            loading_ = true;
            const bool saved =
                ItemAmountSensitivity(ctx_, Grid->model(), code_)
                    .SaveSensitivityRows(notStored, [this](FlexGridModel&) { FormatIncreaseGrid(*Grid, ctx_.state); });
            loading_ = false;
            autoMode_ = true;
            unsaved_->setChanged(false);
            if (saved && tell) ctx_.prompt->message("Record Saved Successfully", Prompt::Icon::Information);
            if (!notStored.isEmpty())
                ctx_.prompt->message("These rows are not stored yet, so their increase or decrease was not saved: " +
                                         notStored.join(", ") +
                                         ". Save their amounts in the profit and loss account first.",
                                     Prompt::Icon::Information);
        });
        loading_ = false;
        return ok;
    }
    // The cell being typed in counts, and a line with figures is not stored without its particulars
    // unless the user says so.
    Grid->FinishEditing(false);
    const bool freeRows = mode_.freeRows || expense_;
    if (freeRows && !NameUnnamedLines(*Grid, ctx_, 2, Grid->Rows() - 1, expense_ ? 4 : 3, windowTitle())) return false;
    return Guarded(ctx_, this, [&] {
        ItemAmountStore store(ctx_, code_, expense_);
        const bool saved = expense_ ? store.SaveExpenseRows(Grid->model(), autoMode_)
                                    : store.SaveAmountRows(Grid->model(), mode_.freeRows, autoMode_);
        if (saved) {
            ctx_.state.RefreshStatementGrid = true;
            ItemAmountStore::RecomputePnL(ctx_);
        }
        // Shown again from what is stored, with the items as they stand now.
        loadForCode(code_);
        if (saved && tell) ctx_.prompt->message("Record Saved Successfully", Prompt::Icon::Information);
        if (!store.ItemsLeftOut().isEmpty())
            ctx_.prompt->message(ItemsOnFile::DeletedElsewhereMessage(store.ItemsLeftOut()), Prompt::Icon::Warning);
        if (!store.ItemsAddedElsewhere().isEmpty())
            ctx_.prompt->message(ItemsOnFile::AddedElsewhereMessage(store.ItemsAddedElsewhere()),
                                 Prompt::Icon::Information);
    });
}

void frmDirectExp::save() { storeGrid(true); }

void frmDirectExp::closeEvent(QCloseEvent* event) {
    if (!unsaved_->confirmClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmDirectExp::deleteAll() {
    if (sensitivity_) return;
    if (ctx_.prompt->question("Are You Sure, You Want To Delete The Records") != Prompt::Answer::Yes) return;
    Guarded(ctx_, this, [&] {
        ItemAmountStore(ctx_, code_, expense_).DeleteAll();
        loadForCode(code_);
    });
}

void frmDirectExp::report() {
    Guarded(ctx_, this, [&] {
        ClsGrdPrint print(ctx_);
        print.PrintGrid("", *Grid, true, "0,1,2,3", 1, "", LblCaption->text(), "", 0, "2", "", true, true, false);
    });
}
