/*
 * Checks the colour arithmetic and geometry that button painting builds on. It covers Shade and
 * Blend on single colours, the blue-green-red packing of stored colour values and the palettes
 * ComputePalette derives for each scheme. It also covers ButtonLayout's access keys, window
 * regions, caption and picture placement and inner rectangles. Each expectation is a figure worked
 * out by hand, so a change to a rounding or clamping rule fails here first.
 */
#include <gtest/gtest.h>

#include "controls/ButtonColors.h"
#include "controls/ButtonLayout.h"

using namespace ButtonColors;

TEST(ButtonColors, ShadeAndBlend) {
    // Shade adds the amount to every channel: 100 - 64 = 36, 150 - 64 = 86, 200 - 64 = 136.
    EXPECT_EQ(Shade({100, 150, 200}, -64), (Rgb{36, 86, 136}));
    EXPECT_EQ(Shade({250, 10, 128}, 31), (Rgb{255, 41, 159}));               // capped at 255
    EXPECT_EQ(Shade({250, 10, 128}, -50), (Rgb{200, 0, 78}));                // floored at 0
    // With the blue-weighted flag only blue is scaled by blue / 192, while red and green still
    // take the full 48; 48 * 96 / 192 = 24, so blue becomes 120.
    EXPECT_EQ(Shade({100, 150, 96}, 48, true), (Rgb{148, 198, 120}));        // blue: 96 + 48 * 96 / 192
    // The scaled step truncates towards zero: -25 * 100 / 192 is -13.02, so blue ends at 87.
    EXPECT_EQ(Shade({100, 150, 100}, -25, true), (Rgb{75, 125, 87}));        // -25 * 100 / 192 = -13
    // The soft flag halves the amount before it is applied, so -64 acts as -32 and 100 becomes 68.
    EXPECT_EQ(Shade({100, 100, 100}, -64, false, true), (Rgb{68, 68, 68}));  // soft: halved
    EXPECT_EQ(Shade({100, 100, 100}, -9, false, true), (Rgb{96, 96, 96}));   // -9 / 2 = -4
    // Blend moves each channel 176/255 of the way to 255: red and green reach 176, and blue
    // becomes 128 + 127 * 176 / 255 = 215 after truncation. An amount of 0 leaves the colour
    // unchanged and 255 gives white.
    EXPECT_EQ(Blend({0, 0, 128}, 176), (Rgb{176, 176, 215}));
    EXPECT_EQ(Blend({10, 20, 30}, 0), (Rgb{10, 20, 30}));
    EXPECT_EQ(Blend({10, 20, 30}, 255), (Rgb{255, 255, 255}));
}

TEST(ButtonColors, ColourValuesAreBlueGreenRed) {
    QPalette system;
    // The low byte is red and the high byte blue, so 0x733C00 reads as red 0, green 0x3C, blue
    // 0x73; ToColorValue packs the same way back.
    EXPECT_EQ(FromColorValue(0x733C00, system), (Rgb{0x00, 0x3C, 0x73}));
    EXPECT_EQ(ToColorValue({0x10, 0x4D, 0x7B}), 0x7B4D10u);
    system.setColor(QPalette::Button, QColor(1, 2, 3));
    // A value with the top bit set is read from the given system palette instead of from its
    // bytes; this one yields the palette's Button colour.
    EXPECT_EQ(FromColorValue(0x8000000F, system), (Rgb{1, 2, 3}));
}

TEST(ButtonColors, OwnColourScheme) {
    PaletteInput in;
    in.scheme = OwnColours;
    in.face = QColor(200, 100, 50);
    in.foreColor = Qt::black;
    in.foreOver = Qt::blue;
    in.maskColor = QColor(192, 192, 192);
    const Palette p = ComputePalette(in);
    EXPECT_EQ(p.face, (Rgb{200, 100, 50}));
    // From a face of (200, 100, 50), every entry is the face shaded and clamped to 0..255: shadow
    // -64, light +31, highlight +47, dark shadow -192, selection -128 and tint +48.
    EXPECT_EQ(p.shadow, (Rgb{136, 36, 0}));
    EXPECT_EQ(p.light, (Rgb{231, 131, 81}));
    EXPECT_EQ(p.highlight, (Rgb{247, 147, 97}));
    EXPECT_EQ(p.darkShadow, (Rgb{8, 0, 0}));
    EXPECT_EQ(p.selection, (Rgb{72, 0, 0}));
    EXPECT_EQ(p.lightSelection, p.face);
    EXPECT_EQ(p.tint, (Rgb{248, 148, 98}));
    EXPECT_EQ(p.hotText, (Rgb{0, 0, 255}));
    EXPECT_EQ(p.mask, (Rgb{192, 192, 192}));

    in.buttonType = 3;  // the tint of style 3 is blue-weighted
    // Style 3 weights the tint's step on blue: 50 + 48 * 50 / 192 = 62.
    EXPECT_EQ(ComputePalette(in).tint, (Rgb{248, 148, 62}));
    in.softBevel = true;
    // Soft bevel halves the shadow step to -32: 200 - 32 = 168.
    EXPECT_EQ(ComputePalette(in).shadow, (Rgb{168, 68, 18}));  // face - 32

    // The program's own look: white faces.
    in = PaletteInput();
    in.scheme = OwnColours;
    in.buttonType = 14;
    in.face = Qt::white;
    const Palette white = ComputePalette(in);
    // A white face gives a shadow of 255 - 64 = 191 and a highlight capped at 255; style 14's
    // frame is that shadow less 50, giving 141.
    EXPECT_EQ(white.shadow, (Rgb{191, 191, 191}));
    EXPECT_EQ(white.highlight, (Rgb{255, 255, 255}));
    EXPECT_EQ(Shade(white.shadow, -50), (Rgb{141, 141, 141}));
}

TEST(ButtonColors, FixedGreysAreTheSameEverywhere) {
    PaletteInput a, b;
    a.scheme = b.scheme = FixedGreys;
    b.system.setColor(QPalette::Button, Qt::red);
    b.face = Qt::green;
    const Palette pa = ComputePalette(a), pb = ComputePalette(b);
    EXPECT_EQ(pa.face, pb.face);
    // Fixed greys ignore both the system palette and the face given, so the two inputs give the
    // same face of 192.
    EXPECT_EQ(pa.face, (Rgb{192, 192, 192}));
    EXPECT_EQ(pa.lightSelection, (Rgb{0xAD, 0xAD, 0xD1}));
    EXPECT_EQ(pa.selection, (Rgb{0, 0, 0x80}));
    // The system scheme follows the system's colours.
    PaletteInput s;
    s.system.setColor(QPalette::Button, QColor(10, 20, 30));
    // The default scheme takes its face from the system palette's Button colour.
    EXPECT_EQ(ComputePalette(s).face, (Rgb{10, 20, 30}));
}

TEST(ButtonLayout, AccessKeys) {
    struct Case {
        const char* caption;
        QChar key;
    } cases[] = {{"E&xit", 'x'},        {"&&Save", QChar()}, {"Save && &Exit", 'e'}, {"A &B", 'b'},
                 {"A && B", QChar()},   {"A&", QChar()},     {"&", QChar()},         {"Save", QChar()},
                 {"&&a&&b&c", QChar()}, {"&Save", 's'},      {"&& x&", QChar()}};
    // AccessKey returns the lowercased character after a single ampersand, treats a doubled
    // ampersand as literal text and yields no key for a trailing ampersand. The caption is
    // streamed on failure to name the case.
    for (const Case& c : cases) EXPECT_EQ(ButtonLayout::AccessKey(c.caption), c.key) << c.caption;
}

TEST(ButtonLayout, WindowRegions) {
    using ButtonLayout::WindowRegion;
    const QRegion r14 = WindowRegion(14, 80, 25);
    // Style 14 cuts only the single top-left and bottom-right corner pixels; the pixel beside the
    // top-left one stays.
    EXPECT_FALSE(r14.contains(QPoint(0, 0)));
    EXPECT_FALSE(r14.contains(QPoint(79, 24)));
    EXPECT_TRUE(r14.contains(QPoint(1, 0)));
    const QRegion r3 = WindowRegion(3, 80, 25);
    // Style 3 cuts a three-pixel corner at the top left and two pixels at the bottom right.
    for (QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(78, 24), QPoint(79, 23)})
        EXPECT_FALSE(r3.contains(p)) << p.x() << "," << p.y();
    EXPECT_TRUE(r3.contains(QPoint(2, 0)));
    EXPECT_TRUE(r3.contains(QPoint(1, 1)));
    const QRegion r5 = WindowRegion(5, 80, 25);
    // Style 5 keeps the top-left pixel but drops the right column and the bottom row.
    EXPECT_TRUE(r5.contains(QPoint(0, 0)));
    EXPECT_FALSE(r5.contains(QPoint(79, 0)));
    EXPECT_FALSE(r5.contains(QPoint(0, 24)));
    const QRegion r13 = WindowRegion(13, 80, 25);
    EXPECT_FALSE(r13.contains(QPoint(2, 2)));
    EXPECT_TRUE(r13.contains(QPoint(40, 12)));
    EXPECT_EQ(WindowRegion(2, 80, 25), QRegion(0, 0, 80, 25));
}

TEST(ButtonLayout, CaptionAndPictureAreCentredTogether) {
    const QFont font("Tahoma", 9);
    const QFontMetrics fm(font);
    const int tw = fm.horizontalAdvance("Save");
    using namespace ButtonLayout;
    // With no picture the caption is centred within 2 pixels of 50, and its width is the advance
    // of the text without the ampersand.
    const Layout plain = Arrange(100, 30, QSize(), PictureLeft, "&Save", fm);
    EXPECT_NEAR(plain.caption.center().x(), 50, 2);
    EXPECT_NEAR(plain.caption.width(), tw, 2);
    EXPECT_EQ(plain.pressed, plain.caption.translated(1, 1));

    const Layout left = Arrange(100, 30, QSize(16, 16), PictureLeft, "&Save", fm);
    // A picture on the left sits 4 pixels before the caption and is centred vertically: (30 - 16)
    // / 2 = 7.
    EXPECT_EQ(left.picture.x(), left.caption.left() - 16 - 4);
    EXPECT_EQ(left.picture.y(), 7);
    // The picture and the caption together sit about the middle.
    EXPECT_NEAR((left.picture.x() + left.caption.right()) / 2.0, 50, 4);

    const Layout above = Arrange(100, 60, QSize(16, 16), PictureAbove, "&Save", fm);
    // A picture above is centred horizontally at (100 - 16) / 2 = 42, with 2 pixels between it and
    // the caption; an empty caption leaves the picture centred on its own.
    EXPECT_EQ(above.picture, QPoint(42, above.caption.top() - 16 - 2));
    const Layout blank = Arrange(100, 30, QSize(16, 16), PictureLeft, "", fm);
    EXPECT_EQ(blank.picture, QPoint(42, 7));

    // Style 14 insets 6 at the left and top and 4 at the right and bottom (80 - 10 = 70, 25 - 10 =
    // 15); style 8 insets 3 on every side and style 2 insets 4.
    EXPECT_EQ(InnerRect(14, 80, 25), QRect(6, 6, 70, 15));
    EXPECT_EQ(InnerRect(8, 80, 25), QRect(3, 3, 74, 19));
    EXPECT_EQ(InnerRect(2, 80, 25), QRect(4, 4, 72, 17));
}
