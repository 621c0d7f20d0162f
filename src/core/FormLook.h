#pragma once
#include <QString>

// The window colour of the main window and of every data window, as 0xRRGGBB: the vendor setting
// "FormBackColour" read as a colour number (red in the lowest byte) when it is not empty, else
// RGB(181, 201, 238).
quint32 FormBackColour(const QString& vendorDir);
// A colour number (red in the lowest byte, then green, then blue) as 0xRRGGBB.
quint32 ColourNumberToRgb(qint64 colourNumber);
// A setting's text read as a number: "&H" hexadecimal or the leading decimal digits; 0 when none.
qint64 ColourNumberFromText(const QString& text);
