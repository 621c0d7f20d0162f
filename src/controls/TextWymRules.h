#pragma once
#include <QDate>
#include <QString>
#include <optional>

#include "core/ValueHelpers.h"

// The decisions of the typed text box that need no widget: reading numbers, the limit, the key
// filter and the normalisation of each text type when the box is left.
namespace TextWymRules {

enum TextType { PlainText = 0, Decimal = 1, Integer = 2, Date = 3, Digits = 4 };

inline const QString kDefaultLimit = "-99999999999999:99999999999999";
// The limit of a box that holds a percentage (a rate of interest, depreciation or tax): the bound of a
// typed percentage, 99,999.99 either side of zero. Amounts keep the default limit.
inline const QString kPercentLimit = "-99999.99:99999.99";

// The number at the start of a text, read the way a typed amount is read: blanks are skipped
// anywhere, then an optional sign, digits and one decimal point; reading stops at the first other
// character; 0 when there is no number.
double LeadingValue(const QString& text);

struct Limit {
    double minimum = -99999999999999.0;
    double maximum = 99999999999999.0;
};

// What a written limit is stored as: "min:max" with both parts read as numbers again ("5:abc"
// gives "5:0"); without ":" the default limit.
QString NormaliseLimitText(const QString& text);
// The bounds of a stored limit text.
Limit ParseLimit(const QString& limitText);

double Clamp(double value, const Limit& limit);
bool OutsideLimit(double value, const Limit& limit);
// "0.00" with halves rounded away from zero on the value's 15-digit decimal text.
QString FormatDecimal(double value);
// The whole number at or below the value.
QString FormatInteger(double value);

// Capital letters at the start of the text and after a blank, ".", "(", "[" or CR LF.
QString ProperCaseText(const QString& text);
// The leading zeros (the last character aside) followed by the whole part of the number that
// follows them, kept as digits so that long strings lose nothing ("007", "0012ab" -> "0012").
QString NormaliseDigits(const QString& text);
// A typed day/month/year date as "dd/MM/yyyy", or "" when it is no date.
QString FormatDateText(const QString& text, const QDate& today);
// A date as a user types it into a date box: the program's one reading of a typed date (ReadTypedDate of
// the value helpers, which every grid date cell uses too); "" when it is no date.
using ::ReadTypedDate;
// What a date box answers to a typed text that is no date; the box keeps the date it held.
inline const QString kDateRefusal = kInvalidDateMessage;

// The figure a box of type 1 or 2 reads from a typed or pasted text: the grids' reading of a typed
// figure (ReadTypedNumber: blanks around, a sign, digits plain or grouped with commas the Indian or the
// western way, a decimal part; an empty text is 0). A figure beyond the grids' bound is read as it is (the
// box's own limit then clamps it). Empty when the text is no number: a misplaced comma, letters, blanks
// inside.
std::optional<double> ReadTypedFigure(const QString& text);
// The message of a box refusing a text that is no number (the grids' message).
QString FigureRefusal(const QString& text);

// The text a box of this type shows for `text` after it is left or pasted into: types 1 and 2
// clamped and formatted (a text that is no number is read as far as its leading number goes: only a text
// the program set can reach here unread), 3 the date, 4 the digits, other types unchanged.
QString Normalise(const QString& text, int textType, const Limit& limit);

// What happens to one typed character code.
enum class KeyAction { Accept, Refuse, MoveFocus };

// The key filter of a box of type `textType` holding `text`, with the caret at `selStart` and
// `selLength` characters selected. The maximum is checked against the text the key would
// produce (the selection replaced by the character); Backspace is never refused for it.
KeyAction FilterKey(int keyAscii, int textType, const QString& text, int selStart, int selLength, const Limit& limit);

}  // namespace TextWymRules
