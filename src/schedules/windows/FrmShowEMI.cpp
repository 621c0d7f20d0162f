/*
 * Builds the interest-chart window: a centred heading, the chart grid and Print, Export and Back
 * buttons inside one frame. Once the window is styled, the constructor lays out the grid's columns
 * and fills it from InterestChart. Printing, exporting and the first fill each run inside Guarded,
 * so a failure in any of them is handled the same way. The grid's model is the only data the
 * buttons read.
 */
#include "schedules/windows/FrmShowEMI.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/ClsGrdPrint.h"
#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FlexGrid.h"
#include "controls/FormStyle.h"
#include "controls/clsExportExcel.h"
#include "core/AppContext.h"
#include "schedules/InterestChart.h"

FrmShowEMI::FrmShowEMI(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName("FrmShowEMI");
    setWindowTitle("Interest Chart");
    // Back calls close(), so with this attribute leaving the window also destroys it; a caller
    // must not hold on to the pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);
    FraEMI = new QFrame(this);
    FraEMI->setObjectName("FraEMI");
    auto* column = new QVBoxLayout(FraEMI);
    lblHeading = new QLabel("Interest Chart", FraEMI);
    lblHeading->setObjectName("lblHeading");
    lblHeading->setAlignment(Qt::AlignCenter);
    column->addWidget(lblHeading);
    Grid = new FlexGrid(FraEMI);
    Grid->setObjectName("Grid");
    column->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdP = new cmd("&Print", FraEMI);
    cmdP->setObjectName("cmdP");
    cmdEx = new cmd("&Export", FraEMI);
    cmdEx->setObjectName("cmdEx");
    cmdBack = new cmd("&Back", FraEMI);
    cmdBack->setObjectName("cmdBack");
    for (cmd* b : {cmdP, cmdEx, cmdBack}) {
        b->setMinimumSize(80, 26);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    outer->addWidget(FraEMI);
    connect(cmdP, &cmd::Click, this, [this] { cmdPClick(); });
    connect(cmdEx, &cmd::Click, this, [this] { cmdExClick(); });
    connect(cmdBack, &cmd::Click, this, [this] { close(); });

    ApplyFormStyle(this, ctx_.state.VendorSettingsDir);
    SetChartGrid();
    // The fill runs last, after the style and the first column layout, because it writes into the
    // model that SetChartGrid has just shaped.
    Guarded(ctx_, this, [this] { FillChartGrid(); });
}

// The column layout is sized from the grid's current viewport width, so it follows however wide
// the window is when called.
void FrmShowEMI::SetChartGrid() { InterestChart::SetChartGrid(Grid->model(), Grid->viewport()->width() * 15); }

void FrmShowEMI::FillChartGrid() {
    // The layout is set again before each fill, so a repeated call starts from freshly laid-out
    // columns rather than the previous fill's rows.
    SetChartGrid();
    InterestChart::FillChartGrid(ctx_, Grid->model());
}

void FrmShowEMI::cmdPClick() {
    Guarded(ctx_, this, [this] {
        ClsGrdPrint print(ctx_);
        print.PrintGrid("", Grid->model(), true, "0,1,2,3,4,5", 1, "", "INTEREST CHART", "", 0, "1", "", true, true,
                        false);
    });
}

void FrmShowEMI::cmdExClick() {
    // The export takes the window title as its name and this window as its parent.
    Guarded(ctx_, this, [this] { clsExportExcel(ctx_).funcExpExcel(Grid->model(), windowTitle(), this); });
}
