/*
 * Turns typed text into numbers, dates and digit strings, and decides which keys a typed text box
 * accepts. leadingNumberText is the shared scanner: LeadingValue builds a double from its parts,
 * NormaliseDigits reuses it for the whole part only, and the limit helpers read each side of
 * "min:max" through LeadingValue. FilterKey works key by key while the user types and checks only
 * the maximum. Normalise runs when the box is left, reading the text, clamping it to both bounds
 * and formatting it.
 */
#include "controls/TextWymRules.h"

#include <algorithm>
#include <cmath>

#include "core/CellNumber.h"
#include "core/InputValidators.h"
#include "core/ValueHelpers.h"

namespace TextWymRules {

namespace {

// Only these four characters count as blanks; other Unicode spaces end a number like any other
// character.
bool isBlank(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The sign and digits at the start of a text (blanks skipped), split at the decimal point.
struct NumberText {
    // Set only by a sign that comes before any digit, once leading blanks are skipped.
    bool negative = false;
    // ASCII digits only, with their leading zeros kept; empty when the number starts at the point,
    // as in ".5".
    QString whole;
    QString fraction;
};

// Blanks are skipped between digits too, so " 1 2.5x" gives whole "12" and fraction "5". A second
// point, a letter or a non-ASCII digit ends the scan, and so does a sign after the first one:
// "-3-4" reads as negative with whole "3".
NumberText leadingNumberText(const QString& text) {
    NumberText out;
    int i = 0;
    const int n = text.size();
    auto skipBlanks = [&] {
        while (i < n && isBlank(text.at(i))) ++i;
    };
    skipBlanks();
    if (i < n && (text.at(i) == '-' || text.at(i) == '+')) {
        out.negative = text.at(i) == '-';
        ++i;
    }
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (isBlank(c)) continue;
        // A digit outside ASCII fails this test, falls to the else branch and stops the scan.
        if (c.isDigit() && c.unicode() < 128) {
            (point ? out.fraction : out.whole) += c;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    return out;
}

// The last character is always kept, so "000" becomes "0" and "0070" becomes "70". An empty text
// stays empty.
QString stripLeadingZeros(const QString& digits) {
    int i = 0;
    while (i < digits.size() - 1 && digits.at(i) == '0') ++i;
    return digits.mid(i);
}

}  // namespace

// Assembles "whole.fraction0" and parses that, with "0" standing in for an empty whole: "-.5"
// becomes "0.50", which gives -0.5. The trailing "0" means "12." still parses, as "12.0".
double LeadingValue(const QString& text) {
    const NumberText t = leadingNumberText(text);
    if (t.whole.isEmpty() && t.fraction.isEmpty()) return 0.0;
    const double v = QString((t.whole.isEmpty() ? "0" : t.whole) + "." + t.fraction + "0").toDouble();
    return t.negative ? -v : v;
}

QString NormaliseLimitText(const QString& text) {
    // Only the first two parts are read: "1:2:3" becomes "1:2".
    if (!text.contains(':')) return kDefaultLimit;
    const QStringList parts = text.split(':');
    return NumberText15(LeadingValue(parts.at(0))) + ":" + NumberText15(LeadingValue(parts.at(1)));
}

Limit ParseLimit(const QString& limitText) {
    Limit limit;
    const QStringList parts = limitText.split(':');
    // A text without ':' keeps both default bounds of Limit.
    if (parts.size() < 2) return limit;
    limit.minimum = LeadingValue(parts.at(0));
    limit.maximum = LeadingValue(parts.at(1));
    return limit;
}

double Clamp(double value, const Limit& limit) {
    if (value < limit.minimum) return limit.minimum;
    if (value > limit.maximum) return limit.maximum;
    return value;
}

// True only strictly outside the bounds; a value equal to either bound is inside.
bool OutsideLimit(double value, const Limit& limit) { return value < limit.minimum || value > limit.maximum; }

QString FormatDecimal(double value) {
    if (!std::isfinite(value)) return "0.00";
    const double a = std::fabs(value);
    // Plain 'f' formatting takes over from 1e15 up, because 'g' with 15 digits would switch to
    // exponent notation for exponents of 15 and more. Below 0.001 the value always rounds to
    // "0.00".
    if (a >= 1e15) return QString::number(value, 'f', 2);
    if (a < 0.001) return "0.00";
    // Round the 15-digit decimal text, not the binary value, so 2.675 shows as 2.68.
    const QString text = QString::number(a, 'g', 15);
    const int dot = text.indexOf('.');
    const QString whole = dot < 0 ? text : text.left(dot);
    const QString frac = (dot < 0 ? QString() : text.mid(dot + 1)) + "000";
    QString kept = whole + frac.left(2);
    // Rounds half up on the third decimal, carrying through nines. For 9.995 the kept digits "999"
    // become "000", nothing is left to add to, so a "1" is prepended and the result is "10.00".
    if (frac.at(2).digitValue() >= 5) {
        int i = kept.size() - 1;
        while (i >= 0 && kept.at(i) == '9') kept[i--] = '0';
        if (i >= 0)
            kept[i] = QChar('0' + kept.at(i).digitValue() + 1);
        else
            kept.prepend('1');
    }
    // The last two kept digits are the decimals. stripLeadingZeros keeps a single "0" before the
    // point, so 0.5 shows as "0.50".
    QString out = stripLeadingZeros(kept.left(kept.size() - 2)) + "." + kept.right(2);
    // A negative value that rounds to zero loses its sign: -0.004 shows "0.00".
    if (value < 0 && out != "0.00") out.prepend('-');
    return out;
}

// Floors rather than truncates: -2.5 gives "-3", and 2.9 gives "2".
QString FormatInteger(double value) {
    if (!std::isfinite(value)) return "0";
    const double f = std::floor(value);
    // The check for zero keeps a value in [-0, 1) from printing as "-0".
    if (f == 0) return "0";
    return QString::number(f, 'f', 0);
}

// Capitalises one character at each word start in place and never lowers a letter.
QString ProperCaseText(const QString& text) {
    QString out = text;
    for (int i = 0; i < out.size(); ++i) {
        // An e-mail or web address keeps the case it was typed in.
        if (i == 0 || out.at(i - 1).isSpace()) {
            // An address is looked for after any Unicode space, but capitalisation below follows
            // only a plain space, '.', '(', '[' or CR LF, so a word after a tab keeps its case.
            const int length = WordLengthAt(out, i);
            if (length > 0 && IsMailOrWebAddress(out.mid(i, length))) {
                i += length - 1;
                continue;
            }
        }
        bool start = i == 0;
        if (!start) {
            const QChar before = out.at(i - 1);
            start = before == ' ' || before == '.' || before == '(' || before == '[' ||
                    (before == '\n' && i >= 2 && out.at(i - 2) == '\r');
        }
        if (start) {
            const QString up = QString(out.at(i)).toUpper();
            // A letter whose upper case is longer than one character, such as 'ß', is left as
            // typed.
            if (up.size() == 1) out[i] = up.at(0);
        }
    }
    return out;
}

// "007" keeps both zeros and its 7, giving "007". "abc" gives "0". Since the last character never
// counts as a leading zero, "0" stays "0".
QString NormaliseDigits(const QString& text) {
    int zeros = 0;
    while (zeros < text.size() - 1 && text.at(zeros) == '0') ++zeros;
    const QString after = text.mid(zeros);
    // The number is read from the start of the whole text: after leading zeros a sign ends it.
    const QString unsignedRest = after.trimmed();
    // "00-5" gives "000": the zeros plus a single "0" for the number the sign cut off.
    if (zeros > 0 && (unsignedRest.startsWith('-') || unsignedRest.startsWith('+'))) return QString(zeros + 1, '0');
    const NumberText rest = leadingNumberText(after);
    QString whole = rest.whole.isEmpty() ? QString("0") : stripLeadingZeros(rest.whole);
    // With no leading zeros a sign is kept: "-5" stays "-5", but "-0" gives "0".
    if (rest.negative && whole != "0") whole.prepend('-');
    return QString(zeros, '0') + whole;
}

QString FormatDateText(const QString& text, const QDate& today) { return ParseDateText(text, "DD/MM/YYYY", today); }

// BeyondBound values pass through so that Clamp in Normalise can bring them to the box's own limit
// rather than rejecting them.
std::optional<double> ReadTypedFigure(const QString& text) {
    const TypedNumber number = ReadTypedNumber(text);
    if (number.status == TypedNumber::Ok || number.status == TypedNumber::BeyondBound) return number.value;
    return std::nullopt;
}

QString FigureRefusal(const QString& text) { return TypedNumberMessage(ReadTypedNumber(text), text); }

// For types 1 and 2, a text ReadTypedFigure rejects falls back to its leading number: "12abc"
// becomes 12 and is then clamped. Unlisted types return the text unchanged.
QString Normalise(const QString& text, int textType, const Limit& limit) {
    switch (textType) {
        case Decimal:
            return FormatDecimal(Clamp(ReadTypedFigure(text).value_or(LeadingValue(text)), limit));
        case Integer:
            return FormatInteger(Clamp(ReadTypedFigure(text).value_or(LeadingValue(text)), limit));
        case Date:
            return ReadTypedDate(text);
        case Digits:
            return NormaliseDigits(text);
        default:
            return text;
    }
}

// Key codes follow KeyAscii of VbKeys, so 22 is Ctrl+V and 8 is Backspace.
KeyAction FilterKey(int keyAscii, int textType, const QString& text, int selStart, int selLength, const Limit& limit) {
    if (keyAscii == 0) return KeyAction::Refuse;
    if (keyAscii == 13) return KeyAction::MoveFocus;
    if (keyAscii == '\'') return KeyAction::Refuse;
    if (keyAscii == 22) return KeyAction::Accept;  // Ctrl+V: the pasted text is normalised on release
    // A minus is accepted only with the caret at position 0, except in date boxes, where it can
    // separate day, month and year.
    if (keyAscii == '-' && selStart != 0 && textType != Date) return KeyAction::Refuse;

    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    const bool editKey = keyAscii == 8 || keyAscii == 9;
    // Text with the selection removed, so a selected point can be replaced by a newly typed one.
    const QString remaining = text.left(selStart) + text.mid(selStart + selLength);
    bool accepted = true;
    switch (textType) {
        case Decimal:
            // A comma groups digits as in the grids ("1,23,456.50"); its place is checked when the box is left.
            accepted =
                editKey || digit || keyAscii == '-' || keyAscii == ',' || (keyAscii == '.' && !remaining.contains('.'));
            break;
        case Integer:
            accepted = editKey || digit || keyAscii == '-' || keyAscii == ',';
            break;
        case Date:
            accepted = editKey || digit || keyAscii == '.' || keyAscii == '-' || keyAscii == '/';
            break;
        case Digits:
            accepted = editKey || digit;
            break;
        default:
            break;  // text, and types without a filter, take every other key
    }
    if (!accepted) return KeyAction::Refuse;

    // Only the maximum is tested here; the minimum is enforced by Normalise when the box is left.
    // With the limit "-99999.99:99999.99", typing '9' after "99999" produces 999999, which is over
    // the maximum and refused. Commas are removed first because LeadingValue would stop at a
    // comma.
    if ((textType == Decimal || textType == Integer) && keyAscii != '-' && !editKey) {
        QString produced = text.left(selStart) + QChar(keyAscii) + text.mid(selStart + selLength);
        if (LeadingValue(produced.remove(',')) > limit.maximum) return KeyAction::Refuse;
    }
    return KeyAction::Accept;
}

}  // namespace TextWymRules
