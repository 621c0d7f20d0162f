/*
 * The client list window: two search boxes filter a grid that ClientList fills, and picking a row
 * makes that client current and closes the window. Each change in either box refills the grid
 * through FillClientList, with the buttons and grid disabled meanwhile. Arrow and Enter keys in
 * the boxes move or pick the grid's cursor row without leaving the box. Picking goes through
 * SelectCurrentRow, which hands the row to ClientList, then has the hosting WindowHost, or a
 * CurrentProject when there is no host, save and restore the selection. The frame is laid out at
 * fixed pixel positions, scaled on construction and re-centred on every resize.
 */
#include "clients/windows/FrmDispalyEmpList.h"

#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QShortcut>

#include "controls/ChildForms.h"
#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FlexGrid.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/TextWym.h"
#include "controls/WindowHost.h"
#include "core/AppContext.h"
#include "core/CurrentProject.h"
#include "core/Prompt.h"
#include "grid/GridSpreadsheetFile.h"

namespace {
// Key codes arrive as plain integers through the KeyDown signals; setting one to 0 stops the
// control from acting on it too.
constexpr int kKeyEnter = 13;
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;
// The frame that holds the boxes, the list and the buttons (pixels).
constexpr int kFrameWidth = 760;
constexpr int kFrameHeight = 430;
}  // namespace

FrmDispalyEmpList::FrmDispalyEmpList(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx), list_(ctx) {
    setObjectName("FrmDispalyEmpList");
    setWindowTitle("Client List");
    // Forty pixels wider than the frame, which resizeEvent then centres.
    resize(kFrameWidth + 40, 490);

    frame_ = new QFrame(this);
    frame_->setObjectName("Frame1");
    // Scaled to the screen with its controls (a fixed size would leave the buttons outside it).
    frame_->resize(kFrameWidth, kFrameHeight);

    auto* lblCode = new QLabel("Code", frame_);
    lblCode->setObjectName("Label1");
    lblCode->setGeometry(10, 8, 200, 18);
    searchCode_ = new TextWym(frame_, ctx_.prompt);
    searchCode_->setObjectName("Search_Text2");
    searchCode_->setMaxLength(25);
    searchCode_->setGeometry(10, 28, 200, 24);
    auto* lblName = new QLabel("Name", frame_);
    lblName->setObjectName("Label2");
    lblName->setGeometry(220, 8, 530, 18);
    searchName_ = new TextWym(frame_, ctx_.prompt);
    searchName_->setObjectName("Search_Text");
    searchName_->setMaxLength(200);
    searchName_->setGeometry(220, 28, 530, 24);

    vsfEmpList_ = new FlexGrid(frame_);
    vsfEmpList_->setObjectName("vsfEmpList");
    vsfEmpList_->setGeometry(10, 60, kFrameWidth - 20, kFrameHeight - 110);

    // Buttons are 110 wide and placed 120 apart from the right: Back at 760 - 120 = 640 ends at
    // 750, leaving 10 pixels to the frame's edge.
    auto button = [&](const char* name, const QString& caption, int x) {
        auto* b = new cmd(caption, frame_);
        b->setObjectName(name);
        b->setGeometry(x, kFrameHeight - 40, 110, 30);
        return b;
    };
    cmd1_ = button("cmd1", "Copy to &Excel", kFrameWidth - 470);
    cmd1_->setVisible(false);
    cmdCreate_ = button("cmdCreate", "&Create Client", kFrameWidth - 360);
    cmdSelect_ = button("cmdSelect", "&Select", kFrameWidth - 240);
    cmdExit_ = button("cmdExit", "&Back", kFrameWidth - 120);

    // Both boxes feed the same refill, so the list is always filtered by code and name together.
    connect(searchName_, &TextWym::Change, this, &FrmDispalyEmpList::searchChanged);
    connect(searchCode_, &TextWym::Change, this, &FrmDispalyEmpList::searchChanged);
    for (TextWym* box : {searchCode_, searchName_})
        connect(box, &TextWym::KeyDown, this, [this](int& keyCode, int&) { searchKeyDown(keyCode); });
    // Enter is consumed so the grid does not act on it as well; fromButton false means a missing
    // row is passed over with no message.
    connect(vsfEmpList_, &FlexGrid::KeyDown, this, [this](int& keyCode, int) {
        if (keyCode != kKeyEnter) return;
        keyCode = 0;
        SelectCurrentRow(false);
    });
    connect(vsfEmpList_, &FlexGrid::DblClick, this, [this] { SelectCurrentRow(false); });
    // Only the Select button reports a missing row to the user.
    connect(cmdSelect_, &cmd::Click, this, [this] { SelectCurrentRow(true); });
    connect(cmdExit_, &cmd::Click, this, [this] { close(); });
    // Without a WindowHost around this window nothing opens.
    connect(cmdCreate_, &cmd::Click, this, [this] {
        Guarded(ctx_, this, [&] {
            if (WindowHost* host = WindowHost::of(this)) host->openWindow("frmCreateClient");
        });
    });
    connect(cmd1_, &cmd::Click, this, [this] { GetExcelFilePath(); });
    // F12 anywhere in the window goes back to the previous control.
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    f12->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f12, &QShortcut::activated, this, [this] { focusPreviousChild(); });

    // Load: scale, the common look, the grid's focus rectangle, the list.
    ScaleFormToScreen(this, ctx_.state);
    vsfEmpList_->setFixedCols(0);
    ApplyFormStyle(this, ctx_.state.VendorSettingsDir);
    vsfEmpList_->setFocusRect(5);
    // The first fill, before the user has typed into either box.
    Guarded(ctx_, this, [&] { FillClientList(); });
}

void FrmDispalyEmpList::prcGridEmpListHeadNew() { list_.prcGridEmpListHeadNew(*vsfEmpList_); }

// Redraw stays off while ClientList rebuilds the rows and the columns are sized, so the grid
// paints once when it is turned back on.
void FrmDispalyEmpList::FillClientList() {
    FlexGrid& g = *vsfEmpList_;
    g.setRedraw(false);
    list_.FillClientList(g, searchCode_->text(), searchName_->text());
    // Row 0 is the heading, so the top row is never set below 1.
    g.setTopRow(g.Row() > 0 ? g.Row() : 1);
    if (g.Cols() > 0) {
        g.AutoSize(0, g.Cols() - 1);
        // The last column takes the rest of the grid's width.
        int others = 0;
        for (int c = 0; c < g.Cols() - 1; ++c) others += g.isColVisible(c) ? g.ColWidth(c) : 0;
        // Widths are in twips, so the viewport's pixels are converted first. Example: visible
        // columns before the last sum to 5000 and the viewport is 9000 twips, so rest is 4000; a
        // last column of 3000 widens to 4000, one of 4500 keeps its width. Hidden columns are not
        // counted.
        const int rest = PixelsToTwips(g.viewport()->width()) - others;
        if (rest > g.ColWidth(g.Cols() - 1)) g.setColWidth(g.Cols() - 1, rest);
    }
    // With data rows the cursor goes to row 1, and to column 1 when there is one. With only the
    // heading row the cursor is left where it is.
    if (g.Rows() > 1 && g.Cols() > 1) {
        g.setRow(1);
        g.setCol(1);
    } else if (g.Rows() > 1) {
        g.setRow(1);
    }
    g.setTopRow(1);
    g.setRedraw(true);
}

void FrmDispalyEmpList::searchChanged() {
    // No click or key can reach a grid that is being refilled.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdSelect_, cmdCreate_, cmdExit_, vsfEmpList_})
        w->setEnabled(false);
    Guarded(ctx_, this, [&] { FillClientList(); });
    for (QWidget* w : std::initializer_list<QWidget*>{cmdSelect_, cmdCreate_, cmdExit_, vsfEmpList_})
        w->setEnabled(true);
}

// Putting the row at the top keeps it in view while arrows are pressed in a search box.
void FrmDispalyEmpList::moveCursor(int row) {
    vsfEmpList_->setRow(row);
    vsfEmpList_->setTopRow(row);
}

void FrmDispalyEmpList::searchKeyDown(int& keyCode) {
    FlexGrid& g = *vsfEmpList_;
    // Bounded to rows 1 through Rows()-1. With four rows (heading plus three), Down on row 3 does
    // nothing and Up on row 1 does nothing. The key is consumed either way, so the box's caret
    // does not move.
    if (keyCode == kKeyUp) {
        if (g.Row() > 1) moveCursor(g.Row() - 1);
        keyCode = 0;
    } else if (keyCode == kKeyDown) {
        if (g.Row() < g.Rows() - 1) moveCursor(g.Row() + 1);
        keyCode = 0;
    } else if (keyCode == kKeyEnter) {
        keyCode = 0;
        // Enter picks only when there is at least one client row.
        if (g.Rows() > 1) SelectCurrentRow(false);
    }
}

void FrmDispalyEmpList::SelectCurrentRow(bool fromButton) {
    const int row = vsfEmpList_->Row();
    // Row 0 is the heading, and a row past the end is possible when the grid is empty.
    if (row < 1 || row >= vsfEmpList_->Rows()) {
        if (fromButton) ctx_.prompt->message("Invalid Selection", Prompt::Icon::Critical, ctx_.state.ProductTitle);
        return;
    }
    // The host's restore can close windows, this one among them. If so, the QPointer becomes null
    // and close is skipped.
    QPointer<FrmDispalyEmpList> self(this);
    const bool done = Guarded(ctx_, this, [&] {
        list_.takeRow(*vsfEmpList_, row);
        if (WindowHost* host = WindowHost::of(this)) {
            host->SaveCurrentSelection();
            // The windows of the project on show close first; one that stays with its typing keeps that project,
            // and the user goes back to it.
            host->RestoreLastSelection(this);
        } else {
            // Without a host, a CurrentProject on the shared context does the same save and
            // restore.
            CurrentProject selection(ctx_);
            selection.SaveCurrentSelection();
            selection.RestoreLastSelection();
        }
    });
    // Guarded's result tells whether the body ran to its end. A failed pick leaves the window open
    // on the list.
    if (done && self) close();
}

void FrmDispalyEmpList::GetExcelFilePath() {
    const QString file = QFileDialog::getSaveFileName(this, "Save As", QString(), "Microsoft Excel Documents (*.xlsx)");
    // An empty name means the dialog was cancelled.
    if (file.isEmpty()) return;
    Guarded(ctx_, this, [&] {
        // A failed write is raised inside Guarded, so it is reported like any other error and
        // OpenExcelSheet is not reached.
        if (!SaveListAs(file)) throw std::runtime_error(("The file could not be written: " + file).toStdString());
        OpenExcelSheet(file);
    });
}

// Saves the grid's model, heading row included.
bool FrmDispalyEmpList::SaveListAs(const QString& file) { return SaveGridAsSpreadsheet(vsfEmpList_->model(), file); }

void FrmDispalyEmpList::OpenExcelSheet(const QString&) {}

void FrmDispalyEmpList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Centred across, a quarter of the free height from the top.
    const int x = std::max(0, (width() - frame_->width()) / 2);
    const int y = std::max(0, (height() - frame_->height()) / 4);
    frame_->move(x, y);
}

void FrmDispalyEmpList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    MakeFramelessMaximised(this);
}
