/*
 * Reads numbers from cell text in layers. scanNumber finds the number at the start of the text,
 * and CellNumber converts that part with from_chars. ReadTypedNumber trims the text, takes off a
 * percent sign and comma grouping, then requires that CellNumber read the whole text and that the
 * value lie within its bound. TypedNumberMessage turns the resulting status into the text shown to
 * the user.
 */
#include "core/CellNumber.h"

#include <QStringList>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/InputValidators.h"

namespace {

bool isDigit(QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); }
bool isBlank(QChar ch) { return ch == QLatin1Char(' ') || ch == QLatin1Char('\t'); }

// Finds the number at the start of the text: [begin, end) of its characters (sign included) and
// whether it holds at least one digit.
struct Scan {
    int begin = 0;
    int end = 0;
    bool hasDigits = false;
};

// Blanks are skipped before begin is set, so begin points at the sign or the first digit. A text
// such as "+." leaves hasDigits false.
Scan scanNumber(const QString& text) {
    Scan s;
    int i = 0;
    const int n = text.size();
    while (i < n && isBlank(text.at(i))) ++i;
    s.begin = i;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) ++i;
    bool point = false;
    while (i < n) {
        const QChar ch = text.at(i);
        if (isDigit(ch)) {
            s.hasDigits = true;
        } else if (ch == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    // The exponent is taken only when digits follow it. In "12e" or "12e+" the scan stops before
    // the e, so the number is 12.
    if (s.hasDigits && i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < n && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-'))) ++j;
        if (j < n && isDigit(text.at(j))) {
            while (j < n && isDigit(text.at(j))) ++j;
            i = j;
        }
    }
    s.end = i;
    return s;
}

}  // namespace

double CellNumber(const QString& text, int* end) {
    const Scan s = scanNumber(text);
    // end is 0 when no digits were found, even if blanks or a sign were skipped.
    if (end) *end = s.hasDigits ? s.end : 0;
    if (!s.hasDigits) return 0;
    QByteArray bytes = text.mid(s.begin, s.end - s.begin).toLatin1();
    const char* first = bytes.constData();
    const char* last = first + bytes.size();
    bool negative = false;
    // from_chars takes no leading plus sign, so the sign is removed here and applied to the result
    // at the end.
    if (*first == '+' || *first == '-') {
        negative = *first == '-';
        ++first;
    }
    double value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow and underflow: tell them apart by the exponent.
        const QByteArray lower = bytes.toLower();
        const int e = lower.indexOf('e');
        // For example, "1e-999" has a minus after the e and reads 0, while "1e999" reads as
        // infinity. The saved sign is applied afterwards.
        const bool tiny = e >= 0 && lower.mid(e + 1).startsWith('-');
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        return 0;
    }
    return negative ? -value : value;
}

namespace {

// The digits of an integer part grouped with commas, without the commas; empty when the grouping is
// neither western (groups of three) nor Indian (groups of two before the last three).
QString ungroup(const QString& integerPart) {
    // For example, "1,00,000" splits into "1", "00", "000": a first group of 1, a middle group of
    // 2 and a last group of 3, so the Indian test holds and the result is "100000".
    const QStringList groups = integerPart.split(QLatin1Char(','));
    for (const QString& g : groups)
        if (g.isEmpty() || !IsAllDigits(g)) return {};
    // Every grouping needs at least one comma and a last group of exactly three digits, so "12,34"
    // fails.
    if (groups.size() < 2 || groups.last().size() != 3) return {};
    auto middleGroupsAre = [&](int size) {
        for (int i = 1; i + 1 < groups.size(); ++i)
            if (groups.at(i).size() != size) return false;
        return true;
    };
    const int first = int(groups.first().size());
    // "12,345" has no middle groups, so both tests hold; either one is enough.
    const bool western = first <= 3 && middleGroupsAre(3);
    const bool indian = first <= 2 && middleGroupsAre(2);
    return western || indian ? groups.join(QString()) : QString();
}

}  // namespace

TypedNumber ReadTypedNumber(const QString& text, bool percent) {
    QString t = text.trimmed();
    if (t.isEmpty()) return {TypedNumber::Ok, 0, percent};
    if (percent && t.endsWith(QLatin1Char('%'))) {
        t.chop(1);
        t = t.trimmed();
    }
    // Grouped text is rebuilt as plain text: the sign is set aside, the fraction must be all
    // digits, and the integer part is ungrouped. So "-1,00,000.50" becomes "-100000.50". An
    // exponent in grouped text fails either the fraction test or the grouping.
    if (t.contains(QLatin1Char(','))) {
        QString sign;
        if (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'))) {
            sign = t.left(1);
            t.remove(0, 1);
        }
        const int point = int(t.indexOf(QLatin1Char('.')));
        const QString fraction = point < 0 ? QString() : t.mid(point + 1);
        if (!IsAllDigits(fraction)) return {TypedNumber::NotANumber, 0, percent};
        const QString digits = ungroup(point < 0 ? t : t.left(point));
        if (digits.isEmpty()) return {TypedNumber::NotANumber, 0, percent};
        t = sign + digits + (point < 0 ? QString() : "." + fraction);
    }
    int end = 0;
    const double value = CellNumber(t, &end);
    // The whole trimmed text must be the number: "12abc" ends after 2 of its 5 characters and is
    // NotANumber.
    if (end == 0 || end != t.size()) return {TypedNumber::NotANumber, 0, percent};
    if (!std::isfinite(value)) return {TypedNumber::TooLarge, 0, percent};
    // The bound is checked on the absolute value, so -1e15 is BeyondBound just like 1e15. The
    // value is kept so that the message can name its side.
    if (std::fabs(value) > (percent ? MaxTypedPercent : MaxTypedAmount))
        return {TypedNumber::BeyondBound, value, percent};
    return {TypedNumber::Ok, value, percent};
}

QString TypedNumberMessage(const TypedNumber& number, const QString& text) {
    switch (number.status) {
        case TypedNumber::Ok:
            return {};
        case TypedNumber::NotANumber:
            return "\"" + text.trimmed() + "\" is not a number.";
        case TypedNumber::TooLarge:
            return "The number is too large.";
        case TypedNumber::BeyondBound:
            if (number.percent)
                return number.value > 0 ? "Percentage cannot be greater than 99,999.99!"
                                        : "Percentage cannot be less than -99,999.99!";
            return number.value > 0 ? "Amount cannot be grater than 99,99,99,99,99,99,999!"
                                    : "Amount cannot be less than -99,99,99,99,99,99,999!";
    }
    return {};
}
