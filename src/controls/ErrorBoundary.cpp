#include "controls/ErrorBoundary.h"

#include <QDateTime>
#include <QWidget>
#include <exception>

#include "core/AppContext.h"
#include "core/DbError.h"
#include "platform/Document.h"

FailureText DescribeCurrentException() {
    try {
        throw;
    } catch (const DbError& e) {
        return {e.serverMessage() + " [" + e.statement() + "]", e.description()};
    } catch (const DocumentError& e) {
        const QString text = QString::fromStdString(e.what());
        return {text, text};
    } catch (const std::exception& e) {
        const QString text = QString::fromStdString(e.what());
        return {text, text};
    } catch (...) {
        return {"Unknown failure", "The action could not be completed."};
    }
}

bool Guarded(AppContext& ctx, QWidget* window, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (...) {
        const FailureText text = DescribeCurrentException();
        const QString where =
            window ? (window->objectName().isEmpty() ? window->windowTitle() : window->objectName()) : QString();
        ctx.writeLog(ctx.now().toString("dd/MM/yyyy HH:mm:ss") + " " + where + ": " + text.log + "\n", true);
        const QString title = window ? window->windowTitle() : QString();
        if (ctx.prompt) ctx.prompt->message(text.shown, Prompt::Icon::Critical, title);
        return false;
    }
}
