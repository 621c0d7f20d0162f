// Every road that closes the child windows before other work, found from the menu tree, the tool bar and the
// menu keys (not listed by hand), plus the client list, the windows that call the main window themselves and
// the program's end, with figures typed and not saved in a window: Cancel on the question leaves the user in
// that window with the typing, nothing else opens and the program-wide codes and the current project stay as
// they were; Discard and Save close the window before the other work opens. A window of one client never
// stays open over another client's project, and its save never writes into one.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QSqlQuery>
#include <QTest>
#include <functional>

#include "app/MDICMA.h"
#include "app/MainMenus.h"
#include "clients/windows/FrmDispalyEmpList.h"
#include "controls/FlexGrid.h"
#include "controls/TextWym.h"
#include "controls/UnsavedEdits.h"
#include "core/ClientMaster.h"
#include "core/CurrentProject.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "platform/UserSettings.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

// What a road must leave as it was when the user stays in the window.
struct Codes {
    QString flagType, statementType, frmType, client;
    bool genForm = false;
    int project = 0;
    bool operator==(const Codes&) const = default;
};

void PrintTo(const Codes& c, std::ostream* os) {
    *os << "FlagType " << c.flagType.toStdString() << ", StatementType " << c.statementType.toStdString()
        << ", FrmType " << c.frmType.toStdString() << ", varGenForm " << c.genForm << ", project "
        << c.client.toStdString() << "/" << c.project;
}

// One road to other work: its name in the failure messages and how the user takes it.
struct Road {
    QString name;
    std::function<void()> take;
    bool mayBeKeptByEditor = false;           // a key the focused box or grid keeps for itself (Ctrl+C, Ctrl+A)
    bool ends = false;                        // the program's end
    std::function<void()> prepare = nullptr;  // what the user did before (a window opened beside)
};

std::string Text(const QString& s) { return s.toStdString(); }

class LeaveWindowCensusTest : public HostedWindowTest<MDICMA> {
protected:
    void SetUp() override {
        HostedWindowTest::SetUp();
        if (HasFatalFailure()) return;
        UsePartnerFirmClient(*ctx, root.path());  // C001, the first client
        WriteChosenManufacturer(*ctx);            // its project 1, current
        ClientRecord other = BlankClientRecord();
        other.cCodeNo = "C002";
        other.cName = "SUNITA";
        other.cLastName = "DESAI";
        other.cStatus = "01";
        ClientMaster(*ctx).saveClient(other);
        // A second project of the first client, to choose in the project list.
        ctx->db.exec(
            "INSERT INTO DBCMAProjectMaster (cCodeNo, nProjID, cProjName, cBankName, cAddress, cBussNature) "
            "VALUES ('C001', 2, 'SECOND PROJECT', '', '', 'Trader')");
        ctx->db.exec(
            "INSERT INTO DBCMAAdditionalInfo (cCodeNo, nProjID, nUnitType, cBaseYear, nDataMonths, nProjectionYr, "
            "nQtyReq, nInputFig, nDEPCal, iFirmID, cMemNo) VALUES ('C001', 2, 2, '2022', 12, 5, 0, 2, 0, 0, 0)");
        SampleProject::writeBalanceSheetRows(ctx->db, SampleProject::writeTrading(ctx->db, "C002", 1));
        startHost();
        widgettest_showActive();
        settle();
        ASSERT_EQ(ctx->state.CurrentClientCode, "C001");
    }
    void widgettest_showActive() {
        host->show();
        host->activateWindow();
        QApplication::setActiveWindow(host.get());
        QApplication::processEvents();
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }

    Codes codes() const {
        const ProgramState& s = ctx->state;
        return {s.FlagType, s.StatementType, s.FrmType, s.CurrentClientCode, s.varGenForm, s.CurrentProjectId};
    }
    QString front() const {
        QMdiSubWindow* sub = host->mdiArea()->currentSubWindow();
        return sub && sub->isVisible() && sub->widget() ? sub->widget()->objectName() : QString("<none>");
    }
    static bool typed(const QWidget* w) {
        if (!w) return false;
        for (UnsavedEdits* guard : w->findChildren<UnsavedEdits*>())
            if (guard->isChanged()) return true;
        return false;
    }
    int questions() const { return int(prompt.messages.count(UnsavedEdits::Question)); }

    // Types a figure where the window takes one first: a grid cell that takes typing, else a box.
    static bool typeInto(QWidget* w, const QString& figure = "12") {
        for (FlexGrid* g : w->findChildren<FlexGrid*>()) {
            if (!g->isVisibleTo(w) || !g->isEnabled() || g->Editable() == 0) continue;
            const FlexGridModel& m = g->model();
            bool tried = false;
            for (int r = m.FixedRows(); r < m.Rows() && !tried; ++r)
                for (int c = m.FixedCols(); c < m.Cols() && !tried; ++c) {
                    if (!m.TakesTyping(r, c)) continue;
                    tried = true;
                    g->setFocus();
                    g->Select(r, c);
                    if (!g->EditCell()) continue;
                    g->setEditText(figure);
                    g->FinishEditing();
                }
            if (typed(w)) return true;
        }
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
            if (qobject_cast<QComboBox*>(e->parentWidget()) || qobject_cast<FlexGrid*>(e->parentWidget())) continue;
            if (!e->isVisibleTo(w) || !e->isEnabled() || e->isReadOnly()) continue;
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, figure);
            if (typed(w)) return true;
        }
        return false;
    }

    // The sales of a client's project as stored for its items (not the rows the program computes), every year.
    QString storedSales(const QString& client) {
        QStringList rows;
        QSqlQuery q = ctx->db.query(
            "SELECT cParticular, nActual1, nActual2, nEstimated, nProjected1, nProjected2, nProjected3, nProjected4, "
            "nProjected5 FROM DBCMADirectExp WHERE cCodeNo=? AND nProjID=1 AND cType=? AND nIGDID < 1001 ORDER BY "
            "RecID",
            {client, QString(fc::Sales)});
        while (q.next()) {
            QStringList years;
            for (int c = 1; c <= 8; ++c) years << QString::number(q.value(c).toDouble(), 'f', 2);
            rows << q.value(0).toString() + "=" + years.join("/");
        }
        return rows.join(", ");
    }

    // The sales amounts window as the statement viewer's drill-down opens it, with 999 typed over its first
    // item's first figure and not saved.
    QWidget* openSalesWithTyping() {
        ctx->state.FlagType = fc::Sales;
        QWidget* w = host->openWindow("frmDirectExp");
        settle();
        EXPECT_NE(w, nullptr);
        if (!w) return nullptr;
        EXPECT_TRUE(typeInto(w, "999")) << "nothing could be typed into the sales window";
        return w;
    }

    // The key sequence as the user presses it, where the keyboard is.
    void press(const QString& keys) {
        // The keys reach the menus of the main window while it is the active window, as the user's do.
        if (!QApplication::activeWindow()) QApplication::setActiveWindow(host.get());
        QWidget* at = QApplication::focusWidget();
        if (!at) at = host.get();
        QTest::keySequence(at, QKeySequence(keys, QKeySequence::PortableText));
        QApplication::processEvents();
    }
    void doubleClickClientPanel() {
        QLabel* label = host->findChild<QLabel*>("Client Name");
        const QPointF at(5, 5);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(label, &dbl);
        settle();
    }
    FrmDispalyEmpList* clientList() const { return host->findChild<FrmDispalyEmpList*>("FrmDispalyEmpList"); }
    // The second client chosen in the client list (which the status bar opened beside the windows).
    void chooseSecondClient() {
        doubleClickClientPanel();
        FrmDispalyEmpList* list = clientList();
        ASSERT_NE(list, nullptr);
        TextWym* box = list->findChild<TextWym*>("Search_Text");
        box->lineEdit()->setFocus();
        box->setText("SUN");
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        settle();
    }

    // Every road that closes the child windows before other work: the menu items (by the menu tree), the tool-bar
    // buttons (by the tool bar's table), the items' keys, the client list, the windows that call the main window
    // themselves, and the program's end.
    QList<Road> roads() {
        QList<Road> list;
        for (const MenuEntry& e : MainMenuTable()) {
            if (e.kind != MenuEntryKind::Item || !e.visible) continue;
            if (!e.action.closeChildren && e.action.special != MenuSpecial::Exit) continue;  // opens beside
            QAction* a = host->findChild<QAction*>(e.name);
            if (!a || !a->isEnabled()) continue;
            const bool ends = e.action.special == MenuSpecial::Exit;
            list.append({"menu " + e.name, [a] { a->trigger(); }, false, ends});
            if (!e.shortcut.isEmpty()) {
                const QString keys = e.shortcut;
                list.append({"key " + keys, [this, keys] { press(keys); }, true, ends});
            }
        }
        for (const ToolButtonEntry& b : ToolBarTable()) {
            if (b.separator || b.runs.isEmpty()) continue;
            const MenuEntry* item = FindMenuEntry(b.runs);
            QAction* a = host->toolbarAction(b.key);
            if (!item || !a || !a->isEnabled()) continue;
            if (!item->action.closeChildren && item->action.special != MenuSpecial::Exit) continue;
            list.append({"button " + b.key, [a] { a->trigger(); }, false, item->action.special == MenuSpecial::Exit});
        }
        list.append({"the main window's close", [this] { host->close(); }, false, true});
        list.append({"the client list", [this] { chooseSecondClient(); }});
        // The project list opened beside the window (as the client list leads to it), another project chosen.
        list.append({"the project list",
                     [this] {
                         QWidget* projects = child("frmProject");
                         auto* grid = projects->findChild<FlexGrid*>("Grid");
                         ASSERT_NE(grid, nullptr);
                         for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
                             if (int(grid->ValueMatrix(r, 1)) == 2) grid->Select(r, 2);
                         projects->findChild<cmd*>("cmdSelect")->click();
                     },
                     false, false,
                     [this] {
                         ctx->state.FlagType = win::SelectProject;
                         host->openWindow("frmProject");
                         settle();
                     }});
        // The sensitivity statement and the DSCR report opened beside the window (from another road), then left.
        list.append({"the statement viewer's DSCR", [this] { child("frmBSCR")->findChild<cmd*>("CmdDSCR")->click(); },
                     false, false,
                     [this] {
                         ctx->state.StatementType = stmt::ManufacturingSensitivity;
                         host->openWindow("frmBSCR");
                         settle();
                     }});
        list.append({"the DSCR report's Back", [this] { child("frmForm2")->findChild<cmd*>("cmdBack")->click(); },
                     false, false,
                     [this] {
                         ctx->state.FlagType = rpt::DscrSensitivity;
                         host->openWindow("frmForm2");
                         settle();
                     }});
        return list;
    }
};

TEST_F(LeaveWindowCensusTest, CancelOnEveryRoadLeavesTheUserInTheWindowWithTheTyping) {
    QPointer<QWidget> sales = openSalesWithTyping();
    ASSERT_TRUE(sales && typed(sales));
    const QString kept = storedSales("C001");
    QStringList keysTaken;
    const QList<Road> all = roads();
    int menuRoads = 0;
    for (const Road& road : all) menuRoads += road.name.startsWith("menu ") ? 1 : 0;
    EXPECT_GT(menuRoads, 50) << "the menu tree's items were not found";
    for (const Road& road : all) {
        SCOPED_TRACE(Text(road.name));
        QStringList windows = children();
        // The user is in the window where the road starts: the typed one, or the one opened beside it.
        host->raiseWindow(sales);
        if (road.prepare) {
            road.prepare();
            windows = children();
            ASSERT_EQ(windows.size(), 2) << Text(windows.join(","));
            host->raiseWindow(child(windows.last()));
        }
        settle();
        Codes before = codes();
        prompt.messages.clear();
        prompt.answers = {Prompt::Answer::Cancel};
        road.take();
        settle();
        const int asked = questions();
        if (road.mayBeKeptByEditor && asked == 0) {
            EXPECT_EQ(children(), windows) << "a key the box keeps opened something";
        } else {
            EXPECT_EQ(asked, 1) << "the window was not asked about its typing";
            if (road.name.startsWith("key ")) keysTaken << road.name;
        }
        ASSERT_TRUE(sales && sales->isVisible()) << "the window with the typing closed";
        EXPECT_TRUE(typed(sales)) << "the typing is gone";
        EXPECT_EQ(front(), "frmDirectExp") << "the user is not back in the window";
        // A statement viewer that closed on the way cleared its statement code, as its own close does.
        if (road.prepare && !child("frmBSCR")) before.statementType = ctx->state.StatementType;
        EXPECT_EQ(codes(), before) << "the codes or the current project changed";
        EXPECT_TRUE(host->isVisible());
        EXPECT_FALSE(prompt.messages.contains("Are you sure you want to exit")) << "the program asked to end";
        // Nothing else opened; a window that asked the main window for the other work gave way.
        EXPECT_EQ(children(), QStringList{"frmDirectExp"});
    }
    EXPECT_TRUE(keysTaken.contains("key F8")) << Text(keysTaken.join(", "));
    EXPECT_TRUE(keysTaken.contains("key F9")) << Text(keysTaken.join(", "));
    EXPECT_EQ(ctx->settings.GetSetting("QylCMA", "Setting", "cCode"), "C001") << "the kept selection changed";
    EXPECT_EQ(storedSales("C001"), kept) << "something was stored";
}

// Every window the menus open that takes typing, found by opening each item's window and typing where it takes
// a figure first: Cancel keeps it, Discard closes it before the report opens, Save stores and closes it first.
TEST_F(LeaveWindowCensusTest, EveryWindowTheMenusOpenStaysOnCancelAndClosesFirstOnDiscardOrSave) {
    QStringList census, refusedSaves;
    const auto openByItem = [this](const MenuEntry& e) -> QWidget* {
        QAction* a = host->findChild<QAction*>(e.name);
        if (!a || !a->isEnabled()) return nullptr;
        prompt.answers.clear();
        a->trigger();
        settle();
        QMdiSubWindow* sub = host->mdiArea()->currentSubWindow();
        return sub && sub->isVisible() && sub->widget() && sub->widget()->objectName() == e.action.window
                   ? sub->widget()
                   : nullptr;
    };
    QAction* form2 = host->findChild<QAction*>("MnuRptForm2");
    ASSERT_NE(form2, nullptr);
    for (const MenuEntry& e : MainMenuTable()) {
        if (e.kind != MenuEntryKind::Item || !e.visible || !e.action.closeChildren || e.action.window.isEmpty())
            continue;
        SCOPED_TRACE(Text(e.name + " (" + e.action.window + ")"));
        QPointer<QWidget> w = openByItem(e);
        if (!w || w->findChildren<UnsavedEdits*>().isEmpty() || !typeInto(w)) continue;
        census << e.name;

        // Cancel, by the menu and by F8.
        for (const auto& [how, take] :
             {std::pair<const char*, std::function<void()>>{"Form 2", [&] { form2->trigger(); }},
              {"F8", [&] { press("F8"); }}}) {
            SCOPED_TRACE(how);
            const Codes before = codes();
            prompt.messages.clear();
            prompt.answers = {Prompt::Answer::Cancel};
            take();
            settle();
            EXPECT_EQ(questions(), 1);
            ASSERT_TRUE(w && w->isVisible());
            EXPECT_TRUE(typed(w));
            EXPECT_EQ(children(), QStringList{e.action.window});
            EXPECT_EQ(codes(), before);
        }
        // Discard: the window closes, then the report opens.
        prompt.messages.clear();
        prompt.answers = {Prompt::Answer::No};
        form2->trigger();
        settle();
        EXPECT_EQ(questions(), 1);
        EXPECT_FALSE(w && w->isVisible());
        EXPECT_EQ(children(), QStringList{"frmForm2"}) << "Discard";

        // Save: stored, the window closes, then the report opens; a save the window refuses (what was typed here
        // is not a whole record) keeps it open with its message, and nothing opens.
        w = openByItem(e);
        ASSERT_TRUE(w && typeInto(w));
        prompt.messages.clear();
        prompt.answers = {Prompt::Answer::Yes};
        form2->trigger();
        settle();
        EXPECT_EQ(questions(), 1);
        if (w && w->isVisible()) {
            EXPECT_EQ(children(), QStringList{e.action.window});
            EXPECT_EQ(prompt.messages.size(), 2) << "a save refused without a word";
            refusedSaves << e.name;
        } else {
            EXPECT_EQ(children(), QStringList{"frmForm2"}) << "Save; prompts: " << Text(prompt.messages.join(" | "));
        }
        prompt.answers = {Prompt::Answer::No};
        host->UnloadChildForms();
        settle();
    }
    // The census reached the entry windows of the figures at least (schedules, amounts, panels, ratios).
    for (const char* name : {"MnuInstalledCap", "MnuHoldingPeriod", "MnuSalesQty", "MnuProductRatio"}) {
        EXPECT_TRUE(census.contains(name)) << name << " not in the census: " << Text(census.join(", "));
        EXPECT_FALSE(refusedSaves.contains(name)) << name;
    }
}

// The working day: the first client's sales window with 999 typed, the second client chosen from the
// client list. Cancel keeps the first client; Discard and Save close the window before the second client's
// project loads, and the save goes into the first client's project.
TEST_F(LeaveWindowCensusTest, ChoosingAnotherClientClosesTheWindowsOfTheFirstFirst) {
    const QString first = storedSales("C001");
    const QString second = storedSales("C002");
    ASSERT_FALSE(second.isEmpty());

    QPointer<QWidget> sales = openSalesWithTyping();
    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::Cancel};
    chooseSecondClient();
    EXPECT_EQ(questions(), 1);
    ASSERT_TRUE(sales && sales->isVisible() && typed(sales));
    EXPECT_EQ(front(), "frmDirectExp");
    EXPECT_EQ(ctx->state.CurrentClientCode, "C001");
    EXPECT_EQ(ctx->settings.GetSetting("QylCMA", "Setting", "cCode"), "C001");
    EXPECT_TRUE(host->findChild<QLabel*>("Client Name")->text().startsWith("[C001]"));

    // Discard: the window goes, then the second client's project loads.
    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::No};
    chooseSecondClient();
    EXPECT_EQ(questions(), 1);
    EXPECT_FALSE(sales && sales->isVisible());
    EXPECT_EQ(ctx->state.CurrentClientCode, "C002");
    EXPECT_TRUE(children().isEmpty()) << Text(children().join(","));
    EXPECT_EQ(storedSales("C001"), first);
    EXPECT_EQ(storedSales("C002"), second);

    // Back to the first client, typing again; Save: stored into the first client's project, then the second's
    // loads with its own sales untouched.
    RememberSelection(*ctx, "C001", 1);
    ASSERT_TRUE(host->RestoreLastSelection());
    ASSERT_EQ(ctx->state.CurrentClientCode, "C001");
    sales = openSalesWithTyping();
    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::Yes};
    chooseSecondClient();
    EXPECT_EQ(questions(), 1);
    EXPECT_FALSE(sales && sales->isVisible());
    EXPECT_EQ(ctx->state.CurrentClientCode, "C002");
    EXPECT_NE(storedSales("C001"), first);
    EXPECT_TRUE(storedSales("C001").contains("999.00")) << Text(storedSales("C001"));
    EXPECT_EQ(storedSales("C002"), second) << "the first client's figures went into the second client's project";
}

// Should a window ever stay open over another project (a road that loads one without the main window), its
// save is refused with a message and writes nothing into either project.
TEST_F(LeaveWindowCensusTest, ASaveFromAWindowOfAnotherProjectIsRefused) {
    const QString first = storedSales("C001");
    const QString second = storedSales("C002");
    QPointer<QWidget> sales = openSalesWithTyping();
    ASSERT_TRUE(sales);
    ctx->state.CurrentClientCode = "C002";
    CurrentProject(*ctx).LoadCurrentProject();
    ASSERT_EQ(ctx->state.CurrentClientCode, "C002");
    prompt.messages.clear();
    sales->findChild<cmd*>("CmdSave")->click();
    settle();
    ASSERT_FALSE(prompt.messages.isEmpty());
    EXPECT_TRUE(prompt.messages.first().startsWith("This window was opened for the project"))
        << Text(prompt.messages.first());
    EXPECT_FALSE(prompt.messages.contains("Record Saved Successfully"));
    EXPECT_EQ(storedSales("C001"), first);
    EXPECT_EQ(storedSales("C002"), second);
    // Its close question's Save is refused the same way and keeps the window; Discard lets it go.
    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::Yes};
    EXPECT_FALSE(host->UnloadChildForms());
    EXPECT_TRUE(sales && sales->isVisible());
    EXPECT_EQ(storedSales("C002"), second);
    prompt.answers = {Prompt::Answer::No};
    EXPECT_TRUE(host->UnloadChildForms());
}

// The closing asks the window in front first and stops at the first that stays: the windows behind it are not
// asked and stay open.
TEST_F(LeaveWindowCensusTest, TheClosingStopsAtTheFirstWindowThatStays) {
    ctx->state.FlagType = fc::Sales;
    QPointer<QWidget> behind = host->openWindow("frmDirectExp");
    settle();
    ASSERT_TRUE(behind && typeInto(behind));
    ctx->state.FlagType = fc::SundryCreditors;
    QPointer<QWidget> inFront = host->openWindow("frmFlagType");
    settle();
    ASSERT_TRUE(inFront && typeInto(inFront));
    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::Cancel};
    EXPECT_FALSE(host->UnloadChildForms());
    EXPECT_EQ(questions(), 1) << "the window behind was asked too";
    EXPECT_EQ(front(), "frmFlagType");
    EXPECT_EQ(children(), QStringList({"frmDirectExp", "frmFlagType"}));
    // Discard in front, Cancel behind: the one behind comes to the front.
    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::No, Prompt::Answer::Cancel};
    EXPECT_FALSE(host->UnloadChildForms());
    settle();
    EXPECT_EQ(questions(), 2);
    EXPECT_EQ(children(), QStringList({"frmDirectExp"}));
    EXPECT_EQ(front(), "frmDirectExp");
    prompt.answers = {Prompt::Answer::No};
    EXPECT_TRUE(host->UnloadChildForms());
}

}  // namespace
