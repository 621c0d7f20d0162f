#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "WidgetTestSupport.h"
#include "controls/MessageBoxPrompt.h"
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

// Every box of a window watched by GuardPastes: a paste by the keys longer than the box takes is refused whole with
// the message the other boxes give, nothing cut; one that fits goes in without control characters (a multi-line
// box keeps its line breaks). A box that watches its own pastes is left to them.
TEST(TextLengthLimitTest, EveryBoxOfAWindowRefusesALongPasteAndControlCharacters) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* code = new QLineEdit(&window);
    code->setMaxLength(25);
    auto* plain = new QLineEdit(&window);
    auto* limits = new QPlainTextEdit(&window);
    LimitTextLength(limits, 254);
    auto* notes = new QTextEdit(&window);
    auto* own = new QLineEdit(&window);
    own->setMaxLength(10);
    QStringList ownTold;
    RefuseLongPastes(
        own, [] { return 10; }, [&](const QString& m) { ownTold << m; });
    for (QWidget* w : QList<QWidget*>{code, plain, limits, notes, own}) layout->addWidget(w);
    QStringList told;
    GuardPastes(&window, [&](const QString& m) { told << m; });
    GuardPastes(&window, [&](const QString& m) { told << m; });  // once watched, not twice
    widgettest::showActive(window);
    const auto paste = [](QWidget* box, const QString& text) {
        box->setFocus();
        QApplication::clipboard()->setText(text);
        widgettest::key(box, Qt::Key_V, Qt::ControlModifier, "\x16");
    };
    const auto textOf = [&](QWidget* box) {
        if (auto* l = qobject_cast<QLineEdit*>(box)) return l->text();
        if (auto* p = qobject_cast<QPlainTextEdit*>(box)) return p->toPlainText();
        return qobject_cast<QTextEdit*>(box)->toPlainText();
    };
    struct Case {
        QWidget* box;
        QString pasted;
        QString text;     // the box's text after the paste
        QString message;  // the one message told, if any
    } cases[] = {
        {code, QString(28, 'C'), "", PastedTextTooLong(25)},
        {code, QString(25, 'C'), QString(25, 'C'), ""},
        {plain, QString("Steel") + QChar(0) + " Coil\t\r\n", "Steel Coil", ""},
        {plain, QString(32768, 'x'), "Steel Coil", PastedTextTooLong(32767)},
        {limits, QString(300, 'L'), "", PastedTextTooLong(254)},
        {limits, QString("CC 50\r\nTL") + QChar(0) + " 20\r\n", "CC 50\nTL 20", ""},
        {notes, QString("Note\x01\nTwo"), "Note\nTwo", ""},
        {own, QString(12, 'o'), "", ""},
    };
    for (const Case& c : cases) {
        told.clear();
        paste(c.box, c.pasted);
        EXPECT_EQ(textOf(c.box), c.text) << c.pasted.left(20).toStdString();
        EXPECT_EQ(told, c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << c.pasted.left(20).toStdString();
    }
    EXPECT_EQ(ownTold, QStringList{PastedTextTooLong(10)});

    // The Paste of a box's menu goes the same way.
    const auto menuPaste = [&](QWidget* target, const QString& text) {
        QApplication::clipboard()->setText(text);
        QTimer::singleShot(0, [] {
            QWidget* menu = QApplication::activePopupWidget();
            ASSERT_NE(menu, nullptr);
            for (QAction* item : menu->actions())
                if (item->text().startsWith("&Paste")) item->trigger();
            menu->close();
        });
        QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(target, &open);
    };
    told.clear();
    code->clear();
    menuPaste(code, QString(26, 'M'));
    EXPECT_EQ(code->text(), "");
    EXPECT_EQ(told, QStringList{PastedTextTooLong(25)});
    menuPaste(code, QString("M") + QChar(0) + "N");
    EXPECT_EQ(code->text(), "MN");
    told.clear();
    limits->clear();
    menuPaste(limits->viewport(), QString(255, 'L'));
    EXPECT_EQ(limits->toPlainText(), "");
    EXPECT_EQ(told, QStringList{PastedTextTooLong(254)});
    menuPaste(limits->viewport(), "CC\r\nTL");
    EXPECT_EQ(limits->toPlainText(), "CC\nTL");

    // A text dropped on a box, and the X selection pasted by the middle button where the platform has one, go
    // the same way too.
    const auto drop = [](QWidget* target, const QString& text) {
        QMimeData data;
        data.setText(text);
        // As a drag does: it enters the box first, then drops.
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent event(QPointF(2, 2), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    told.clear();
    code->clear();
    drop(code, QString(26, 'D'));
    EXPECT_EQ(code->text(), "");
    EXPECT_EQ(told, QStringList{PastedTextTooLong(25)});
    drop(code, QString("D") + QChar(0) + "E");
    EXPECT_EQ(code->text(), "DE");
    told.clear();
    limits->clear();
    drop(limits->viewport(), QString(255, 'L'));
    EXPECT_EQ(limits->toPlainText(), "");
    EXPECT_EQ(told, QStringList{PastedTextTooLong(254)});
    if (QApplication::clipboard()->supportsSelection()) {
        told.clear();
        code->clear();
        QApplication::clipboard()->setText(QString(26, 'S'), QClipboard::Selection);
        QTest::mouseClick(code, Qt::MiddleButton);
        EXPECT_EQ(code->text(), "");
        EXPECT_EQ(told, QStringList{PastedTextTooLong(25)});
    }
}

// The box of the program's input question (the particulars asked for before a save) takes a paste as every box
// does: without control characters.
TEST(TextLengthLimitTest, TheInputQuestionsBoxTakesNoControlCharacter) {
    MessageBoxPrompt boxes("QylCMA");
    // Keys reach the box once it has been up long enough to be read (it drops keys typed ahead of it).
    QTimer::singleShot(700, [] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* box = dialog->findChild<QLineEdit*>();
        ASSERT_NE(box, nullptr);
        box->selectAll();
        QApplication::clipboard()->setText(QString("Freight") + QChar(0) + " Inward\r\n");
        widgettest::key(box, Qt::Key_V, Qt::ControlModifier, "\x16");
        dialog->accept();
    });
    QString value = "Old";
    ASSERT_TRUE(static_cast<Prompt&>(boxes).input("Particulars", "Name the line", value));
    EXPECT_EQ(value, "Freight Inward");
}

}  // namespace
