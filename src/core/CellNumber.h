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
