/*
 * Renders the drawn command button into an ARGB image in one pass. Paint builds a Canvas over the
 * given look and size. The canvas fills the face, draws the disabled, pressed or normal state for
 * the button type, then draws the picture. Most drawing sets pixels directly and clips them to the
 * image, but captions and the oval go through QPainter. The canvas remembers its last caption
 * call, so the picture step can draw that caption again over a picture placed behind it. Flatten
 * turns a picture with alpha into an opaque one over the mask colour.
 */
#include "controls/ButtonPainter.h"

#include <QPainter>
#include <cmath>
#include <cstdlib>

using ButtonColors::Blend;
using ButtonColors::Rgb;

namespace {

// qRgb always gives full alpha, so every drawn pixel is opaque.
QRgb toQRgb(const Rgb& c) { return qRgb(c.r, c.g, c.b); }

// One paint: pixel-exact drawing of lines, rectangles and pixels in the button's coordinates.
class Canvas {
public:
    // The look and its palette are held by reference, which holds here because Paint uses the
    // canvas within a single expression.
    Canvas(const ButtonLook& look, const QSize& size)
        : look_(look), p_(look.palette), w_(size.width()), h_(size.height()), img_(size, QImage::Format_ARGB32) {}

    QImage run() {
        // The image starts transparent, so for type 11, which skips the face fill, every pixel not
        // drawn stays transparent.
        img_.fill(Qt::transparent);
        if (look_.buttonType != 11) fill(0, 0, w_, h_, p_.face);
        // Disabled takes precedence over pressed, and pressed over the normal or hot state.
        if (!look_.enabled)
            disabled();
        else if (look_.pressed)
            pressed();
        else
            normal();
        // Type 10 draws nothing in any state and also skips the picture, so only the face remains.
        if (look_.buttonType != 10) picture();
        return img_;
    }

private:
    // Colour arithmetic with this button's soft-bevel setting.
    Rgb sh(const Rgb& c, int n) const { return ButtonColors::Shade(c, n, false, look_.softBevel); }
    // The blue-weighted variant is used for colours derived from type 3's tint.
    Rgb shb(const Rgb& c, int n) const { return ButtonColors::Shade(c, n, true, look_.softBevel); }
    // Gives amount*i/total rounded to nearest: amount 58, i 12, total 24 gives 29. A zero total
    // yields 0 instead of dividing.
    static int roundedStep(int amount, int i, int total) {
        return total == 0 ? 0 : int(std::lround(double(amount) * i / total));
    }

    void pixel(int x, int y, const Rgb& c) {
        // Pixels outside the image are dropped, so callers may pass coordinates past the edges.
        if (x >= 0 && y >= 0 && x < w_ && y < h_) img_.setPixel(x, y, toQRgb(c));
    }
    // A filled rectangle given by its left, top, width and height.
    void fill(int x, int y, int w, int h, const Rgb& c) {
        // The rectangle is clipped to the image; zero or negative width or height draws nothing.
        for (int yy = std::max(0, y); yy < std::min(h_, y + h); ++yy)
            for (int xx = std::max(0, x); xx < std::min(w_, x + w); ++xx) img_.setPixel(xx, yy, toQRgb(c));
    }
    // A one-pixel outline of the rectangle x, y, w, h.
    void outline(int x, int y, int w, int h, const Rgb& c) {
        if (w <= 0 || h <= 0) return;
        fill(x, y, w, 1, c);
        fill(x, y + h - 1, w, 1, c);
        fill(x, y, 1, h, c);
        fill(x + w - 1, y, 1, h, c);
    }
    void frame(const Rgb& c) { outline(0, 0, w_, h_, c); }
    // A line from (x1, y1) towards (x2, y2), the end point itself not drawn.
    void line(int x1, int y1, int x2, int y2, const Rgb& c) {
        // This is an integer Bresenham walk with dy kept negative so that err covers both axes. It
        // stops before the end point, so a line from (2,1) to (W-2,1) covers x 2 to W-3.
        const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
        const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        int err = dx + dy;
        while (!(x1 == x2 && y1 == y2)) {
            pixel(x1, y1, c);
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x1 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y1 += sy;
            }
        }
    }
    // An outline inset k with a (top, left) and b (right, bottom), and one more inside with c and d.
    void bevel(const Rgb& a, const Rgb& b, const Rgb& c, const Rgb& d, int k) {
        // The second outline sits one pixel further in than the first.
        edge(a, b, k);
        edge(c, d, k + 1);
    }
    void edge(const Rgb& a, const Rgb& b, int k) {
        // Right and bottom here are inclusive pixel coordinates.
        const int l = k, t = k, r = w_ - 1 - k, bt = h_ - 1 - k;
        // When the button is too small for this inset, nothing is drawn.
        if (r < l || bt < t) return;
        // The top and left sides stop one pixel short, so colour b owns the top-right and
        // bottom-left corners, and a owns only the top-left.
        fill(l, t, r - l, 1, a);
        fill(l, t, 1, bt - t, a);
        fill(r, t, 1, bt - t + 1, b);
        fill(l, bt, r - l + 1, 1, b);
    }
    void focusRect() {
        if (!look_.focused || !look_.showFocusRect) return;
        const QRect r = look_.inner;
        if (r.width() <= 0 || r.height() <= 0) return;
        // The dotted focus rectangle, every other pixel in the text colour.
        auto dot = [&](int x, int y) {
            // The dots follow x+y parity, so the pattern lines up across the four sides and with
            // the image origin.
            if (((x + y) & 1) == 0) pixel(x, y, p_.text);
        };
        // QRect's right() and bottom() are inclusive, so the loops include the last column and
        // row.
        for (int x = r.left(); x <= r.right(); ++x) {
            dot(x, r.top());
            dot(x, r.bottom());
        }
        for (int y = r.top(); y <= r.bottom(); ++y) {
            dot(r.left(), y);
            dot(r.right(), y);
        }
    }

    // Caption drawing.
    void text(const QRect& rect, const Rgb& c, bool bold = false) {
        // An empty caption draws nothing, which also makes every caption mode a no-op.
        if (look_.caption.isEmpty()) return;
        QPainter painter(&img_);
        QFont f = look_.font;
        if (bold) f.setBold(true);
        painter.setFont(f);
        painter.setPen(ButtonColors::ToQColor(c));
        // The area gets two pixels of slack on each side, horizontally only; the vertical
        // placement stays as measured.
        QRect area = rect.adjusted(-2, 0, 2, 0);
        if (bold) {
            // The bold caption is wider than the one measured: give it room about the same centre.
            const QRect wide = QFontMetrics(f).boundingRect(QRect(0, 0, std::max(w_ - 3, rect.width()), h_),
                                                            ButtonLayout::kCaptionFlags, look_.caption);
            // With an area 44 wide and bold text 48 wide, 52-44 = 8, so each side moves out 4+1
            // and the area becomes 54 wide.
            if (wide.width() + 4 > area.width())
                area.adjust(-(wide.width() + 4 - area.width()) / 2 - 1, 0, (wide.width() + 4 - area.width()) / 2 + 1,
                            0);
        }
        painter.drawText(area, ButtonLayout::kCaptionFlags, look_.caption);
    }
    // Chooses the colour the special effect shades from, so the effect matches what lies behind
    // the caption.
    Rgb effectBase() const {
        const int t = look_.buttonType;
        if (t == 3 || t == 4 || t == 14) return p_.tint;
        // Type 9 when hot but not pressed uses the light selection, matching the fill normal()
        // draws there, except with OwnColours.
        if (t == 9 && look_.hot && !look_.pressed && look_.scheme != ButtonColors::OwnColours) return p_.lightSelection;
        return p_.face;
    }
    void captionEffect(const QRect& rect, const Rgb& base) {
        // Effect 1 puts a darker copy one pixel down-right and a lighter one up-left, effect 2
        // swaps the two, and effect 3 draws only the darker one.
        switch (look_.specialEffect) {
            case 1:
                text(rect.translated(1, 1), sh(base, -40), bold_);
                text(rect.translated(-1, -1), sh(base, 40), bold_);
                break;
            case 2:
                text(rect.translated(1, 1), sh(base, 40), bold_);
                text(rect.translated(-1, -1), sh(base, -40), bold_);
                break;
            case 3:
                text(rect.translated(1, 1), sh(base, -40), bold_);
                break;
            default:
                break;
        }
    }
    void caption(int mode) { caption(mode, nullptr, nullptr); }
    // Records the mode, colour and base so drawCaption can repeat exactly this caption later. A
    // null colour means the mode's own default, and a null base means effectBase.
    void caption(int mode, const Rgb* colour, const Rgb* base) {
        lastMode_ = mode;
        // The -1 channels are never drawn; hasColour_ alone decides whether lastColour_ is used.
        lastColour_ = colour ? *colour : Rgb{-1, -1, -1};
        hasColour_ = colour != nullptr;
        // The base is resolved at call time, so a later repeat uses the same base.
        lastBase_ = base ? *base : effectBase();
        drawCaption();
    }
    void drawCaption() {
        const QRect& c = look_.layout.caption;
        const QRect& pr = look_.layout.pressed;
        const Rgb base = lastBase_;
        // Modes 0 and 1 draw the normal and hot text with the effect at the caption position, and
        // mode 2 at the pressed position. Modes 3 to 7 draw fixed one- or two-colour text without
        // the effect.
        switch (lastMode_) {
            case 0:
                captionEffect(c, base);
                text(c, p_.text, bold_);
                break;
            case 1:
                captionEffect(c, base);
                text(c, p_.hotText, bold_);
                break;
            case 2:
                captionEffect(pr, base);
                text(pr, hasColour_ ? lastColour_ : p_.hotText, bold_);
                break;
            case 3:
                // In mode 3, a highlight copy shifted one pixel down-right sits under the shadow
                // copy.
                text(pr, p_.highlight);
                text(c, p_.shadow);
                break;
            case 4:
                text(c, p_.shadow);
                break;
            case 5:
                // Mode 5 darkens the tint by 104, blue-weighted.
                text(c, shb(p_.tint, -104));
                break;
            case 6:
                text(pr, p_.highlight);
                text(c, p_.face);
                break;
            case 7:
                text(pr, sh(p_.shadow, -50));
                text(c, p_.highlight);
                break;
            default:
                break;
        }
    }
    void normalCaption() { caption(look_.hot ? 1 : 0); }

    // The four pixels just inside the corners.
    void cornerPixels(const Rgb& c) {
        pixel(1, 1, c);
        pixel(1, h_ - 2, c);
        pixel(w_ - 2, 1, c);
        pixel(w_ - 2, h_ - 2, c);
    }
    // Draws only when focused with focus rectangles shown and a caption present, two pixels out
    // from the caption horizontally and one vertically.
    void style5CaptionOutline() {
        if (!look_.focused || !look_.showFocusRect || look_.caption.isEmpty()) return;
        const QRect& c = look_.layout.caption;
        outline(c.left() - 2, c.top() - 1, c.width() + 4, c.height() + 2, {0x99, 0x99, 0xCC});  // &HCC9999
    }
    void style3Edges() {
        const Rgb* set = nullptr;
        // These are the colours for the hot and the focused edge; each index pairs with one of the
        // outline and line calls below.
        static const Rgb hot[5] = {
            {0xFF, 0xB2, 0x31}, {0xE7, 0x96, 0x00}, {0xFF, 0xF3, 0xCE}, {0xFF, 0xDB, 0x8C}, {0xFF, 0xCB, 0x6B}};
        static const Rgb focus[5] = {
            {0x8C, 0xAE, 0xE7}, {0x6B, 0x82, 0xEF}, {0xCE, 0xE7, 0xFF}, {0xBD, 0xD7, 0xF7}, {0xB5, 0xD1, 0xF0}};
        // Hot takes priority over focus. Focus also applies when the button displays as default,
        // but only when focus rectangles are shown.
        if (look_.hot)
            set = hot;
        else if ((look_.focused || look_.displayAsDefault) && look_.showFocusRect)
            set = focus;
        const int W = w_, H = h_;
        if (set) {
            outline(1, 2, W - 2, H - 4, set[0]);
            line(2, H - 2, W - 2, H - 2, set[1]);
            line(2, 1, W - 2, 1, set[2]);
            line(1, 2, W - 1, 2, set[3]);
            line(2, 3, 2, H - 3, set[4]);
            line(W - 3, 3, W - 3, H - 3, set[4]);
        } else {
            // Without a hot or focus set, the edges are tint shades: bottom and right darker, top
            // lighter, left slightly darker.
            const Rgb t = p_.tint;
            line(2, H - 2, W - 2, H - 2, shb(t, -48));
            line(1, H - 3, W - 2, H - 3, shb(t, -32));
            line(W - 2, 2, W - 2, H - 2, shb(t, -36));
            line(W - 3, 3, W - 3, H - 3, shb(t, -24));
            line(2, 1, W - 2, 1, shb(t, 16));
            line(1, 2, W - 2, 2, shb(t, 10));
            line(1, 2, 1, H - 2, shb(t, -5));
            line(2, 3, 2, H - 3, shb(t, -10));
        }
    }
    void style14Gradient() {
        // Rows 1 to h_ darken from the highlight colour by a rounded share of 58. Row 0 keeps the
        // face fill, and the last step falls outside the image and is clipped.
        for (int y = 1; y <= h_; ++y) fill(0, y, w_, 1, sh(p_.highlight, -roundedStep(58, y, h_)));
    }
    void style14Outline() {
        outline(1, 1, w_ - 2, h_ - 2, sh(p_.face, -9));
        fill(2, 2, w_ - 4, 2, p_.highlight);
        fill(2, 4, 2, h_ - 6, p_.highlight);
    }
    void style4Outline() {
        frame(p_.darkShadow);
        cornerPixels(p_.darkShadow);
    }
    // Antialiasing is off and the pen is 2 wide, drawn one pixel inside the edges.
    void ellipse(const Rgb& outlineColour, const Rgb& fillColour) {
        QPainter painter(&img_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(ButtonColors::ToQColor(outlineColour));
        pen.setWidth(2);
        painter.setPen(pen);
        painter.setBrush(ButtonColors::ToQColor(fillColour));
        painter.drawEllipse(QRect(1, 1, w_ - 2, h_ - 2));
    }

    void normal() {
        const int W = w_, H = h_;
        switch (look_.buttonType) {
            case 1:
                // The caption goes down before the border, so bevel, frame and focus pixels win
                // wherever they overlap it.
                normalCaption();
                bevel(p_.highlight, p_.shadow, p_.highlight, p_.shadow, 1);
                frame(p_.darkShadow);
                focusRect();
                break;
            case 3:
                // The gradient uses H as its total, so the darkest step, -25, falls on the clipped
                // row H.
                for (int y = 1; y <= H; ++y) fill(0, y, W, 1, shb(p_.tint, -roundedStep(25, y, H)));
                normalCaption();
                frame({0x00, 0x3C, 0x73});         // &H733C00
                cornerPixels({0x10, 0x4D, 0x7B});  // &H7B4D10
                // The edge lines are drawn last, over the frame and corner pixels.
                style3Edges();
                break;
            case 4:
                fill(1, 1, W - 2, H - 2, p_.light);
                normalCaption();
                style4Outline();
                line(3, 2, W - 3, 2, p_.highlight);
                line(2, 2, 2, H - 3, p_.highlight);
                pixel(3, 3, p_.highlight);
                line(1, 2, 2, 0, p_.face);
                line(W - 3, 1, W - 3, H - 3, p_.face);
                line(1, H - 3, W - 3, H - 3, p_.face);
                pixel(W - 4, H - 4, p_.face);
                line(W - 2, 2, W - 2, H - 2, p_.shadow);
                line(2, H - 2, W - 2, H - 2, p_.shadow);
                pixel(W - 3, H - 3, p_.shadow);
                break;
            case 5:
                // The fill runs to the right and bottom edges; the outlines then overwrite the
                // outer rings.
                fill(1, 1, W - 1, H - 1, sh(p_.face, 12));
                normalCaption();
                outline(1, 1, W - 1, H - 1, p_.highlight);
                outline(0, 0, W - 1, H - 1, sh(p_.shadow, -26));
                pixel(1, H - 2, sh(p_.shadow, 26));
                pixel(W - 2, 1, sh(p_.shadow, 26));
                style5CaptionOutline();
                break;
            case 6:
                normalCaption();
                bevel(sh(p_.light, 8), p_.shadow, sh(p_.light, 8), p_.shadow, 0);
                focusRect();
                break;
            case 7:
                normalCaption();
                edge(p_.highlight, p_.shadow, 0);
                focusRect();
                break;
            case 8:
                normalCaption();
                if (look_.hot) edge(p_.highlight, p_.shadow, 0);
                focusRect();
                break;
            case 9:
                // The hot fill covers everything but row 0 and column 0, and the selection frame
                // drawn after covers the outer ring.
                if (look_.hot) fill(1, 1, W, H, p_.lightSelection);
                normalCaption();
                if (look_.hot) frame(p_.selection);
                focusRect();
                break;
            case 10:
                break;
            case 11:
                normalCaption();
                focusRect();
                break;
            case 12:
                normalCaption();
                if (look_.hot) bevel(p_.highlight, p_.darkShadow, p_.light, p_.shadow, 0);
                focusRect();
                break;
            case 13:
                ellipse(look_.hot ? p_.shadow : p_.face, p_.face);
                normalCaption();
                break;
            case 14:
                if (look_.hot)
                    fill(0, 0, W, H, p_.light);
                else
                    style14Gradient();
                // The flag stays set for any later caption repeat over a picture placed behind it.
                bold_ = look_.displayAsDefault;  // a bold caption for this paint only
                normalCaption();
                frame(sh(p_.shadow, -50));
                style14Outline();
                focusRect();
                break;
            default:  // 2
                normalCaption();
                // The bevel inset by 1 leaves the outer ring free for the dark frame drawn after
                // the focus rectangle.
                if (look_.displayAsDefault && look_.showFocusRect) {
                    bevel(p_.highlight, p_.darkShadow, p_.light, p_.shadow, 1);
                    focusRect();
                    frame(p_.darkShadow);
                } else {
                    bevel(p_.highlight, p_.darkShadow, p_.light, p_.shadow, 0);
                }
                break;
        }
    }

    void pressed() {
        const int W = w_, H = h_;
        switch (look_.buttonType) {
            case 1:
                // Mode 2 places the caption one pixel down-right, at the pressed rectangle.
                caption(2);
                bevel(p_.shadow, p_.highlight, p_.shadow, p_.highlight, 1);
                frame(p_.darkShadow);
                focusRect();
                break;
            case 3: {
                const Rgb base = shb(p_.tint, -32);
                // Here i counts up from the bottom, so row H-1 gets the smallest step and row 0
                // the full 25, and the top ends up darkest.
                for (int i = 1; i <= H; ++i) fill(0, H - i, W, 1, shb(base, -roundedStep(25, i, H)));
                caption(2);
                frame({0x00, 0x3C, 0x73});
                cornerPixels({0x10, 0x4D, 0x7B});
                line(2, H - 2, W - 2, H - 2, shb(base, 16));
                line(1, H - 3, W - 2, H - 3, shb(base, 10));
                line(W - 2, 2, W - 2, H - 2, shb(base, 5));
                line(W - 3, 3, W - 3, H - 3, p_.tint);
                line(2, 1, W - 2, 1, shb(base, -32));
                line(1, 2, W - 2, 2, shb(base, -24));
                line(1, 2, 1, H - 2, shb(base, -32));
                line(2, 2, 2, H - 2, shb(base, -22));
                break;
            }
            case 4: {
                const Rgb back = sh(p_.shadow, -16);
                fill(1, 1, W - 2, H - 2, back);
                // The light caption's effect is shaded from the same colour as the fill behind it.
                caption(2, &p_.light, &back);
                frame(p_.darkShadow);
                outline(1, 1, W - 2, H - 2, sh(p_.shadow, -64));
                outline(2, 2, W - 4, H - 4, sh(p_.shadow, -32));
                pixel(2, 2, sh(p_.shadow, -64));
                pixel(3, 3, sh(p_.shadow, -32));
                cornerPixels(p_.darkShadow);
                line(W - 3, 1, W - 3, H - 3, p_.shadow);
                line(1, H - 3, W - 2, H - 3, p_.shadow);
                pixel(W - 4, H - 4, p_.shadow);
                line(W - 2, 3, W - 2, H - 2, back);
                line(3, H - 2, W - 2, H - 2, back);
                line(W - 2, H - 3, W - 4, H - 1, sh(p_.shadow, -32));
                pixel(2, H - 2, sh(p_.shadow, -32));
                pixel(W - 2, 2, sh(p_.shadow, -32));
                break;
            }
            case 5:
                fill(1, 1, W - 2, H - 2, sh(p_.shadow, 16));
                outline(0, 0, W - 1, H - 1, sh(p_.shadow, -26));
                line(W - 1, 1, W - 1, H, p_.highlight);
                line(1, H - 1, W - 1, H - 1, p_.highlight);
                // The text is drawn straight at the unpressed position without the effect. Setting
                // lastMode_ to -1 stops the picture step from repeating any caption.
                text(look_.layout.caption, p_.hotText);
                lastMode_ = -1;
                style5CaptionOutline();
                break;
            case 6:
                caption(2);
                bevel(p_.shadow, sh(p_.light, 8), p_.shadow, sh(p_.light, 8), 0);
                focusRect();
                break;
            case 7:
            case 8:
                caption(2);
                edge(p_.shadow, p_.highlight, 0);
                focusRect();
                break;
            case 9:
                // Only a hot pressed button is filled: OwnColours darkens the light selection, and
                // the other schemes blend the selection half-way to white.
                if (look_.hot)
                    fill(0, 0, W, H,
                         look_.scheme == ButtonColors::OwnColours ? sh(p_.lightSelection, -32)
                                                                  : Blend(p_.selection, 128));
                caption(2);
                frame(p_.selection);
                focusRect();
                break;
            case 10:
                break;
            case 11:
                caption(2);
                focusRect();
                break;
            case 12:
                caption(2);
                bevel(p_.darkShadow, p_.highlight, p_.shadow, p_.light, 0);
                focusRect();
                break;
            case 13:
                ellipse(p_.darkShadow, sh(p_.face, -32));
                caption(2);
                break;
            case 14:
                fill(1, 1, W, H, sh(p_.face, -9));
                frame(sh(p_.shadow, -48));
                line(2, H - 2, W - 2, H - 2, p_.highlight);
                line(W - 2, 2, W - 2, H - 1, p_.highlight);
                // Mode 7 draws a darker shadow copy at the pressed offset under a highlight copy.
                caption(7);
                focusRect();
                break;
            default:  // 2
                caption(2);
                if (look_.displayAsDefault && look_.showFocusRect) {
                    frame(p_.darkShadow);
                    outline(1, 1, W - 2, H - 2, p_.shadow);
                    focusRect();
                } else {
                    bevel(p_.darkShadow, p_.highlight, p_.shadow, p_.light, 0);
                }
                break;
        }
    }

    // No disabled style draws a focus rectangle or the type 5 caption outline.
    void disabled() {
        switch (look_.buttonType) {
            case 1:
                caption(3);
                bevel(p_.highlight, p_.shadow, p_.highlight, p_.shadow, 1);
                frame(p_.darkShadow);
                break;
            case 3:
                // Type 3 covers the whole image, row 0 included, with a flat darker tint.
                fill(0, 0, w_, h_, shb(p_.tint, -24));
                caption(5);
                frame(shb(p_.tint, -84));
                cornerPixels(shb(p_.tint, -72));
                break;
            case 4:
                fill(1, 1, w_ - 2, h_ - 2, p_.light);
                caption(3);
                style4Outline();
                break;
            case 5:
                caption(4);
                frame(p_.shadow);
                break;
            case 6:
                caption(4);
                bevel(sh(p_.light, 8), p_.shadow, sh(p_.light, 8), p_.shadow, 0);
                break;
            case 7:
                caption(3);
                edge(p_.highlight, p_.shadow, 0);
                break;
            case 8:
            case 11:
            case 12:
            case 13:
                caption(3);
                break;
            case 9:
                caption(4);
                break;
            case 10:
                break;
            case 14:
                style14Gradient();
                frame(sh(p_.shadow, -50));
                style14Outline();
                // For type 14 the caption is drawn last, over the gradient and outlines.
                caption(6);
                break;
            default:  // 2
                caption(3);
                bevel(p_.highlight, p_.darkShadow, p_.light, p_.shadow, 0);
                break;
        }
    }

    // Pictures.
    enum class Ink { Colour, Grey, Blended, Silhouette, DarkSilhouette };
    // Walks every picture pixel, skips any outside the image, and skips any whose RGB equals the
    // mask colour when the look asks for it. Alpha is ignored.
    void drawPicture(const QImage& pic, int x, int y, Ink ink, const Rgb& colour = {}) {
        if (pic.isNull()) return;
        const Rgb mask = p_.mask;
        for (int j = 0; j < pic.height(); ++j) {
            for (int i = 0; i < pic.width(); ++i) {
                const int tx = x + i, ty = y + j;
                if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
                const QRgb s = pic.pixel(i, j);
                const Rgb src{qRed(s), qGreen(s), qBlue(s)};
                if (look_.useMaskColor && src == mask) continue;
                Rgb out = src;
                switch (ink) {
                    case Ink::Colour:
                        break;
                    case Ink::Grey:
                        out = grey(src);
                        break;
                    case Ink::Blended: {
                        const QRgb b = img_.pixel(tx, ty);
                        // Blended takes two thirds of the picture and one third of what lies under
                        // it: a background of 30 under a picture value of 240 gives (30+480)/3 =
                        // 170.
                        out = {(qRed(b) + 2 * src.r) / 3, (qGreen(b) + 2 * src.g) / 3, (qBlue(b) + 2 * src.b) / 3};
                        break;
                    }
                    case Ink::Silhouette:
                        out = colour;
                        break;
                    case Ink::DarkSilhouette:
                        // Only pixels whose channels sum to 384 or less are drawn, all in the
                        // given colour; lighter pixels leave the background visible.
                        if (src.r + src.g + src.b > 384) continue;
                        out = colour;
                        break;
                }
                img_.setPixel(tx, ty, toQRgb(out));
            }
        }
    }
    static Rgb grey(const Rgb& c) {
        // The red term is rounded on its own before the others are added: (255,0,0) gives 77.
        const int g = int(std::lround(c.r * 0.3));
        const int v = int(std::lround(g + c.g * 0.59 + c.b * 0.11));
        return {v, v, v};
    }
    void pictureEffect(const QImage& pic, int x, int y, const Rgb& base) {
        switch (look_.specialEffect) {
            case 1:
                drawPicture(pic, x + 1, y + 1, Ink::Silhouette, sh(base, -40));
                drawPicture(pic, x - 1, y - 1, Ink::Silhouette, sh(base, 40));
                break;
            case 2:
                drawPicture(pic, x + 1, y + 1, Ink::Silhouette, sh(base, 40));
                drawPicture(pic, x - 1, y - 1, Ink::Silhouette, sh(base, -40));
                break;
            case 3:
                drawPicture(pic, x + 1, y + 1, Ink::Silhouette, sh(base, -40));
                break;
            default:
                break;
        }
    }
    void picture() {
        const QImage& normalPic = look_.pictureNormal;
        if (normalPic.isNull()) return;
        const QImage& over = look_.pictureOver;
        const int t = look_.buttonType;
        const int x = look_.layout.picture.x(), y = look_.layout.picture.y();
        // Picture effects shade from the tint for type 3 and from the face otherwise.
        const Rgb base = t == 3 ? p_.tint : p_.face;
        if (!look_.enabled) {
            // Type 3 draws the disabled picture in grey one pixel down-right. Types 5, 6 and 9
            // draw one dark silhouette. Every other type puts a highlight silhouette one pixel
            // down-right under a shadow one.
            if (t == 3) {
                drawPicture(normalPic, x + 1, y + 1, Ink::Grey);
            } else if (t == 5 || t == 6 || t == 9) {
                drawPicture(normalPic, x, y, Ink::DarkSilhouette, t == 9 ? sh(p_.shadow, 13) : p_.shadow);
            } else {
                drawPicture(normalPic, x + 1, y + 1, Ink::DarkSilhouette, p_.highlight);
                drawPicture(normalPic, x, y, Ink::DarkSilhouette, p_.shadow);
            }
        } else if (look_.pressed) {
            // A pressed button shows the over picture when there is one, except for type 9. That
            // picture is offset one pixel unless the type is 5.
            if (!over.isNull() && t != 9) {
                if (t == 5)
                    drawPicture(over, x, y, Ink::Colour);
                else
                    drawPicture(over, x + 1, y + 1, Ink::Colour);
            } else if (t == 9 || t == 5) {
                pictureEffect(normalPic, x, y, base);
                drawPicture(normalPic, x, y, Ink::Colour);
            } else {
                pictureEffect(normalPic, x + 1, y + 1, base);
                drawPicture(normalPic, x + 1, y + 1, Ink::Colour);
            }
        } else if (look_.hot) {
            // Hot type 9 puts a shadow silhouette one pixel down-right and the coloured picture
            // one pixel up-left.
            if (t == 9) {
                pictureEffect(normalPic, x, y, look_.scheme == ButtonColors::OwnColours ? p_.face : p_.lightSelection);
                drawPicture(normalPic, x + 1, y + 1, Ink::Silhouette, p_.shadow);
                drawPicture(normalPic, x - 1, y - 1, Ink::Colour);
            } else if (!over.isNull()) {
                pictureEffect(over, x, y, base);
                drawPicture(over, x, y, Ink::Colour);
            } else {
                pictureEffect(normalPic, x, y, base);
                drawPicture(normalPic, x, y, Ink::Colour);
            }
        } else {
            pictureEffect(normalPic, x, y, base);
            // Type 9 blends the picture into the background, greyed first by greyCopy when
            // greyscale is on, so that the blend mixes the grey values.
            if (t == 9)
                drawPicture(look_.useGreyscale ? greyCopy(normalPic) : normalPic, x, y, Ink::Blended);
            else
                drawPicture(normalPic, x, y, look_.useGreyscale ? Ink::Grey : Ink::Colour);
        }
        // A caption behind which the picture sits is drawn again over it.
        if (look_.picturePosition == ButtonLayout::PictureBehind && lastMode_ >= 0) drawCaption();
    }
    // Mask-coloured pixels are left as they are, so drawPicture can still skip them afterwards.
    QImage greyCopy(const QImage& pic) const {
        QImage out = pic;
        for (int j = 0; j < out.height(); ++j)
            for (int i = 0; i < out.width(); ++i) {
                const QRgb s = out.pixel(i, j);
                const Rgb src{qRed(s), qGreen(s), qBlue(s)};
                if (look_.useMaskColor && src == p_.mask) continue;
                out.setPixel(i, j, toQRgb(grey(src)));
            }
        return out;
    }

    const ButtonLook& look_;
    const ButtonColors::Palette& p_;
    int w_, h_;
    QImage img_;
    // Only the normal state of type 14 sets this, so every other caption is drawn in the look's
    // own weight.
    bool bold_ = false;
    // A value of -1 means there is no caption for the picture step to repeat.
    int lastMode_ = -1;
    Rgb lastColour_, lastBase_;
    bool hasColour_ = false;
};

}  // namespace

QImage ButtonPainter::Paint(const ButtonLook& look, const QSize& size) {
    // An empty size returns a null image without building a canvas.
    if (size.width() <= 0 || size.height() <= 0) return {};
    return Canvas(look, size).run();
}

QImage ButtonPainter::Flatten(const QImage& picture, const ButtonColors::Rgb& mask) {
    if (picture.isNull()) return {};
    // A picture without alpha is only converted, and the mask colour plays no part.
    if (!picture.hasAlphaChannel()) return picture.convertToFormat(QImage::Format_RGB32);
    // A picture with alpha is drawn over a mask-coloured background with QPainter's default
    // source-over mode, so transparent areas take the mask colour.
    QImage out(picture.size(), QImage::Format_RGB32);
    out.fill(ButtonColors::ToQColor(mask));
    QPainter p(&out);
    p.drawImage(0, 0, picture);
    return out;
}
