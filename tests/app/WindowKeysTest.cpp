// Keys of the windows in the program's own main window, typed as the user types them: a window's own
// Alt+letter keys come before the menu bar's letters, the consultant register's firm list takes Enter,
// and a typed date box never lets a text that is no date take the place of the stored date.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <functional>
#include <tuple>

#include "app/MDICMA.h"
#include "app/MenuActions.h"
#include "controls/FlexGrid.h"
#include "controls/TextWym.h"
#include "controls/TextWymRules.h"
#include "core/Database.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

class WindowKeysTest : public HostedWindowTest<MDICMA> {
protected:
    void SetUp() override {
        HostedWindowTest::SetUp();
        if (HasFatalFailure()) return;
        UsePartnerFirmClient(*ctx, root.path());
        project = WriteChosenManufacturer(*ctx);
        startHost();
        host->resize(1366, 768);
        host->show();
        QApplication::setActiveWindow(host.get());
        host->activateWindow();
        settle();
    }
    void TearDown() override {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        HostedWindowTest::TearDown();
    }

    static void settle(int ms = 40) {
        QElapsedTimer t;
        t.start();
        do {
            QApplication::processEvents();
            QThread::msleep(5);
        } while (t.elapsed() < ms);
    }
    // The one child window the menu item opened.
    QWidget* open(const char* menuItem) {
        host->UnloadChildForms();
        settle();
        host->menuActions().run(menuItem);
        settle(100);
        const QList<QWidget*> open = windowtest::childWindows(host->mdiArea());
        return open.size() == 1 ? open.first() : nullptr;
    }
    // A key as the keyboard sends it: to the main window, which gives it to the shortcuts or the focus.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(host->windowHandle(), Qt::Key(key), mods);
        settle();
    }
    void typeKeys(const QString& keys) {
        for (const QChar c : keys) {
            if (c == '\t')
                press(Qt::Key_Tab);
            else
                QTest::keyClick(host->windowHandle(), c.toLatin1());
        }
        settle();
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
    // True when the keyboard is in `w` or in one of its parts (a typed box's inner line).
    static bool focusIn(QWidget* w) { return w && focus() && (focus() == w || w->isAncestorOf(focus())); }
    QStringList storedDates(const char* sql) {
        QStringList out;
        QSqlQuery q = ctx->db.query(sql, {});
        while (q.next()) out << q.value(0).toString();
        return out;
    }

    SampleProject project;
};

}  // namespace

// Alt+letter with a child window at work acts on that window's own key, button, tool-bar item, side-panel
// item or caption of that letter, and opens no menu of the menu bar (FM Tools has F, Reports R, Blank
// Forms B); a letter the window has no use for still opens the menu bar's menu.
TEST_F(WindowKeysTest, AWindowsOwnAltKeysComeBeforeTheMenuBars) {
    struct Case {
        const char* menuItem;
        Qt::Key key;
        const char* what;
        std::function<bool(QWidget* window)> done;
    };
    auto boxFocused = [](const char* box) {
        return [box](QWidget* w) { return focusIn(w->findChild<QWidget*>(box)); };
    };
    const Case cases[] = {
        {"MnuConsultantMaster", Qt::Key_F, "the firm list opens",
         [](QWidget* w) {
             auto* list = w->findChild<QFrame*>("FrameSelection");
             return list && list->isVisible() && focusIn(w->findChild<FlexGrid*>("fgSel"));
         }},
        // A caption moves the keyboard to the control of its row.
        {"MnuAddInfo", Qt::Key_F, "the finished goods' caption", boxFocused("cmdFinished")},
        {"MnuAddInfo", Qt::Key_W, "the work in process' caption", boxFocused("cmdWork")},
        {"MnuAddInfo", Qt::Key_R, "the raw materials' caption", boxFocused("cmdRaw")},
        {"MnuCostProject", Qt::Key_F, "furniture and fixture", boxFocused("TxtFurniture")},
        {"MnuMeansFinance", Qt::Key_R, "the proposed loan", boxFocused("txtProposed")},
        {"MnuRptForm2", Qt::Key_B, "Back closes the report",
         [this](QWidget*) { return windowtest::childWindows(host->mdiArea()).isEmpty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menuItem) + " " + c.what);
        QPointer<QWidget> w = open(c.menuItem);
        ASSERT_TRUE(w);
        press(c.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu of the menu bar opened";
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        EXPECT_TRUE(c.done(w)) << "the window's own key did not act; focus on "
                               << (focus() ? focus()->objectName().toStdString() : "nothing");
    }

    // A letter none of the window's controls has: the menu bar's menu opens.
    ASSERT_NE(open("MnuConsultantMaster"), nullptr);
    press(Qt::Key_H, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "MnuHelp");
    menu->close();
}

// A tick of a grid window switched by its access key gives the keyboard back to the grid, on the cell it was typing
// in, whether or not the tick's own work moves the keyboard: digits typed at once land in that cell.
TEST_F(WindowKeysTest, ATickReachedByItsKeyGivesTheKeyboardBackToTheCell) {
    struct Case {
        const char* menuItem;
        Qt::Key key;
        const char* box;
    };
    for (const Case& c :
         {Case{"MnuSalesQty", Qt::Key_C, "ChkAuto"}, Case{"MnuHoldingPeriod", Qt::Key_A, "ChkAutoValuation"},
          Case{"MnuInstalledCap", Qt::Key_A, "ChkAuto"}}) {
        SCOPED_TRACE(c.menuItem);
        QPointer<QWidget> w = open(c.menuItem);
        ASSERT_TRUE(w);
        auto* grid = w->findChild<FlexGrid*>("Grid");
        auto* box = w->findChild<QCheckBox*>(c.box);
        ASSERT_TRUE(grid && box && box->isVisible());
        ASSERT_TRUE(focusIn(grid));
        ASSERT_TRUE(grid->TakesTyping(grid->Row(), grid->Col()));
        const int row = grid->Row(), col = grid->Col();
        const bool ticked = box->isChecked();
        prompt.answers = {Prompt::Answer::Yes};
        press(c.key, Qt::AltModifier);
        prompt.answers.clear();
        EXPECT_NE(box->isChecked(), ticked) << "the key ticks the box";
        EXPECT_TRUE(focusIn(grid)) << "focus on " << (focus() ? focus()->objectName().toStdString() : "nothing");
        EXPECT_EQ(grid->Row(), row);
        EXPECT_EQ(grid->Col(), col);
        typeKeys("7");
        press(Qt::Key_Return);
        EXPECT_EQ(grid->ValueMatrix(row, col), 7) << "the digit stands in the cell the keyboard was in";
        prompt.answers = {Prompt::Answer::No, Prompt::Answer::No};
        host->UnloadChildForms();
        settle();
        prompt.answers.clear();
    }
}

// The consultant register by keys alone: Alt+F opens the firm list on its first firm, Down and Enter choose a
// firm as a double-click does, and the entry view shows it; Alt+X then leaves the register.
TEST_F(WindowKeysTest, TheFirmListTakesEnter) {
    ctx->db.exec("INSERT INTO dbcamaster (cRegNo, cFirmName) VALUES ('R-1', 'Mehta And Co'), ('R-2', 'Shah And Co')");
    QPointer<QWidget> w = open("MnuConsultantMaster");
    ASSERT_TRUE(w);
    press(Qt::Key_F, Qt::AltModifier);
    auto* list = w->findChild<FlexGrid*>("fgSel");
    ASSERT_TRUE(focusIn(list));
    ASSERT_EQ(list->Rows(), 3);
    EXPECT_EQ(list->Row(), 1);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_FALSE(w->findChild<QFrame*>("FrameSelection")->isVisible());
    EXPECT_EQ(w->findChild<TextWym*>("txtName")->text(), "Shah And Co");
    EXPECT_EQ(w->findChild<TextWym*>("txtRegNo")->text(), "R-2");
    press(Qt::Key_X, Qt::AltModifier);
    EXPECT_FALSE(w) << "Alt+X closed the register";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The typed date boxes: the balance-sheet date of the bank limits and the date of sanction. Digits alone in
// day-month-year order are read as that date; a text that is no date is refused with the box's message when
// the box is left or when Save (Alt+S) reads it, the box gives back what it held, and nothing is written
// over the stored date.
TEST_F(WindowKeysTest, ATypedDateThatIsNoDateNeverReplacesTheStoredOne) {
    const QString code = project.clientCode;
    ctx->db.exec(
        "INSERT INTO DBCMALimitBank VALUES (?, ?, 1, '31/03/2024', 'State Bank', 'Cash Credit', 500, 100, "
        "450, 420, 800), (?, ?, 2, '31/03/2024', 'Union Bank', 'Term Loan', 300, 0, 0, 250, 0)",
        {code, project.projectId, code, project.projectId});
    ctx->db.exec("INSERT INTO DBCMALoanSenctionDtl VALUES (?, ?, '31/03/2024', 'Cash credit 500', 0)",
                 {code, project.projectId});
    struct Case {
        const char* menuItem;
        const char* box;
        const char* stored;  // the query of every stored date of the box
        const char* saved;   // what Save answers
    } cases[] = {
        {"MnuLimitBank", "TxtDateBal", "SELECT cBalDate FROM DBCMALimitBank ORDER BY RecID",
         "Record Saved Successfully"},
        {"MnuProposalStatus", "txtDateSanc", "SELECT cDateSanc FROM DBCMALoanSenctionDtl", "Data save successfully"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuItem);
        QPointer<QWidget> w = open(c.menuItem);
        ASSERT_TRUE(w);
        auto* box = w->findChild<TextWym*>(c.box);
        ASSERT_NE(box, nullptr);
        const QStringList before = storedDates(c.stored);
        ASSERT_FALSE(before.isEmpty());
        for (const QString& date : before) ASSERT_EQ(date, "31/03/2024");
        ASSERT_EQ(box->text(), "31/03/2024");
        auto retype = [&](const QString& keys) {
            box->lineEdit()->setFocus(Qt::TabFocusReason);
            settle();
            box->lineEdit()->selectAll();
            typeKeys(keys);
        };

        // Left by Tab: refused, the box keeps its date and the keyboard; Save writes the date it holds.
        prompt.messages.clear();
        retype("3006\t");
        EXPECT_EQ(prompt.messages, QStringList{TextWymRules::kDateRefusal});
        EXPECT_EQ(box->text(), "31/03/2024");
        EXPECT_TRUE(box->lineEdit()->hasFocus());
        prompt.messages.clear();
        press(Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(storedDates(c.stored), before);

        // Eight digits, left by Tab: the date.
        prompt.messages.clear();
        retype("30062026\t");
        EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join('|').toStdString();
        EXPECT_EQ(box->text(), "30/06/2026");

        // Saved by Alt+S with the keyboard still in the box: a text that is no date is refused and nothing
        // is written; six digits are that date, written into every row.
        retype("99");
        prompt.messages.clear();
        press(Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(prompt.messages, QStringList{TextWymRules::kDateRefusal});
        EXPECT_EQ(box->text(), "30/06/2026");
        EXPECT_EQ(storedDates(c.stored), before);
        retype("300626");
        prompt.messages.clear();
        press(Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(prompt.messages, QStringList{c.saved});
        for (const QString& date : storedDates(c.stored)) EXPECT_EQ(date, "30/06/2026");
        EXPECT_EQ(box->text(), "30/06/2026");
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }

    // The client master's date of birth follows the same rule when it is left.
    QPointer<QWidget> w = open("MnuCreateClient");
    ASSERT_TRUE(w);
    auto* born = w->findChild<TextWym*>("txtDob");
    ASSERT_NE(born, nullptr);
    for (const auto& [keys, shown, refused] :
         {std::tuple{"01041990\t", "01/04/1990", false}, std::tuple{"3006\t", "01/04/1990", true},
          std::tuple{"010490\t", "01/04/1990", false}}) {
        SCOPED_TRACE(keys);
        prompt.messages.clear();
        born->lineEdit()->setFocus(Qt::TabFocusReason);
        settle();
        born->lineEdit()->selectAll();
        typeKeys(keys);
        EXPECT_EQ(born->text(), shown);
        EXPECT_EQ(prompt.messages, refused ? QStringList{TextWymRules::kDateRefusal} : QStringList());
    }
}

// The sundry creditors by keys alone: Alt+A ticks "Auto Calculate" (the grid keeps Tab) and gives the keyboard
// back to the grid; after Delete (Alt+D), whatever the answer, the keyboard is in the grid: digits typed land in
// a cell that takes typing and Return moves on there, setting off no save.
TEST_F(WindowKeysTest, AutoCalculateAndDeleteAreReachedByKeysAndGiveTheKeyboardBackToTheGrid) {
    host->UnloadChildForms();
    settle();
    host->menuActions().run("MnuBalSheetCR");
    settle(100);
    QList<QWidget*> open = windowtest::childWindows(host->mdiArea());
    ASSERT_EQ(open.size(), 1);
    auto* statement = open.first()->findChild<FlexGrid*>("Grid");
    int row = -1;
    for (int r = 2; r < statement->Rows() && row < 0; ++r)
        if (statement->TextMatrix(r, 2).trimmed() == "SUNDRY CREDITORS") row = r;
    ASSERT_GT(row, 1);
    statement->Select(row, 2);
    press(Qt::Key_D, Qt::AltModifier);  // the statement's Details
    QPointer<QWidget> w = windowtest::childWindow(host->mdiArea(), "frmFlagType");
    ASSERT_TRUE(w);
    auto* grid = w->findChild<FlexGrid*>("Grid");
    auto* box = w->findChild<QCheckBox*>("ChkAuto");
    ASSERT_TRUE(box && box->isVisible());
    ASSERT_TRUE(focusIn(grid));
    const bool ticked = box->isChecked();
    press(Qt::Key_A, Qt::AltModifier);
    EXPECT_NE(box->isChecked(), ticked) << "Alt+A ticks the box";
    EXPECT_TRUE(focusIn(grid)) << "the keyboard is back in the grid";
    press(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(box->isChecked(), ticked);
    for (const Prompt::Answer answer : {Prompt::Answer::No, Prompt::Answer::Yes}) {
        SCOPED_TRACE(answer == Prompt::Answer::Yes ? "deleted" : "kept");
        prompt.answers = {answer};
        prompt.messages.clear();
        press(Qt::Key_D, Qt::AltModifier);
        ASSERT_EQ(prompt.messages.value(0), "Are You Sure, You Want To Delete The Records");
        ASSERT_TRUE(focusIn(grid)) << "focus on " << (focus() ? focus()->objectName().toStdString() : "nothing");
        EXPECT_TRUE(grid->TakesTyping(grid->Row(), grid->Col()));
        const int r = grid->Row(), c = grid->Col();
        typeKeys("42");
        press(Qt::Key_Return);
        EXPECT_EQ(grid->ValueMatrix(r, c), 42) << "the digits stand in the cell the cursor showed";
        EXPECT_FALSE(prompt.messages.contains("Record Saved Successfully")) << "Return set off a save";
    }
}
