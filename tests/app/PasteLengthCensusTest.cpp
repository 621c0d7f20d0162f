// Every text box of every registered window, found from the windows themselves: a paste by the keys longer than
// the box takes is refused whole with the message the other boxes give, and the box keeps what it held (nothing
// is cut to fit and stored cut); a paste that fits takes no control character, as the keys could type none.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "app/AppWindows.h"
#include "controls/FlexGrid.h"
#include "controls/TextLengthLimit.h"
#include "controls/TextWym.h"
#include "controls/WidgetTestSupport.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

class PasteLengthCensusTest : public WindowTest {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterAppWindows(registry); }
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        widgettest::showActive(*host);
    }

    static void ctrlV(QWidget* box, const QString& text) { widgettest::paste(box, text); }
};

bool HasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control && c != '\n') return true;
    return false;
}

TEST_F(PasteLengthCensusTest, EveryBoxRefusesAPasteLongerThanItTakes) {
    SampleBalanceSheet::MakeCurrent(*ctx, {.code = "PASTE", .nature = "Manufacturer"});
    int boxes = 0, limited = 0;
    for (const QString& name : host->registry().names()) {
        host->UnloadChildForms();
        QApplication::processEvents();
        QWidget* w = host->openWindow(name);
        QApplication::processEvents();
        if (!w) continue;
        SCOPED_TRACE(name.toStdString());
        for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
            if (box->isReadOnly() || !box->isEnabled() || qobject_cast<FlexGrid*>(box->parentWidget())) continue;
            ++boxes;
            auto* wym = qobject_cast<TextWym*>(box->parentWidget());
            const int limit = wym && wym->maxLength() > 0 ? wym->maxLength() : box->maxLength();
            // In the box as the user is: a figure box shows an empty text for its 0 then.
            bool figure = false;
            if (wym && box->text().toDouble(&figure) == 0 && figure) box->setText(QString());
            const QString held = box->text();
            prompt.messages.clear();
            box->selectAll();
            ctrlV(box, QString(limit + 3, 'W'));
            EXPECT_EQ(box->text(), held) << box->objectName().toStdString() << " took a paste of " << limit + 3;
            EXPECT_TRUE(prompt.messages.contains(PastedTextTooLong(limit)))
                << box->objectName().toStdString() << ": " << prompt.messages.join(" | ").toStdString();
            box->selectAll();
            ctrlV(box, QString("Ab") + QChar(0) + "\x01" + "7\r\n");
            EXPECT_FALSE(HasControlCharacter(box->text())) << box->objectName().toStdString();
            box->setText(held);
        }
        const auto multiLine = [&](QWidget* box, auto* edit) {
            const int limit = TextLengthLimit(box);
            if (edit->isReadOnly() || !box->isEnabled()) return;
            ++boxes;
            const QString held = edit->toPlainText();
            edit->selectAll();
            if (limit > 0) {
                ++limited;
                prompt.messages.clear();
                ctrlV(box, QString(limit + 3, 'W'));
                EXPECT_EQ(edit->toPlainText(), held) << box->objectName().toStdString();
                EXPECT_TRUE(prompt.messages.contains(PastedTextTooLong(limit))) << box->objectName().toStdString();
            }
            edit->selectAll();
            ctrlV(box, QString("Line") + QChar(0) + "\r\nTwo\x1b");
            EXPECT_FALSE(HasControlCharacter(edit->toPlainText())) << box->objectName().toStdString();
            edit->setPlainText(held);
        };
        for (QPlainTextEdit* box : w->findChildren<QPlainTextEdit*>()) multiLine(box, box);
        for (QTextEdit* box : w->findChildren<QTextEdit*>()) multiLine(box, box);
        prompt.answers = {Prompt::Answer::No, Prompt::Answer::No, Prompt::Answer::No};
    }
    host->UnloadChildForms();
    // The client master's boxes, the projects', the loans' and the sanction's multi-line limits among them.
    EXPECT_GE(boxes, 80);
    EXPECT_GE(limited, 1);
}

}  // namespace
