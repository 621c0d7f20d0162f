#include "core/ValueHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// True when the value lies exactly halfway between two fifteen-digit texts: Qt rounds such a tie away
// from zero, std::to_chars to the even digit. Asked only of a value whose shortest text has sixteen
// digits ending in 5; read from its exact decimal expansion (at most 767 significant digits).
bool isExactSixteenDigitTie(double magnitude) {
    char exact[800];
    const auto full = std::to_chars(exact, exact + sizeof exact, magnitude, std::chars_format::scientific, 780);
    if (full.ec != std::errc() || exact[16] != '5') return false;
    for (const char* p = exact + 17; p < full.ptr && *p != 'e'; ++p)
        if (*p != '0') return false;
    return true;
}

}  // namespace

QString NumberText15(double value) {
    if (value == 0) return "0";
    // Infinities, not-a-number and the subnormal values (coarser than fifteen digits) take Qt's own way.
    if (!std::isnormal(value)) return QString::number(value, 'g', 15);
    // The text of QString::number(value, 'g', 15), written without Qt's locale machinery: grids fill
    // thousands of cells with it. The shortest text that reads back as the value gives the digits; a
    // normal double is finer than fifteen digits, so with at most fifteen of them they are also the
    // value rounded to fifteen digits.
    char shortest[32];
    const auto sci = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific);
    if (sci.ec != std::errc()) return QString::number(value, 'g', 15);
    const char* p = shortest;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[24];
    int count = 0;
    for (; p < sci.ptr && *p != 'e'; ++p)
        if (*p != '.' && count < 24) digits[count++] = *p;
    int exponent = 0;
    if (p < sci.ptr) {  // "e+XX" or "e-XX"; the text is not terminated
        const bool below = p[1] == '-';
        for (const char* e = p + 2; e < sci.ptr; ++e) exponent = exponent * 10 + (*e - '0');
        if (below) exponent = -exponent;
    }
    if (count > 15) {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
        if (end.ec != std::errc() || (count == 16 && digits[15] == '5' && isExactSixteenDigitTie(std::fabs(value))))
            return QString::number(value, 'g', 15);
        return QString::fromLatin1(text, end.ptr - text);
    }
    // Laid out as printf's %.15g does: plain from 1e-4 up to 1e15, else d.ddde+XX.
    char out[48];
    int n = 0;
    if (negative) out[n++] = '-';
    if (exponent < -4 || exponent >= 15) {
        out[n++] = digits[0];
        if (count > 1) {
            out[n++] = '.';
            for (int i = 1; i < count; ++i) out[n++] = digits[i];
        }
        n += std::snprintf(out + n, sizeof out - size_t(n), "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    } else if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i) out[n++] = i < count ? digits[i] : '0';
        if (count > exponent + 1) {
            out[n++] = '.';
            for (int i = exponent + 1; i < count; ++i) out[n++] = digits[i];
        }
    } else {
        out[n++] = '0';
        out[n++] = '.';
        for (int i = 0; i < -exponent - 1; ++i) out[n++] = '0';
        for (int i = 0; i < count; ++i) out[n++] = digits[i];
    }
    return QString::fromLatin1(out, n);
}

namespace {

// Rounds the decimal text of a value (up to 15 significant digits) to `decimals` places.
// Ties go to the even digit when halfEven, otherwise away from zero.
double roundDecimalText(const QString& text, int decimals, bool halfEven) {
    QString t = text.trimmed();
    bool neg = false;
    if (t.startsWith('-')) {
        neg = true;
        t.remove(0, 1);
    } else if (t.startsWith('+')) {
        t.remove(0, 1);
    }
    int exp = 0;
    const int e = t.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e >= 0) {
        exp = t.mid(e + 1).toInt();
        t = t.left(e);
    }
    QString intPart = t, frac;
    const int dot = t.indexOf('.');
    if (dot >= 0) {
        intPart = t.left(dot);
        frac = t.mid(dot + 1);
    }
    QString digits = intPart + frac;
    int point = intPart.size() + exp;  // digits before the decimal point
    if (point < 0) {
        digits = QString(-point, '0') + digits;
        point = 0;
    }
    if (point > digits.size()) digits += QString(point - digits.size(), '0');
    const int keep = point + decimals;
    if (keep >= digits.size()) return text.trimmed().toDouble();  // nothing to round
    QString kept = digits.left(keep);
    const int next = digits.at(keep).digitValue();
    bool restNonZero = false;
    for (int i = keep + 1; i < digits.size(); ++i)
        if (digits.at(i) != '0') restNonZero = true;
    bool up = next > 5 || (next == 5 && restNonZero);
    if (next == 5 && !restNonZero) {
        if (halfEven) {
            const int last = kept.isEmpty() ? 0 : kept.back().digitValue();
            up = (last % 2) == 1;
        } else {
            up = true;
        }
    }
    if (up) {
        int i = kept.size() - 1;
        while (i >= 0 && kept.at(i) == '9') {
            kept[i] = '0';
            --i;
        }
        if (i >= 0) {
            kept[i] = QChar('0' + kept.at(i).digitValue() + 1);
        } else {
            kept.prepend('1');
            ++point;
        }
    }
    if (kept.isEmpty()) return 0.0;
    QString out = kept.left(point);
    if (out.isEmpty()) out = "0";
    if (kept.size() > point) out += "." + kept.mid(point);
    const double v = out.toDouble();
    return neg ? -v : v;
}

}  // namespace

double RoundHalfUp(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    const QString text = NumberText15(value);
    double nudge = 0;
    if (text.contains('.')) nudge = QString("." + QString(decimals + 1, '0') + "1").toDouble();
    return roundDecimalText(NumberText15(value + nudge), decimals, true);
}

double RoundHalfEven(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    return roundDecimalText(NumberText15(value), decimals, true);
}

QString SqlQuote(const QString& text) {
    QString t = text;
    t.replace("\\", "\\\\");
    t.replace("'", "''");
    return t;
}

namespace {

// The century rules for a typed year of fewer than four digits.
int expandYear(const QString& yearDigits, const QDate& today) {
    const int number = yearDigits.isEmpty() ? 0 : yearDigits.toInt();
    const QString text = QString::number(number);
    if (text.size() >= 4) return number;
    const QString century = QString::number(today.year()).left(2);
    int year;
    if (text.size() == 1) {
        year = ("200" + text).toInt();
    } else if (text.size() == 3) {
        year = (century + text.right(2)).toInt();
    } else {
        year = (century + text).toInt();
        if (year < 1950) year += 100;
    }
    if (year > 2049) year -= 100;
    return year;
}

}  // namespace

QString ParseDateText(const QString& text, const QString& format, const QDate& today) {
    QString t = text;
    t.replace('.', '/').replace('-', '/');
    // Day, month and an optional year, each in digits.
    static const QRegularExpression re(R"(^\s*(\d{1,2})/(\d{1,2})(?:/(\d{0,4}))?\s*$)");
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch()) return {};
    const int day = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int year = expandYear(m.captured(3), today);
    const QDate d(year, month, day);
    if (!d.isValid()) return {};
    QString qtFormat = format;
    qtFormat.replace("DD", "dd").replace("YYYY", "yyyy").replace("YY", "yy");
    // Month in upper case means month in the program's formats; minutes never occur in a date.
    QString out = d.toString(qtFormat);
    out.replace('-', '/');
    return out;
}

namespace {

// A typed year as the date readers take it; 0 when it is no year.
int readTypedYear(const QString& digits) {
    if (digits.size() == 4) return digits.startsWith('0') ? 0 : digits.toInt();
    const int number = digits.toInt();
    if (digits.isEmpty() || number > 99) return 0;
    return number <= 29 ? 2000 + number : 1900 + number;
}

}  // namespace

QString ReadTypedDate(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    QString day, month, year;
    const bool allDigits = std::all_of(t.begin(), t.end(), [](QChar c) { return c >= '0' && c <= '9'; });
    if (allDigits) {
        if (t.size() != 8 && t.size() != 6) return {};
        day = t.left(2), month = t.mid(2, 2), year = t.mid(4);
    } else {
        // Day, month and year each in digits, one separator of the three between them, nothing else.
        static const QRegularExpression typed(R"(^(\d{1,2})[/.\-](\d{1,2})[/.\-](\d{1,4})$)");
        const QRegularExpressionMatch m = typed.match(t);
        if (!m.hasMatch()) return {};
        day = m.captured(1), month = m.captured(2), year = m.captured(3);
    }
    const int y = readTypedYear(year);
    if (y == 0) return {};
    return DateToText(QDate(y, month.toInt(), day.toInt()));
}

bool WithinScheduleDates(const QDate& date) {
    return date.isValid() && date >= kFirstScheduleDate && date <= kLastScheduleDate;
}

QString ScheduleDateRefusal(const QString& what) {
    return what + " must lie between " + DateToText(kFirstScheduleDate) + " and " + DateToText(kLastScheduleDate) + ".";
}

QDate DateFromText(const QString& text) { return QDate::fromString(text.trimmed(), "dd/MM/yyyy"); }
QString DateToText(const QDate& date) { return date.isValid() ? date.toString("dd/MM/yyyy") : QString(); }

QString CleanCommaList(const QString& list) {
    QStringList kept;
    for (const QString& piece : list.split(',')) {
        if (piece.isEmpty() || piece == " ") continue;
        kept << piece;
    }
    QString out = kept.join(',');
    if (out.trimmed() == "-") return {};
    if (out.endsWith('-')) out.chop(1);
    if (out.startsWith('-')) out.remove(0, 1);
    return out;
}

void UpperCaseKeyAscii(int& keyAscii) {
    if (keyAscii <= 0 || keyAscii > 0xFFFF) return;
    const QString up = QString(QChar(keyAscii)).toUpper();
    if (up.size() == 1) keyAscii = up.at(0).unicode();
}

bool EnsureFolder(const QString& path) {
    if (path.isEmpty()) return false;
    QFileInfo fi(path);
    if (fi.isDir()) return true;
    const QString parent = fi.absolutePath();
    if (parent != fi.absoluteFilePath() && !EnsureFolder(parent)) return false;
    QDir().mkdir(fi.absoluteFilePath());
    return QFileInfo(path).isDir();
}

void ClearYearAmounts(YearValues& amounts) { amounts.clear(); }

QString FormatIndianNumber(double value, const QString& separator) {
    if (value < 1000) return {};
    const QString digits = QString::number(value, 'f', 0);
    QString out = digits.right(3);
    QString rest = digits.left(digits.size() - 3);
    while (!rest.isEmpty()) {
        const QString group = rest.right(2);
        rest.chop(group.size());
        out = group + separator + out;
    }
    return out;
}
