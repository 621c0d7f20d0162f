#pragma once
#include <QChar>
#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>

// Geometry of the drawn command button (pixels; W and H the client size) and its access key.
namespace ButtonLayout {

enum PicturePosition { PictureLeft = 0, PictureRight = 1, PictureAbove = 2, PictureBelow = 3, PictureBehind = 4 };

// The lower-case character after the first single "&" of the caption ("&&" is a literal "&");
// a null character when the caption has no access key.
QChar AccessKey(const QString& caption);

// Where the focus rectangle goes.
QRect InnerRect(int buttonType, int w, int h);

struct Layout {
    QRect caption;   // the measured caption, placed so that caption and picture are centred
    QRect pressed;   // the caption moved one pixel right and down
    QPoint picture;  // top left of the picture
};

// `pictureSize` is the size of the normal picture (empty without one).
Layout Arrange(int w, int h, const QSize& pictureSize, int position, const QString& caption,
               const QFontMetrics& metrics);

// The shape that shows and takes mouse input: corners cut for the rounded styles, an ellipse
// for the oval style, else the whole rectangle.
QRegion WindowRegion(int buttonType, int w, int h);

// Flags with which captions are measured and drawn.
constexpr int kCaptionFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;

}  // namespace ButtonLayout
