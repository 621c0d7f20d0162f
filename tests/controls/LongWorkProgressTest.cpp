// The progress window of long work: the step's name, modal over the windows beneath, the busy
// pointer, and nothing left behind when the work ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QThread>

#include "controls/LongWorkProgress.h"

TEST(LongWorkProgress, ShowsTheStepModallyAndGoesWithTheWork) {
    QWidget window;
    window.show();
    {
        // The progress lives in this inner scope, so the checks after its closing brace test what
        // its destructor leaves behind: no modal dialog, no busy pointer, no child dialog.
        LongWorkProgress progress(&window, "REPORTS", 3);
        progress.step("FORM II (OPERATING STATEMENT)");
        QProgressDialog* dialog = progress.dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowTitle(), "REPORTS");
        EXPECT_EQ(dialog->labelText(), "FORM II (OPERATING STATEMENT)");
        EXPECT_EQ(QApplication::activeModalWidget(), dialog) << "the windows beneath take no input";
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        progress.step("FORM III (ANALYSIS OF BALANCE SHEET)");
        EXPECT_EQ(dialog->labelText(), "FORM III (ANALYSIS OF BALANCE SHEET)");
        // After the second step the bar reads 1, one step done before the one now shown.
        EXPECT_EQ(dialog->value(), 1);
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(window.findChildren<QProgressDialog*>().isEmpty());
}

TEST(LongWorkProgress, ShortWorkShowsNothingUntilItsTimeIsUp) {
    QWidget window;
    window.show();
    // The 300 passed here is the wait before the dialog appears.
    LongWorkProgress progress(&window, "RESTORE", 0, 300);
    progress.step("first step");
    ASSERT_NE(progress.dialog(), nullptr);
    // The dialog already exists but stays hidden while the 300 have not yet passed.
    EXPECT_FALSE(progress.dialog()->isVisible());
    // Sleeping 350 outlasts the 300, so the next step finds the wait over and shows the dialog.
    QThread::msleep(350);
    progress.step("second step");
    EXPECT_TRUE(progress.dialog()->isVisible());
    EXPECT_EQ(progress.dialog()->labelText(), "second step");
    // Calling finish ends the work before the destructor runs, dropping the dialog and the busy
    // pointer at once.
    progress.finish();
    EXPECT_EQ(progress.dialog(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
