/*
 * Paints buttons with ButtonPainter::Paint into images and checks single pixels against colours
 * derived from the look's palette with Shade, so each assertion pins one painting rule of one
 * style and state. lookOf builds a complete ButtonLook for a 90 x 26 button, computing its
 * palette, caption layout and inner rectangle. inState copies a look and sets its four state
 * flags. A screenshot test writes sheets of styles and states to the test output directory. A
 * final table repeats the key figures with the fixed greys, so they hold on any system.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QMap>
#include <QPainter>
#include <QSet>
#include <QWidget>

#include "controls/ButtonPainter.h"
#include "controls/Cmd.h"
#include "controls/WymSeparator.h"
#include "support/TestServer.h"

using namespace ButtonColors;

namespace {

// Every test paints at this size, and the expected gradient figures depend on its height of 26.
const QSize kSize(90, 26);

// The look of a button of the given style: the program's white buttons (scheme 2), or another scheme.
ButtonLook lookOf(int style, int scheme = OwnColours, const QString& caption = "&Save") {
    ButtonLook look;
    look.buttonType = style;
    look.scheme = scheme;
    PaletteInput in;
    in.scheme = scheme;
    in.buttonType = style;
    // Own colours use a white face and a white mask; other schemes get a beige face and a grey
    // mask, which FixedGreys overrides.
    in.face = scheme == OwnColours ? QColor(Qt::white) : QColor(0xEC, 0xE9, 0xD8);
    in.foreColor = in.foreOver = Qt::black;
    in.maskColor = scheme == OwnColours ? QColor(Qt::white) : QColor(0xC0, 0xC0, 0xC0);
    in.system = QPalette(QColor(0xD4, 0xD0, 0xC8));
    in.parentBack = QColor(181, 201, 238);
    in.parentText = Qt::black;
    look.palette = ComputePalette(in);
    look.caption = caption;
    look.font = QFont("Tahoma", 8);
    // The layout is arranged with no picture and placement 0, so tests that add a picture must
    // arrange it again with the picture's size.
    look.layout = ButtonLayout::Arrange(kSize.width(), kSize.height(), QSize(), 0, caption, QFontMetrics(look.font));
    look.inner = ButtonLayout::InnerRect(style, kSize.width(), kSize.height());
    return look;
}

Rgb at(const QImage& img, int x, int y) {
    const QRgb p = img.pixel(x, y);
    // Reads one pixel as an Rgb so it can be compared with palette entries; alpha is dropped.
    return {qRed(p), qGreen(p), qBlue(p)};
}

// The states a sheet shows, in order.
struct StateCase {
    const char* name;
    bool pressed, hot, focused, enabled;
};
// The screenshot sheet takes its columns in this order, and the per-style check looks states up by
// these names. Pressed also sets hot and focused, as for a button held down under the pointer.
const StateCase kStates[] = {{"normal", false, false, false, true},
                             {"hot", false, true, false, true},
                             {"pressed", true, true, true, true},
                             {"focused", false, false, true, true},
                             {"disabled", false, false, false, false}};

ButtonLook inState(ButtonLook look, const StateCase& s) {
    look.pressed = s.pressed;
    look.hot = s.hot;
    look.focused = s.focused;
    look.enabled = s.enabled;
    return look;
}

// A 16 x 16 picture on a white background: a blue disk with a dark rim and a yellow label.
QImage samplePicture() {
    QImage pic(16, 16, QImage::Format_RGB32);
    pic.fill(Qt::white);
    QPainter p(&pic);
    p.setPen(QColor(20, 20, 80));
    p.setBrush(QColor(40, 90, 200));
    // With own colours the mask colour is white, so this white background shows the button face
    // instead.
    p.drawRect(1, 1, 13, 13);
    p.fillRect(4, 2, 8, 5, QColor(250, 220, 60));
    return pic;
}

}  // namespace

TEST(ButtonPainter, Style14Frames) {
    const ButtonLook look = lookOf(14);
    const QImage normal = ButtonPainter::Paint(look, kSize);
    // Style 14's outer frame is the shadow less 50. Row 1 is an outline of the face less 9, row 2
    // the highlight band, and below that the gradient falls by a rounded 58 * y / 26.
    const Rgb frame = Shade(look.palette.shadow, -50);
    EXPECT_EQ(at(normal, 40, 0), frame);
    EXPECT_EQ(at(normal, 0, 12), frame);
    EXPECT_EQ(at(normal, 40, 1), Shade(look.palette.face, -9));  // the inner outline
    EXPECT_EQ(at(normal, 40, 2), look.palette.highlight);        // the highlight band
    // The gradient darkens towards the bottom.
    EXPECT_EQ(at(normal, 10, 20), Shade(look.palette.highlight, -45));  // [58 * 20 / 26] = 45
    // Pressed, the frame lightens to shadow less 48, the bottom inner row takes the highlight and
    // the face is filled flat with face less 9.
    ButtonLook pressed = look;
    pressed.pressed = true;
    const QImage down = ButtonPainter::Paint(pressed, kSize);
    EXPECT_EQ(at(down, 40, 0), Shade(look.palette.shadow, -48));
    EXPECT_EQ(at(down, 40, kSize.height() - 2), look.palette.highlight);
    EXPECT_EQ(at(down, 10, 10), Shade(look.palette.face, -9));
    ButtonLook hot = look;
    hot.hot = true;
    // Hot replaces the gradient with the flat light colour.
    EXPECT_EQ(at(ButtonPainter::Paint(hot, kSize), 10, 20), look.palette.light);
}

TEST(ButtonPainter, Style3Frames) {
    const ButtonLook look = lookOf(3, FixedGreys);
    const QImage normal = ButtonPainter::Paint(look, kSize);
    // With fixed greys, style 3's top edge and corner are the packed colours checked in
    // ButtonColorsTest; its bottom edge is the tint less 48, weighted on blue.
    EXPECT_EQ(at(normal, 40, 0), (Rgb{0x00, 0x3C, 0x73}));
    EXPECT_EQ(at(normal, 1, 1), (Rgb{0x10, 0x4D, 0x7B}));
    EXPECT_EQ(at(normal, 40, kSize.height() - 2), Shade(look.palette.tint, -48, true));
    ButtonLook hot = look;
    hot.hot = true;
    // Hot turns the bottom edge orange and focus turns it blue.
    EXPECT_EQ(at(ButtonPainter::Paint(hot, kSize), 40, kSize.height() - 2), (Rgb{0xE7, 0x96, 0x00}));
    ButtonLook focused = look;
    focused.focused = true;
    EXPECT_EQ(at(ButtonPainter::Paint(focused, kSize), 40, kSize.height() - 2), (Rgb{0x6B, 0x82, 0xEF}));
    ButtonLook off = look;
    off.enabled = false;
    const QImage disabled = ButtonPainter::Paint(off, kSize);
    // Disabled, the frame becomes tint less 84 and the fill tint less 24, both weighted on blue.
    EXPECT_EQ(at(disabled, 40, 0), Shade(look.palette.tint, -84, true));
    EXPECT_EQ(at(disabled, 40, 10), Shade(look.palette.tint, -24, true));
}

TEST(ButtonPainter, Style5Frames) {
    const ButtonLook look = lookOf(5, FixedGreys);
    const int W = kSize.width(), H = kSize.height();
    const QImage normal = ButtonPainter::Paint(look, kSize);
    // Style 5 draws shadow less 26 in columns 0 and W - 2 and the highlight in columns 1 and W -
    // 1, which gives an etched edge.
    EXPECT_EQ(at(normal, 0, 5), Shade(look.palette.shadow, -26));
    EXPECT_EQ(at(normal, W - 2, 5), Shade(look.palette.shadow, -26));
    EXPECT_EQ(at(normal, W - 1, 5), look.palette.highlight);  // the etched outer edge
    EXPECT_EQ(at(normal, 1, 5), look.palette.highlight);
    EXPECT_EQ(at(normal, 1, H - 2), Shade(look.palette.shadow, 26));
    EXPECT_EQ(at(normal, 3, 3), Shade(look.palette.face, 12));
    ButtonLook pressed = look;
    pressed.pressed = true;
    // Pressed, the fill changes from face plus 12 to shadow plus 16.
    EXPECT_EQ(at(ButtonPainter::Paint(pressed, kSize), 3, 3), Shade(look.palette.shadow, 16));
    ButtonLook off = look;
    off.enabled = false;
    // Disabled, the outer right edge drops from highlight to shadow.
    EXPECT_EQ(at(ButtonPainter::Paint(off, kSize), W - 1, 5), look.palette.shadow);
}

TEST(ButtonPainter, SoftBevelHalvesEveryShade) {
    ButtonLook look = lookOf(14);
    look.softBevel = true;
    // Soft bevel halves the frame step from -50 to -25.
    EXPECT_EQ(at(ButtonPainter::Paint(look, kSize), 40, 0), Shade(look.palette.shadow, -25));
}

TEST(ButtonPainter, Style10ShowsNoCaption) {
    ButtonLook look = lookOf(10);
    const QImage img = ButtonPainter::Paint(look, kSize);
    for (int y = 0; y < kSize.height(); ++y)
        for (int x = 0; x < kSize.width(); ++x) ASSERT_EQ(at(img, x, y), look.palette.face);
}

TEST(ButtonPainter, MaskColourShowsTheFaceThroughThePicture) {
    QImage pic(8, 8, QImage::Format_RGB32);
    // The picture is all mask colour except one black pixel in its middle.
    pic.fill(QColor(0xC0, 0xC0, 0xC0));
    pic.setPixel(4, 4, qRgb(0, 0, 0));
    ButtonLook look = lookOf(7, FixedGreys, "");
    look.pictureNormal = pic;
    look.layout = ButtonLayout::Arrange(kSize.width(), kSize.height(), pic.size(), 0, "", QFontMetrics(look.font));
    const QPoint p = look.layout.picture;
    // The face is set unlike the mask colour so that a masked pixel can be told from an unmasked
    // one.
    look.palette.face = {0x10, 0x80, 0x10};  // a face unlike the mask colour
    QImage img = ButtonPainter::Paint(look, kSize);
    // With the mask on, a mask-coloured pixel shows the face while the black pixel stays black.
    EXPECT_EQ(at(img, p.x() + 1, p.y() + 1), look.palette.face);
    EXPECT_EQ(at(img, p.x() + 4, p.y() + 4), (Rgb{0, 0, 0}));
    look.useMaskColor = false;
    img = ButtonPainter::Paint(look, kSize);
    EXPECT_EQ(at(img, p.x() + 1, p.y() + 1), (Rgb{0xC0, 0xC0, 0xC0}));

    // Disabled: the embossed two-tone silhouette of the dark pixels.
    look.useMaskColor = true;
    look.enabled = false;
    img = ButtonPainter::Paint(look, kSize);
    // Disabled, each dark pixel is drawn in the shadow colour, with a highlight copy one pixel
    // right and down.
    EXPECT_EQ(at(img, p.x() + 4, p.y() + 4), look.palette.shadow);
    EXPECT_EQ(at(img, p.x() + 5, p.y() + 5), look.palette.highlight);
    // Greyscale until hot.
    pic.setPixel(4, 4, qRgb(200, 0, 0));
    look.pictureNormal = pic;
    look.enabled = true;
    look.useGreyscale = true;
    img = ButtonPainter::Paint(look, kSize);
    // Greyscale turns (200, 0, 0) into 60 in every channel, 0.3 of its red; once hot, the real
    // colour shows again.
    EXPECT_EQ(at(img, p.x() + 4, p.y() + 4), (Rgb{60, 60, 60}));
    look.hot = true;
    img = ButtonPainter::Paint(look, kSize);
    EXPECT_EQ(at(img, p.x() + 4, p.y() + 4), (Rgb{200, 0, 0}));
}

TEST(ButtonPainter, DefaultStyle14CaptionIsBold) {
    ButtonLook look = lookOf(14);
    const QImage plain = ButtonPainter::Paint(look, kSize);
    look.displayAsDefault = true;
    // Showing as default changes only the painted image; the widget's own font stays non-bold.
    EXPECT_NE(ButtonPainter::Paint(look, kSize), plain);
    cmd button("&Save");
    button.setDefault(true);
    EXPECT_FALSE(button.font().bold());
}

TEST(ButtonScreenshot, StylesInEachState) {
    // One row per style, one column per state: the program's white buttons first (14, 5, 3),
    // then every style in the system's colours.
    const int styles[] = {14, 5, 3, 1, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13};
    // The six rows beyond the style list are the three own-colour rows and the three picture rows.
    const int columns = int(std::size(kStates)), rows = int(std::size(styles)) + 6;
    // Each button gets a 10-pixel gap, making 100 x 36 cells, and the sheet has a 10-pixel margin
    // on top of that.
    const int cellW = kSize.width() + 10, cellH = kSize.height() + 10;
    QImage sheet(columns * cellW + 10, rows * cellH + 10, QImage::Format_RGB32);
    sheet.fill(QColor(181, 201, 238));
    QPainter painter(&sheet);
    int row = 0;
    auto addRow = [&](const ButtonLook& base) {
        for (int c = 0; c < columns; ++c)
            painter.drawImage(10 + c * cellW, 10 + row * cellH, ButtonPainter::Paint(inState(base, kStates[c]), kSize));
        ++row;
    };
    for (int style : {14, 5, 3}) addRow(lookOf(style));
    // A picture button of each of those styles, the picture's white background masked out.
    for (int style : {14, 5, 3}) {
        ButtonLook look = lookOf(style);
        look.pictureNormal = samplePicture();
        look.layout = ButtonLayout::Arrange(kSize.width(), kSize.height(), look.pictureNormal.size(), 0, look.caption,
                                            QFontMetrics(look.font));
        addRow(look);
    }
    // Here styles 3 and 5 use the fixed greys and every other style uses the system colours.
    for (int style : styles) addRow(lookOf(style, style == 3 || style == 5 ? FixedGreys : SystemColours));
    painter.end();
    EXPECT_TRUE(sheet.save(QDir(TestOutputDir()).filePath("cmd-styles.png")));

    // The three styles of the windows, each state its own file. Every state paints a button (more
    // than one colour), and a pressed or disabled button never looks like the normal one.
    for (int style : {14, 5, 3}) {
        QMap<QString, QImage> painted;
        for (const StateCase& s : kStates) {
            const QImage img = ButtonPainter::Paint(inState(lookOf(style), s), kSize);
            EXPECT_TRUE(img.save(QDir(TestOutputDir()).filePath(QString("cmd-style%1-%2.png").arg(style).arg(s.name))));
            QSet<QRgb> colours;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) colours.insert(img.pixel(x, y));
            // A single-colour image would mean this state painted no button at all.
            EXPECT_GT(colours.size(), 1) << "style " << style << " " << s.name;
            painted.insert(s.name, img);
        }
        EXPECT_NE(painted["pressed"], painted["normal"]) << "style " << style;
        EXPECT_NE(painted["disabled"], painted["normal"]) << "style " << style;
    }
}

TEST(WymSeparator, KeepsItsHeightAndSpansTheWidth) {
    QWidget form;
    auto* sep = new wymSeparator(&form);
    sep->setGeometry(0, 0, 120, 40);
    // setGeometry asked for a height of 40, but the separator keeps its fixed height.
    EXPECT_EQ(sep->height(), wymSeparator::kHeight);
    sep->resize(300, 10);
    EXPECT_EQ(sep->width(), 300);
    EXPECT_EQ(sep->height(), wymSeparator::kHeight);
    const QImage img = sep->grab().toImage();
    // The top row is a grey line reaching the last column and row 1 is white, which together draw
    // an etched line.
    EXPECT_EQ(QColor(img.pixel(299, 0)), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(QColor(img.pixel(150, 1)), QColor(Qt::white));
}

TEST(ButtonPainter, Style11LeavesTheFaceTransparent) {
    const QImage img = ButtonPainter::Paint(lookOf(11), kSize);
    // Alpha 0 inside the frame shows that style 11 paints no face.
    EXPECT_EQ(qAlpha(img.pixel(2, 2)), 0);
}

TEST(ButtonPainter, ParentSchemeTakesTheWindowColours) {
    QWidget parent;
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(181, 201, 238));
    parent.setPalette(pal);
    cmd button("&Save", &parent);
    button.setColorScheme(4);
    // Scheme 4 takes the face from the parent's Window colour and derives the shadow as own
    // colours do, face less 64.
    EXPECT_EQ(button.colours().face, (Rgb{181, 201, 238}));
    EXPECT_EQ(button.colours().shadow, Shade({181, 201, 238}, -64));
    pal.setColor(QPalette::Window, QColor(10, 20, 30));
    // colours() reflects the parent's new Window colour with no call made on the button.
    parent.setPalette(pal);  // a change of the window's colours reaches the button
    EXPECT_EQ(button.colours().face, (Rgb{10, 20, 30}));
}

// The fixed greys (face 192, shadow 128, highlight 255; tint 240 in every channel) give known figures
// on every system, worked out by hand from the shade rules (blue-weighted: n * blue / 192, towards 0).
TEST(ButtonPainter, FixedGreyFiguresOfStyles14_5And3) {
    const int W = kSize.width(), H = kSize.height();
    struct Case {
        int style;
        bool pressed, enabled, soft;
        int x, y;
        Rgb expected;
    } cases[] = {
        {14, false, true, false, 40, 0, {78, 78, 78}},        // frame shadow - 50
        {14, false, true, true, 40, 0, {103, 103, 103}},      // soft bevel: shadow - 25
        {14, false, true, false, 40, 1, {183, 183, 183}},     // outline face - 9
        {14, false, true, false, 10, 20, {210, 210, 210}},    // highlight - [58 * 20 / 26]
        {14, true, true, false, 40, 0, {80, 80, 80}},         // frame shadow - 48
        {14, true, true, false, 10, 10, {183, 183, 183}},     // fill face - 9
        {5, false, true, false, 3, 3, {204, 204, 204}},       // fill face + 12
        {5, false, true, false, 0, 5, {102, 102, 102}},       // outline shadow - 26
        {5, false, true, false, 1, H - 2, {154, 154, 154}},   // pixel shadow + 26
        {5, true, true, false, 3, 3, {144, 144, 144}},        // fill shadow + 16
        {3, false, true, false, 40, H - 2, {192, 192, 180}},  // edge tint - 48 (b)
        {3, false, true, false, 5, 10, {230, 230, 228}},      // gradient tint - [25 * 10 / 26] (b)
        {3, true, true, false, 40, H - 2, {224, 224, 216}},   // base + 16 (b), base = tint - 32 (b)
        {3, false, false, false, 5, 10, {216, 216, 210}},     // disabled fill tint - 24 (b)
        {3, false, false, false, 40, 0, {156, 156, 135}},     // disabled frame tint - 84 (b)
        {3, false, false, false, W - 2, 1, {168, 168, 150}},  // disabled corner tint - 72 (b)
    };
    // Each case paints a fresh fixed-grey look. For example, style 3's disabled corner is tint 240
    // less 72, giving 168, and blue is 240 - 72 * 240 / 192 = 150.
    for (const Case& c : cases) {
        ButtonLook look = lookOf(c.style, FixedGreys);
        look.pressed = c.pressed;
        look.enabled = c.enabled;
        look.softBevel = c.soft;
        EXPECT_EQ(at(ButtonPainter::Paint(look, kSize), c.x, c.y), c.expected)
            << c.style << " pressed " << c.pressed << " enabled " << c.enabled << " at " << c.x << "," << c.y;
    }
}
