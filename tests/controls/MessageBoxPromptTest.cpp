// The program's real message boxes: a question answers the first key the user gives it, never keys typed ahead
// of it; and a message fits the smallest screen the program runs on.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "WidgetTestSupport.h"
#include "controls/MessageBoxPrompt.h"
#include "controls/UnsavedEdits.h"
#include "core/AppContext.h"
#include "platform/AppPaths.h"

using widgettest::key;

namespace {

// A key as the user types it while a question is up: to the question's control that has the keyboard.
void KeyToQuestion(int code) {
    QWidget* question = QApplication::activeModalWidget();
    if (!question) return;
    QWidget* focus = question->focusWidget() ? question->focusWidget() : question;
    const QString text = code == Qt::Key_Return   ? "\r"
                         : code == Qt::Key_Escape ? "\x1b"
                         : code == Qt::Key_Space  ? " "
                                                  : "";
    key(focus, code, Qt::NoModifier, text);
}

// A window with a box typed into and not saved, asking through the real message boxes.
class UnsavedTypingQuestion : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ctx = std::make_unique<AppContext>(AppPaths(dir.path()), &boxes);
        window.setWindowTitle("Interest");
        auto* layout = new QVBoxLayout(&window);
        box = new QLineEdit(&window);
        layout->addWidget(box);
        boxes.setParent(&window);
        unsaved = new UnsavedEdits(*ctx, &window, [this] {
            ++saves;
            return true;
        });
        unsaved->watchInputs(&window);
        widgettest::showActive(window);
        box->setFocus();
        widgettest::type(box, "45");
        ASSERT_TRUE(unsaved->isChanged());
    }
    // Leaves the window with the keys given to the question: `ahead` as soon as it shows, `answer` once it has
    // been up long enough to be read (none: the question is closed unanswered after a while). Whether the
    // question was still up when the answer came is noted.
    bool leave(const QList<int>& ahead, int answer) {
        // Read just after the question came up: typed before anyone could have read it.
        QTimer::singleShot(30, &window, [ahead] {
            for (int code : ahead) KeyToQuestion(code);
        });
        QTimer::singleShot(700, &window, [this, answer] {
            upAtAnswer = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
            if (upAtAnswer && answer) KeyToQuestion(answer);
        });
        // Whatever happens, no question outlives the test (nor its timer the test).
        QTimer::singleShot(3000, &window, [] {
            if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) question->reject();
        });
        return unsaved->confirmClose();
    }

    QTemporaryDir dir;
    MessageBoxPrompt boxes{"QylCMA"};
    std::unique_ptr<AppContext> ctx;
    QWidget window;
    QLineEdit* box = nullptr;
    UnsavedEdits* unsaved = nullptr;
    int saves = 0;
    bool upAtAnswer = false;
};

}  // namespace

// Return, Down, Return typed quickly, the first Return read before the question showed: the Down and Return
// that reach it are typed ahead and choose nothing; the question waits for the user's own key.
TEST_F(UnsavedTypingQuestion, KeysTypedAheadChooseNoAnswer) {
    struct Case {
        const char* what;
        QList<int> ahead;
        int answer;
        bool leaves;
        int saves;
    } cases[] = {
        {"Down, Return ahead, then Return", {Qt::Key_Down, Qt::Key_Return}, Qt::Key_Return, true, 1},
        {"Return ahead, then Escape", {Qt::Key_Return}, Qt::Key_Escape, false, 0},
        {"Tab, Space, Escape ahead, then Return",
         {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Escape},
         Qt::Key_Return,
         true,
         1},
        {"nothing ahead, Return", {}, Qt::Key_Return, true, 1},
        {"nothing ahead, Escape", {}, Qt::Key_Escape, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        saves = 0;
        unsaved->setChanged(true);
        EXPECT_EQ(leave(c.ahead, c.answer), c.leaves);
        EXPECT_TRUE(upAtAnswer) << "the keys typed ahead answered the question";
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(unsaved->isChanged(), !c.leaves);
    }
}

// Keys typed ahead of a question (a figure, Back) were meant for the window: they answer nothing and, once the user
// has answered the question, go on in their order to the control that had the keyboard, through the window's
// shortcuts as if typed there. None is lost, none acts while the question is up.
TEST_F(UnsavedTypingQuestion, KeysTypedAheadGoOnToTheWindowAfterTheAnswer) {
    auto* back = new QPushButton("&Back", &window);
    window.layout()->addWidget(back);
    back->show();
    bool questionUp = false;
    QStringList seen;
    const auto note = [&](const QString& what) { seen << what + (questionUp ? " (while the question was up)" : ""); };
    QObject::connect(back, &QPushButton::clicked, [&] { note("Back"); });
    QObject::connect(box, &QLineEdit::textChanged, [&](const QString& t) { note("typed " + t); });
    struct Key {
        int code;
        Qt::KeyboardModifiers mods;
        QString text;
    };
    const Key seven{Qt::Key_7, Qt::NoModifier, "7"}, five{Qt::Key_5, Qt::NoModifier, "5"},
        altB{Qt::Key_B, Qt::AltModifier, "b"}, ret{Qt::Key_Return, Qt::NoModifier, "\r"};
    const struct Case {
        const char* what;
        QList<Key> ahead;
        QStringList after;
    } cases[] = {
        {"a figure", {seven, five}, {"typed 457", "typed 4575"}},
        {"Back", {altB}, {"Back"}},
        {"a figure, then Back", {seven, altB}, {"typed 457", "Back"}},
        {"Return", {ret}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        widgettest::showActive(window);
        box->setText("45");
        box->setFocus();
        seen.clear();
        QObject thisCase;  // its timers go with it
        QTimer::singleShot(30, &thisCase, [&] {
            QWidget* question = QApplication::activeModalWidget();
            ASSERT_NE(question, nullptr);
            QWidget* focus = question->focusWidget() ? question->focusWidget() : question;
            for (const Key& k : c.ahead) key(focus, k.code, k.mods, k.text);
        });
        upAtAnswer = false;
        QTimer::singleShot(700, &thisCase, [&] {
            upAtAnswer = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
            if (upAtAnswer) KeyToQuestion(Qt::Key_Escape);
        });
        QTimer::singleShot(3000, &thisCase, [] {
            if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) question->reject();
        });
        questionUp = true;
        const Prompt::Answer answer =
            static_cast<Prompt&>(boxes).question("Carry the growth over the later years?", Prompt::Buttons::YesNo);
        questionUp = false;
        EXPECT_TRUE(upAtAnswer) << "the keys typed ahead answered the question";
        EXPECT_EQ(answer, Prompt::Answer::No);
        QTest::qWait(300);  // a button pressed by its key shows pressed a moment before it acts
        EXPECT_EQ(seen, c.after);
    }
}

// A message of a few lines is shown as it stands; a long list is cut to the rows a box shows on a 1366x768
// screen (a long line taking the rows it wraps into), saying how many more lines there were; a line longer
// than a box can show is cut.
TEST(FitMessageToScreen, LongListsAreCutWithACount) {
    const auto lines = [](int n, int length) {
        QStringList l;
        for (int i = 1; i <= n; ++i) l << QString("Line %1 of the interest chart ").arg(i).leftJustified(length, '.');
        return l;
    };
    EXPECT_EQ(FitMessageToScreen("Record Saved Successfully"), "Record Saved Successfully");
    EXPECT_EQ(FitMessageToScreen(lines(36, 40).join('\n')), lines(36, 40).join('\n'));
    struct Case {
        int lines, length, kept;
    } cases[] = {
        {37, 40, 35},   // one row a line: 35 and the count
        {299, 40, 35},  // the interest chart's 299 lines
        {299, 60, 17},  // two rows a line
        {10, 300, 4},   // the longest lines, eight rows each
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 lines of %2").arg(c.lines).arg(c.length).toStdString());
        const QStringList shown = FitMessageToScreen(lines(c.lines, c.length).join('\n')).split('\n');
        ASSERT_EQ(shown.size(), c.kept + 1);
        EXPECT_EQ(shown.mid(0, c.kept), lines(c.lines, c.length).mid(0, c.kept));
        EXPECT_EQ(shown.last(), QString("... and %1 more").arg(c.lines - c.kept));
    }
    const QString statement = "INSERT INTO t VALUES " + QString("(1),").repeated(2000);
    const QString cut = FitMessageToScreen("Failed\n" + statement);
    EXPECT_EQ(cut.split('\n').first(), "Failed");
    EXPECT_EQ(cut.split('\n').last().size(), 300);
    EXPECT_TRUE(cut.endsWith("..."));
}

// The box as it shows on the screen: a message of 299 lines, short or as long as a box shows, stays within
// 1366x768 with its OK button.
TEST(FitMessageToScreen, ALongMessageBoxFitsTheScreen) {
    for (const int length : {60, 130, 400}) {
        SCOPED_TRACE(length);
        QStringList l;
        for (int i = 1; i <= 299; ++i)
            l << QString("Line %1 of the interest chart has the date \"31/12/10000\" ")
                     .arg(i)
                     .leftJustified(length, 'x');
        QMessageBox box(QMessageBox::Information, "Interest Chart", FitMessageToScreen(l.join('\n')), QMessageBox::Ok);
        box.show();
        QApplication::processEvents();
        EXPECT_LE(box.height(), 768 - 60);
        EXPECT_LE(box.width(), 1366);
        QAbstractButton* ok = box.button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        EXPECT_LE(ok->mapTo(&box, QPoint(0, ok->height())).y(), box.height());
    }
}

// A window run modal over another: a key and a close given to the window beneath while it is up (typed right behind
// the key that opened it) wait until it has closed, then go on in their order; the window beneath is never gone
// while the code that opened the modal one still runs. A box over the modal window holds them as well.
TEST(ExecModal, KeysAndClosesForTheWindowBeneathWaitUntilItCloses) {
    QPointer<QWidget> beneath = new QWidget;
    beneath->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(beneath);
    auto* box = new QLineEdit(beneath);
    layout->addWidget(box);
    widgettest::showActive(*beneath);
    box->setFocus();

    auto* modal = new QDialog(beneath);  // goes with the window beneath
    bool stoodWhileUp = false;
    QString typedWhileUp = "?";
    QTimer::singleShot(0, modal, [&] {
        widgettest::key(box, Qt::Key_X, Qt::NoModifier, "x");
        beneath->close();
        QApplication::processEvents();
        stoodWhileUp = beneath && beneath->isVisible();
        typedWhileUp = box->text();
        modal->accept();
    });
    EXPECT_EQ(ExecModal(*modal), QDialog::Accepted);
    EXPECT_TRUE(stoodWhileUp) << "the window beneath closed under the modal window";
    EXPECT_EQ(typedWhileUp, "") << "a key reached the window beneath while the modal window was up";
    ASSERT_TRUE(beneath) << "the window beneath went before the code that opened the modal one ended";
    EXPECT_TRUE(beneath->isVisible());
    // Back in the event loop: the key, then the close.
    QStringList after;
    QObject::connect(box, &QLineEdit::textChanged, [&](const QString& t) { after << "typed " + t; });
    QObject::connect(beneath, &QObject::destroyed, [&] { after << "closed"; });
    for (int i = 0; i < 3 && beneath; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(beneath) << "the close given meanwhile was lost";
    EXPECT_EQ(after, QStringList({"typed x", "closed"}));
}

// The unsaved-typing question's answers each have their Alt key (Alt+D discards without reaching for the mouse).
TEST_F(UnsavedTypingQuestion, EachAnswerHasItsAltKey) {
    QStringList mnemonics;
    QTimer::singleShot(50, &window, [&mnemonics] {
        auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!question) return;
        for (QMessageBox::StandardButton b : {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel})
            if (QAbstractButton* button = question->button(b))
                mnemonics << QKeySequence::mnemonic(button->text()).toString();
        question->reject();
    });
    unsaved->confirmClose();
    EXPECT_EQ(mnemonics, (QStringList{"Alt+S", "Alt+D", "Alt+C"}));
}
