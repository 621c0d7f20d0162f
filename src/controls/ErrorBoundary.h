#pragma once
#include <QString>
#include <functional>

#include "core/FailureLog.h"

class AppContext;
class QWidget;

// Runs one user action of a window (a button, a menu item, a key) so that a failure never ends the
// program: a refused statement (DbError), a document that could not be made or written
// (DocumentError) or any other std::exception is written to hv.log with its statement, shown to the
// user through the context's prompt, and the window stays open with everything the user typed.
// Returns true when the action completed.
bool Guarded(AppContext& ctx, QWidget* window, const std::function<void()>& action);
// The same for an action without a window of its own (a menu item): `where` names it in hv.log,
// `title` captions the message.
bool Guarded(AppContext& ctx, const QString& where, const QString& title, const std::function<void()>& action);
