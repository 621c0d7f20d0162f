#include "controls/WindowRegistry.h"

void WindowRegistry::add(const QString& name, Factory factory) { factories_.insert(name, std::move(factory)); }

bool WindowRegistry::contains(const QString& name) const { return factories_.contains(name); }

QStringList WindowRegistry::names() const { return factories_.keys(); }

QWidget* WindowRegistry::create(const QString& name, AppContext& ctx) const {
    const auto it = factories_.constFind(name);
    return it == factories_.constEnd() ? nullptr : (*it)(ctx);
}
