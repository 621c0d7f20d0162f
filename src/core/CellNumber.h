#pragma once
#include <QString>

// The number that a grid cell's text reads as, the one reading every grid caller uses: optional
// leading blanks, an optional sign, digits with at most one decimal point, then an optional exponent
// ("e" or "E", an optional sign and digits). The first character that cannot continue the number
// ends it, so "1,234" reads 1 and "12abc" reads 12; a text that does not begin with a number reads 0.
// A number too large for a double reads as an infinity of its sign.
double CellNumber(const QString& text);

// True when the whole text, blanks around it aside, is one number of the form CellNumber reads.
bool CellIsNumber(const QString& text);
