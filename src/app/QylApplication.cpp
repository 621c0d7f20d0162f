/*
 * Every event delivery runs through DeliverGuarded, which turns an escaped exception into a
 * cleared cursor stack, a log entry and a critical message, then returns false so the event loop
 * continues. Before attach, failures are only described.
 */
#include "app/QylApplication.h"

#include "controls/BusyCursor.h"
#include "core/AppContext.h"
#include "core/FailureLog.h"
#include "core/Prompt.h"

QylApplication::QylApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void QylApplication::attach(AppContext& ctx) {
    ctx_ = &ctx;
    ctx.state.BusyCursor = ShowBusyCursor;
}

bool QylApplication::notify(QObject* receiver, QEvent* event) {
    // ctx_ stays null until attach runs; DeliverGuarded handles that case.
    return DeliverGuarded(ctx_, [&] { return QApplication::notify(receiver, event); });
}

bool QylApplication::DeliverGuarded(AppContext* ctx, const std::function<bool()>& deliver) {
    try {
        return deliver();
    } catch (...) {
        // Whatever the failed action set up for its duration must not stay behind it.
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        // Without a context, nothing is logged or shown.
        if (!ctx) {
            DescribeCurrentException();
            return false;
        }
        const FailureText text = LogCurrentException(*ctx, "unhandled failure");
        // With no prompt, the failure is only logged.
        if (ctx->prompt) ctx->prompt->message(text.shown, Prompt::Icon::Critical, ctx->state.ProductTitle);
        return false;
    }
}
