#pragma once
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include "controls/ButtonColors.h"
#include "controls/ButtonLayout.h"

// Everything one paint of the drawn command button depends on.
struct ButtonLook {
    int buttonType = 2;  // 1 to 14
    int scheme = ButtonColors::SystemColours;
    ButtonColors::Palette palette;  // for scheme 2 while hot, computed with BackOver as the face
    bool pressed = false;
    bool hot = false;
    bool focused = false;
    bool enabled = true;
    bool displayAsDefault = false;  // the window shows it as its default button
    bool showFocusRect = true;
    bool softBevel = false;
    int specialEffect = 0;  // 0 none, 1 raised, 2 sunken, 3 shadowed
    int picturePosition = ButtonLayout::PictureLeft;
    QString caption;
    QFont font;
    QImage pictureNormal, pictureOver;
    bool useMaskColor = true;
    bool useGreyscale = false;
    ButtonLayout::Layout layout;
    QRect inner;
};

// Paints a button into an image of its client size. Style 11 leaves the face transparent so the
// window behind the button shows through.
class ButtonPainter {
public:
    static QImage Paint(const ButtonLook& look, const QSize& size);
    // A picture made ready for drawing: an image with an alpha channel (an icon) is first laid on
    // the mask colour, as icons are.
    static QImage Flatten(const QImage& picture, const ButtonColors::Rgb& mask);
};
