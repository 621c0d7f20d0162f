#pragma once
#include <QString>

class AppContext;

// The text written to hv.log and the text shown for the exception being handled (call inside a catch):
// a refused statement (DbError) logs the statement with the server's message, a document failure
// (DocumentError) or any other std::exception its own text.
struct FailureText {
    QString log;
    QString shown;
};
FailureText DescribeCurrentException();

// Writes the exception being handled to hv.log with the time and where it was caught (call inside a
// catch); for failures that the program passes over but never hides. Returns what was described.
FailureText LogCurrentException(const AppContext& ctx, const QString& where);
