/*
 * Shows a read-only report of every reminder note of this program. The grid lists them and a
 * read-only RichTextBox beside it shows the selected row's note. The constructor fills the grid
 * once through ReminderNotes::FillReport, which stores each note's RTF in a hidden column;
 * showCurrentNote reads that column whenever the grid's row or column changes. Print hands the
 * grid to the grid control's printing, and resizeEvent lays the widgets out from twip measures.
 */
#include "reminders/windows/FrmQylReminderList.h"

#include <QFrame>

#include "controls/ChildForms.h"
#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FlexGrid.h"
#include "controls/FormStyle.h"
#include "controls/RichTextBox.h"
#include "controls/WymGridControl.h"
#include "core/AppContext.h"
#include "reminders/ReminderNotes.h"

namespace {
constexpr const char* ReportTitle = "Reminder Report";
}

FrmQylReminderList::FrmQylReminderList(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName("FrmQylReminderList");
    setWindowTitle(ReportTitle);
    resize(800, 490);
    WymGridControl1_ = new WymGridControl(ctx_, this);
    WymGridControl1_->setObjectName("WymGridControl1");
    WymGridControl1_->setShowExcelExport(true);
    WymGridControl1_->setShowXMLExport(true);
    WymGridControl1_->setLocked(false);
    // The grid control's own Print button heads its pages as the report's Print does.
    WymGridControl1_->setReportHeading(ReportTitle);
    RText_ = new RichTextBox(this);
    RText_->setObjectName("RText");
    RText_->setReadOnly(true);
    separator_ = new QFrame(this);
    separator_->setObjectName("Picture1");
    separator_->setFrameShape(QFrame::HLine);
    separator_->setFixedHeight(2);
    cmd1_ = new cmd("&Print", this);
    cmd1_->setObjectName("cmd1");
    cmd1_->setButtonType(3);
    cmd1_->resize(90, 28);
    CmdClose_ = new cmd("E&xit", this);
    CmdClose_->setObjectName("CmdClose");
    CmdClose_->setButtonType(3);
    CmdClose_->resize(90, 28);
    connect(cmd1_, &cmd::Click, this, [this] { Print(); });
    connect(CmdClose_, &cmd::Click, this, [this] { close(); });

    // Load: the common look, the list, the current row's note, no range selection.
    ApplyFormStyle(this, ctx_.state.VendorSettingsDir);
    // The list is built once here; the window is not refreshed later.
    FlexGrid& grid = VsGrid();
    Guarded(ctx_, this, [&] {
        // Redraw is turned off while rows are added and turned back on only if the fill succeeds.
        grid.setRedraw(false);
        ReminderNotes(ctx_).FillReport(grid);
        // The number and the name fit their texts; the reminder, a page long at times, gets a line.
        grid.AutoSize(ReminderNotes::NumberColumn, ReminderNotes::NameColumn);
        grid.setColWidth(ReminderNotes::ReminderColumn, 6000);
        grid.setRedraw(true);
        // Selects the first data row when there is one, so the note pane shows a note at once; an
        // empty report keeps its default row.
        if (grid.Rows() > grid.FixedRows()) grid.setRow(grid.FixedRows());
    });
    showCurrentNote();
    grid.setAllowSelection(false);
    connect(&grid, &FlexGrid::RowColChange, this, &FrmQylReminderList::showCurrentNote);
}

FlexGrid& FrmQylReminderList::VsGrid() const { return WymGridControl1_->FlexGrid(); }

void FrmQylReminderList::showCurrentNote() {
    FlexGrid& grid = VsGrid();
    const int row = grid.Row();
    // Any row outside the data rows clears the pane, for example a header row.
    if (row < grid.FixedRows() || row >= grid.Rows()) {
        RText_->clear();
        return;
    }
    RText_->setTextRTF(grid.TextMatrix(row, ReminderNotes::NoteColumn));
}

bool FrmQylReminderList::Print() {
    bool printed = false;
    // printed stays false when PrintGrid2 throws, because Guarded reports the failure and the
    // assignment never happens.
    Guarded(ctx_, this, [&] { printed = WymGridControl1_->PrintGrid2("", VsGrid(), false, 10, ReportTitle); });
    return printed;
}

void FrmQylReminderList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The layout in twips of the report: list three quarters, note one quarter, buttons below.
    const int W = width(), H = height();
    // Rounds twips to pixels: 75 gives 5, 150 gives 10, 650 gives 43. At 800 × 490 the grid is 590
    // × 447 at (5, 5), the note pane is 190 px wide at x = 600, and Exit sits at (700, 459).
    auto px = [](double twips) { return int(twips / 15.0 + 0.5); };
    WymGridControl1_->setGeometry(px(75), px(75), std::max(0, int(0.75 * W) - px(150)), std::max(0, H - px(650)));
    RText_->setGeometry(int(0.75 * W), px(75), std::max(0, int(0.25 * W) - px(150)), std::max(0, H - px(650)));
    CmdClose_->move(W - CmdClose_->width() - px(150), H - CmdClose_->height() - px(50));
    cmd1_->move(W - CmdClose_->width() - cmd1_->width() - px(200), H - cmd1_->height() - px(50));
    separator_->setGeometry(px(75), H - CmdClose_->height() - px(125), std::max(0, W - px(150)), 2);
}

void FrmQylReminderList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    MakeFramelessMaximised(this);
}
