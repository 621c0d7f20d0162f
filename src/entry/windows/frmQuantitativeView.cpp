/*
 * Shows a read-only quantitative statement one year at a time. The constructor builds a heading, a
 * year combo, the grid, a red warning label and Report and Back, then load builds the statement,
 * fills the combo and shows the first year. Choosing another year in the combo shows that year's
 * column through QuantitativeView, and filling_ keeps the combo's own refill from doing so. On
 * first show the window maximises in its MDI area and asks every other child window to close; if
 * one stays, this window closes instead.
 */
#include "entry/windows/frmQuantitativeView.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/ChildForms.h"
#include "controls/ClsGrdPrint.h"
#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FlexGrid.h"
#include "controls/FormBuilders.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "core/AppContext.h"
#include "entry/QuantitativeView.h"
#include "platform/AppPaths.h"

frmQuantitativeView::frmQuantitativeView(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName("frmQuantitativeView");
    setWindowTitle("Quantitative Details");
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    lblHeading = new QLabel(Frame1);
    lblHeading->setObjectName("lblHeading");
    lblHeading->setAlignment(Qt::AlignCenter);
    QFont headingFont("Tahoma", 9.75);
    headingFont.setBold(true);
    lblHeading->setFont(headingFont);
    Label1 = new QLabel("select Year", Frame1);
    Label1->setObjectName("Label1");
    CboYears = new QComboBox(Frame1);
    CboYears->setObjectName("CboYears");
    CboYears->setMinimumWidth(220);
    Grid = new FlexGrid(Frame1);
    Grid->setObjectName("Grid");
    LblMsgStr = new QLabel(Frame1);
    LblMsgStr->setObjectName("LblMsgStr");
    LblMsgStr->setStyleSheet("color: red;");
    LblMsgStr->setWordWrap(true);
    cmdReport = NamedButton(Frame1, "cmdReport", "&Report", kEntryButtonSize);
    cmdExit = NamedButton(Frame1, "cmdExit", "&Back", kEntryButtonSize);

    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(CboYears);
    top->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LblMsgStr, 1);
    bottom->addWidget(cmdReport);
    bottom->addWidget(cmdExit);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(lblHeading);
    frameLayout->addLayout(top);
    frameLayout->addWidget(Grid, 1);
    frameLayout->addLayout(bottom);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(Frame1);

    connect(CboYears, &QComboBox::currentIndexChanged, this, [this](int) {
        // clear and addItems also emit this signal; filling_ is true for them, so no statement is
        // shown for a half-filled list.
        if (!filling_) Guarded(ctx_, this, [&] { ShowYearStatement(); });
    });
    connect(cmdReport, &cmd::Click, this, &frmQuantitativeView::report);
    connect(cmdExit, &cmd::Click, this, [this] { CloseChildWindow(this); });

    ApplyFormStyle(this,
                   ctx_.state.VendorSettingsDir.isEmpty() ? ctx_.paths.vendorDir() : ctx_.state.VendorSettingsDir);
    ScaleFormToScreen(this, ctx_.state);
    Guarded(ctx_, this, [&] { load(); });
}

void frmQuantitativeView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // loaded_ limits the maximise and the closing of other windows to the first show.
    if (loaded_) return;
    loaded_ = true;
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub) return;
    sub->setWindowState(Qt::WindowMaximized);
    // Every other child window closes; when one stays with its typing, this window gives way to it.
    if (QMdiArea* area = sub->mdiArea(); area && !UnloadChildForms(area, this))
        QTimer::singleShot(0, sub, [sub] { sub->close(); });
}

void frmQuantitativeView::load() {
    lblHeading->setText(QuantitativeView::HeadingText(ctx_.state.BusinessNature));
    // The statement is built before the combo is filled, so the year picked while filling already
    // has figures to show.
    QuantitativeView(ctx_).BuildStatement();
    FillYearCombo();
    ShowYearStatement();
    Grid->setEditable(0);
    // The warning reads entries_, which FillYearCombo has just set, so this must follow it.
    const QString warning = QuantitativeView(ctx_).NegativeProductionWarning(entries_);
    LblMsgStr->setText(warning);
}

void frmQuantitativeView::FillYearCombo() {
    entries_ = QuantitativeView::YearEntries(ctx_.state.UnitType, ctx_.state.BaseYear, ctx_.state.ProjectionYears);
    filling_ = true;
    CboYears->clear();
    CboYears->addItems(entries_);
    filling_ = false;
    // addItems already selects the first entry; moving to -1 and back to 0 makes the second move a
    // change, so currentIndexChanged fires for the first year.
    CboYears->setCurrentIndex(-1);
    if (!entries_.isEmpty()) CboYears->setCurrentIndex(0);
}

QString frmQuantitativeView::YearColumnName(int index) const {
    // A list of year entries and a combo index go in, and QuantitativeView gives back the column
    // name for that year.
    return QuantitativeView::YearColumnName(entries_, index);
}

void frmQuantitativeView::ShowYearStatement() {
    QuantitativeView(ctx_).ShowYearStatement(Grid->model(), YearColumnName(CboYears->currentIndex()));
}

void frmQuantitativeView::report() {
    Guarded(ctx_, this, [&] {
        ClsGrdPrint print(ctx_);
        // The title is the chosen year followed by the heading in brackets, e.g.
        // "<year>(<heading>)".
        print.PrintGrid("", *Grid, true, "0,1,2,3", 1, "", CboYears->currentText() + "(" + lblHeading->text() + ")", "",
                        0, "2", "", true, true, false);
    });
}
