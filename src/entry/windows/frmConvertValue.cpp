/*
 * Shows a copy of a statement grid with its amounts restated in another figure unit, and prints or
 * exports what it shows. setvGrid keeps the caller's model in source_ and shows it. Each unit
 * button calls ConvertToUnit, which rebuilds the shown model from source_ rather than from the
 * last result, so repeated conversions do not compound. shownUnit_ follows the unit on screen and
 * supplies the printed unit caption. The unit buttons are enabled only when the input unit lies in
 * 0..3.
 */
#include "entry/windows/frmConvertValue.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/ChildForms.h"
#include "controls/ClsGrdPrint.h"
#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FlexGrid.h"
#include "controls/FormBuilders.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/clsExportExcel.h"
#include "core/AppContext.h"
#include "core/CurrentProject.h"
#include "core/FigureCodes.h"
#include "entry/UnitConverter.h"
#include "platform/AppPaths.h"

namespace {

// The unit and action buttons are at least this size.
constexpr QSize kButtonSize{80, 28};

}  // namespace

frmConvertValue::frmConvertValue(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName("frmConvertValue");
    // setvGrid changes only the heading, so this title stays and is the name exportGrid passes to
    // the exporter.
    setWindowTitle("Profit & Loss");
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    // This heading stays when setvGrid is given an empty one.
    lblHeading = new QLabel("BALANCE SHEET CREDIT SIDE", Frame1);
    lblHeading->setObjectName("lblHeading");
    lblHeading->setAlignment(Qt::AlignCenter);
    QFont headingFont("Tahoma", 10);
    headingFont.setBold(true);
    lblHeading->setFont(headingFont);
    LblFigure = new QLabel(Frame1);
    LblFigure->setObjectName("LblFigure");
    LblFigure->setStyleSheet("color: red;");
    lblFormat = new QLabel(Frame1);
    lblFormat->setObjectName("lblFormat");
    Grid = new FlexGrid(Frame1);
    Grid->setObjectName("Grid");

    CmdRs = NamedButton(Frame1, "CmdRs", "Rs", kButtonSize);
    CmdThusnd = NamedButton(Frame1, "CmdThusnd", "Thousand", kButtonSize);
    CmdLakh = NamedButton(Frame1, "CmdLakh", "Lakh", kButtonSize);
    CmdCrore = NamedButton(Frame1, "CmdCrore", "Crore", kButtonSize);
    CmdExport = NamedButton(Frame1, "CmdExport", "&Export", kButtonSize);
    cmdReport = NamedButton(Frame1, "cmdReport", "&Report", kButtonSize);
    cmdBack = NamedButton(Frame1, "cmdBack", "&Back", kButtonSize);

    auto* top = new QHBoxLayout;
    top->addWidget(LblFigure);
    top->addStretch(1);
    top->addWidget(lblHeading);
    top->addStretch(1);
    top->addWidget(lblFormat);
    auto* buttons = new QHBoxLayout;
    for (cmd* b : {CmdRs, CmdThusnd, CmdLakh, CmdCrore}) buttons->addWidget(b);
    buttons->addStretch(1);
    for (cmd* b : {CmdExport, cmdReport, cmdBack}) buttons->addWidget(b);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addLayout(top);
    frameLayout->addWidget(Grid, 1);
    frameLayout->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(Frame1);

    // The indexes 0 to 3 follow the button order Rs, Thousand, Lakh, Crore, the same range the
    // constructor checks; clicking Lakh calls ConvertToUnit(2).
    connect(CmdRs, &cmd::Click, this, [this] { ConvertToUnit(0); });
    connect(CmdThusnd, &cmd::Click, this, [this] { ConvertToUnit(1); });
    connect(CmdLakh, &cmd::Click, this, [this] { ConvertToUnit(2); });
    connect(CmdCrore, &cmd::Click, this, [this] { ConvertToUnit(3); });
    connect(cmdReport, &cmd::Click, this, &frmConvertValue::report);
    connect(CmdExport, &cmd::Click, this, &frmConvertValue::exportGrid);
    connect(cmdBack, &cmd::Click, this, [this] { CloseChildWindow(this); });

    ApplyFormStyle(this,
                   ctx_.state.VendorSettingsDir.isEmpty() ? ctx_.paths.vendorDir() : ctx_.state.VendorSettingsDir);
    ScaleFormToScreen(this, ctx_.state);
    const int input = ctx_.state.InputFigureUnit;
    LblFigure->setText("Figure In " + FigureUnitName(input));
    // Until a conversion runs, the grid is taken to be in the input unit.
    shownUnit_ = input;
    // Without an input unit there is nothing to convert from.
    const bool convertible = input >= 0 && input <= 3;
    // An input unit outside 0..3, say 5, disables all four unit buttons, while Export, Report and
    // Back stay usable.
    for (cmd* b : {CmdRs, CmdThusnd, CmdLakh, CmdCrore}) b->setEnabled(convertible);
}

void frmConvertValue::setvGrid(const FlexGridModel& grid, const QString& heading) {
    source_ = grid;
    if (!heading.isEmpty()) lblHeading->setText(heading);
    // The balance sheet's assets half repeats its year headings in rows 11 and 12: not amounts.
    skipRows_.clear();
    // Cleared first so that a second call for a different statement does not keep rows 11 and 12
    // skipped.
    if (ctx_.state.StatementType == stmt::BalanceSheet) skipRows_ = {11, 12};
    Grid->model() = source_;
    // The fresh copy is shown in the input unit, so shownUnit_ is reset even after an earlier
    // conversion.
    shownUnit_ = ctx_.state.InputFigureUnit;
}

void frmConvertValue::ConvertToUnit(int unit) {
    ::ConvertToUnit(Grid->model(), source_, unit, ctx_.state.InputFigureUnit, skipRows_);
    shownUnit_ = unit;
}

void frmConvertValue::report() {
    Guarded(ctx_, this, [&] {
        ClsGrdPrint print(ctx_);
        // The caption comes from shownUnit_, so a printout after a conversion names the unit on
        // screen, not the input unit.
        print.UnitCaption = CurrentProject::InputFigureCaption(shownUnit_);
        print.PrintGrid("", *Grid, true, "0,1,2,3", 1, "", lblHeading->text(), "", 0, "2", "", true, true, false);
    });
}

void frmConvertValue::exportGrid() {
    Guarded(ctx_, this, [&] {
        clsExportExcel exporter(ctx_);
        // The export writes the grid as shown, in the converted unit.
        exporter.funcExpExcel(*Grid, windowTitle(), this);
    });
}
