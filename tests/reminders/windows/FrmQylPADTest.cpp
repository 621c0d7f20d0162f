/*
 * Exercises the reminder pad window and the reminder report window through their widgets. Mouse
 * events are sent straight to the pad's picture labels, which act as its close box, its roll
 * button and its draggable header. The file dialogs are replaced by assigning functions to
 * askSaveFileName and askOpenFileName. Each fixture keeps its window in a QPointer and deletes it
 * in TearDown before the base teardown, so no window outlives its context; a window already
 * deleted leaves a null pointer, whose delete does nothing. Printing is checked by writing
 * ReportEditor to a PDF and reading its text with pdftotext.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <functional>
#include <utility>
#include <vector>

#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/RichTextBox.h"
#include "controls/WidgetTestSupport.h"
#include "core/ClientMaster.h"
#include "core/Database.h"
#include "platform/Document.h"
#include "platform/DocumentPainter.h"
#include "platform/UserSettings.h"
#include "reminders/ReminderNotes.h"
#include "reminders/windows/FrmQylPAD.h"
#include "reminders/windows/FrmQylReminderList.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"

namespace {

// Builds one mouse event at a widget-local point, maps its global position from it, and delivers
// it synchronously with sendEvent, so its effect is in place on return. Moves carry no button of
// their own, while press and release name the left button. held is the set of buttons down at the
// event, hence NoButton on release.
void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A left click in the middle of the widget.
void click(QWidget* w) {
    const QPoint mid = w->rect().center();
    mouse(w, QEvent::MouseButtonPress, mid, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, mid, Qt::NoButton);
}

class FrmQylPADTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        ctx->state.CurrentClientCode = "C001";
    }
    void TearDown() override {
        delete pad.data();
        DbTest::TearDown();
    }
    // FormLoad is called explicitly after construction, and pending events are processed before
    // the test reads the window.
    FrmQylPAD& open() {
        pad = new FrmQylPAD(*ctx);
        pad->FormLoad();
        QApplication::processEvents();
        return *pad;
    }
    // Returns an empty string when the client has no note under QylCMA.
    QString stored(const QString& code) {
        return ctx->db.scalar("SELECT vNote FROM TblQylPAD WHERE cCodeNo = ? AND cPrjName = 'QylCMA'", {code})
            .toString();
    }
    QPointer<FrmQylPAD> pad;
};

TEST_F(FrmQylPADTest, SavesUnderTheClientItWasLoadedFor) {
    open();
    // The table is empty, so the welcome note is shown; the pad opens at 400 by 200 pixels.
    EXPECT_TRUE(pad->text()->Text().startsWith("Welcome to Reminder Pad")) << "the table is empty";
    EXPECT_EQ(pad->geometry().size(), QSize(400, 200));
    pad->text()->setPlainText("Renewal due in March");
    // The current client is switched after loading. Save still writes under C001, the client the
    // pad was loaded for.
    ctx->state.CurrentClientCode = "C002";  // changed while the pad is open
    pad->toolButton("Save")->trigger();
    EXPECT_TRUE(stored("C001").contains("Renewal due in March"));
    EXPECT_TRUE(stored("C002").isEmpty());
    // The X asks about a note typed and not saved: Cancel keeps the pad open, Discard drops the note.
    pad->text()->selectAll();
    pad->text()->insertPlainText("Edited and closed");  // as typed
    auto* close = pad->findChild<QLabel*>("ImgClose");
    // The close label's picture is imgCloseB while pressed and imgCloseH otherwise; the question
    // is checked after the release.
    EXPECT_EQ(close->property("picture").toString(), "imgCloseH");
    prompt.answers = {Prompt::Answer::Cancel};
    mouse(close, QEvent::MouseButtonPress, close->rect().center(), Qt::LeftButton);
    EXPECT_EQ(close->property("picture").toString(), "imgCloseB") << "pressed";
    mouse(close, QEvent::MouseButtonRelease, close->rect().center(), Qt::NoButton);
    EXPECT_EQ(close->property("picture").toString(), "imgCloseH");
    ASSERT_FALSE(prompt.messages.isEmpty());
    EXPECT_EQ(prompt.messages.last(), FrmQylPAD::UnsavedNoteQuestion);
    EXPECT_TRUE(pad->isVisible());
    EXPECT_EQ(pad->text()->Text(), "Edited and closed");
    // No discards the edit and hides the pad; the stored note is still the one saved earlier.
    prompt.answers = {Prompt::Answer::No};
    mouse(close, QEvent::MouseButtonPress, close->rect().center(), Qt::LeftButton);
    mouse(close, QEvent::MouseButtonRelease, close->rect().center(), Qt::NoButton);
    EXPECT_FALSE(pad->isVisible());
    EXPECT_FALSE(stored("C001").contains("Edited and closed"));
    EXPECT_TRUE(stored("C001").contains("Renewal due in March"));
    // Save stores the note before the pad closes; a saved note closes without a question.
    ctx->state.CurrentClientCode = "C001";
    pad->FormLoad();
    pad->text()->selectAll();
    pad->text()->insertPlainText("Saved on closing");
    // Yes saves the edited text, then the pad hides.
    prompt.answers = {Prompt::Answer::Yes};
    mouse(close, QEvent::MouseButtonPress, close->rect().center(), Qt::LeftButton);
    mouse(close, QEvent::MouseButtonRelease, close->rect().center(), Qt::NoButton);
    EXPECT_FALSE(pad->isVisible());
    EXPECT_TRUE(stored("C001").contains("Saved on closing"));
    pad->FormLoad();
    // After a fresh load nothing has changed, so closing asks nothing and the message count stays
    // the same.
    const int asked = prompt.messages.size();
    mouse(close, QEvent::MouseButtonPress, close->rect().center(), Qt::LeftButton);
    mouse(close, QEvent::MouseButtonRelease, close->rect().center(), Qt::NoButton);
    EXPECT_FALSE(pad->isVisible());
    EXPECT_EQ(prompt.messages.size(), asked);

    // Loaded again (now for C002, which has no note while C001 has one): an empty pad.
    ctx->state.CurrentClientCode = "C002";
    // Reloaded for C002, which has no note while the table does, the pad is empty and bold is off
    // for new typing.
    pad->FormLoad();
    EXPECT_EQ(pad->noteClient(), "C002");
    EXPECT_TRUE(pad->text()->Text().isEmpty());
    EXPECT_FALSE(pad->text()->SelBold()) << "nothing of the last note's formats stays for typing";
    ctx->state.CurrentClientCode = "C001";
    pad->FormLoad();
    EXPECT_EQ(pad->text()->Text(), "Saved on closing");
    // Cleared and saved: the row goes.
    pad->text()->clear();
    pad->toolButton("Save")->trigger();
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM TblQylPAD").toInt(), 0);
}

TEST_F(FrmQylPADTest, RollingUpAndDownAndTheGrips) {
    open();
    // Dragged by its header.
    auto* header = pad->findChild<QLabel*>("Picture1");
    const QPoint before = pad->pos();
    // A press at (60, 5) and a move to (40, 15) with the button held move the window by the
    // difference, (-20, 10).
    mouse(header, QEvent::MouseButtonPress, QPoint(60, 5), Qt::LeftButton);
    mouse(header, QEvent::MouseMove, QPoint(40, 15), Qt::LeftButton);
    mouse(header, QEvent::MouseButtonRelease, QPoint(40, 15), Qt::NoButton);
    EXPECT_EQ(pad->pos(), before + QPoint(-20, 10));

    const QRect down = pad->geometry();
    auto* roll = pad->findChild<QLabel*>("ImgSystem");
    EXPECT_EQ(roll->property("picture").toString(), "imgDown");
    // Rolling up swaps the picture to imgUp and shrinks the pad to its header. It also saves the
    // rolled-down placement in twips, taken here as pixels x 15, so a 200-pixel height is stored
    // as 3000.
    click(roll);
    EXPECT_EQ(roll->property("picture").toString(), "imgUp");
    EXPECT_TRUE(pad->isRolledUp());
    EXPECT_TRUE(header->isVisible()) << "the header stays";
    EXPECT_EQ(pad->height(), FrmQylPAD::HeaderHeight);
    EXPECT_EQ(
        ctx->settings.GetSetting("QylCMA", "QRP", "C001", ""),
        QString("%1|%2|%3|%4").arg(down.x() * 15).arg(down.y() * 15).arg(down.width() * 15).arg(down.height() * 15));
    // The pad is moved while rolled up. Rolling down restores only the saved height, so the new x
    // stays.
    pad->move(pad->x() + 30, pad->y());
    pad->Roll();
    EXPECT_FALSE(pad->isRolledUp());
    EXPECT_EQ(pad->height(), down.height());
    EXPECT_EQ(pad->x(), down.x() + 30) << "only the height comes back";

    // No setting for the client now current (changed while rolled up): 2000 twips.
    pad->Roll();
    ctx->state.CurrentClientCode = "C009";
    pad->Roll();
    EXPECT_EQ(pad->height(), 2000 / 15);
    // A malformed setting: 2000 too.
    ctx->settings.SaveSetting("QylCMA", "QRP", "C009", "1|2|3");
    ctx->state.CurrentClientCode = "C001";
    pad->Roll();
    ctx->state.CurrentClientCode = "C009";
    pad->Roll();
    EXPECT_EQ(pad->height(), 2000 / 15);

    pad->resize(500, 300);
    // Grips take a change in pixels. Width stops at 400 pixels, which is 6000 twips, and height
    // stops at 133.
    pad->dragRightGrip(-300);
    EXPECT_EQ(pad->width(), 400) << "never narrower than 6000 twips";
    pad->dragRightGrip(50);
    EXPECT_EQ(pad->width(), 450);
    pad->dragBottomGrip(-250);
    EXPECT_EQ(pad->height(), 2000 / 15) << "never lower than 2000 twips";
}

TEST_F(FrmQylPADTest, ToolBarFollowsAndChangesTheSelection) {
    // Another client's note makes the table non-empty, so the pad opens empty instead of showing
    // the welcome note.
    ReminderNotes(*ctx).Save("C002", "{\\rtf1\\ansi another client\\par}", "another client");
    open();
    RichTextBox* box = pad->text();
    box->setPlainText("alpha beta");
    QTextCursor c = box->textCursor();
    c.setPosition(0);
    // Selects the first five characters, "alpha".
    c.setPosition(5, QTextCursor::KeepAnchor);
    box->setTextCursor(c);
    QAction* bold = pad->toolButton("Bold");
    EXPECT_FALSE(bold->isChecked());
    // Bold applies to the selection, and the button's checked state follows the selection's format
    // both ways.
    bold->trigger();
    EXPECT_TRUE(box->SelBold());
    EXPECT_TRUE(bold->isChecked()) << "pressed while the selection is bold";
    bold->trigger();
    EXPECT_FALSE(box->SelBold());
    EXPECT_FALSE(bold->isChecked());
    EXPECT_EQ(pad->toolButton("Bullets")->toolTip(), "Insert Bullets");

    pad->toolButton("Bullets")->trigger();
    EXPECT_NE(box->document()->firstBlock().textList(), nullptr);
    EXPECT_TRUE(pad->toolButton("Bullets")->isChecked());
    // Removing the bullets also returns the paragraph's indent and left margin to 0.
    pad->toolButton("Bullets")->trigger();
    EXPECT_EQ(box->document()->firstBlock().textList(), nullptr);
    EXPECT_EQ(box->document()->firstBlock().blockFormat().indent(), 0);
    EXPECT_EQ(box->document()->firstBlock().blockFormat().leftMargin(), 0);
    EXPECT_FALSE(pad->toolButton("Bullets")->isChecked());

    pad->toolButton("Center")->trigger();
    EXPECT_TRUE(pad->toolButton("Center")->isChecked());
    EXPECT_FALSE(pad->toolButton("Align Left")->isChecked());

    // The font lists show the selection's font.
    auto* sizes = pad->findChild<QComboBox*>("cboFontSize");
    // 68 font sizes, the first being 5.
    ASSERT_EQ(sizes->count(), 68);
    EXPECT_EQ(sizes->itemText(0), "5");
    // The size is set on the selection, then the caret moves inside it; the size list follows the
    // caret.
    box->setSelFontSize(20);
    c = box->textCursor();
    c.setPosition(2);
    box->setTextCursor(c);
    EXPECT_EQ(sizes->currentText(), "20");
    auto* fonts = pad->findChild<QComboBox*>("cboFontName");
    // A font name this machine lacks is still shown, as set, in the name list.
    box->setSelFontName("No Such Font Here");
    EXPECT_EQ(fonts->currentText(), "No Such Font Here") << "a font this machine lacks still shows";

    // Export with the text filter still writes RTF.
    const QString file = root.path() + "/note.txt";
    // The hook stands in for the save dialog; it receives the filter string and returns the path
    // to write.
    pad->askSaveFileName = [&](const QString& filter) {
        EXPECT_TRUE(filter.contains("Text files (*.txt)"));
        return file;
    };
    pad->findChild<cmd*>("cmdExport")->click();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file ends in .txt and the text filter was offered, yet the content starts as RTF.
    EXPECT_TRUE(f.readAll().startsWith("{\\rtf1"));

    // Open: an RTF file as RTF, any other as plain text, an unreadable one changes nothing.
    pad->askOpenFileName = [&](const QString&) { return root.path() + "/missing.rtf"; };
    pad->toolButton("Open")->trigger();
    EXPECT_EQ(box->Text(), "alpha beta");
    ASSERT_FALSE(prompt.messages.isEmpty());
    EXPECT_TRUE(prompt.messages.last().contains("missing.rtf")) << "the user is told";
    QFile plain(root.path() + "/plain.txt");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    // Braces alone do not make a file RTF; it loads as plain text.
    plain.write("just {text}");
    plain.close();
    pad->askOpenFileName = [&](const QString&) { return root.path() + "/plain.txt"; };
    pad->toolButton("Open")->trigger();
    EXPECT_EQ(box->Text(), "just {text}");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    // The file is read in code page 1252, so the single byte 0xE9 gives é.
    plain.write("caf\xe9 in code page 1252");
    plain.close();
    pad->toolButton("Open")->trigger();
    EXPECT_EQ(box->Text(), u"caf\u00e9 in code page 1252"_qs);
    pad->askOpenFileName = [&](const QString&) { return file; };  // the exported RTF
    // The exported file is RTF, so both its text and the size 20 come back.
    pad->toolButton("Open")->trigger();
    EXPECT_EQ(box->Text(), "alpha beta");
    EXPECT_EQ(sizes->currentText(), "20") << "formats come back from the RTF file";

    // Paste puts the clipboard's text at the caret (a file's path is text like any other).
    QApplication::clipboard()->setText(file);
    c = box->textCursor();
    c.setPosition(5);
    box->setTextCursor(c);
    pad->toolButton("Paste")->trigger();
    EXPECT_EQ(box->Text(), "alpha" + file + " beta");
}

class FrmQylReminderListTest : public DbTest {
protected:
    void TearDown() override {
        delete window.data();
        DbTest::TearDown();
    }
    QPointer<FrmQylReminderList> window;
};

TEST_F(FrmQylReminderListTest, RowsShowTheirNotesAndThePrintCarriesTheHeader) {
    window = new FrmQylReminderList(*ctx);
    // With no notes the grid has only its header and the note box is empty.
    EXPECT_EQ(window->VsGrid().Rows(), 1);
    EXPECT_TRUE(window->RText()->Text().isEmpty());
    // The QPointer turns null after this delete, so TearDown does not delete the window again.
    delete window.data();

    ClientMaster(*ctx).saveClient(PartnerFirmClientRecord());
    ReminderNotes notes(*ctx);
    notes.Save("C001", "{\\rtf1\\ansi\\pard\\b Bold reminder\\b0\\par\r\n}", "x");
    notes.Save("C002", "{\\rtf1\\ansi\\pard\\qc Second\\par\r\n}", "x");
    window = new FrmQylReminderList(*ctx);
    window->show();
    FlexGrid& grid = window->VsGrid();
    // Two notes give a header plus two rows, and rows cannot be selected.
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_FALSE(grid.AllowSelection());
    EXPECT_EQ(window->windowTitle(), "Reminder Report");
    for (int r = 1; r <= 2; ++r) {
        // Moving to a row shows that row's note, whose plain text matches column 4.
        grid.setRow(r);
        EXPECT_EQ(window->RText()->Text(), grid.TextMatrix(r, 4)) << r;
    }
    grid.setRow(1);
    // The row order is not fixed, so the bold expectation depends on which note row 1 holds.
    const bool firstIsBold = grid.TextMatrix(1, 4) == "Bold reminder";
    EXPECT_EQ(window->RText()->document()->firstBlock().begin().fragment().charFormat().fontWeight() > QFont::Normal,
              firstIsBold);

    // Print writes the report into the shared ReportEditor, which is then turned into a PDF and
    // read as text.
    ASSERT_TRUE(window->Print());
    const QString pdf = root.path() + "/reminders.pdf";
    QString error;
    ASSERT_TRUE(DocumentPainter(*ctx->state.ReportEditor).writePdf(pdf, &error)) << error.toStdString();
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains("Reminder Report")) << out.toStdString();
    EXPECT_TRUE(out.contains("Bold reminder"));
}

// Both ways to print the report, its own Print button and the grid control's Print on the tool strip,
// head every page with the client's name above "Reminder Report" and number the pages.
TEST_F(FrmQylReminderListTest, EveryPrintCarriesTheClientTheTitleAndThePageNumber) {
    ClientMaster(*ctx).saveClient(PartnerFirmClientRecord());
    ReminderNotes(*ctx).Save("C001", "{\\rtf1\\ansi\\pard First reminder\\par\r\n}", "x");
    ctx->state.CurrentClientName = "SAMPLE TUBE MILL";
    window = new FrmQylReminderList(*ctx);
    window->show();
    QApplication::processEvents();
    // Each entry names one way to print, so SCOPED_TRACE shows which one a failure came from.
    const std::vector<std::pair<const char*, std::function<void()>>> prints{
        {"the report's Print", [&] { ASSERT_TRUE(window->Print()); }},
        {"the tool strip's Print", [&] { window->findChild<cmd*>("cmdreport")->click(); }},
    };
    for (const auto& [name, print] : prints) {
        SCOPED_TRACE(name);
        // The document is cleared on each pass so the second pass cannot find the first pass's
        // output.
        ctx->state.ReportEditor->clear();
        print();
        QApplication::processEvents();
        Document& doc = *ctx->state.ReportEditor;
        // Both ways print in portrait.
        EXPECT_FALSE(doc.isLandscape());
        const QString pdf = root.path() + "/reminders.pdf";
        QString error;
        ASSERT_TRUE(DocumentPainter(doc).writePdf(pdf, &error)) << error.toStdString();
        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        // Positions in the extracted text give the order on the page: client name, title, list,
        // then page number. -1 means not found, which the first check rules out for the client
        // name.
        const int client = out.indexOf("SAMPLE TUBE MILL"), title = out.indexOf("Reminder Report"),
                  table = out.indexOf("First reminder"), page = out.indexOf("Page : 1");
        EXPECT_GE(client, 0) << out.toStdString();
        EXPECT_GT(title, client) << "the client's name stands above the title";
        EXPECT_GT(table, title) << "the heading stands above the list";
        EXPECT_GT(page, table) << "the page number stands at the foot of the page";
    }
}

}  // namespace
