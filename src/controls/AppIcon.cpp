#include "controls/AppIcon.h"

#include <QPixmap>

// The resources of a static library are brought in by name.
static void initResources() { Q_INIT_RESOURCE(AppResources); }

QIcon AppIcon() {
    static bool loaded = false;
    if (!loaded) {
        initResources();
        loaded = true;
    }
    QIcon icon;
    const QPixmap picture(":/qylcma/qylcma.png");
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return icon;
}
