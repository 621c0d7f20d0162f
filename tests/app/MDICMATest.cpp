/*
 * Tests drive the main MDI window through HostedWindowTest, on a partner-firm client with two
 * seeded projects. They check the captions and panels shown for the current project, and which
 * toolbar buttons and menus are enabled. They cover opening child windows through the registry,
 * where fakes stand in for real windows, and the exit flow, with scripted prompt answers and the
 * saved selection kept for the next start. They also check the hidden frame gestures, status-panel
 * double clicks, vendor settings, the help dialogs and a full start–exit–restart cycle on a new
 * root.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include "app/FrmHelpTexts.h"
#include "app/MDICMA.h"
#include "app/MenuActions.h"
#include "app/Startup.h"
#include "controls/Cmd.h"
#include "controls/DocumentWindow.h"
#include "controls/ElidedLabel.h"
#include "controls/MessageBoxPrompt.h"
#include "core/ClientMaster.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "platform/AppPaths.h"
#include "platform/DatabaseService.h"
#include "platform/Document.h"
#include "platform/UserSettings.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

// SetUp seeds two projects that differ in what the window shows. Project 1 is a manufacturer, base
// year 2013, with quantity flag 1 and figure unit 2, shown as "Amount in Lakhs". Project 2 is a
// trader, base year 2014, with quantity flag 0 and figure unit 1, shown as "Amount in Thousand".
class MDICMATest : public HostedWindowTest<MDICMA> {
protected:
    void SetUp() override {
        HostedWindowTest::SetUp();
        if (HasFatalFailure()) return;
        UsePartnerFirmClient(*ctx, root.path());
        project(1, "Steel Rolling Mill", "Manufacturer", "2013", 1, 2);
        project(2, "Cloth Trading", "Trader", "2014", 0, 1);
    }

    // Values are bound as parameters; bank and address stay blank, and the additional info always
    // has unit type 2, 12 months of data and 5 projection years.
    void project(int id, const QString& name, const QString& nature, const QString& baseYear, int qtyReq,
                 int inputFig) {
        ctx->db.exec(
            "INSERT INTO DBCMAProjectMaster (cCodeNo, nProjID, cProjName, cBankName, cAddress, cBussNature) "
            "VALUES ('C001', ?, ?, '', '', ?)",
            {id, name, nature});
        ctx->db.exec(
            "INSERT INTO DBCMAAdditionalInfo (cCodeNo, nProjID, nUnitType, cBaseYear, nDataMonths, nProjectionYr, "
            "nQtyReq, nInputFig, nDEPCal, iFirmID, cMemNo) VALUES ('C001', ?, 2, ?, 12, 5, ?, ?, 0, 0, 0)",
            {id, baseYear, qtyReq, inputFig});
    }
    // The window reads cCode and pCode under QylCMA/Setting at start and writes pCode at exit, as
    // the exit tests check.
    void saveSelection(const QString& code, int projectId) {
        ctx->settings.SaveSetting("QylCMA", "Setting", "cCode", code);
        ctx->settings.SaveSetting("QylCMA", "Setting", "pCode", QString::number(projectId));
    }
    // A window that stands in for one a later library builds.
    static void registerFake(MDICMA& w, const QString& name) {
        // Each fake is a bare QWidget whose object name is the registered name, so childNames can
        // tell which window opened.
        w.registry().add(name, [name](AppContext&) {
            auto* fake = new QWidget;
            fake->setObjectName(name);
            return fake;
        });
    }
    // The host is built only here, so any fake registered before open cannot reach the window;
    // tests register fakes on the returned window instead.
    MDICMA& open() {
        startHost();
        host->show();
        return *host;
    }
    // Closes the windows the main window opened while loading (the client list when nothing is saved).
    void closeChildren() {
        // Posted deferred deletes are flushed so the closed subwindows are gone before childNames
        // is read.
        host->UnloadChildForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A missing label gives a "<no …>" text instead of a null dereference, so the failing EXPECT
    // shows which label was absent.
    QString text(const char* name) const {
        auto* label = host->findChild<QLabel*>(name);
        return label ? label->text() : QString("<no %1>").arg(name);
    }
    QStringList childNames() const {
        QStringList names;
        // Subwindows without a widget are skipped, so only named children are listed.
        for (QMdiSubWindow* sub : host->mdiArea()->subWindowList())
            if (sub->widget()) names << sub->widget()->objectName();
        return names;
    }
    bool menuEnabled(const QString& caption) const {
        // Menus are searched depth-first through submenus and the first action with that exact
        // caption wins; a caption that is not found fails the EXPECT and counts as disabled.
        std::function<QAction*(const QList<QAction*>&)> find = [&](const QList<QAction*>& actions) -> QAction* {
            for (QAction* a : actions) {
                if (a->text() == caption) return a;
                if (a->menu())
                    if (QAction* inner = find(a->menu()->actions())) return inner;
            }
            return nullptr;
        };
        QAction* a = find(host->menuBar()->actions());
        EXPECT_NE(a, nullptr) << caption.toStdString();
        return a && a->isEnabled();
    }
};

}  // namespace

TEST_F(MDICMATest, StartsOnTheSavedProjectWithCaptionsAndPanels) {
    saveSelection("C001", 1);
    MDICMA& w = open();
    EXPECT_EQ(w.windowTitle(), "CMA");
    EXPECT_EQ(text("LblBaseYear"), "Base Year : 2013 / MANUFACTURER");
    EXPECT_EQ(text("LblProject"), "STEEL ROLLING MILL");
    EXPECT_EQ(text("LblInputFig"), "Amount in Lakhs");
    EXPECT_EQ(text("Client Name"), "[C001] RAMESH  KUMAR");
    EXPECT_EQ(text("Status"), "PARTNERSHIP FIRM");
    EXPECT_EQ(text("Server"), "Server : LOCALHOST");
    EXPECT_EQ(text("Version"), "Version : 12.4.2");
    EXPECT_EQ(w.backColour(), QColor(181, 201, 238));

    ASSERT_EQ(w.toolBar()->objectName(), "Toolbar1");
    QStringList keys;
    for (QAction* a : w.toolBar()->actions())
        if (!a->objectName().isEmpty()) keys << a->objectName();
    EXPECT_EQ(keys, QStringList({"TBRCM",   "TBRPM", "TBRADDINFO", "Sep1",     "TBRPR", "TBRDTLST", "TBRPNL", "TBRBSCR",
                                 "TBRBSDR", "sep2",  "FRM1",       "FRM2",     "FRM3",  "FRM4",     "FRM5",   "FRM5II",
                                 "FRM5III", "FRM6",  "RATIO",      "CASHFLOW", "sep3",  "EXIT"}));
    EXPECT_EQ(w.toolbarAction("FRM5III")->toolTip(), "FORM V AS PER NAYAK COMMITTEE");
    // Project 1, with quantity flag 1, leaves the quantitative detail button disabled.
    EXPECT_FALSE(w.toolbarAction("TBRDTLST")->isEnabled()) << "no quantities wanted";
    for (const char* key : {"TBRCM", "TBRPM", "TBRADDINFO", "TBRPR", "TBRPNL", "FRM1", "CASHFLOW", "EXIT"})
        EXPECT_TRUE(w.toolbarAction(key)->isEnabled()) << key;
    EXPECT_NE(w.findChild<QWidget*>("imgsocial"), nullptr);
    // With a selection saved, no child window opens at start; compare the next test, where the
    // client list opens.
    EXPECT_TRUE(childNames().isEmpty());

    w.resize(1280, 720);
    // Events are processed after the resize so the grab shows the laid-out window.
    QApplication::processEvents();
    const QString file = TestOutputDir() + "/MDICMA-project-loaded.png";
    ASSERT_TRUE(w.grab().save(file));
    EXPECT_TRUE(QFile::exists(file));
}

TEST_F(MDICMATest, NothingSavedOpensTheClientListAndDisablesProjectWork) {
    MDICMA& w = open();
    // Nothing saved: the client list opens at start. It is closed and replaced by a fake before
    // RestoreLastSelection reopens it.
    EXPECT_EQ(childNames(), QStringList({"FrmDispalyEmpList"}));
    closeChildren();
    registerFake(w, "FrmDispalyEmpList");
    w.RestoreLastSelection();
    // With no client, the caption is brackets around an empty code followed by an empty name.
    EXPECT_EQ(text("Client Name"), "[] ");
    EXPECT_EQ(text("Status"), "Status");
    EXPECT_EQ(text("LblInputFig"), "Amount in Rupees");
    EXPECT_EQ(childNames(), QStringList({"FrmDispalyEmpList"}));
    for (const char* caption : {"Create Project", "&Transactions", "Additional Information", "&Reports",
                                "Project Report", "&Blank Forms", "Production Ratio", "Quantitaive Detail"})
        EXPECT_FALSE(menuEnabled(caption)) << caption;
    for (const char* key : {"TBRPM", "TBRADDINFO", "TBRPR", "TBRDTLST", "TBRPNL", "FRM2", "CASHFLOW"})
        EXPECT_FALSE(w.toolbarAction(key)->isEnabled()) << key;
    EXPECT_TRUE(w.toolbarAction("TBRCM")->isEnabled());
    EXPECT_TRUE(w.toolbarAction("EXIT")->isEnabled());
}

TEST_F(MDICMATest, TraderWithQuantitiesAndAClientWithoutThatProject) {
    MDICMA& w = open();
    // Both fakes are registered before LoadCurrentProject, because loading a missing project opens
    // frmProject.
    registerFake(w, "frmProject");
    registerFake(w, "frmFlagType");
    ctx->state.CurrentClientCode = "C001";
    ctx->state.CurrentProjectId = 2;
    w.LoadCurrentProject();
    EXPECT_EQ(text("LblBaseYear"), "Base Year : 2014 / TRADER");
    EXPECT_EQ(text("LblInputFig"), "Amount in Thousand");
    EXPECT_TRUE(menuEnabled("Quantitaive Detail"));
    EXPECT_TRUE(menuEnabled("&Transactions"));
    EXPECT_FALSE(menuEnabled("Production Ratio"));
    EXPECT_FALSE(w.toolbarAction("TBRPR")->isEnabled());
    EXPECT_TRUE(w.toolbarAction("TBRDTLST")->isEnabled());

    w.openWindow("frmFlagType");
    // Project 9 is not seeded. Loading it sets the flag type shown, closes frmFlagType, opens the
    // project list and blanks the project label.
    ctx->state.CurrentProjectId = 9;
    w.LoadCurrentProject();
    EXPECT_EQ(ctx->state.FlagType, "SLPROJ");
    EXPECT_EQ(childNames(), QStringList({"frmProject"})) << "the other children close before the project list opens";
    EXPECT_EQ(text("LblProject"), "");
    EXPECT_FALSE(menuEnabled("Balance Sheet"));
}

TEST_F(MDICMATest, ExitAnsweredNoKeepsTheWindowButClosesTheChildren) {
    saveSelection("C001", 1);
    MDICMA& w = open();
    registerFake(w, "frmAddInfo");
    registerFake(w, "frmFlagType");
    // A name with no registered factory opens nothing and returns null.
    EXPECT_EQ(w.openWindow("NotBuiltYet"), nullptr);
    ASSERT_NE(w.openWindow("frmAddInfo"), nullptr);
    ASSERT_NE(w.openWindow("frmFlagType"), nullptr);
    EXPECT_EQ(childNames().size(), 2);
    // The scripted No is used up by the exit question.
    prompt.answers = {Prompt::Answer::No};
    // Minimising before close checks that a refused exit brings the window back from minimised.
    w.showMinimized();
    EXPECT_FALSE(w.close());
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized()) << "a minimised window is restored to maximised";
    EXPECT_TRUE(childNames().isEmpty());
    EXPECT_EQ(prompt.messages.last(), "Are you sure you want to exit");
    EXPECT_TRUE(ctx->db.isOpen());
}

// Every child window closes before the exit question; one that will not close (its work unsaved)
// keeps the program open, and the question is not asked.
TEST_F(MDICMATest, ExitStopsWhileAChildWindowWillNotClose) {
    saveSelection("C001", 1);
    MDICMA& w = open();
    registerFake(w, "frmAddInfo");
    // This child ignores its close event, the way a window with unsaved work would refuse to
    // close.
    w.registry().add("frmFlagType", [](AppContext&) {
        struct Unsaved : QWidget {
            void closeEvent(QCloseEvent* e) override { e->ignore(); }
        };
        auto* child = new Unsaved;
        child->setObjectName("frmFlagType");
        // The cast gives the lambda a QWidget* return type, the type the registry's factory
        // returns.
        return static_cast<QWidget*>(child);
    });
    ASSERT_NE(w.openWindow("frmAddInfo"), nullptr);
    ASSERT_NE(w.openWindow("frmFlagType"), nullptr);
    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::Yes};
    EXPECT_FALSE(w.close());
    // Deferred deletes are flushed so any child that did close is gone before the names are read.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isVisible());
    // The window in front is asked first; the closing stops there, with the user in it.
    EXPECT_EQ(childNames(), QStringList({"frmAddInfo", "frmFlagType"})) << "the closing stops at the window that stays";
    ASSERT_NE(w.mdiArea()->currentSubWindow(), nullptr);
    EXPECT_EQ(w.mdiArea()->currentSubWindow()->widget()->objectName(), "frmFlagType");
    EXPECT_TRUE(prompt.messages.isEmpty()) << "no exit question while a child stays open";
    EXPECT_TRUE(ctx->db.isOpen());
    // pCode is still 1: a stopped exit writes no selection.
    EXPECT_EQ(ctx->settings.GetSetting("QylCMA", "Setting", "pCode"), "1");
}

TEST_F(MDICMATest, ExitAnsweredYesKeepsTheSelectionForTheNextStart) {
    saveSelection("C001", 1);
    MDICMA& w = open();
    ctx->state.CurrentProjectId = 2;  // chosen during the run
    w.LoadCurrentProject();
    // The utility's run count is taken as a baseline; a Yes exit must run it exactly once more.
    const int utilityRuns = w.databaseUtility().runCount();
    QDialog* help = ShowWhatsNew(&w);
    // The QPointer turns null once the help dialog is deleted, which shows that it closed with the
    // window.
    QPointer<QDialog> helpAlive(help);
    DocumentWindow::ShowEditor(std::make_shared<Document>());
    ASSERT_NE(DocumentWindow::current(), nullptr);
    prompt.answers = {Prompt::Answer::Yes};
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(DocumentWindow::current() && DocumentWindow::current()->isVisible())
        << "the report editor closes with the program";
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(helpAlive.isNull()) << "windows of the main window's own close with it";
    EXPECT_FALSE(ctx->db.isOpen());
    EXPECT_EQ(w.databaseUtility().runCount(), utilityRuns + 1);
    EXPECT_EQ(ctx->settings.GetSetting("QylCMA", "Setting", "pCode"), "2");
    // Resetting the host destroys the closed window before the next start builds a new one.
    host.reset();

    // The next start.
    ctx->db.open(ConnectionSettings(*ctx, dbName));
    ctx->state.CurrentClientCode.clear();
    ctx->state.CurrentProjectId = 0;
    open();
    EXPECT_EQ(text("LblProject"), "CLOTH TRADING");
    EXPECT_EQ(text("Client Name"), "[C001] RAMESH  KUMAR");
}

TEST_F(MDICMATest, HiddenGesturesOnTheFrame) {
    MDICMA& w = open();
    closeChildren();
    registerFake(w, "FrmDataRestore");
    prompt.messages.clear();
    // Alt+Shift right-click, Alt left-click and Ctrl+Alt right-click must do nothing: no message
    // and no window.
    w.frameMouseDown(Qt::RightButton, Qt::AltModifier | Qt::ShiftModifier);
    w.frameMouseDown(Qt::LeftButton, Qt::AltModifier);
    w.frameMouseDown(Qt::RightButton, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_TRUE(childNames().isEmpty());

    // Alt with the right button creates the default database; all three modifiers with the right
    // button open the restore window.
    w.frameMouseDown(Qt::RightButton, Qt::AltModifier);
    EXPECT_EQ(prompt.messages, QStringList({"Default Database successfully created!"}));
    w.frameMouseDown(Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(childNames(), QStringList({"FrmDataRestore"}));

    // A failing preparation reports its error, never the success message.
    prompt.messages.clear();
    // Listfill is replaced by a one-column view, so the default-database preparation cannot
    // succeed and its error message must appear instead.
    ctx->db.execText("DROP TABLE Listfill");
    ctx->db.execText("CREATE VIEW Listfill AS SELECT 1 AS cType");
    w.frameMouseDown(Qt::RightButton, Qt::AltModifier);
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_NE(prompt.messages.first(), "Default Database successfully created!");
}

TEST_F(MDICMATest, StatusPanelDoubleClicks) {
    MDICMA& w = open();
    closeChildren();
    registerFake(w, "FrmDispalyEmpList");
    registerFake(w, "frmAddInfo");
    w.openWindow("frmAddInfo");
    ctx->state.DbName = "halvoric";
    ctx->state.DbServer = "LOCALHOST";
    ctx->state.DataPath = "/data/wym";
    prompt.messages.clear();
    // Panels 2 and 4 do nothing; panel 1 opens the client list beside the windows already open.
    w.statusPanelDoubleClicked(2);
    w.statusPanelDoubleClicked(4);
    EXPECT_TRUE(prompt.messages.isEmpty());
    w.statusPanelDoubleClicked(1);
    EXPECT_EQ(childNames(), QStringList({"frmAddInfo", "FrmDispalyEmpList"})) << "the other children stay open";
    prompt.answers = {Prompt::Answer::No};
    // Panel 3 asks about the connection and gets a scripted No. The expected text shows the
    // database name with its first letter capitalised and the data path in brackets.
    w.statusPanelDoubleClicked(3);
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_EQ(prompt.messages.first(),
              "\nSoftware Type   \t: Individual (QylCMA)\nData Host       \t: Localhost\nDatabase        \t: "
              "Halvoric\nConnection Path \t: [ /data/wym ]\n\nDo you want Browse connection Path ?");
}

TEST_F(MDICMATest, VendorSettingsAndFirstActivation) {
    // A vendor settings file and wallpaper are written before open, since the window reads them
    // while loading.
    QDir().mkpath(ctx->state.VendorSettingsDir);
    QFile f(ctx->state.VendorSettingsDir + "/wym.dat");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // These three keys set the background colour, hide the tool menu (NO) and show the system
    // report item (YES), as the checks below show.
    f.write("FormBackColour=16777215\nWYMTOOL=NO\nmnuGenerateSystemReport=YES\n");
    f.close();
    QImage wallpaper(40, 30, QImage::Format_RGB32);
    wallpaper.fill(QColor(10, 120, 30));
    ASSERT_TRUE(wallpaper.save(ctx->state.VendorSettingsDir + "/CMAWALLPAPER.jpg"));
    MDICMA& w = open();
    EXPECT_EQ(w.backColour(), QColor(255, 255, 255));
    EXPECT_FALSE(w.mdiArea()->background().texture().isNull()) << "the vendor's wallpaper fills the frame";
    QAction* tools = w.findChild<QAction*>("MnuToolWym");
    QAction* report = w.findChild<QAction*>("mnuGenerateSystemReport");
    ASSERT_NE(tools, nullptr);
    ASSERT_NE(report, nullptr);
    EXPECT_FALSE(tools->isVisible());
    EXPECT_TRUE(report->isVisible());

    // The baseline allows for a first activation that may already have run while the window was
    // shown, so only one run is counted in all.
    const int runs = w.firstActivationDone() ? w.databaseUtility().runCount() - 1 : w.databaseUtility().runCount();
    QEvent activate(QEvent::WindowActivate);
    // Two activations are sent, but only the first runs the database utility.
    QApplication::sendEvent(&w, &activate);
    QApplication::sendEvent(&w, &activate);
    EXPECT_TRUE(w.firstActivationDone());
    EXPECT_EQ(w.databaseUtility().runCount(), runs + 1) << "the first activation only";
}

TEST(HelpDialogs, ShortcutKeysAndWhatsNew) {
    QWidget parent;
    QDialog* keys = ShowShortcutKeys(&parent);
    auto* table = keys->findChild<QTableWidget*>("grdShortcutKeys");
    ASSERT_NE(table, nullptr);
    // 21 rows, with the group name written only on each group's first row.
    EXPECT_EQ(table->rowCount(), 21);
    EXPECT_EQ(table->item(0, 0)->text(), "Master");
    EXPECT_EQ(table->item(1, 0)->text(), "") << "a group is named on its first row only";
    EXPECT_EQ(table->item(20, 2)->text(), "Alt + F4");
    QDialog* news = ShowWhatsNew(&parent);
    auto* text = news->findChild<QPlainTextEdit*>("txtWhatsNew");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->toPlainText().contains("New in Version 12.4.2"));
    EXPECT_TRUE(text->isReadOnly());
}

// The whole road: a first start on a new root, a client and project entered, exit with Yes; the
// next start opens on that project.
TEST(MainWindowStart, NextStartOpensOnTheProjectKeptAtExit) {
    // Each start works on a fresh temporary root.
    QTemporaryDir dir(QDir::tempPath() + "/qylroot-XXXXXX");
    // The guard stops the database service started under the root even when an ASSERT leaves the
    // test early.
    struct StopServer {
        QString root;
        ~StopServer() { DatabaseService(root + "/mysql").stop(); }
    } stop{dir.path()};
    // One scripted prompt serves both starts, so its messages cover the whole run.
    ScriptedPrompt prompt;
    {
        AppContext ctx(AppPaths(dir.path()), &prompt);
        Startup startup(ctx);
        // Start must return the asserted value; if it does not, every message collected is
        // printed.
        ASSERT_EQ(startup.Main(""), -1) << prompt.messages.join("\n").toStdString();
        ClientRecord c = BlankClientRecord();
        c.cCodeNo = "C001";
        // Status "11" is shown as "PUBLIC LIMITED COMPANY" on the next start.
        c.cStatus = "11";
        c.cName = "BHARAT";
        c.cLastName = "FORGE";
        ClientMaster(ctx).saveClient(c);
        ctx.db.exec(
            "INSERT INTO DBCMAProjectMaster (cCodeNo, nProjID, cProjName, cBankName, cAddress, cBussNature) "
            "VALUES ('C001', 1, 'Expansion 2013', '', '', 'Manufacturer')");
        ctx.db.exec(
            "INSERT INTO DBCMAAdditionalInfo (cCodeNo, nProjID, nUnitType, cBaseYear, nDataMonths, nProjectionYr, "
            "nQtyReq, nInputFig, nDEPCal, iFirmID, cMemNo) VALUES ('C001', 1, 2, '2013', 12, 5, 1, 2, 0, 0, 0)");
        ctx.state.CurrentClientCode = "C001";
        ctx.state.CurrentProjectId = 1;
        startup.mainWindow()->LoadCurrentProject();
        prompt.answers = {Prompt::Answer::Yes};
        // A Yes exit saves the current selection, client C001 and project 1, for the next start.
        ASSERT_TRUE(startup.mainWindow()->close());
    }
    // The second start uses a fresh context on the same root and must open on the project kept at
    // exit.
    AppContext ctx(AppPaths(dir.path()), &prompt);
    Startup startup(ctx);
    ASSERT_EQ(startup.Main(""), -1) << prompt.messages.join("\n").toStdString();
    MDICMA* w = startup.mainWindow();
    EXPECT_EQ(w->findChild<QLabel*>("LblBaseYear")->text(), "Base Year : 2013 / MANUFACTURER");
    EXPECT_EQ(w->findChild<QLabel*>("LblProject")->text(), "EXPANSION 2013");
    EXPECT_EQ(w->findChild<QLabel*>("LblInputFig")->text(), "Amount in Lakhs");
    EXPECT_EQ(w->findChild<QLabel*>("Client Name")->text(), "[C001] BHARAT  FORGE");
    EXPECT_EQ(w->findChild<QLabel*>("Status")->text(), "PUBLIC LIMITED COMPANY");
    EXPECT_EQ(w->findChild<QLabel*>("Server")->text(), "Server : LOCALHOST");
    ctx.db.close();
}

TEST_F(MDICMATest, ALongProjectNameNeverWidensTheWindow) {
    // The name is cut to exactly 250 characters, so it is as long as a stored name can be.
    const QString longName = QString("Integrated Textile Processing And Garment Export Unit ").repeated(5).left(250);
    project(3, longName, "Manufacturer", "2015", 0, 2);
    saveSelection("C001", 3);
    MDICMA& w = open();
    EXPECT_EQ(text("LblProject"), longName.toUpper()) << "the label keeps the whole caption";
    // The window's minimum width stays below 1366 even with a 250-character caption.
    EXPECT_LT(w.minimumSizeHint().width(), 1366);
    EXPECT_LT(w.minimumSize().width(), 1366);
    w.resize(1366, 768);
    QApplication::processEvents();
    EXPECT_LE(w.width(), 1366);
    auto* label = w.findChild<ElidedLabel*>("LblProject");
    ASSERT_NE(label, nullptr);
    // The label shows the caption elided with an ellipsis and keeps the whole caption in its
    // tooltip.
    EXPECT_TRUE(label->shownText().endsWith(QChar(0x2026))) << label->shownText().toStdString();
    EXPECT_EQ(label->toolTip(), longName.toUpper()) << "the whole caption in the tip";
}

TEST_F(MDICMATest, ServerQuestionAnswersNoOnEnterAndFocusStartsInTheWorkArea) {
    MDICMA& w = open();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // Focus must start in the MDI area or in one of its children.
    EXPECT_TRUE(focus == w.mdiArea() || w.mdiArea()->isAncestorOf(focus)) << focus->objectName().toStdString();

    // The real message box: Enter gives its default button.
    MessageBoxPrompt boxes("QylCMA");
    boxes.setParent(&w);
    ctx->prompt = &boxes;
    int opened = 0;
    // The handler counts attempts to open the connection path instead of opening it.
    w.openUrlHandler = [&](const QUrl&) {
        ++opened;
        return true;
    };
    // Pressed once the box has been up long enough to be read: a key sooner is typed ahead and dropped.
    QTimer::singleShot(600, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(box, &press);
    });
    w.statusPanelDoubleClicked(3);
    // The scripted prompt is put back so later checks and teardown use it.
    ctx->prompt = &prompt;
    EXPECT_EQ(opened, 0) << "Enter answered No: no folder opened";
}

TEST_F(MDICMATest, ADesktopWithoutABrowserTellsTheAddress) {
    MDICMA& w = open();
    // A handler that returns false acts as a desktop with no browser, so each link's address must
    // appear in a message instead.
    w.openUrlHandler = [](const QUrl&) { return false; };
    prompt.messages.clear();
    QAction* item = w.findChild<QAction*>("mnuknowledgebase");
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains(MenuActions::KnowledgebaseUrl)) << prompt.messages[0].toStdString();
    prompt.messages.clear();
    // The button's address must appear in the message, just as the knowledge base link's did.
    w.findChild<cmd*>("cmdfacebook")->click();
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains("https://www.facebook.com/"));
    // Database Utilities answers too.
    prompt.messages.clear();
    w.findChild<QAction*>("mnuBakupRestore")->trigger();
    EXPECT_EQ(prompt.messages.size(), 1);
}
