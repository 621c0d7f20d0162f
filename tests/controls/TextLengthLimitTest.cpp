#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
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

// What a paste holds: several values when a tab or a line break stands between two of them (those at its ends
// separate nothing); a one-line box of text takes it with a blank for each, and no other control character.
TEST(TextLengthLimitTest, APasteOfSeveralValuesIsReadSo) {
    struct Case {
        QString pasted;
        bool several;
        QString oneLine;
    } cases[] = {
        {"120", false, "120"},
        {"120\r\n", false, "120"},
        {"\t120\t\n", false, "120"},
        {"1\t20", true, "1 20"},
        {"301\t\t331", true, "301  331"},
        {"1\n20", true, "1 20"},
        {"1\r\n20\r\n", true, "1 20"},
        {"1\r20", true, "1 20"},
        {QString("Ram") + QChar(0) + "\tLal\x1b", true, "Ram Lal"},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HoldsSeveralValues(c.pasted), c.several) << c.pasted.toStdString();
        EXPECT_EQ(OneLinePaste(c.pasted), c.oneLine) << c.pasted.toStdString();
    }
}

// A one-line box takes a paste of several values as it is told: a box of text on one line, a box of one figure
// refuses it and keeps what it held, a grid cell's editor hands it whole to the grid (or, where the grid takes
// none, refuses it). A multi-line box keeps the lines and takes a tab as a blank.
TEST(TextLengthLimitTest, APasteOfSeveralValuesIsNeverJoined) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* text = new QLineEdit(&window);
    auto* figure = new QLineEdit(&window);
    auto* cell = new QLineEdit(&window);
    auto* notes = new QPlainTextEdit(&window);
    for (QWidget* w : QList<QWidget*>{text, figure, cell, notes}) layout->addWidget(w);
    QStringList told, blocks;
    const auto tell = [&](const QString& m) { told << m; };
    bool gridTakes = true;
    RefuseLongPastes(figure, [] { return 20; }, tell, {.oneValue = [] { return true; }});
    RefuseLongPastes(cell, [] { return 20; }, tell, {.block = [&](const QString& pasted) {
                         if (gridTakes) blocks << pasted;
                         return gridTakes;
                     }});
    GuardPastes(&window, tell);
    widgettest::showActive(window);
    const auto paste = [](QWidget* box, const QString& pasted) {
        box->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) plain->selectAll();
        QApplication::clipboard()->setText(pasted);
        widgettest::key(box, Qt::Key_V, Qt::ControlModifier, "\x16");
    };
    for (QLineEdit* box : {text, figure, cell}) box->setText("held");
    for (const QString& pasted : {QString("1\t20"), QString("301\t\t331"), QString("1\n20")}) {
        SCOPED_TRACE(pasted.toStdString());
        told.clear();
        blocks.clear();
        paste(text, pasted);
        EXPECT_EQ(text->text(), OneLinePaste(pasted));
        paste(figure, pasted);
        EXPECT_EQ(figure->text(), "held");
        EXPECT_EQ(told, QStringList{PastedSeveralValues()});
        paste(cell, pasted);
        EXPECT_EQ(cell->text(), "held");
        EXPECT_EQ(blocks, QStringList{pasted});  // as pasted: the grid reads its lines and values
        EXPECT_EQ(told.size(), 1);
    }
    gridTakes = false;
    told.clear();
    paste(cell, "1\t20");
    EXPECT_EQ(cell->text(), "held");
    EXPECT_EQ(told, QStringList{PastedSeveralValues()});
    // One value with a sheet's line break, and a row too long for the box once on one line.
    told.clear();
    paste(figure, "120\r\n");
    EXPECT_EQ(figure->text(), "120");
    paste(cell, "\t120\n");
    EXPECT_EQ(cell->text(), "120");
    text->setMaxLength(6);
    text->setText("held");
    paste(text, "Ram\tLalji");
    EXPECT_EQ(text->text(), "held");
    EXPECT_EQ(told, QStringList{PastedTextTooLong(6)});
    paste(notes, "Steel\tCoil\r\nTwo\r\n");
    EXPECT_EQ(notes->toPlainText(), "Steel Coil\nTwo");
}

// The box of the program's input question (the particulars asked for before a save) takes what its field holds:
// typing stops at the field's length, a longer paste is refused with the other boxes' message, and a paste that fits
// goes in as every box takes one: on one line, without control characters.
TEST(TextLengthLimitTest, TheInputQuestionsBoxTakesWhatItsFieldHolds) {
    MessageBoxPrompt boxes("QylCMA");
    QStringList told;
    QString typed;
    // Keys reach the box once it has been up long enough to be read (it drops keys typed ahead of it).
    QTimer::singleShot(700, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* box = dialog->findChild<QLineEdit*>();
        ASSERT_NE(box, nullptr);
        box->selectAll();
        QTest::keyClicks(box, "Freight Inwards");
        typed = box->text();
        // The refusal's message comes up over the question; it is read and closed.
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!message || !message->isVisible()) return;
            told << message->text();
            message->accept();
        });
        poll.start();
        QApplication::clipboard()->setText("Freight Inwards");
        widgettest::key(box, Qt::Key_V, Qt::ControlModifier, "\x16");
        EXPECT_EQ(box->text(), typed);
        box->selectAll();
        QApplication::clipboard()->setText(QString("Fr") + QChar(0) + "\tInward\r\n");
        widgettest::key(box, Qt::Key_V, Qt::ControlModifier, "\x16");
        dialog->accept();
    });
    QString value;
    ASSERT_TRUE(static_cast<Prompt&>(boxes).input("Particulars", "Name the line", value, 10));
    EXPECT_EQ(typed, "Freight In");
    EXPECT_EQ(told, QStringList{PastedTextTooLong(10)});
    EXPECT_EQ(value, "Fr Inward");
}

}  // namespace
