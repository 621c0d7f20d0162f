#pragma once
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "controls/ChildForms.h"
#include "controls/WindowHost.h"
#include "controls/WindowRegistry.h"
#include "core/AppContext.h"

// A main window for the entry windows' tests: an MDI area, the window registry and the host services
// the windows ask for.
class EntryTestHost : public QMainWindow, public WindowHost {
public:
    explicit EntryTestHost(AppContext& ctx) : ctx_(ctx), area_(new QMdiArea(this)) {
        setCentralWidget(area_);
        resize(1200, 800);
    }

    QWidget* openWindow(const QString& name) override {
        opened << name;
        QWidget* window = registry_.create(name, ctx_);
        if (!window) return nullptr;
        ShowChildWindow(area_, window);
        return window;
    }
    void UnloadChildForms() override { ::UnloadChildForms(area_); }
    void LoadCurrentProject() override {}
    void RestoreLastSelection() override {}
    void SaveCurrentSelection() override {}
    WindowRegistry& registry() override { return registry_; }
    QMdiArea* mdiArea() const override { return area_; }

    // The open child windows' widgets, in the area's order.
    QList<QWidget*> openWindows() const {
        QList<QWidget*> list;
        for (QMdiSubWindow* sub : area_->subWindowList())
            if (sub->widget() && sub->isVisible()) list << sub->widget();
        return list;
    }

    QStringList opened;  // every name asked for, in order

private:
    AppContext& ctx_;
    QMdiArea* area_;
    WindowRegistry registry_;
};
