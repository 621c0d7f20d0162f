/*
 * Runs an action inside a catch-all: any exception is logged under a place name and, when the
 * context has a prompt, shown as a critical message.
 */
#include "controls/ErrorBoundary.h"

#include <QWidget>

#include "core/AppContext.h"
#include "core/Prompt.h"

bool Guarded(AppContext& ctx, const QString& where, const QString& title, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (...) {
        const FailureText text = LogCurrentException(ctx, where);
        if (ctx.prompt) ctx.prompt->message(text.shown, Prompt::Icon::Critical, title);
        return false;
    }
}

bool Guarded(AppContext& ctx, QWidget* window, const std::function<void()>& action) {
    // The log names the window by its object name, else by its title.
    const QString where =
        window ? (window->objectName().isEmpty() ? window->windowTitle() : window->objectName()) : QString();
    return Guarded(ctx, where, window ? window->windowTitle() : QString(), action);
}
