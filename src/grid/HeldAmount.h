#pragma once
#include <QList>
#include <QString>
#include <functional>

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

// A statement line that adds several stored rows (a stock of several items, a balance-sheet line, a form's
// line): each row as the amount format shows it, added up, the result held. Every statement, form and year
// forms such a line here, so a line shows the same figure wherever it stands and however its rows are
// grouped: a stock's closing in one year is the next year's opening, whether the opening rows were typed,
// carried by a save or computed.
YearValues LineOfRows(const QList<YearValues>& rows, const QString& amountFormat);

// A line that is a year's change (the cash flow's, the funds flow's): in each year after the first, the
// line as shown less the previous year's line as shown (`previousYear` gives its column); 0 in the first.
// So a change is the difference of the two balance sheets as they are shown.
YearValues YearChange(const YearValues& line, const QString& amountFormat, const std::function<int(int)>& previousYear);
