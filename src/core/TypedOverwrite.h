#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "core/FigureOrigin.h"

class Prompt;

// What a computation would write over figures the user typed, worked out before anything is stored, so that the
// user is asked once and the answer that keeps the typing is the default. Every switch that makes the program
// compute figures the user typed (a schedule's Auto Calculate, a growth choice, a panel's fill, a loan's link)
// builds one plan and passes it to AgreeToOverwrite before it stores its flag or its figures.
struct OverwriteChange {
    QString row;     // the row's caption as the window shows it (an item's name, a schedule line)
    QString year;    // the year's caption as the window shows it
    QString before;  // the typed figure as shown
    QString after;   // the computed figure as it would be shown
};

struct OverwritePlan {
    QString schedule;  // the schedule as the window names it ("SUNDRY CREDITORS")
    QString action;    // what the user chose ("Auto Calculate")
    QList<OverwriteChange> changes;
    // Items the computation has nothing to work from (no holding period typed): their figures would become 0.
    QStringList itemsWithoutBasis;

    // A figure whose stored value `before` (written by `origin`) would become `after`: named when it is the user's
    // own (CountsAsTyped: a typed 0 too) and its stored value changes, also when both show alike (then both are
    // named with every decimal they hold); a figure that stays is never named.
    void addFigure(const QString& row, const QString& year, double before, FigureOrigin origin, double after,
                   const QString& beforeShown, const QString& afterShown);
    bool empty() const { return changes.isEmpty(); }
};

// The question's text: the schedule, each row with its years (before -> after), the items that would become 0.
QString OverwriteQuestion(const OverwritePlan& plan);

// A prompt that answers the questions before an overwrite itself, from their plan, instead of showing them (a pasted
// block tried over the grid answers them as the trial goes): AgreeToOverwrite hands it the plan.
class OverwriteAnswers {
public:
    virtual bool agreeToOverwrite(const OverwritePlan& plan) = 0;

protected:
    ~OverwriteAnswers() = default;
};

// True when nothing typed would change or the user answered Yes; the default answer is No, which changes nothing. A
// prompt that is also OverwriteAnswers gives the answer itself.
bool AgreeToOverwrite(Prompt& prompt, const OverwritePlan& plan);
