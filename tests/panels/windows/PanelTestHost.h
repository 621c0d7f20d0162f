/*
 * Gives the panel tests a main window whose central widget is an MDI area. openWindow builds a
 * registered window with the shared context and shows it as a child there, and UnloadChildForms
 * clears that area. The loading and selection hooks do nothing.
 */
#pragma once
#include <QMainWindow>
#include <QMdiArea>

#include "controls/ChildForms.h"
#include "controls/WindowHost.h"
#include "controls/WindowRegistry.h"
#include "core/AppContext.h"

// A main window for the panel window's tests: an MDI area, the window registry and the host services.
class PanelTestHost : public QMainWindow, public WindowHost {
public:
    explicit PanelTestHost(AppContext& ctx) : ctx_(ctx), area_(new QMdiArea(this)) {
        setCentralWidget(area_);
        resize(1200, 800);
    }
    // If the registry gives no window for the name, nothing is shown and null is returned.
    QWidget* openWindow(const QString& name) override {
        QWidget* window = registry_.create(name, ctx_);
        if (window) ShowChildWindow(area_, window);
        return window;
    }
    void UnloadChildForms() override { ::UnloadChildForms(area_); }
    void LoadCurrentProject() override {}
    void RestoreLastSelection() override {}
    void SaveCurrentSelection() override {}
    WindowRegistry& registry() override { return registry_; }
    QMdiArea* mdiArea() const override { return area_; }

private:
    AppContext& ctx_;
    QMdiArea* area_;
    WindowRegistry registry_;
};
