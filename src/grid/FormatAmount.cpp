/*
 * Turns amounts into text, and into the figures that text shows. FixedDecimalText rounds on the
 * 15-digit scientific text of a value, and AmountDecimals reads a place count from an amount
 * format. The HeldAmount family rounds values through that text, so sums and year-to-year changes
 * are made from the figures a grid shows. FormatAmount adds thousands groups, ShownAmount falls
 * back to plain text when the format would alter a figure, and the chart helpers fix two decimals.
 */
#include "grid/FormatAmount.h"

#include <cmath>

#include "core/CellNumber.h"
#include "core/ValueHelpers.h"
#include "grid/HeldAmount.h"

QString FixedDecimalText(double value, int decimals) {
    if (!std::isfinite(value)) return QString::number(value);
    if (decimals < 0) decimals = 0;
    const bool negative = value < 0;
    // Fifteen significant digits and the power of ten of the first one.
    const QString e = QString::number(std::fabs(value), 'e', 14);
    const int ePos = e.indexOf('e');
    QString digits = e.left(ePos);
    digits.remove('.');
    int exponent = e.mid(ePos + 1).toInt();
    int intDigits = exponent + 1;  // digits before the decimal point
    // keep counts the digits that survive: 2.345 with two decimals has exponent 0, so intDigits is
    // 1 and keep is 3, and the fourth digit '5' rounds "234" up to "235".
    int keep = intDigits + decimals;
    // The value is below half a unit of the last place, so nothing is kept and the text becomes
    // zero.
    if (keep < 0) {
        digits.clear();
    } else if (keep < digits.size()) {
        const bool up = digits.at(keep) >= QChar('5');
        digits.truncate(keep);
        // Carry: trailing nines turn to zeros, and if every digit was a nine a leading 1 is added
        // and the whole part grows. So 9.996 to two places gives "1000" with intDigits 2 and shows
        // 10.00, and 0.006 (keep 0) gives "1" at intDigits -1 and shows 0.01.
        if (up) {
            int i = digits.size() - 1;
            while (i >= 0 && digits.at(i) == QChar('9')) digits[i--] = QChar('0');
            if (i >= 0) {
                digits[i] = QChar(digits.at(i).unicode() + 1);
            } else {
                digits.prepend('1');
                ++intDigits;
            }
        }
    }
    // Place the kept digits around the decimal point.
    QString whole, fraction;
    // A value below one gets a zero whole part, and its fraction is padded on the left with
    // -intDigits zeros.
    if (intDigits <= 0) {
        whole = "0";
        fraction = QString(-intDigits, '0') + digits;
    } else {
        whole = digits.left(intDigits);
        // A large value has fewer kept digits than whole places, so its whole part is filled out
        // with zeros.
        if (whole.size() < intDigits) whole += QString(intDigits - whole.size(), '0');
        fraction = digits.mid(intDigits);
    }
    if (fraction.size() < decimals) fraction += QString(decimals - fraction.size(), '0');
    fraction.truncate(decimals);
    while (whole.size() > 1 && whole.startsWith('0')) whole.remove(0, 1);
    QString text = decimals > 0 ? whole + "." + fraction : whole;
    // The sign goes back only when a digit other than 0 remains, so -0.004 to two places shows
    // 0.00.
    bool zero = true;
    for (QChar c : text)
        if (c.isDigit() && c != QChar('0')) zero = false;
    return negative && !zero ? "-" + text : text;
}

// Counts every 0 or # after the first point, so "#,##0.00" gives 2 and "0" gives 0. The result -1
// means no numeric format, which HeldAmount treats as leaving the value as it is and FormatAmount
// as plain number text.
int AmountDecimals(const QString& amountFormat) {
    const QString f = amountFormat.trimmed();
    if (f.isEmpty() || (!f.contains('0') && !f.contains('#'))) return -1;
    const int point = f.indexOf('.');
    int decimals = 0;
    if (point >= 0)
        for (int i = point + 1; i < f.size(); ++i)
            if (f.at(i) == QChar('0') || f.at(i) == QChar('#')) ++decimals;
    return decimals;
}

// Rounds by a round trip through the decimal text, so the double equals the figure shown. A
// negative place count or a value that is not finite comes back unchanged.
double HeldAmount(double value, int decimals) {
    if (decimals < 0 || !std::isfinite(value)) return value;
    return FixedDecimalText(value, decimals).toDouble();
}

double HeldAmount(double value, const QString& amountFormat) { return HeldAmount(value, AmountDecimals(amountFormat)); }

YearValues HeldAmounts(const YearValues& values, const QString& amountFormat) {
    const int decimals = AmountDecimals(amountFormat);
    return values.map([decimals](double v) { return HeldAmount(v, decimals); });
}

// Each term is held before it is added, and the total is held again, so the result equals the sum
// of the shown figures: 1.004 + 1.004 at two places gives 2.00, not the 2.01 of the raw 2.008.
double ShownTotal(const QList<double>& plus, const QList<double>& minus, int decimals) {
    double total = 0;
    for (double v : plus) total += HeldAmount(v, decimals);
    for (double v : minus) total -= HeldAmount(v, decimals);
    return HeldAmount(total, decimals);
}

// Works year by year: every row is held in the format before it joins the total, and each year of
// the total is held afterwards.
YearValues ShownTotal(const QList<YearValues>& plus, const QList<YearValues>& minus, const QString& amountFormat) {
    const int decimals = AmountDecimals(amountFormat);
    YearValues total;
    for (const YearValues& v : plus) total = total + HeldAmounts(v, amountFormat);
    for (const YearValues& v : minus) total = total - HeldAmounts(v, amountFormat);
    return total.map([decimals](double v) { return HeldAmount(v, decimals); });
}

YearValues LineOfRows(const QList<YearValues>& rows, const QString& amountFormat) {
    return ShownTotal(rows, {}, amountFormat);
}

// Year k's change is line[k] less the year that previousYear(k) names, both held; the loop never
// sets year 0.
YearValues YearChange(const YearValues& line, const QString& amountFormat,
                      const std::function<int(int)>& previousYear) {
    const int decimals = AmountDecimals(amountFormat);
    YearValues change;
    for (int k = 1; k < YearValues::Count; ++k) change[k] = ShownTotal({line[k]}, {line[previousYear(k)]}, decimals);
    return change;
}

QString FormatAmount(double value, const QString& amountFormat) {
    const int decimals = AmountDecimals(amountFormat);
    if (decimals < 0) return NumberText15(value);
    const QString f = amountFormat.trimmed();
    const int point = f.indexOf('.');
    QString text = FixedDecimalText(value, decimals);
    // Groups only when a comma appears before the format's point, or anywhere in a format without
    // a point.
    const bool group = f.left(point < 0 ? f.size() : point).contains(',');
    if (group) {
        // The sign is taken off first so it is not counted among the digits: a whole part of
        // 1234567 gets commas at 4 and then at 1, giving 1,234,567.
        const bool negative = text.startsWith('-');
        if (negative) text.remove(0, 1);
        const int dot = text.indexOf('.');
        QString whole = dot < 0 ? text : text.left(dot);
        const QString rest = dot < 0 ? QString() : text.mid(dot);
        for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, ',');
        text = (negative ? "-" : "") + whole + rest;
    }
    return text;
}

// The formatted text is kept only when CellNumber reads all of it and returns exactly the value.
// For example, 2.345 in "0.00" shows 2.35, reads back as 2.35, and so falls back to the empty
// format.
QString ShownAmount(double value, const QString& amountFormat) {
    const QString formatted = FormatAmount(value, amountFormat);
    int end = 0;
    const double back = CellNumber(formatted, &end);
    if (end == formatted.size() && back == value) return formatted;
    return FormatAmount(value, QString());
}

QString ChartAmountText(double value) {
    QString text = FixedDecimalText(value, 2);
    const bool negative = text.startsWith('-');
    if (negative) text.remove(0, 1);
    const int point = text.indexOf('.');
    if (point < 0) text = text.rightJustified(2, '0') + ".00";
    // A one-digit whole part gets a leading zero, so 5.00 becomes 05.00.
    if (point == 1) text.prepend('0');
    if (text == "00.00") return text;
    return negative ? "-" + text : text;
}

QString ChartTotalText(double value) {
    // A rounded value equal to zero, negative zero included, is passed on as 0.0, so the text
    // carries no minus sign.
    const double rounded = FixedDecimalText(value, 2).toDouble();
    return NumberText15(rounded == 0 ? 0.0 : rounded);
}
