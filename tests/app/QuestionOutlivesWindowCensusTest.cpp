// A question belongs to its window. Every question a window raises from an edit, a switch or a paste (the growth
// of sales and purchases, a switch that asks before it computes over typed figures, a pasted block's question, a
// refused figure's message) is raised by its key with a key that closes the window typed right behind it, as a fast
// typist's keys reach the program before the box takes the keyboard: Back, Escape, the main window's close box, a
// menu item's key and a function key that open other work. The program's own boxes are shown and answered. The
// question comes first, over its own window; then, the typing being unsaved, the question about it; no box ever
// stands over another window, nothing is stored, and the program goes on.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QShortcutEvent>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/MDICMA.h"
#include "controls/FlexGrid.h"
#include "controls/MessageBoxPrompt.h"
#include "controls/UnsavedEdits.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "support/SampleBalanceSheet.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

constexpr const char* kExitQuestion = "Are you sure you want to exit";

// The program's own boxes, answered as the user would once each has been read: No to a question (Discard to the
// one about unsaved typing), OK to a message. Each box is noted with the child window in front of the work area
// while it is up and whether the window that raised the edit's question still stood. While the first box is up,
// `behind` runs once: the key typed right behind the one that raised it.
class AnsweredBoxes : public MessageBoxPrompt {
public:
    struct Shown {
        QString text;
        QString front;    // the child window in front, "" none
        bool askerShown;  // the window that raised the first question is open and shown
    };

    explicit AnsweredBoxes(QMdiArea* const* area) : MessageBoxPrompt("QylCMA"), area_(area) {}

    QList<Shown> shown;
    QPointer<QWidget> asker;
    std::function<void(QWidget* keyboard)> behind;
    QMessageBox::StandardButton toUnsaved = QMessageBox::Discard;

    void message(const QString& text, Icon icon, const QString& title) override {
        answerWhenUp(text);
        MessageBoxPrompt::message(text, icon, title);
    }
    Answer question(const QString& text, Buttons buttons, Icon icon, const QString& title) override {
        answerWhenUp(text);
        return MessageBoxPrompt::question(text, buttons, icon, title);
    }
    bool input(const QString& text, const QString& title, QString& value, int length) override {
        answerWhenUp(text);
        return MessageBoxPrompt::input(text, title, value, length);
    }

private:
    // Runs inside the box's own event loop, once it is up.
    void answerWhenUp(const QString& text) {
        const QPointer<QWidget> keyboard = QApplication::focusWidget();
        QTimer::singleShot(0, qApp, [this, text, keyboard] {
            QMdiSubWindow* sub = *area_ ? (*area_)->currentSubWindow() : nullptr;
            shown << Shown{text, sub && sub->isVisible() && sub->widget() ? sub->widget()->objectName() : QString(),
                           asker && asker->isVisible()};
            if (auto run = std::exchange(behind, nullptr)) {
                run(keyboard);
                QApplication::processEvents();
            }
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (auto* m = qobject_cast<QMessageBox*>(box)) {
                if (text == UnsavedEdits::Question && m->button(toUnsaved)) return m->button(toUnsaved)->click();
                for (auto b : {QMessageBox::No, QMessageBox::Discard, QMessageBox::Ok})
                    if (QAbstractButton* button = m->button(b)) return button->click();
            }
            if (box) box->reject();
        });
    }

    QMdiArea* const* area_;
};

// A question a window raises: where, how the window is brought to just before the key, the key, and a part of what
// it asks (empty: a message of the window's own, not the question about unsaved typing).
struct Asker {
    const char* what;
    const char* window;
    const char* code;
    // Brings the window to the moment before the key; the window already holds typing of the user's.
    std::function<void(QWidget*)> prepare;
    QKeySequence key;
    const char* asks;
    // A cell whose edit asks nothing, typed before as the user's unsaved typing.
    int typedRow = 3;
    int typedCol = 17;
};

// A key or action that closes the window, taken while the question is up.
struct Road {
    const char* what;
    QKeySequence keys;       // typed where the keyboard was (none for the close box)
    bool closeBox = false;   // the main window's close box
    bool closes = true;      // the road leaves the window
    bool menuKey = false;    // a key of the main window's menus, which reaches its item as the item's shortcut
    const char* opens = "";  // the window it opens after
};

FlexGrid* GridOf(QWidget* w) { return w ? w->findChild<FlexGrid*>("Grid") : nullptr; }

// A figure typed into a cell as the user types it, left in the cell's editor.
void TypeInto(FlexGrid* grid, int row, int col, const QString& figure) {
    QApplication::setActiveWindow(grid->window());
    grid->setFocus();
    grid->Select(row, col);
    QTest::keyClicks(grid, figure);
}

// A figure typed into a cell and taken (Enter), asking nothing.
void TypeAndTake(FlexGrid* grid, int row, int col, const QString& figure) {
    TypeInto(grid, row, col, figure);
    QTest::keyClick(grid->window()->focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}

void Tick(QWidget* w, const char* box) {
    auto* tick = w->findChild<QCheckBox*>(box);
    ASSERT_NE(tick, nullptr) << box;
    tick->click();
    QApplication::processEvents();
}

// The amounts layout: RICE on the first line, the years from column 3 with a growth column after each; the last
// year (31/03/2029, column 17) takes typing without carrying anything.
// The export sales' amounts below the total.
constexpr int kRice = 2, kWheat = 3, kExportSales = 6, kFirstYear = 3, kEstimated = 7;

const QList<Asker>& Askers() {
    static const QList<Asker> list = {
        {"the growth of sales", "frmDirectExp", fc::Sales,
         [](QWidget* w) {
             Tick(w, "ChkAuto");
             TypeInto(GridOf(w), kRice, kEstimated, "125");
         },
         QKeySequence(Qt::Key_Tab), "Replace the typed figures?"},
        {"the growth of purchases", "frmDirectExp", fc::Purchases,
         [](QWidget* w) {
             Tick(w, "ChkAuto");
             TypeInto(GridOf(w), kRice, kEstimated, "125");
         },
         QKeySequence(Qt::Key_Tab), "Replace the typed figures?"},
        {"a pasted block's growth", "frmDirectExp", fc::Sales,
         [](QWidget* w) {
             Tick(w, "ChkAuto");
             GridOf(w)->setFocus();
             GridOf(w)->Select(kRice, kEstimated);
             QApplication::clipboard()->setText("125");
         },
         QKeySequence(Qt::CTRL | Qt::Key_V), "Replace the typed figures?"},
        {"a refused figure", "frmDirectExp", fc::Sales,
         [](QWidget* w) { TypeInto(GridOf(w), kExportSales, kFirstYear, "99999"); }, QKeySequence(Qt::Key_Tab), ""},
        {"sundry creditors' Auto Calculate", "frmFlagType", fc::SundryCreditors, [](QWidget*) {},
         QKeySequence(Qt::ALT | Qt::Key_A), "Replace the typed figures?", kWheat, 5},
        {"sundry debtors' Auto Calculate", "frmFlagType", fc::SundryDebtors, [](QWidget*) {},
         QKeySequence(Qt::ALT | Qt::Key_A), "Replace the typed figures?", kWheat, 5},
        {"the closing stock's Auto Calculation", "frmPanel", fc::ClosingStock, [](QWidget*) {},
         QKeySequence(Qt::ALT | Qt::Key_A), "Replace the typed figures?", kWheat, 5},
    };
    return list;
}

const QList<Road>& Roads() {
    static const QList<Road> list = {
        {"Back", QKeySequence(Qt::ALT | Qt::Key_B)},
        {"Escape", QKeySequence(Qt::Key_Escape), false, false},
        {"the main window's close box", QKeySequence(), true},
        {"a menu item's key", QKeySequence(Qt::CTRL | Qt::Key_L), false, true, true, "frmBSCR"},
        {"a function key", QKeySequence(Qt::Key_F8), false, true, true, "FrmDispalyEmpList"},
    };
    return list;
}

class QuestionOutlivesWindowCensusTest : public HostedWindowTest<MDICMA> {
protected:
    void SetUp() override {
        HostedWindowTest::SetUp();
        if (HasFatalFailure()) return;
        UsePartnerFirmClient(*ctx, root.path());
        const SampleProject p = SampleProject::writeTrading(ctx->db, "C001", 1);
        SampleProject::writeBalanceSheetRows(ctx->db, p);
        RememberSelection(*ctx, "C001", 1);
        ctx->prompt = &boxes;
        startHost();
        area = host->mdiArea();
        host->resize(1366, 768);
        host->show();
        host->activateWindow();
        QApplication::setActiveWindow(host.get());
        settle();
        ASSERT_EQ(ctx->state.CurrentClientCode, "C001");
        // Creditors and debtors typed for RICE in every year, and their holding periods: Auto Calculate would
        // replace them, as it would the closing stock of RICE typed in the sample.
        for (const auto& [days, code] :
             {std::pair{fc::CreditorDays, fc::SundryCreditors}, std::pair{fc::DebtorDays, fc::SundryDebtors}}) {
            SampleBalanceSheet::PutRow(*ctx, days, 1, 1, "RICE", SampleBalanceSheet::Flat(30));
            SampleBalanceSheet::PutRow(*ctx, code, 1, 1, "RICE",
                                       SampleBalanceSheet::Years({30, 33, 34, 36, 38, 40, 42, 44}));
        }
        SampleBalanceSheet::PutRow(*ctx, fc::ClosingStockDays, 1, 1, "RICE", SampleBalanceSheet::Flat(36));
    }
    void TearDown() override {
        ctx->prompt = &prompt;
        HostedWindowTest::TearDown();
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }
    // The figures the user types in the windows of the census, as stored (the statements the menu items open
    // compute their own rows), one line a row.
    QStringList stored() {
        QStringList rows;
        for (const auto& [table, types] : {std::pair{Tables::DBCMADirectExp, "'SLSAMT','PURAMT'"},
                                           std::pair{Tables::DBCMAProjectionDtl, "'SNDCRD','SNDDEB','STK-CLSSTK'"}}) {
            QSqlQuery q = ctx->db.query(QString("SELECT * FROM %1 WHERE cCodeNo='C001' AND nProjID=1 AND cType IN (%2) "
                                                "AND nIGDID<1001 ORDER BY cType, nIGDID, RecID")
                                            .arg(table, types));
            while (q.next()) {
                QStringList f;
                for (int i = 0; i < q.record().count(); ++i) f << q.value(i).toString();
                rows << f.join('|');
            }
        }
        return rows;
    }
    QWidget* open(const Asker& a) {
        ctx->state.FlagType = a.code;
        ctx->state.StatementType = QString(a.window) == "frmFlagType" ? stmt::BalanceSheet : stmt::TradingAccount;
        QWidget* w = host->openWindow(a.window);
        settle();
        return w;
    }
    // Closes every child window, a question about unsaved typing answered Discard.
    void leave() {
        boxes.behind = nullptr;
        host->UnloadChildForms();
        settle();
    }
    // The key typed right behind, as the program reads it before the box takes the keyboard: the main window still
    // the active one, the key given where the keyboard was.
    void typeBehind(const Road& road, QWidget* keyboard) {
        QWidget* box = QApplication::activeModalWidget();
        QApplication::setActiveWindow(host.get());
        if (road.closeBox) {
            host->close();
        } else if (road.menuKey) {
            // The main window is still the active one: the key reaches the menu item as its shortcut.
            for (QAction* item : host->findChildren<QAction*>())
                if (item->isEnabled() && item->shortcuts().contains(road.keys)) {
                    QShortcutEvent shortcut(road.keys, 0);
                    QCoreApplication::sendEvent(item, &shortcut);
                    break;
                }
        } else {
            QTest::keySequence(keyboard ? keyboard : static_cast<QWidget*>(host.get()), road.keys);
        }
        if (box) QApplication::setActiveWindow(box);
    }

    AnsweredBoxes boxes{&area};
    QMdiArea* area = nullptr;
};

}  // namespace

// Each question with each key that closes its window right behind it.
TEST_F(QuestionOutlivesWindowCensusTest, EveryQuestionComesFirstOverItsOwnWindowWhateverKeyFollows) {
    const QStringList before = stored();
    for (const Asker& a : Askers()) {
        for (const Road& road : Roads()) {
            SCOPED_TRACE(std::string(a.what) + ", then " + road.what);
            QPointer<QWidget> w = open(a);
            ASSERT_TRUE(w);
            // Typing of the user's, taken and not saved, which asks nothing.
            FlexGrid* grid = GridOf(w);
            ASSERT_NE(grid, nullptr);
            TypeAndTake(grid, a.typedRow, a.typedCol, "17");
            a.prepare(w);
            settle();
            boxes.shown.clear();
            boxes.asker = w;
            boxes.behind = [this, road](QWidget* keyboard) { typeBehind(road, keyboard); };
            QApplication::setActiveWindow(host.get());
            QTest::keySequence(w->focusWidget() ? w->focusWidget() : grid, a.key);
            settle();
            settle();

            const QList<AnsweredBoxes::Shown> shown = boxes.shown;
            QStringList texts;
            for (const auto& s : shown) texts << s.text.left(60);
            EXPECT_FALSE(shown.isEmpty()) << "the key raised no question";
            if (shown.isEmpty()) {
                leave();
                continue;
            }
            EXPECT_TRUE(boxes.behind == nullptr) << "the key behind was never typed";
            // The window's own question first, over the window.
            if (QString(a.asks).isEmpty())
                EXPECT_NE(shown[0].text, UnsavedEdits::Question) << texts.join(" / ").toStdString();
            else
                EXPECT_TRUE(shown[0].text.contains(a.asks)) << texts.join(" / ").toStdString();
            for (const auto& s : shown) {
                if (s.text == kExitQuestion) continue;
                EXPECT_TRUE(s.askerShown) << "shown after its window closed: " << s.text.left(80).toStdString();
                EXPECT_EQ(s.front, w ? w->objectName() : QString(a.window))
                    << "shown over another window: " << s.text.left(80).toStdString();
            }
            if (road.closes) {
                // Then the question about the typing, which is still unsaved; Discard lets the window go.
                EXPECT_EQ(shown.value(1).text, UnsavedEdits::Question) << texts.join(" / ").toStdString();
                EXPECT_FALSE(w && w->isVisible()) << "the window stayed";
                if (road.closeBox) {
                    EXPECT_EQ(shown.last().text, kExitQuestion);
                    EXPECT_TRUE(host->isVisible()) << "No to the program's end ended it";
                }
                if (*road.opens) {
                    EXPECT_NE(host->findWindow(road.opens), nullptr) << road.opens << " did not open";
                }
            } else {
                EXPECT_EQ(shown.size(), 1) << texts.join(" / ").toStdString();
                EXPECT_TRUE(w && w->isVisible()) << "the window closed";
            }
            EXPECT_EQ(stored(), before) << "something was stored";
            leave();
            for (QWidget* d : QApplication::topLevelWidgets())
                if (d != host.get() && d->isVisible() && !qobject_cast<QMessageBox*>(d)) d->close();
            settle();
        }
    }
}

// The burst, its keys queued before the program reads the first: "125", Tab and Alt+B in the sales, RICE's
// estimated year carrying its growth. The growth question comes over the sales, then the question about the typing;
// Cancel keeps the window with every figure typed, and nothing is stored.
TEST_F(QuestionOutlivesWindowCensusTest, AQueuedBurstAsksOverItsWindowAndKeepsItsTyping) {
    const QStringList before = stored();
    QPointer<QWidget> w = open(Askers()[0]);
    ASSERT_TRUE(w);
    Tick(w, "ChkAuto");
    FlexGrid* grid = GridOf(w);
    grid->setFocus();
    grid->Select(kRice, kEstimated);
    QApplication::processEvents();
    boxes.shown.clear();
    boxes.asker = w;
    const auto post = [](Qt::Key key, Qt::KeyboardModifiers mods, const QString& text) {
        QWidget* to = QApplication::focusWidget();
        QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, mods, text));
        QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, mods, text));
    };
    QTest::keyClicks(grid, "125");
    post(Qt::Key_Tab, Qt::NoModifier, "\t");
    post(Qt::Key_B, Qt::AltModifier, "b");
    // Cancel to the question about the typing.
    boxes.toUnsaved = QMessageBox::Cancel;
    QApplication::processEvents();
    settle();
    QStringList texts;
    for (const auto& s : boxes.shown) texts << s.text.left(60);
    ASSERT_EQ(boxes.shown.size(), 2) << texts.join(" / ").toStdString();
    EXPECT_TRUE(boxes.shown[0].text.contains("RICE (31/03/2025")) << texts.join(" / ").toStdString();
    EXPECT_EQ(boxes.shown[1].text, UnsavedEdits::Question);
    for (const auto& s : boxes.shown) {
        EXPECT_TRUE(s.askerShown) << s.text.left(80).toStdString();
        EXPECT_EQ(s.front, "frmDirectExp") << s.text.left(80).toStdString();
    }
    ASSERT_TRUE(w && w->isVisible()) << "Cancel let the window go";
    EXPECT_EQ(grid->TextMatrix(kRice, kEstimated), "125.00") << "the typed figure is gone";
    EXPECT_EQ(stored(), before);
    boxes.behind = nullptr;
    leave();
}
