/*
 * Drives a cmd button through synthetic mouse, key and shortcut events and checks the Click count,
 * painted state, paint count and the host events raised. The fixture shows a window with the
 * button under test and a second button, and counts each Click of the first. mouse sends events
 * straight to the button, while clickWindowAt goes through the window's native handle so that Qt
 * picks the receiver, which lets the cut-corner test see each button's region. Property tests
 * write and read a PropertyBag, checking which keys are written and how missing or boolean entries
 * are read.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QWindow>

#include "WidgetTestSupport.h"
#include "controls/Cmd.h"

namespace {

// A shown window holding one button `cmdTest` at (10, 10), 80 x 25, and a second button.
class CmdTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 100);
        button = new cmd("E&xit", &window);
        button->setObjectName("cmdTest");
        button->setGeometry(10, 10, 80, 25);
        other = new cmd("&Save", &window);
        other->setObjectName("cmdOther");
        other->setGeometry(100, 10, 80, 25);
        // Only Clicks of the button under test are counted; the second button serves as a focus
        // target.
        QObject::connect(button, &cmd::Click, [this] { ++clicks; });
        // The window is shown and activated because focus, hover and the native handle used by
        // clickWindowAt need it.
        widgettest::showActive(window);
    }
    void mouse(QEvent::Type type, Qt::MouseButton b, QPoint pos = {20, 12}, Qt::MouseButtons held = Qt::NoButton) {
        // Qt lists a pressed button among the held buttons of its own press event, so press and
        // double-click add it, while a release leaves it out.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) held |= b;
        QMouseEvent e(type, QPointF(pos), button->mapToGlobal(QPointF(pos)), b, held, Qt::NoModifier);
        QApplication::sendEvent(button, &e);
    }
    void clickWith(Qt::MouseButton b) {
        mouse(QEvent::MouseButtonPress, b);
        mouse(QEvent::MouseButtonRelease, b);
    }
    // A click delivered to the window at a point of the window, as the pointer would deliver it.
    void clickWindowAt(QPoint pos) {
        // Sending to the QWindow rather than to the button makes Qt find the widget under the
        // point, which respects each button's window region.
        QWindow* handle = window.windowHandle();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, QPointF(pos), window.mapToGlobal(QPointF(pos)), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(handle, &e);
        }
    }

    QWidget window;
    cmd* button = nullptr;
    cmd* other = nullptr;
    int clicks = 0;
};

}  // namespace

TEST_F(CmdTest, LeftClickGivesOneClick) {
    clickWith(Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->paintedState(), cmd::Normal);
}

TEST_F(CmdTest, RightClickPaintsNothingAndGivesNoClick) {
    int downs = 0;
    // The right button reaches MouseDown as 2.
    QObject::connect(button, &cmd::MouseDown, [&](int& b, int&, float&, float&) { downs += b == 2; });
    const int paints = button->paintCount();
    clickWith(Qt::RightButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 1);
    // An unchanged paint count shows that a right click causes no repaint.
    EXPECT_EQ(button->paintCount(), paints);
}

TEST_F(CmdTest, MiddleClickShowsPressedButGivesNoClick) {
    mouse(QEvent::MouseButtonPress, Qt::MiddleButton);
    EXPECT_EQ(button->paintedState(), cmd::Pressed);
    mouse(QEvent::MouseButtonRelease, Qt::MiddleButton);
    EXPECT_EQ(button->paintedState(), cmd::Normal);
    EXPECT_EQ(clicks, 0);
}

TEST_F(CmdTest, ReleaseOutsideGivesNoClick) {
    mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    mouse(QEvent::MouseMove, Qt::NoButton, {200, 12}, Qt::LeftButton);
    // Dragging off shows the button up and coming back shows it down again; releasing outside then
    // gives no Click.
    EXPECT_EQ(button->paintedState(), cmd::Normal);  // dragged off: shown normal
    mouse(QEvent::MouseMove, Qt::NoButton, {20, 12}, Qt::LeftButton);
    EXPECT_EQ(button->paintedState(), cmd::Pressed);  // back over it: pressed again
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {200, 12});
    EXPECT_EQ(clicks, 0);
}

TEST_F(CmdTest, DoubleClickGivesNoSecondClick) {
    int downs = 0;
    QObject::connect(button, &cmd::MouseDown, [&](int&, int&, float&, float&) { ++downs; });
    clickWith(Qt::LeftButton);
    mouse(QEvent::MouseButtonDblClick, Qt::LeftButton);
    // The double-click counts as a second MouseDown and shows the button pressed, but its release
    // adds no Click.
    EXPECT_EQ(button->paintedState(), cmd::Pressed);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 2);
}

TEST_F(CmdTest, SpacePressAndReleaseGiveOneClick) {
    button->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(button, &press);
    EXPECT_EQ(button->paintedState(), cmd::Pressed);
    // An auto-repeated press must not give a Click of its own.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(button, &repeat);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(button, &release);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->paintedState(), cmd::Normal);
    // A release without its press gives nothing.
    QApplication::sendEvent(button, &release);
    EXPECT_EQ(clicks, 1);
}

TEST_F(CmdTest, ArrowKeysMoveTheFocus) {
    button->setFocus();
    widgettest::key(button, Qt::Key_Right);
    EXPECT_TRUE(other->hasFocus());
    widgettest::key(other, Qt::Key_Up);
    EXPECT_TRUE(button->hasFocus());
}

TEST_F(CmdTest, DisabledButtonGivesNoClick) {
    button->setEnabled(false);
    clickWith(Qt::LeftButton);
    button->click();
    // Alt+X matches the access key of "E&xit". While disabled, neither it, a mouse click nor
    // click() gives a Click; once enabled, the shortcut and click() give two.
    QShortcutEvent access(QKeySequence("Alt+X"), 1);
    QApplication::sendEvent(button, &access);
    EXPECT_EQ(clicks, 0);
    button->setEnabled(true);
    QApplication::sendEvent(button, &access);
    button->click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->accessKey(), QChar('x'));
}

TEST_F(CmdTest, CheckBoxBehaviourTogglesValue) {
    button->setCheckBoxBehaviour(true);
    clickWith(Qt::LeftButton);
    EXPECT_TRUE(button->value());
    // With check-box behaviour each click toggles value, and the button stays drawn pressed while
    // value is set; Space then toggles it back.
    EXPECT_EQ(button->paintedState(), cmd::Pressed);  // stays pressed while Value is set
    button->setFocus();
    widgettest::key(button, Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_FALSE(button->value());
    EXPECT_EQ(button->paintedState(), cmd::Normal);
    EXPECT_EQ(clicks, 2);
    button->setValue(true);
    // Setting value directly also shows the button pressed.
    EXPECT_EQ(button->paintedState(), cmd::Pressed);
}

TEST_F(CmdTest, ACutCornerDoesNotReachTheButton) {
    // Window point (10, 10) is the button's own (0, 0), which styles 14, 3, 1 and 13 cut away;
    // (50, 22) is the button's (40, 12), well inside.
    for (int style : {14, 3, 1, 13}) {
        clicks = 0;
        button->setButtonType(style);
        EXPECT_NE(window.childAt(10, 10), button) << style;
        clickWindowAt({10, 10});
        EXPECT_EQ(clicks, 0) << style;
        EXPECT_EQ(window.childAt(50, 22), button) << style;
        clickWindowAt({50, 22});
        EXPECT_EQ(clicks, 1) << style;
    }
    button->setButtonType(2);
    clicks = 0;
    clickWindowAt({10, 10});
    // Style 2 keeps the full rectangle, so its corner takes the click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(CmdTest, HoverRaisesMouseOverAndMouseOutOnce) {
    int overs = 0, outs = 0;
    QObject::connect(button, &cmd::MouseOver, [&] { ++overs; });
    QObject::connect(button, &cmd::MouseOut, [&] { ++outs; });
    const int paints = button->paintCount();
    // Three moves over the button give one MouseOver and one repaint.
    for (int x : {20, 21, 22}) mouse(QEvent::MouseMove, Qt::NoButton, {x, 12});
    EXPECT_TRUE(button->isHot());
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(button->paintCount(), paints + 1);  // later moves over a hot button draw nothing
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->isHot());
    EXPECT_EQ(outs, 1);
}

TEST_F(CmdTest, ColoursSetBeforeShowAlsoSetTheHotColours) {
    cmd fresh;
    fresh.setBackColor(Qt::white);
    fresh.setForeColor(Qt::blue);
    // Before the button is shown, BackColor and ForeColor also set BackOver and ForeOver.
    EXPECT_EQ(fresh.backOver(), QColor(Qt::white));
    EXPECT_EQ(fresh.foreOver(), QColor(Qt::blue));
    // Once shown, BackColor no longer touches BackOver.
    button->setBackOver(Qt::yellow);
    button->setBackColor(Qt::red);
    EXPECT_EQ(button->backOver(), QColor(Qt::yellow));
}

TEST_F(CmdTest, SavedPropertiesAndPointer) {
    PropertyBag bag;
    button->setButtonType(14);
    button->setColorScheme(2);
    button->setBackColor(Qt::white);
    button->writeProperties(bag);
    // The expected list fixes both the set of keys written and their order.
    EXPECT_EQ(bag.keys(), (QStringList{"BTYPE", "TX",     "ENAB",  "FONT", "COLTYPE", "FOCUSR", "BCOL", "BCOLO",
                                       "FCOL",  "FCOLO",  "MCOL",  "MPTR", "MICON",   "PICN",   "PICH", "UMCOL",
                                       "SOFT",  "PICPOS", "NGREY", "FX",   "HAND",    "CHECK",  "VALUE"}));
    PropertyBag read;
    read.write("TX", "&Report");
    read.write("MPTR", 2);
    read.write("HAND", false);
    read.write("BCOL", QColor(Qt::green));
    other->readProperties(read);
    // With HAND false the pointer is the arrow even though MPTR is set; HAND true gives the
    // pointing hand.
    EXPECT_EQ(other->cursor().shape(), Qt::ArrowCursor);
    // The bag holds no BTYPE, and the button reads as style 2.
    EXPECT_EQ(other->buttonType(), 2);
    EXPECT_EQ(other->backOver(), QColor(Qt::green));  // missing BCOLO reads as BCOL
    // The access key follows the caption read from TX.
    EXPECT_EQ(other->accessKey(), QChar('r'));
    read.write("HAND", true);
    other->readProperties(read);
    EXPECT_EQ(other->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(other->version(), "2.0.6 B");
}

TEST_F(CmdTest, DisableRefreshSuspendsPainting) {
    button->disableRefresh();
    const int paints = button->paintCount();
    button->setCaption("&Back");
    button->setButtonType(5);
    // While refresh is disabled, caption and style changes do not paint; refresh then paints once,
    // and the new caption's access key is already in place.
    EXPECT_EQ(button->paintCount(), paints);
    button->refresh();
    EXPECT_EQ(button->paintCount(), paints + 1);
    EXPECT_EQ(button->accessKey(), QChar('b'));
}

TEST_F(CmdTest, EnterOnTheFocusedButtonClicksIt) {
    button->setFocus();
    widgettest::key(button, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(clicks, 1);
}

TEST_F(CmdTest, CancelButtonTakesEscape) {
    button->setCancel(true);
    other->setFocus();
    QShortcutEvent escape(QKeySequence(Qt::Key_Escape), 2);
    // Escape arrives as a shortcut even while the other button has focus, and the cancel button
    // answers it with a Click.
    QApplication::sendEvent(button, &escape);
    EXPECT_EQ(clicks, 1);
}

TEST_F(CmdTest, HostKeyHandlersCanChangeTheKey) {
    button->setFocus();
    // A KeyDown handler that clears Space keeps the button up and gives no Click.
    auto down = QObject::connect(button, &cmd::KeyDown, [](int& code, int&) {
        if (code == 32) code = 0;
    });
    widgettest::key(button, Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->paintedState(), cmd::Normal);
    QObject::disconnect(down);
    // A handler that turns Right into Space presses the button instead of moving on.
    auto turn = QObject::connect(button, &cmd::KeyDown, [](int& code, int&) {
        // Right arrives as 39; turned into 32, it presses the button instead of moving the focus.
        if (code == 39) code = 32;
    });
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(button, &right);
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(button->paintedState(), cmd::Pressed);
    QObject::disconnect(turn);
    // A KeyUP handler that clears Space stops the Click of the release.
    QObject::connect(button, &cmd::KeyUP, [](int& code, int&) { code = 0; });
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(button, &release);
    EXPECT_EQ(clicks, 0);
}
