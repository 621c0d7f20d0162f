#pragma once
#include <QString>

#include "core/Prompt.h"

// What one press of a calculator button asks of its window: a message to show (with its icon), the
// control to put the focus on, and the result text when there is one.
struct CalcOutcome {
    QString message;  // shown when not empty
    Prompt::Icon icon = Prompt::Icon::None;
    QString focus;  // objectName of the control that takes the focus; empty for none
    bool hasResult = false;
    QString result;

    bool failed() const { return !message.isEmpty(); }
    static CalcOutcome check(const QString& message, const QString& focus, Prompt::Icon icon = Prompt::Icon::None) {
        CalcOutcome o;
        o.message = message;
        o.focus = focus;
        o.icon = icon;
        return o;
    }
    static CalcOutcome value(const QString& text) {
        CalcOutcome o;
        o.hasResult = true;
        o.result = text;
        return o;
    }
    static CalcOutcome none() { return CalcOutcome(); }
};
