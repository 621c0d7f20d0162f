/*
 * Scales a window and its child controls by a factor taken from the screen height. scaleControls
 * walks the controls recursively, going into tab pages, stacked pages, group boxes and plain
 * QWidget or QFrame containers. scaleControl changes each control's geometry and, for grids, its
 * column widths. ScaleFormToScreen first gives a window inside an MDI sub-window its design
 * height, then scales the controls, then scales the window's own size and position unless it is
 * maximised. resizeWindow keeps an MDI frame sized around its window.
 */
#include "controls/FormScaling.h"

#include <QAbstractScrollArea>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBox>

#include "controls/FlexGrid.h"
#include "core/InputValidators.h"
#include "core/ProgramState.h"

namespace {
int scaled(int v, double f) { return qRound(v * f); }

// True only for an exact QWidget or QFrame, compared by meta-object, so subclasses such as labels
// do not count.
bool isPlainContainer(const QWidget* w) {
    const QMetaObject* m = w->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject;
}

bool isLine(const QWidget* w) {
    const auto* f = qobject_cast<const QFrame*>(w);
    return f && (f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine);
}

bool isImage(const QWidget* w) {
    const auto* l = qobject_cast<const QLabel*>(w);
    return l && !l->pixmap().isNull();
}

// The controls directly inside a container, without the parts that Qt widgets make for themselves.
QList<QWidget*> controlsOf(QWidget* container) {
    QList<QWidget*> list;
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Top-level windows and Qt's own internal children (named qt_...) are skipped.
        if (!w || w->isWindow() || w->objectName().startsWith("qt_")) continue;
        list.append(w);
    }
    return list;
}

void scaleControl(QWidget* w, double f) {
    QRect g = w->geometry();
    if (qobject_cast<QToolBox*>(w)) {
        // The side tool bar keeps its left and width.
        w->setGeometry(g.x(), scaled(g.y(), f), g.width(), scaled(g.height(), f));
        return;
    }
    // Only these kinds scale their height. Every other control scales its position and width but
    // keeps its height: at f 1.5, a button at x 100 with width 80 and height 25 becomes x 150,
    // width 120, height 25.
    const bool allFour = isLine(w) || isImage(w) || qobject_cast<QListView*>(w) || qobject_cast<QScrollBar*>(w) ||
                         qobject_cast<QTextEdit*>(w) || qobject_cast<QTableView*>(w) || qobject_cast<FlexGrid*>(w) ||
                         qobject_cast<QGroupBox*>(w) || qobject_cast<QTabWidget*>(w) || isPlainContainer(w);
    const int h = allFour ? scaled(g.height(), f) : g.height();
    w->setGeometry(scaled(g.x(), f), scaled(g.y(), f), scaled(g.width(), f), h);
    // A picture label stretches its image to fill the new size.
    if (auto* label = qobject_cast<QLabel*>(w); label && isImage(w)) label->setScaledContents(true);
    if (auto* grid = qobject_cast<FlexGrid*>(w)) {
        // Column widths are twips; hidden and zero-width columns keep theirs.
        for (int c = 0; c < grid->Cols(); ++c)
            if (!grid->ColHidden(c) && grid->ColWidth(c) != 0) grid->setColWidth(c, scaled(grid->ColWidth(c), f));
    }
    // A table view follows the same rule, and only when it has a model: hidden and zero-width
    // columns keep their width.
    if (auto* grid = qobject_cast<QTableView*>(w); grid && grid->model()) {
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (grid->isColumnHidden(c) || grid->columnWidth(c) == 0) continue;
            grid->setColumnWidth(c, scaled(grid->columnWidth(c), f));
        }
    }
}

void scaleControls(QWidget* container, double f) {
    for (QWidget* w : controlsOf(container)) {
        scaleControl(w, f);
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) scaleControls(tabs->widget(i), f);
        } else if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
            for (int i = 0; i < stack->count(); ++i) scaleControls(stack->widget(i), f);
        } else if (qobject_cast<QGroupBox*>(w) || isPlainContainer(w)) {
            scaleControls(w, f);
        }
    }
}

// Sets the size of a window; inside an MDI frame the frame grows or shrinks by the same amount.
void resizeWindow(QWidget* window, QMdiSubWindow* sub, int width, int height) {
    if (sub) {
        // The frame changes by as much as the window does: a 400x300 window in a 410x330 frame,
        // resized to 600x450, gives a 610x480 frame.
        sub->resize(sub->width() + width - window->width(), sub->height() + height - window->height());
    }
    window->resize(width, height);
}
}  // namespace

void ScaleFormToScreen(QWidget* window, ProgramState& state, int screenHeight) {
    if (!window) return;
    // A height of zero or less falls back to the window's screen; with no screen, nothing happens.
    if (screenHeight <= 0) {
        const QScreen* screen = window->screen();
        if (!screen) return;
        screenHeight = screen->geometry().height();
    }
    const double f = ScreenScaleFactorFor(screenHeight);
    // A zero factor leaves both the window and the stored factor untouched.
    if (f == 0) return;
    state.ScreenScaleFactor = f;

    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    // The design height is set before scaling, so every child window starts from the same height;
    // its current width is kept.
    if (sub) resizeWindow(window, sub, window->width(), ChildWindowDesignHeight);
    scaleControls(window, f);

    QWidget* frame = sub ? static_cast<QWidget*>(sub) : window;
    if (frame->isMaximized()) return;
    // The position is read before the resize and scaled by the same factor, so the window keeps
    // its relative place on the screen.
    const QPoint pos = frame->pos();
    resizeWindow(window, sub, scaled(window->width(), f), scaled(window->height(), f));
    frame->move(scaled(pos.x(), f), scaled(pos.y(), f));
}
