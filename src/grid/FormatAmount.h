#pragma once
#include <QString>

// Writes an amount in the database's amount format (AmountFormat): "0" for whole numbers, "0.0" up to
// "0.00000000" for that many decimals, a "," in the whole part for thousands groups, and an empty format
// for the plain number text. Rounding is half away from zero on the value's 15-digit decimal text, so
// 2.345 with two decimals shows 2.35; a value that rounds to zero shows no minus sign.
QString FormatAmount(double value, const QString& amountFormat);

// The value's decimal text rounded to `decimals` places (half away from zero, 15 significant digits).
QString FixedDecimalText(double value, int decimals);

// An amount for a grid that also reads it back: in the amount format when that shows the value
// exactly (and reads back as it), else as its plain number text, so showing never changes a figure.
QString ShownAmount(double value, const QString& amountFormat);

// An amount of the interest chart: "#00.00", two decimals and at least two digits before the point (5
// shows 05.00, 0 shows 00.00), whatever the project's amount format, so a whole-number project still
// shows the paise of an instalment.
QString ChartAmountText(double value);
// A total of the interest chart: the plain number text of the value rounded to the paisa (324.5, 1000).
QString ChartTotalText(double value);
