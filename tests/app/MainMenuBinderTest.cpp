#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QToolBar>
#include <QWindow>

#include "app/EditorShortcutGuard.h"
#include "app/MainMenuBinder.h"
#include "app/MainMenus.h"
#include "app/MenuActions.h"
#include "controls/FlexGrid.h"
#include "support/TestServer.h"

// Qt's own entry to the shortcut map, as a key press from the window system reaches it: the focus
// widget is offered the key first, then the menu shortcuts. True when a shortcut took the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false, ushort count = 1);

namespace {

class CountingHost : public MenuHost {
public:
    QStringList opened;
    int closes = 0;
    bool unloadChildForms() override {
        ++closes;
        return true;
    }
    bool openWindow(const QString& name, bool) override {
        opened << name;
        return false;
    }
    void closeMainWindow() override {}
    bool openUrl(const QUrl&) override { return false; }
    void runDatabaseUtility(bool) override {}
    void showShortcutKeys() override {}
    void showWhatsNew() override {}
};

class MainMenuBinderTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ctx->state.BusinessNature = "MANUFACTURER";
        actions = std::make_unique<MenuActions>(*ctx, host);
        window = std::make_unique<QMainWindow>();
        binder = new MainMenuBinder(*window, *actions);
    }
    void TearDown() override {
        window.reset();
        actions.reset();
        DbTest::TearDown();
    }
    CountingHost host;
    std::unique_ptr<MenuActions> actions;
    std::unique_ptr<QMainWindow> window;
    MainMenuBinder* binder = nullptr;
};

}  // namespace

TEST_F(MainMenuBinderTest, BuildsTheTreeAndTheToolBarFromTheTables) {
    // Every item is found by its name with its caption, key and visibility.
    for (const MenuEntry& e : MainMenuTable()) {
        if (e.kind != MenuEntryKind::Item) continue;
        QAction* a = window->findChild<QAction*>(e.name);
        ASSERT_NE(a, nullptr) << e.name.toStdString();
        EXPECT_EQ(a->text(), e.caption);
        EXPECT_EQ(a->shortcut(), QKeySequence(e.shortcut, QKeySequence::PortableText)) << e.name.toStdString();
        EXPECT_EQ(a->isVisible(), e.visible);
    }
    // The tool bar is the window's Toolbar1, one button per entry of its table.
    QToolBar* bar = window->findChild<QToolBar*>("Toolbar1");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), int(ToolBarTable().size()));
    for (int i = 0; i < bar->actions().size(); ++i) {
        EXPECT_EQ(bar->actions()[i]->objectName(), ToolBarTable()[i].key);
        EXPECT_EQ(bar->actions()[i]->isSeparator(), ToolBarTable()[i].separator);
    }

    window->findChild<QAction*>("MnuRptForm3")->trigger();
    bar->actions()[11]->trigger();  // FRM2
    bar->actions()[8]->trigger();   // TBRBSDR: nothing
    EXPECT_EQ(host.opened, QStringList({"frmForm2", "frmForm2"}));
    EXPECT_EQ(ctx->state.FlagType, "FORM2");
}

namespace {

// The menu bar and the tool bar as the user meets them, as text. One line per menu entry, indented two
// blanks for each menu level: "-" for a separator, "caption | shortcut | name" for an item, with
// "(hidden)" after one that does not show, and ">caption | name" for a menu, its entries under it.
// Then one line per tool-bar button: "key | tip | the menu item a click runs" (without the last part for a
// button that runs nothing), "key | -" for a separator.
void writeMenu(const QMenu* menu, int depth, QStringList& out) {
    const QString indent(2 * depth, ' ');
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            out << indent + "-";
        } else if (a->menu()) {
            out << indent + ">" + a->text() + " | " + a->menu()->objectName();
            writeMenu(a->menu(), depth + 1, out);
        } else {
            QString line = indent + a->text() + " | " + a->shortcut().toString(QKeySequence::PortableText) + " | " +
                           a->objectName();
            if (!a->isVisible()) line += " (hidden)";
            out << line;
        }
    }
}

QString menuText(QMainWindow& window, const MainMenuBinder& binder) {
    QStringList out;
    for (QAction* a : window.menuBar()->actions()) {
        out << ">" + a->text() + " | " + a->menu()->objectName();
        writeMenu(a->menu(), 1, out);
    }
    out << ""
        << "Tool bar";
    const QList<QAction*> bar = binder.toolBar()->actions();
    for (int i = 0; i < bar.size(); ++i) {
        const QAction* b = bar[i];
        const QString runs = i < int(ToolBarTable().size()) ? ToolBarTable()[i].runs : QString("?");
        if (b->isSeparator())
            out << b->objectName() + " | -";
        else
            out << b->objectName() + " | " + b->toolTip() + (runs.isEmpty() ? QString() : " | " + runs);
    }
    return out.join('\n') + '\n';
}

}  // namespace

// The whole tree and tool bar read exactly as the golden text of the menu (captions as they stand, odd
// spellings and double blanks included). A changed menu changes tests/app/golden/MainMenu.txt with it;
// on a difference the menu as built is written to the test output folder.
TEST_F(MainMenuBinderTest, TreeAndToolBarReadAsTheGoldenText) {
    QFile file(QString(QYL_TESTS_DIR) + "/app/golden/MainMenu.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << file.fileName().toStdString();
    const QString golden = QString::fromUtf8(file.readAll());
    const QString built = menuText(*window, *binder);
    EXPECT_EQ(built, golden);
    if (built != golden) {
        QFile out(TestOutputDir() + "/MainMenu.txt");
        if (out.open(QIODevice::WriteOnly | QIODevice::Text)) out.write(built.toUtf8());
    }
}

TEST_F(MainMenuBinderTest, FocusedEditorKeepsCopyAndSelectAll) {
    auto* central = new QWidget;
    auto* edit = new QLineEdit(central);
    auto* grid = new QTableWidget(3, 3, central);
    auto* flex = new FlexGrid(central);
    edit->move(0, 0);
    grid->move(0, 40);
    flex->move(0, 200);
    window->setCentralWidget(central);
    window->show();
    QApplication::setActiveWindow(window.get());
    window->activateWindow();
    QWindow* handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);

    auto press = [&](int key) { return qt_sendShortcutOverrideEvent(handle, 0, key, Qt::ControlModifier); };
    // A text box with the focus keeps Ctrl+C and Ctrl+A.
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    EXPECT_FALSE(press(Qt::Key_C));
    EXPECT_FALSE(press(Qt::Key_A));
    // So does a grid.
    grid->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(press(Qt::Key_C));
    flex->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), flex);
    EXPECT_FALSE(press(Qt::Key_C));
    EXPECT_TRUE(host.opened.isEmpty());
    // A shortcut that is no editing key still works from the text box.
    edit->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(press(Qt::Key_L));
    EXPECT_EQ(host.opened, QStringList{"frmBSCR"});
    EXPECT_EQ(ctx->state.StatementType, "PNLMFC");
    // Without an editor in focus Ctrl+C opens the balance sheet.
    window->menuBar()->setFocus();
    central->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(press(Qt::Key_C));
    EXPECT_EQ(ctx->state.StatementType, "BSHT");
}
