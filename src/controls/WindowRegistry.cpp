#include "controls/WindowRegistry.h"

#include <QWidget>

#include "controls/FlexGrid.h"
#include "controls/TextLengthLimit.h"
#include "core/AppContext.h"
#include "core/Prompt.h"

void WindowRegistry::add(const QString& name, Factory factory) { factories_.insert(name, std::move(factory)); }

bool WindowRegistry::contains(const QString& name) const { return factories_.contains(name); }

QStringList WindowRegistry::names() const { return factories_.keys(); }

QWidget* WindowRegistry::create(const QString& name, AppContext& ctx) const {
    const auto it = factories_.constFind(name);
    if (it == factories_.constEnd()) return nullptr;
    QWidget* window = (*it)(ctx);
    // Open windows are found again by the name they were opened under.
    if (window && window->objectName().isEmpty()) window->setObjectName(name);
    if (!window) return window;
    // A grid's own messages (a paste it refuses) go through the program's prompt, as the window's do; a pasted
    // block holds the window's messages until it is taken or refused whole.
    for (FlexGrid* grid : window->findChildren<FlexGrid*>()) {
        if (!grid->prompt()) grid->setPrompt(ctx.prompt);
        grid->setWindowPrompt(&ctx.prompt);
    }
    // Every box refuses a paste longer than it takes and takes no control character.
    GuardPastes(window, [&ctx](const QString& message) { ctx.prompt->message(message, Prompt::Icon::Information); });
    return window;
}
