#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "WidgetTestSupport.h"
#include "controls/TextLengthLimit.h"
#include "controls/TextWym.h"
#include "support/TestServer.h"

using widgettest::key;
using widgettest::type;

namespace {

// A window with two typed text boxes; the first is the one under test.
class TextWymTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        box = new TextWym(&window, &prompt);
        box->setObjectName("txtFirst");
        next = new TextWym(&window, &prompt);
        next->setObjectName("txtNext");
        layout->addWidget(box);
        layout->addWidget(next);
        widgettest::showActive(window);
    }
    QLineEdit* edit() const { return box->lineEdit(); }
    // Takes the focus into the first box (from the second one, so that the box is entered afresh).
    void enter() {
        if (box->lineEdit()->hasFocus()) leave();
        box->setFocus(Qt::TabFocusReason);
    }
    void leave() { next->setFocus(Qt::TabFocusReason); }
    // Types the keys into the first box from empty, then reads its text.
    QString typed(int textType, const QString& keys, const QString& limit = QString()) {
        box->setTextType(textType);
        if (!limit.isEmpty()) box->setTextLimit(limit);
        enter();
        box->setText(QString());
        type(edit(), keys);
        return box->text();
    }

    QWidget window;
    ScriptedPrompt prompt;
    TextWym* box = nullptr;
    TextWym* next = nullptr;
};

}  // namespace

TEST_F(TextWymTest, KeySequencesPerType) {
    struct Case {
        int type;
        const char* keys;
        const char* limit;
        const char* result;
    } cases[] = {
        {1, "150", "0:100", "15"},         {1, "12.3.4", nullptr, "12.34"},
        {1, "-5", nullptr, "-5"},          {1, "1-2", nullptr, "12"},
        {2, "1a2.3", nullptr, "123"},      {0, "12-B", nullptr, "12B"},
        {0, "it's", nullptr, "its"},       {3, "05-03-2015", nullptr, "05-03-2015"},
        {3, "5.3.15a", nullptr, "5.3.15"}, {4, "007ab", nullptr, "007"},
        {4, "0'1-", nullptr, "01"},
    };
    for (const Case& c : cases) {
        box->setTextLimit(c.limit ? c.limit : "x");
        EXPECT_EQ(typed(c.type, c.keys), QString(c.result)) << c.type << " " << c.keys;
    }
}

TEST_F(TextWymTest, RetypingOverASelectedMaximumIsAccepted) {
    box->setTextType(2);
    box->setTextLimit("0:999");
    box->setText("999");
    enter();  // the focus selects the whole text
    EXPECT_EQ(edit()->selectedText(), "999");
    type(edit(), "5");
    EXPECT_EQ(box->text(), "5");
    // Backspace on a text above the maximum still deletes.
    box->setText("5000");
    edit()->end(false);
    type(edit(), "\b");
    EXPECT_EQ(box->text(), "500");
}

// A text the program sets is shown whole even when longer than the box's length (a stored column kept wider
// than the program's); typing adds nothing beyond it, and once shortened the box takes its own length again.
TEST_F(TextWymTest, ATextSetLongerThanItsLengthIsKeptWholeAndTypingAddsNothingBeyond) {
    box->setMaxLength(5);
    box->setText("ABCDEFGH");
    EXPECT_EQ(box->text(), "ABCDEFGH");
    EXPECT_EQ(box->maxLength(), 5);
    enter();
    edit()->end(false);
    type(edit(), "Z");
    EXPECT_EQ(box->text(), "ABCDEFGH");
    type(edit(), "\b");
    type(edit(), "Z");
    EXPECT_EQ(box->text(), "ABCDEFG");
    edit()->selectAll();
    type(edit(), "123456789");
    EXPECT_EQ(box->text(), "12345");
    // A shorter length set later never cuts what the box shows either.
    box->setText("ABCDEFGH");
    box->setMaxLength(3);
    EXPECT_EQ(box->text(), "ABCDEFGH");
}

TEST_F(TextWymTest, EnterMovesTheFocusOn) {
    enter();
    type(edit(), "ab\r");
    EXPECT_TRUE(next->lineEdit()->hasFocus());
    EXPECT_EQ(box->text(), "Ab");  // left, so proper-cased
}

TEST_F(TextWymTest, HostKeyPressHandlerComesFirst) {
    int seen = 0;
    QObject::connect(box, &TextWym::KeyPress, [&seen](int& keyAscii) {
        ++seen;
        if (keyAscii == 'x') keyAscii = 0;
        if (keyAscii == 'a') keyAscii = 'A';
    });
    EXPECT_EQ(typed(0, "xaxb"), "Ab");
    EXPECT_EQ(seen, 4);
}

TEST_F(TextWymTest, PasteIsNormalisedWhenCtrlVIsReleased) {
    struct Case {
        int type;
        const char* pasted;
        const char* result;
    } cases[] = {{4, "0012ab", "0012"},
                 {3, "5.3.15", "05/03/2015"},
                 {3, "30062026", "30/06/2026"},
                 // A pasted text that is no date stays as pasted: leaving the box refuses it.
                 {3, "not a date", "not a date"},
                 // Figures read as the grids read them: grouping commas, Indian or western, blanks around.
                 {1, "1,23,456.50", "123456.50"},
                 {1, "1,200", "1200.00"},
                 {2, " 2,025 ", "2025"},
                 // A pasted text that is no number stays as pasted: leaving the box refuses it.
                 {1, "12abc", "12abc"},
                 {1, "1,2,3", "1,2,3"},
                 // A figure outside the box's limit too: leaving the box tells the limit, never unseen.
                 {2, "1999", "1999"}};
    for (const Case& c : cases) {
        QApplication::clipboard()->setText(c.pasted);
        box->setTextType(c.type);
        box->setTextLimit(c.type == 2 ? "2000:9999" : "x");
        enter();
        box->setText(QString());
        key(edit(), Qt::Key_V, Qt::ControlModifier, "\x16");
        EXPECT_EQ(box->text(), QString(c.result)) << c.pasted;
        EXPECT_EQ(edit()->cursorPosition(), box->text().size());
    }
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST_F(TextWymTest, LeaveRules) {
    struct Case {
        int type;
        const char* limit;
        const char* text;
        const char* result;
        const char* message;
    } cases[] = {
        {1, "0:100", "15", "15.00", nullptr},
        {1, "0:100", "-5", "0.00", "Your input limit is '0:100'"},
        {2, "2000:9999", "199", "2000", "Your input limit is '2000:9999'"},
        {2, "0:10", "12345", "10", "Your input limit is '0:10'"},
        {1, nullptr, "", "0.00", nullptr},
        {2, nullptr, "", "0", nullptr},
        {2, nullptr, "-12.5", "-13", nullptr},
        {3, nullptr, "5.3.15", "05/03/2015", nullptr},
        {3, nullptr, "05-03-2015", "05/03/2015", nullptr},
        {3, nullptr, "1/1/60", "01/01/1960", nullptr},
        {4, nullptr, "007", "007", nullptr},
        {4, nullptr, "", "0", nullptr},
        {4, nullptr, "98765432109876543210", "98765432109876543210", nullptr},
        {0, nullptr, "abc ltd. (india)", "Abc Ltd. (India)", nullptr},
    };
    for (const Case& c : cases) {
        prompt.messages.clear();
        box->setTextType(c.type);
        box->setTextLimit(c.limit ? c.limit : "x");
        enter();
        box->setText(c.text);
        leave();
        if (c.message)
            EXPECT_EQ(prompt.messages, QStringList{c.message}) << c.text;
        else
            EXPECT_TRUE(prompt.messages.isEmpty()) << c.text;
        // A figure clamped to the limit is taken and told: the keyboard goes on.
        EXPECT_EQ(box->text(), QString(c.result)) << c.type << " " << c.text;
        EXPECT_TRUE(next->lineEdit()->hasFocus()) << c.text;
    }
}

// A date typed by keys and the box left by Tab, Enter or a click elsewhere: a date (digits alone in
// day-month-year order among them) is shown as one; a text that is no date is refused with the box's
// message and the box gives back the date it held. Emptied by the user, the box stays empty.
TEST_F(TextWymTest, ATypedTextThatIsNoDateNeverTakesTheHeldDatesPlace) {
    struct Case {
        const char* held;
        const char* keys;
        const char* result;
        bool refused;
    } cases[] = {
        {"31/03/2025", "30062026", "30/06/2026", false},
        {"31/03/2025", "300626", "30/06/2026", false},
        {"", "30-6-26", "30/06/2026", false},
        {"31/03/2025", "31022026", "31/03/2025", true},
        {"31/03/2025", "3006202", "31/03/2025", true},
        {"31/03/2025", "31/02/2015", "31/03/2025", true},
        {"", "1062026", "", true},
        {"31/03/2025", "", "", false},  // the user's own emptying
    };
    box->setTextType(TextWymRules::Date);
    for (const auto how : {Qt::Key_Tab, Qt::Key_Return}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("%1 over %2").arg(c.keys, c.held).toStdString());
            prompt.messages.clear();
            box->setText(c.held);
            enter();
            ASSERT_EQ(edit()->selectedText(), box->text());
            key(edit(), Qt::Key_Backspace);
            type(edit(), c.keys);
            key(edit(), how, Qt::NoModifier, how == Qt::Key_Return ? "\r" : "\t");
            QApplication::processEvents();
            EXPECT_EQ(box->text(), QString(c.result));
            EXPECT_EQ(prompt.messages, c.refused ? QStringList{TextWymRules::kDateRefusal} : QStringList());
            // A refused date keeps the keyboard in its box, the held date selected for the correction.
            EXPECT_EQ(edit()->hasFocus(), c.refused);
            EXPECT_EQ(next->lineEdit()->hasFocus(), !c.refused);
            if (c.refused) {
                EXPECT_EQ(edit()->selectedText(), box->text());
            }
        }
    }
    // A window's own message; and a stored text that is no date, passed over untouched, stays without a word.
    box->setDateRefusal("Balance sheet date is not valid");
    prompt.messages.clear();
    box->setText("30/06/2026");
    enter();
    type(edit(), "99");
    leave();
    EXPECT_EQ(box->text(), "30/06/2026");
    EXPECT_EQ(prompt.messages, QStringList{"Balance sheet date is not valid"});
    prompt.messages.clear();
    box->setText("June 2026");
    enter();
    leave();
    EXPECT_EQ(box->text(), "June 2026");
    EXPECT_TRUE(prompt.messages.isEmpty());
}

// Keys typed at once after the entry, while its message is up, land in the refused box: left by Tab or Enter,
// the box has the keyboard again before they are read, for a date and a figure.
TEST_F(TextWymTest, KeysTypedWhileTheMessageIsUpLandInTheRefusedBox) {
    struct Case {
        int type;
        const char* limit;
        const char* held;
        const char* keys;
        const char* correction;
    } cases[] = {
        {TextWymRules::Date, nullptr, "31/03/2025", "31022023", "01042023"},
        {TextWymRules::Date, nullptr, "", "1062026", "010626"},
        {TextWymRules::Decimal, nullptr, "300.00", "1,2,00", "1200"},
    };
    for (const auto how : {Qt::Key_Tab, Qt::Key_Return}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("%1 then %2").arg(c.keys, c.correction).toStdString());
            box->setTextType(c.type);
            box->setTextLimit(c.limit ? c.limit : "x");
            box->setText(c.held);
            next->setTextType(TextWymRules::Decimal);
            next->setText("10.00");
            enter();
            edit()->selectAll();
            type(edit(), c.keys);
            // Typed ahead: read once the message is answered, by whatever has the keyboard then.
            const QString correction = c.correction;
            prompt.onMessage = [correction](const QString&) {
                QTimer::singleShot(0, [correction] { type(QApplication::focusWidget(), correction); });
            };
            prompt.messages.clear();
            key(edit(), how, Qt::NoModifier, how == Qt::Key_Return ? "\r" : "\t");
            QApplication::processEvents();
            prompt.onMessage = nullptr;
            EXPECT_EQ(prompt.messages.size(), 1);
            EXPECT_TRUE(edit()->hasFocus());
            EXPECT_EQ(box->text(), correction);
            EXPECT_EQ(next->text(), "10.00") << "nothing lands in the next box";
        }
    }
}

// A window's own check of a text box (a PIN): run after the type's rules on leaving and on a save reached from
// the box, it may rewrite the text; a refusal is told with its icon and keeps the keyboard in the box.
TEST_F(TextWymTest, AWindowsTextCheckRefusesAndKeepsTheKeyboard) {
    box->setTextType(TextWymRules::PlainText);
    box->setTextCheck([](QString& text) {
        if (text.size() == 6) return QString();
        text.clear();
        return QString("Invalid Pin code No.");
    });
    for (const auto how : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_unknown}) {
        SCOPED_TRACE(int(how));
        box->setText("");
        enter();
        type(edit(), "41100");
        prompt.messages.clear();
        if (how == Qt::Key_unknown)
            EXPECT_FALSE(box->settle());
        else
            key(edit(), how, Qt::NoModifier, how == Qt::Key_Return ? "\r" : "\t");
        QApplication::processEvents();
        EXPECT_EQ(prompt.messages, QStringList{"Invalid Pin code No."});
        EXPECT_TRUE(edit()->hasFocus());
        EXPECT_EQ(box->text(), "");
        type(edit(), "411001");
        prompt.messages.clear();
        leave();
        EXPECT_TRUE(prompt.messages.isEmpty());
        EXPECT_EQ(box->text(), "411001");
    }
    box->setTextCheck(nullptr);
}

// A save that reads the box while the keyboard stays in it (an access key) settles the date first: a date is
// shown as one, a text that is no date is refused and the held date comes back; nothing typed, nothing to do.
TEST_F(TextWymTest, SettlingADateWhileTheKeyboardStaysInTheBox) {
    box->setTextType(TextWymRules::Date);
    box->setText("31/03/2025");
    EXPECT_TRUE(box->settle());
    EXPECT_EQ(box->text(), "31/03/2025");
    enter();
    type(edit(), "30062026");
    EXPECT_TRUE(box->settle());
    EXPECT_EQ(box->text(), "30/06/2026");
    EXPECT_TRUE(edit()->hasFocus());
    edit()->selectAll();
    type(edit(), "3006");
    EXPECT_FALSE(box->settle());
    EXPECT_EQ(box->text(), "30/06/2026");
    EXPECT_EQ(prompt.messages, QStringList{TextWymRules::kDateRefusal});
}

// A figure typed or pasted into an amount or a whole-number box is read as the grids read it: grouping
// commas (Indian and western) whole, never cut to the first group; a misplaced comma or other text is
// refused with the grids' message and the box gives back what it held. Tab, Enter and a save reached from
// the box (settle) read it alike; a figure outside the box's limit is clamped with the limit message and
// stops such a save so the user sees it.
TEST_F(TextWymTest, AFigureIsReadWholeOrRefused) {
    struct Case {
        int type;
        const char* limit;
        const char* held;
        const char* keys;
        const char* result;
        const char* message;
    } cases[] = {
        {1, nullptr, "5.00", "1,200", "1200.00", nullptr},
        {1, nullptr, "5.00", "1,23,456.50", "123456.50", nullptr},
        {1, nullptr, "5.00", "-12,34,567", "-1234567.00", nullptr},
        {2, "2000:9999", "2024", "2,025", "2025", nullptr},
        {1, nullptr, "5.00", "1,2,3", "5.00", "\"1,2,3\" is not a number."},
        {1, nullptr, "5.00", "12,34", "5.00", "\"12,34\" is not a number."},
        {2, "2000:9999", "2024", "20,25", "2024", "\"20,25\" is not a number."},
        {1, nullptr, "0.00", "1,2", "0.00", "\"1,2\" is not a number."},
        {2, "2000:9999", "2024", "1,999", "2000", "Your input limit is '2000:9999'"},
    };
    for (const auto how : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_unknown}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("%1 over %2 by %3").arg(c.keys, c.held).arg(how).toStdString());
            prompt.messages.clear();
            box->setTextType(c.type);
            box->setTextLimit(c.limit ? c.limit : "x");
            box->setText(c.held);
            enter();
            edit()->selectAll();
            type(edit(), c.keys);
            ASSERT_EQ(box->text(), QString(c.keys)) << "every key of the figure is typed";
            if (how == Qt::Key_unknown) {
                EXPECT_EQ(box->settle(), c.message == nullptr);
                EXPECT_TRUE(edit()->hasFocus());
            } else {
                key(edit(), how, Qt::NoModifier, how == Qt::Key_Return ? "\r" : "\t");
                QApplication::processEvents();
                // A refused figure keeps the keyboard (a zero shown empty, as on entering; left once more, it
                // shows what it kept); one clamped to the limit is taken and told, and the keyboard goes on.
                const bool refused = c.message && QString(c.message).endsWith("is not a number.");
                EXPECT_EQ(edit()->hasFocus(), refused);
                EXPECT_EQ(next->lineEdit()->hasFocus(), !refused);
                if (edit()->hasFocus()) leave();
            }
            EXPECT_EQ(box->text(), QString(c.result));
            EXPECT_EQ(prompt.messages, c.message ? QStringList{c.message} : QStringList());
        }
    }
    // Pasted and left at once: " 2,025 " in a base-year box is 2025, never the limit's 2000.
    prompt.messages.clear();
    box->setTextType(2);
    box->setTextLimit("2000:9999");
    box->setText("2024");
    enter();
    QApplication::clipboard()->setText(" 2,025 ");
    edit()->selectAll();
    key(edit(), Qt::Key_V, Qt::ControlModifier, "\x16");
    EXPECT_TRUE(box->settle());
    EXPECT_EQ(box->text(), "2025");
    EXPECT_TRUE(prompt.messages.isEmpty());
}

// A window's rule for the dates of a box (a month end) follows the box's reading of the typed date, on
// leaving the box and on a save reached from it alike; a refused date keeps the held one, unchanged.
TEST_F(TextWymTest, AWindowsDateRuleFollowsTheReading) {
    box->setTextType(TextWymRules::Date);
    box->setDateRule([](const QString& date) { return "28" + date.mid(2); });
    for (const char* keys : {"01042023", "010423", "1.4.2023", "01-04-2023", "1/4/23"}) {
        SCOPED_TRACE(keys);
        for (const bool bySave : {false, true}) {
            prompt.messages.clear();
            box->setText("31/03/2020");
            enter();
            edit()->selectAll();
            type(edit(), keys);
            if (bySave)
                EXPECT_TRUE(box->settle());
            else
                leave();
            EXPECT_EQ(box->text(), "28/04/2023");
            EXPECT_TRUE(prompt.messages.isEmpty());
        }
    }
    leave();
    prompt.messages.clear();
    box->setText("31/03/2020");
    enter();
    edit()->selectAll();
    type(edit(), "0104");
    leave();
    EXPECT_EQ(box->text(), "31/03/2020");
    EXPECT_EQ(prompt.messages, QStringList{TextWymRules::kDateRefusal});
}

// A paste longer than the box takes is refused whole and said, never cut to fit.
TEST_F(TextWymTest, APasteLongerThanTheBoxIsRefused) {
    box->setTextType(TextWymRules::PlainText);
    box->setMaxLength(75);
    box->setText("Plant Loan");
    enter();
    edit()->selectAll();
    QApplication::clipboard()->setText(QString(76, 'x'));
    key(edit(), Qt::Key_V, Qt::ControlModifier, "\x16");
    EXPECT_EQ(box->text(), "Plant Loan");
    EXPECT_EQ(prompt.messages, QStringList{PastedTextTooLong(75)});
    prompt.messages.clear();
    edit()->selectAll();
    QApplication::clipboard()->setText(QString(75, 'y'));
    key(edit(), Qt::Key_V, Qt::ControlModifier, "\x16");
    EXPECT_EQ(box->text(), QString(75, 'y'));
    EXPECT_TRUE(prompt.messages.isEmpty());
}

// A row or a column of a sheet pasted into a box that takes one figure, date or string of digits is refused and
// said, the box keeping what it held: its values are never joined into one ("1<TAB>20" is no 120). One cell copied
// with its line break is one value. A box of text takes the row on one line, a blank for each tab or line break.
TEST_F(TextWymTest, APasteOfSeveralValuesIsNeverJoined) {
    struct Case {
        int type;
        QString held, pasted, result;
        bool refused;
    } cases[] = {
        {TextWymRules::Decimal, "5.00", "1\t20", "5.00", true},
        {TextWymRules::Decimal, "5.00", "301\t\t331", "5.00", true},
        {TextWymRules::Decimal, "5.00", "1\n20", "5.00", true},
        {TextWymRules::Decimal, "5.00", "1\r\n20\r\n", "5.00", true},
        {TextWymRules::Integer, "2024", "2024\t2025", "2024", true},
        {TextWymRules::Date, "31/03/2024", "31\t03\t2024", "31/03/2024", true},
        {TextWymRules::Digits, "682", "682\n011", "682", true},
        // A sheet's cell comes with its line break; a row's empty cell after it separates nothing.
        {TextWymRules::Decimal, "5.00", "120\r\n", "120.00", false},
        {TextWymRules::Decimal, "5.00", "120\t\n", "120.00", false},
        {TextWymRules::Date, "", "05.03.15\n", "05/03/2015", false},
        {TextWymRules::PlainText, "", "Ram\tLal", "Ram Lal", false},
        {TextWymRules::PlainText, "", "Ram\nLal\n", "Ram Lal", false},
        {TextWymRules::PlainText, "", "Ram\r\nLal\x1b", "Ram Lal", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        prompt.messages.clear();
        box->setTextType(c.type);
        box->setTextLimit("x");
        box->setText(c.held);
        enter();
        edit()->selectAll();
        QApplication::clipboard()->setText(c.pasted);
        key(edit(), Qt::Key_V, Qt::ControlModifier, "\x16");
        EXPECT_EQ(box->text(), c.result);
        EXPECT_EQ(prompt.messages, c.refused ? QStringList{PastedSeveralValues()} : QStringList());
        // Leaving the box after a refusal keeps what it held, with no further message.
        leave();
        EXPECT_EQ(box->text(), c.result);
        EXPECT_EQ(prompt.messages.size(), c.refused ? 1 : 0);
    }
}

TEST_F(TextWymTest, FocusEmptiesAZeroAmountAndLeavingRestoresIt) {
    box->setTextType(1);
    box->setText("0.00");
    enter();
    EXPECT_EQ(box->text(), "");
    EXPECT_TRUE(edit()->font().bold());
    EXPECT_EQ(edit()->palette().color(QPalette::Base), QGuiApplication::palette().color(QPalette::ToolTipBase));
    leave();
    EXPECT_EQ(box->text(), "0.00");
    EXPECT_FALSE(edit()->font().bold());
    EXPECT_EQ(edit()->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(TextWymTest, PropertyWrites) {
    box->setTextLimit("5:abc");
    EXPECT_EQ(box->textLimit(), "5:0");
    box->setTextLimit("abc");
    EXPECT_EQ(box->textLimit(), TextWymRules::kDefaultLimit);

    box->setText("12.3");
    box->setTextType(1);
    EXPECT_EQ(box->text(), "12.30");
    EXPECT_EQ(box->alignment(), 1);
    box->setTextType(0);
    EXPECT_EQ(box->text(), "12.30");
    EXPECT_EQ(box->alignment(), 0);

    // A limit written on an amount box clamps what it shows.
    box->setTextType(2);
    box->setText("500");
    box->setTextLimit("0:100");
    EXPECT_EQ(box->text(), "100");

    box->setLocked(true);
    EXPECT_TRUE(edit()->isReadOnly());
    EXPECT_EQ(edit()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(edit()->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    box->setLocked(false);
    EXPECT_EQ(edit()->focusPolicy(), Qt::StrongFocus);

    EXPECT_EQ(box->maxLength(), 75);
    box->setMaxLength(0);
    EXPECT_EQ(box->maxLength(), 0);
}

TEST_F(TextWymTest, SavedPropertiesRoundTrip) {
    box->setTextType(2);
    box->setTextLimit("0:500");
    box->setText("12");
    box->setMaxLength(10);
    PropertyBag bag;
    box->writeProperties(bag);
    EXPECT_EQ(bag.keys(), (QStringList{"Text", "MaxLength", "Alignment", "TTYPE", "TLimit"}));

    TextWym copy(&window, &prompt);
    PropertyBag saved = bag;
    saved.write("Text", "7");  // read as saved, not re-formatted
    saved.write("Locked", true);
    copy.readProperties(saved);
    EXPECT_EQ(copy.text(), "7");
    EXPECT_EQ(copy.textType(), 2);
    EXPECT_EQ(copy.textLimit(), "0:500");
    EXPECT_EQ(copy.maxLength(), 10);
    EXPECT_TRUE(copy.isLocked());
    // Locked in its saved values, the box can still take the focus.
    EXPECT_NE(copy.lineEdit()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(copy.lineEdit()->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));

    PropertyBag empty;
    copy.readProperties(empty);
    EXPECT_EQ(copy.textLimit(), TextWymRules::kDefaultLimit);
    EXPECT_EQ(copy.maxLength(), 0);
}

TEST_F(TextWymTest, EventsReachTheHost) {
    int changes = 0, downs = 0, ups = 0, mouse = 0;
    QObject::connect(box, &TextWym::Change, [&] { ++changes; });
    QObject::connect(box, &TextWym::KeyDown, [&](int& code, int&) { downs += code == 'A'; });
    QObject::connect(box, &TextWym::KeyUP, [&](int& code, int&) { ups += code == 'A'; });
    QObject::connect(box, &TextWym::MouseDown, [&](int& button, int&, float&, float&) { mouse += button == 1; });
    enter();
    type(edit(), "a");
    box->setText("xyz");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(edit(), &press);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(mouse, 1);
}

TEST(TextWymScreenshot, FormRowOfEachType) {
    QWidget form;
    form.setStyleSheet("QWidget#form { background: rgb(181, 201, 238); }");
    form.setObjectName("form");
    auto* layout = new QVBoxLayout(&form);
    const char* labels[] = {"NAME", "AMOUNT", "YEARS", "DATE", "ACCOUNT NO"};
    const char* texts[] = {"sharma traders (india)", "125000.5", "7", "5.3.15", "0012345"};
    QList<TextWym*> boxes;
    for (int type = 0; type <= 4; ++type) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(labels[type]);
        label->setMinimumWidth(90);
        auto* box = new TextWym(&form);
        box->setObjectName(QString("txtType%1").arg(type));
        box->setText(texts[type]);
        box->setTextType(type);
        box->setMinimumWidth(180);
        row->addWidget(label);
        row->addWidget(box);
        layout->addLayout(row);
        boxes << box;
    }
    boxes[4]->setLocked(true);
    widgettest::showActive(form);
    boxes[1]->setFocus(Qt::TabFocusReason);  // one box in its focus look
    QApplication::processEvents();
    EXPECT_EQ(boxes[1]->text(), "125000.50");
    EXPECT_EQ(boxes[3]->text(), "05/03/2015");
    const QString file = QDir(TestOutputDir()).filePath("textwym-form-row.png");
    EXPECT_TRUE(form.grab().save(file));
}

TEST_F(TextWymTest, TabAndShiftTabWalkTheBoxes) {
    enter();
    widgettest::key(edit(), Qt::Key_Tab);
    EXPECT_TRUE(next->lineEdit()->hasFocus());
    widgettest::key(next->lineEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(edit()->hasFocus());
}

TEST_F(TextWymTest, ClosingItsWindowDoesNotLeaveTheBox) {
    // The box inside a child window of the main window, as data windows are.
    QWidget* child = new QWidget(&window);
    auto* inner = new TextWym(child, &prompt);
    inner->setTextType(2);
    inner->setTextLimit("2000:9999");
    child->show();
    inner->setFocus(Qt::TabFocusReason);
    inner->setText("5");
    child->hide();
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_EQ(inner->text(), "5");
}

TEST_F(TextWymTest, ComposedTextPassesTheSameFilter) {
    box->setTextType(4);
    enter();
    box->setText(QString());
    QInputMethodEvent composed;
    composed.setCommitString("0'7x-1");
    QApplication::sendEvent(edit(), &composed);
    EXPECT_EQ(box->text(), "071");
}

// Keys typed into a box of each type from empty, "«" standing for Home (caret to the start).
TEST_F(TextWymTest, KeyTableWithCaretMoves) {
    struct Case {
        int type;
        const char* keys;
        const char* limit;
        const char* result;
    } cases[] = {
        // Text: everything but the apostrophe; a hyphen only at the very start.
        {0, "-12", nullptr, "-12"},
        {0, "12«-", nullptr, "-12"},
        {0, "a b.c(d)/e", nullptr, "a b.c(d)/e"},
        {0, "a'-b", nullptr, "ab"},
        // Amount: digits, one decimal point, a hyphen at the start; the maximum checked as typed.
        {1, "5«-", nullptr, "-5"},
        {1, "5-", nullptr, "5"},
        {1, "1 2/3a'", nullptr, "123"},
        {1, "100.5", "0:100", "100."},
        {1, "-999", "0:100", "-999"},  // below the minimum is allowed while typing
        // Whole number: no decimal point; a digit typed at the start counts where it lands.
        {2, "1.5", nullptr, "15"},
        {2, "12«1", "0:120", "112"},
        {2, "12«9", "0:200", "12"},
        {2, "-5", "0:100", "-5"},
        // Date: digits and the three separators anywhere.
        {3, "5.3-15/1", nullptr, "5.3-15/1"},
        {3, "5 a'3", nullptr, "53"},
        {3, "1«-", nullptr, "-1"},
        // Digits: nothing but digits, not even a leading hyphen.
        {4, "-1.2 3a", nullptr, "123"},
        {4, "007", nullptr, "007"},
    };
    for (const Case& c : cases) {
        box->setTextLimit(c.limit ? c.limit : "x");
        box->setTextType(c.type);
        enter();
        box->setText(QString());
        for (const QChar k : QString::fromUtf8(c.keys)) {
            if (k == QChar(0xAB))
                key(edit(), Qt::Key_Home);
            else
                type(edit(), QString(k));
        }
        EXPECT_EQ(box->text(), QString(c.result)) << c.type << " " << c.keys;
    }
}

TEST_F(TextWymTest, HostKeyDownHandlerCanStopAnEditingKey) {
    QObject::connect(box, &TextWym::KeyDown, [](int& code, int&) {
        if (code == 46) code = 0;  // Delete
    });
    box->setTextType(0);
    enter();
    box->setText("abc");
    edit()->home(false);
    key(edit(), Qt::Key_Delete);
    EXPECT_EQ(box->text(), "abc");
    // Other keys still reach the box.
    key(edit(), Qt::Key_End);
    type(edit(), "\b");
    EXPECT_EQ(box->text(), "ab");
}

// A click into a filled box selects its whole text, as Tab does, so that the figure typed next replaces it,
// in every type; a drag during that click keeps the whole text selected. A click into the box the keyboard
// is already in places the caret.
TEST_F(TextWymTest, AClickIntoAFilledBoxSelectsItsWholeText) {
    struct Case {
        int type;
        const char* shown;
        const char* keys;
        const char* result;
    };
    const Case cases[] = {
        {TextWymRules::Decimal, "5.00", "10", "10"},      {TextWymRules::Integer, "36", "60", "60"},
        {TextWymRules::PlainText, "Sbi", "Hdfc", "Hdfc"}, {TextWymRules::Date, "01/04/2024", "010425", "010425"},
        {TextWymRules::Digits, "0012", "7", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        box->setTextType(c.type);
        box->setText(c.shown);
        leave();
        const QPoint middle = edit()->rect().center();
        QTest::mousePress(edit(), Qt::LeftButton, Qt::NoModifier, middle);
        QTest::mouseMove(edit(), middle + QPoint(6, 0));
        QTest::mouseRelease(edit(), Qt::LeftButton, Qt::NoModifier, middle + QPoint(6, 0));
        ASSERT_TRUE(edit()->hasFocus());
        EXPECT_EQ(edit()->selectedText(), box->text());
        type(edit(), c.keys);
        EXPECT_EQ(box->text(), c.result);
    }

    // Inside the box already: the click puts the caret where it points.
    box->setTextType(TextWymRules::PlainText);
    box->setText("Cash Credit");
    QTest::mouseClick(edit(), Qt::LeftButton, Qt::NoModifier, QPoint(edit()->width() - 4, edit()->height() / 2));
    EXPECT_FALSE(edit()->hasSelectedText());
    type(edit(), "s");
    EXPECT_EQ(box->text(), "Cash Credits");
}

// A message over the window takes the keyboard from the box without leaving it; when the window chose another
// control meanwhile, the keyboard comes back there, and the box is left then: its normal look, its text
// normalised.
TEST_F(TextWymTest, TheKeyboardComingBackElsewhereLeavesTheBox) {
    box->setTextType(TextWymRules::Decimal);
    enter();
    type(edit(), "5");
    ASSERT_TRUE(edit()->font().bold());
    QWidget message;
    widgettest::showActive(message);
    EXPECT_TRUE(edit()->font().bold()) << "a message does not leave the box";
    next->setFocus(Qt::OtherFocusReason);  // chosen while the message is up
    message.hide();
    widgettest::showActive(window);
    ASSERT_TRUE(next->lineEdit()->hasFocus());
    EXPECT_FALSE(edit()->font().bold());
    EXPECT_EQ(box->text(), "5.00");
}
