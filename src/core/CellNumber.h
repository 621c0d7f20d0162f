#pragma once
#include <QString>

// The number that a grid cell's text reads as, the one reading every grid caller uses: optional
// leading blanks, an optional sign, digits with at most one decimal point, then an optional exponent
// ("e" or "E", an optional sign and digits). The first character that cannot continue the number
// ends it, so "1,234" reads 1 and "12abc" reads 12; a text that does not begin with a number reads 0.
// A number too large for a double reads as an infinity of its sign.
// When `end` is given it receives the position just after the number (0 when there is none), so a
// caller can tell whether the whole text was a number.
double CellNumber(const QString& text, int* end = nullptr);

// A number typed into a figure cell, read whole. It may have blanks around it, a sign, digits that are
// plain or grouped with commas in the Indian (1,00,000) or the western (100,000) way, a decimal part,
// an exponent as CellNumber reads it (only without grouping) and, where `percent` is set, a "%" at the
// end. An empty or blank text reads 0. Anything else is NotANumber; a number beyond the range of a double
// is TooLarge. A plain number reads exactly as CellNumber reads it. A figure beyond the bound of its
// kind on either side of zero (MaxTypedAmount for amounts and whole numbers, MaxTypedPercent for
// percentages) is BeyondBound, with its value.
struct TypedNumber {
    enum Status { Ok, NotANumber, TooLarge, BeyondBound };
    Status status = Ok;
    double value = 0;
    bool percent = false;  // read for a percentage column
    bool ok() const { return status == Ok; }
};
// The largest amount a cell takes, 99,99,99,99,99,99,999, and the largest percentage: 99,999.99 is a
// thousandfold growth, more than any year of a projection means, and fits the columns' "0.00" text.
constexpr double MaxTypedAmount = 999999999999999.0;
constexpr double MaxTypedPercent = 99999.99;
TypedNumber ReadTypedNumber(const QString& text, bool percent = false);
// The short message for a typed text that was refused ("" for one that was read).
QString TypedNumberMessage(const TypedNumber& number, const QString& text);
