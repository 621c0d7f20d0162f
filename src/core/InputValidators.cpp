/*
 * Free functions that check or clean typed text: a permanent account number, an e-mail address,
 * address-like words, digit-only texts, pasted text and column lengths, plus the windows' screen
 * scale factor. Most stand alone; CheckTextLength builds its refusal with TooLongMessage.
 * ValidatePAN alone changes its argument, upper-casing it before any check, so the caller keeps
 * the upper-cased text even when a message comes back.
 */
#include "core/InputValidators.h"

#include <QList>
#include <QRegularExpression>

namespace {
// ASCII ranges only, so letters and digits of other scripts are refused.
bool isUpperLetter(QChar c) { return c >= QChar('A') && c <= QChar('Z'); }
bool isDigit(QChar c) { return c >= QChar('0') && c <= QChar('9'); }
}  // namespace

QString ValidatePAN(QString& pan) {
    if (pan.isEmpty()) return {};
    pan = pan.toUpper();
    if (pan == "PANAPPLIED") return "PANAPPLIED";
    if (pan.size() != 10) return "PAN Should Be Of 10 Characters.";
    for (int i = 0; i < 10; ++i) {
        const int position = i + 1;
        // Positions 1 to 5 and 10 are letters, 6 to 9 digits: "ABCDE1234F" is returned as it is,
        // while "ABCD51234F" stops with "5th Character Should Be Like [A-Z].".
        const bool letterPosition = position <= 5 || position == 10;
        if (letterPosition && !isUpperLetter(pan.at(i)))
            return QString::number(position) + "th Character Should Be Like [A-Z].";
        if (!letterPosition && !isDigit(pan.at(i)))
            return QString::number(position) + "th Character Should Be Like [0-9].";
    }
    return pan;
}

QString ValidateEmail(const QString& email) {
    if (email.isEmpty()) return {};
    const QString invalid = "Invalid Email Id.";
    const int at = email.indexOf('@');
    if (at < 0) return invalid;
    // At least one character between the at sign and the point, and two after the point.
    const int point = email.indexOf('.', at + 2);
    if (point < 0) return invalid;
    if (email.size() - point - 1 < 2) return invalid;
    return {};
}

bool IsMailOrWebAddress(const QString& word) {
    static const QRegularExpression edges(R"(^[(\[<"']+|[)\]>"',;:!?.]+$)");
    QString w = word;
    w.remove(edges);
    if (w.isEmpty()) return false;
    if (w.contains(QLatin1String("://")) || w.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) return true;
    const int at = w.indexOf(QLatin1Char('@'));
    // The at sign needs text on both sides: "a@b" counts, but "@b" and "a@" do not.
    if (at > 0 && at < w.size() - 1) return true;
    static const QRegularExpression domain(
        R"(^[a-z0-9-]+(\.[a-z0-9-]+)*\.(com|net|org|in|co|gov|edu|info|biz|io|us|uk)(/\S*)?$)",
        QRegularExpression::CaseInsensitiveOption);
    return domain.match(w).hasMatch();
}

int WordLengthAt(const QString& text, int start) {
    int end = start;
    while (end < text.size() && !text.at(end).isSpace()) ++end;
    return end - start;
}

bool IsAllDigits(const QString& text) {
    for (const QChar c : text)
        if (!isDigit(c)) return false;
    return true;
}

QString TypedText(const QString& pasted, bool multiLine) {
    QString text;
    text.reserve(pasted.size());
    for (qsizetype i = 0; i < pasted.size(); ++i) {
        const QChar c = pasted[i];
        if (multiLine && (c == QLatin1Char('\n') || c == QLatin1Char('\r'))) {
            // A "\r\n" pair gives one break because the index also skips its "\n".
            if (c == QLatin1Char('\r') && i + 1 < pasted.size() && pasted[i + 1] == QLatin1Char('\n')) ++i;
            text += QLatin1Char('\n');
        } else if (c.category() != QChar::Other_Control) {
            text += c;
        }
    }
    return text;
}

QString TooLongMessage(const QString& field, int length) {
    return QString("%1 cannot be longer than %2 characters.").arg(field).arg(length);
}

QString CheckTextLength(const QString& field, const QString& text, int length) {
    // The column counts characters; a character outside the basic plane is two units of a QString.
    const bool fits = text.size() <= length || text.toUcs4().size() <= length;
    return fits ? QString() : TooLongMessage(field, length);
}

double ScreenScaleFactorFor(int screenHeight) {
    if (screenHeight == 600 || screenHeight <= 0) return 0;
    // The mean of the width-based and the height-based factor of a 4:3 screen, which is h / 600.
    const double h = screenHeight;
    // Both terms equal h / 600, so a height of 900 gives 1.5.
    return ((h * 4.0 / 3.0) / 800.0 + h / 600.0) / 2.0;
}
