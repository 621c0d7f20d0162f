#pragma once
#include <QString>
#include <functional>

class AppContext;
class QWidget;

// Runs one user action of a window (a button, a menu item, a key) so that a failure never ends the
// program: a refused statement (DbError), a document that could not be made or written
// (DocumentError) or any other std::exception is written to hv.log with its statement, shown to the
// user through the context's prompt, and the window stays open with everything the user typed.
// Returns true when the action completed.
bool Guarded(AppContext& ctx, QWidget* window, const std::function<void()>& action);

// The text written to hv.log and the text shown for the exception being handled (call inside a catch).
struct FailureText {
    QString log;
    QString shown;
};
FailureText DescribeCurrentException();
