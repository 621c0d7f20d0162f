/*
 * Modal dialog for correcting one loan kind's year-end balances. The constructor reads the
 * derived-row conditions, lays out the year grid, and fills it with the balances of the code
 * given. Back commits any open edit, saves, rebuilds through LoanBalances, then closes.
 */
#include "entry/windows/FrmCharts.h"

#include <QLabel>
#include <QVBoxLayout>

#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FlexGrid.h"
#include "controls/FormBuilders.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/GridControlHelpers.h"
#include "controls/YearGridControlLayouts.h"
#include "core/AppContext.h"
#include "entry/LoanBalances.h"
#include "platform/AppPaths.h"

FrmCharts::FrmCharts(AppContext& ctx, const QString& code, QWidget* parent)
    : QDialog(parent), varFlagStr(code.toUpper()), ctx_(ctx) {
    setObjectName("FrmCharts");
    setWindowTitle("Closing Balance");
    // The title bar has no close or help button, which leaves Back as the way out.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                   ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));
    setModal(true);
    resize(900, 420);
    LblCaption = new QLabel(this);
    LblCaption->setObjectName("LblCaption");
    LblCaption->setAlignment(Qt::AlignCenter);
    Grid = new FlexGrid(this);
    Grid->setObjectName("Grid");
    cmdExit = NamedButton(this, "cmdExit", "&Back", kEntryButtonSize);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblCaption);
    layout->addWidget(Grid, 1);
    layout->addWidget(cmdExit, 0, Qt::AlignRight);

    connect(cmdExit, &cmd::Click, this, &FrmCharts::Back);
    // Only the balances of the typed years take typing; Enter and Tab go on alike to the next of them
    // in the row, then to the next row's.
    // The balances of a cash credit linked with the profit and loss account are the loan's own schedule.
    Guarded(ctx_, this, [&] { derived_ = DerivedRows::Conditions::Read(ctx_); });
    Grid->setCellKinds({[this](int r, int c) {
        // A column must first be editable for the loan code. The year index is then c - 3, and the
        // row's columns 1 and 0 decide whether the cell is computed.
        if (!LoanBalances::IsEditableColumn(varFlagStr, c)) return CellKind::Locked;
        return DerivedRows::IsDerived(derived_, varFlagStr, Grid->ValueMatrix(r, 1), c - 3,
                                      DerivedRows::FirstShownYear(ctx_.state.UnitType), QString(),
                                      Grid->ValueMatrix(r, 0))
                   ? CellKind::Computed
                   : CellKind::Typed;
    }});
    connect(Grid, &FlexGrid::AfterEdit, this, [this](int row, int col) {
        // An entry that FormatGridCell rejects is refused, so the cell keeps its previous value.
        if (!FormatGridCell(Grid->model(), {row, col}, ctx_, "2", "", "", "")) Grid->RefuseEdit();
    });
    connect(Grid, &FlexGrid::KeyDown, this, [this](int& key, int) {
        if (key == 46) GridDeleteKey(*Grid, key, false, "2,5,6,7,8,9,10,11,12");
    });

    ApplyFormStyle(this,
                   ctx_.state.VendorSettingsDir.isEmpty() ? ctx_.paths.vendorDir() : ctx_.state.VendorSettingsDir);
    ScaleFormToScreen(this, ctx_.state);
    // The year layout must exist before FillBalanceGrid writes into its columns.
    FormatYearGrid(*Grid, ctx_.state, false);
    LblCaption->setText(LoanBalances::CaptionFor(varFlagStr));
    Guarded(ctx_, this, [&] { LoanBalances::FillBalanceGrid(Grid->model(), ctx_, varFlagStr); });
    Grid->SelectFirstTypedCell();
}

void FrmCharts::Back() {
    // This commits a cell that is still being edited, so the save reads its value.
    Grid->FinishEditing();
    Guarded(ctx_, this, [&] { LoanBalances::SaveAndRebuild(Grid->model(), ctx_, varFlagStr); });
    done(QDialog::Accepted);
}
