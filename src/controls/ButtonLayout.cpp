/*
 * Works out a caption's access key, the focus rectangle, where the caption and picture go, and the
 * shape of the drawn button. Arrange first measures the wrapped caption in the area the picture
 * leaves free. It then centres caption and picture together and gives the caption's normal and
 * pressed rectangles and the picture's top-left point.
 */
#include "controls/ButtonLayout.h"

namespace ButtonLayout {

QChar AccessKey(const QString& caption) {
    // A caption shorter than two characters cannot hold an "&" and its key.
    if (caption.size() < 2) return {};
    int amp = caption.indexOf('&');
    // A trailing "&" has no character after it, so there is no key.
    if (amp < 0 || amp == caption.size() - 1) return {};
    if (caption.at(amp + 1) == '&') {
        // A doubled first "&" is a literal one: try the next "&" once more.
        amp = caption.indexOf('&', amp + 2);
        if (amp < 0 || amp == caption.size() - 1 || caption.at(amp + 1) == '&') return {};
    }
    // The key is returned in lower case so that callers can compare it without regard to case.
    return caption.at(amp + 1).toLower();
}

QRect InnerRect(int buttonType, int w, int h) {
    // An 80x24 button gives (3,3,74x18) for types 7 to 13, (6,6,70x14) for type 14, and
    // (4,4,72x16) otherwise.
    if (buttonType >= 7 && buttonType <= 13) return QRect(3, 3, w - 6, h - 6);
    if (buttonType == 14) return QRect(6, 6, w - 10, h - 10);
    return QRect(4, 4, w - 8, h - 8);
}

Layout Arrange(int w, int h, const QSize& pictureSize, int position, const QString& caption,
               const QFontMetrics& metrics) {
    // Without a valid picture size, the picture counts as zero, so the caption gets the whole
    // area.
    const int pw = pictureSize.isValid() ? pictureSize.width() : 0;
    const int ph = pictureSize.isValid() ? pictureSize.height() : 0;
    // The area the picture leaves for the caption, as left, top, right, bottom.
    int left = 1, top = 1, right = w - 2, bottom = h - 2;
    switch (position) {
        case PictureLeft:
            left = pw + 1;
            break;
        case PictureRight:
            right = w - pw - 2;
            break;
        case PictureAbove:
            top = ph + 1;
            break;
        case PictureBelow:
            bottom = h - ph - 2;
            break;
        default:
            break;
    }
    int textW = 0, textH = 0;
    if (!caption.isEmpty()) {
        // The caption is measured left-aligned with word wrap in the free area, with width and
        // height kept at least 1 so a tiny button still measures.
        const QRect measured =
            metrics.boundingRect(QRect(left, top, std::max(1, right - left), std::max(1, bottom - top)),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
        textW = measured.width();
        textH = measured.height();
    }
    // From here on, right and bottom are the caption's own far edges, so centring uses the text
    // size, not the free area.
    right = left + textW;
    bottom = top + textH;
    // With w 100, a 16-pixel picture on the left and text 40 wide: left 17, right 57, dx 21, so
    // the caption starts at 38 and the picture at 38-16-4 = 18.
    int dx = (w - right) / 2, dy = (h - bottom) / 2;
    // For right and below, the picture was kept out of right and bottom, so its size and a 4-pixel
    // gap are taken off again.
    if (position == PictureRight) dx = (w - right - pw - 4) / 2;
    if (position == PictureBelow) dy = (h - bottom - ph - 4) / 2;
    Layout out;
    out.caption = QRect(left + dx, top + dy, textW, textH);
    out.pressed = out.caption.translated(1, 1);

    const QRect c = out.caption;
    // No caption, a picture behind, or an out-of-range position each centre the picture on the
    // whole button.
    if (caption.isEmpty() || position == PictureBehind || position < PictureLeft || position > PictureBehind) {
        out.picture = QPoint((w - pw) / 2, (h - ph) / 2);
    } else if (position == PictureLeft) {
        out.picture = QPoint(c.left() - pw - 4, (h - ph) / 2);
    } else if (position == PictureRight) {
        out.picture = QPoint(c.left() + c.width() + 4, (h - ph) / 2);
    } else if (position == PictureAbove) {
        out.picture = QPoint((w - pw) / 2, c.top() - ph - 2);
    } else {
        out.picture = QPoint((w - pw) / 2, c.top() + c.height() + 2);
    }
    return out;
}

QRegion WindowRegion(int buttonType, int w, int h) {
    QRegion region(0, 0, w, h);
    // An empty size returns the region without cutting any pixels.
    if (w <= 0 || h <= 0) return region;
    auto cut = [&region](int x, int y) { region -= QRegion(x, y, 1, 1); };
    switch (buttonType) {
        case 1:
        case 14:
            cut(0, 0);
            cut(w - 1, 0);
            cut(0, h - 1);
            cut(w - 1, h - 1);
            break;
        case 5:
            cut(w - 1, 0);
            cut(0, h - 1);
            break;
        case 3:
        case 4:
            // Types 3 and 4 remove three pixels at each corner: the corner itself and its
            // horizontal and vertical neighbours.
            for (int x : {0, w - 1}) {
                const int inward = x == 0 ? 1 : -1;
                for (int y : {0, h - 1}) {
                    cut(x, y);
                    cut(x + inward, y);
                    cut(x, y + (y == 0 ? 1 : -1));
                }
            }
            break;
        case 13:
            // The oval is the ellipse inscribed in the full client rectangle, replacing the
            // rectangle entirely.
            return QRegion(0, 0, w, h, QRegion::Ellipse);
        default:
            break;
    }
    return region;
}

}  // namespace ButtonLayout
