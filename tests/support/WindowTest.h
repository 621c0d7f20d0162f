#pragma once
// Window tests: a stand-in main window that hosts the windows under test, the fixtures that open a main
// window (the stand-in or the program's own) over a fresh database, and what a test does to a window as
// a user would. Only tests that link the widgets include this header.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

#include "controls/ChildForms.h"
#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/WindowHost.h"
#include "controls/WindowRegistry.h"
#include "core/AppContext.h"
#include "support/TestServer.h"

namespace windowtest {

// The visible child windows of an MDI area, in the area's order.
inline QList<QWidget*> childWindows(const QMdiArea* area) {
    QList<QWidget*> list;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->widget() && sub->isVisible()) list << sub->widget();
    return list;
}

// Their names (objectName), in the same order.
inline QStringList childNames(const QMdiArea* area) {
    QStringList names;
    for (QWidget* w : childWindows(area)) names << w->objectName();
    return names;
}

// The visible child window of that name, or nullptr.
inline QWidget* childWindow(const QMdiArea* area, const QString& name) {
    for (QWidget* w : childWindows(area))
        if (w->objectName() == name) return w;
    return nullptr;
}

// Presses a window's drawn button by name and lets its handlers run.
inline void click(QWidget* w, const char* name) {
    cmd* b = w->findChild<cmd*>(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
    QApplication::processEvents();
}

// Every cell of a window's grid named "Grid", one line per row with the cells joined by '|': the text a user
// reads, to compare two views of one statement or form.
inline QString gridText(QWidget* w) {
    FlexGrid* grid = w ? w->findChild<FlexGrid*>("Grid") : nullptr;
    if (!grid) return "<no grid>";
    QString out;
    for (int r = 0; r < grid->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->Cols(); ++c) cells << grid->TextMatrix(r, c);
        out += cells.join('|') + '\n';
    }
    return out;
}

// Triggers a main window's menu item or tool button by name and lets its handlers run.
inline void trigger(QWidget* mainWindow, const char* name) {
    QAction* a = mainWindow->findChild<QAction*>(name);
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
    QApplication::processEvents();
}

// The name of a parameterised window test's case: the window's name and the part's, in letters, digits and
// underscores as GoogleTest requires.
inline std::string caseName(const QString& window, const QString& what) {
    QString name = window + "_" + what;
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != '_') c = '_';
    return name.toStdString();
}

}  // namespace windowtest

// A main window as far as the windows under test need one: an MDI area, the window registry (empty:
// each test registers the windows it opens) and the host services the windows ask for.
class WindowTestHost : public QMainWindow, public WindowHost {
public:
    explicit WindowTestHost(AppContext& ctx) : ctx_(ctx), area_(new QMdiArea(this)) {
        setCentralWidget(area_);
        resize(1200, 800);
    }

    QWidget* openWindow(const QString& name) override {
        opened << name;
        QWidget* window = registry_.create(name, ctx_);
        if (window) ShowChildWindow(area_, window);
        return window;
    }
    bool UnloadChildForms(QWidget* keep = nullptr) override { return ::UnloadChildForms(area_, keep); }
    bool LoadCurrentProject(QWidget* = nullptr) override { return true; }
    bool RestoreLastSelection(QWidget* = nullptr) override { return true; }
    void SaveCurrentSelection() override {}
    WindowRegistry& registry() override { return registry_; }
    QMdiArea* mdiArea() const override { return area_; }

    // The open child windows' widgets and their names, in the area's order.
    QList<QWidget*> openWindows() const { return windowtest::childWindows(area_); }
    QStringList openNames() const { return windowtest::childNames(area_); }

    QStringList opened;  // every name asked for, in order

private:
    AppContext& ctx_;
    QMdiArea* area_;
    WindowRegistry registry_;
};

// A test of windows in a main window of type `Host` (the stand-in above or the program's own) over a
// fresh database. The test starts the host once it has written what the host reads at its start.
template <class Host>
class HostedWindowTest : public DbTest {
protected:
    void TearDown() override {
        host.reset();
        DbTest::TearDown();
    }

    Host& startHost() {
        host = makeHost();
        return *host;
    }
    // The host a test starts; a test whose host does more overrides this.
    virtual std::unique_ptr<Host> makeHost() { return std::make_unique<Host>(*ctx); }
    // The visible child windows' names, and one of them by name.
    QStringList children() const { return windowtest::childNames(host->mdiArea()); }
    QWidget* child(const QString& name) const { return windowtest::childWindow(host->mdiArea(), name); }
    void trigger(const char* name) { windowtest::trigger(host.get(), name); }
    static void click(QWidget* w, const char* name) { windowtest::click(w, name); }

    std::unique_ptr<Host> host;
};

// Windows opened in the stand-in main window, which is made and shown before the test's own set-up runs.
class WindowTest : public HostedWindowTest<WindowTestHost> {
protected:
    void SetUp() override {
        HostedWindowTest::SetUp();
        if (HasFatalFailure()) return;
        registerWindows(startHost().registry());
        host->show();
    }
    // The windows the test opens by name (RegisterEntryWindows and the like).
    virtual void registerWindows(WindowRegistry& registry) = 0;

    // Opens the named window for a code as the menus do: the code first, then the window.
    template <class W>
    W* openFor(const QString& window, const QString& code) {
        ctx->state.FlagType = code;
        auto* w = qobject_cast<W*>(host->openWindow(window));
        QApplication::processEvents();
        return w;
    }
};
