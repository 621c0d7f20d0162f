/*
 * A frameless, application-modal dialog that lists restore points and restores the chosen one.
 * ScanFile fills the list and paths_, which is kept row for row with it. Before the list is shown,
 * Timer1_ drives a timed progress phase of 100 ticks, about five seconds at the 50 ms default.
 * Recover then runs RestorePoints with a callback that streams each table's line into the same
 * list. Afterwards the Recover button is renamed Finish, and clicking it closes the dialog.
 */
#include "app/FrmDataRestore.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/RestorePoints.h"

namespace {
// 7140 x 3795 twips.
constexpr int kWidth = 476;
constexpr int kHeight = 253;
// The button row sits 215 pixels down in the 253-pixel-high dialog.
constexpr int kButtonTop = 215;

// A fixed-width font for the result lines, so their columns line up under the heading.
QFont resultFont() {
    QFont f("Courier New");
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(8);
    return f;
}
}  // namespace

FrmDataRestore::FrmDataRestore(AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx) {
    setObjectName("FrmDataRestore");
    setWindowTitle("Database Recover");
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kWidth, kHeight);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    Label1_ = new QLabel(this);
    Label1_->setObjectName("Label1");
    QFont heading("Arial");
    heading.setPointSize(12);
    heading.setBold(true);
    Label1_->setFont(heading);
    Label1_->setGeometry(12, 8, kWidth - 24, 26);
    Label3_ = new QLabel(this);
    Label3_->setObjectName("Label3");
    Label3_->setWordWrap(true);
    Label3_->setStyleSheet("color: red;");
    Label3_->setGeometry(12, 36, kWidth - 24, 36);
    Label2_ = new QLabel(this);
    Label2_->setObjectName("Label2");
    Label2_->setStyleSheet("color: #000080;");
    Label2_->setGeometry(12, 74, kWidth - 24, 18);
    List1_ = new QListWidget(this);
    List1_->setObjectName("List1");
    QFont courier("Courier New");
    courier.setStyleHint(QFont::Monospace);
    courier.setPointSizeF(8.25);
    List1_->setFont(courier);
    List1_->setGeometry(12, 94, kWidth - 24, 114);
    pgs_ = new QProgressBar(this);
    pgs_->setObjectName("pgs");
    pgs_->setTextVisible(false);
    // The bar covers the list area only while the list is hidden; Recover moves it to the button
    // row.
    pgs_->setGeometry(12, 120, kWidth - 24, 16);
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    Timer1_->setInterval(50);
    cmd1_ = new cmd("&Recover", this);
    cmd1_->setObjectName("cmd1");
    cmd1_->setGeometry(kWidth - 224, kButtonTop, 100, 28);
    cmd2_ = new cmd("&Cancel", this);
    cmd2_->setObjectName("cmd2");
    cmd2_->setGeometry(kWidth - 112, kButtonTop, 100, 28);

    connect(Timer1_, &QTimer::timeout, this, &FrmDataRestore::searchTick);
    connect(cmd1_, &cmd::Click, this, &FrmDataRestore::cmd1Click);
    connect(cmd2_, &cmd::Click, this, [this] { close(); });

    // Centred on the primary screen's free area; without a screen the default position stays.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void FrmDataRestore::setSearchInterval(int ms) { Timer1_->setInterval(ms); }

bool FrmDataRestore::searching() const { return Timer1_->isActive(); }

bool FrmDataRestore::ScanFile() {
    List1_->clear();
    paths_.clear();
    // The cursor is restored after the try, so a failed scan does not leave the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RestorePoints::Scan scan;
    try {
        scan = RestorePoints(ctx_).ScanFile();
    } catch (...) {
        ctx_.writeLog("Restore points could not be listed", true);
    }
    QApplication::restoreOverrideCursor();
    List1_->addItems(scan.entries);
    paths_ = scan.paths;
    // Both ShowMe and showEvent ignore this result.
    return scan.due;
}

void FrmDataRestore::ShowMe() {
    // Set before show(), so showEvent does not scan a second time.
    OpenedByShowMe = true;
    ScanFile();
    show();
}

void FrmDataRestore::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The search display runs only on the first show; showing the dialog again does not restart
    // it.
    if (started_) return;
    started_ = true;
    // Opened by name from the main window: the list is read here.
    if (!OpenedByShowMe) {
        OpenedByShowMe = true;
        ScanFile();
    }
    startSearchDisplay();
}

void FrmDataRestore::startSearchDisplay() {
    Label1_->setText("Welcome to Database Recover");
    Label3_->clear();
    cmd1_->setEnabled(false);
    Label2_->setText("Searching recover point[please wait] ..");
    List1_->setVisible(false);
    pgs_->setMaximum(100);
    pgs_->setValue(0);
    pgs_->setVisible(true);
    step_ = 0;
    Timer1_->start();
}

void FrmDataRestore::searchTick() {
    // Clamped to the maximum. step_ goes from 0 to 99, so the bar reaches 99 before the hundredth
    // tick reveals the list.
    pgs_->setValue(std::min(step_, pgs_->maximum()));
    ++step_;
    if (step_ < 100) return;
    // Set back to Recover, so cmd1Click recovers rather than closes.
    cmd1_->setCaption("&Recover");
    cmd1_->setEnabled(true);
    Label3_->setText("The following list displays all of the dates that have recover points available.");
    Label2_->setText("Select a Recover Point");
    List1_->setVisible(true);
    // Nothing is selected, so the user must choose a row before Recover will run.
    List1_->clearSelection();
    Timer1_->stop();
    pgs_->setVisible(false);
    pgs_->setValue(0);
    step_ = 0;
}

void FrmDataRestore::cmd1Click() {
    // Once finish() has renamed the button, the same button closes the dialog.
    if (cmd1_->caption() == "&Finish") {
        close();
        return;
    }
    Recover();
}

void FrmDataRestore::addWrapped(const QString& text) {
    // The list does not wrap: a long message goes in lines of the list's width.
    const QFontMetrics metrics(List1_->font());
    const int width = List1_->viewport()->width() - 8;
    QString line;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + ' ' + word;
        // Words are filled in greedily. The first word of a line is always taken, so a word wider
        // than the list stays alone on its line.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            List1_->addItem(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty()) List1_->addItem(line);
}

void FrmDataRestore::Recover() {
    const QList<QListWidgetItem*> chosen = List1_->selectedItems();
    // The row is -1 when nothing is selected. The bounds check also catches a list that is out of
    // step with paths_.
    const int row = chosen.isEmpty() ? -1 : List1_->row(chosen.first());
    if (row < 0 || row >= paths_.size()) {
        ctx_.prompt->message("Please Select Recover point", Prompt::Icon::Critical, ctx_.state.ProductTitle);
        return;
    }
    const QString entry = List1_->item(row)->text();
    const QString path = paths_[row];
    Label3_->setText(
        "Database recover may take a moment to collect information about the selected recover point before start "
        "recover");
    Label2_->setText("Result Summary :");
    Label1_->setText("Recovering on Progress");
    // The bar moves to the button row and ends 12 pixels before the Recover button.
    pgs_->setGeometry(List1_->x(), kButtonTop + 6, cmd1_->x() - List1_->x() - 12, 16);
    pgs_->setValue(0);
    cmd1_->setEnabled(false);
    List1_->clear();
    // Lets the new texts paint before the long-running work starts.
    QApplication::processEvents();

    auto finish = [&] {
        cmd1_->setCaption("&Finish");
        cmd1_->setEnabled(true);
    };
    RestorePoints::Recovery result;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Guarded returns false when the work did not run through; the dialog then only offers Finish.
    const bool ran = Guarded(ctx_, this, [&] {
        result = RestorePoints(ctx_).Recover(entry, path, [&](int done, int total, const QString& line) {
            if (List1_->count() == 0) {
                // The heading and its rule come with the first table.
                pgs_->setMaximum(std::max(0, total - 1));
                pgs_->setVisible(true);
                List1_->setFont(resultFont());
                const QString heading = RestorePoints::ResultHeading();
                List1_->addItems({heading, QString(heading.size(), '-')});
            }
            List1_->addItem(line);
            pgs_->setValue(done - 1);
            List1_->setCurrentRow(List1_->count() - 1);
            // Each line is scrolled to and painted as it arrives.
            QApplication::processEvents();
        });
    });
    QApplication::restoreOverrideCursor();
    pgs_->setVisible(false);
    if (!ran) {
        finish();
        return;
    }
    switch (result.outcome) {
        case RestorePoints::Recovery::Outcome::ArchiveError:
            List1_->addItem("Error in recover process!");
            addWrapped(result.reason);
            finish();
            return;
        case RestorePoints::Recovery::Outcome::NotAllowed:
        case RestorePoints::Recovery::Outcome::Busy:
            addWrapped(result.reason);
            finish();
            return;
        case RestorePoints::Recovery::Outcome::Declined:
            // Nothing was touched: the list comes back to choose again.
            startSearchDisplay();
            ScanFile();
            return;
        case RestorePoints::Recovery::Outcome::Restored:
            break;
    }
    // If no table was streamed, the first two result lines go in first. mid(2 + tables) then skips
    // those two lines and one line per table, which the callback already showed; with 5 tables it
    // starts at index 7.
    if (List1_->count() == 0) List1_->addItems(result.lines.mid(0, 2));
    // The count of restored tables and the closing line.
    List1_->addItems(result.lines.mid(2 + result.tables));
    QFont bold = Label3_->font();
    bold.setBold(true);
    Label3_->setFont(bold);
    // Cancel is disabled after a restore, so only Finish closes the dialog.
    cmd2_->setEnabled(false);
    List1_->setCurrentRow(List1_->count() - 1);
    Label1_->setText("Recoveration Complete");
    Label3_->setText(result.explanation);
    finish();
}
