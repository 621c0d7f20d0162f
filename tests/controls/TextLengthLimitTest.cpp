#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "WidgetTestSupport.h"
#include "controls/TextLengthLimit.h"

namespace {

// The limit of both kinds of multi-line box, driven by typing, pasting and setting text.
template <class Box>
void checkLimit() {
    Box box;
    widgettest::showActive(box);
    box.setPlainText("abcdef");
    // A text longer than a new limit is cut at its end.
    LimitTextLength(&box, 4);
    EXPECT_EQ(TextLengthLimit(&box), 4);
    EXPECT_EQ(box.toPlainText(), "abcd");
    // Typing at the end adds nothing; a line break counts as a character.
    box.moveCursor(QTextCursor::End);
    widgettest::type(&box, "xy");
    EXPECT_EQ(box.toPlainText(), "abcd");
    box.setPlainText("ab\ncd");  // set by code, cut as well
    EXPECT_EQ(box.toPlainText(), "ab\nc");

    // A paste into the middle keeps the text around it and cuts the paste.
    LimitTextLength(&box, 6);
    box.setPlainText("abcd");
    QTextCursor c = box.textCursor();
    c.setPosition(2);
    box.setTextCursor(c);
    QApplication::clipboard()->setText("XYZW");
    box.paste();
    EXPECT_EQ(box.toPlainText(), "abXYcd");
    // Replacing a selection by a longer paste takes what fits.
    c.setPosition(0);
    c.setPosition(2, QTextCursor::KeepAnchor);
    box.setTextCursor(c);
    QApplication::clipboard()->setText("1234567");
    box.paste();
    EXPECT_EQ(box.toPlainText(), "12XYcd");

    // 0 removes the limit.
    LimitTextLength(&box, 0);
    EXPECT_EQ(TextLengthLimit(&box), 0);
    box.moveCursor(QTextCursor::End);
    widgettest::type(&box, "ef");
    EXPECT_EQ(box.toPlainText(), "12XYcdef");
}

TEST(TextLengthLimitTest, PlainAndRichBoxesTakeNoMoreThanTheirLimit) {
    checkLimit<QPlainTextEdit>();
    checkLimit<QTextEdit>();
}

}  // namespace
