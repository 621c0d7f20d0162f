#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QThread>

#include "app/MDICMA.h"
#include "app/MainMenus.h"
#include "app/MenuActions.h"
#include "controls/ElidedLabel.h"
#include "controls/FlexGrid.h"
#include "controls/FormStyle.h"
#include "core/ClientMaster.h"
#include "core/Database.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

// Every window of the program opened in the real main window, with the sample manufacturer's figures,
// on the screen the test runs on (CTest runs it on offscreen screens of 1366x768 and 1920x1080): each
// opens maximised (a dialog centred), its grids fill their width without a column narrower than its
// heading, a form shows all its years side by side, no caption shows a literal "&" or is cut. A
// screenshot of each window goes to the test output folder for a person to look at.
class WindowLayoutTest : public HostedWindowTest<MDICMA> {
protected:
    void SetUp() override {
        HostedWindowTest::SetUp();
        if (HasFatalFailure()) return;
        UsePartnerFirmClient(*ctx, root.path());
        SampleProject::writePartners(ctx->db, WriteChosenManufacturer(*ctx));
        startHost();
        host->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        host->showMaximized();
        settle();
        const QSize s = QGuiApplication::primaryScreen()->geometry().size();
        shots = TestOutputDir() + QString("/windows-%1x%2").arg(s.width()).arg(s.height());
        QDir().mkpath(shots);
    }

    static void settle(int ms = 60) {
        QElapsedTimer t;
        t.start();
        do {
            QApplication::processEvents();
            QThread::msleep(5);
        } while (t.elapsed() < ms);
    }

    // The open child windows and the dialogs over the main window.
    QList<QWidget*> openWindows() const {
        QList<QWidget*> out = windowtest::childWindows(host->mdiArea());
        for (QWidget* w : host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isWindow() && w->isVisible() && qobject_cast<QDialog*>(w)) out << w;
        return out;
    }

    void closeAll() {
        host->UnloadChildForms();
        for (QWidget* w : openWindows()) w->close();
        settle(20);
    }

    void checkWindow(QWidget* w, const QString& label);
    void checkGrid(FlexGrid* g, QWidget* w, const QString& where);
    void checkLabel(QLabel* l, const QString& where);

    QString shots;
};

void WindowLayoutTest::checkWindow(QWidget* w, const QString& label) {
    const QString where = label + " (" + w->objectName() + ")";
    SCOPED_TRACE(where.toStdString());
    if (qobject_cast<QDialog*>(w)) {
        // A dialog keeps its design size, centred over the main window; the reminder pad has its own place.
        if (w->objectName() != "FrmQylPAD") {
            const QPoint off = w->geometry().center() - host->geometry().center();
            EXPECT_LE(off.manhattanLength(), 4) << "a dialog is centred";
        }
        EXPECT_TRUE(host->geometry().contains(w->geometry())) << "a dialog fits on the main window";
    } else {
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(sub->isMaximized()) << "opens maximised";
        EXPECT_TRUE(sub->windowFlags() & Qt::FramelessWindowHint) << "no title bar or control box";
        EXPECT_EQ(sub->size(), host->mdiArea()->viewport()->size()) << "fills the work area";
    }
    for (FlexGrid* g : w->findChildren<FlexGrid*>())
        if (g->isVisible()) checkGrid(g, w, where);
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisible()) checkLabel(l, where);
    host->grab().save(shots + "/" + QString(label).replace(QRegularExpression("[^A-Za-z0-9_.-]"), "_") + ".png");
}

void WindowLayoutTest::checkGrid(FlexGrid* g, QWidget* w, const QString& where) {
    const QString name = where + " grid " + g->objectName();
    int drawn = 0;
    for (int c = 0; c < g->Cols(); ++c) {
        const int width = g->ColPixelWidth(c);
        if (width <= 0) continue;
        drawn += width;
        EXPECT_GE(width, g->HeadingTextWidth(c)) << name.toStdString() << " column " << c << " is narrower than "
                                                 << g->TextMatrix(std::max(0, g->FixedRows() - 1), c).toStdString();
    }
    // The columns fill the grid (or run past it and scroll): no empty band at the right.
    if (drawn > 0) {
        EXPECT_GE(drawn, g->viewport()->width() - 1) << name.toStdString() << " leaves its right part empty";
    }
    // The grid lies inside its window.
    const QRect onWindow(g->mapTo(w, QPoint(0, 0)), g->size());
    EXPECT_TRUE(w->rect().contains(onWindow)) << name.toStdString() << " is cut off by its window";
    const QString kind = w->objectName();
    if ((kind == "frmForm2" || kind == "frmBSCR") && g->FixedRows() >= 2) {
        // A form or statement shows every year it has side by side, without scrolling; one that shows a
        // calculation beside each year's figure runs past the window, and its last year scrolls whole
        // into view.
        bool calculations = false;
        int lastYear = -1;
        for (int c = 0; c < g->Cols(); ++c) {
            if (g->ColPixelWidth(c) <= 0) continue;
            calculations = calculations || g->TextMatrix(1, c) == "Calculation";
            if (g->TextMatrix(1, c).startsWith("31/03/")) lastYear = c;
        }
        g->setLeftCol(g->FixedCols() + g->FrozenCols());
        for (int c = 0; c < g->Cols() && !calculations; ++c) {
            if (g->ColPixelWidth(c) <= 0 || !g->TextMatrix(1, c).startsWith("31/03/")) continue;
            const QRect cell = g->cellRect(1, c);
            EXPECT_FALSE(cell.isEmpty()) << name.toStdString() << " year column " << c << " is out of view";
            EXPECT_LE(cell.right(), g->viewport()->width()) << name.toStdString() << " year column " << c << " is cut";
        }
        if (calculations && lastYear >= 0) {
            g->ShowCell(g->FixedRows(), lastYear);
            const QRect cell = g->cellRect(1, lastYear);
            EXPECT_FALSE(cell.isEmpty()) << name.toStdString() << " the last year cannot be scrolled into view";
            EXPECT_LE(cell.right(), g->viewport()->width()) << name.toStdString() << " the last year is cut";
            g->setLeftCol(g->FixedCols() + g->FrozenCols());
        }
        // No figure or calculation is cut: every text of the year columns fits its drawn width (a text
        // that wraps, word by word).
        int cut = 0;
        for (int r = g->FixedRows(); r < g->Rows() && cut < 3; ++r) {
            if (!g->isRowVisible(r)) continue;
            for (int c = g->FixedCols(); c < g->Cols() && cut < 3; ++c) {
                const QString text = g->TextMatrix(r, c).trimmed();
                const FlexRange block = g->GetMergedRange(r, c);
                if (text.isEmpty() || g->ColPixelWidth(c) <= 0 || block.col1 != block.col2) continue;
                const FlexCellStyle style = g->cellStyle(r, c);
                QFont font(style.fontName);
                font.setPointSizeF(style.fontSize > 0 ? style.fontSize : 8.25);
                font.setBold(style.bold);
                const QFontMetrics fm(font);
                int needed = 0;
                for (const QString& word : g->WordWrap() ? text.split(' ', Qt::SkipEmptyParts) : QStringList{text})
                    needed = std::max(needed, fm.horizontalAdvance(word));
                if (needed + 4 > g->ColPixelWidth(c)) {
                    ++cut;
                    ADD_FAILURE() << name.toStdString() << " row " << r << " column " << c << " cuts \""
                                  << text.toStdString() << "\" (" << needed << " px of text in " << g->ColPixelWidth(c)
                                  << " px)";
                }
            }
        }
    }
}

void WindowLayoutTest::checkLabel(QLabel* l, const QString& where) {
    if (qobject_cast<ElidedLabel*>(l) || !l->pixmap().isNull() || l->text().isEmpty()) return;
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))) return;
    const std::string name = (where + " label " + l->objectName() + " \"" + l->text() + "\"").toStdString();
    // An ampersand marks an access key (only where the label has a control to move to), "&&" one ampersand.
    if (!l->buddy()) {
        EXPECT_FALSE(l->text().contains('&')) << name << " shows a literal ampersand";
    }
    const QString shown = l->buddy() ? ShownCaption(l->text()) : l->text();
    const QRect room = l->contentsRect();
    if (l->wordWrap()) {
        EXPECT_LE(l->heightForWidth(room.width()), room.height() + 2) << name << " is cut at its foot";
    } else {
        int widest = 0;
        for (const QString& line : shown.split('\n'))
            widest = std::max(widest, l->fontMetrics().horizontalAdvance(line));
        EXPECT_LE(widest, room.width() + 1) << name << " is wider than the label";
    }
}

TEST_F(WindowLayoutTest, EveryWindowOpensMaximisedWithReadableGridsAndCaptions) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_GE(screen.width(), 1366) << "run on an offscreen screen of at least 1366x768 (see tests/CMakeLists.txt)";
    QSet<QString> seen;
    // Every menu item that opens a window, with the codes it sets.
    for (const MenuEntry& e : MainMenuTable()) {
        const MenuAction& a = e.action;
        if (e.kind != MenuEntryKind::Item || a.window.isEmpty() || !host->registry().contains(a.window)) continue;
        if (a.special != MenuSpecial::None && a.special != MenuSpecial::AdditionalInfo &&
            a.special != MenuSpecial::CashFlow)
            continue;
        closeAll();
        host->menuActions().run(e.name);
        settle();
        const QList<QWidget*> open = openWindows();
        for (QWidget* w : open) {
            seen.insert(w->objectName());
            checkWindow(w, e.name + "-" + w->objectName());
        }
    }
    // The windows that open from other windows only, by their names.
    for (const QString& name : host->registry().names()) {
        if (seen.contains(name)) continue;
        closeAll();
        QPointer<QWidget> w = host->openWindow(name);
        settle();
        if (w && w->isVisible()) checkWindow(w, name);
    }
    closeAll();
}

// Opening a schedule from the statement viewer and coming back leaves both windows maximised.
TEST_F(WindowLayoutTest, DrillDownAndBackKeepBothWindowsMaximised) {
    host->menuActions().run("MnuProfitnLoss");
    settle(200);
    QList<QWidget*> open = openWindows();
    ASSERT_EQ(open.size(), 1);
    QWidget* viewer = open.first();
    ASSERT_EQ(viewer->objectName(), "frmBSCR");
    auto* viewerSub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget());
    ASSERT_NE(viewerSub, nullptr);
    auto* grid = viewer->findChild<FlexGrid*>("Grid");
    ASSERT_NE(grid, nullptr);
    // The first statement row that opens a schedule.
    QPointer<QWidget> detail;
    for (int r = grid->FixedRows(); r < grid->Rows() && !detail; ++r) {
        grid->setRow(r);
        QMetaObject::invokeMethod(viewer->findChild<QWidget*>("cmdDetails"), "Click");
        settle(100);
        for (QWidget* w : openWindows())
            if (w != viewer) detail = w;
    }
    ASSERT_TRUE(detail) << "no statement row opened a schedule";
    auto* detailSub = qobject_cast<QMdiSubWindow*>(detail->parentWidget());
    ASSERT_NE(detailSub, nullptr);
    EXPECT_TRUE(detailSub->isMaximized());
    EXPECT_TRUE(viewerSub->isMaximized()) << "the viewer behind stays maximised";
    EXPECT_EQ(host->mdiArea()->activeSubWindow(), detailSub);
    // Back.
    auto* back = detail->findChild<QWidget*>("cmdBack");
    if (!back) back = detail->findChild<QWidget*>("cmdExit");
    ASSERT_NE(back, nullptr);
    QMetaObject::invokeMethod(back, "Click");
    settle(200);
    EXPECT_FALSE(detail) << "the schedule closed";
    EXPECT_TRUE(viewerSub->isVisible());
    EXPECT_TRUE(viewerSub->isMaximized()) << "the viewer is maximised after Back";
    EXPECT_EQ(viewerSub->size(), host->mdiArea()->viewport()->size());
}

// Alt+B is both the "&Blank Forms" menu and the "&Back" button of the window at work: the button wins.
TEST_F(WindowLayoutTest, AButtonsAccessKeyComesBeforeTheMenuOfTheSameLetter) {
    host->menuActions().run("MnuRptForm2");
    settle(200);
    QList<QWidget*> open = openWindows();
    ASSERT_EQ(open.size(), 1);
    QPointer<QWidget> viewer = open.first();
    QWidget* grid = viewer->findChild<FlexGrid*>("Grid");
    ASSERT_NE(grid, nullptr);
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_B, Qt::AltModifier, "b");
    override.ignore();
    QApplication::sendEvent(grid, &override);
    EXPECT_TRUE(override.isAccepted()) << "the menu bar does not take the key";
    QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::AltModifier, "b");
    QApplication::sendEvent(grid, &press);
    settle(100);
    EXPECT_FALSE(viewer) << "Back closed the viewer";
}
