/*
 * Drives the reminder pad through the main window's Reminder Pad menu item, hosted in an MDICMA
 * fixture. openPad triggers the menu action, flushes events and returns whichever pad child is
 * visible, so both tests can reopen the pad and compare instances. The first test types a note,
 * saves it, destroys the pad and checks that a fresh pad loads the note. The second checks size,
 * position, parts and focus on two screen sizes after a calculator was left with Esc, then the
 * prompt about an unsaved note. Both store the client, a project row and the remembered selection
 * before startHost.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/MDICMA.h"
#include "app/MenuActions.h"
#include "controls/RichTextBox.h"
#include "controls/WidgetTestSupport.h"
#include "core/ClientMaster.h"
#include "core/Database.h"
#include "reminders/windows/FrmQylPAD.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

class ReminderPadInMainWindowTest : public HostedWindowTest<MDICMA> {
protected:
    // Triggers at most one action named MnuReminderPad, then returns the first visible FrmQylPAD
    // child of the host, or nullptr if none is visible, so a pad that was closed but not yet
    // deleted is skipped.
    FrmQylPAD* openPad() {
        for (QAction* a : host->findChildren<QAction*>("MnuReminderPad")) {
            a->trigger();
            break;
        }
        // The pad is looked up right after this, so events queued by the trigger must run first or
        // the search may find nothing visible.
        QApplication::processEvents();
        for (FrmQylPAD* p : host->findChildren<FrmQylPAD*>())
            if (p->isVisible()) return p;
        return nullptr;
    }
};

TEST_F(ReminderPadInMainWindowTest, ALineTypedAndSavedIsThereWhenThePadOpensAgain) {
    UsePartnerFirmClient(*ctx, root.path());
    ctx->db.exec("INSERT INTO DBCMAProjectMaster (cCodeNo, nProjID, cProjName) VALUES ('C001', 1, 'Mill')");
    RememberSelection(*ctx, "C001", 1);
    startHost();
    widgettest::showActive(*host);

    FrmQylPAD* pad = openPad();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->parentWidget(), host.get()) << "owned by the main window";
    EXPECT_FALSE(pad->isModal());
    // A second open must hand back the same widget and leave exactly one pad child, which the next
    // line counts.
    EXPECT_EQ(openPad(), pad) << "one pad: the menu item again reloads it";
    EXPECT_EQ(host->findChildren<FrmQylPAD*>().size(), 1);
    RichTextBox* box = pad->findChild<RichTextBox*>("rtfText");
    // Clears whatever note was stored before typing, so the text compared below is exactly what
    // was typed.
    box->selectAll();
    box->textCursor().removeSelectedText();
    box->setFocus();
    widgettest::type(box, "Meet the bank manager");
    EXPECT_EQ(box->Text(), "Meet the bank manager");
    // Saves a picture of the pad into the test output folder for inspection; nothing is asserted
    // on it.
    pad->grab().save(TestOutputDir() + "/reminder-pad.png");
    pad->toolButton("Save")->trigger();
    pad->close();
    // Deletes the closed pad now, so the next openPad cannot return the old widget and must show a
    // pad that reads the saved note.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    pad = openPad();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->findChild<RichTextBox*>("rtfText")->Text(), "Meet the bank manager");
}

// Tools > Reminder Pad on main windows of both screen sizes, twice in a row as a user reopens it, after a
// calculator was left with Esc: that leaves no empty grey frame over the work area, and each time the pad
// shows with its header, tool bar and text at the main window's right, and typing reaches the text.
TEST_F(ReminderPadInMainWindowTest, ShowsBesideTheMainWindowEveryTimeItIsOpened) {
    UsePartnerFirmClient(*ctx, root.path());
    ctx->db.exec("INSERT INTO DBCMAProjectMaster (cCodeNo, nProjID, cProjName) VALUES ('C001', 1, 'Mill')");
    RememberSelection(*ctx, "C001", 1);
    startHost();
    // The same steps run for each screen size; SCOPED_TRACE tags any failure with the width.
    for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(screen.width());
        host->setGeometry(QRect(QPoint(0, 0), screen));
        widgettest::showActive(*host);
        host->menuActions().run("MnuCashFlowsFunctionIRR");
        QApplication::processEvents();
        QMdiSubWindow* calculator = host->mdiArea()->activeSubWindow();
        ASSERT_NE(calculator, nullptr);
        widgettest::key(calculator->widget(), Qt::Key_Escape);
        // Escape alone may leave the calculator's frame pending deletion; flushing deferred
        // deletes and events is needed before the empty sub-window list can hold.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_TRUE(host->mdiArea()->subWindowList().isEmpty()) << "the work area is free again";
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE(time);
            FrmQylPAD* pad = openPad();
            ASSERT_NE(pad, nullptr);
            QApplication::processEvents();
            const QRect main = host->geometry(), at = pad->geometry();
            EXPECT_EQ(at.size(), QSize(400, 200));
            // The right edge sits 10 pixels inside the main window's. For the 1366-wide host at x
            // 0: 1356 - 10 = 1346, so at.right() is 1345 and, at width 400, the pad's left is 946.
            EXPECT_EQ(at.right() + 1, main.right() + 1 - 10) << "at the main window's right";
            EXPECT_EQ(at.top(), main.top() + 73);
            for (const char* part : {"Picture1", "tbToolBar", "rtfText", "cboFontName"}) {
                auto* w = pad->findChild<QWidget*>(part);
                ASSERT_NE(w, nullptr) << part;
                EXPECT_TRUE(w->isVisible()) << part;
                EXPECT_FALSE(w->geometry().isEmpty()) << part;
                EXPECT_TRUE(pad->rect().contains(w->geometry().topLeft())) << part;
            }
            auto* box = pad->findChild<RichTextBox*>("rtfText");
            EXPECT_TRUE(box->hasFocus() || QApplication::focusWidget() == box) << "typing goes to the note";
            box->selectAll();
            widgettest::type(box, QString("Note %1").arg(time));
            EXPECT_EQ(box->Text(), QString("Note %1").arg(time));
            // Marks the note unmodified so the next openPad reopens without asking about unsaved
            // text; that question is tested after the loop.
            box->document()->setModified(false);
        }
        // Opened again over a note typed and not saved: Cancel keeps it, Discard loads the stored note.
        FrmQylPAD* pad = openPad();
        ASSERT_NE(pad, nullptr);
        auto* box = pad->findChild<RichTextBox*>("rtfText");
        box->selectAll();
        widgettest::type(box, "Unsaved words");
        prompt.answers = {Prompt::Answer::Cancel};
        // The count before reopening, so exactly one new message, the unsaved-note question, can
        // be checked.
        const int asked = prompt.messages.size();
        EXPECT_EQ(openPad(), pad);
        ASSERT_EQ(prompt.messages.size(), asked + 1);
        EXPECT_EQ(prompt.messages.last(), FrmQylPAD::UnsavedNoteQuestion);
        EXPECT_EQ(box->Text(), "Unsaved words");
        EXPECT_TRUE(pad->isVisible());
        // Answering No discards the typed words and reloads the stored note into the same, still
        // visible pad.
        prompt.answers = {Prompt::Answer::No};
        EXPECT_EQ(openPad(), pad);
        EXPECT_NE(box->Text(), "Unsaved words");
        EXPECT_TRUE(pad->isVisible());
        // Closes and deletes every pad so the next screen size starts with none.
        for (FrmQylPAD* p : host->findChildren<FrmQylPAD*>()) p->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
