#pragma once
#include <QColor>
#include <QPalette>

// The colour arithmetic and the colour schemes of the drawn command button.
namespace ButtonColors {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

Rgb FromQColor(const QColor& c);
QColor ToQColor(const Rgb& c);
// A colour as the older colour values write it (&HBBGGRR); values from &H80000000 on are the
// system's colours by index (&H8000000F the button face), read from `system`.
Rgb FromColorValue(quint32 value, const QPalette& system);
quint32 ToColorValue(const Rgb& c);
QColor ColorFromValue(quint32 value);  // against the application's palette

// Adds n to each channel (the blue one n * blue / 192 when blue-weighted); with a soft bevel n is
// halved first. Channels stay within 0 and 255.
Rgb Shade(const Rgb& c, int n, bool blueWeighted = false, bool soft = false);
// Moves each channel towards white by k of 255 (0 keeps the colour, 255 gives white).
Rgb Blend(const Rgb& c, int k);

enum Scheme { SystemColours = 1, OwnColours = 2, FixedGreys = 3, ParentColours = 4 };

struct Palette {
    Rgb face, text, hotText, shadow, light, highlight, darkShadow, selection, lightSelection, tint, mask;
};

struct PaletteInput {
    int scheme = SystemColours;
    int buttonType = 2;
    bool softBevel = false;
    QColor face;  // BackColor, or BackOver while hot
    QColor foreColor;
    QColor foreOver;
    QColor maskColor;
    QPalette system;  // the system's colours
    QColor parentBack, parentText;
};

Palette ComputePalette(const PaletteInput& in);

}  // namespace ButtonColors
