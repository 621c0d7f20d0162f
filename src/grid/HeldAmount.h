#pragma once
#include <QList>
#include <QString>

#include "core/YearValues.h"

// A project's amounts are held at the precision its amount format shows: every amount the program
// derives and stores is the number its cell shows, so the lines shown add up to the totals shown and a
// later step works from the figure the reader sees. The rounding is FormatAmount's (halves away from
// zero on the value's 15-digit text); rates, percentages, ratios, months and quantities keep their own.

// The number of decimals the amount format shows; -1 for a format that shows the plain number text.
int AmountDecimals(const QString& amountFormat);

// The value as `decimals` places show it; -1 keeps every digit.
double HeldAmount(double value, int decimals);
// The value as the amount format shows it.
double HeldAmount(double value, const QString& amountFormat);
YearValues HeldAmounts(const YearValues& values, const QString& amountFormat);

// A total as the reader adds it up: each line as the amount format shows it, the `plus` lines added and the
// `minus` lines taken away, the result held. Every subtotal and total of a statement, a form, a roll and a
// schedule is formed here, so that the lines shown add up to the total shown whatever digits the typed
// figures hold beyond the format (a project kept in "0.00" and shown in "0"); in a format that shows every
// digit the lines are taken as they are.
double ShownTotal(const QList<double>& plus, const QList<double>& minus, int decimals);
YearValues ShownTotal(const QList<YearValues>& plus, const QList<YearValues>& minus, const QString& amountFormat);
