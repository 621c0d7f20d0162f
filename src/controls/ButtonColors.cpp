/*
 * Converts colours between QColor, a plain three-int form and packed 0xBBGGRR values, shifts
 * channels lighter or darker, and builds the full set of button colours for each scheme.
 * ComputePalette is the entry point. It takes face, text and selection from the caller's colours,
 * the parent's colours, fixed greys or the given system palette. It then derives the bevel colours
 * through Shade and the light selection through Blend. FromColorValue reads system colours from
 * the palette it is given, while ColorFromValue always uses the application's palette.
 */
#include "controls/ButtonColors.h"

#include <QGuiApplication>
#include <algorithm>

namespace ButtonColors {

Rgb FromQColor(const QColor& c) {
    // Converting with toRgb first means colours held in HSV or another spec still give red, green
    // and blue components.
    const QColor rgb = c.toRgb();
    return {rgb.red(), rgb.green(), rgb.blue()};
}

QColor ToQColor(const Rgb& c) { return QColor(c.r, c.g, c.b); }

Rgb FromColorValue(quint32 value, const QPalette& system) {
    // The high bit alone selects a system colour; only the low byte is then used as its index, and
    // the other bits are ignored.
    if (value & 0x80000000u) {
        QPalette::ColorRole role = QPalette::Button;
        switch (value & 0xFF) {
            case 0x01:
                role = QPalette::Window;
                break;  // desktop
            case 0x05:
                role = QPalette::Base;
                break;  // window
            case 0x08:
                role = QPalette::Text;
                break;  // window text
            case 0x0D:
                role = QPalette::Highlight;
                break;  // selected item
            case 0x0E:
                role = QPalette::HighlightedText;
                break;  // selected item text
            case 0x0F:
                role = QPalette::Button;
                break;  // button face
            case 0x10:
                role = QPalette::Dark;
                break;  // button shadow
            case 0x11:
                role = QPalette::PlaceholderText;
                break;  // grey text
            case 0x12:
                role = QPalette::ButtonText;
                break;  // button text
            case 0x14:
                role = QPalette::Light;
                break;  // button highlight
            case 0x15:
                role = QPalette::Shadow;
                break;  // 3D dark shadow
            case 0x16:
                role = QPalette::Midlight;
                break;  // 3D light
            case 0x17:
                role = QPalette::ToolTipText;
                break;  // tooltip text
            case 0x18:
                role = QPalette::ToolTipBase;
                break;  // tooltip background
            // Indices not listed fall back to the window colour, not to the button face the role
            // was first set to.
            default:
                role = QPalette::Window;
                break;
        }
        return FromQColor(system.color(role));
    }
    // Red is the low byte, then green, then blue, and the top byte is dropped: 0x00332211 gives r
    // 0x11, g 0x22, b 0x33.
    return {int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF)};
}

// This is the inverse of the direct branch above, and it expects channels within 0..255, since a
// larger value would run into the next channel's byte.
quint32 ToColorValue(const Rgb& c) { return quint32(c.r) | (quint32(c.g) << 8) | (quint32(c.b) << 16); }

QColor ColorFromValue(quint32 value) { return ToQColor(FromColorValue(value, QGuiApplication::palette())); }

Rgb Shade(const Rgb& c, int n, bool blueWeighted, bool soft) {
    // Halving truncates toward zero, so -64 becomes -32 and 31 becomes 15.
    if (soft) n /= 2;
    // Blue-weighted scales the blue shift by blue/192: with blue 192 and n 48, blue rises by 48;
    // with blue 96, by 24.
    Rgb out{c.r + n, c.g + n, blueWeighted ? c.b + n * c.b / 192 : c.b + n};
    // Only the side the shift moves toward is clamped: a positive n caps at 255 and a negative n
    // floors at 0.
    auto limit = [n](int& x) {
        if (n > 0) x = std::min(x, 255);
        if (n < 0) x = std::max(x, 0);
    };
    limit(out.r);
    limit(out.g);
    limit(out.b);
    return out;
}

Rgb Blend(const Rgb& c, int k) {
    // Integer arithmetic maps 0 to k and 255 to 255; with k 176, a channel of 128 becomes 176 +
    // 128*79/255 = 215.
    auto channel = [k](int x) { return std::min(255, k + x * (255 - k) / 255); };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

Palette ComputePalette(const PaletteInput& in) {
    const bool soft = in.softBevel;
    // Every derived bevel colour goes through the soft-bevel halving, so a soft bevel gives a
    // shadow of face-32 instead of face-64.
    auto shade = [soft](const Rgb& c, int n) { return Shade(c, n, false, soft); };
    Palette p;
    const QPalette& sys = in.system;
    switch (in.scheme) {
        case OwnColours:
            p.face = FromQColor(in.face);
            p.text = FromQColor(in.foreColor);
            p.hotText = FromQColor(in.foreOver);
            // With a grey face of 192 and a hard bevel: shadow 128, light 223, highlight 239, dark
            // shadow 0 and selection 64.
            p.shadow = shade(p.face, -64);
            p.light = shade(p.face, 31);
            p.highlight = shade(p.face, 47);
            p.darkShadow = shade(p.face, -192);
            p.selection = shade(p.face, -128);
            p.lightSelection = p.face;
            break;
        case FixedGreys:
            p.face = {0xC0, 0xC0, 0xC0};
            p.text = {0, 0, 0};
            p.hotText = {0, 0, 0};
            p.shadow = {0x80, 0x80, 0x80};
            p.light = {0xDF, 0xDF, 0xDF};
            p.highlight = {0xFF, 0xFF, 0xFF};
            p.darkShadow = {0, 0, 0};
            p.selection = {0x00, 0x00, 0x80};       // &H800000
            p.lightSelection = {0xAD, 0xAD, 0xD1};  // &HD1ADAD
            break;
        case ParentColours:
            p.face = FromQColor(in.parentBack);
            p.text = FromQColor(in.parentText);
            // In the parent and system schemes the hover text equals the text; only OwnColours has
            // its own hover colour.
            p.hotText = p.text;
            p.shadow = shade(p.face, -64);
            p.light = shade(p.face, 31);
            p.highlight = shade(p.face, 47);
            p.darkShadow = shade(p.face, -192);
            p.selection = FromQColor(sys.color(QPalette::Highlight));
            p.lightSelection = Blend(p.selection, 176);
            break;
        // Any scheme value not matched above, SystemColours included, takes every colour from the
        // given system palette.
        default:
            p.face = FromQColor(sys.color(QPalette::Button));
            p.text = FromQColor(sys.color(QPalette::ButtonText));
            p.hotText = p.text;
            p.shadow = FromQColor(sys.color(QPalette::Dark));
            p.light = FromQColor(sys.color(QPalette::Midlight));
            p.highlight = FromQColor(sys.color(QPalette::Light));
            p.darkShadow = FromQColor(sys.color(QPalette::Shadow));
            p.selection = FromQColor(sys.color(QPalette::Highlight));
            p.lightSelection = Blend(p.selection, 176);
            break;
    }
    // Every scheme's tint is the face lightened by 48, blue-weighted only for button type 3 and
    // halved with a soft bevel.
    p.tint = Shade(p.face, 48, in.buttonType == 3, soft);
    // The painter compares picture pixels against this colour when the look asks for a mask
    // colour.
    p.mask = FromQColor(in.maskColor);
    return p;
}

}  // namespace ButtonColors
