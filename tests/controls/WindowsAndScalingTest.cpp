/*
 * Checks the window plumbing a main form relies on: a registry that builds named windows from
 * factories reading the shared AppContext, helpers that show children inside a QMdiArea and close
 * them all, the scaling of a form's controls to the screen height, and the picture lists for
 * buttons and the side bar. Each test builds its own widgets offscreen. Where closing a window
 * defers its deletion, the test flushes DeferredDelete events before checking that the window is
 * gone.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include "controls/ChildForms.h"
#include "controls/FormScaling.h"
#include "controls/ImageList.h"
#include "controls/WindowRegistry.h"
#include "core/AppContext.h"
#include "core/ProgramState.h"
#include "platform/AppPaths.h"

namespace {
// A child window that may refuse to close and counts its close handler runs.
class Child : public QWidget {
public:
    // When true, closeEvent ignores the event, so the close is refused and the window stays open.
    bool refuse = false;
    // Counts closeEvent runs, refused or not, so a test can tell the handler ran exactly once.
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* e) override {
        ++closes;
        if (refuse) e->ignore();
    }
};
}  // namespace

TEST(WindowRegistry, CreatesOnlyRegisteredWindows) {
    QTemporaryDir root;
    AppContext ctx(AppPaths(root.path()));
    WindowRegistry registry;
    // An unregistered name yields nullptr rather than a window.
    EXPECT_EQ(registry.create("frmProject", ctx), nullptr);
    int made = 0;
    // The factory receives the same AppContext that is passed to create. It can therefore read
    // state its opener set; here FlagType becomes the window's object name.
    registry.add("frmProject", [&](AppContext& c) {
        ++made;
        auto* w = new QWidget;
        w->setObjectName(c.state.FlagType);
        return w;
    });
    // Set after add but before create, so the factory must read the state at creation time, not at
    // registration.
    ctx.state.FlagType = "CRPROJ";
    // The test takes ownership of the window the factory built, hence the unique_ptr.
    std::unique_ptr<QWidget> w(registry.create("frmProject", ctx));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "CRPROJ") << "the window reads the codes its opener set";
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(registry.contains("frmProject"));
    EXPECT_FALSE(registry.contains("frmproject")) << "window names are exact";
    EXPECT_EQ(registry.names(), QStringList({"frmProject"}));
}

TEST(ChildForms, UnloadClosesEveryChildRunningItsHandler) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    UnloadChildForms(&area);  // nothing open: nothing happens
    auto* a = new Child;
    auto* b = new Child;
    ShowChildWindow(&area, a);
    ShowChildWindow(&area, b);
    ASSERT_EQ(area.subWindowList().size(), 2);
    // A QPointer turns null once its widget is deleted, which is how the test sees the children
    // are gone.
    QPointer<Child> pa(a), pb(b);
    UnloadChildForms(&area);
    // Closed children are deleted through posted DeferredDelete events; flushing them lets those
    // deletions run before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pa.isNull());
    EXPECT_TRUE(pb.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

// A child that closes itself (a calculator's Exit or Esc) leaves no empty frame over the work area; the
// window under it is the active one again.
TEST(ChildForms, AChildClosingItselfTakesItsFrameWithIt) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    auto* under = new Child;
    // Keeps the lower child's frame so the test can check that this same frame, not a new one,
    // remains after the upper child closes.
    QMdiSubWindow* underFrame = ShowChildWindow(&area, under);
    auto* self = new Child;
    ShowChildWindow(&area, self);
    ASSERT_EQ(area.subWindowList().size(), 2);
    // Closes the child widget itself, not its QMdiSubWindow, which is the case this test covers.
    self->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Lets the area update its subwindow list and active window after the deletion.
    QCoreApplication::processEvents();
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(area.subWindowList().first(), underFrame);
    EXPECT_EQ(underFrame->widget(), under);
    // Closing by the frame (the other windows closed) still works as before.
    UnloadChildForms(&area);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST(ChildForms, AChildThatRefusesStaysAndTheOthersClose) {
    QMdiArea area;
    area.show();
    auto* stubborn = new Child;
    stubborn->refuse = true;
    auto* other = new Child;
    ShowChildWindow(&area, stubborn);
    ShowChildWindow(&area, other);
    QPointer<Child> po(other);
    // The stubborn child ignores its close; UnloadChildForms must still go on to the other child
    // rather than retry.
    UnloadChildForms(&area);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stubborn->closes, 1) << "asked once, no endless loop";
    EXPECT_TRUE(po.isNull());
    // Only the refusing child's frame is left in the area.
    EXPECT_EQ(area.subWindowList().size(), 1);
}

// Children open maximised without a title bar, and stay so when another child opens over them and
// closes again; a dialog keeps its design size, centred over the main window.
TEST(ChildForms, ChildrenStayMaximisedAndDialogsAreCentred) {
    QWidget main;
    main.setGeometry(0, 0, 1000, 700);
    auto* area = new QMdiArea(&main);
    area->setGeometry(0, 0, 1000, 700);
    main.show();
    // For an ordinary widget ShowChildWindow returns its subwindow frame; for a QDialog it returns
    // nullptr, as checked below.
    QMdiSubWindow* first = ShowChildWindow(area, new Child);
    ASSERT_NE(first, nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(first->isMaximized());
    EXPECT_TRUE(first->windowFlags() & Qt::FramelessWindowHint);
    // Maximised here means filling the area's viewport exactly, with no title bar taking room.
    EXPECT_EQ(first->size(), area->viewport()->size());
    QMdiSubWindow* second = ShowChildWindow(area, new Child);
    // Gives queued geometry and activation changes a few passes to settle before the checks.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(second->isMaximized());
    EXPECT_TRUE(first->isMaximized()) << "opening another window leaves this one as it was";
    EXPECT_EQ(area->activeSubWindow(), second);
    second->close();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(first->isMaximized());
    EXPECT_EQ(first->size(), area->viewport()->size());
    // Even a restore asked for by code comes back maximised: the child has no frame to resize it by.
    first->showNormal();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(first->isMaximized());

    // A QDialog is not put in the area; it keeps its own size and is placed over the main window.
    auto* dialog = new QDialog;
    dialog->resize(300, 200);
    EXPECT_EQ(ShowChildWindow(area, dialog), nullptr);
    EXPECT_EQ(dialog->size(), QSize(300, 200)) << "its design size";
    // Allows a couple of pixels of rounding between the dialog's centre and the main window's
    // centre.
    EXPECT_LE((dialog->geometry().center() - main.geometry().center()).manhattanLength(), 2);
    dialog->close();
}

TEST(FormScaling, ScalesControlsAndChildWindowOn768PixelScreen) {
    QMdiArea area;
    area.resize(1200, 900);
    area.show();
    auto* form = new QWidget;
    form->resize(600, 300);
    auto* text = new QLineEdit(form);
    text->setGeometry(10, 20, 100, 21);
    auto* frame = new QGroupBox(form);
    frame->setGeometry(100, 100, 200, 100);
    auto* inner = new QLineEdit(frame);
    inner->setGeometry(10, 10, 50, 20);
    auto* grid = new QTableView(form);
    QStandardItemModel model(2, 3);
    grid->setModel(&model);
    grid->setGeometry(0, 200, 300, 100);
    grid->setColumnWidth(0, 100);
    grid->setColumnWidth(1, 50);
    grid->setColumnHidden(2, true);
    QMdiSubWindow* sub = area.addSubWindow(form);
    sub->show();
    // Read before scaling, so the check below can tell that the hidden column's width was left
    // alone.
    const int hiddenWidth = grid->columnWidth(2);
    const int width = form->width();

    ProgramState state;
    // The factor is screen height over 600: 768 / 600 = 1.28. Positions and widths scale with
    // rounding, e.g. the text box x 10 → 12.8 → 13, y 20 → 25.6 → 26, width 100 → 128, while its
    // height of 21 is kept.
    ScaleFormToScreen(form, state, 768);
    EXPECT_DOUBLE_EQ(state.ScreenScaleFactor, 1.28);
    EXPECT_EQ(form->height(), 627) << "7350 twips x 1.28 = 9408 twips";
    EXPECT_EQ(form->width(), qRound(width * 1.28));
    EXPECT_EQ(text->geometry(), QRect(13, 26, 128, 21)) << "a text box keeps its height";
    EXPECT_EQ(frame->geometry(), QRect(128, 128, 256, 128)) << "a frame's height is scaled too";
    EXPECT_EQ(inner->geometry(), QRect(13, 13, 64, 20));
    // Grid: y 200 → 256, width 300 → 384, height 100 → 128. Its column widths scale the same way,
    // 100 → 128 and 50 → 64.
    EXPECT_EQ(grid->geometry(), QRect(0, 256, 384, 128));
    EXPECT_EQ(grid->columnWidth(0), 128);
    EXPECT_EQ(grid->columnWidth(1), 64);
    EXPECT_EQ(grid->columnWidth(2), hiddenWidth) << "a hidden column keeps its width";
}

TEST(FormScaling, DesignScreenChangesNothingAndMaximisedKeepsItsSize) {
    QWidget form;
    form.resize(400, 300);
    auto* text = new QLineEdit(&form);
    text->setGeometry(10, 20, 100, 21);
    ProgramState state;
    // At 600 the factor would be 1, so nothing is scaled and ScreenScaleFactor keeps its zero
    // default.
    ScaleFormToScreen(&form, state, 600);
    EXPECT_EQ(state.ScreenScaleFactor, 0) << "the factor stays unset";
    EXPECT_EQ(text->geometry(), QRect(10, 20, 100, 21));

    // A maximised form keeps its size while its controls still scale. With 900 / 600 = 1.5, x 10 →
    // 15, y 20 → 30 and width 100 → 150, and the height of 21 is kept.
    form.showMaximized();
    const QSize size = form.size();
    ScaleFormToScreen(&form, state, 900);
    EXPECT_DOUBLE_EQ(state.ScreenScaleFactor, 1.5);
    EXPECT_EQ(form.size(), size);
    EXPECT_EQ(text->geometry(), QRect(15, 30, 150, 21)) << "its controls are still scaled";
}

TEST(ImageLists, StandardButtonPicturesAndSideBar) {
    const ImageList& images = MainImageList();
    // Twenty-three pictures are expected, with keys checked at chosen positions.
    EXPECT_EQ(images.count(), 23);
    EXPECT_EQ(images.keyAt(1), "CM");
    EXPECT_EQ(images.keyAt(16), "CF");
    EXPECT_EQ(images.keyAt(17), "Save");
    EXPECT_EQ(images.keyAt(20), "Report");
    // A position past the last picture yields a null icon.
    EXPECT_TRUE(images.at(24).isNull());
    // The three working-capital forms and the balance sheet's two sides have pictures of their own.
    auto picture = [&](const char* key) { return images.byKey(key).pixmap(32, 32).toImage(); };
    EXPECT_NE(picture("F5I"), picture("F5II"));
    EXPECT_NE(picture("F5II"), picture("F5III"));
    EXPECT_NE(picture("F5I"), picture("F5III"));
    EXPECT_NE(picture("BSCR"), picture("BSDR"));

    QWidget bar;
    ImageList barImages;
    // A leftover entry shows that LoadToolbarImages replaces the list's contents instead of adding
    // to them.
    barImages.add("old", QIcon());
    LoadToolbarImages(&bar, barImages);
    EXPECT_EQ(barImages.count(), SidePanelImageList().count());
    EXPECT_FALSE(barImages.byKey("icoSave").isNull());
    EXPECT_TRUE(barImages.byKey("old").isNull());
    // LoadToolbarImages also sets the bar's font to Arial at 8 points.
    EXPECT_EQ(bar.font().family(), "Arial");
    EXPECT_EQ(bar.font().pointSize(), 8);
}
