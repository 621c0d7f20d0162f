/*
 * Wraps a FlexGrid under a strip of buttons and two menus, and passes the grid's events on as its
 * own signals. Strip buttons and menu items reach the same members, such as exports, printing,
 * navigation, freezing, zoom and the auto filter. The control keeps the lock flag, the end of the
 * last selection (used by Copy and Paste), the auto filter state and the summary function, all
 * changed only through these members. Menus, file dialogs, opening files and modal dialogs go
 * through the replaceable function members popup, askSaveFileName, openFile and runDialog.
 */
#include "controls/WymGridControl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QUrl>

#include "controls/ClsGrdPrint.h"
#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FlexGrid.h"
#include "controls/FrmColumnSetting.h"
#include "controls/Frmfind.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "grid/GridControlSheet.h"
#include "grid/GridXmlExport.h"

using WymGridRules::SummaryFunction;

namespace {

const QColor StripColour(181, 201, 238);
// Sizes are kept in twips and turned into pixels by px. The grid starts at 390 while the strip is
// 405 tall, so the strip, created after the grid, lies over the grid's top edge.
constexpr int StripHeightTwips = 405;
constexpr int GridTopTwips = 390;

int px(int twips) { return TwipsToPixels(twips); }

// The pictures of the strip's buttons: small drawings of our own.
QImage toolPicture(const QString& kind) {
    // Each picture is a 16 by 16 drawing on a transparent background. Any kind not named below
    // gets an arrow, so "previous" and "top" point up.
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x20, 0x30, 0x60);
    p.setPen(QPen(ink, 1.2));
    if (kind == "excel") {
        p.fillRect(QRectF(2, 2, 12, 12), QColor(0x21, 0x73, 0x46));
        p.setPen(QPen(Qt::white, 1.8));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
    } else if (kind == "xml") {
        p.drawPolyline(QPolygonF({QPointF(5, 4), QPointF(1.5, 8), QPointF(5, 12)}));
        p.drawPolyline(QPolygonF({QPointF(11, 4), QPointF(14.5, 8), QPointF(11, 12)}));
        p.drawLine(QPointF(9.5, 3), QPointF(6.5, 13));
    } else if (kind == "print") {
        p.drawRect(QRectF(4.5, 1.5, 7, 4));
        p.setBrush(QColor(0xD0, 0xD0, 0xD0));
        p.drawRect(QRectF(1.5, 5.5, 13, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 9.5, 7, 5));
    } else if (kind == "search" || kind == "zoomin" || kind == "zoomout") {
        p.drawEllipse(QRectF(2, 2, 8.5, 8.5));
        p.setPen(QPen(ink, 2.2));
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
        p.setPen(QPen(ink, 1.2));
        if (kind != "search") p.drawLine(QPointF(4, 6.25), QPointF(8.5, 6.25));
        if (kind == "zoomin") p.drawLine(QPointF(6.25, 4), QPointF(6.25, 8.5));
    } else if (kind == "columns") {
        for (int i = 0; i < 3; ++i) p.drawRect(QRectF(1.5 + i * 4.5, 2.5, 4, 11));
    } else {
        // Navigation arrows: a triangle, with a bar for the first and the last row.
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        // Only "next" and "bottom" point down.
        const bool down = kind == "next" || kind == "bottom";
        if (down)
            p.drawPolygon(QPolygonF({QPointF(3, 5), QPointF(13, 5), QPointF(8, 11)}));
        else
            p.drawPolygon(QPolygonF({QPointF(3, 11), QPointF(13, 11), QPointF(8, 5)}));
        if (kind == "top") p.fillRect(QRectF(3, 2.5, 10, 1.6), ink);
        if (kind == "bottom") p.fillRect(QRectF(3, 12, 10, 1.6), ink);
    }
    return img;
}

}  // namespace

// The grid must exist before buildStrip, buildMenus and connectGrid, since each of them uses
// grid_.
WymGridControl::WymGridControl(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName("WymGridControl");
    resize(px(10680), px(4185));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, StripColour);
    setPalette(pal);

    grid_ = new ::FlexGrid(this);
    grid_->setObjectName("Grid");
    buildStrip();
    buildMenus();
    connectGrid();

    // The default function members are set here and can be replaced afterwards to run without
    // modal windows. A null popup shows no menu and chooses nothing.
    popup = [](QMenu& menu, const QPoint& pos) { return menu.exec(pos); };
    askSaveFileName = [this](const QString& title, const QString& filter, const QString& suffix) {
        QString file = QFileDialog::getSaveFileName(this, title, QString(), filter);
        // A name typed without an extension gets the given suffix: "report" becomes "report.xlsx".
        // A cancelled dialog gives an empty name, which callers treat as "do nothing".
        if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty()) file += "." + suffix;
        return file;
    };
    openFile = [](const QString& file) { return QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
    runDialog = [](QDialog& dialog) { dialog.exec(); };

    // Initial look: the strip's colour behind the cells, a light selection with black text, raised
    // headings, columns the user can widen, the selection always shown, free selection.
    grid_->setBackColorBkg(StripColour);
    grid_->setBackColorSel(FlexColor(0xFFC0C0));
    grid_->setForeColorSel(Qt::black);
    grid_->setGridLinesFixed(13);
    grid_->setAllowUserResizing(1);
    grid_->setHighLight(1);
    grid_->setSelectionMode(0);
    reportHeading_.clear();
    printClientHeading_ = false;
    printAssYear_ = false;
}

WymGridControl::~WymGridControl() = default;

void WymGridControl::buildStrip() {
    pictab_ = new QWidget(this);
    pictab_->setObjectName("pictab");
    pictab_->setAutoFillBackground(true);
    QPalette pal = pictab_->palette();
    pal.setColor(QPalette::Window, StripColour);
    pictab_->setPalette(pal);
    pictab_->installEventFilter(this);
    // Strip controls are two pixels shorter than the strip and sit one pixel from its top.
    const int h = px(StripHeightTwips) - 2;

    // Positions and widths are in twips and are converted by px here.
    auto button = [&](cmd*& b, const char* name, const QString& tip, const QString& picture, int left, int width) {
        b = new cmd(pictab_);
        b->setObjectName(name);
        b->setButtonType(5);
        b->setToolTip(tip);
        b->setPictureNormal(toolPicture(picture));
        b->setGeometry(px(left), 1, px(width), h);
    };
    button(cmdexcel_, "cmdexcel", "Excel Export", "excel", 0, 555);
    button(cmdxml_, "cmdxml", "XML Export", "xml", 555, 555);
    button(cmdreport_, "cmdreport", "Print", "print", 1110, 555);
    button(cmdsearch_, "cmdsearch", "Search", "search", 1665, 555);
    button(cmd1_, "cmd1", "Column Settings", "columns", 2220, 555);
    button(cmdtop_, "cmdtop", "Move Top", "top", 2820, 375);
    button(cmdnext_, "cmdnext", "Move Next", "next", 3195, 375);
    button(cmdprevious_, "cmdprevious", "Move Previous", "previous", 4350, 375);
    button(cmddown_, "cmddown", "Move Bottam", "bottom", 4725, 375);
    // Only the export and print buttons take the strip colour as their own background.
    for (cmd* b : {cmdreport_, cmdexcel_, cmdxml_}) b->setBackColor(StripColour);

    txtgotolineno_ = new QLineEdit(pictab_);
    txtgotolineno_->setObjectName("txtgotolineno");
    txtgotolineno_->setFrame(false);
    txtgotolineno_->setAlignment(Qt::AlignCenter);
    txtgotolineno_->setToolTip("Go To Line Number");
    txtgotolineno_->setGeometry(px(3570), 3, px(765), h - 4);

    const QFont verdana("Verdana", 8);
    auto check = [&](QCheckBox*& box, const char* name, const QString& caption, int left, int width) {
        box = new QCheckBox(caption, pictab_);
        box->setObjectName(name);
        box->setToolTip(caption);
        box->setFont(verdana);
        box->setAutoFillBackground(true);
        QPalette p = box->palette();
        p.setColor(QPalette::Window, StripColour);
        box->setPalette(p);
        box->setGeometry(px(left), 1, px(width), h);
    };
    check(ChkFreeze_, "ChkFreeze", "Freeze Column", 5190, 1600);
    check(ChkAutoFilter_, "ChkAutoFilter", "Auto Filter", 6930, 1260);

    auto picture = [&](QLabel*& label, const char* name, const QString& tip, const QString& kind, int left) {
        label = new QLabel(pictab_);
        label->setObjectName(name);
        label->setToolTip(tip);
        label->setPixmap(QPixmap::fromImage(toolPicture(kind)));
        label->setAlignment(Qt::AlignCenter);
        label->setCursor(Qt::PointingHandCursor);
        label->setGeometry(px(left), 1, px(375), h);
        label->installEventFilter(this);
    };
    picture(imgin_, "imgin", "Zoom in", "zoomin", 8400);
    picture(imgout_, "imgout", "Zoom out", "zoomout", 8790);

    // Sunken vertical rules separate the groups of controls at these twip positions.
    for (int left : {2760, 5130, 6840, 8220}) {
        auto* line = new QFrame(pictab_);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(px(left), 2, 2, h - 2);
    }

    lblsum_ = new QLabel(pictab_);
    lblsum_->setObjectName("lblsum");
    lblsum_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblsum_->setToolTip("For More function Right click on this panel");
    // The summary label stays hidden until a selection change gives it something to show.
    lblsum_->hide();
    lblsum_->installEventFilter(this);

    // The progress bar covers the left part of the strip and is shown only while printing.
    ProgressBar1_ = new QProgressBar(pictab_);
    ProgressBar1_->setObjectName("ProgressBar1");
    ProgressBar1_->setGeometry(0, 2, px(5100), h - 2);
    ProgressBar1_->hide();

    connect(cmdexcel_, &cmd::Click, this, [this] { ExportToExcel(*grid_, QString(), true, true, true, false); });
    connect(cmdxml_, &cmd::Click, this, [this] { ExportToXml(); });
    connect(cmdreport_, &cmd::Click, this, &WymGridControl::PrintFromStrip);
    connect(cmdsearch_, &cmd::Click, this, &WymGridControl::ShowFind);
    connect(cmd1_, &cmd::Click, this, &WymGridControl::ShowColumnSettings);
    connect(cmdtop_, &cmd::Click, this, [this] { Move(WymGridRules::Move::Top); });
    connect(cmdnext_, &cmd::Click, this, [this] { Move(WymGridRules::Move::Next); });
    connect(cmdprevious_, &cmd::Click, this, [this] { Move(WymGridRules::Move::Previous); });
    connect(cmddown_, &cmd::Click, this, [this] { Move(WymGridRules::Move::Bottom); });
    connect(txtgotolineno_, &QLineEdit::returnPressed, this, &WymGridControl::GoToLine);
    connect(ChkFreeze_, &QCheckBox::toggled, this, &WymGridControl::setFreezeColumn);
    connect(ChkAutoFilter_, &QCheckBox::toggled, this, &WymGridControl::setAutoFilter);
}

void WymGridControl::buildMenus() {
    menumaster_ = new QMenu(this);
    menumaster_->setObjectName("menumaster");
    actCopy_ = menumaster_->addAction("Copy");
    actCopy_->setObjectName("mnuCopy");
    actPaste_ = menumaster_->addAction("Paste");
    actPaste_->setObjectName("mnuPaste");
    connect(actCopy_, &QAction::triggered, this, &WymGridControl::Copy);
    connect(actPaste_, &QAction::triggered, this, &WymGridControl::Paste);

    // The grid menu's items follow Copy and Paste in the right-click menu.
    mnugrid_ = new QMenu(this);
    mnugrid_->setObjectName("mnugrid");
    actFreezeColumns_ = mnugrid_->addAction("Freeze Columns");
    actFreezeColumns_->setObjectName("mnuFreezeColumns");
    actFreezeColumns_->setCheckable(true);
    actFreezeRows_ = mnugrid_->addAction("Freeze Rows");
    actFreezeRows_->setObjectName("mnuFreezeRows");
    actFreezeRows_->setCheckable(true);
    mnugrid_->addSeparator();
    actExportExcel_ = mnugrid_->addAction("Export to Excel");
    actExportExcel_->setObjectName("mnuExportExcel");
    actExportXml_ = mnugrid_->addAction("Export to XML");
    actExportXml_->setObjectName("mnuExportXml");
    actPrint_ = mnugrid_->addAction("Print");
    actPrint_->setObjectName("mnuPrint");
    actPrint_->setVisible(false);
    menumaster_->addSeparator();
    // The same QAction objects are added to both menus, so a freeze checked in one shows as
    // checked in the other.
    menumaster_->addActions(mnugrid_->actions());
    // Freezes as many columns as the current column's index; unchecking sets it back to 0.
    connect(actFreezeColumns_, &QAction::toggled, this,
            [this](bool on) { grid_->setFrozenCols(on ? std::max(0, grid_->Col()) : 0); });
    connect(actFreezeRows_, &QAction::toggled, this,
            [this](bool on) { grid_->setFrozenRows(on ? std::max(0, grid_->Row()) : 0); });
    connect(actExportExcel_, &QAction::triggered, this,
            [this] { ExportToExcel(*grid_, QString(), true, true, true, false); });
    connect(actExportXml_, &QAction::triggered, this, [this] { ExportToXml(); });
    connect(actPrint_, &QAction::triggered, this, &WymGridControl::PrintWithoutHeading);

    mnuFilter_ = new QMenu(this);
    mnuFilter_->setObjectName("MnuFilter");

    mnufunction_ = new QMenu(this);
    mnufunction_->setObjectName("mnufunction");
    // Each action stores its function as data, and setSummaryFunction compares against that data
    // to move the check mark. The first check mark follows summaryFunction_ as it is when the menu
    // is built.
    auto addFunction = [this](SummaryFunction f) {
        QAction* a = mnufunction_->addAction(WymGridRules::SummaryCaption(f));
        a->setObjectName("mnu" + WymGridRules::SummaryCaption(f));
        a->setCheckable(true);
        a->setChecked(f == summaryFunction_);
        a->setData(int(f));
        connect(a, &QAction::triggered, this, [this, f] { setSummaryFunction(f); });
    };
    addFunction(SummaryFunction::None);
    mnufunction_->addSeparator();
    for (SummaryFunction f : {SummaryFunction::Average, SummaryFunction::Count, SummaryFunction::Max,
                              SummaryFunction::Min, SummaryFunction::Sum})
        addFunction(f);
}

void WymGridControl::connectGrid() {
    // The cancel flag starts as the lock state, so a locked control refuses edits unless a
    // BeforeEdit handler clears the flag.
    connect(grid_, &::FlexGrid::BeforeEdit, this, [this](int row, int col, bool& cancel) {
        cancel = locked_;
        emit BeforeEdit(row, col, cancel);
    });
    connect(grid_, &::FlexGrid::StartEdit, this,
            [this](int row, int col, bool& cancel) { emit StartEdit(row, col, cancel); });
    connect(grid_, &::FlexGrid::AfterEdit, this, [this](int row, int col) { emit AfterEdit(row, col); });
    // The go-to-line box always shows the current row after a move.
    connect(grid_, &::FlexGrid::RowColChange, this, [this] {
        txtgotolineno_->setText(QString::number(grid_->Row()));
        emit RowColChange();
    });
    connect(grid_, &::FlexGrid::AfterSelChange, this, &WymGridControl::onSelChange);
    connect(grid_, &::FlexGrid::Click, this, [this] { emit Click(); });
    connect(grid_, &::FlexGrid::DblClick, this, [this] { emit DblClick(); });
    // keyCode is passed on by reference, so a host can change or cancel the key, but changes to
    // the shift value stay in the local copy.
    connect(grid_, &::FlexGrid::KeyDown, this, [this](int& keyCode, int shift) {
        int s = shift;
        emit KeyDown(keyCode, s);
    });
    connect(grid_, &::FlexGrid::KeyPress, this, [this](int& keyAscii) { emit KeyPress(keyAscii); });
    connect(grid_, &::FlexGrid::MouseDown, this, &WymGridControl::onMouseDown);
}

void WymGridControl::resizeEvent(QResizeEvent*) {
    const int strip = px(StripHeightTwips);
    // The grid's height is the control's height less the strip's full height, and never negative.
    grid_->setGeometry(0, px(GridTopTwips), width(), std::max(0, height() - strip));
    pictab_->setGeometry(0, 0, grid_->width(), strip);
    // The summary sits at the strip's right end, after the zoom pictures.
    const int left = px(8790 + 375) + 6;
    lblsum_->setGeometry(left, 1, std::max(0, pictab_->width() - left - px(600) / 4), strip - 2);
}

// Presses on the zoom pictures are consumed whatever the button, but only the left button zooms. A
// right-click on the strip or the summary opens the summary function menu.
bool WymGridControl::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == imgin_ || watched == imgout_) && event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) Zoom(watched == imgin_ ? 1 : -1);
        return true;
    }
    if ((watched == pictab_ || watched == lblsum_) && event->type() == QEvent::ContextMenu) {
        showFunctionMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- members

void WymGridControl::setVisible_CmdExcel(bool on) { cmdexcel_->setVisible(on); }
void WymGridControl::setVisible_CmdXml(bool on) { cmdxml_->setVisible(on); }
void WymGridControl::setVisible_CmdReport(bool on) { cmdreport_->setVisible(on); }
void WymGridControl::setEnabled_CmdExcel(bool on) { cmdexcel_->setEnabled(on); }
void WymGridControl::setEnabled_CmdXml(bool on) { cmdxml_->setEnabled(on); }
void WymGridControl::setEnabled_CmdReport(bool on) { cmdreport_->setEnabled(on); }

bool WymGridControl::ShowExcelExport() const { return cmdexcel_->isEnabled(); }
void WymGridControl::setShowExcelExport(bool on) {
    cmdexcel_->setEnabled(on);
    emit PropertyChanged("ShowExcelExport");
}
bool WymGridControl::ShowXMLExport() const { return cmdxml_->isEnabled(); }
void WymGridControl::setShowXMLExport(bool on) {
    cmdxml_->setEnabled(on);
    emit PropertyChanged("ShowXMLExport");
}
void WymGridControl::setLocked(bool on) {
    locked_ = on;
    emit PropertyChanged("Locked");
}

// Missing entries default to both exports enabled and unlocked. Copy is enabled only when Excel
// export is.
void WymGridControl::readProperties(const PropertyBag& bag) {
    cmdexcel_->setEnabled(bag.read("ShowExcelExport", true).toBool());
    cmdxml_->setEnabled(bag.read("ShowXMLExport", true).toBool());
    actCopy_->setEnabled(cmdexcel_->isEnabled());
    locked_ = bag.read("Locked", false).toBool();
}

void WymGridControl::writeProperties(PropertyBag& bag) const {
    bag.write("ShowExcelExport", cmdexcel_->isEnabled());
    bag.write("ShowXMLExport", cmdxml_->isEnabled());
    bag.write("Locked", locked_);
}

QString WymGridControl::SetXMLVal(const QString& StrVal) { return GridXmlExport::SetXMLVal(StrVal); }

// ---------------------------------------------------------------- events of the inner grid

void WymGridControl::onSelChange(int oldRowSel, int oldColSel, int newRowSel, int newColSel) {
    // The summary runs from the grid's current cell to the new selection's row. The new end is
    // kept for Copy and Paste.
    const auto summary =
        WymGridRules::SelectionSummary(*grid_, summaryFunction_, grid_->Row(), grid_->Col(), newRowSel);
    lblsum_->setText(summary.text);
    lblsum_->setVisible(summary.visible);
    endRow_ = newRowSel;
    endCol_ = newColSel;
    emit AfterSelChange(oldRowSel, oldColSel, newRowSel, newColSel);
}

// Paste is enabled in the menu only for an editable grid.
void WymGridControl::onMouseDown(int button, int, int, int) {
    actPaste_->setEnabled(grid_->Editable() != 0);
    // The menu opens before the current cell moves to the clicked cell, so an item chosen from it
    // acts on the cell that was current before the click. A right-click leaves the menu closed
    // when the current row is 0.
    if (button == 2 && grid_->Row() != 0) runPopup(*menumaster_, QCursor::pos());
    const int mr = grid_->MouseRow(), mc = grid_->MouseCol();
    // A click outside the cells gives a negative mouse row or column, which leaves the current
    // cell where it was.
    if (mr >= 0) grid_->setRow(mr);
    if (mc >= 0) grid_->setCol(mc);
    // An arrow of the auto filter opens the column's filter menu.
    if (filterOn_ && mr == GridAutoFilter::FilterRow(*grid_) && mc >= 0 &&
        !grid_->Cell(flexcpPicture, mr, mc).value<QImage>().isNull())
        OpenFilterMenu(mc);
}

// Returns the chosen action, or nullptr when the menu was dismissed or no popup function is set.
QAction* WymGridControl::runPopup(QMenu& menu, const QPoint& globalPos) {
    return popup ? popup(menu, globalPos) : nullptr;
}

void WymGridControl::showFunctionMenu(const QPoint& globalPos) { runPopup(*mnufunction_, globalPos); }

void WymGridControl::setSummaryFunction(SummaryFunction function) {
    // The label stays hidden until the next selection change recalculates the summary with the new
    // function.
    lblsum_->hide();
    summaryFunction_ = function;
    for (QAction* a : mnufunction_->actions())
        if (a->isCheckable()) a->setChecked(a->data().toInt() == int(function));
}

// ---------------------------------------------------------------- navigation, freezing, zoom

void WymGridControl::Move(WymGridRules::Move move) {
    const auto target = WymGridRules::NavigationTarget(*grid_, move, grid_->Row());
    // When there is no target row, such as when no move is possible, nothing changes.
    if (!target) return;
    grid_->setRow(*target);
    // Scrolls so the reached row is the top visible row.
    grid_->setTopRow(grid_->Row());
}

void WymGridControl::GoToLine() {
    const auto target = WymGridRules::GoToLineTarget(*grid_, txtgotolineno_->text());
    // A negative row means the typed text named no row to go to; focus goes back to the grid
    // either way.
    if (target.row >= 0) {
        grid_->setRow(target.row);
        grid_->setTopRow(grid_->Row());
        if (target.showReached) txtgotolineno_->setText(QString::number(grid_->Row()));
    }
    grid_->setFocus();
}

void WymGridControl::setFreezeColumn(bool on) {
    // When called from code with a value the box does not show, the box is set instead, and its
    // toggled signal calls this again with matching values. This way the box and the grid never
    // disagree.
    if (ChkFreeze_->isChecked() != on) {
        ChkFreeze_->setChecked(on);  // comes back here through the box
        return;
    }
    grid_->setFrozenCols(on ? std::max(0, grid_->Col()) : 0);
}

void WymGridControl::Zoom(int points) {
    // The font size never goes below 1 point, and every column is resized to fit the new size.
    grid_->setFontSize(std::max(1.0, grid_->FontSize() + points));
    if (grid_->Cols() > 0) grid_->AutoSize(0, grid_->Cols() - 1);
}

// ---------------------------------------------------------------- auto filter

void WymGridControl::setAutoFilter(bool on) {
    if (ChkAutoFilter_->isChecked() != on) {
        ChkAutoFilter_->setChecked(on);  // comes back here through the box
        return;
    }
    // Repeated calls with the same state do nothing, so the focus rectangle and big-selection
    // settings are saved only once, at the switch on.
    if (on == filterOn_) return;
    filterOn_ = on;
    if (on) {
        keptFocusRect_ = grid_->FocusRect();
        grid_->setFocusRect(0);
        // A click on an arrow opens the menu; it must not also select the whole column.
        keptBigSelection_ = grid_->AllowBigSelection();
        grid_->setAllowBigSelection(false);
        // Freezing is turned off, box included, before the filter takes over the grid.
        setFreezeColumn(false);
        filter_.TurnOn(*grid_);
    } else {
        // The filter is removed before the saved focus and selection settings are restored.
        filter_.TurnOff(*grid_);
        grid_->setFocusRect(keptFocusRect_);
        grid_->setAllowBigSelection(keptBigSelection_);
    }
}

void WymGridControl::OpenFilterMenu(int col) {
    // A column outside the grid, or a filter that is off, opens no menu.
    if (!filterOn_ || col < 0 || col >= grid_->Cols()) return;
    const int fr = GridAutoFilter::FilterRow(*grid_);
    // The column is made current because ChooseFilterItem reads its column from the grid's current
    // column.
    grid_->setCol(col);
    const QImage kept = grid_->Cell(flexcpPicture, fr, col).value<QImage>();
    // Image1 takes the arrow's place while the menu is open; the kept picture goes back right
    // after.
    grid_->setCell(flexcpPicture, fr, col, filter_.Image1);
    mnuFilter_->clear();
    // Each action carries its index in this list as data, and ChooseFilterItem looks the item up
    // again by that index.
    const QStringList items = GridAutoFilter::MenuItems(*grid_, col);
    for (int i = 0; i < items.size(); ++i) {
        QAction* a = mnuFilter_->addAction(items[i]);
        a->setObjectName("submenu");
        a->setData(i);
    }
    // The menu opens just below the filter cell, with the cell's viewport position mapped to
    // screen coordinates.
    const QRect cell = grid_->cellRect(fr, col);
    const QPoint below = grid_->viewport()->mapToGlobal(QPoint(cell.left(), cell.bottom() + 1));
    QAction* chosen = runPopup(*mnuFilter_, below);
    // The arrow is put back before the choice, which may mark the column as filtered.
    grid_->setCell(flexcpPicture, fr, col, kept);
    if (chosen) ChooseFilterItem(chosen->data().toInt());
}

void WymGridControl::ChooseFilterItem(int index) {
    if (!filterOn_) return;
    const int col = grid_->Col();
    const QStringList items = GridAutoFilter::MenuItems(*grid_, col);
    // An index that is no longer in the list, because the list changed since the menu was built,
    // is ignored.
    if (index < 0 || index >= items.size()) return;
    filter_.Choose(*grid_, col, index, items[index]);
    // The menu offers what is still shown.
    mnuFilter_->clear();
    const QStringList left = GridAutoFilter::MenuItems(*grid_, col);
    for (int i = 0; i < left.size(); ++i) {
        QAction* a = mnuFilter_->addAction(left[i]);
        a->setObjectName("submenu");
        a->setData(i);
    }
}

// ---------------------------------------------------------------- copy and paste

void WymGridControl::Copy() {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    // The grid's selection is reset from the current cell to the end of the last selection change
    // before copying, so Clip holds that block.
    if (endRow_ >= 0 && endCol_ >= 0) grid_->Select(grid_->Row(), grid_->Col(), endRow_, endCol_);
    clipboard->setText(grid_->Clip());
}

void WymGridControl::Paste() {
    const QString text = QApplication::clipboard()->text();
    const auto plan =
        WymGridRules::PlanPaste(*grid_, text, grid_->Row(), grid_->Col(), grid_->RowSel(), grid_->ColSel(), endRow_);
    // A paste with no blocks planned (for example, nothing to paste or no place for it) does
    // nothing.
    if (plan.blocks.empty()) return;
    // The block, repeated down the selection as often as it fits, is one paste on the grid's road of a typed
    // edit: taken whole or not at all, what lands nowhere is named, and each cell raises its AfterEdit.
    QString block = plan.text;
    // Removing the trailing CR stops the joined copies from producing an empty row between them.
    // With two blocks, "a\tb\r" is pasted as "a\tb\ra\tb".
    if (block.endsWith(QLatin1Char('\r'))) block.chop(1);
    QStringList repeated;
    for (std::size_t k = 0; k < plan.blocks.size(); ++k) repeated << block;
    const int r = grid_->Row(), c = grid_->Col();
    // The whole repeated text is pasted from the first block's row in the current column. When the
    // grid refuses it, the selection and display are left as they are.
    if (!grid_->PasteText(repeated.join(QLatin1Char('\r')), plan.blocks.front().row, c)) return;
    // After a paste that succeeds, the selection shrinks back to the starting cell.
    grid_->Select(r, c);
    grid_->Refresh();
}

// ---------------------------------------------------------------- dialogs

void WymGridControl::ShowFind() {
    // Both dialogs live on the stack only for the length of runDialog and work on this control's
    // grid.
    Frmfind dialog(ctx_, this);
    dialog.FrmFindDialogShow(*grid_);
    runDialog(dialog);
}

void WymGridControl::ShowColumnSettings() {
    FrmColumnSetting dialog(ctx_, this);
    dialog.FrmShowColumnSetting(*grid_);
    runDialog(dialog);
}

// ---------------------------------------------------------------- printing and exports

bool WymGridControl::PrintGrid2(const QString& TableHeading, const FlexGridModel& Grid, bool IsMerge, int BorderSize,
                                const QString& header, const QString& header1, const QString& footer, bool Landscape,
                                bool bClientHeading, bool bPrintAssYear, int intFontSize, bool ShowWord,
                                bool ShowClientName) {
    ClsGrdPrint print(ctx_);
    // A negative value means printing has ended and hides the bar. Otherwise the maximum is kept
    // non-negative and the value is capped at it.
    print.Progress = [this](int value, int maximum) {
        if (value < 0) {
            ProgressBar1_->hide();
            return;
        }
        ProgressBar1_->setRange(0, std::max(0, maximum));
        ProgressBar1_->setValue(std::min(value, maximum));
        ProgressBar1_->show();
    };
    bool printed = false;
    // Guarded runs the print; printed stays false when it does not finish. The bar is hidden
    // afterwards in either case.
    Guarded(ctx_, this, [&] {
        printed = print.PrintGrid2(TableHeading, Grid, IsMerge, BorderSize, header, header1, footer, Landscape,
                                   bClientHeading, bPrintAssYear, intFontSize, ShowWord, ShowClientName);
    });
    ProgressBar1_->hide();
    return printed;
}

void WymGridControl::PrintFromStrip() {
    // The strip's print uses reportHeading_ as both table heading and header, unmerged, at font
    // size 8, with the two client flags as last set.
    PrintGrid2(reportHeading_, *grid_, false, 1, reportHeading_, QString(), QString(), false, printClientHeading_,
               printAssYear_, 8, true, true);
}

void WymGridControl::PrintWithoutHeading() {
    // The menu's print has no heading, merges cells, and sets both bClientHeading and
    // bPrintAssYear.
    PrintGrid2(QString(), *grid_, true, 1, QString(), QString(), QString(), false, true, true, 8, true, true);
}

void WymGridControl::RptHeaderFooter(const QString& HeaderText, bool IsShowComInfo) {
    ClsGrdPrint print(ctx_);
    print.RptHeaderFooter(*grid_, HeaderText, IsShowComInfo);
}

// Walks up the parents and takes the first sub-window's or window's title, even an empty one,
// unless a plain widget with a non-empty title is found first. Falls back to the control's own
// title.
QString WymGridControl::hostCaption() const {
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const QMdiSubWindow*>(w) || w->isWindow()) return w->windowTitle();
        if (!w->windowTitle().isEmpty()) return w->windowTitle();
    }
    return windowTitle();
}

// The caption names both the save dialog and the sheet. Cancelling the dialog returns false with
// nothing written.
bool WymGridControl::ExportToExcel(const FlexGridModel& ObjGrid, const QString& RptCaption, bool, bool, bool BorderAll,
                                   bool bFromDeprChartAddFormula) {
    const QString caption = hostCaption();
    const QString file = askSaveFileName(caption + " [Export To Excel]", "Excel workbook (*.xlsx)", "xlsx");
    if (file.isEmpty()) return false;
    bool saved = false;
    Guarded(ctx_, this, [&] {
        // The wait cursor is set inside the guarded work. When that work stops before its own
        // restore, the cursor is restored after it instead.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        GridControlSheet::Options o;
        o.sheetName = caption;
        o.RptCaption = RptCaption;
        o.BorderAll = BorderAll;
        o.formulaMode = GridControlSheet::FormulaModeOn(ctx_.settings);
        o.bFromDeprChartAddFormula = bFromDeprChartAddFormula;
        const Spreadsheet sheet = GridControlSheet::Build(ctx_, ObjGrid, o);
        QString error;
        saved = sheet.save(file, &error);
        QApplication::restoreOverrideCursor();
        if (!saved)
            ctx_.prompt->message(QString("The file %1 could not be written: %2").arg(file, error),
                                 Prompt::Icon::Critical);
    });
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // Only a file that was saved is opened.
    if (saved) OpenExcelSheet(file);
    return saved;
}

bool WymGridControl::ExportToXml() {
    // The save dialog has an empty title, and the written file is opened like a sheet once the
    // success message is shown.
    const QString file = askSaveFileName(QString(), "HTML Documents (*.xml)", "xml");
    if (file.isEmpty()) return false;
    bool written = false;
    Guarded(ctx_, this, [&] {
        QString error;
        written = GridXmlExport::WriteGridXml(*grid_, file, &error);
        if (!written) {
            ctx_.prompt->message(QString("The file %1 could not be written: %2").arg(file, error),
                                 Prompt::Icon::Critical);
            return;
        }
        ctx_.prompt->message("File has been created sucessfully on " + file, Prompt::Icon::Information);
    });
    if (written) OpenExcelSheet(file);
    return written;
}

void WymGridControl::OpenExcelSheet(const QString& file_name) {
    // With no openFile set, or when it fails, the user is told the file could not be opened.
    if (openFile && openFile(file_name)) return;
    ctx_.prompt->message("No program on this desktop could open the file:\n" + file_name, Prompt::Icon::Information);
}
